// The overdue warning, the due-today warning of cheques and notes with the
// pending documents tab, and where they are called from, on the demo
// databases.
#include "finance/EvrakListesi.h"
#include "finance/VadeEkranlari.h"
#include "finance/VadeKontrol.h"

#include "orders/basket/SiparisGonder.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridFooter.h"
#include "shell/PageHost.h"

#include "orders/basket/SiparisFixture.h"
#include "support/SayfaPenceresi.h"
#include "support/TraceAssert.h"

#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <stdexcept>

using testsupport::findTraced;
using testsupport::wasSent;

namespace {

// The statement texts as the connection's trace records them; wasSent matches these together with
// their named parameters.
const QString kVadeSorgusu = QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE");
const QString kBugunSorgusu = QStringLiteral("EXEC ap_CekSenet_BuGun :CARIKOD");
const QString kEvrakSorgusu = QStringLiteral("EXEC ap_CekSenet :CARIKOD");
// Compared exactly, the double and trailing spaces included, so any change to the message's
// whitespace fails the tests that use it.
const QString kCekUyarisi = QStringLiteral(
    "Ödemesi gelen Çek Bulunmaktadır. Senet-Çek bilgilerinize  Finans \u2013 Beklemedeki evrak listesi bölümünden "
    "ulaşabilirsiniz ");

// A main window as the due-date screens see it: the finance page, the
// toolbar's calculator button and, when asked, the order placement.
class VadePenceresi : public testsupport::SayfaPenceresi {
public:
    // The window gets the search and finance pages. The calculator button is a child of the main
    // window, so findChild on the window reaches it; it starts disabled so the tests can see that
    // placing the screens enables it.
    explicit VadePenceresi(shell::AppContext& ctx) : SayfaPenceresi(ctx, {"tabArama", "tabFinans"}, false)
    {
        auto* vade = new QToolButton(&pencere);
        vade->setObjectName(QStringLiteral("btnOrtalamaVade"));
        vade->setEnabled(false);
    }
};

class VadeUyarilariTest : public SiparisFixture {
public:
    // Each test and each loop case starts from these settings: warnings on, 30 days of grace, a
    // lower limit of 1000, a message suffix, and the due-today warning on. The record is cleared
    // last so dialogs from connecting do not count.
    void SetUp() override
    {
        baglan();
        shell::TProperties& p = *ctx->properties;
        p.Vade_UyariSistemi = true;
        p.Vade_GecmisGun = 30;
        p.Vade_AltLimit = 1000;
        p.Vade_Mesaj = QStringLiteral(" Lütfen ödeyiniz.");
        p.CekSenetBugunUyari = true;
        dialogs.clearRecord();
    }

    // Formats a day relative to today in the form the tables' date columns take, so every movement
    // and document is dated against the day the test runs.
    static QString gun(int fark)
    {
        return QDate::currentDate().addDays(fark).toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
    }
    // A movement of a customer of the tests' own, due `vade` days from today.
    void hareket(const QString& cari, int vade, double borc, double alacak = 0)
    {
        // The movement's date and its due date are the same day; the type is "B" for a debt and
        // "D" otherwise.
        db::Query(*ctx->company, QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, "
                                                "HAREKET_TURU, BORC, ALACAK) VALUES (:C, :T, :T, 'V1', :K, :B, :A)"))
            .bindText(QStringLiteral("C"), cari)
            .bindText(QStringLiteral("T"), gun(vade))
            .bindText(QStringLiteral("K"), borc > 0 ? QStringLiteral("B") : QStringLiteral("D"))
            .bindFloat(QStringLiteral("B"), borc)
            .bindFloat(QStringLiteral("A"), alacak)
            .exec();
    }
    void evrak(const QString& cari, const char* tip, const char* no, int vade, double tutar, const char* durum)
    {
        // The bank is filled only for cheques ("C") and the place of issue only for notes ("S");
        // the Getir test later reads one of these back as EVRAK_BILGI, HALKBANK for C-1 and BURSA
        // for S-2.
        db::Query(*ctx->company,
                  QStringLiteral("INSERT INTO TBLCEKSENET (CARI_KOD, EVRAK_TIPI, EVRAKNO, SERINO, VADETARIH, ASIL_BORCLU, "
                                 "BANKA, DUZENLEME_YERI, TUTAR, DURUM) VALUES (:C, :TIP, :NO, 'X-1', :V, 'BORÇLU A.Ş.', "
                                 "CASE WHEN :TIP = 'C' THEN 'HALKBANK' END, CASE WHEN :TIP = 'S' THEN 'BURSA' END, "
                                 ":TUTAR, :DURUM)"))
            .bindText(QStringLiteral("C"), cari)
            .bindText(QStringLiteral("TIP"), QLatin1String(tip))
            .bindText(QStringLiteral("NO"), QLatin1String(no))
            .bindText(QStringLiteral("V"), gun(vade))
            .bindFloat(QStringLiteral("TUTAR"), tutar)
            .bindText(QStringLiteral("DURUM"), QLatin1String(durum))
            .exec();
    }
    // findTraced gives the entry's index, or a negative value when the statement was not sent.
    bool gonderildi(const QString& sql) const { return findTraced(ctx->company->trace(), sql) >= 0; }
};

