#pragma once

#include <QString>

#include <array>

namespace catalogue {

// What one earlier search had set. Main and sub-groups are not kept.
struct AramaGecmisKaydi {
    QString hizliArama;
    bool kampanya = false;
    bool yeni = false;
    int durumIndex = -1;  // stock-state list index; -1 nothing selected
    QString marka;
    QString aracMarka;
    QString aracModel;
    QString orjinalKodu;
    QString grupKodu;

    bool operator==(const AramaGecmisKaydi&) const = default;
};

// The last 21 searches of this run, newest in slot 20, and the cursor of the
// "<" button. Every search and every clearing puts the cursor back to 0, so
// the first press afterwards gives slot 20 (the search just made), each
// further press the one before, and a press past slot 0 wraps to slot 20.
// A slot never filled gives an empty entry.
class AramaGecmisi {
public:
    static constexpr int kSlotSayisi = 21;

    // Slots 1..20 move down one place; slot 20 takes the new entry.
    void ekle(const AramaGecmisKaydi& kayit);
    // Moves the cursor (0 -> 20, else one down) and answers the slot under it.
    const AramaGecmisKaydi& geri();
    void imleciSifirla() { m_imlec = 0; }

    int imlec() const { return m_imlec; }
    const AramaGecmisKaydi& slot(int i) const { return m_slotlar.at(i); }

private:
    std::array<AramaGecmisKaydi, kSlotSayisi> m_slotlar;
    int m_imlec = 0;
};

}  // namespace catalogue
