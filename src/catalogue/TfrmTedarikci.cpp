/*
 * Shows every distinct non-empty brand of VW_LISTE as a card in a tool dialog and hands back the
 * one the user picks. The constructor chains a RowSetModel through a GridModel into a CardView,
 * and FormShow must run before the window shows, since it fills m_markalar, which every lookup
 * reads by source row. A click or activation maps the card back to its source row, and markaSec
 * stores that brand and accepts. Key presses on the cards are filtered, so one printable character
 * jumps to the first brand starting with it.
 */
#include "catalogue/TfrmTedarikci.h"

#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/CardView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace catalogue {

namespace {

// Upper-cases with Turkish rules so a typed letter and a brand compare without case; "i" becomes
// "İ" here, which a locale-free upper-casing would not give.
QString buyukHarf(const QString& s)
{
    // Built once and reused by every comparison in harfeGit's loop.
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    return turkce.toUpper(s);
}

}  // namespace

// Qt::Tool makes this a small tool window over its parent.
TfrmTedarikci::TfrmTedarikci(db::Connection& company, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_company(company)
{
    setObjectName(QStringLiteral("frmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    resize(1207, 641);
    auto* layout = new QVBoxLayout(this);

    m_model = new db::RowSetModel(this);
    m_gorunum = new grid::GridModel(this);
    m_gorunum->setSourceModel(m_model);
    m_gorunum->setColumns({grid::textColumn("MARKA", QStringLiteral("Marka"), 120)});
    m_kartlar = new grid::CardView(this);
    m_kartlar->setObjectName(QStringLiteral("cvTedarikci"));
    m_kartlar->setGridModel(m_gorunum);
    grid::CardLayout kart;
    kart.textFields = QStringList{QStringLiteral("MARKA")};
    kart.wrapFields = kart.textFields;
    // Two text lines high plus 16 pixels, so a long brand wraps onto a second line instead of
    // being cut.
    kart.cardSize = QSize(120, fontMetrics().height() * 2 + 16);
    m_kartlar->setCardLayout(kart);
    // Lets eventFilter see key presses before the card view's own keyboard search does.
    m_kartlar->installEventFilter(this);
    // A click gives a view index; sourceRow turns it into the m_markalar row that markaSec reads.
    // rowActivated is passed straight on, so its argument is taken as a source row.
    connect(m_kartlar, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { markaSec(m_gorunum->sourceRow(index.row())); });
    connect(m_kartlar, &grid::CardView::rowActivated, this, &TfrmTedarikci::markaSec);
    layout->addWidget(m_kartlar, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    m_iptal = new QPushButton(QStringLiteral("İptal"), this);
    m_iptal->setObjectName(QStringLiteral("btnIptal"));
    // Keeps Enter from being taken by the cancel button.
    m_iptal->setAutoDefault(false);
    connect(m_iptal, &QPushButton::clicked, this, &QDialog::reject);
    alt->addWidget(m_iptal);
    layout->addLayout(alt);

    // Centres the dialog on the parent's top-level window, using the size set by resize above.
    if (parent) {
        const QRect p = parent->window()->frameGeometry();
        move(p.center() - rect().center());
    }
}

TfrmTedarikci::~TfrmTedarikci() = default;

void TfrmTedarikci::FormShow()
{
    // Brands compare with empty text: a blank brand is no card.
    m_markalar = db::Query(m_company, QStringLiteral("SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'')<>'' "
                                                     "GROUP BY MARKA order by MARKA"))
                     .open();
    // With no rows there is no current card, and odaktakiMarka then answers empty.
    m_model->setRowSet(m_markalar);
    if (m_gorunum->rowCount() > 0)
        m_kartlar->setCurrentIndex(m_gorunum->index(0, 0));
    m_kartlar->setFocus();
}

QString TfrmTedarikci::odaktakiMarka() const
{
    const QModelIndex i = m_kartlar->currentIndex();
    if (!i.isValid())
        return QString();
    return m_markalar.text(m_gorunum->sourceRow(i.row()), QStringLiteral("MARKA"));
}

// Scans in view order and stops at the first match; a longer string matches as a prefix, and an
// empty one answers false before any scan.
bool TfrmTedarikci::harfeGit(const QString& harf)
{
    const QString aranan = buyukHarf(harf);
    if (aranan.isEmpty())
        return false;
    for (int r = 0; r < m_gorunum->rowCount(); ++r) {
        const QString marka = m_markalar.text(m_gorunum->sourceRow(r), QStringLiteral("MARKA"));
        if (buyukHarf(marka).startsWith(aranan)) {
            m_kartlar->setCurrentIndex(m_gorunum->index(r, 0));
            m_kartlar->scrollTo(m_kartlar->currentIndex());
            return true;
        }
    }
    return false;
}

void TfrmTedarikci::markaSec(int satir)
{
    // A row outside the loaded brands, such as -1, neither chooses nor closes.
    if (satir < 0 || satir >= m_markalar.rowCount())
        return;
    m_secilen = m_markalar.text(satir, QStringLiteral("MARKA"));
    accept();
}

bool TfrmTedarikci::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_kartlar && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString metin = key->text();
        // A printable character jumps by its first letter; the list's own
        // search (which collects several keys) does not run.
        if (metin.size() == 1 && metin.at(0).isPrint() && !metin.at(0).isSpace()) {
            harfeGit(metin);
            // The key is consumed even when no brand matched, so the focus stays where it was.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace catalogue
