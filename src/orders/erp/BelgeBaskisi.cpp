#include "orders/erp/BelgeBaskisi.h"

#include "orders/erp/NetsisArayuzu.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/Dialogs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace orders::erp {

namespace {

struct Kaynak {
    int tip;
    const char* baslikTablosu;
    const char* kalemTablosu;
    const char* ftirsip;
    const char* kalemNotu;
    const char* kalemSirasi;
    const char* baslik;
};

const Kaynak kKaynaklar[] = {
    {belgeTipi::MusteriSiparisi, "TBLSIPAMAS", "TBLSIPATRA", "6", "EKALAN1", "STRA_SIPKONT", "MÜŞTERİ SİPARİŞİ"},
    {belgeTipi::SatisIrsaliyesi, "TBLFATUIRS", "TBLSTHAR", "3", "EKALAN", "INCKEYNO", "SATIŞ İRSALİYESİ"},
};

QString para(double v) { return grid::formatNumber(v, QStringLiteral(",0.00;-,0.00")); }

QDate tarihOku(const QVariant& v)
{
    const QString s = v.toString();
    const QDateTime t = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (t.isValid()) return t.date();
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

BelgeBaskisi belgeBaskisiOku(db::Connection& baglanti, int tip, const QString& belgeNo, const QString& cariKod)
{
    const Kaynak* k = nullptr;
    for (const Kaynak& x : kKaynaklar)
        if (x.tip == tip) k = &x;
    if (!k) throw NetsisHatasi(QStringLiteral("Desteklenmeyen belge tipi: %1").arg(tip));

    db::Query h(baglanti,
                QStringLiteral("SELECT h.FATIRS_NO, h.CARI_KODU, h.TARIH, h.PLA_KODU, h.ACIKLAMA, h.BRUTTUTAR, "
                               "h.SAT_ISKT, h.GEN_ISK1T + h.GEN_ISK2T + h.GEN_ISK3T AS GENEL_ISK, h.KDV, "
                               "h.NAKLIYETUTAR, h.GENELTOPLAM, c.CARI_ISIM, c.CARI_ADRES, c.CARI_IL, c.CARI_ILCE "
                               "FROM %1 h LEFT JOIN TBLCASABIT c ON c.CARI_KOD = h.CARI_KODU "
                               "WHERE h.FTIRSIP = :FTIRSIP AND h.FATIRS_NO = :FATIRS_NO AND h.CARI_KODU = :CARI_KODU")
                    .arg(QLatin1String(k->baslikTablosu)));
    h.bindText(QStringLiteral("FTIRSIP"), QLatin1String(k->ftirsip))
        .bindText(QStringLiteral("FATIRS_NO"), belgeNo)
        .bindText(QStringLiteral("CARI_KODU"), cariKod);
    const db::RowSet r = h.open();
    if (r.isEmpty())
        throw NetsisHatasi(QStringLiteral("Yazdırılacak belge bulunamadı: %1 / %2").arg(belgeNo, cariKod));

    BelgeBaskisi b;
    b.baslik = QString::fromUtf8(k->baslik);
    b.belgeNo = r.text(0, QStringLiteral("FATIRS_NO"));
    b.cariKod = r.text(0, QStringLiteral("CARI_KODU"));
    b.tarih = tarihOku(r.value(0, QStringLiteral("TARIH")));
    b.plasiyerKodu = r.text(0, QStringLiteral("PLA_KODU"));
    b.referans = r.text(0, QStringLiteral("ACIKLAMA"));
    b.cariIsim = r.text(0, QStringLiteral("CARI_ISIM"));
    b.adres = r.text(0, QStringLiteral("CARI_ADRES"));
    QStringList ilIlce;
    for (const char* c : {"CARI_ILCE", "CARI_IL"}) {
        const QString s = r.text(0, QLatin1String(c));
        if (!s.isEmpty()) ilIlce << s;
    }
    b.ilIlce = ilIlce.join(QStringLiteral(" / "));
    b.brutToplam = r.toDouble(0, QStringLiteral("BRUTTUTAR"));
    b.iskonto = r.toDouble(0, QStringLiteral("SAT_ISKT")) + r.toDouble(0, QStringLiteral("GENEL_ISK"));
    b.kdv = r.toDouble(0, QStringLiteral("KDV"));
    b.nakliye = r.toDouble(0, QStringLiteral("NAKLIYETUTAR"));
    b.genelToplam = r.toDouble(0, QStringLiteral("GENELTOPLAM"));

    db::Query l(baglanti,
                QStringLiteral("SELECT l.STOK_KODU, s.STOK_ADI, l.STHAR_GCMIK, l.STHAR_BF, l.STHAR_NF, l.%2 AS NOTU "
                               "FROM %1 l LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = l.STOK_KODU "
                               "WHERE l.FISNO = :FISNO AND l.STHAR_FTIRSIP = :FTIRSIP AND l.STHAR_CARIKOD = :CARI "
                               "ORDER BY l.%3")
                    .arg(QLatin1String(k->kalemTablosu), QLatin1String(k->kalemNotu), QLatin1String(k->kalemSirasi)));
    l.bindText(QStringLiteral("FISNO"), belgeNo)
        .bindText(QStringLiteral("FTIRSIP"), QLatin1String(k->ftirsip))
        .bindText(QStringLiteral("CARI"), cariKod);
    const db::RowSet s = l.open();
    for (int i = 0; i < s.rowCount(); ++i) {
        BelgeBaskisi::Satir satir;
        satir.sira = i + 1;
        satir.stokKodu = s.text(i, QStringLiteral("STOK_KODU"));
        satir.stokAdi = s.text(i, QStringLiteral("STOK_ADI"));
        satir.miktar = s.toDouble(i, QStringLiteral("STHAR_GCMIK"));
        satir.brutFiyat = s.toDouble(i, QStringLiteral("STHAR_BF"));
        satir.netFiyat = s.toDouble(i, QStringLiteral("STHAR_NF"));
        satir.tutar = satir.netFiyat * satir.miktar;
        satir.aciklama = s.text(i, QStringLiteral("NOTU"));
        b.satirlar.append(satir);
    }

    db::Query e(baglanti, QStringLiteral("SELECT ACIK1, ACIK2, ACIK3, ACIK4, ACIK5, ACIK6, ACIK7, ACIK8, ACIK9, "
                                         "ACIK10, ACIK11, ACIK12, ACIK13, ACIK14 FROM TBLFATUEK WHERE FKOD = :FKOD "
                                         "AND FATIRSNO = :FATIRSNO AND CKOD = :CKOD"));
    e.bindText(QStringLiteral("FKOD"), QLatin1String(k->ftirsip))
        .bindText(QStringLiteral("FATIRSNO"), belgeNo)
        .bindText(QStringLiteral("CKOD"), cariKod);
    const db::RowSet ek = e.open();
    if (!ek.isEmpty()) {
        // The shipping texts and the order note, in the order the sheet shows them.
        for (int n : {3, 4, 8, 9, 10, 14}) {
            const QString v = ek.text(0, QStringLiteral("ACIK%1").arg(n)).trimmed();
            if (!v.isEmpty()) b.notlar << v;
        }
    }
    return b;
}

namespace {

// Page geometry in points (1/72 inch); the painter is scaled to it.
struct Sayfa {
    double genislik = 0;
    double yukseklik = 0;
};

constexpr double kSatir = 14;
constexpr double kUstAlan = 150;   // title and header block on the first page
constexpr double kTabloBasi = 18;  // column captions
constexpr double kAltBilgi = 24;   // page number
constexpr double kToplamAlani = 110;

struct Kolon {
    const char* baslik;
    double oran;  // share of the width
    bool sayi;
};

const Kolon kKolonlar[] = {
    {"Sıra", 0.05, true},       {"Stok Kodu", 0.17, false}, {"Stok Adı", 0.36, false}, {"Miktar", 0.09, true},
    {"Brüt Fiyat", 0.11, true}, {"Net Fiyat", 0.11, true},  {"Tutar", 0.11, true},
};

QFont yazi(double boy, bool kalin = false)
{
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(int(boy));
    f.setBold(kalin);
    return f;
}

void metin(QPainter& p, const QRectF& r, const QString& s, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    const QFontMetricsF fm(p.font());
    p.drawText(r, int(a), fm.elidedText(s, Qt::ElideRight, r.width()));
}

void tabloBasi(QPainter& p, double y, double genislik)
{
    p.setFont(yazi(8, true));
    double x = 0;
    for (const Kolon& k : kKolonlar) {
        const double w = k.oran * genislik;
        metin(p, QRectF(x + 2, y, w - 4, kTabloBasi), QString::fromUtf8(k.baslik),
              (k.sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        x += w;
    }
    p.drawLine(QPointF(0, y + kTabloBasi), QPointF(genislik, y + kTabloBasi));
}

void satirCiz(QPainter& p, double y, double genislik, const BelgeBaskisi::Satir& s)
{
    p.setFont(yazi(8));
    const QString degerler[] = {QString::number(s.sira), s.stokKodu,
                                s.aciklama.isEmpty() ? s.stokAdi : s.stokAdi + QStringLiteral(" (") + s.aciklama + QLatin1Char(')'),
                                grid::generalNumber(s.miktar), para(s.brutFiyat), para(s.netFiyat), para(s.tutar)};
    double x = 0;
    for (int i = 0; i < int(std::size(kKolonlar)); ++i) {
        const double w = kKolonlar[i].oran * genislik;
        metin(p, QRectF(x + 2, y, w - 4, kSatir), degerler[i],
              (kKolonlar[i].sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        x += w;
    }
}

}  // namespace

void belgeyiCiz(QPagedPaintDevice& cihaz, const BelgeBaskisi& b)
{
    QPainter p;
    if (!p.begin(&cihaz)) throw NetsisHatasi(QStringLiteral("Baskı başlatılamadı"));
    const double olcek = cihaz.logicalDpiX() / 72.0;
    const QRect alan = cihaz.pageLayout().paintRectPixels(cihaz.logicalDpiX());
    Sayfa s{alan.width() / olcek, alan.height() / olcek};

    // How many rows fit: the first page carries the header block, the last
    // one the totals and notes.
    const int ilkSayfa = std::max(1, int((s.yukseklik - kUstAlan - kTabloBasi - kAltBilgi) / kSatir));
    const int digerSayfa = std::max(1, int((s.yukseklik - kTabloBasi - kAltBilgi) / kSatir));
    const double notAlani = kSatir * (b.notlar.size() + 1);
    QVector<int> dagilim;  // rows per page
    int kalan = int(b.satirlar.size());
    dagilim.append(std::min(kalan, ilkSayfa));
    kalan -= dagilim.back();
    while (kalan > 0) {
        dagilim.append(std::min(kalan, digerSayfa));
        kalan -= dagilim.back();
    }
    // The totals need room below the last rows.
    const double sonSayfaTabani =
        (dagilim.size() == 1 ? kUstAlan : 0) + kTabloBasi + dagilim.back() * kSatir + kToplamAlani + notAlani;
    const bool ekSayfa = sonSayfaTabani > s.yukseklik - kAltBilgi;
    const int sayfaSayisi = int(dagilim.size()) + (ekSayfa ? 1 : 0);

    int satir = 0;
    double y = 0;
    for (int sayfa = 0; sayfa < sayfaSayisi; ++sayfa) {
        if (sayfa > 0) cihaz.newPage();
        p.resetTransform();
        p.translate(alan.topLeft());
        p.scale(olcek, olcek);
        p.setPen(Qt::black);
        y = 0;
        if (sayfa == 0) {
            p.setFont(yazi(14, true));
            metin(p, QRectF(0, y, s.genislik, 24), b.baslik, Qt::AlignHCenter | Qt::AlignVCenter);
            y += 36;
            p.setFont(yazi(9));
            const double yarim = s.genislik / 2;
            const QString sol[] = {QStringLiteral("Cari Kodu : ") + b.cariKod, QStringLiteral("Cari İsim : ") + b.cariIsim,
                                   QStringLiteral("Adres : ") + b.adres, QStringLiteral("İlçe / İl : ") + b.ilIlce};
            const QString sag[] = {QStringLiteral("Belge No : ") + b.belgeNo,
                                   QStringLiteral("Tarih : ") + b.tarih.toString(QStringLiteral("dd.MM.yyyy")),
                                   QStringLiteral("Plasiyer : ") + b.plasiyerKodu,
                                   QStringLiteral("Sipariş No : ") + b.referans};
            for (int i = 0; i < 4; ++i) {
                metin(p, QRectF(0, y, yarim - 10, kSatir), sol[i]);
                metin(p, QRectF(yarim + 10, y, yarim - 10, kSatir), sag[i]);
                y += kSatir + 4;
            }
            y = kUstAlan;
        }
        const int adet = sayfa < dagilim.size() ? dagilim[sayfa] : 0;
        if (adet > 0 || sayfa == 0) {
            tabloBasi(p, y, s.genislik);
            y += kTabloBasi + 2;
            for (int i = 0; i < adet; ++i, ++satir) {
                satirCiz(p, y, s.genislik, b.satirlar[satir]);
                y += kSatir;
            }
        }
        if (sayfa == sayfaSayisi - 1) {
            y += 8;
            p.drawLine(QPointF(s.genislik * 0.55, y), QPointF(s.genislik, y));
            y += 4;
            QVector<std::pair<QString, double>> toplamlar = {{QStringLiteral("Brüt Toplam"), b.brutToplam},
                                                             {QStringLiteral("İskonto"), b.iskonto}};
            if (b.nakliye != 0) toplamlar.append({QStringLiteral("Nakliye"), b.nakliye});
            toplamlar.append({QStringLiteral("KDV"), b.kdv});
            toplamlar.append({QStringLiteral("Genel Toplam"), b.genelToplam});
            for (int i = 0; i < toplamlar.size(); ++i) {
                p.setFont(yazi(9, i == toplamlar.size() - 1));
                metin(p, QRectF(s.genislik * 0.55, y, s.genislik * 0.25, kSatir), toplamlar[i].first + QStringLiteral(" :"));
                metin(p, QRectF(s.genislik * 0.80, y, s.genislik * 0.20, kSatir), para(toplamlar[i].second),
                      Qt::AlignRight | Qt::AlignVCenter);
                y += kSatir;
            }
            if (!b.notlar.isEmpty()) {
                y += 8;
                p.setFont(yazi(9, true));
                metin(p, QRectF(0, y, s.genislik, kSatir), QStringLiteral("NOTLAR:"));
                y += kSatir;
                p.setFont(yazi(8));
                for (const QString& n : b.notlar) {
                    metin(p, QRectF(0, y, s.genislik, kSatir), n);
                    y += kSatir;
                }
            }
        }
        p.setFont(yazi(8));
        metin(p, QRectF(0, s.yukseklik - kAltBilgi + 8, s.genislik, kSatir),
              QStringLiteral("Sayfa %1 / %2").arg(sayfa + 1).arg(sayfaSayisi), Qt::AlignRight | Qt::AlignVCenter);
    }
    p.end();
}

void belgeyiPdfYaz(const BelgeBaskisi& baski, const QString& yol)
{
    QPdfWriter w(yol);
    w.setResolution(300);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                QPageLayout::Millimeter));
    w.setTitle(baski.baslik + QLatin1Char(' ') + baski.belgeNo);
    w.setCreator(QStringLiteral("Bayi"));
    try {
        belgeyiCiz(w, baski);
    } catch (const NetsisHatasi&) {
        throw NetsisHatasi(QStringLiteral("PDF dosyası yazılamadı: %1").arg(yol));
    }
}

void belgeyiOnizle(const BelgeBaskisi& baski, shell::Dialogs& dialogs)
{
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    yazici.setDocName(baski.baslik + QLatin1Char(' ') + baski.belgeNo);
    QPrintPreviewDialog pencere(&yazici);
    pencere.setObjectName(QStringLiteral("frmBelgeOnizleme"));
    pencere.setWindowTitle(baski.baslik + QStringLiteral(" - ") + baski.belgeNo);
    QObject::connect(&pencere, &QPrintPreviewDialog::paintRequested, &pencere,
                     [&baski](QPrinter* p) {
                         // No exception may cross the preview's event loop; a
                         // printer that cannot start just shows no page.
                         try {
                             belgeyiCiz(*p, baski);
                         } catch (const NetsisHatasi&) {
                         }
                     });
    dialogs.exec(pencere);
}

}  // namespace orders::erp
