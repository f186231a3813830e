#pragma once

namespace shell {
class PageHost;
}

namespace orders {

// Puts the basket and ordering screens into the main window and connects
// them with each other and with the search page: the search's and the
// basket's add-to-basket requests open the add-to-basket dialog, the
// basket's "Sipariş Gönder" places the order. Runs once, with the first show.
void siparisSayfalariniYerlestir(shell::PageHost& window);

}  // namespace orders
