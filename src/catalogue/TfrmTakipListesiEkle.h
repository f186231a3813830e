#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QSpinBox;

namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace catalogue {

// "Takip Listesine Ekle": puts a product on the current customer's watch
// list with the quantity wanted. A product already on the list is refused
// with a message and nothing is written; a quantity not above 0 writes
// nothing and keeps the dialog open with the focus on the quantity.
//
//   TfrmTakipListesiEkle dlg(ctx, mainWindow);
//   dlg.fStokKodu = code; dlg.fStokAdi = name;
//   dlg.FormShow();
//   ctx.dialogs.exec(dlg);
class TfrmTakipListesiEkle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTakipListesiEkle(shell::AppContext& context, QWidget* parent = nullptr);
    ~TfrmTakipListesiEkle() override;

    QString fStokKodu;
    QString fStokAdi;

    // Shows the product and focuses the quantity. Showing the dialog runs it
    // when nobody did.
    void FormShow();
    // "Takibe Ekle". Answers whether the entry was written.
    bool btnTakibeEkleClick();

    QSpinBox* miktar() const { return m_miktar; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::AppContext& m_ctx;
    QLineEdit* m_stokKodu = nullptr;
    QLineEdit* m_stokAdi = nullptr;
    QSpinBox* m_miktar = nullptr;
    bool m_gosterildi = false;
};

// The dialog over the host window for a product; the name is the one the
// search result gives the code.
void takipListesineEkle(shell::PageHost& window, const QString& stokKodu, const QString& stokAdi);

// Gives the search page's "Takip Listesine Ekle" to the dialog.
void takipListesiEkleBagla(shell::PageHost& window);

}  // namespace catalogue
