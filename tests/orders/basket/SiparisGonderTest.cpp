// "Sipariş Gönder" on the demo database: the checks in their order, the
// order procedure's call, its failure, and the prepayment path.
#include "orders/basket/SiparisGonder.h"

#include "orders/basket/OdemeIstegi.h"
#include "platform/db/embedded/EmbeddedBackend.h"
#include "platform/db/embedded/EmulatedLink.h"

#include "orders/basket/SiparisFixture.h"
#include "shell/Dialogs.h"
#include "frame/TfrmListeMain.h"
#include "support/BadInput.h"
#include "support/TraceAssert.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <vector>

using testsupport::findTraced;
using testsupport::wasSent;

namespace {

const QString kOdemeKarari = QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI");
// Name of the order procedure; `writeProcedure` writes a procedure file of this name, and the
// tests search the trace for it to tell whether an order was attempted.
const QString kSiparisKaydet = QStringLiteral("ap_SiparisKaydetDepo");
// Procedure that records a prepayment request; the prepayment test reads the payment number back
// from the last parameter of its traced call.
const QString kOdemeIstek = QStringLiteral("ap_OdemeIstekKaydet");
// Compared verbatim with the single message shown, so every character of the text must match,
// including the closing double dot.
const QString kYetkiYok =
    QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
const QString kIsaretYok = QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
// Built from `FakeSepet`'s default `yerBaslik`; a test that changes that title changes the
// question the action asks.
const QString kSubeSorusu = QStringLiteral("Sipariş İSTANBUL MERKEZ geçilecek eminmisiniz?");

// The order procedure's parameter list; the body stands in for the real one.
const QString kSiparisParametreleri = QStringLiteral(
    "-- PARAM @CARIKOD text\n-- PARAM @PLASIYERMI text\n-- PARAM @PLASIYERKODU text\n-- PARAM @TERMINALNO int\n"
    "-- PARAM @TUMU bool\n-- PARAM @SIPARISNOT text\n-- PARAM @SEVKTIPI text\n-- PARAM @SEVKFIRMA text\n"
    "-- PARAM @NAKLIYE bool\n-- PARAM @SUBEKODU text\n-- PARAM @DEPOKODU int\n-- PARAM @MESAJ text inout\n"
    "-- PARAM @GONDERENID text\n");
// The value that `basarili()`'s procedure sets into @MESAJ; the success message expected on screen
// is the success prefix followed by this text.
const QString kSiparisNo = QStringLiteral("Sipariş No : 20001");

// Adds to the fixture a temporary folder for the order procedure, a `FakeSepet`, and a
// `SiparisGonderici` that is built on demand over both.
class SiparisGonderTest : public SiparisFixture {
public:
    // Connects with an order procedure of the given body.
    void siparisProseduru(const QString& govde)
    {
        // The procedure file is written before connecting because `baglan` hands the folder to the
        // company as an extra folder; writing it after `baglan` would leave the connection without
        // this body.
        testsupport::writeProcedure(m_procs.path(), kSiparisKaydet, kSiparisParametreleri + govde);
        baglan({m_procs.path()});
    }
    // The body only fills @MESAJ, so the call succeeds without touching any table.
    void basarili() { siparisProseduru(QStringLiteral("SET @MESAJ = 'Sipariş No : 20001';")); }

    // Each call builds a new sender and hooks `customerChanged` to `sepetAc`, so `acilan` also
    // counts the reopening caused by a customer reload.
    orders::SiparisGonderici& gonderici()
    {
        // As in the main window: loading a customer reopens the basket in front.
        ctx->customerChanged = [this] { sepet.sepetAc(); };
        // Resetting the pointer destroys the previous sender, so a reference returned by an
        // earlier call must not be used after this one; the tests take one reference per run.
        m_gonderici = std::make_unique<orders::SiparisGonderici>(*ctx, sepet);
        return *m_gonderici;
    }

    // The order-information dialog: chooses the shipping type and the
    // balance tracking and presses "Tamam".
    static ScriptedDialogs::ExecHandler sevkSec(const QString& tip, int bakiye = 0)
    {
        // Captures the type and the index by value because the handler runs later, when the action
        // executes the dialog.
        return [tip, bakiye](QDialog& d) {
            auto* sevk = d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
            auto* takip = d.findChild<QComboBox*>(QStringLiteral("cmbBakiyeTakibi"));
            // If either combo box is missing or the type is not offered, the helper records a
            // failure and rejects the dialog, so the action stops as if the user closed it without
            // "Tamam".
            if (!sevk || !takip || sevk->findText(tip) < 0) {
                ADD_FAILURE() << "shipping type not offered: " << tip.toStdString();
                return int(QDialog::Rejected);
            }
            sevk->setCurrentIndex(sevk->findText(tip));
            // The balance tracking is chosen by index: the default 0 takes the first entry, and
            // `sevkSec(..., 1)` takes the second.
            takip->setCurrentIndex(bakiye);
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            // Returns the result the dialog holds after the click rather than a fixed value, so
            // the action sees whatever the button itself decided.
            return d.result();
        };
    }

    // `findTraced` gives the entry's index or a negative value; this returns 1 when the text
    // appears anywhere in the trace and 0 otherwise.
    int gonderildi(const QString& text) const { return findTraced(ctx->company->trace(), text) >= 0; }

