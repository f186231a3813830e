#pragma once

#include "data/TerminalYetkileri.h"

#include "orders/basket/SepetBaglami.h"
#include "orders/basket/SepetIslemleri.h"
#include "shell/Rehber.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace catalogue {
class StokSunum;
struct MuadilIstegi;
}  // namespace catalogue
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace orders {

class HizliCariPaneli;
class SepetModeli;

// The basket tab (tabSepet): the grid grdSepetView of the basket lines
// (ap_Sepet) with their stock states, balances and prices, the totals of the
// ticked lines ("Alt Toplamlar") and of what stock covers ("Karşılanabilir
// Toplamlar"), the scope choice rdoSepet ("Kullanıcı Sepeti" / "Tüm Sepet"),
// the approval ticks (one per line and chkSepetOnay for the whole scope),
// line and scope deletion, the order note "Notlar", the shipping place
// cmbSevkiyatYeri, "Sipariş Gönder", and for salesmen the quick customer
// list and the open-basket look-ups (Ctrl+M, Ctrl+N, Ctrl+B).
//
// The basket lives in the database only: after every change the page
// reopens the view (actSepetOpen). What belongs to other screens is reached
// through the hooks below; an unset hook does nothing.
class SepetSayfasi : public QWidget, public SepetBaglami {
    Q_OBJECT
public:
    explicit SepetSayfasi(shell::AppContext& context, QWidget* parent = nullptr);
    ~SepetSayfasi() override;

    // Puts the page into the main window's tabSepet and connects it: the
    // window's SepetDoluMu (lines in the customer's whole basket; a handler
    // set before stays), the
    // reopening on a customer change while the tab shows (chained after the
    // context's customerChanged handler), the look-up keys ackSepetSecim
    // (Ctrl+M), ackTumSepetSecim (Ctrl+N) and ackMusteriSepetSecim (Ctrl+B),
    // the column layout kept with the window's stored layout, and the columns
    // rebuilt whenever the search page applies the user's column profile
    // (after the settings are read at login).
    static SepetSayfasi* yerlestir(shell::PageHost& window);

    // --- Hooks to other screens.

    // The add-to-basket dialog for a line ("Miktar Değiştir", double click);
    // origin "sepet". The basket reopens afterwards.
    std::function<void(const QString& stokKodu, const QString& gonderimYeri)> SiparisEkle;
    // The picture dialog of a product (double click on the picture cell).
    std::function<void(const QString& stokKodu, const QString& stokAdi)> ResimGoster;
    // The equivalents order dialog (double click on "M"); the basket reopens
    // afterwards.
    std::function<void(const catalogue::MuadilIstegi& istek)> MuadilGoster;
    // "Sipariş Gönder" (actHemenSiparis): order placement.
    std::function<void()> SiparisGonder;
    // Grid menu "Seçili Ürünleri Farklı Cariye aktar" (salesmen).
    std::function<void()> FarkliCariyeAktar;
    // The look-up the open-basket keys open, with the conditions on its rows;
    // answers the chosen customer code or empty text. Unset: the program's
    // look-up window (TRehber).
    std::function<QString(shell::TRehberListType kind, const shell::TRehberKosullari& kosullar)> SepetRehberi;

    // --- Operations.

    // actSepetOpen: reopens the view and the totals.
    void actSepetOpenExecute();
    // actSepetSil ("Tüm Sepeti Sil"): empties the scope after the question.
    void actSepetSilExecute();
    // Grid menu "Satır Sil": deletes the current line after the question.
    void satirSil();
    // Grid menu "Miktar Değiştir": the add-to-basket dialog for the current line.
    void miktarDegistir();
    // "Listeden Sipariş": the quick order from a pasted list; the view
    // reopens when it wrote anything.
    void listedenSiparis();
    // chkSepetOnay clicked: ticks (true) or unticks every line of the scope.
    void tumunuIsaretle(bool onay);
    // A double click on a cell (source row, column key).
    void hucreCiftTiklandi(int satir, const QString& kolon);
    // Ctrl+M, Ctrl+N, Ctrl+B.
    void ackSepetSecimExecute();
    void ackTumSepetSecimExecute();
    void ackMusteriSepetSecimExecute();
    // The customer worked for changed: the view reopens when the tab shows.
    void musteriDegisti();
    // What showing and hiding the tab do (the tab's show and hide events run
    // them): after a login, the program-activity check, the view reopened and
    // for salesmen the quick customer list; on hide a pending tick is posted.
    void sekmeGosterildi();
    void sekmeGizlendi();

    // Rebuilds the grid's columns from the settings and the user (captions,
    // salesman columns, colours, row style) and applies the permissions.
    void kolonlariKur();
    // The customer terminal's permissions: picture and equivalents columns,
    // and the balance column hidden when MIKTAR_GOSTERME is on.
    void yetkileriUygula(const data::TerminalYetkileri& yetki);

    // --- State.

    bool tumSepetSecili() const;
    void setTumSepet(bool tumu);
    SepetKapsami kapsam() const;
    const db::RowSet& satirlar() const;
    const SepetToplamlari& toplamlar() const { return m_toplamlar; }
    grid::DataGrid* grid() const { return m_grid; }
    SepetModeli* model() const { return m_model; }
    HizliCariPaneli* hizliCariPaneli() const { return m_hizliCari; }
    bool sepetSekmesiAktif() const;
    // Lines in the customer's whole basket (the closing question).
    bool tumSepetteSatirVar() const;
    // The equivalents request for a line's group: the visibility of the
    // basket's state and balance columns and the search's balance captions.
    catalogue::MuadilIstegi muadilIstegi(const QString& muadilKod) const;

    // --- SepetBaglami.
    void bekleyenDuzenlemeyiKaydet() override;
    void sepetAc() override;
    double genelToplam() const override { return m_toplamlar.genelToplam(); }
    bool tumu() const override { return tumSepetSecili(); }
    bool satirVar() const override;
    QString siparisNotu() const override;
    void siparisNotunuTemizle() override;
    QString sevkiyatYeriBaslik() const override;
    QString sevkiyatYeriDeger() const override;
    int sevkiyatYeriDepo() const override;
    void karsilanabilirTut() override;
    void karsilanabilirBirak() override;
    void karsilanabilirAcilisaBirak() override;

    static const QString kGonderimYeri;    // "sepet"
    static const QString kTumunuSec;       // "Tümünü Seç"
    static const QString kTumunuBosalt;    // "Tümünü Boşalt"
    static constexpr int kNotUzunlugu = 280;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a deletion and reopens the basket, also when the deletion failed.
    void silVeYenidenAc(const std::function<void()>& silme);
    void gridKur();
    QHBoxLayout* altPanelKur();
    void menuKur();
    void menuyuGuncelle();
    void toplamlariGoster(const SepetToplamlari& t);
    void karsilanabilirGoster(const KarsilanabilirTutar& k);
    void karsilanabilirOku();
    void bekleyenleriYaz();
    void bekleyenKaydiPlanla();
    int anahtar(int satir) const;
    QString hucre(int satir, const QString& alan) const;
    void satirDegistir(int satir);
    QString rehber(shell::TRehberListType kind, const shell::TRehberKosullari& kosullar);

    shell::AppContext& m_ctx;
    std::unique_ptr<catalogue::StokSunum> m_sunum;
    std::unique_ptr<data::TerminalYetkileri> m_yetki;
    SepetToplamlari m_toplamlar;

    HizliCariPaneli* m_hizliCari = nullptr;
    grid::DataGrid* m_grid = nullptr;
    SepetModeli* m_model = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_excel = nullptr;
    QAction* m_farkliCari = nullptr;

    QGroupBox* m_altToplamlar = nullptr;
    QLineEdit* m_brut = nullptr;
    QLineEdit* m_iskonto = nullptr;
    QLineEdit* m_araToplam = nullptr;
    QLineEdit* m_kdv = nullptr;
    QLineEdit* m_genelToplam = nullptr;
    QLineEdit* m_satirIsk = nullptr;
    QGroupBox* m_karsilanabilir = nullptr;
    QLineEdit* m_karToplam = nullptr;
    QLineEdit* m_karKdv = nullptr;
    QLineEdit* m_karGenelToplam = nullptr;
    QTextEdit* m_not = nullptr;
    QGroupBox* m_sevkiyatGrubu = nullptr;
    QComboBox* m_sevkiyat = nullptr;
    QGroupBox* m_kapsam = nullptr;
    QRadioButton* m_kullaniciSepeti = nullptr;
    QRadioButton* m_tumSepet = nullptr;
    QCheckBox* m_onay = nullptr;
    QPushButton* m_siparisGonder = nullptr;
    QPushButton* m_tumSepetiSil = nullptr;
    QPushButton* m_listedenSiparis = nullptr;

    bool m_kayitPlanli = false;
    bool m_karTut = false;   // the covered totals are held (an order is being sent)
    bool m_karBorc = false;  // their read is owed to the end of the hold
};

}  // namespace orders
