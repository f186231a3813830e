#include "frame/TfrmListeMain.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/KatalogEkranlari.h"
#include "catalogue/StokBilgi.h"
#include "content/BannerEkrani.h"
#include "content/WebSayfalari.h"
#include "content/Bildirimler.h"
#include "content/PlasiyerAnaliz.h"
#include "data/CariIslemleri.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "data/TfrmGirisEkrani.h"
#include "data/TfrmUserPasswordChange.h"
#include "diagnostics/SurumKontrolu.h"
#include "finance/CariHareketSayfasi.h"
#include "finance/TahsilatSayfalari.h"
#include "finance/SanalPos.h"
#include "finance/VadeEkranlari.h"
#include "finance/FaturaDetay.h"
#include "finance/YaslandirmaSayfasi.h"
#include "orders/basket/SepetSayfasi.h"
#include "orders/BakiyeEkranlari.h"
#include "orders/SiparisSayfalari.h"
#include "orders/TakipListesiSayfalari.h"
#include "orders/UrunListeleri.h"
#include "orders/kapama/KapamaEkranlari.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StatementWait.h"
#include "shell/AppContext.h"
#include "frame/AyarlarYukle.h"
#include "shell/Dialogs.h"
#include "shell/Gorunum.h"
#include "shell/LayoutStore.h"
#include "shell/MainWindowFilters.h"
#include "shell/Properties.h"
#include "shell/Shortcuts.h"
#include "shell/TFormArkaplan.h"
#include "shell/TfrmAbout.h"
#include "shell/TfrmCalculator.h"
#include "shell/TfrmTusBilgi.h"
#include "shell/TimerTable.h"
#include "shell/ToolbarIcons.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

namespace shell {

const QString TfrmListeMain::kSepetSorusu =
    QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
const QString TfrmListeMain::kCikisSorusu = QStringLiteral("Programdan çıkılacak eminmisiniz?.");

int TimeToMinute(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds / 60) % 60;
    return int(hours * 60 + minutes);
}

QString runningTimeText(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// The work area's pages and the main toolbar's buttons, in toolbar order.
struct PageEntry {
    const char* page;
    const char* button;  // nullptr: reached another way
    const char* caption;
    ToolIcon icon;
    bool visible;        // before settings and the user's type decide
};

const PageEntry kPages[] = {
    {"tabArama", "btnArama", "Arama", ToolIcon::Arama, true},
    {"tabSepet", "btnSepet", "Sepet", ToolIcon::Sepet, true},
    {"tabSiparis", "btnSiparis", "Sipariş", ToolIcon::Siparis, true},
    {"tabStok", "btnStok", "Stok", ToolIcon::Stok, true},
    {"tabKampanya", "btnKampanya", "Kampanya ve Duyurular", ToolIcon::Kampanya, false},
    {"tabFinans", "btnFinans", "Finans", ToolIcon::Finans, true},
    {"tabTeccat", "btnTaccat", "Repxpert", ToolIcon::WebKatalog, false},
    {"tabKatalog", "btnKatalog", "Kataloglar", ToolIcon::Katalog, true},
    {"tabPlasiyer", "btnPlasiyer", "Plasiyer", ToolIcon::Plasiyer, false},
    {"tabSatisDestek", "btnSatisDestek", "Satış\nDestek", ToolIcon::SatisDestek, false},
    {"TabOemFiyatlar", "btnOemFiyatlar", "Oem Fiyatlar", ToolIcon::OemFiyat, true},
    {"tabOemWeb", nullptr, nullptr, ToolIcon::OemFiyat, true},
    {"tabSanalPOS", "btnSanalPos", "Sanal Pos", ToolIcon::SanalPos, true},
    {"TabIade", "btnIade", "İade", ToolIcon::Iade, false},
};

QToolButton* makeToolButton(QToolBar* bar, const char* name, const QString& caption, ToolIcon icon)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(QString(caption).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    button->setIcon(toolIcon(icon));
    button->setToolButtonStyle(bar->toolButtonStyle());
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

QToolButton* makeActionButton(QToolBar* bar, const char* name, QAction* action)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setToolButtonStyle(bar->toolButtonStyle());
    button->setAutoRaise(true);
    button->setDefaultAction(action);
    bar->addWidget(button);
    return button;
}

// The toolbar's place holder of a widget: hiding a widget in a toolbar goes through it.
QAction* placeOf(QToolBar* bar, QWidget* widget)
{
    for (QAction* a : bar->actions()) {
        if (bar->widgetForAction(a) == widget)
            return a;
    }
    return nullptr;
}

// Content the frame shows on a page until the page's own widget class moves
// in: when another widget is put on the page, the content and the page's
// layout go, so the page class lays the page out as it likes and finds no
// second control of the same name.
class MakesWayForThePage : public QObject {
public:
    MakesWayForThePage(QWidget* page, QWidget* content)
        : QObject(page)
        , m_page(page)
        , m_content(content)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildAdded)
            return false;
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (!child->isWidgetType() || child == m_content)
            return false;
        m_page->removeEventFilter(this);
        delete m_page->layout();
        delete m_content.data();
        deleteLater();
        return false;
    }