// The limit is strict: exactly 1000 gives no warning, while 1000,01 does. The third case leaves 1
// 500 + 2 500 - 400 = 3 600 open. A debt 30 days late with 30 days allowed is not yet overdue.
// With no rows, 0 is still above a limit of -1, so a warning reading 0,00 appears.
TEST_F(VadeUyarilariTest, OverdueDebtAboveTheLimitOnlyWarns)
{
    struct Durum {
        const char* ad;
        std::function<void(VadeUyarilariTest&)> hazirla;
        double altLimit;
        QString mesaj;  // empty: none
    };
    const QString ek = QStringLiteral(" Lütfen ödeyiniz.");
    const Durum durumlar[] = {
        {"exactly the limit", [](VadeUyarilariTest& t) { t.hareket("V900", -60, 1000); }, 1000, QString()},
        {"a cent above", [](VadeUyarilariTest& t) { t.hareket("V900", -60, 1000.01); }, 1000,
         QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.000,01 TL Dir.") + ek},
        {"what the payments left open",
         [](VadeUyarilariTest& t) {
             t.hareket("V900", -90, 1500);
             t.hareket("V900", -40, 2500);
             t.hareket("V900", -10, 0, 400);
         },
         1000, QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 3.600,00 TL Dir.") + ek},
        {"late by fewer days than allowed", [](VadeUyarilariTest& t) { t.hareket("V900", -30, 5000); }, 1000,
         QString()},
        {"no row with a negative limit", [](VadeUyarilariTest&) {}, -1,
         QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 0,00 TL Dir.") + ek},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // SetUp runs again so each case gets fresh settings and an empty dialog record, and the
        // DELETE removes the movements the previous case inserted for V900.
        SetUp();
        bayi(QStringLiteral("V900"));
        db::Query(*ctx->company, QStringLiteral("DELETE FROM TBLCAHAR WHERE CARI_KOD = 'V900'")).exec();
        d.hazirla(*this);
        // The limit is set after the rows are prepared, and it overrides the 1000 from SetUp.
        ctx->properties->Vade_AltLimit = d.altLimit;
        // The trace is cleared so wasSent sees only the statements the check itself sends.
        ctx->company->trace().clear();

        finance::VadeKontrol(*ctx);

        // VADE carries Vade_GecmisGun, 30, in each case, whatever the limit.
        EXPECT_TRUE(wasSent(ctx->company->trace(), kVadeSorgusu, {{"CARIKOD", QStringLiteral("V900")}, {"VADE", 30}}));
        if (d.mesaj.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messageTexts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].text, d.mesaj);
            EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
        }
    }

    // Switched off: nothing is asked.
    SetUp();
    // Switched off after SetUp has turned the warnings on, with the trace cleared, so any
    // statement found would come from this call.
    ctx->properties->Vade_UyariSistemi = false;
    ctx->company->trace().clear();
    finance::VadeKontrol(*ctx);
    EXPECT_FALSE(gonderildi(kVadeSorgusu));
    EXPECT_TRUE(dialogs.messages().empty());
}

// Only C-1 and S-1 are pending and due today for V900. C-2 is paid, C-3 has come back, S-2 is due
// in 15 days, and C-9 belongs to V901. Getir adds S-2, and the footer sums 1 200,50 + 300 + 2 000
// = 3 500,50.
TEST_F(VadeUyarilariTest, DueTodayWarningFillsTheTabUntilGetirLoadsEveryPendingDocument)
{
    bayi(QStringLiteral("V900"));
    evrak("V900", "C", "C-1", 0, 1200.5, "P");
    evrak("V900", "S", "S-1", 0, 300, "E");
    evrak("V900", "C", "C-2", 0, 999, "T");  // paid
    evrak("V900", "S", "S-2", 15, 2000, "P");
    evrak("V900", "C", "C-3", -5, 50, "K");  // returned
    evrak("V901", "C", "C-9", 0, 10, "P");   // someone else's
    VadePenceresi host(*ctx);
    // Returns the page that placing created, or null; the tests go on only when the page exists.
    finance::EvrakListesiSayfasi* sayfa = finance::evrakListesiniYerlestir(host);
    ASSERT_NE(sayfa, nullptr);
    // Reads the model's current rows each time it is called, so each call shows what the last load
    // left in the tab.
    const auto numaralar = [sayfa] {
        QStringList n;
        const db::RowSet& r = sayfa->model().rowSet();
        for (int i = 0; i < r.rowCount(); ++i) n << r.text(i, QStringLiteral("EVRAKNO"));
        return n;
    };

    sayfa->CekSenetUyari();
    EXPECT_TRUE(wasSent(ctx->company->trace(), kBugunSorgusu, {{"CARIKOD", QStringLiteral("V900")}}));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kCekUyarisi});
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
    // The warning fills the tab with just the documents due today.
    EXPECT_EQ(numaralar(), (QStringList{QStringLiteral("C-1"), QStringLiteral("S-1")}));

    sayfa->findChild<QPushButton*>(QStringLiteral("btnEvrakGetir"))->click();
    EXPECT_TRUE(wasSent(ctx->company->trace(), kEvrakSorgusu, {{"CARIKOD", QStringLiteral("V900")}}));
    EXPECT_EQ(numaralar(), (QStringList{QStringLiteral("C-1"), QStringLiteral("S-1"), QStringLiteral("S-2")}));
    const db::RowSet& r = sayfa->model().rowSet();
    EXPECT_EQ(r.text(0, QStringLiteral("EVRAK_BILGI")), QStringLiteral("HALKBANK"));
    EXPECT_EQ(r.text(2, QStringLiteral("EVRAK_BILGI")), QStringLiteral("BURSA"));
    // The type code "S" is shown as "Senet".
    EXPECT_EQ(r.text(2, QStringLiteral("EVRAK_TIPI")), QStringLiteral("Senet"));
    EXPECT_EQ(sayfa->grid().footer().text(sayfa->grid().columnOf(QStringLiteral("TUTAR"))),
              QStringLiteral("3.500,50"));
    // Getir loads documents without raising another warning.
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // Nothing due today: no warning. Switched off: nothing asked.
    dialogs.clearRecord();
    // With both due-today documents paid, the check finds nothing, so there is no warning, and the
    // tab is emptied instead of keeping the earlier rows.
    db::Query(*ctx->company, QStringLiteral("UPDATE TBLCEKSENET SET DURUM = 'T' WHERE EVRAKNO IN ('C-1', 'S-1')")).exec();
    sayfa->CekSenetUyari();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(numaralar().isEmpty());
    ctx->properties->CekSenetBugunUyari = false;
    ctx->company->trace().clear();
    sayfa->CekSenetUyari();
    EXPECT_FALSE(gonderildi(kBugunSorgusu));
}

