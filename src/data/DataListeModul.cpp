/*
 * Holds the run's company and ERP connections, a second company connection for work on a worker
 * thread, and the presence line to the server. KullaniciGirisTest replaces dbSirket (shared as
 * ctx.company), drops the worker connection and the cached parameter lists, and fills the user
 * from the login procedure's row; YetkiYukle then applies the terminal's permissions.
 * BaglantiKontrol re-opens dbSirket when a read needs it and ends the run when it cannot. The
 * presence line is a TCP socket driven by tmrKontrol: connect, send the identity line, then "PNG"
 * on each tick.
 */
#include "data/DataListeModul.h"

#include "data/ProgramUser.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/net/Reachability.h"
#include "shell/AppContext.h"
#include "shell/DatabaseChoice.h"
#include "shell/Dialogs.h"
#include "shell/FileVersion.h"
#include "shell/PasswordDigest.h"
#include "shell/Properties.h"
#include "shell/TextEncoding.h"
#include "shell/TfrmPreloader.h"
#include "shell/TimerTable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QFuture>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>
#include <QTcpSocket>

namespace data {

namespace {

const QString kBaglantiKoptu = QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz");
const QString kNetsisBaglanamadi = QStringLiteral("Netsis Server'e bağlanamadı !...");

}  // namespace

void endRun(shell::AppContext& ctx)
{
    ctx.GirisYapildi = false;
    if (ctx.closeMainWindow)
        ctx.closeMainWindow();
    else
        QCoreApplication::exit(0);
}

QString localIpAddress()
{
    // Addresses come in QNetworkInterface's order, and the first IPv4 address that is not loopback
    // wins, so a machine with several adapters reports whichever is listed first.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    }
    return QString();
}

LoginNetwork LoginNetwork::system(const QString& ipEchoUrl)
{
    LoginNetwork n;
    // Each probe waits at most 5000 ms.
    n.portOpen = [](const QString& host, quint16 port) { return net::portOpen(host, port, 5000); };
    // The URL is copied into the function; with an empty URL no request is made and WANIP goes out
    // empty. The constructor passes an empty one, so no public address is looked up until
    // setLoginNetwork replaces it.
    n.publicAddress = [ipEchoUrl] { return ipEchoUrl.isEmpty() ? QString() : net::publicAddress(ipEchoUrl); };
    n.localAddress = [] { return localIpAddress(); };
    return n;
}

TDataListeModul::TDataListeModul(shell::AppContext& ctx, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_dataFolder(shell::defaultDataFolder()), m_network(LoginNetwork::system({}))
{
    TCPClient = new QTcpSocket(this);
    TCPClient->setObjectName(QStringLiteral("TCPClient"));
    tmrKontrol = new QTimer(this);
    tmrKontrol->setObjectName(QStringLiteral("tmrKontrol"));
    tmrKontrol->setInterval(shell::timerInterval("tmrKontrol"));
    connect(tmrKontrol, &QTimer::timeout, this, &TDataListeModul::tmrKontrolTimer);

    // The timer is started by AppUserKontrol and stopped by onConnected. If the socket is still
    // unconnected 5 s after the attempt began, the attempt is abandoned so the next tick can try
    // again.
    m_connectTimeout.setSingleShot(true);
    m_connectTimeout.setInterval(5000);
    connect(&m_connectTimeout, &QTimer::timeout, this, [this] {
        if (TCPClient->state() != QAbstractSocket::ConnectedState) dropLine();
    });
    connect(TCPClient, &QTcpSocket::connected, this, &TDataListeModul::onConnected);
    // Presence failures are silent: the line is dropped and the next tick retries.
    // The report arrives queued; by then a new attempt may be under way, which
    // an old failure must not cut off.
    connect(
        TCPClient, &QTcpSocket::errorOccurred, this,
        [this](QAbstractSocket::SocketError) {
            if (TCPClient->state() == QAbstractSocket::UnconnectedState) dropLine();
        },
        Qt::QueuedConnection);
}

TDataListeModul::~TDataListeModul()
{
    // The timer is stopped before the abort so that no tick starts a new connection while the
    // module is being torn down.
    tmrKontrol->stop();
    TCPClient->abort();
}

// --- Connection values ---

ConnectionValues TDataListeModul::companyValues() const
{
    // The values are deciphered anew on every call, so a changed setting reaches the next
    // connection made.
    const shell::TProperties& p = *m_ctx.properties;
    ConnectionValues v;
    v.user = p.DecipheredUserName();
    v.database = p.DecipheredDatabase();
    v.host = p.GetHostName();
    v.port = p.GetPort();
    v.password = p.DecipheredPassword();
    return v;
}

ConnectionValues TDataListeModul::netsisValues() const
{
    // The ERP values are used as stored, with no deciphering, and the port stays 0, so no port is
    // written.
    const shell::TProperties& p = *m_ctx.properties;
    ConnectionValues v;
    v.user = p.vtUserName;
    v.database = p.AktarimSirketi;
    v.host = p.vtHostName;
    v.password = p.vtPassword;
    return v;
}

QString TDataListeModul::SirketConnectionString(const QString& applicationName) const
{
    return companyConnectionString(companyValues(), applicationName);
}

QString TDataListeModul::BannerConnection() const { return bannerConnectionString(companyValues()); }

QString TDataListeModul::NetsisConnectionString() const { return netsisConnectionString(netsisValues()); }

bool TDataListeModul::isEmbedded() const { return !m_ctx.properties->NamesServer(); }

db::ConnectionPtr TDataListeModul::makeConnection(const QString& applicationName, bool erp) const
{
    db::ConnectionPtr c;
    // Both database files lie in the data folder, and erpAsMain makes erp.db the main database of
    // an ERP connection. databaseName is set only for a company connection, and only once the
    // login has filled KDatabase.
    if (isEmbedded()) {
        const QDir dir(m_dataFolder);
        db::EmbeddedSettings s;
        s.companyPath = dir.filePath(QStringLiteral("company.db"));
        s.erpPath = dir.filePath(QStringLiteral("erp.db"));
        s.erpAsMain = erp;
        s.procedureFolders = m_procedureFolders;
        if (!erp && !m_ctx.properties->KDatabase.isEmpty()) s.databaseName = m_ctx.properties->KDatabase;
        c = db::Connection::embedded(s);
    } else {
        const QString driver = m_ctx.properties->Installation().odbcDriver;
        // An ERP connection always uses the application name "B2B", whatever applicationName says.
        c = db::Connection::odbc(erp ? odbcSettings(netsisValues(), driver, QStringLiteral("B2B"))
                                     : odbcSettings(companyValues(), driver, applicationName));
    }
    // Every statement gets a 5 second default time-out.
    c->setDefaultTimeout(5);
    // Over a slow link the window keeps painting while a statement of its
    // thread is on the way.
    c->setEventLoopWhileWaiting(true);
    if (m_trace) {
        // The sink holds a plain pointer to the module's trace, so the entries of every connection
        // made while tracing is on, including earlier login attempts, collect in one place. The
        // pointer is only good while the module lives, which is why newBannerConnection clears it.
        db::Trace* all = &m_traceAll;
        c->trace().setEnabled(true);
        c->trace().setSink([all](const db::TraceEntry& e) { all->record(e); });
    }
    return c;
}

db::ConnectionPtr TDataListeModul::newBannerConnection() const
{
    db::ConnectionPtr c = makeConnection(QStringLiteral("banner"), false);
    // Banner threads use their connection away from this module's thread and
    // may outlive it: their statements stay out of the module's trace.
    c->trace().setSink({});
    c->trace().setEnabled(false);
    return c;
}

// --- Login ---

int TDataListeModul::KullaniciGirisTest(const QString& kod, const QString& sifre, int kullaniciTipi, bool kontrol)
{
    shell::TProperties& props = *m_ctx.properties;
    TProgramUser& user = *m_ctx.user;
    // 0 selects the salesman terminal; any other value takes the customer branch below.
    const bool salesmanTerminal = kullaniciTipi == 0;

    // 1. A hosted server is always reachable; an own server's port is tried
    // first so that a dead line gives its own message. The embedded
    // databases have no port.
    if (!props.BrenkoHost && !isEmbedded()) {
        // A LoginNetwork without a portOpen function counts as a closed port.
        if (!m_network.portOpen || !m_network.portOpen(props.GetServisHost(), quint16(props.GetPort())))
            return giris::PortKapali;
    }

    // 2.
    props.KDatabase = props.DecipheredDatabase();

    // 3. The application name identifies the user to the server.
    if (dbSirket && dbSirket->isOpen()) dbSirket->close();
    // The worker's connection belongs to the previous login.
    m_isci.reset();
    // Each login gets a fresh parameter-list cache. A background opening from the previous login
    // keeps its own pointer to the old cache and can only write there.
    m_parametreListeleri = std::make_shared<ParametreListeleri>();
    // This must be set before the connection is made: isciBaglantisi later takes the worker
    // connection's application name from it.
    m_ctx.programIdentity = programIdentity(kod, user.TerninalNo, shell::programVersion());
    dbSirket = makeConnection(m_ctx.programIdentity, false);
    // Reads marked for it run once more after this check re-opened the link.
    dbSirket->setReconnect([this] { return BaglantiKontrol(); });
    // ctx.company already points at the new connection even when the open below fails, so callers
    // see that closed connection rather than the old one.
    m_ctx.company = dbSirket;
    // Pending events, such as repaints, are handled before the open blocks this thread.
    QCoreApplication::processEvents();
    try {
        dbSirket->open();
    } catch (const db::Error& e) {
        // The user is told only that the database could not be reached; why
        // (server name, login refused, driver missing) is the driver's own
        // text, kept for whoever looks after the installation. It carries no
        // password: the driver never repeats the connection text.
        qWarning().noquote() << "company database could not be opened:" << e.driverText();
        if (logError) logError(QStringLiteral("db::Error"), e.driverText());
        // The unopened connection stays as dbSirket and ctx.company.
        return giris::BaglantiYok;
    }

    // 4.
    db::StoredProc proc(*dbSirket, QStringLiteral("ap_LoginKontrolNew"));
    // The password travels only as shell::passwordDigest's digest. WANIP is cut to its first 20
    // characters.
    proc.addInput(QStringLiteral("@GIRISKODU"), db::ParamType::Text, kod)
        .addInput(QStringLiteral("@PASS"), db::ParamType::Text, shell::passwordDigest(sifre))
        .addInput(QStringLiteral("@TERMINALNO"), db::ParamType::Int32, user.TerninalNo)
        .addInput(QStringLiteral("@ISPLASIYER"), db::ParamType::Bool, salesmanTerminal)
        .addInput(QStringLiteral("@ISKONTROL"), db::ParamType::Bool, kontrol)
        .addInput(QStringLiteral("@WANIP"), db::ParamType::Text,
                  m_network.publicAddress ? m_network.publicAddress().left(20) : QString())
        .addInput(QStringLiteral("@LANIP"), db::ParamType::Text,
                  m_network.localAddress ? m_network.localAddress() : QString());
    const db::RowSet r = proc.execute();

    // 5.
    if (r.isEmpty()) return giris::TerminalYok;
    // The code is only returned at the end. The user fields below are filled from the same row
    // whatever SONUC says, so a refused login still overwrites them.
    const int sonuc = r.toInt(0, QStringLiteral("SONUC"));
    auto text = [&](const char* c) { return r.text(0, QLatin1String(c)); };
    auto flag = [&](const char* c) { return r.toBool(0, QLatin1String(c)); };

    user.KullaniciKodu = kod;
    user.CariPlasiyerKodu = text("PLSKODU");
    if (salesmanTerminal) {
        user.KullaniciTipi = r.toInt(0, QStringLiteral("KULLANICITIPI"));
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = kod;
        // The salesman's terminal number becomes 1 whatever was sent, so presenceIdentity then
        // writes ".t1".
        user.TerninalNo = 1;
        user.CepIsk = flag("ISK_ISACTIVE");
        user.CepIskKisit = flag("ISKKISIT_ISACTIVE");
        user.TicarisetUser = text("NETSISADI");
        // The ERP password arrives encoded and is decoded with shell::decodeText.
        user.TicarisetPassword = shell::decodeText(text("NETSISFIFRE"));
        // One restriction per login; a failed attempt before must not leave its own.
        user.PlasiyerCariKisit.clear();
        // A blank or whitespace-only PLSKISIT leaves the list empty, meaning no restriction;
        // otherwise the untrimmed text is kept.
        if (!text("PLSKISIT").trimmed().isEmpty()) user.PlasiyerCariKisit.append(text("PLSKISIT"));
        user.SiparisMessage = flag("SIPARIS_MESSAGE");
        user.PosMessage = flag("POS_MESSAGE");
        user.IsOzelFiyat = flag("ISOZELFIYAT");
        // YetkiYukle later replaces this with the terminal's SIPARIS_GECME.
        user.SiparisGecebilme = true;
    } else {
        user.KullaniciTipi = 0;
        user.Durumu = text("CARIDURUM");
        user.Plasiyermi = QStringLiteral("H");
        user.PlasiyerKodu.clear();
        user.KargoLimitAktif = flag("IS_KARGOLIMIT");
        user.CepIsk = false;
    }
    user.bYedek = flag("BYEDEK");
    user.FYedek = r.toDouble(0, QStringLiteral("FYEDEK"));
    user.SYedek = text("SYEDEK");
    user.IadeYetki = text("IADEYETKI");
    m_ctx.fBaglantiID = r.toInt(0, QStringLiteral("BAGLANTIID"));

    // 6.
    return sonuc;
}

std::optional<TerminalYetkileri> TDataListeModul::YetkiYukle(const QString& cariKod, int terminalNo)
{
    TProgramUser& user = *m_ctx.user;
    // Everything is granted first, so when the procedure answers no row the user may still order
    // and search, and ctx.yetkiler holds a default TerminalYetkileri.
    user.SiparisGecebilme = true;
    user.Aramayapsin = true;
    m_ctx.yetkiler = TerminalYetkileri();

    // The query runs on the company connection on this thread; its errors propagate after the
    // reset above.
    const db::RowSet r = db::Query(*dbSirket, QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"))
                             .bindText(QStringLiteral("CARIKOD"), cariKod)
                             .bindInt(QStringLiteral("TERMINALNO"), terminalNo)
                             .open();
    if (r.isEmpty()) return std::nullopt;

    TerminalYetkileri y;
    // Only the first row is read.
    auto b = [&](const char* c) { return r.toBool(0, QLatin1String(c)); };
    y.SIPARIS_GECME = b("SIPARIS_GECME");
    y.ARAMA_YAPSIN = b("ARAMA_YAPSIN");
    y.HAREKET_GORME = b("HAREKET_GORME");
    y.YASLANDIRMA_GORME = b("YASLANDIRMA_GORME");
    y.POS_KULLANIM = b("POS_KULLANIM");
    y.BEKLEMEVRAK_GORME = b("BEKLEMEVRAK_GORME");
    y.ENCOKSATAN_GORME = b("ENCOKSATAN_GORME");
    y.REPXPERT_GORME = b("REPXPERT_GORME");
    y.RESIM_GOSTER = b("RESIM_GOSTER");
    y.MUADIL_GOSTER = b("MUADIL_GOSTER");
    y.MIKTAR_GOSTERME = b("MIKTAR_GOSTERME");
    user.SiparisGecebilme = y.SIPARIS_GECME;
    user.Aramayapsin = y.ARAMA_YAPSIN;
    m_ctx.yetkiler = y;
    return y;
}

bool TDataListeModul::BaglantiKontrol()
{
    // Once the server has been found gone, every later call answers false at once, with no second
    // message and no second endRun.
    if (m_sunucuYok) return false;
    bool ok = false;
    // A module that has no company connection yet counts as a failed check.
    if (dbSirket) {
        try {
            dbSirket->reopen();
            ok = true;
        } catch (const db::Error&) {
        }
    }
    if (!ok) {
        m_sunucuYok = true;
        m_ctx.dialogs.message(kBaglantiKoptu, shell::MessageKind::Attention);
        endRun(m_ctx);
    }
    // Even after a failure, the presence line is announced again when it is down. Anything thrown
    // there is swallowed so that the check's answer stands.
    try {
        if (TCPClient->state() != QAbstractSocket::ConnectedState) AppUserKontrol();
    } catch (...) {
    }
    return ok;
}

namespace {
// Work that ends sooner leaves the wait window unshown.
constexpr int kBeklemeGecikmesiMs = 300;
}  // namespace

void TDataListeModul::bekleyerekCalistir(const std::function<void(db::Connection&)>& work)
{
    shell::TfrmPreloader* bekleme = m_ctx.preloader;
    // Without a company connection the work is refused with a db::Error rather than run.
    if (!dbSirket)
        throw db::Error(QStringLiteral("Şirket veritabanı bağlantısı yok"));
    // Work inside a transaction of the company connection must see what the
    // transaction wrote: it stays on that connection.
    if (!bekleme || m_isciMesgul || !dbSirket->isOpen() || dbSirket->inTransaction()) {
        work(*dbSirket);
        return;
    }
    db::ConnectionPtr isci = isciBaglantisi();
    // The future is copied here because the wait runs inside the work; isciBaglantisiniHazirla
    // starts no new opening while m_isciMesgul is set.
    QFuture<void> acilis = m_isciAcilisi;
    m_isciMesgul = true;
    // The guard runs on every exit, including exceptions thrown by work: it frees the worker and
    // moves its trace entries onto the module's trace on this thread.
    const auto son = qScopeGuard([this, isci] {
        m_isciMesgul = false;
        isciIziniAl(isci);
    });
    // The wait window appears only when the work takes longer than kBeklemeGecikmesiMs, which is
    // 300 ms.
    bekleme->runWhile([&](const shell::TfrmPreloader::Progress&) {
        // An opening begun in the background is waited for, not repeated.
        acilis.waitForFinished();
        // A background opening that failed leaves the connection closed, so the work opens it
        // here.
        if (!isci->isOpen())
            isci->open();
        work(*isci);
    }, kBeklemeGecikmesiMs);
}

void TDataListeModul::isciBaglantisiniHazirla()
{
    // These are the same cases in which bekleyerekCalistir would run the work inline, so there is
    // no worker to prepare.
    if (!m_ctx.preloader || m_isciMesgul || !dbSirket || !dbSirket->isOpen())
        return;
    db::ConnectionPtr isci = isciBaglantisi();
    // Nothing is done when the connection is already open or is being opened.
    if (isci->isOpen() || m_isciAcilisi.isRunning())
        return;
    // A failure here is left to the first piece of work, which opens it again
    // and reads what was not read.
    m_isciAcilisi = QtConcurrent::run([isci, adlar = m_oncedenTanimlanacaklar, listeler = m_parametreListeleri] {
        try {
            isci->open();
            for (const QString& ad : adlar) {
                QVector<db::ParamDesc> liste = isci->describe(ad);
                QMutexLocker kilit(&listeler->kilit);
                // Keys are lower-case, so "ap_X" and "AP_X" share one entry.
                listeler->listeler.insert(ad.toLower(), std::move(liste));
            }
        } catch (const db::Error&) {
        }
    });
}

QVector<db::ParamDesc> TDataListeModul::parametreListesi(db::Connection& baglanti, const QString& prosedur)
{
    // The local copy keeps this cache alive even if a login on the user-interface thread replaces
    // m_parametreListeleri meanwhile.
    const std::shared_ptr<ParametreListeleri> listeler = m_parametreListeleri;
    {
        QMutexLocker kilit(&listeler->kilit);
        if (auto it = listeler->listeler.constFind(prosedur.toLower()); it != listeler->listeler.constEnd())
            return it.value();
    }
    // The server is asked outside the lock. Two threads that miss at once may both ask, and the
    // later insert wins.
    QVector<db::ParamDesc> liste = baglanti.describe(prosedur);
    QMutexLocker kilit(&listeler->kilit);
    listeler->listeler.insert(prosedur.toLower(), liste);
    return liste;
}

void TDataListeModul::parametreListesiniUnut(const QString& prosedur)
{
    QMutexLocker kilit(&m_parametreListeleri->kilit);
    m_parametreListeleri->listeler.remove(prosedur.toLower());
}

void TDataListeModul::parametreListesiOnceden(const QString& prosedur)
{
    // Names are kept once, compared without regard to case. Only the next background opening reads
    // them, taking the list as it stands when that opening starts.
    if (!m_oncedenTanimlanacaklar.contains(prosedur, Qt::CaseInsensitive))
        m_oncedenTanimlanacaklar << prosedur;
}

void TDataListeModul::isciIziniAl(const db::ConnectionPtr& isci)
{
    // Entries move over in their recorded order and the source is then cleared, so the next piece
    // of work hands over only its own.
    for (const db::TraceEntry& e : isci->trace().entries())
        m_traceAll.record(e);
    isci->trace().clear();
}

db::ConnectionPtr TDataListeModul::isciBaglantisi()
{
    if (!m_isci) {
        // The connection is made on first use with the current login's identity. Each login resets
        // m_isci, so the next connection carries the new identity.
        m_isci = makeConnection(m_ctx.programIdentity, false);
        // The worker records into the connection's own trace; the entries
        // move over to the module's trace on this thread once it is done.
        m_isci->trace().setSink({});
        m_isci->trace().setEnabled(m_trace);
        // A plain pointer is captured because a ConnectionPtr stored in the connection's own
        // callback would keep the connection alive forever. Unlike dbSirket's check, this one
        // shows no message and never ends the run.
        db::Connection* c = m_isci.get();
        m_isci->setReconnect([c] {
            try {
                c->reopen();
                return true;
            } catch (const db::Error&) {
                return false;
            }
        });
    }
    return m_isci;
}

bool TDataListeModul::NetsisBaglan()
{
    // Only an open connection is reused. Each attempt otherwise makes a new connection object that
    // replaces dbNetsis, even when it then fails to open.
    if (dbNetsis && dbNetsis->isOpen()) return true;
    try {
        dbNetsis = makeConnection(QStringLiteral("B2B"), true);
        dbNetsis->open();
        return true;
    } catch (const db::Error& e) {
        // The message carries the driver's text after the fixed words.
        m_ctx.dialogs.message(kNetsisBaglanamadi + QLatin1Char(' ') + e.driverText(), shell::MessageKind::Attention);
    }
    return false;
}

// --- Presence ---

QString TDataListeModul::presenceIdentity() const
{
    const TProgramUser& u = *m_ctx.user;
    // A salesman is announced by PlasiyerKodu and a customer by CariKodu, for example
    // "P01.t1.v<version>".
    return programIdentity(u.isSalesman() ? u.PlasiyerKodu : u.CariKodu, u.TerninalNo, shell::programVersion());
}

void TDataListeModul::AppUserKontrol()
{
    // Nothing is announced while BrenkoHost is on or before the settings and the user exist.
    if (!m_ctx.properties || m_ctx.properties->BrenkoHost || !m_ctx.user) return;
    // A socket that is connecting or connected counts as up, so ticks during a pending attempt
    // start no second one.
    if (TCPClient->state() != QAbstractSocket::UnconnectedState) return;
    QString host;
    try {
        // A host name that cannot be read leaves presence silent, like any other presence failure.
        host = m_ctx.properties->GetServisHost();
    } catch (...) {
        return;
    }
    if (host.isEmpty()) return;
    // The line is held until onConnected writes it; dropLine discards it if the attempt fails.
    m_pendingLine = presenceIdentity().toUtf8() + "\r\n";
    // Only IPv4 is tried.
    TCPClient->connectToHost(host, m_presencePort, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    m_connectTimeout.start();
}

void TDataListeModul::onConnected()
{
    m_connectTimeout.stop();
    // A failed write drops the line, so the next tick connects again. The pending line is cleared
    // either way; each new attempt builds its own.
    if (!m_pendingLine.isEmpty() && TCPClient->write(m_pendingLine) < 0) dropLine();
    m_pendingLine.clear();
}

void TDataListeModul::tmrKontrolTimer()
{
    if (TCPClient->state() == QAbstractSocket::ConnectedState) {
        // A failed ping drops the line, so the next tick announces again.
        if (TCPClient->write("PNG\r\n") < 0) dropLine();
    } else {
        AppUserKontrol();
    }
}

void TDataListeModul::startKontrolTimer()
{
    // The interval was set in the constructor from shell::timerInterval.
    if (m_ctx.properties && !m_ctx.properties->BrenkoHost) tmrKontrol->start();
}

void TDataListeModul::stopPresence()
{
    tmrKontrol->stop();
    dropLine();
}

void TDataListeModul::dropLine()
{
    // The time-out is stopped first so it cannot fire after the line is gone. abort discards any
    // unsent data at once and returns the socket to the unconnected state.
    m_connectTimeout.stop();
    m_pendingLine.clear();
    TCPClient->abort();
}

void bekleyerekCalistir(shell::AppContext& ctx, const std::function<void(db::Connection&)>& work)
{
    // The module's worker is used only when ctx.company is the very connection the module holds as
    // dbSirket.
    if (ctx.dataModule && ctx.company && ctx.dataModule->dbSirket == ctx.company)
        ctx.dataModule->bekleyerekCalistir(work);
    else
        work(*ctx.company);
}

}  // namespace data