private:
    QWidget* m_page;
    QPointer<QWidget> m_content;
};

QToolBar* makeToolBar(QWidget* parent, const char* name, const QString& title, int iconSize, Qt::ToolButtonStyle style)
{
    auto* bar = new QToolBar(title, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(iconSize, iconSize));
    bar->setToolButtonStyle(style);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

}  // namespace

TfrmListeMain::TfrmListeMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_ctx(context)
    , m_arkaplan(std::make_unique<TFormArkaplan>())
{
    setObjectName(QStringLiteral("frmListeMain"));
    setWindowTitle(QStringLiteral("Bayi"));
    resize(1280, 800);

    buildActions();
    buildToolbars();
    buildPages();
    buildStatusBar();
    buildTimers();
    FormCreate();
}

TfrmListeMain::~TfrmListeMain()
{
    m_ctx.closeMainWindow = nullptr;
}

// ---------------------------------------------------------------- building

void TfrmListeMain::buildActions()
{
    // One action per entry of the shortcut table; the list window and the
    // keys come from the same table. Actions whose function comes with a
    // later screen stay disabled until then.
    for (const ShortcutEntry& entry : mainWindowShortcuts()) {
        if (!entry.action)
            continue;
        auto* action = new QAction(entry.caption.toString(), this);
        action->setObjectName(QLatin1String(entry.action));
        action->setEnabled(false);
        addAction(action);
    }
    registerShortcuts(*this);

    auto* ackSepet = findChild<QAction*>(QStringLiteral("ackSepet"));
    ackSepet->setEnabled(true);
    connect(ackSepet, &QAction::triggered, this, [this] { showPage(page(QStringLiteral("tabSepet"))); });

    auto* ackCalculator = findChild<QAction*>(QStringLiteral("ackCalculator"));
    ackCalculator->setEnabled(true);
    connect(ackCalculator, &QAction::triggered, this, [this] { TfrmCalculator::open(this); });

    // The customer lookup is shown and enabled for salesmen and for customers
    // sharing an account group, once the user is known.
    auto* ackCariSecim = findChild<QAction*>(QStringLiteral("ackCariSecim"));
    ackCariSecim->setText(QStringLiteral("Müşteri Değiştir"));
    ackCariSecim->setIcon(toolIcon(ToolIcon::CariSecim));
    ackCariSecim->setVisible(false);

    auto* actMusteriBilgileri = findChild<QAction*>(QStringLiteral("actMusteriBilgileri"));
    actMusteriBilgileri->setIcon(toolIcon(ToolIcon::MusteriBilgi));

    auto* actSepet = new QAction(toolIcon(ToolIcon::Sepet), QStringLiteral("Sepet"), this);
    actSepet->setObjectName(QStringLiteral("actSepet"));
    actSepet->setCheckable(true);
    connect(actSepet, &QAction::triggered, this, [this] { showPage(page(QStringLiteral("tabSepet"))); });
}

