#pragma once

#include <QDialog>

class QLabel;

namespace shell {

// The yes/no confirmation titled "Onay". "Evet" is the default button and
// accepts; "Hayır", Escape and closing the window answer no.
class TfrmSorgu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSorgu(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    // True exactly when the dialog closed through "Evet".
    bool answeredYes() const { return result() == QDialog::Accepted; }

private:
    QLabel* m_message = nullptr;
};

}  // namespace shell
