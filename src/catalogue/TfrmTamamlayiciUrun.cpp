/*
 * Shows the complementary groups a stock code belongs to in a small tool window. When a group is
 * activated, its member codes are passed to the Ara callback as a quoted, comma-separated list in
 * parentheses, and the window closes. FormShow must run after stok_kodu is set. It reads the
 * groups into m_gruplar, which feeds the grid model and is the row set grupSec reads by row.
 * tamamlayiciListesi builds the list text.
 */
#include "catalogue/TfrmTamamlayiciUrun.h"

#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/SearchText.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace catalogue {

namespace {

const char* const kGrupSorgusu = "select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu";
const char* const kUyeSorgusu = "select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id";

}  // namespace

QString tamamlayiciListesi(const QStringList& kodlar)
{
    // Each code is turned into search text, its single quotes are doubled and it is wrapped in
    // quotes. Codes whose search text is A and B'C give " ('A','B''C')"; an empty list gives "
    // ()".
    QStringList quoted;
    quoted.reserve(kodlar.size());
    for (const QString& kod : kodlar) {
        QString erp = shell::toSearchText(kod);
        erp.replace(QLatin1Char('\''), QLatin1String("''"));
        quoted << QLatin1Char('\'') + erp + QLatin1Char('\'');
    }
    return QStringLiteral(" (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(db::Connection& company, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_company(company)
{
    setObjectName(QStringLiteral("frmTamamlayiciUrun"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürünler"));
    setFixedSize(256, 278);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new db::RowSetModel(this);
    m_liste = new grid::DataGrid(this);
    m_liste->setObjectName(QStringLiteral("grdTamamlayiciUrun"));
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->verticalHeader()->hide();
    // The id column stays in the grid but hidden; only the group name shows.
    grid::GridColumn id = grid::textColumn("tamamlayici_id", QStringLiteral("tamamlayici_id"), 40);
    id.visible = false;
    m_liste->setColumns({grid::textColumn("aciklama", QStringLiteral("Tamamlayıcı Ürün"), 200), id});
    m_liste->setSourceModel(m_model);
    layout->addWidget(m_liste);
    // The activated row is passed to grupSec, which reads that row of m_gruplar.
    connect(m_liste, &grid::DataGrid::rowActivated, this, [this](int satir, const QString&) { grupSec(satir); });
}

TfrmTamamlayiciUrun::~TfrmTamamlayiciUrun() = default;

void TfrmTamamlayiciUrun::FormShow()
{
    m_gruplar = db::Query(m_company, QLatin1String(kGrupSorgusu)).bindText(QStringLiteral("stok_kodu"), stok_kodu).open();
    m_model->setRowSet(m_gruplar);
    // When any group is found, the first one is made current.
    if (!m_gruplar.isEmpty())
        m_liste->setCurrentIndex(m_liste->model()->index(0, 0));
}

bool TfrmTamamlayiciUrun::grupSec(int satir)
{
    // A row outside m_gruplar returns false, and nothing is searched.
    if (satir < 0 || satir >= m_gruplar.rowCount())
        return false;
    const db::RowSet uyeler = db::Query(m_company, QLatin1String(kUyeSorgusu))
                                  .bindInt(QStringLiteral("id"), m_gruplar.toInt(satir, QStringLiteral("tamamlayici_id")))
                                  .open();
    // A group without members returns false; the window stays open and Ara is not called.
    if (uyeler.isEmpty())
        return false;
    QStringList kodlar;
    for (int i = 0; i < uyeler.rowCount(); ++i)
        kodlar << uyeler.text(i, QStringLiteral("stok_kodu"));
    // Ara may be unset; the window is accepted either way once the group has members.
    if (Ara)
        Ara(tamamlayiciListesi(kodlar));
    accept();
    return true;
}

}  // namespace catalogue
