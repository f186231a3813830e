#pragma once

#include "data/Workstation.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace data {

class CredentialStore;
class PictureDownloader;

// The message a login result code shows (kind attention), and whether the
// login screen stays open for another try afterwards.
struct GirisSonucu {
    std::optional<QString> mesaj;
    bool ekranAcikKalir = false;
};
GirisSonucu girisSonucu(int code);

// What the login screen uses besides the context; the program's defaults
// from program(), fakes in tests.
struct GirisEkraniServisleri {
    std::shared_ptr<CredentialStore> credentials;
    std::shared_ptr<PictureDownloader> pictures;
    // Where the downloaded picture is kept: "Media" beside the executable.
    QString mediaFolder;
    // The update client: is a newer version published? Then the
    // wizard runs and the login screen closes. Unset: no update is offered.
    std::function<bool()> yeniSurumVar;
    std::function<void()> guncellemeSihirbazi;
    // "Yardım": starts the remote-support tool. Unset: the link does nothing.
    std::function<void()> uzakDestek;
    // The port-check window's probe.
    std::function<bool(const QString& host, quint16 port)> portAcik;

    static GirisEkraniServisleri program();
};

// The login screen. Giriş runs the login test once (a second request while it
// runs is ignored), acts on the result code and closes with Accepted after a
// successful login; results 1 and 7 keep it open, any other failure closes it
// with Rejected (the program then ends). Whenever it closes it stores the
// "Local" and "Şifremi Hatırla" boxes in Ayarlar.ini, writes [Giris] Pass
// empty and keeps or forgets the password in the credential store.
class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    TfrmGirisEkrani(shell::AppContext& ctx, const Workstation& workstation, const LoginSettings& settings,
                    GirisEkraniServisleri services, QWidget* parent = nullptr);
    ~TfrmGirisEkrani() override;

    // The result code of the last login test; -1 before any.
    int sonSonuc() const { return m_lastCode; }

    // Giriş (also the OK close request).
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void girisKontrol();
    // Steps 2 to 4 of Giriş; answers how the screen closes (-1: it stays).
    int girisAdimlari();
    void kapanirkenKaydet();
    void portKontrol();

    shell::AppContext& m_ctx;
    Workstation m_workstation;
    LoginSettings m_settings;
    GirisEkraniServisleri m_services;
    bool m_busy = false;
    bool m_closing = false;
    int m_lastCode = -1;

    QLabel* ImageLogo = nullptr;
    QLabel* lblVersiyon = nullptr;
    QLabel* lblTerminal = nullptr;
    QLineEdit* edtKullaniciKodu = nullptr;
    QLineEdit* edtKullaniciSifre = nullptr;
    QCheckBox* chkSifre = nullptr;
    QCheckBox* chkLocal = nullptr;
    QPushButton* btnEvet = nullptr;
    QPushButton* btnHayir = nullptr;
    QLabel* lblPortKontrol = nullptr;
    QLabel* LinkLabel = nullptr;
};

// The port-check window ("Port Kontrol"): tries the server's presence port
// (10255) and database port when shown and shows for each whether it answered.
class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    TfrmTransfer(const QString& host, int databasePort, std::function<bool(const QString&, quint16)> probe,
                 QWidget* parent = nullptr);

    // Runs both probes and shows their pictures; called when shown.
    void Kontrol();
    bool brenkoPortAcik() const { return m_brenko; }
    bool sqlPortAcik() const { return m_sql; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_host;
    int m_port;
    std::function<bool(const QString&, quint16)> m_probe;
    bool m_brenko = false;
    bool m_sql = false;
    QLabel* m_imgBrenko = nullptr;
    QLabel* m_imgSql = nullptr;
};

// The login as the main window's first showing runs it: reads the
// workstation identity, shows the login screen modally through ctx.dialogs
// and answers ctx.GirisYapildi. ctx.properties, ctx.user and ctx.dataModule
// must exist. The first form uses the program's services and network (the
// installation's IP-echo service); the second leaves the data module's
// network as it is.
bool runLogin(shell::AppContext& ctx, QWidget* parent);
bool runLogin(shell::AppContext& ctx, QWidget* parent, GirisEkraniServisleri services);

}  // namespace data
