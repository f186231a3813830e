// Aging: the stand-in procedures on known movements, the totals check, the
// printable report, the on-screen tab with its colouring and the start-up
// rule, and the region list.

#include "data/ProgramUser.h"
#include "finance/BolgeYaslandirma.h"
#include "finance/YaslandirmaRaporu.h"
#include "finance/YaslandirmaSayfasi.h"
#include "frame/AyarlarYukle.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/db/StoredProc.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridFooter.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace {

// Today is 15.06.2026. Account A1 (salesman P01, region EGE): three invoices
// and 1.500 paid, so the first invoice is covered, the second half open and
// the third open; the second is 45 days late, the third not yet due.
// Account A2 (P02): paid in full. Account A3 (P01): its oldest open invoice
// has a long term and is not due, a later one is.
const char* kHareketler = R"SQL(
INSERT INTO TBLCARIBOLGE (BOLGE_KODU, KOD_ACIKLAMA) VALUES ('EGE', 'EGE BÖLGESİ');
INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_TIP, CARI_ADRES, CARI_IL, CARI_ILCE, CARI_TEL, PLASIYER_KODU,
                        RAPOR_KODU1, KOSULKODU, VADE_GUNU) VALUES
    ('A1', 'BİRİNCİ OTO', 'A', 'SANAYİ CAD. 1', 'İZMİR', 'BORNOVA', '0232 111 11 11', 'P01', 'EGE', 'K1', 30),
    ('A2', 'İKİNCİ OTO', 'A', 'SANAYİ CAD. 2', 'ANKARA', 'ÇANKAYA', '0312 222 22 22', 'P02', 'EGE', 'K2', 60),
    ('A3', 'ÜÇÜNCÜ OTO', 'A', 'SANAYİ CAD. 3', 'BURSA', 'NİLÜFER', '0224 333 33 33', 'P01', 'MARMARA', 'K3', 90),
    ('S9', 'TEDARİKÇİ', 'S', NULL, NULL, NULL, NULL, 'P01', NULL, NULL, 0);
INSERT INTO TBLCASABITEK (CARI_KOD, KULL2S, KULL3S, KULL4S, KULL6S, KULL8S, KULL8N) VALUES
    ('A1', 'AÇIK HESAP', 'SCL-01', 'NOT 1', 'P01', 'KONTROL', 1234.5);
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU, BORC, ALACAK) VALUES
    ('A1', '2026-04-01 00:00:00.000', '2026-05-01 00:00:00.000', 'F1', 'SATIŞ FATURASI', 'B', 1000, 0),
    ('A1', '2026-03-01 00:00:00.000', '2026-05-01 00:00:00.000', 'F0', 'SATIŞ FATURASI', 'B', 1000, 0),
    ('A1', '2026-06-01 00:00:00.000', '2026-07-01 00:00:00.000', 'F2', 'SATIŞ FATURASI', 'B', 250.10, 0),
    ('A1', '2026-05-10 00:00:00.000', '2026-05-10 00:00:00.000', 'T1', 'NAKİT TAHSİLAT', 'D', 0, 1500),
    ('A2', '2026-01-05 00:00:00.000', '2026-02-05 00:00:00.000', 'F3', 'SATIŞ FATURASI', 'B', 800, 0),
    ('A2', '2026-02-05 00:00:00.000', '2026-02-05 00:00:00.000', 'T2', 'HAVALE', 'D', 0, 900),
    ('A3', '2026-05-01 00:00:00.000', '2026-08-01 00:00:00.000', 'F4', 'SATIŞ FATURASI', 'B', 300, 0),
    ('A3', '2026-05-20 00:00:00.000', '2026-05-25 00:00:00.000', 'F5', 'SATIŞ FATURASI', 'B', 200, 0);
INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, CARI_DURUMU) VALUES ('A1', 'BİRİNCİ OTO', 'B');
)SQL";

// A host with the finance and salesman pages, counting what it brings forward.
class Pencere : public shell::PageHost {
public:
    // Three empty pages are created as children of the main window and found by object name; an
    // unknown name gives null.
    explicit Pencere(shell::AppContext& ctx) : m_ctx(ctx)
    {
        for (const char* ad : {"tabArama", "tabFinans", "tabPlasiyer"}) {
            auto* p = new QWidget(&pencere);
            p->setObjectName(QString::fromLatin1(ad));
            sayfalar[p->objectName()] = p;
        }
    }
    shell::AppContext& context() override { return m_ctx; }
    QMainWindow& hostWindow() override { return pencere; }
    QWidget* page(const QString& name) const override
    {
        auto it = sayfalar.find(name);
        return it == sayfalar.end() ? nullptr : it->second;
    }
    // Records the page instead of switching to it, so the tests check onde to see what was brought
    // forward.
    void showPage(QWidget* p) override { onde = p; }
    // A layout store is not expected on any path these tests take; reaching it throws and fails
    // the test.
    shell::TLayoutStore& layoutStore() override { throw std::logic_error("not used"); }
    int aktifDakika() const override { return 0; }
    QTimer* timer(const char*) const override { return nullptr; }
    void setModalHandlers(bool) override {}
    void bringToFront() override {}

