// The stand-in search procedures (ap_Liste and its companions), called the way
// the client calls them, on the small demo database plus a handful of products
// of our own whose every property is known: ZEPHYRA products for matching,
// filters and prices, STOKTEST products for the stock states.

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using db::Query;
using db::RowSet;

namespace {

// Runs the product search procedures through the same EXEC text and named parameters the client
// sends, against a test database plus fixture rows whose prices, stock and documents are all
// known, under a fixed clock. SetUp loads the fixture and fixes the time; ara binds the fourteen
// criteria of an Arama to ap_Liste or a procedure with the same parameter list; kodlar and satir
// turn a RowSet into a code set or find one product's row. The tests cover text matching, each
// filter, stock states, the discount chain and campaigns, basket and equivalence marks, the
// returned column set, the thousand-row cap, the side lookups and filter lists. The last test
// calls searchCode and searchWord directly.
const QString kListe =
    QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
                   ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");

// The fourteen criteria of one search; empty texts and unticked boxes by default.
struct Arama {
    // carikod defaults to ZCARI, the fixture customer with terms ZK, so every search prices
    // through that customer's discount chain unless a test sets another code.
    QString metin, marka, carikod = QStringLiteral("ZCARI"), anagrup, altgrup1, altgrup2, aracmarka, aracmodel,
                       muadil, tamamlayici, stokdurum;
    // Bound with bindBool rather than as text; kmp keeps products in a campaign running at the
    // fixed clock, yeni keeps products marked new, and plasiyer also shows products with AKTIF
    // 'H'.
    bool kmp = false, yeni = false, plasiyer = false;
};

using Kodlar = std::set<QString>;

// Products, terms, customer and documents of the fixture. Prices: list 1000 TL,
// VAT 20 %, critical level 5.
const char* kFixture = R"SQL(
INSERT INTO tb_kosul (KOSUL_KODU, ACIKLAMA, ISK1, ISK2, ISK3) VALUES ('ZK', 'TEST KOŞULU', 10, 5, 0);
INSERT INTO tb_kosuliskonto (KOSUL_KODU, MARKA, GRUP_KODU, ISK4, ISK6, ISK7) VALUES
    ('ZK', 'ZEFIRPART', '', 5, 0, 0), ('ZK', 'ZEFIRPART', 'ZZG', 6, 0, 0), ('ZK', 'ZEFIRPART', 'ZZG01', 8, 2, 0);
INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, KOSUL_KODU, kl_carpan, kl_iskcarpan)
    VALUES ('ZCARI', 'ZEPHYRA OTO', 'ZK', 1.25, 10);
INSERT INTO tb_aracmarka (ARACMARKA_ID, MARKA) VALUES (9001, 'ZEPMOTOR');
INSERT INTO tb_aracmodel (ARACMODEL_ID, ARACMARKA_ID, MODEL) VALUES (90011, 9001, 'ZEP A'), (90012, 9001, 'ZEP B');
INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, ARAMA_KODU, MARKA, GRUP_KODU, ALT_GRUP_KODU, ALT_GRUP2_KODU,
                          SATIS_FIAT1, DOVIZ_ID, ONCEKI_FIAT, ASGARI_STOK, MUADILID, YENI, FIRSAT, STOKPUAN, AKTIF)
VALUES ('ZX-1001', 'ÖN FREN DİSKİ ZEPHYRA 1.6', 'ZX1001', 'ZEFIRPART', 'ZZG', 'ZZG01', 'ZSN1', 1000, 0, 0, 5, 990001, 'E', 'H', 10, 'E'),
       ('ZX-1002', 'ARKA FREN BALATASI ZEPHYRA', 'ZX1002', 'ZEFIRPART', 'ZZG', 'ZZG02', 'ZSNF', 1000, 0, 0, 5, 990001, 'H', 'E', 0, 'E'),
       ('ZX-1003', 'YAĞ FİLTRESİ ZEPHYRA', 'ZX1003', 'ZEFIRPART', 'ZZG', 'ZZG01', 'ZSN1', 1000, 0, 0, 5, 990002, 'H', 'H', 0, 'E'),
       ('ZX-1004', 'HAVA FİLTRESİ ZEPHYRA', 'ZX1004', 'ZEMPA', 'ZZG', 'ZZG02', 'ZSN1', 1000, 0, 1200, 5, 990002, 'H', 'H', 0, 'E'),
       ('ZX-1005', 'POLEN FİLTRESİ ZEPHYRA', 'ZX1005', 'ZEMPA', 'ZZH', 'ZZH01', 'ZSN1', 10, 2, 0, 5, 0, 'H', 'H', 0, 'E'),
       ('ZY-2001', 'ZEPHYRA SATIŞA KAPALI', 'ZY2001', 'ZEMPA', 'ZZH', 'ZZH01', 'ZSN1', 1000, 0, 0, 5, 0, 'H', 'H', 0, 'H'),
       ('ZQ''1', 'TIRNAKLI KOD ÖRNEĞİ', 'ZQ1', 'ZEMPA', 'ZZH', 'ZZH01', 'ZSN1', 1000, 0, 0, 5, 0, 'H', 'H', 0, 'E');
INSERT INTO tb_stokdepo (stok_kodu, DEPO_KODU, BAKIYE) VALUES ('ZX-1001', 1, 50), ('ZX-1001', 4, 7);
INSERT INTO tb_stokoem (stok_kodu, OEM_KODU, OEM_ARAMA, ARAC_MARKA) VALUES
    ('ZX-1001', '1K0 615 301 AA', '1K0615301AA', 'ZEPMOTOR'), ('ZX-1003', 'ZP-55.120', 'ZP55120', 'BAŞKA');
INSERT INTO tb_stokarac (stok_kodu, ARACMODEL_ID) VALUES ('ZX-1002', 90012);
INSERT INTO tb_kampanya (KAMPANYA_ID, ACIKLAMA, TIPI, BASLAMA, BITIS) VALUES
    (9901, 'YÜZDE', 2, '2026-06-01 00:00:00.000', '2026-06-30 23:59:59.000'),
    (9902, 'NET', 1, '2026-06-01 00:00:00.000', '2026-06-30 23:59:59.000'),
    (9903, 'BİTMİŞ', 2, '2026-01-01 00:00:00.000', '2026-02-01 00:00:00.000');
