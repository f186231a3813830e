#pragma once

#include <QString>

namespace shell {
class PageHost;
}

namespace orders {

// The closing and merging windows behind the sales-support page's buttons
// "Sipariş Kapatma", "Marka Bazında Sipariş Kapatma" and "Sipariş
// İrsaliyeleştirme". Placing them again changes nothing.
void kapamaEkranlariniYerlestir(shell::PageHost& window);

// Opens "Sipariş Kapatma" modally; with a customer code its lines are loaded
// at once, from its active cancel operations when `bakiyeIslemleri` is set.
void siparisKapatmaAc(shell::PageHost& window, const QString& cariKodu = QString(), bool bakiyeIslemleri = false);
// Opens the brand closing window modally.
void markaSiparisKapatmaAc(shell::PageHost& window);
// Opens "Sipariş Birleştirme" modally; with a customer code its open lines
// are loaded at once, from its active ship operations when `bakiyeIslemleri`.
void siparisBirlestirmeAc(shell::PageHost& window, const QString& cariKodu = QString(), bool bakiyeIslemleri = false);

}  // namespace orders
