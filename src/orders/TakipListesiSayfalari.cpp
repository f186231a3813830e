/*
 * Provides the stock follow-up lists and the check that reports listed stocks arriving in stock.
 * TakipListesiSayfasi shows the logged-in customer's list on the orders page and lets the user
 * delete rows or add a row's stock to the basket. TakipListesiKontrolSayfasi shows all lists for
 * the user's salesman code on the salesman page. TakipListesiDenetimi runs the check from the
 * tmrTakipListesi timer or from the toolbar button. takipListesiniYerlestir builds all three,
 * registers both grids with the layout store and starts the timer; an existing
 * TakipListesiDenetimi child stops a second run.
 */
#include "orders/TakipListesiSayfalari.h"

#include "catalogue/StokSunum.h"
#include "data/ProgramUser.h"
#include "orders/basket/SiparisEkle.h"
#include "orders/desk/MasaustuUyari.h"
#include "orders/TfrmTakipListesi.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridNavigator.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/LayoutStore.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// Display formats for the grid columns: kFiyat for amounts with two decimals, kAdet for whole
// counts.
const QString kFiyat = QStringLiteral(",0.00;-,0.00");
const QString kAdet = QStringLiteral(",0.;-,0.");

// Shared grid setup: whole-row single selection, fixed row heights, and a custom context menu that
// the caller attaches through menuyuBagla.
grid::DataGrid* yeniGrid(const char* ad, QWidget* parent)
{
    auto* g = new grid::DataGrid(parent);
    g->setObjectName(QLatin1String(ad));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->setAutoRowHeight(false);
    return g;
}

// Builds the stock-state column from the stock presentation settings, with default settings when
// the context has no properties. The caption, a width of 80 and visibility are then forced over
// what the presentation returned.
grid::GridColumn durumSutunu(shell::AppContext& ctx)
{
    catalogue::StokSunum sunum(ctx, ctx.properties ? catalogue::StokSunum::ayarlar(*ctx.properties)
                                                   : catalogue::StokSunum::Ayarlar{});
    grid::GridColumn c = sunum.stokDurumSutunu(0, QStringLiteral("STOK_DURUM"));
    c.caption = QStringLiteral("Stok Durumu");
    c.width = 80;
    c.visible = true;
    return c;
}

// The request point is mapped through the viewport to place the popup. The connection is tied to
// the menu, so it ends when the menu is destroyed.
void menuyuBagla(grid::DataGrid* g, QMenu* menu)
{
    QObject::connect(g, &QWidget::customContextMenuRequested, menu,
                     [g, menu](const QPoint& at) { menu->popup(g->viewport()->mapToGlobal(at)); });
}

}  // namespace

// ---------------------------------------------------------------- the customer's list

TakipListesiSayfasi::TakipListesiSayfasi(shell::PageHost& window, QWidget* parent)
    : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("pnlTakipListesi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    m_grid = yeniGrid("grdTakipListesi", this);
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    m_grid->setColumns({
        grid::textColumn("STOK_KODU", QStringLiteral("Stok Kodu"), 120),
        grid::textColumn("STOK_ADI", QStringLiteral("Stok Adı"), 300),
        grid::textColumn("MARKA", QStringLiteral("Marka"), 100),
        grid::textColumn("URETICI_KODU", QStringLiteral("Üretici Kodu"), 120),
        grid::textColumn("MIKTAR", QStringLiteral("Miktar"), 80, kFiyat),
        durumSutunu(window.context()),
    });
    l->addWidget(m_grid);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmTakipListesi"));
    QAction* sil = m_menu->addAction(QStringLiteral("Satır Sil"));
    sil->setObjectName(QStringLiteral("mmSatirSil"));
    connect(sil, &QAction::triggered, this, &TakipListesiSayfasi::satirSil);
    menuyuBagla(m_grid, m_menu);

    // Activating a row opens add-to-basket for that row's stock code, with kGonderimListe as the
    // shipping place. Rows outside m_rows are ignored.
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int satir, const QString&) {
        if (satir >= 0 && satir < m_rows.rowCount())
            siparisEkle(m_window, m_rows.text(satir, QStringLiteral("STOK_KODU")), kGonderimListe);
    });
}

