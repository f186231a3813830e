#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <memory>

// A PostgreSQL server for the tests that need a live server behind the ODBC
// backend (PostgreSQL's own ODBC driver, "PostgreSQL Unicode").
//
// Under ctest one server serves the whole run: a fixture starts it before the
// first live test and stops it after the last, and names its state folder in
// BAYI_TEST_PG. A test program run by hand starts one of its own on first use
// and stops it when the program ends. A server that cannot start fails the
// tests; it never skips them.
class LivePg {
public:
    // The shared server.
    static LivePg& shared();

    // A server of the caller's own (for tests that restart it), stopped when
    // the object goes.
    LivePg();
    ~LivePg();
    LivePg(const LivePg&) = delete;
    LivePg& operator=(const LivePg&) = delete;

    bool ok() const { return m_port > 0; }
    const QString& error() const { return m_error; }
    int port() const { return m_port; }

    // Connection string of the server's "postgres" database; with a schema
    // name, that schema is made the connection's search path (at every open).
    QString connectionString(const QString& schema = QString()) const;
    db::OdbcSettings settings(const QString& schema = QString()) const;

    // A new schema with a name no other test process uses; settings(schema)
    // gives connections that work in it. dropSchema() removes it again.
    QString newSchema();
    void dropSchema(const QString& schema);

    // Stops and starts the server on the same port (every connection is cut).
    bool restart();

private:
    explicit LivePg(const QString& sharedState);
    bool runScript(const QString& command, const QString& state);
    void readPort();

    QString m_state;
    bool m_owned = false;
    int m_port = 0;
    QString m_error;
};
