/*
 * Builds and drives the average due-date calculator window: an entry row of base date, due date
 * and amount, a grid of the calculator's rows, and three summary boxes. Every change goes to
 * m_hesap (VadeHesabi) first. qryVadeYenile then rebuilds the grid's whole row set from it and
 * refreshes the summaries, so the grid only ever reflects the calculator. When focus leaves the
 * amount box, numTutarExit adds a row and girisiSifirla locks the base date and clears the entry.
 * The base date opens again only through "Baz Tarih Değiştir", whose m_bazDegisiyor flag makes
 * dtBAZExit recompute once, or through "Temizle".
 */
#include "finance/TFrmVade.h"

#include "platform/db/RowSet.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"

#include <QAction>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace finance {

namespace {

const QString kTutarBicimi = QStringLiteral(",0.00;-,0.00");
const QString kGunBicimi = QStringLiteral(",0;-,0");
const QString kTarihBicimi = QStringLiteral("dd.MM.yyyy");

// New date boxes start on today, show day.month.year and open a calendar popup.
QDateEdit* tarihKutusu(const char* ad, QWidget* parent)
{
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(QLatin1String(ad));
    d->setDisplayFormat(kTarihBicimi);
    d->setCalendarPopup(true);
    d->setFixedWidth(120);
    return d;
}

// Summary boxes are read-only and right-aligned; ozetGoster is the only code here that writes
// them.
QLineEdit* ozetKutusu(const char* ad, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(120);
    return e;
}

QPushButton* dugme(const char* ad, const QString& baslik, QWidget* parent)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    // Enter moves between the boxes; no button answers it.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

TFrmVade::TFrmVade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    // CustomizeWindowHint without a close-button hint leaves the title bar with no close button,
    // so the window closes through "Kapat" (cxButton2Click).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);

    auto* kok = new QVBoxLayout(this);

    auto* ust = new QGridLayout;
    m_baz = tarihKutusu("dtBAZ", this);
    m_vade = tarihKutusu("dtVade", this);
    m_tutar = new QLineEdit(this);
    m_tutar->setObjectName(QStringLiteral("numTutar"));
    m_tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tutar->setFixedWidth(140);
    ust->addWidget(new QLabel(QStringLiteral("Baz Tarihi"), this), 0, 0);
    ust->addWidget(new QLabel(QStringLiteral("Vade Tarihi"), this), 0, 1);
    ust->addWidget(new QLabel(QStringLiteral("Tutar"), this), 0, 2);
    ust->addWidget(m_baz, 1, 0);
    ust->addWidget(m_vade, 1, 1);
    ust->addWidget(m_tutar, 1, 2);
    ust->setColumnStretch(3, 1);
    kok->addLayout(ust);

