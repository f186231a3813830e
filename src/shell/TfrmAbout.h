#pragma once

#include <QDialog>

namespace shell {

// The about box: the program's picture, name and version, and "Tamam".
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
};

}  // namespace shell
