// Collections and visits: the day's figures, the visit form (method rule,
// saving, deleting, the visit's closing decision), the two salesman tabs with
// their stand-in procedures, and salesman P01 recording a collection through
// the real main window.

#include "data/DataFixture.h"

#include "data/ProgramUser.h"
#include "finance/TahsilatSayfalari.h"
#include "finance/TfrmTahsilat.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridFooter.h"
#include "shell/AppContext.h"
#include "shell/PageHost.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// Tests the collection summary arithmetic, the visit and collection dialog, the two salesman tabs
// placed on a host page, and a salesman's full path through the main window. The Tahsilat fixture
// fixes the embedded database clock to a set day, logs salesman P01 in for customer C1, and seeds
// two customers owned by different salesmen. Its helpers insert collection and visit rows
// directly, open the form for a chosen day, and fill and save the form's entry row by control
// name. Pencere is a minimal page host that gives the tab-placing code a single salesman page to
// fill.
const QDate kBugun(2026, 6, 15);

// Midnight of a day in the text layout these tests compare against in SQL literals, and the form
// of a due date stored as text rather than as a date-time.
QString gun(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")); }

// Collections as the list holds them: due date and amount.
db::RowSet tahsilatlar(std::initializer_list<std::pair<QVariant, double>> satirlar)
{
    // Only the due date and amount columns; the due date is a QVariant so that a row can carry a
    // date-time or a text value.
    db::RowSet r(QStringList{QStringLiteral("TL_VADE"), QStringLiteral("TL_MIKTAR")});
    for (const auto& [vade, miktar] : satirlar) r.addRow({vade, miktar});
    return r;
}

// Worked case: 100 due in 10 days and 300 due in 30 give a weighted sum of 100*10 + 300*30 = 10000
// over a total of 400, so the average is 25 days ahead. The two half-day cases show that ties
// round to the even day: 2500/200 = 12.5 becomes 12 and 2700/200 = 13.5 becomes 14. A due time of
// 15:00 yesterday is -0.375 of a day, truncated to 0, so its weight is 0 and the average is today.
TEST(TahsilatOzeti, AverageDueDateIsTheAmountWeightedDaysFromToday)
{
    const QDateTime gece(kBugun, QTime(0, 0));
    struct Durum {
        const char* ad;
        db::RowSet satirlar;
        double toplam, agirlikli;
        std::optional<QDate> ortalama;
    } durumlar[] = {
        {"100 in 10 days + 300 in 30", tahsilatlar({{gece.addDays(10), 100}, {gece.addDays(30), 300}}), 400, 10000,
         kBugun.addDays(25)},
        {"due yesterday", tahsilatlar({{gece.addDays(-1), 100}}), 100, -100, kBugun.addDays(-1)},
        {"due today", tahsilatlar({{gece, 250}}), 250, 0, kBugun},
        {"stored as text", tahsilatlar({{gun(kBugun.addDays(7)), 50}}), 50, 350, kBugun.addDays(7)},
        {"a time of day is a part day, truncated", tahsilatlar({{gece.addDays(-1).addSecs(15 * 3600), 100}}), 100, 0,
         kBugun},
        {"12,5 days goes to 12", tahsilatlar({{gece.addDays(12), 100}, {gece.addDays(13), 100}}), 200, 2500,
         kBugun.addDays(12)},
        {"13,5 days goes to 14", tahsilatlar({{gece.addDays(13), 100}, {gece.addDays(14), 100}}), 200, 2700,
         kBugun.addDays(14)},
        {"amounts that cancel: total 0, no date", tahsilatlar({{gece.addDays(5), 100}, {gece.addDays(9), -100}}), 0,
         -400, std::nullopt},
        {"no rows", tahsilatlar({}), 0, 0, std::nullopt},
    };
    // Each case also checks that the count equals the row count, so the empty set must report 0,
    // and a zero total must yield no average date rather than a division by zero.
    for (const Durum& d : durumlar) {
        const finance::TahsilatOzeti o = finance::tahsilatOzeti(d.satirlar, kBugun);
        EXPECT_EQ(o.adet, d.satirlar.rowCount()) << d.ad;
        EXPECT_NEAR(o.toplam, d.toplam, 1e-9) << d.ad;
        EXPECT_NEAR(o.agirlikliToplam, d.agirlikli, 1e-9) << d.ad;
        EXPECT_EQ(o.ortalamaVade, d.ortalama) << d.ad;
    }
}

// ------------------------------------------------------------ the form

// Customers C1 (P01) and C2 (P02) in the ordering database; the salesman
// P01 logged in, working for C1.
class Tahsilat : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every date the embedded SQL functions see comes from this clock, fixed at 10:00 on the
        // test day, so values written by the form at midnight can be told apart from the clock's
        // time.
        db::embedded::setClock([] { return QDateTime(kBugun, QTime(10, 0)); });
        // The user is filled from the demo salesman first, then given the salesman code, customer
        // and name these tests rely on.
        ctx.user = std::make_shared<data::TProgramUser>();
        testsupport::demoPlasiyer(*ctx.user);
        ctx.user->CariPlasiyerKodu = QStringLiteral("P01");
        ctx.user->CariKodu = QStringLiteral("C1");
        ctx.user->Cariisim = QStringLiteral("BİRİNCİ OTO");
        ctx.GirisYapildi = true;
        ctx.company = veritabani.company();
        // C1 belongs to P01 and C2 to P02, so queries filtered by the logged-in salesman code must
        // leave C2 out.
        sql("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, IL, ILCE, PLASIYER_KODU) VALUES "
            "('C1', 'BİRİNCİ OTO', 'İZMİR', 'BORNOVA', 'P01'), ('C2', 'İKİNCİ OTO', 'ANKARA', 'ÇANKAYA', 'P02')");
    }
    // An empty function restores the default clock so later tests do not inherit the fixed day.
    void TearDown() override { db::embedded::setClock({}); }

    void sql(const QString& text) { db::Query(*ctx.company, text).exec(); }
    // Reads the first column of the first row as an integer; used for COUNT queries.
    int sayi(const QString& text) { return db::Query(*ctx.company, text).open().value(0, 0).toInt(); }

    // Writes a collection row directly, bypassing the form, always recorded as saved by P01.
    void tahsilatEkle(const QString& cari, const QDate& tarih, const QString& sekil, const QDate& vade, double miktar)
    {
        db::Query(*ctx.company, QStringLiteral("INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, "
                                               "TL_VADE, TL_MIKTAR, TL_KAYDEDEN) VALUES (:C, :T, :S, :V, :M, 'P01')"))
            .bindText(QStringLiteral("C"), cari)
            .bindDate(QStringLiteral("T"), tarih)
            .bindText(QStringLiteral("S"), sekil)
            .bindDate(QStringLiteral("V"), vade)
            .bindFloat(QStringLiteral("M"), miktar)
            .exec();
    }
    // Entry and exit times are both set to 09:30 of the visit day; the visit day column itself is
    // bound as a plain date.
    void ziyaretEkle(const QString& cari, const QDate& tarih, const QString& notlar)
    {
        db::Query(*ctx.company, QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) "
                                               "VALUES (:C, :T, :G, :G, :N)"))
            .bindText(QStringLiteral("C"), cari)
            .bindDate(QStringLiteral("T"), tarih)
            .bindDateTime(QStringLiteral("G"), QDateTime(tarih, QTime(9, 30)))
            .bindText(QStringLiteral("N"), notlar)
            .exec();
    }
    int ziyaretSayisi(const QString& cari) { return sayi("SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = '" + cari + "'"); }

    // The form's notion of today comes from the injected bugun function, so it agrees with the
    // fixed clock.
    std::unique_ptr<finance::TfrmTahsilat> form(const QDate& tarih, const QString& cari = QStringLiteral("C1"))
    {
        auto f = std::make_unique<finance::TfrmTahsilat>(ctx);
        f->fCariKod = cari;
        f->fCariIsim = QStringLiteral("BİRİNCİ OTO");
        f->fdate = tarih;
        f->bugun = [] { return kBugun; };
        // FormShow runs after the customer and day are set, since it loads that day's collections
        // and the visit from them.
        f->FormShow();
        return f;
    }
    template <class T>
    static T* kontrol(QWidget& w, const char* ad)
    {
        // Missing controls throw with the control's name, so a renamed widget fails the test with
        // a message instead of a null dereference.
        T* k = w.findChild<T*>(QString::fromLatin1(ad));
        if (!k) throw std::runtime_error(std::string("no control ") + ad);
        return k;
    }
    // Fills the entry row and presses the save button.
    static void kaydet(finance::TfrmTahsilat& f, const QString& sekil, double miktar, const QDate& vade = {},
                       const QString& not_ = {})
    {
        kontrol<QComboBox>(f, "cmbYapilanTahsilatSekli")->setCurrentText(sekil);
        // An invalid due date leaves the date box as the method rule set it, which for cash is
        // today.
        if (vade.isValid()) kontrol<QDateEdit>(f, "dtVade")->setDate(vade);
        kontrol<QDoubleSpinBox>(f, "numTahsilatMiktari")->setValue(miktar);
        kontrol<QLineEdit>(f, "edtNot")->setText(not_);
        kontrol<QPushButton>(f, "btnKaydet")->click();
    }
    static QString panel(finance::TfrmTahsilat& f, const char* ad) { return kontrol<QLabel>(f, ad)->text(); }

    // Declaration order matters: members are built in this order, and ctx takes dialogs by
    // reference, so dialogs must exist first.
    testsupport::TestDatabase veritabani{testsupport::TestDatabase::Content::Empty};
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
};

