// The stand-in basket procedures (ap_Sepet and its companions, the order
// procedure ap_SiparisKaydetDepo), called the way the client calls them, on
// the small demo database plus a customer, products and basket lines of our
// own whose prices are known.

#include "orders/basket/SepetIslemleri.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>

using db::Query;
using db::RowSet;

namespace {

// Pricing term ZK: 10 % and 5 % general, 5 % more on the brand ZEFIRPART.
// Net prices (list through the chain): ZX-1001 1000 -> 812,25; ZX-1002 200 ->
// 162,45; ZX-1003 (ZEMPA, 10 % VAT) 100 -> 85,50; ZQ'1 (closed to sale) 50 ->
// 42,75; ZX-1004 300 -> 256,50.
//
// Basket of ZCARI:
//   9001 ZX-1001 x2  customer, terminal 1, ticked
//   9002 ZX-1002 x3  customer, terminal 1, not ticked
//   9003 ZX-1003 x4  customer, terminal 2, ticked
//   9004 ZQ'1    x1  salesman P01, pocket discount 20 %, ticked
//   9006 ZX-1004 x2  salesman P01, special price 250, ticked
// and one line of another customer.
const char* kFixture = R"SQL(
INSERT INTO tb_kosul (KOSUL_KODU, ACIKLAMA, ISK1, ISK2, ISK3) VALUES ('ZK', 'TEST KOŞULU', 10, 5, 0);
INSERT INTO tb_kosuliskonto (KOSUL_KODU, MARKA, GRUP_KODU, ISK4, ISK6, ISK7) VALUES ('ZK', 'ZEFIRPART', '', 5, 0, 0);
INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, KOSUL_KODU, VADE_GUNU) VALUES ('ZCARI', 'ZEPHYRA OTO', 'ZK', 30),
                                                                             ('ZCARI2', 'BAŞKA OTO', 'ZK', 0);
INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, ARAMA_KODU, MARKA, SATIS_FIAT1, KDV_ORANI, AKTIF) VALUES
    ('ZX-1001', 'ÖN FREN DİSKİ ZEPHYRA', 'ZX1001', 'ZEFIRPART', 1000, 20, 'E'),
    ('ZX-1002', 'ARKA BALATA ZEPHYRA', 'ZX1002', 'ZEFIRPART', 200, 20, 'E'),
    ('ZX-1003', 'YAĞ FİLTRESİ ZEPHYRA', 'ZX1003', 'ZEMPA', 100, 10, 'E'),
    ('ZX-1004', 'HAVA FİLTRESİ ZEPHYRA', 'ZX1004', 'ZEMPA', 300, 20, 'E'),
    ('ZQ''1', 'TIRNAKLI KOD', 'ZQ1', 'ZEMPA', 50, 20, 'H');
INSERT INTO tb_stokdepo (stok_kodu, DEPO_KODU, BAKIYE) VALUES ('ZX-1001', 1, 50), ('ZX-1004', 1, 1);
INSERT INTO tb_sepet (inckeyno, cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,
                      kayit_id, sp_not, OZELFIYAT, sp_onay, kayit_zamani) VALUES
    (9001, 'ZCARI', 'ZX-1001', 2, 'H', '', 1, 0, 'ZCARI', 'Acil', 0, 1, '2026-06-10 10:00:00.000'),
    (9002, 'ZCARI', 'ZX-1002', 3, 'H', '', 1, 0, 'ZCARI', '', 0, 0, '2026-06-10 10:01:00.000'),
    (9003, 'ZCARI', 'ZX-1003', 4, 'H', '', 2, 0, 'ZCARI', '', 0, 1, '2026-06-10 10:02:00.000'),
    (9004, 'ZCARI', 'ZQ''1', 1, 'E', 'P01', 1, 20, 'P01', '', 0, 1, '2026-06-10 10:03:00.000'),
    (9006, 'ZCARI', 'ZX-1004', 2, 'E', 'P01', 1, 0, 'P01', '', 250, 1, '2026-06-10 10:04:00.000'),
    (9010, 'ZCARI2', 'ZX-1001', 1, 'H', '', 1, 0, 'ZCARI2', '', 0, 1, '2026-06-10 10:05:00.000');
)SQL";

// The whole basket of ZCARI: a customer login (H, no salesman code) at terminal 1 with tumu true,
// which takes every line of the customer whatever its terminal or who entered it: 9001, 9002,
// 9003, 9004 and 9006.
orders::SepetKapsami tumSepet()
{
    return {QStringLiteral("ZCARI"), QStringLiteral("H"), QString(), 1, true};
}
// The same login with tumu false takes only the customer's own lines entered at terminal 1, which
// are 9001 and 9002.
orders::SepetKapsami musteriTerminal1()
{
    return {QStringLiteral("ZCARI"), QStringLiteral("H"), QString(), 1, false};
}