void TfrmListeMain::buildToolbars()
{
    m_tbrMain = makeToolBar(this, "tbrMain", QStringLiteral("Ana Menü"), 32, Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, m_tbrMain);
    // The page buttons come first (buildPages); the small toolbars sit at the
    // right end of the main one, showing pictures with their captions as tips.
    m_tbrAraclar = makeToolBar(m_tbrMain, "tbrAraclar", QStringLiteral("Araçlar"), 28, Qt::ToolButtonIconOnly);
    QToolBar* araclar = m_tbrAraclar;
    QToolButton* hakkinda = makeToolButton(araclar, "btnHakkinda", QStringLiteral("Hakkında"), ToolIcon::Hakkinda);
    connect(hakkinda, &QToolButton::clicked, this, [this] {
        TfrmAbout about(this);
        m_ctx.dialogs.exec(about);
    });
    makeToolButton(araclar, "btnUzakDestek", QStringLiteral("Uzak Destek"), ToolIcon::UzakDestek)->setEnabled(false);
    QToolButton* sifre = makeToolButton(araclar, "btnSifreDegistir", QStringLiteral("Şifre Değiştir"), ToolIcon::Sifre);
    sifre->setEnabled(false);  // until someone is logged in
    connect(sifre, &QToolButton::clicked, this, [this] { data::passwordChange(m_ctx, this); });
    makeToolButton(araclar, "btnTakipListesi", QStringLiteral("Takip Listesi"), ToolIcon::TakipListesi)
        ->setEnabled(false);
    QToolButton* kisayol = makeToolButton(araclar, "btnKisayol", QStringLiteral("Kısayol Tuşları"), ToolIcon::Kisayol);
    connect(kisayol, &QToolButton::clicked, this, [this] {
        // Salesmen see the keys of their lookups too.
        TfrmTusBilgi list(m_ctx.user && m_ctx.user->isSalesman(), this);
        m_ctx.dialogs.exec(list);
    });

    m_tbrCari = makeToolBar(m_tbrMain, "tbrCari", QStringLiteral("Cari"), 28, Qt::ToolButtonIconOnly);
    QToolBar* cari = m_tbrCari;
    auto* ackCariSecim = findChild<QAction*>(QStringLiteral("ackCariSecim"));
    QToolButton* cariSecim = makeActionButton(cari, "btnCariSecim", ackCariSecim);
    // A button in a toolbar shows and hides through its place holder.
    QAction* cariSecimPlace = placeOf(cari, cariSecim);
    cariSecimPlace->setVisible(ackCariSecim->isVisible());
    connect(ackCariSecim, &QAction::changed, cariSecimPlace,
            [cariSecimPlace, ackCariSecim] { cariSecimPlace->setVisible(ackCariSecim->isVisible()); });
    makeToolButton(cari, "btnOrtalamaVade", QStringLiteral("Ortalama Vade"), ToolIcon::OrtalamaVade)->setEnabled(false);
    makeActionButton(cari, "btnMusteriBilgi", findChild<QAction*>(QStringLiteral("actMusteriBilgileri")));
}

