/*
 * Shows the distributor's bank accounts from ap_BankaBilgileri in a grid backed by a model that
 * the page owns. Each non-spontaneous show reloads the rows. yerlestir places a single page on the
 * tabBankaHesaplari sub-tab of the finance page and returns the existing page when there is one.
 */
#include "finance/BankaHesaplari.h"

#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/PageHost.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace finance {

BankaHesaplariSayfasi::BankaHesaplariSayfasi(shell::AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlBankaHesaplari"));
    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdBankaHesaplari"));
    std::vector<grid::GridColumn> sutunlar{
        grid::textColumn("banka_adi", QStringLiteral("Banka Adı"), 220),
        grid::textColumn("subesi", QStringLiteral("Şubesi"), 200),
        grid::textColumn("hesap_no", QStringLiteral("Hesap No"), 110),
        grid::textColumn("iban_no", QStringLiteral("IBAN No"), 260),
        grid::textColumn("aciklama", QStringLiteral("Açıklama"), 300),
    };
    // Column sorting is off, so the rows stay in the procedure's order.
    for (auto& s : sutunlar) s.sortable = false;
    m_grid->setColumns(std::move(sutunlar));
    m_grid->setSourceModel(m_model);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_grid);
}

void BankaHesaplariSayfasi::tabBankaHesaplariShow()
{
    // Without a company connection nothing is queried, and the previously loaded rows stay.
    if (!m_ctx.company) return;
    m_model->setRowSet(db::RowSet());
    m_model->setRowSet(db::Query(*m_ctx.company, QStringLiteral("EXEC ap_BankaBilgileri")).open());
}

void BankaHesaplariSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Tab switches and other internal shows reload. Window-system shows, such as restoring the
    // main window, do not.
    if (!event->spontaneous()) tabBankaHesaplariShow();
}

BankaHesaplariSayfasi* BankaHesaplariSayfasi::yerlestir(shell::PageHost& host)
{
    QWidget* sekme = shell::altSayfa(host, QStringLiteral("tabFinans"), QStringLiteral("pgcFinans"),
                                     QStringLiteral("tabBankaHesaplari"), QStringLiteral("Banka Hesapları"));
    if (!sekme) return nullptr;
    // An existing page on the tab is returned as it is, so repeat calls neither duplicate it nor
    // reload it.
    if (auto* mevcut = sekme->findChild<BankaHesaplariSayfasi*>()) return mevcut;
    auto* sayfa = new BankaHesaplariSayfasi(host.context(), sekme);
    // If the tab has no layout, it gets a vertical one. Margins are zeroed so the page fills the
    // tab.
    auto* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);
    return sayfa;
}

}  // namespace finance
