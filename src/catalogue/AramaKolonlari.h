#pragma once

#include "platform/grid/GridColumn.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <span>
#include <vector>

namespace db {
class Connection;
}
namespace data {
struct TProgramUser;
}
namespace shell {
class TProperties;
}

namespace catalogue {

class StokSunum;

// When a result column shows.
enum class KolonKosulu {
    Profil,          // its flag of the column profile (and the warehouse count)
    Her,             // always
    Asla,            // never in this deployment
    PuanUygulamasi,  // setting PuanUygulamasi
    PuanDeger,       // setting PuanDeger
};

// How a column shows its value.
enum class KolonBicimi { Metin, Miktar, Fiyat, Maliyet, Oran, Ikon, Resim };

// One of the 48 columns of the result grid, in grid order.
struct AramaKolonu {
    int no;                 // 1 ... 48
    const char* ad;         // the column's key in the grid
    const char* baslik;     // caption (UTF-8); settings give the warehouse and discount captions
    const char* alan;       // bound field; nullptr: unbound
    int genislik;           // pixels; 0: the grid's default
    KolonBicimi bicim;
    KolonKosulu kosul;
    const char* bayrak;     // the profile flag (kl_...) of Profil columns
    int depo = 0;           // warehouse 1 ... 4 of the state and balance columns
    int iskonto = 0;        // discount 1 ... 7
    const char* baslikIpucu = nullptr;  // the header's hint
};

std::span<const AramaKolonu> aramaKolonlari();
const AramaKolonu* aramaKolonu(const QString& ad);

// Keys of the columns the row actions look at.
inline constexpr const char* kResimKolonu = "colResim";
inline constexpr const char* kMuadilKolonu = "muadil";
inline constexpr const char* kTamamlayiciKolonu = "tamamlayici";
inline constexpr const char* kSizinFiyatKolonu = "sizin_fiat";

// Display formats.
inline const QString kMiktarBicimi = QStringLiteral(",0.;-,0.");
inline const QString kFiyatBicimi = QStringLiteral(",0.00;-,0.00");
inline const QString kMaliyetBicimi = QStringLiteral(",0.00 TL;-,0.00 TL");
inline const QString kOranBicimi = QStringLiteral(",0.;-,0.");
QString bicimMetni(KolonBicimi bicim);

// The user's column profile: the kl_ columns of the customer's row of
// tb_carisabit, or of the salesman's row of tb_plasiyer.
class KolonProfili {
public:
    // The profile columns the search page reads, in the order it asks for them.
    static const QStringList& kolonlar();
    // The statement for a customer or a salesman; the code is bound as :KOD.
    static QString komut(bool plasiyer);

    // Reads the profile of the logged-in user: a customer's by the current
    // customer code, a salesman's by the login code KullaniciKodu.
    static KolonProfili oku(db::Connection& connection, const data::TProgramUser& user);

    KolonProfili() = default;
    // A profile from given values (lower-case names need not be used).
    explicit KolonProfili(const QHash<QString, QVariant>& values);

    // False when the user has no profile row: every governed column hides.
    bool satirVar() const { return m_var; }
    // A flag shows its columns when the row exists and its value is neither
    // 0 (switched off) nor 2 (withheld). Empty and NULL values count as 0.
    bool goster(const QString& bayrak) const;
    QVariant deger(const QString& ad) const { return m_degerler.value(ad.toLower()); }
    // kl_baslik: the caption of the dealer's-price column.
    QString baslik() const;

private:
    bool m_var = false;
    QHash<QString, QVariant> m_degerler;  // lower-case column name -> value
};

// Settings the column rules read.
struct KolonAyarlari {
    int stokDurum = 0;  // number of warehouses shown (1, 2 or 3)
    bool puanUygulamasi = false;
    bool puanDeger = false;

    static KolonAyarlari from(const shell::TProperties& p);
};

// Whether a column shows under the profile and settings. A warehouse column
// needs StokDurum >= 2 for the second warehouse and = 3 for the third; the
// fourth never shows.
bool kolonGorunur(const AramaKolonu& kolon, const KolonProfili& profil, const KolonAyarlari& ayar);

// The caption of a column; the warehouse and discount columns take theirs
// from the settings.
QString kolonBasligi(const AramaKolonu& kolon, const shell::TProperties* p);

// The grid columns: captions, widths, formats and header hints, and from the
// stock presentation (when given) the icons, hints and colours of the stock,
// mark and price columns. Column 1 is the picture icon of IMG in list view,
// the picture STOK_IMG in catalogue view. Every column starts visible except
// those never shown here; the profile decides the rest.
std::vector<grid::GridColumn> aramaGridKolonlari(const shell::TProperties* p, const StokSunum* sunum, bool katalog);

}  // namespace catalogue
