/*
 * Exercises orders::SiparisEkle and the TfrmSiparisEkle dialog on a fresh demo database: basket
 * look-ups on the shared TStokBilgi record, the checks made before the dialog opens, the quantity,
 * discount and price rules applied when the add button is pressed, and how the form lays itself
 * out from the search grid and the user's switches. The fixture logs in as dealer 120 at terminal
 * 2 and picks a product with a list price, no warning and no basket row, with minimum and case
 * size reset to 1. ScriptedDialogs records every message and confirmation and answers them, and
 * each dialog exec, from answers queued before ekle runs; an exec handler drives the live dialog
 * with typed keys and clicks. Results are read back from tb_sepet, and the SQL sent is checked
 * through the company connection's trace.
 */
#include "orders/basket/SiparisEkle.h"
#include "orders/basket/TfrmSiparisEkle.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/StokBilgi.h"
#include "data/ProgramUser.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"
#include "frame/TfrmListeMain.h"

#include "support/BadInput.h"
#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sqlite3.h>

using orders::TfrmSiparisEkle;

namespace {

// Statement texts the product code sends for the basket look-up, insert and update; tests search
// the trace for them, so they change only together with the code that sends them.
const QString kSepetKotrol = QStringLiteral(
    "SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu "
    "and cari_kodu=:cari_kodu");
const QString kSepetInsert = QStringLiteral(
    "insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,"
    "OZELFIYAT) values (:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,"
    ":sp_not,:OZELFIYAT)");
const QString kSepetUpdate = QStringLiteral(
    "update tb_sepet set miktar=:miktar, cep_isk=:cep_isk, plasiyermi=:plasiyermi, plasiyer_kodu=:plasiyer_kodu, "
    "terminal_no=:terminal_no, kayit_id=:kayit_id, sp_not =:sp_not, OZELFIYAT =:OZELFIYAT where inckeyno =:inckeyno");
// Refusal messages of the add button, compared as exact texts.
const QString kMinimumMesaji = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
const QString kMiktarMesaji = QStringLiteral("Miktar en fazla 1.000.000 olan bir tam sayı olmalıdır.");

// Same lookup as a widget by object name: a missing widget records a non-fatal failure naming it
// and returns nullptr.
template <typename T>
T* bul(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Types into a field the way a user does: select all, type, leave it.
void yaz(QWidget* field, const QString& text)
{
    // Ctrl+A selects the old text so the typed text replaces it rather than being appended to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    // The FocusOut is what ends editing: for example numFiyat is only recalculated after numCepIsk
    // has been left.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Types text with letters QTest has no key for (Turkish letters).
void metinYaz(QWidget* field, const QString& text)
{
    // Each character goes as a KeyPress with Key_unknown carrying the character as its text, which
    // a line edit inserts like any typed key; limits such as a maximum length therefore apply as
    // they would for a user, as the 35-character note cut shows.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
}

void miktarYaz(QDialog& d, const QString& miktar)
{
    auto* m = bul<QLineEdit>(d, "numMiktar");
    // clear then key clicks, so the field's input rules see each key and drop refused ones: "7,5"
    // typed ends as "75".
    m->clear();
    QTest::keyClicks(m, miktar);
}

void ekleTikla(QDialog& d)
{
    bul<QPushButton>(d, "btnSepeteEkle")->click();
}

// A dialog answer: type the quantity and press "Sepete Ekle".
ScriptedDialogs::ExecHandler miktarla(const QString& miktar)
{
    // Shows the dialog so visibility and focus checks work, then returns its result, which is
    // Accepted only when the add button closed it.
    return [miktar](QDialog& d) {
        d.show();
        miktarYaz(d, miktar);
        ekleTikla(d);
        return d.result();
    };
}

// Share of the pixels of a widget's picture that are pure red.
double kirmiziPay(QWidget* w)
{
    // Counts pixels of the widget's grabbed picture that are exactly (255, 0, 0) and divides by
    // its area; for example 60 red pixels in a 10 x 10 grab give 0.6, and a widget of zero area
    // gives 0 instead of a division by zero.
    const QImage img = w->grab().toImage();
    int kirmizi = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(255, 0, 0))
                ++kirmizi;
    return img.width() * img.height() ? double(kirmizi) / (img.width() * img.height()) : 0;
}

// Dealer 120 at terminal 2 on a fresh demo database, with a product of the
// demo catalogue that has a list price, no warning and no basket row of any
// customer.
class SiparisEkleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Properties come from an Ayarlar.ini in this test's own temporary directory, so a setting
        // changed in one test never reaches another.
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        bayi();
        ctx.company = db.company();
        // A fixed geometry for the main window so centring of the dialog can be measured against
        // it.
        ana.setGeometry(100, 60, 1200, 800);
        ortam.anaPencere = &ana;
        // The NOT EXISTS excludes products with a basket row of any customer, so satirlar is empty
        // at the start of every test; ordering by code makes the pick the same each run.
        kod = q(QStringLiteral("SELECT s.stok_kodu FROM tb_stoksabit s WHERE s.SATIS_FIAT1 > 0 AND s.DOVIZ_ID = 0 "
                               "AND IFNULL(s.UYARI, '') = '' AND NOT EXISTS (SELECT 1 FROM tb_sepet b WHERE "
                               "b.stok_kodu = s.stok_kodu) ORDER BY s.stok_kodu LIMIT 1"))
                  .text(0, QStringLiteral("stok_kodu"));
        // An ASSERT in SetUp ends the test here if the demo database has no such product.
        ASSERT_FALSE(kod.isEmpty());
        urun(1, 1);
    }

