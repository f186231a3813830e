/*
 * Builds a two-tab page of the current customer's orders: one tab for approval flag "H" and one
 * for "E", each with an orders grid above a lines grid in a vertical splitter. listeKur wires each
 * tab's grids, models, selection signal and context menu to its own Liste struct. yukle fills a
 * Liste from two stored procedures, and satirlariGoster filters the loaded lines down to the
 * current order. Data loads only when the page is shown or the tab changes, and only after login
 * with a company set. The context menu hands the current order number to the SiparisSepeteEkle
 * callback, which the owner sets.
 */
#include "orders/desk/SiparislerSayfasi.h"

#include "data/ProgramUser.h"
#include "orders/basket/SiparisHesap.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/LayoutStore.h"
#include "shell/PageHost.h"

#include <QMainWindow>

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orders {
namespace {

// Display format given to every money column of both grids.
const QString kPara = QStringLiteral(",0.00");

// Replaces the column's cell text with tarihMetni applied to the raw field value, so both date
// columns format alike. The field name is copied into a QString because the lambda outlives the
// char pointer it came from.
grid::GridColumn tarihKolonu(const char* field, const QString& caption, int width)
{
    grid::GridColumn c = grid::textColumn(field, caption, width);
    const QString alan = QLatin1String(field);
    c.text = [alan](const grid::GridRow& row) { return tarihMetni(row.value(alan)); };
    return c;
}

// The approved variant appends five columns after the four common ones. Footers are set by index
// after the appends: index 0 (order number) counts rows and index 2 (genel_toplam) sums.
std::vector<grid::GridColumn> siparisKolonlari(bool onayli)
{
    std::vector<grid::GridColumn> k{
        grid::textColumn("siparis_no", QStringLiteral("Siparis No"), 80),
        tarihKolonu("tarih", QStringLiteral("Tarih"), 124),
        grid::textColumn("genel_toplam", QStringLiteral("Genel Toplam"), 100, kPara),
        grid::textColumn("siparis_not", QStringLiteral("Mesaj"), 460),
    };
    if (onayli) {
        k.push_back(grid::textColumn("entegre_no", QStringLiteral("Entegre No"), 110));
        k.push_back(grid::textColumn("onaylayan", QStringLiteral("Onaylayan"), 80));
        k.push_back(grid::textColumn("aktaran", QStringLiteral("Aktaran"), 80));
        k.push_back(tarihKolonu("onay_tarih", QStringLiteral("Aktarım Tarihi"), 124));
        k.push_back(grid::textColumn("siparis_yanit", QStringLiteral("Yanıt"), 200));
    }
    // These indexes are the same in both variants because the extra columns are only ever appended
    // at the end.
    k.front().footer = grid::FooterKind::Count;
    k[2].footer = grid::FooterKind::Sum;
    return k;
}

// Sum footers go on indexes 5 and 6 (nettutar and kdvnettutar). The two approved-only columns are
// appended after them, so those indexes do not move.
std::vector<grid::GridColumn> satirKolonlari(bool onayli)
{
    std::vector<grid::GridColumn> k{
        grid::textColumn("stok_kodu", QStringLiteral("Stok Kodu"), 120),
        grid::textColumn("stok_adi", QStringLiteral("Stok Adı"), 340),
        grid::textColumn("uretici_kodu", QStringLiteral("Üretici Kodu"), 120),
        grid::textColumn("miktar", QStringLiteral("Miktar"), 60, QStringLiteral(",0.##")),
        grid::textColumn("net_fiat", QStringLiteral("Net Fiyat"), 90, kPara),
        grid::textColumn("nettutar", QStringLiteral("Net Tutar"), 100, kPara),
        grid::textColumn("kdvnettutar", QStringLiteral("Kdv Dahil Net Tutar "), 120, kPara),
    };
    if (onayli) {
        k.push_back(grid::textColumn("KAYIT_ID", QStringLiteral("Kaydeden"), 80));
        k.push_back(grid::textColumn("GONDEREN_ID", QStringLiteral("Gönderen"), 80));
    }
    k[5].footer = grid::FooterKind::Sum;
    k[6].footer = grid::FooterKind::Sum;
    return k;
}

// Shared setup for all four grids: read-only, one whole row selected at a time. CustomContextMenu
// makes the grid emit customContextMenuRequested, which listeKur connects to the popup menu.
grid::DataGrid* yeniGrid(const char* name, QWidget* parent)
{
    auto* g = new grid::DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->setAutoRowHeight(false);
    return g;
}

}  // namespace

SiparislerSayfasi::SiparislerSayfasi(shell::AppContext& ctx, QWidget* parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlSiparisler"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_sayfalar = new QTabWidget(this);
    m_sayfalar->setObjectName(QStringLiteral("pgcSiparis"));
    layout->addWidget(m_sayfalar);

    // onay must be set before listeKur, because listeKur reads it to pick column sets and object
    // names and captures it in its lambdas.
    m_onaysiz.onay = QStringLiteral("H");
    m_onayli.onay = QStringLiteral("E");
    listeKur(m_onaysiz, QStringLiteral("Onaylanmamış Siparişler"), "tabOnaylanmamis", "grdOnaysizSiparis",
             "grdOnaysizDetay");
    listeKur(m_onayli, QStringLiteral("Onaylanmış Siparişler"), "tabOnaylanmis", "grdOnayliSiparis",
             "grdOnayliDetay");
    // No data is loaded here; the first load waits for showEvent.
    m_sayfalar->setCurrentWidget(m_onaysiz.sayfa);
    // Every tab switch reloads the newly visible tab from the database.
    connect(m_sayfalar, &QTabWidget::currentChanged, this, [this] { gorunenSayfayiYukle(); });
}

SiparislerSayfasi::~SiparislerSayfasi() = default;

// Reuses the host tab's layout when it has one, otherwise creates one. All four grids, orders and
// lines of both tabs, are handed to the layout store.
SiparislerSayfasi* SiparislerSayfasi::yerlestir(shell::PageHost& window)
{
    QWidget* tab = window.page(QStringLiteral("tabSiparis"));
    auto* page = new SiparislerSayfasi(window.context(), tab);
    auto* layout = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    for (Liste* l : {&page->m_onaysiz, &page->m_onayli}) {
        window.layoutStore().trackGrid(l->siparisler, false);
        window.layoutStore().trackGrid(l->satirlar, false);
    }
    return page;
}

void SiparislerSayfasi::listeKur(Liste& l, const QString& baslik, const char* sayfaAdi, const char* siparisGridi,
                                 const char* satirGridi)
{
    const bool onayli = l.onay == QLatin1String("E");
    l.sayfa = new QWidget(m_sayfalar);
    l.sayfa->setObjectName(QLatin1String(sayfaAdi));
    m_sayfalar->addTab(l.sayfa, baslik);
    auto* layout = new QVBoxLayout(l.sayfa);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bolucu = new QSplitter(Qt::Vertical, l.sayfa);
    layout->addWidget(bolucu);

    l.siparisler = yeniGrid(siparisGridi, bolucu);
    // Models are parented to the page rather than to the grids.
    l.siparisModeli = new db::RowSetModel(this);
    l.siparisler->setSourceModel(l.siparisModeli);
    l.siparisler->setColumns(siparisKolonlari(onayli));
    l.satirlar = yeniGrid(satirGridi, bolucu);
    l.satirModeli = new db::RowSetModel(this);
    l.satirlar->setSourceModel(l.satirModeli);
    l.satirlar->setColumns(satirKolonlari(onayli));
    bolucu->addWidget(l.siparisler);
    bolucu->addWidget(l.satirlar);
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 1);

    // onay is captured by value, so the lambdas look the Liste up at call time through listeOf or
    // liste instead of holding a reference to l.
    const QString onay = l.onay;
    // Each change of the current order row refilters the lines grid.
    connect(l.siparisler->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, onay] { satirlariGoster(onay); });

    // Both grids carry the menu; it works on the current order.
    auto* menu = new QMenu(l.sayfa);
    menu->setObjectName(onayli ? QStringLiteral("pmOnayliSiparis") : QStringLiteral("pmOnaysizSiparis"));
    auto* ekle = new QAction(QStringLiteral("Sipariş içeriğini sepete ekle"), menu);
    ekle->setObjectName(onayli ? QStringLiteral("mmOnayliSepeteEkle") : QStringLiteral("mmOnaysizSepeteEkle"));
    connect(ekle, &QAction::triggered, this, [this, onay] { sepeteEkle(onay); });
    menu->addAction(ekle);
    for (grid::DataGrid* g : {l.siparisler, l.satirlar}) {
        // The menu item's state is recomputed at every popup. It is enabled only when the callback
        // is set and this tab has loaded orders; for example, an empty "E" tab shows it disabled.
        connect(g, &QWidget::customContextMenuRequested, this, [this, menu, ekle, g, onay](const QPoint& at) {
            ekle->setEnabled(bool(SiparisSepeteEkle) && !liste(onay).siparisRows.isEmpty());
            menu->popup(g->viewport()->mapToGlobal(at));
        });
    }
}

