/*
 * Groups stock cards as equivalents by writing one shared MUADILID to TB_STOKSABIT, and takes
 * cards out of a group by writing 0. muadilYap reserves the next id under a locking MAX query
 * inside a transaction, then updates each selected code; muadildenCikar does the same updates with
 * 0. The dialog searches through ap_HizliStok by text, brand and equivalence id, and its context
 * menu applies these two functions to the selected rows, then searches again. The columns are
 * built once on the first show and refitted to the viewport on every show, search and resize.
 */
#include "catalogue/TfrmStokMuadil.h"

#include "catalogue/AramaFiltreleri.h"
#include "catalogue/StokIkonlari.h"
#include "catalogue/StokSunum.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/db/Transaction.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalogue {

namespace {

// Sends one UPDATE per code on the caller's connection, so every update belongs to the caller's
// transaction. For id 0 the statement has no MUID parameter.
void idYaz(db::Connection& connection, const QStringList& kodlar, int id)
{
    for (const QString& kod : kodlar) {
        db::Query q(connection, id == 0 ? QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD")
                                        : QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD"));
        if (id != 0)
            q.bindInt(QStringLiteral("MUID"), id);
        q.bindText(QStringLiteral("KOD"), kod);
        q.exec();
    }
}

}  // namespace

int muadilYap(db::Connection& connection, const QStringList& stokKodlari)
{
    db::Transaction t(connection);
    // UPDLOCK and HOLDLOCK keep the read range locked until commit, so two concurrent calls cannot
    // both take the same next id. Example: with a highest MUADILID of 7, the new group gets 8.
    const db::RowSet rows =
        db::Query(connection, QStringLiteral("SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)")).open();
    int id = rows.isEmpty() || rows.value(0, 0).isNull() ? 0 : rows.value(0, 0).toInt();
    // Every card at 0 (or none at all): the first group is 1.
    if (id < 1)
        id = 1;
    idYaz(connection, stokKodlari, id);
    t.commit();
    // The id returned is the one written to every selected code.
    return id;
}

void muadildenCikar(db::Connection& connection, const QStringList& stokKodlari)
{
    db::Transaction t(connection);
    idYaz(connection, stokKodlari, 0);
    t.commit();
}

TfrmStokMuadil::TfrmStokMuadil(shell::AppContext& context, QWidget* parent) : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    resize(1360, 700);

    m_hizliArama = new QLineEdit(this);
    m_hizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    m_marka = new QComboBox(this);
    m_marka->setObjectName(QStringLiteral("cmbMarka"));
    m_marka->setMinimumWidth(160);
    auto* bul = new QPushButton(QStringLiteral("Bul"), this);
    bul->setObjectName(QStringLiteral("btnBul"));
    m_muadilId = new QLineEdit(this);
    m_muadilId->setObjectName(QStringLiteral("edtMuadilId"));
    m_muadilId->setMaximumWidth(90);
    connect(bul, &QPushButton::clicked, this, &TfrmStokMuadil::ara);
    connect(m_hizliArama, &QLineEdit::returnPressed, this, &TfrmStokMuadil::ara);
    connect(m_muadilId, &QLineEdit::returnPressed, this, &TfrmStokMuadil::ara);

    auto* filtre = new QHBoxLayout;
    filtre->addWidget(new QLabel(QStringLiteral("Hızlı Arama"), this));
    filtre->addWidget(m_hizliArama, 1);
    filtre->addWidget(new QLabel(QStringLiteral("Marka"), this));
    filtre->addWidget(m_marka);
    filtre->addWidget(bul);
    filtre->addSpacing(16);
    filtre->addWidget(new QLabel(QStringLiteral("Muadil id"), this));
    filtre->addWidget(m_muadilId);

    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdStokMuadil"));
    m_grid->setSourceModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setAutoRowHeight(false);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmStokMuadil"));
    QAction* yap = m_menu->addAction(QStringLiteral("Seçilenleri Muadil yap"));
    yap->setObjectName(QStringLiteral("mmMuadilYap"));
    connect(yap, &QAction::triggered, this, &TfrmStokMuadil::seciliMuadilYap);
    QAction* cikar = m_menu->addAction(QStringLiteral("Seçilenleri Muadilden Çıkar"));
    cikar->setObjectName(QStringLiteral("mmMuadildenCikar"));
    connect(cikar, &QAction::triggered, this, &TfrmStokMuadil::seciliMuadildenCikar);
    // The export action works on this grid, and the menu owns it.
    m_menu->addAction(shell::makeExcelExportAction(m_ctx.dialogs, *m_grid, m_menu));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is in viewport coordinates, so it is mapped to global coordinates before
    // the menu pops up.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });

    auto* l = new QVBoxLayout(this);
    l->addLayout(filtre);
    l->addWidget(m_grid, 1);
}

TfrmStokMuadil::~TfrmStokMuadil() = default;

