// The stand-in procedures of the product lists, the OEM numbers and the
// catalogue list, on a handful of products whose lists are known.
#include "orders/UrunListesiVerisi.h"
#include "platform/db/Query.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class ProductListProcedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection is taken before loading because the loader writes the known products
        // through it; gtest builds a new fixture for each test, so every test starts from the same
        // rows.
        conn = db.company();
        testsupport::urunListesiVerisi(*conn);
    }

    // The stock codes of a result, in order, with one more column when asked.
    static QStringList kodlar(const db::RowSet& r, const char* ek = nullptr)
    {
        // Rows are kept in result order, so each comparison checks the order as well as the set.
        QStringList out;
        // Each entry is the stock code alone, or "code=value" when a column is named, e.g. "L-1=9"
        // for STHAR_GCMIK 9.
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.text(i, QStringLiteral("stok_kodu")) +
                       (ek ? QLatin1Char('=') + r.text(i, QLatin1String(ek)) : QString());
        return out;
    }

    // Binds customer "120" and a day count to a procedure taking :CARIKOD and :DAY; only the two
    // day-window procedures below use it.
    db::RowSet gunlu(const char* komut, int gun)
    {
        return db::Query(*conn, QLatin1String(komut))
            .bindText(QStringLiteral("CARIKOD"), QStringLiteral("120"))
            .bindInt(QStringLiteral("DAY"), gun)
            .open();
    }

    // Declared before conn, so the database is built first and destroyed after the connection that
    // points into it.
    testsupport::TestDatabase db{testsupport::TestDatabase::Content::Empty};
    std::shared_ptr<db::Connection> conn;
};

TEST_F(ProductListProcedures, ArrivalsAreThePurchasesOfWholeDaysPerProduct)
{
    // Binds the same customer with a first and last date, so each call can try another range.
    const auto gelen = [&](QDate ilk, QDate son) {
        return db::Query(*conn, QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"))
            .bindText(QStringLiteral("CARIKOD"), QStringLiteral("120"))
            .bindDate(QStringLiteral("ILK"), ilk)
            .bindDate(QStringLiteral("SON"), son)
            .open();
    };
    // The first day from midnight and the last one until its end; the day
    // before and after, a sales return and a product closed to sale stay out.
    const db::RowSet r = gelen(QDate(2026, 3, 1), QDate(2026, 3, 11));
    // Both days of the range are counted whole: products bought on 1 and 11 March appear with
    // their summed quantities.
    EXPECT_EQ(kodlar(r, "STHAR_GCMIK"), (QStringList{"L-1=9", "L-2=3"}));
    EXPECT_EQ(kodlar(r, "IMG"), (QStringList{"L-1=1", "L-2=0"}));
    EXPECT_EQ(kodlar(r, "muadil"), (QStringList{"L-1=1", "L-2=1"}));
    EXPECT_EQ(kodlar(r, "muadil_kod"), (QStringList{"L-1=7", "L-2=7"}));
    // The stock state is compared as text, so both the count and its suffix must match.
    EXPECT_EQ(kodlar(r, "stok_durum"), (QStringList{"L-1=2KRT", "L-2=1VAR"}));
    EXPECT_EQ(r.text(0, QStringLiteral("marka")), QStringLiteral("ALFA"));
    EXPECT_EQ(r.text(0, QStringLiteral("arac_marka")), QStringLiteral("FIAT"));
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("LISTE_FIAT")).toDouble(), 100.0);
    // A range of one day, with first and last equal, still covers that whole day and finds L-4
    // alone.
    EXPECT_EQ(kodlar(gelen(QDate(2026, 3, 12), QDate(2026, 3, 12))), (QStringList{"L-4"}));
    // No purchases fall after 12 March, so a later range gives no rows.
    EXPECT_TRUE(gelen(QDate(2026, 3, 13), QDate(2026, 3, 20)).isEmpty());
}