// Any value other than "E" maps to the unapproved list.
SiparislerSayfasi::Liste& SiparislerSayfasi::listeOf(const QString& onay)
{
    return onay == QLatin1String("E") ? m_onayli : m_onaysiz;
}

const SiparislerSayfasi::Liste& SiparislerSayfasi::liste(const QString& onay) const
{
    return onay == QLatin1String("E") ? m_onayli : m_onaysiz;
}

void SiparislerSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The base handler runs first; loading then depends on isVisible, which is already true here.
    gorunenSayfayiYukle();
}

void SiparislerSayfasi::gorunenSayfayiYukle()
{
    // Guards against querying before login, without a company, or while the page is hidden. Tab
    // changes that happen while hidden therefore load nothing until the next show.
    if (!m_ctx.GirisYapildi || !m_ctx.company || !isVisible())
        return;
    QWidget* current = m_sayfalar->currentWidget();
    if (current == m_onaysiz.sayfa)
        yukle(QStringLiteral("H"));
    else if (current == m_onayli.sayfa)
        yukle(QStringLiteral("E"));
}

// ap_Siparis returns the orders and ap_SiparisDetay returns every line of those orders in one set.
// Both receive the user's CariKodu, or an empty string when there is no user, and the list's onay.
void SiparislerSayfasi::yukle(const QString& onay)
{
    Liste& l = listeOf(onay);
    const QString cari = m_ctx.user ? m_ctx.user->CariKodu : QString();
    l.siparisRows = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"))
                        .bindText(QStringLiteral("CARIKOD"), cari)
                        .bindText(QStringLiteral("ONAY"), l.onay)
                        .open();
    if (!l.siparisRows.isEmpty()) {
        l.satirRows = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"))
                          .bindText(QStringLiteral("CARIKOD"), cari)
                          .bindText(QStringLiteral("ONAY"), l.onay)
                          .open();
    } else {
        // Without orders the line set is cleared, so lines from an earlier load cannot reappear.
        l.satirRows = db::RowSet();
    }
    l.siparisModeli->setRowSet(l.siparisRows);
    if (!l.siparisRows.isEmpty())
        l.siparisler->selectRow(0);
    // Called explicitly so the lines grid is refreshed even when no order is available to select.
    satirlariGoster(onay);
}

