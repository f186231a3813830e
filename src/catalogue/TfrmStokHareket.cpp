/*
 * Two stock-movement windows and a read-only detail dialog share one base class that builds the
 * product's header boxes, the year list, the previous-code switch and a grid fed by a RowSetModel.
 * The caller sets fStokKodu and fStokAdi (and optionally anaRenk) before FormShow. FormShow fills
 * the header, loads the years and the previous code, and then runs the subclass's sorgula. Each
 * subclass binds the header's values to a stored procedure and hands the rows to goster. The
 * customer window queries only codes from its own customer list. The all-movements window colours
 * rows by direction and sums the in, out and balance columns. A salesman's double click opens
 * TFrmStokHareketDetay on the selected line.
 */
#include "catalogue/TfrmStokHareket.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/grid/GridNavigator.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalogue {

namespace {

// The combo shows YIL, but its item data is the SIRKET value, and that data is what seciliYil
// hands to the procedures' YIL parameter.
const char* const kYillar = "SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC";
const char* const kOncekiKod = "SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU";
// AYNICARI <> '' keeps accounts with a blank group from matching one another; carileriYukle also
// skips the query when the user's group is empty.
const char* const kCariler = "SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI =:AYNICARI";
const char* const kCariHareket = "EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU";
const char* const kTumHareket = "EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU";

// Display format shared by the money columns of both grids; it is passed to textColumn as the
// format argument.
const QString kTutar = QStringLiteral(",0.00;-,0.00");

// Makes a named read-only line edit; a width of 0 or less leaves the width to the layout.
QLineEdit* saltOkunur(QWidget* parent, const char* name, int width = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// An invalid colour (a default QColor, as when anaRenk is never set) leaves the widget's
// background untouched. Otherwise autoFillBackground makes the Window palette colour actually get
// painted.
void zeminVer(QWidget& w, const QColor& renk)
{
    if (!renk.isValid())
        return;
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, renk);
    w.setPalette(pal);
    w.setAutoFillBackground(true);
}

}  // namespace

// Trimmed and case-insensitive, so "g " and "G" both give light red; an empty code or any other
// code gives light green.
QColor stokHareketRengi(const QString& gcKod)
{
    return gcKod.trimmed().compare(QLatin1String("G"), Qt::CaseInsensitive) == 0 ? QColor(255, 191, 191)
                                                                                  : QColor(193, 255, 193);
}

// ---------------------------------------------------------------- shared

StokHareketPenceresi::StokHareketPenceresi(shell::AppContext& ctx, const char* objectName, QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QLatin1String(objectName));
    m_stokKodu = saltOkunur(this, "edtStokKodu", 160);
    m_yil = new QComboBox(this);
    m_yil->setObjectName(QStringLiteral("cmbYil"));
    m_yil->setFixedWidth(90);
    m_oncekiKodu = saltOkunur(this, "edtOncekiKodu", 160);
    m_oncekiButon = new QPushButton(QStringLiteral("Önceki kodu ile sorgula"), this);
    m_oncekiButon->setObjectName(QStringLiteral("btnOncekiKodu"));
    m_oncekiButon->setAutoDefault(false);
    connect(m_oncekiButon, &QPushButton::clicked, this, &StokHareketPenceresi::oncekiKoduIleSorgula);
    // Only the user's choice queries again: filling the list does not.
    connect(m_yil, &QComboBox::activated, this, [this] { sorgula(); });
    // The model is created here, but the grid it feeds is only built later by each subclass
    // through gridKur.
    m_model = new db::RowSetModel(this);
}

// Subclasses call this after the base constructor and before setColumns, because m_grid and
// m_navigator are null until it runs.
void StokHareketPenceresi::gridKur(const char* objectName)
{
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QLatin1String(objectName));
    m_grid->setSourceModel(m_model);
    m_grid->setSortingEnabled(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click (or Enter) on a movement.
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this] { detayGoster(); });
    // The navigator is only created here; each subclass adds it to its own layout below the grid.
    m_navigator = new grid::GridNavigator(*m_grid, this);
    // The list, not the first header box, has the keyboard when the window opens.
    m_grid->setFocus();
}