    QMainWindow pencere;
    std::map<QString, QWidget*> sayfalar;
    QWidget* onde = nullptr;

private:
    shell::AppContext& m_ctx;
};

class Yaslandirma : public ::testing::Test {
protected:
    // The embedded database's clock is fixed at 15.06.2026 10:00, so the ages worked out in the
    // data comment hold on any day the test runs. The settings come from an ini file in a
    // temporary folder, the user is customer A1 and logged in, and the company database is built
    // empty, with ekKlasorler's extra folders.
    void SetUp() override
    {
        db::embedded::setClock([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.properties->FirmaUnvan = QStringLiteral("DENEME OTOMOTİV A.Ş.");
        ctx.user = std::make_shared<data::TProgramUser>();
        ctx.user->CariKodu = QStringLiteral("A1");
        ctx.GirisYapildi = true;
        ctx.company = veritabani.company(ekKlasorler());
        // The script is split at ";" followed by a newline, which ends each statement in
        // kHareketler; blank pieces are skipped.
        for (const QString& s : QString::fromUtf8(kHareketler).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty()) db::Query(*ctx.company, s).exec();
    }
    // An empty function is passed here so that later tests do not run on the fixed date.
    void TearDown() override { db::embedded::setClock({}); }
    // A hook for subclasses to add procedure folders before the database is built; the totals test
    // below uses it.
    virtual QStringList ekKlasorler() { return {}; }

    // Turns the user into salesman kod by setting every field the screens read for that: the flag
    // "E", user type 1, and both salesman codes.
    void plasiyer(const QString& kod)
    {
        ctx.user->Plasiyermi = QStringLiteral("E");
        ctx.user->KullaniciTipi = 1;
        ctx.user->PlasiyerKodu = kod;
        ctx.user->CariPlasiyerKodu = kod;
    }

    // One line per row, "FISNO TUTAR GUN TOPLAM". The numbers come from QString::arg on doubles,
    // so 250,10 prints as "250.1" and 500 prints as "500".
    static QStringList satirlar(const db::RowSet& r)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.text(i, "FISNO"))
                       .arg(r.toDouble(i, "TUTAR"))
                       .arg(r.toInt(i, "GUN"))
                       .arg(r.toDouble(i, "TOPLAM"));
        return out;
    }

    testsupport::TestDatabase veritabani{testsupport::TestDatabase::Content::Empty};
    QTemporaryDir m_dir;
    ScriptedDialogs dialogs;
    // Declared after dialogs, which it takes by reference, so dialogs is built first and outlives
    // it.
    shell::AppContext ctx{dialogs};
};

// ------------------------------------------------------------ procedures