TEST_F(Tahsilat, MethodRuleDatesCashTodayAndLetsChequesAndNotesChoose)
{
    auto f = form(kBugun);
    auto* sekil = kontrol<QComboBox>(*f, "cmbYapilanTahsilatSekli");
    auto* vade = kontrol<QDateEdit>(*f, "dtVade");
    EXPECT_EQ(sekil->currentText(), "Nakit");
    // Seven methods in all: Nakit, Çek and the six listed in the steps below.
    EXPECT_EQ(sekil->count(), 7);
    EXPECT_FALSE(vade->isEnabled());
    EXPECT_EQ(vade->date(), kBugun);

    // "Çek" after "Nakit": the box opens with today's date still in it.
    sekil->setCurrentText(QStringLiteral("Çek"));
    EXPECT_TRUE(vade->isEnabled());
    EXPECT_EQ(vade->date(), kBugun);
    // A date forty days out shows which methods keep a chosen date: Senet keeps it after Çek, and
    // the first method that disables the box puts it back to today.
    vade->setDate(kBugun.addDays(40));
    const struct {
        const char* sekil;
        bool acik;
        QDate tarih;
    } adimlar[] = {
        {"Senet", true, kBugun.addDays(40)},  {"Havale", false, kBugun}, {"K.Kartı", false, kBugun},
        {"Taksitli K.Kartı", false, kBugun}, {"Virman", false, kBugun},  {"Nakit", false, kBugun},
    };
    for (const auto& a : adimlar) {
        sekil->setCurrentText(QString::fromUtf8(a.sekil));
        EXPECT_EQ(vade->isEnabled(), a.acik) << a.sekil;
        EXPECT_EQ(vade->date(), a.tarih) << a.sekil;
    }
    // Nothing chosen: the box opens and keeps its date.
    sekil->setCurrentIndex(-1);
    EXPECT_TRUE(vade->isEnabled());
    EXPECT_EQ(vade->date(), kBugun);
}

