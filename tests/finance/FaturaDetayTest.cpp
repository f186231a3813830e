// The invoice detail: the rules behind it, the window on the demo
// databases (header, lines, totals, e-document, printout, cargo page) and
// its place behind the account statement.
#include "finance/FaturaDetay.h"

#include "finance/CariHareketSayfasi.h"
#include "finance/TFrmFaturaDetay.h"
#include "finance/TfrmKargoNerede.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/web/Tarayici.h"
#include "shell/AmountInWords.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/AyarlarTablosu.h"
#include "shell/InstallationDefaults.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include "support/SayfaPenceresi.h"
#include "support/DemoUsers.h"
#include "support/SahteTarayici.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TinyHttpServer.h"
#include "support/TraceAssert.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

using finance::TFrmFaturaDetay;

TEST(FaturaKurallari, LinesAreAskedForByTheDocumentsKind)
{
    const struct {
        const char* ftirsip;
        const char* gc;
        const char* bg;
    } durumlar[] = {
        {"1", "C", "F"}, {"2", "G", "F"}, {"3", "C", "I"}, {"4", "G", "I"}, {"6", "", ""}, {"", "", ""}, {"11", "", ""},
    };
    // Kinds 1 to 4 choose between C and G and between F and I: 1 gives C/F, 2 G/F, 3 C/I and 4
    // G/I. Any other kind, the empty one included, leaves both empty.
    for (const auto& d : durumlar) {
        const finance::FaturaSatirSecimi s = finance::faturaSatirSecimi(QString::fromLatin1(d.ftirsip));
        EXPECT_EQ(s.gcKod, QString::fromLatin1(d.gc)) << d.ftirsip;
        EXPECT_EQ(s.bgTip, QString::fromLatin1(d.bg)) << d.ftirsip;
    }
}

TEST(FaturaKurallari, CargoPageAsksForTheLastSixCharactersWithEncodedValues)
{
    // The cargo number is the last six characters once surrounding spaces are cut, so " IRS0000777
    // " gives "000777". A shorter number stays whole and an empty one stays empty.
    const std::pair<const char*, const char*> numaralar[] = {
        {"F00000000012345", "012345"}, {"123456", "123456"}, {"A12", "A12"}, {" IRS0000777 ", "000777"}, {"", ""}};
    for (const auto& [belge, kargo] : numaralar)
        EXPECT_EQ(finance::kargoNumarasi(QString::fromLatin1(belge)), QString::fromLatin1(kargo)) << belge;

    // A number with "&" or "#" stays one value of its key.
    const QUrl u = finance::kargoTakipAdresi(QStringLiteral("https://kargo.example.com/takip"), QStringLiteral("A&B#1"),
                                             QStringLiteral("123456789"));
    ASSERT_TRUE(u.isValid());
    // The document number becomes the txtSiparisNo value and the customer number the musterino
    // value, with "&" and "#" percent-encoded.
    EXPECT_EQ(u.toString(QUrl::FullyEncoded),
              QStringLiteral("https://kargo.example.com/takip?txtSiparisNo=A%26B%231&musterino=123456789"));
    const QUrlQuery q(u);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("txtSiparisNo"), QUrl::FullyDecoded), QStringLiteral("A&B#1"));
    // Exactly two query items, so "&" did not split the number into another key.
    EXPECT_EQ(q.queryItems().size(), 2);
    // Only a web page is asked.
    for (const char* sayfa : {"file:///tmp/takip.html", "javascript:alert(1)", "kargo.example.com/takip", ""})
        EXPECT_FALSE(finance::kargoTakipAdresi(QString::fromLatin1(sayfa), QStringLiteral("1"), QStringLiteral("2"))
                         .isValid())
            << sayfa;
}

// A window with the pages the finance screens use, as they see their host.
class Pencere : public testsupport::SayfaPenceresi {
public:
    // Passes the three tab pages the finance screens place themselves on.
    explicit Pencere(shell::AppContext& ctx) : SayfaPenceresi(ctx, {"tabArama", "tabFinans", "tabSatisDestek"}) {}
};

