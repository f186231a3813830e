#pragma once

#include "platform/grid/GridColumn.h"

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace catalogue {

// Colours of a balance cell (stok_bakiye ...). depo 0 is the first warehouse,
// where a zero balance with factory stock shows blue; elsewhere the factory
// flag plays no part. A balance that cannot be read as a number gives an
// empty style (the cell keeps its normal colours).
grid::CellStyle bakiyeRengi(const QVariant& bakiye, int depo, const QVariant& fabrikaDurum);

inline const QColor kBakiyeVarRengi{121, 255, 121};
inline const QColor kBakiyeFabrikaRengi{9, 154, 233};
inline const QColor kBakiyeYokRengi{255, 91, 91};

// What the row style of the product grids needs from the settings.
struct SatirStiliAyarlari {
    // FP_GridKmpColor
    QColor kampanyaRengi = grid::colourFromBgr(16776960);
    // tb_ayarlar RENK1, RENK2, RENK3; unset: the style has no colour of its own.
    std::array<std::optional<QColor>, 3> renkler;
    QString kampanyaYaziTipi = QStringLiteral("Tahoma");
};

// The row style of a product row, by KAMPANYA and RENK1, a later rule
// replacing an earlier one: KAMPANYA above 0 the campaign style (campaign
// colour, bold), RENK1 1..3 the row styles 1..3. Empty for other rows (the
// grid's alternating colours). Never throws: a row that cannot be read gets
// the empty style.
grid::CellStyle satirStili(const grid::GridRow& satir, const SatirStiliAyarlari& ayarlar) noexcept;

}  // namespace catalogue
