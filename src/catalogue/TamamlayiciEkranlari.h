#pragma once

class QString;

namespace shell {
class PageHost;
}

namespace catalogue {

// The complementary-products window of a product over the host window;
// choosing a group runs the search for its members.
void tamamlayiciUrunGoster(shell::PageHost& window, const QString& stokKodu);

// The group maintenance form, modal over the host window.
void tamamlayiciTanimla(shell::PageHost& window);

// The search page's complementary hooks (the "T" column and its grid menu
// item) and the "Tamamlayıcı Ürün Tanımlama" button of the sales-support
// operations page. Connecting again is harmless.
void tamamlayiciEkranlariniBagla(shell::PageHost& window);

}  // namespace catalogue
