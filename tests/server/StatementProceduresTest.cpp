// The stand-in statement procedures over the demo's account movements: every
// customer's statement, printout and last year add up as the printout check
// demands, and the monthly debt covers the debits of its months.
#include "finance/CariHareket.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>

// Walks every customer in tb_carisabit and runs three procedures for each, checking each result
// with finance::ekstreKontrolu. That check returns an empty string when the rows agree with the
// totals, so any text it returns is the failure reason. The counters collect features across the
// whole demo so at least one customer must exercise each of them.
TEST(StatementProcedures, EveryDemoCustomersStatementAddsUp)
{
    testsupport::TestDatabase db;
    auto conn = db.company();
    // More than ten customers are required so that an empty or near-empty demo cannot pass
    // trivially.
    const db::RowSet cariler = db::Query(*conn, QStringLiteral("SELECT cari_kod FROM tb_carisabit ORDER BY cari_kod")).open();
    ASSERT_GT(cariler.rowCount(), 10);
    // ebelge and kargo count rows whose flag column reads "Getir". onceki counts customers that
    // have at least one row from last year.
    int ebelge = 0, kargo = 0, onceki = 0;
    for (int i = 0; i < cariler.rowCount(); ++i) {
        const QString kod = cariler.text(i, QStringLiteral("cari_kod"));
        db::StoredProc sp(*conn, QStringLiteral("ap_CariHareket"));
        // The totals come back as output parameters. They are declared before execute and can only
        // be read after it.
        sp.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, kod)
            .addOutput(QStringLiteral("@TBORC"), db::ParamType::Float)
            .addOutput(QStringLiteral("@TALACAK"), db::ParamType::Float);
        const db::RowSet r = sp.execute();
        const double borc = sp.output(QStringLiteral("@TBORC")).toDouble();
        const double alacak = sp.output(QStringLiteral("@TALACAK")).toDouble();
        // The customer code is added to the failure message so a broken statement names its
        // account.
        EXPECT_EQ(finance::ekstreKontrolu(r, borc, alacak), QString()) << kod.toStdString();
        for (int k = 0; k < r.rowCount(); ++k) {
            ebelge += r.text(k, QStringLiteral("EBELGE")) == u"Getir";
            kargo += r.text(k, QStringLiteral("KARGO")) == u"Getir";
            // A row that offers an e-document must carry both a UUID and a TIP.
            if (r.text(k, QStringLiteral("EBELGE")) == u"Getir")
                EXPECT_FALSE(r.text(k, QStringLiteral("UUID")).isEmpty() || r.text(k, QStringLiteral("TIP")).isEmpty());
        }

        // The printout variant returns the same movements plus header fields as text outputs of
        // width 100. Its row count must equal the statement's.
        db::StoredProc d(*conn, QStringLiteral("ap_CariHareketDokumu"));
        d.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, kod)
            .addOutput(QStringLiteral("@TBORC"), db::ParamType::Float)
            .addOutput(QStringLiteral("@TALACAK"), db::ParamType::Float);
        for (const char* s : {"@CARIISIM", "@CARIADRES", "@CARIL", "@CARIILCE", "@CARITEL"})
            d.addOutput(QLatin1String(s), db::ParamType::Text, 100);
        const db::RowSet p = d.execute();
        EXPECT_EQ(p.rowCount(), r.rowCount()) << kod.toStdString();
        EXPECT_EQ(finance::ekstreKontrolu(p, d.output(QStringLiteral("@TBORC")).toDouble(),
                                          d.output(QStringLiteral("@TALACAK")).toDouble()),
                  QString())
            << kod.toStdString();
        // Of the header fields, only the name is required to be filled.
        EXPECT_FALSE(d.output(QStringLiteral("@CARIISIM")).toString().isEmpty()) << kod.toStdString();

        // Last year's movements and totals come from two separate procedures. They are called
        // through a plain EXEC with a named bind rather than through StoredProc.
        const db::RowSet y = db::Query(*conn, QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"))
                                 .bindText(QStringLiteral("CARIKOD"), kod)
                                 .open();
        const db::RowSet t = db::Query(*conn, QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"))
                                 .bindText(QStringLiteral("CARIKOD"), kod)
                                 .open();
        // The totals procedure must return exactly one row. Its first two columns are passed as
        // debit and credit, in the same order ekstreKontrolu takes them.
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(finance::ekstreKontrolu(y, t.value(0, 0).toDouble(), t.value(0, 1).toDouble()), QString())
            << kod.toStdString();
        // TARIH is compared as text, so it must start with the four-digit year. For example, it
        // must start with "2025" when the clock reads 2026.
        const QString gecenYil = QString::number(QDate::currentDate().year() - 1);
        for (int k = 0; k < y.rowCount(); ++k) EXPECT_TRUE(y.text(k, QStringLiteral("TARIH")).startsWith(gecenYil));
        onceki += y.rowCount() > 0;
        // Customer 120 is singled out because it must have last-year movements. Without this
        // check, the loop could pass with no last-year rows at all.
        if (kod == u"120") EXPECT_GE(y.rowCount(), 2) << "the demo dealer has a last year";
    }
    // Together with the next two checks, this guards that the demo still holds e-documents, cargo
    // rows and last-year rows. Without them, the per-row checks above would skip those cases
    // silently.
    EXPECT_GT(ebelge, 0);
    EXPECT_GT(kargo, 0);
    EXPECT_GT(onceki, 0);
}