    // Dealer 120's basket on terminal 1 as three lines of which the first
    // two are ticked, for the real order procedure.
    void gercekSepet()
    {
        // Clears dealer 120's basket first, so each call starts from exactly three lines whatever
        // earlier runs or orders left behind.
        q(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120'"));
        const db::RowSet kodlar =
            q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE AKTIF = 'E' ORDER BY stok_kodu LIMIT 3"));
        // A failed `ASSERT` returns only from this helper, not from the test that called it.
        ASSERT_EQ(kodlar.rowCount(), 3);
        // `sp_onay` is 1 for the first two lines and 0 for the third; after a successful order
        // only the unticked third line is expected to remain.
        for (int i = 0; i < 3; ++i) {
            db::Query(*ctx->company, QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                                                    "plasiyer_kodu, terminal_no, kayit_id, sp_onay) VALUES "
                                                    "('120', :KOD, 2, 'H', '', 1, '120', :ONAY)"))
                .bindText(QStringLiteral("KOD"), kodlar.text(i, QStringLiteral("stok_kodu")))
                .bindInt(QStringLiteral("ONAY"), i < 2 ? 1 : 0)
                .exec();
        }
    }

    // Public so that each case can reset every value and counter with `sepet = FakeSepet()`.
    FakeSepet sepet;

private:
    // Holds the procedure files for as long as the fixture lives.
    QTemporaryDir m_procs;
    std::unique_ptr<orders::SiparisGonderici> m_gonderici;
};

// Each case runs the action once on a fresh context, stops at one check, and must send neither the
// payment decision nor the order.
TEST_F(SiparisGonderTest, ChecksStopInTheirOrderAndSendNothing)
{
    struct Durum {
        const char* ad;
        std::function<void(SiparisGonderTest&)> hazirla;
        double toplam;
        // Answers queued for the confirmation questions, given in the order they are asked.
        std::vector<bool> cevaplar;
        QStringList sorular;
        bool vade;  // the overdue warning was reached
        std::function<QString(const shell::TProperties&)> mesaj;  // the one message; empty: none
    };
    // Used for cases that stop on a "no" answer and show no message.
    const auto yok = [](const shell::TProperties&) { return QString(); };
    // Wraps a fixed text in the same form as the texts read from the settings, so both kinds are
    // compared in one way.
    const auto sabit = [](const QString& s) { return [s](const shell::TProperties&) { return s; }; };
    // A salesman working for a locked customer without a cargo limit.
    const auto kilitli = [](const char* durum) {
        // Takes the first customer with the given status, clears its cargo limit so no cargo
        // question is asked, and logs in as a salesman working for it.
        return [durum](SiparisGonderTest& t) {
            const QString kod = t.cari(QStringLiteral("CARI_DURUMU = '%1'").arg(QLatin1String(durum)));
            db::Query(*t.ctx->company, QStringLiteral("update tb_carisabit set IS_KARGOLIMIT = 0 where cari_kod = :k"))
                    .bindText(QStringLiteral("k"), kod)
                    .exec();
            t.plasiyer(kod);
        };
    };
    // Asked only when the customer has a cargo limit and the total is under the threshold: the
    // cases with totals of 1000 and 0 get it, the cases with 2000 do not.
    const QString kargo = QStringLiteral(
        "1.500,00 TL altındaki siparişlerde kargo ücreti alıcıya aittir. Devam edilsin mi?");

    // The cases are listed in the order the checks run: right to order, customer limit, cargo
    // question, branch question, lock status, ticked lines. A dealer with a total of 0 fails the
    // limit first, while a salesman, not being held to the limit, goes on to the tick check.
    const std::vector<Durum> durumlar = {
        {"no right to order comes first", [](SiparisGonderTest& t) { t.ctx->user->SiparisGecebilme = false; }, 0,
         {}, {}, false, sabit(kYetkiYok)},
        {"one cent below the customer limit", nullptr, 249.99, {}, {}, false,
         [](const shell::TProperties& p) { return p.SiparisLimitMesaj; }},
        {"an empty tick meets the limit first", nullptr, 0, {}, {}, false,
         [](const shell::TProperties& p) { return p.SiparisLimitMesaj; }},
        {"no to the cargo question", nullptr, 1000, {false}, {kargo}, false, yok},
        {"no to the branch question", nullptr, 2000, {false}, {kSubeSorusu}, false, yok},
        {"invoice lock B",
         [](SiparisGonderTest& t) { t.bayi(t.cari(QStringLiteral("CARI_DURUMU = 'B'"))); }, 2000, {true},
         {kSubeSorusu}, true, [](const shell::TProperties& p) { return p.FaturaMesaj; }},
        {"full lock C",
         [](SiparisGonderTest& t) { t.bayi(t.cari(QStringLiteral("CARI_DURUMU = 'C'"))); }, 2000, {true},
         {kSubeSorusu}, true, [](const shell::TProperties& p) { return p.TumMesaj; }},
        {"B with FaturaKilit off passes to the tick check",
         [kilitli](SiparisGonderTest& t) {
             kilitli("B")(t);
             // With the invoice lock turned off, status B no longer stops the action; the total of
             // 0 then reaches the tick check.
             t.ctx->properties->FaturaKilit = false;
         },
         0, {true}, {kSubeSorusu}, true, sabit(kIsaretYok)},
        {"C with TumKilit off passes to the tick check",
         [kilitli](SiparisGonderTest& t) {
             kilitli("C")(t);
             // The same as the B case, for the full lock of status C.
             t.ctx->properties->TumKilit = false;
         },
         0, {true}, {kSubeSorusu}, true, sabit(kIsaretYok)},
        {"nothing ticked, after limit, cargo and branch",
         [](SiparisGonderTest& t) { t.plasiyer(QStringLiteral("120")); }, 0, {true, true}, {kargo, kSubeSorusu},
         true, sabit(kIsaretYok)},
        {"single branch asks no branch question",
         [](SiparisGonderTest& t) {
             t.plasiyer(QStringLiteral("120"));
             // With a single branch the branch question is skipped, so only the cargo answer is
             // queued.
             t.ctx->properties->IsCokluSube = false;
         },
         0, {true}, {kargo}, true, sabit(kIsaretYok)},
    };

    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Reconnects for each case, so the user and settings changes of the previous case are not
        // carried over.
        baglan();
        sepet = FakeSepet();
        sepet.toplam = d.toplam;
        // Runs after `baglan` and after the default dealer login, so its changes to the user and
        // the settings override the defaults.
        if (d.hazirla) d.hazirla(*this);
        // Drops whatever was recorded during setup, so the checks below see only what the action
        // itself showed.
        dialogs.clearRecord();
        for (bool c : d.cevaplar) dialogs.answerConfirm(c);
        int vade = 0;
        orders::SiparisGonderici& g = gonderici();
        // Replaces the overdue warning with a counter that returns no pre-read, so it reports only
        // whether that step was reached.
        g.VadeUyarisi = [&vade]() -> std::optional<orders::SiparisGonderici::OnOkuma> {
            ++vade;
            return std::nullopt;
        };

        g.actHemenSiparis();

        // The questions must match exactly, in both their texts and their order.
        EXPECT_EQ(dialogs.confirmations(), d.sorular);
        // The expected text is resolved against the settings as loaded, for example
        // `SiparisLimitMesaj` taken from the settings row.
        const QString mesaj = d.mesaj(*ctx->properties);
        if (mesaj.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messageTexts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.messageTexts().join(u'|').toStdString();
            EXPECT_EQ(dialogs.messages()[0].text, mesaj);
            EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
        }
        // The overdue warning comes after the questions and never stops.
        EXPECT_EQ(vade, d.vade ? 1 : 0);
        // Nothing reached the database or the order-information dialog, and the order note was not
        // cleared.
        EXPECT_FALSE(gonderildi(kOdemeKarari));
        EXPECT_FALSE(gonderildi(kSiparisKaydet));
        EXPECT_TRUE(dialogs.executed().isEmpty());
        EXPECT_EQ(sepet.not_, FakeSepet().not_);
    }
}

