#pragma once

#include "platform/db/RowSet.h"
#include "platform/db/Types.h"

#include <QString>

namespace db {

// What one statement or call produced.
struct ExecResult {
    RowSet rows;           // the result set (empty, without columns, when none)
    qint64 rowsAffected = -1;
    // Every result set of a batch that produced more than one, in order
    // (empty otherwise: then `rows` is the only one).
    QList<RowSet> sets;
};

// The driver side of a Connection. Each backend turns statement text with
// named ':NAME' placeholders, or a procedure name with '@NAME' parameters,
// into work on its engine. Implementations throw db::Error on every failure.
class Backend {
public:
    virtual ~Backend() = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Runs statement text with named placeholders bound from params.
    virtual ExecResult execute(const QString& sql, const Params& params, int timeoutSeconds) = 0;

    // Calls a stored procedure. Output and in-out values are written back into
    // params after the whole result has been fetched.
    virtual ExecResult callProcedure(const QString& name, Params& params, int timeoutSeconds) = 0;

    // The procedure's parameters as the server declares them.
    virtual QVector<ParamDesc> describeProcedure(const QString& name) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Short name for traces and messages ("embedded", "odbc").
    virtual QString kind() const = 0;
};

}  // namespace db
