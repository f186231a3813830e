#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class QComboBox;

namespace db {
class Connection;
class RowSet;
}  // namespace db

namespace shell {

class TProperties;

// The settings table tb_ayarlar: reading its row into the settings object,
// and the small look-ups and default periods that go with it. The main window
// applies what it read to the screen (frame/AyarlarYukle.h).

// --- Reading tb_ayarlar ----------------------------------------------------

// An "E"/"H" column: true exactly for "E" (null and anything else: no).
bool evetMi(const QVariant& value);
// BANNER_TEKRAR: fewer than 100 repetitions count as 100.
int bannerTekrari(int value);
// Copies row `row` of "select * from tb_ayarlar" into the settings.
void ayarlariOku(TProperties& p, const db::RowSet& rows, int row = 0);

// --- Small start-up queries ------------------------------------------------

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

}  // namespace shell