TEST_F(Yaslandirma, CreditsPayTheOldestDebtsAndTheRestAgesFromItsDueDate)
{
    // A1's 1 500 of credit pays the documents by date: F0 (1 March) in full, then 500 of F1 (1
    // April), though both fall due on 1 May. F1's remaining 500 is 45 days late on 15 June (30 +
    // 15), and F2, due 1 July, gives -16.
    const finance::YaslandirmaVerisi a1 = finance::yaslandirmaOku(ctx, QStringLiteral("A1"));
    // F0 (oldest) is paid, F1 keeps 500 of its 1.000, F2 is open and not due.
    EXPECT_EQ(satirlar(a1.satirlar), (QStringList{"F1 500 45 500", "F2 250.1 -16 750.1"}));
    // The date text carries a time part, so only its first ten characters are compared.
    EXPECT_EQ(a1.satirlar.text(0, "TARIH").left(10), "2026-04-01");
    // ADAT is the open amount times its days: 500 x 45 = 22 500.
    EXPECT_DOUBLE_EQ(a1.satirlar.toDouble(0, "ADAT"), 22500);
    // Weighted delay (500 x 45 - 250,10 x 16) / 750,10 = 24,66 days.
    EXPECT_EQ(a1.gecikmeGun, 25);
    // 15 June less the rounded 25 days of delay.
    EXPECT_EQ(a1.odemeVade, QDate(2026, 5, 21));
    EXPECT_EQ(a1.cariIsim, "BİRİNCİ OTO");
    EXPECT_EQ(a1.cariIl + "/" + a1.cariIlce, "İZMİR/BORNOVA");
    EXPECT_EQ(a1.kosulKodu, "K1");

    // Paid in full: no row, nothing asked of the outputs.
    EXPECT_TRUE(finance::yaslandirmaOku(ctx, QStringLiteral("A2")).satirlar.isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Yaslandirma, OnScreenRowsMarkWhatIsDueWithTheDelayAndRunningAverage)
{
    // The procedure is run directly, and every output it declares must be added, with text outputs
    // sized to 100.
    db::StoredProc sp(*ctx.company, QStringLiteral("ap_GetYaslandirmaRNK"));
    sp.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, QStringLiteral("A3"));
    for (const char* o : {"@GECIKMEGUN", "@KULL8N"}) sp.addOutput(QString::fromLatin1(o), db::ParamType::Float);
    sp.addOutput(QStringLiteral("@ODEMEVADE"), db::ParamType::DateTime);
    for (const char* o : {"@CARIISIM", "@CARIADRES", "@CARIL", "@CARIILCE", "@CARITEL", "@CARIKOSULKOD", "@KULL2S",
                          "@KULL3S", "@KULL4S", "@KULL6S", "@KULL8S"})
        sp.addOutput(QString::fromLatin1(o), db::ParamType::Text, 100);
    const db::RowSet r = sp.execute();
    // A3's rows come oldest first: F4 (1 May, due 1 August, 47 days ahead) and F5 (20 May, due 25
    // May, 21 days late).
    ASSERT_EQ(r.rowCount(), 2);
    // The older document is not due yet; the later one is 21 days late.
    EXPECT_EQ(r.text(0, "fisno"), "F4");
    EXPECT_FALSE(r.toBool(0, "KirmiziMi"));
    // A document not yet due shows 0 here, not its negative days.
    EXPECT_EQ(r.toInt(0, "telafi"), 0);
    EXPECT_TRUE(r.toBool(1, "KirmiziMi"));
    EXPECT_EQ(r.toInt(1, "telafi"), 21);
    // The running total over both rows: 300 + 200.
    EXPECT_DOUBLE_EQ(r.toDouble(1, "TOPLAM"), 500);
    // (300 x -47 + 200 x 21) / 500
    EXPECT_DOUBLE_EQ(r.toDouble(1, "ORTALAMA"), -19.8);
}

TEST_F(Yaslandirma, RegionListSplitsEachBalanceIntoBucketsThatAddUpToIt)
{
    // Binds a typed NULL when no salesman is given, so the procedure receives a NULL of text type
    // instead of an empty code.
    auto liste = [this](const QVariant& plasiyer) {
        db::Query q(*ctx.company, QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"));
        plasiyer.isNull() ? q.bindNull(QStringLiteral("PLASIYERKODU"), db::ParamType::Text)
                          : q.bindText(QStringLiteral("PLASIYERKODU"), plasiyer.toString());
        return q.open();
    };
    const db::RowSet p01 = liste(QStringLiteral("P01"));
    // Two rows: A1 and A3, with S9 left out.
    ASSERT_EQ(p01.rowCount(), 2);  // A1 and A3; the supplier is left out
    // A1: 500 open 45 days late (S4), 250,10 not yet due (S1); locked.
    const int a1 = p01.text(0, "CARI_KOD") == "A1" ? 0 : 1;
    EXPECT_EQ(p01.text(a1, "KOD_ACIKLAMA"), "EGE BÖLGESİ");
    EXPECT_EQ(p01.text(a1, "KILIT"), "E");
    // VADE is the account's VADE_GUNU, 30 for A1.
    EXPECT_EQ(p01.toInt(a1, "VADE"), 30);
    EXPECT_DOUBLE_EQ(p01.toDouble(a1, "BAKIYE"), 750.1);
    // Not yet due lands in S1, 21 days late in S3 and 45 days late in S4.
    EXPECT_DOUBLE_EQ(p01.toDouble(a1, "S1"), 250.1);
    EXPECT_DOUBLE_EQ(p01.toDouble(a1, "S4"), 500);
    // A3: 300 not due, 200 21 days late.
    EXPECT_DOUBLE_EQ(p01.toDouble(1 - a1, "S1"), 300);
    EXPECT_DOUBLE_EQ(p01.toDouble(1 - a1, "S3"), 200);

    // NULL lists every customer account; A2's credit balance goes to S1.
    const db::RowSet hepsi = liste(QVariant());
    // A1, A2 and A3; the supplier is again left out.
    ASSERT_EQ(hepsi.rowCount(), 3);
    for (int i = 0; i < hepsi.rowCount(); ++i) {
        double toplam = 0;
        for (const char* s : {"S1", "S2", "S3", "S4", "S5", "S6"}) toplam += hepsi.toDouble(i, s);
        // The buckets must add up to the balance within 0,001.
        EXPECT_NEAR(toplam, hepsi.toDouble(i, "BAKIYE"), 0.001) << hepsi.text(i, "CARI_KOD").toStdString();
        // A2's balance is 800 - 900 = -100.
        if (hepsi.text(i, "CARI_KOD") == "A2") EXPECT_DOUBLE_EQ(hepsi.toDouble(i, "S1"), -100);
    }
}

// Every demo account: the buckets add up to the balance, and each aging's
// running totals pass the check.
TEST(YaslandirmaDemo, EveryDemoAccountAddsUp)
{
    // Runs on the full demo database instead of the fixture's own rows.
    testsupport::TestDatabase demo;
    auto conn = demo.company();
    const db::RowSet r =
        db::Query(*conn, QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :P")).bindNull(QStringLiteral("P")).open();
    // The demo holds well over a hundred accounts; each one's buckets must add up to its balance
    // within half a kuruş.
    ASSERT_GT(r.rowCount(), 100);
    int kontrol = 0;
    for (int i = 0; i < r.rowCount(); ++i) {
        double toplam = 0;
        for (const char* s : {"S1", "S2", "S3", "S4", "S5", "S6"}) toplam += r.toDouble(i, s);
        ASSERT_NEAR(toplam, r.toDouble(i, "BAKIYE"), 0.005) << r.text(i, "CARI_KOD").toStdString();
        // Every tenth account also gets its aging run, which keeps the number of procedure runs
        // down.
        if (i % 10 == 0) {
            db::StoredProc sp(*conn, QStringLiteral("ap_GetYaslandirma"));
            sp.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, r.text(i, "CARI_KOD"));
            const db::RowSet y = sp.execute();
            EXPECT_EQ(finance::yaslandirmaToplamKontrolu(y), QString()) << r.text(i, "CARI_KOD").toStdString();
            if (!y.isEmpty()) {
                // The aging's last running total equals the balance, floored at zero for accounts
                // in credit.
                EXPECT_NEAR(y.toDouble(y.rowCount() - 1, "TOPLAM"), std::max(0.0, r.toDouble(i, "BAKIYE")), 0.005);
                ++kontrol;
            }
        }
    }
    // Makes sure that several sampled accounts did have open rows to check.
    EXPECT_GT(kontrol, 3);

    // The demo dealer opens on the aging: its first row is due.
    db::StoredProc rnk(*conn, QStringLiteral("ap_GetYaslandirmaRNK"));
    rnk.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, QStringLiteral("120"));
    const db::RowSet bayi = rnk.execute();
    ASSERT_FALSE(bayi.isEmpty());
    // The first row of dealer 120 is due, which is what brings the aging tab forward for the demo
    // login.
    EXPECT_TRUE(bayi.toBool(0, "KirmiziMi"));
}

