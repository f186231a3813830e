#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace orders {

// "Sipariş Kilitle" / "Sipariş Kilit Aç": locks an order for the desk user
// working on it, or unlocks it with the password it was locked with. The
// password is kept as its digest (shell::passwordDigest) and compared in
// that form; the typed text is never stored.
class TfrmSiparisKilit : public QDialog {
    Q_OBJECT
public:
    // kilitli: the order's lock flag ("E" locked); sifreOzeti: the stored
    // digest; aciklama: the stored reason.
    TfrmSiparisKilit(shell::AppContext& ctx, int siparisNo, const QString& kilitli, const QString& sifreOzeti,
                     const QString& aciklama, QWidget* parent = nullptr);

    bool kilitAc() const { return m_kilitli; }

    // "Tamam": locks or unlocks and closes; refuses (and stays open) with an
    // empty or, when unlocking, a wrong password.
    void tamam();

private:
    shell::AppContext& m_ctx;
    int m_siparisNo;
    bool m_kilitli;
    QString m_sifreOzeti;
    QLineEdit* m_sifre;
    QLineEdit* m_sebep;
};

}  // namespace orders
