/*
 * Implements the arrivals dialog and the model behind its grid. TakipModeli leaves the loaded rows
 * untouched and keeps ticks made in the grid in m_onay, on top of the "onay" column, while
 * m_yazilacak notes every changed row. data() answers the held tick, and yazilacaklar() turns the
 * noted rows into row -> 1/0 pairs. The dialog posts those pairs to tb_stoktakiplistesi whenever
 * the focus leaves an "onay" cell and once more after "Sepete Ekle". yazildi() then empties the
 * noted set, so each post covers only the changes made since the one before.
 */
#include "orders/TfrmTakipListesi.h"

#include "catalogue/StokSunum.h"
#include "data/ProgramUser.h"
#include "orders/basket/SepetSatiri.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {
// kOnay is both the tick field of the loaded rows and the key of the grid's tick column; kAnahtar
// is the field holding the watch entry's key.
const QString kOnay = QStringLiteral("onay");
const QString kAnahtar = QStringLiteral("inckeyno");
// Display format the grid uses for the quantity column.
const QString kFiyat = QStringLiteral(",0.00;-,0.00");
}  // namespace

// ---------------------------------------------------------------- model

void TakipModeli::yukle(db::RowSet rows)
{
    // Both holders are keyed by row number, so they are emptied before new rows arrive; otherwise
    // old ticks would land on different entries.
    m_onay.clear();
    m_yazilacak.clear();
    setRowSet(std::move(rows));
}

// A negative answer means the rows have no tick field, and onayli then reports unticked for every
// row it holds no tick for.
int TakipModeli::onayKolonu() const
{
    return rowSet().columnIndex(kOnay);
}

bool TakipModeli::onayli(int satir) const
{
    // A held tick wins over the loaded value. For example, a row loaded with onay=1 and then
    // unticked in the grid answers false until the next yukle.
    auto it = m_onay.constFind(satir);
    if (it != m_onay.constEnd())
        return it.value() != 0;
    return onayKolonu() >= 0 && rowSet().toInt(satir, kOnay) != 0;
}

int TakipModeli::anahtar(int satir) const
{
    return rowSet().toInt(satir, kAnahtar);
}

// Each noted row takes its current tick, so a row ticked and then unticked again is posted as 0
// rather than skipped.
QHash<int, int> TakipModeli::yazilacaklar() const
{
    QHash<int, int> out;
    for (int satir : m_yazilacak)
        out.insert(satir, onayli(satir) ? 1 : 0);
    return out;
}

QVariant TakipModeli::data(const QModelIndex& index, int role) const
{
    // Only the display and edit roles of the tick column are overlaid; every other role and column
    // comes straight from the base model.
    if (index.isValid() && index.column() == onayKolonu() && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        auto it = m_onay.constFind(index.row());
        if (it != m_onay.constEnd())
            return it.value();
    }
    return db::RowSetModel::data(index, role);
}

bool TakipModeli::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Any role, column or row other than an edit of an existing tick is refused. Any non-zero
    // value is stored as 1.
    if (!index.isValid() || role != Qt::EditRole || index.column() != onayKolonu() || index.row() >= rowCount())
        return false;
    m_onay.insert(index.row(), value.toInt() != 0 ? 1 : 0);
    m_yazilacak.insert(index.row());
    // Lets the grid redraw the cell, which data() now answers from m_onay.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

// ---------------------------------------------------------------- window

TfrmTakipListesi::TfrmTakipListesi(shell::AppContext& context, db::RowSet gelenler, QWidget* parent)
    : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frmTakipListesi"));
    setWindowTitle(QStringLiteral("Takip Listesi Gelenler"));
    setModal(true);
    resize(846, 380);

    m_model = new TakipModeli(this);
    m_model->yukle(std::move(gelenler));
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdTakipListesi"));
    m_grid->setSourceModel(m_model);
    m_grid->setAutoRowHeight(false);
    // Runs after the model is attached, because the columns are set on the grid that shows it.
    gridKur();
    // A tick is posted to its entry once the focus moves on to another cell.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& simdiki, const QModelIndex& onceki) {
                // onceki is invalid on the first focus, so nothing is posted then. The column is
                // compared by its grid key, not by its position.
                if (onceki.isValid() && simdiki != onceki && m_grid->columnKey(onceki.column()) == kOnay)
                    onaylariYaz();
            });

    auto* ekle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    ekle->setObjectName(QStringLiteral("btnSepeteEkle"));
    connect(ekle, &QPushButton::clicked, this, &TfrmTakipListesi::btnSepeteEkleClick);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(ekle);
    dugmeler->addWidget(vazgec);

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_grid, 1);
    l->addLayout(dugmeler);

    // Centres the dialog on the parent's top-level frame. Without a parent, the dialog keeps its
    // default position.
    if (parent) {
        const QRect g = parent->window()->frameGeometry();
        move(g.center() - QPoint(width() / 2, height() / 2));
    }
}

TfrmTakipListesi::~TfrmTakipListesi() = default;

