#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

// A fully fetched result: column names and rows of values. Columns are found
// by name case-insensitively; unnamed columns (expressions without an alias)
// have an empty name and are reached by position.
class RowSet {
public:
    RowSet() = default;
    explicit RowSet(QStringList columns);

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList& columns() const { return m_columns; }
    QString columnName(int col) const { return m_columns.value(col); }

    // -1 when the result has no such column.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Throws db::Error naming the column when it is absent, and when row or
    // column is out of range.
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;

    // Convenience readers; a NULL reads as the empty/zero value.
    QString text(int row, const QString& column) const;
    int toInt(int row, const QString& column) const;
    double toDouble(int row, const QString& column) const;
    bool toBool(int row, const QString& column) const;
    bool isNull(int row, const QString& column) const;

    void addRow(QVector<QVariant> row);
    const QVector<QVariant>& row(int r) const { return m_rows.at(r); }
    void reserve(int rows) { m_rows.reserve(rows); }

private:
    QStringList m_columns;
    QHash<QString, int> m_index;  // lower-case name -> first column with it
    QVector<QVector<QVariant>> m_rows;
};

}  // namespace db