// ------------------------------------------------------------ totals check

TEST(YaslandirmaToplamKontrolu, EachRunningTotalIsThePreviousPlusTheAmount)
{
    // The check returns an empty string when every total is right, and otherwise a message naming
    // the first wrong row (counted from 1) and its document.
    struct Durum {
        const char* ad;
        std::vector<std::pair<double, double>> satirlar;  // TUTAR, TOPLAM
        int hataliSatir;                                  // 0: sound
    };
    // 0,1 + 0,2 is not exactly 0,3 in doubles, yet it passes, while a kuruş off fails, so totals
    // are compared within less than 0,01. In the skipped case, 750,10 + 1 000 should give 1 750,10
    // on row 3, not 1 000.
    const Durum durumlar[] = {
        {"sound", {{500, 500}, {250.1, 750.1}, {1000, 1750.1}}, 0},
        {"0,1 + 0,2", {{0.1, 0.1}, {0.2, 0.3}}, 0},
        {"a skipped movement", {{500, 500}, {250.1, 750.1}, {1000, 1000}}, 3},
        {"a kuruş off", {{500, 500}, {250.1, 750.11}}, 2},
        {"first row not its amount", {{500, 510}}, 1},
    };
    for (const Durum& d : durumlar) {
        db::RowSet r({QStringLiteral("FISNO"), QStringLiteral("TUTAR"), QStringLiteral("TOPLAM")});
        int n = 0;
        // Row n gets document Fn, so the same number fills both places in the expected text.
        for (const auto& [tutar, toplam] : d.satirlar) r.addRow({QStringLiteral("F%1").arg(++n), tutar, toplam});
        const QString hata = finance::yaslandirmaToplamKontrolu(r);
        if (d.hataliSatir == 0) {
            EXPECT_EQ(hata, QString()) << d.ad;
        } else {
            EXPECT_TRUE(hata.contains(QStringLiteral("%1. satır (belge F%1)").arg(d.hataliSatir))) << d.ad << ": "
                                                                                                   << hata.toStdString();
        }
    }
    // The full message, with both amounts in Turkish format: what the total should be (250,10) and
    // what was found (250,11).
    db::RowSet r({QStringLiteral("FISNO"), QStringLiteral("TUTAR"), QStringLiteral("TOPLAM")});
    r.addRow({QStringLiteral("F7"), 250.1, 250.11});
    EXPECT_EQ(finance::yaslandirmaToplamKontrolu(r),
              QStringLiteral("Yaşlandırma toplamları tutmuyor: 1. satır (belge F7) için toplam 250,10 olmalı, 250,11 "
                             "bulundu. Rapor hazırlanmadı."));
}