// Each test gets a fresh context on a test company database, with settings from an ini file in a
// temporary folder and dealer 120 as the user.
class FaturaDetayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context is built on the scripted dialogs, so messages and dialog runs go to them and
        // not to the screen.
        ctx = std::make_unique<shell::AppContext>(dialogs);
        ctx->properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(iniDir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx->company = db.company();
        // Settings are read after the properties exist, from the company's settings table.
        shell::ayarlariOku(*ctx->properties, db::Query(*ctx->company, QStringLiteral("select * from tb_ayarlar")).open());
        ctx->user = std::make_shared<data::TProgramUser>();
        testsupport::demoBayi(*ctx->user, QStringLiteral("120"), 1);
    }

    // Runs a query on the company database and returns its rows.
    db::RowSet sorgu(const QString& sql) { return db::Query(*ctx->company, sql).open(); }
    // Runs a statement that returns no rows.
    void yap(const QString& sql) { db::Query(*ctx->company, sql).exec(); }
    // Date part of the first row's TARIH.
    QDate tarihi(const db::RowSet& r) { return r.value(0, QStringLiteral("TARIH")).toDateTime().date(); }

    // Dealer 120's latest sales invoice (an e-document that went by cargo).
    db::RowSet sonFatura()
    {
        // Takes the latest invoice by date, then by insert key within the same day; only kind '1'
        // is searched.
        return sorgu(QStringLiteral("SELECT FATIRS_NO, TARIH, GENELTOPLAM, KDV, BRUTTUTAR, FATKALEM_ADEDI, EBELGE_UUID "
                                    "FROM TBLFATUIRS WHERE CARI_KODU = '120' AND FTIRSIP = '1' "
                                    "ORDER BY TARIH DESC, INCKEYNO DESC LIMIT 1"));
    }

    // Opens the detail window: number, account and date are set before FormShow, which loads the
    // document. Opening an address only records the fully encoded URL in acilan, so no browser
    // starts.
    std::unique_ptr<TFrmFaturaDetay> ac(const QString& no, const QString& cari, const QDate& tarih)
    {
        auto f = std::make_unique<TFrmFaturaDetay>(*ctx);
        f->FaturaNo = no;
        f->CariKodu = cari;
        f->fTarih = tarih;
        f->setMusteriAdi(QStringLiteral("AKYOL OTOMOTİV"));
        f->setEBelgePortali(QStringLiteral("https://ebelge.example.com"));
        f->adresAc = [this](const QUrl& u) { acilan << u.toString(QUrl::FullyEncoded); };
        f->FormShow();
        return f;
    }
    // Text of the named edit box in the window.
    QString kutu(TFrmFaturaDetay& f, const char* ad) { return f.findChild<QLineEdit*>(QLatin1String(ad))->text(); }
    bool eBelgeGorunur(TFrmFaturaDetay& f)
    {
        // isHidden is used because the window is never shown, and isVisible is false for every
        // child of an unshown window.
        return !f.findChild<QPushButton*>(QStringLiteral("btnEBelge"))->isHidden();
    }

    // Declared before ctx. Members are destroyed in reverse order, so the context goes before the
    // dialogs and the database it refers to.
    ScriptedDialogs dialogs;
    QTemporaryDir iniDir;
    testsupport::TestDatabase db;
    std::unique_ptr<shell::AppContext> ctx;
    // Addresses the window asked to open, in order.
    QStringList acilan;
};

