/*
 * Builds the modal yes/no confirmation: a question picture beside a wrapping message, and a
 * right-aligned row with "Evet" and "Hayır". The buttons call QDialog's accept and reject. After
 * exec the caller reads the answer from the dialog's result, which answeredYes compares with
 * Accepted.
 */
#include "shell/TfrmSorgu.h"

#include "shell/MessageIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TfrmSorgu::TfrmSorgu(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSoru"));
    picture->setPixmap(questionPicture());
    picture->setFixedSize(48, 48);

    m_message = new QLabel(text, this);
    m_message->setObjectName(QStringLiteral("lblMesaj"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    // Plain text makes markup-like characters in the message show literally instead of being read
    // as rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* middle = new QHBoxLayout;
    middle->addWidget(picture, 0, Qt::AlignVCenter);
    middle->addSpacing(8);
    middle->addWidget(m_message, 1);

    auto* yes = new QPushButton(QStringLiteral("Evet"), this);
    yes->setObjectName(QStringLiteral("btnEvet"));
    // As the default button, "Evet" takes Enter.
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);

    auto* no = new QPushButton(QStringLiteral("Hayır"), this);
    no->setObjectName(QStringLiteral("btnHayir"));
    // With auto-default off, "Hayır" does not become the Enter button even while it has focus.
    no->setAutoDefault(false);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    setMinimumSize(360, 160);
    yes->setFocus();
}

QString TfrmSorgu::text() const
{
    return m_message->text();
}

}  // namespace shell
