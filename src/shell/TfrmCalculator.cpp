/*
 * Wraps a Calculator in a dialog: a read-only display and a memory marker above a grid of buttons
 * built from the kButtons table. Every button click and every recognised key press goes through
 * press, which hands the key to the Calculator; refresh then copies the Calculator's display text
 * and memory state to the widgets. The display and the buttons take no focus, so typed keys reach
 * keyPressEvent, and a hidden button carries Escape to reject. open creates a window that deletes
 * itself when it is closed.
 */
#include "shell/TfrmCalculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

using Key = Calculator::Key;

struct PadButton {
    const char* name;
    const char16_t* text;
    Key key;
    int row;
    int column;
};

// The key pad, laid out as on a desk calculator.
constexpr PadButton kButtons[] = {
    {"btnMC", u"MC", Key::MemoryClear, 0, 0},
    {"btnMR", u"MR", Key::MemoryRecall, 0, 1},
    {"btnMS", u"MS", Key::MemoryStore, 0, 2},
    {"btnMArti", u"M+", Key::MemoryAdd, 0, 3},
    {"btnKarekok", u"√", Key::SquareRoot, 0, 4},
    {"btnGeri", u"←", Key::Backspace, 1, 0},
    {"btnCE", u"CE", Key::ClearEntry, 1, 1},
    {"btnC", u"C", Key::Clear, 1, 2},
    {"btnIsaret", u"±", Key::Negate, 1, 3},
    {"btnYuzde", u"%", Key::Percent, 1, 4},
    {"btn7", u"7", Key::D7, 2, 0},
    {"btn8", u"8", Key::D8, 2, 1},
    {"btn9", u"9", Key::D9, 2, 2},
    {"btnBol", u"÷", Key::Divide, 2, 3},
    {"btnBirBolu", u"1/x", Key::Reciprocal, 2, 4},
    {"btn4", u"4", Key::D4, 3, 0},
    {"btn5", u"5", Key::D5, 3, 1},
    {"btn6", u"6", Key::D6, 3, 2},
    {"btnCarp", u"×", Key::Multiply, 3, 3},
    {"btn1", u"1", Key::D1, 4, 0},
    {"btn2", u"2", Key::D2, 4, 1},
    {"btn3", u"3", Key::D3, 4, 2},
    {"btnCikar", u"−", Key::Subtract, 4, 3},
    {"btn0", u"0", Key::D0, 5, 0},
    {"btnVirgul", u",", Key::Point, 5, 2},
    {"btnTopla", u"+", Key::Add, 5, 3},
    {"btnEsittir", u"=", Key::Equals, 3, 4},
};

}  // namespace

TfrmCalculator::TfrmCalculator(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));

    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("edtEkran"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    // Without focus the display leaves every typed key to keyPressEvent.
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont font = m_display->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    m_display->setFont(font);

    m_memory = new QLabel(this);
    m_memory->setObjectName(QStringLiteral("lblHafiza"));
    m_memory->setFixedWidth(20);

    auto* top = new QHBoxLayout;
    top->addWidget(m_memory);
    top->addWidget(m_display, 1);

    auto* pad = new QGridLayout;
    pad->setSpacing(4);
    for (const PadButton& key : kButtons) {
        auto* button = new QPushButton(QString::fromUtf16(key.text), this);
        button->setObjectName(QLatin1String(key.name));
        // No button can hold the focus, so a typed key is never taken by the button that was
        // clicked last.
        button->setFocusPolicy(Qt::NoFocus);
        // No button becomes the dialog's default, so Enter is left to keyPressEvent, which turns
        // it into Equals.
        button->setAutoDefault(false);
        button->setMinimumSize(44, 34);
        const Key pressed = key.key;
        // The key is captured by value, so each button keeps its own key after the loop moves on.
        connect(button, &QPushButton::clicked, this, [this, pressed] { press(pressed); });
        const bool wideZero = key.key == Key::D0;
        const bool tallEquals = key.key == Key::Equals;
        // Zero spans columns 0 and 1, which is why the point sits in column 2; equals spans rows 3
        // to 5 in column 4, where those rows have no other button.
        pad->addWidget(button, key.row, key.column, tallEquals ? 3 : 1, wideZero ? 2 : 1);
        if (tallEquals)
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }

    // Escape closes the window through this button.
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    cancel->setAutoDefault(false);
    // Hidden, yet it remains a child, so keyPressEvent can still find it by name.
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(pad);
    // The display and the memory marker show the Calculator's starting state before any key is
    // pressed.
    refresh();
}

TfrmCalculator* TfrmCalculator::open(QWidget* parent)
{
    auto* window = new TfrmCalculator(parent);
    // The window frees itself on close, so the returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void TfrmCalculator::keyPressEvent(QKeyEvent* event)
{
    std::optional<Key> key;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = Key::Equals; break;
    case Qt::Key_Backspace: key = Key::Backspace; break;
    case Qt::Key_Delete: key = Key::ClearEntry; break;
    case Qt::Key_Escape:
        // Escape clicks the hidden button, which rejects the dialog; if that button is not found,
        // Escape does nothing.
        if (auto* cancel = findChild<QPushButton*>(QStringLiteral("btnIptal")))
            cancel->click();
        return;
    default:
        if (!event->text().isEmpty())
            key = Calculator::keyForCharacter(event->text().front());
        break;
    }
    if (key) {
        press(*key);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmCalculator::press(Key key)
{
    m_calculator.press(key);
    // Refreshing after every key keeps the display and the M marker in step with the Calculator.
    refresh();
}

void TfrmCalculator::refresh()
{
    m_display->setText(m_calculator.display());
    // The M marker shows only while the Calculator holds a memory value.
    m_memory->setText(m_calculator.hasMemory() ? QStringLiteral("M") : QString());
}

}  // namespace shell
