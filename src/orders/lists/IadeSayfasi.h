#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

namespace shell {
struct AppContext;
}

namespace orders {

// The return page on TabIade: each time it shows after login it records a
// return request (ap_IadeIstekKaydet) and hands the user over to the web
// portal at IadeUrl with the request's number. Only an http or https
// address with a returned number is opened; otherwise the page says
// "İade adresi tanımlı değil.".
class IadeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit IadeSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    // Opens an address in the system's browser. The program's opens it with
    // QDesktopServices; tests record it.
    std::function<void(const QUrl&)> AdresAc;

    // The portal's address for a request: `iadeUrl` + "?iadegirisid=" + the
    // number; invalid unless the setting is an http(s) address with a host
    // and the number is above 0.
    static QUrl iadeAdresi(const QString& iadeUrl, int iadeNo);

    // Records the request and opens the portal; answers the request number
    // (0 when none was recorded).
    int iadeBaslat();

    static const QString kBeklemeMetni;     // the page's text
    static const QString kAdresTanimsiz;    // "İade adresi tanımlı değil."

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::AppContext& m_ctx;
};

}  // namespace orders
