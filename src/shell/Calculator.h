#pragma once

#include <QString>

#include <optional>

namespace shell {

// The workings of the calculator window: a standard pocket calculator that
// applies each operator as the next one is pressed (2 + 3 × 4 = 20), repeats
// the last operation on repeated "=", and has a one-value memory. Display
// texts use the decimal comma.
class Calculator {
public:
    enum class Key {
        D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,
        Point, Add, Subtract, Multiply, Divide, Equals,
        Percent, SquareRoot, Reciprocal, Negate,
        Backspace, ClearEntry, Clear,
        MemoryClear, MemoryRecall, MemoryStore, MemoryAdd,
    };

    void press(Key key);

    QString display() const;
    bool hasError() const { return m_error; }
    bool hasMemory() const { return m_memory != 0.0; }

    // The key a typed character stands for: digits, ',' or '.', + - * / = %.
    static std::optional<Key> keyForCharacter(QChar c);
    // What an error shows.
    static QString errorText();

private:
    enum class Op { None, Add, Subtract, Multiply, Divide };

    void digit(int d);
    void point();
    void operation(Op op);
    void equals();
    void clearAll();
    void backspace();
    void negate();
    void unary(Key key);
    void showResult(double value);
    double entryValue() const;
    static double apply(double left, Op op, double right, bool& ok);

    QString m_entry = QStringLiteral("0");  // with '.' as the decimal point
    double m_accumulator = 0.0;
    Op m_pending = Op::None;
    Op m_lastOp = Op::None;
    double m_lastOperand = 0.0;
    double m_memory = 0.0;
    bool m_operandReady = true;  // the display holds an operand not yet used
    bool m_startNew = true;      // the next digit starts a new number
    bool m_error = false;
};

}  // namespace shell