// A dealer's tab follows the permission and shows neither endorsement column. A salesman of type 1
// also sees the endorsement date, and type 2 sees the endorsed name as well.
TEST_F(VadeUyarilariTest, TabFollowsThePermissionAndEndorsementColumnsTheKindOfUser)
{
    struct Durum {
        const char* ad;
        int tip;  // -1 dealer, else the salesman's user type
        bool izin;
        bool ciroTarihi, ciroEdilen;
    };
    const Durum durumlar[] = {
        {"dealer", -1, true, false, false},
        {"dealer without the permission", -1, false, false, false},
        {"salesman", 1, true, true, false},
        {"order desk", 2, true, true, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // SetUp resets the settings for each case; a salesman case then logs in as a salesman with
        // customer 120 and takes the case's user type.
        SetUp();
        if (d.tip >= 0) {
            plasiyer(QStringLiteral("120"));
            ctx->user->KullaniciTipi = d.tip;
        }
        VadePenceresi host(*ctx);
        finance::EvrakListesiSayfasi* sayfa = finance::evrakListesiniYerlestir(host);
        ASSERT_NE(sayfa, nullptr);
        // The permissions arrive after placing; showing the finance page settles them.
        ctx->yetkiler.BEKLEMEVRAK_GORME = d.izin;
        host.pencere.show();
        // yigin is the host's page stack; making the finance page current is what applies the
        // permission set just above.
        host.yigin->setCurrentWidget(host.page(QStringLiteral("tabFinans")));
        auto* pgc = host.page(QStringLiteral("tabFinans"))->findChild<QTabWidget*>(QStringLiteral("pgcFinans"));
        ASSERT_NE(pgc, nullptr);
        // indexOf gives -1 when the tab is not in pgcFinans, hence the ASSERT.
        const int sira = pgc->indexOf(pgc->findChild<QWidget*>(QStringLiteral("tabEvrakListesi")));
        ASSERT_GE(sira, 0);
        EXPECT_EQ(pgc->tabText(sira), QStringLiteral("Beklemedeki Evrak Listesi"));
        // A tab without the permission is hidden, not removed, so its index found above stays
        // valid.
        EXPECT_EQ(pgc->isTabVisible(sira), d.izin);
        EXPECT_EQ(sayfa->grid().isColumnVisible(QStringLiteral("CIRO_TARIH")), d.ciroTarihi);
        EXPECT_EQ(sayfa->grid().isColumnVisible(QStringLiteral("CIRO_ISIM")), d.ciroEdilen);
    }
}

TEST_F(VadeUyarilariTest, PlacedAfterLoginTheyWarnOpenTheCalculatorAndWarnBeforeAnOrderThatGoesOn)
{
    // Dealer 120 with the demo settings: overdue debt and a cheque due today.
    baglan();
    // The basket total of 250 is the amount the order placement works with.
    FakeSepet sepet;
    sepet.toplam = 250;
    VadePenceresi host(*ctx);
    // The order sender is parented to the main window, so the window owns it and findChild finds
    // it below.
    new orders::SiparisGonderici(*ctx, sepet, &host.pencere);

    // Placing the screens runs both warnings straight away: the overdue one first, then the
    // due-today cheque one.
    finance::vadeEkranlariniYerlestir(host);

    ASSERT_EQ(dialogs.messages().size(), 2u) << dialogs.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")));
    // The overdue text ends with " TL Dir." followed by the configured Vade_Mesaj.
    EXPECT_TRUE(dialogs.messages()[0].text.endsWith(QStringLiteral(" TL Dir.") + ctx->properties->Vade_Mesaj));
    EXPECT_EQ(dialogs.messages()[1].text, kCekUyarisi);

    auto* dugme = host.pencere.findChild<QToolButton*>(QStringLiteral("btnOrtalamaVade"));
    EXPECT_TRUE(dugme->isEnabled());
    EXPECT_EQ(dugme->toolTip(), QStringLiteral("Ortalama Vade Hesabı"));
    // The calculator opens as a modal dialog; the scripted answer rejects it so the click returns.
    dialogs.answerExec(int(QDialog::Rejected));
    dugme->click();
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("FrmVade")});

    // Order placement: the overdue warning, then the order goes on to its
    // shipping details.
    dialogs.clearRecord();
    ctx->company->trace().clear();
    // Scripted answers are used in order: two confirmations accepted, then the next dialog run is
    // rejected, which ends the order at its details window.
    dialogs.answerConfirm(true).answerConfirm(true).answerExec(int(QDialog::Rejected));
    host.pencere.findChild<orders::SiparisGonderici*>()->actHemenSiparis();
    // The check's read and the payment decision's go in one batch, in that
    // order; the decision is not asked again.
    const QString odeme = QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI");
    int birlikte = 0;
    for (const db::TraceEntry& e : ctx->company->trace().entries()) {
        // An entry counts as the batch only when the check's text comes before the payment
        // decision's text within that same entry.
        const qsizetype v = e.text.indexOf(kVadeSorgusu), o = e.text.indexOf(odeme);
        if (v >= 0 && o > v) {
            ++birlikte;
            // findParam gives the parameter's index, or a negative value when it is absent.
            const int vade = db::findParam(e.params, QStringLiteral("VADE"));
            ASSERT_GE(vade, 0);
            EXPECT_EQ(e.params[vade].value.toInt(), ctx->properties->Vade_GecmisGun);
        }
        // Neither statement may appear as an entry on its own, so the overdue check and the
        // payment decision are sent only inside the batch.
        EXPECT_FALSE(e.text == kVadeSorgusu || e.text == odeme) << e.text.toStdString();
    }
    EXPECT_EQ(birlikte, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Vadesi Geçmiş")));
    // The overdue warning does not stop the order, which goes on to TfrmSiparisBilgi.
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("TfrmSiparisBilgi")});
}

}  // namespace
