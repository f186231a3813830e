#pragma once

#include "platform/db/Types.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace db::embedded {

// A stand-in stored procedure: its declared parameters and its body.
//
// A procedure file server/company/procedures/<name>.sql starts with one
// header line per parameter, in call order:
//   -- PARAM @CARIKOD text
//   -- PARAM @ADET int = 1          (a default makes it optional)
//   -- PARAM @SONUC int out         (out / inout)
// The body is a batch of SQLite statements separated by ';' in which the
// parameters are written @NAME. Besides plain statements it may use:
//   DECLARE @X type [= expr]        a local variable
//   SET @X = expr                   assignment
//   SELECT @X = expr, ... FROM ...  assignment from the last row, if any
//   IF (condition) statement        runs the statement when the condition holds
//   RETURN                          ends the procedure
//   EXEC other @A = ..., ...        calls another procedure
//   INSERT INTO t EXEC other ...    puts the other procedure's rows into the
//                                   table t (a temporary table, usually):
//                                   each result column goes into the table's
//                                   column of the same name, any letter case;
//                                   result columns the table lacks are left
//                                   out, table columns the result lacks keep
//                                   their defaults
//   RAISERROR (message, 16, 1)      ends the procedure with the message as its
//                                   error (severities below 11 do nothing)
// The result of the call is the last statement that returned columns;
// output parameters take the values their variables hold at the end.
struct Procedure {
    QString name;
    QVector<ParamDesc> params;
    // The parameters' names without '@', in lower case, in the same order.
    QStringList bareNames;
    QString body;
};

class ProcedureCatalog {
public:
    // Reads every *.sql under the given folders (":/server/company/procedures"
    // in the program). Later folders override earlier ones by name.
    explicit ProcedureCatalog(const QStringList& folders);

    // nullptr when there is no such procedure.
    const Procedure* find(const QString& name) const;
    QStringList names() const;

    // Parses one procedure file's text; throws db::Error on a bad header.
    static Procedure parse(const QString& name, const QString& text);

private:
    QHash<QString, Procedure> m_procs;  // lower-case name
};

}  // namespace db::embedded
