/*
 * Models a desk calculator. press takes one key at a time and dispatches it to small handlers.
 * These share the entry text, the accumulator and pending operation, the last operation with its
 * operand (for repeating "="), a memory value and an error flag. m_startNew marks that the entry
 * shows a result or a finished operand, so the next digit or point starts a new number.
 * m_operandReady marks that a right-hand operand has been given since the last operator. Division
 * by zero, the square root of a negative number, the reciprocal of zero and any non-finite result
 * set the error state.
 */
#include "shell/Calculator.h"

#include <cmath>

namespace shell {
namespace {

constexpr int kMaxDigits = 15;

QString format(double value)
{
    // Zero is handled on its own so that -0.0 shows as "0" rather than "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // 'g' with 15 digits drops trailing zeros and switches to exponent form for very large or
    // small values, e.g. 1e20 gives "1e+20".
    return QString::number(value, 'g', kMaxDigits);
}

int digitCount(const QString& entry)
{
    // Only digits are counted, so the sign and the point do not use up the 15-digit limit.
    int n = 0;
    for (const QChar c : entry)
        n += c.isDigit() ? 1 : 0;
    return n;
}

}  // namespace

QString Calculator::errorText()
{
    return QStringLiteral("Hata");
}

std::optional<Calculator::Key> Calculator::keyForCharacter(QChar c)
{
    // Relies on D0 to D9 being consecutive in Key, so '7' maps to D0 plus 7.
    if (c >= u'0' && c <= u'9')
        return static_cast<Key>(static_cast<int>(Key::D0) + (c.unicode() - u'0'));
    switch (c.unicode()) {
    case u',':
    // Both comma and point enter the decimal sign.
    case u'.': return Key::Point;
    case u'+': return Key::Add;
    case u'-': return Key::Subtract;
    case u'*': return Key::Multiply;
    case u'/': return Key::Divide;
    case u'=': return Key::Equals;
    case u'%': return Key::Percent;
    default: return std::nullopt;
    }
}

QString Calculator::display() const
{
    if (m_error)
        return errorText();
    QString shown = m_entry;
    shown.replace(u'.', u',');
    return shown;
}

double Calculator::entryValue() const
{
    // An entry such as "5." still parses as 5.
    return m_entry.toDouble();
}

void Calculator::press(Key key)
{
    // The check uses the numeric order of Key: while an error shows, keys ordered after Point are
    // ignored, except the two clear keys.
    if (m_error && key != Key::Clear && key != Key::ClearEntry && static_cast<int>(key) > static_cast<int>(Key::Point))
        return;  // after an error only a new number or clearing goes on
    // A key that gets through an error first resets everything except memory, so the calculation
    // starts afresh.
    if (m_error)
        clearAll();

    switch (key) {
    case Key::Point: point(); break;
    case Key::Add: operation(Op::Add); break;
    case Key::Subtract: operation(Op::Subtract); break;
    case Key::Multiply: operation(Op::Multiply); break;
    case Key::Divide: operation(Op::Divide); break;
    case Key::Equals: equals(); break;
    case Key::Percent:
    case Key::SquareRoot:
    case Key::Reciprocal: unary(key); break;
    case Key::Negate: negate(); break;
    case Key::Backspace: backspace(); break;
    case Key::ClearEntry:
        // Unlike Clear, only the entry goes back to 0; the pending operation and the accumulator
        // stay, and the 0 counts as the entered operand.
        m_entry = QStringLiteral("0");
        m_operandReady = true;
        m_startNew = true;
        break;
    case Key::Clear: clearAll(); break;
    case Key::MemoryClear: m_memory = 0.0; break;
    case Key::MemoryRecall: showResult(m_memory); break;
    // Storing marks the entry as finished, so the next digit begins a new number instead of
    // extending the stored one.
    case Key::MemoryStore: m_memory = entryValue(); m_startNew = true; break;
    case Key::MemoryAdd: m_memory += entryValue(); m_startNew = true; break;
    // Every key not named above is taken as a digit by its offset from D0.
    default: digit(static_cast<int>(key) - static_cast<int>(Key::D0)); break;
    }
}

void Calculator::digit(int d)
{
    // After a result or an operator, the first digit replaces the shown value instead of being
    // appended to it.
    if (m_startNew) {
        m_entry = QStringLiteral("0");
        m_startNew = false;
    }
    // Further digits are ignored once 15 have been entered.
    if (digitCount(m_entry) >= kMaxDigits)
        return;
    const QChar c(u'0' + d);
    // A lone leading zero is replaced, so 0 then 5 gives "5", and "-0" then 5 gives "-5".
    if (m_entry == u"0")
        m_entry = c;
    else if (m_entry == u"-0")
        m_entry = QStringLiteral("-") + c;
    else
        m_entry += c;
    m_operandReady = true;
}

void Calculator::point()
{
    if (m_startNew) {
        m_entry = QStringLiteral("0");
        m_startNew = false;
    }
    // A second point is ignored, and a point on a fresh entry gives "0.".
    if (!m_entry.contains(u'.'))
        m_entry += u'.';
    m_operandReady = true;
}

double Calculator::apply(double left, Op op, double right, bool& ok)
{
    ok = true;
    switch (op) {
    case Op::Add: return left + right;
    case Op::Subtract: return left - right;
    case Op::Multiply: return left * right;
    case Op::Divide:
        // Only an exact zero divisor fails here; a quotient that overflows to infinity is caught
        // later by showResult.
        if (right == 0.0) {
            ok = false;
            return 0.0;
        }
        return left / right;
    case Op::None: break;
    }
    return right;
}

void Calculator::operation(Op op)
{
    // Chained operators are worked out as they come, left to right with no precedence: 2 + 3 *
    // shows 5 and keeps it as the left operand.
    if (m_pending != Op::None && m_operandReady) {
        bool ok = true;
        const double result = apply(m_accumulator, m_pending, entryValue(), ok);
        if (!ok) {
            m_error = true;
            return;
        }
        showResult(result);
        m_accumulator = result;
    } else if (m_pending == Op::None) {
        m_accumulator = entryValue();
    }
    m_pending = op;
    m_operandReady = false;
    m_startNew = true;
}

void Calculator::equals()
{
    double left = 0.0;
    double right = 0.0;
    Op op = Op::None;
    if (m_pending != Op::None) {
        left = m_accumulator;
        // With no new operand the accumulator is used on both sides, so 5 + = gives 10.
        right = m_operandReady ? entryValue() : m_accumulator;
        op = m_pending;
    } else if (m_lastOp != Op::None) {
        left = entryValue();
        right = m_lastOperand;
        op = m_lastOp;
    } else {
        m_startNew = true;
        return;
    }
    bool ok = true;
    const double result = apply(left, op, right, ok);
    // The last operation is remembered before the error check, even when it fails.
    m_lastOp = op;
    m_lastOperand = right;
    m_pending = Op::None;
    if (!ok) {
        m_error = true;
        return;
    }
    showResult(result);
}

void Calculator::unary(Key key)
{
    const double value = entryValue();
    switch (key) {
    case Key::Percent:
        // "200 + 10 %" takes ten per cent of 200.
        showResult(m_pending != Op::None ? m_accumulator * value / 100.0 : value / 100.0);
        break;
    case Key::SquareRoot:
        if (value < 0) {
            m_error = true;
            return;
        }
        showResult(std::sqrt(value));
        break;
    case Key::Reciprocal:
        if (value == 0.0) {
            m_error = true;
            return;
        }
        showResult(1.0 / value);
        break;
    default: break;
    }
}

void Calculator::negate()
{
    // Toggles a leading minus. A plain "0" stays unsigned, while "0." can take a sign so that a
    // negative fraction can be typed.
    if (m_entry.startsWith(u'-'))
        m_entry.remove(0, 1);
    else if (entryValue() != 0.0 || m_entry.contains(u'.'))
        m_entry.prepend(u'-');
    // Negating a shown result makes it usable as the next operand, e.g. 5 + then negate then =
    // gives 0.
    if (m_startNew)
        m_operandReady = true;
}

void Calculator::backspace()
{
    if (m_startNew)
        return;  // results are not edited
    // Removing the last character may leave "-" or nothing, and both are shown as 0.
    m_entry.chop(1);
    if (m_entry.isEmpty() || m_entry == u"-")
        m_entry = QStringLiteral("0");
}

void Calculator::clearAll()
{
    // Memory survives a full clear; every other field takes the value of a newly made Calculator.
    const double memory = m_memory;
    *this = Calculator();
    m_memory = memory;
}

void Calculator::showResult(double value)
{
    // Infinity or NaN, e.g. from multiplying two very large values, becomes the error state
    // instead of being shown.
    if (!std::isfinite(value)) {
        m_error = true;
        return;
    }
    m_entry = format(value);
    m_operandReady = true;
    m_startNew = true;
}

}  // namespace shell
