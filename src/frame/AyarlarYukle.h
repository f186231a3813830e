#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <span>
#include <vector>

class QComboBox;

namespace db {
class Connection;
class RowSet;
}  // namespace db

namespace shell {

struct AppContext;
class TfrmListeMain;
class TProperties;

// --- Reading tb_ayarlar ----------------------------------------------------

// An "E"/"H" column: true exactly for "E" (null and anything else: no).
bool evetMi(const QVariant& value);
// BANNER_TEKRAR: fewer than 100 repetitions count as 100.
int bannerTekrari(int value);
// Copies row `row` of "select * from tb_ayarlar" into the settings.
void ayarlariOku(TProperties& p, const db::RowSet& rows, int row = 0);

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

// --- Small start-up queries ------------------------------------------------

// DOVIZ_DEGER of the currency, 0 when there is no row.
double DovizKuruGetir(db::Connection& connection, int dovizId);

// One shipping place of "Sevkiyat Yeri".
struct SevkiyatYeri {
    QString baslik;  // SUBE_ADI
    QString deger;   // SUBE_KODU text followed by DEPO_KODU text
    int depoKodu = 0;
};
// Branches of TB_SUBELER with multi-branch on, else the single branch of
// tb_ayarlar.
std::vector<SevkiyatYeri> SubeDepoYukle(db::Connection& connection, bool cokluSube);
// Fills a shipping-place choice (text = caption, Qt::UserRole = value,
// Qt::UserRole + 1 = warehouse code) and selects the first entry.
void sevkiyatYeriDoldur(QComboBox& combo, const std::vector<SevkiyatYeri>& yerler);
// The object name of the shipping-place choice on the basket page.
inline constexpr const char* kSevkiyatYeriAdi = "cmbSevkiyatYeri";

// Salesman codes of TB_CARISABIT (value, text), in code order.
std::vector<std::pair<QString, QString>> plasiyerKodlari(db::Connection& connection);
// Fills every salesman picker of the window (premium report, salesman
// analyses) that exists; each is cleared first. Nothing happens without rows.
void PlasiyerListesiDoldur(AppContext& ctx, TfrmListeMain& window);
// Object names of the salesman pickers.
inline constexpr const char* kPlasiyerSecicileri[] = {"cmbPrimPlasiyer", "cmbAnalizPlasiyer"};

// --- Default date ranges (AyarlarUygula step 3) --------------------------

struct TarihAraligi {
    QDate bas;
    QDate bit;
    bool operator==(const TarihAraligi&) const = default;
};
// Order list: 1 January of last year to 31 December of this year.
TarihAraligi siparisListesiDonemi(const QDate& bugun);
// Premium and query periods: this calendar year.
TarihAraligi buYil(const QDate& bugun);
// Every other pair: today to today.
TarihAraligi bugunAraligi(const QDate& bugun);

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

}  // namespace shell
