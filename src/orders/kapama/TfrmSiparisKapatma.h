#pragma once

#include "orders/erp/NetsisArayuzu.h"
#include "platform/db/RowSet.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace orders {

// "Sipariş Kapatma": closes chosen open ERP customer-order lines. Two kinds
// share the window:
//  - Siparis: the lines of one order document ("Sipariş No") or of one
//    customer ("Cari Kodu"), optionally only those that the customer's active
//    cancel operations name ("Sipariş Bakiye İşlemlerindekini getir"), which
//    are then closed with their lines;
//  - Marka: every open line of one brand ("Marka").
// Both list the open lines of the chosen branch ("Şube Kodu").
class TfrmSiparisKapatma : public QDialog {
    Q_OBJECT
public:
    enum class Tur { Siparis, Marka };

    TfrmSiparisKapatma(shell::AppContext& ctx, Tur tur, QWidget* parent = nullptr);
    ~TfrmSiparisKapatma() override;

    // The automation's kernel maker; the program's unless a test sets its own.
    erp::KernelFabrikasi Kernel;

    // --- Operations of the buttons and fields.

    // Fills "Cari Kodu", ticks the balance box as asked and loads the lines
    // (the opening from the balance operations list).
    void cariIleAc(const QString& cariKodu, bool bakiyeIslemleri);

    // "Stokları Getir".
    void stoklariGetir();
    // "Siparişleri Kapat"; a failure raises erp::NetsisUyari.
    void siparisleriKapat();
    // Leaving "Sipariş No", "Cari Kodu" or "Marka" with text: answers whether
    // it was found (otherwise the field keeps the focus).
    bool siparisNoKontrol();
    bool cariKoduKontrol();
    bool markaKontrol();
    // Empties the list; typing in a field does it, and so does the balance box.
    void listeyiKapat();

    // --- State.

    Tur tur() const { return m_tur; }
    bool listeAcik() const { return m_listeAcik; }
    const db::RowSet& liste() const { return m_liste; }
    grid::DataGrid* grid() const { return m_grid; }
    // The selected rows of the list, in list order.
    QVector<int> seciliSatirlar() const;

private:
    void kur();
    void kolonlariKur();

    shell::AppContext& m_ctx;
    Tur m_tur;
    db::RowSet m_liste;
    bool m_listeAcik = false;
    // The list came from the balance operations: closing also closes them.
    bool m_bakiyeIslemleri = false;
    db::RowSetModel* m_model = nullptr;
    grid::DataGrid* m_grid = nullptr;
    QLineEdit* m_siparisNo = nullptr;
    QLineEdit* m_cariKodu = nullptr;
    QLineEdit* m_marka = nullptr;
    QCheckBox* m_bakiye = nullptr;
    QComboBox* m_sube = nullptr;
};

}  // namespace orders