void StokHareketPenceresi::FormShow()
{
    m_stokKodu->setText(fStokKodu);
    yillariYukle();
    oncekiKoduYukle();
    // Each show starts again from the current code, whatever the switch was left on last time.
    m_kodModu = true;
    golgeleriGuncelle();
}

void StokHareketPenceresi::yillariYukle()
{
    // Clearing first means a second FormShow does not duplicate the years. Index 0 is the first
    // row of the DESC query, which is the newest year.
    const db::RowSet rows = db::Query(*m_ctx.company, QLatin1String(kYillar)).open();
    m_yil->clear();
    for (int i = 0; i < rows.rowCount(); ++i)
        m_yil->addItem(rows.text(i, QStringLiteral("YIL")), rows.text(i, QStringLiteral("SIRKET")));
    if (m_yil->count() > 0)
        m_yil->setCurrentIndex(0);
}

void StokHareketPenceresi::oncekiKoduYukle()
{
    const db::RowSet rows = db::Query(*m_ctx.company, QLatin1String(kOncekiKod))
                                .bindText(QStringLiteral("STKODU"), fStokKodu)
                                .open();
    // No card row gives an empty box, and an empty box turns oncekiKoduIleSorgula into a no-op.
    m_oncekiKodu->setText(rows.isEmpty() ? QString() : rows.text(0, QStringLiteral("ONCEKI_KOD")).trimmed());
}

QString StokHareketPenceresi::sorguKodu() const
{
    // In previous-code mode the procedure gets the trimmed ONCEKI_KOD shown in the box, not
    // fStokKodu.
    return m_kodModu ? fStokKodu : m_oncekiKodu->text();
}

void StokHareketPenceresi::oncekiKoduIleSorgula()
{
    if (m_oncekiKodu->text().isEmpty())
        return;
    // Each click flips the mode. The first click queries the previous code, and the second returns
    // to the current one.
    m_kodModu = !m_kodModu;
    golgeleriGuncelle();
    sorgula();
}

void StokHareketPenceresi::golgeleriGuncelle()
{
    // The box whose code the list shows stands out with a shadow.
    QLineEdit* kullanilan = m_kodModu ? m_stokKodu : m_oncekiKodu;
    QLineEdit* diger = m_kodModu ? m_oncekiKodu : m_stokKodu;
    // Setting a new effect makes Qt delete the widget's old one, so switching modes does not pile
    // up shadows.
    diger->setGraphicsEffect(nullptr);
    auto* golge = new QGraphicsDropShadowEffect(kullanilan);
    golge->setBlurRadius(8);
    golge->setOffset(2, 2);
    golge->setColor(QColor(0, 0, 0, 140));
    kullanilan->setGraphicsEffect(golge);
}

QVariant StokHareketPenceresi::seciliYil() const
{
    // With an empty list currentIndex is -1. The invalid QVariant then makes sorgula bind YIL as
    // NULL.
    return m_yil->currentIndex() >= 0 ? m_yil->currentData() : QVariant();
}

QVariant StokHareketPenceresi::plasiyerKodu() const
{
    const QString kod = m_ctx.user ? m_ctx.user->CariPlasiyerKodu : QString();
    // An empty salesman code, or no user at all, is passed to the procedures as NULL rather than
    // as an empty string.
    return kod.isEmpty() ? QVariant() : QVariant(kod);
}

void StokHareketPenceresi::goster(db::RowSet rows)
{
    // A separate RowSet is kept for detayGoster, which reads the line by source row; the model
    // gets the moved argument.
    m_hareketler = rows;
    m_model->setRowSet(std::move(rows));
    // Selecting the first row gives Enter a current row to act on right after a query.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
}

void StokHareketPenceresi::detayGoster()
{
    const bool plasiyer = m_ctx.user && m_ctx.user->isSalesman();
    const int satir = m_grid->currentSourceRow();
    // The dialog opens only for a salesman user, with a source row that is inside the kept rows;
    // anything else does nothing.
    if (!plasiyer || m_hareketler.isEmpty() || satir < 0 || satir >= m_hareketler.rowCount())
        return;
    // The detail dialog lives on the stack and is run modally through the shell's dialogs, so it
    // is gone once exec returns.
    TFrmStokHareketDetay detay(m_hareketler, satir, anaRenk, this);
    m_ctx.dialogs.exec(detay);
}

