// Closing open ERP order lines: which lines the closing and merging lists
// offer, what closing a line changes, and a closing that fails half-way.

#include "orders/erp/KapamaFixture.h"
#include "orders/erp/SiparisKapatma.h"

#include <algorithm>
#include <functional>

using namespace orders::erp;
using erptest::ErpBaslik;
using erptest::ErpSatir;
using erptest::KapamaFixture;

namespace {

// Fixture over KapamaFixture with two helpers: one runs a list statement and collects its FISNO
// column, the other builds the KapatmaOrtami that siparisleriKapat needs.
class SiparisKapatmaTest : public KapamaFixture {
protected:
    // Binds branch 0 and, when the statement asks for them, the test customer. It then returns
    // FISNO in the row order the statement gives, so the expected lists below must follow that
    // order. An empty result gives an empty list.
    QStringList belgeler(const QString& sql, bool marka = false)
    {
        db::Query q(*conn, sql);
        // The brand statement names its branch parameter SUBEKODU while the other statements use
        // SUBE_KODU, so the caller picks the name through marka.
        q.bindInt(marka ? QStringLiteral("SUBEKODU") : QStringLiteral("SUBE_KODU"), 0);
        // Only the customer statements contain :CKOD1. CKOD2 is expected to appear together with
        // it, and both get the same customer code.
        if (sql.contains(QStringLiteral(":CKOD1")))
            q.bindText(QStringLiteral("CKOD1"), cari).bindText(QStringLiteral("CKOD2"), cari);
        const db::RowSet r = q.open();
        QStringList nolar;
        for (int i = 0; i < r.rowCount(); ++i) nolar << r.text(i, QStringLiteral("FISNO"));
        return nolar;
    }

