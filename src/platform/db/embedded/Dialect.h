#pragma once

#include <QString>
#include <QVector>

namespace db::embedded {

// Rewrites the T-SQL constructs the client sends into SQLite. Every rewrite
// is one entry of rewriteTable(); anything not listed there passes unchanged.
// Functions SQLite lacks (GETDATE, DATEADD, RIGHT, PATINDEX, ...) are not
// rewritten but registered in C++ (see SqlFunctions).
struct Rewrite {
    const char* name;     // short name, used by the tests
    const char* example;  // T-SQL in
    QString (*apply)(const QString& sql);
};

const QVector<Rewrite>& rewriteTable();

// All rewrites in table order.
QString toSqlite(const QString& tsql);

}  // namespace db::embedded