// ---------------------------------------------------------------- customer movements

TfrmStokHareket::TfrmStokHareket(shell::AppContext& ctx, QWidget* parent)
    : StokHareketPenceresi(ctx, "frmStokHareket", parent)
{
    setWindowTitle(QStringLiteral("Cari Bazda Stok Hareket"));
    resize(879, 480);

    m_cariKodu = new QComboBox(this);
    m_cariKodu->setObjectName(QStringLiteral("cmbCariKodu"));
    // The box is not editable, so its text can only come from m_cariler, and sorgula checks that
    // as well.
    m_cariKodu->setEditable(false);
    m_cariKodu->setFixedWidth(160);
    connect(m_cariKodu, &QComboBox::activated, this, [this] { sorgula(); });
    m_cariAdi = saltOkunur(this, "edtCariAdi");
    m_stokAdi = saltOkunur(this, "edtStokAdi");

    // Row 0 holds the customer, row 1 the product, and row 2 the year and previous code. Column 5
    // takes the spare width, so the boxes keep their fixed widths.
    auto* rows = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    const auto etiket = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    header->addWidget(etiket("Cari Kodu"), 0, 0);
    header->addWidget(m_cariKodu, 0, 1);
    header->addWidget(etiket("Cari Adı"), 0, 2);
    header->addWidget(m_cariAdi, 0, 3, 1, 3);
    header->addWidget(etiket("Stok Kodu"), 1, 0);
    header->addWidget(m_stokKodu, 1, 1);
    header->addWidget(etiket("Stok Adı"), 1, 2);
    header->addWidget(m_stokAdi, 1, 3, 1, 3);
    header->addWidget(etiket("Yıl"), 2, 0);
    header->addWidget(m_yil, 2, 1, Qt::AlignLeft);
    header->addWidget(etiket("Önceki Kodu"), 2, 2);
    header->addWidget(m_oncekiKodu, 2, 3);
    header->addWidget(m_oncekiButon, 2, 4, Qt::AlignLeft);
    header->setColumnStretch(5, 1);
    rows->addLayout(header);

    // The base class builds m_grid here, so the columns can only be set after this call.
    gridKur("grdStokHareket");
    using grid::textColumn;
    m_grid->setColumns({
        textColumn("STHAR_TARIH", QStringLiteral("Tarih"), 80),
        textColumn("FISNO", QStringLiteral("Belge No"), 110),
        textColumn("STHAR_HTUR", QStringLiteral("Tip"), 40),
        textColumn("STHAR_NF", QStringLiteral("Fiyat"), 80, kTutar),
        textColumn("KDVLI", QStringLiteral("Kdv'li Fiyat"), 80, kTutar),
        textColumn("STHAR_DOVTIP", QStringLiteral("Döviz Tipi"), 65),
        textColumn("STHAR_DOVFIAT", QStringLiteral("Döviz Fiyat"), 75, kTutar),
        textColumn("SUBE_KODU", QStringLiteral("Şube Kodu"), 65),
        textColumn("DEPO_KODU", QStringLiteral("Depo Kodu"), 65),
        textColumn("CLC_GIRIS_MIK", QStringLiteral("Giriş Miktarı"), 80),
        textColumn("CLC_CIKIS_MIK", QStringLiteral("Çıkış Miktarı"), 80),
    });
    rows->addWidget(m_grid, 1);
    rows->addWidget(m_navigator);
}

void TfrmStokHareket::FormShow()
{
    // Only this window takes anaRenk as its background; the all-movements window does not.
    zeminVer(*this, anaRenk);
    m_stokAdi->setText(fStokAdi);
    // The base FormShow must come first: it fills the year list and the previous code that sorgula
    // binds, and carileriYukle runs before sorgula so the customer box has a code.
    StokHareketPenceresi::FormShow();
    carileriYukle();
    sorgula();
}