// ------------------------------------------------------------ printable report

TEST_F(Yaslandirma, ReportShowsTheConditionToSalesmenOnlyAndTheLastRunningTotal)
{
    // A1's real rows are replaced by two with amounts 100 and 200 and totals 1 100 and 1 200, so a
    // printed debt of 1 200 must come from the last running total, while 300, the sum of the
    // amounts, must not appear.
    finance::YaslandirmaVerisi v = finance::yaslandirmaOku(ctx, QStringLiteral("A1"));
    // An opening carried into the running totals: the debt printed is the
    // procedure's last total, not a sum of the amounts.
    v.satirlar = db::RowSet(v.satirlar.columns());
    const int toplam = v.satirlar.columnIndex(QStringLiteral("TOPLAM"));
    const int tutar = v.satirlar.columnIndex(QStringLiteral("TUTAR"));
    for (double t : {100.0, 200.0}) {
        // The row is sized to every column; the columns not set stay null.
        QVector<QVariant> row(v.satirlar.columnCount());
        row[tutar] = t;
        row[toplam] = 1000 + t;
        v.satirlar.addRow(row);
    }
    const QDate gun(2026, 6, 15);
    // The salesman's report is given the condition code and the customer's report an empty one, so
    // only the first should print K1.
    const report::Layout plasiyer = finance::YaslandirmaReport(v, QStringLiteral("FİRMA"), v.kosulKodu, gun).layout();
    const report::Layout musteri = finance::YaslandirmaReport(v, QStringLiteral("FİRMA"), QString(), gun).layout();
    ASSERT_EQ(plasiyer.pages.size(), 1);
    const report::Page& p = plasiyer.pages[0];
    EXPECT_TRUE(p.hasText("Koşul :"));
    EXPECT_TRUE(p.hasText("K1"));
    EXPECT_FALSE(musteri.pages[0].hasText("K1"));
    EXPECT_EQ(p.textList().count("1.200,00"), 2);  // the last row and the debt under "Tutar"
    EXPECT_FALSE(p.hasText("300,00"));
    // The payment date and the rounded delay from A1's aging, 21.05.2026 and 25 days.
    EXPECT_TRUE(p.hasText("21.05.2026"));
    EXPECT_TRUE(p.hasText("25"));
    // The district is printed before the province.
    EXPECT_TRUE(p.hasText("BORNOVA / İZMİR"));
    EXPECT_TRUE(p.hasText("Sayfa 1 / 1"));
    // The file name is built from the account code and the report date, yyyyMMdd.
    EXPECT_EQ(finance::YaslandirmaReport(v, "F", {}, gun).fileName(), "Yaslandirma_A1_20260615.pdf");
}

