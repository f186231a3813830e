#pragma once

class QString;

namespace shell {
class PageHost;
}

namespace catalogue {

// "Tedarikçi Listesi" over the host window, modal. A chosen brand goes into
// the search panel's cmbMarka; answers it (empty when cancelled).
QString tedarikciListesi(shell::PageHost& window);

// The catalogue's list screens: the supplier picker behind the search
// panel's brand label (the search page searches afterwards when cmbMarka
// holds a brand), the page "OEM Numaraları" beside "Stok Listesi", and the
// catalogue page on tabKatalog. Placing again changes nothing.
void listeEkranlariniYerlestir(shell::PageHost& window);

}  // namespace catalogue