TEST_F(FaturaDetayTest, InvoiceShowsHeaderLinesTotalsAndExtraTexts)
{
    const db::RowSet fat = sonFatura();
    ASSERT_FALSE(fat.isEmpty());
    const QString no = fat.text(0, QStringLiteral("FATIRS_NO"));
    // One line's first discount, to see it come back in percent.
    db::Query(*ctx->company, QStringLiteral("UPDATE TBLSTHAR SET STHAR_SATISK = 12.5 WHERE INCKEYNO = (SELECT "
                                            "MIN(INCKEYNO) FROM TBLSTHAR WHERE FISNO = :NO AND STHAR_FTIRSIP = '1')"))
        .bindText(QStringLiteral("NO"), no)
        .exec();
    // Clearing the trace leaves only the statements the window sends.
    ctx->company->trace().clear();

    auto f = ac(no, QStringLiteral("120"), tarihi(fat));
    ASSERT_FALSE(f->baslik().isEmpty());
    EXPECT_EQ(kutu(*f, "edtNumara"), no);
    EXPECT_EQ(kutu(*f, "edtCariKod"), QStringLiteral("120"));
    EXPECT_EQ(kutu(*f, "edtCariIsim"), QStringLiteral("AKYOL OTOMOTİV"));
    EXPECT_EQ(kutu(*f, "edtTarih"), tarihi(fat).toString(QStringLiteral("dd.MM.yyyy")));
    // The sub-total is the grand total less VAT, in the same number format as the statement.
    const double genel = fat.toDouble(0, QStringLiteral("GENELTOPLAM"));
    const double kdv = fat.toDouble(0, QStringLiteral("KDV"));
    EXPECT_EQ(kutu(*f, "edtAraToplam"), grid::formatNumber(genel - kdv, QStringLiteral(",0.00;-,0.00")));
    EXPECT_EQ(kutu(*f, "lblGenelToplam"), grid::formatNumber(genel, QStringLiteral(",0.00;-,0.00")));
    // The quantity box shows the line count stored in the header.
    EXPECT_EQ(kutu(*f, "lblTopMik"), fat.text(0, QStringLiteral("FATKALEM_ADEDI")));
    EXPECT_FALSE(kutu(*f, "edtKosulKodu").isEmpty());
    EXPECT_EQ(kutu(*f, "edtBakiyeTakip"), QStringLiteral("BVAR"));
    EXPECT_EQ(kutu(*f, "edtKargo"), QStringLiteral("ANLAŞMALI KARGO"));

    // The lines of the invoice, asked for as goods out on an invoice, with
    // the first discount in percent.
    EXPECT_EQ(f->gcKod(), QStringLiteral("C"));
    EXPECT_EQ(f->bgTip(), QStringLiteral("F"));
    // The lines come from one stored procedure call with the account, the kind, the C/F selection,
    // the number and branch code 0.
    EXPECT_TRUE(testsupport::wasSent(ctx->company->trace(),
                                     QStringLiteral("EXEC ap_FaturaDetay :CARIKOD,:FTIRSIP,:GCKOD,:BGTIP,:FATIRSNO,:SUBEKODU"),
                                     {{"CARIKOD", QStringLiteral("120")},
                                      {"FTIRSIP", QStringLiteral("1")},
                                      {"GCKOD", QStringLiteral("C")},
                                      {"BGTIP", QStringLiteral("F")},
                                      {"FATIRSNO", no},
                                      {"SUBEKODU", 0}}));
    const db::RowSet satir = f->satirlar();
    EXPECT_EQ(satir.rowCount(), fat.toInt(0, QStringLiteral("FATKALEM_ADEDI")));
    ASSERT_GT(satir.rowCount(), 0);
    EXPECT_NEAR(satir.toDouble(0, QStringLiteral("ISK1")), 12.5, 1e-9);
    EXPECT_FALSE(satir.text(0, QStringLiteral("STOK_ADI")).isEmpty());
    double net = 0;
    for (int r = 0; r < satir.rowCount(); ++r) net += satir.toDouble(r, QStringLiteral("NETTUTAR"));
    // Each line's net amount may be rounded, so the sum may be off by one kuruş per line plus one.
    EXPECT_NEAR(net, genel - kdv, 0.01 * (satir.rowCount() + 1));
    const QModelIndex isk1 = f->grid().model()->index(0, f->grid().columnOf(QStringLiteral("ISK1")));
    // The grid shows the 12,5 discount with two decimals and a decimal comma.
    EXPECT_EQ(isk1.data().toString(), QStringLiteral("12,50"));

    // "Kopyala" puts the focused cell on the clipboard.
    f->grid().setCurrentIndex(isk1);
    // Copies the cell's displayed text, not the stored value.
    f->mmBABSClick();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12,50"));

    // Its e-document opens at the portal.
    ASSERT_TRUE(eBelgeGorunur(*f));
    f->btnEBelgeClick();
    // Exactly one address opens: the portal's home page with a customer id and the document's
    // uuid.
    ASSERT_EQ(acilan.size(), 1);
    const QUrlQuery q{QUrl(acilan[0])};
    EXPECT_TRUE(acilan[0].startsWith(QStringLiteral("https://ebelge.example.com/home/index?MusteriId=")));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("uuid")), fat.text(0, QStringLiteral("EBELGE_UUID")));
}

