/*
 * Opens web addresses and the built-in qrc pages in the program's browser widget, and places the
 * catalogue page in the window's tabTeccat tab. yerlesikSayfa is the single gate for built-in
 * pages: it returns only a host-less qrc address whose cleaned path lies inside /web/ and exists
 * as a resource. TeccatSayfasi loads the catalogue address on non-spontaneous shows until a load
 * has been accepted, and keeps the page after that.
 */
#include "content/WebSayfalari.h"

#include "content/KampanyaSayfasi.h"
#include "content/YuruyenYazi.h"
#include "platform/web/Tarayici.h"
#include "shell/AppContext.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

// The built-in pages are Qt resources of the static library; naming the
// initialiser keeps the linker from dropping them.
static void yerlesikSayfalariYukle()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper sits at global
    // scope.
    Q_INIT_RESOURCE(webSayfalari);
}

namespace content {

namespace {

const QString kYerlesikKlasor = QStringLiteral("/web/");

// The built-in page an address names, with its path cleaned; empty when it
// names none.
QUrl yerlesikSayfa(const QString& adres)
{
    // StrictMode rejects a malformed address instead of repairing it.
    const QUrl url(adres.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) != 0
        || !url.host().isEmpty())
        return {};
    // "qrc:/web/../x" must not reach the program's other resources.
    const QString yol = QDir::cleanPath(url.path());
    // The path must name something inside /web/. "/web/" itself cleans to "/web" and is refused.
    if (!yol.startsWith(kYerlesikKlasor) || yol.size() == kYerlesikKlasor.size())
        return {};
    // Registered before the existence check, because QFile::exists on a ":/web/..." path sees only
    // registered resources.
    yerlesikSayfalariYukle();
    if (!QFile::exists(QLatin1Char(':') + yol))
        return {};
    // Rebuilt from the scheme and path only, so any query or fragment in the input is dropped.
    QUrl temiz;
    temiz.setScheme(QStringLiteral("qrc"));
    temiz.setPath(yol);
    return temiz;
}

}  // namespace

bool yerlesikSayfaMi(const QString& adres)
{
    return yerlesikSayfa(adres).isValid();
}

bool WebBrowserOpen(web::Tarayici& tarayici, const QString& adres)
{
    // A web address, as web::webAdresiMi judges it, is checked first and loaded as given apart
    // from trimming.
    if (web::webAdresiMi(adres)) {
        tarayici.yukle(QUrl(adres.trimmed()));
        return true;
    }
    const QUrl yerlesik = yerlesikSayfa(adres);
    // Anything that is neither a web address nor a built-in page loads nothing and returns false.
    if (!yerlesik.isValid())
        return false;
    tarayici.yukle(yerlesik);
    return true;
}

// ---------------------------------------------------------------- tabTeccat

TeccatSayfasi::TeccatSayfasi(shell::AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlTeccat"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(2, 2, 2, 2);
    duzen->setSpacing(2);
    auto* ust = new QHBoxLayout;
    m_yenile = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    m_yenile->setObjectName(QStringLiteral("btnTeccatRefresh"));
    connect(m_yenile, &QPushButton::clicked, this, &TeccatSayfasi::btnTeccatRefreshClick);
    ust->addWidget(m_yenile);
    ust->addStretch(1);
    duzen->addLayout(ust);
    m_tarayici = new web::Tarayici(this);
    m_tarayici->setObjectName(QStringLiteral("WebBrowserTeccat"));
    duzen->addWidget(m_tarayici, 1);
}

void TeccatSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only non-spontaneous shows, which the program itself causes, trigger the load; a show sent
    // by the window system does not.
    if (!event->spontaneous())
        tabTeccatShow();
}

void TeccatSayfasi::tabTeccatShow()
{
    // Once per run: the user's own way through the catalogue stays when he
    // comes back to the page.
    if (m_acildi || !m_ctx.properties)
        return;
    // m_acildi is set only when an address was accepted, so an unusable katalogAdresi is tried
    // again on the next show.
    m_acildi = WebBrowserOpen(*m_tarayici, m_ctx.properties->katalogAdresi);
}

void TeccatSayfasi::btnTeccatRefreshClick()
{
    m_tarayici->yenile();
}

// ---------------------------------------------------------------- placing

void webSayfalariniYerlestir(shell::PageHost& window)
{
    YuruyenYazi::yerlestir(window);
    KampanyaSayfasi::yerlestir(window);
    // The findChild guard means calling this again adds no second page to the tab.
    if (QWidget* tab = window.page(QStringLiteral("tabTeccat")); tab && !tab->findChild<TeccatSayfasi*>()) {
        auto* sayfa = new TeccatSayfasi(window.context(), tab);
        // Reuses the tab's layout if it has one, else gives the tab a vertical layout. The margins
        // are zeroed so the page fills the tab.
        auto* duzen = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
        duzen->setContentsMargins(0, 0, 0, 0);
        duzen->addWidget(sayfa);
    }
}

void webOnbellegiKur()
{
    web::TWebCache::kur();
}

}  // namespace content
