// bayi-admin as the installer and developers use it: a separate process,
// tab-separated output, errors on stderr with a non-zero exit code.
#include "platform/db/LivePg.h"
#include "support/TestDatabase.h"
#include "TestPaths.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Outcome of one run of the tool: the exit code, and stdout and stderr decoded as UTF-8.
struct AdminRun {
    int code = -1;
    QString out, err;
};

AdminRun admin(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(BAYI_ADMIN_PATH), args);
    // Waits up to two minutes. The outputs are read whatever the wait returned.
    p.waitForFinished(120000);
    AdminRun r;
    // A crash maps to -1, so it can never pass as success (0) or as the wrong-use code 2.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(AdminTool, QueryPrintsHeaderAndRowsWithTypedParameters)
{
    testsupport::TestDatabase db;
    // Each parameter uses a different NAME[:type]=VALUE form: plain text by default, int, float,
    // bool, date, and null with no value. The single result row therefore checks how every type is
    // converted and printed.
    const AdminRun r = admin({QStringLiteral("query"), db.dir(),
                         QStringLiteral("SELECT :T AS METIN, :N + 1 AS SAYI, :F * 2 AS ONDALIK, :B AS BIT, "
                                        "DATEADD(dd, 1, :D) AS TARIH, :Z AS BOS"),
                         QStringLiteral("T=Çağrı"), QStringLiteral("N:int=41"), QStringLiteral("F:float=1.25"),
                         QStringLiteral("B:bool=1"), QStringLiteral("D:date=2026-12-31"), QStringLiteral("Z:null")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("METIN\tSAYI\tONDALIK\tBIT\tTARIH\tBOS"));
    // Worked values: 41 + 1 gives 42, 1.25 * 2 gives 2.5, the bool prints as 1, and the date moves
    // one day across the year end and prints with a time and milliseconds. The null prints as
    // NULL, and the non-ASCII text survives the UTF-8 round trip.
    EXPECT_EQ(lines[1], QStringLiteral("Çağrı\t42\t2.5\t1\t2027-01-01 00:00:00.000\tNULL"));
}

TEST(AdminTool, QueryOnTheErpDatabaseAndCompanyCounts)
{
    testsupport::TestDatabase db;
    const AdminRun company = admin({QStringLiteral("query"), db.dir(), QStringLiteral("SELECT COUNT(*) AS N FROM tb_stoksabit")});
    ASSERT_EQ(company.code, 0) << company.err.toStdString();
    // The first output line is the header and the second is the count. If the output is short,
    // value(1) is empty and converts to 0, so the comparison fails rather than crashing.
    EXPECT_EQ(company.out.split(u'\n').value(1).toInt(), testsupport::TestDatabase::demoProducts());
    // The ERP file as the main database: company tables are not there.
    const AdminRun erp = admin({QStringLiteral("query"), db.dir(), QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit"),
                           QStringLiteral("--erp")});
    // With --erp the ERP file is the main database, so the company table is unknown. The driver's
    // error naming it must reach stderr with a non-zero code.
    EXPECT_NE(erp.code, 0);
    EXPECT_TRUE(erp.err.contains(QLatin1String("tb_stoksabit"))) << erp.err.toStdString();
}

TEST(AdminTool, CallPrintsRowsThenOutputParameters)
{
    testsupport::TestDatabase db;
    const QString folder = QDir(db.dir()).filePath(QStringLiteral("procs"));
    // The procedure file declares its parameters in PARAM header lines. @B has a default of 10,
    // @SONUC is output only, and @ETIKET is both input and output.
    testsupport::writeProcedure(folder, QStringLiteral("ap_Topla"), QStringLiteral(
        "-- PARAM @A int\n-- PARAM @B int = 10\n-- PARAM @SONUC int out\n-- PARAM @ETIKET text inout\n"
        "SET @SONUC = @A + @B;\nSET @ETIKET = @ETIKET + '!';\nSELECT @A AS A, @B AS B;\n"));
    const AdminRun r = admin({QStringLiteral("call"), db.dir(), QStringLiteral("ap_Topla"), QStringLiteral("@A:int=5"),
                         QStringLiteral("@SONUC:int:out"), QStringLiteral("@ETIKET:inout=Tamam"),
                         QStringLiteral("--procedures"), folder});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Rows come first, then each non-input parameter as @NAME=value. @A is 5 and @B takes its
    // default of 10, so @SONUC is 15, and the inout text gets '!' appended.
    EXPECT_EQ(r.out, QStringLiteral("A\tB\n5\t10\n@SONUC=15\n@ETIKET=Tamam!\n"));

    // Without --procedures only the built-in folders are searched. A procedure found nowhere fails
    // with a non-zero code, and its name appears in the message.
    const AdminRun missing = admin({QStringLiteral("call"), db.dir(), QStringLiteral("ap_Olmayan"), QStringLiteral("@A:int=1")});
    EXPECT_NE(missing.code, 0);
    EXPECT_TRUE(missing.err.contains(QLatin1String("ap_Olmayan"))) << missing.err.toStdString();
    const AdminRun badType = admin({QStringLiteral("call"), db.dir(), QStringLiteral("ap_Topla"), QStringLiteral("@A:sayi=1"),
                               QStringLiteral("--procedures"), folder});
    // An unknown type is rejected while the arguments are parsed, before any database is opened,
    // so the code is 2 (wrong use) rather than 1.
    EXPECT_EQ(badType.code, 2);
    EXPECT_FALSE(badType.err.isEmpty());
}

TEST(AdminTool, WrongUseGoesToStderr)
{
    // Four kinds of wrong use: no sub-command, an unknown one, a query on the folder /yok/klasor,
    // and an int parameter whose value is not a number. None of them may print anything to stdout.
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("bilinmeyen")},
                                    QStringList{QStringLiteral("query"), QStringLiteral("/yok/klasor"), QStringLiteral("SELECT 1")},
                                    QStringList{QStringLiteral("query"), QStringLiteral("/tmp"), QStringLiteral("SELECT :N"),
                                                QStringLiteral("N:int=abc")}}) {
        const AdminRun r = admin(args);
        EXPECT_NE(r.code, 0) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(u' ').toStdString();
    }
}

