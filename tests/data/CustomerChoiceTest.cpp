// The logged-in user's customer: loading it, the program-off switch, the
// multi-account check, the lock messages, the salesman's restriction read
// safely, and the customer choice through the lookup.
#include "DataFixture.h"

#include "data/CariIslemleri.h"
#include "data/CariKisit.h"
#include "data/Workstation.h"
#include "shell/TBaseRehberForm.h"
#include "support/DemoUsers.h"
#include "support/TraceAssert.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace data;

namespace {

// Fixture that logs in as salesman P01 at terminal 1 through the data module's own login check,
// marks the context logged in, and counts each call of the context's customerChanged hook; tests
// that need a plain customer call asCustomer instead.
class Customer : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Logged in: the data module's connection is the context's.
        ctx->user->TerninalNo = 1;
        // The login check must return 0; any other value ends the test in SetUp, before a case
        // runs.
        ASSERT_EQ(ctx->dataModule->KullaniciGirisTest(QStringLiteral("P01"), QStringLiteral("1234"),
                                                      Workstation::Plasiyer, false),
                  0);
        ctx->GirisYapildi = true;
        // Tests compare this count before and after a call to tell whether the call announced a
        // new customer.
        ctx->customerChanged = [this] { ++customerShown; };
    }

    // Replaces the whole user with a default TProgramUser, sets only its code and reads that
    // customer, so nothing from the P01 login (salesman flag, restriction) carries into the case.
    void asCustomer(const QString& code)
    {
        TProgramUser& u = *ctx->user;
        // Without this reset the salesman fields from SetUp would stay on the user and change what
        // the multi-account and switch checks see.
        u = TProgramUser();
        u.KullaniciKodu = code;
        MusteriBilgisiOku(*ctx, code);
    }

    int customerShown = 0;
};

TEST_F(Customer, LoadingACustomerFillsTheFieldsAndTheScreenTexts)
{
    // The extra text is appended to the name-bar text: "AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ."
    // plus " (Merkez)" gives the expected isimCubugu.
    ctx->properties->EkBilgi = QStringLiteral(" (Merkez)");
    MusteriYukle(*ctx, QStringLiteral("120"), 1);
    const TProgramUser& u = *ctx->user;
    EXPECT_EQ(u.CariKodu, QStringLiteral("120"));
    EXPECT_EQ(u.Cariisim, QStringLiteral("AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ."));
    EXPECT_EQ(u.CariAdres, QStringLiteral("OTO SANAYİ SİTESİ 3. BLOK NO:14"));
    EXPECT_EQ(u.CariIl, QStringLiteral("İSTANBUL"));
    EXPECT_EQ(u.CariIlce, QStringLiteral("İKİTELLİ"));
    EXPECT_EQ(u.CariTel, QStringLiteral("0212 671 20 20"));
    EXPECT_EQ(u.KosulKodu, QStringLiteral("K2"));
    EXPECT_EQ(u.AyniCari, QStringLiteral("G120"));
    EXPECT_TRUE(u.KargoLimitAktif);
    // One load announces the customer exactly once.
    EXPECT_EQ(customerShown, 1);
    EXPECT_TRUE(testsupport::wasSent(trace(), QStringLiteral("select * from VW_CARI where cari_kod=:cari_kod"),
                                     {{"cari_kod", QStringLiteral("120")}}));

    // The status panels are built in a fixed order: code, title, terminal number, "K1 : " with the
    // condition code, then the phone.
    const MusteriEkrani e = musteriEkrani(u, *ctx->properties);
    EXPECT_EQ(e.isimCubugu, QStringLiteral("AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ. (Merkez)"));
    EXPECT_EQ(e.durumPanelleri,
              (QStringList{QStringLiteral("Kodu : 120"), QStringLiteral("Ünvanı : AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ."),
                           QStringLiteral("Terminal No: 1"), QStringLiteral("K1 : K2"), QStringLiteral("Tel: 0212 671 20 20")}));

    // An unknown code leaves an empty customer, not the previous one.
    MusteriYukle(*ctx, QStringLiteral("YOK"), 1);
    // The unmatched code itself is still kept as CariKodu.
    EXPECT_EQ(u.CariKodu, QStringLiteral("YOK"));
    EXPECT_TRUE(u.Cariisim.isEmpty());
    EXPECT_TRUE(u.AyniCari.isEmpty());
    EXPECT_FALSE(u.KargoLimitAktif);
}

