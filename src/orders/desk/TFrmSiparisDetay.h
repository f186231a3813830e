#pragma once

#include "platform/db/RowSet.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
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

// What the detail screen hands the ERP transfer ("Netsis'e Aktar") and what
// the transfer may change in it: the number field takes belgeNo back, also
// when the transfer fails.
struct NetsisAktarimIstegi {
    int siparisNo = 0;
    QString belgeNo;        // typed, at most 15 characters; may come back filled
    QString seri;           // one character, default SeriNo
    QDate tarih;            // default today
    bool basim = false;     // "Basım", default IsPrintCheck
    QString plasiyerKodu;   // the chosen salesman (IsPlasiyerChange), else empty
    QString cevap;          // reply text "Cevap"
};

struct NetsisAktarimSonucu {
    bool kapat = false;          // the screen closes
    bool belgeNoOdakla = false;  // the typed number is not 15 characters long
};

// "Sipariş Detay": one order of the approval list with its header, lines,
// the customer's balance and the order's grade. The desk changes or deletes
// lines (totals recomputed each time), gives the accounting approval, deletes
// the order or sends it to the ERP.
class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    // Loads the order at once (the screen's show): errors are reported with
    // "Sipariş Açılamadı : " and leave the screen empty.
    TFrmSiparisDetay(shell::AppContext& ctx, int siparisNo, QWidget* parent = nullptr);
    ~TFrmSiparisDetay() override;

    // --- Hooks to other screens; unset: the button stays disabled.

    // "Netsis'e Aktar": the transfer of this order. It asks its own questions
    // and may throw (the error reaches the application's handler).
    std::function<NetsisAktarimSonucu(NetsisAktarimIstegi& istek)> NetsiseAktar;
    // "Borç Yaşlandırma Listesi" and the look before an accounting approval:
    // the aging report of a customer.
    std::function<void(const QString& cariKodu)> YaslandirmaRaporu;

    // --- Operations.

    // Reloads header and lines, then balance and grade (the screen's show).
    bool yukle();
    // "Satir Sil" on the current line.
    void satirSil();
    // A double click on a line (setting SiparisDegisim): the line dialog.
    void satirDuzenle(int kaynakSatir);
    // Order totals from the lines into the header; reloads the header.
    void toplamlariHesapla();
    // "Puan" from the lines' net and purchase totals.
    void puanHesapla();
    void bakiyeYukle();
    void muhasebeOnay();
    void siparisiSil();
    void netsiseAktar();
    void borcYaslandirma();

    // --- State.

    int siparisNo() const { return m_siparisNo; }
    const db::RowSet& baslik() const { return m_baslik; }
    const db::RowSet& satirlar() const { return m_satirlar; }
    grid::DataGrid* grid() const { return m_grid; }
    QString puan() const;
    NetsisAktarimIstegi aktarimIstegi() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kur();
    QWidget* baslikAlani();
    QWidget* netsisAlani();
    QWidget* finansAlani();
    QWidget* toplamAlani();
    void kolonlariKur();
    void menuKur();
    void baslikYukle();
    void satirlariYukle();
    void baslikGoster();
    void butonlariGuncelle();
    QLineEdit* alan(const char* name);
    QString baslikMetni(const QString& kolon) const;
    double baslikSayisi(const QString& kolon) const;

    shell::AppContext& m_ctx;
    int m_siparisNo;
    db::RowSet m_baslik;
    db::RowSet m_satirlar;
    db::RowSetModel* m_model = nullptr;
    grid::DataGrid* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    QHash<QString, QLineEdit*> m_alanlar;
    QPlainTextEdit* m_not = nullptr;

    QLineEdit* m_belgeNo = nullptr;
    QDateEdit* m_tarih = nullptr;
    QCheckBox* m_basim = nullptr;
    QLineEdit* m_seri = nullptr;
    QComboBox* m_plasiyer = nullptr;
    QLabel* m_plasiyerEtiketi = nullptr;
    QLineEdit* m_cevap = nullptr;
    QPushButton* m_netsiseAktar = nullptr;

    QLineEdit* m_borc = nullptr;
    QLineEdit* m_alacak = nullptr;
    QLineEdit* m_bakiye = nullptr;
    QLineEdit* m_puan = nullptr;
    QPushButton* m_yaslandirma = nullptr;
    QPushButton* m_muhasebeOnay = nullptr;
    QPushButton* m_siparisiSil = nullptr;
};

}  // namespace orders