    // Resets the whole user before the dealer login, so no salesman switch set earlier in a test
    // survives.
    void bayi()
    {
        *ctx.user = data::TProgramUser();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 2);
    }

    // Salesman login for customer 120; cepIsk shows the discount and price fields, cepIskKisit
    // holds the discount to the product's ISKONTO_KISIT.
    void plasiyer(bool cepIsk = false, bool cepIskKisit = false)
    {
        data::TProgramUser& u = *ctx.user;
        u = data::TProgramUser();
        testsupport::demoPlasiyer(u);
        u.CariKodu = QStringLiteral("120");
        u.CepIsk = cepIsk;
        u.CepIskKisit = cepIskKisit;
    }

    db::RowSet q(const QString& sql) { return db::Query(*ctx.company, sql).open(); }

    // Minimum, case size and discount limit of the test product.
    void urun(int minimum, int koli, int kisit = 0)
    {
        db::Query u(*ctx.company, QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA = :MIN, BR2_PAYDA = :KOLI, "
                                                 "ISKONTO_KISIT = :KISIT, OLCU_BR1 = 'ADET' WHERE stok_kodu = :KOD"));
        u.bindFloat(QStringLiteral("MIN"), minimum).bindFloat(QStringLiteral("KOLI"), koli);
        u.bindFloat(QStringLiteral("KISIT"), kisit).bindText(QStringLiteral("KOD"), kod);
        ASSERT_EQ(u.exec(), 1);
    }

    // The column name is spliced into the text and the value bound: a QString as text, anything
    // else as a double, so 0.0 writes a numeric zero price.
    void urunAlani(const QString& alan, const QVariant& deger)
    {
        db::Query u(*ctx.company, QStringLiteral("UPDATE tb_stoksabit SET %1 = :V WHERE stok_kodu = :KOD").arg(alan));
        if (deger.typeId() == QMetaType::QString)
            u.bindText(QStringLiteral("V"), deger.toString());
        else
            u.bindFloat(QStringLiteral("V"), deger.toDouble());
        u.bindText(QStringLiteral("KOD"), kod);
        ASSERT_EQ(u.exec(), 1);
    }

    // The customer's basket rows of the test product.
    db::RowSet satirlar()
    {
        db::Query s(*ctx.company, QStringLiteral("SELECT inckeyno, miktar, cep_isk, plasiyermi, plasiyer_kodu, "
                                                 "terminal_no, kayit_id, sp_not, OZELFIYAT FROM tb_sepet "
                                                 "WHERE cari_kodu = '120' AND stok_kodu = :KOD"));
        s.bindText(QStringLiteral("KOD"), kod);
        return s.open();
    }

    // Removes the product's rows of every customer; the exec result is not checked.
    void sepetiBosalt()
    {
        db::Query d(*ctx.company, QStringLiteral("DELETE FROM tb_sepet WHERE stok_kodu = :KOD"));
        d.bindText(QStringLiteral("KOD"), kod);
        d.exec();
    }

    // A row of the test product written earlier by salesman P01 at terminal 1.
    int baskasininSatiri(double miktar)
    {
        db::Query i(*ctx.company, QStringLiteral(
            "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, "
            "kayit_id, sp_not, OZELFIYAT) VALUES ('120', :KOD, :MIKTAR, 'E', 'P01', 1, 3, 'P01', 'ESKİ NOT', 0)"));
        i.bindText(QStringLiteral("KOD"), kod).bindFloat(QStringLiteral("MIKTAR"), miktar);
        i.exec();
        return satirlar().toInt(0, QStringLiteral("inckeyno"));
    }

    // The whole operation from the product list by default; tests expect true when the dialog
    // wrote a row, and false on cancel or a refusal before the dialog.
    bool ekle(const QString& yer = orders::kGonderimListe) { return orders::SiparisEkle(ctx, ortam, kod, yer); }

    // The dialog made by hand for a product set up in the stock information
    // (no basket row), for the rules of the form itself.
    std::unique_ptr<TfrmSiparisEkle> elle(const orders::SiparisEkleGorunum& gorunum = {})
    {
        auto dlg = std::make_unique<TfrmSiparisEkle>(ctx, gorunum, &ana);
        dlg->doldur();
        dlg->FormShow();
        return dlg;
    }

    // The record ekle itself fills, which is why tests read stok().Yeni and SiparisMiktar after
    // ekle.
    catalogue::TStokBilgi& stok() { return catalogue::stokBilgi(ctx); }
    // Values chosen to be checkable on the form: ListeFiat 1234.5 shows as "1.234,50 TL", NetFiat
    // 100 is the base of the discount and price sync, three different state codes, and a case of 1
    // and Image 0 hide the case row and the picture.
    void elleUrun()
    {
        catalogue::TStokBilgi& s = stok();
        s.StokKodu = kod;
        s.GonderimYeri = orders::kGonderimListe;
        s.StokAdi = QStringLiteral("FREN BALATASI ÖN");
        s.ListeFiat = 1234.5;
        s.NetFiat = 100;
        s.KdvliNetFiyat = 120;
        s.StokDurum = QStringLiteral("1VAR");
        s.StokDurum1 = QStringLiteral("3TOP");
        s.StokDurum2 = QStringLiteral("5YOK");
        s.FabrikaDurum = 1;
        s.MinSiparis = 1;
        s.KoliAdedi = 1;
        s.Birim = QStringLiteral("ADET");
        s.IskontoKisit = 20;
        s.Image = 0;
    }

    const db::Trace& trace() { return ctx.company->trace(); }

    // A statement on the company file past the client's data layer (a trigger
    // body is more than one statement).
    void sqlDirekt(const char* sql)
    {
        // A second connection to the company file, opened and closed here, because sqlite3_exec
        // runs the whole trigger text including its BEGIN ... END body.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.companyPath().toUtf8().constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    }

    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    // ctx is built from dialogs, so dialogs stays declared above it; members are constructed in
    // declaration order.
    shell::AppContext ctx{dialogs};
    QTemporaryDir m_dir;
    QWidget ana;
    // anaPencere points at ana; tests set gorunum to pass a search-grid view into ekle.
    orders::SiparisEkleOrtami ortam;
    // The product code picked in SetUp; tests may set another code before calling ekle.
    QString kod;
};

// ---------------------------------------------------------------- basket look-ups