// The customer limit here is 250; the cases show where it is compared in whole cents and that
// salesmen skip it.
TEST_F(SiparisGonderTest, CustomerLimitCountsWholeCentsAndSalesmenAreNotHeldToIt)
{
    struct Durum {
        const char* ad;
        bool plasiyer;
        double toplam;
        bool gecer;
    };
    // 250.0 passes; the floating-point sum that lies a hair below 250 still passes because whole
    // cents are compared; 249.99 is one cent short and stops.
    const Durum durumlar[] = {
        {"equal to the limit", false, 250.0, true},
        // (200,07 - 41,67) + 91,60 is shown as 250,00 but lies a hair below it.
        {"equal to the limit as the totals add up", false, (200.07 - 41.67) + 91.6, true},
        {"one cent below", false, 249.99, false},
        {"salesman below the limit", true, 100.0, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        baglan();
        if (d.plasiyer) plasiyer(QStringLiteral("120"));
        sepet = FakeSepet();
        sepet.toplam = d.toplam;
        dialogs.clearRecord();
        // A passing case answers yes to the cargo and branch questions, since all these totals are
        // under the cargo threshold, then closes the order-information dialog with Rejected.
        if (d.gecer) dialogs.answerConfirm(true).answerConfirm(true).answerExec(int(QDialog::Rejected));

        gonderici().actHemenSiparis();

        // The payment decision is sent only when the limit check passes.
        EXPECT_EQ(gonderildi(kOdemeKarari), d.gecer);
        if (d.gecer) {
            EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("TfrmSiparisBilgi")});
        } else {
            // A failing case shows only the limit message and asks no question.
            EXPECT_EQ(dialogs.messageTexts(), QStringList{ctx->properties->SiparisLimitMesaj});
            EXPECT_TRUE(dialogs.confirmations().isEmpty());
        }
        // The dialog was closed without "Tamam": no order either way.
        EXPECT_FALSE(gonderildi(kSiparisKaydet));
    }
}

