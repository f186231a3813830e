/*
 * Asks for the shipping type of an order and, when the BakiyeTakibi property is on, for balance
 * tracking. The constructor loads the customer's shipping types once from
 * ap_CariSepetSevkTipiGetir into m_rows. When there are rows, the combo box shows them in a table
 * popup, and secimDegisti fills the last-order and description boxes from the row picked; without
 * rows the box takes free text. btnTamamClick accepts only when a type is chosen, and the caller
 * then reads sevkSekli and bakiyeTakibi.
 */
#include "orders/basket/TfrmSiparisBilgi.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

namespace {

// Shown when Tamam is pressed without a choice.
const QString kSeciniz = QStringLiteral("Lüften Sevk Şeklini seçiniz...");
// Field names in the procedure's result; the headers and secimDegisti address the rows by them.
const QString kTipi = QStringLiteral("SEVK_TIPI");
const QString kAciklama = QStringLiteral("SEVK_ACIKLAMA");
const QString kDetay = QStringLiteral("SEVK_DETAY");

// The drop-down of the shipping types shows this many rows and is this wide.
constexpr int kListeSatir = 20;
constexpr int kListeGenislik = 700;

}  // namespace

TfrmSiparisBilgi::TfrmSiparisBilgi(shell::AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TfrmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    // A tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const data::TProgramUser& user = *ctx.user;
    // The rows are kept for the life of the dialog, because secimDegisti reads them again on every
    // change.
    m_rows = db::Query(*ctx.company, QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"))
                 .bindText(QStringLiteral("CARIKOD"), user.CariKodu)
                 .bindBool(QStringLiteral("TIP"), user.isSalesman())
                 .open();

    grpBakiyeTakibi = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    grpBakiyeTakibi->setObjectName(QStringLiteral("grpBakiyeTakibi"));
    cmbBakiyeTakibi = new QComboBox(grpBakiyeTakibi);
    cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    // The text is what the user sees; the code BVAR or BYOK is what bakiyeTakibi returns. The
    // first entry is the default.
    cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ VAR"), QStringLiteral("BVAR"));
    cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"), QStringLiteral("BYOK"));
    cmbBakiyeTakibi->setCurrentIndex(0);
    auto* bakiyeLayout = new QVBoxLayout(grpBakiyeTakibi);
    bakiyeLayout->addWidget(cmbBakiyeTakibi);
    // With the property off, the group is hidden and bakiyeTakibi answers empty text.
    grpBakiyeTakibi->setVisible(ctx.properties->BakiyeTakibi);

    auto* grpSevkiyat = new QGroupBox(QStringLiteral("Sevkiyat Şekli"), this);
    grpSevkiyat->setObjectName(QStringLiteral("grpSevkiyatSekli"));
    cmbSevkSekli = new QComboBox(grpSevkiyat);
    cmbSevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    cmbSevkSekli->setMinimumWidth(260);
    edtSonSiparis = new QLineEdit(grpSevkiyat);
    edtSonSiparis->setObjectName(QStringLiteral("edtSonSiparis"));
    edtSonSiparis->setReadOnly(true);
    memAciklama = new QPlainTextEdit(grpSevkiyat);
    memAciklama->setObjectName(QStringLiteral("memAciklama"));
    memAciklama->setReadOnly(true);
    memAciklama->setFixedHeight(72);

    if (m_rows.isEmpty()) {
        // No shipping types for this customer: the type is typed.
        cmbSevkSekli->setEditable(true);
    } else {
        m_model = new db::RowSetModel(this);
        m_model->setHeader(kTipi, QStringLiteral("Sevk Tipi"));
        m_model->setHeader(kAciklama, QStringLiteral("Açıklama"));
        m_model->setHeader(kDetay, QStringLiteral("Detay"));
        m_model->setRowSet(m_rows);

        m_liste = new QTableView(cmbSevkSekli);
        m_liste->setObjectName(QStringLiteral("grdSevkSekli"));
        m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
        m_liste->verticalHeader()->hide();
        m_liste->horizontalHeader()->setStretchLastSection(true);
        m_liste->setShowGrid(false);
        m_liste->setWordWrap(false);
        m_liste->setMinimumWidth(kListeGenislik);
        cmbSevkSekli->setModel(m_model);
        cmbSevkSekli->setView(m_liste);
        // The box shows SEVK_TIPI; if the result has no such column, the negative index becomes 0
        // and the first column is used.
        cmbSevkSekli->setModelColumn(qMax(0, m_rows.columnIndex(kTipi)));
        cmbSevkSekli->setMaxVisibleItems(kListeSatir);
        m_liste->resizeColumnsToContents();
        m_liste->resizeRowsToContents();
        // 700 pixels, or what the texts need when they are longer.
        int genislik = 2 * m_liste->frameWidth() + m_liste->verticalScrollBar()->sizeHint().width();
        // Width is the frame on both sides, plus the scroll bar, plus every column after sizing to
        // contents. With a 1-pixel frame, a 17-pixel scroll bar and columns of 120, 300 and 400,
        // the sum is 839, which beats 700.
        for (int c = 0; c < m_model->columnCount(); ++c) genislik += m_liste->columnWidth(c);
        m_liste->setMinimumWidth(qMax(kListeGenislik, genislik));
        // Connected before the index is set, and secimDegisti is then also called directly:
        // setting an index the box already has emits no signal, and the detail boxes would stay
        // empty.
        connect(cmbSevkSekli, &QComboBox::currentIndexChanged, this, &TfrmSiparisBilgi::secimDegisti);
        cmbSevkSekli->setCurrentIndex(0);
        secimDegisti(0);
    }

    auto* form = new QFormLayout(grpSevkiyat);
    form->addRow(QStringLiteral("Sevk Tipi"), cmbSevkSekli);
    form->addRow(QStringLiteral("Son sipariş"), edtSonSiparis);
    form->addRow(QStringLiteral("Açıklama"), memAciklama);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setMinimumWidth(88);
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::btnTamamClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnTamam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpBakiyeTakibi);
    layout->addWidget(grpSevkiyat);
    layout->addLayout(buttons);
    setMinimumWidth(440);
}