TEST_F(SiparisEkleTest, SepetKotrolReadsTheCustomersRowAndTellsOnlyAListWhoAddedIt)
{
    const int key = baskasininSatiri(3);
    catalogue::TStokBilgi& s = stok();
    s.StokKodu = kod;

    // From the basket grid: the row's quantity, discount, key and note are read and Yeni is
    // cleared, with no message.
    s.GonderimYeri = QStringLiteral("sepet");
    s.SepetKotrol(*ctx.company, QStringLiteral("120"), dialogs);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(s.Yeni);
    EXPECT_EQ(s.SiparisMiktar, 3);
    EXPECT_EQ(s.CepIsk, 3);
    EXPECT_EQ(s.KayitNumarasi, key);
    EXPECT_EQ(s.SatirNot, QStringLiteral("ESKİ NOT"));
    EXPECT_TRUE(testsupport::wasSent(trace(), kSepetKotrol, {{"stok_kodu", kod}, {"cari_kodu", QStringLiteral("120")}}));

    // From a product list the same read also gives an Attention message naming who added the row
    // and how many.
    s.GonderimYeri = QStringLiteral("liste");
    s.SepetKotrol(*ctx.company, QStringLiteral("120"), dialogs);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Bu ürün P01 kullanıcı tarafından 3 adet eklenmiş değiştirmek üzeresiniz.."));
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);

    // Another customer has no row: nothing of this one stays behind.
    s.SepetKotrol(*ctx.company, QStringLiteral("121"), dialogs);
    EXPECT_TRUE(s.Yeni);
    EXPECT_EQ(s.SiparisMiktar, 0);
    EXPECT_EQ(s.CepIsk, 0);
    EXPECT_EQ(s.KayitNumarasi, 0);
    EXPECT_TRUE(s.SatirNot.isEmpty());
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(SiparisEkleTest, SiparisKontrolCountsWaitingOrdersAndOpenErpLinesOfTheCustomer)
{
    catalogue::TStokBilgi& s = stok();
    s.StokKodu = kod;
    // Zero before any order exists, so the sums below come only from the rows inserted here.
    ASSERT_EQ(s.SiparisKontrol(*ctx.company, QStringLiteral("120")), 0);

    // Orders in this database: waiting and failed count, transferred
    // (counted in the ERP) and deleted do not, nor another customer's.
    const struct {
        int no;
        const char* cari;
        const char* durum;
        double miktar;
    } siparisler[] = {{900001, "120", "H", 2.5}, {900002, "120", "X", 1}, {900003, "120", "E", 40},
                      {900004, "120", "S", 50}, {900005, "121", "H", 60}};
    for (const auto& o : siparisler) {
        db::Query h(*ctx.company, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, "
                                                 "onaylanmis) VALUES (:NO, :CARI, :CARI, '2026-01-05', :DURUM)"));
        h.bindInt(QStringLiteral("NO"), o.no).bindText(QStringLiteral("CARI"), QLatin1String(o.cari));
        h.bindText(QStringLiteral("DURUM"), QLatin1String(o.durum)).exec();
        db::Query d(*ctx.company, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar) "
                                                 "VALUES (:NO, :CARI, :KOD, :MIKTAR)"));
        d.bindInt(QStringLiteral("NO"), o.no).bindText(QStringLiteral("CARI"), QLatin1String(o.cari));
        d.bindText(QStringLiteral("KOD"), kod).bindFloat(QStringLiteral("MIKTAR"), o.miktar).exec();
    }
    // ERP: an open line (10 ordered, 3 delivered), a closed one and a withheld one.
    auto erp = db.erp();
    db::Query(*erp, QStringLiteral("INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) "
                                   "VALUES ('6', 'TST000000000001', '120', '2026-01-02')")).exec();
    const struct {
        int kont;
        const char* tur;
        double miktar, teslim;
        const char* yedek6;
    } satirlar[] = {{1, "H", 10, 3, ""}, {2, "K", 8, 2, ""}, {3, "H", 9, 0, "P"}};
    for (const auto& l : satirlar) {
        db::Query t(*erp, QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, "
                                         "STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, "
                                         "C_YEDEK6) VALUES (:KOD, 'TST000000000001', :KONT, '6', 'C', :TUR, "
                                         "'2026-01-02', :MIK, :MIK, :TESLIM, :Y6)"));
        t.bindText(QStringLiteral("KOD"), kod).bindInt(QStringLiteral("KONT"), l.kont);
        t.bindText(QStringLiteral("TUR"), QLatin1String(l.tur)).bindFloat(QStringLiteral("MIK"), l.miktar);
        t.bindFloat(QStringLiteral("TESLIM"), l.teslim).bindText(QStringLiteral("Y6"), QLatin1String(l.yedek6));
        t.exec();
    }

    // Cleared so wasSent sees only the look-up below.
    ctx.company->trace().clear();
    // Worked sum: 2.5 from the H order, 1 from the X order and 10 - 3 = 7 from the open ERP line
    // give 10.5.
    EXPECT_DOUBLE_EQ(s.SiparisKontrol(*ctx.company, QStringLiteral("120")), 2.5 + 1 + 7);
    EXPECT_TRUE(testsupport::wasSent(trace(), QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"),
                                     {{"STOKKODU", kod}, {"CARIKODU", QStringLiteral("120")}}));
    // Customer 121 has only its own order of 60; the ERP header belongs to 120.
    EXPECT_DOUBLE_EQ(s.SiparisKontrol(*ctx.company, QStringLiteral("121")), 60);
}

// ---------------------------------------------------------------- before the dialog

TEST_F(SiparisEkleTest, ZeroListPriceNeverOpensTheDialog)
{
    // A zero list price stops the operation with an Attention message: no dialog, no row.
    urunAlani(QStringLiteral("SATIS_FIAT1"), 0.0);
    EXPECT_FALSE(ekle());
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.")});
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
    EXPECT_TRUE(dialogs.executed().isEmpty());
    EXPECT_TRUE(satirlar().isEmpty());

    // An unknown code behaves the same: nothing of the product before it is offered.
    dialogs.clearRecord();
    kod = QStringLiteral("YOK-0000000");
    EXPECT_FALSE(ekle());
    EXPECT_TRUE(dialogs.executed().isEmpty());
    EXPECT_EQ(dialogs.messageTexts().size(), 1);
}

TEST_F(SiparisEkleTest, TheProductsWarningMustBeConfirmed)
{
    const QString uyari = QStringLiteral("Bu ürün iade alınmaz. Devam etmek istiyor musunuz?");
    urunAlani(QStringLiteral("UYARI"), uyari);

    // The product's UYARI text is asked as a confirmation; answering no ends before the dialog.
    dialogs.answerConfirm(false);
    EXPECT_FALSE(ekle());
    EXPECT_EQ(dialogs.confirmations(), QStringList{uyari});
    EXPECT_TRUE(dialogs.executed().isEmpty());

    dialogs.clearRecord();
    // Queued answers are taken in order: the confirmation first, then the exec.
    dialogs.answerConfirm(true).answerExec(miktarla(QStringLiteral("2")));
    EXPECT_TRUE(ekle());
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("frmSiparisEkle")});
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("miktar")), 2);
}

TEST_F(SiparisEkleTest, QuantitiesStillOnOrderAreAskedAboutWhenTheSettingIsOn)
{
    // A waiting order of 2.5 of the product for customer 120.
    db::Query(*ctx.company, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, "
                                           "onaylanmis) VALUES (900010, '120', '120', '2026-01-05', 'H')")).exec();
    db::Query d(*ctx.company, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar) "
                                             "VALUES (900010, '120', :KOD, 2.5)"));
    d.bindText(QStringLiteral("KOD"), kod).exec();

    // Setting off: no look-up, no question.
    dialogs.answerExec(QDialog::Rejected);
    ekle();
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_EQ(testsupport::findTraced(trace(), QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU")), -1);

    ctx.properties->SiparisUyarisi = true;
    dialogs.clearRecord();
    dialogs.answerConfirm(false);
    EXPECT_FALSE(ekle());
    // The pending quantity appears with a decimal comma, 2,5.
    EXPECT_EQ(dialogs.confirmations(),
              QStringList{QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede 2,5 adet bulunmakta. "
                                         "Tekrar sipariş geçmek istiyormusunuz...")});
    EXPECT_TRUE(dialogs.executed().isEmpty());

    dialogs.clearRecord();
    dialogs.answerConfirm(true).answerExec(QDialog::Rejected);
    ekle();
    EXPECT_EQ(dialogs.executed().size(), 1);
}