TEST_F(SiparisGonderTest, CargoYesSendsFreightToBothProceduresAndTheOrderSucceeds)
{
    basarili();
    // A total of 1000 is under the cargo threshold, so the cargo question comes before the branch
    // question.
    sepet.toplam = 1000;
    dialogs.answerConfirm(true).answerConfirm(true).answerExec(sevkSec(QStringLiteral("ANLAŞMALI KARGO"), 1));
    int vade = 0;
    orders::SiparisGonderici& g = gonderici();
    // Checks that the overdue step is reached only after both questions have been answered.
    g.VadeUyarisi = [&]() -> std::optional<orders::SiparisGonderici::OnOkuma> {
        ++vade;
        EXPECT_EQ(dialogs.confirmations().size(), 2);  // after both questions
        return std::nullopt;
    };

    g.actHemenSiparis();

    const db::Trace& trace = ctx->company->trace();
    // NAKLIYE is true because the cargo question was answered yes; PLASIYERMI is false for a
    // dealer login.
    EXPECT_TRUE(wasSent(trace, kOdemeKarari,
                        {{"CARIKOD", QStringLiteral("120")}, {"TUTAR", 1000.0}, {"NAKLIYE", true},
                         {"PLASIYERMI", false}}));
    // SUBEKODU "0" comes from the default `yerDeger` "01" and warehouse 1 (see `subeKoduOf`), and
    // GONDERENID is the dealer's code.
    EXPECT_TRUE(wasSent(trace, kSiparisKaydet,
                        {{"CARIKOD", QStringLiteral("120")},
                         {"PLASIYERMI", QStringLiteral("H")},
                         {"PLASIYERKODU", QString()},
                         {"TERMINALNO", 1},
                         {"TUMU", true},
                         {"SIPARISNOT", FakeSepet().not_},
                         {"SEVKTIPI", QStringLiteral("BYOK")},
                         {"SEVKFIRMA", QStringLiteral("ANLAŞMALI KARGO")},
                         {"NAKLIYE", true},
                         {"SUBEKODU", QStringLiteral("0")},
                         {"DEPOKODU", 1},
                         {"MESAJ", kSiparisNo},
                         {"GONDERENID", QStringLiteral("120")}}));
    // The payment decision is sent before the order procedure is called.
    EXPECT_LT(findTraced(trace, kOdemeKarari), findTraced(trace, kSiparisKaydet));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The success prefix followed by the procedure's @MESAJ.
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Sipariş Başarıyla Kaydedildi .") + kSiparisNo);
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Positive);
    // A successful order clears the basket's note.
    EXPECT_TRUE(sepet.not_.isEmpty());
    EXPECT_EQ(sepet.acilan, 2);  // with the customer's reload, and after the order
    // The reload's reopening leaves the covered totals to the reopening after
    // the order, which reads them with the basket.
    EXPECT_EQ(sepet.tutulurkenAcilan, 1);
    // The hold was passed on to the reopening exactly once, it was let go of once, and nothing is
    // held when the action ends.
    EXPECT_EQ(sepet.acilisaBirakilan, 1);
    EXPECT_FALSE(sepet.tutuluyor);
    EXPECT_EQ(sepet.birakilan, 1);
    // The action asked the basket to save its pending edit twice.
    EXPECT_EQ(sepet.kaydedilen, 2);
    EXPECT_EQ(vade, 1);
}

// A screen's read before the payment decision goes with the decision's in
// one batch; a server that answers the batch otherwise gets each alone.
TEST_F(SiparisGonderTest, APreReadGoesWithThePaymentDecisionOrEachAloneWhenAnsweredOtherwise)
{
    struct Durum {
        const char* ad;
        QString komut;
        bool ayriKarar;
    };
    // A read that yields one result goes in the batch with the decision; a read that yields two
    // makes the sender repeat the decision on its own.
    const Durum durumlar[] = {
        {"one result", QStringLiteral("SELECT :ON AS X"), false},
        {"two results", QStringLiteral("SELECT :ON AS X; SELECT 8 AS Y"), true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        basarili();
        sepet.toplam = 1000;
        dialogs.clearRecord();
        // Closes the order-information dialog, so no order follows in either case.
        dialogs.answerConfirm(true).answerConfirm(true).answerExec(int(QDialog::Rejected));
        QList<db::RowSet> gelen;
        orders::SiparisGonderici& g = gonderici();
        g.VadeUyarisi = [&]() -> std::optional<orders::SiparisGonderici::OnOkuma> {
            // The pre-read binds ON to 7 and keeps every row set it receives in `gelen`.
            return orders::SiparisGonderici::OnOkuma{
                d.komut, [](db::Query& q) { q.bindInt(QStringLiteral("ON"), 7); },
                [&](const db::RowSet& r) { gelen << r; }};
        };
        // Clears the trace after building the sender, so the counts below cover only the action.
        ctx->company->trace().clear();

        g.actHemenSiparis();

        // The receiver gets exactly one row set in both cases.
        ASSERT_EQ(gelen.size(), 1);
        // Only in the batched case is it checked that the bound value 7 came back through the
        // read.
        if (!d.ayriKarar)
            EXPECT_EQ(gelen.first().value(0, 0).toInt(), 7);
        // A trace entry that `findTraced` finds as the decision exists only when the decision was
        // also sent on its own.
        EXPECT_EQ(gonderildi(kOdemeKarari), d.ayriKarar);
        int birlikte = 0;
        // Exactly one entry starts with the read and contains the decision, so the batch was sent
        // in both cases.
        for (const db::TraceEntry& e : ctx->company->trace().entries())
            birlikte += e.text.startsWith(d.komut) && e.text.contains(kOdemeKarari) ? 1 : 0;
        EXPECT_EQ(birlikte, 1);
        // The action went on to its shipping question.
        EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("TfrmSiparisBilgi")});
    }
}