TEST_F(ProductListProcedures, BestSellersAndBoughtProductsCountSalesLines)
{
    const db::RowSet cok = db::Query(*conn, QStringLiteral("EXEC ap_CokSatan :CARIKOD"))
                               .bindText(QStringLiteral("CARIKOD"), QStringLiteral("120"))
                               .open();
    // The expected order follows SATIS_MIK from largest to smallest: 9, 4, 2.
    EXPECT_EQ(kodlar(cok, "SATIS_MIK"), (QStringList{"L-1=9", "L-2=4", "L-4=2"}));
    EXPECT_EQ(cok.text(0, QStringLiteral("URETICI_KODU")), QStringLiteral("OE-1"));

    const auto alinan = [&](const QString& cari) {
        return db::Query(*conn, QStringLiteral("EXEC ap_AlinanUrunler :CARIKOD"))
            .bindText(QStringLiteral("CARIKOD"), cari)
            .open();
    };
    // The customer's own sales, newest first; its return and others' sales not.
    const db::RowSet r = alinan(QStringLiteral("120"));
    EXPECT_EQ(kodlar(r, "STHAR_GCMIK"), (QStringList{"L-2=4", "L-1=9"}));
    // The date is checked against today minus two days, so the loaded rows must be dated relative
    // to the current date.
    EXPECT_EQ(r.value(0, QStringLiteral("STHAR_TARIH")).toDateTime().date(), QDate::currentDate().addDays(-2));
    // An empty customer code matches no sales and gives no rows.
    EXPECT_TRUE(alinan(QString()).isEmpty());
}

TEST_F(ProductListProcedures, SlowMoversAndPriceChangesCountDaysBackFromToday)
{
    // L-2 went out two days ago: a two-day window (yesterday and today)
    // misses it, a three-day one does not. L-4 has no stock.
    EXPECT_EQ(kodlar(gunlu("EXEC ap_HareketsizStok :CARIKOD,:DAY", 2), "stok_bakiye"),
              (QStringList{"L-1=3", "L-2=10", "L-3=6"}));
    // With three days, L-2's sale two days ago falls inside the window, so only L-1 and L-3 stay.
    EXPECT_EQ(kodlar(gunlu("EXEC ap_HareketsizStok :CARIKOD,:DAY", 3)), (QStringList{"L-1", "L-3"}));
    // At 41 days L-1's older movement is inside the window too, leaving L-3.
    EXPECT_EQ(kodlar(gunlu("EXEC ap_HareketsizStok :CARIKOD,:DAY", 41)), (QStringList{"L-3"}));

    // L-2 was "changed" to the price it had: no change.
    EXPECT_EQ(kodlar(gunlu("EXEC ap_FiyatiDegisen :CARIKOD,:DAY", 10), "FIAT1"), (QStringList{"L-1=80"}));
    // Widening to 16 days adds L-3's change to L-1's.
    EXPECT_EQ(kodlar(gunlu("EXEC ap_FiyatiDegisen :CARIKOD,:DAY", 16)), (QStringList{"L-1", "L-3"}));
    // No real price change falls within three days, so the list is empty.
    EXPECT_EQ(kodlar(gunlu("EXEC ap_FiyatiDegisen :CARIKOD,:DAY", 3)), (QStringList{}));
}