// Filters satirRows in memory into a new RowSet with the same columns. For example, with lines of
// orders 1051 and 1052 loaded and 1052 current, only the 1052 lines are shown. A current row of -1
// or out of range gives an empty set.
void SiparislerSayfasi::satirlariGoster(const QString& onay)
{
    Liste& l = listeOf(onay);
    const int satir = l.siparisler->currentSourceRow();
    db::RowSet secili(l.satirRows.columns());
    if (satir >= 0 && satir < l.siparisRows.rowCount()) {
        const int no = l.siparisRows.toInt(satir, QStringLiteral("siparis_no"));
        for (int i = 0; i < l.satirRows.rowCount(); ++i)
            if (l.satirRows.toInt(i, QStringLiteral("siparis_no")) == no)
                secili.addRow(l.satirRows.row(i));
    }
    l.satirModeli->setRowSet(secili);
}

void SiparislerSayfasi::sepeteEkle(const QString& onay)
{
    const Liste& l = liste(onay);
    const int satir = l.siparisler->currentSourceRow();
    // Does nothing without a callback or without a valid current order row.
    if (!SiparisSepeteEkle || satir < 0 || satir >= l.siparisRows.rowCount())
        return;
    SiparisSepeteEkle(l.siparisRows.toInt(satir, QStringLiteral("siparis_no")));
}

}  // namespace orders