TEST_F(Customer, ProgramSwitchedOffStopsOnlyItsKindOfUser)
{
    // type is the user kind passed to ProgramAktifMi; the two flags are the customer and salesman
    // passive switches; stops is the expected outcome.
    struct Case {
        int type;
        bool customersOff, salesmenOff, stops;
    };
    // Read from the table: kind 0 stops only on the customer switch, kind 1 only on the salesman
    // switch, kinds 2 to 4 never, even with both switches on.
    const Case cases[] = {
        {0, true, false, true},  {0, false, true, false}, {1, false, true, true}, {1, true, false, false},
        {2, true, true, false},  {3, true, true, false},  {4, true, true, false}, {0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " off " << c.customersOff << c.salesmenOff);
        // The switches are written as 0 or 1, and the message text is fixed so a stop can be
        // recognised by its text.
        q(QStringLiteral("UPDATE tb_ayarlar SET PROGRAMMUSTERI_ISPASSIVE = %1, PROGRAMPLASIYER_ISPASSIVE = %2, "
                         "PROGRAMPASSIVE_MESSAGE = 'Program bakımda'")
              .arg(int(c.customersOff))
              .arg(int(c.salesmenOff)));
        // Message record, close counter and login flag are reset each case so one case's stop
        // cannot show in the next.
        dialogs.clearRecord();
        mainWindowClosed = 0;
        ctx->GirisYapildi = true;
        // A stop returns false, shows the configured message once, closes the main window once and
        // clears GirisYapildi; a pass leaves all of them untouched.
        EXPECT_EQ(ProgramAktifMi(*ctx, c.type), !c.stops);
        EXPECT_EQ(dialogs.messageTexts(), c.stops ? QStringList{QStringLiteral("Program bakımda")} : QStringList());
        EXPECT_EQ(mainWindowClosed, int(c.stops));
        EXPECT_EQ(ctx->GirisYapildi, !c.stops);
    }
}

TEST_F(Customer, MoreThanOneAccountOfOneOwner)
{
    struct Case {
        const char* code;
        bool many;
    };
    // 120 and 122 share G120; 121 has no group; 320 and 321 share G320.
    for (const Case& c : {Case{"120", true}, Case{"121", false}, Case{"320", true}}) {
        SCOPED_TRACE(c.code);
        asCustomer(QString::fromLatin1(c.code));
        // 121 has an empty group; the count query excludes empty AYNICARI values, so an empty
        // group never counts as shared.
        EXPECT_EQ(CokluCariVarMi(*ctx), c.many);
    }
    asCustomer(QStringLiteral("120"));
    // Run once more for 120 so the trace check below sees G120 bound as AYNIKOD.
    CokluCariVarMi(*ctx);
    EXPECT_TRUE(testsupport::wasSent(trace(),
                                     QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"),
                                     {{"AYNIKOD", QStringLiteral("G120")}}));
}

TEST_F(Customer, LockMessagesAtStart)
{
    ctx->properties->FaturaMesaj = QStringLiteral("Fatura kilidi");
    struct Case {
        bool salesman;
        const char* state;
        bool faturaKilit;
        QStringList shown;
    };
    // A salesman gets a message per customer state B or C and none for A, whatever FaturaKilit
    // says; a customer gets FaturaMesaj only for state B with FaturaKilit on.
    const Case cases[] = {
        {true, "B", false, {QStringLiteral("Müşteri Fatura işlemlerine kilitli")}},
        {true, "C", false, {QStringLiteral("Müşteri Tüm işlemlere Kilitli")}},
        {true, "A", true, {}},
        {false, "B", true, {QStringLiteral("Fatura kilidi")}},
        {false, "B", false, {}},
        {false, "C", true, {}},  // a fully locked customer still starts without a message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.salesman << c.state << c.faturaKilit);
        dialogs.clearRecord();
        // The salesman flag is stored as the text "E" or "H".
        ctx->user->Plasiyermi = c.salesman ? QStringLiteral("E") : QStringLiteral("H");
        ctx->user->Durumu = QString::fromLatin1(c.state);
        ctx->properties->FaturaKilit = c.faturaKilit;
        acilisKilitMesaji(*ctx);
        EXPECT_EQ(dialogs.messageTexts(), c.shown);
    }
}