void TfrmListeMain::buildPages()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlAna"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* nameBar = new QHBoxLayout;
    nameBar->setSpacing(0);
    m_musteriAdi = new QLabel(central);
    m_musteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    m_musteriAdi->setMinimumHeight(26);
    m_temsilciAdi = new QLabel(central);
    m_temsilciAdi->setObjectName(QStringLiteral("lblTemsilciAdi"));
    m_temsilciAdi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameBar->addWidget(m_musteriAdi, 1);
    nameBar->addWidget(m_temsilciAdi);
    layout->addLayout(nameBar);

    m_pages = new QTabWidget(central);
    m_pages->setObjectName(QStringLiteral("pgcWorkArea"));
    // Pages are reached from the toolbar, not from tabs.
    m_pages->tabBar()->hide();
    m_pages->setDocumentMode(true);
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    for (const PageEntry& entry : kPages) {
        auto* pageWidget = new QWidget(m_pages);
        pageWidget->setObjectName(QLatin1String(entry.page));
        m_pages->addTab(pageWidget, QLatin1String(entry.page));
        if (!entry.button)
            continue;
        QToolButton* button =
            makeToolButton(m_tbrMain, entry.button, QString::fromUtf8(entry.caption), entry.icon);
        button->setCheckable(true);
        if (!entry.visible)
            placeOf(m_tbrMain, button)->setVisible(false);
        m_pageButtons.emplace_back(button, pageWidget);
        if (qstrcmp(entry.button, "btnSepet") == 0) {
            // The basket button carries the basket action.
            button->setDefaultAction(findChild<QAction*>(QStringLiteral("actSepet")));
            continue;
        }
        connect(button, &QToolButton::clicked, this, [this, pageWidget] { showPage(pageWidget); });
    }

    auto* spacer = new QWidget(m_tbrMain);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_tbrMain->addWidget(spacer);
    m_tbrMain->addWidget(m_tbrCari);
    m_tbrMain->addWidget(m_tbrAraclar);

    QToolButton* btnFinans = findChild<QToolButton*>(QStringLiteral("btnFinans"));
    connect(btnFinans, &QToolButton::clicked, this, [this] {
        if (FinansSayfasiniSifirla)
            FinansSayfasiniSifirla();
    });

    // The product information of the search page; its text must not be copied.
    QWidget* arama = page(QStringLiteral("tabArama"));
    auto* aramaLayout = new QHBoxLayout(arama);
    aramaLayout->setContentsMargins(6, 6, 6, 6);
    auto* bilgiYeri = new QWidget(arama);
    bilgiYeri->setObjectName(QStringLiteral("pnlBilgiYeri"));
    auto* bilgiPanel = new QVBoxLayout(bilgiYeri);
    bilgiPanel->setContentsMargins(0, 0, 0, 0);
    auto* bilgiBaslik = new QLabel(QStringLiteral("Ürün Bilgisi"), bilgiYeri);
    bilgiBaslik->setObjectName(QStringLiteral("lblBilgi"));
    QFont bold = bilgiBaslik->font();
    bold.setBold(true);
    bilgiBaslik->setFont(bold);
    auto* bilgi = new QPlainTextEdit(bilgiYeri);
    bilgi->setObjectName(QStringLiteral("mmBilgi"));
    bilgi->setReadOnly(true);
    bilgi->setFixedWidth(280);
    bilgiPanel->addWidget(bilgiBaslik);
    bilgiPanel->addWidget(bilgi, 1);
    aramaLayout->addStretch(1);
    aramaLayout->addWidget(bilgiYeri);
    CopyGuard::install(bilgi);
    new MakesWayForThePage(arama, bilgiYeri);

    m_pages->setCurrentIndex(0);
    syncPageButtons();
}

void TfrmListeMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbMain"));
    for (int i = 0; i < kStatusPanels; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("pnlDurum%1").arg(i));
        bar->addWidget(m_panels[i]);
    }
    m_veritabani = new QLabel(QStringLiteral("Veritabanı bağlı değil"), bar);
    m_veritabani->setObjectName(QStringLiteral("lblVeritabani"));
    bar->addPermanentWidget(m_veritabani);
    m_aktifSure = new QLabel(runningTimeText(0), bar);
    m_aktifSure->setObjectName(QStringLiteral("lblAktifSure"));
    m_aktifSure->setToolTip(QStringLiteral("Programın etkin olduğu süre"));
    bar->addPermanentWidget(m_aktifSure);
}

void TfrmListeMain::buildTimers()
{
    for (const TimerInterval& entry : timerTable()) {
        if (!entry.mainWindow)
            continue;
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(entry.name));
        timer->setInterval(entry.intervalMs);
        // The window's timers reach the database or open windows: a tick
        // never lands between the statements of another action.
        db::StatementWait::holdDuringStatements(*timer);
    }
    connect(timer("tmrAktif"), &QTimer::timeout, this, &TfrmListeMain::tmrAktifTimer);
}

// ---------------------------------------------------------------- creation

void TfrmListeMain::FormCreate()
{
    // 1. No salesman yet.
    m_temsilciAdi->clear();

    // 2. The settings object.
    if (!m_ctx.properties)
        m_ctx.properties = std::make_unique<TProperties>();

    // 3. Stored layout and colours.
    GorunumUygula();

    // 5. The logged-in user object.
    if (!m_ctx.user)
        m_ctx.user = std::make_unique<data::TProgramUser>();
    // The stock information of the product being put into the basket.
    catalogue::stokBilgi(m_ctx);

    // 4. Activation handlers.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            ActivePrg();
        else
            DeactivePrg();
    });

    // The mouse wheel over a grid scrolls it, focused or not.
    new GridWheelScroller(this);

    // The paths that abandon the run close the main window.
    m_ctx.closeMainWindow = [this] { close(); };
    // A customer made current (login, customer choice) shows in the name bar
    // and status bar, and the current work follows it: the basket page
    // reloads itself when it is in front; otherwise the search runs again
    // for the new customer's prices (or is cleared when no criterion is set).
    m_ctx.customerChanged = [this] {
        musteriGoster();
        if (m_arama && m_pages->currentWidget() != page(QStringLiteral("tabSepet")))
            m_arama->musteriDegisti();
    };
}