void TfrmStokHareket::carileriYukle()
{
    const data::TProgramUser* u = m_ctx.user.get();
    const QString cari = u ? u->CariKodu : QString();
    // The list is rebuilt on every FormShow, so it only holds the current user's group.
    m_cariler.clear();
    const QString grup = u ? u->AyniCari : QString();
    if (!grup.isEmpty()) {
        const db::RowSet rows = db::Query(*m_ctx.company, QLatin1String(kCariler))
                                    .bindText(QStringLiteral("AYNICARI"), grup)
                                    .open();
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString kod = rows.text(i, QStringLiteral("CARI_KOD"));
            // Duplicates are dropped case-insensitively, so "c01" is skipped when "C01" is already
            // listed.
            if (!kod.isEmpty() && !m_cariler.contains(kod, Qt::CaseInsensitive))
                m_cariler << kod;
        }
    }
    // The box shows the current customer, so the list always holds it.
    if (!cari.isEmpty() && !m_cariler.contains(cari, Qt::CaseInsensitive))
        m_cariler.prepend(cari);
    m_cariKodu->clear();
    m_cariKodu->addItems(m_cariler);
    // indexOf is case-sensitive. When cari is empty, or only a different-case copy of it is in the
    // list, indexOf gives -1, and max turns that into the first item.
    m_cariKodu->setCurrentIndex(std::max(0, int(m_cariler.indexOf(cari))));
    m_cariAdi->setText(u ? u->Cariisim : QString());
}

void TfrmStokHareket::sorgula()
{
    // Only a code of the list is asked for: another dealer's purchases stay
    // out of reach whatever the box is made to hold.
    const QString cari = m_cariKodu->currentText();
    // contains is case-sensitive here. An empty list or an empty box clears the grid instead of
    // querying.
    if (cari.isEmpty() || !m_cariler.contains(cari)) {
        goster(db::RowSet());
        return;
    }
    db::Query q(*m_ctx.company, QLatin1String(kCariHareket));
    q.bindText(QStringLiteral("STOKKODU"), sorguKodu());
    q.bindText(QStringLiteral("CARIKOD"), cari);
    const QVariant yil = seciliYil();
    // The conditional picks a text bind or a typed NULL bind for the same parameter, so the
    // procedure always receives all four parameters.
    yil.isValid() ? q.bindText(QStringLiteral("YIL"), yil.toString())
                  : q.bindNull(QStringLiteral("YIL"), db::ParamType::Text);
    const QVariant pls = plasiyerKodu();
    pls.isValid() ? q.bindText(QStringLiteral("PLASIYERKODU"), pls.toString())
                  : q.bindNull(QStringLiteral("PLASIYERKODU"), db::ParamType::Text);
    goster(q.open());
}

// ---------------------------------------------------------------- all movements

