#pragma once

// A thin layer over the sqlite3 C API for the demo generator: one open file,
// scripts, and prepared inserts bound column by column. Everything throws
// std::runtime_error with SQLite's message on failure.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Each call binds the next parameter, from the first.
    SqliteStatement& text(std::string_view value);
    SqliteStatement& text(const QString& value);
    SqliteStatement& text(const char* value) { return text(std::string_view(value)); }
    SqliteStatement& text(const std::string& value) { return text(std::string_view(value)); }
    SqliteStatement& textOrNull(std::string_view value);  // empty binds NULL
    SqliteStatement& integer(qint64 value);
    SqliteStatement& real(double value);
    SqliteStatement& null();
    SqliteStatement& blob(const QByteArray& value);
    SqliteStatement& value(const QVariant& value);  // by the variant's type

    // Runs the statement once with the values bound so far (all parameters
    // must be bound), then resets it for the next row.
    void run();

private:
    void check(int rc, const char* what);
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_sql;
    int m_next = 1;
    int m_count = 0;
};

class SqliteFile {
public:
    explicit SqliteFile(const QString& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return m_db; }
    // Runs one or more statements without parameters.
    void exec(const std::string& sql);
    void exec(const QString& sql) { exec(sql.toStdString()); }
    void exec(const char* sql) { exec(std::string(sql)); }

    // "INSERT INTO table (columns) VALUES (?, ...)" with one parameter per
    // column of the comma-separated list.
    SqliteStatement insert(const char* table, const char* columns);

    // Inserts one row from column/value pairs (for the small tables).
    void insertRow(const char* table, const std::vector<std::pair<const char*, QVariant>>& values);

    // A single-value query, for checks.
    qint64 scalar(const std::string& sql);

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

}  // namespace demo