TEST(AdminTool, OdbcGivesTheSameOutputAndErrorsAsTheDemoFolder)
{
    // The demo's company file through SQLite's ODBC driver: the same
    // statement prints the same lines either way.
    testsupport::TestDatabase db;
    // The same company.db is reached through an ODBC connection string naming the SQLite3 driver.
    // The embedded and ODBC backends thus run identical SQL against identical data.
    const QString odbc = QStringLiteral("DRIVER=SQLite3;Database=") + QDir(db.dir()).filePath(QStringLiteral("company.db"));
    const QStringList statement = {QStringLiteral("SELECT :T AS METIN, :N + 1 AS SAYI, :Z AS BOS, COUNT(*) AS URUN "
                                                  "FROM tb_stoksabit WHERE stok_kodu <> :T"),
                                   QStringLiteral("T=Çağrı"), QStringLiteral("N:int=41"), QStringLiteral("Z:null")};
    const AdminRun embedded = admin(QStringList{QStringLiteral("query"), db.dir()} + statement);
    const AdminRun viaOdbc = admin(QStringList{QStringLiteral("query"), QStringLiteral("--odbc"), odbc} + statement);
    ASSERT_EQ(embedded.code, 0) << embedded.err.toStdString();
    ASSERT_EQ(viaOdbc.code, 0) << viaOdbc.err.toStdString();
    // The whole outputs must match, header included, so both backends must name columns, format
    // numbers and print NULL the same way.
    EXPECT_EQ(viaOdbc.out, embedded.out);
    // The expected count is every demo product, so no product code may equal the text parameter.
    // 41 + 1 gives 42.
    EXPECT_EQ(viaOdbc.out.split(u'\n').value(1),
              QStringLiteral("Çağrı\t42\tNULL\t%1").arg(testsupport::TestDatabase::demoProducts()));

    // Each case holds a label, the arguments, the expected exit code and a piece that stderr must
    // contain. Code 1 is a failure while running (driver or connection); code 2 is wrong use found
    // before connecting.
    const struct {
        const char* what;
        QStringList args;
        int code;
        const char* err;
    } wrong[] = {
        {"driver error", {QStringLiteral("query"), QStringLiteral("--odbc"), odbc, QStringLiteral("SELECT * FROM yok_tablo")}, 1, "yok_tablo"},
        {"no such driver", {QStringLiteral("query"), QStringLiteral("--odbc"), QStringLiteral("DRIVER={Bayi Yok};PWD=Gizli42"), QStringLiteral("SELECT 1")}, 1, "HATA"},
        {"no connection string", {QStringLiteral("query"), QStringLiteral("SELECT 1"), QStringLiteral("--odbc")}, 2, "--odbc"},
        {"no statement", {QStringLiteral("call"), QStringLiteral("--odbc"), odbc}, 2, "kullanım"},
        {"with the ERP switch", {QStringLiteral("query"), QStringLiteral("--odbc"), odbc, QStringLiteral("SELECT 1"), QStringLiteral("--erp")}, 2, "--erp"},
        {"bad parameter", {QStringLiteral("query"), QStringLiteral("--odbc"), odbc, QStringLiteral("SELECT :N"), QStringLiteral("N:int=bir")}, 2, "bir"},
    };
    for (const auto& w : wrong) {
        const AdminRun r = admin(w.args);
        EXPECT_EQ(r.code, w.code) << w.what;
        EXPECT_TRUE(r.out.isEmpty()) << w.what;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(w.err))) << w.what << ": " << r.err.toStdString();
        // No case may echo the password from a connection string, not even when the driver cannot
        // be found and the connection fails.
        EXPECT_FALSE(r.err.contains(QLatin1String("Gizli42"))) << w.what;
    }
}