// What the product, its quantity on order and the basket row need from the
// server is read in one batch, in that order, before any question; the
// dialog then takes the basket row from it without reading it again.
TEST_F(SiparisEkleTest, TheProductItsQuantityOnOrderAndTheBasketRowComeInOneTrip)
{
    // The three read statements joined into one text, in this order.
    const QString batch = QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD; "
                                         "EXEC ap_BekleyenSiparisMiktar :STOK_KODU,:CARIKOD; ") + kSepetKotrol;
    baskasininSatiri(3);
    for (const bool uyari : {true, false}) {
        SCOPED_TRACE(uyari);
        ctx.properties->SiparisUyarisi = uyari;
        // Trace size before this round, so only the entries sent by this ekle are compared.
        const int once = int(trace().entries().size());
        dialogs.clearRecord();
        // When no question comes, the queued confirmation goes unused, which this call permits.
        dialogs.allowUnusedAnswers();
        dialogs.answerConfirm(true).answerExec(QDialog::Rejected);
        ekle();
        QStringList gonderilen;
        for (size_t i = size_t(once); i < trace().entries().size(); ++i)
            gonderilen << testsupport::normalizedSql(trace().entries()[i].text);
        const QString beklenen = testsupport::normalizedSql(
            uyari ? batch : QString(batch).remove(QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOK_KODU,:CARIKOD; ")));
        // Exactly one entry, the batch: the dialog's basket check sends nothing further.
        EXPECT_EQ(gonderilen, QStringList{beklenen});
        // The row read ahead reached the dialog: the update form with its quantity.
        EXPECT_FALSE(stok().Yeni);
        EXPECT_EQ(stok().SiparisMiktar, 3);
    }
}

// A basket row read ahead belongs to its product and customer only.
TEST_F(SiparisEkleTest, ABasketRowReadAheadServesNoOtherProductOrCustomer)
{
    baskasininSatiri(3);
    catalogue::TStokBilgi& s = stok();
    s.StokKodu = kod;
    // Reads ahead for customer 120 and this product; SepetKotrol for 121 is not served from it and
    // finds no row.
    s.SiparisIcinGetir(*ctx.company, QStringLiteral("120"), false);
    s.SepetKotrol(*ctx.company, QStringLiteral("121"), dialogs);
    EXPECT_TRUE(s.Yeni);
    s.SiparisIcinGetir(*ctx.company, QStringLiteral("120"), false);
    // A different product code is not served either, even for the same customer.
    s.StokKodu = QStringLiteral("YOK-KOD");
    s.SepetKotrol(*ctx.company, QStringLiteral("120"), dialogs);
    EXPECT_TRUE(s.Yeni);
    // Taken once: the next look-up reads the basket again.
    s.StokKodu = kod;
    s.SiparisIcinGetir(*ctx.company, QStringLiteral("120"), false);
    // Matching product and customer: the read-ahead row is taken, so Yeni is false.
    s.SepetKotrol(*ctx.company, QStringLiteral("120"), dialogs);
    EXPECT_FALSE(s.Yeni);
    const int once = int(trace().entries().size());
    // The read-ahead is used once: the second check sends one more statement.
    s.SepetKotrol(*ctx.company, QStringLiteral("120"), dialogs);
    EXPECT_EQ(int(trace().entries().size()), once + 1);
}

// ---------------------------------------------------------------- close checks

TEST_F(SiparisEkleTest, CaseQuestionCompletesToWholeCasesOnYes)
{
    urun(1, 12);
    // Columns: quantity typed, whether the case question is expected, the answer, and the quantity
    // stored. With a case of 12, 7 becomes 12 and 13 becomes 24 on yes; 7 stays 7 on no; 5, 12 and
    // 24 are not asked about.
    const struct {
        const char* miktar;
        bool soru;
        bool evet;
        double saklanan;
    } durumlar[] = {
        {"7", true, true, 12}, {"13", true, true, 24}, {"7", true, false, 7},
        {"5", false, false, 5}, {"12", false, false, 12}, {"24", false, false, 24},
    };
    const QString soru = QStringLiteral("Ürünün Kolisi 12 ADET Koliye tamamlamak istermisiniz..");
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.miktar);
        // Each round starts with an empty basket so the row is always an insert, and with a
        // cleared trace so wasSent sees this round's insert.
        sepetiBosalt();
        dialogs.clearRecord();
        ctx.company->trace().clear();
        if (c.soru)
            dialogs.answerConfirm(c.evet);
        dialogs.answerExec(miktarla(QLatin1String(c.miktar)));
        EXPECT_TRUE(ekle());
        EXPECT_EQ(dialogs.confirmations(), c.soru ? QStringList{soru} : QStringList{});
        const db::RowSet rows = satirlar();
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.toDouble(0, QStringLiteral("miktar")), c.saklanan);
        // A dealer's insert: plasiyermi H, empty plasiyer_kodu, terminal 2, the customer code as
        // kayit_id and zero discount and special price.
        EXPECT_TRUE(testsupport::wasSent(
            trace(), kSepetInsert,
            {{"cari_kodu", QStringLiteral("120")}, {"stok_kodu", kod}, {"miktar", c.saklanan},
             {"plasiyermi", QStringLiteral("H")}, {"plasiyer_kodu", QString()}, {"terminal_no", 2},
             {"cep_isk", 0.0}, {"kayit_id", QStringLiteral("120")}, {"sp_not", QString()}, {"OZELFIYAT", 0.0}}));
    }
}

TEST_F(SiparisEkleTest, QuantityMustBeAMultipleOfTheMinimum)
{
    // Minimum 4 with a case of 1: 6 is not a multiple, 8 is.
    urun(4, 1);
    // Checks run inside the handler, while the dialog is still open after the refusal.
    dialogs.answerExec([this](QDialog& d) {
        d.show();
        miktarYaz(d, QStringLiteral("6"));
        ekleTikla(d);
        // Refused: the dialog stays open with the value typed, the button
        // back, nothing written.
        EXPECT_EQ(dialogs.messageTexts(), QStringList{kMinimumMesaji});
        EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(bul<QPushButton>(d, "btnSepeteEkle")->isEnabled());
        EXPECT_EQ(bul<QLineEdit>(d, "numMiktar")->text(), QStringLiteral("6"));
        EXPECT_TRUE(satirlar().isEmpty());

        miktarYaz(d, QStringLiteral("8"));
        ekleTikla(d);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_TRUE(ekle());
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("miktar")), 8);
    // The single refusal message is the only one in the whole run.
    EXPECT_EQ(dialogs.messageTexts().size(), 1);
}

TEST_F(SiparisEkleTest, QuantityIsAWholeNumberUpToAMillion)
{
    // {typed, message, closes}
    const struct {
        const char* miktar;
        bool mesaj;
        bool kapanir;
    } durumlar[] = {{"", false, false}, {"0", false, false}, {"1000001", true, false}, {"1000000", false, true}};
    dialogs.answerExec([&](QDialog& d) {
        d.show();
        for (const auto& c : durumlar) {
            SCOPED_TRACE(c.miktar);
            dialogs.clearRecord();
            miktarYaz(d, QLatin1String(c.miktar));
            ekleTikla(d);
            EXPECT_EQ(dialogs.messageTexts(), c.mesaj ? QStringList{kMiktarMesaji} : QStringList{});
            EXPECT_EQ(d.isVisible(), !c.kapanir);
        }
        return d.result();
    });
    EXPECT_TRUE(ekle());
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("miktar")), 1000000);

    // The keyboard does not give a fraction; completing to cases may not pass the limit.
    sepetiBosalt();
    urun(1, 12);
    dialogs.answerConfirm(true);
    // Case 12 with yes to completing: 999999 would become 83334 x 12 = 1000008, above the limit,
    // so the message comes and the dialog stays open.
    dialogs.answerExec([&](QDialog& d) {
        d.show();
        miktarYaz(d, QStringLiteral("7,5"));
        // The comma key is refused by the quantity field, so "7,5" typed shows as "75".
        EXPECT_EQ(bul<QLineEdit>(d, "numMiktar")->text(), QStringLiteral("75"));
        dialogs.clearRecord();
        miktarYaz(d, QStringLiteral("999999"));
        ekleTikla(d);
        EXPECT_EQ(dialogs.messageTexts(), QStringList{kMiktarMesaji});
        EXPECT_TRUE(d.isVisible());
        // Returning Rejected ends the scripted exec with the dialog still open; ekle then writes
        // nothing.
        return QDialog::Rejected;
    });
    EXPECT_FALSE(ekle());
    EXPECT_TRUE(satirlar().isEmpty());

    // A fraction stored by another route is shown as it is and must be corrected.
    baskasininSatiri(2.5);
    dialogs.answerExec([&](QDialog& d) {
        d.show();
        EXPECT_EQ(bul<QLineEdit>(d, "numMiktar")->text(), QStringLiteral("2,5"));
        dialogs.clearRecord();
        ekleTikla(d);
        EXPECT_EQ(dialogs.messageTexts(), QStringList{kMiktarMesaji});
        EXPECT_TRUE(d.isVisible());
        return QDialog::Rejected;
    });
    // From the basket grid, so the update form opens without the "who added it" message.
    ekle(orders::kGonderimSepet);
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("miktar")), 2.5);
}

