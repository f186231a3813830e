#pragma once

#include <QDialog>

class QLineEdit;

namespace db {
class Connection;
}
namespace shell {
struct AppContext;
}

namespace finance {

// What the account password typed on a terminal amounts to.
enum class HesapSifresi {
    Dogru,    // equals the terminal's stored digest
    Yanlis,   // differs, or the terminal has no password column or value
    KayitYok  // the login code has no tb_carisabit row
};

// Compares the typed password's digest with the column sifre<terminal> of
// the login code's tb_carisabit row.
HesapSifresi hesapSifresiniDenetle(db::Connection& company, const QString& kullaniciKodu, int terminalNo,
                                   const QString& sifre);

// The account-password prompt "Şifrenizi giriniz..": the login code shown,
// a masked password box and "Tamam", which closes the window with a
// positive result only for the right password. A wrong one is said so and
// the window stays; a login code without a customer row stays silently.
class TfrmNetsisSifre : public QDialog {
    Q_OBJECT
public:
    TfrmNetsisSifre(shell::AppContext& ctx, QWidget* parent = nullptr);

    void btnTamamClick();

private:
    shell::AppContext& m_ctx;
    QLineEdit* m_kullanici;
    QLineEdit* m_sifre;
};

}  // namespace finance