TEST_F(Tahsilat, SavedCollectionsListWithCountTotalAndAverageDueDate)
{
    auto f = form(kBugun);
    // A cheque with a due date and a note, then a note for the next entry row is checked to be
    // cleared by the save.
    kaydet(*f, QStringLiteral("Çek"), 100, kBugun.addDays(10), QStringLiteral("Evrak 1"));
    // The entry row is back on "Nakit", 0 and no note.
    EXPECT_EQ(kontrol<QComboBox>(*f, "cmbYapilanTahsilatSekli")->currentText(), "Nakit");
    EXPECT_EQ(kontrol<QDoubleSpinBox>(*f, "numTahsilatMiktari")->value(), 0);
    EXPECT_EQ(kontrol<QLineEdit>(*f, "edtNot")->text(), "");
    kaydet(*f, QStringLiteral("Senet"), 300, kBugun.addDays(30));

    const db::RowSet& r = f->tahsilatlar();
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(f->grid().model()->rowCount(), 2);
    EXPECT_EQ(panel(*f, "pnlBelgeAdedi"), "2");
    EXPECT_EQ(panel(*f, "pnlToplam"), "400");
    // Same figures as the first summary case: 100 in 10 days and 300 in 30 average to 25 days
    // ahead.
    EXPECT_EQ(panel(*f, "pnlOrtalamaVade"), kBugun.addDays(25).toString("dd.MM.yyyy"));

    const db::RowSet satir = db::Query(*ctx.company, QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_MIKTAR = 100")).open();
    ASSERT_EQ(satir.rowCount(), 1);
    EXPECT_EQ(satir.text(0, "TL_CARIKOD"), "C1");
    // The collection day is stored as midnight of today even though the clock reads 10:00.
    EXPECT_EQ(satir.value(0, "TL_TARIH").toDateTime(), QDateTime(kBugun, QTime(0, 0)));
    EXPECT_EQ(satir.value(0, "TL_VADE").toDateTime(), QDateTime(kBugun.addDays(10), QTime(0, 0)));
    EXPECT_EQ(satir.text(0, "TL_TAHSILATSEKLI"), "Çek");
    EXPECT_EQ(satir.text(0, "TL_NOT"), "Evrak 1");
    EXPECT_EQ(satir.text(0, "TL_KAYDEDEN"), "P01");
    // Checks the exact statement text and each bound parameter, so any change to the INSERT
    // wording or parameter names shows here.
    EXPECT_TRUE(testsupport::wasSent(
        ctx.company->trace(),
        QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,"
                       "TL_KAYDEDEN)\nVALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)"),
        {{"CARIKOD", "C1"}, {"TARIH", QDateTime(kBugun, QTime(0, 0))}, {"TAHSILATSEKLI", "Çek"},
         {"VADE", QDateTime(kBugun.addDays(10), QTime(0, 0))}, {"MIKTAR", 100.0}, {"NOT", "Evrak 1"},
         {"KAYDEDEN", "P01"}}));

    // Amounts that cancel: the total is 0 and there is no average date.
    kaydet(*f, QStringLiteral("Nakit"), -400);
    EXPECT_EQ(panel(*f, "pnlBelgeAdedi"), "3");
    EXPECT_EQ(panel(*f, "pnlToplam"), "0");
    EXPECT_EQ(panel(*f, "pnlOrtalamaVade"), "");
}