TEST_F(ProductListProcedures, CriticalStockOpenOrdersOemNumbersAndCatalogues)
{
    const db::RowSet k = db::Query(*conn, QStringLiteral("EXEC ap_KritikStok")).open();
    // L-4 comes before L-1, so every check below at row 1 reads L-1's columns.
    EXPECT_EQ(kodlar(k, "STOK_BAKIYE"), (QStringList{"L-4=0", "L-1=3"}));
    EXPECT_DOUBLE_EQ(k.value(1, QStringLiteral("STOK_MUSSIPMIK")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(k.value(1, QStringLiteral("stok_satsipmik")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(k.value(1, QStringLiteral("GIRIS_MIK")).toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(k.value(1, QStringLiteral("asgari_stok")).toDouble(), 5.0);
    EXPECT_EQ(k.text(1, QStringLiteral("KOD_2")), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(k.value(1, QStringLiteral("ALIS_FIAT2")).toDouble(), 52.0);

    // Collects only the BILGI column of each row, in result order; the procedure name is written
    // in lower case here.
    const auto oem = [&](const char* kod) {
        const db::RowSet r = db::Query(*conn, QStringLiteral("exec ap_GetStokOEM :STOKKODU"))
                                 .bindText(QStringLiteral("STOKKODU"), QLatin1String(kod))
                                 .open();
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.text(i, QStringLiteral("BILGI"));
        return out;
    };
    // L-1 has two numbers, expected in exactly this order.
    EXPECT_EQ(oem("L-1"), (QStringList{"77 01 206 343", "4A0 698 151"}));
    // A stock code with no numbers yields an empty list, not an error.
    EXPECT_EQ(oem("YOK"), QStringList{});

    // Two catalogues share SIRA 2 and are inserted as B before A, so the order of the result
    // cannot come from insertion.
    db::Query(*conn, QStringLiteral("INSERT INTO tb_katalog (katalogisim, katalogadres, SIRA) VALUES "
                                    "('B', 'https://b.example.com', 2), ('A', 'https://a.example.com', 2), "
                                    "('C', 'http://c.example.com', 1)"))
        .exec();
    const db::RowSet kat = db::Query(*conn, QStringLiteral("EXEC ap_KatalogListesi")).open();
    ASSERT_EQ(kat.rowCount(), 3);
    // "CAB" needs SIRA ascending, then names ascending within a tie.
    EXPECT_EQ(kat.text(0, QStringLiteral("katalogisim")) + kat.text(1, QStringLiteral("katalogisim")) +
                  kat.text(2, QStringLiteral("katalogisim")),
              QStringLiteral("CAB"));
    // The first row carries C's own address, so columns stay with their row.
    EXPECT_EQ(kat.text(0, QStringLiteral("katalogadres")), QStringLiteral("http://c.example.com"));
}

// The demo data gives every list something to show for the demo dealer.
TEST(ProductListDemo, EveryListHasRowsForTheDemoDealer)
{
    // Default content here, unlike the fixture's empty database, so the lists read the loaded demo
    // rows.
    testsupport::TestDatabase db;
    auto c = db.company();
    const QDate bugun = QDate::currentDate();
    const QString cari = QStringLiteral("120");
    // Today alone must give at least one arrival.
    EXPECT_GT(db::Query(*c, QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"))
                  .bindText(QStringLiteral("CARIKOD"), cari).bindDate(QStringLiteral("ILK"), bugun)
                  .bindDate(QStringLiteral("SON"), bugun).open().rowCount(), 0);
    // Each procedure taking only the customer code must return rows; streaming komut names the
    // failing one.
    for (const char* komut : {"EXEC ap_CokSatan :CARIKOD", "EXEC ap_AlinanUrunler :CARIKOD"})
        EXPECT_GT(db::Query(*c, QLatin1String(komut)).bindText(QStringLiteral("CARIKOD"), cari).open().rowCount(), 0)
            << komut;
    // Each pair gives a procedure and the day window it is run with.
    for (const auto& [komut, gun] : {std::pair{"EXEC ap_HareketsizStok :CARIKOD,:DAY", 30},
                                     std::pair{"EXEC ap_FiyatiDegisen :CARIKOD,:DAY", 10}})
        EXPECT_GT(db::Query(*c, QLatin1String(komut)).bindText(QStringLiteral("CARIKOD"), cari)
                      .bindInt(QStringLiteral("DAY"), gun).open().rowCount(), 0)
            << komut;
    EXPECT_GT(db::Query(*c, QStringLiteral("EXEC ap_KritikStok")).open().rowCount(), 0);
    // The demo data holds exactly three catalogues.
    EXPECT_EQ(db::Query(*c, QStringLiteral("EXEC ap_KatalogListesi")).open().rowCount(), 3);
}

}  // namespace
