/*
 * Builds the shared pieces of the order list pages. It gives a read-only single-row-selection
 * grid, a date column whose text goes through tarihMetni, and the hookup that shows a context menu
 * where the grid asked for it.
 */
#include "orders/lists/ListeGridi.h"

#include "orders/basket/SiparisHesap.h"
#include "platform/grid/DataGrid.h"

#include <QMenu>

namespace orders {

grid::DataGrid* listeGridi(const char* ad, QWidget* parent)
{
    auto* g = new grid::DataGrid(parent);
    g->setObjectName(QLatin1String(ad));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->setAutoRowHeight(false);
    return g;
}

grid::GridColumn tarihSutunu(const char* alan, const QString& baslik, int genislik)
{
    grid::GridColumn c = grid::textColumn(alan, baslik, genislik);
    const QString a = QLatin1String(alan);
    // The field name is copied into a QString because the lambda outlives this call, while the
    // caller's char pointer may not.
    c.text = [a](const grid::GridRow& r) { return tarihMetni(r.value(a)); };
    return c;
}

void menuyuBagla(grid::DataGrid* grid, QMenu* menu)
{
    // The menu is the connection's context, so the connection ends when the menu is destroyed. The
    // request point is in viewport coordinates, hence the mapping to screen coordinates.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

}  // namespace orders