TEST_F(SiparisEkleTest, CashDiscountIsLimitedForSalesmenWithTheRestriction)
{
    plasiyer(true, true);
    // Discount limit 5; the stock-code label shows it in brackets only to a salesman with the
    // discount switch.
    urun(1, 1, 5);
    dialogs.answerExec([&](QDialog& d) {
        d.show();
        EXPECT_EQ(bul<QLabel>(d, "lblStokKodu")->text(), QStringLiteral("Stok Kodu  : (5)"));
        auto* isk = bul<QDoubleSpinBox>(d, "numCepIsk");
        EXPECT_TRUE(isk->isVisible());
        EXPECT_TRUE(bul<QDoubleSpinBox>(d, "numFiyat")->isVisible());
        miktarYaz(d, QStringLiteral("1"));
        yaz(isk, QStringLiteral("7"));
        ekleTikla(d);
        EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("En Fazla Yapabileceğiniz iskonto 5 dır.")});
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(satirlar().isEmpty());
        yaz(isk, QStringLiteral("5"));
        ekleTikla(d);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_TRUE(ekle());
    const db::RowSet rows = satirlar();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.toDouble(0, QStringLiteral("cep_isk")), 5);
    // A salesman's row: kayit_id is the salesman code and plasiyermi E.
    EXPECT_EQ(rows.text(0, QStringLiteral("kayit_id")), QStringLiteral("P01"));
    EXPECT_EQ(rows.text(0, QStringLiteral("plasiyermi")), QStringLiteral("E"));

    // Without the restriction the same discount passes; without the
    // permission the rows do not show at all.
    sepetiBosalt();
    plasiyer(true, false);
    dialogs.clearRecord();
    dialogs.answerExec([&](QDialog& d) {
        d.show();
        miktarYaz(d, QStringLiteral("1"));
        yaz(bul<QDoubleSpinBox>(d, "numCepIsk"), QStringLiteral("7"));
        ekleTikla(d);
        return d.result();
    });
    EXPECT_TRUE(ekle());
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("cep_isk")), 7);
    EXPECT_TRUE(dialogs.messages().empty());

    // Without the discount switch the handler checks without showing, so isVisibleTo tells the
    // hidden fields.
    plasiyer(false, false);
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_FALSE(bul<QDoubleSpinBox>(d, "numCepIsk")->isVisibleTo(&d));
        EXPECT_FALSE(bul<QDoubleSpinBox>(d, "numFiyat")->isVisibleTo(&d));
        EXPECT_EQ(bul<QLabel>(d, "lblStokKodu")->text(), QStringLiteral("Stok Kodu  :"));
        return QDialog::Rejected;
    });
    ekle(orders::kGonderimSepet);
}

TEST_F(SiparisEkleTest, ExistingRowIsUpdatedAndMovesIntoTheEditorsBasket)
{
    const int key = baskasininSatiri(3);

    // From a product list: who added it and how many, then the update form.
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_EQ(dialogs.messageTexts(),
                  QStringList{QStringLiteral("Bu ürün P01 kullanıcı tarafından 3 adet eklenmiş değiştirmek üzeresiniz..")});
        d.show();
        EXPECT_EQ(bul<QLabel>(d, "lblBaslik")->text(), QStringLiteral("Siparişi Güncelle"));
        EXPECT_EQ(bul<QPushButton>(d, "btnSepeteEkle")->text(), QStringLiteral("Sepeti Güncelle"));
        auto* miktar = bul<QLineEdit>(d, "numMiktar");
        EXPECT_EQ(miktar->text(), QStringLiteral("3"));
        // The quantity of an existing row is shown on red: more than half of its pixels.
        EXPECT_GT(kirmiziPay(miktar), 0.5);
        miktarYaz(d, QStringLiteral("5"));
        ekleTikla(d);
        return d.result();
    });
    EXPECT_TRUE(ekle());
    db::RowSet rows = satirlar();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.toInt(0, QStringLiteral("inckeyno")), key);
    EXPECT_EQ(rows.toDouble(0, QStringLiteral("miktar")), 5);
    // The editor's own values replace P01's: plasiyermi H, terminal 2, kayit_id 120.
    EXPECT_EQ(rows.text(0, QStringLiteral("plasiyermi")), QStringLiteral("H"));
    EXPECT_EQ(rows.toInt(0, QStringLiteral("terminal_no")), 2);
    EXPECT_EQ(rows.text(0, QStringLiteral("kayit_id")), QStringLiteral("120"));
    // The earlier cash discount and note stay with the row.
    EXPECT_EQ(rows.toDouble(0, QStringLiteral("cep_isk")), 3);
    EXPECT_EQ(rows.text(0, QStringLiteral("sp_not")), QStringLiteral("ESKİ NOT"));
    EXPECT_TRUE(testsupport::wasSent(
        trace(), kSepetUpdate,
        {{"miktar", 5.0}, {"cep_isk", 3.0}, {"plasiyermi", QStringLiteral("H")}, {"plasiyer_kodu", QString()},
         {"terminal_no", 2}, {"kayit_id", QStringLiteral("120")}, {"sp_not", QStringLiteral("ESKİ NOT")},
         {"OZELFIYAT", 0.0}, {"inckeyno", key}}));

    // From the basket grid: no message; cancelling writes nothing.
    dialogs.clearRecord();
    ctx.company->trace().clear();
    dialogs.answerExec([&](QDialog& d) {
        d.show();
        EXPECT_EQ(bul<QLineEdit>(d, "numMiktar")->text(), QStringLiteral("5"));
        miktarYaz(d, QStringLiteral("9"));
        bul<QPushButton>(d, "btnIptal")->click();
        return d.result();
    });
    EXPECT_FALSE(ekle(orders::kGonderimSepet));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("miktar")), 5);
    // Cancel sends no update at all, and the stored quantity stays 5.
    EXPECT_EQ(testsupport::findTraced(trace(), kSepetUpdate), -1);
}

