#pragma once

#include <QDate>

#include <optional>
#include <vector>

namespace finance {

// One payment of the due-date calculator with the running figures up to it.
struct VadeSatiri {
    int no = 0;          // INC_KEYNO: entry number, never reused
    QDate vade;          // VD_VADE
    double tutar = 0;    // VD_TUTAR
    double toplam = 0;   // VD_TOPLAM: running total of the amounts
    int gun = 0;         // VD_GUN: running amount-weighted average of days
    QDate ortVade;       // VD_ORTVADE: base date + VD_GUN
};

// The arithmetic of the average due-date calculator: payments (due date and
// amount) in the order of entry, each with the running total, the weighted
// average of its days from the base date and the average due date that
// follows. No database, no widgets.
class VadeHesabi {
public:
    explicit VadeHesabi(QDate baz = QDate::currentDate()) : m_baz(baz) {}

    // Adds a payment; an amount of 0 or less adds nothing (false).
    bool ekle(QDate vade, double tutar);
    // Removes the row at `sira` (0-based) and recomputes the rows after it.
    void sil(int sira);
    // A new base date recomputes every row.
    void setBaz(QDate baz);
    // Back to no rows. The entry counter goes on, so entry numbers are
    // never reused within one showing of the calculator.
    void temizle();

    QDate baz() const { return m_baz; }
    const std::vector<VadeSatiri>& satirlar() const { return m_satirlar; }
    double toplam() const { return m_toplam; }
    double agirlikliToplam() const { return m_agirlikli; }
    int sayac() const { return m_sayac; }
    // The average days and date over everything entered; none while the
    // total is 0 (no rows).
    std::optional<int> ortalamaGun() const;
    std::optional<QDate> ortalamaVade() const;

    // Whole days from the base date to a due date, negative before it.
    static int gunFarki(QDate baz, QDate vade);
    // To the nearest whole number, a half going to the even one.
    static int yuvarla(double deger);

private:
    void isle(VadeSatiri& satir);
    void yenidenHesapla();

    QDate m_baz;
    std::vector<VadeSatiri> m_satirlar;
    double m_toplam = 0;
    double m_agirlikli = 0;
    int m_sayac = 0;
};

}  // namespace finance
