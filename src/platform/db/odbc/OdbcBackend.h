#pragma once

#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace db {

// The backend that talks to SQL Server (or any ODBC data source) through the
// ODBC driver manager. Statement text keeps its ':NAME' placeholders until
// here, where they become '?' markers bound by name; procedures are called
// with the ODBC call escape so output parameters come back through the driver.
class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(OdbcSettings settings);
    ~OdbcBackend() override;
    OdbcBackend(const OdbcBackend&) = delete;
    OdbcBackend& operator=(const OdbcBackend&) = delete;

    void open() override;
    void close() override;
    bool isOpen() const override;

    ExecResult execute(const QString& sql, const Params& params, int timeoutSeconds) override;
    ExecResult callProcedure(const QString& name, Params& params, int timeoutSeconds) override;
    QVector<ParamDesc> describeProcedure(const QString& name) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }

    QString kind() const override { return QStringLiteral("odbc"); }

private:
    // The connection handle, or db::Error(ConnectionLost) when there is none.
    void* connection() const;
    // Called with every error on the way out; answers the error to throw. A
    // lost connection (by its state, or by the driver finding the link dead)
    // is remembered so that isOpen() tells the truth and reopen() is due.
    Error noteFailure(const Error& e);
    void endTransaction(bool commit);

    OdbcSettings m_settings;
    // SQLHENV and SQLHDBC; kept as void* so that the ODBC headers stay out
    // of every file that includes this one.
    void* m_env = nullptr;
    void* m_dbc = nullptr;
    bool m_lost = false;
    bool m_inTransaction = false;
};

}  // namespace db