// Needs the shared PostgreSQL server. The run works in a fresh schema, which is dropped at the
// end.
TEST(LivePgAdmin, QueryAndCallAgainstTheServer)
{
    LivePg& pg = LivePg::shared();
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    const QString schema = pg.newSchema();
    const QString server = pg.connectionString(schema);
    const AdminRun query = admin({QStringLiteral("query"), QStringLiteral("--odbc"), server,
                                  QStringLiteral("SELECT :T AS METIN, :N + 1 AS SAYI, :Z AS BOS"), QStringLiteral("T=Işık Ağır"),
                                  QStringLiteral("N:int=41"), QStringLiteral("Z:null")});
    ASSERT_EQ(query.code, 0) << query.err.toStdString();
    // PostgreSQL folds unquoted names to lower case.
    EXPECT_EQ(query.out, QStringLiteral("metin\tsayi\tbos\nIşık Ağır\t42\tNULL\n"));

    // The procedure as PostgreSQL writes it; the call is the one SQL Server gets.
    const AdminRun make = admin({QStringLiteral("query"), QStringLiteral("--odbc"), server,
                                 QStringLiteral("CREATE FUNCTION ap_topla(a integer, OUT sonuc integer, INOUT etiket varchar) AS $$ "
                                                "BEGIN sonuc := a + 10; etiket := etiket || '!'; END $$ LANGUAGE plpgsql")});
    // The function is created through the query sub-command itself, so a statement that returns no
    // result set must still exit with 0.
    ASSERT_EQ(make.code, 0) << make.err.toStdString();
    // The call uses the same @NAME[:type][:out] forms as against the embedded database. The
    // function adds 10, so 32 gives 42, and the inout text gets '!' appended.
    const AdminRun call = admin({QStringLiteral("call"), QStringLiteral("--odbc"), server, QStringLiteral("ap_topla"),
                                 QStringLiteral("@A:int=32"), QStringLiteral("@SONUC:int:out"), QStringLiteral("@ETIKET:inout=Tamam")});
    ASSERT_EQ(call.code, 0) << call.err.toStdString();
    // Only the trailing output-parameter lines are checked, so any rows printed before them do not
    // affect the result.
    EXPECT_TRUE(call.out.endsWith(QStringLiteral("@SONUC=42\n@ETIKET=Tamam!\n"))) << call.out.toStdString();

    const AdminRun missing = admin({QStringLiteral("call"), QStringLiteral("--odbc"), server, QStringLiteral("ap_olmayan"),
                                    QStringLiteral("@A:int=1")});
    // A missing function is a server error (code 1), not wrong use (code 2).
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QLatin1String("ap_olmayan"))) << missing.err.toStdString();
    pg.dropSchema(schema);
}

}  // namespace

