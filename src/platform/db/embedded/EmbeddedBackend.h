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

    // For tests of lost connections: the connection drops at a chosen call,
    // as a server or network going away would. Calls are statements
    // (execute), procedure calls and commits; with `matching` set only those
    // whose text or procedure name contains it (any case) are counted.
    //   BeforeCall: the n-th call never reaches the database.
    //   AfterCall:  the n-th call runs and, outside a transaction, is
    //               committed; the answer is lost with the connection.
    // A drop closes the connection (an open transaction is rolled back) and
    // raises ConnectionLost; later calls fail until it is opened again. The
    // plan fires once and counting starts when it is set.
    struct FaultPlan {
        enum class When { Never, BeforeCall, AfterCall };
        When when = When::Never;
        int call = 1;
        QString matching;
    };
    void injectFault(FaultPlan plan);
    // Whether the planned drop has happened.
    bool faultFired() const { return m_faultFired; }

private:
    // Counts a call against the fault plan; true when it is the one to drop at.
    bool faultDue(const QString& text);
    [[noreturn]] void dropConnection();
    // Runs one counted call under the fault plan.
    template <typename F>
    auto underFaultPlan(const QString& text, F&& call) -> decltype(call());

    // Look-ups by the identity of a text's buffer instead of its content. The
    // statements of a procedure reach the caches as the same shared QString
    // on every call, and hashing a body of several kilobytes costs more than
    // running a short search. The memo keeps a reference to every text it
    // holds, so a buffer it knows cannot be freed and reused for other text.
    template <typename V>
    class ByBuffer {
    public:
        const V* find(const QString& text) const
        {
            auto it = m_map.constFind(text.constData());
            return it != m_map.constEnd() && it->first.size() == text.size() ? &it->second : nullptr;
        }
        void insert(const QString& text, V value)
        {
            if (m_map.size() >= 4000) m_map.clear();
            m_map.insert(text.constData(), {text, std::move(value)});
        }
        void clear() { m_map.clear(); }

    private:
        QHash<const QChar*, std::pair<QString, V>> m_map;
    };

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
    // IF (condition) statement, taken apart once.
    struct IfParts {
        QString condition;  // CASE WHEN condition THEN 1 ELSE 0 END
        QString then;
        QVector<sql::Token> thenTokens;
    };
    ByBuffer<IfParts> m_ifByBuffer;
    // SELECT @A = x, @B = y FROM ...: the plain select and its targets.
    struct Assignment {
        QString select;
        QStringList targets;
    };
    ByBuffer<Assignment> m_assignmentByBuffer;

    ExecResult runBatch(const QString& text, Vars& vars, int depth);
    ExecResult runOne(const QString& statement, const QVector<sql::Token>& t, Vars& vars, int depth,
                      BatchState& state, bool* hasResult);
    ExecResult runSql(const QString& sqliteText, Vars& vars);
    // Binds every named parameter of the statement from the variables.
    static void bindVars(sqlite3_stmt* st, const Vars& vars);
    QVariant evaluate(const QString& expression, Vars& vars);
    ExecResult runExec(const QString& statement, const QVector<sql::Token>& t, Vars& vars, int depth);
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
    // A statement from acquire, given back when it goes out of scope.
    struct Held {
        Prepared p;
        ~Held() { release(p); }
    };
    void clearStatements();

    void ensureOpen() const;
    void execPlain(const char* sql);
    // A statement without parameters or rows, kept prepared (savepoints).
    void stepPlain(const QString& sqliteText);
    [[noreturn]] void fail(int rc, const QString& context = QString()) const;
    const QString& rewritten(const QString& tsql);
    void startClock(int timeoutSeconds);
    static int progress(void* self);

    EmbeddedSettings m_settings;
    sqlite3* m_db = nullptr;
    std::unique_ptr<embedded::ProcedureCatalog> m_catalog;
    QHash<QString, QString> m_rewriteCache;
    ByBuffer<QString> m_rewriteByBuffer;
    // Batches split into tokenised statements, by batch text: a procedure body
    // is read once, not on every call.
    QHash<QString, QVector<Statement>> m_batchCache;
    ByBuffer<QVector<Statement>> m_batchByBuffer;
    // Prepared statements by SQLite text. Procedure bodies are long; preparing
    // them costs more than running them. SQLite prepares a cached statement
    // again by itself when the schema has changed.
    QHash<QString, sqlite3_stmt*> m_statements;
    ByBuffer<sqlite3_stmt*> m_statementByBuffer;
    QElapsedTimer m_clock;
    qint64 m_deadlineMs = -1;
    FaultPlan m_fault;
    int m_faultCount = 0;
    bool m_faultFired = false;
};

}  // namespace db
