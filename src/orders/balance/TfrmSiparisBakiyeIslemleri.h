#pragma once

#include "orders/balance/BakiyeIslemleri.h"
#include "platform/db/RowSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace shell {
struct AppContext;
}

namespace orders {

// "Sipariş Bakiye İşlemleri": the balance list copied into a grid of its own
// (grdBakiyeIslem) where each row may get an operation ("İptal Et" /
// "Sevk Et", combo cmbIslem in the "İşlem" cell) and a note ("Açıklama", at
// most 200 characters). The label lblSecilenTutar shows the value of the
// rows to be shipped. "Kaydet" (btnKaydet) checks, asks and writes the
// decisions in one transaction; "İptal" (btnIptal) closes without writing.
// A refused "Kaydet" keeps every choice.
class TfrmSiparisBakiyeIslemleri : public QDialog {
    Q_OBJECT
public:
    // bakiyeler: the rows of ap_MSiparisBak; bakiyeGorunur: whether the
    // list shows its "Bakiye" column (this grid follows it).
    TfrmSiparisBakiyeIslemleri(shell::AppContext& ctx, const db::RowSet& bakiyeler, bool bakiyeGorunur,
                               QWidget* parent = nullptr);

    // The operation of a row: kIslemIptal, kIslemSevk or empty.
    void setIslem(int satir, const QString& islem);
    void setAciklama(int satir, const QString& aciklama);
    QVector<BakiyeIslemi> satirlar() const;
    QString tutarMetni() const;
    QTableWidget* grid() const { return m_grid; }

    // "Kaydet".
    void kaydet();

private:
    void tutariGuncelle();

    shell::AppContext& m_ctx;
    QVector<BakiyeIslemi> m_satirlar;  // the copied values; operation and note live in the grid
    QTableWidget* m_grid = nullptr;
    QLabel* m_tutar = nullptr;
    QPushButton* m_kaydet = nullptr;
    QPushButton* m_iptal = nullptr;
};

}  // namespace orders
