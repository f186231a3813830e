/*
 * A modal dialog where the user pastes a list of codes and quantities, checks it, and puts the
 * checked rows into the basket. "Kontrol Et" replaces the model's rows with hizliSiparisKontrol's
 * verdict on the whole text, and the grid shows them coloured by status. "Sepete Ekle" hands the
 * rows to hizliSiparisYaz. The flag m_guncel ties the two steps together: a check sets it and any
 * edit of the text clears it. durumuGoster derives the add button's state and the status line from
 * that flag and the model, and runs after every change of either.
 */
#include "orders/basket/TfrmHizliSiparis.h"

#include "orders/basket/HizliSiparisModeli.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orders {

namespace {

const QString kAciklama = QStringLiteral(
    "Her satıra bir ürün: stok kodu veya OEM numarası ve miktar, aralarında sekme, noktalı virgül ya da boşluk "
    "(miktar en sonda).");

// Columns built here cannot be sorted and take no focus; only the "Seç" check column is meant for
// input.
grid::GridColumn sutun(const char* alan, const QString& baslik, int en)
{
    grid::GridColumn c = grid::textColumn(alan, baslik, en);
    c.sortable = false;
    c.focusable = false;
    return c;
}

}  // namespace

TfrmHizliSiparis::TfrmHizliSiparis(shell::AppContext& context, QWidget* parent)
    : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frmHizliSiparis"));
    setWindowTitle(QStringLiteral("Listeden Sipariş"));
    setModal(true);
    resize(1080, 620);

    auto* ust = new QWidget(this);
    auto* ustLayout = new QVBoxLayout(ust);
    ustLayout->setContentsMargins(0, 0, 0, 0);
    auto* bilgi = new QLabel(kAciklama, ust);
    bilgi->setObjectName(QStringLiteral("lblHizliSiparis"));
    bilgi->setWordWrap(true);
    ustLayout->addWidget(bilgi);
    m_liste = new QPlainTextEdit(ust);
    m_liste->setObjectName(QStringLiteral("mmListe"));
    m_liste->setPlaceholderText(QStringLiteral("ÖRN-1000001;4\n1K0 615 301 2"));
    // With this off, Tab types a tab character, which is one of the separators the explanation
    // offers.
    m_liste->setTabChangesFocus(false);
    ustLayout->addWidget(m_liste);
    auto* kontrolSatiri = new QHBoxLayout;
    m_kontrol = new QPushButton(QStringLiteral("Kontrol Et"), ust);
    m_kontrol->setObjectName(QStringLiteral("btnKontrolEt"));
    // No button becomes the dialog's default, so Enter pressed while typing in the list presses
    // none of them.
    m_kontrol->setAutoDefault(false);
    connect(m_kontrol, &QPushButton::clicked, this, &TfrmHizliSiparis::kontrolEt);
    kontrolSatiri->addWidget(m_kontrol);
    kontrolSatiri->addStretch();
    ustLayout->addLayout(kontrolSatiri);

    m_model = new HizliSiparisModeli(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdHizliSiparis"));
    m_grid->setSourceModel(m_model);
    gridKur();

    auto* bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->addWidget(ust);
    bolucu->addWidget(m_grid);
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 2);

    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("lblDurum"));
    m_ekle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    m_ekle->setObjectName(QStringLiteral("btnSepeteEkle"));
    m_ekle->setAutoDefault(false);
    // Stays disabled until a check loads rows; durumuGoster decides from then on.
    m_ekle->setEnabled(false);
    connect(m_ekle, &QPushButton::clicked, this, &TfrmHizliSiparis::sepeteEkle);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    kapat->setAutoDefault(false);
    // Closing this way leaves m_yazildi false.
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addWidget(m_durum, 1);
    alt->addWidget(m_ekle);
    alt->addWidget(kapat);

    auto* l = new QVBoxLayout(this);
    l->addWidget(bolucu, 1);
    l->addLayout(alt);

    // A list changed after its check is checked again before anything goes.
    connect(m_liste, &QPlainTextEdit::textChanged, this, [this] {
        m_guncel = false;
        durumuGoster();
    });
    // Ticking a row changes the model's data, so the selected count in the status line follows it.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TfrmHizliSiparis::durumuGoster);

    // Centres on the frame of the parent's top-level window.
    if (parent) {
        const QRect g = parent->window()->frameGeometry();
        move(g.center() - QPoint(width() / 2, height() / 2));
    }
    // With nothing entered the status line is empty and adding is off.
    durumuGoster();
}

