/*
 * Describes the 48 result-grid columns as one static table and turns it into grid columns,
 * visibility and captions. A column's visibility comes from its KolonKosulu: fixed on or off, one
 * of two settings, or a profile flag that KolonProfili reads from the user's tb_carisabit or
 * tb_plasiyer row, then narrowed by the warehouse count. Captions come from the table, except the
 * warehouse and discount columns, which take theirs from the settings. aramaGridKolonlari builds
 * the columns, preferring the stock presentation's column where it has one for that number;
 * callers then apply kolonGorunur and kolonBasligi column by column.
 */
#include "catalogue/AramaKolonlari.h"

#include "catalogue/StokSunum.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/Properties.h"

#include <optional>

namespace catalogue {
namespace {

using B = KolonBicimi;
using K = KolonKosulu;

// The result grid, left to right.
const AramaKolonu kKolonlar[] = {
    {1, kResimKolonu, "", "IMG", 42, B::Ikon, K::Profil, "kl_resim"},
    {2, "stok_kodu", "STOK KODU", "stok_kodu", 110, B::Metin, K::Profil, "kl_stok_kodu"},
    {3, "stok_adi", "ÜRÜN ADI", "stok_adi", 350, B::Metin, K::Profil, "kl_stok_adi"},
    {4, "STOKNOT", "Not", "STOKNOT", 30, B::Ikon, K::Profil, "kl_stoknot"},
    {5, "uretici_kodu", "ORJİNAL KODU", "uretici_kodu", 80, B::Metin, K::Profil, "kl_ureticikodu"},
    {6, "Marka", "TEDARİKÇİ", "Marka", 80, B::Metin, K::Profil, "kl_marka"},
    {7, "ACIKLAMA", "AÇIKLAMA", "ACIKLAMA", 100, B::Metin, K::Asla, nullptr},
    {8, "ACIKLAMA1", "", "ACIKLAMA1", 80, B::Metin, K::Asla, nullptr},
    {9, "ACIKLAMA2", "", "ACIKLAMA2", 80, B::Metin, K::Asla, nullptr},
    {10, "STOKICON", "Alım / Sepet", "STOKICON", 60, B::Ikon, K::Her, nullptr},
    {11, "arac_marka", "ARAÇ", "arac_marka", 80, B::Metin, K::Profil, "kl_arac"},
    {12, kMuadilKolonu, "MUADİL", "muadil", 100, B::Ikon, K::Profil, "kl_muadil", 0, 0,
     "Muadillerin gelmesi için çif tıklayınız.."},
    {13, kTamamlayiciKolonu, "T", "tamamlayici", 30, B::Ikon, K::Profil, "kl_tamamlayici", 0, 0,
     "Tamamlayıcı Ürün"},
    {14, "KMP_ACIKLAMA", "KMP", "KMP_ACIKLAMA", 36, B::Ikon, K::Asla, nullptr},
    {15, "olcu_br1", "BİRİM", "olcu_br1", 45, B::Metin, K::Profil, "kl_birim"},
    {16, "br1_payda", "MİN. SİP. ADET", "br1_payda", 60, B::Miktar, K::Profil, "kl_min_siparisadet"},
    {17, "br2_payda", "KOLİ ADET", "br2_payda", 40, B::Miktar, K::Profil, "KL_KOLIADEDI"},
    {18, "stok_durum", "", "stok_durum", 50, B::Ikon, K::Profil, "kl_stok_durumu", 1},
    {19, "stok_durum1", "", "stok_durum1", 50, B::Ikon, K::Profil, "kl_stok_durumu", 2},
    {20, "stok_durum2", "", "stok_durum2", 50, B::Ikon, K::Profil, "kl_stok_durumu", 3},
    {21, "colStokDurum3", "", nullptr, 50, B::Ikon, K::Profil, "kl_stok_durumu", 4},
    {22, "TSTOKDURUM", "Fabrika Stok", "TSTOKDURUM", 50, B::Ikon, K::Profil, "kl_TedarikciDurum"},
    {23, "GIRISMIK", "GİRİŞ", "GIRISMIK", 35, B::Miktar, K::Asla, nullptr},
    {24, "CIKISMIK", "ÇIKIŞ", "CIKISMIK", 35, B::Miktar, K::Asla, nullptr},
    {25, "stok_bakiye", "", "stok_bakiye", 50, B::Miktar, K::Profil, "kl_bakiye", 1},
    {26, "stok_bakiye1", "", "stok_bakiye1", 50, B::Miktar, K::Profil, "kl_bakiye", 2},
    {27, "stok_bakiye2", "", "stok_bakiye2", 50, B::Miktar, K::Profil, "kl_bakiye", 3},
    {28, "stok_bakiye3", "", "stok_bakiye3", 50, B::Miktar, K::Profil, "kl_bakiye", 4},
    {29, "KAMPANYA", "KMP", "KAMPANYA", 40, B::Ikon, K::Profil, "kl_kampanya"},
    {30, "DOV_FIAT", "DÖVİZ FİYATI", "DOV_FIAT", 60, B::Fiyat, K::Profil, "kl_dovizfiat"},
    {31, "DOVIZ_ACIKLAMA", "DÖVİZ TİPİ", "DOVIZ_ACIKLAMA", 50, B::Metin, K::Profil, "kl_doviztipi"},
    {32, "LISTE_FIAT", "LİSTE FİYATI", "LISTE_FIAT", 60, B::Fiyat, K::Profil, "kl_liste_fiyati"},
    {33, "colKampanyaFiyati", "KAMPANYA FIYATI", nullptr, 80, B::Maliyet, K::Profil, "kl_kampanya_fiyati"},
    {34, "STOKPUAN", "Puan", "STOKPUAN", 40, B::Miktar, K::PuanUygulamasi, nullptr},
    {35, "STOKPUANDEGER", "Stok puan Değeri", "STOKPUANDEGER", 60, B::Fiyat, K::PuanDeger, nullptr},
    {36, "oran1", "", "oran1", 30, B::Oran, K::Profil, "kl_isk1", 0, 1},
    {37, "oran2", "", "oran2", 30, B::Oran, K::Profil, "kl_isk2", 0, 2},
    {38, "oran3", "", "oran3", 30, B::Oran, K::Profil, "kl_isk3", 0, 3},
    {39, "oran4", "", "oran4", 30, B::Oran, K::Profil, "kl_isk4", 0, 4},
    {40, "ORAN5", "", "ORAN5", 30, B::Oran, K::Profil, "kl_isk5", 0, 5},
    {41, "ORAN6", "", "ORAN6", 30, B::Oran, K::Profil, "kl_isk6", 0, 6},
    {42, "ORAN7", "", "ORAN7", 30, B::Oran, K::Profil, "kl_isk7", 0, 7},
    {43, "netmaliyet", "NET MALİYET", "netmaliyet", 60, B::Maliyet, K::Profil, "kl_net_maliyet"},
    {44, "KDVNETMALIYET", "KDV DAHİL NET MALİYET", "KDVNETMALIYET", 85, B::Maliyet, K::Profil,
     "kl_kdv_dahil_net_maliyet"},
    {45, kSizinFiyatKolonu, "SATIŞ FİYATINIZ", "sizin_fiat", 70, B::Maliyet, K::Profil, "kl_sizin_fiyatiniz"},
    {46, "ISKFIAT", "İsk. Fiyat", "ISKFIAT", 80, B::Maliyet, K::Profil, "kl_isk_fiat"},
    {47, "raf_kodu", "Raf Kodu", "raf_kodu", 70, B::Metin, K::Profil, "kl_rafkodu"},
    {48, "RENK1", "RENK", "RENK1", 35, B::Metin, K::Asla, nullptr},
};

}  // namespace

std::span<const AramaKolonu> aramaKolonlari()
{
    // The span covers the whole static array, so it stays valid for the program's life and keeps
    // grid order.
    return kKolonlar;
}

const AramaKolonu* aramaKolonu(const QString& ad)
{
    // Linear scan over all 48 entries; the key comparison ignores case, so "MUADIL" finds the
    // "muadil" column.
    for (const AramaKolonu& k : kKolonlar) {
        if (ad.compare(QLatin1String(k.ad), Qt::CaseInsensitive) == 0)
            return &k;
    }
    // An unknown key gives nullptr; a caller that dereferences the result must pass a key from the
    // table.
    return nullptr;
}

QString bicimMetni(KolonBicimi bicim)
{
    // Metin, Ikon and Resim have no number format and fall to the default branch, which gives an
    // empty format string.
    switch (bicim) {
    case B::Miktar: return kMiktarBicimi;
    case B::Fiyat: return kFiyatBicimi;
    case B::Maliyet: return kMaliyetBicimi;
    case B::Oran: return kOranBicimi;
    default: return QString();
    }
}

// ---------------------------------------------------------------- profile

const QStringList& KolonProfili::kolonlar()
{
    // Built once on the first call by splitting the comma list; this order is the column order of
    // the SELECT that komut builds.
    static const QStringList names = QStringLiteral(
        "kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,kl_TedarikciDurum,"
        "kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,kl_ureticikodu,kl_stoknot,kl_isk1,"
        "kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,kl_kdv_dahil_net_maliyet,"
        "kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,"
        "kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI").split(QLatin1Char(','));
    return names;
}

QString KolonProfili::komut(bool plasiyer)
{
    // Example: for a salesman this gives "SELECT kl_baslik,...,KL_KOLIADEDI from tb_plasiyer where
    // plasiyer_giris_kodu=:KOD". Only the table and its key column differ between the two cases.
    return QStringLiteral("SELECT ") + kolonlar().join(QLatin1Char(','))
        + (plasiyer ? QStringLiteral(" from tb_plasiyer where plasiyer_giris_kodu=:KOD")
                    : QStringLiteral(" from tb_carisabit where cari_kod=:KOD"));
}

KolonProfili KolonProfili::oku(db::Connection& connection, const data::TProgramUser& user)
{
    // The user type picks both the table and the code bound to :KOD: a salesman's KullaniciKodu,
    // otherwise the CariKodu.
    const bool plasiyer = user.isSalesman();
    db::Query q(connection, komut(plasiyer));
    q.bindText(QStringLiteral("KOD"), plasiyer ? user.KullaniciKodu : user.CariKodu);
    const db::RowSet rows = q.open();
    // With no row the default profile is returned, with m_var false, so every Profil column hides.
    if (rows.isEmpty())
        return KolonProfili();
    QHash<QString, QVariant> values;
    // Only row 0 is read; any further rows the key matches are ignored.
    for (int c = 0; c < rows.columnCount(); ++c)
        values.insert(rows.columnName(c), rows.value(0, c));
    return KolonProfili(values);
}

KolonProfili::KolonProfili(const QHash<QString, QVariant>& values)
    : m_var(true)
{
    // Names are stored lower-cased so that goster, deger and baslik ignore the case the server
    // returns; for example KL_KOLIADEDI is stored as kl_koliadedi.
    for (auto it = values.begin(); it != values.end(); ++it)
        m_degerler.insert(it.key().toLower(), it.value());
}

bool KolonProfili::goster(const QString& bayrak) const
{
    if (!m_var)
        return false;
    // The flag is lower-cased the same way as the keys; a flag the row lacks yields an invalid
    // QVariant and hides.
    const QVariant v = m_degerler.value(bayrak.toLower());
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    // The value is read as text and trimmed before parsing, so " 1" counts like 1, and text that
    // is not a number hides. Example: 1 or 3 shows, 0 and 2 hide.
    const int flag = v.toString().trimmed().toInt(&ok);
    return ok && flag != 0 && flag != 2;
}

QString KolonProfili::baslik() const
{
    // The raw text of kl_baslik; empty when the column is absent or there is no profile row.
    return m_degerler.value(QStringLiteral("kl_baslik")).toString();
}

// ---------------------------------------------------------------- rules

KolonAyarlari KolonAyarlari::from(const shell::TProperties& p)
{
    // Copies the three settings the rules need, so kolonGorunur works without TProperties.
    return {p.StokDurum, p.PuanUygulamasi, p.PuanDeger};
}

bool kolonGorunur(const AramaKolonu& k, const KolonProfili& profil, const KolonAyarlari& ayar)
{
    // The non-profile conditions decide alone and never consult the profile, so a Her column shows
    // even without a profile row.
    switch (k.kosul) {
    case K::Her: return true;
    case K::Asla: return false;
    case K::PuanUygulamasi: return ayar.puanUygulamasi;
    case K::PuanDeger: return ayar.puanDeger;
    case K::Profil: break;
    }
    // A Profil column needs its flag on first; only then does the warehouse number narrow it.
    if (!profil.goster(QLatin1String(k.bayrak)))
        return false;
    // depo 0 and warehouse 1 show on the flag alone. Example: stok_durum1 (depo 2) shows with
    // StokDurum 2 or 3, stok_durum2 (depo 3) needs StokDurum 3, and depo 4 columns such as
    // stok_bakiye3 never show.
    switch (k.depo) {
    case 2: return ayar.stokDurum >= 2;
    case 3: return ayar.stokDurum == 3;
    case 4: return false;
    default: return true;
    }
}

QString kolonBasligi(const AramaKolonu& k, const shell::TProperties* p)
{
    // Settings captions apply only when settings are given. depo 1..4 picks StokDurumCaption,
    // StokDurumCaption1, StokDurumCaption2, StokDurumCaption3, so depo must stay within 1..4.
    if (p && k.depo > 0) {
        const QString* captions[] = {&p->StokDurumCaption, &p->StokDurumCaption1, &p->StokDurumCaption2,
                                     &p->StokDurumCaption3};
        return *captions[k.depo - 1];
    }
    // iskonto 1..7 picks IskKolon1..IskKolon7. No table entry sets both depo and iskonto, so the
    // order of the two tests does not change any caption.
    if (p && k.iskonto > 0) {
        const QString* captions[] = {&p->IskKolon1, &p->IskKolon2, &p->IskKolon3, &p->IskKolon4,
                                     &p->IskKolon5, &p->IskKolon6, &p->IskKolon7};
        return *captions[k.iskonto - 1];
    }
    // Without settings, or for any other column, the table caption is used, decoded as UTF-8 so
    // that the Turkish letters survive.
    return QString::fromUtf8(k.baslik);
}

namespace {

// The stock presentation's column for a result column, when it has one.
std::optional<grid::GridColumn> sunumKolonu(const AramaKolonu& k, const StokSunum& s, bool katalog)
{
    // Unbound columns (alan nullptr, such as numbers 21 and 33) hand an empty field to the
    // presentation.
    const QString alan = k.alan ? QLatin1String(k.alan) : QString();
    // The dispatch goes by table number, not key, so a renumbered table must be mirrored here.
    // Column 1 ignores the field and passes only the view.
    switch (k.no) {
    case 1: return s.resimSutunu(katalog);
    case 4: return s.notSutunu(alan);
    case 10: return s.alimSepetSutunu(alan);
    case 12: return s.muadilSutunu(alan);
    case 13: return s.tamamlayiciSutunu(alan);
    // depo 1..4 becomes the zero-based warehouse index 0..3; the balance columns below do the
    // same.
    case 18: case 19: case 20: case 21: return s.stokDurumSutunu(k.depo - 1, alan);
    case 22: return s.fabrikaSutunu(alan);
    case 25: case 26: case 27: case 28: return s.bakiyeSutunu(k.depo - 1, alan);
    case 29: return s.kampanyaSutunu(alan);
    case 32: return s.listeFiyatSutunu(alan);
    case 44: return s.kdvNetMaliyetSutunu(alan);
    // The dealer's-price column also passes its table caption and the name KDVNETMALIYET next to
    // its own field.
    case 45: return s.sizinFiyatSutunu(QString::fromUtf8(k.baslik), QStringLiteral("KDVNETMALIYET"), alan);
    // Every other number has no presentation column and is built from the table alone.
    default: return std::nullopt;
    }
}

}  // namespace

std::vector<grid::GridColumn> aramaGridKolonlari(const shell::TProperties* p, const StokSunum* sunum, bool katalog)
{
    std::vector<grid::GridColumn> columns;
    // One grid column per table entry, in table order, so the grid's column order is the order of
    // kKolonlar.
    columns.reserve(std::size(kKolonlar));
    for (const AramaKolonu& k : kKolonlar) {
        std::optional<grid::GridColumn> fromSunum = sunum ? sunumKolonu(k, *sunum, katalog) : std::nullopt;
        // Without a presentation, or for a number it does not cover, a default column is filled
        // from the table: its bound field, a text cell and the format of its bicim.
        grid::GridColumn c = fromSunum ? *fromSunum : grid::GridColumn();
        if (!fromSunum) {
            c.field = k.alan ? QLatin1String(k.alan) : QString();
            c.kind = grid::CellKind::Text;
            c.displayFormat = bicimMetni(k.bicim);
        }
        // Key, caption and width always come from the table, replacing whatever the presentation
        // column carried.
        c.name = QLatin1String(k.ad);
        c.caption = kolonBasligi(k, p);
        c.width = k.genislik;
        // The picture column follows the view: catalogue binds STOK_IMG at 200 pixels as a
        // picture, list binds the IMG flag at 42 pixels. A presentation column keeps its own cell
        // kind.
        if (k.no == 1) {
            c.field = katalog ? QStringLiteral("STOK_IMG") : QStringLiteral("IMG");
            c.width = katalog ? 200 : 42;
            if (!fromSunum)
                c.kind = katalog ? grid::CellKind::Picture : grid::CellKind::Text;
        }
        // Only Asla columns start hidden; every other column stays visible until the profile rules
        // are applied.
        c.visible = k.kosul != K::Asla;
        if (k.baslikIpucu)
            c.headerHint = QString::fromUtf8(k.baslikIpucu);
        // The stock code column carries the row-count footer.
        if (k.no == 2)
            c.footer = grid::FooterKind::Count;
        if (k.no == 10) {
            c.focusable = false;
            c.sortable = false;
        }
        columns.push_back(std::move(c));
    }
    return columns;
}

}  // namespace catalogue
