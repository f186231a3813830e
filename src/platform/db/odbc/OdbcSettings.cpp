#include "platform/db/Connection.h"

#include <QStringList>

namespace db {

namespace {

// A value as an ODBC connection string may carry it. Values that would end
// the pair early or change its meaning (';', braces, blanks at either end)
// go in braces with each '}' doubled, so that no value can add a key.
QString attributeValue(const QString& value, bool alwaysBraced = false)
{
    const bool needsBraces = alwaysBraced || value.contains(u';') || value.contains(u'{') || value.contains(u'}')
                             || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsBraces) return value;
    QString escaped = value;
    escaped.replace(QLatin1String("}"), QLatin1String("}}"));
    return u'{' + escaped + u'}';
}

// FreeTDS takes the port as its own key; Microsoft's drivers take it after
// the host, "host,port".
bool isFreeTds(const QString& driver)
{
    return driver.contains(QLatin1String("tds"), Qt::CaseInsensitive);
}

}  // namespace

QString OdbcSettings::connectionString() const
{
    if (!rawConnectionString.isEmpty()) return rawConnectionString;

    QStringList pairs;
    auto add = [&pairs](const char* key, const QString& value) {
        if (!value.isEmpty()) pairs << QLatin1String(key) + u'=' + attributeValue(value);
    };

    // Driver names are conventionally braced ("{ODBC Driver 18 for SQL Server}").
    if (!driver.isEmpty()) pairs << QStringLiteral("DRIVER=") + attributeValue(driver, true);
    if (!server.isEmpty()) {
        if (port > 0 && isFreeTds(driver)) {
            add("SERVER", server);
            add("PORT", QString::number(port));
        } else if (port > 0) {
            add("SERVER", server + u',' + QString::number(port));
        } else {
            add("SERVER", server);
        }
    }
    add("DATABASE", database);
    add("UID", user);
    add("PWD", password);
    add("APP", applicationName);

    QString result = pairs.join(u';');
    const QString tail = extra.trimmed();
    if (!tail.isEmpty()) {
        if (!result.isEmpty() && !tail.startsWith(u';')) result += u';';
        result += tail;
    }
    return result;
}

}  // namespace db
