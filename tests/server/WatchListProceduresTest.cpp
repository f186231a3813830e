// The stand-in watch-list procedures on the demo data plus a small fixture:
// two customers of salesman ZP1 and one of ZP2 watching products.

#include "platform/db/Query.h"
#include "support/TestDatabase.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {

// SetUp takes the first two product codes from the demo data and adds three customers and four
// watch-list lines. tum calls ap_TakipListesiTum with either a salesman code or a null.
class WatchListProcedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = db.company();
        // The products come from the demo, so their joined columns hold real values. The demo must
        // have at least two products, and the ORDER BY makes kod1 the smaller code.
        const db::RowSet urun = db::Query(*conn, QStringLiteral("SELECT stok_kodu FROM tb_stoksabit ORDER BY stok_kodu "
                                                                "LIMIT 2")).open();
        kod1 = urun.text(0, QStringLiteral("stok_kodu"));
        kod2 = urun.text(1, QStringLiteral("stok_kodu"));
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU) VALUES "
                            "('ZW1', 'BİR', 'ZP1'), ('ZW2', 'İKİ', 'ZP1'), ('ZW3', 'ÜÇ', 'ZP2')"));
        // ZW1 watches kod1 (2) and kod2 (3), ZW2 watches kod1 (4), and ZW3 watches kod2 (5). That
        // gives salesman ZP1 three lines and ZP2 one.
        exec(QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) VALUES "
                            "('ZW1', '%1', 2), ('ZW1', '%2', 3), ('ZW2', '%1', 4), ('ZW3', '%2', 5)").arg(kod1, kod2));
    }
    void exec(const QString& sql) { db::Query(*conn, sql).exec(); }
    db::RowSet tum(const QVariant& plasiyer)
    {
        db::Query q(*conn, QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"));
        // A null QVariant binds SQL null. The table below tests that case separately from an empty
        // string.
        if (plasiyer.isNull())
            q.bindNull(QStringLiteral("PLASIYERKODU"));
        else
            q.bindText(QStringLiteral("PLASIYERKODU"), plasiyer.toString());
        return q.open();
    }

    testsupport::TestDatabase db;
    std::shared_ptr<db::Connection> conn;
    QString kod1, kod2;
};

// ZW1 must get exactly its own two lines, with kod1 first at quantity 2. The product name and
// status must match what vw_liste shows for kod1.
TEST_F(WatchListProcedures, CustomersListIsItsOwnWithProductData)
{
    db::Query q(*conn, QStringLiteral("EXEC ap_TakipListesi :CARIKOD"));
    q.bindText(QStringLiteral("CARIKOD"), QStringLiteral("ZW1"));
    const db::RowSet r = q.open();
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.text(0, QStringLiteral("STOK_KODU")), kod1);
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("MIKTAR")), 2);
    const db::RowSet urun = db::Query(*conn, QStringLiteral("SELECT stok_adi, stok_durum FROM vw_liste WHERE stok_kodu = '%1'")
                                                  .arg(kod1)).open();
    EXPECT_EQ(r.text(0, QStringLiteral("STOK_ADI")), urun.text(0, QStringLiteral("stok_adi")));
    EXPECT_EQ(r.text(0, QStringLiteral("STOK_DURUM")), urun.text(0, QStringLiteral("stok_durum")));
    // INCKEYNO must be a positive key.
    EXPECT_GT(r.toInt(0, QStringLiteral("INCKEYNO")), 0);
    for (const char* kolon : {"MARKA", "URETICI_KODU"})
        EXPECT_TRUE(r.hasColumn(QLatin1String(kolon))) << kolon;
}

TEST_F(WatchListProcedures, AllListsFollowTheCustomersSalesman)
{
    // hepsi counts every watch-list line, including any from the demo. Both the null and the empty
    // salesman must return all of them.
    const int hepsi = db::Query(*conn, QStringLiteral("SELECT count(*) FROM tb_stoktakiplistesi")).open().value(0, 0).toInt();
    struct Durum {
        QVariant plasiyer;
        int satir;
    };
    // A null or empty salesman means every list. ZP9 has no customers, so it returns no lines.
    const Durum durumlar[] = {{QStringLiteral("ZP1"), 3}, {QStringLiteral("ZP2"), 1}, {QStringLiteral("ZP9"), 0},
                              {QVariant(), hepsi}, {QString(""), hepsi}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.plasiyer.toString().toStdString());
        const db::RowSet r = tum(d.plasiyer);
        EXPECT_EQ(r.rowCount(), d.satir);
        // The salesman column is only checked when a real code was given, because the all-lists
        // cases mix several salesmen.
        if (!d.plasiyer.isNull() && !d.plasiyer.toString().isEmpty())
            for (int i = 0; i < r.rowCount(); ++i)
                EXPECT_EQ(r.text(i, QStringLiteral("PLASIYER_KODU")), d.plasiyer.toString());
    }
    // ZP2's one row is ZW3's line for kod2. This procedure returns some columns in lower case,
    // such as cari_kod, cari_isim, miktar and marka.
    const db::RowSet r = tum(QStringLiteral("ZP2"));
    EXPECT_EQ(r.text(0, QStringLiteral("cari_kod")), QStringLiteral("ZW3"));
    EXPECT_EQ(r.text(0, QStringLiteral("cari_isim")), QStringLiteral("ÜÇ"));
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("miktar")), 5);
    for (const char* kolon : {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "KAYIT_ZAMANI", "marka", "STOK_BAKIYE", "LISTE_FIAT"})
        EXPECT_TRUE(r.hasColumn(QLatin1String(kolon))) << kolon;
}

}  // namespace