TEST_F(Yaslandirma, NoDebtGivesTheMessageAndNoReport)
{
    // A2 has no debt, so a positive message is shown and no preview is run.
    finance::YaslandirmaRaporu(ctx, QStringLiteral("A2"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Müşterinin borcu bulunmamaktadır.");
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Positive);
    EXPECT_TRUE(dialogs.executed().isEmpty());
}

TEST_F(Yaslandirma, PreviewSavesThePdfUnderTheProposedNameWithTheCompanyAsAuthor)
{
    // The path handed back when the save prompt asks; the preview writes the PDF there.
    const QString yol = m_dir.filePath(QStringLiteral("yas.pdf"));
    dialogs.answerSaveFile(yol);
    // Inside the preview dialog, the save action is triggered and the dialog then rejected, so the
    // run returns.
    dialogs.answerExec([](QDialog& d) {
        d.findChild<QAction*>(QStringLiteral("actPdfKaydet"))->trigger();
        return int(QDialog::Rejected);
    });
    finance::YaslandirmaRaporu(ctx, QStringLiteral("A1"));
    EXPECT_EQ(dialogs.executed(), QStringList{"frmYaslandirmaOnizleme"});
    ASSERT_EQ(dialogs.filePrompts().size(), 1u);
    // The suggested name uses the real current date from QDate, not the database's fixed clock.
    EXPECT_EQ(dialogs.filePrompts()[0].suggestedName,
              QStringLiteral("Yaslandirma_A1_%1.pdf").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The document's information names the company as its author (UTF-16 in hexadecimal).
    QByteArray yazar = "/Author <FEFF";
    for (const QChar c : QStringLiteral("DENEME OTOMOTİV A.Ş."))
        yazar += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    EXPECT_TRUE(pdf.contains(yazar + '>'));
    EXPECT_TRUE(dialogs.messages().empty());
}

// A procedure whose running totals skip a row: nothing is previewed.
class YaslandirmaBozukToplam : public Yaslandirma {
protected:
    // Writes an ap_GetYaslandirma into the temporary folder and returns that folder, so the
    // fixture's SetUp builds the company database with it. Its PARAM lines declare the procedure's
    // parameters, and its rows give F2 a running total of 100 where 100 + 50 = 150.
    QStringList ekKlasorler() override
    {
        const QString klasor = m_dir.filePath(QStringLiteral("proc"));
        testsupport::writeProcedure(klasor, QStringLiteral("ap_GetYaslandirma"), QStringLiteral(R"SQL(-- PARAM @CARIKOD text
-- PARAM @GECIKMEGUN int out
-- PARAM @ODEMEVADE date out
-- PARAM @CARIISIM text out
-- PARAM @CARIADRES text out
-- PARAM @CARIL text out
-- PARAM @CARIILCE text out
-- PARAM @CARITEL text out
-- PARAM @CARIKOSULKOD text out
SELECT 'F1' AS FISNO, 'X' AS ACIKLAMA, '2026-05-01' AS VADE, 100.0 AS TUTAR, 0 AS ADAT, 45 AS GUN, 100.0 AS TOPLAM,
       '2026-04-01' AS TARIH
UNION ALL
SELECT 'F2', 'X', '2026-05-02', 50.0, 0, 44, 100.0, '2026-04-02';
)SQL"));
        return {klasor};
    }
};

TEST_F(YaslandirmaBozukToplam, TotalsThatDoNotAddUpStopThePreview)
{
    // The totals check stops the report before any preview or file prompt.
    finance::YaslandirmaRaporu(ctx, QStringLiteral("A1"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
        QStringLiteral("Yaşlandırma toplamları tutmuyor: 2. satır (belge F2) için toplam 150,00 olmalı, 100,00")));
    EXPECT_TRUE(dialogs.executed().isEmpty());
    EXPECT_TRUE(dialogs.filePrompts().empty());
}

// ------------------------------------------------------------ on-screen tab

TEST_F(Yaslandirma, GridColumnsPutTheLargestDelayUnderTheDaysColumn)
{
    // The grid's columns come from the report's grid layout.
    finance::YaslandirmaSayfasi s(ctx, shell::raporGridKolonlari(QStringLiteral("grdEkranYaslandirma")));
    // False, because A3's first row (F4) is not yet due.
    EXPECT_FALSE(s.YaslandirmaRaporu2(QStringLiteral("A3")));
    grid::DataGrid& g = s.grid();
    // The days footer shows 21, the larger delay of the two rows.
    EXPECT_EQ(g.footer().text(g.columnOf(QStringLiteral("gun"))), "21");
    // The amount footer is the sum 300 + 200, unformatted, while the cell below shows the
    // formatted "200,00".
    EXPECT_EQ(g.footer().text(g.columnOf(QStringLiteral("tutar"))), "500");
    EXPECT_EQ(g.gridModel().data(g.gridModel().index(1, g.columnOf(QStringLiteral("tutar")))).toString(), "200,00");
}

TEST_F(Yaslandirma, TabFillsTheBoxesAndAnswersWhetherTheFirstRowIsDue)
{
    finance::YaslandirmaSayfasi s(ctx, shell::raporGridKolonlari(QStringLiteral("grdEkranYaslandirma")));
    auto kutu = [&s](const char* ad) { return s.findChild<QLineEdit*>(QString::fromLatin1(ad))->text(); };
    // True, because A1's first row (F1) is due.
    EXPECT_TRUE(s.YaslandirmaRaporu2(QStringLiteral("A1")));
    EXPECT_EQ(kutu("edtYasKod"), "A1");
    EXPECT_EQ(kutu("edtYasUnvan"), "BİRİNCİ OTO");
    EXPECT_EQ(kutu("edtYasIl") + "|" + kutu("edtYasIlce"), "İZMİR|BORNOVA");
    // The account's extra fields are shown as AÇIK HESAP, P01 and KONTROL.
    EXPECT_EQ(kutu("edtYasOps") + "|" + kutu("edtYasMko") + "|" + kutu("edtYasVadeKontrol"), "AÇIK HESAP|P01|KONTROL");
    // The extra number 1234,5 is shown with grouping and two decimals.
    EXPECT_EQ(kutu("numYasVadeKontrol"), "1.234,50");
    EXPECT_EQ(kutu("numYasGecikmeGunu"), "25");
    EXPECT_EQ(kutu("edtYasOdemeVade"), "21.05.2026");
    EXPECT_EQ(s.grid().model()->rowCount(), 2);

    // No debt: false, and what the tab shows stays as it was.
    EXPECT_FALSE(s.YaslandirmaRaporu2(QStringLiteral("A2")));
    EXPECT_EQ(kutu("edtYasKod"), "A1");
    EXPECT_EQ(s.grid().model()->rowCount(), 2);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Yaslandirma, DueRowsAreRedAndARowTheRuleCannotReadIsPlainAndLoggedOnce)
{
    finance::YaslandirmaSayfasi s(ctx, shell::raporGridKolonlari(QStringLiteral("grdEkranYaslandirma")));
    s.YaslandirmaRaporu2(QStringLiteral("A1"));
    grid::GridModel& m = s.grid().gridModel();
    // F1 is due, so its row takes the due style; F2, not yet due, stays white.
    EXPECT_EQ(m.cellStyle(m.index(0, 0)).background, finance::kStyleVade);
    EXPECT_EQ(m.cellStyle(m.index(1, 0)).background, QColor(Qt::white));

    // A captureless lambda is needed to convert to QtMessageHandler, so the count lives in a
    // static, reset here because a static keeps its value between runs.
    static int uyarilar = 0;
    uyarilar = 0;
    const QtMessageHandler onceki = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString&) {
        if (t == QtWarningMsg) ++uyarilar;
    });
    // A model that has only tarih and tutar, without the columns the colouring reads.
    db::RowSet r({QStringLiteral("tarih"), QStringLiteral("tutar")});
    r.addRow({QStringLiteral("2026-01-01"), 1.0});
    r.addRow({QStringLiteral("2026-01-02"), 2.0});
    db::RowSetModel eksik;
    eksik.setRowSet(r);
    s.grid().setSourceModel(&eksik);
    // Both rows are styled twice, four calls in all, yet exactly one warning is expected, and no
    // row gets a background.
    for (int i = 0; i < 2; ++i)
        for (int satir = 0; satir < 2; ++satir) EXPECT_FALSE(s.satirStili(s.grid().gridModel().row(satir)).background);
    // The earlier handler is put back before the asserts, so gtest's own output is not counted.
    qInstallMessageHandler(onceki);
    EXPECT_EQ(uyarilar, 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Yaslandirma, SpecialAgingForcesTheTabOnlyWhenTheFirstRowIsDue)
{
    struct Durum {
        const char* cari;
        bool ozel;
        bool gorunur;
        bool oneGelir;
    };
    // A1, whose first row is due, brings the finance page forward on the aging tab. A3 (not due)
    // and A2 (no debt) only make the tab visible, and without OzelYaslandirma it stays hidden.
    for (const Durum& d : {Durum{"A1", true, true, true}, Durum{"A3", true, true, false},
                           Durum{"A2", true, true, false}, Durum{"A1", false, false, false}}) {
        // A new window for each case, while ctx is shared, so each case sets the setting and the
        // customer itself.
        Pencere w(ctx);
        finance::yaslandirmaEkranlariniYerlestir(w, shell::raporGridKolonlari(QStringLiteral("grdEkranYaslandirma")));
        // Looks up pgcFinans inside the finance page placed on the window.
        QTabWidget* pgc = shell::altSayfaKontrolu(w, QStringLiteral("tabFinans"), QStringLiteral("pgcFinans"));
        const int sira = pgc->indexOf(pgc->findChild<QWidget*>(QStringLiteral("tabYaslandirma")));
        ASSERT_GE(sira, 0);
        // Placing alone leaves the aging tab hidden until yaslandirmaAcilisi decides.
        EXPECT_FALSE(pgc->isTabVisible(sira));
        ctx.properties->OzelYaslandirma = d.ozel;
        ctx.user->CariKodu = QString::fromLatin1(d.cari);
        finance::yaslandirmaAcilisi(w);
        EXPECT_EQ(pgc->isTabVisible(sira), d.gorunur) << d.cari;
        // onde holds the last page passed to showPage.
        EXPECT_EQ(w.onde == w.page(QStringLiteral("tabFinans")), d.oneGelir) << d.cari;
        if (d.oneGelir) EXPECT_EQ(pgc->currentIndex(), sira);
    }
}

TEST_F(Yaslandirma, EachShowingOfTheTabRefreshesItForTheCurrentCustomer)
{
    Pencere w(ctx);
    finance::yaslandirmaEkranlariniYerlestir(w, shell::raporGridKolonlari(QStringLiteral("grdEkranYaslandirma")));
    QTabWidget* pgc = shell::altSayfaKontrolu(w, QStringLiteral("tabFinans"), QStringLiteral("pgcFinans"));
    QWidget* sekme = pgc->findChild<QWidget*>(QStringLiteral("tabYaslandirma"));
    // An extra tab is made current first, so that selecting the aging tab is a real change of tab.
    auto* bos = new QWidget(pgc);
    pgc->insertTab(0, bos, QStringLiteral("Başka"));
    pgc->setCurrentWidget(bos);
    pgc->setTabVisible(pgc->indexOf(sekme), true);
    w.pencere.resize(900, 600);
    // The window is shown and sized before the tab switches.
    w.pencere.show();
    auto* kod = sekme->findChild<QLineEdit*>(QStringLiteral("edtYasKod"));
    pgc->setCurrentWidget(sekme);
    EXPECT_EQ(kod->text(), "A1");
    pgc->setCurrentWidget(bos);
    // The customer changes while another tab is current; selecting the aging tab again reloads it
    // for A3.
    ctx.user->CariKodu = QStringLiteral("A3");
    pgc->setCurrentWidget(sekme);
    EXPECT_EQ(kod->text(), "A3");
}

TEST_F(Yaslandirma, AgingButtonFollowsItsPermissionAndPrintsTheCurrentCustomer)
{
    Pencere w(ctx);
    finance::yaslandirmaEkranlariniYerlestir(w, shell::raporGridKolonlari(QStringLiteral("grdEkranYaslandirma")));
    // Placed again: still one button.
    finance::yaslandirmaEkranlariniYerlestir(w, {});
    const auto dugmeler = w.pencere.findChildren<QPushButton*>(QStringLiteral("btnYaslandirmaHesapla"));
    ASSERT_EQ(dugmeler.size(), 1);
    ctx.user->CariKodu = QStringLiteral("A2");
    // The button prints for the customer current at the click: A2 has no debt, so only the message
    // appears.
    dugmeler[0]->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Müşterinin borcu bulunmamaktadır."});

    ctx.properties->OzelYaslandirma = false;
    // With the special aging off and no viewing permission, yaslandirmaAcilisi hides the button.
    ctx.yetkiler.YASLANDIRMA_GORME = false;
    finance::yaslandirmaAcilisi(w);
    EXPECT_TRUE(dugmeler[0]->isHidden());
}

// ------------------------------------------------------------ region list

TEST_F(Yaslandirma, RegionListReloadsForTheSalesmanOrNullAndOnlyAfterLogin)
{
    Pencere w(ctx);
    finance::BolgeYaslandirmaSayfasi* s = finance::BolgeYaslandirmaSayfasi::yerlestir(w);
    ASSERT_NE(s, nullptr);
    // Placing again returns the same page instead of making another.
    EXPECT_EQ(finance::BolgeYaslandirmaSayfasi::yerlestir(w), s);
    const QString sql = QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU");

    // Before login, refreshing sends nothing.
    ctx.GirisYapildi = false;
    s->btnYaslandirmaYenileClick();
    EXPECT_LT(testsupport::findTraced(ctx.company->trace(), sql), 0);

    ctx.GirisYapildi = true;
    s->btnYaslandirmaYenileClick();
    // A user who is not a salesman sends a NULL code and gets all three customer accounts.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), sql, {{"PLASIYERKODU", QVariant()}}));
    EXPECT_EQ(s->grid().model()->rowCount(), 3);

    plasiyer(QStringLiteral("P01"));
    // The trace is cleared so the earlier NULL call cannot match.
    ctx.company->trace().clear();
    s->findChild<QPushButton*>(QStringLiteral("btnYaslandirmaYenile"))->click();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), sql, {{"PLASIYERKODU", QStringLiteral("P01")}}));
    grid::DataGrid& g = s->grid();
    ASSERT_EQ(g.model()->rowCount(), 2);
    // The sums over A1 and A3: 750,10 + 500 = 1 250,10, and for S1 250,10 + 300 = 550,10.
    EXPECT_EQ(g.footer().text(g.columnOf(QStringLiteral("BAKIYE"))), "1.250,10");
    EXPECT_EQ(g.footer().text(g.columnOf(QStringLiteral("S1"))), "550,10");

    // Typing in a column moves to the first row that starts with the text.
    g.setCurrentIndex(g.model()->index(0, g.columnOf(QStringLiteral("IL"))));
    ASSERT_EQ(s->seciliCari(), "A1");
    // Starting from A1 (İZMİR) in the province column, typing "bur" moves to A3, whose province is
    // BURSA.
    QTest::keyClicks(&g, QStringLiteral("bur"));
    EXPECT_EQ(s->seciliCari(), "A3");

    // The menu's aging is for the selected row's customer.
    QString istenen;
    // The hook receives the code of the customer the menu acts on; here it records the code
    // instead of showing the aging.
    s->YaslandirmaGoster = [&istenen](const QString& kod) { istenen = kod; };
    s->menu().findChild<QAction*>(QStringLiteral("mmYalandrmaGster"))->trigger();
    EXPECT_EQ(istenen, "A3");
}

}  // namespace
