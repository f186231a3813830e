// Stand-in stored procedures: declaration, dispatch from EXEC text and from
// StoredProc, output parameters, the small statement language, and errors.
#include "EmbeddedFixture.h"

#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

using namespace db;

namespace {

// Gives each test an embedded connection that also knows the five procedures written below, so
// every test can call them by name or through EXEC text.
class Procedures : public EmbeddedFixture {
protected:
    // The procedure files are written into the "procs" folder first and only then handed to
    // useProcedures, so each procedure exists by the time a test calls it.
    void SetUp() override
    {
        EmbeddedFixture::SetUp();
        const QString folder = dir.filePath(QStringLiteral("procs"));
        // ap_StokSay has one plain text input, one input with a default (@ENAZ = 1), one out and
        // one inout parameter. The tests rely on the Tekno brand having two rows in stock with a
        // total of 9.
        testsupport::writeProcedure(folder, QStringLiteral("ap_StokSay"), QStringLiteral(R"(
-- Counts a brand's products in stock; @TOPLAM gets the stock total.
-- PARAM @MARKA text
-- PARAM @ENAZ int = 1
-- PARAM @TOPLAM int out
-- PARAM @SAYAC int inout
DECLARE @ADET int = 0;
SELECT @ADET = COUNT(*), @TOPLAM = SUM(adet) FROM tb_stoksabit WHERE MARKA = @MARKA AND adet >= @ENAZ;
SET @SAYAC = ISNULL(@SAYAC, 0) + 1;
SELECT stok_kodu, adet, @ADET AS KAYIT FROM tb_stoksabit WHERE MARKA = @MARKA AND adet >= @ENAZ ORDER BY stok_kodu;
)"));
        // With a NULL price the call sets @SONUC to 0 and returns before the UPDATE. With a
        // negative price the UPDATE runs and the INSERT into tb_yok_tablo then fails, which makes
        // the whole call fail after it has written.
        testsupport::writeProcedure(folder, QStringLiteral("ap_FiyatDegistir"), QStringLiteral(R"(
-- PARAM @STOK text
-- PARAM @FIYAT float
-- PARAM @SONUC int out
SET @SONUC = 0;
IF (@FIYAT IS NULL) RETURN;
UPDATE tb_stoksabit SET alis_fiat1 = @FIYAT WHERE stok_kodu = @STOK;
IF (@FIYAT < 0) INSERT INTO tb_yok_tablo VALUES (1);
SET @SONUC = 1;
)"));
        // Calls ap_StokSay by named arguments and takes its @TOPLAM into the local @T, so a nested
        // call must hand an output back into the caller's variable.
        testsupport::writeProcedure(folder, QStringLiteral("ap_Disaridan"), QStringLiteral(R"(
-- PARAM @MARKA text
-- PARAM @SONUC int out
DECLARE @T int;
EXEC ap_StokSay @MARKA = @MARKA, @ENAZ = 0, @TOPLAM = @T OUTPUT;
SET @SONUC = @T * 10;
SELECT @SONUC AS SONUC;
)"));
        // Rows of another procedure into a temporary table, by column name.
        testsupport::writeProcedure(folder, QStringLiteral("ap_Aktar"), QStringLiteral(R"(
-- PARAM @MARKA text
-- PARAM @ADET int out
CREATE TEMP TABLE IF NOT EXISTS aktarilan (ADET INTEGER, STOK_KODU TEXT, NOTU TEXT DEFAULT 'yok');
DELETE FROM temp.aktarilan;
INSERT INTO temp.aktarilan EXEC ap_StokSay @MARKA = @MARKA, @ENAZ = 0;
SELECT @ADET = COUNT(*) FROM temp.aktarilan;
SELECT * FROM temp.aktarilan ORDER BY STOK_KODU;
)"));
        // Raises twice: first with severity 10, which only informs, then with severity 16 when the
        // stock goes over 100. The last UPDATE resets adet to 0 only when no error has ended the
        // call.
        testsupport::writeProcedure(folder, QStringLiteral("ap_Reddet"), QStringLiteral(R"(
-- PARAM @STOK text
UPDATE tb_stoksabit SET adet = adet + 100 WHERE stok_kodu = @STOK;
RAISERROR('Bilgi yalnızca', 10, 1);
IF ((SELECT adet FROM tb_stoksabit WHERE stok_kodu = @STOK) > 100)
    RAISERROR('Stok ' || @STOK || ' fazla', 16, 1);
UPDATE tb_stoksabit SET adet = 0 WHERE stok_kodu = @STOK;
)"));
        useProcedures({folder});
    }
};

TEST_F(Procedures, StoredProcReturnsRowsAndOutputsAfterTheResult)
{
    // @ENAZ is not added, so its declared default of 1 applies.
    StoredProc p(*conn, QStringLiteral("ap_StokSay"));
    // @SAYAC goes in as 41 and comes back as ISNULL(41, 0) + 1 = 42.
    p.addInput(QStringLiteral("@MARKA"), ParamType::Text, QStringLiteral("Tekno"))
        .addOutput(QStringLiteral("@TOPLAM"), ParamType::Int32)
        .addInOut(QStringLiteral("@SAYAC"), ParamType::Int32, 41);
    // execute returns the rows of the procedure's last SELECT. The outputs are read afterwards
    // from the same StoredProc.
    const RowSet r = p.execute();
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.text(0, QStringLiteral("stok_kodu")), QStringLiteral("FR-100"));
    // KAYIT repeats the local @ADET, the count of 2 Tekno rows, on every row.
    EXPECT_EQ(r.toInt(1, QStringLiteral("KAYIT")), 2);
    EXPECT_EQ(p.output(QStringLiteral("@TOPLAM")).toInt(), 9);
    EXPECT_EQ(p.output(QStringLiteral("@SAYAC")).toInt(), 42);
    // The trace records the call with the names without '@' and with the output values the call
    // ended with.
    EXPECT_TRUE(testsupport::wasSent(conn->trace(), QStringLiteral("ap_StokSay"),
                                     {{"MARKA", QStringLiteral("Tekno")}, {"TOPLAM", 9}, {"SAYAC", 42}}));
}

TEST_F(Procedures, NullInputAndDefaults)
{
    StoredProc p(*conn, QStringLiteral("ap_StokSay"));
    // WHERE MARKA = NULL matches no row, so both SELECTs come back empty. SUM over no rows gives
    // NULL, which is why @TOPLAM is NULL rather than 0.
    p.addNullInput(QStringLiteral("@MARKA"), ParamType::Text).addOutput(QStringLiteral("@TOPLAM"), ParamType::Int32);
    EXPECT_EQ(p.execute().rowCount(), 0);
    EXPECT_TRUE(p.output(QStringLiteral("@TOPLAM")).isNull());
}

TEST_F(Procedures, ExecTextInEveryForm)
{
    // These cover positional placeholders with and without a space, named arguments with a dbo.
    // prefix and EXECUTE, no EXEC keyword at all, and literals in another order. With @ENAZ = 3
    // only FR-100 (adet 7) passes, because the other Tekno row holds 9 - 7 = 2.
    const QStringList forms = {
        QStringLiteral("EXEC ap_StokSay :MARKA, :ENAZ"),
        QStringLiteral("exec ap_StokSay :MARKA,:ENAZ"),
        QStringLiteral("EXECUTE dbo.ap_StokSay @MARKA = :MARKA, @ENAZ = :ENAZ"),
        QStringLiteral("ap_StokSay :MARKA, :ENAZ"),
        QStringLiteral("EXEC ap_StokSay @ENAZ = 3, @MARKA = 'Tekno'"),
    };
    for (const QString& sql : forms) {
        // Both values are bound even for the last form, which uses neither, so binding a name the
        // text does not use must not fail.
        const RowSet r = Query(*conn, sql)
                             .bindText(QStringLiteral("MARKA"), QStringLiteral("Tekno"))
                             .bindInt(QStringLiteral("ENAZ"), 3)
                             .open();
        ASSERT_EQ(r.rowCount(), 1) << sql.toStdString();
        EXPECT_EQ(r.text(0, QStringLiteral("stok_kodu")), QStringLiteral("FR-100")) << sql.toStdString();
    }
}

TEST_F(Procedures, NestedCallWithOutputVariable)
{
    StoredProc p(*conn, QStringLiteral("ap_Disaridan"));
    p.addInput(QStringLiteral("@MARKA"), ParamType::Text, QStringLiteral("Yaylı")).addOutput(QStringLiteral("@SONUC"), ParamType::Int32);
    const RowSet r = p.execute();
    // 80 is ap_StokSay's @TOPLAM of 8 for Yaylı times ten. The same value arrives both as the
    // output and in the result row.
    EXPECT_EQ(p.output(QStringLiteral("@SONUC")).toInt(), 80);
    EXPECT_EQ(r.toInt(0, QStringLiteral("SONUC")), 80);
}

TEST_F(Procedures, IfReturnAndRollbackOfAFailedCall)
{
    // Reads FR-100's price afresh on each call, so it sees what the procedure left behind.
    auto price = [&] {
        return q(QStringLiteral("SELECT alis_fiat1 FROM tb_stoksabit WHERE stok_kodu='FR-100'")).value(0, 0).toDouble();
    };
    StoredProc skip(*conn, QStringLiteral("ap_FiyatDegistir"));
    skip.addInput(QStringLiteral("@STOK"), ParamType::Text, QStringLiteral("FR-100"))
        .addNullInput(QStringLiteral("@FIYAT"), ParamType::Float)
        .addOutput(QStringLiteral("@SONUC"), ParamType::Int32);
    // With a NULL price, SET @SONUC = 0 runs and RETURN ends the call before the UPDATE, so the
    // price stays 150.5.
    skip.execute();
    EXPECT_EQ(skip.output(QStringLiteral("@SONUC")).toInt(), 0);
    EXPECT_DOUBLE_EQ(price(), 150.5);

    StoredProc bad(*conn, QStringLiteral("ap_FiyatDegistir"));
    bad.addInput(QStringLiteral("@STOK"), ParamType::Text, QStringLiteral("FR-100"))
        .addInput(QStringLiteral("@FIYAT"), ParamType::Float, -1.0)
        .addOutput(QStringLiteral("@SONUC"), ParamType::Int32);
    // The -1.0 price passes the NULL check, the UPDATE runs, and then the INSERT into the absent
    // table throws.
    EXPECT_THROW(bad.execute(), Error);
    EXPECT_DOUBLE_EQ(price(), 150.5);  // the UPDATE before the failure is undone
    // The failure leaves no transaction open, so the next statement does not run inside a failed
    // one.
    EXPECT_FALSE(conn->inTransaction());

    // The same StoredProc is run again with only @FIYAT changed through setValue. The other
    // parameters keep their values and the output is filled anew.
    bad.setValue(QStringLiteral("@FIYAT"), 99.0);
    bad.execute();
    EXPECT_EQ(bad.output(QStringLiteral("@SONUC")).toInt(), 1);
    EXPECT_DOUBLE_EQ(price(), 99.0);
}

TEST_F(Procedures, InsertExecPutsAnotherProceduresRowsIntoATableByColumnName)
{
    // Running twice shows that CREATE ... IF NOT EXISTS keeps the temporary table and that DELETE
    // empties it, so the count is 2 each time and not 4 on the second run.
    for (int run = 0; run < 2; ++run) {
        StoredProc p(*conn, QStringLiteral("ap_Aktar"));
        p.addInput(QStringLiteral("@MARKA"), ParamType::Text, QStringLiteral("Tekno"))
            .addOutput(QStringLiteral("@ADET"), ParamType::Int32);
        const RowSet r = p.execute();
        EXPECT_EQ(p.output(QStringLiteral("@ADET")).toInt(), 2) << run;
        ASSERT_EQ(r.rowCount(), 2) << run;
        // stok_kodu and adet arrive by name in a table that orders them the
        // other way round; KAYIT has no column and is left out; NOTU keeps its
        // default.
        EXPECT_EQ(r.columns(), (QStringList{QStringLiteral("ADET"), QStringLiteral("STOK_KODU"), QStringLiteral("NOTU")}));
        EXPECT_EQ(r.text(0, QStringLiteral("STOK_KODU")), QStringLiteral("FR-100"));
        // FR-100's stock of 7 arrives in ADET even though the procedure returns stok_kodu first.
        EXPECT_EQ(r.toInt(0, QStringLiteral("ADET")), 7);
        EXPECT_EQ(r.text(1, QStringLiteral("STOK_KODU")), QStringLiteral("FR-200"));
        EXPECT_EQ(r.text(1, QStringLiteral("NOTU")), QStringLiteral("yok"));
    }
}

TEST_F(Procedures, RaiserrorEndsTheCallWithItsMessageAndUndoesItsWork)
{
    auto adet = [&](const char* kod) {
        return q(QStringLiteral("SELECT adet FROM tb_stoksabit WHERE stok_kodu='%1'").arg(QLatin1String(kod)))
            .toInt(0, QStringLiteral("adet"));
    };
    try {
        // FR-100 goes from 7 to 107, which is over 100, so the severity-16 error ends the call.
        // Its message is built by concatenation and checked in full.
        q(QStringLiteral("EXEC ap_Reddet 'FR-100'"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.driverText(), QStringLiteral("Stok FR-100 fazla"));
    }
    // The stock is back at 7: the +100 UPDATE before the error is undone.
    EXPECT_EQ(adet("FR-100"), 7);
    EXPECT_FALSE(conn->inTransaction());

    // A severity below 11 only informs; the procedure goes on.
    q(QStringLiteral("UPDATE tb_stoksabit SET adet = -200 WHERE stok_kodu = 'FR-200'"));
    // FR-200 goes from -200 to -100, which is not over 100. Only the severity-10 message is
    // raised, and the last UPDATE sets the stock to 0.
    q(QStringLiteral("EXEC ap_Reddet 'FR-200'"));
    EXPECT_EQ(adet("FR-200"), 0);
}

TEST_F(Procedures, DescribeGivesTheDeclaredParameters)
{
    // describe returns the parameters in the order of the PARAM lines, with type, direction and
    // whether a default is given.
    const QVector<ParamDesc> d = StoredProc(*conn, QStringLiteral("ap_StokSay")).describe();
    ASSERT_EQ(d.size(), 4);
    EXPECT_EQ(d[0].name, QStringLiteral("@MARKA"));
    EXPECT_EQ(d[0].type, ParamType::Text);
    EXPECT_EQ(d[1].name, QStringLiteral("@ENAZ"));
    EXPECT_TRUE(d[1].hasDefault);
    EXPECT_EQ(d[2].direction, Direction::Out);
    EXPECT_EQ(d[3].direction, Direction::InOut);
}

TEST_F(Procedures, ErrorsNameWhatIsWrong)
{
    struct Case { const char* what; std::function<void()> call; const char* named; };
    // Each case names the text the error must contain, compared without regard to case. "too many
    // arguments" passes five values where four are declared, and ":YOK" is a placeholder that is
    // never bound.
    const Case cases[] = {
        {"unknown procedure", [&] { StoredProc(*conn, QStringLiteral("ap_Yok")).execute(); }, "ap_Yok"},
        {"unknown procedure by text", [&] { q(QStringLiteral("EXEC ap_Yok2 1")); }, "ap_Yok2"},
        {"unknown parameter", [&] {
             StoredProc p(*conn, QStringLiteral("ap_StokSay"));
             p.addInput(QStringLiteral("@MARKA"), ParamType::Text, QStringLiteral("x")).addInput(QStringLiteral("@FAZLA"), ParamType::Int32, 1);
             p.execute();
         }, "@FAZLA"},
        {"missing parameter", [&] { StoredProc(*conn, QStringLiteral("ap_StokSay")).execute(); }, "@MARKA"},
        {"too many arguments", [&] { q(QStringLiteral("EXEC ap_StokSay 'a', 1, 2, 3, 4")); }, "ap_StokSay"},
        {"unbound placeholder", [&] { q(QStringLiteral("EXEC ap_StokSay :YOK")); }, ":YOK"},
    };
    // Every case must throw Error; a call that returns normally is recorded as a failure of that
    // case.
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.driverText().contains(QLatin1String(c.named), Qt::CaseInsensitive))
                << c.what << ": " << e.driverText().toStdString();
        }
    }
}

TEST_F(Procedures, MultiStatementTextRunsInOrderAndReturnsTheLastResult)
{
    // The statements run in list order: each of the two Tekno rows gains 10, so the sum becomes 9
    // + 2 × 10 = 29.
    const RowSet r = Query(*conn, QStringList{QStringLiteral("UPDATE tb_stoksabit SET adet = adet + :EK WHERE MARKA = 'Tekno';"),
                                              QStringLiteral("SELECT SUM(adet) AS T FROM tb_stoksabit WHERE MARKA = 'Tekno'")})
                         .bindInt(QStringLiteral("EK"), 10)
                         .open();
    EXPECT_EQ(r.toInt(0, QStringLiteral("T")), 29);
}

TEST_F(Procedures, TimeoutInterruptsALongStatement)
{
    // The recursive CTE has no end condition, so only the timeout can stop it.
    Query slow(*conn, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                     "SELECT COUNT(*) FROM n"));
    slow.setTimeout(1);
    try {
        slow.open();
        FAIL() << "no time-out";
    } catch (const Error& e) {
        // isTimeout tells a timeout apart from any other Error the statement might raise.
        EXPECT_TRUE(e.isTimeout()) << e.driverText().toStdString();
    }
    // The connection is usable afterwards.
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")).value(0, 0).toInt(), 5);
}

}  // namespace