INSERT INTO tb_kampanyadetay (KAMPANYA_ID, stok_kodu, NET_FIYAT, ISKONTO_ORANI) VALUES
    (9901, 'ZX-1003', 0, 15), (9902, 'ZX-1004', 700, 0), (9903, 'ZX-1005', 0, 30);
INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (9901, 'ZEPHYRA SETİ');
INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (9901, 'ZX-1001'), (9901, 'ZX-1003');
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_TARIH, STHAR_GCMIK, STHAR_CARIKOD) VALUES
    ('ZX-1001', 'ZF1', '1', 'C', '2026-03-01 00:00:00.000', 1, 'ZCARI'),
    ('ZX-1002', 'ZF2', '1', 'C', '2025-05-01 00:00:00.000', 1, 'ZCARI'),
    ('ZX-1003', 'ZF3', '1', 'C', '2024-05-01 00:00:00.000', 1, 'ZCARI'),
    ('ZX-1004', 'ZI4', '3', 'C', '2026-04-01 00:00:00.000', 1, 'ZCARI'),
    ('ZX-1005', 'ZF5', '1', 'C', '2026-04-01 00:00:00.000', 1, '120');
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES
    ('ZCARI', 'ZX-1003', 2), ('120', 'ZX-1003', 4), ('121', 'ZX-1003', 1), ('120', 'ZX-1005', 3);

INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, ARAMA_KODU, MARKA, SATIS_FIAT1, ASGARI_STOK, SIPARISLE, ARAYINIZ, STOK_NOTU)
VALUES ('ZS-01', 'STOKTEST BİR', 'ZS01', 'ZEMPA', 100, 5, 'H', 'H', 'Ambalajı yenilendi'),
       ('ZS-02', 'STOKTEST İKİ', 'ZS02', 'ZEMPA', 100, 5, 'H', 'H', NULL),
       ('ZS-03', 'STOKTEST ÜÇ', 'ZS03', 'ZEMPA', 100, 5, 'H', 'H', NULL),
       ('ZS-04', 'STOKTEST DÖRT', 'ZS04', 'ZEMPA', 100, 5, 'E', 'H', NULL),
       ('ZS-05', 'STOKTEST BEŞ', 'ZS05', 'ZEMPA', 100, 5, 'H', 'H', NULL),
       ('ZS-06', 'STOKTEST ALTI', 'ZS06', 'ZEMPA', 100, 5, 'H', 'E', NULL),
       ('ZS-07', 'STOKTEST YEDİ', 'ZS07', 'ZEMPA', 100, 5, 'H', 'H', NULL),
       ('ZS-08', 'STOKTEST SEKİZ', 'ZS08', 'ZEMPA', 100, 5, 'H', 'H', NULL);
INSERT INTO tb_stokdepo (stok_kodu, DEPO_KODU, BAKIYE, YOLDAKI, MALKABUL) VALUES
    ('ZS-01', 1, 50, 0, 0), ('ZS-01', 2, 3, 0, 0), ('ZS-01', 3, 0, 0, 4), ('ZS-01', 4, 7, 0, 0),
    ('ZS-02', 1, 2, 0, 0), ('ZS-02', 2, 0, 6, 0),
    ('ZS-03', 1, 0, 10, 0),
    ('ZS-07', 1, 0, 0, 3);
INSERT INTO tb_tedarikcistok (stok_kodu, MIKTAR, ACIKLAMA) VALUES ('ZS-08', 25, 'Fabrika stoğu 5 gün içinde sevk edilir.');
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH,
                        STHAR_GCMIK, FIRMA_DOVTUT, C_YEDEK6, DEPO_KODU) VALUES
    ('ZS-02', 'ZS1', 1, '7', 'G', 'H', '2026-06-01 00:00:00.000', 10, 0, NULL, 3),
    ('ZS-05', 'ZS1', 2, '7', 'G', 'H', '2026-06-01 00:00:00.000', 10, 10, NULL, 1),
    ('ZS-05', 'ZS1', 3, '7', 'G', 'H', '2026-06-01 00:00:00.000', 10, 0, 'P', 1);
)SQL";

// gtest builds a new fixture object for each test, so each test gets its own TestDatabase member
// and connection; tests that change rows, such as the campaign price or the added ZC products,
// depend on that.
class SearchProcedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed time falls inside campaigns 9901 and 9902 and after 9903 ends, and makes the
        // ZX-1001 invoice this year's, ZX-1002's last year's and ZX-1003's two years old; campaign
        // and purchase-mark expectations rest on it.
        db::embedded::setClock([] { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); });
        conn = database.company();
        // The whole fixture runs as one multi-statement text. Terms ZK give 10 % and 5 %; the
        // brand ZEFIRPART adds line rows for the brand, group ZZG and sub-group ZZG01, and a list
        // price of 1000 with a critical level of 5 is common to the ZX products.
        Query(*conn, QString::fromUtf8(kFixture)).exec();
    }
    // Passes an empty function in place of the fixed clock set in SetUp.
    void TearDown() override { db::embedded::setClock({}); }

    // procedure defaults to ap_Liste; any procedure passed must take the same fourteen parameters
    // in the same order, as ap_ListeNew does in the column and picture tests.
    RowSet ara(const Arama& a, const QString& procedure = QStringLiteral("ap_Liste"))
    {
        QString sql = kListe;
        // Only the procedure name changes. The parameter list stays the same, so both procedures
        // are checked with identical bindings.
        sql.replace(QStringLiteral("ap_Liste"), procedure);
        // Parameters bind by name; the eleven texts go through bindText and the three flags
        // through bindBool, and open() returns the whole result set.
        return Query(*conn, sql)
            .bindText(QStringLiteral("METIN"), a.metin)
            .bindText(QStringLiteral("MARKA"), a.marka)
            .bindText(QStringLiteral("CARIKOD"), a.carikod)
            .bindText(QStringLiteral("ANAGRUP"), a.anagrup)
            .bindText(QStringLiteral("ALTGRUP1"), a.altgrup1)
            .bindText(QStringLiteral("ALTGRUP2"), a.altgrup2)
            .bindText(QStringLiteral("ARACMARKA"), a.aracmarka)
            .bindText(QStringLiteral("ARACMODEL"), a.aracmodel)
            .bindText(QStringLiteral("MUADIL"), a.muadil)
            .bindText(QStringLiteral("TAMAMLAYICI"), a.tamamlayici)
            .bindText(QStringLiteral("STOKDURUM"), a.stokdurum)
            .bindBool(QStringLiteral("KMP"), a.kmp)
            .bindBool(QStringLiteral("YENI"), a.yeni)
            .bindBool(QStringLiteral("ISPLASIYER"), a.plasiyer)
            .open();
    }

    // A set, so comparisons ignore row order and collapse duplicates; order is checked on its own
    // in RowsComeInStockCodeOrder.
    static Kodlar kodlar(const RowSet& r)
    {
        Kodlar out;
        for (int i = 0; i < r.rowCount(); ++i) out.insert(r.text(i, QStringLiteral("stok_kodu")));
        return out;
    }

    // The row of one product; fails the test when the product is not in the result.
    static int satir(const RowSet& r, const QString& kod)
    {
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.text(i, QStringLiteral("stok_kodu")) == kod) return i;
        // ADD_FAILURE records a failure without stopping the test, so the test continues.
        ADD_FAILURE() << "no row for " << kod.toStdString();
        // Returning 0 lets the caller go on, and its later checks then read the first row.
        return 0;
    }

    testsupport::TestDatabase database;
    // Set in SetUp from database.company(); every Query in these tests runs on it.
    std::shared_ptr<db::Connection> conn;
};

