/*
 * Builds the campaigns-and-announcements page: a tab widget with two pages, each a refresh button
 * above a browser, placed once into the host window's tabKampanya. The page filters the show
 * events of its two tab pages and, on each show that is not spontaneous, opens the matching
 * address from the shared properties. The buttons only reload what the browser already holds.
 */
#include "content/KampanyaSayfasi.h"

#include "content/WebSayfalari.h"
#include "platform/web/Tarayici.h"
#include "shell/AppContext.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace content {

KampanyaSayfasi::KampanyaSayfasi(shell::AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlKampanya"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    m_sekmeler = new QTabWidget(this);
    m_sekmeler->setObjectName(QStringLiteral("pgcKampanya"));
    duzen->addWidget(m_sekmeler);

    // sekme stores the new browser through its reference argument, so m_kampanyalar and
    // m_duyurular are set before the filters below can fire.
    m_tabKampanyalar = sekme("tabKampanyalar", "btnKampanyaRefresh", "WebKampanyalar", m_kampanyalar,
                             &KampanyaSayfasi::btnKampanyaRefreshClick);
    m_sekmeler->addTab(m_tabKampanyalar, QStringLiteral("   Kampanyalar  "));
    m_tabDuyurular = sekme("tabDuyurular", "btnDuyuruRefresh", "WebDuyurular", m_duyurular,
                           &KampanyaSayfasi::btnDuyuruRefreshClick);
    m_sekmeler->addTab(m_tabDuyurular, QStringLiteral("   Duyurular   "));
    // The filters sit on the tab pages, not on the tab widget, so each page reports its own
    // showing.
    m_tabKampanyalar->installEventFilter(this);
    m_tabDuyurular->installEventFilter(this);
}

QWidget* KampanyaSayfasi::sekme(const char* ad, const char* dugme, const char* tarayici, web::Tarayici*& hedef,
                                void (KampanyaSayfasi::*yenile)())
{
    // The page is created without a parent; addTab in the constructor adopts it.
    auto* sayfa = new QWidget;
    sayfa->setObjectName(QLatin1String(ad));
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(2, 2, 2, 2);
    duzen->setSpacing(2);
    auto* ust = new QHBoxLayout;
    auto* buton = new QPushButton(QStringLiteral("Sayfayı Yenile"), sayfa);
    buton->setObjectName(QLatin1String(dugme));
    connect(buton, &QPushButton::clicked, this, yenile);
    ust->addWidget(buton);
    ust->addStretch(1);
    duzen->addLayout(ust);
    hedef = new web::Tarayici(sayfa);
    hedef->setObjectName(QLatin1String(tarayici));
    duzen->addWidget(hedef, 1);
    return sayfa;
}

KampanyaSayfasi* KampanyaSayfasi::yerlestir(shell::PageHost& window)
{
    QWidget* tab = window.page(QStringLiteral("tabKampanya"));
    if (!tab)
        return nullptr;
    // An existing page found by type under the tab is returned as it is, so a second call creates
    // nothing.
    if (auto* var = tab->findChild<KampanyaSayfasi*>())
        return var;
    auto* sayfa = new KampanyaSayfasi(window.context(), tab);
    auto* duzen = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(sayfa);
    return sayfa;
}

bool KampanyaSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    // A tab is shown when it is chosen and when the page comes forward with
    // it chosen; a window brought back from the task bar is not a new showing.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (watched == m_tabKampanyalar)
            tabKampanyalarShow();
        else if (watched == m_tabDuyurular)
            tabDuyurularShow();
    }
    // The event is passed on unchanged, so the show goes ahead whatever was loaded.
    return QWidget::eventFilter(watched, event);
}

void KampanyaSayfasi::tabKampanyalarShow()
{
    // Without properties no address is known, and the browser keeps what it had.
    if (m_ctx.properties)
        WebBrowserOpen(*m_kampanyalar, m_ctx.properties->KampanyaWeAdres);
}

void KampanyaSayfasi::tabDuyurularShow()
{
    if (m_ctx.properties)
        WebBrowserOpen(*m_duyurular, m_ctx.properties->DuyuruWebAdres);
}

void KampanyaSayfasi::btnKampanyaRefreshClick()
{
    m_kampanyalar->yenile();
}

void KampanyaSayfasi::btnDuyuruRefreshClick()
{
    m_duyurular->yenile();
}

}  // namespace content
