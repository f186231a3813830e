#pragma once

#include <QString>

namespace catalogue {

// The stock-state code the database returns per warehouse (stok_durum,
// stok_durum1, stok_durum2; STOK_DURUM... of the stock information). The
// first character runs from 1 (available) to 5 (not available), so the codes
// sorted as text go from the best state to the worst. Every grid that shows
// stock maps them through these functions.
enum class StokDurumu {
    Tanimsiz,    // any other value: no icon, no hint
    Var,         // "1VAR"
    Kritik,      // "2KRT"
    Yolda,       // "3YOL" being supplied
    SiparisIle,  // "4SU" brought in on order only
    Yok,         // "5YOK"
    Arayiniz,    // "3ARA" call us
    MalKabul,    // "3MAL" at goods receipt
    Fabrikada,   // "3TOP" available at the supplier's factory
};

// Reads a code; blanks around it (fixed-width columns) are ignored.
StokDurumu stokDurumu(const QString& kod);
QString stokDurumKodu(StokDurumu durum);
// The state's icon description: "Var", "Kritik", "Tedarik Sürecinde", ...
QString stokDurumAciklama(StokDurumu durum);
// The value of the state in the search filter list: "S1" ... "S8"; empty for
// Tanimsiz.
QString stokDurumFiltreDegeri(StokDurumu durum);

// The hint a customer sees over a state, and everybody over warehouses 2 to
// 4 (ilkDepo false: "3TOP" has no hint there). Empty: no hint.
QString musteriStokDurumIpucu(StokDurumu durum, bool ilkDepo);

}  // namespace catalogue
