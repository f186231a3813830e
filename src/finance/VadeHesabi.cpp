/*
 * Keeps the calculator's rows with their running figures. isle folds each new row into the running
 * total and the weighted day sum. Removing a row or changing the base date replays every row from
 * zero, so the figures always follow entry order.
 */
#include "finance/VadeHesabi.h"

#include <cmath>

namespace finance {

int VadeHesabi::gunFarki(QDate baz, QDate vade)
{
    return int(baz.daysTo(vade));
}

int VadeHesabi::yuvarla(double deger)
{
    const double alt = std::floor(deger);
    const double fark = deger - alt;
    // Exact halves only: the weighted sums of kuruş amounts and whole days
    // hit .5 exactly when they do at all.
    if (fark > 0.5) return int(alt) + 1;
    if (fark < 0.5) return int(alt);
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(alt, 2.0) == 0 ? int(alt) : int(alt) + 1;
}

void VadeHesabi::isle(VadeSatiri& satir)
{
    m_toplam += satir.tutar;
    satir.toplam = m_toplam;
    m_agirlikli += gunFarki(m_baz, satir.vade) * satir.tutar;
    // Example: 100 due in 10 days, then 300 in 25 days. The second row gives a total of 400 and a
    // weighted sum of 1000 + 7500 = 8500, so 8500 / 400 = 21.25 rounds to 21 days.
    satir.gun = yuvarla(m_agirlikli / m_toplam);
    satir.ortVade = m_baz.addDays(satir.gun);
}

bool VadeHesabi::ekle(QDate vade, double tutar)
{
    // The negated test also turns away NaN, and a rejected payment leaves the entry counter
    // unchanged.
    if (!(tutar > 0) || !vade.isValid()) return false;
    VadeSatiri satir;
    satir.no = ++m_sayac;
    satir.vade = vade;
    satir.tutar = tutar;
    isle(satir);
    m_satirlar.push_back(satir);
    return true;
}

void VadeHesabi::yenidenHesapla()
{
    m_toplam = 0;
    m_agirlikli = 0;
    // Row numbers are kept; only the running figures are rewritten.
    for (VadeSatiri& satir : m_satirlar) isle(satir);
}

void VadeHesabi::sil(int sira)
{
    if (sira < 0 || sira >= int(m_satirlar.size())) return;
    m_satirlar.erase(m_satirlar.begin() + sira);
    yenidenHesapla();
}

void VadeHesabi::setBaz(QDate baz)
{
    if (!baz.isValid()) return;
    m_baz = baz;
    yenidenHesapla();
}

void VadeHesabi::temizle()
{
    m_satirlar.clear();
    m_toplam = 0;
    m_agirlikli = 0;
}

std::optional<int> VadeHesabi::ortalamaGun() const
{
    if (m_satirlar.empty() || !(m_toplam > 0)) return std::nullopt;
    // The last row's running average already covers every row.
    return m_satirlar.back().gun;
}

std::optional<QDate> VadeHesabi::ortalamaVade() const
{
    const std::optional<int> gun = ortalamaGun();
    if (!gun) return std::nullopt;
    return m_baz.addDays(*gun);
}

}  // namespace finance
