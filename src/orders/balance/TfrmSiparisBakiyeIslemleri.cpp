/*
 * Builds a modal dialog that copies the balance rows into a QTableWidget with read-only cells, one
 * editable note cell per row and one combo per row holding the operation key. m_satirlar keeps, in
 * table row order, each row's order number, stock code, remaining quantity and net amount.
 * satirlar() merges those values with each row's current combo data and note text, and both the
 * total label and kaydet work from that merged list. Any combo change or item edit recomputes the
 * label through secilenlerinTutari. kaydet commits a pending edit, checks with kaydetEngeli, asks
 * for confirmation and writes with bakiyeIslemleriniKaydet before accepting.
 */
#include "orders/balance/TfrmSiparisBakiyeIslemleri.h"

#include "catalogue/StokDurum.h"
#include "catalogue/StokIkonlari.h"
#include "orders/basket/SiparisHesap.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "data/ProgramUser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orders {

namespace {

// The enumerators are the table's column indexes. The header labels and the width array in the
// constructor follow the same order, so a new column belongs in all three, before kKolonSayisi.
enum Kolon {
    kTarih, kSiparisNo, kStokKodu, kStokAdi, kUreticiKodu, kMarka, kDurumu, kBakiye, kKalan, kIslem, kNetTutar,
    kAciklama, kKolonSayisi
};

// The note cell takes at most the column's length.
class AciklamaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The length limit is set only when the default editor is a QLineEdit; any other editor is
    // returned unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMaxLength(kAciklamaUzunlugu);
        return w;
    }
};

// Cells made here can be selected but not edited; the alignment defaults to left and vertically
// centred.
QTableWidgetItem* salt(const QString& metin, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(metin);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(hiza);
    return item;
}

}  // namespace

