#pragma once

#include <QString>
#include <QVector>

namespace shell {
struct AppContext;
}

namespace orders {

// One line of a pasted order list as it was typed: its line number (from 1),
// the stock code or OEM number and the quantity text.
struct YapistirilanSatir {
    int no = 0;
    QString kod;
    QString miktar;
};

// Splits a pasted list into its lines. A line is "code, quantity" separated
// by a tab or a semicolon (the first field is the code, the last the
// quantity), or else by blanks with the quantity last (an OEM number may hold
// blanks). Blank lines are left out, and so is a first line whose quantity
// field holds no digit at all: the column captions of a copied sheet.
QVector<YapistirilanSatir> yapistirilanSatirlar(const QString& metin);

// The quantity of a pasted line: a whole number from 1 to 1.000.000, digits
// only; 0 for anything else.
int yapistirilanMiktar(const QString& metin);

// How a checked line of the list stands.
enum class HizliDurum {
    Tamam,   // goes into the basket as it is; starts ticked
    Uyari,   // may go, but the user should look first; starts unticked
    Hata,    // cannot go; cannot be ticked
};

// One row of the checked list: a pasted line, or the lines of one product
// summed.
struct HizliSiparisSatiri {
    QVector<int> satirlar;  // the pasted lines it stands for
    QString kod;            // the code as pasted (of its first line)
    QString miktarMetni;    // the quantity as pasted (of its first line)
    QString stokKodu;       // the product; empty when none was found
    QString stokAdi;
    double miktar = 0;      // what goes into the basket (summed, completed to cases)
    double sepetteki = 0;   // the quantity of the customer's basket line; 0 none
    int minimum = 0;        // the product's minimum order quantity
    int koli = 0;           // units per case
    HizliDurum durum = HizliDurum::Tamam;
    QStringList aciklamalar;
    bool secili = false;

    bool yazilabilir() const { return durum != HizliDurum::Hata; }
    QString aciklama() const { return aciklamalar.join(QStringLiteral("; ")); }
    QString satirMetni() const;
};

inline const QString kKodBulunamadi = QStringLiteral("Kod bulunamadı");
inline const QString kBirdenFazlaUrun = QStringLiteral("Birden fazla ürün: ");
inline const QString kMiktarGecersiz = QStringLiteral("Miktar geçersiz");
inline const QString kMinimumKatiMesaji = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
inline const QString kSifirFiyatMesaji =
    QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");

// "Kontrol Et": finds each pasted code through the quick search for the
// current customer (only the text and the customer are sent). Among the
// products found, one whose stock code or OEM number equals the pasted code
// once both are folded as the search folds them wins; without such a one a
// single product found is taken, several are listed. Lines of one product are
// summed; the sum must be a multiple of the product's minimum, the product
// must have a list price. A basket line the customer has already is named
// ("Sepette N": the pasted quantity replaces it); the product's warning and,
// with SiparisUyarisi, a quantity still on order leave the row unticked.
// Rows that a case could complete are asked about once, all together; "Evet"
// completes them all.
QVector<HizliSiparisSatiri> hizliSiparisKontrol(shell::AppContext& context, const QString& metin);

// What "Sepete Ekle" did.
struct HizliSiparisSonucu {
    int eklenen = 0;
    int guncellenen = 0;
    int eklenmeyen = 0;
    QString metin() const;  // "N satır eklendi, M satır güncellendi, K satır eklenmedi"
};

// "Sepete Ekle": writes the ticked rows that may go into the customer's
// basket, all in one transaction: a new line for a product without one, else
// the existing line takes the quantity (its cash discount, note and special
// price stay). Any failure rolls everything back and is passed on.
HizliSiparisSonucu hizliSiparisYaz(shell::AppContext& context, const QVector<HizliSiparisSatiri>& satirlar);

}  // namespace orders
