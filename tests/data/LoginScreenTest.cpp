// The login screen driven through its named controls: every result code and
// whether the screen stays open, the re-entry guard, what the close writes
// to Ayarlar.ini and the credential store, the port-check window.
#include "DataFixture.h"

#include "data/LoginPicture.h"
#include "data/TfrmGirisEkrani.h"
#include "platform/db/Error.h"
#include "platform/db/embedded/EmbeddedBackend.h"
#include "shell/FileVersion.h"
#include "shell/PasswordDigest.h"
#include "shell/TextEncoding.h"
#include "support/TraceAssert.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace data;

namespace {

// Drives the login dialog TfrmGirisEkrani through its named child widgets against the fixture's
// databases, and checks what each press of Giriş leaves behind: the result code from sonSonuc, the
// messages recorded by the dialog stub, whether QDialog::finished fired and with which result, the
// user fields filled into ctx, and the calls recorded in the statement trace. The LoginScreen
// fixture builds each screen through screen(), which also replaces the finished spy, so closed()
// and closedWith() always refer to the screen made last. The services it hands in record every
// port probe in probes and keep remembered passwords in a fake credential store.
const QString kLoginProc = QStringLiteral("ap_LoginKontrolNew");

class LoginScreen : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // A new store for each test, so a password remembered in one test is never seen by the
        // next.
        credentials = std::make_shared<FakeCredentialStore>();
    }

    GirisEkraniServisleri services()
    {
        // The service bundle passed to every screen: the fake credential store, a Media folder
        // under the ini folder, and a port probe that is recorded but never opens a socket.
        GirisEkraniServisleri s;
        s.credentials = credentials;
        s.mediaFolder = iniFolder() + QStringLiteral("/Media");
        // Appends "host:port" to probes and reports only port 10255 as open; for example, probing
        // SRV01 on 1433 records "SRV01:1433" and returns false.
        s.portAcik = [this](const QString& host, quint16 port) {
            probes << host + QLatin1Char(':') + QString::number(port);
            return port == 10255;
        };
        return s;
    }

    // The screen as runLogin makes it, for a workstation of the given kind.
    std::unique_ptr<TfrmGirisEkrani> screen(Workstation::Mode mode, int terminal)
    {
        Workstation ws;
        ws.mode = mode;
        ws.terminalNo = terminal;
        // The terminal is also written into the shared user, because some paths read it from there
        // rather than from the workstation.
        ctx->user->TerninalNo = terminal;
        // LoginSettings are read from the ini at this point, so values written to the ini before
        // this call (such as IlkSifreOzeti in the forced-change test) take effect, and values
        // written afterwards do not.
        auto s = std::make_unique<TfrmGirisEkrani>(*ctx, ws, LoginSettings::fromIni(ini()), services());
        // Replaces the previous spy, so only the finished signal of this screen is counted.
        finished = std::make_unique<QSignalSpy>(s.get(), &QDialog::finished);
        return s;
    }

    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        // Looks the control up by object name; if it is missing, a non-fatal failure naming the
        // control is recorded and the null result is passed back.
        T* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    static void type(QWidget& w, const QString& code, const QString& password)
    {
        child<QLineEdit>(w, "edtKullaniciKodu")->setText(code);
        child<QLineEdit>(w, "edtKullaniciSifre")->setText(password);
    }
    static void giris(QWidget& w) { child<QPushButton>(w, "btnEvet")->click(); }

    bool closed() const { return finished->count() > 0; }
    // The first argument of finished is the dialog's result code; -1 means the screen has not
    // closed yet.
    int closedWith() const { return finished->count() ? finished->first().first().toInt() : -1; }

    std::shared_ptr<FakeCredentialStore> credentials;
    std::unique_ptr<QSignalSpy> finished;
};