TEST_F(Tahsilat, ZeroAmountIsRefusedSilentlyANegativeOneIsKept)
{
    auto f = form(kBugun);
    kaydet(*f, QStringLiteral("Havale"), 0, {}, QStringLiteral("boş"));
    // No row is written and no message box is raised for a zero amount.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM TB_TAHSILATLISTESI"), 0);
    EXPECT_TRUE(dialogs.messages().empty());
    // The refused entry stays as typed.
    EXPECT_EQ(kontrol<QComboBox>(*f, "cmbYapilanTahsilatSekli")->currentText(), "Havale");
    EXPECT_EQ(kontrol<QLineEdit>(*f, "edtNot")->text(), "boş");

    kaydet(*f, QStringLiteral("Virman"), -75.5);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_MIKTAR = -75.5"), 1);
    // The total panel uses a comma as the decimal separator.
    EXPECT_EQ(panel(*f, "pnlToplam"), "-75,5");
}

TEST_F(Tahsilat, AnEarlierDayListsItsOwnCollectionsAndANewOneSavesUnderToday)
{
    const QDate once = kBugun.addDays(-3);
    // A cash collection and a visit three days back, so the form opened for that day has both to
    // show.
    tahsilatEkle(QStringLiteral("C1"), once, QStringLiteral("Nakit"), once, 500);
    ziyaretEkle(QStringLiteral("C1"), once, QStringLiteral("eski ziyaret"));
    auto f = form(once);
    ASSERT_EQ(f->tahsilatlar().rowCount(), 1);
    EXPECT_EQ(panel(*f, "pnlToplam"), "500");
    // That day's visit is the one shown.
    EXPECT_FALSE(f->ziyaretYeni());
    EXPECT_EQ(f->ziyaretTarihi(), once);
    EXPECT_EQ(kontrol<QPlainTextEdit>(*f, "memNotlar")->toPlainText(), "eski ziyaret");

    kaydet(*f, QStringLiteral("Nakit"), 200);
    // The new collection is dated with today, not with the day the form was opened for.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_MIKTAR = 200 AND TL_TARIH = '" + gun(kBugun) + "'"),
              1);
    // Not among the earlier day's.
    EXPECT_EQ(f->tahsilatlar().rowCount(), 1);
    EXPECT_EQ(panel(*f, "pnlToplam"), "500");
}

TEST_F(Tahsilat, DeleteAsksAndRemovesTheFocusedCollection)
{
    tahsilatEkle(QStringLiteral("C1"), kBugun, QStringLiteral("Nakit"), kBugun, 100);
    tahsilatEkle(QStringLiteral("C1"), kBugun, QStringLiteral("Çek"), kBugun.addDays(20), 300);
    auto f = form(kBugun);
    ASSERT_EQ(f->tahsilatlar().rowCount(), 2);
    // The key of the second row is read before any delete so it can be looked up after the list
    // reloads.
    const int ikinci = f->tahsilatlar().toInt(1, "TL_INCKEYNO");
    f->grid().setCurrentIndex(f->grid().model()->index(1, 0));

    // The first attempt is declined and must leave both rows in place.
    dialogs.answerConfirm(false);
    f->mmKayitSilClick();
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM TB_TAHSILATLISTESI"), 2);

    dialogs.answerConfirm(true);
    f->mmKayitSilClick();
    // Both attempts raised the same question, once declined and once accepted.
    EXPECT_EQ(dialogs.confirmations(), (QStringList{"Kayıt silinecek eminmisiniz..", "Kayıt silinecek eminmisiniz.."}));
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_INCKEYNO = " + QString::number(ikinci)), 0);
    ASSERT_EQ(f->tahsilatlar().rowCount(), 1);
    EXPECT_EQ(panel(*f, "pnlToplam"), "100");

    // Deleting the last one leaves an empty day, not the old figures.
    dialogs.answerConfirm(true);
    // With one row left, focus falls on it, and deleting it must reset all three panels.
    f->mmKayitSilClick();
    EXPECT_EQ(panel(*f, "pnlBelgeAdedi"), "0");
    EXPECT_EQ(panel(*f, "pnlToplam"), "0");
    EXPECT_EQ(panel(*f, "pnlOrtalamaVade"), "");
    // An empty list asks nothing.
    f->mmKayitSilClick();
    EXPECT_EQ(dialogs.confirmations().size(), 3);
}

