/*
 * Builds the loyalty-points tab of the finance page. A grid is fed by the procedure ap_Puan for
 * the logged-in user's customer code, with a summed points column. The placement code adds the tab
 * under tabFinans. The tab's visibility follows PuanUygulamasi: it is applied once at placement
 * and again each time the finance page receives a Show event, through an event filter owned by the
 * points page.
 */
#include "finance/PuanSayfasi.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QEvent>
#include <functional>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace finance {

namespace {

// Settles the tab's visibility each time the finance page is shown: the
// settings that switch it are read after the pages are placed.
class GorunurlukIzleyici : public QObject {
public:
    GorunurlukIzleyici(QObject* parent, std::function<void()> uygula) : QObject(parent), m_uygula(std::move(uygula)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show) m_uygula();
        // Returning false lets the Show event go on to the finance page; the filter only observes
        // it.
        return false;
    }

private:
    std::function<void()> m_uygula;
};

}  // namespace

PuanSayfasi::PuanSayfasi(shell::AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlPuan"));
    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdPuan"));
    std::vector<grid::GridColumn> sutunlar{
        grid::textColumn("TARIH", QStringLiteral("Tarih"), 100),
        grid::textColumn("BELGE_NO", QStringLiteral("Belge No"), 150),
        grid::textColumn("ACIKLAMA", QStringLiteral("Açıklama"), 360),
        grid::textColumn("PUAN", QStringLiteral("Puan"), 140, QStringLiteral("###,##0.00")),
    };
    // The fourth column, PUAN, is summed in the footer and printed with the word "Toplam" before
    // the number.
    sutunlar[3].footer = grid::FooterKind::Sum;
    sutunlar[3].footerFormat = QStringLiteral("'Toplam '###,##0.00");
    // Sorting is off on every column.
    for (auto& s : sutunlar) s.sortable = false;
    m_grid->setColumns(std::move(sutunlar));
    m_grid->setSourceModel(m_model);

    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("BtnPuan"));
    connect(getir, &QPushButton::clicked, this, &PuanSayfasi::BtnPuanClick);
    auto* ust = new QHBoxLayout;
    ust->addWidget(getir);
    ust->addStretch();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(ust);
    l->addWidget(m_grid, 1);
}

void PuanSayfasi::BtnPuanClick()
{
    // Without a company connection or a user, the button does nothing and the grid keeps its rows.
    if (!m_ctx.company || !m_ctx.user) return;
    // Emptying the grid first means that if the query throws, the grid is left empty rather than
    // showing the previous rows.
    m_model->setRowSet(db::RowSet());
    m_model->setRowSet(db::Query(*m_ctx.company, QStringLiteral("EXEC ap_Puan :CARIKOD"))
                           .bindText(QStringLiteral("CARIKOD"), m_ctx.user->CariKodu)
                           .open());
}

PuanSayfasi* PuanSayfasi::yerlestir(shell::PageHost& host)
{
    QWidget* sekme = shell::altSayfa(host, QStringLiteral("tabFinans"), QStringLiteral("pgcFinans"),
                                     QStringLiteral("tabPuan"), QStringLiteral("Kazanılan Puanlar"));
    QTabWidget* pgc = shell::altSayfaKontrolu(host, QStringLiteral("tabFinans"), QStringLiteral("pgcFinans"));
    QWidget* finans = host.page(QStringLiteral("tabFinans"));
    // If the tab, its tab control or the finance page is missing, placement stops and returns
    // nullptr.
    if (!sekme || !pgc || !finans) return nullptr;
    // A second placement returns the existing page, so the event filter below is installed only
    // once.
    if (auto* mevcut = sekme->findChild<PuanSayfasi*>()) return mevcut;
    shell::AppContext& ctx = host.context();
    auto* sayfa = new PuanSayfasi(ctx, sekme);
    auto* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);

    // The guarded pointers make the visibility step do nothing once the tab control or the tab has
    // been destroyed.
    QPointer<QTabWidget> sayfalar = pgc;
    QPointer<QWidget> tab = sekme;
    auto uygula = [&ctx, sayfalar, tab] {
        // The tab is shown only when properties are loaded and PuanUygulamasi is on; without
        // properties it is hidden.
        if (sayfalar && tab)
            sayfalar->setTabVisible(sayfalar->indexOf(tab), ctx.properties && ctx.properties->PuanUygulamasi);
    };
    uygula();
    // The filter is parented to the points page, so it is destroyed along with that page.
    finans->installEventFilter(new GorunurlukIzleyici(sayfa, uygula));
    return sayfa;
}

}  // namespace finance
