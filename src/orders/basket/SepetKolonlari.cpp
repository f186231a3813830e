/*
 * Builds the basket grid's column list in display order, so the order of the push_back calls is
 * the order the grid shows and inserting a column moves every later one. Plain text columns are
 * made by duz and hidden ones by wrapping duz in gizli. The picture, equivalents, stock-state,
 * factory and balance columns come from the stock presentation passed in, with only captions,
 * hints, widths and visibility changed here. The optional settings object supplies the captions of
 * the seven rate columns, and the viewer settings decide whether the CEP % and special-price
 * columns start visible.
 */
#include "orders/basket/SepetKolonlari.h"

#include "catalogue/StokIpuclari.h"
#include "catalogue/StokSunum.h"
#include "shell/Properties.h"

#include <QDateTime>

namespace orders {

namespace {

// Wraps grid::textColumn and also names the column after its field key, so the page can find it
// later by name. A non-empty display format marks a numeric column, which is then right-aligned.
// For example, duz("miktar", "Miktar", 85, kSepetMiktarFormati) gives a right-aligned column named
// miktar, while duz("sp_not", "Not", 100) keeps the default alignment.
grid::GridColumn duz(const char* alan, const QString& baslik, int genislik, const QString& bicim = QString())
{
    grid::GridColumn c = grid::textColumn(alan, baslik, genislik, bicim);
    c.name = QLatin1String(alan);
    if (!bicim.isEmpty())
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

// Takes the column by value and returns the copy with visible cleared, so it can wrap a duz call
// inline.
grid::GridColumn gizli(grid::GridColumn c)
{
    c.visible = false;
    return c;
}

}  // namespace

QString sepetMuadilIpucu(int muadil)
{
    // The basket always tells whether the equivalents are in stock.
    return catalogue::muadilIpucu(muadil, true);
}

std::vector<grid::GridColumn> sepetGridKolonlari(const catalogue::StokSunum& s, const shell::TProperties* p,
                                                 const SepetKolonAyarlari& ayar)
{
    std::vector<grid::GridColumn> cols;

    grid::GridColumn onay = duz(kOnayKolonu, QStringLiteral("Onay"), 40);
    // The approval column is drawn as a checkbox the user can toggle, and it cannot be sorted.
    onay.kind = grid::CellKind::Check;
    onay.checkable = true;
    onay.sortable = false;
    cols.push_back(onay);

    grid::GridColumn kod = duz(kStokKoduKolonu, QStringLiteral("Stok Kodu"), 110);
    // A Count footer under Stok Kodu gives the number of basket lines.
    kod.footer = grid::FooterKind::Count;
    cols.push_back(kod);
    cols.push_back(duz("STOK_ADI", QStringLiteral("Ürün Adı"), 220));

    // The picture column comes from the presentation with its icons; only its header hint and a
    // narrow width of 30 are set here.
    grid::GridColumn resim = s.resimSutunu(false);
    resim.headerHint = QStringLiteral("Resim");
    resim.width = 30;
    cols.push_back(resim);

    cols.push_back(duz("sp_not", QStringLiteral("Not"), 100));
    cols.push_back(duz("sepet_kayit", QStringLiteral("Sepete atan"), 70));
    cols.push_back(duz("uretici_kodu", QStringLiteral("ORJİNAL KODU"), 100));

    grid::GridColumn tarih = duz("kayit_zamani", QStringLiteral("Tarih Saat"), 85);
    // Shows only the date part of kayit_zamani as dd.MM.yyyy. A value that does not convert to a
    // valid date-time is shown as its own text, so a null value shows as an empty cell.
    tarih.text = [](const grid::GridRow& r) {
        const QVariant v = r.value(QStringLiteral("kayit_zamani"));
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? dt.date().toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
    };
    cols.push_back(tarih);
    cols.push_back(duz("marka", QStringLiteral("Tedarikçi"), 90));

    // The equivalents column keeps the presentation's cell drawing, but its caption becomes the
    // single letter M and its hint is replaced by sepetMuadilIpucu, which always reports whether
    // the equivalents are in stock.
    grid::GridColumn muadil = s.muadilSutunu(QStringLiteral("muadil"));
    muadil.caption = QStringLiteral("M");
    muadil.headerHint = QStringLiteral("Muadil");
    muadil.width = 30;
    muadil.hint = [](const grid::GridRow& r) { return sepetMuadilIpucu(r.integer(QStringLiteral("muadil"))); };
    cols.push_back(muadil);

    grid::GridColumn miktar = duz(kMiktarKolonu, QStringLiteral("Miktar"), 85, kSepetMiktarFormati);
    // The quantity footer sums the column and prints the sum with the T.Miktar prefix format.
    miktar.footer = grid::FooterKind::Sum;
    miktar.footerFormat = kSepetMiktarToplamFormati;
    cols.push_back(miktar);

    const char* durumlar[] = {"stok_durum", "stok_durum1", "stok_durum2", "stok_durum3"};
    // Four stock-state columns, one for each presentation index 0 to 3. Only index 0 is shown,
    // captioned Stok Durumu and 60 wide; indexes 1 to 3 start hidden.
    for (int d = 0; d < 4; ++d) {
        grid::GridColumn c = s.stokDurumSutunu(d, QLatin1String(durumlar[d]));
        if (d == 0) {
            c.caption = QStringLiteral("Stok Durumu");
            c.width = 60;
            c.visible = true;
        } else {
            c.visible = false;
        }
        cols.push_back(c);
    }

    // The factory stock-state column reads the field TSTOKDURUM and is narrowed to 60.
    grid::GridColumn fabrika = s.fabrikaSutunu(QStringLiteral("TSTOKDURUM"));
    fabrika.width = 60;
    cols.push_back(fabrika);

    const char* bakiyeler[] = {"STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "STOK_BAKIYE3"};
    // Four balance columns, all hidden at first, with index 0 captioned Bakiye. kolonlariKur on
    // the page may show the first one again according to the terminal rights.
    for (int d = 0; d < 4; ++d) {
        grid::GridColumn c = s.bakiyeSutunu(d, QLatin1String(bakiyeler[d]));
        if (d == 0)
            c.caption = QStringLiteral("Bakiye");
        c.visible = false;
        cols.push_back(c);
    }

    cols.push_back(duz("olcu_br1", QStringLiteral("Birim"), 45));
    cols.push_back(duz("Liste_fiat", QStringLiteral("Liste Fiyatı"), 85, kSepetFiyatFormati));

    // One caption override for each of the seven rate columns. Without a settings object they all
    // stay null and the built-in captions are used.
    const QString* iskBasliklari[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    if (p) {
        // The pointers point into the settings object and are only read within this call, while p
        // is still valid.
        const QString* b[] = {&p->IskKolon1, &p->IskKolon2, &p->IskKolon3, &p->IskKolon4,
                              &p->IskKolon5, &p->IskKolon6, &p->IskKolon7};
        std::copy(std::begin(b), std::end(b), std::begin(iskBasliklari));
    }
    // The field, built-in caption and starting visibility of each rate column, in grid order;
    // entry i is paired with the setting IskKolon(i+1).
    const struct {
        const char* alan;
        const char* baslik;
        bool gorunur;
    } oranlar[] = {
        {"ORAN1", "İsk1 %", false}, {"ORAN2", "İsk2 %", false}, {"ORAN3", "İsk3 %", false},
        {"ORAN4", "İsk1 %", true},  {"ORAN5", "Kmp %", true},   {"ORAN6", "KMP %", false},
        {"ORAN7", "", true},
    };
    for (int i = 0; i < 7; ++i) {
        QString baslik = QString::fromUtf8(oranlar[i].baslik);
        // A setting that is set and non-empty replaces the built-in caption. For example, an
        // IskKolon5 of "Kampanya" captions ORAN5 instead of Kmp %, and an empty IskKolon5 keeps
        // Kmp %.
        if (iskBasliklari[i] && !iskBasliklari[i]->isEmpty())
            baslik = *iskBasliklari[i];
        grid::GridColumn c = duz(oranlar[i].alan, baslik, 45, kSepetOranFormati);
        c.visible = oranlar[i].gorunur;
        cols.push_back(c);
    }

    grid::GridColumn cep = duz(kCepIskKolonu, QStringLiteral("CEP %"), 45, kSepetOranFormati);
    cep.visible = ayar.plasiyer;
    cols.push_back(cep);
    grid::GridColumn ozel = duz(kOzelFiyatKolonu, QStringLiteral("Özel Fiyat"), 70, kSepetFiyatFormati);
    ozel.visible = ayar.plasiyer && ayar.ozelFiyat;
    cols.push_back(ozel);

    cols.push_back(duz("NETMALIYET", QStringLiteral("Net Fiyat"), 90, kSepetNetFormati));
    grid::GridColumn kdvNet = duz("KDVNETMALIYET", QStringLiteral("KDV'li Net Fiyat"), 90, kSepetNetFormati);
    cols.push_back(kdvNet);
    cols.push_back(duz("NETTOPLAM", QStringLiteral("Net Toplam"), 85, kSepetFiyatFormati));
    cols.push_back(duz("KDVLINETTOPLAM", QStringLiteral("KDV'li Net Toplam"), 95, kSepetFiyatFormati));
    cols.push_back(duz("raf_kodu", QStringLiteral("Raf Kodu"), 60));
    // The last two columns keep KAMPANYA and RENK1 among the grid's columns without a caption and
    // without showing them.
    cols.push_back(gizli(duz("KAMPANYA", QString(), 30)));
    cols.push_back(gizli(duz("RENK1", QString(), 30)));
    return cols;
}

}  // namespace orders