TEST_F(SiparisGonderTest, ParametersFollowTheDatabasesListForASalesman)
{
    // This database's order procedure takes the branch as a number and the
    // warehouse as text, has a defaulted parameter of its own and no sender.
    QTemporaryDir procs;
    // This procedure's list differs from the fixture's: SUBEKODU is a number, DEPOKODU is text,
    // KAYNAK has a default, @MESAJ is plain out, and GONDERENID is missing.
    testsupport::writeProcedure(
        procs.path(), kSiparisKaydet,
        QStringLiteral("-- PARAM @CARIKOD text\n-- PARAM @PLASIYERMI text\n-- PARAM @PLASIYERKODU text\n"
                       "-- PARAM @TERMINALNO int\n-- PARAM @TUMU bool\n-- PARAM @SIPARISNOT text\n"
                       "-- PARAM @SEVKTIPI text\n-- PARAM @SEVKFIRMA text\n-- PARAM @NAKLIYE bool\n"
                       "-- PARAM @SUBEKODU int\n-- PARAM @DEPOKODU text\n-- PARAM @KAYNAK text = 'B2B'\n"
                       "-- PARAM @MESAJ text out\n"
                       "SET @MESAJ = 'Şube ' || @SUBEKODU || ' depo ' || @DEPOKODU || ' ' || @KAYNAK;"));
    baglan({procs.path()});
    plasiyer(QStringLiteral("120"));
    ctx->properties->BakiyeTakibi = false;
    sepet.toplam = 2000;
    sepet.tumSepet = false;
    sepet.yerBaslik = QStringLiteral("İSTANBUL MERKEZ");
    sepet.yerDeger = QStringLiteral("1011");  // branch 10, warehouse 11
    sepet.yerDepo = 11;
    // Only the branch question is answered, because a total of 2000 is over the cargo threshold.
    dialogs.answerConfirm(true).answerExec(sevkSec(QStringLiteral("SERVİS ARACI")));

    gonderici().actHemenSiparis();

    // Branch 10 is sent as a number and warehouse "11" as text, following the database's list.
    // KAYNAK is not sent, so its default 'B2B' shows up in @MESAJ, and no GONDERENID is sent at
    // all.
    EXPECT_TRUE(wasSent(ctx->company->trace(), kSiparisKaydet,
                        {{"CARIKOD", QStringLiteral("120")},
                         {"PLASIYERMI", QStringLiteral("E")},
                         {"PLASIYERKODU", QStringLiteral("P01")},
                         {"TERMINALNO", 1},
                         {"TUMU", false},
                         {"SIPARISNOT", FakeSepet().not_},
                         {"SEVKTIPI", QString()},
                         {"SEVKFIRMA", QStringLiteral("SERVİS ARACI")},
                         {"NAKLIYE", false},
                         {"SUBEKODU", 10},
                         {"DEPOKODU", QStringLiteral("11")},
                         {"MESAJ", QStringLiteral("Şube 10 depo 11 B2B")}}));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Sipariş Başarıyla Kaydedildi .Şube 10 depo 11 B2B")});
}

TEST_F(SiparisGonderTest, ClosingTheDialogWithoutTamamSendsNothingAndKeepsTheNote)
{
    basarili();
    // The default total of 2000 asks only the branch question; the dialog is then closed with
    // Rejected.
    dialogs.answerConfirm(true).answerExec(int(QDialog::Rejected));

    gonderici().actHemenSiparis();

    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("TfrmSiparisBilgi")});
    EXPECT_FALSE(gonderildi(kSiparisKaydet));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(sepet.not_, FakeSepet().not_);
    // No reopening after an order, because no order was placed.
    EXPECT_EQ(sepet.acilan, 1);
    // Stopping lets go of the covered totals: the basket reads them then.
    EXPECT_FALSE(sepet.tutuluyor);
    EXPECT_EQ(sepet.birakilan, 1);
}

