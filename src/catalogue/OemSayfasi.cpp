/*
 * Shows the OEM numbers of the search result's current product: two bold labels with its code and
 * name, a list of OEM rows, and a read-only text box with the selected row's BILGI. At each show,
 * yenile reads the search page's result and current row, queries ap_GetStokOEM for that code and
 * selects the first row. The current-row handler and memoyuGuncelle keep the text box in step with
 * the list. Return or Enter in the list passes the shown code to the search page's SiparisEkle
 * hook.
 */
#include "catalogue/OemSayfasi.h"

#include "catalogue/AramaSayfasi.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/SearchText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace catalogue {

OemSayfasi::OemSayfasi(shell::AppContext& context, AramaSayfasi& arama, QWidget* parent)
    : QWidget(parent)
    , m_ctx(context)
    , m_arama(arama)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Makes one framed, bold, mouse-selectable label and adds it to the vertical layout in call
    // order, so the code line sits above the name line.
    const auto panel = [this, layout](const char* ad) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(ad));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumHeight(26);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        layout->addWidget(l);
        return l;
    };
    m_kod = panel("pnlOemStokKodu");
    m_ad = panel("pnlOemStokAdi");

    auto* satir = new QHBoxLayout;
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("mmOemNumaralari"));
    m_memo->setReadOnly(true);
    // Both widgets get stretch 1, so the text box and the list share the row's width equally.
    satir->addWidget(m_memo, 1);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdOemNumaralari"));
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    m_grid->setColumns({grid::textColumn("BILGI", QStringLiteral("Oem Numaraları"), 240)});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter sees the list's key presses before the list does, which lets Return and Enter be
    // taken over.
    m_grid->installEventFilter(this);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { memoyuGuncelle(); });
    satir->addWidget(m_grid, 1);
    layout->addLayout(satir, 1);
}

OemSayfasi::~OemSayfasi() = default;

QString OemSayfasi::stokKodu() const
{
    // The code is read from the label, so it is the product yenile last loaded, even if the search
    // grid's row has moved since then.
    return m_kod->text();
}

QString OemSayfasi::stokAdi() const
{
    return m_ad->text();
}

void OemSayfasi::yenile()
{
    const db::RowSet& sonuc = m_arama.sonuc();
    // With no search grid the row is -1, which leads into the clearing branch below.
    const int satir = m_arama.grid() ? m_arama.grid()->currentSourceRow() : -1;
    // Cleared first so that any failed check leaves the list empty rather than showing the
    // previous product's numbers.
    m_oemler = db::RowSet();
    // An empty result, no current row, a row beyond the result or no open connection all empty
    // both labels.
    if (sonuc.isEmpty() || satir < 0 || satir >= sonuc.rowCount() || !m_ctx.company || !m_ctx.company->isOpen()) {
        m_kod->clear();
        m_ad->clear();
    } else {
        const QString kod = sonuc.text(satir, QStringLiteral("stok_kodu"));
        m_kod->setText(kod);
        m_ad->setText(sonuc.text(satir, QStringLiteral("stok_adi")));
        m_oemler = db::Query(*m_ctx.company, QStringLiteral("exec ap_GetStokOEM :STOKKODU"))
                       .bindText(QStringLiteral("STOKKODU"), shell::toSearchText(kod))
                       .open();
    }
    m_model->setRowSet(m_oemler);
    if (!m_oemler.isEmpty())
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    // Called directly because an empty list produces no current-row change, yet the text box must
    // still be emptied.
    memoyuGuncelle();
}

void OemSayfasi::memoyuGuncelle()
{
    const int satir = m_grid->currentSourceRow();
    // A row that is out of range, such as -1 when there is no current row, gives empty text.
    m_memo->setPlainText(satir >= 0 && satir < m_oemler.rowCount() ? m_oemler.text(satir, QStringLiteral("BILGI"))
                                                                    : QString());
}

void OemSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Refreshing on each show makes the page follow whichever row the search grid had when the
    // user switched to this tab.
    yenile();
}

bool OemSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QString kod = m_kod->text();
            // With no product shown or an unset hook nothing is opened, but the key is still
            // consumed.
            if (!kod.isEmpty() && m_arama.SiparisEkle)
                m_arama.SiparisEkle(kod, QStringLiteral("liste"));
            // Returning true swallows Return and Enter in every case, so the list itself never
            // handles them.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace catalogue