// Rounds to cents with std::round, halves away from zero, so sums built from per-line amounts can
// be compared exactly.
double r2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

class BasketProcedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The embedded engine's clock is pinned, so an order's date is known in advance, as the
        // order test checks.
        db::embedded::setClock([] { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); });
        conn = database.company();
        // The whole fixture runs as one multi-statement exec on the company database before each
        // test.
        Query(*conn, QString::fromUtf8(kFixture)).exec();
    }
    // An empty function is passed to undo the pinned clock after each test.
    void TearDown() override { db::embedded::setClock({}); }

    // sepet reads a scope's lines and totals, q opens a query, and sayi returns its first cell as
    // an int, which is how counts and keys are read.
    orders::SepetSonucu sepet(const orders::SepetKapsami& k) { return orders::sepetGetir(*conn, k); }
    RowSet q(const QString& sql) { return Query(*conn, sql).open(); }
    int sayi(const QString& sql) { return q(sql).value(0, 0).toInt(); }

    // ap_SiparisKaydetDepo with the parameters order placement sends.
    QString siparisVer(const orders::SepetKapsami& k, const QString& not_ = QStringLiteral("Öğleden önce"))
    {
        // The scope's fields fill the first five parameters. The shipping, branch and depot values
        // are fixed so the order header can be checked against them.
        db::StoredProc p(*conn, QStringLiteral("ap_SiparisKaydetDepo"));
        p.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, k.cariKodu)
            .addInput(QStringLiteral("@PLASIYERMI"), db::ParamType::Text, k.plasiyermi)
            .addInput(QStringLiteral("@PLASIYERKODU"), db::ParamType::Text, k.plasiyerKodu)
            .addInput(QStringLiteral("@TERMINALNO"), db::ParamType::Int32, k.terminalNo)
            .addInput(QStringLiteral("@TUMU"), db::ParamType::Bool, k.tumu)
            .addInput(QStringLiteral("@SIPARISNOT"), db::ParamType::Text, not_)
            .addInput(QStringLiteral("@SEVKTIPI"), db::ParamType::Text, QStringLiteral("BVAR"))
            .addInput(QStringLiteral("@SEVKFIRMA"), db::ParamType::Text, QStringLiteral("KARGO"))
            .addInput(QStringLiteral("@NAKLIYE"), db::ParamType::Bool, true)
            .addInput(QStringLiteral("@SUBEKODU"), db::ParamType::Text, QStringLiteral("0"))
            .addInput(QStringLiteral("@DEPOKODU"), db::ParamType::Int32, 2)
            .addInOut(QStringLiteral("@MESAJ"), db::ParamType::Text, QString())
            .addInput(QStringLiteral("@GONDERENID"), db::ParamType::Text, QStringLiteral("ZCARI"));
        // When the procedure refuses, execute throws db::Error, which the refusal tests catch; on
        // success @MESAJ holds the order number text.
        p.execute();
        return p.output(QStringLiteral("@MESAJ")).toString();
    }

    testsupport::TestDatabase database;
    std::shared_ptr<db::Connection> conn;
};

// Finds the row with the given INCKEYNO. A missing key is recorded as a failure and row 0 is
// returned so the test can go on.
int satir(const RowSet& r, int key)
{
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.toInt(i, QStringLiteral("INCKEYNO")) == key) return i;
    ADD_FAILURE() << "no row " << key;
    return 0;
}

