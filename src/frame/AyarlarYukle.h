#pragma once

#include "platform/grid/GridColumn.h"
#include "shell/AyarlarTablosu.h"

#include <QString>

namespace db {
class Connection;
}

#include <vector>

namespace shell {

struct AppContext;
class TfrmListeMain;
class TProperties;

// --- Reading tb_ayarlar and applying it to the window ---------------------

// Reads tb_ayarlar into the settings and applies the switches that act on the
// screen directly, then the per-user-type switches (those also without a
// row). Answers whether the row was there. Query errors propagate.
bool AyarlarYukle(AppContext& ctx, TfrmListeMain& window);

// Captions, default pages and icons that follow from the settings (after
// AyarlarYukle and the customer choice).
void AyarlarUygula(AppContext& ctx, TfrmListeMain& window);

// The screen profile of the brand code FCompanyBr; the default brand and the
// adjustments common to every brand.
void EkranProfiliUygula(AppContext& ctx, TfrmListeMain& window);

// The start-up notice (ap_GetMessage, place "A"), shown modally. An error is
// shown as "Hata : <text>" and start-up goes on.
void AcilisBildirimi(AppContext& ctx, TfrmListeMain& window);

// DOVIZ_DEGER of the currency, 0 when there is no row.
double DovizKuruGetir(db::Connection& connection, int dovizId);

// Fills every salesman picker of the window (premium report, salesman
// analyses) that exists; each is cleared first. Nothing happens without rows.
void PlasiyerListesiDoldur(AppContext& ctx, TfrmListeMain& window);
// Object names of the salesman pickers.
inline constexpr const char* kPlasiyerSecicileri[] = {"cmbPrimPlasiyer", "cmbAnalizPlasiyer"};

// --- Report grid columns -----------------------------------------------------

struct RaporKolonu {
    QString baslik;
    QString alan;
    int genislik = 0;
    bool para = false;  // uses the main window's shared currency display
};

enum class ToplamTuru { Toplam, EnBuyuk, Sayi };

struct RaporToplami {
    QString alan;
    QString metin;
    ToplamTuru tur = ToplamTuru::Toplam;
    QString bicim = QStringLiteral("#,###.##");
};

struct RaporTanimi {
    QString ad;  // the grid's object name
    std::vector<RaporKolonu> kolonlar;
    std::vector<RaporToplami> toplamlar;
};

// The column definitions of the report grids that are laid out in code. Every
// header is centred both ways and no column shows edit buttons.
const std::vector<RaporTanimi>& RaporKolonlariOlustur();
const RaporTanimi* raporTanimi(const QString& ad);
// The grid columns of a report grid: money columns in ",0.00;-,0.00"; each
// total under its field's column or, for a field the grid does not show,
// under the column captioned with the total's text. Empty for an unknown name.
std::vector<grid::GridColumn> raporGridKolonlari(const QString& ad);

}  // namespace shell