TEST_F(LoginScreen, ResultCodesTheirMessagesAndWhetherTheScreenStaysOpen)
{
    // Marks customer 125 inactive, so the "inactive customer" case below is refused with code 6
    // even though the code exists.
    q(QStringLiteral("UPDATE tb_carisabit SET AKTIF='H' WHERE cari_kod='125'"));
    const QString wrong = QStringLiteral("Şifreniz yanlış tekrar deneyiniz...");
    const QString refused = QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız...");
    struct Case {
        const char* what;
        Workstation::Mode mode;
        int terminal;
        const char* code;
        const char* password;
        int result;
        QString message;  // empty: none
        bool staysOpen;
    };
    // Result codes as this table expects them: 0 logs in and closes Accepted, 7 (wrong password)
    // keeps the screen open for another try, and 6, 2 and 8 close it Rejected after a single
    // Attention message.
    const Case cases[] = {
        {"customer", Workstation::Musteri, 2, "120", "1234", 0, {}, false},
        {"customer, wrong password", Workstation::Musteri, 1, "120", "12345", 7, wrong, true},
        {"unknown code", Workstation::Musteri, 1, "9999", "1234", 6, refused, false},
        {"inactive customer", Workstation::Musteri, 1, "125", "qzv", 6, refused, false},
        {"terminal not set up", Workstation::Musteri, 2, "121", "qzv", 2,
         QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"), false},
        {"terminal outside 1..12", Workstation::Musteri, 13, "120", "1234", 8,
         QStringLiteral("Terminal Ayarları bulunamadı..."), false},
        {"salesman", Workstation::Plasiyer, 4, "P01", "1234", 0, {}, false},
        {"salesman, wrong password", Workstation::Plasiyer, 1, "P01", "x", 7, wrong, true},
        {"customer code on a salesman terminal", Workstation::Plasiyer, 1, "120", "1234", 6, refused, false},
        {"order desk", Workstation::Plasiyer, 1, "D01", "1234", 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The message record and GirisYapildi persist across iterations, so each case starts from
        // a clean record and a logged-out context.
        dialogs.clearRecord();
        ctx->GirisYapildi = false;
        auto s = screen(c.mode, c.terminal);
        type(*s, QString::fromLatin1(c.code), QString::fromLatin1(c.password));
        giris(*s);
        EXPECT_EQ(s->sonSonuc(), c.result);
        EXPECT_EQ(dialogs.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        for (const auto& m : dialogs.messages()) EXPECT_EQ(m.kind, shell::MessageKind::Attention);
        EXPECT_EQ(closed(), !c.staysOpen);
        // Only a closed screen has a result to check: code 0 maps to Accepted and any other code
        // to Rejected.
        if (!c.staysOpen) EXPECT_EQ(closedWith(), c.result == 0 ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(ctx->GirisYapildi, c.result == 0);
    }
}

TEST_F(LoginScreen, CustomerLoginFillsTheUserLoadsTheCustomerAndRecordsTheLogin)
{
    auto s = screen(Workstation::Musteri, 2);
    type(*s, QStringLiteral("120"), QStringLiteral("1234"));
    giris(*s);
    ASSERT_EQ(closedWith(), QDialog::Accepted);

    // The procedure receives the password digest rather than the typed text; WANIP goes out empty,
    // and LANIP carries the fixture's local address.
    EXPECT_TRUE(testsupport::wasSent(trace(), kLoginProc,
                                     {{"GIRISKODU", QStringLiteral("120")},
                                      {"PASS", shell::passwordDigest(QStringLiteral("1234"))},
                                      {"TERMINALNO", 2},
                                      {"ISPLASIYER", false},
                                      {"ISKONTROL", false},
                                      {"WANIP", QString()},
                                      {"LANIP", QStringLiteral("10.0.0.5")}}));
    const TProgramUser& u = *ctx->user;
    EXPECT_EQ(u.KullaniciTipi, 0);
    EXPECT_EQ(u.KullaniciKodu, QStringLiteral("120"));
    EXPECT_EQ(u.Plasiyermi, QStringLiteral("H"));
    EXPECT_TRUE(u.PlasiyerKodu.isEmpty());
    EXPECT_EQ(u.TerninalNo, 2);
    EXPECT_EQ(u.CariPlasiyerKodu, QStringLiteral("P01"));
    EXPECT_TRUE(u.KargoLimitAktif);
    EXPECT_FALSE(u.CepIsk);
    // MusteriYukle ran with the typed code.
    EXPECT_EQ(u.CariKodu, QStringLiteral("120"));
    EXPECT_EQ(u.Cariisim, QStringLiteral("AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ."));
    EXPECT_EQ(u.AyniCari, QStringLiteral("G120"));
    EXPECT_FALSE(ctx->IlkSifreDegismeli);
    // The identity is "<code>.t<terminal>.v<version>"; for customer 120 on terminal 2 it starts
    // with "120.t2.v".
    EXPECT_EQ(ctx->programIdentity, QStringLiteral("120.t2.v") + shell::programVersion());
    EXPECT_EQ(ctx->properties->KDatabase, ctx->properties->DecipheredDatabase());

    // The id the logout closes.
    ASSERT_GT(ctx->fBaglantiID, 0);
    // The successful login leaves one tb_baglanti row under ctx->fBaglantiID, with no exit time
    // yet.
    const db::RowSet row = q(QStringLiteral("SELECT KULLANICI_KODU, TERMINALNO, SONUC, LANIP, CIKIS_ZAMANI FROM tb_baglanti "
                                            "WHERE BAGLANTIID = %1").arg(ctx->fBaglantiID));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.text(0, QStringLiteral("KULLANICI_KODU")), QStringLiteral("120"));
    EXPECT_EQ(row.toInt(0, QStringLiteral("TERMINALNO")), 2);
    EXPECT_EQ(row.text(0, QStringLiteral("LANIP")), QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(row.isNull(0, QStringLiteral("CIKIS_ZAMANI")));
    // Running ap_Logout with that id is what fills CIKIS_ZAMANI, as the next check shows.
    db::Query(*ctx->company, QStringLiteral("exec ap_Logout :ID")).bindInt(QStringLiteral("ID"), ctx->fBaglantiID).exec();
    EXPECT_FALSE(q(QStringLiteral("SELECT CIKIS_ZAMANI FROM tb_baglanti WHERE BAGLANTIID = %1").arg(ctx->fBaglantiID))
                     .isNull(0, QStringLiteral("CIKIS_ZAMANI")));

    // A successful login stores the code and the terminal under [Giris] in the ini.
    EXPECT_EQ(ini().readString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("120"));
    EXPECT_EQ(ini().readString(QStringLiteral("Giris"), QStringLiteral("Terminal")), QStringLiteral("2"));
}

TEST_F(LoginScreen, StaffLoginFillsTheSalesmanSide)
{
    // Gives P01's row an encoded ticariset_password before either staff login runs.
    q(QStringLiteral("UPDATE tb_plasiyer SET ticariset_password='%1' WHERE plasiyer_giris_kodu='P01'")
          .arg(shell::encodeText(QStringLiteral("Erp.Gizli"))));
    struct Case {
        const char* code;
        int type;
        bool orderAlerts;
        QStringList restriction;
    };
    // P01 logs in as type 1 with a customer restriction clause for its own code; D01 logs in as
    // type 2 with order alerts and no restriction.
    const Case cases[] = {
        {"P01", 1, false, {QStringLiteral("AND PLASIYER_KODU='P01'")}},
        {"D01", 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        *ctx->user = TProgramUser();
        auto s = screen(Workstation::Plasiyer, 5);
        type(*s, QString::fromLatin1(c.code), QStringLiteral("1234"));
        giris(*s);
        ASSERT_EQ(closedWith(), QDialog::Accepted);
        const TProgramUser& u = *ctx->user;
        EXPECT_EQ(u.KullaniciTipi, c.type);
        EXPECT_EQ(u.Plasiyermi, QStringLiteral("E"));
        EXPECT_EQ(u.PlasiyerKodu, QString::fromLatin1(c.code));
        // The user ends up on terminal 1 even though the screen was made for terminal 5.
        EXPECT_EQ(u.TerninalNo, 1);
        EXPECT_EQ(u.PlasiyerCariKisit, c.restriction);
        EXPECT_EQ(u.SiparisMessage, c.orderAlerts);
        EXPECT_TRUE(u.CepIsk);
        EXPECT_TRUE(u.SiparisGecebilme);
        EXPECT_TRUE(u.CariKodu.isEmpty());  // a salesman chooses the customer afterwards
    }
    // The trace keeps the statements of both logins, so P01's call can be checked after the loop:
    // TERMINALNO is the workstation's 5 and ISPLASIYER is true.
    EXPECT_TRUE(testsupport::wasSent(trace(), kLoginProc,
                                     {{"GIRISKODU", QStringLiteral("P01")},
                                      {"PASS", shell::passwordDigest(QStringLiteral("1234"))},
                                      {"TERMINALNO", 5},
                                      {"ISPLASIYER", true},
                                      {"ISKONTROL", false},
                                      {"WANIP", QString()},
                                      {"LANIP", QStringLiteral("10.0.0.5")}}));
}

TEST_F(LoginScreen, AFailedAttemptLeavesNoStaffAttributesBehind)
{
    // The server answers attributes only for a successful login.
    auto s = screen(Workstation::Plasiyer, 1);
    type(*s, QStringLiteral("P01"), QStringLiteral("yanlis"));
    giris(*s);
    // A wrong password answers 7, and none of the staff fields are filled.
    EXPECT_EQ(s->sonSonuc(), 7);
    EXPECT_TRUE(ctx->user->TicarisetUser.isEmpty());
    EXPECT_TRUE(ctx->user->PlasiyerCariKisit.isEmpty());
    EXPECT_FALSE(ctx->user->IsOzelFiyat);
}

TEST_F(LoginScreen, InitialPasswordAsksForTheForcedChange)
{
    auto s = screen(Workstation::Musteri, 1);
    // 121 with "qzv" counts as the initial password, so the login succeeds and the forced change
    // is flagged.
    type(*s, QStringLiteral("121"), QStringLiteral("qzv"));
    giris(*s);
    EXPECT_EQ(closedWith(), QDialog::Accepted);
    EXPECT_TRUE(ctx->IlkSifreDegismeli);

    // The installation may hand out another initial password.
    ini().writeString(QStringLiteral("Kurulum"), QStringLiteral("IlkSifreOzeti"),
                      shell::passwordDigest(QStringLiteral("baska")));
    // Cleared by hand, because the flag is only ever set by a login and the check below needs to
    // see whether it is set again.
    ctx->IlkSifreDegismeli = false;
    auto again = screen(Workstation::Musteri, 1);
    type(*again, QStringLiteral("121"), QStringLiteral("qzv"));
    giris(*again);
    EXPECT_EQ(closedWith(), QDialog::Accepted);
    EXPECT_FALSE(ctx->IlkSifreDegismeli);
}

TEST_F(LoginScreen, GirisPressedAgainWhileTheCheckRunsIsIgnored)
{
    auto s = screen(Workstation::Musteri, 1);
    type(*s, QStringLiteral("120"), QStringLiteral("1234"));
    // The queued click below is delivered while the first click's check is still running, so it
    // reaches the screen while the guard is up.
    QPushButton* btn = child<QPushButton>(*s, "btnEvet");
    // The second press waits in the event queue; the login test lets window
    // messages run while it opens the connection, and that is where it lands.
    QMetaObject::invokeMethod(btn, &QPushButton::click, Qt::QueuedConnection);
    btn->click();
    // Only one login call and one close, even though two clicks were delivered.
    EXPECT_EQ(sentCount(kLoginProc), 1);
    EXPECT_EQ(finished->count(), 1);
    // Once closed, another press does nothing either.
    btn->click();
    EXPECT_EQ(sentCount(kLoginProc), 1);
    EXPECT_EQ(finished->count(), 1);
}

TEST_F(LoginScreen, WrongPasswordThenRightOneLogsIn)
{
    auto s = screen(Workstation::Musteri, 1);
    type(*s, QStringLiteral("120"), QStringLiteral("hata"));
    giris(*s);
    EXPECT_FALSE(closed());
    // The code stays in place; only the password is retyped before the second press.
    child<QLineEdit>(*s, "edtKullaniciSifre")->setText(QStringLiteral("1234"));
    giris(*s);
    EXPECT_EQ(sentCount(kLoginProc), 2);
    EXPECT_EQ(closedWith(), QDialog::Accepted);
    EXPECT_TRUE(ctx->GirisYapildi);
}

TEST_F(LoginScreen, ARetryOnASalesmanTerminalSendsTheWorkstationsNumberAgain)
{
    auto s = screen(Workstation::Plasiyer, 5);
    type(*s, QStringLiteral("P01"), QStringLiteral("yanlis"));
    giris(*s);
    ASSERT_EQ(s->sonSonuc(), 7);
    child<QLineEdit>(*s, "edtKullaniciSifre")->setText(QStringLiteral("1234"));
    giris(*s);
    ASSERT_EQ(closedWith(), QDialog::Accepted);

    QList<int> terminals;
    // Collects the TERMINALNO of every login call in the trace; findParam gives -1 when an entry
    // has no such parameter.
    for (const db::TraceEntry& e : trace().entries()) {
        const int p = db::findParam(e.params, QStringLiteral("TERMINALNO"));
        if (e.text == kLoginProc && p >= 0)
            terminals << e.params[p].value.toInt();
    }
    // Both attempts send the workstation's 5, even though the first answered attempt set the user
    // to terminal 1.
    EXPECT_EQ(terminals, (QList<int>{5, 5}));
    // The answered login still makes the salesman's terminal 1.
    EXPECT_EQ(ctx->user->TerninalNo, 1);
}

TEST_F(LoginScreen, PortAndConnectionFailures)
{
    // An own server (BrenkoHost off) whose port does not answer: 3, and the
    // database is not even tried.
    setConnect(QStringLiteral("Host"), QStringLiteral("SRV01\\B2B"));
    // The SQL port for the probe comes from [Connect] Port, and makeProperties rebuilds the
    // properties from these settings.
    setConnect(QStringLiteral("Port"), QStringLiteral("1433"));
    makeProperties();
    ctx->properties->BrenkoHost = false;
    portAnswers = false;
    auto s = screen(Workstation::Musteri, 1);
    type(*s, QStringLiteral("120"), QStringLiteral("1234"));
    giris(*s);
    EXPECT_EQ(s->sonSonuc(), 3);
    // The probe goes to the host part before the backslash, on the configured port.
    EXPECT_EQ(probes, QStringList{QStringLiteral("SRV01:1433")});
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı "
                                         "firma ile görüşünüz..")});
    EXPECT_EQ(closedWith(), QDialog::Rejected);
    // An empty trace shows that no statement reached any database once the port check failed.
    EXPECT_TRUE(trace().entries().isEmpty());

    // The database cannot be opened: 1, the screen stays for another try.
    dialogs.clearRecord();
    // Removing the company file and clearing Host sends the next login to the embedded databases,
    // where opening the company database then fails.
    QFile::remove(db.companyPath());
    ini().writeString(QStringLiteral("Connect"), QStringLiteral("Host"), QString());  // back to the embedded databases
    makeProperties();
    QStringList logged;
    // Captures whatever the data module logs, formatted as "class : message".
    ctx->dataModule->logError = [&](const QString& className, const QString& message) {
        logged << className + QStringLiteral(" : ") + message;
    };
    auto again = screen(Workstation::Musteri, 1);
    type(*again, QStringLiteral("120"), QStringLiteral("1234"));
    giris(*again);
    EXPECT_EQ(again->sonSonuc(), 1);
    // The user reads the general words; the log keeps the driver's own.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("db::Error : "))) << logged[0].toStdString();
    // "db::Error : " is 12 characters long, so anything longer means the driver's own text
    // followed it.
    EXPECT_GT(logged[0].size(), 12);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...")});
    EXPECT_FALSE(closed());
}

TEST_F(LoginScreen, AnErrorOfTheLoginProcedureGoesToTheErrorHandlerAndTheScreenStays)
{
    const QString folder = iniFolder() + QStringLiteral("/procs");
    // A login procedure with the expected parameters whose body selects from tb_yok, so running it
    // raises a database error.
    testsupport::writeProcedure(folder, kLoginProc, QStringLiteral(R"(
-- PARAM @GIRISKODU text
-- PARAM @PASS text
-- PARAM @TERMINALNO int
-- PARAM @ISPLASIYER bool
-- PARAM @ISKONTROL bool
-- PARAM @WANIP text
-- PARAM @LANIP text
SELECT * FROM tb_yok;
)"));
    // The extra folder is appended after the default procedure folders; the test expects the login
    // call to throw with this folder in place.
    ctx->dataModule->setProcedureFolders(db::EmbeddedBackend::defaultProcedureFolders() + QStringList{folder});
    auto s = screen(Workstation::Musteri, 1);
    type(*s, QStringLiteral("120"), QStringLiteral("1234"));
    // The error is not turned into a result code: it propagates out of the click itself.
    EXPECT_THROW(giris(*s), db::Error);
    EXPECT_FALSE(closed());
    EXPECT_FALSE(ctx->GirisYapildi);

    // The guard is released: the next Giriş runs the check again.
    ctx->dataModule->setProcedureFolders({});
    // The next press runs the check again, so the guard was released when the exception left the
    // handler.
    giris(*s);
    EXPECT_EQ(closedWith(), QDialog::Accepted);
}

TEST_F(LoginScreen, ANewerVersionRunsTheWizardAndClosesWithoutLogin)
{
    int wizard = 0;
    Workstation ws;
    GirisEkraniServisleri sv = services();
    sv.yeniSurumVar = [] { return true; };
    sv.guncellemeSihirbazi = [&] { ++wizard; };
    // Built directly rather than through screen(), with its own spy, because the services need the
    // version hooks changed first.
    TfrmGirisEkrani s(*ctx, ws, LoginSettings::fromIni(ini()), sv);
    QSignalSpy done(&s, &QDialog::finished);
    type(s, QStringLiteral("120"), QStringLiteral("1234"));
    giris(s);
    EXPECT_EQ(wizard, 1);
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.first().first().toInt(), QDialog::Rejected);
    // The wizard runs before any login call, and the screen closes Rejected without logging in.
    EXPECT_EQ(sentCount(kLoginProc), 0);
    EXPECT_FALSE(ctx->GirisYapildi);
}

TEST_F(LoginScreen, RememberedValuesGoToTheFileAndThePasswordToTheCredentialStore)
{
    // The credential store holds the password under a key derived from the ini path.
    const QString key = rememberedPasswordKey(iniPath());
    // One pass through the screen on a salesman terminal with Local checked; a cancel presses
    // Vazgeç (btnHayir) instead of Giriş, and both paths must close the screen.
    auto giris_ = [&](bool remember, const QString& password, bool cancel) {
        auto s = screen(Workstation::Plasiyer, 1);
        child<QCheckBox>(*s, "chkSifre")->setChecked(remember);
        child<QCheckBox>(*s, "chkLocal")->setChecked(true);
        type(*s, QStringLiteral("P01"), password);
        if (cancel)
            child<QPushButton>(*s, "btnHayir")->click();
        else
            giris(*s);
        EXPECT_TRUE(closed());
    };

    // Not remembered: the code is kept after a successful login all the same.
    giris_(false, QStringLiteral("1234"), false);
    EXPECT_EQ(ini().readString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("P01"));
    // Check boxes are written as "0" and "-1", with "-1" meaning checked.
    EXPECT_EQ(ini().readString(QStringLiteral("Giris"), QStringLiteral("PassChk")), QStringLiteral("0"));
    EXPECT_EQ(ini().readString(QStringLiteral("Giris"), QStringLiteral("local")), QStringLiteral("-1"));
    EXPECT_FALSE(credentials->secrets.contains(key));

    // Remembered, even when the screen is left with Vazgeç: never in the file.
    giris_(true, QStringLiteral("1234"), true);
    // Leaving with Vazgeç still stores the checked password in the credential store.
    EXPECT_EQ(credentials->secrets.value(key), QStringLiteral("1234"));
    EXPECT_EQ(ini().readString(QStringLiteral("Giris"), QStringLiteral("PassChk")), QStringLiteral("-1"));
    EXPECT_TRUE(ini().readString(QStringLiteral("Giris"), QStringLiteral("Pass")).isEmpty());
    {
        // A new screen comes up with the remembered code, password and both boxes restored.
        auto s = screen(Workstation::Plasiyer, 1);
        EXPECT_EQ(child<QLineEdit>(*s, "edtKullaniciKodu")->text(), QStringLiteral("P01"));
        EXPECT_EQ(child<QLineEdit>(*s, "edtKullaniciSifre")->text(), QStringLiteral("1234"));
        EXPECT_TRUE(child<QCheckBox>(*s, "chkSifre")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(*s, "chkLocal")->isChecked());
    }

    // Turning it off forgets it.
    giris_(false, QStringLiteral("1234"), false);
    // A login with the box unchecked removes the stored password, and the next screen starts with
    // an empty password box.
    EXPECT_FALSE(credentials->secrets.contains(key));
    auto s = screen(Workstation::Plasiyer, 1);
    EXPECT_TRUE(child<QLineEdit>(*s, "edtKullaniciSifre")->text().isEmpty());
}

TEST_F(LoginScreen, APasswordAnOlderVersionLeftInTheFileMovesToTheCredentialStore)
{
    ini().writeString(QStringLiteral("Giris"), QStringLiteral("PassChk"), QStringLiteral("-1"));
    // The [Giris] layout an older version left behind: the box is checked and the password is
    // stored encoded under Pass.
    ini().writeString(QStringLiteral("Giris"), QStringLiteral("Pass"), shell::encodeText(QStringLiteral("1234")));
    auto s = screen(Workstation::Musteri, 1);
    EXPECT_EQ(child<QLineEdit>(*s, "edtKullaniciSifre")->text(), QStringLiteral("1234"));
    // Closing the screen, even by rejecting it, writes the settings back: Pass is emptied and the
    // password moves to the credential store.
    s->reject();
    EXPECT_TRUE(ini().readString(QStringLiteral("Giris"), QStringLiteral("Pass")).isEmpty());
    EXPECT_EQ(credentials->secrets.value(rememberedPasswordKey(iniPath())), QStringLiteral("1234"));
}

TEST_F(LoginScreen, ControlsAndTheirTexts)
{
    // Made for terminal 3, so the terminal label must read "Terminal : 3".
    auto cust = screen(Workstation::Musteri, 3);
    EXPECT_EQ(child<QLabel>(*cust, "lblVersiyon")->text(), QStringLiteral("Versiyon: ") + shell::programVersion());
    EXPECT_EQ(child<QLabel>(*cust, "lblTerminal")->text(), QStringLiteral("Terminal : 3"));
    EXPECT_EQ(child<QCheckBox>(*cust, "chkSifre")->text(), QStringLiteral("Şifremi Hatırla"));
    EXPECT_EQ(child<QPushButton>(*cust, "btnEvet")->text(), QStringLiteral("Giriş"));
    EXPECT_TRUE(child<QPushButton>(*cust, "btnEvet")->isDefault());
    EXPECT_EQ(child<QPushButton>(*cust, "btnHayir")->text(), QStringLiteral("Vazgeç"));
    EXPECT_EQ(child<QLineEdit>(*cust, "edtKullaniciSifre")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(child<QLabel>(*cust, "ImageLogo")->pixmap().isNull());
    EXPECT_NE(child<QLabel>(*cust, "lblPortKontrol"), nullptr);
    EXPECT_NE(child<QLabel>(*cust, "LinkLabel"), nullptr);
    // "Local" belongs to salesman terminals only.
    EXPECT_TRUE(child<QCheckBox>(*cust, "chkLocal")->isHidden());
    auto pls = screen(Workstation::Plasiyer, 1);
    EXPECT_FALSE(child<QCheckBox>(*pls, "chkLocal")->isHidden());
}

TEST_F(LoginScreen, PortCheckWindowTriesTheServerMachinesTwoPorts)
{
    setConnect(QStringLiteral("Host"), QStringLiteral("SRV01\\B2B"));
    setConnect(QStringLiteral("Port"), QStringLiteral("1433"));
    makeProperties();
    auto s = screen(Workstation::Musteri, 1);
    bool brenko = false, sql = true;
    // answerExec intercepts the dialog's exec: it runs the window's Kontrol itself, reads back
    // both port states and closes Accepted.
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Port Kontrol"));
        auto& w = dynamic_cast<TfrmTransfer&>(d);
        w.Kontrol();
        brenko = w.brenkoPortAcik();
        sql = w.sqlPortAcik();
        return int(QDialog::Accepted);
    });
    // Activating the link opens the port-check window through exec, which the handler above
    // answers.
    emit child<QLabel>(*s, "lblPortKontrol")->linkActivated(QStringLiteral("#"));
    // The Brenko port 10255 is probed first, then the configured SQL port, both on the host part
    // of the server name.
    EXPECT_EQ(probes, (QStringList{QStringLiteral("SRV01:10255"), QStringLiteral("SRV01:1433")}));
    EXPECT_TRUE(brenko);  // the services' probe answers 10255 only
    EXPECT_FALSE(sql);
}

TEST_F(LoginScreen, RunLoginShowsTheScreenForTheConfiguredWorkstation)
{
    // runLogin reads the workstation kind and terminal number from [Istasyon] in the ini.
    ini().writeString(QStringLiteral("Istasyon"), QStringLiteral("Tip"), QStringLiteral("Musteri"));
    ini().writeString(QStringLiteral("Istasyon"), QStringLiteral("TerminalNo"), QStringLiteral("2"));
    // The handler logs in through the shown screen and returns its result, which runLogin turns
    // into its return value.
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmGirisEkrani"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblTerminal"))->text(), QStringLiteral("Terminal : 2"));
        type(d, QStringLiteral("120"), QStringLiteral("1234"));
        giris(d);
        return d.result();
    });
    GirisEkraniServisleri sv = services();
    const bool ok = runLogin(*ctx, nullptr, sv);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ctx->user->TerninalNo, 2);
    EXPECT_EQ(ctx->user->CariKodu, QStringLiteral("120"));
}

}  // namespace
