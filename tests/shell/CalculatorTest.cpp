#include "shell/Calculator.h"
#include "shell/TfrmCalculator.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using Key = shell::Calculator::Key;

namespace {

// Presses a key per character: digits , + - * / = % as typed, and
// n ± · b ← · e CE · c C · r √ · i 1/x · S MS · R MR · P M+ · Z MC.
QString run(const char* keys)
{
    shell::Calculator calculator;
    for (const char* k = keys; *k; ++k) {
        std::optional<Key> key = shell::Calculator::keyForCharacter(QLatin1Char(*k));
        switch (*k) {
        case 'n': key = Key::Negate; break;
        case 'b': key = Key::Backspace; break;
        case 'e': key = Key::ClearEntry; break;
        case 'c': key = Key::Clear; break;
        case 'r': key = Key::SquareRoot; break;
        case 'i': key = Key::Reciprocal; break;
        case 'S': key = Key::MemoryStore; break;
        case 'R': key = Key::MemoryRecall; break;
        case 'P': key = Key::MemoryAdd; break;
        case 'Z': key = Key::MemoryClear; break;
        default: break;
        }
        EXPECT_TRUE(key.has_value()) << *k;
        if (key)
            calculator.press(*key);
    }
    return calculator.display();
}

TEST(Calculator, KeySequences)
{
    const struct {
        const char* keys;
        const char* display;
    } cases[] = {
        {"", "0"},
        {"007", "7"},
        {"12,5", "12,5"},
        {"1.5+1=", "2,5"},           // '.' typed on the keypad is the decimal point
        {"2+3*4=", "20"},            // applied as pressed, not by precedence
        {"2+3*", "5"},               // the running result shows at the next operator
        {"10-4==", "2"},             // "=" repeats the last operation
        {"2+3=7=", "10"},            // ... also on a new number
        {"5+=", "10"},               // no second operand: the first again
        {"5+-3=", "2"},              // a changed operator replaces the pending one
        {"0,1+0,2=", "0,3"},
        {"1/3=", "0,333333333333333"},
        {"200+10%", "20"},           // per cent of the first operand
        {"200+10%=", "220"},
        {"50%", "0,5"},
        {"16r", "4"},
        {"4i", "0,25"},
        {"12n", "-12"},
        {"12nn", "12"},
        {"5-8=n", "3"},
        {"123b", "12"},
        {"1bb", "0"},
        {"2+3=b", "5"},              // results are not edited
        {"5+3e4=", "9"},             // CE clears only the entry
        {"5+3c", "0"},
        {"5+3c4=", "4"},
        {"1234567890123456789", "123456789012345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.keys), QString::fromUtf8(c.display)) << c.keys;
}

TEST(Calculator, Memory)
{
    EXPECT_EQ(run("9Sc2+R="), "11");
    EXPECT_EQ(run("9SP1+R="), "19");   // M+ adds the shown number to memory
    EXPECT_EQ(run("9SZR"), "0");
}

TEST(Calculator, ErrorsAndRecovery)
{
    const QString error = shell::Calculator::errorText();
    EXPECT_EQ(run("5/0="), error);
    EXPECT_EQ(run("5/0*"), error);           // the next operator computes the division
    EXPECT_EQ(run("4nr"), error);
    EXPECT_EQ(run("0i"), error);
    EXPECT_EQ(run("5/0=+"), error);          // operators do nothing after an error
    EXPECT_EQ(run("5/0=n"), error);
    EXPECT_EQ(run("5/0=7+1="), "8");         // a new number starts over
    EXPECT_EQ(run("5/0=c"), "0");
}

TEST(CalculatorWindow, TypedAndClickedKeys)
{
    QPointer<shell::TfrmCalculator> window = shell::TfrmCalculator::open(nullptr);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Hesap Makinası"));
    auto* display = window->findChild<QLineEdit*>(QStringLiteral("edtEkran"));
    ASSERT_NE(display, nullptr);

    QTest::keyClicks(window, QStringLiteral("12*3"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(display->text(), QStringLiteral("36"));
    EXPECT_TRUE(window->isVisible()) << "Enter gives the result, it does not close";

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnTopla")), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btn4")), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnEsittir")), Qt::LeftButton);
    EXPECT_EQ(display->text(), QStringLiteral("40"));

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the window frees itself when closed";
}

}  // namespace
