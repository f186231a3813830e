/*
 * Assertion helpers over a db::Trace. findTraced finds the first recorded call whose statement
 * text matches after whitespace is folded, and wasSent uses it to check that call's parameters by
 * name. Each failure message carries either the whole trace or the entry it checked, so a failing
 * test shows what was actually sent.
 */
#include "support/TraceAssert.h"

namespace testsupport {

QString normalizedSql(const QString& sql) { return sql.simplified(); }

int findTraced(const db::Trace& trace, const QString& text)
{
    const QString want = normalizedSql(text);
    const auto& entries = trace.entries();
    for (int i = 0; i < entries.size(); ++i)
        if (normalizedSql(entries[i].text).compare(want, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

::testing::AssertionResult wasSent(const db::Trace& trace, const QString& text,
                                   std::initializer_list<std::pair<const char*, QVariant>> params)
{
    const int i = findTraced(trace, text);
    if (i < 0) {
        auto r = ::testing::AssertionFailure() << "not sent: " << normalizedSql(text).toStdString() << "\nsent:";
        for (const db::TraceEntry& e : trace.entries()) r << "\n  " << e.describe().toStdString();
        return r;
    }
    const db::TraceEntry& e = trace.entries()[i];
    if (int(params.size()) != e.params.size())
        return ::testing::AssertionFailure() << "parameter count " << e.params.size() << ", expected " << params.size()
                                             << ": " << e.describe().toStdString();
    for (const auto& [name, value] : params) {
        const int p = db::findParam(e.params, QString::fromLatin1(name));
        if (p < 0) return ::testing::AssertionFailure() << "parameter " << name << " missing: " << e.describe().toStdString();
        const QVariant& got = e.params[p].value;
        // An invalid (default) QVariant and a typed null count as equal. So an expected QVariant()
        // matches a parameter that was bound as a null of any type.
        const bool bothNull = (got.isNull() || !got.isValid()) && (value.isNull() || !value.isValid());
        if (!bothNull && got != value)
            return ::testing::AssertionFailure() << "parameter " << name << " = " << got.toString().toStdString()
                                                 << ", expected " << value.toString().toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