TfrmTumStokHareket::TfrmTumStokHareket(shell::AppContext& ctx, QWidget* parent)
    : StokHareketPenceresi(ctx, "frmTumStokHareket", parent)
{
    setWindowTitle(QStringLiteral("Stok Hareket"));
    resize(954, 520);

    // The product name gets a two-line read-only text box here, where the customer window uses a
    // single line edit.
    m_stokAdi = new QPlainTextEdit(this);
    m_stokAdi->setObjectName(QStringLiteral("mmStokAdi"));
    m_stokAdi->setReadOnly(true);
    m_stokAdi->setFixedHeight(46);
    m_stokAdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* rows = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    const auto etiket = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    header->addWidget(etiket("Stok Kodu"), 0, 0);
    header->addWidget(m_stokKodu, 0, 1);
    header->addWidget(etiket("Stok Adı"), 0, 2, Qt::AlignTop);
    // The name box spans rows 0–1 and columns 3–5, so long names wrap beside the code and year
    // boxes.
    header->addWidget(m_stokAdi, 0, 3, 2, 3);
    header->addWidget(etiket("Yıl"), 1, 0);
    header->addWidget(m_yil, 1, 1, Qt::AlignLeft);
    header->addWidget(etiket("Önceki Kodu"), 2, 0);
    header->addWidget(m_oncekiKodu, 2, 1);
    header->addWidget(m_oncekiButon, 2, 2, 1, 2, Qt::AlignLeft);
    header->setColumnStretch(5, 1);
    rows->addLayout(header);

    gridKur("grdTumStokHareket");
    using grid::textColumn;
    // Sum footers give the totals of the in and out quantities over the rows shown.
    grid::GridColumn giris = textColumn("CLC_GIRIS_MIK", QStringLiteral("Giriş Miktarı"), 65);
    giris.footer = grid::FooterKind::Sum;
    grid::GridColumn cikis = textColumn("CLC_CIKIS_MIK", QStringLiteral("Çıkış Miktarı"), 65);
    cikis.footer = grid::FooterKind::Sum;
    // The description column's footer holds the year's balance: the column is
    // bound to the lines' in-minus-out and shows the description text.
    grid::GridColumn aciklama = textColumn("BAKIYE", QStringLiteral("Açıklama"), 150);
    // The name is set apart from the bound field BAKIYE, so the column can be found as ACIKLAMA.
    aciklama.name = QStringLiteral("ACIKLAMA");
    aciklama.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    aciklama.text = [](const grid::GridRow& row) { return row.text(QStringLiteral("ACIKLAMA")); };
    aciklama.footer = grid::FooterKind::Sum;
    grid::GridColumn gcKod = textColumn("STHAR_GCKOD", QStringLiteral("STHAR_GCKOD"), 30);
    // The direction code is kept as a column but not shown.
    gcKod.visible = false;
    m_grid->setColumns({
        textColumn("STHAR_TARIH", QStringLiteral("Tarih"), 72),
        textColumn("FISNO", QStringLiteral("Fiş No"), 122),
        textColumn("STHAR_HTUR", QStringLiteral("Tipi"), 32),
        textColumn("STHAR_NF", QStringLiteral("Fiyat"), 72, QStringLiteral(",0.0000;-,0.0000")),
        textColumn("KDVLI", QStringLiteral("Kdv'li Fiyat"), 72, kTutar),
        textColumn("STHAR_DOVTIP", QStringLiteral("Doviz Tipi"), 45),
        textColumn("STHAR_DOVFIAT", QStringLiteral("Döviz Fiyat"), 58, kTutar),
        textColumn("SUBE_KODU", QStringLiteral("Şube Kodu"), 45),
        textColumn("DEPO_KODU", QStringLiteral("Depo Kodu"), 45),
        giris,
        cikis,
        textColumn("YBAKIYE", QStringLiteral("Y. Bakiye"), 65),
        aciklama,
        gcKod,
    });
    m_grid->setAutoRowHeight(false);
    m_grid->setDefaultRowHeight(20);
    // Each row's background comes from its STHAR_GCKOD through stokHareketRengi: goods in are
    // light red, everything else light green.
    m_grid->setRowStyle([](const grid::GridRow& row) {
        grid::CellStyle style;
        style.background = stokHareketRengi(row.text(QStringLiteral("STHAR_GCKOD")));
        return style;
    });
    rows->addWidget(m_grid, 1);
    rows->addWidget(m_navigator);
}

void TfrmTumStokHareket::FormShow()
{
    // There is no customer list here, so sorgula runs directly after the base FormShow.
    m_stokAdi->setPlainText(fStokAdi);
    StokHareketPenceresi::FormShow();
    sorgula();
}

void TfrmTumStokHareket::sorgula()
{
    db::Query q(*m_ctx.company, QLatin1String(kTumHareket));
    q.bindText(QStringLiteral("STOKKODU"), sorguKodu());
    // The branch is always bound as 0.
    q.bindInt(QStringLiteral("SUBEKODU"), 0);
    const QVariant yil = seciliYil();
    yil.isValid() ? q.bindText(QStringLiteral("YIL"), yil.toString())
                  : q.bindNull(QStringLiteral("YIL"), db::ParamType::Text);
    const QVariant pls = plasiyerKodu();
    pls.isValid() ? q.bindText(QStringLiteral("PLASIYERKODU"), pls.toString())
                  : q.bindNull(QStringLiteral("PLASIYERKODU"), db::ParamType::Text);
    goster(q.open());
}