TEST_F(Tahsilat, ClosingStoresANewVisitWithCollectionsAndAsksWithoutThem)
{
    const struct {
        const char* ad;
        bool tahsilat;
        std::optional<bool> cevap;  // the question's answer; none: not asked
        bool kaydedildi;
    } durumlar[] = {
        {"with a collection: saved unasked", true, std::nullopt, true},
        {"none, answered yes", false, true, true},
        {"none, answered no", false, false, false},
    };
    for (const auto& d : durumlar) {
        // Each case starts from empty visit and collection tables and a cleared dialog record,
        // since all cases share one fixture.
        sql("DELETE FROM TB_ZIYARET");
        sql("DELETE FROM TB_TAHSILATLISTESI");
        dialogs.clearRecord();
        auto f = form(kBugun);
        EXPECT_TRUE(f->ziyaretYeni()) << d.ad;
        EXPECT_EQ(ziyaretSayisi("C1"), 0) << d.ad << ": not stored before closing";
        if (d.tahsilat) kaydet(*f, QStringLiteral("Nakit"), 150);
        // An answer is queued only when the question is expected to be asked.
        if (d.cevap) dialogs.answerConfirm(*d.cevap);
        kontrol<QPlainTextEdit>(*f, "memNotlar")->setPlainText(QStringLiteral("not"));
        // Pressing Tamam makes the closing decision; the note is set just before so a stored visit
        // can be checked for it.
        kontrol<QPushButton>(*f, "btnTamam")->click();
        EXPECT_EQ(dialogs.confirmations(),
                  d.cevap ? QStringList{"Ziyaret kaydı oluşturulsun mu?"} : QStringList{}) << d.ad;
        EXPECT_EQ(ziyaretSayisi("C1"), d.kaydedildi ? 1 : 0) << d.ad;
        if (d.kaydedildi) {
            const db::RowSet z = db::Query(*ctx.company, QStringLiteral("SELECT * FROM TB_ZIYARET")).open();
            // The visit is dated midnight of today, while its entry time only has to fall on
            // today.
            EXPECT_EQ(z.value(0, "tarih").toDateTime(), QDateTime(kBugun, QTime(0, 0))) << d.ad;
            EXPECT_EQ(z.text(0, "notlar"), "not") << d.ad;
            EXPECT_EQ(z.value(0, "giristarih").toDateTime().date(), kBugun) << d.ad;
        }
        EXPECT_EQ(f->result(), int(QDialog::Accepted)) << d.ad << ": the form always closes";
    }
}

TEST_F(Tahsilat, TodaysVisitIsEditedNeverDoubled)
{
    ziyaretEkle(QStringLiteral("C1"), kBugun, QStringLiteral("sabah"));

    // Opened for today: the visit is the existing one; an unchanged one is
    // not written again, a changed one is updated in place.
    {
        auto f = form(kBugun);
        EXPECT_FALSE(f->ziyaretYeni());
        f->done(QDialog::Accepted);
        // A return of -1 means this UPDATE was never sent, so closing an unchanged visit writes
        // nothing.
        EXPECT_EQ(testsupport::findTraced(ctx.company->trace(), QStringLiteral("UPDATE TB_ZIYARET SET cikistarih=:cikistarih, notlar=:notlar WHERE cari_kod=:cari_kod AND tarih=:tarih")), -1);
    }
    {
        auto f = form(kBugun);
        kontrol<QPlainTextEdit>(*f, "memNotlar")->setPlainText(QStringLiteral("öğleden sonra"));
        kontrol<QDateTimeEdit>(*f, "dtCikisTarih")->setDateTime(QDateTime(kBugun, QTime(17, 0)));
        // Changed notes and exit time must update the same row, which the single-row check below
        // confirms.
        f->done(QDialog::Accepted);
    }
    const db::RowSet z = db::Query(*ctx.company, QStringLiteral("SELECT * FROM TB_ZIYARET")).open();
    ASSERT_EQ(z.rowCount(), 1);
    EXPECT_EQ(z.text(0, "notlar"), "öğleden sonra");
    EXPECT_EQ(z.value(0, "cikistarih").toDateTime(), QDateTime(kBugun, QTime(17, 0)));

    // Opened from an earlier day without a visit: today's visit is the one
    // edited, and a collection saved there leaves a single row of today.
    {
        // Five days back there is no visit, so the form picks up today's visit with the notes
        // written above.
        auto f = form(kBugun.addDays(-5));
        EXPECT_FALSE(f->ziyaretYeni());
        EXPECT_EQ(f->ziyaretTarihi(), kBugun);
        EXPECT_EQ(kontrol<QPlainTextEdit>(*f, "memNotlar")->toPlainText(), "öğleden sonra");
        kaydet(*f, QStringLiteral("Nakit"), 90);
        f->done(QDialog::Accepted);
    }
    // The collection saved from the earlier day did not add a second visit row for C1.
    EXPECT_EQ(ziyaretSayisi("C1"), 1);

    // Another customer without any visit: a new one, dated today, saved
    // because today has its collection although the form lists an earlier day.
    {
        // C2 has no visit on any day, so the visit is new and dated today; the collection saved
        // here lets it be stored without the question.
        auto f = form(kBugun.addDays(-5), QStringLiteral("C2"));
        EXPECT_TRUE(f->ziyaretYeni());
        EXPECT_EQ(f->ziyaretTarihi(), kBugun);
        kaydet(*f, QStringLiteral("Havale"), 40);
        f->done(QDialog::Accepted);
    }
    // No question was raised anywhere in this test, since every close either had no new visit or
    // had a collection.
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = 'C2' AND tarih = '" + gun(kBugun) + "'"), 1);
}

