/*
 * Runs the login: a modal dialog that collects code and password, hands them to the data module's
 * login test and closes according to the result code, plus a small window that probes two server
 * ports. The constructor builds the widgets, loads the picture and fills in remembered values.
 * Giriş goes through accept, girisKontrol, girisAdimlari and, unless the result keeps the screen
 * open, done, which saves the boxes and the password through kapanirkenKaydet. m_busy blocks a
 * second test, and closing, while one runs; m_closing makes the save happen once. runLogin builds
 * the screen from the settings file and reports ctx.GirisYapildi rather than the dialog's result.
 */
#include "data/TfrmGirisEkrani.h"

#include "data/CariIslemleri.h"
#include "data/CredentialStore.h"
#include "data/DataListeModul.h"
#include "data/LoginPicture.h"
#include "data/ProgramUser.h"
#include "platform/net/Reachability.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Dialogs.h"
#include "shell/FileVersion.h"
#include "shell/MessageIcons.h"
#include "shell/PasswordDigest.h"
#include "shell/Properties.h"
#include "shell/TextEncoding.h"
#include "shell/TfrmPreloader.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace data {

namespace {

// The href is a placeholder: the linkActivated handlers ignore the link text and react only to the
// click.
QString link(const QString& text) { return QStringLiteral("<a href=\"#\">") + text + QStringLiteral("</a>"); }

// Reads the colour as a BGR integer with red in the low byte: 0xFF8000 gives red 0, green 128,
// blue 255. Bits above the third byte are dropped.
QColor fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

// Basarili and any code not listed give no message and false, so for an unlisted failure code
// girisAdimlari closes the screen with Rejected. Only BaglantiYok and SifreYanlis keep the screen
// open.
GirisSonucu girisSonucu(int code)
{
    switch (code) {
    case giris::Basarili:
        return {std::nullopt, false};
    case giris::BaglantiYok:
        return {QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."), true};
    case giris::TanimHatasi:
        return {QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"), false};
    case giris::PortKapali:
        return {QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile "
                               "görüşünüz.."),
                false};
    case giris::GirisYasak:
        return {QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız..."), false};
    case giris::SifreYanlis:
        return {QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."), true};
    case giris::TerminalYok:
        return {QStringLiteral("Terminal Ayarları bulunamadı..."), false};
    default:
        return {std::nullopt, false};
    }
}

GirisEkraniServisleri GirisEkraniServisleri::program()
{
    GirisEkraniServisleri s;
    s.credentials = systemCredentialStore();
    s.pictures = httpPictureDownloader();
    // The folder is not created here; loginPicture makes it only when a download is about to be
    // attempted.
    s.mediaFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Media"));
    s.portAcik = [](const QString& host, quint16 port) { return net::portOpen(host, port, 3000); };
    return s;
}

// --- Login screen ---

TfrmGirisEkrani::TfrmGirisEkrani(shell::AppContext& ctx, const Workstation& workstation,
                                 const LoginSettings& settings, GirisEkraniServisleri services, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_workstation(workstation), m_settings(settings), m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Giriş"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    const shell::TProperties& props = *ctx.properties;
    QPalette pal = palette();
    // FP_FormColor is held in BGR order, hence fromBgr.
    pal.setColor(QPalette::Window, fromBgr(props.FP_FormColor));
    setPalette(pal);
    setAutoFillBackground(true);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    // Same size as builtInLoginPicture's default; setScaledContents stretches a downloaded picture
    // of any other size to fit.
    ImageLogo->setFixedSize(420, 160);
    ImageLogo->setScaledContents(true);

    lblVersiyon = new QLabel(QStringLiteral("Versiyon: ") + shell::programVersion(), this);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    lblTerminal = new QLabel(this);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    lblTerminal->setText(QStringLiteral("Terminal : ") + QString::number(m_workstation.terminalNo));

    auto* lblKod = new QLabel(QStringLiteral("Kullanıcı Kodu"), this);
    auto* lblSifre = new QLabel(QStringLiteral("Şifre"), this);
    edtKullaniciKodu = new QLineEdit(this);
    edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    edtKullaniciSifre = new QLineEdit(this);
    edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    edtKullaniciSifre->setEchoMode(QLineEdit::Password);
    lblKod->setBuddy(edtKullaniciKodu);
    lblSifre->setBuddy(edtKullaniciSifre);

    chkSifre = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    chkSifre->setObjectName(QStringLiteral("chkSifre"));
    chkLocal = new QCheckBox(QStringLiteral("Local"), this);
    chkLocal->setObjectName(QStringLiteral("chkLocal"));
    // Hidden on non-salesman terminals, yet its stored state is still loaded below and passed to
    // SetLocalConnection on every Giriş.
    chkLocal->setVisible(m_workstation.isSalesmanTerminal());

    btnEvet = new QPushButton(QStringLiteral("Giriş"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // As the default button it receives Enter pressed in the password box. Turning autoDefault off
    // on Vazgeç keeps that button from taking this role when it has focus.
    btnEvet->setDefault(true);
    btnEvet->setMinimumWidth(96);
    btnHayir = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    btnHayir->setAutoDefault(false);
    btnHayir->setMinimumWidth(96);

    lblPortKontrol = new QLabel(link(QStringLiteral("Port Kontrol")), this);
    lblPortKontrol->setObjectName(QStringLiteral("lblPortKontrol"));
    LinkLabel = new QLabel(link(QStringLiteral("Yardım")), this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    for (QLabel* l : {lblPortKontrol, LinkLabel}) {
        l->setTextFormat(Qt::RichText);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    }

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    form->addWidget(lblKod, 0, 0);
    form->addWidget(edtKullaniciKodu, 0, 1);
    form->addWidget(lblSifre, 1, 0);
    form->addWidget(edtKullaniciSifre, 1, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkSifre);
    boxes->addWidget(chkLocal);
    boxes->addStretch();
    form->addLayout(boxes, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEvet);
    buttons->addWidget(btnHayir);

    auto* footer = new QHBoxLayout;
    footer->addWidget(lblVersiyon);
    footer->addSpacing(12);
    footer->addWidget(lblTerminal);
    footer->addStretch();
    footer->addWidget(lblPortKontrol);
    footer->addSpacing(10);
    footer->addWidget(LinkLabel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 14, 18, 10);
    body->setSpacing(10);
    body->addLayout(form);
    body->addLayout(buttons);
    body->addLayout(footer);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(ImageLogo);
    root->addLayout(body);
    // Fixes the dialog at its layout's size hint, so the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnEvet, &QPushButton::clicked, this, &TfrmGirisEkrani::accept);
    connect(btnHayir, &QPushButton::clicked, this, &TfrmGirisEkrani::reject);
    connect(lblPortKontrol, &QLabel::linkActivated, this, [this] { portKontrol(); });
    connect(LinkLabel, &QLabel::linkActivated, this, [this] {
        if (m_services.uzakDestek) m_services.uzakDestek();
    });
    // Only the code box is filtered; eventFilter turns its Enter into a move to the password box.
    edtKullaniciKodu->installEventFilter(this);

    // 1. The picture.
    if (m_services.pictures)
        ImageLogo->setPixmap(
            loginPicture(props.FGirisResmi, props.FCompanyWeb, m_services.mediaFolder, *m_services.pictures));
    else
        ImageLogo->setPixmap(builtInLoginPicture());

    // 2. The remembered values.
    const shell::AyarlarIni& ini = props.Ini();
    edtKullaniciKodu->setText(ini.readString(shell::ayarlar::kGiris, shell::ayarlar::kBayiKodu));
    chkSifre->setChecked(ini.readBool(shell::ayarlar::kGiris, shell::ayarlar::kPassChk));
    chkLocal->setChecked(ini.readBool(shell::ayarlar::kGiris, shell::ayarlar::kLocal));
    // The password is filled in only when the box is checked. The credential store is tried first,
    // and the file's older value is used only when the store is absent or has nothing.
    if (chkSifre->isChecked()) {
        std::optional<QString> remembered;
        if (m_services.credentials) remembered = m_services.credentials->read(rememberedPasswordKey(ini.path()));
        // A password an older version kept in the file is taken over once;
        // the close moves it into the credential store and empties the file's.
        if (!remembered) {
            const QString old = ini.readString(shell::ayarlar::kGiris, shell::ayarlar::kPass);
            if (!old.isEmpty()) remembered = shell::decodeText(old);
        }
        if (remembered) edtKullaniciSifre->setText(*remembered);
    }
    // With a remembered code, the cursor starts in the password box.
    if (edtKullaniciKodu->text().isEmpty())
        edtKullaniciKodu->setFocus();
    else
        edtKullaniciSifre->setFocus();
}

TfrmGirisEkrani::~TfrmGirisEkrani() = default;

void TfrmGirisEkrani::showEvent(QShowEvent* event)
{
    lblTerminal->setText(QStringLiteral("Terminal : ") + QString::number(m_workstation.terminalNo));
    QDialog::showEvent(event);
}

bool TfrmGirisEkrani::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the code box moves on to the password; in the password box it
    // presses the default button, Giriş.
    if (watched == edtKullaniciKodu && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edtKullaniciSifre->setFocus();
            // Returning true consumes the key, so the default button does not fire from the code
            // box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Overridden so that neither the button nor Enter closes the dialog directly; closing goes through
// girisKontrol and done.
void TfrmGirisEkrani::accept() { girisKontrol(); }

void TfrmGirisEkrani::reject()
{
    // Not while the login test runs: it decides how the screen closes.
    if (m_busy) return;
    QDialog::reject();
}

void TfrmGirisEkrani::done(int result)
{
    // Every close passes here, so kapanirkenKaydet runs once per screen even if done is called
    // again, e.g. by a reject arriving after a successful test.
    if (m_closing) return;
    m_closing = true;
    kapanirkenKaydet();
    QDialog::done(result);
}

void TfrmGirisEkrani::girisKontrol()
{
    // The re-entry guard: the test lets window messages run while it opens
    // the connection, so a second Giriş can arrive in the middle of it.
    if (m_busy || m_closing) return;
    m_busy = true;
    shell::TfrmPreloader* wait = m_ctx.preloader;
    // 1.
    m_ctx.GirisYapildi = false;
    if (wait) {
        wait->show();
        // repaint draws the wait window at once, so it is visible before the test starts.
        wait->repaint();
    }
    int kapanis = -1;
    try {
        kapanis = girisAdimlari();
    } catch (...) {
        // An error of the login procedure goes on to the application's
        // handler; the screen stays for another try.
        m_busy = false;
        if (wait) wait->hide();
        // m_busy is cleared before rethrowing; otherwise every later Giriş and close would be
        // blocked.
        throw;
    }
    m_busy = false;
    if (wait) wait->hide();
    // -1 keeps the screen open; any other value is the dialog result.
    if (kapanis >= 0) done(kapanis);
}

int TfrmGirisEkrani::girisAdimlari()
{
    shell::TProperties& props = *m_ctx.properties;
    // 2.
    props.SetLocalConnection(chkLocal->isChecked());
    // 3.
    if (m_services.yeniSurumVar && m_services.yeniSurumVar()) {
        if (m_services.guncellemeSihirbazi) m_services.guncellemeSihirbazi();
        // A published update closes the screen as a failed login: GirisYapildi stays false, so
        // runLogin returns false.
        return QDialog::Rejected;
    }
    // 4.
    const QString kod = edtKullaniciKodu->text().trimmed();
    const QString sifre = edtKullaniciSifre->text();
    // Every attempt goes out with the workstation's own terminal number; a
    // salesman's answered attempt sets the user's to 1, which must not
    // become the next attempt's.
    m_ctx.user->TerninalNo = m_workstation.terminalNo;
    const int code = m_ctx.dataModule->KullaniciGirisTest(kod, sifre, m_workstation.mode, false);
    m_lastCode = code;
    const GirisSonucu sonuc = girisSonucu(code);
    // The message is shown before the result is acted on, so for a failure that closes the screen
    // it appears while the screen is still open.
    if (sonuc.mesaj) m_ctx.dialogs.message(*sonuc.mesaj, shell::MessageKind::Attention);

    if (code == giris::Basarili) {
        const shell::AyarlarIni& ini = props.Ini();
        ini.writeString(shell::ayarlar::kGiris, shell::ayarlar::kBayiKodu, kod);
        // Only a successful login updates the remembered code and terminal.
        ini.writeString(shell::ayarlar::kGiris, shell::ayarlar::kTerminal, QString::number(m_workstation.terminalNo));
        m_ctx.GirisYapildi = true;
        // On a customer terminal, the login code is also the customer code loaded as the current
        // customer.
        if (!m_workstation.isSalesmanTerminal()) MusteriYukle(m_ctx, kod, m_workstation.terminalNo);
        // A password whose digest matches the configured initial one, compared without regard to
        // letter case, marks that the user must change it.
        if (shell::passwordDigest(sifre).compare(m_settings.initialPasswordDigest, Qt::CaseInsensitive) == 0)
            m_ctx.IlkSifreDegismeli = true;
        return QDialog::Accepted;
    }
    // A code that keeps the screen open gives -1, and the fields stay filled for another try; an
    // unknown code gives Rejected.
    return sonuc.ekranAcikKalir ? -1 : int(QDialog::Rejected);
}

void TfrmGirisEkrani::kapanirkenKaydet()
{
    const shell::AyarlarIni& ini = m_ctx.properties->Ini();
    ini.writeBool(shell::ayarlar::kGiris, shell::ayarlar::kLocal, chkLocal->isChecked());
    ini.writeBool(shell::ayarlar::kGiris, shell::ayarlar::kPassChk, chkSifre->isChecked());
    // The password never goes into the file; a value left there by an older
    // version is removed as well.
    ini.writeString(shell::ayarlar::kGiris, shell::ayarlar::kPass, QString());
    // Without a credential store, the boxes are still saved, but the stored password is neither
    // written nor removed.
    if (!m_services.credentials) return;
    // The key is derived from the settings file's path, so each settings file has its own
    // remembered password.
    const QString key = rememberedPasswordKey(ini.path());
    if (chkSifre->isChecked())
        m_services.credentials->write(key, edtKullaniciSifre->text());
    else
        m_services.credentials->remove(key);
}

void TfrmGirisEkrani::portKontrol()
{
    const shell::TProperties& props = *m_ctx.properties;
    QString host;
    int port = 0;
    try {
        // The machine part: "machine\instance" does not resolve as a host name.
        host = shell::serviceHostOf(props.GetHostName());
        port = props.GetPort();
    } catch (const shell::SettingsError&) {
    }
    TfrmTransfer window(host, port, m_services.portAcik, this);
    m_ctx.dialogs.exec(window);
}

// --- Port check ---

TfrmTransfer::TfrmTransfer(const QString& host, int databasePort, std::function<bool(const QString&, quint16)> probe,
                           QWidget* parent)
    : QDialog(parent), m_host(host), m_port(databasePort), m_probe(std::move(probe))
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* lblBrenko = new QLabel(QStringLiteral("Brenko Port"), this);
    lblBrenko->setObjectName(QStringLiteral("lblBrenkoPort"));
    auto* lblSql = new QLabel(QStringLiteral("SQL Port"), this);
    lblSql->setObjectName(QStringLiteral("lblSqlPort"));
    m_imgBrenko = new QLabel(this);
    m_imgBrenko->setObjectName(QStringLiteral("imgBrenkoPort"));
    m_imgSql = new QLabel(this);
    m_imgSql->setObjectName(QStringLiteral("imgSqlPort"));
    // Room for the 32-pixel pictures that Kontrol sets.
    for (QLabel* l : {m_imgBrenko, m_imgSql}) l->setFixedSize(32, 32);
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 18, 24, 14);
    grid->setHorizontalSpacing(16);
    grid->addWidget(m_imgBrenko, 0, 0);
    grid->addWidget(lblBrenko, 0, 1);
    grid->addWidget(m_imgSql, 1, 0);
    grid->addWidget(lblSql, 1, 1);
    grid->addWidget(btnTamam, 2, 0, 1, 2, Qt::AlignRight);
}

void TfrmTransfer::Kontrol()
{
    auto probe = [&](int port) {
        // The range check comes before the cast: 70000 would otherwise wrap to 4464 and probe the
        // wrong port. A missing probe, an empty host or port 0 count as closed without a call.
        return m_probe && !m_host.isEmpty() && port > 0 && port <= 65535 && m_probe(m_host, quint16(port));
    };
    m_brenko = probe(kPresencePort);
    m_sql = probe(m_port);
    auto picture = [](bool open) {
        return shell::messagePicture(open ? shell::MessageKind::Positive : shell::MessageKind::Warning, 32);
    };
    m_imgBrenko->setPixmap(picture(m_brenko));
    m_imgSql->setPixmap(picture(m_sql));
    m_imgBrenko->setToolTip(m_brenko ? QStringLiteral("Erişilebilir") : QStringLiteral("Erişilemiyor"));
    m_imgSql->setToolTip(m_sql ? QStringLiteral("Erişilebilir") : QStringLiteral("Erişilemiyor"));
}

void TfrmTransfer::showEvent(QShowEvent* event)
{
    // The base class handles the show first. The probes then run synchronously on every showing,
    // so reopening the window checks again.
    QDialog::showEvent(event);
    Kontrol();
}

// --- Entry point ---

bool runLogin(shell::AppContext& ctx, QWidget* parent)
{
    // Read here only for the IP-echo URL; the second form reads the settings again for the screen.
    const LoginSettings settings = LoginSettings::fromIni(ctx.properties->Ini());
    ctx.dataModule->setLoginNetwork(LoginNetwork::system(settings.ipEchoUrl));
    return runLogin(ctx, parent, GirisEkraniServisleri::program());
}

bool runLogin(shell::AppContext& ctx, QWidget* parent, GirisEkraniServisleri services)
{
    const shell::AyarlarIni& ini = ctx.properties->Ini();
    const Workstation ws = Workstation::fromIni(ini);
    const LoginSettings settings = LoginSettings::fromIni(ini);
    // The user's terminal number starts as the workstation's, before any attempt.
    ctx.user->TerninalNo = ws.terminalNo;
    TfrmGirisEkrani screen(ctx, ws, settings, std::move(services), parent);
    // The exec result is ignored. Only girisKontrol's success path sets GirisYapildi, so closing
    // by Vazgeç, by a failure or by an update all return false.
    ctx.dialogs.exec(screen);
    return ctx.GirisYapildi;
}

}  // namespace data