// ---------------------------------------------------------------- detail

namespace {

// One caption and box in the detail dialog: field is the row-set column to read, and format is the
// pattern given to grid::formatValue.
struct DetayAlani {
    const char* caption;
    const char* field;
    const char* format;  // empty: the value as a field shows it
};
// Left column of the detail dialog: the prices, VAT rate and document fields.
const DetayAlani kSolAlanlar[] = {
    {"Net Fiyat", "STHAR_NF", ",0.00;-,0.00"},
    {"Brüt Fiyat", "STHAR_BF", ",0.00;-,0.00"},
    {"KDV Oranı", "STHAR_KDV", ",0;-,0"},
    {"Plasiyer Kodu", "PLASIYER_KODU", ""},
    {"Har.Açıklama", "STHAR_ACIKLAMA", ""},
    {"Har.Tipi", "STHAR_HTUR", ""},
    {"Fiş No", "FISNO", ""},
    {"İrsaliye No", "IRSALIYE_NO", ""},
    {"İrsaliye Tarihi", "IRSALIYE_TARIH", ""},
};
// Right column of the detail dialog: the discount, payment-day and distributor fields.
const DetayAlani kSagAlanlar[] = {
    {"Sat. İsk.1 ", "STHAR_SATISK1", ",0.00;-,0.00"},
    {"Sat. İsk.2", "STHAR_SATISK2", ",0.00;-,0.00"},
    {"Sat. İsk.3", "STRA_SATISK3", ",0.00;-,0.00"},
    {"Sat. İsk.4", "STRA_SATISK4", ",0.00;-,0.00"},
    {"Sat. İsk.5", "STRA_SATISK5", ",0.00;-,0.00"},
    {"Sat. İsk.6", "STRA_SATISK6", ",0.00;-,0.00"},
    {"Mal Fazlası İsk.", "STHAR_MALFISK", ",0.00;-,0.00"},
    {"Ödeme Günü", "STHAR_ODEGUN", ""},
    {"Dagıtıcı Kodu", "S_YEDEK2", ""},
};

}  // namespace

TFrmStokHareketDetay::TFrmStokHareketDetay(const db::RowSet& rows, int row, const QColor& anaRenk, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    zeminVer(*this, anaRenk);

    auto* columns = new QHBoxLayout(this);
    // A generic lambda, so the same code builds a form from either array. Each call adds one
    // QFormLayout column to the horizontal layout.
    const auto sutun = [&](const auto& alanlar) {
        auto* form = new QFormLayout;
        for (const DetayAlani& a : alanlar) {
            const QString field = QLatin1String(a.field);
            QString text;
            // A missing column, or a row outside the set, still gets its box, with empty text, so
            // the dialog's shape does not depend on the query.
            if (rows.hasColumn(field) && row >= 0 && row < rows.rowCount()) {
                const QVariant v = rows.value(row, field);
                // Testing the first character tells "" (use the field's plain display text) from a
                // real pattern.
                text = *a.format ? grid::formatValue(v, QLatin1String(a.format)) : grid::fieldDisplayText(v);
            }
            QLineEdit* e = saltOkunur(this, "", 0);
            // The box's name is "edt" plus the field name, which is the name alan() looks up.
            e->setObjectName(QStringLiteral("edt") + field);
            e->setText(text);
            e->setMinimumWidth(150);
            if (*a.format)
                e->setAlignment(Qt::AlignRight);
            form->addRow(QString::fromUtf8(a.caption), e);
        }
        columns->addLayout(form);
    };
    sutun(kSolAlanlar);
    sutun(kSagAlanlar);
}

QString TFrmStokHareketDetay::alan(const QString& field) const
{
    // An unknown field name finds no child and gives an empty string.
    const auto* e = findChild<QLineEdit*>(QStringLiteral("edt") + field);
    return e ? e->text() : QString();
}

}  // namespace catalogue
