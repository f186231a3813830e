#pragma once

#include "platform/grid/GridColumn.h"

#include <QAbstractProxyModel>
#include <QSet>

#include <vector>

namespace grid {

// The column layout of a DataGrid over any table model (usually a
// db::RowSetModel): which fields show in which order, with what caption,
// display format, icon, hint and style. Rows pass through one to one, in the
// source's order until the grid is sorted.
//
// Nothing here runs a query: icons and styles read values already in the row,
// and hints run only when hint() is called (the grid calls it for the cell
// under a resting mouse).
class GridModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    enum Roles {
        // true when the cell's own style sets the background; the delegate
        // keeps it on the selected row.
        KeepBackgroundRole = Qt::UserRole + 40,
        // The raw picture value of a Picture column.
        PictureRole,
    };

    explicit GridModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    // Empty: every source field as a plain text column with the source's
    // caption. Resets the model.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return m_columns; }
    const GridColumn& column(int column) const { return m_columns.at(size_t(column)); }
    // By key (name or field), case-insensitively; -1 when there is none.
    int columnOf(const QString& key) const;
    void setCaption(int column, const QString& caption);
    void setColumnVisible(int column, bool visible) { m_columns.at(size_t(column)).visible = visible; }

    // The grid's row style (levels: see GridColumn). An exception inside it is
    // swallowed and the row keeps its default look.
    void setRowStyle(StyleFn style);
    void setColours(const GridColours& colours);
    const GridColours& colours() const { return m_colours; }

    GridRow row(int row) const;
    int sourceRow(int row) const;
    int rowOfSource(int sourceRow) const;

    // The cell's hint: runs the column's hint callback now. An exception of
    // the callback goes to the caller.
    QString hint(const QModelIndex& index) const;

    // Footer of a column: its value (row count, sum or maximum; invalid for
    // none, and for a maximum over rows without a number) and its text. Computed once per content and kept until the data changes.
    QVariant footerValue(int column) const;
    QString footerText(int column) const;

    // Unbound check columns keep their ticks here, per source row.
    bool isChecked(const QModelIndex& index) const;

    // QAbstractProxyModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Unbound columns have no source index: these stay within the grid.
    QModelIndex buddy(const QModelIndex& index) const override { return index; }
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override
    {
        return index.isValid() ? this->index(row, column) : QModelIndex();
    }
    bool hasChildren(const QModelIndex& parent = {}) const override
    {
        return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
    }
    // Sorts by the column's raw values: numbers as numbers, text in Turkish
    // order, pictures by whether there is one; stable, so equal rows keep
    // their order. A column that is not sortable changes nothing; -1 goes
    // back to the source's order. The order holds over new content and new
    // columns while the column (by key) is still there.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The key of the column the rows are sorted by; empty: the source's order.
    QString sortKey() const { return m_sortKey; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // The resolved style of a cell (all levels but the selection).
    CellStyle cellStyle(const QModelIndex& index) const;

private:
    void sourceAboutToChange();
    void sourceChanged();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void rebuildFields();
    int sourceColumn(int column) const { return m_bound.value(column, -1); }
    CellStyle rowStyleOf(int row) const;
    void invalidateCaches();
    std::vector<int> sortedOrder(int column, Qt::SortOrder order) const;
    void setOrder(std::vector<int> order);
    // Sorts again by the remembered column, inside a reset.
    void resort();

    std::vector<GridColumn> m_columns;
    bool m_autoColumns = true;
    QVector<int> m_bound;           // grid column -> source column, -1 unbound
    QHash<QString, int> m_fields;   // lower-case field -> source column
    std::vector<int> m_order;       // grid row -> source row; empty: identity
    std::vector<int> m_rowOf;       // source row -> grid row, with m_order
    QString m_sortKey;              // column key of the sort; empty: none
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QHash<int, QSet<int>> m_checks; // grid column -> ticked source rows (unbound)
    StyleFn m_rowStyle;
    GridColours m_colours;
    bool m_resetting = false;

    mutable int m_styleCacheRow = -1;
    mutable CellStyle m_styleCache;
    mutable std::vector<std::optional<QVariant>> m_footerCache;
};

}  // namespace grid
