#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace data {

// The column of a customer terminal's password: "sifre1" ... "sifre12";
// nothing for any other terminal number. Only these names ever reach a
// statement.
std::optional<QString> sifreKolonu(int terminalNo);

// "Şifre Değiştirme": old, new and repeated password. While Zorunlu is set
// (the initial password was used) the dialog refuses to close until the
// change succeeded.
class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUserPasswordChange(shell::AppContext& ctx, QWidget* parent = nullptr);

    bool Zorunlu = false;

    // "Tamam": the checks in order, then the stored digest's check and update.
    void Tamam();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void uyar(const QString& text, QLineEdit* focus);
    bool zorunluUyarisi();

    shell::AppContext& m_ctx;
    QLineEdit* edtOldPassword = nullptr;
    QLineEdit* edtNewPassword = nullptr;
    QLineEdit* edtConfirmPassword = nullptr;
    QPushButton* btnTamam = nullptr;
    QPushButton* btnIptal = nullptr;
};

// The forced change after a login with the initial password: shown only when
// ctx.IlkSifreDegismeli is set; answers whether the password was changed.
bool forcedPasswordChange(shell::AppContext& ctx, QWidget* parent);
// The toolbar's password buttons: the change the user may cancel.
bool passwordChange(shell::AppContext& ctx, QWidget* parent);

}  // namespace data