TEST_F(SiparisEkleTest, NoteAndSpecialPriceAreStoredForThoseWhoSeeThem)
{
    const QString kUzunNot = QStringLiteral("ACİL GÖNDERİLSİN LÜTFEN, DEPODAN ÇIKIŞ YAPILSIN");
    plasiyer();
    ctx.user->IsOzelFiyat = true;
    dialogs.answerExec([&](QDialog& d) {
        d.show();
        auto* notu = bul<QLineEdit>(d, "edtNot");
        EXPECT_TRUE(notu->isVisible());
        // Typed key by key, the note stops at 35 characters; the stored note is the same first 35.
        metinYaz(notu, kUzunNot);
        EXPECT_EQ(notu->text(), kUzunNot.left(35));
        // The special price takes a comma decimal, stored as 123.45.
        yaz(bul<QDoubleSpinBox>(d, "numOzelFıyat"), QStringLiteral("123,45"));
        miktarYaz(d, QStringLiteral("2"));
        ekleTikla(d);
        return d.result();
    });
    EXPECT_TRUE(ekle());
    const db::RowSet rows = satirlar();
    EXPECT_EQ(rows.text(0, QStringLiteral("sp_not")), kUzunNot.left(35));
    EXPECT_DOUBLE_EQ(rows.toDouble(0, QStringLiteral("OZELFIYAT")), 123.45);
}

// ---------------------------------------------------------------- the form