TEST_F(Tahsilat, YaslandirmaShowsTheFormsCustomer)
{
    auto f = form(kBugun, QStringLiteral("C2"));
    QStringList istenen;
    // The hook is replaced so the button's request is recorded instead of opening the aging
    // screen.
    f->YaslandirmaGoster = [&](const QString& kod) { istenen << kod; };
    kontrol<QPushButton>(*f, "btnYaslandirma")->click();
    EXPECT_EQ(istenen, QStringList{"C2"});
}

// ------------------------------------------------------------ procedures and tabs

// A host with the salesman page.
class Pencere : public shell::PageHost {
public:
    // The salesman page is a child of the window, so Qt deletes it with the host.
    explicit Pencere(shell::AppContext& ctx) : m_ctx(ctx)
    {
        auto* p = new QWidget(&pencere);
        p->setObjectName(QStringLiteral("tabPlasiyer"));
        plasiyer = p;
    }
    shell::AppContext& context() override { return m_ctx; }
    QMainWindow& hostWindow() override { return pencere; }
    // Only the salesman page exists; any other name returns null.
    QWidget* page(const QString& name) const override { return name == u"tabPlasiyer" ? plasiyer : nullptr; }
    void showPage(QWidget*) override {}
    // Throws so any use of the layout store by the code under test fails the test.
    shell::TLayoutStore& layoutStore() override { throw std::logic_error("not used"); }
    int aktifDakika() const override { return 0; }
    QTimer* timer(const char*) const override { return nullptr; }
    void setModalHandlers(bool) override {}
    void bringToFront() override {}

    QMainWindow pencere;
    QWidget* plasiyer = nullptr;

private:
    shell::AppContext& m_ctx;
};

TEST_F(Tahsilat, VisitListJoinsEachVisitDayWithItsCollections)
{
    const QDate d1 = kBugun.addDays(-10), d2 = kBugun.addDays(-2);
    ziyaretEkle(QStringLiteral("C1"), d1, QString());
    tahsilatEkle(QStringLiteral("C1"), d1, QStringLiteral("Nakit"), d1, 100);
    tahsilatEkle(QStringLiteral("C1"), d1, QStringLiteral("Çek"), d1.addDays(30), 250.5);
    ziyaretEkle(QStringLiteral("C1"), d2, QString());  // a visit without collections
    tahsilatEkle(QStringLiteral("C1"), kBugun, QStringLiteral("Nakit"), kBugun, 70);  // no visit row
    ziyaretEkle(QStringLiteral("C2"), d2, QString());  // another salesman's customer
    tahsilatEkle(QStringLiteral("C2"), d2, QStringLiteral("Havale"), d2, 999);

    Pencere w(ctx);
    // Places both salesman tabs into a tab widget on the salesman page.
    finance::tahsilatEkranlariniYerlestir(w);
    auto* pgc = w.plasiyer->findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    ASSERT_NE(pgc, nullptr);
    ASSERT_EQ(pgc->count(), 2);
    EXPECT_EQ(pgc->widget(0)->objectName(), "tabTahsil");
    EXPECT_EQ(pgc->tabText(0), "Tahsilat Listesi");
    EXPECT_EQ(pgc->widget(1)->objectName(), "tabTahsilatIadeAnaliz");
    EXPECT_EQ(pgc->tabText(1), "Tahsilat ve İade Analizi");
    // A second call must reuse the existing tab widget and tabs rather than add more.
    finance::tahsilatEkranlariniYerlestir(w);
    EXPECT_EQ(pgc->count(), 2) << "placing again finds the tabs";

    // Returns the list tab already placed above.
    auto* liste = finance::TahsilatListesiSayfasi::yerlestir(w);
    // Empty boxes: no bounds.
    EXPECT_FALSE(liste->baslangic().tarih().isValid());
    liste->findChild<QPushButton*>(QStringLiteral("btnTahsilatGetir"))->click();
    // Empty bounds are sent as null parameters, together with the logged-in salesman code.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"),
                                     {{"PLSKODU", "P01"}, {"BAS", QVariant()}, {"BIT", QVariant()}}));
    auto satirlar = [&] {
        QStringList out;
        const db::RowSet& r = liste->satirlar();
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.text(i, "PLASIYER_KODU"), r.text(i, "TARIH").left(10), r.text(i, "CARI_KOD"),
                            r.text(i, "IL"))
                       .arg(r.toDouble(i, "TAHSILAT"));
        return out;
    };
    // Rows come newest day first. Today's collection of 70 is listed though it has no visit row,
    // the visit two days back has 0, and the day ten days back sums 100 + 250.5 = 350.5; C2's rows
    // are left out.
    EXPECT_EQ(satirlar(), (QStringList{"P01 2026-06-15 C1 İZMİR 70", "P01 2026-06-13 C1 İZMİR 0",
                                       "P01 2026-06-05 C1 İZMİR 350.5"}));
    // The day shows as a date.
    EXPECT_EQ(liste->grid().model()->index(2, 1).data().toString(), "05.06.2026");
    // Footer: the row count under "Plasiyer Kodu", the sum under the amount.
    EXPECT_EQ(liste->grid().footer().text(0), "3");
    // The footer sum is 70 + 0 + 350.5 = 420.5, shown with a comma decimal.
    EXPECT_EQ(liste->grid().footer().text(6), "Toplam 420,5");

    // Both bounds are whole days.
    liste->baslangic().setTarih(d2);
    liste->bitis().setTarih(d2);
    liste->findChild<QPushButton*>(QStringLiteral("btnTahsilatGetir"))->click();
    EXPECT_EQ(satirlar(), QStringList{"P01 2026-06-13 C1 İZMİR 0"});

    // Without a salesman code every customer's visits.
    ctx.user->CariPlasiyerKodu.clear();
    liste->baslangic().setTarih({});
    liste->bitis().setTarih({});
    liste->findChild<QPushButton*>(QStringLiteral("btnTahsilatGetir"))->click();
    // An empty salesman code lists the three P01 rows plus C2's visit.
    EXPECT_EQ(liste->satirlar().rowCount(), 4);

    // A double click opens the form for the row's customer and day;
    // "Tahsilat Kaydet" for the current customer and today.
    QStringList acilan;
    liste->FormAc = [&](const QString& kod, const QString& isim, const QDate& t) {
        acilan << kod + "/" + isim + "/" + t.toString(Qt::ISODate);
    };
    // In the four-row list, the fourth row is C1's visit from ten days back.
    liste->grid().setCurrentIndex(liste->grid().model()->index(3, 0));
    liste->grdUListesiViewDblClick();
    liste->findChild<QPushButton*>(QStringLiteral("btnTahsilatKayit"))->click();
    // The button's expected date comes from QDate::currentDate, not the fixed test day.
    EXPECT_EQ(acilan, (QStringList{"C1/BİRİNCİ OTO/2026-06-05",
                                   "C1/BİRİNCİ OTO/" + QDate::currentDate().toString(Qt::ISODate)}));
}