// Sets only the quick-search text; every filter stays empty and carikod stays ZCARI.
Arama metin(const QString& text)
{
    Arama a;
    a.metin = text;
    return a;
}

// The five active ZEPHYRA products; ZY-2001 is left out because it is closed to sale and appears
// only for salesmen.
const QString k1 = QStringLiteral("ZX-1001"), k2 = QStringLiteral("ZX-1002"), k3 = QStringLiteral("ZX-1003"),
              k4 = QStringLiteral("ZX-1004"), k5 = QStringLiteral("ZX-1005");

TEST_F(SearchProcedures, QuickTextMatchesCodeOemAndEveryNameWord)
{
    // Codes and OEM numbers match as prefixes once separators and case are dropped: "zp 55.12"
    // becomes ZP5512, the start of ZX-1003's OEM_ARAMA ZP55120. Name words must each start a word
    // of the name, in any order, with dotted and undotted letters treated alike. So "fıltre" finds
    // all three filters, "EPHYRA" starts no word, and "zephyra filtre fren" needs both words in
    // one name, which no product has.
    const struct {
        const char* typed;
        Kodlar expected;
    } cases[] = {
        // stock-code prefix, separators typed any way
        {"ZX-100", {k1, k2, k3, k4, k5}},
        {"zx 1001", {k1}},
        {"ZX.10.01", {k1}},
        // OEM prefix, separators typed differently from the stored number
        {"1k0615", {k1}},
        {"1K0-615-301 aa", {k1}},
        {"zp 55.12", {k3}},
        // name words: any order, each the beginning of a word, Turkish letters either way
        {"zephyra disk", {k1}},
        {"DİSKİ ZEPHYRA", {k1}},
        {"diski zephyra", {k1}},
        {"zephyra ön", {k1}},
        {"ZEPHYRA ON FREN", {k1}},
        {"fıltre zephyra", {k3, k4, k5}},
        {"zephyra POLEN", {k5}},
        {"zephyra filtre fren", {}},
        {"EPHYRA", {}},
        {"QQQYOKBOYLE", {}},
    };
    // SCOPED_TRACE prints the typed text with any failure, so a failing row of the table can be
    // told apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(kodlar(ara(metin(QString::fromUtf8(c.typed)))), c.expected);
    }
}

TEST_F(SearchProcedures, RowsComeInStockCodeOrder)
{
    // Exactly five rows: ZY-2001 is closed to sale and ZQ'1 has no ZEPHYRA in its name. The strict
    // less-than check below therefore also rules out repeated rows.
    const RowSet r = ara(metin(QStringLiteral("zephyra")));
    ASSERT_EQ(r.rowCount(), 5);
    for (int i = 1; i < r.rowCount(); ++i)
        EXPECT_LT(r.text(i - 1, QStringLiteral("stok_kodu")), r.text(i, QStringLiteral("stok_kodu")));
}

TEST_F(SearchProcedures, ProductsClosedToSaleOnlyForSalesmen)
{
    // ZY-2001 has AKTIF 'H'; it must be missing for a customer search and present once plasiyer is
    // set.
    Arama a = metin(QStringLiteral("zephyra"));
    EXPECT_EQ(kodlar(ara(a)).count(QStringLiteral("ZY-2001")), 0u);
    a.plasiyer = true;
    EXPECT_EQ(kodlar(ara(a)).count(QStringLiteral("ZY-2001")), 1u);
}

