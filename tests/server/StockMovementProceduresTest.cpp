// The stand-in stock-movement procedures, called as the movement windows call
// them, on an empty database holding a handful of movement lines whose
// quantities, dates and branches are known.

#include "platform/db/Query.h"
#include "support/TestDatabase.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Lines of ZH-1 entered out of date order (so that the key order is not the
// date order), one of another product, one of the year before and one of a
// year the year list does not hold.
const char* kFixture = R"SQL(
INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (2025, 'ERP2025'), (2026, 'ERP2026');
INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM) VALUES ('ZC1', 'BİRİNCİ BAYİ'), ('S1', 'TEDARİKÇİ');
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK,
                      STHAR_NF, STHAR_BF, STHAR_KDV, STHAR_SATISK, STHAR_CARIKOD, SUBE_KODU) VALUES
    ('ZH-1', 'G4', '2', 'G', 'A', '2026-03-10 00:00:00.000', 5, 40, 40, 20, 0, 'S1', 0),
    ('ZH-1', 'G1', '2', 'G', 'A', '2026-01-05 00:00:00.000', 10, 50, 50, 20, 0, 'S1', 0),
    ('ZH-1', 'F2', '1', 'C', 'J', '2026-02-01 00:00:00.000', 3, 85.5, 100, 20, 10, 'ZC1', 0),
    ('ZH-1', 'F3', '1', 'C', 'J', '2026-02-01 00:00:00.000', 2, 90, 100, 10, 5, 'ZC2', 1),
    ('ZH-1', 'I5', '1', 'G', 'J', '2026-04-01 00:00:00.000', 1, 85.5, 100, 20, 10, 'ZC1', 0),
    ('ZH-1', 'F0', '1', 'C', 'J', '2025-12-31 00:00:00.000', 4, 80, 100, 20, 0, 'ZC1', 0),
    ('ZH-1', 'F9', '1', 'C', 'J', '2027-01-02 00:00:00.000', 7, 80, 100, 20, 0, 'ZC1', 0),
    ('ZH-2', 'F8', '1', 'C', 'J', '2026-02-01 00:00:00.000', 9, 80, 100, 20, 0, 'ZC1', 0);
)SQL";