// Reads the customer's list through ap_TakipListesi using the user's customer code, and replaces
// both the kept row set and the model's rows. It uses the company connection and the user without
// checking them.
void TakipListesiSayfasi::yukle()
{
    shell::AppContext& ctx = m_window.context();
    db::Query q(*ctx.company, QStringLiteral("EXEC ap_TakipListesi :CARIKOD"));
    q.bindText(QStringLiteral("CARIKOD"), ctx.user->CariKodu);
    m_rows = q.open();
    m_model->setRowSet(m_rows);
}

void TakipListesiSayfasi::satirSil()
{
    // An empty list, a negative row (no current row) or a row past m_rows leaves before the
    // question is asked.
    const int satir = m_grid->currentSourceRow();
    if (m_rows.isEmpty() || satir < 0 || satir >= m_rows.rowCount())
        return;
    shell::AppContext& ctx = m_window.context();
    if (!ctx.dialogs.confirm(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    db::Query q(*ctx.company, QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"));
    // The row is deleted by its INCKEYNO, and the list is then read again so the grid matches the
    // table.
    q.bindInt(QStringLiteral("KEY"), m_rows.toInt(satir, QStringLiteral("INCKEYNO")));
    q.exec();
    yukle();
}

void TakipListesiSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const shell::AppContext& ctx = m_window.context();
    // Every show reloads the list, but only after login and with both a connection and a user.
    if (ctx.GirisYapildi && ctx.company && ctx.user)
        yukle();
}

// ---------------------------------------------------------------- the salesman's control page

TakipListesiKontrolSayfasi::TakipListesiKontrolSayfasi(shell::PageHost& window, QWidget* parent)
    : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("pnlTakipListesiKontrol"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    m_yenile = new QPushButton(QStringLiteral("Yenile"), this);
    m_yenile->setObjectName(QStringLiteral("btnYenile"));
    connect(m_yenile, &QPushButton::clicked, this, &TakipListesiKontrolSayfasi::yenile);
    ust->addWidget(m_yenile);
    ust->addStretch();
    l->addLayout(ust);

    m_grid = yeniGrid("grdTakipListesiKontrol", this);
    // The control grid is read-only; its only menu entry is the Excel export.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    m_grid->setColumns({
        grid::textColumn("cari_kod", QStringLiteral("Cari Kod"), 80),
        grid::textColumn("cari_isim", QStringLiteral("Cari İsim"), 220),
        grid::textColumn("STOK_KODU", QStringLiteral("Stok Kodu"), 110),
        grid::textColumn("STOK_ADI", QStringLiteral("Stok Adı"), 240),
        grid::textColumn("URETICI_KODU", QStringLiteral("Üretici Kodu"), 110),
        grid::textColumn("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 80),
        grid::textColumn("KAYIT_ZAMANI", QStringLiteral("Kayıt Zamanı"), 130),
        grid::textColumn("marka", QStringLiteral("Marka"), 90),
        grid::textColumn("STOK_BAKIYE", QStringLiteral("Stok Bakiye"), 70, kAdet),
        grid::textColumn("LISTE_FIAT", QStringLiteral("Liste Fiyatı"), 80, kFiyat),
        grid::textColumn("miktar", QStringLiteral("Miktar"), 60, kAdet),
    });
    l->addWidget(m_grid, 1);
    auto* navigator = new grid::GridNavigator(*m_grid, this);
    navigator->setObjectName(QStringLiteral("navTakipListesiKontrol"));
    l->addWidget(navigator);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmTakipListesiKontrol"));
    // The export action is built with the context's dialogs for the shown grid and the menu.
    QAction* excel = shell::makeExcelExportAction(window.context().dialogs, *m_grid, m_menu);
    excel->setObjectName(QStringLiteral("mmExcelAktar"));
    m_menu->addAction(excel);
    menuyuBagla(m_grid, m_menu);
}

// Runs only from the Yenile button; the page does not load when shown. An empty salesman code is
// bound as NULL instead of empty text.
void TakipListesiKontrolSayfasi::yenile()
{
    shell::AppContext& ctx = m_window.context();
    if (!ctx.company || !ctx.user)
        return;
    db::Query q(*ctx.company, QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"));
    if (ctx.user->CariPlasiyerKodu.isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"));
    else
        q.bindText(QStringLiteral("PLASIYERKODU"), ctx.user->CariPlasiyerKodu);
    m_rows = q.open();
    m_model->setRowSet(m_rows);
}

// ---------------------------------------------------------------- the check

TakipListesiDenetimi::TakipListesiDenetimi(shell::PageHost& window, QTimer* timer, QObject* parent)
    : QObject(parent), m_window(window), m_timer(timer)
{
    setObjectName(QStringLiteral("takipListesiDenetimi"));
    // Without a timer, checks happen only when the toolbar button asks for them.
    if (m_timer)
        connect(m_timer, &QTimer::timeout, this, [this] { denetle(true); });
}

// Returns false with the timer untouched when there is no login, connection or user. Returns false
// with the timer left stopped when reading throws. Returns true after a completed check, which
// starts the timer again.
bool TakipListesiDenetimi::denetle(bool otomatik)
{
    shell::AppContext& ctx = m_window.context();
    if (!ctx.GirisYapildi || !ctx.company || !ctx.user)
        return false;
    // No second check starts while this one (or its window) is open.
    if (m_timer)
        m_timer->stop();
    try {
        // An empty result opens no window, and the check still counts as done.
        const db::RowSet gelenler = TfrmTakipListesi::gelenler(*ctx.company, ctx.user->CariKodu);
        if (!gelenler.isEmpty()) {
            // The desktop notice with the row count appears only for timer checks while the
            // application is inactive. Clicking it brings the main window forward; the QPointer
            // skips that if the window is gone by then.
            if (otomatik && !ctx.applicationActive) {
                shell::PageHost* w = &m_window;
                QPointer<QMainWindow> pencere = &m_window.hostWindow();
                MasaustuUyari::goster(QStringLiteral("Takip listenizdeki ürünler stoğa girdi."),
                                      QString::number(gelenler.rowCount()), [w, pencere] {
                                          if (pencere)
                                              w->bringToFront();
                                      });
            }
            // The modal window runs inside the check, so the timer restarts only after the user
            // closes it.
            TfrmTakipListesi pencere(ctx, gelenler, &m_window.hostWindow());
            ctx.dialogs.exec(pencere);
        }
    } catch (...) {
        // A failed check stays silent; the timer stays off until a check succeeds.
        return false;
    }
    if (m_timer)
        m_timer->start();
    return true;
}

// ---------------------------------------------------------------- placing

void takipListesiniYerlestir(shell::PageHost& window)
{
    QMainWindow& host = window.hostWindow();
    // An existing check object under the host means the screens are already placed, so the
    // function returns to keep anything from doubling.
    if (host.findChild<TakipListesiDenetimi*>())
        return;

    if (QWidget* sayfa = shell::altSayfa(window, QStringLiteral("tabSiparis"), QStringLiteral("pgcSiparis"),
                                         QStringLiteral("tabTakipListesi"),
                                         QStringLiteral("Takip Edilecek Stok Listesi"))) {
        auto* liste = new TakipListesiSayfasi(window, sayfa);
        auto* l = sayfa->layout() ? sayfa->layout() : new QVBoxLayout(sayfa);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(liste);
        // Each sub-page is filled only when altSayfa returns one, and its grid is then registered
        // with the layout store with false as the second argument.
        window.layoutStore().trackGrid(liste->grid(), false);
    }
    if (QWidget* sayfa = shell::altSayfa(window, QStringLiteral("tabPlasiyer"), QStringLiteral("pgcPlasiyer"),
                                         QStringLiteral("tabTakipListesiKontrol"),
                                         QStringLiteral("Takip Listesi Kontrol"))) {
        auto* kontrol = new TakipListesiKontrolSayfasi(window, sayfa);
        auto* l = sayfa->layout() ? sayfa->layout() : new QVBoxLayout(sayfa);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(kontrol);
        window.layoutStore().trackGrid(kontrol->grid(), false);
    }

    // The check object is a child of the host window, which is what the findChild guard above
    // looks for. A null timer is accepted.
    auto* denetim = new TakipListesiDenetimi(window, window.timer("tmrTakipListesi"), &host);
    // The toolbar button is relabelled, enabled and wired to a manual check. A manual check passes
    // otomatik as false and so never shows the desktop notice. Without the button, only the timer
    // triggers checks.
    if (auto* dugme = host.findChild<QToolButton*>(QStringLiteral("btnTakipListesi"))) {
        dugme->setText(QStringLiteral("Takip Listesi Denetle"));
        dugme->setToolTip(QStringLiteral("Takip Listesi Denetle"));
        dugme->setEnabled(true);
        QObject::connect(dugme, &QToolButton::clicked, denetim, [denetim] { denetim->denetle(false); });
    }
    // The timer starts as soon as placing ends, so the first automatic check waits for its first
    // timeout.
    if (QTimer* t = denetim->timer())
        t->start();
}

}  // namespace orders
