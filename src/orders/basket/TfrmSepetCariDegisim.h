#pragma once

#include "shell/Rehber.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace orders {

// "Sepette seçili ürünleri Farklı Cariye Aktarma": a salesman moves the
// ticked basket lines of the current customer (the basket's scope at
// opening) to another of his customers. "Sepet Cari Bilgileri" shows the
// current customer (edtSepetCariKod, edtSepetCariIsim); under "Değiştirilecek
// Cari Bilgiler" the new code is typed (edtYeniCariKod) or chosen with "..."
// (btnCariRehber) among his customers, and its name shows (edtYeniCariIsim).
// Leaving the code looks it up among the customers he may choose; an empty or
// unknown code keeps the focus. "Değiştir" (btnDegistir) moves the lines
// with ap_SepetCariDegisim after a question, only to a code that look-up
// found and that differs from the current one; "İptal" (btnIptal) closes.
class TfrmSepetCariDegisim : public QDialog {
    Q_OBJECT
public:
    // tumSepet: the basket showed "Tüm Sepet" when the dialog was opened.
    TfrmSepetCariDegisim(shell::AppContext& ctx, bool tumSepet, QWidget* parent = nullptr);

    // The customer look-up behind "..." (kind rbCari) with the salesman's
    // restriction; answers the chosen code or empty text. Unset: TRehber.
    std::function<QString(const shell::TRehberKosullari& kosullar)> CariRehberi;

    // Leaving the new code: answers whether the focus may leave.
    bool yeniCariKoduDogrula();
    // "...".
    void cariRehberAc();
    // "Değiştir": answers whether the lines were moved.
    bool degistir();

    QLineEdit* yeniCariKod() const { return m_yeniKod; }
    QLineEdit* yeniCariIsim() const { return m_yeniIsim; }

    static const QString kYeniCariKodGirin;  // "Yeni cari Kod girmelisiniz."
    static const QString kAktarimSorusu;     // "Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!..."

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    shell::AppContext& m_ctx;
    bool m_tumSepet;
    QString m_bulunan;  // the code the look-up found for the text now in the box
    QLineEdit* m_yeniKod = nullptr;
    QLineEdit* m_yeniIsim = nullptr;
};

}  // namespace orders
