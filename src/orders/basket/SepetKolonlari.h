#pragma once

#include "platform/grid/GridColumn.h"

#include <vector>

namespace catalogue {
class StokSunum;
}
namespace shell {
class TProperties;
}

namespace orders {

// Keys of the basket grid's columns the page looks at.
inline constexpr const char* kOnayKolonu = "sp_onay";
inline constexpr const char* kStokKoduKolonu = "stok_kodu";
inline constexpr const char* kMiktarKolonu = "miktar";
inline constexpr const char* kMuadilKolonu = "colMuadil";
inline constexpr const char* kResimKolonu = "colResim";
inline constexpr const char* kBakiyeKolonu = "colBakiye0";
inline constexpr const char* kCepIskKolonu = "cep_isk";
inline constexpr const char* kOzelFiyatKolonu = "OZELFIYAT";

// Formats of the basket grid.
inline const QString kSepetFiyatFormati = QStringLiteral(",0.00;-,0.00");
inline const QString kSepetNetFormati = QStringLiteral(",0.000;-,0.000");
inline const QString kSepetOranFormati = QStringLiteral(",0.##;-,0.##");
inline const QString kSepetMiktarFormati = QStringLiteral(",0.##;-,0.##");
// The quantity total under "Miktar".
inline const QString kSepetMiktarToplamFormati = QStringLiteral("'T.Miktar '#,##0.");

// Who looks at the basket, for the columns that depend on it.
struct SepetKolonAyarlari {
    bool plasiyer = false;      // "CEP %" shows for salesmen only
    bool ozelFiyat = false;     // "Özel Fiyat" for salesmen with IsOzelFiyat
};

// The columns of grdSepetView, in grid order: captions, widths, formats,
// footers and which start hidden; the stock-state, factory, balance,
// equivalents and picture columns come from the stock presentation with the
// icons, hints and colours the result list uses. The captions of the rate
// columns ORAN1 ... ORAN7 are the settings IskKolon1 ... IskKolon7 where set.
std::vector<grid::GridColumn> sepetGridKolonlari(const catalogue::StokSunum& sunum, const shell::TProperties* p,
                                                 const SepetKolonAyarlari& ayar);

// The hint of the "M" cell: 1 "Muadili var, stokta mevcut", 2 "Muadili var,
// stokta mevcut değil", otherwise none.
QString sepetMuadilIpucu(int muadil);

}  // namespace orders