TEST_F(FaturaDetayTest, DocumentNotFoundLeavesTheWindowEmptyWithoutAMessage)
{
    const db::RowSet fat = sonFatura();
    ASSERT_FALSE(fat.isEmpty());
    const QString no = fat.text(0, QStringLiteral("FATIRS_NO"));
    // The same invoice is looked for a day later, under another account, and by a number that does
    // not exist. None of these may match.
    const struct {
        QString no, cari;
        QDate tarih;
    } durumlar[] = {
        {no, QStringLiteral("120"), tarihi(fat).addDays(1)},
        {no, QStringLiteral("121"), tarihi(fat)},
        {QStringLiteral("YOK000000000001"), QStringLiteral("120"), tarihi(fat)},
    };
    for (const auto& d : durumlar) {
        auto f = ac(d.no, d.cari, d.tarih);
        EXPECT_TRUE(f->baslik().isEmpty()) << d.cari.toStdString();
        EXPECT_EQ(f->satirlar().rowCount(), 0);
        EXPECT_TRUE(kutu(*f, "edtNumara").isEmpty());
        EXPECT_TRUE(kutu(*f, "edtAraToplam").isEmpty());
        // With no document the e-document button stays hidden, and clicking it anyway opens
        // nothing.
        EXPECT_FALSE(eBelgeGorunur(*f));
        f->btnEBelgeClick();
    }
    // Not finding the document raises no message.
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(acilan.isEmpty());
}

TEST_F(FaturaDetayTest, DispatchNoteLinesAreAskedAsSuchAndItsEDocumentButtonDoesNothing)
{
    // A dispatch note of dealer 120 that carries an e-document id.
    const db::RowSet irs = sorgu(QStringLiteral("SELECT FATIRS_NO, TARIH FROM TBLFATUIRS WHERE CARI_KODU = '120' "
                                                "AND FTIRSIP = '3' ORDER BY INCKEYNO LIMIT 1"));
    ASSERT_FALSE(irs.isEmpty());
    const QString no = irs.text(0, QStringLiteral("FATIRS_NO"));
    // Gives the dispatch note an e-document id, so the button shows and its click can be tested.
    db::Query(*ctx->company, QStringLiteral("UPDATE TBLFATUIRS SET EBELGE_UUID = 'e-irs-1' WHERE FTIRSIP = '3' AND "
                                            "FATIRS_NO = :NO"))
        .bindText(QStringLiteral("NO"), no)
        .exec();

    auto f = ac(no, QStringLiteral("120"), tarihi(irs));
    EXPECT_EQ(f->gcKod(), QStringLiteral("C"));
    EXPECT_EQ(f->bgTip(), QStringLiteral("I"));
    EXPECT_GT(f->satirlar().rowCount(), 0);
    EXPECT_TRUE(eBelgeGorunur(*f));
    f->btnEBelgeClick();
    // The button is shown, yet clicking it opens nothing for a dispatch note.
    EXPECT_TRUE(acilan.isEmpty());
}

