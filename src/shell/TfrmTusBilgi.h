#pragma once

#include <QDialog>

namespace shell {

// "Tuş Bilgisi": the main window's shortcut keys. Salesmen see a second box
// with the keys of their lookups.
class TfrmTusBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTusBilgi(bool salesman, QWidget* parent = nullptr);

    static constexpr int kWidth = 235;
    static constexpr int kSalesmanWidth = 541;
};

}  // namespace shell