TfrmHizliSiparis::~TfrmHizliSiparis() = default;

void TfrmHizliSiparis::gridKur()
{
    std::vector<grid::GridColumn> cols;
    grid::GridColumn sec;
    sec.field = QStringLiteral("SECILI");
    sec.name = QStringLiteral("colSecili");
    sec.caption = QStringLiteral("Seç");
    sec.kind = grid::CellKind::Check;
    sec.checkable = true;
    sec.width = 36;
    sec.sortable = false;
    cols.push_back(sec);
    cols.push_back(sutun("SATIR", QStringLiteral("Satır"), 45));
    cols.push_back(sutun("KOD", QStringLiteral("Girilen Kod"), 130));
    grid::GridColumn miktar = sutun("MIKTAR", QStringLiteral("Miktar"), 60);
    miktar.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // A quantity held as a double shows in the ",0" format; any other value shows as its text.
    miktar.text = [](const grid::GridRow& r) {
        const QVariant v = r.value(QStringLiteral("MIKTAR"));
        return v.typeId() == QMetaType::Double ? grid::formatNumber(v.toDouble(), QStringLiteral(",0")) : v.toString();
    };
    cols.push_back(miktar);
    cols.push_back(sutun("STOK_KODU", QStringLiteral("Stok Kodu"), 110));
    cols.push_back(sutun("STOK_ADI", QStringLiteral("Ürün Adı"), 260));
    grid::GridColumn minimum = sutun("MINIMUM", QStringLiteral("Min.Sip."), 55);
    minimum.displayFormat = QStringLiteral(",0");
    cols.push_back(minimum);
    grid::GridColumn koli = sutun("KOLI", QStringLiteral("Koli"), 45);
    koli.displayFormat = QStringLiteral(",0");
    cols.push_back(koli);
    cols.push_back(sutun("ACIKLAMA", QStringLiteral("Açıklama"), 330));
    grid::GridColumn durum = sutun("DURUM", QString(), 10);
    // Hidden; only the row style reads it.
    durum.visible = false;
    cols.push_back(durum);
    m_grid->setColumns(cols);
    m_grid->setSortingEnabled(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Refused rows in red, rows to look at in yellow.
    m_grid->setRowStyle([](const grid::GridRow& r) {
        grid::CellStyle s;
        // The stored integer is read as a HizliDurum: refused rows get a red background, rows to
        // look at a yellow one, accepted rows the default.
        switch (HizliDurum(r.integer(QStringLiteral("DURUM")))) {
        case HizliDurum::Hata: s.background = QColor(255, 205, 205); break;
        case HizliDurum::Uyari: s.background = QColor(255, 240, 180); break;
        case HizliDurum::Tamam: break;
        }
        return s;
    });
}

void TfrmHizliSiparis::kontrolEt()
{
    // Each check replaces the model's rows with the result for the full current text, so earlier
    // results and ticks are dropped.
    m_model->yukle(hizliSiparisKontrol(m_ctx, m_liste->toPlainText()));
    m_guncel = true;
    durumuGoster();
}

bool TfrmHizliSiparis::sepeteEkle()
{
    // Refuses without a message when the text changed since its check or the check found no rows.
    if (!m_guncel || m_model->satirlar().isEmpty())
        return false;
    const HizliSiparisSonucu sonuc = hizliSiparisYaz(m_ctx, m_model->satirlar());
    // The result text is shown whatever happened.
    m_ctx.dialogs.message(sonuc.metin(), shell::MessageKind::Positive);
    // When nothing was added or updated the dialog stays open, so the user can correct the list.
    if (sonuc.eklenen + sonuc.guncellenen == 0)
        return false;
    // Recorded before accept, as proof that basket rows were written.
    m_yazildi = true;
    accept();
    return true;
}

void TfrmHizliSiparis::durumuGoster()
{
    const int toplam = int(m_model->satirlar().size());
    const int secili = m_model->seciliSayisi();
    // Example: 12 checked rows with 3 ticked read "12 satırdan 3 satır seçili". After an edit the
    // same rows ask for a new check instead.
    m_ekle->setEnabled(m_guncel && toplam > 0);
    if (!m_guncel && toplam > 0)
        m_durum->setText(QStringLiteral("Liste değişti: yeniden kontrol ediniz."));
    else if (toplam > 0)
        m_durum->setText(QStringLiteral("%1 satırdan %2 satır seçili").arg(toplam).arg(secili));
    else
        m_durum->clear();
}

}  // namespace orders