// Each filter alone (the product set is then found through that filter's own
// index) and together with a text (found through the text, then filtered).
TEST_F(SearchProcedures, EveryFilterAloneAndWithText)
{
    struct Case {
        const char* name;
        void (*set)(Arama&);
        Kodlar expected;
    };
    // Some criteria carry a special value. altgrup1 "E" keeps products whose list price fell
    // (ZX-1004: ONCEKI_FIAT 1200 over 1000). altgrup2 "E" keeps FIRSAT 'E' products (ZX-1002).
    // aracmarka reaches ZX-1002 through model 90012 and ZX-1001 through the OEM row's ARAC_MARKA.
    // kmp leaves out ZX-1005 because campaign 9903 has ended. muadil "99x" is not a number and
    // finds nothing.
    const Case cases[] = {
        {"brand", [](Arama& a) { a.marka = QStringLiteral("ZEFIRPART"); }, {k1, k2, k3}},
        {"main group", [](Arama& a) { a.anagrup = QStringLiteral("ZZG%"); }, {k1, k2, k3, k4}},
        {"sub-group", [](Arama& a) { a.altgrup1 = QStringLiteral("ZZG01"); }, {k1, k3}},
        {"list price cut", [](Arama& a) { a.altgrup1 = QStringLiteral("E"); }, {k4}},
        {"vehicle class", [](Arama& a) { a.altgrup2 = QStringLiteral("ZSNF"); }, {k2}},
        {"opportunity", [](Arama& a) { a.altgrup2 = QStringLiteral("E"); }, {k2}},
        {"vehicle make, by model or OEM", [](Arama& a) { a.aracmarka = QStringLiteral("ZEPMOTOR"); }, {k1, k2}},
        {"vehicle model",
         [](Arama& a) {
             a.aracmarka = QStringLiteral("ZEPMOTOR");
             a.aracmodel = QStringLiteral("ZEP B");
         },
         {k2}},
        {"equivalence group", [](Arama& a) { a.muadil = QStringLiteral("990002"); }, {k3, k4}},
        {"equivalence id that is no number", [](Arama& a) { a.muadil = QStringLiteral("99x"); }, {}},
        {"campaign running now", [](Arama& a) { a.kmp = true; }, {k3, k4}},
        {"new", [](Arama& a) { a.yeni = true; }, {k1}},
        {"complementary list", [](Arama& a) { a.tamamlayici = QStringLiteral(" ('ZX-1001','ZX-1004')"); }, {k1, k4}},
        {"brand and group together",
         [](Arama& a) {
             a.marka = QStringLiteral("ZEFIRPART");
             a.altgrup1 = QStringLiteral("ZZG02");
         },
         {k2}},
    };
    // With the text ZEPHYRA and plasiyer unset, only these five can match, so the with-text result
    // is compared whole, without this trimming.
    const std::set<QString> zephyra = {k1, k2, k3, k4, k5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arama alone;
        c.set(alone);
        Kodlar found = kodlar(ara(alone));
        // Alone, demo products may qualify too (campaigns, new products); ours must be exactly these.
        Kodlar ours;
        // Alone, the result is cut down to our five codes before comparing, because the demo data
        // may add rows.
        for (const QString& k : found)
            if (zephyra.count(k)) ours.insert(k);
        EXPECT_EQ(ours, c.expected) << "alone";
        Arama withText = alone;
        withText.metin = QStringLiteral("ZEPHYRA");
        // The copy keeps the filter and adds the text, so the same expected set must come back
        // from the text path.
        EXPECT_EQ(kodlar(ara(withText)), c.expected) << "with text";
    }
}

TEST_F(SearchProcedures, ComplementaryListIsReadAsData)
{
    Arama a;
    // The list takes the form the client builds: a leading space, then parenthesised quoted codes,
    // with a doubled quote for a quote inside a code, so 'ZQ''1' names ZQ'1.
    a.tamamlayici = QStringLiteral(" ('ZX-1001','ZQ''1')");
    EXPECT_EQ(kodlar(ara(a)), (Kodlar{k1, QStringLiteral("ZQ'1")}));

    // The product count is taken before the odd lists run and compared afterwards, so any
    // statement carried in a list that ran would show as a changed count.
    const int before = Query(*conn, QStringLiteral("SELECT COUNT(*) AS N FROM tb_stoksabit")).open().toInt(0, "N");
    const struct {
        const char* list;
        Kodlar expected;
    } hostile[] = {
        {" ('ZX-1001'); DROP TABLE tb_stoksabit; --", {k1}},
        {" ('ZX-1001') OR 1=1 --", {k1}},
        {"'); DELETE FROM tb_stoksabit; --", {}},
        {" ('ZX-1001''); DELETE FROM tb_stoksabit; --')", {}},
    };
    // In the first two cases the codes inside the parentheses are kept and the rest is ignored.
    // The third has no parenthesised list and finds nothing. In the fourth the doubled quote keeps
    // the rest inside one code, which names no product.
    for (const auto& h : hostile) {
        SCOPED_TRACE(h.list);
        a.tamamlayici = QString::fromUtf8(h.list);
        EXPECT_EQ(kodlar(ara(a)), h.expected);
    }
    EXPECT_EQ(Query(*conn, QStringLiteral("SELECT COUNT(*) AS N FROM tb_stoksabit")).open().toInt(0, "N"), before);
}

TEST_F(SearchProcedures, StockStatesPerWarehouseFromBalancesOrdersAndFactory)
{
    const struct {
        const char* kod;
        const char* durum[3];
        double bakiye[4];
        const char* fabrika;
    } cases[] = {
        {"ZS-01", {"1VAR", "2KRT", "3MAL"}, {50, 3, 0, 7}, "0"},
        {"ZS-02", {"2KRT", "3YOL", "3YOL"}, {2, 0, 0, 0}, "0"},
        {"ZS-03", {"3YOL", "5YOK", "5YOK"}, {0, 0, 0, 0}, "0"},
        {"ZS-04", {"4SU", "4SU", "4SU"}, {0, 0, 0, 0}, "0"},
        {"ZS-05", {"5YOK", "5YOK", "5YOK"}, {0, 0, 0, 0}, "0"},
        {"ZS-06", {"3ARA", "3ARA", "3ARA"}, {0, 0, 0, 0}, "0"},
        {"ZS-07", {"3MAL", "5YOK", "5YOK"}, {0, 0, 0, 0}, "0"},
        {"ZS-08", {"3TOP", "3TOP", "3TOP"}, {0, 0, 0, 0}, "1"},
    };
    // All eight STOKTEST products come back for the word alone; each row carries three state
    // columns and four balance columns.
    const RowSet r = ara(metin(QStringLiteral("stoktest")));
    ASSERT_EQ(r.rowCount(), 8);
    // Worked case ZS-01, critical level 5: warehouse 1 holds 50, giving 1VAR; warehouse 2 holds 3,
    // at most 5, giving 2KRT; warehouse 3 holds 0 but has 4 in goods receipt, giving 3MAL. Its
    // fourth balance, 7, shows only in stok_bakiye3. ZS-02 gets 3YOL from 6 in transit and from
    // its open order for warehouse 3. Neither of ZS-05's order rows counts, so it stays 5YOK.
    // SIPARISLE, ARAYINIZ and the supplier stock row give 4SU, 3ARA and 3TOP in every warehouse.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kod);
        const int i = satir(r, QString::fromLatin1(c.kod));
        EXPECT_EQ(r.text(i, "stok_durum"), QLatin1String(c.durum[0]));
        EXPECT_EQ(r.text(i, "stok_durum1"), QLatin1String(c.durum[1]));
        EXPECT_EQ(r.text(i, "stok_durum2"), QLatin1String(c.durum[2]));
        EXPECT_EQ(r.toDouble(i, "stok_bakiye"), c.bakiye[0]);
        EXPECT_EQ(r.toDouble(i, "stok_bakiye1"), c.bakiye[1]);
        EXPECT_EQ(r.toDouble(i, "stok_bakiye2"), c.bakiye[2]);
        EXPECT_EQ(r.toDouble(i, "stok_bakiye3"), c.bakiye[3]);
        EXPECT_EQ(r.text(i, "TSTOKDURUM"), QLatin1String(c.fabrika));
    }
}