// The returned pointer is only used at once, before the next push_back, which could move the
// vector's elements.
void TfrmStokMuadil::sutunlariKur()
{
    std::vector<grid::GridColumn> cols;
    const auto sutun = [&cols](const char* alan, const QString& baslik, int en, const QString& bicim = QString()) {
        grid::GridColumn c = grid::textColumn(alan, baslik, en, bicim);
        cols.push_back(c);
        return &cols.back();
    };
    grid::GridColumn resim;
    resim.name = QStringLiteral("colResim");
    resim.field = QStringLiteral("IMG");
    resim.caption = QStringLiteral("Resim");
    resim.kind = grid::CellKind::Icon;
    resim.width = 40;
    // Only IMG == 1 shows the picture icon; other values give an empty cell.
    resim.icon = [](const grid::GridRow& r) {
        return r.integer(QStringLiteral("IMG")) == 1 ? resimIkonu() : QIcon();
    };
    cols.push_back(resim);
    // The code column's footer counts the rows.
    sutun("STOK_KODU", QStringLiteral("Stok Kodu"), 120)->footer = grid::FooterKind::Count;
    sutun("STOK_ADI", QStringLiteral("Stok Adı"), 400);
    sutun("URETICI_KODU", QStringLiteral("Üretici Kodu"), 80);
    sutun("STOK_BAKIYE", QStringLiteral("Stok Bakiye"), 80, kMiktarFormati);
    sutun("SATIS1", QStringLiteral("Satış Fiyat1"), 100, kFiyatFormati);
    sutun("MUADIL_KOD", QStringLiteral("Muadil ID"), 80);
    sutun("MARKA", QStringLiteral("Marka"), 80);
    sutun("GRUP_KODU", QStringLiteral("Grup Kodu"), 60);
    // Adds KOD_1 to KOD_5, then KULL1S to KULL8S, each 60 wide.
    for (int i = 1; i <= 5; ++i)
        sutun(QStringLiteral("KOD_%1").arg(i).toLatin1().constData(), QStringLiteral("Kod %1").arg(i), 60);
    for (int i = 1; i <= 8; ++i)
        sutun(QStringLiteral("KULL%1S").arg(i).toLatin1().constData(), QStringLiteral("Kull%1s").arg(i), 60);
    m_grid->setColumns(cols);
}

void TfrmStokMuadil::FormShow()
{
    // showEvent calls this on every show, but the columns, the brand list and the first search are
    // only set up once.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    sutunlariKur();
    tedarikcileriYukle(*m_ctx.company, *m_marka);
    ara();
}

void TfrmStokMuadil::ara()
{
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"));
    q.bindText(QStringLiteral("METIN"), m_hizliArama->text());
    // Item 0 of the brand box counts as no brand filter and is sent as an empty string.
    q.bindText(QStringLiteral("MARKA"), m_marka->currentIndex() > 0 ? m_marka->currentText() : QString());
    // The id box's text goes to the procedure as it is, as text.
    q.bindText(QStringLiteral("MUADILID"), m_muadilId->text());
    m_model->setRowSet(q.open());
    sutunlariSigdir();
}

QStringList TfrmStokMuadil::seciliKodlar() const
{
    // selectedRows gives grid rows. Sorting keeps the codes in the order shown, and sourceRow maps
    // each one to its row in the model's row set.
    QList<int> satirlar;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    QStringList kodlar;
    const db::RowSet& rows = m_model->rowSet();
    for (int r : satirlar)
        kodlar << rows.text(m_grid->gridModel().sourceRow(r), QStringLiteral("STOK_KODU"));
    return kodlar;
}

void TfrmStokMuadil::seciliMuadilYap()
{
    const QStringList kodlar = seciliKodlar();
    // An empty selection, or a declined confirmation, changes nothing.
    if (kodlar.isEmpty() || !m_ctx.dialogs.confirm(QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz")))
        return;
    muadilYap(*m_ctx.company, kodlar);
    m_ctx.dialogs.message(QStringLiteral("Seçilen stoklar muadil yapıldı.."), shell::MessageKind::Positive);
    ara();
}

void TfrmStokMuadil::seciliMuadildenCikar()
{
    const QStringList kodlar = seciliKodlar();
    if (kodlar.isEmpty()
        || !m_ctx.dialogs.confirm(QStringLiteral("Seçili stoklar muadillikten çıkarılacak eminmisiniz")))
        return;
    muadildenCikar(*m_ctx.company, kodlar);
    m_ctx.dialogs.message(QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."), shell::MessageKind::Positive);
    ara();
}

// Example with all columns visible: the widths add up to 1820, so on a 910-pixel viewport Stok
// Adı's 400 becomes 200, each 60 becomes 30, and the icon column's 40 becomes 20, raised to the
// 24-pixel minimum.
void TfrmStokMuadil::sutunlariSigdir()
{
    // The columns share the grid's width in the proportions of their widths.
    const auto& cols = m_grid->gridModel().columns();
    int toplam = 0;
    for (const grid::GridColumn& c : cols)
        toplam += c.visible ? c.width : 0;
    const int en = m_grid->viewport()->width();
    // A zero total, or a viewport not laid out yet, skips the fit, which also avoids dividing by
    // zero.
    if (toplam <= 0 || en <= 0)
        return;
    // A stock code is never cut: its column keeps what its longest code needs.
    const int kodKolonu = m_grid->columnOf(QStringLiteral("STOK_KODU"));
    for (int i = 0; i < int(cols.size()); ++i)
        if (cols[size_t(i)].visible)
            m_grid->setColumnWidth(i, std::max(24, cols[size_t(i)].width * en / toplam));
    if (kodKolonu >= 0) {
        int gereken = 0;
        const db::RowSet& rows = m_model->rowSet();
        for (int r = 0; r < rows.rowCount(); ++r)
            gereken = std::max(gereken, m_grid->fontMetrics().horizontalAdvance(rows.text(r, QStringLiteral("STOK_KODU"))));
        // The longest code's text width plus 12 pixels of padding wins over the proportional
        // width, never the other way round.
        m_grid->setColumnWidth(kodKolonu, std::max(m_grid->columnWidth(kodKolonu), gereken + 12));
    }
}

void TfrmStokMuadil::showEvent(QShowEvent* event)
{
    // FormShow runs before the base show handling so the columns and data exist by then. The fit
    // after it uses the width the viewport has once the dialog is shown.
    FormShow();
    QDialog::showEvent(event);
    sutunlariSigdir();
}

void TfrmStokMuadil::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the viewport has its new size when the columns are refitted.
    QDialog::resizeEvent(event);
    sutunlariSigdir();
}

}  // namespace catalogue