TEST_F(BasketProcedures, LinesCarryEveryGridFieldAndTheSearchsPrices)
{
    // The whole scope lists all five of ZCARI's lines, including the unticked 9002; 9010 belongs
    // to another customer.
    const RowSet r = sepet(tumSepet()).satirlar;
    ASSERT_EQ(r.rowCount(), 5);
    for (const char* field :
         {"sp_onay", "stok_kodu", "STOK_ADI", "IMG", "sp_not", "sepet_kayit", "uretici_kodu", "kayit_zamani", "marka",
          "muadil", "muadil_kod", "miktar", "stok_durum", "stok_durum1", "stok_durum2", "stok_durum3", "TSTOKDURUM",
          "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "STOK_BAKIYE3", "olcu_br1", "Liste_fiat", "ORAN1", "ORAN2",
          "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7", "cep_isk", "OZELFIYAT", "NETMALIYET", "KDVNETMALIYET",
          "NETTOPLAM", "KDVLINETTOPLAM", "raf_kodu", "KAMPANYA", "RENK1", "INCKEYNO", "stok_adi"})
        EXPECT_TRUE(r.hasColumn(QLatin1String(field))) << field;
    // In the order the lines went into the basket.
    EXPECT_EQ(r.toInt(0, QStringLiteral("INCKEYNO")), 9001);
    EXPECT_EQ(r.toInt(4, QStringLiteral("INCKEYNO")), 9006);
    EXPECT_EQ(r.text(0, QStringLiteral("sepet_kayit")), QStringLiteral("ZCARI"));
    EXPECT_EQ(r.text(0, QStringLiteral("sp_not")), QStringLiteral("Acil"));
    EXPECT_EQ(r.value(0, QStringLiteral("kayit_zamani")).toDateTime(), QDateTime(QDate(2026, 6, 10), QTime(10, 0)));

    // A line without terms of its own shows what the search shows the customer.
    for (int key : {9001, 9002, 9003}) {
        const int i = satir(r, key);
        const QString kod = r.text(i, QStringLiteral("stok_kodu"));
        const RowSet liste = Query(*conn, QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"))
                                 .bindText(QStringLiteral("STOK_KODU"), kod)
                                 .bindText(QStringLiteral("CARIKOD"), QStringLiteral("ZCARI"))
                                 .open();
        ASSERT_EQ(liste.rowCount(), 1) << kod.toStdString();
        // Each pair has the form basket field=search field, split on '=', because the two results
        // name some fields differently.
        for (const char* pair : {"Liste_fiat=LISTE_FIAT", "NETMALIYET=netmaliyet", "KDVNETMALIYET=KDVNETMALIYET",
                                 "ORAN1=oran1", "ORAN4=oran4", "stok_durum=stok_durum", "STOK_BAKIYE=stok_bakiye"}) {
            const QStringList f = QString::fromLatin1(pair).split(u'=');
            EXPECT_EQ(r.value(i, f[0]).toString(), liste.value(0, f[1]).toString()) << kod.toStdString() << " " << pair;
        }
    }
    const int disk = satir(r, 9001);
    // 812.25 = 1000 x 0.90 x 0.95 x 0.95 (the term's 10 % and 5 %, then the brand's 5 %). With 20
    // % VAT that is 974.70, and two units give 1624.50 and 1949.40.
    EXPECT_DOUBLE_EQ(r.toDouble(disk, QStringLiteral("NETMALIYET")), 812.25);
    EXPECT_DOUBLE_EQ(r.toDouble(disk, QStringLiteral("KDVNETMALIYET")), 974.70);
    EXPECT_DOUBLE_EQ(r.toDouble(disk, QStringLiteral("NETTOPLAM")), 1624.50);
    EXPECT_DOUBLE_EQ(r.toDouble(disk, QStringLiteral("KDVLINETTOPLAM")), 1949.40);
    // The pocket discount comes off the search's net price; a special price
    // replaces it; a product closed to sale is still priced.
    EXPECT_DOUBLE_EQ(r.toDouble(satir(r, 9004), QStringLiteral("NETMALIYET")), 34.20);
    EXPECT_DOUBLE_EQ(r.toDouble(satir(r, 9004), QStringLiteral("Liste_fiat")), 50.0);
    // 9006's special price of 250 replaces the search's 256.50, so its two units come to 500.
    EXPECT_DOUBLE_EQ(r.toDouble(satir(r, 9006), QStringLiteral("NETMALIYET")), 250.0);
    EXPECT_DOUBLE_EQ(r.toDouble(satir(r, 9006), QStringLiteral("NETTOPLAM")), 500.0);
}

TEST_F(BasketProcedures, TotalsCoverTheTickedLinesOfTheScope)
{
    // Whole basket: 9001, 9003, 9004, 9006 ticked.
    orders::SepetToplamlari t = sepet(tumSepet()).toplamlar;
    // Gross is list price times quantity over the ticked lines: 2 x 1000 + 4 x 100 + 1 x 50 + 2 x
    // 300 = 3050.
    EXPECT_DOUBLE_EQ(t.brutTutar, 3050.00);
    // Net is 1624.50 + 4 x 85.50 + 34.20 + 500 = 2500.70, so the discount total is 3050 − 2500.70
    // = 549.30.
    EXPECT_DOUBLE_EQ(r2(t.araToplam()), 2500.70);
    EXPECT_DOUBLE_EQ(t.toplamIsk, 549.30);
    // 107.05 is made of 85.50, the brand discount on 9001 (2 x 42.75), plus 8.55, the pocket
    // discount on 9004, plus 13.00, by which 9006's special price falls under 2 x 256.50.
    EXPECT_DOUBLE_EQ(t.satirIsk, 107.05);
    // VAT per line is 1624.50 x 20 % = 324.90, 342 x 10 % = 34.20, 34.20 x 20 % = 6.84 and 500 x
    // 20 % = 100, together 465.94; the grand total is 2500.70 + 465.94.
    EXPECT_DOUBLE_EQ(t.kdv, 465.94);
    EXPECT_DOUBLE_EQ(r2(t.genelToplam()), 2966.64);

    // This login's lines only: 9001 (9002 is not ticked).
    t = sepet(musteriTerminal1()).toplamlar;
    // Only 9001 counts here: 2000 gross and 1624.50 net make 375.50 of discounts, of which 85.50
    // comes from the brand.
    EXPECT_DOUBLE_EQ(t.brutTutar, 2000.00);
    EXPECT_DOUBLE_EQ(t.toplamIsk, 375.50);
    EXPECT_DOUBLE_EQ(t.satirIsk, 85.50);
    EXPECT_DOUBLE_EQ(t.kdv, 324.90);

    // Ticking 9002 adds its line: 3 x 200 gross, 3 x 162,45 net.
    Query(*conn, QStringLiteral("UPDATE tb_sepet SET sp_onay = 1 WHERE inckeyno = 9002")).exec();
    t = sepet(musteriTerminal1()).toplamlar;
    // Ticking 9002 adds 3 x 200 = 600 to the gross.
    EXPECT_DOUBLE_EQ(t.brutTutar, 2600.00);
    EXPECT_DOUBLE_EQ(r2(t.araToplam()), 1624.50 + 487.35);

    // Nothing ticked: rows, but every total 0.
    Query(*conn, QStringLiteral("UPDATE tb_sepet SET sp_onay = 0")).exec();
    // Unticking changes only the totals; the lines are still listed.
    const orders::SepetSonucu hic = sepet(tumSepet());
    EXPECT_EQ(hic.satirlar.rowCount(), 5);
    EXPECT_EQ(hic.toplamlar.brutTutar, 0);
    EXPECT_EQ(hic.toplamlar.toplamIsk, 0);
    EXPECT_EQ(hic.toplamlar.satirIsk, 0);
    EXPECT_EQ(hic.toplamlar.kdv, 0);
    EXPECT_EQ(hic.toplamlar.genelToplam(), 0);
}

TEST_F(BasketProcedures, EmptyScopeHasNoRowsAndZeroOutputs)
{
    // ap_Sepet is called directly so its outputs can be read. The in/out totals start at 5.0, so
    // reading 0 back shows the procedure sets them even when there are no lines.
    db::StoredProc p(*conn, QStringLiteral("ap_Sepet"));
    p.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, QStringLiteral("SEPETSIZ"))
        .addInput(QStringLiteral("@PLASIYERMI"), db::ParamType::Text, QStringLiteral("H"))
        .addInput(QStringLiteral("@PLASIYERKODU"), db::ParamType::Text, QString())
        .addInput(QStringLiteral("@TERMINALNO"), db::ParamType::Int32, 1)
        .addInput(QStringLiteral("@TUMU"), db::ParamType::Bool, true)
        .addInOut(QStringLiteral("@BRUTTUTAR"), db::ParamType::Float, 5.0)
        .addInOut(QStringLiteral("@SATIRISK"), db::ParamType::Float, 5.0)
        .addInOut(QStringLiteral("@TOPLAMISK"), db::ParamType::Float, 5.0)
        .addInOut(QStringLiteral("@KDV"), db::ParamType::Float, 5.0)
        .addNullInput(QStringLiteral("@KAYIT_ID"), db::ParamType::Text);
    // The lines come back as a row set, which is empty for a customer with no basket.
    EXPECT_TRUE(p.execute().isEmpty());
    for (const char* out : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        EXPECT_EQ(p.output(QLatin1String(out)).toDouble(), 0.0) << out;
    // Another login of the customer without lines of its own: none either.
    EXPECT_TRUE(sepet({QStringLiteral("ZCARI"), QStringLiteral("H"), QString(), 7, false}).satirlar.isEmpty());
}

// The basket read in one batch with its covered totals answers what the two
// separate reads answer, for every scope, an empty one included.
TEST_F(BasketProcedures, TheBatchOfBasketAndCoveredTotalsAnswersAsTheSeparateReads)
{
    // The scopes cover the whole basket, one login with lines, ZCARI at terminal 7 with none, and
    // a customer with no basket at all.
    const orders::SepetKapsami kapsamlar[] = {
        tumSepet(), musteriTerminal1(), {QStringLiteral("ZCARI"), QStringLiteral("H"), QString(), 7, false},
        {QStringLiteral("SEPETSIZ"), QStringLiteral("H"), QString(), 1, true}};
    for (const orders::SepetKapsami& k : kapsamlar) {
        const QString ne = k.cariKodu + QLatin1Char('/') + QString::number(k.terminalNo) + (k.tumu ? "/tumu" : "");
        const orders::SepetSonucu ayri = sepet(k);
        const auto ayriKar = orders::karsilanabilirTutar(*conn, k);
        // Clearing the trace just before the batch lets the next check count its entries: a single
        // entry means the lines, totals and covered amount arrived in one call.
        conn->trace().clear();
        std::optional<orders::KarsilanabilirTutar> kar;
        const orders::SepetSonucu birlikte = orders::sepetVeKarsilanabilirGetir(*conn, k, kar);
        EXPECT_EQ(conn->trace().entries().size(), 1u) << qPrintable(ne);

        ASSERT_EQ(birlikte.satirlar.rowCount(), ayri.satirlar.rowCount()) << qPrintable(ne);
        ASSERT_EQ(birlikte.satirlar.columnCount(), ayri.satirlar.columnCount()) << qPrintable(ne);
        // Every cell must match, so the batch returns the same columns in the same order as
        // sepetGetir.
        for (int r = 0; r < ayri.satirlar.rowCount(); ++r)
            for (int c = 0; c < ayri.satirlar.columnCount(); ++c)
                EXPECT_EQ(birlikte.satirlar.value(r, c), ayri.satirlar.value(r, c)) << qPrintable(ne) << r << c;
        EXPECT_DOUBLE_EQ(birlikte.toplamlar.brutTutar, ayri.toplamlar.brutTutar) << qPrintable(ne);
        EXPECT_DOUBLE_EQ(birlikte.toplamlar.satirIsk, ayri.toplamlar.satirIsk) << qPrintable(ne);
        EXPECT_DOUBLE_EQ(birlikte.toplamlar.toplamIsk, ayri.toplamlar.toplamIsk) << qPrintable(ne);
        EXPECT_DOUBLE_EQ(birlikte.toplamlar.kdv, ayri.toplamlar.kdv) << qPrintable(ne);
        // The covered amount is optional, so both calls must first agree on whether there is one
        // before the values are compared.
        ASSERT_EQ(kar.has_value(), ayriKar.has_value()) << qPrintable(ne);
        if (kar) {
            EXPECT_DOUBLE_EQ(kar->toplam, ayriKar->toplam) << qPrintable(ne);
            EXPECT_DOUBLE_EQ(kar->kdv, ayriKar->kdv) << qPrintable(ne);
        }
    }
    // The fixture's full basket has ticked lines with a total.
    EXPECT_GT(sepet(tumSepet()).toplamlar.brutTutar, 0.0);
}

TEST_F(BasketProcedures, ScopeOfEveryStatement)
{
    // Lists a customer's basket keys in ascending order straight from tb_sepet, without going
    // through the basket functions under test.
    const auto anahtarlar = [this](const QString& cari) {
        std::vector<int> out;
        const RowSet r = q(QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE cari_kodu = '%1' ORDER BY inckeyno").arg(cari));
        for (int i = 0; i < r.rowCount(); ++i) out.push_back(r.value(i, 0).toInt());
        return out;
    };
    // The view: this login's lines, or all of the customer's; a salesman's
    // login sees its own.
    EXPECT_EQ(sepet(musteriTerminal1()).satirlar.rowCount(), 2);
    // Salesman P01 at terminal 1 sees only the two lines it entered, 9004 and 9006, just as the
    // customer's terminal 1 login above sees only 9001 and 9002.
    EXPECT_EQ(sepet({QStringLiteral("ZCARI"), QStringLiteral("E"), QStringLiteral("P01"), 1, false}).satirlar.rowCount(), 2);

    // What stock can cover of the ticked lines: all of 9001 (balance 50),
    // one of the two of 9006 (balance 1), nothing of the others.
    const auto kar = orders::karsilanabilirTutar(*conn, tumSepet());
    ASSERT_TRUE(kar);
    // 9001 needs 2 units against a balance of 50, so all of it counts (1624.50, VAT 324.90). 9006
    // needs 2 against a balance of 1, so one unit at 250 counts (VAT 50). 9003 and 9004 have no
    // stock rows.
    EXPECT_DOUBLE_EQ(kar->toplam, 1624.50 + 250.0);
    EXPECT_DOUBLE_EQ(kar->kdv, 324.90 + 50.0);

    // Emptying one login's basket removes both of its lines, ticked or not, and leaves the
    // customer's other lines.
    orders::sepetiBosalt(*conn, musteriTerminal1());
    EXPECT_EQ(anahtarlar(QStringLiteral("ZCARI")), (std::vector<int>{9003, 9004, 9006}));
    // satiriSil removes exactly one line, chosen by its key.
    orders::satiriSil(*conn, 9004);
    EXPECT_EQ(anahtarlar(QStringLiteral("ZCARI")), (std::vector<int>{9003, 9006}));
    // Emptying the whole scope clears ZCARI completely but leaves ZCARI2's 9010.
    orders::sepetiBosalt(*conn, tumSepet());
    EXPECT_TRUE(anahtarlar(QStringLiteral("ZCARI")).empty());
    EXPECT_EQ(anahtarlar(QStringLiteral("ZCARI2")), (std::vector<int>{9010}));
}

TEST_F(BasketProcedures, OrderIsTheTickedLinesWithTheBasketsTotals)
{
    // IFNULL gives 0 when there are no orders yet, so the new number can still be compared.
    const int eskiEnBuyuk = sayi(QStringLiteral("SELECT IFNULL(MAX(siparis_no), 0) FROM tb_siparis"));
    // The totals are read before ordering, because the order removes the ticked lines they come
    // from.
    const orders::SepetToplamlari once = sepet(tumSepet()).toplamlar;

    const QString mesaj = siparisVer(tumSepet());
    const int no = sayi(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis"));
    EXPECT_GT(no, eskiEnBuyuk);
    // The message starts with a space and is compared exactly.
    EXPECT_EQ(mesaj, QStringLiteral(" Sipariş No : %1").arg(no));

    const RowSet h = Query(*conn, QStringLiteral("SELECT * FROM tb_siparis WHERE siparis_no = :NO"))
                         .bindInt(QStringLiteral("NO"), no)
                         .open();
    ASSERT_EQ(h.rowCount(), 1);
    // onaylanmis and kilitli start as H. The header also keeps the customer, the note, the
    // shipping and depot parameters, the customer's terms code ZK and the sender.
    EXPECT_EQ(h.text(0, QStringLiteral("onaylanmis")), QStringLiteral("H"));
    EXPECT_EQ(h.text(0, QStringLiteral("kilitli")), QStringLiteral("H"));
    EXPECT_EQ(h.text(0, QStringLiteral("cari_kodu")), QStringLiteral("ZCARI"));
    EXPECT_EQ(h.text(0, QStringLiteral("siparis_not")), QStringLiteral("Öğleden önce"));
    EXPECT_EQ(h.text(0, QStringLiteral("SEVKTIPI")), QStringLiteral("BVAR"));
    EXPECT_EQ(h.text(0, QStringLiteral("SEVKFIRMA")), QStringLiteral("KARGO"));
    EXPECT_EQ(h.toInt(0, QStringLiteral("DEPO_KODU")), 2);
    EXPECT_TRUE(h.toBool(0, QStringLiteral("ISNAKLIYE")));
    EXPECT_EQ(h.text(0, QStringLiteral("kosul_kodu")), QStringLiteral("ZK"));
    EXPECT_EQ(h.text(0, QStringLiteral("GONDEREN_ID")), QStringLiteral("ZCARI"));
    // The order date is the clock time pinned in SetUp.
    EXPECT_EQ(h.value(0, QStringLiteral("tarih")).toDateTime(), QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    // The basket's totals before the order.
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("brut_toplam")), once.brutTutar);
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("iskonto")), once.toplamIsk);
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("kdv")), once.kdv);
    // The header keeps the grand total rounded to cents, so the basket's total is rounded before
    // the comparison.
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("genel_toplam")), r2(once.genelToplam()));

    // The lines add up to the header.
    const RowSet d = Query(*conn, QStringLiteral("SELECT * FROM tb_siparisdetay WHERE siparis_no = :NO ORDER BY sira"))
                         .bindInt(QStringLiteral("NO"), no)
                         .open();
    // There are four detail lines, one per ticked line, numbered by sira from 1 in basket order:
    // 9001, 9003, 9004, 9006.
    ASSERT_EQ(d.rowCount(), 4);
    double brut = 0, net = 0, kdv = 0;
    // Each line's gross, net and VAT are rounded to cents before they are summed, so the header
    // must equal the sum of the rounded line amounts.
    for (int i = 0; i < d.rowCount(); ++i) {
        const double miktar = d.toDouble(i, QStringLiteral("miktar"));
        const double satirNet = r2(miktar * d.toDouble(i, QStringLiteral("netfiyat")));
        brut += r2(miktar * d.toDouble(i, QStringLiteral("brutfiyat")));
        net += satirNet;
        kdv += r2(satirNet * d.toDouble(i, QStringLiteral("kdv_orani")) / 100.0);
        EXPECT_EQ(d.toInt(i, QStringLiteral("sira")), i + 1);
    }
    EXPECT_DOUBLE_EQ(r2(brut), h.toDouble(0, QStringLiteral("brut_toplam")));
    EXPECT_DOUBLE_EQ(r2(net), r2(h.toDouble(0, QStringLiteral("brut_toplam")) - h.toDouble(0, QStringLiteral("iskonto"))));
    EXPECT_DOUBLE_EQ(r2(kdv), h.toDouble(0, QStringLiteral("kdv")));
    EXPECT_EQ(d.text(0, QStringLiteral("stok_kodu")), QStringLiteral("ZX-1001"));
    EXPECT_EQ(d.text(0, QStringLiteral("sp_not")), QStringLiteral("Acil"));
    // The first line keeps the rates that priced it: 10 % from the term and 5 % from the brand.
    EXPECT_DOUBLE_EQ(d.toDouble(0, QStringLiteral("isk1")), 10.0);
    EXPECT_DOUBLE_EQ(d.toDouble(0, QStringLiteral("isk4")), 5.0);
    // The third line is 9004, the salesman's line, with its 20 % pocket discount and P01 recorded
    // as the one who entered it.
    EXPECT_DOUBLE_EQ(d.toDouble(2, QStringLiteral("cep_isk")), 20.0);
    EXPECT_EQ(d.text(2, QStringLiteral("KAYIT_ID")), QStringLiteral("P01"));

    // Ticked lines left the basket; the unticked one and the other
    // customer's stay.
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = 'ZCARI'")), 1);
    // With a single line left, the one-value query returns its key, 9002.
    EXPECT_EQ(sayi(QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE cari_kodu = 'ZCARI'")), 9002);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = 'ZCARI2'")), 1);
}