TEST_F(SiparisGonderTest, EmptyBasketViewStopsSilentlyBeforeTheDialog)
{
    basarili();
    // The basket reports no lines in its view.
    sepet.satirlar = false;
    dialogs.answerConfirm(true);

    gonderici().actHemenSiparis();

    // The payment decision is still sent: the line check comes after it and stops with no dialog
    // and no message.
    EXPECT_TRUE(gonderildi(kOdemeKarari));
    EXPECT_TRUE(dialogs.executed().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(gonderildi(kSiparisKaydet));
}

TEST_F(SiparisGonderTest, ProcedureErrorIsReportedAndTheBasketStays)
{
    // cari_kodu may not be empty: the procedure fails inside the database.
    siparisProseduru(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, tarih) VALUES (NULL, '', GETDATE());"));
    // The type is chosen and "Tamam" pressed, so the failing procedure really is called.
    dialogs.answerConfirm(true).answerExec(sevkSec(QStringLiteral("GEL-AL")));

    gonderici().actHemenSiparis();

    ASSERT_EQ(dialogs.messages().size(), 1u);
    const ScriptedDialogs::Message& m = dialogs.messages()[0];
    // The message is the failure prefix followed by the database's own error text.
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Sipariş Kaydedilemedi "))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QStringLiteral("NOT NULL"))) << m.text.toStdString();
    EXPECT_EQ(m.kind, shell::MessageKind::Attention);
    EXPECT_EQ(sepet.not_, FakeSepet().not_);
    EXPECT_EQ(sepet.acilan, 1);
    // The failed insert left no row behind.
    EXPECT_TRUE(q(QStringLiteral("select * from tb_siparis where kayit_carikodu = ''")).isEmpty());
}

TEST_F(SiparisGonderTest, PrepaymentRecordsARequestAndOpensThePaymentPage)
{
    // Runs once with the system browser and once with the embedded page.
    for (const bool harici : {true, false}) {
        SCOPED_TRACE(harici ? "system browser" : "embedded browser");
        baglan();
        const QString kod = cari(QStringLiteral("ODEME_YONLENDIR = 'E'"));
        // Gives the flagged customer a cargo limit, so a total of 1234.5 is asked both questions
        // queued below.
        db::Query(*ctx->company, QStringLiteral("update tb_carisabit set IS_KARGOLIMIT = 1 where cari_kod = :k"))
            .bindText(QStringLiteral("k"), kod)
            .exec();
        bayi(kod);
        // Terminal 2 shows that the login's terminal, not a default, reaches the request.
        ctx->user->TerninalNo = 2;
        // Chooses between `AdresAc` and `PosSayfasiYukle` for opening the payment page.
        ctx->properties->PosExternal = harici;
        sepet = FakeSepet();
        sepet.toplam = 1234.5;
        sepet.tumSepet = false;
        dialogs.clearRecord();
        dialogs.answerConfirm(true).answerConfirm(true);

        orders::SiparisGonderici& g = gonderici();
        int posaGecildi = 0;
        // Checks that the tab is switched before the request is recorded.
        g.SanalPosaGec = [&] {
            ++posaGecildi;
            EXPECT_FALSE(gonderildi(kOdemeIstek));  // the tab is switched first
        };
        QList<QUrl> tarayici, gomulu;
        g.AdresAc = [&](const QUrl& u) { tarayici << u; };
        g.PosSayfasiYukle = [&](const QUrl& u) { gomulu << u; };

        g.actHemenSiparis();

        const db::Trace& trace = ctx->company->trace();
        const int i = findTraced(trace, kOdemeIstek);
        ASSERT_GE(i, 0);
        // The payment number comes from the last parameter of the traced call and must be
        // positive.
        const int odemeNo = trace.entries()[i].params.last().value.toInt();
        ASSERT_GT(odemeNo, 0);
        // SUBEKODU "0" and DEPOKODU "1" come from the default `yerDeger` "01" and warehouse 1.
        EXPECT_TRUE(wasSent(trace, kOdemeIstek,
                            {{"CARIKOD", kod},
                             {"PLASIYERMI", QStringLiteral("H")},
                             {"PLASIYERKODU", QString()},
                             {"TERMINALNO", 2},
                             {"TUMU", false},
                             {"SIPARISNOT", FakeSepet().not_},
                             {"SEVKTIPI", QString()},
                             {"SEVKFIRMA", QString()},
                             {"GONDERENID", kod},
                             {"NAKLIYE", 1.0},
                             {"SUBEKODU", QStringLiteral("0")},
                             {"DEPOKODU", QStringLiteral("1")},
                             {"TUTAR", 1234.5},
                             {"ODEMENO", odemeNo}}));
        QStringList sirasi;
        for (const db::TraceEntry& e : trace.entries()) sirasi << e.text;
        // The request is the last statement sent: no order-information dialog and no order follow
        // it.
        EXPECT_EQ(sirasi.last(), kOdemeIstek);  // neither dialog nor order afterwards

        // The stored request row is read back by its payment number and compared field by field.
        const db::RowSet r = db::Query(*ctx->company, QStringLiteral("select * from tb_odemeistek where ODEMENO = :n"))
                                 .bindInt(QStringLiteral("n"), odemeNo)
                                 .open();
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.text(0, QStringLiteral("CARI_KOD")), kod);
        EXPECT_EQ(r.toInt(0, QStringLiteral("TERMINALNO")), 2);
        EXPECT_FALSE(r.toBool(0, QStringLiteral("TUMU")));
        EXPECT_TRUE(r.toBool(0, QStringLiteral("NAKLIYE")));
        EXPECT_EQ(r.text(0, QStringLiteral("SIPARISNOT")), FakeSepet().not_);
        EXPECT_EQ(r.text(0, QStringLiteral("DEPO_KODU")), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("TUTAR")), 1234.5);
        EXPECT_EQ(r.text(0, QStringLiteral("DURUM")), QStringLiteral("B"));

        EXPECT_EQ(posaGecildi, 1);
        // The page address is a fixed address with the payment number appended as its last query
        // value.
        const QUrl adres(QStringLiteral("https://pos.dovanel-demo.com.tr/Home/IndexNewLite?SiparisOnNo=") +
                         QString::number(odemeNo));
        // Exactly one of the two hooks receives the address, depending on `PosExternal`.
        EXPECT_EQ(tarayici, harici ? QList<QUrl>{adres} : QList<QUrl>{});
        EXPECT_EQ(gomulu, harici ? QList<QUrl>{} : QList<QUrl>{adres});
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz."));
        EXPECT_EQ(dialogs.messages().back().kind, shell::MessageKind::Positive);
        EXPECT_TRUE(dialogs.executed().isEmpty());
        EXPECT_EQ(sepet.not_, FakeSepet().not_);
    }
}

