/*
 * Builds the two BA/BS pages over one shared row-set model and fills that model through the stored
 * procedure ap_BABS. Each BaBsSayfasi binds its grid to the model it is given, so whichever page
 * ran ac last decides what both grids show. The current-customer page reloads itself in showEvent
 * with the logged-in user's customer code. The all-customers page loads only from its "Yenile"
 * button, which passes NULL. babsSekmeleriniYerlestir finds or creates the model named qryBABS on
 * the host window, then places each page on its sub-tab unless one is already there.
 */
#include "finance/BaBs.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/GridExport.h"
#include "shell/PageHost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace finance {

BaBsSayfasi::BaBsSayfasi(shell::AppContext& ctx, db::RowSetModel& ortakVeri, bool tumCariler, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_veri(ortakVeri), m_tumCariler(tumCariler)
{
    setObjectName(tumCariler ? QStringLiteral("pnlBABSTum") : QStringLiteral("pnlBABS"));
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(tumCariler ? QStringLiteral("grdBABSTum") : QStringLiteral("grdBABS"));
    std::vector<grid::GridColumn> sutunlar{
        grid::textColumn("CARI_KODU", QStringLiteral("Cari Kodu"), 90),
        grid::textColumn("CARI_ISIM", QStringLiteral("Cari İsim"), 260),
        grid::textColumn("vergi_dairesi", QStringLiteral("Veri Dairesi"), 140),
        grid::textColumn("vergi_no", QStringLiteral("Vergi No"), 100),
        grid::textColumn("AY", QStringLiteral("Ay"), 70),
        grid::textColumn("BELGE_ADEDI", QStringLiteral("Belge Adedi"), 80),
        grid::textColumn("TIP", QStringLiteral("Tip"), 50),
        grid::textColumn("NETTOPLAM", QStringLiteral("Toplam"), 120, QStringLiteral(",0.00;-,0.00")),
    };
    // Sorting is turned off on every column, so the rows keep the order ap_BABS returns.
    for (auto& s : sutunlar) s.sortable = false;
    m_grid->setColumns(std::move(sutunlar));
    // The model is not owned by this page. It is the shared qryBABS, parented to the main window,
    // so it outlives either page.
    m_grid->setSourceModel(&m_veri);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    // Only the all-customers page gets the Yenile row and the Excel export menu. The
    // current-customer page reloads itself on show instead.
    if (tumCariler) {
        auto* ust = new QHBoxLayout;
        auto* yenile = new QPushButton(QStringLiteral("Yenile"), this);
        yenile->setObjectName(QStringLiteral("btnBABS"));
        connect(yenile, &QPushButton::clicked, this, &BaBsSayfasi::btnBABSClick);
        ust->addWidget(yenile);
        ust->addStretch();
        l->addLayout(ust);
        // The grid's menu: "Excel'e Aktar" of every customer's rows.
        QAction* excel = shell::makeExcelExportAction(m_ctx.dialogs, *m_grid, m_grid);
        excel->setObjectName(QStringLiteral("mmBABS"));
        m_grid->addAction(excel);
        // ActionsContextMenu turns the actions added to the grid into its right-click menu; here
        // that is only the export.
        m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    l->addWidget(m_grid, 1);
}

void BaBsSayfasi::ac(const QString* cariKod)
{
    // Without an open company connection nothing is queried, and the shared model keeps its
    // previous rows.
    if (!m_ctx.company) return;
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_BABS :CARIKOD"));
    // A null pointer binds SQL NULL, which is how btnBABSClick asks for every customer. A given
    // code, even an empty one, is bound as text.
    if (cariKod)
        q.bindText(QStringLiteral("CARIKOD"), *cariKod);
    else
        q.bindNull(QStringLiteral("CARIKOD"), db::ParamType::Text);
    // Replacing the shared model's row set changes both pages' grids at once.
    m_veri.setRowSet(q.open());
}

void BaBsSayfasi::tabBABSShow()
{
    // With no logged-in user there is no query, and the grid keeps what it showed.
    if (!m_ctx.user) return;
    // The code is copied into a local so that the pointer handed to ac stays valid for the whole
    // call.
    const QString cari = m_ctx.user->CariKodu;
    ac(&cari);
}

void BaBsSayfasi::btnBABSClick() { ac(nullptr); }

void BaBsSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Only internal shows, such as switching to the tab, reload, and only on the
    // current-customer page.
    if (!event->spontaneous() && !m_tumCariler) tabBABSShow();
}

namespace {

template <class Sayfa>
Sayfa* yerlestir(QWidget* sekme, Sayfa* sayfa)
{
    // Uses the tab's existing layout if it has one, otherwise gives the tab a new vertical layout.
    // Its margins are zeroed so the page fills the tab.
    auto* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);
    return sayfa;
}

}  // namespace

void babsSekmeleriniYerlestir(shell::PageHost& host)
{
    shell::AppContext& ctx = host.context();
    QMainWindow& pencere = host.hostWindow();
    // The model is looked up by name on the main window, so a second call reuses it and both pages
    // always share one instance.
    auto* veri = pencere.findChild<db::RowSetModel*>(QStringLiteral("qryBABS"));
    if (!veri) {
        veri = new db::RowSetModel(&pencere);
        veri->setObjectName(QStringLiteral("qryBABS"));
    }
    // A null sub-tab skips its page. A tab that already holds a BaBsSayfasi is left alone, so
    // calling again adds nothing.
    if (QWidget* sekme = shell::altSayfa(host, QStringLiteral("tabFinans"), QStringLiteral("pgcFinans"),
                                         QStringLiteral("tabBABS"), QStringLiteral("BA / BS"));
        sekme && !sekme->findChild<BaBsSayfasi*>())
        yerlestir(sekme, new BaBsSayfasi(ctx, *veri, false, sekme));
    if (QWidget* sekme = shell::altSayfa(host, QStringLiteral("tabSatisDestek"), QStringLiteral("pgcSatisDestek"),
                                         QStringLiteral("tabBABSTum"), QStringLiteral("BA - BS"));
        sekme && !sekme->findChild<BaBsSayfasi*>())
        yerlestir(sekme, new BaBsSayfasi(ctx, *veri, true, sekme));
}

}  // namespace finance