TEST_F(BasketProcedures, OrderOfOneLoginTakesOnlyItsLines)
{
    // Terminal 1 of the customer holds 9001 (ticked) and 9002 (not), so the order takes 9001
    // alone.
    siparisVer(musteriTerminal1());
    const int no = sayi(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)), 1);
    // Five lines minus 9001 leave four for ZCARI.
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = 'ZCARI'")), 4);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE inckeyno = 9001")), 0);
    // 1624.50 net + 324.90 VAT = 1949.40.
    EXPECT_DOUBLE_EQ(q(QStringLiteral("SELECT genel_toplam FROM tb_siparis WHERE siparis_no = %1").arg(no))
                         .value(0, 0)
                         .toDouble(),
                     1949.40);
}

TEST_F(BasketProcedures, NoTickedLineMakesNoEmptyOrder)
{
    // With every ZCARI line unticked, neither scope has anything to order.
    Query(*conn, QStringLiteral("UPDATE tb_sepet SET sp_onay = 0 WHERE cari_kodu = 'ZCARI'")).exec();
    const int siparisler = sayi(QStringLiteral("SELECT count(*) FROM tb_siparis"));
    // The SIPARIS counter, or -1 when it has no row, is recorded to show that a refused call draws
    // no order number.
    const int sayac = sayi(QStringLiteral("SELECT IFNULL(MAX(DEGER), -1) FROM tb_sayac WHERE ADI = 'SIPARIS'"));
    for (const orders::SepetKapsami& k : {tumSepet(), musteriTerminal1()}) {
        try {
            siparisVer(k);
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.driverText(), QStringLiteral("Sepette siparişe gönderilecek işaretli ürün yok."));
        }
    }
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_siparis")), siparisler);
    EXPECT_EQ(sayi(QStringLiteral("SELECT IFNULL(MAX(DEGER), -1) FROM tb_sayac WHERE ADI = 'SIPARIS'")), sayac);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = 'ZCARI'")), 5);
    // The refusal must not leave a transaction open on the connection.
    EXPECT_FALSE(conn->inTransaction());
}

