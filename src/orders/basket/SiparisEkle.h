#pragma once

#include "orders/basket/TfrmSiparisEkle.h"

#include <QString>

#include <functional>

class QWidget;

namespace catalogue {
class AramaSayfasi;
struct MuadilIstegi;
}
namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace orders {

// Origins of a request to put a part into the basket.
inline const QString kGonderimListe = QStringLiteral("liste");
inline const QString kGonderimSepet = QStringLiteral("sepet");

// Where the add-to-basket operation runs: the window it centres on and what
// the search grid shows.
struct SiparisEkleOrtami {
    QWidget* anaPencere = nullptr;
    SiparisEkleGorunum gorunum;
    // The picture dialog of a product; unset: the picture does nothing.
    std::function<void(const QString& stokKodu, const QString& stokAdi)> resimGoster;
};

// The search grid's columns as the dialog follows them; without a search
// page everything shows with the dialog's own captions.
SiparisEkleGorunum aramaGorunumu(const catalogue::AramaSayfasi* arama);

// Puts a part into the basket (the main window's SiparisEkle): loads the
// program-wide stock information for the stock code and origin ("liste" from
// a product list, "sepet" from the basket grid), asks the product's warning
// and, with the setting SiparisUyarisi, about quantities still on order,
// refuses a product without list price and opens the add-to-basket dialog.
// Answers whether the basket row was written; callers that show the basket
// reopen it.
bool SiparisEkle(shell::AppContext& context, const SiparisEkleOrtami& ortam, const QString& stokKodu,
                 const QString& gonderimYeri);

// The same on the main window: centred on it, following its search grid.
bool siparisEkle(shell::PageHost& window, const QString& stokKodu, const QString& gonderimYeri);

// The equivalents-order dialog over the main window for a group; its picture
// and movement items go where the search page sends its own. Answers whether
// a basket line was written.
bool muadilGoster(shell::PageHost& window, const catalogue::MuadilIstegi& istek);

// Gives the search page's double click and Enter (hook SiparisEkle) and its
// equivalents dialog (hook MuadilGoster) to these operations. Call once the
// search page is in its tab.
void siparisEkleBagla(shell::PageHost& window);

}  // namespace orders
