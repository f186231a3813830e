#pragma once

#include <QString>

namespace orders {

// What order placement needs from the basket tab: its totals, scope, note
// and shipping place as the user left them, and the means to post a pending
// tick and reopen the view. The basket page implements it; tests use a
// small fake.
class SepetBaglami {
public:
    virtual ~SepetBaglami() = default;

    // Writes a pending approval-tick edit of the basket grid to its row.
    virtual void bekleyenDuzenlemeyiKaydet() = 0;
    // Reopens the basket view and its totals (actSepetOpen).
    virtual void sepetAc() = 0;
    // "Genel Toplam" of the totals; 0 when no row of the scope is ticked.
    virtual double genelToplam() const = 0;
    // Scope: true for "Tüm Sepet", false for "Kullanıcı Sepeti".
    virtual bool tumu() const = 0;
    // Whether the basket view has rows.
    virtual bool satirVar() const = 0;
    // The note "Notlar" (at most 280 characters), the order note.
    virtual QString siparisNotu() const = 0;
    virtual void siparisNotunuTemizle() = 0;
    // The chosen item of "Sevkiyat Yeri": its caption, its value (branch
    // code followed by warehouse code) and its tag (warehouse code). Empty
    // value when nothing is chosen.
    virtual QString sevkiyatYeriBaslik() const = 0;
    virtual QString sevkiyatYeriDeger() const = 0;
    virtual int sevkiyatYeriDepo() const = 0;
    // While held, reopening the basket leaves the covered totals
    // ("Karşılanabilir Toplamlar") as they stand and owes their read;
    // letting go reads them once if owed. Sending an order reopens the basket
    // twice and so reads them once instead of twice.
    virtual void karsilanabilirTut() {}
    virtual void karsilanabilirBirak() {}
    // Lets go without reading them: the basket is reopened right after, and
    // that reopening reads them together with the basket.
    virtual void karsilanabilirAcilisaBirak() {}
};

}  // namespace orders