// Works on an empty database. SetUp loads kFixture, tum and cari call the two procedures with the
// windows' argument order, and satirlar turns each result into strings that can be compared.
class StockMovementProcedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = db.company();
        // The fixture is split at semicolons so each statement runs on its own. This only works
        // while no literal in it contains a semicolon. The trimmed check drops the whitespace-only
        // part left after the final semicolon.
        for (const QString& sql : QString::fromUtf8(kFixture).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                db::Query(*conn, sql).exec();
    }

    // A sube of 0 returns every branch. A null yil is bound as a typed null text, not as an empty
    // string.
    db::RowSet tum(const QString& kod, int sube, const QVariant& yil)
    {
        db::Query q(*conn, QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"));
        q.bindText(QStringLiteral("STOKKODU"), kod).bindInt(QStringLiteral("SUBEKODU"), sube);
        yil.isNull() ? q.bindNull(QStringLiteral("YIL"), db::ParamType::Text)
                     : q.bindText(QStringLiteral("YIL"), yil.toString());
        // The fixture rows carry no salesman, and the expected rows show that P01 filters nothing
        // out here.
        q.bindText(QStringLiteral("PLASIYERKODU"), QStringLiteral("P01"));
        return q.open();
    }

    db::RowSet cari(const QString& kod, const QString& cariKod, const QString& yil)
    {
        return db::Query(*conn, QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU"))
            .bindText(QStringLiteral("STOKKODU"), kod)
            .bindText(QStringLiteral("CARIKOD"), cariKod)
            .bindText(QStringLiteral("YIL"), yil)
            .bindNull(QStringLiteral("PLASIYERKODU"), db::ParamType::Text)
            .open();
    }

    // "FISNO:in/out/running balance" per row.
    static QStringList satirlar(const db::RowSet& r)
    {
        QStringList out;
        // Each double goes through QString::arg, so 10.0 prints as "10" and -2 as "-2", exactly as
        // the expected strings are written.
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringLiteral("%1:%2/%3/%4")
                       .arg(r.text(i, "FISNO"))
                       .arg(r.toDouble(i, "CLC_GIRIS_MIK"))
                       .arg(r.toDouble(i, "CLC_CIKIS_MIK"))
                       .arg(r.toDouble(i, "YBAKIYE"));
        return out;
    }

    // Content::Empty means no demo data, so only fixture rows can appear in a result.
    testsupport::TestDatabase db{testsupport::TestDatabase::Content::Empty};
    std::shared_ptr<db::Connection> conn;
};

TEST_F(StockMovementProcedures, AllMovementsSplitInAndOutAndRunTheBalanceOverTheYear)
{
    struct Case {
        const char* what;
        int sube;
        QVariant yil;
        QStringList rows;
    };
    // Rows come in date order: G1 was inserted second but is listed first. Tracing the balance: G1
    // +10 gives 10, F2 -3 gives 7, F3 -2 gives 5, G4 +5 gives 10, and I5 +1 gives 11. Branch 1
    // holds only F3, so its balance is -2. ERP2025 holds only F0. F9, dated 2027, and ZH-2 never
    // appear, and ERP2027 is not in TB_STOKTABLO.
    const Case cases[] = {
        {"every branch", 0, "ERP2026", {"G1:10/0/10", "F2:0/3/7", "F3:0/2/5", "G4:5/0/10", "I5:1/0/11"}},
        {"one branch", 1, "ERP2026", {"F3:0/2/-2"}},
        {"the year before", 0, "ERP2025", {"F0:0/4/-4"}},
        {"a source the list does not hold", 0, "ERP2027", {}},
        {"no year", 0, QVariant(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(satirlar(tum(QStringLiteral("ZH-1"), c.sube, c.yil)), c.rows) << c.what;

    // Per line: in minus out (its sum is the balance), the price with VAT,
    // the other party, the first discount under the name the detail reads.
    const db::RowSet r = tum(QStringLiteral("ZH-1"), 0, QStringLiteral("ERP2026"));
    // Row 1 is F2: BAKIYE is 0 - 3 = -3 and KDVLI is 85.5 × 1.20 = 102.6. Row 2 is F3: 90 × 1.10 =
    // 99. Row 3 is G4 with 5 in.
    ASSERT_EQ(r.rowCount(), 5);
    EXPECT_DOUBLE_EQ(r.toDouble(1, "BAKIYE"), -3);
    EXPECT_DOUBLE_EQ(r.toDouble(3, "BAKIYE"), 5);
    EXPECT_DOUBLE_EQ(r.toDouble(1, "KDVLI"), 102.6);
    EXPECT_DOUBLE_EQ(r.toDouble(2, "KDVLI"), 99);
    // ACIKLAMA adds the name only when the account exists in TBLCASABIT. ZC2 has no record there,
    // so only its code appears.
    EXPECT_EQ(r.text(1, "ACIKLAMA"), QStringLiteral("ZC1 BİRİNCİ BAYİ"));
    EXPECT_EQ(r.text(2, "ACIKLAMA"), QStringLiteral("ZC2"));
    // F2's STHAR_SATISK of 10 comes back under the column name STHAR_SATISK1.
    EXPECT_DOUBLE_EQ(r.toDouble(1, "STHAR_SATISK1"), 10);
    EXPECT_EQ(r.text(0, "STHAR_GCKOD"), QStringLiteral("G"));
}

// For ZC1 the running balance starts from zero for that account, not from the product's overall
// balance. F2 gives -3, then I5 gives -2. An empty account code and the unknown ZC9 both return
// nothing, so an empty code does not mean all accounts.
TEST_F(StockMovementProcedures, CustomerMovementsAreThoseOfTheOneAccount)
{
    EXPECT_EQ(satirlar(cari(QStringLiteral("ZH-1"), QStringLiteral("ZC1"), QStringLiteral("ERP2026"))),
              (QStringList{"F2:0/3/-3", "I5:1/0/-2"}));
    EXPECT_EQ(satirlar(cari(QStringLiteral("ZH-1"), QStringLiteral("ZC1"), QStringLiteral("ERP2025"))),
              (QStringList{"F0:0/4/-4"}));
    EXPECT_EQ(cari(QStringLiteral("ZH-1"), QString(), QStringLiteral("ERP2026")).rowCount(), 0);
    EXPECT_EQ(cari(QStringLiteral("ZH-1"), QStringLiteral("ZC9"), QStringLiteral("ERP2026")).rowCount(), 0);
}

}  // namespace