TEST_F(FaturaDetayTest, NumberAndCustomerAreBoundWhole)
{
    // Two customers whose codes agree in their first fifteen characters,
    // each with an invoice of the same number and day.
    yap(QStringLiteral(
        "INSERT INTO tb_carisabit (cari_kod, CARI_ISIM) VALUES ('BAYI-ISTANBUL-0', 'KISA'), ('BAYI-ISTANBUL-01', 'UZUN')"));
    yap(QStringLiteral(
        "INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, GENELTOPLAM) VALUES "
        "('1', 'F0000000000001X', 'BAYI-ISTANBUL-0', '2026-01-05 00:00:00.000', 100), "
        "('1', 'F0000000000001XY', 'BAYI-ISTANBUL-01', '2026-01-05 00:00:00.000', 250)"));
    ctx->company->trace().clear();
    auto f = ac(QStringLiteral("F0000000000001XY"), QStringLiteral("BAYI-ISTANBUL-01"), QDate(2026, 1, 5));
    ASSERT_FALSE(f->baslik().isEmpty());
    EXPECT_EQ(kutu(*f, "edtCariKod"), QStringLiteral("BAYI-ISTANBUL-01"));
    // 250,00 is the longer customer's invoice total.
    EXPECT_EQ(kutu(*f, "edtGenelToplam"), QStringLiteral("250,00"));
    // The header query must be the one that binds number, account and date as named parameters and
    // joins the account card for name, address and e-document flag.
    const int i = testsupport::findTraced(ctx->company->trace(),
                                          QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,"
                                                         "TB_CARISABIT.ADRES1,TB_CARISABIT.IL,dbo.af_EBelge(FATIRS_NO,"
                                                         "TB_CARISABIT.CARI_KOD) as EBELGEMI, TB_CARISABIT.ILCE,"
                                                         "dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,"
                                                         "TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT WHERE "
                                                         "TB_CARISABIT.CARI_KOD = TBLFATUIRS.CARI_KODU AND "
                                                         "FATIRS_NO=:NO AND CARI_KODU=:KOD AND TARIH =:TARIH"));
    EXPECT_GE(i, 0);
}

TEST_F(FaturaDetayTest, PrintoutWritesTheGrandTotalInWords)
{
    const db::RowSet fat = sonFatura();
    ASSERT_FALSE(fat.isEmpty());
    auto f = ac(fat.text(0, QStringLiteral("FATIRS_NO")), QStringLiteral("120"), tarihi(fat));
    const double genel = fat.toDouble(0, QStringLiteral("GENELTOPLAM"));
    // The printout shows "YALNIZ : " followed by the grand total in words, as lira and kuruş.
    const QString yazi = QStringLiteral("YALNIZ : ") + shell::amountInWords(shell::AmountForm::LiraAndKurus, genel);
    // The prefix alone has nine characters, so this requires the words to be there.
    ASSERT_GT(yazi.size(), 12);

    const report::Report r = f->rapor();
    const report::Layout l = r.layout();
    ASSERT_FALSE(l.pages.isEmpty());
    const report::Page& son = l.pages.back();
    // On failure, every text on the page is printed, joined with "|".
    EXPECT_TRUE(son.hasText(yazi)) << son.textList().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(son.hasText(QStringLiteral("GENEL TOPLAM")));
    EXPECT_TRUE(son.hasText(grid::formatNumber(genel, QStringLiteral(",0.00;-,0.00"))));
    // Fixed text printed on the last page.
    EXPECT_TRUE(son.hasText(QStringLiteral("P09-FROI")));
    EXPECT_TRUE(l.pages.front().hasText(fat.text(0, QStringLiteral("FATIRS_NO"))));
    // The first page's counter uses the real page count.
    EXPECT_TRUE(l.pages.front().hasText(QStringLiteral("Sayfa 1 / %1").arg(l.pages.size())));
    // Every line's stock code appears on the first page.
    for (int i = 0; i < f->satirlar().rowCount(); ++i)
        EXPECT_TRUE(l.pages.front().hasText(f->satirlar().text(i, QStringLiteral("STOK_KODU"))) << i);

    QTemporaryDir dir;
    const QString yol = dir.filePath(r.fileName());
    report::writePdf(r, yol);
    QFile pdf(yol);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray icerik = pdf.readAll();
    EXPECT_TRUE(icerik.startsWith("%PDF"));
    EXPECT_TRUE(icerik.trimmed().endsWith("%%EOF"));

    // "Basım Yap" previews that report.
    dialogs.answerExec(QDialog::Rejected);
    // The rejected preview closes without printing; the run is recorded under the report's name.
    f->btnBasimClick();
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("FaturaReport")});
}