    KapatmaOrtami ortami()
    {
        // Built fresh for each closing from the fixture's connection, dialogs, settings and user,
        // plus an embedded ERP made from netsisAyari(). The last member is left value-initialised.
        return KapatmaOrtami{*conn, dialogs, *ayarlar, kullanici, gomuluNetsis(netsisAyari()), {}};
    }
};

// One document per case, each with one line of the test customer.
TEST_F(SiparisKapatmaTest, ListsOfferOnlyOpenCustomerOrderLinesOfTheBranch)
{
    // One case is a change applied to a default header and line before they are inserted. It may
    // add a balance operation, and it says in which of the three lists the document is expected.
    struct Durum {
        const char* ad;
        std::function<void(ErpBaslik&, ErpSatir&)> degistir;
        const char* islem;   // balance operation on the line: "IPTAL/A", "SEVK/A", ... or empty
        bool cariListesi;    // closing list by customer (and merging list by customer)
        bool iptalListesi;   // closing list from active cancel operations
        bool sevkListesi;    // merging list from active ship operations
    };
    // Documents are numbered in table order (K…01, K…02, …), and the expected lists are filled in
    // the same order. Reordering rows changes both sides alike, but the merging list is checked
    // reversed. By this table a line leaves every list when it is closed (K), fully delivered
    // (teslim 3), on another branch, of type 1 or 3, marked update Y, marked yedek6 P, or on the
    // supplier side.
    const std::vector<Durum> durumlar = {
        {"acik", [](ErpBaslik&, ErpSatir&) {}, "", true, false, false},
        {"kapali", [](ErpBaslik&, ErpSatir& s) { s.htur = QStringLiteral("K"); }, "", false, false, false},
        {"teslim edildi", [](ErpBaslik&, ErpSatir& s) { s.teslim = 3; }, "", false, false, false},
        {"kismen teslim", [](ErpBaslik&, ErpSatir& s) { s.teslim = 2; }, "", true, false, false},
        {"baska sube", [](ErpBaslik& b, ErpSatir& s) { b.sube = s.sube = 1; }, "", false, false, false},
        {"tipi 1", [](ErpBaslik& b, ErpSatir&) { b.tipi = 1; }, "", false, false, false},
        {"tipi 3", [](ErpBaslik& b, ErpSatir&) { b.tipi = 3; }, "", false, false, false},
        {"update Y", [](ErpBaslik& b, ErpSatir&) { b.updateKodu = QStringLiteral("Y"); }, "", false, false, false},
        {"update N", [](ErpBaslik& b, ErpSatir&) { b.updateKodu = QStringLiteral("N"); }, "", true, false, false},
        {"yedek6 P", [](ErpBaslik&, ErpSatir& s) { s.cYedek6 = QStringLiteral("P"); }, "", false, false, false},
        {"yedek6 bos", [](ErpBaslik&, ErpSatir& s) { s.cYedek6 = QString(); }, "", true, false, false},
        {"tedarikci", [](ErpBaslik& b, ErpSatir& s) {
             // Header and line both get FTIRSIP 7 and the line gets GCKOD G, so the whole document
             // is on the supplier side and is expected in no list.
             b.ftirsip = s.ftirsip = QStringLiteral("7");
             s.gckod = QStringLiteral("G");
         }, "", false, false, false},
        {"iptal aktif", [](ErpBaslik&, ErpSatir&) {}, "IPTAL/A", true, true, false},
        {"iptal kapali", [](ErpBaslik&, ErpSatir&) {}, "IPTAL/K", true, false, false},
        {"sevk aktif", [](ErpBaslik&, ErpSatir&) {}, "SEVK/A", true, false, true},
        {"sevk kapali", [](ErpBaslik&, ErpSatir&) {}, "SEVK/K", true, false, false},
        {"iptal kapali satir", [](ErpBaslik&, ErpSatir& s) { s.htur = QStringLiteral("K"); }, "IPTAL/A", false, false, false},
    };
    // Filled alongside insertion so each list holds document numbers in insertion order.
    QStringList cariBeklenen, iptalBeklenen, sevkBeklenen;
    int n = 0;
    for (const Durum& d : durumlar) {
        ErpBaslik b;
        // "K" plus the counter zero-padded to 14 digits, e.g. the first case gives
        // K00000000000001, 15 characters like the numbers in the later tests.
        b.no = QStringLiteral("K%1").arg(++n, 14, 10, QLatin1Char('0'));
        ErpSatir s;
        s.fisNo = b.no;
        // Applied before insertion, so the untouched defaults of ErpBaslik and ErpSatir are what
        // the "acik" case expects in the customer list.
        d.degistir(b, s);
        baslikEkle(b);
        satirEkle(s);
        // "IPTAL/A" splits into {"IPTAL", "A"}. An empty string splits into one empty part, so
        // size 2 is what tells whether an operation is wanted.
        const QStringList islem = QString::fromLatin1(d.islem).split(QLatin1Char('/'));
        if (islem.size() == 2) islemEkle(b.no, kodlar.at(0), islem[0], islem[1]);
        if (d.cariListesi) cariBeklenen << b.no;
        if (d.iptalListesi) iptalBeklenen << b.no;
        if (d.sevkListesi) sevkBeklenen << b.no;
    }

    EXPECT_EQ(belgeler(kapatmaListesiSql(AcikKalemFiltresi::Cari)), cariBeklenen);
    // Only the active cancel is expected. "iptal kapali satir" has an active cancel too, but its
    // line is closed, so it stays out.
    EXPECT_EQ(belgeler(kapatmaListesiSql(AcikKalemFiltresi::CariBakiyeIslem)), iptalBeklenen);
    // The merging lists: newest first, the same lines.
    QStringList tersi = cariBeklenen;
    // The merging list by customer holds the same documents as the closing list, newest first, so
    // the expected order is the insertion order reversed.
    std::reverse(tersi.begin(), tersi.end());
    EXPECT_EQ(belgeler(birlestirmeListesiSql(AcikKalemFiltresi::Cari)), tersi);
    EXPECT_EQ(belgeler(birlestirmeListesiSql(AcikKalemFiltresi::CariBakiyeIslem)), sevkBeklenen);

    // One document, and the brand of its product (the brand list also holds
    // the demo's lines of that brand).
    db::Query q(*conn, kapatmaListesiSql(AcikKalemFiltresi::Belge));
    // The first expected document is the "acik" case; looking it up alone on branch 0 must give
    // exactly one row.
    q.bindInt(QStringLiteral("SUBE_KODU"), 0).bindText(QStringLiteral("FISNO"), cariBeklenen.at(0));
    EXPECT_EQ(q.open().rowCount(), 1);
    // The brand comes from VW_LISTE for kodlar.at(0), the stock code the operations above were
    // added on.
    const QString marka = deger(QStringLiteral("SELECT MARKA FROM VW_LISTE WHERE STOK_KODU = :V"), kodlar.at(0));
    db::Query m(*conn, kapatmaListesiSql(AcikKalemFiltresi::Marka));
    m.bindInt(QStringLiteral("SUBEKODU"), 0).bindText(QStringLiteral("MKOD"), marka);
    const db::RowSet r = m.open();
    QStringList markadakiler;
    // Every row of the brand list must be on branch 0. The demo's own lines share the brand, so
    // only rows whose STHAR_ACIKLAMA equals the test customer are compared, and they must match
    // the customer list in order.
    for (int i = 0; i < r.rowCount(); ++i) {
        EXPECT_EQ(r.text(i, QStringLiteral("SUBE_KODU")), QStringLiteral("0"));
        if (r.text(i, QStringLiteral("STHAR_ACIKLAMA")) == cari) markadakiler << r.text(i, QStringLiteral("FISNO"));
    }
    EXPECT_EQ(markadakiler, cariBeklenen);
}

TEST_F(SiparisKapatmaTest, ClosingClosesTheLineItsMovementsAndItsOperation)
{
    // A number outside the K…01 to K…17 range that the list test uses.
    const QString no = QStringLiteral("K00000000000101");
    baslikEkle({no});
    // Two lines of one document. The third value is queried later as STRA_SIPKONT 1 and 2.
    satirEkle({no, kodlar.at(0), 1});
    satirEkle({no, kodlar.at(1), 2});
    // A movement that delivered part of the first line.
    db::Query h(*conn, QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, "
                                      "STHAR_TARIH, STHAR_GCMIK, STHAR_SIPNUM, STHAR_SIP_TURU, STRA_SIPKONT, "
                                      "STHAR_CARIKOD) VALUES (:K, 'I00000000000001', '3', 'C', 'H', '2026-05-02', 1, "
                                      ":NO, 'H', 1, :C)"));
    // The movement points at the document through STHAR_SIPNUM and starts with STHAR_SIP_TURU H,
    // so the later check shows that closing changed it to K.
    h.bindText(QStringLiteral("K"), kodlar.at(0)).bindText(QStringLiteral("NO"), no).bindText(QStringLiteral("C"), cari);
    h.exec();
    // The returned key is used as inc_key_no to read the operation row after closing.
    const int islem = islemEkle(no, kodlar.at(0), QStringLiteral("IPTAL"));