// parseKisit returns column-and-values pairs, or nullopt for anything but "AND column = 'value'"
// and "AND column IN ('…', …)"; e.g. " and c.plasiyer_kodu = N'P''01'" gives PLASIYER_KODU with
// P'01 (alias, brackets and N dropped, doubled quote undone). Empty text gives an empty list, and
// text without a leading AND is refused.
TEST(KisitText, OnlyTheSimpleFormsAreUnderstood)
{
    using K = QVector<KisitKosulu>;
    struct Case {
        const char* text;
        std::optional<K> parsed;
    };
    const Case cases[] = {
        {"", K{}},
        {"AND PLASIYER_KODU='P01'", K{{QStringLiteral("PLASIYER_KODU"), {QStringLiteral("P01")}}}},
        {" and c.plasiyer_kodu = N'P''01'  AND [GRUBU] IN ('BAYİ', 'SERVİS')",
         K{{QStringLiteral("PLASIYER_KODU"), {QStringLiteral("P'01")}},
           {QStringLiteral("GRUBU"), {QStringLiteral("BAYİ"), QStringLiteral("SERVİS")}}}},
        {"AND PLASIYER_KODU='P01' OR 1=1", std::nullopt},
        {"AND PLASIYER_KODU='P01'; DELETE FROM tb_sepet", std::nullopt},
        {"AND CARI_ISIM LIKE '%OTO%'", std::nullopt},
        {"AND (PLASIYER_KODU='P01')", std::nullopt},
        {"AND PLASIYER_KODU=P01", std::nullopt},
        {"AND PLASIYER_KODU='P01", std::nullopt},
        {"PLASIYER_KODU='P01'", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseKisit(QString::fromUtf8(c.text)), c.parsed);
    }
}