void TfrmListeMain::GorunumUygula()
{
    const TProperties& p = *m_ctx.properties;
    m_layout = std::make_unique<TLayoutStore>(TLayoutStore::userSettings(p.FCompanyBr));
    try {
        m_layout->load();
        m_layout->restoreSwitches(*this);

        QPalette pal = palette();
        pal.setColor(QPalette::Window, colourOf(p.FP_FormColor));
        pal.setColor(QPalette::WindowText, colourOf(p.FP_FormTextColor));
        setPalette(pal);
        setStyleSheet(mainWindowStyleSheet(p));
    } catch (const std::exception& e) {
        m_ctx.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), MessageKind::Attention);
    }
}

// ---------------------------------------------------------------- first show

void TfrmListeMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmListeMain::ekranAdimlariniKur()
{
    m_yerlestirmeler = {
        // The search page takes tabArama over from the frame's placeholder.
        [this] {
            if (!m_arama)
                m_arama = catalogue::AramaSayfasi::yerlestir(*this);
        },
        // The ticker on the search page, the campaign and announcement page and the web catalogue page.
        [this] { content::webSayfalariniYerlestir(*this); },
        // The basket, ordering and order-desk screens, connected to the search page.
        [this] { orders::siparisSayfalariniYerlestir(*this); },
        // The catalogue's own windows behind the search page's hooks.
        [this] { catalogue::katalogEkranlariniBagla(*this); },
        // The product lists, the supplier picker, the OEM page and the catalogues.
        [this] { orders::urunListeleriniYerlestir(*this); },
        // The finance page and its account statement.
        [this] { finance::finansSayfasiniYerlestir(*this); },
        // The aging tab of the finance page and the salesman page's region aging list.
        [this] {
            finance::yaslandirmaEkranlariniYerlestir(*this, raporGridKolonlari(QStringLiteral("grdEkranYaslandirma")));
        },
        // The banners beside the search panel and the footer strip under the work area.
        [this] { content::BannerEkrani::yerlestir(*this); },
        // The salesman page's visit list and collection analysis.
        [this] { finance::tahsilatEkranlariniYerlestir(*this); },
        // The invoice detail behind the statement, the BA/BS, bank and points tabs.
        [this] { finance::faturaEkranlariniYerlestir(*this); },
        // Order closing and merging into a dispatch note, on the sales-support page.
        [this] { orders::kapamaEkranlariniYerlestir(*this); },
        // The salesman analyses and premiums, the customers' brand analysis and "Müşteri Bilgileri".
        [this] {
            content::plasiyerAnalizleriniYerlestir(*this, raporGridKolonlari(QStringLiteral("grdPrim")),
                                                   raporGridKolonlari(QStringLiteral("grdPrimTum")));
        },
        // The order balances, the shipping lists, the return page and the basket's move to another customer.
        [this] {
            orders::bakiyeEkranlariniYerlestir(
                *this, raporGridKolonlari(QStringLiteral("grdBekleyenIrsaliye")),
                [this](const QString& no, const QString& cari, const QDate& tarih, const QString& isim) {
                    finance::faturaDetayGoster(*this, no, cari, tarih, isim);
                });
        },
    };
    m_yerlesen = 0;
}

void TfrmListeMain::sonrakiEkraniYerlestir()
{
    if (m_closed || m_yerlesen >= m_yerlestirmeler.size())
        return;
    m_yerlestirmeler[m_yerlesen++]();
    if (m_yerlesen < m_yerlestirmeler.size())
        QTimer::singleShot(0, this, [this] { sonrakiEkraniYerlestir(); });
}

void TfrmListeMain::ekranlariYerlestir()
{
    while (m_yerlesen < m_yerlestirmeler.size())
        m_yerlestirmeler[m_yerlesen++]();
}