TEST_F(SiparisGonderTest, PrepaymentDecisionOfTheDemoDatabase)
{
    baglan();
    const QString oder = cari(QStringLiteral("ODEME_YONLENDIR = 'E'"));
    const QString normal = cari(QStringLiteral("ODEME_YONLENDIR = 'H'"));
    const struct {
        const char* ad;
        QString cari;
        double tutar;
        bool plasiyer;
        bool odenmeli;
    } durumlar[] = {
        {"flagged customer pays the total first", oder, 812.4, false, true},
        {"unflagged customer orders on account", normal, 812.4, false, false},
        {"a salesman's order for a flagged customer goes on account", oder, 812.4, true, false},
        {"nothing to pay", oder, 0, false, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Calls the decision directly, with the freight flag set to true.
        const orders::OdemeKarari k = orders::OdemeyeYonlendirilsinMi(*ctx->company, d.cari, d.tutar, true, d.plasiyer);
        EXPECT_EQ(k.odenmeli, d.odenmeli);
        // The amount to pay is the total when payment comes first, and 0 otherwise.
        EXPECT_DOUBLE_EQ(k.tutar, d.odenmeli ? d.tutar : 0.0);
    }
}

// For example, "1011" with warehouse 11 drops the trailing "11" and leaves "10"; "211" with 11
// leaves "2"; "7" with warehouse 3 does not end in "3", so its first character "7" is kept; an
// empty value gives an empty branch.
TEST(SubeKodu, BranchIsWhatPrecedesTheWarehouseCode)
{
    const struct {
        const char* deger;
        int depo;
        const char* sube;
    } durumlar[] = {
        {"01", 1, "0"}, {"12", 2, "1"}, {"23", 3, "2"}, {"1011", 11, "10"}, {"211", 11, "2"}, {"", 0, ""},
        {"7", 3, "7"},  // a value without its warehouse: its first character
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(orders::subeKoduOf(QString::fromLatin1(d.deger), d.depo), QString::fromLatin1(d.sube)) << d.deger;
}

TEST(SiparisGonderBagla, PaymentHookMarksThePaymentTabAndBringsThePosPageForward)
{
    QTemporaryDir dir;
    // Points user settings at the temporary folder, so the window reads and writes no real user
    // settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    ScriptedDialogs dialogs;
    shell::AppContext ctx(dialogs);
    ctx.properties = std::make_unique<shell::TProperties>(shell::AyarlarIni(dir.filePath(QStringLiteral("Ayarlar.ini"))));
    shell::TfrmListeMain w(ctx);
    // The POS page's tabs as the payment screen lays them out.
    QWidget* pos = w.page(QStringLiteral("tabSanalPOS"));
    ASSERT_NE(pos, nullptr);
    // The tab widget and its pages are owned by the POS page.
    auto* tabs = new QTabWidget(pos);
    tabs->addTab(new QWidget, QStringLiteral("Sanal Pos Duyuru"));
    auto* tabPos = new QWidget;
    tabPos->setObjectName(QStringLiteral("tabPos"));
    tabs->addTab(tabPos, QStringLiteral("Sanal Pos İşlem"));
    FakeSepet sepet;

    // The sender is created as a child of the window.
    orders::SiparisGonderici* g = orders::siparisGonderBagla(w, sepet);

    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parent(), &w);
    // This wiring sets the browser hook and leaves the embedded-page hook unset.
    EXPECT_TRUE(bool(g->AdresAc));
    EXPECT_FALSE(bool(g->PosSayfasiYukle));
    ASSERT_TRUE(bool(g->SanalPosaGec));
    // Switches the work area to the POS page and its tab to `tabPos`, sets that tab's "Tag"
    // property to 1, and checks the POS button.
    g->SanalPosaGec();
    EXPECT_EQ(w.workArea()->currentWidget(), pos);
    EXPECT_EQ(tabs->currentWidget(), tabPos);
    EXPECT_EQ(tabPos->property("Tag").toInt(), 1);
    EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("btnSanalPos"))->isChecked());
}

}  // namespace

