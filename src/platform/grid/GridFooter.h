#pragma once

#include <QWidget>

namespace grid {

class DataGrid;

// The totals row under a DataGrid: each column's footer text in a cell as
// wide as the column, following horizontal scrolling and column resizing.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(DataGrid& grid);

    // The text shown under a grid column (empty when it has no total).
    QString text(int column) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DataGrid& m_grid;
};

}  // namespace grid
