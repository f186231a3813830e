#pragma once

namespace shell {

// A customer terminal's permissions, kept in the context for the pages (ap_CariYetkiGetir). Everything is
// granted until a permission row says otherwise; salesmen have no row.
struct TerminalYetkileri {
    bool SIPARIS_GECME = true;      // may send orders
    bool ARAMA_YAPSIN = true;       // may search the catalogue
    bool HAREKET_GORME = true;      // account-movements tab "Cari Hareket"
    bool YASLANDIRMA_GORME = true;  // button "Yaşlandırma Hesapla"
    bool POS_KULLANIM = true;       // tab "Sanal Pos İşlem" and the toolbar button "Sanal Pos"
    bool BEKLEMEVRAK_GORME = true;  // tab "Beklemedeki Evrak Listesi"
    bool ENCOKSATAN_GORME = true;   // tab "En Çok Satan Ürünler"
    bool REPXPERT_GORME = true;     // tab "Marka Satış Analizi"
    bool RESIM_GOSTER = true;       // picture columns of the search result and the basket
    bool MUADIL_GOSTER = true;      // equivalent columns and "Muadillerini Göster"
    bool MIKTAR_GOSTERME = false;   // true hides the balance columns of the search result and the basket
};

}  // namespace shell
