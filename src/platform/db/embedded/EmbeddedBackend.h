#pragma once

#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/embedded/ProcedureCatalog.h"

#include <QElapsedTimer>
#include <QHash>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The stand-in for SQL Server: SQLite files for the company and the ERP
// database, the ERP file attached to the company connection so the ERP tables
// resolve by their plain names. Statement text goes through the T-SQL dialect
// adapter; EXEC text and procedure calls run the procedure files.
class EmbeddedBackend : public Backend {
public:
    explicit EmbeddedBackend(EmbeddedSettings settings);
    ~EmbeddedBackend() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }

    ExecResult execute(const QString& sql, const Params& params, int timeoutSeconds) override;
    ExecResult callProcedure(const QString& name, Params& params, int timeoutSeconds) override;
    QVector<ParamDesc> describeProcedure(const QString& name) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    QString kind() const override { return QStringLiteral("embedded"); }

    // Folders procedure files are read from, in order (later ones win).
    // Default: the procedures built into the program.
    static QStringList defaultProcedureFolders();

private:
    struct Variable {
        QVariant value;
        ParamType type = ParamType::Null;
    };
    using Vars = QHash<QString, Variable>;  // lower-case name without prefix
    struct BatchState {
        bool returned = false;
    };

    // A statement of a batch with its tokens (blanks and comments left out).
    struct Statement {
        QString text;
        QVector<sql::Token> solid;
    };
    const QVector<Statement>& statements(const QString& batch);

    ExecResult runBatch(const QString& text, Vars& vars, int depth);
    ExecResult runOne(const QString& statement, const QVector<sql::Token>& t, Vars& vars, int depth,
                      BatchState& state, bool* hasResult);
    ExecResult runSql(const QString& sqliteText, Vars& vars);
    QVariant evaluate(const QString& expression, Vars& vars);
    ExecResult runExec(const QString& statement, Vars& vars, int depth);
    ExecResult invoke(const embedded::Procedure& proc, Params& params, int depth);
    ExecResult insertExec(const QString& table, const QString& execText, Vars& vars, int depth);
    void raiseError(const QString& statement, const QVector<sql::Token>& t, Vars& vars);
    const embedded::Procedure& procedure(const QString& name) const;

    // A prepared statement for the SQLite text: the cached one when it is
    // free, else a new one, kept for later when there is room. Done with it,
    // a kept statement is reset for its next use and any other finalized.
    struct Prepared {
        sqlite3_stmt* st = nullptr;
        bool kept = false;
    };
    Prepared acquire(const QString& sqliteText);
    static void release(const Prepared& p);
    void clearStatements();

    void ensureOpen() const;
    void execPlain(const char* sql);
    [[noreturn]] void fail(int rc, const QString& context = QString()) const;
    const QString& rewritten(const QString& tsql);
    void startClock(int timeoutSeconds);
    static int progress(void* self);

    EmbeddedSettings m_settings;
    sqlite3* m_db = nullptr;
    std::unique_ptr<embedded::ProcedureCatalog> m_catalog;
    QHash<QString, QString> m_rewriteCache;
    // Batches split into tokenised statements, by batch text: a procedure body
    // is read once, not on every call.
    QHash<QString, QVector<Statement>> m_batchCache;
    // Prepared statements by SQLite text. Procedure bodies are long; preparing
    // them costs more than running them. SQLite prepares a cached statement
    // again by itself when the schema has changed.
    QHash<QString, sqlite3_stmt*> m_statements;
    QElapsedTimer m_clock;
    qint64 m_deadlineMs = -1;
    int m_savepoint = 0;
};

}  // namespace db