TEST_F(SearchProcedures, StockStateFilterUsesTheFirstWarehouse)
{
    const char* expected[] = {"ZS-01", "ZS-02", "ZS-03", "ZS-04", "ZS-05", "ZS-06", "ZS-07", "ZS-08"};
    // S1 to S8 each keep the one product whose first-warehouse state matches: 1VAR, 2KRT, 3YOL,
    // 4SU, 5YOK, 3ARA, 3MAL and 3TOP, as the previous test lays out.
    for (int s = 1; s <= 8; ++s) {
        SCOPED_TRACE(s);
        Arama a = metin(QStringLiteral("STOKTEST"));
        a.stokdurum = QStringLiteral("S%1").arg(s);
        EXPECT_EQ(kodlar(ara(a)), Kodlar{QString::fromLatin1(expected[s - 1])});
    }
    // Without a text every product in that state, ours among them.
    Arama alone;
    alone.stokdurum = QStringLiteral("S6");
    // Without a text the filter reaches the demo products too, so only ZS-06's presence is
    // checked, and every returned row must have the 3ARA state.
    const RowSet r = ara(alone);
    EXPECT_EQ(kodlar(r).count(QStringLiteral("ZS-06")), 1u);
    for (int i = 0; i < r.rowCount(); ++i) EXPECT_EQ(r.text(i, "stok_durum"), QStringLiteral("3ARA"));
    // The blank state is no filter at all.
    Arama blank = metin(QStringLiteral("STOKTEST"));
    // A single space, not an empty string; all eight products must still come back.
    blank.stokdurum = QStringLiteral(" ");
    EXPECT_EQ(ara(blank).rowCount(), 8);
}

TEST_F(SearchProcedures, NetPriceThroughTheCustomersDiscountChain)
{
    const RowSet r = ara(metin(QStringLiteral("zephyra")));
    // ZX-1005 is priced 10 in currency 2, so its expected list price depends on the demo rate read
    // here.
    const double euro = Query(*conn, QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = 2")).open().toDouble(0, "DOVIZ_DEGER");
    // The list price in TL is rounded to kuruş before the discounts apply, matching the rounding
    // the expected net and VAT prices use.
    const double euroListe = std::round(10 * euro * 100) / 100;
    // ZX-1001: 1000 × 0.90 × 0.95 × 0.92 × 0.98 = 770.868, which rounds to 770.87, and × 1.2 gives
    // 925.04. ZX-1003 adds the 15 % campaign as rate 5: 786.6 × 0.85 × 0.98 = 655.24. ZX-1005
    // keeps only the terms: 0.90 × 0.95 = 0.855.
    const struct {
        QString kod;
        double oran[7];
        double liste, net, kdvli;
        int kampanya;
    } cases[] = {
        // sub-group line discount wins over the main-group and brand-wide rows
        {k1, {10, 5, 0, 8, 0, 2, 0}, 1000, 770.87, 925.04, 0},
        // main-group row wins over the brand-wide one
        {k2, {10, 5, 0, 6, 0, 0, 0}, 1000, 803.70, 964.44, 0},
        // a running percentage campaign is rate 5
        {k3, {10, 5, 0, 8, 15, 2, 0}, 1000, 655.24, 786.29, 2},
        // a running net-price campaign replaces the chain
        {k4, {0, 0, 0, 0, 0, 0, 0}, 1000, 700.00, 840.00, 1},
        // no line discounts for the brand, campaign over, euro price
        {k5, {10, 5, 0, 0, 0, 0, 0}, euroListe, std::round(euroListe * 0.855 * 100) / 100,
         std::round(std::round(euroListe * 0.855 * 100) / 100 * 1.2 * 100) / 100, 0},
    };
    // Rates 1 to 4 come back lower-case and rates 5 to 7 upper-case; the names must match the
    // result columns exactly.
    const char* oranlar[] = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kod.toStdString());
        const int i = satir(r, c.kod);
        for (int o = 0; o < 7; ++o) EXPECT_DOUBLE_EQ(r.toDouble(i, oranlar[o]), c.oran[o]) << oranlar[o];
        // Within half a kuruş: the euro row is rounded here the way the test computes it.
        EXPECT_NEAR(r.toDouble(i, "LISTE_FIAT"), c.liste, 0.005);
        EXPECT_NEAR(r.toDouble(i, "netmaliyet"), c.net, 0.005);
        EXPECT_NEAR(r.toDouble(i, "KDVNETMALIYET"), c.kdvli, 0.005);
        EXPECT_EQ(r.toInt(i, "KAMPANYA"), c.kampanya);
        EXPECT_EQ(r.toInt(i, "KMP_ACIKLAMA"), c.kampanya ? 1 : 0);
    }
    const int i1 = satir(r, k1);
    // The four sizin_fiat, ISKFIAT and STOKPUANDEGER values chain from the net 770.87: 925.04 ×
    // 1.25 = 1156.30, 1156.30 × 0.90 = 1040.67, and 10 × 1 % × 770.87 = 77.09.
    EXPECT_DOUBLE_EQ(r.toDouble(i1, "sizin_fiat"), 1156.30);  // VAT-inclusive cost x kl_carpan 1.25
    EXPECT_DOUBLE_EQ(r.toDouble(i1, "ISKFIAT"), 1040.67);     // less kl_iskcarpan 10 %
    EXPECT_DOUBLE_EQ(r.toDouble(i1, "STOKPUANDEGER"), 77.09); // 10 points, one percent of the net each
    const int i5 = satir(r, k5);
    EXPECT_DOUBLE_EQ(r.toDouble(i5, "DOV_FIAT"), 10.0);
    EXPECT_EQ(r.text(i5, "DOVIZ_ACIKLAMA"), QStringLiteral("EUR"));
    EXPECT_EQ(r.text(i1, "DOVIZ_ACIKLAMA"), QStringLiteral("TL"));

    // A customer without terms pays the list price.
    Arama bilinmeyen = metin(QStringLiteral("zx-1001"));
    // No tb_carisabit row has this code, so no terms apply: the net is the list price 1000 and the
    // VAT price is 1200.
    bilinmeyen.carikod = QStringLiteral("YOKBOYLE");
    const RowSet u = ara(bilinmeyen);
    ASSERT_EQ(u.rowCount(), 1);
    EXPECT_DOUBLE_EQ(u.toDouble(0, "netmaliyet"), 1000.0);
    EXPECT_DOUBLE_EQ(u.toDouble(0, "KDVNETMALIYET"), 1200.0);
}

