#pragma once

class QString;

namespace grid {
class DataGrid;
}
namespace shell {
class PageHost;
}

namespace catalogue {

// The image window of a product over the host window; with a list (a grid
// over a result) the window steps through it.
void resimGoster(shell::PageHost& window, const QString& stokKodu, const QString& stokAdi,
                 grid::DataGrid* liste = nullptr);

// "Muadil Stok Tanımlama" over the host window, modal.
void stokMuadilTanimla(shell::PageHost& window);

// Connects the search page's hooks to the catalogue's own windows (pictures
// so far). Runs with every first show; setting the hooks again is harmless.
void katalogEkranlariniBagla(shell::PageHost& window);

}  // namespace catalogue
