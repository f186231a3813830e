/*
 * Builds the about dialog: the program picture on the left, beside a stack holding the enlarged
 * bold name and the version text from programVersion, over a right-aligned Tamam button that
 * accepts the dialog.
 */
#include "shell/TfrmAbout.h"

#include "shell/FileVersion.h"
#include "shell/MessageIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Brenko Yazılım"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setPixmap(programPicture());

    auto* name = new QLabel(QStringLiteral("Bayi"), this);
    name->setObjectName(QStringLiteral("lblProgram"));
    QFont font = name->font();
    font.setBold(true);
    // 1.6 times the default point size.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    name->setFont(font);

    auto* version = new QLabel(programVersion(), this);
    version->setObjectName(QStringLiteral("lblVersiyon"));
    // The version text can be selected with the mouse and copied.
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* texts = new QVBoxLayout;
    // The stretches above and below centre the name and the version vertically beside the picture.
    texts->addStretch();
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    // As the default button, Tamam takes Enter, which closes the dialog through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    setMinimumWidth(320);
}

}  // namespace shell