TEST_F(SiparisEkleTest, CashDiscountAndPriceStayInStep)
{
    // A salesman with the discount switch sees both fields; the net price of 100 is their base.
    plasiyer(true);
    elleUrun();
    auto dlg = elle();
    dlg->show();
    auto* isk = bul<QDoubleSpinBox>(*dlg, "numCepIsk");
    auto* fiyat = bul<QDoubleSpinBox>(*dlg, "numFiyat");
    EXPECT_EQ(fiyat->text(), QStringLiteral("100,00"));
    yaz(isk, QStringLiteral("10"));
    // Discount 10 gives 100 x (1 - 0.10) = 90; a price of 85 gives (100 - 85) / 100 = 15.
    EXPECT_EQ(fiyat->text(), QStringLiteral("90,00"));
    yaz(fiyat, QStringLiteral("85"));
    EXPECT_EQ(isk->text(), QStringLiteral("15,00"));

    // Halves go to the even neighbour, both ways.
    const struct {
        double net;
        const char* alan;
        const char* yazilan;
        const char* sonuc;
    } durumlar[] = {
        {0.25, "numCepIsk", "50", "0,12"},   // 0,125
        {0.35, "numCepIsk", "50", "0,18"},   // 0,175
        {80, "numFiyat", "70,3", "12,12"},   // 12,125
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.yazilan);
        stok().NetFiat = c.net;
        auto d = elle();
        yaz(bul<QDoubleSpinBox>(*d, c.alan), QLatin1String(c.yazilan));
        // The value typed goes into one field and the other field is checked.
        const char* diger = QByteArray(c.alan) == "numCepIsk" ? "numFiyat" : "numCepIsk";
        EXPECT_EQ(bul<QDoubleSpinBox>(*d, diger)->text(), QLatin1String(c.sonuc));
    }

    // No net price: a typed price gives no discount and goes back to zero.
    stok().NetFiat = 0;
    auto sifir = elle();
    auto* isk0 = bul<QDoubleSpinBox>(*sifir, "numCepIsk");
    yaz(isk0, QStringLiteral("4"));
    yaz(bul<QDoubleSpinBox>(*sifir, "numFiyat"), QStringLiteral("5"));
    EXPECT_EQ(bul<QDoubleSpinBox>(*sifir, "numFiyat")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(isk0->text(), QStringLiteral("4,00"));

    // A price above the net price would be a negative discount: 0 and the net price.
    stok().NetFiat = 100;
    auto yuksek = elle();
    yaz(bul<QDoubleSpinBox>(*yuksek, "numFiyat"), QStringLiteral("130"));
    EXPECT_EQ(bul<QDoubleSpinBox>(*yuksek, "numCepIsk")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(bul<QDoubleSpinBox>(*yuksek, "numFiyat")->text(), QStringLiteral("100,00"));
}

TEST(SiparisEkleKurallari, RoundingGoesHalfToEven)
{
    // Half-way values go to the even last digit (0.125 to 0.12, 0.135 to 0.14, 2.675 to 2.68,
    // 1.005 to 1.00), negatives mirror positives, and values off the half round to the nearest.
    const struct {
        double deger, sonuc;
    } durumlar[] = {{0.125, 0.12}, {0.135, 0.14}, {2.675, 2.68}, {1.005, 1.00}, {12.3449, 12.34},
                    {12.3451, 12.35}, {90, 90}, {-0.125, -0.12}, {-2.675, -2.68}};
    for (const auto& c : durumlar)
        EXPECT_DOUBLE_EQ(orders::yuvarla2(c.deger), c.sonuc) << c.deger;
}

TEST_F(SiparisEkleTest, FormShowsWhatTheSearchGridShowsAndTheProductHas)
{
    elleUrun();
    // A hand-made view: net price hidden, the third warehouse hidden, captions and a factory
    // caption given.
    orders::SiparisEkleGorunum g;
    g.netFiyat = false;
    g.durum = {true, true, false};
    g.durumBaslik = {QStringLiteral("MERKEZ"), QStringLiteral("ANKARA"), QStringLiteral("İZMİR")};
    g.fabrikaBaslik = QStringLiteral("FABRİKA");
    auto dlg = elle(g);
    QDialog& d = *dlg;
    auto gorunur = [&](const char* name) { return bul<QWidget>(d, name)->isVisibleTo(&d); };

    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sipariş Ekle"));
    EXPECT_EQ(bul<QLabel>(d, "lblBaslik")->text(), QStringLiteral("Sepete Ürün Ekleme"));
    EXPECT_EQ(bul<QPushButton>(d, "btnSepeteEkle")->text(), QStringLiteral("Sepete Ekle"));
    EXPECT_EQ(bul<QLineEdit>(d, "edtStokKodu")->text(), kod);
    EXPECT_EQ(bul<QLineEdit>(d, "edtStokAdi")->text(), QStringLiteral("FREN BALATASI ÖN"));
    // Prices show with a dot for thousands, a decimal comma and " TL".
    EXPECT_EQ(bul<QLineEdit>(d, "numListeFiat")->text(), QStringLiteral("1.234,50 TL"));
    EXPECT_EQ(bul<QLineEdit>(d, "numKDVliNetFiyat")->text(), QStringLiteral("120,00 TL"));
    EXPECT_TRUE(gorunur("numListeFiat"));
    EXPECT_FALSE(gorunur("numNetFiat"));
    EXPECT_FALSE(gorunur("lblNetFiat"));
    EXPECT_TRUE(gorunur("numKDVliNetFiyat"));

    // States: icon and description of the code, panel captions of the grid.
    const struct {
        const char* kutu;
        const char* baslik;
        const char* kod;
        const char* metin;
        bool gorunur;
    } durumlar[] = {{"cmbDurum", "lblDurum", "1VAR", "Var", true},
                    {"cmbDurum1", "lblDurum1", "3TOP", "Toptancıda var", true},
                    {"cmbDurum2", "lblDurum2", "5YOK", "Yok", false}};
    for (int i = 0; i < 3; ++i) {
        const auto& c = durumlar[i];
        auto* kutu = bul<QComboBox>(d, c.kutu);
        EXPECT_EQ(kutu->currentData().toString(), QLatin1String(c.kod));
        EXPECT_EQ(kutu->currentText(), QString::fromUtf8(c.metin));
        EXPECT_FALSE(kutu->itemIcon(kutu->currentIndex()).isNull());
        EXPECT_EQ(bul<QLabel>(d, c.baslik)->text(), g.durumBaslik[size_t(i)]);
        EXPECT_EQ(kutu->isVisibleTo(&d), c.gorunur) << c.kutu;
    }
    EXPECT_TRUE(gorunur("cmbDurumFabrika"));
    EXPECT_EQ(bul<QLabel>(d, "lblDurumFabrika")->text(), QStringLiteral("FABRİKA"));
    // The factory state of 1 from FabrikaDurum is the combo's current data.
    EXPECT_EQ(bul<QComboBox>(d, "cmbDurumFabrika")->currentData().toString(), QStringLiteral("1"));

    // A customer without KalemNot sees neither note nor special price; no
    // case row for a case of 1, no picture, quantity 0.
    EXPECT_FALSE(gorunur("edtNot"));
    EXPECT_FALSE(gorunur("numOzelFıyat"));
    EXPECT_FALSE(gorunur("numKoli"));
    EXPECT_FALSE(gorunur("imgResim"));
    EXPECT_FALSE(gorunur("numCepIsk"));
    EXPECT_EQ(bul<QLineEdit>(d, "numMiktar")->text(), QStringLiteral("0"));
    EXPECT_EQ(bul<QLineEdit>(d, "numMinSiparis")->text(), QStringLiteral("1"));

    // Another product and user: factory hidden when the grid hides it or the
    // factory has none; note, special price, case row, picture and the
    // minimum as the quantity follow their switches.
    ctx.properties->KalemNot = true;
    ctx.properties->MinSiparisGelsin = true;
    ctx.user->IsOzelFiyat = true;
    stok().KoliAdedi = 12;
    stok().MinSiparis = 4;
    stok().Image = 1;
    g.fabrika = false;
    auto ikinci = elle(g);
    QDialog& d2 = *ikinci;
    d2.show();
    EXPECT_FALSE(bul<QWidget>(d2, "cmbDurumFabrika")->isVisibleTo(&d2));
    EXPECT_TRUE(bul<QWidget>(d2, "edtNot")->isVisibleTo(&d2));
    EXPECT_TRUE(bul<QWidget>(d2, "numOzelFıyat")->isVisibleTo(&d2));
    EXPECT_TRUE(bul<QWidget>(d2, "numKoli")->isVisibleTo(&d2));
    EXPECT_EQ(bul<QLineEdit>(d2, "numKoli")->text(), QStringLiteral("12"));
    EXPECT_EQ(bul<QLineEdit>(d2, "numMiktar")->text(), QStringLiteral("4"));
    QString resim;
    // Clicking the picture calls ResimGoster with the product code and name.
    ikinci->ResimGoster = [&](const QString& k, const QString& a) { resim = k + QLatin1Char('|') + a; };
    auto* img = bul<QLabel>(d2, "imgResim");
    EXPECT_TRUE(img->isVisibleTo(&d2));
    QTest::mouseClick(img, Qt::LeftButton);
    EXPECT_EQ(resim, kod + QStringLiteral("|FREN BALATASI ÖN"));

    // A factory state of 0 hides the factory combo even when the view shows it.
    stok().FabrikaDurum = 0;
    g.fabrika = true;
    auto ucuncu = elle(g);
    EXPECT_FALSE(bul<QWidget>(*ucuncu, "cmbDurumFabrika")->isVisibleTo(ucuncu.get()));
}

TEST_F(SiparisEkleTest, OutOfStockIsRedBorderlessDialogCentresAndDrags)
{
    elleUrun();
    // The main window is shown so its frame geometry is real when the centring is compared.
    ana.show();
    auto dlg = elle();
    EXPECT_TRUE(dlg->windowFlags() & Qt::FramelessWindowHint);
    dlg->show();
    // State 1VAR: the state combo is not red (under 5 %).
    EXPECT_LT(kirmiziPay(bul<QComboBox>(*dlg, "cmbDurum")), 0.05);
    // Frame centres of the dialog and the main window differ by at most 2 pixels, counted as x
    // plus y.
    EXPECT_LE((dlg->frameGeometry().center() - ana.frameGeometry().center()).manhattanLength(), 2);
    // The quantity has the focus, its text selected.
    auto* miktar = bul<QLineEdit>(*dlg, "numMiktar");
    EXPECT_EQ(dlg->focusWidget(), miktar);
    // "0" is selected so the first key typed replaces it.
    EXPECT_EQ(miktar->selectedText(), QStringLiteral("0"));

    // Dragging the outer panel moves the dialog by the same distance.
    auto* panel = bul<QWidget>(*dlg, "pnlAna");
    const QPoint once = dlg->pos();
    const QPoint from = panel->mapToGlobal(QPoint(5, 5));
    const QPoint to = from + QPoint(40, 30);
    // Press at (5, 5) on pnlAna, move by (40, 30) with the button held, then release; the dialog
    // must move by exactly that offset.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(panel->mapFromGlobal(to)), QPointF(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(panel, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(panel->mapFromGlobal(to)), QPointF(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
    EXPECT_EQ(dlg->pos(), once + QPoint(40, 30));

    stok().StokDurum = QStringLiteral("5YOK");
    auto yok = elle();
    yok->show();
    // State 5YOK turns the state combo red (over half), while the quantity of a new row stays
    // plain.
    EXPECT_GT(kirmiziPay(bul<QComboBox>(*yok, "cmbDurum")), 0.5);
    EXPECT_LT(kirmiziPay(bul<QLineEdit>(*yok, "numMiktar")), 0.05);
}

TEST_F(SiparisEkleTest, DialogFollowsTheSearchGridsColumns)
{
    shell::TProperties& p = *ctx.properties;
    // Three warehouses with their captions; the column profile then decides which grid columns are
    // visible.
    p.StokDurum = 3;
    p.StokDurumCaption = QStringLiteral("MERKEZ");
    p.StokDurumCaption1 = QStringLiteral("ANKARA");
    p.StokDurumCaption2 = QStringLiteral("İZMİR");
    catalogue::AramaSayfasi sayfa(ctx);
    sayfa.KolonProfiliUygula();
    grid::DataGrid& grd = *sayfa.grid();

    orders::SiparisEkleGorunum g = orders::aramaGorunumu(&sayfa);
    EXPECT_EQ(g.durumBaslik[0], QStringLiteral("MERKEZ"));
    EXPECT_EQ(g.durumBaslik[1], QStringLiteral("ANKARA"));
    EXPECT_EQ(g.durumBaslik[2], QStringLiteral("İZMİR"));
    // The factory caption comes from the grid, not from the properties.
    EXPECT_EQ(g.fabrikaBaslik, QStringLiteral("Fabrika Stok"));
    EXPECT_EQ(g.listeFiyat, grd.isColumnVisible(QStringLiteral("LISTE_FIAT")));

    // Warehouse 2 shows with its state or its balance column; warehouse 3 with neither.
    grd.setColumnVisible(QStringLiteral("LISTE_FIAT"), false);
    grd.setColumnVisible(QStringLiteral("netmaliyet"), true);
    grd.setColumnVisible(QStringLiteral("KDVNETMALIYET"), false);
    grd.setColumnVisible(QStringLiteral("stok_durum1"), false);
    grd.setColumnVisible(QStringLiteral("stok_bakiye1"), true);
    grd.setColumnVisible(QStringLiteral("stok_durum2"), false);
    grd.setColumnVisible(QStringLiteral("stok_bakiye2"), false);
    grd.setColumnVisible(QStringLiteral("TSTOKDURUM"), false);
    g = orders::aramaGorunumu(&sayfa);
    EXPECT_FALSE(g.listeFiyat);
    EXPECT_TRUE(g.netFiyat);
    EXPECT_FALSE(g.kdvliNetFiyat);
    EXPECT_TRUE(g.durum[1]);
    EXPECT_FALSE(g.durum[2]);
    EXPECT_FALSE(g.fabrika);

    // Through the whole operation.
    ortam.gorunum = g;
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_FALSE(bul<QWidget>(d, "numListeFiat")->isVisibleTo(&d));
        EXPECT_TRUE(bul<QWidget>(d, "numNetFiat")->isVisibleTo(&d));
        EXPECT_TRUE(bul<QWidget>(d, "cmbDurum1")->isVisibleTo(&d));
        EXPECT_FALSE(bul<QWidget>(d, "cmbDurum2")->isVisibleTo(&d));
        EXPECT_EQ(bul<QLabel>(d, "lblDurum")->text(), QStringLiteral("MERKEZ"));
        return QDialog::Rejected;
    });
    EXPECT_FALSE(ekle());
    EXPECT_TRUE(satirlar().isEmpty());
}

