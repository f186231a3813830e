#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell
namespace web {
class Tarayici;
}

namespace content {

// Whether an address names one of the program's own built-in pages
// ("qrc:/web/..."), which the demo's settings point the campaign,
// announcement and catalogue pages at.
bool yerlesikSayfaMi(const QString& adres);

// Opens an address of the settings in a web page's browser: an http:// or
// https:// address, or a built-in page. Anything else (an empty setting, a
// file, a script) leaves the browser as it is. Answers whether the browser
// was asked to load.
bool WebBrowserOpen(web::Tarayici& tarayici, const QString& adres);

// The external web catalogue page (tabTeccat): the browser WebBrowserTeccat
// under the button "Sayfayı Yenile". The catalogue address (katalogAdresi)
// is opened the first time the page is shown; later showings keep whatever
// page the user went to.
class TeccatSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TeccatSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    void tabTeccatShow();
    void btnTeccatRefreshClick();

    web::Tarayici* tarayici() const { return m_tarayici; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::AppContext& m_ctx;
    web::Tarayici* m_tarayici = nullptr;
    QPushButton* m_yenile = nullptr;
    bool m_acildi = false;
};

// Places the content screens of the main window at its first show, before
// the settings are read: the ticker on the search page, the "Kampanya ve
// Duyurular" page and the web catalogue page. Placing them again changes
// nothing.
void webSayfalariniYerlestir(shell::PageHost& window);

// After login: the web pages' shared in-memory browser profile, so every run
// fetches the pages fresh.
void webOnbellegiKur();

}  // namespace content