    m_model = new db::RowSetModel(this);
    m_model->setObjectName(QStringLiteral("qryVade"));
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdVade"));
    m_grid->setSourceModel(m_model);
    // INC_KEYNO stays in the row set but is hidden; it carries each row's number from the
    // calculator.
    grid::GridColumn no = grid::textColumn("INC_KEYNO", QString(), 40);
    no.visible = false;
    m_grid->setColumns({no, grid::textColumn("VD_VADE", QStringLiteral("Vade Tarihi"), 110),
                        grid::textColumn("VD_TUTAR", QStringLiteral("Tutar"), 130, kTutarBicimi),
                        grid::textColumn("VD_TOPLAM", QStringLiteral("Toplam"), 130, kTutarBicimi),
                        grid::textColumn("VD_GUN", QStringLiteral("Gün"), 70),
                        grid::textColumn("VD_ORTVADE", QStringLiteral("Adat Tarihi"), 120)});
    // Click-only focus keeps Tab and Enter from stopping on the grid, so the keyboard cycles
    // through the entry and summary boxes in the tab order below.
    m_grid->setFocusPolicy(Qt::ClickFocus);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    QAction* sil = m_menu->addAction(QStringLiteral("Satır Sil"));
    sil->setObjectName(QStringLiteral("SatrSil1"));
    connect(sil, &QAction::triggered, this, &TFrmVade::SatrSil1Click);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });
    kok->addWidget(m_grid, 1);

    auto* alt = new QGridLayout;
    m_ortGun = ozetKutusu("numOrtGun", this);
    m_ortVade = ozetKutusu("dtOrtVade", this);
    m_toplam = ozetKutusu("numToplam", this);
    alt->addWidget(new QLabel(QStringLiteral("Ort. Gün"), this), 0, 0);
    alt->addWidget(new QLabel(QStringLiteral("Ort Vade"), this), 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Toplam"), this), 0, 2);
    alt->addWidget(m_ortGun, 1, 0);
    alt->addWidget(m_ortVade, 1, 1);
    alt->addWidget(m_toplam, 1, 2);
    alt->setColumnStretch(3, 1);
    kok->addLayout(alt);

    auto* dugmeler = new QHBoxLayout;
    QPushButton* adat = dugme("btnAdatDegistir", QStringLiteral("Baz Tarih Değiştir"), this);
    QPushButton* temizle = dugme("cxButton1", QStringLiteral("Temizle"), this);
    QPushButton* kapat = dugme("cxButton2", QStringLiteral("Kapat"), this);
    dugmeler->addWidget(adat);
    dugmeler->addStretch(1);
    dugmeler->addWidget(temizle);
    dugmeler->addWidget(kapat);
    kok->addLayout(dugmeler);
    connect(adat, &QPushButton::clicked, this, &TFrmVade::btnAdatDegistirClick);
    connect(temizle, &QPushButton::clicked, this, &TFrmVade::cxButton1Click);
    connect(kapat, &QPushButton::clicked, this, &TFrmVade::cxButton2Click);

    setTabOrder(m_baz, m_vade);
    setTabOrder(m_vade, m_tutar);
    setTabOrder(m_tutar, m_ortGun);
    setTabOrder(m_ortGun, m_ortVade);
    setTabOrder(m_ortVade, m_toplam);
    // Leaving the amount box adds the row; so does leaving the two summary
    // boxes that follow it in the tab order.
    for (QWidget* w : {static_cast<QWidget*>(m_tutar), static_cast<QWidget*>(m_ortGun),
                       static_cast<QWidget*>(m_toplam)})
        w->installEventFilter(this);
    // editingFinished also fires while the base date is typed before the first row; dtBAZExit
    // ignores those through m_bazDegisiyor.
    connect(m_baz, &QDateEdit::editingFinished, this, &TFrmVade::dtBAZExit);

    resize(640, 420);
    // Fixing the size to the size just set makes the window non-resizable at 640×420.
    setFixedSize(size());
    // The constructor runs FormShow itself, so a new window already holds an empty calculator
    // based on today.
    FormShow();
}

void TFrmVade::FormShow()
{
    // A fresh calculator replaces the old one, so rows never carry over from an earlier FormShow.
    m_hesap = VadeHesabi(QDate::currentDate());
    m_bazDegisiyor = false;
    m_baz->setDate(QDate::currentDate());
    m_baz->setEnabled(true);
    m_vade->setDate(QDate::currentDate());
    m_tutar->setText(grid::formatNumber(0, kTutarBicimi));
    qryVadeYenile(-1);
}

