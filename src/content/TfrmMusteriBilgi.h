#pragma once

// "Müşteri Bilgileri": the name, address, city and district, and telephone
// of the customer currently worked for, read-only, with "Tamam".

#include <QDialog>

class QLineEdit;

namespace shell {
struct AppContext;
}

namespace content {

class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriBilgi(shell::AppContext& ctx, QWidget* parent = nullptr);

    void btnTamamClick();

private:
    QLineEdit* kutu(const char* ad, const QString& metin);
};

}  // namespace content