// The connection drops while the order is being saved, before the call
// reaches the database or after it committed but before its answer: one
// order either way, the basket as the database left it, and the user told
// which happened.
TEST_F(SiparisGonderTest, DroppedConnectionNeverDoublesOrLosesTheOrder)
{
    using Plan = db::EmbeddedBackend::FaultPlan;
    // A drop before the call leaves no order; a drop after the commit leaves exactly one.
    const struct {
        Plan::When when;
        bool kaydedildi;
    } durumlar[] = {{Plan::When::BeforeCall, false}, {Plan::When::AfterCall, true}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.kaydedildi ? "after the commit" : "before the call");
        // No extra folders, so the database's own order procedure runs on the real basket lines.
        baglan();
        dialogs.clearRecord();
        sepet = FakeSepet();
        gercekSepet();
        const auto siparisSayisi = [&] {
            return q(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = '120' AND terminal_no = 1"))
                .value(0, 0)
                .toInt();
        };
        const auto sepettekiler = [&] {
            return q(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120'")).value(0, 0).toInt();
        };
        const int onceki = siparisSayisi();

        // `dynamic_cast` to a reference throws `std::bad_cast` if the backend is not the embedded
        // one.
        auto& backend = dynamic_cast<db::EmbeddedBackend&>(ctx->company->backend());
        // The fault is tied to calls of the order procedure, at the point the case chooses.
        backend.injectFault({d.when, 1, kSiparisKaydet});
        dialogs.answerConfirm(true).answerExec(sevkSec(QStringLiteral("GEL-AL")));
        gonderici().actHemenSiparis();

        ASSERT_TRUE(backend.faultFired());
        ASSERT_TRUE(ctx->company->isOpen());  // reconnected
        // After a commit there is one more order, and only the unticked line stays in the basket;
        // before the call, all three lines stay.
        EXPECT_EQ(siparisSayisi(), onceki + (d.kaydedildi ? 1 : 0));
        EXPECT_EQ(sepettekiler(), d.kaydedildi ? 1 : 3);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const ScriptedDialogs::Message& m = dialogs.messages()[0];
        if (d.kaydedildi) {
            // The order number is taken as the highest one for the dealer.
            const int no = q(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis WHERE cari_kodu = '120'")).value(0, 0).toInt();
            EXPECT_EQ(m.text, QStringLiteral("Sunucu ile bağlantı koptu, ancak siparişiniz kaydedilmiştir. Tekrar "
                                             "göndermeyiniz. Sipariş No : %1")
                                  .arg(no));
            EXPECT_EQ(m.kind, shell::MessageKind::Positive);
            EXPECT_TRUE(sepet.not_.isEmpty());
        } else {
            EXPECT_EQ(m.text, QStringLiteral("Sunucu ile bağlantı koptu, siparişiniz kaydedilmedi. Sepetiniz olduğu "
                                             "gibi duruyor; siparişi yeniden gönderebilirsiniz."));
            EXPECT_EQ(m.kind, shell::MessageKind::Attention);
            EXPECT_EQ(sepet.not_, FakeSepet().not_);
            // The text differs from the generic message for a procedure error.
            EXPECT_FALSE(m.text.startsWith(QStringLiteral("Sipariş Kaydedilemedi")));

            // Sending again now places exactly one order.
            dialogs.answerConfirm(true).answerExec(sevkSec(QStringLiteral("GEL-AL")));
            gonderici().actHemenSiparis();
            EXPECT_EQ(siparisSayisi(), onceki + 1);
            EXPECT_EQ(sepettekiler(), 1);
            ASSERT_EQ(dialogs.messages().size(), 2u);
            EXPECT_TRUE(dialogs.messages()[1].text.startsWith(QStringLiteral("Sipariş Başarıyla Kaydedildi ."))) << dialogs.messages()[1].text.toStdString();
        }
    }
}

// Sending reads what a dropped connection would need (the ticked lines and
// the last order number) in one statement, and asks the order procedure's
// parameter list once per login: a second order sends only traced calls.
TEST_F(SiparisGonderTest, OneReadBeforeTheOrderAndTheParameterListOncePerLogin)
{
    baglan();
    // One sender serves both orders, so whatever it keeps per login carries over to the second
    // order.
    orders::SiparisGonderici& g = gonderici();
    // The round trips of one order beyond the traced calls (the parameter
    // list is not traced), and the statements between the shipping types
    // and the order procedure.
    const auto gonder = [&](int& arada) {
        gercekSepet();
        dialogs.clearRecord();
        ctx->company->trace().clear();
        dialogs.answerConfirm(true).answerExec(sevkSec(QStringLiteral("GEL-AL")));
        // The emulated link counts round trips only while it is switched on.
        db::EmulatedLink::on(0);
        g.actHemenSiparis();
        const qint64 tur = db::EmulatedLink::roundTrips();
        db::EmulatedLink::off();
        const auto& izler = ctx->company->trace().entries();
        const int sevk = findTraced(ctx->company->trace(), QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"));
        const int kayit = findTraced(ctx->company->trace(), kSiparisKaydet);
        // Counts the statements strictly between the shipping-type call and the order call, or -1
        // if either is missing or they come in the wrong order; for example, entries at 3 and 5
        // give 1.
        arada = (sevk >= 0 && kayit > sevk) ? kayit - sevk - 1 : -1;
        EXPECT_EQ(dialogs.messages().size(), 1u);
        if (!dialogs.messages().empty())
            EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Sipariş Başarıyla Kaydedildi .")));
        // Round trips beyond the traced entries, such as the untraced parameter list.
        return tur - qint64(izler.size());
    };
    int arada = 0;
    // The first order asks for the parameter list once; the second asks for it no more.
    EXPECT_EQ(gonder(arada), 1);
    EXPECT_EQ(arada, 1);
    EXPECT_EQ(gonder(arada), 0);
    EXPECT_EQ(arada, 1);
    // Another login asks again.
    ctx->fBaglantiID += 1;
    EXPECT_EQ(gonder(arada), 1);
}

// The order note "Notlar" (at most 280 characters) with what users have typed
// into such boxes: the order is placed and keeps the note as it was given.
TEST_F(SiparisGonderTest, BadOrderNoteIsKeptAsAValue)
{
    baglan();
    // The product count is compared after all the notes, to show that no note changed another
    // table.
    const int urunler = q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")).value(0, 0).toInt();
    for (const testsupport::BadText& b : testsupport::badTexts()) {
        SCOPED_TRACE(b.name);
        gercekSepet();
        dialogs.clearRecord();
        sepet = FakeSepet();
        // Cut to the note's limit of 280 characters.
        sepet.not_ = b.text.left(280);
        dialogs.answerConfirm(true).answerExec(sevkSec(QStringLiteral("GEL-AL")));
        EXPECT_NO_THROW(gonderici().actHemenSiparis());
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Sipariş Başarıyla Kaydedildi .")))
            << dialogs.messages()[0].text.toStdString();
        // Reads the note of the latest order.
        const db::RowSet r = q(QStringLiteral("SELECT siparis_not FROM tb_siparis WHERE siparis_no = "
                                              "(SELECT MAX(siparis_no) FROM tb_siparis)"));
        EXPECT_EQ(r.text(0, QStringLiteral("siparis_not")), b.text.left(280));
    }
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")).value(0, 0).toInt(), urunler);
}
