#pragma once

#include "platform/grid/GridColumn.h"

class QMenu;
class QWidget;

namespace grid {
class DataGrid;
}

namespace orders {

// A read-only list grid as the order pages show their lists: whole rows
// selected one at a time, fixed row height, a context menu on request.
grid::DataGrid* listeGridi(const char* ad, QWidget* parent);

// A date column: the date (and the time when it is not midnight) as the
// order screens write it.
grid::GridColumn tarihSutunu(const char* alan, const QString& baslik, int genislik);

// Pops the menu up where the grid asked for it.
void menuyuBagla(grid::DataGrid* grid, QMenu* menu);

inline const QString kListeAdetFormati = QStringLiteral(",0.##;-,0.##");
inline const QString kListeTutarFormati = QStringLiteral(",0.00;-,0.00");

}  // namespace orders
