/*
 * Shows the main window's shortcuts in two read-only text boxes built from the same shortcut
 * table: general keys on the left and salesman-only keys on the right. The salesman box is always
 * created, but it is shown, and the dialog widened, only for salesmen.
 */
#include "shell/TfrmTusBilgi.h"

#include "shell/Shortcuts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace shell {
namespace {

// Each entry lands in exactly one box, the one whose salesmanKeys equals its salesmanOnly flag, so
// the two boxes never share a line.
QPlainTextEdit* listBox(const char* name, bool salesmanKeys, QWidget* parent)
{
    QStringList lines;
    for (const ShortcutEntry& entry : mainWindowShortcuts())
        if (entry.salesmanOnly == salesmanKeys)
            lines << shortcutLine(entry);
    auto* box = new QPlainTextEdit(lines.join(u'\n'), parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

}  // namespace

TfrmTusBilgi::TfrmTusBilgi(bool salesman, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTusBilgi"));
    setWindowTitle(QStringLiteral("Tuş Bilgisi"));

    auto* group = new QGroupBox(QStringLiteral("Kısa Yollar"), this);
    group->setObjectName(QStringLiteral("grpKisaYollar"));
    auto* boxes = new QHBoxLayout(group);
    boxes->addWidget(listBox("mmKisaYollar", false, group), 2);
    QPlainTextEdit* salesmanBox = listBox("mmPlasiyerKisaYollar", true, group);
    boxes->addWidget(salesmanBox, 3);  // its lines are the longer ones
    salesmanBox->setVisible(salesman);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // The height is fixed at 260 in both cases; only the width changes, 541 for a salesman and 235
    // otherwise.
    setFixedSize(salesman ? kSalesmanWidth : kWidth, 260);
}

}  // namespace shell