TEST_F(Tahsilat, AnalysisGivesEachKindAsAShareOfTheMonthsSales)
{
    // Sales of C1 (P01): 2.000 in March, 1.000 in May; a 150 return in May.
    // C2 (P02) is someone else's.
    sql("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, HAREKET_TURU, BORC, ALACAK) VALUES "
        "('C1', '2026-03-10 00:00:00.000', 'B', 2000, 0), ('C1', '2026-05-10 00:00:00.000', 'B', 1000, 0), "
        "('C1', '2026-05-12 00:00:00.000', 'C', 0, 150), ('C1', '2025-05-12 00:00:00.000', 'B', 50000, 0), "
        "('C2', '2026-05-10 00:00:00.000', 'B', 7000, 0)");
    // The cheque is dated in March but due in May; the May-only figures below show that the kind
    // is counted by collection day, not due day.
    tahsilatEkle(QStringLiteral("C1"), QDate(2026, 3, 20), QStringLiteral("Çek"), QDate(2026, 5, 20), 600);
    tahsilatEkle(QStringLiteral("C1"), QDate(2026, 5, 20), QStringLiteral("Nakit"), QDate(2026, 5, 20), 300);
    tahsilatEkle(QStringLiteral("C1"), QDate(2026, 5, 21), QStringLiteral("K.Kartı"), QDate(2026, 5, 21), 100);
    tahsilatEkle(QStringLiteral("C1"), QDate(2026, 5, 22), QStringLiteral("Taksitli K.Kartı"), QDate(2026, 5, 22), 50);
    tahsilatEkle(QStringLiteral("C1"), QDate(2026, 5, 23), QStringLiteral("Virman"), QDate(2026, 5, 23), 80);
    tahsilatEkle(QStringLiteral("C2"), QDate(2026, 5, 20), QStringLiteral("Havale"), QDate(2026, 5, 20), 700);

    Pencere w(ctx);
    auto* analiz = finance::TahsilatAnaliziSayfasi::yerlestir(w);
    // The month boxes default to the whole year.
    EXPECT_EQ(analiz->baslangic().currentText(), "Ocak");
    EXPECT_EQ(analiz->bitis().currentText(), "Aralık");
    auto getir = [&](int bas, int bit) {
        analiz->baslangic().setCurrentIndex(bas - 1);
        analiz->bitis().setCurrentIndex(bit - 1);
        analiz->findChild<QPushButton*>(QStringLiteral("btnTahsilatAnalizi"))->click();
        std::map<QString, double> m;
        const db::RowSet& r = analiz->satirlar();
        for (int i = 0; i < r.rowCount(); ++i) m[r.text(i, "ISLEM")] = r.toDouble(i, "MIKTAR");
        // Every run returns six kinds, including the all-zero one.
        EXPECT_EQ(r.rowCount(), 6);
        return m;
    };
    using M = std::map<QString, double>;
    // The whole year: 3.000 of sales.
    EXPECT_EQ(getir(1, 12), (M{{"IADEYUZDE", 5}, {"CEKODEMEYUZDE", 20}, {"SENETODEMEYUZDE", 0},
                               {"NAKITODEMEYUZDE", 10}, {"HAVALEODEMEYUZDE", 0}, {"KKARTIODEMEYUZDE", 5}}));
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QStringLiteral("EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT"),
                                     {{"PLASIYERKODU", "P01"}, {"BAS", 1}, {"BIT", 12}}));
    // Captions of the kinds, in order.
    QStringList basliklar;
    for (int i = 0; i < analiz->grid().model()->rowCount(); ++i)
        basliklar << analiz->grid().model()->index(i, 0).data().toString();
    EXPECT_EQ(basliklar, (QStringList{"İADE", "ÇEK TAHSİLATI", "SENET TAHSİLATI", "NAKİT TAHSİLAT", "HAVALE TAHSİLATI",
                                      "K.KARTI TAHSİLATI"}));
    // May only: 1.000 of sales.
    EXPECT_EQ(getir(5, 5), (M{{"IADEYUZDE", 15}, {"CEKODEMEYUZDE", 0}, {"SENETODEMEYUZDE", 0},
                              {"NAKITODEMEYUZDE", 30}, {"HAVALEODEMEYUZDE", 0}, {"KKARTIODEMEYUZDE", 15}}));
    // Months without sales: every kind 0.
    for (const auto& [k, v] : getir(7, 9)) EXPECT_EQ(v, 0) << k.toStdString();
    // Every salesman: C2's sales and transfer count too (10.000 of sales).
    ctx.user->CariPlasiyerKodu.clear();
    // With C2 included, sales are 3000 + 7000 = 10000, and C2's 700 transfer gives 7%.
    EXPECT_EQ(getir(1, 12)["HAVALEODEMEYUZDE"], 7);
}

