#pragma once

#include "data/ConnectionStrings.h"
#include "data/TerminalYetkileri.h"
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace shell {
struct AppContext;
}

namespace data {

// The port of the presence service on the database server's machine.
inline constexpr quint16 kPresencePort = 10255;

// Login result codes (KullaniciGirisTest).
namespace giris {
inline constexpr int Basarili = 0;           // logged in
inline constexpr int BaglantiYok = 1;        // the company database could not be opened
inline constexpr int TanimHatasi = 2;        // server: the user's set-up is faulty
inline constexpr int PortKapali = 3;         // the database port does not answer
inline constexpr int GirisYasak = 6;         // server: this code may not log in
inline constexpr int SifreYanlis = 7;        // server: wrong password
inline constexpr int TerminalYok = 8;        // the login procedure answered no row
}  // namespace giris

// The network side of a login, replaceable in tests.
struct LoginNetwork {
    // Step 1 of the login test: does host:port accept a TCP connection?
    std::function<bool(const QString& host, quint16 port)> portOpen;
    // WANIP: the public address (at most 20 characters), empty when unknown.
    std::function<QString()> publicAddress;
    // LANIP: the workstation's local address.
    std::function<QString()> localAddress;

    // The program's: net::portOpen with a 5 s time-out, the IP-echo service
    // of the installation (none: empty), the first non-loopback IPv4 address.
    static LoginNetwork system(const QString& ipEchoUrl);
};

// The workstation's first non-loopback IPv4 address, empty when it has none.
QString localIpAddress();

// Abandons the run: clears GirisYapildi and closes the main window
// (ctx.closeMainWindow; without one the event loop is left).
void endRun(shell::AppContext& ctx);

// The data module: the company and ERP connections, the connection check,
// the presence line to the server and the login and permission routines.
// One per run; its timer and socket live on the user-interface thread.
class TDataListeModul : public QObject {
    Q_OBJECT
public:
    explicit TDataListeModul(shell::AppContext& ctx, QObject* parent = nullptr);
    ~TDataListeModul() override;

    // The company database; closed until the login opens it. Also ctx.company.
    db::ConnectionPtr dbSirket;
    // The ERP database; opened by NetsisBaglan when first needed.
    db::ConnectionPtr dbNetsis;

    // --- Connection values and texts. They carry the database password:
    // they go to the backend only, never into a log or onto the screen.

    // Deciphered user, database, host and port of the company database.
    // Throws shell::SettingsError when a value does not decipher.
    ConnectionValues companyValues() const;
    ConnectionValues netsisValues() const;
    // The OLE DB texts of the company connection (with the given program
    // identity as application name), of the banner threads, and of the ERP.
    QString SirketConnectionString(const QString& applicationName) const;
    QString BannerConnection() const;
    QString NetsisConnectionString() const;
    // True when Ayarlar.ini names no server and the run works on the
    // embedded databases in dataFolder().
    bool isEmbedded() const;
    // A new, unopened company connection for a banner or footer thread.
    db::ConnectionPtr newBannerConnection() const;

    // Runs `work` on a worker thread against a company connection of its own
    // while the wait window (ctx.preloader) keeps the program painting; input
    // waits until the work ends, and its errors are handed on here. The
    // connection opens on first use and is kept until the next login; it
    // serves one piece of work at a time and never this thread. Its
    // statements join trace() when the work ends. Without a wait window, on a
    // closed company connection, inside its transaction or while other such
    // work runs, `work` runs here on the company connection.
    void bekleyerekCalistir(const std::function<void(db::Connection&)>& work);
    // Opens the worker's connection in the background once the user is
    // logged in, so the first long piece of work does not wait for it.
    // Work that comes meanwhile runs on the company connection.
    void isciBaglantisiniHazirla();

    // The parameter list of a procedure as the server declares it, kept for
    // the login. Names given to parametreListesiOnceden are read on the
    // worker's connection while it opens in the background after login, so
    // the action that needs the list does not wait for it. Safe to call from
    // the worker's thread.
    QVector<db::ParamDesc> parametreListesi(db::Connection& baglanti, const QString& prosedur);
    // The next use reads the list again (the procedure may have changed).
    void parametreListesiniUnut(const QString& prosedur);
    void parametreListesiOnceden(const QString& prosedur);

    // --- Login and permissions.

