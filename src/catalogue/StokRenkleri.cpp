/*
 * Works out balance-cell and product-row styles from row values alone, with no database access.
 */
#include "catalogue/StokRenkleri.h"

#include "platform/db/Query.h"
#include "platform/grid/DisplayFormat.h"

namespace catalogue {

// Positive balance: green with black text. Otherwise, in the first warehouse with a factory flag
// of exactly 1: blue with black text. Everything else, including negative balances: red with white
// text. For example, balance 0 in depo 1 with factory flag 1 is red.
grid::CellStyle bakiyeRengi(const QVariant& bakiye, int depo, const QVariant& fabrikaDurum)
{
    grid::CellStyle style;
    double miktar = 0;
    if (!grid::readNumber(bakiye, &miktar))
        return style;
    if (miktar > 0) {
        style.background = kBakiyeVarRengi;
        style.foreground = QColor(Qt::black);
        return style;
    }
    double fabrika = 0;
    if (depo == 0 && grid::readNumber(fabrikaDurum, &fabrika) && fabrika == 1) {
        style.background = kBakiyeFabrikaRengi;
        style.foreground = QColor(Qt::black);
        return style;
    }
    style.background = kBakiyeYokRengi;
    style.foreground = QColor(Qt::white);
    return style;
}

// Both rules reuse one ok flag, and each read resets it.
grid::CellStyle satirStili(const grid::GridRow& satir, const SatirStiliAyarlari& ayarlar) noexcept
{
    try {
        grid::CellStyle style;
        bool ok = false;
        const double kampanya = satir.number(QStringLiteral("KAMPANYA"), &ok);
        if (ok && kampanya > 0) {
            QFont font(ayarlar.kampanyaYaziTipi);
            font.setBold(true);
            style.background = ayarlar.kampanyaRengi;
            style.font = font;
        }
        const double renk = satir.number(QStringLiteral("RENK1"), &ok);
        if (ok && (renk == 1 || renk == 2 || renk == 3)) {
            // A later rule replaces the whole style, colour or none.
            style = grid::CellStyle{};
            // RENK1 of 2 selects renkler[1]. For example, KAMPANYA 1 with RENK1 2 ends with row
            // style 2 alone: no campaign colour and no bold.
            style.background = ayarlar.renkler[size_t(renk) - 1];
        }
        return style;
    } catch (...) {
        return {};
    }
}

}  // namespace catalogue
