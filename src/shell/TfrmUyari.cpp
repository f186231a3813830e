/*
 * Builds the message dialog for one MessageKind. It has a copy button at the top right, a column
 * holding all three kind pictures of which only the matching one is visible, the wrapping
 * plain-text message, and "Tamam" at the bottom right, which accepts. The window title comes from
 * captionFor. The copy button puts the label's current text on the clipboard and leaves the dialog
 * open.
 */
#include "shell/TfrmUyari.h"

#include "shell/MessageIcons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {
namespace {

// All three pictures are always created, and only the one whose kind equals shown is made visible.
// For Attention, imgDikkat shows while imgOlumlu and imgUyari stay hidden.
QLabel* pictureLabel(const char* name, MessageKind kind, MessageKind shown, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(messagePicture(kind));
    label->setFixedSize(48, 48);
    label->setVisible(kind == shown);
    return label;
}

}  // namespace

QString TfrmUyari::captionFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Positive: return QStringLiteral("Bilgi");
    case MessageKind::Attention: return QStringLiteral("Dikkat");
    case MessageKind::Warning: return QStringLiteral("Uyarı");
    }
    // Reached only for a value outside the three enumerators, which gets an empty caption.
    return {};
}

TfrmUyari::TfrmUyari(const QString& text, MessageKind kind, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("frmUyari"));
    setWindowTitle(captionFor(kind));
    setModal(true);

    auto* copy = new QToolButton(this);
    copy->setObjectName(QStringLiteral("btnCopy"));
    copy->setIcon(QIcon(copyPicture()));
    copy->setToolTip(QStringLiteral("Kopyala"));
    copy->setAutoRaise(true);
    // NoFocus leaves the copy button out of the Tab order, so clicking it does not take keyboard
    // focus.
    copy->setFocusPolicy(Qt::NoFocus);
    connect(copy, &QToolButton::clicked, this, &TfrmUyari::copyText);

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(copy);

    m_message = new QLabel(text, this);
    m_message->setObjectName(QStringLiteral("lblMesaj"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    // Plain text shows markup-like characters in the message literally.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* pictures = new QVBoxLayout;
    pictures->addStretch();
    pictures->addWidget(pictureLabel("imgOlumlu", MessageKind::Positive, kind, this));
    pictures->addWidget(pictureLabel("imgDikkat", MessageKind::Attention, kind, this));
    pictures->addWidget(pictureLabel("imgUyari", MessageKind::Warning, kind, this));
    pictures->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addLayout(pictures);
    middle->addSpacing(8);
    middle->addWidget(m_message, 1);

    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 10);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // Minimum and starting size are both 360 x 257, so the window can grow but never shrink below
    // its first size.
    setMinimumSize(360, 257);
    resize(360, 257);
    ok->setFocus();
}

QString TfrmUyari::text() const
{
    return m_message->text();
}

void TfrmUyari::copyText()
{
    // With no clipboard available the click does nothing.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text());
}

}  // namespace shell