namespace {

// The trimmed second line of a query's output, which is the single value under the header, or
// empty when there is no such line.
QString ilkDeger(const AdminRun& r) { return r.out.split(u'\n').value(1).trimmed(); }

// "aktar": the order desk's transfer of one order into the embedded ERP.
TEST(AdminTool, AktarSendsAnOrderAndFailsWithTheTransfersOwnMessage)
{
    testsupport::TestDatabase db;
    // Runs one statement on the demo folder and returns its single value. A failing statement
    // fails the test but the lambda still returns.
    const auto sorgu = [&](const QString& sql) {
        const AdminRun r = admin({QStringLiteral("query"), db.dir(), sql});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return ilkDeger(r);
    };
    // Picks the three lowest siparis_no values that pass the onaylanmis, kilitli and muhasebe_onay
    // filter. group_concat joins them and split turns them back into a list, and each route below
    // uses a different one.
    const QStringList bekleyen =
        sorgu(QStringLiteral("SELECT group_concat(siparis_no) FROM (SELECT siparis_no FROM tb_siparis WHERE "
                             "onaylanmis = 'H' AND kilitli = 'H' AND muhasebe_onay = 'E' ORDER BY siparis_no LIMIT 3)"))
            .split(u',');
    ASSERT_EQ(bekleyen.size(), 3);

    // Bulk route: the series' next number.
    const AdminRun toplu = admin({QStringLiteral("aktar"), db.dir(), bekleyen[0]});
    ASSERT_EQ(toplu.code, 0) << toplu.err.toStdString();
    const QString belge = toplu.out.trimmed();
    // The bulk route prints one document number of 15 characters, the same length the detail route
    // requires for --belge-no.
    EXPECT_EQ(belge.size(), 15) << toplu.out.toStdString();
    // The order number lands in ACIKLAMA of the new TBLSIPAMAS row. The concatenation checks at
    // once that the order row got 'E' in onaylanmis and the document number in entegre_no.
    EXPECT_EQ(sorgu(QStringLiteral("SELECT ACIKLAMA FROM TBLSIPAMAS WHERE FATIRS_NO = '%1'").arg(belge)), bekleyen[0]);
    EXPECT_EQ(sorgu(QStringLiteral("SELECT onaylanmis || entegre_no FROM tb_siparis WHERE siparis_no = %1").arg(bekleyen[0])),
              QStringLiteral("E") + belge);

    // Detail route with a typed number.
    const AdminRun detay = admin({QStringLiteral("aktar"), db.dir(), bekleyen[1], QStringLiteral("--detay"),
                                  QStringLiteral("--belge-no"), QStringLiteral("T00000000000042")});
    ASSERT_EQ(detay.code, 0) << detay.err.toStdString();
    // A number given with --belge-no is used as is and is the only output.
    EXPECT_EQ(detay.out, QStringLiteral("T00000000000042\n"));

    // Failures: the transfer's own words on stderr, nothing on stdout.
    sorgu(QStringLiteral("DELETE FROM TBLSTSABIT WHERE STOK_KODU IN (SELECT CASE WHEN instr(stok_kodu, '_K') > 0 THEN "
                         "substr(stok_kodu, 1, instr(stok_kodu, '_K') - 1) ELSE stok_kodu END FROM tb_siparisdetay "
                         "WHERE siparis_no = %1)").arg(bekleyen[2]));
    // Before this table, the stock cards of the third order's lines were deleted; a code
    // containing "_K" is cut before it, so a line code X_K1 removes card X. The third order
    // therefore fails for a missing card. The second fails because the detail route already sent
    // it, and the first because it is no longer waiting.
    const struct {
        QStringList args;
        QString mesaj;
    } hatalar[] = {
        {{bekleyen[2]}, QStringLiteral("Netsis Uyari Mesajı: Stok kartı bulunamadı: ")},
        {{bekleyen[1], QStringLiteral("--detay")}, QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..")},
        {{bekleyen[0]}, QStringLiteral("beklemede değil")},
    };
    for (const auto& h : hatalar) {
        const AdminRun r = admin(QStringList{QStringLiteral("aktar"), db.dir()} + h.args);
        EXPECT_EQ(r.code, 1) << h.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(h.mesaj)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // A failed transfer still marks the order: onaylanmis of the third order becomes X.
    EXPECT_EQ(sorgu(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = %1").arg(bekleyen[2])),
              QStringLiteral("X"));
    // A non-numeric order number is wrong use and gives code 2.
    EXPECT_EQ(admin({QStringLiteral("aktar"), db.dir(), QStringLiteral("abc")}).code, 2);
}

}  // namespace
