#pragma once

#include "orders/basket/HizliSiparis.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace orders {

class HizliSiparisModeli;

// "Listeden Sipariş": the dealer pastes "stock code or OEM number, quantity"
// lines into mmListe, "Kontrol Et" (btnKontrolEt) finds each line's product
// and lists it with its reason in grdHizliSiparis, and "Sepete Ekle"
// (btnSepeteEkle) writes the ticked rows into the customer's basket and
// reports what it did. Changing the list asks for a new check first.
//
//   TfrmHizliSiparis dlg(ctx, mainWindow);
//   ctx.dialogs.exec(dlg);
//   if (dlg.yazildi()) basket.sepetAc();
class TfrmHizliSiparis : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHizliSiparis(shell::AppContext& context, QWidget* parent = nullptr);
    ~TfrmHizliSiparis() override;

    // "Kontrol Et".
    void kontrolEt();
    // "Sepete Ekle": answers whether anything was written (the dialog then
    // closes). A database error leaves the basket as it was and is passed on.
    bool sepeteEkle();

    // Whether a basket line was written.
    bool yazildi() const { return m_yazildi; }
    HizliSiparisModeli* model() const { return m_model; }
    grid::DataGrid* grid() const { return m_grid; }

private:
    void gridKur();
    void durumuGoster();

    shell::AppContext& m_ctx;
    QPlainTextEdit* m_liste = nullptr;
    QPushButton* m_kontrol = nullptr;
    grid::DataGrid* m_grid = nullptr;
    HizliSiparisModeli* m_model = nullptr;
    QLabel* m_durum = nullptr;
    QPushButton* m_ekle = nullptr;
    bool m_guncel = false;  // the list shows the check of the text as it stands
    bool m_yazildi = false;
};

}  // namespace orders