    db::Query q(*conn, kapatmaListesiSql(AcikKalemFiltresi::CariBakiyeIslem));
    q.bindInt(QStringLiteral("SUBE_KODU"), 0).bindText(QStringLiteral("CKOD1"), cari).bindText(QStringLiteral("CKOD2"), cari);
    const db::RowSet liste = q.open();
    // Only the first line carries an operation, so the list by operation must offer exactly one
    // row, and only that row is handed to siparisleriKapat.
    ASSERT_EQ(liste.rowCount(), 1);
    KapatmaOrtami o = ortami();
    siparisleriKapat(o, 0, {KapatilacakKalem::oku(liste, 0)}, true);

    // Column name and position are formatted into the statement text; only the document number is
    // bound.
    const auto satir = [&](int kont, const char* kolon) {
        return deger(QStringLiteral("SELECT %1 FROM TBLSIPATRA WHERE FISNO = :V AND STRA_SIPKONT = %2")
                         .arg(QLatin1String(kolon))
                         .arg(kont),
                     no);
    };
    EXPECT_EQ(satir(1, "STHAR_HTUR"), QStringLiteral("K"));
    // YEDEK17 is expected to start with today's ISO date, which shows the closing stamped the
    // line.
    EXPECT_TRUE(satir(1, "YEDEK17").startsWith(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(satir(2, "STHAR_HTUR"), QStringLiteral("H")) << "a line not chosen stays open";
    EXPECT_EQ(deger(QStringLiteral("SELECT STHAR_SIP_TURU FROM TBLSTHAR WHERE STHAR_SIPNUM = :V"), no), QStringLiteral("K"));
    const db::RowSet op = db::Query(*conn, QStringLiteral("SELECT durum, kapatan_kullanici, kapatma_tarihi FROM "
                                                          "tb_siparisbakiyeislem WHERE inc_key_no = %1").arg(islem)).open();
    EXPECT_EQ(op.text(0, QStringLiteral("durum")), QStringLiteral("K"));
    EXPECT_EQ(op.text(0, QStringLiteral("kapatan_kullanici")), QStringLiteral("D01"));
    EXPECT_FALSE(op.isNull(0, QStringLiteral("kapatma_tarihi")));
    // The values kayit reports: two statements through Sorgu.calistir, with the company exited and
    // the kernel closed once each.
    EXPECT_EQ(kayit->sayi(QStringLiteral("Sorgu.calistir")), 2);
    EXPECT_EQ(kayit->sayi(QStringLiteral("Sirket.cikisYap")), 1);
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.kapat")), 1);
}

// Codes with quotes are values, not SQL: the line closes, nothing else does.
TEST_F(SiparisKapatmaTest, CodesWithQuotesCloseOnlyTheirLine)
{
    // Both the document number and the stock code carry single quotes. Read as SQL, the code's
    // condition would hold for every row.
    const QString no = QStringLiteral("K'0000000000102");
    const QString kod = QStringLiteral("X' OR '1'='1");
    baslikEkle({no});
    satirEkle({no, kod, 1});
    satirEkle({no, kodlar.at(0), 2});
    KapatmaOrtami o = ortami();
    // The item is built by hand with no operation key (nullopt), and the last argument is false,
    // unlike the closing test.
    siparisleriKapat(o, 0, {{no, kod, QStringLiteral("1"), cari, std::nullopt}}, false);
    EXPECT_EQ(deger(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE STOK_KODU = :V"), kod), QStringLiteral("K"));
    EXPECT_EQ(deger(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = :V AND STRA_SIPKONT = 2"), no),
              QStringLiteral("H"));
    // A whole-table count: only one line in TBLSIPATRA may be closed and stamped, so the quoted
    // code widened no condition.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_HTUR = 'K' AND YEDEK17 IS NOT NULL")),
              QStringLiteral("1"));
}

TEST_F(SiparisKapatmaTest, AFailureAtTheSecondStatementKeepsWhatClosedAndStillClosesKernelAndCompany)
{
    const QString no = QStringLiteral("K00000000000103");
    baslikEkle({no});
    satirEkle({no, kodlar.at(0), 1});
    satirEkle({no, kodlar.at(1), 2});
    const int islem = islemEkle(no, kodlar.at(0), QStringLiteral("IPTAL"));
    // Arranges for the second Sorgu.calistir to fail with the text "kilitlenme"; the first
    // statement goes through.
    kayit->hataVer(QStringLiteral("Sorgu.calistir"), 2, QStringLiteral("kilitlenme"));
    KapatmaOrtami o = ortami();
    try {
        // The first item carries the operation key and the second none, so the failure falls after
        // the first line's work.
        siparisleriKapat(o, 0,
                         {{no, kodlar.at(0), QStringLiteral("1"), cari, islem},
                          {no, kodlar.at(1), QStringLiteral("2"), cari, std::nullopt}},
                         true);
        // Reached only if siparisleriKapat returned without throwing.
        FAIL() << "the failure must be raised";
    } catch (const orders::erp::NetsisUyari& e) {
        // mesaj() carries the ERP's text behind the fixed prefix "Netsis Uyari Mesajı: ".
        EXPECT_EQ(e.mesaj(), QStringLiteral("Netsis Uyari Mesajı: kilitlenme"));
    }
    // What the first statement closed is kept, while the second line stays open and the operation
    // stays active (A).
    EXPECT_EQ(deger(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = :V AND STRA_SIPKONT = 1"), no),
              QStringLiteral("K"));
    EXPECT_EQ(deger(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = :V AND STRA_SIPKONT = 2"), no),
              QStringLiteral("H"));
    EXPECT_EQ(deger(QStringLiteral("SELECT durum FROM tb_siparisbakiyeislem WHERE inc_key_no = %1").arg(islem)),
              QStringLiteral("A"));
    // Even after the exception, the company is exited and the kernel closed exactly once.
    EXPECT_EQ(kayit->sayi(QStringLiteral("Sirket.cikisYap")), 1);
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.kapat")), 1);
}

}  // namespace