void TfrmListeMain::FormShow()
{
    // The screens that fill the pages are placed in the order below. With a
    // login ahead they are placed one per event-loop turn while the login
    // window waits for the user, and whatever is left at once after it, so
    // the login window shows without waiting for them.
    ekranAdimlariniKur();

    // 1. Tell the desktop that file associations may have changed.
    KabukYenile();

    // The session steps need the data module; a frame without one (tests of
    // the frame alone) shows only the frame.
    data::TDataListeModul* dm = m_ctx.dataModule.get();
    if (!dm)
        ekranlariYerlestir();
    if (dm) {
        // 2.-3. The login screen; without a login the run ends.
        data::GirisEkraniServisleri girisServisleri = data::GirisEkraniServisleri::program();
        diagnostics::girisGuncellemeServisleri(m_ctx, this, girisServisleri);
        QTimer::singleShot(0, this, [this] { sonrakiEkraniYerlestir(); });
        const bool girisYapildi = data::runLogin(m_ctx, this, std::move(girisServisleri));
        ekranlariYerlestir();
        if (!girisYapildi) {
            data::endRun(m_ctx);
            return;
        }
        // 4. A login with the initial password must change it now.
        data::forcedPasswordChange(m_ctx, this);
        // Every step that shows a window may see the run end meanwhile (the
        // error window's "Çıkış", a lost connection): nothing goes on then.
        if (m_closed)
            return;
        findChild<QToolButton*>(QStringLiteral("btnSifreDegistir"))->setEnabled(true);

        // 5. The start-up notice, if the database has one.
        AcilisBildirimi(m_ctx, *this);
        if (m_closed)
            return;
        // 6. The settings table into the settings object, and its direct switches.
        AyarlarYukle(m_ctx, *this);
        if (m_closed)
            return;

        // 7. The customer to work for.
        auto* ackCariSecim = findChild<QAction*>(QStringLiteral("ackCariSecim"));
        connect(ackCariSecim, &QAction::triggered, this, [this] {
            data::CariSecimEkrani ekran;
            ekran.aramayiTemizle = [this] { if (m_arama) m_arama->actTemizleExecute(); };
            ekran.cariHareketiBosalt = CariHareketiBosalt;
            ekran.vadeUyarilari = [this] { finance::vadeUyarilari(*this); };
            ekran.ozelYaslandirma = [this] { finance::ozelYaslandirma(*this); };
            data::ackCariSecim(m_ctx, this, ekran);
        });
        if (m_ctx.user->isSalesman()) {
            ackCariSecim->setEnabled(true);
            ackCariSecim->setVisible(true);
            if (!data::acilisCariSecimi(m_ctx, this)) {
                data::endRun(m_ctx);
                return;
            }
            if (m_closed)
                return;
        } else if (m_ctx.properties->CokluCari && data::CokluCariVarMi(m_ctx)) {
            ackCariSecim->setEnabled(true);
            ackCariSecim->setVisible(true);
        }

        musteriGoster();

        // 8. A program switched off for this kind of user ends the run.
        if (!data::ProgramAktifMi(m_ctx, m_ctx.user->KullaniciTipi) || m_closed)
            return;

        // 9. Settings that follow from the user and the customer.
        AyarlarUygula(m_ctx, *this);
        PlasiyerListesiDoldur(m_ctx, *this);
        if (m_closed)
            return;

        // 10. Presence announcement (nothing while BrenkoHost is on).
        dm->AppUserKontrol();

        // 11. The search filters: suppliers, vehicle makes, main categories.
        m_arama->FiltreleriYukle();
        // 12. The watch-list pages and the hourly watch-list check.
        orders::takipListesiniYerlestir(*this);
        // 13. The user's column profile on the result grid.
        m_arama->KolonProfiliUygula();
    }

    if (m_closed)
        return;
    // 14. Caption. Until the settings table is read, the company's title.
    const TProperties& p = *m_ctx.properties;
    setWindowTitle(!p.Company.isEmpty() ? p.Company : p.FirmaUnvan);

    // 15. The screen profile of the brand.
    if (dm)
        EkranProfiliUygula(m_ctx, *this);

    if (dm && !m_closed) {
        // 16. The due-date calculator, the pending documents and the overdue and due-today warnings.
        finance::vadeEkranlariniYerlestir(*this);
        // 16. The virtual POS page, its payment notice and the second payment site.
        finance::sanalPosEkranlariniYerlestir(*this, raporGridKolonlari(QStringLiteral("grdPlasiyerPos")));
        // 17. The web pages' browser profile, fresh for this run.
        content::webOnbellegiKur();
        // 18. Permissions and lock messages.
        if (!m_ctx.user->isSalesman()) {
            const auto yetki = dm->YetkiYukle(m_ctx.user->CariKodu, m_ctx.user->TerninalNo);
            auto* sepet = findChild<orders::SepetSayfasi*>();
            if (yetki && sepet)
                sepet->yetkileriUygula(*yetki);
            if (m_arama)
                m_arama->yetkileriUygula();
            if (!m_ctx.yetkiler.POS_KULLANIM)
                setButtonVisible(QStringLiteral("btnSanalPos"), false);
        }
        // 18. Salesmen see in whose baskets a product lies.
        if (m_ctx.user->isSalesman())
            if (auto* a = findChild<QAction*>(QStringLiteral("mnUrunSepetMusteri")))
                a->setVisible(true);
        data::acilisKilitMesaji(m_ctx);
        if (m_closed)
            return;
        // 19. The special aging (OzelYaslandirma) and the aging button's permission.
        finance::yaslandirmaAcilisi(*this);
        if (m_closed)
            return;

        // 20. Keep-alive of the presence line (only when BrenkoHost is off).
        dm->startKontrolTimer();

        // 22. The required program version; a differing one runs the update.
        if (!diagnostics::acilisSurumKontrolu(*this))
            return;
        // 23. The order balances at start (SiparisBakiyeGorunsun).
        orders::siparisBakiyeAcilisi(*this);
    }

    // 25. Modal dialogs dim the screen behind them.
    m_modalWatcher = new ModalWatcher([this](QWidget* dialog) { ModalBegin(dialog); }, [this] { ModalEnd(); }, this);

    // 26. The message polls start; the notices, requests and word corrections take their places.
    content::bildirimleriBaslat(*this);
    // 26. The ten-minute version check.
    if (dm)
        diagnostics::surumZamanlayicisiniBaslat(*this);
    // The connection long work runs on opens now, while the user looks at the window.
    if (dm && !m_closed)
        dm->isciBaglantisiniHazirla();
}