// The customer gets the lower of a net-price campaign and the discount chain
// (855 for ZX-1004: 1000 through 10 % and 5 %); a campaign that would cost
// more is not applied and the row does not look like a campaign.
TEST_F(SearchProcedures, NetPriceCampaignOnlyWhereItIsNotDearerThanTheChain)
{
    const struct {
        double kampanyaFiyati;
        double net, oran1;
        int kampanya;
    } cases[] = {{700, 700, 0, 1}, {855, 855, 0, 1}, {855.01, 855, 10, 0}, {1017.22, 855, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kampanyaFiyati);
        // The update persists between cases; each case sets its own price before searching.
        Query(*conn, QStringLiteral("UPDATE tb_kampanyadetay SET NET_FIYAT = :F WHERE KAMPANYA_ID = 9902"))
            .bindFloat(QStringLiteral("F"), c.kampanyaFiyati)
            .exec();
        const RowSet r = ara(metin(QStringLiteral("zx-1004")));
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_DOUBLE_EQ(r.toDouble(0, "netmaliyet"), c.net);
        EXPECT_NEAR(r.toDouble(0, "KDVNETMALIYET"), c.net * 1.2, 1e-9);
        EXPECT_DOUBLE_EQ(r.toDouble(0, "oran1"), c.oran1);
        EXPECT_DOUBLE_EQ(r.toDouble(0, "oran2"), c.oran1 ? 5.0 : 0.0);
        EXPECT_EQ(r.toInt(0, "KAMPANYA"), c.kampanya);
    }
}

TEST_F(SearchProcedures, PurchaseBasketEquivalentAndComplementaryMarks)
{
    const RowSet r = ara(metin(QStringLiteral("zephyra")));
    const struct {
        QString kod;
        const char* icon;
        int muadil, tamamlayici;
    } cases[] = {
        {k1, "1", 2, 1},   // invoiced this year; its equivalent has no stock
        {k2, "2", 1, 0},   // invoiced last year; its equivalent ZX-1001 is in stock
        {k3, "34", 2, 1},  // invoiced two years ago; in this and other baskets
        {k4, "", 2, 0},    // only a dispatch note
        {k5, "4", 0, 0},   // another customer bought and keeps it in the basket
    };
    // STOKICON combines marks: "1" invoiced this year, "2" last year, "3" earlier, and "4" in
    // another customer's basket. ZX-1003 gets "34". ZX-1004 is blank because its only document is
    // a dispatch note, STHAR_FTIRSIP '3', not an invoice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kod.toStdString());
        const int i = satir(r, c.kod);
        EXPECT_EQ(r.text(i, "STOKICON"), QLatin1String(c.icon));
        EXPECT_EQ(r.toInt(i, "muadil"), c.muadil);
        EXPECT_EQ(r.toInt(i, "tamamlayici"), c.tamamlayici);
    }
    // muadil_kod carries the product's MUADILID, the equivalence group shared with ZX-1002.
    EXPECT_EQ(r.toInt(satir(r, k1), "muadil_kod"), 990001);
}

TEST_F(SearchProcedures, ResultCarriesEveryColumnTheClientReads)
{
    const char* columns[] = {
        "IMG", "STOK_IMG", "stok_kodu", "stok_adi", "STOKNOT", "uretici_kodu", "Marka", "ACIKLAMA", "ACIKLAMA1",
        "ACIKLAMA2", "STOKICON", "arac_marka", "muadil", "muadil_kod", "tamamlayici", "KMP_ACIKLAMA", "olcu_br1",
        "br1_payda", "br2_payda", "stok_durum", "stok_durum1", "stok_durum2", "TSTOKDURUM", "GIRISMIK", "CIKISMIK",
        "stok_bakiye", "stok_bakiye1", "stok_bakiye2", "stok_bakiye3", "KAMPANYA", "DOV_FIAT", "DOVIZ_ACIKLAMA",
        "LISTE_FIAT", "STOKPUAN", "STOKPUANDEGER", "oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7",
        "netmaliyet", "KDVNETMALIYET", "sizin_fiat", "ISKFIAT", "raf_kodu", "RENK1"};
    for (const QString& proc : {QStringLiteral("ap_Liste"), QStringLiteral("ap_ListeNew")}) {
        SCOPED_TRACE(proc.toStdString());
        // A text that matches nothing gives an empty result, which must still carry every column
        // the client reads.
        const RowSet empty = ara(metin(QStringLiteral("QQQYOKBOYLE")), proc);
        EXPECT_EQ(empty.rowCount(), 0);
        for (const char* c : columns) EXPECT_TRUE(empty.hasColumn(QLatin1String(c))) << c;
    }
}

