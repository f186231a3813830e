/*
 * Builds the OLE DB connection texts and the ODBC settings of the company and ERP databases from
 * one set of ConnectionValues. Every OLE DB text shares kHead and the user, catalog, source and
 * password order of withoutApplication; only the port and the application name differ between
 * them.
 */
#include "data/ConnectionStrings.h"

namespace data {

namespace {

const QString kHead = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=");

// withPort appends ",<port>" to the host. For example, host "srv\inst" with port 1500 gives "Data
// Source=srv\inst,1500". The ERP text passes false and so writes no port.
QString withoutApplication(const ConnectionValues& v, bool withPort)
{
    QString s = kHead + v.user + QStringLiteral(";Initial Catalog=") + v.database + QStringLiteral(";Data Source=") + v.host;
    if (withPort) s += QLatin1Char(',') + QString::number(v.port);
    s += QStringLiteral(";Password=") + v.password;
    return s;
}

}  // namespace

QString programIdentity(const QString& loginCode, int terminalNo, const QString& version)
{
    return loginCode + QStringLiteral(".t") + QString::number(terminalNo) + QStringLiteral(".v") + version;
}

QString companyConnectionString(const ConnectionValues& values, const QString& applicationName)
{
    return withoutApplication(values, true) + QStringLiteral(";Application Name=") + applicationName;
}

QString bannerConnectionString(const ConnectionValues& values)
{
    return companyConnectionString(values, QStringLiteral("banner"));
}

QString netsisConnectionString(const ConnectionValues& values)
{
    return withoutApplication(values, false) + QStringLiteral(";Application Name=B2B");
}

db::OdbcSettings odbcSettings(const ConnectionValues& values, const QString& driver, const QString& applicationName)
{
    db::OdbcSettings s;
    // An empty driver name leaves db::OdbcSettings' own default driver in place.
    if (!driver.isEmpty()) s.driver = driver;
    s.server = values.host;
    s.port = values.port;
    s.database = values.database;
    s.user = values.user;
    s.password = values.password;
    s.applicationName = applicationName;
    // Opening the connection waits at most 5 seconds for the server to accept the login.
    s.loginTimeoutSeconds = 5;
    return s;
}

}  // namespace data