TfrmSiparisBakiyeIslemleri::TfrmSiparisBakiyeIslemleri(shell::AppContext& ctx, const db::RowSet& bakiyeler,
                                                       bool bakiyeGorunur, QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmSiparisBakiyeIslemleri"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    resize(1220, 560);
    auto* l = new QVBoxLayout(this);

    // The table is sized from the row set. A row set with no rows still builds the dialog with an
    // empty table.
    m_grid = new QTableWidget(bakiyeler.rowCount(), kKolonSayisi, this);
    m_grid->setObjectName(QStringLiteral("grdBakiyeIslem"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Sipariş No"),
                                       QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                       QStringLiteral("Üretici Kodu"), QStringLiteral("Marka"),
                                       QStringLiteral("Durumu"), QStringLiteral("Bakiye"),
                                       QStringLiteral("Kalan Miktar"), QStringLiteral("İşlem"),
                                       QStringLiteral("Net Tutar"), QStringLiteral("Açıklama")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers start editing only on items flagged editable, which are the note cells;
    // AnyKeyPressed lets typing alone open the editor.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setItemDelegateForColumn(kAciklama, new AciklamaDelegate(m_grid));
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->verticalHeader()->hide();
    // Widths are in Kolon order, one per column.
    const int genislik[kKolonSayisi] = {80, 120, 120, 240, 110, 90, 50, 60, 80, 100, 80, 260};
    for (int k = 0; k < kKolonSayisi; ++k)
        m_grid->setColumnWidth(k, genislik[k]);
    m_grid->setColumnHidden(kBakiye, !bakiyeGorunur);
    // Net Tutar is never shown; its value is still kept in m_satirlar.
    m_grid->setColumnHidden(kNetTutar, true);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < bakiyeler.rowCount(); ++r) {
        BakiyeIslemi s;
        s.siparisNo = bakiyeler.text(r, QStringLiteral("FISNO"));
        s.stokKodu = bakiyeler.text(r, QStringLiteral("stok_kodu"));
        s.kalanMiktar = bakiyeler.toDouble(r, QStringLiteral("KALANMIK"));
        s.netTutar = bakiyeler.toDouble(r, QStringLiteral("NETTUTAR"));
        // Pushed in row order, so index r of m_satirlar is table row r; satirlar() relies on this.
        m_satirlar.push_back(s);

        const QString durum = bakiyeler.text(r, QStringLiteral("STOK_DURUM"));
        m_grid->setItem(r, kTarih, salt(tarihMetni(bakiyeler.value(r, QStringLiteral("sthar_tarih")))));
        m_grid->setItem(r, kSiparisNo, salt(s.siparisNo));
        m_grid->setItem(r, kStokKodu, salt(s.stokKodu));
        m_grid->setItem(r, kStokAdi, salt(bakiyeler.text(r, QStringLiteral("stok_Adi"))));
        m_grid->setItem(r, kUreticiKodu, salt(bakiyeler.text(r, QStringLiteral("uretici_kodu"))));
        m_grid->setItem(r, kMarka, salt(bakiyeler.text(r, QStringLiteral("marka"))));
        // The status cell has no text; it shows the icon and a tooltip built from the same
        // STOK_DURUM value.
        QTableWidgetItem* durumHucresi = salt(QString(), Qt::AlignCenter);
        durumHucresi->setIcon(catalogue::stokDurumIkonu(durum));
        durumHucresi->setToolTip(catalogue::musteriStokDurumIpucu(catalogue::stokDurumu(durum), false));
        m_grid->setItem(r, kDurumu, durumHucresi);
        m_grid->setItem(r, kBakiye, salt(grid::formatNumber(bakiyeler.toDouble(r, QStringLiteral("STOK_BAKIYE")),
                                                            QStringLiteral(",0.;-,0.")), sag));
        m_grid->setItem(r, kKalan, salt(grid::formatNumber(s.kalanMiktar, QStringLiteral(",0.##;-,0.##")), sag));
        m_grid->setItem(r, kNetTutar, salt(grid::formatNumber(s.netTutar, QStringLiteral(",0.00;-,0.00")), sag));
        // The only editable item in a row; it starts empty.
        auto* aciklama = new QTableWidgetItem;
        aciklama->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        m_grid->setItem(r, kAciklama, aciklama);

        // The first entry has empty text and empty data and means "no operation"; setIslem falls
        // back to it.
        auto* islem = new QComboBox(m_grid);
        islem->setObjectName(QStringLiteral("cmbIslem"));
        islem->addItem(QString(), QString());
        islem->addItem(QStringLiteral("İptal Et"), kIslemIptal);
        islem->addItem(QStringLiteral("Sevk Et"), kIslemSevk);
        connect(islem, &QComboBox::currentIndexChanged, this, [this] { tutariGuncelle(); });
        m_grid->setCellWidget(r, kIslem, islem);
    }
    // Connected after the table is filled, so populating it does not recompute the total for every
    // cell; the single call at the end sets the first value.
    connect(m_grid, &QTableWidget::itemChanged, this, [this] { tutariGuncelle(); });
    l->addWidget(m_grid, 1);

    auto* alt = new QHBoxLayout;
    m_tutar = new QLabel(this);
    m_tutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    QFont kalin = m_tutar->font();
    kalin.setBold(true);
    m_tutar->setFont(kalin);
    alt->addWidget(m_tutar);
    alt->addStretch(1);
    m_kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    m_kaydet->setObjectName(QStringLiteral("btnKaydet"));
    m_iptal = new QPushButton(QStringLiteral("İptal"), this);
    m_iptal->setObjectName(QStringLiteral("btnIptal"));
    alt->addWidget(m_kaydet);
    alt->addWidget(m_iptal);
    l->addLayout(alt);
    connect(m_kaydet, &QPushButton::clicked, this, &TfrmSiparisBakiyeIslemleri::kaydet);
    connect(m_iptal, &QPushButton::clicked, this, &QDialog::reject);
    tutariGuncelle();
}

void TfrmSiparisBakiyeIslemleri::setIslem(int satir, const QString& islem)
{
    // findData gives -1 for an unknown key, and std::max turns that into index 0, the empty
    // choice. For example, "X" gives -1, so the combo selects index 0.
    auto* combo = qobject_cast<QComboBox*>(m_grid->cellWidget(satir, kIslem));
    if (combo)
        combo->setCurrentIndex(std::max(0, combo->findData(islem)));
}

void TfrmSiparisBakiyeIslemleri::setAciklama(int satir, const QString& aciklama)
{
    // Truncated to kAciklamaUzunlugu; setText emits itemChanged, so the total is recomputed.
    if (QTableWidgetItem* item = m_grid->item(satir, kAciklama))
        item->setText(aciklama.left(kAciklamaUzunlugu));
}

QVector<BakiyeIslemi> TfrmSiparisBakiyeIslemleri::satirlar() const
{
    // The copied values come from m_satirlar, while the operation and the note are read live from
    // the table.
    QVector<BakiyeIslemi> out = m_satirlar;
    for (int r = 0; r < out.size(); ++r) {
        if (auto* combo = qobject_cast<QComboBox*>(m_grid->cellWidget(r, kIslem)))
            out[r].islem = combo->currentData().toString();
        if (QTableWidgetItem* item = m_grid->item(r, kAciklama))
            out[r].aciklama = item->text().left(kAciklamaUzunlugu);
    }
    return out;
}

QString TfrmSiparisBakiyeIslemleri::tutarMetni() const
{
    return m_tutar->text();
}

void TfrmSiparisBakiyeIslemleri::tutariGuncelle()
{
    // Guarded so that a call made before the label exists does nothing instead of dereferencing
    // null.
    if (m_tutar)
        m_tutar->setText(secilenlerinTutari(satirlar()));
}

void TfrmSiparisBakiyeIslemleri::kaydet()
{
    // An open note editor writes its text first.
    if (QWidget* editor = m_grid->focusWidget(); editor && editor != m_grid)
        m_grid->setFocus();
    const QVector<BakiyeIslemi> s = satirlar();
    // An empty text means nothing blocks the save. Otherwise the reason is shown and the dialog
    // stays open with every choice intact.
    const QString engel = kaydetEngeli(s);
    if (!engel.isEmpty()) {
        m_ctx.dialogs.message(engel, shell::MessageKind::Attention);
        return;
    }
    // Declining the confirmation also keeps the dialog open without writing.
    if (!m_ctx.dialogs.confirm(kKaydetSorusu))
        return;
    // The current date is passed along with the decisions.
    bakiyeIslemleriniKaydet(*m_ctx.company, *m_ctx.user, s, QDate::currentDate());
    // Accepted only after the write call has returned.
    accept();
}

}  // namespace orders
