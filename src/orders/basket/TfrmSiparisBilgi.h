#pragma once

#include "platform/db/RowSet.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace db {
class RowSetModel;
}
namespace shell {
struct AppContext;
}

namespace orders {

// "Sipariş Bilgi": the shipping details asked before an order is sent. The
// shipping types come from ap_CariSepetSevkTipiGetir for the current
// customer; the first row is the "choose one" entry and does not count as a
// choice. Without rows the type is typed freely. With the setting
// BakiyeTakibi the balance-tracking choice is offered too.
class TfrmSiparisBilgi : public QDialog {
    Q_OBJECT
public:
    // Runs "EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP" at once (errors
    // propagate) and chooses the first row.
    explicit TfrmSiparisBilgi(shell::AppContext& context, QWidget* parent = nullptr);
    ~TfrmSiparisBilgi() override;

    // The shipping type as shown (SEVK_TIPI of the chosen row, or the typed text).
    QString sevkSekli() const;
    // "BVAR" or "BYOK" with the setting BakiyeTakibi on, else empty.
    QString bakiyeTakibi() const;
    // Whether the procedure offered rows (else the type is typed freely).
    bool satirVar() const { return !m_rows.isEmpty(); }

    // "Tamam": closes with OK unless no shipping type was chosen.
    void btnTamamClick();

private:
    void secimDegisti(int index);

    shell::AppContext& m_ctx;
    db::RowSet m_rows;
    db::RowSetModel* m_model = nullptr;
    QGroupBox* grpBakiyeTakibi = nullptr;
    QComboBox* cmbBakiyeTakibi = nullptr;
    QComboBox* cmbSevkSekli = nullptr;
    QTableView* m_liste = nullptr;
    QLineEdit* edtSonSiparis = nullptr;
    QPlainTextEdit* memAciklama = nullptr;
    QPushButton* btnTamam = nullptr;
};

}  // namespace orders
