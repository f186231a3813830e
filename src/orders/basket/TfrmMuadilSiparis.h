#pragma once

#include "catalogue/AramaSayfasi.h"

#include <QDialog>
#include <QString>

#include <functional>

class QMenu;
class QStandardItemModel;

namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace orders {

// Whether a quantity is a whole multiple of a product's minimum order
// quantity, both taken up to whole numbers; a quantity of 0 passes and a
// minimum of 0 counts as 1.
bool minimumKatiMi(double miktar, double minimum);

// "Muadil": the equivalents of one group (the handed-over istek), each row
// with its own quantity box and a "Sepete Ekle" button. A row's button puts
// its quantity into the customer's basket line of the product (a new line,
// or the existing one's quantity replaced, its note, pocket discount and
// special price kept) and closes the dialog. Nothing is written before.
//
//   TfrmMuadilSiparis dlg(ctx, istek, mainWindow);
//   dlg.FormShow();          // ap_MuadilStok, visibilities, captions
//   ctx.dialogs.exec(dlg);
class TfrmMuadilSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmMuadilSiparis(shell::AppContext& context, catalogue::MuadilIstegi istek, QWidget* parent = nullptr);
    ~TfrmMuadilSiparis() override;

    // The picture dialog (double click on a "Resim" cell holding a picture)
    // and the two movement windows of the menu; unset: nothing happens.
    std::function<void(const QString& stokKodu, const QString& stokAdi)> ResimGoster;
    std::function<void(const QString& stokKodu, const QString& stokAdi)> StokHareket;
    std::function<void(const QString& stokKodu, const QString& stokAdi)> CariBazdaStokHareket;

    // Fills the grid from the procedure and applies what the caller handed
    // over. Showing the dialog runs it when nobody did.
    void FormShow();

    // The add of a row's button (a source row of the grid). Answers whether
    // the basket line was written (the dialog then closes).
    bool sepeteEkle(int satir);
    // Sets a row's quantity as typing it in the grid would.
    void setMiktar(int satir, int miktar);

    grid::DataGrid* grid() const { return m_grid; }
    QMenu* menu() const { return m_menu; }
    // Whether the basket line was written.
    bool yazildi() const { return m_yazildi; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void gridKur();
    void doldur();
    QString hucre(int satir, const char* alan) const;
    void miktaraOdaklan(int satir);
    void hucreCiftTiklandi(int satir, const QString& kolon);
    void menuKur();

    shell::AppContext& m_ctx;
    catalogue::MuadilIstegi m_istek;
    grid::DataGrid* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    bool m_gosterildi = false;
    bool m_yazildi = false;
};

}  // namespace orders