TfrmSiparisBilgi::~TfrmSiparisBilgi() = default;

void TfrmSiparisBilgi::secimDegisti(int index)
{
    // The row is located by its SEVK_TIPI, as shown.
    const QString tipi = cmbSevkSekli->itemText(index);
    // The first row whose SEVK_TIPI equals the shown text wins, so rows with the same type all
    // show the first one's details.
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        if (m_rows.text(r, kTipi) != tipi) continue;
        edtSonSiparis->setText(m_rows.text(r, kDetay));
        // Moves the cursor to the start so that a long text shows its beginning.
        edtSonSiparis->setCursorPosition(0);
        memAciklama->setPlainText(m_rows.text(r, kAciklama));
        return;
    }
    // With no matching row, for example index -1, both boxes are cleared.
    edtSonSiparis->clear();
    memAciklama->clear();
}

QString TfrmSiparisBilgi::sevkSekli() const
{
    // The shown text, trimmed; in the editable case this is what the user typed.
    return cmbSevkSekli->currentText().trimmed();
}

QString TfrmSiparisBilgi::bakiyeTakibi() const
{
    return m_ctx.properties->BakiyeTakibi ? cmbBakiyeTakibi->currentData().toString() : QString();
}

void TfrmSiparisBilgi::btnTamamClick()
{
    // With types, index 0 is refused, so the procedure's first row counts as no choice. Without
    // types any non-blank text is enough, while "  " trims to empty and is refused.
    const bool secildi = m_rows.isEmpty() ? !sevkSekli().isEmpty() : cmbSevkSekli->currentIndex() > 0;
    if (!secildi) {
        m_ctx.dialogs.message(kSeciniz, shell::MessageKind::Attention);
        // The focus returns to the box and the dialog stays open.
        cmbSevkSekli->setFocus();
        return;
    }
    accept();
}

}  // namespace orders
