/*
 * Paints the totals strip of a DataGrid, taking each footer text from the grid's model and placing
 * it under its column using the horizontal header's section positions. Because it reads the header
 * on every paint, it matches scrolling and resizing whenever it is repainted.
 */
#include "platform/grid/GridFooter.h"

#include "platform/grid/DataGrid.h"

#include <QHeaderView>
#include <QPainter>

namespace grid {

GridFooter::GridFooter(DataGrid& grid) : QWidget(&grid), m_grid(grid)
{
    setObjectName(QStringLiteral("footer"));
    setAutoFillBackground(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

QString GridFooter::text(int column) const
{
    // GridModel caches the footer value, so repeated paints do not rescan the source rows.
    return m_grid.gridModel().footerText(column);
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    const QHeaderView* header = m_grid.horizontalHeader();
    const GridModel& model = m_grid.gridModel();
    // Section positions are relative to the grid's viewport; this offset turns them into the
    // footer's own coordinates.
    const int offset = m_grid.viewport()->geometry().left() - geometry().left();
    p.setPen(palette().color(QPalette::ButtonText));
    for (int c = 0; c < model.columnCount(); ++c) {
        if (header->isSectionHidden(c) || model.column(c).footer == FooterKind::None)
            continue;
        const int x = header->sectionViewportPosition(c) + offset;
        const QRect cell(x, 1, header->sectionSize(c), height() - 1);
        // Columns scrolled entirely out of view are skipped.
        if (cell.right() < 0 || cell.left() > width())
            continue;
        p.drawRect(cell.adjusted(0, 1, -1, -2));
        const QString t = text(c);
        // Counts are centred; sums and maxima are right-aligned, like numbers in the cells.
        const Qt::Alignment align =
            model.column(c).footer == FooterKind::Count ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
        p.drawText(cell.adjusted(3, 0, -4, 0), int(align), t);
    }
}

}  // namespace grid