TEST_F(SearchProcedures, CatalogueViewCarriesThePicture)
{
    // The first demo product with pictures; the test then reads its first picture from TBLEVRAK to
    // compare bytes.
    const QString kod =
        Query(*conn, QStringLiteral("SELECT MIN(stok_kodu) AS K FROM tb_stoksabit WHERE RESIM_SAYISI > 0")).open().text(0, "K");
    ASSERT_FALSE(kod.isEmpty());
    const QByteArray png = Query(*conn, QStringLiteral("SELECT BILGI FROM TBLEVRAK WHERE KOD = :K AND SIRA = 1"))
                               .bindText(QStringLiteral("K"), kod)
                               .open()
                               .value(0, QStringLiteral("BILGI"))
                               .toByteArray();
    const RowSet katalog = ara(metin(kod), QStringLiteral("ap_ListeNew"));
    const int i = satir(katalog, kod);
    EXPECT_EQ(katalog.toInt(i, "IMG"), 1);
    EXPECT_EQ(katalog.value(i, QStringLiteral("STOK_IMG")).toByteArray(), png);
    const RowSet liste = ara(metin(kod));
    // ap_Liste returns the same STOK_IMG column but leaves it null; only ap_ListeNew fills it.
    EXPECT_TRUE(liste.isNull(satir(liste, kod), "STOK_IMG"));
}

TEST_F(SearchProcedures, DemoProductsAreFoundByTheirOwnCodesOemNumbersAndNames)
{
    const RowSet sample = Query(*conn, QStringLiteral("SELECT s.stok_kodu, s.Stok_adi, o.OEM_KODU FROM tb_stoksabit s "
                                                      "JOIN tb_stokoem o ON o.stok_kodu = s.stok_kodu "
                                                      "WHERE s.AKTIF = 'E' ORDER BY s.stok_kodu LIMIT 5"))
                              .open();
    ASSERT_EQ(sample.rowCount(), 5);
    Arama a;
    // Searched as customer 120 from the demo data rather than the fixture customer.
    a.carikod = QStringLiteral("120");
    for (int i = 0; i < sample.rowCount(); ++i) {
        const QString kod = sample.text(i, "stok_kodu");
        SCOPED_TRACE(kod.toStdString());
        // Each product must be found by its own code, by its OEM number typed in lower case, and
        // by its full name.
        for (const QString& typed : {kod, sample.text(i, "OEM_KODU").toLower(), sample.text(i, "Stok_adi")}) {
            a.metin = typed;
            EXPECT_EQ(kodlar(ara(a)).count(kod), 1u) << typed.toStdString();
        }
    }
}

TEST_F(SearchProcedures, AtMostAThousandRowsInCodeOrder)
{
    // Adds 1005 products ZC-0001 to ZC-1005; both a code prefix and a name word match all of them.
    Query(*conn, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1005) "
                                "INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, ARAMA_KODU) "
                                "SELECT printf('ZC-%04d', i), 'KAPAKTEST ' || i, printf('ZC%04d', i) FROM n"))
        .exec();
    for (const char* typed : {"ZC-", "kapaktest"}) {
        SCOPED_TRACE(typed);
        const RowSet r = ara(metin(QString::fromLatin1(typed)));
        // The result stops at 1000 rows and keeps the lowest codes, ending at ZC-1000, so ZC-1001
        // to ZC-1005 are dropped.
        ASSERT_EQ(r.rowCount(), 1000);
        EXPECT_EQ(r.text(0, "stok_kodu"), QStringLiteral("ZC-0001"));
        EXPECT_EQ(r.text(999, "stok_kodu"), QStringLiteral("ZC-1000"));
    }
}

