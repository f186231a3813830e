#pragma once

#include "shell/Calculator.h"

#include <QDialog>

class QLineEdit;
class QLabel;

namespace shell {

// "Hesap Makinası": a calculator window. Keys can be typed as well as clicked;
// Enter gives the result and Escape closes the window.
class TfrmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget* parent = nullptr);

    // Opens a calculator that frees itself when closed.
    static TfrmCalculator* open(QWidget* parent);

    const Calculator& calculator() const { return m_calculator; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press(Calculator::Key key);
    void refresh();

    Calculator m_calculator;
    QLineEdit* m_display = nullptr;
    QLabel* m_memory = nullptr;
};

}  // namespace shell
