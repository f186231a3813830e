#pragma once

class QString;

namespace shell {
class PageHost;
}

namespace catalogue {

// "Stok Hareket": every movement of a product, modal over the host window.
void stokHareketGoster(shell::PageHost& window, const QString& kod, const QString& ad);
// "Cari Bazda Stok Hareket": the product's movements with the current
// customer and the accounts of the same owner.
void cariBazdaStokHareketGoster(shell::PageHost& window, const QString& kod, const QString& ad);

// Gives the search page's two stock-movement menu items these windows.
void stokHareketEkranlariniBagla(shell::PageHost& window);

}  // namespace catalogue