// Inserts five movements for account ZZ1, dated relative to today, so the expected rows hold on
// any run date.
TEST(StatementProcedures, MonthlyDebtSumsEachMonthsDebits)
{
    testsupport::TestDatabase db;
    auto conn = db.company();
    const QDate bu = QDate::currentDate();
    // ilk is the first day of the current month. Every fixture date is built from it, so addMonths
    // never lands on a day that does not exist.
    const QDate ilk(bu.year(), bu.month(), 1);
    auto tarih = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000"); };
    // This month twice, last month once, a credit, and thirteen months ago.
    const struct {
        QDate gun;
        double borc, alacak;
    } hareketler[] = {{ilk, 100, 0}, {ilk.addDays(1), 23.45, 0}, {ilk.addMonths(-1), 50, 0},
                      {ilk.addMonths(-1), 0, 70}, {ilk.addMonths(-13), 999, 0}};
    for (const auto& h : hareketler)
        db::Query(*conn, QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, HAREKET_TURU, BORC, ALACAK) "
                                        "VALUES ('ZZ1', :T, 'B', :B, :A)"))
            .bindText(QStringLiteral("T"), tarih(h.gun))
            .bindFloat(QStringLiteral("B"), h.borc)
            .bindFloat(QStringLiteral("A"), h.alacak)
            .exec();
    const db::RowSet r = db::Query(*conn, QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"))
                             .bindText(QStringLiteral("CARIKOD"), QStringLiteral("ZZ1"))
                             .open();
    // Only two months come back. The 999 debit from thirteen months ago must not produce a third
    // row.
    ASSERT_EQ(r.rowCount(), 2);
    const QString f = QStringLiteral("dd.MM.yyyy");
    // SURE runs from the first to the last day of the month. For March 2026 it reads "01.03.2026 -
    // 31.03.2026", and ilk.addMonths(1).addDays(-1) gives that last day.
    EXPECT_EQ(r.text(0, QStringLiteral("SURE")),
              ilk.toString(f) + QStringLiteral(" - ") + ilk.addMonths(1).addDays(-1).toString(f));
    // The newest month comes first: 100 + 23.45 = 123.45. The previous month holds only its 50
    // debit, because the 70 credit is not subtracted from BORCT.
    EXPECT_NEAR(r.toDouble(0, QStringLiteral("BORCT")), 123.45, 1e-9);
    EXPECT_NEAR(r.toDouble(1, QStringLiteral("BORCT")), 50, 1e-9);
}