void TfrmListeMain::setModalHandlers(bool installed)
{
    if (m_modalWatcher)
        m_modalWatcher->setPaused(!installed);
}

void TfrmListeMain::KabukYenile()
{
#ifdef Q_OS_WIN
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
#endif
}

// ---------------------------------------------------------------- closing

bool TfrmListeMain::basketHasLines() const
{
    if (!SepetDoluMu)
        return false;
    try {
        return SepetDoluMu();
    } catch (...) {
        return false;
    }
}

bool TfrmListeMain::FormCloseQuery()
{
    if (m_closed || !m_ctx.GirisYapildi)
        return true;

    if (m_ctx.properties->IsSepetSorgu && basketHasLines()) {
        if (!m_ctx.dialogs.confirm(kSepetSorusu)) {
            showPage(page(QStringLiteral("tabSepet")));
            return false;
        }
    } else if (!m_ctx.dialogs.confirm(kCikisSorusu)) {
        return false;
    }

    logout();
    return true;
}

void TfrmListeMain::logout()
{
    if (!m_ctx.GirisYapildi || !m_ctx.company || !m_ctx.company->isOpen())
        return;
    try {
        db::Query(*m_ctx.company, QStringLiteral("exec ap_Logout :ID")).bindInt(QStringLiteral("ID"), m_ctx.fBaglantiID).exec();
    } catch (const std::exception& e) {
        // The user is leaving; a logout the server did not take must not keep
        // the program open.
        qWarning("ap_Logout: %s", e.what());
    }
}

void TfrmListeMain::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmListeMain::FormClose()
{
    ProgramClose();
}