TEST_F(SearchProcedures, StockInformationForTheBasketDialogPricesAsTheSearchDoes)
{
    // ZX-1003 is a prefix only of itself here, so row 0 of the search is that product and can be
    // compared with the single row of ap_StokBilgiGetir.
    const RowSet liste = ara(metin(k3));
    const RowSet bilgi = Query(*conn, QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"))
                             .bindText(QStringLiteral("STOK_KODU"), k3)
                             .bindText(QStringLiteral("CARIKOD"), QStringLiteral("ZCARI"))
                             .open();
    ASSERT_EQ(bilgi.rowCount(), 1);
    for (const char* c : {"LISTE_FIAT", "NETMALIYET", "KDVNETMALIYET", "STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2",
                          "TSTOKDURUM", "STOK_ADI", "BR1_PAYDA", "OLCU_BR1", "BR2_PAYDA", "IMG"})
        EXPECT_EQ(bilgi.value(0, QLatin1String(c)), liste.value(0, QLatin1String(c))) << c;
    EXPECT_TRUE(bilgi.hasColumn(QStringLiteral("KISIT")));
    EXPECT_TRUE(bilgi.hasColumn(QStringLiteral("UYARI")));

    // ZX-10 starts five codes, yet no row comes back, so this lookup needs the whole stock code
    // rather than a prefix.
    const RowSet yok = Query(*conn, QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"))
                           .bindText(QStringLiteral("STOK_KODU"), QStringLiteral("ZX-10"))
                           .bindText(QStringLiteral("CARIKOD"), QStringLiteral("ZCARI"))
                           .open();
    EXPECT_EQ(yok.rowCount(), 0);
}

TEST_F(SearchProcedures, HintLookups)
{
    // Binds QVariant bools with bindBool and everything else as text; the result is the first
    // column of the first row, or "<yok>" when there is no row.
    auto first = [&](const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params) {
        Query q(*conn, sql);
        for (const auto& [name, value] : params) {
            if (value.typeId() == QMetaType::Bool) q.bindBool(QLatin1String(name), value.toBool());
            else q.bindText(QLatin1String(name), value.toString());
        }
        const RowSet r = q.open();
        return r.rowCount() ? r.value(0, 0).toString() : QStringLiteral("<yok>");
    };
    const QString diger = QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU");
    // ZX-1003 lies in other customers' baskets as 4 for 120 and 1 for 121, giving 5 for ZCARI; for
    // 120 the others are 2 + 1 = 3.
    EXPECT_EQ(first(diger, {{"STOKKODU", k3}, {"CARIKODU", QStringLiteral("ZCARI")}}), QStringLiteral("5"));
    EXPECT_EQ(first(diger, {{"STOKKODU", k3}, {"CARIKODU", QStringLiteral("120")}}), QStringLiteral("3"));
    EXPECT_EQ(first(diger, {{"STOKKODU", k1}, {"CARIKODU", QStringLiteral("ZCARI")}}), QStringLiteral("0"));

    const QString fabrika = QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI");
    EXPECT_EQ(first(fabrika, {{"STOKKODU", QStringLiteral("ZS-08")}, {"PLASIYERMI", false}}),
              QStringLiteral("Fabrika stoğu 5 gün içinde sevk edilir."));
    // With the salesman flag the supplier quantity comes first, then the same note; ZS-01 has no
    // supplier row and gives no row at all.
    EXPECT_EQ(first(fabrika, {{"STOKKODU", QStringLiteral("ZS-08")}, {"PLASIYERMI", true}}),
              QStringLiteral("Fabrika stoğu: 25 adet. Fabrika stoğu 5 gün içinde sevk edilir."));
    EXPECT_EQ(first(fabrika, {{"STOKKODU", QStringLiteral("ZS-01")}, {"PLASIYERMI", true}}), QStringLiteral("<yok>"));

    const QString not_ = QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU");
    EXPECT_EQ(first(not_, {{"STOKKODU", QStringLiteral("ZS-01")}}), QStringLiteral("Ambalajı yenilendi"));
    EXPECT_EQ(first(not_, {{"STOKKODU", QStringLiteral("ZS-02")}}), QStringLiteral("<yok>"));
    const RowSet r = ara(metin(QStringLiteral("stoktest")));
    // The search returns only a flag for the note, 1 when STOK_NOTU is set and 0 when it is null;
    // the text itself comes from ap_GetStokBilgi.
    EXPECT_EQ(r.toInt(satir(r, QStringLiteral("ZS-01")), "STOKNOT"), 1);
    EXPECT_EQ(r.toInt(satir(r, QStringLiteral("ZS-02")), "STOKNOT"), 0);
}

TEST_F(SearchProcedures, FilterLists)
{
    // Binds one text parameter only when a name is given; collects column 0 of every row as a
    // string.
    auto column = [&](const QString& sql, const QString& bind = {}, const QString& value = {}) {
        Query q(*conn, sql);
        if (!bind.isEmpty()) q.bindText(bind, value);
        const RowSet r = q.open();
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
        return out;
    };
    const QStringList markalar = column(QStringLiteral("EXEC ap_Marka"));
    EXPECT_FALSE(markalar.isEmpty());
    QStringList sorted = markalar;
    sorted.sort();
    // ap_Marka must already return brands in sorted order, since a sorted copy compares equal.
    EXPECT_EQ(markalar, sorted);
    EXPECT_TRUE(Query(*conn, QStringLiteral("EXEC ap_Marka")).open().hasColumn(QStringLiteral("MARKA")));

    EXPECT_TRUE(column(QStringLiteral("EXEC ap_AracMarka")).contains(QStringLiteral("ZEPMOTOR")));
    EXPECT_EQ(column(QStringLiteral("EXEC ap_AracModel :MARKA"), QStringLiteral("MARKA"), QStringLiteral("ZEPMOTOR")),
              (QStringList{QStringLiteral("ZEP A"), QStringLiteral("ZEP B")}));

    const QStringList ana = column(QStringLiteral("EXEC ap_AnaKategori"));
    ASSERT_FALSE(ana.isEmpty());
    // The first main group plus a percent sign is passed as the KOD pattern; each sub-group
    // returned must then begin with that main-group code.
    const QStringList alt =
        column(QStringLiteral("EXEC ap_AltKategori :KOD"), QStringLiteral("KOD"), ana.first() + QLatin1Char('%'));
    ASSERT_FALSE(alt.isEmpty());
    for (const QString& g : alt) EXPECT_TRUE(g.startsWith(ana.first())) << g.toStdString();
    EXPECT_FALSE(column(QStringLiteral("EXEC ap_AltKategori2")).isEmpty());
}

TEST_F(SearchProcedures, SearchLogRowTakesTheClientsInsert)
{
    // The statement text is given as two QStringList parts; the INSERT lists no TARIH.
    Query(*conn, QStringList{QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID)"),
                             QStringLiteral("VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)")})
        .bindText(QStringLiteral("KULLID"), QStringLiteral("ZCARI"))
        .bindInt(QStringLiteral("TERMINALNO"), 2)
        .bindText(QStringLiteral("KISIT1"), QStringLiteral("[Hızlı Arama]->{ZEPHYRA} "))
        .bindInt(QStringLiteral("SONUC"), 5)
        .bindFloat(QStringLiteral("AKTIFSURE"), 12)
        .bindInt(QStringLiteral("LOGINID"), 7)
        .exec();
    const RowSet r = Query(*conn, QStringLiteral("SELECT KISIT1, SONUC, TARIH FROM TB_ARAMA WHERE KULLID = 'ZCARI'")).open();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.toInt(0, "SONUC"), 5);
    // TARIH is not set by the insert and must still be filled.
    EXPECT_FALSE(r.isNull(0, "TARIH"));
}

// searchCode upper-cases, folds Turkish letters and their þ and ý forms to plain letters, and
// drops every separator, quote and star. searchWord returns one lower-cased, folded word.
TEST(SearchForm, CodesAndWordsInTheirSearchForm)
{
    using db::embedded::searchCode;
    using db::embedded::searchWord;
    const struct {
        const char* typed;
        const char* code;
        std::vector<const char*> words;
    } cases[] = {
        {"1k0-615 301.aa", "1K0615301AA", {"1k0", "615", "301", "aa"}},
        {"ÖN FREN DİSKİ", "ONFRENDISKI", {"on", "fren", "diski"}},
        {"fıltre şaft/ğ", "FILTRESAFTG", {"filtre", "saft", "g"}},
        {"þaft ýþýk", "SAFTISIK", {"saft", "isik"}},
        {"--- ///", "", {}},
        {"\"x\"* OR y", "XORY", {"x", "or", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(searchCode(typed), QString::fromUtf8(c.code));
        // Word numbers start at 1; an input of only separators gives an empty code and no words.
        for (int n = 0; n < int(c.words.size()); ++n) EXPECT_EQ(searchWord(typed, n + 1), QString::fromUtf8(c.words[n]));
        // Asking one word past the last gives a null string, not an empty one.
        EXPECT_TRUE(searchWord(typed, int(c.words.size()) + 1).isNull());
    }
}

}  // namespace