// A ticked line without a price is refused with the products named, and
// nothing is written: no order, no number taken, the basket as it was.
TEST_F(BasketProcedures, LinesWithoutAPriceCannotBeOrdered)
{
    const struct {
        const char* ne;
        const char* hazirlik;
        const char* urunler;
    } cases[] = {
        {"list price became 0", "UPDATE tb_stoksabit SET SATIS_FIAT1 = 0 WHERE stok_kodu = 'ZX-1003'", "ZX-1003"},
        {"product left the catalogue", "DELETE FROM tb_stoksabit WHERE stok_kodu IN ('ZX-1001', 'ZX-1003')",
         "ZX-1001, ZX-1003"},
        {"pocket discount of 100 %", "UPDATE tb_sepet SET cep_isk = 100 WHERE inckeyno = 9004", "ZQ'1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ne);
        // Each case runs in a transaction that starts before its change and is rolled back at the
        // end, so the next case starts from the unchanged fixture.
        conn->begin();
        Query(*conn, QString::fromUtf8(c.hazirlik)).exec();
        // The counts are taken after the change, so only the order call's effect is measured.
        const int siparisler = sayi(QStringLiteral("SELECT count(*) FROM tb_siparis"));
        const int satirlar = sayi(QStringLiteral("SELECT count(*) FROM tb_siparisdetay"));
        const int sayac = sayi(QStringLiteral("SELECT IFNULL(MAX(DEGER), -1) FROM tb_sayac WHERE ADI = 'SIPARIS'"));
        try {
            siparisVer(tumSepet());
            ADD_FAILURE() << "ordered";
        } catch (const db::Error& e) {
            // The refused products are listed by code and separated by commas, as in ZX-1001,
            // ZX-1003.
            EXPECT_EQ(e.driverText(),
                      QStringLiteral("Fiyatı olmayan ya da satıştan kalkmış ürünler sipariş edilemez: %1. Bu "
                                     "ürünleri sepetten çıkarıp tekrar deneyiniz.")
                          .arg(QString::fromUtf8(c.urunler)));
        }
        EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_siparis")), siparisler);
        EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_siparisdetay")), satirlar);
        EXPECT_EQ(sayi(QStringLiteral("SELECT IFNULL(MAX(DEGER), -1) FROM tb_sayac WHERE ADI = 'SIPARIS'")), sayac);
        EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = 'ZCARI'")), 5);
        conn->rollback();
    }
}

TEST_F(BasketProcedures, OrderCopiesBackIntoTheBasket)
{
    // Order 99001 repeats ZX-1001, which is already in the basket, and has ZX-1005 twice; the
    // fixture has no product row for ZX-1005.
    Query(*conn, QStringLiteral(R"(
INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih) VALUES (99001, 'ZCARI', 'ZCARI', '2026-05-01');
INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, sp_not) VALUES
    (99001, 1, 'ZCARI', 'ZX-1001', 3, ''), (99001, 2, 'ZCARI', 'ZX-1005', 2, 'Kopya'),
    (99001, 3, 'ZCARI', 'ZX-1005', 4, 'Kopya');
)")).exec();
    // Copies order 99001 back into the basket as salesman P01 at terminal 1.
    Query(*conn, QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"))
        .bindInt(QStringLiteral("SIPNO"), 99001)
        .bindText(QStringLiteral("PLASIYERMI"), QStringLiteral("E"))
        .bindText(QStringLiteral("PLASIYERKODU"), QStringLiteral("P01"))
        .bindInt(QStringLiteral("TERMINALNO"), 1)
        .bindText(QStringLiteral("KAYITID"), QStringLiteral("P01"))
        .exec();
    const RowSet var = q(QStringLiteral("SELECT miktar, plasiyermi, kayit_id FROM tb_sepet WHERE inckeyno = 9001"));
    // The existing line grows by the order's quantity, 2 + 3 = 5, and takes the salesman flag of
    // the copying login.
    EXPECT_DOUBLE_EQ(var.toDouble(0, QStringLiteral("miktar")), 5.0);
    EXPECT_EQ(var.text(0, QStringLiteral("plasiyermi")), QStringLiteral("E"));
    const RowSet yeni = q(QStringLiteral("SELECT * FROM tb_sepet WHERE cari_kodu = 'ZCARI' AND stok_kodu = 'ZX-1005'"));
    ASSERT_EQ(yeni.rowCount(), 1);
    // Both ZX-1005 lines merge into one new line of 2 + 4 = 6, entered by P01, with the order
    // line's note, and ticked.
    EXPECT_DOUBLE_EQ(yeni.toDouble(0, QStringLiteral("miktar")), 6.0);
    EXPECT_EQ(yeni.text(0, QStringLiteral("plasiyer_kodu")), QStringLiteral("P01"));
    EXPECT_EQ(yeni.text(0, QStringLiteral("kayit_id")), QStringLiteral("P01"));
    EXPECT_EQ(yeni.text(0, QStringLiteral("sp_not")), QStringLiteral("Kopya"));
    EXPECT_EQ(yeni.toInt(0, QStringLiteral("sp_onay")), 1);
    // The basket had five lines, and the copy adds only one.
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = 'ZCARI'")), 6);
}

}  // namespace