// The statement's invoice movements open the window; the cargo window gets
// the installation's page with the last six characters of the number.
TEST_F(FaturaDetayTest, StatementOpensTheInvoiceAndItsCargoWindow)
{
    // A fake browser that records each URL it is asked to load instead of loading it.
    testsupport::SahteTarayici sahte;
    Pencere host(*ctx);
    // Places the finance screens, the statement among them, into the host's pages.
    finance::faturaEkranlariniYerlestir(host);
    auto* ekstre = host.pencere.findChild<finance::CariHareketSayfasi*>();
    ASSERT_NE(ekstre, nullptr);
    ekstre->btnCariHesapClick();
    const db::RowSet& h = ekstre->hareketler();
    // Scans backwards from the last row and stops at the first B movement, so the latest invoice
    // row is taken.
    int satir = -1;
    for (int r = h.rowCount() - 1; r >= 0 && satir < 0; --r)
        if (h.text(r, QStringLiteral("HAREKET_TURU")) == u"B") satir = r;
    ASSERT_GE(satir, 0);
    const QString no = h.text(satir, QStringLiteral("BELGE_NO"));

    QString numara, isim;
    // Runs when the statement opens the detail window. It reads the number and name shown and
    // gives the window a cargo page and customer number. It then opens the cargo window with show
    // rather than exec, so the answer does not block.
    dialogs.answerExec([&](QDialog& d) {
        auto& f = dynamic_cast<TFrmFaturaDetay&>(d);
        numara = f.findChild<QLineEdit*>(QStringLiteral("edtNumara"))->text();
        isim = f.findChild<QLineEdit*>(QStringLiteral("edtCariIsim"))->text();
        f.setKargo(QStringLiteral("https://kargo.example.com/takip"), QStringLiteral("123456789"));
        f.pencereAc = [](QDialog& k) { k.show(); };
        f.btnKargoNeredeClick();
        return int(QDialog::Accepted);
    });
    // A double click on the document number column opens the invoice.
    ekstre->grdCarihareketViewCellDblClick(satir, QStringLiteral("BELGE_NO"));
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("TFrmFaturaDetay")});
    EXPECT_EQ(numara, no);
    EXPECT_EQ(isim, QStringLiteral("AKYOL OTOMOTİV"));
    ASSERT_EQ(sahte.yuklenen.size(), 1);
    EXPECT_EQ(sahte.yuklenen[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://kargo.example.com/takip?txtSiparisNo=%1&musterino=123456789").arg(no.right(6)));
}

// The one test with the real engine: the cargo window, its page pointed at a
// local server through the installation's values, loads it on showing.
TEST(KargoNerede, LoadsTheInstallationsTrackingPage)
{
    testsupport::TinyHttpServer sunucu;
    // Port 0 means the local server did not start.
    ASSERT_NE(sunucu.port(), 0);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Ayarlar.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An ini file whose installation section points the cargo page at the local server and
        // gives a customer number, with Windows line ends.
        f.write("[Kurulum]\r\nKargoTakipAdresi=" + sunucu.url("/takip").toUtf8() + "\r\nKargoMusteriNo=987654321\r\n");
    }
    const shell::InstallationSettings k = shell::InstallationSettings::fromIni(shell::AyarlarIni(ini));
    EXPECT_EQ(k.kargoMusteriNo, QStringLiteral("987654321"));

    // Sets up the web cache before the window and its browser are created.
    web::TWebCache::kur();
    finance::TfrmKargoNerede w;
    // "F00000000004711" gives "004711".
    w.fKargoNo = finance::kargoNumarasi(QStringLiteral("F00000000004711"));
    w.setAdres(finance::kargoTakipAdresi(k.kargoTakipAdresi, w.fKargoNo, k.kargoMusteriNo));
    // The window opens at a fixed size.
    EXPECT_EQ(w.size(), QSize(792, 573));
    QSignalSpy yuklendi(&w.tarayici(), &web::Tarayici::yuklendi);
    w.show();
    // Waits up to 30 seconds for the first load signal; its first argument tells whether the page
    // loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return yuklendi.count() > 0; }, 30000));
    EXPECT_TRUE(yuklendi.at(0).at(0).toBool());
    // The server must have been asked for the path with both query values.
    EXPECT_TRUE(sunucu.paths().contains("/takip?txtSiparisNo=004711&musterino=987654321")) << sunucu.paths().size();
}

}  // namespace