// ------------------------------------------------------------ through the main window

class TahsilatAkisi : public DataFixture {};

TEST_F(TahsilatAkisi, SalesmanRecordsACollectionAndTheVisitListShowsIt)
{
    workstation("Plasiyer", 1);
    // Queued answers are used in order: first the login dialog, then the customer choice, which
    // also records the chosen customer's code.
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("P01"), QStringLiteral("1234")); });
    QString cari;
    dialogs.answerExec([&](QDialog& d) { return firstCustomer(d, &cari); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    ASSERT_FALSE(cari.isEmpty());
    auto* liste = w.findChild<finance::TahsilatListesiSayfasi*>();
    ASSERT_NE(liste, nullptr);
    auto* pgc = w.page(QStringLiteral("tabPlasiyer"))->findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    ASSERT_NE(pgc, nullptr);
    // The list page must sit on the tab titled Tahsilat Listesi inside the salesman page's tab
    // widget.
    EXPECT_EQ(pgc->tabText(pgc->indexOf(liste->parentWidget())), "Tahsilat Listesi");

    // "Tahsilat Kaydet": the form for the current customer; 1.234,50 in cash, "Tamam".
    bool acildi = false;
    // Answers the collection form when it opens: checks the customer, saves 1234.5 in cash, checks
    // the total, and closes with Tamam.
    dialogs.answerExec([&](QDialog& d) {
        acildi = d.objectName() == u"TfrmTahsilat" && d.windowTitle() == u"Ziyaret / Tahsilat Formu";
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtCariKodu"))->text(), cari);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("numTahsilatMiktari"))->setValue(1234.5);
        d.findChild<QPushButton*>(QStringLiteral("btnKaydet"))->click();
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("pnlToplam"))->text(), "1234,5");
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    liste->findChild<QPushButton*>(QStringLiteral("btnTahsilatKayit"))->click();
    EXPECT_TRUE(acildi);

    // "Getir" for today: the customer's visit with the amount.
    liste->baslangic().setTarih(QDate::currentDate());
    liste->bitis().setTarih(QDate::currentDate());
    liste->findChild<QPushButton*>(QStringLiteral("btnTahsilatGetir"))->click();
    const db::RowSet& r = liste->satirlar();
    int bulundu = -1;
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.text(i, "CARI_KOD") == cari) bulundu = i;
    ASSERT_GE(bulundu, 0);
    // The visit row for the chosen customer carries the saved amount and the salesman code.
    EXPECT_DOUBLE_EQ(r.toDouble(bulundu, "TAHSILAT"), 1234.5);
    EXPECT_EQ(r.text(bulundu, "PLASIYER_KODU"), "P01");
    // The visit was stored on closing, dated today.
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = '%1' AND tarih = '%2'")
                    .arg(cari, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"))))
                  .value(0, 0)
                  .toInt(),
              1);
}

}  // namespace
