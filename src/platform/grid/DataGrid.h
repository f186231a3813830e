#pragma once

#include "platform/grid/GridModel.h"

#include <QTableView>

#include <vector>

namespace grid {

class GridFooter;
class PictureCache;

// The table every list screen shows: a QTableView over a GridModel with
//  - columns bound by field name (GridColumn), captions, widths, formats;
//  - a footer row of totals (row count or sum per column);
//  - cell hints computed only for the cell under a resting mouse;
//  - icon, picture, check-box, button and colour cells;
//  - a row style callback and the grid's alternating and selection colours;
//  - rows that grow to fit wrapped text or a picture, measured only when they
//    come into view: loading a large result costs no per-row work.
// Read-only; columns cannot be moved; scrolling is per pixel (the footer's
// share of the scroll range assumes it). A hint's text may use "\r", "\r\n" or
// "\n" for its line breaks.
//
//   grid::DataGrid grid;
//   grid.setObjectName("grdArama");
//   grid.setColumns({...});
//   grid.setSourceModel(&rowSetModel);
//   shell::exportGridToExcel(dialogs, grid);   // the shown columns, formatted
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setSourceModel(QAbstractItemModel* source);
    // Sorting by a click on a column header (off by default). Switching it on
    // keeps the source's order until the user clicks; a click on a column
    // that is not sortable leaves the order and the header's mark as they
    // were. The order holds over new results.
    void setSortingEnabled(bool enable);
    // The grid always shows its own GridModel; a model given here becomes
    // its source.
    void setModel(QAbstractItemModel* model) override;
    QAbstractItemModel* sourceModel() const { return m_model->sourceModel(); }
    GridModel& gridModel() { return *m_model; }
    const GridModel& gridModel() const { return *m_model; }

    void setColumns(std::vector<GridColumn> columns);
    // -1 when the grid has no column by that key (name or field).
    int columnOf(const QString& key) const { return m_model->columnOf(key); }
    void setColumnVisible(const QString& key, bool visible);
    bool isColumnVisible(const QString& key) const;
    void setColumnCaption(const QString& key, const QString& caption);
    void setColumnWidthOf(const QString& key, int width);

    void setRowStyle(StyleFn style) { m_model->setRowStyle(std::move(style)); }
    void setColours(const GridColours& colours);

    // The footer row under the grid; hidden until a column asks for a total
    // or it is switched on.
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    GridFooter& footer() { return *m_footer; }

    // Rows grow to fit their content (on by default). The default height is
    // the height of an unwrapped line; rows never grow past the maximum.
    void setAutoRowHeight(bool on);
    void setDefaultRowHeight(int height);
    void setMaximumRowHeight(int height) { m_maxRowHeight = height; }
    int defaultRowHeight() const { return m_defaultRowHeight; }
    // How many rows were measured since the content last changed.
    int measuredRows() const { return m_measuredCount; }

    // The current row in source terms; -1 without one.
    int currentSourceRow() const;
    // Writes an open cell editor's value to the model and closes it.
    void commitEdit();
    // The current row's values (only while currentSourceRow() >= 0).
    GridRow currentRow() const;
    // The key of the column a grid index belongs to.
    QString columnKey(int column) const;

    // Shows the hint of the cell at a viewport position, as a resting mouse
    // does; returns the text shown (empty: none).
    QString showHintAt(const QPoint& viewportPos);

    // Fits the heights of the rows in view now (painting does it anyway).
    void fitVisibleRows();
    // The worker-decoded pictures of the picture columns that name theirs.
    PictureCache* pictureCache();

signals:
    void buttonClicked(int sourceRow, const QString& columnKey);
    void checkToggled(int sourceRow, const QString& columnKey, bool checked);
    // Double click and Enter on a row.
    void rowActivated(int sourceRow, const QString& columnKey);

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyColumns();
    void keepColumnWidths();
    void layOutColumns();
    void contentChanged();
    void rowsChanged(int first, int last);
    void forgetRowHeights();
    int measureRow(int row) const;

    GridModel* m_model;
    GridFooter* m_footer;
    bool m_footerWanted = false;
    bool m_autoRowHeight = true;
    int m_defaultRowHeight = 20;
    int m_maxRowHeight = 220;
    QHash<QString, int> m_widths;  // lower-case column key -> width before a reset
    std::vector<bool> m_measured;
    std::vector<int> m_grownRows;
    int m_measuredCount = 0;
    bool m_fitting = false;
    PictureCache* m_pictures = nullptr;
    bool m_picturesArriving = false;
    bool m_layingOut = false;
    bool m_settingColumns = false;
    bool m_headerPending = false;
    bool m_sortReverting = false;
};

}  // namespace grid
