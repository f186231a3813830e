#pragma once

// The representative box: shows a customer who his salesman is (name,
// mobile phone, e-mail) from the salesman's card in TB_PLSKAYIT, with an
// icon that opens a chat with the salesman's mobile phone in the browser.

#include <QFrame>
#include <QUrl>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace db {
class Connection;
}
namespace shell {
class PageHost;
}

namespace content {

struct TemsilciKarti {
    QString ad;      // ACIKLAMA
    QString cepTel;  // CEPTEL
    QString email;   // EMAIL
};

// The card of a salesman code; none when TB_PLSKAYIT has no row for it.
std::optional<TemsilciKarti> temsilciKarti(db::Connection& company, const QString& kod);

// The click-to-chat address of a mobile phone: "9" followed by the number's
// digits ("0532 111 22 33" chats with 905321112233). Invalid without digits.
QUrl sohbetAdresi(const QString& cepTel);

class TemsilciKutusu : public QFrame {
    Q_OBJECT
public:
    explicit TemsilciKutusu(QWidget* parent = nullptr);

    void goster(const TemsilciKarti& kart);

    // The icon: opens the chat address of the phone line.
    void imgWhatsappClick();
    // Opens an address with the desktop's "open" action; tests record it.
    std::function<void(const QUrl&)> adresAc;

private:
    QLabel* m_ad;
    QLabel* m_tel;
    QLabel* m_email;
    QToolButton* m_ikon;
};

// Finds the box of the window, placing it beside the search panel (or, on a
// window without one, hidden in the window) the first time.
TemsilciKutusu* temsilciKutusu(shell::PageHost& host);

// Fills the box for the logged-in user's salesman (CariPlasiyerKodu) and
// shows it when his card exists; hides it otherwise. Run once per login at
// the end of the settings load.
void TemsilciGoster(shell::PageHost& host);

}  // namespace content
