/*
 * Shows the catalogue list in a grid beside an embedded browser in a splitter, and opens a
 * catalogue's address when its row is activated. Each show reads the list again through
 * ap_KatalogListesi into m_kataloglar. That row set backs the grid model and is also what
 * katalogAc indexes by source row. The address column stays hidden and is read only from the row
 * set.
 */
#include "catalogue/KatalogSayfasi.h"

#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/web/Tarayici.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

#include <QHBoxLayout>
#include <QSplitter>

namespace catalogue {

KatalogSayfasi::KatalogSayfasi(shell::AppContext& context, QWidget* parent) : QWidget(parent), m_ctx(context)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bolme = new QSplitter(this);
    m_grid = new grid::DataGrid(bolme);
    m_grid->setObjectName(QStringLiteral("grdKataloglar"));
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    // The hidden address column has width 0; its field name must match the "katalogadres" field
    // read in katalogAc.
    grid::GridColumn adres = grid::textColumn("katalogadres", QStringLiteral("katalogadres"), 0);
    adres.visible = false;
    m_grid->setColumns({grid::textColumn("katalogisim", QStringLiteral("Katalog Adresleri"), 240), adres});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int satir) { katalogAc(satir); });
    m_tarayici = new web::Tarayici(bolme);
    m_tarayici->setObjectName(QStringLiteral("wbKatalog"));
    bolme->addWidget(m_grid);
    bolme->addWidget(m_tarayici);
    // Stretch factor 1 on the browser sends any extra width to it, while the grid keeps roughly
    // its starting 260.
    bolme->setStretchFactor(1, 1);
    bolme->setSizes({260, 900});
    layout->addWidget(bolme);
}

KatalogSayfasi::~KatalogSayfasi() = default;

void KatalogSayfasi::listeyiYukle()
{
    // With no open company, or before login, the list read earlier stays as it is, because
    // m_kataloglar is not cleared.
    if (!m_ctx.company || !m_ctx.company->isOpen() || !m_ctx.GirisYapildi)
        return;
    m_kataloglar = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_KatalogListesi")).open();
    m_model->setRowSet(m_kataloglar);
}

bool KatalogSayfasi::katalogAc(int satir)
{
    // An out-of-range row, including -1 for no row, answers false without a message.
    if (satir < 0 || satir >= m_kataloglar.rowCount())
        return false;
    // Trimmed so that spaces around a stored address do not make the web-address check fail.
    const QString adres = m_kataloglar.text(satir, QStringLiteral("katalogadres")).trimmed();
    // Only web addresses open: a file, script or data address stays out of
    // the embedded browser.
    if (!web::webAdresiMi(adres)) {
        m_ctx.dialogs.message(QStringLiteral("Geçersiz katalog adresi."), shell::MessageKind::Attention);
        return false;
    }
    m_tarayici->yukle(QUrl(adres));
    return true;
}

void KatalogSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Reading on every show rather than once means catalogues added since the last visit appear
    // when the page is shown again.
    listeyiYukle();
}

}  // namespace catalogue
