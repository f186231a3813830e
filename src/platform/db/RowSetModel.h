#pragma once

#include "platform/db/RowSet.h"

#include <QAbstractTableModel>

namespace db {

// Shows a RowSet in a view. Display texts follow Turkish conventions
// (1.234,56; 31.12.2026); EditRole gives the raw value.
class RowSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Horizontal header role answering the result column's own name (the
    // caption may differ); grids bind their columns by it.
    static constexpr int FieldNameRole = Qt::UserRole + 1;

    explicit RowSetModel(QObject* parent = nullptr);

    void setRowSet(RowSet rows);
    const RowSet& rowSet() const { return m_rows; }
    // Header text for a column (by name); the column name is shown otherwise.
    void setHeader(const QString& column, const QString& caption);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString displayText(const QVariant& value);

private:
    RowSet m_rows;
    QHash<QString, QString> m_headers;
};

}  // namespace db