    // Opens the company connection as the user with this code and asks
    // ap_LoginKontrolNew; fills the user object and ctx.fBaglantiID from its
    // row. kullaniciTipi: 0 salesman terminal, 1 customer terminal. Answers
    // one of the giris:: codes or the server's own. Errors of the procedure
    // itself propagate.
    int KullaniciGirisTest(const QString& kod, const QString& sifre, int kullaniciTipi, bool kontrol);

    // Grants everything, then applies the terminal's permission row to the
    // user (ordering, searching) and keeps it in ctx.yetkiler for the pages;
    // answers the row, nothing when there is none.
    std::optional<TerminalYetkileri> YetkiYukle(const QString& cariKod, int terminalNo);

    // Closes and re-opens the company connection. On failure: "Ana Makina
    // ile bağlantı koptu. Daha sonra tekrar deneyiniz", the run ends, false.
    bool BaglantiKontrol();

    // Opens dbNetsis when it is not open; on failure shows "Netsis Server'e
    // bağlanamadı !..." with the error and answers false.
    bool NetsisBaglan();

    // --- Presence line (TCP port 10255 of the server machine).

    // Connects and sends the identity line; does nothing while BrenkoHost is
    // on or the line is already up. Errors are silent.
    void AppUserKontrol();
    // The keep-alive tick: "PNG" on a live line, otherwise a new announcement.
    void tmrKontrolTimer();
    // Starts the keep-alive timer, only when BrenkoHost is off.
    void startKontrolTimer();
    // Stops the timer and drops the line (the program's close).
    void stopPresence();
    // The identity line: the salesman's or the customer's code, ".t", the
    // terminal number, ".v", the program version.
    QString presenceIdentity() const;

    QTcpSocket* TCPClient = nullptr;
    QTimer* tmrKontrol = nullptr;

    // Writes a failure the user is told about only in general words (the
    // login's "Veritabanına bağlanılamadı") into the error log, with the
    // driver's own text: error class and message. The start-up sets it.
    std::function<void(const QString& className, const QString& message)> logError;

    // --- Settings of this object, for the program and tests.

    // Where the embedded databases lie (company.db, erp.db).
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }
    const QString& dataFolder() const { return m_dataFolder; }
    // Folders of procedure files for the embedded backend; empty: built in.
    void setProcedureFolders(const QStringList& folders) { m_procedureFolders = folders; }
    void setPresencePort(quint16 port) { m_presencePort = port; }
    void setLoginNetwork(LoginNetwork network) { m_network = std::move(network); }
    // Every connection this module makes from now on traces its statements
    // into trace(), across the re-connections of login attempts (tests, the
    // diagnostic log).
    void setTraceConnections(bool on) { m_trace = on; m_traceAll.setEnabled(on); }
    const db::Trace& trace() const { return m_traceAll; }

private:
    db::ConnectionPtr makeConnection(const QString& applicationName, bool erp) const;
    void onConnected();
    void dropLine();

    shell::AppContext& m_ctx;
    QString m_dataFolder;
    // A check found the server gone and ended the run; later checks (a read
    // that wanted to retry, then the error handler) say nothing more.
    bool m_sunucuYok = false;
    QStringList m_procedureFolders;
    quint16 m_presencePort = kPresencePort;
    LoginNetwork m_network;
    bool m_trace = false;
    mutable db::Trace m_traceAll;
    db::ConnectionPtr isciBaglantisi();
    // Hands the worker's trace entries over to the module's trace.
    void isciIziniAl(const db::ConnectionPtr& isci);
    db::ConnectionPtr m_isci;
    // The worker connection's opening in the background, while it runs.
    QFuture<void> m_isciAcilisi;
    bool m_isciMesgul = false;
    // Shared with the background opening, which may outlive a login.
    struct ParametreListeleri {
        QMutex kilit;
        QHash<QString, QVector<db::ParamDesc>> listeler;
    };
    std::shared_ptr<ParametreListeleri> m_parametreListeleri = std::make_shared<ParametreListeleri>();
    QStringList m_oncedenTanimlanacaklar;
    QTimer m_connectTimeout;
    QByteArray m_pendingLine;
};

// Long reads of a screen: through the data module's worker (the wait window
// shows and the program paints) when the context's company connection is
// the module's, as in the program; otherwise (tests of a page alone) here on
// the company connection.
void bekleyerekCalistir(shell::AppContext& ctx, const std::function<void(db::Connection&)>& work);

}  // namespace data