void TfrmListeMain::ProgramClose()
{
    if (m_closed)
        return;
    m_closed = true;

    // 1. The presence line and its keep-alive.
    if (m_ctx.dataModule)
        m_ctx.dataModule->stopPresence();

    // 2. Every timer.
    for (QTimer* t : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        t->stop();

    // 3. The company connection.
    if (m_ctx.company && m_ctx.company->isOpen())
        m_ctx.company->close();

    // 5. The stored layout, then the settings object.
    m_layout->save();
    m_arkaplan->hide();
    delete m_modalWatcher;
    m_modalWatcher = nullptr;

    // The run ends also when it is closed from inside a modal window (the
    // error window's "Çıkış" over the login screen, a lost connection found
    // while a lookup is open): every modal window still open is hidden,
    // which ends its loop. The code that opened such a window still runs on
    // its way out and may read the settings, so they stay until the run is
    // over and the context frees them.
    if (!endModalWindows())
        m_ctx.properties.reset();
    emit runEnded();
}

bool TfrmListeMain::endModalWindows()
{
    bool ended = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (dialog && dialog->isVisible() && dialog->isModal()) {
            dialog->hide();
            ended = true;
        }
    }
    return ended;
}

// ---------------------------------------------------------------- activation

void TfrmListeMain::ActivePrg()
{
    timer("tmrAktif")->start();
    m_ctx.applicationActive = true;
}

void TfrmListeMain::DeactivePrg()
{
    timer("tmrAktif")->stop();
    m_ctx.applicationActive = false;
}

void TfrmListeMain::tmrAktifTimer()
{
    ++m_aktifSaniye;
    m_aktifSure->setText(runningTimeText(m_aktifSaniye));
}

void TfrmListeMain::ModalBegin(QWidget* dialog)
{
    if (m_ctx.properties && m_ctx.properties->EkrarKarartma)
        m_arkaplan->showBehind(this, dialog);
}

void TfrmListeMain::ModalEnd()
{
    // Hidden whenever shown, also when the switch went off meanwhile.
    if (m_arkaplan->isVisible())
        m_arkaplan->hide();
}

void TfrmListeMain::bringToFront()
{
    // A window whose run is over never comes back.
    if (m_closed)
        return;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- work area

QWidget* TfrmListeMain::page(const QString& name) const
{
    return m_pages->findChild<QWidget*>(name);
}

void TfrmListeMain::showPage(QWidget* pageWidget)
{
    if (!pageWidget)
        return;
    m_pages->setCurrentWidget(pageWidget);
    syncPageButtons();
}

void TfrmListeMain::syncPageButtons()
{
    QWidget* current = m_pages->currentWidget();
    for (const auto& [button, pageWidget] : m_pageButtons) {
        if (QAction* action = button->defaultAction())
            action->setChecked(pageWidget == current);
        else
            button->setChecked(pageWidget == current);
    }
}

QTimer* TfrmListeMain::timer(const char* name) const
{
    return findChild<QTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void TfrmListeMain::setButtonVisible(const QString& name, bool visible)
{
    auto* button = findChild<QToolButton*>(name);
    if (!button)
        return;
    if (auto* bar = qobject_cast<QToolBar*>(button->parentWidget())) {
        if (QAction* place = placeOf(bar, button)) {
            place->setVisible(visible);
            return;
        }
    }
    button->setVisible(visible);
}

bool TfrmListeMain::isButtonVisible(const QString& name) const
{
    auto* button = findChild<QToolButton*>(name);
    if (!button)
        return false;
    if (auto* bar = qobject_cast<QToolBar*>(button->parentWidget())) {
        if (QAction* place = placeOf(bar, button))
            return place->isVisible();
    }
    return button->isVisibleTo(const_cast<TfrmListeMain*>(this));
}

void TfrmListeMain::musteriGoster()
{
    if (!m_ctx.user || !m_ctx.properties)
        return;
    const data::MusteriEkrani ekran = data::musteriEkrani(*m_ctx.user, *m_ctx.properties);
    m_musteriAdi->setText(ekran.isimCubugu);
    for (int i = 0; i < 5; ++i)
        m_panels[i]->setText(ekran.durumPanelleri.value(i));
}

QLabel* TfrmListeMain::statusPanel(int index) const
{
    return index >= 0 && index < kStatusPanels ? m_panels[index] : nullptr;
}

void TfrmListeMain::showDatabases(const QString& text, const QString& detail)
{
    m_veritabani->setText(text);
    m_veritabani->setToolTip(detail);
}

}  // namespace shell