TEST_F(SiparisEkleTest, AFailedWriteKeepsTheDialogOpen)
{
    dialogs.answerExec([&](QDialog& d) {
        d.show();
        // The trigger makes the insert fail; the db::Error leaves the click, while the dialog
        // stays open with its button enabled.
        sqlDirekt("CREATE TRIGGER tst_dolu BEFORE INSERT ON tb_sepet BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
        miktarYaz(d, QStringLiteral("2"));
        EXPECT_THROW(ekleTikla(d), db::Error);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(bul<QPushButton>(d, "btnSepeteEkle")->isEnabled());
        sqlDirekt("DROP TRIGGER tst_dolu");
        // After the trigger is dropped the same click writes the row and closes the dialog.
        ekleTikla(d);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_TRUE(ekle());
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("miktar")), 2);
}

TEST_F(SiparisEkleTest, AMinimumOfZeroSetsNoStep)
{
    // A minimum of 0 sets no step: 3 passes without a message.
    urun(0, 1);
    dialogs.answerExec(miktarla(QStringLiteral("3")));
    EXPECT_TRUE(ekle());
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("miktar")), 3);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SiparisEkleTest, MainWindowsSearchPageOpensTheDialogCentredOnTheWindow)
{
    QTemporaryDir kullanici;
    // The main window reads and writes its QSettings under a temporary directory for this test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, kullanici.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kullanici.path());
    shell::TfrmListeMain window(ctx);
    window.setGeometry(50, 40, 1300, 850);
    window.show();
    ASSERT_NE(window.arama(), nullptr);
    // The search page is given a SiparisEkle callback, which opens the dialog parented and centred
    // on the main window.
    ASSERT_TRUE(bool(window.arama()->SiparisEkle));

    dialogs.answerExec([&](QDialog& d) {
        d.show();
        EXPECT_EQ(d.parentWidget(), &window);
        EXPECT_LE((d.frameGeometry().center() - window.frameGeometry().center()).manhattanLength(), 2);
        miktarYaz(d, QStringLiteral("2"));
        ekleTikla(d);
        return d.result();
    });
    window.arama()->SiparisEkle(kod, orders::kGonderimListe);
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("frmSiparisEkle")});
    EXPECT_EQ(satirlar().toDouble(0, QStringLiteral("miktar")), 2);
}

}  // namespace

namespace {

// The line note, the quantity and the special price with what users have
// typed into such boxes: the row holds what the boxes show, or the dialog
// says what is wrong and writes nothing.
TEST_F(SiparisEkleTest, BadNoteQuantityAndPriceAreStoredAsShownOrRefused)
{
    plasiyer();
    ctx.user->IsOzelFiyat = true;
    // Product count before typing, compared at the end: no typed text may change tb_stoksabit.
    const int urunler = q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")).value(0, 0).toInt();

    for (const testsupport::BadText& b : testsupport::badTexts()) {
        SCOPED_TRACE(b.name);
        sepetiBosalt();
        QString gosterilen;
        dialogs.answerExec([&](QDialog& d) {
            d.show();
            auto* notu = bul<QLineEdit>(d, "edtNot");
            // The row must hold what the box shows after setText, which may differ from the raw
            // text.
            notu->setText(b.text);
            gosterilen = notu->text();
            miktarYaz(d, QStringLiteral("2"));
            ekleTikla(d);
            return d.result();
        });
        EXPECT_NO_THROW(EXPECT_TRUE(ekle()));
        ASSERT_EQ(satirlar().rowCount(), 1);
        EXPECT_EQ(satirlar().text(0, QStringLiteral("sp_not")), gosterilen);
    }

    // Each bad number goes both into the special price and into the quantity.
    for (const QString& sayi : testsupport::badNumbers()) {
        SCOPED_TRACE(sayi.toStdString());
        sepetiBosalt();
        QString miktar;
        double fiyat = -1;
        bool kapandi = false;
        dialogs.answerExec([&](QDialog& d) {
            d.show();
            dialogs.clearRecord();
            auto* ozel = bul<QDoubleSpinBox>(d, "numOzelFıyat");
            yaz(ozel, sayi);
            fiyat = ozel->value();
            miktarYaz(d, sayi);
            miktar = bul<QLineEdit>(d, "numMiktar")->text();
            ekleTikla(d);
            kapandi = !d.isVisible();
            // If the dialog refused, Rejected ends the exec with it still open, and no row may
            // exist.
            return kapandi ? d.result() : int(QDialog::Rejected);
        });
        EXPECT_NO_THROW(ekle());
        const db::RowSet r = satirlar();
        if (!kapandi) {
            EXPECT_TRUE(r.isEmpty());
            continue;
        }
        ASSERT_EQ(r.rowCount(), 1);
        bool sayiMi = false;
        // A closed dialog means the shown quantity was a whole number from 1 to 1000000, stored as
        // that number, with the special price not negative and stored as shown.
        const int beklenen = miktar.toInt(&sayiMi);
        ASSERT_TRUE(sayiMi) << miktar.toStdString();
        EXPECT_GT(beklenen, 0);
        EXPECT_LE(beklenen, 1000000);
        EXPECT_EQ(r.toDouble(0, QStringLiteral("miktar")), beklenen);
        EXPECT_GE(fiyat, 0);
        EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("OZELFIYAT")), fiyat);
    }
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")).value(0, 0).toInt(), urunler);
}

}  // namespace
