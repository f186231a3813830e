#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace orders {

// Amounts of the dialog: two decimals, a half going to the even neighbour
// (0,125 -> 0,12; 0,135 -> 0,14). Values that miss a half only by the binary
// representation (2,675 is stored as 2,67499...) count as halves.
double yuvarla2(double deger);

// Whether closing asks to complete the quantity to whole cases: a case of at
// least 2, a quantity that is no multiple of it and at least half a case.
bool koliSorusu(double miktar, int koliAdedi);
// The quantity completed to whole cases.
double koliyeTamamla(double miktar, int koliAdedi);

// The largest quantity a basket line may take.
inline constexpr int kEnFazlaMiktar = 1000000;

// What the dialog shows of the main window's search grid: a user sees here
// only what the search shows. Unset captions keep the dialog's own.
struct SiparisEkleGorunum {
    bool listeFiyat = true;     // LISTE_FIAT column
    bool netFiyat = true;       // netmaliyet column
    bool kdvliNetFiyat = true;  // KDVNETMALIYET column
    // Warehouses 2 and 3: their state or balance column shows (index 0, the
    // main warehouse, always shows).
    std::array<bool, 3> durum{true, true, true};
    std::array<QString, 3> durumBaslik;  // captions of the three state columns
    bool fabrika = true;                 // TSTOKDURUM column
    QString fabrikaBaslik;
};

// "Sipariş Ekle": the modal add-to-basket dialog for the product loaded in the
// context's stock information. It shows the part, its prices and states,
// takes quantity, cash discount, note and special price, checks them on
// "Sepete Ekle" and writes the one basket row of the customer for the
// product: an insert when there is none, else an update of that row (which
// moves it into the editing user's basket). No border and no caption bar; the
// outer panel drags it; it opens centred on its parent window.
//
//   TfrmSiparisEkle dlg(ctx, gorunum, mainWindow);
//   dlg.doldur();       // code, prices, state icons
//   dlg.FormShow();     // the basket look-up and the rules that shape the form
//   ctx.dialogs.exec(dlg);
class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisEkle(shell::AppContext& context, const SiparisEkleGorunum& gorunum, QWidget* parent = nullptr);
    ~TfrmSiparisEkle() override;

    // The picture dialog of a product (imgResim click); unset: nothing.
    std::function<void(const QString& stokKodu, const QString& stokAdi)> ResimGoster;

    // Code, the three prices, the three state icons and the factory icon
    // from the stock information.
    void doldur();
    // The form as it opens: visibility, the basket look-up (SepetKotrol,
    // which may show a message), quantity, update form, cash discount. Runs
    // once; showing the dialog runs it when nobody did.
    void FormShow();

    // Whether the dialog wrote the basket row.
    bool yazildi() const { return m_yazildi; }

    // The close check of "Sepete Ekle"; true when the row was written and the
    // dialog may close.
    bool FormCloseQuery();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kur();
    void cepIskontoBirakildi();
    void fiyatBirakildi();
    void ortala();
    void miktaraOdaklan();
    bool reddet(QWidget* odak, const QString& mesaj = QString());

    shell::AppContext& m_ctx;
    SiparisEkleGorunum m_gorunum;

    QFrame* m_panel = nullptr;
    QLabel* m_baslik = nullptr;
    QLabel* m_lblStokKodu = nullptr;
    QLineEdit* m_stokKodu = nullptr;
    QLineEdit* m_stokAdi = nullptr;
    QLabel* m_lblListeFiat = nullptr;
    QLineEdit* m_listeFiat = nullptr;
    QLabel* m_lblNetFiat = nullptr;
    QLineEdit* m_netFiat = nullptr;
    QLabel* m_lblKdvliNetFiyat = nullptr;
    QLineEdit* m_kdvliNetFiyat = nullptr;
    std::array<QFrame*, 3> m_durumPanel{};
    std::array<QLabel*, 3> m_durumBaslik{};
    std::array<QComboBox*, 3> m_durum{};
    QFrame* m_fabrikaPanel = nullptr;
    QLabel* m_fabrikaBaslik = nullptr;
    QComboBox* m_fabrika = nullptr;
    QLineEdit* m_minSiparis = nullptr;
    QLabel* m_lblKoli = nullptr;
    QLineEdit* m_koli = nullptr;
    QLineEdit* m_miktar = nullptr;
    QLabel* m_lblCepIsk = nullptr;
    QDoubleSpinBox* m_cepIsk = nullptr;
    QLabel* m_lblFiyat = nullptr;
    QDoubleSpinBox* m_fiyat = nullptr;
    QLabel* m_lblNot = nullptr;
    QLineEdit* m_not = nullptr;
    QLabel* m_lblOzelFiyat = nullptr;
    QDoubleSpinBox* m_ozelFiyat = nullptr;
    QLabel* m_resim = nullptr;
    QPushButton* m_sepeteEkle = nullptr;
    QPushButton* m_iptal = nullptr;

    // Kept for the checks: the case size and unit of the stock.
    int m_koliAdedi = 0;
    QString m_birim;
    double m_netFiyatDegeri = 0;

    bool m_hazir = false;
    bool m_yazildi = false;
    bool m_suruklen = false;
    QPoint m_surukleFark;
};

}  // namespace orders