// One statement given in two parts; the second part restricts it to the customer bound as
// :cari_kodu and to the listed stock states.
QStringList TfrmTakipListesi::gelenlerKomutu()
{
    return {QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU "
                           "from tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "),
            QStringLiteral("  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')")};
}

db::RowSet TfrmTakipListesi::gelenler(db::Connection& connection, const QString& cariKodu)
{
    db::Query q(connection, gelenlerKomutu());
    q.bindText(QStringLiteral("cari_kodu"), cariKodu);
    return q.open();
}

void TfrmTakipListesi::gridKur()
{
    // Without loaded properties, the status column and the colours use default presentation
    // settings.
    catalogue::StokSunum sunum(m_ctx, m_ctx.properties ? catalogue::StokSunum::ayarlar(*m_ctx.properties)
                                                         : catalogue::StokSunum::Ayarlar{});
    std::vector<grid::GridColumn> cols;
    cols.push_back(grid::textColumn("stok_kodu", QStringLiteral("Stok Kodu"), 110));
    cols.push_back(grid::textColumn("stok_Adi", QStringLiteral("Stok Adı"), 260));
    cols.push_back(grid::textColumn("MARKA", QStringLiteral("Marka"), 90));
    cols.push_back(grid::textColumn("URETICI_KODU", QStringLiteral("Üretici Kodu"), 110));
    cols.push_back(grid::textColumn("miktar", QStringLiteral("Miktar"), 70, kFiyat));
    // StokSunum builds the status column; its caption and width are then replaced, and it is
    // forced visible.
    grid::GridColumn durum = sunum.stokDurumSutunu(0, QStringLiteral("stok_durum"));
    durum.caption = QStringLiteral("Stok Durumu");
    durum.width = 80;
    durum.visible = true;
    cols.push_back(durum);
    // A checkable Check column, so clicks in it reach TakipModeli::setData.
    grid::GridColumn onay;
    onay.name = kOnay;
    onay.field = kOnay;
    onay.caption = QStringLiteral("Onay");
    onay.kind = grid::CellKind::Check;
    onay.checkable = true;
    onay.width = 50;
    cols.push_back(onay);
    m_grid->setColumns(cols);
    m_grid->setColours(sunum.ayarlar().renkler);
}

void TfrmTakipListesi::setOnay(int satir, bool onay)
{
    // Goes through setData exactly as a click does, so the row is noted for the next post; nothing
    // is written to the database here.
    m_model->setData(m_model->index(satir, m_model->onayKolonu()), onay ? 1 : 0, Qt::EditRole);
}

void TfrmTakipListesi::onaylariYaz()
{
    // Takes a snapshot of the changes first; each changed row then gets its own UPDATE by its
    // entry key.
    const QHash<int, int> degisen = m_model->yazilacaklar();
    for (auto it = degisen.constBegin(); it != degisen.constEnd(); ++it) {
        db::Query q(*m_ctx.company, QStringLiteral("UPDATE tb_stoktakiplistesi SET onay=:onay WHERE INCKEYNO=:KEY"));
        q.bindInt(QStringLiteral("onay"), it.value());
        q.bindInt(QStringLiteral("KEY"), m_model->anahtar(it.key()));
        q.exec();
    }
    // Only the noted rows are cleared. m_onay stays, so the grid keeps showing the ticks that were
    // just posted.
    m_model->yazildi();
}

bool TfrmTakipListesi::btnSepeteEkleClick()
{
    // Uses onayli, so ticks not yet posted count as well.
    QList<int> secili;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->onayli(r))
            secili << r;
    if (secili.isEmpty()) {
        m_ctx.dialogs.message(QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."),
                              shell::MessageKind::Attention);
        return false;
    }

    // Expects a logged-in user and an open company connection; both pointers are dereferenced
    // without a check.
    const data::TProgramUser& user = *m_ctx.user;
    db::Connection& db = *m_ctx.company;
    // Every moved row is a new basket line and no longer watched, or nothing
    // happened at all: an entry left behind would come back next hour and be
    // added a second time.
    db::Transaction islem(db);
    const db::RowSet& rows = m_model->rowSet();
    // For each ticked row: a basket line is made from the customer, the stock code and the watched
    // quantity, and then the watch entry is deleted by its key.
    for (int r : secili) {
        SepetSatiri satir;
        satir.cariKodu = user.CariKodu;
        satir.stokKodu = rows.text(r, QStringLiteral("stok_kodu"));
        satir.miktar = rows.toDouble(r, QStringLiteral("miktar"));
        sepeteEkle(db, user, satir);
        db::Query sil(db, QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"));
        sil.bindInt(QStringLiteral("KEY"), m_model->anahtar(r));
        sil.exec();
    }
    islem.commit();
    // Unticks of the rows that stay are kept with their entries.
    onaylariYaz();

    m_ctx.dialogs.message(QStringLiteral("Takip listesindeki ürünler sepete eklendi..."), shell::MessageKind::Positive);
    // Closes the dialog as accepted once the message has been shown.
    accept();
    return true;
}

}  // namespace orders
