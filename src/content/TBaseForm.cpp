/*
 * Builds a maximised record-editing window with a left column of four action buttons and a content
 * area for the derived window, all around the edit table qryKayit. The buttons drive qryKayit
 * (post, append, delete, cancel). Its onPost and onDelete callbacks pass the record through the
 * derived window's before-hooks and then to kayitYaz or kayitSil, and its signals run the
 * after-hooks and refresh which buttons are enabled. kayitAc and kayitKapat set whether the data
 * set counts as open, and every button checks that first.
 */
#include "content/TBaseForm.h"

#include <QApplication>
#include <QScreen>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace content {

namespace {

// Makes one action button: a fixed 60 by 52 pixel tool button with a 24-pixel standard style icon
// above its caption and its font at 85 percent of the default size.
QToolButton* islemDugmesi(QWidget* parent, const char* ad, const QString& baslik, QStyle::StandardPixmap resim)
{
    auto* d = new QToolButton(parent);
    d->setObjectName(QLatin1String(ad));
    d->setText(baslik);
    d->setIcon(parent->style()->standardIcon(resim));
    d->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    d->setIconSize(QSize(24, 24));
    d->setFixedSize(60, 52);
    QFont f = d->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    d->setFont(f);
    return d;
}

}  // namespace

TBaseForm::TBaseForm(shell::AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , m_ctx(ctx)
{
    // The whole work area, also where no window manager maximises.
    if (QScreen* ekran = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(ekran->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    // Without delete-on-close, closing only hides the window, so the object and its record data
    // set survive for the next show.
    setAttribute(Qt::WA_DeleteOnClose, false);

    qryKayit = new grid::EditTable(this);
    qryKayit->setObjectName(QStringLiteral("qryKayit"));

    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->setSpacing(0);

    auto* sutun = new QFrame(this);
    sutun->setObjectName(QStringLiteral("pnlIslemler"));
    sutun->setFixedWidth(64);
    sutun->setFrameShape(QFrame::StyledPanel);
    auto* dikey = new QVBoxLayout(sutun);
    dikey->setContentsMargins(2, 2, 2, 2);
    dikey->setSpacing(4);
    auto* baslik = new QLabel(QStringLiteral("İşlemler"), sutun);
    baslik->setObjectName(QStringLiteral("lblIslemler"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);
    dikey->addWidget(baslik);
    m_vazgec = islemDugmesi(sutun, "btnVAZGEC", QStringLiteral("Vazgeç"), QStyle::SP_DialogCancelButton);
    m_kaydet = islemDugmesi(sutun, "btnKAYDET", QStringLiteral("Kaydet"), QStyle::SP_DialogSaveButton);
    m_sil = islemDugmesi(sutun, "btnSIL", QStringLiteral("Kayıt Sil"), QStyle::SP_TrashIcon);
    m_ekle = islemDugmesi(sutun, "btnEkle", QStringLiteral("Kayıt Ekle"), QStyle::SP_FileIcon);
    for (QToolButton* d : {m_vazgec, m_kaydet, m_sil, m_ekle})
        dikey->addWidget(d, 0, Qt::AlignHCenter);
    dikey->addStretch(1);
    yatay->addWidget(sutun);

    m_icerik = new QWidget(this);
    m_icerik->setObjectName(QStringLiteral("pnlIcerik"));
    yatay->addWidget(m_icerik, 1);

    connect(m_vazgec, &QToolButton::clicked, this, &TBaseForm::btnVAZGECClick);
    connect(m_kaydet, &QToolButton::clicked, this, &TBaseForm::btnKAYDETClick);
    connect(m_sil, &QToolButton::clicked, this, &TBaseForm::btnSILClick);
    connect(m_ekle, &QToolButton::clicked, this, &TBaseForm::btnEkleClick);

    // Writing and deleting go through the derived window and its hooks.
    qryKayit->onPost = [this](const grid::EditRecord&, bool eklendi) {
        // When the before-hook refuses, the callback answers false and kayitYaz is not called, so
        // nothing is written.
        if (!qryKayitBeforePost())
            return false;
        // The hook may have changed fields of the pending record.
        kayitYaz(qryKayit->record(qryKayit->editingRecord()), eklendi);
        return true;
    };
    qryKayit->onDelete = [this](const grid::EditRecord& kayit) {
        if (!qryKayitBeforeDelete())
            return false;
        kayitSil(kayit);
        return true;
    };
    connect(qryKayit, &grid::EditTable::stateChanged, this, &TBaseForm::dugmeDurumlari);
    connect(qryKayit, &grid::EditTable::posted, this, [this] { qryKayitAfterPost(); });
    connect(qryKayit, &grid::EditTable::deleted, this, [this] { qryKayitAfterDelete(); });

    // FormCreate: the buttons follow the (closed) data set from the start.
    dugmeDurumlari();
}

void TBaseForm::kayitAc(const QStringList& alanlar, QVector<QVector<QVariant>> satirlar)
{
    m_acik = true;
    qryKayit->setRecords(alanlar, std::move(satirlar));
    dugmeDurumlari();
}

void TBaseForm::kayitKapat()
{
    m_acik = false;
    qryKayit->setRecords({}, {});
    dugmeDurumlari();
}

// While editing or inserting, the answer is the record being edited; while browsing it is record 0
// when the set holds rows, else -1, so on an empty set "Kayıt Sil" does nothing.
int TBaseForm::guncelKayit() const
{
    if (qryKayit->state() != grid::EditState::Browse)
        return qryKayit->editingRecord();
    return qryKayit->recordCount() > 0 ? 0 : -1;
}

void TBaseForm::dugmeDurumlari()
{
    // Ekle and Sil need an open set in browse state, and Kaydet and Vazgeç need an open set being
    // changed, so at most one pair is enabled at a time and none while the set is closed.
    const bool degisiyor = qryKayit->state() != grid::EditState::Browse;
    m_ekle->setEnabled(m_acik && !degisiyor);
    m_sil->setEnabled(m_acik && !degisiyor);
    m_kaydet->setEnabled(m_acik && degisiyor);
    m_vazgec->setEnabled(m_acik && degisiyor);
}

void TBaseForm::btnEkleClick()
{
    // A pending edit is posted first; when that post fails, no new record is started and the
    // pending one stays.
    if (!m_acik || !qryKayit->post())
        return;
    // The data set holds the current record only: the new one replaces it.
    qryKayit->setRecords(qryKayit->fields(), {});
    qryKayit->appendRecord();
}

void TBaseForm::btnKAYDETClick()
{
    if (m_acik)
        qryKayit->post();
}

void TBaseForm::btnSILClick()
{
    const int guncel = guncelKayit();
    if (m_acik && guncel >= 0)
        qryKayit->deleteRecord(guncel);
}

void TBaseForm::btnVAZGECClick()
{
    if (!m_acik || qryKayit->state() == grid::EditState::Browse)
        return;
    qryKayit->cancel();
    // The hook runs only after an actual cancel, never from browse state or with the set closed.
    qryKayitAfterCancel();
}

bool TBaseForm::enterTab(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Any modifier other than the keypad flag lets the key through, so Shift+Enter keeps its usual
    // meaning while the keypad Enter still moves on.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    focusNextChild();
    return true;
}

// Only key presses of widgets whose top-level window is this dialog become focus moves; those of
// another window, such as a separate pop-up, get the normal handling.
bool TBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees a key before its controls do.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && enterTab(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TBaseForm::showEvent(QShowEvent* event)
{
    // The filter goes only onto the child widgets that exist when the window is shown; children
    // created later are covered from the next show on.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    QDialog::showEvent(event);
}

void TBaseForm::keyPressEvent(QKeyEvent* event)
{
    if (enterTab(event))
        return;
    QDialog::keyPressEvent(event);
}

}  // namespace content
