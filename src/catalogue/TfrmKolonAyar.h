#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QDoubleSpinBox;
class QLineEdit;
class QTableWidget;

namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace catalogue {

// "Ayarlar": the user's column profile (the kl_ columns of the customer's
// tb_carisabit row, or of the salesman's tb_plasiyer row). The caption and
// the two multipliers of the dealer's price, and one check row per column
// flag: ticked 1, unticked 0. A flag the distributor withheld (2) is not
// offered, and a save writes back the value it was loaded with.
//
//   TfrmKolonAyar dlg(ctx, mainWindow);
//   dlg.FormShow();                 // captions, the profile row
//   if (ctx.dialogs.exec(dlg) == QDialog::Accepted) arama->KolonProfiliUygula();
class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKolonAyar(shell::AppContext& context, QWidget* parent = nullptr);
    ~TfrmKolonAyar() override;

    // One check row of the list.
    struct Satir {
        const char* bayrak;  // kl_ column
        QString baslik;
        QVariant deger;      // the value a save writes
        bool gizli = false;  // withheld: not offered
    };

    // The flags in the order the save statement assigns them; salesmen have
    // the vehicle make before the supplier brand.
    static QStringList kaydetKolonlari(bool plasiyer);
    // The save statement's lines.
    static QStringList kaydetKomutu(bool plasiyer);

    // Sets the discount captions and loads the profile row. Showing the
    // dialog runs it when nobody did.
    void FormShow();
    // Kaydet: writes the profile and closes (Accepted).
    void btnKaydetClick();

    const std::vector<Satir>& satirlar() const { return m_satirlar; }
    // The check row of a flag (-1 for an unknown flag).
    int satirOf(const QString& bayrak) const;
    // Whether the profile row was found.
    bool kayitVar() const { return m_kayitVar; }
    QTableWidget* liste() const { return m_liste; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void satirlariKur();
    void yukle();
    // The row's check box follows its value; a hidden row keeps it.
    void kutuyuGuncelle(int satir);

    shell::AppContext& m_ctx;
    QLineEdit* m_baslik = nullptr;
    QDoubleSpinBox* m_carpan = nullptr;
    QDoubleSpinBox* m_iskCarpan = nullptr;
    QTableWidget* m_liste = nullptr;
    std::vector<Satir> m_satirlar;
    bool m_gosterildi = false;
    bool m_kayitVar = false;
};

// The dialog over the host window; a save re-applies the profile to the
// search page (and so to the grids that follow it) without a new search.
void kolonAyarlariniAc(shell::PageHost& window);

// Gives the search page's "Alan Ayarları" to the dialog.
void kolonAyarlariniBagla(shell::PageHost& window);

}  // namespace catalogue