TEST_F(Customer, SalesmanChoosesThroughTheLookupOrCancelsIt)
{
    // Loading again after the two updates makes the user's state come from the changed rows: 120
    // fully locked, 121 locked for invoices.
    MusteriYukle(*ctx, QStringLiteral("120"), 1);
    q(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'C' WHERE cari_kod = '120'"));
    q(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'B' WHERE cari_kod = '121'"));
    MusteriYukle(*ctx, QStringLiteral("120"), 1);
    // Records the order in which ackCariSecim calls the screen hooks.
    QStringList hooks;
    CariSecimEkrani ekran;
    ekran.aramayiTemizle = [&] { hooks << QStringLiteral("arama"); };
    ekran.cariHareketiBosalt = [&] { hooks << QStringLiteral("hareket"); };
    ekran.vadeUyarilari = [&] { hooks << QStringLiteral("vade"); };
    ekran.ozelYaslandirma = [&] { hooks << QStringLiteral("yaslandirma"); };
    // With OzelYaslandirma on, the aging hook is expected to run too, last in the order.
    ctx->properties->OzelYaslandirma = true;

    // The lookup, worked like a user: type part of the name, Bul, take the row.
    QStringList offered;
    // Works the lookup like a user: type "yildiz", press Bul, collect every offered code, select
    // 121's row, press Tamam; the dialog's result tells the caller whether a row was taken.
    dialogs.answerExec([&](QDialog& d) {
        auto& form = dynamic_cast<shell::TBaseRehberForm&>(d);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Cari Rehber"));
        form.findChild<QLineEdit*>(QStringLiteral("cari_isim"))->setText(QStringLiteral("yildiz"));
        form.findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
        for (int r = 0; r < form.Result().rowCount(); ++r) offered << form.Result().text(r, QStringLiteral("cari_kod"));
        // If 121 were not offered, indexOf gives -1; the contains check after the dialog reports
        // that case.
        form.Grid()->selectRow(int(offered.indexOf(QStringLiteral("121"))));
        form.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    ackCariSecim(*ctx, nullptr, ekran);
    EXPECT_TRUE(offered.contains(QStringLiteral("121")));
    // Runs the salesman's restriction text directly as a WHERE filter; every code the lookup
    // offered must be among these rows.
    const db::RowSet allowed = q(QStringLiteral("SELECT cari_kod FROM VW_CARIBAKIYE c WHERE 1=1 ") +
                                 ctx->user->PlasiyerCariKisit.join(u' '));
    QStringList allowedCodes;
    for (int i = 0; i < allowed.rowCount(); ++i) allowedCodes << allowed.text(i, QStringLiteral("cari_kod"));
    for (const QString& code : offered) EXPECT_TRUE(allowedCodes.contains(code)) << code.toStdString();
    EXPECT_EQ(ctx->user->CariKodu, QStringLiteral("121"));
    // 121 is in state B, so the salesman gets the invoice-lock message for the newly chosen
    // customer.
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Müşteri Fatura işlemlerine kilitli")});
    EXPECT_EQ(hooks, (QStringList{QStringLiteral("arama"), QStringLiteral("hareket"), QStringLiteral("vade"),
                                  QStringLiteral("yaslandirma")}));

    // Cancelled: the customer stays, its account view is emptied and its lock
    // message repeats.
    dialogs.clearRecord();
    hooks.clear();
    // Kept to show that a cancelled lookup announces no customer change.
    const int shownBefore = customerShown;
    dialogs.answerExec([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("btnIptal"))->click();
        return d.result();
    });
    ackCariSecim(*ctx, nullptr, ekran);
    EXPECT_EQ(ctx->user->CariKodu, QStringLiteral("121"));
    EXPECT_EQ(customerShown, shownBefore);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Müşteri Fatura işlemlerine kilitli")});
    EXPECT_EQ(hooks, (QStringList{QStringLiteral("arama"), QStringLiteral("hareket"), QStringLiteral("vade"),
                                  QStringLiteral("yaslandirma")}));
}

TEST_F(Customer, StartupChoiceIsRequiredAndRestricted)
{
    // Capture the restriction and the required flag that acilisCariSecimi hands to the lookup.
    shell::TRehberKosullari kisit;
    bool required = false;
    // This lookup returns an empty code, which the start-up choice treats as no choice and answers
    // false.
    CariRehber fake = [&](shell::AppContext&, CariRehberTuru kind, const shell::TRehberKosullari& k, bool req,
                          QWidget*) {
        EXPECT_EQ(kind, CariRehberTuru::Cari);
        kisit = k;
        required = req;
        return QString();
    };
    EXPECT_FALSE(acilisCariSecimi(*ctx, nullptr, fake));
    EXPECT_TRUE(required);
    // The P01 login's restriction reaches the lookup as the PLASIYER_KODU condition with the
    // single value P01.
    EXPECT_EQ(kisit, (shell::TRehberKosullari{{QStringLiteral("PLASIYER_KODU"), {QStringLiteral("P01")}}}));

    // A lookup that returns 122 makes the choice succeed and sets CariKodu to that code.
    fake = [](shell::AppContext&, CariRehberTuru, const shell::TRehberKosullari&, bool, QWidget*) {
        return QStringLiteral("122");
    };
    EXPECT_TRUE(acilisCariSecimi(*ctx, nullptr, fake));
    EXPECT_EQ(ctx->user->CariKodu, QStringLiteral("122"));
}

// The salesman's restriction at start-up, through the real lookup: the rows
// offered are those the restriction text selects on the server, and the
// statement binds one value per value written in the restriction, however
// many customers it allows. A restriction the client cannot use is named in
// a message and no lookup opens.
TEST_F(Customer, SalesmansRestrictionIsBoundIntoTheLookup)
{
    struct Case {
        QStringList kisit;
        int params;          // of the lookup's statement; -1: no lookup opens
        bool offersSome;     // the demo data has matching customers
        const char* named;   // the entry the message names
    };
    // A list of codes longer than the server's parameter limit cannot be bound.
    QStringList many;
    // One value more than kEnFazlaKisitDegeri, so the list can't be bound and must be refused.
    for (int i = 0; i < kEnFazlaKisitDegeri + 1; ++i) many << QStringLiteral("'C%1'").arg(i);
    const QString tooMany = QStringLiteral("AND cari_kod IN (") + many.join(u',') + u')';
    // The message names at most the first 200 characters of the refused entry.
    const QByteArray tooManyShown = tooMany.left(200).toUtf8();
    // Parameter counts follow the distinct values written: '120','122','120','YOK' binds 3 because
    // the repeated 120 is bound once, and two entries with P01, K2 and İSTANBUL bind 3.
    const Case cases[] = {
        {{}, 0, true, nullptr},
        {{QStringLiteral("AND PLASIYER_KODU='P01'")}, 1, true, nullptr},
        {{QStringLiteral(" and c.plasiyer_kodu = N'P01' ")}, 1, true, nullptr},
        {{QStringLiteral("AND [GRUBU] IN ('BAYİ', 'SERVİS')")}, 2, true, nullptr},
        {{QStringLiteral("AND cari_kod IN ('120','122','120','YOK')")}, 3, true, nullptr},
        {{QStringLiteral("AND PLASIYER_KODU='P01' AND Kosul_Kodu='K2'"), QStringLiteral("AND il=N'İSTANBUL'")}, 3, true,
         nullptr},
        {{QStringLiteral("AND AYNICARI='G120'")}, 1, true, nullptr},
        {{QStringLiteral("AND GRUBU=''")}, 1, false, nullptr},  // an empty value is still a value
        // A quote inside the value stays part of the value.
        {{QStringLiteral("AND PLASIYER_KODU='P01'' OR ''1''=''1'")}, 1, false, nullptr},
        {{QStringLiteral("AND 1=1 --")}, -1, false, "AND 1=1 --"},
        {{QStringLiteral("AND CARI_ISIM LIKE '%OTO%'")}, -1, false, "AND CARI_ISIM LIKE '%OTO%'"},
        {{QStringLiteral("AND PLASIYER_KODU='P01' OR 1=1")}, -1, false, "AND PLASIYER_KODU='P01' OR 1=1"},
        {{QStringLiteral("AND PLASIYER_KODU='P01'"), QStringLiteral("AND EXISTS (SELECT 1)")}, -1, false,
         "AND EXISTS (SELECT 1)"},
        {{tooMany}, -1, false, tooManyShown.constData()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kisit.join(QStringLiteral(" | ")).toStdString());
        ctx->user->PlasiyerCariKisit = c.kisit;
        dialogs.clearRecord();
        QStringList offered;
        int params = -1;
        // Only cases that should open a lookup get an answer: run Bul, record how many parameters
        // the last traced statement bound, collect the offered codes and reject.
        if (c.params >= 0) {
            dialogs.answerExec([&](QDialog& d) {
                auto& form = dynamic_cast<shell::TBaseRehberForm&>(d);
                form.Bul();
                params = int(trace().entries().last().params.size());
                for (int r = 0; r < form.Result().rowCount(); ++r)
                    offered << form.Result().text(r, QStringLiteral("cari_kod"));
                return int(QDialog::Rejected);
            });
        }
        // Every case returns false: either the lookup was rejected or none opened.
        EXPECT_FALSE(acilisCariSecimi(*ctx, nullptr));
        EXPECT_EQ(params, c.params);
        // A refused restriction opens no dialog and shows exactly one warning, its fixed head
        // followed by the entry that could not be used.
        if (c.params < 0) {
            EXPECT_TRUE(dialogs.executed().isEmpty());
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Warning);
            const QString head = c.kisit.contains(tooMany)
                                     ? QStringLiteral("Plasiyer cari kısıtında çok fazla değer var (en çok 2000), "
                                                      "cari seçilemez:\n")
                                     : QStringLiteral("Plasiyer cari kısıtı anlaşılamadı, cari seçilemez:\n");
            EXPECT_EQ(dialogs.messages()[0].text, head + QString::fromUtf8(c.named));
            continue;
        }
        EXPECT_TRUE(dialogs.messages().empty());
        // What the restriction text itself selects, run as the server would.
        QStringList expected;
        // Ordered by code, so the lookup's rows must match in content and in order.
        const db::RowSet r = q(QStringLiteral("SELECT cari_kod FROM VW_CARIBAKIYE c WHERE 1=1 ") +
                               c.kisit.join(u' ') + QStringLiteral(" ORDER BY cari_kod"));
        for (int i = 0; i < r.rowCount(); ++i) expected << r.text(i, QStringLiteral("cari_kod"));
        EXPECT_EQ(offered, expected);
        EXPECT_EQ(!offered.isEmpty(), c.offersSome);
    }
}

// A salesman with more customers than the server takes parameters still
// chooses one: the restriction goes as its own condition, not as a list of
// codes.
TEST_F(Customer, SalesmanWithThousandsOfCustomersStillChoosesOne)
{
    // Creates 2500 customers belonging to salesman P77.
    testsupport::manyCustomers(*ctx->company, QStringLiteral("P77"), 2500);
    ctx->user->PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU='P77'")};
    int all = 0;
    int params = 0;
    dialogs.answerExec([&](QDialog& d) {
        auto& form = dynamic_cast<shell::TBaseRehberForm&>(d);
        // Bul without a typed filter returns every one of the 2500 rows.
        form.Bul();
        all = form.Result().rowCount();
        // The typed name narrows the rows to the single customer B102345, which Tamam then takes.
        form.findChild<QLineEdit*>(QStringLiteral("cari_isim"))->setText(QStringLiteral("büyük bayi 2345"));
        form.findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
        params = int(trace().entries().last().params.size());
        EXPECT_EQ(form.Result().rowCount(), 1);
        form.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    EXPECT_TRUE(acilisCariSecimi(*ctx, nullptr));
    EXPECT_EQ(all, 2500);
    EXPECT_EQ(ctx->user->CariKodu, QStringLiteral("B102345"));
    EXPECT_EQ(params, 2);  // the typed filter and the restriction's one value
}

TEST_F(Customer, AnOwnerSwitchesBetweenItsOwnAccounts)
{
    // With CokluCari on, ackCariSecim opens a Musteri lookup, not required, restricted to the
    // owner's AYNICARI group.
    ctx->properties->CokluCari = true;
    struct Case {
        const char* code;
        QString group;
    };
    // For 121, whose group is empty, the condition is still AYNICARI but with no values.
    for (const Case& c : {Case{"120", QStringLiteral("G120")}, Case{"121", QString()}}) {
        SCOPED_TRACE(c.code);
        asCustomer(QString::fromLatin1(c.code));
        shell::TRehberKosullari seen;
        CariRehber fake = [&](shell::AppContext&, CariRehberTuru kind, const shell::TRehberKosullari& k, bool req,
                              QWidget*) {
            EXPECT_EQ(kind, CariRehberTuru::Musteri);
            EXPECT_FALSE(req);
            seen = k;
            return QStringLiteral("122");
        };
        // The fake lookup returns 122 in both cases, and that code becomes the customer.
        ackCariSecim(*ctx, nullptr, {}, fake);
        const QStringList values = c.group.isEmpty() ? QStringList() : QStringList{c.group};
        EXPECT_EQ(seen, (shell::TRehberKosullari{{QStringLiteral("AYNICARI"), values}}));
        EXPECT_EQ(ctx->user->CariKodu, QStringLiteral("122"));
    }

    // Through the real lookup: only the owner's accounts are offered.
    asCustomer(QStringLiteral("120"));
    QStringList offered;
    dialogs.answerExec([&](QDialog& d) {
        auto& form = dynamic_cast<shell::TBaseRehberForm&>(d);
        form.Bul();
        for (int r = 0; r < form.Result().rowCount(); ++r) offered << form.Result().text(r, QStringLiteral("cari_kod"));
        return int(QDialog::Rejected);
    });
    ackCariSecim(*ctx, nullptr, {});
    EXPECT_EQ(offered, (QStringList{QStringLiteral("120"), QStringLiteral("122")}));
    EXPECT_EQ(ctx->user->CariKodu, QStringLiteral("120"));
}

}  // namespace