// Tries three readings in turn: Turkish notation (for example "1.234,56" → 1234.56), then C
// notation, then the text with dots dropped and the comma turned into a point. Text that none of
// them reads counts as 0.
double TFrmVade::tutar() const
{
    const QString metin = m_tutar->text().trimmed();
    bool ok = false;
    double deger = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(metin, &ok);
    if (!ok) deger = QLocale::c().toDouble(metin, &ok);
    if (!ok) deger = QLocale::c().toDouble(QString(metin).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok ? deger : 0;
}

void TFrmVade::numTutarExit()
{
    // The base date is open for typing before the first row (and after
    // "Temizle"): the rows count their days from what the box holds.
    if (m_hesap.baz() != m_baz->date()) m_hesap.setBaz(m_baz->date());
    // ekle reports whether it took the row. If it did, focus goes to the new last row (3 rows →
    // index 2); if not, the grid keeps its current row.
    const bool eklendi = m_hesap.ekle(m_vade->date(), tutar());
    qryVadeYenile(eklendi ? int(m_hesap.satirlar().size()) - 1 : m_grid->currentSourceRow());
    // Runs even when no row was added, so the base date is locked after any exit from the amount
    // box.
    girisiSifirla();
}

void TFrmVade::girisiSifirla()
{
    m_baz->setEnabled(false);
    m_vade->setDate(QDate::currentDate());
    m_tutar->setText(grid::formatNumber(0, kTutarBicimi));
    m_vade->setFocus(Qt::OtherFocusReason);
}

void TFrmVade::SatrSil1Click()
{
    const int satir = m_grid->currentSourceRow();
    if (satir < 0) return;
    m_hesap.sil(satir);
    // Keeps focus at the same index, clamped to the new last row. Deleting index 4 of 5 rows gives
    // min(4, 3) = 3. Deleting the only row gives −1, and no row is focused.
    qryVadeYenile(std::min(satir, int(m_hesap.satirlar().size()) - 1));
}

void TFrmVade::btnAdatDegistirClick()
{
    // The flag lets the next dtBAZExit act exactly once, then it clears itself.
    m_bazDegisiyor = true;
    m_baz->setEnabled(true);
    m_baz->setFocus(Qt::OtherFocusReason);
}

void TFrmVade::dtBAZExit()
{
    if (!m_bazDegisiyor) return;
    m_bazDegisiyor = false;
    // Focus moves to the due date before the base box is disabled, so Qt does not pick another
    // widget for the focus leaving a disabled box.
    m_vade->setFocus(Qt::OtherFocusReason);
    m_baz->setEnabled(false);
    m_hesap.setBaz(m_baz->date());
    // After setBaz the calculator holds rows recounted from the new base, and the rebuild shows
    // them with the same row focused.
    qryVadeYenile(m_grid->currentSourceRow());
}

void TFrmVade::cxButton1Click()
{
    m_hesap.temizle();
    // The rows are cleared, but the base date still in the box is kept for the next rows.
    m_hesap.setBaz(m_baz->date());
    m_vade->setDate(QDate::currentDate());
    m_tutar->setText(grid::formatNumber(0, kTutarBicimi));
    qryVadeYenile(-1);
    m_baz->setEnabled(true);
    m_baz->setFocus(Qt::OtherFocusReason);
}

void TFrmVade::cxButton2Click()
{
    close();
}

void TFrmVade::qryVadeYenile(int odak)
{
    // Column names match those given to setColumns in the constructor; the grid finds its values
    // by these names.
    db::RowSet rows(QStringList{QStringLiteral("INC_KEYNO"), QStringLiteral("VD_VADE"), QStringLiteral("VD_TUTAR"),
                                QStringLiteral("VD_TOPLAM"), QStringLiteral("VD_GUN"), QStringLiteral("VD_ORTVADE")});
    for (const VadeSatiri& s : m_hesap.satirlar())
        rows.addRow({s.no, s.vade, s.tutar, s.toplam, s.gun, s.ortVade});
    m_model->setRowSet(std::move(rows));
    // odak −1, or an index past the end, leaves the grid's current index as the new model gives
    // it.
    if (odak >= 0 && odak < m_model->rowCount())
        m_grid->setCurrentIndex(m_grid->model()->index(odak, m_grid->columnOf(QStringLiteral("VD_VADE"))));
    ozetGoster();
}

void TFrmVade::ozetGoster()
{
    // Without rows the boxes show what an empty calculator does: nothing
    // entered, no days, the base date's today.
    m_toplam->setText(grid::formatNumber(m_hesap.toplam(), kTutarBicimi));
    // With no rows, ortalamaGun and ortalamaVade give no value, so 0 days and today are shown.
    m_ortGun->setText(grid::formatNumber(m_hesap.ortalamaGun().value_or(0), kGunBicimi));
    m_ortVade->setText(m_hesap.ortalamaVade().value_or(QDate::currentDate()).toString(kTarihBicimi));
}

void TFrmVade::keyPressEvent(QKeyEvent* event)
{
    // FormKeyPress: Enter moves to the next control like Tab.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    // Every other key gets the dialog's usual handling, including Escape.
    QDialog::keyPressEvent(event);
}

bool TFrmVade::eventFilter(QObject* watched, QEvent* event)
{
    // The amount is typed over, not after the "0,00" standing there.
    if (event->type() == QEvent::FocusIn && watched == m_tutar)
        QTimer::singleShot(0, m_tutar, [e = m_tutar] { e->selectAll(); });
    // The filter is installed on m_tutar, m_ortGun and m_toplam, so focus leaving any of the three
    // runs numTutarExit.
    if (event->type() == QEvent::FocusOut) {
        // Leaving for another window (a menu, a message) is not leaving the box.
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(event)->reason();
        if (neden != Qt::ActiveWindowFocusReason && neden != Qt::PopupFocusReason) numTutarExit();
    }
    // The event is always passed on, so the watched box still receives its focus events.
    return QDialog::eventFilter(watched, event);
}

}  // namespace finance
