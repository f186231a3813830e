#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace catalogue {

class StokSorgulari;

// What the hint texts depend on besides the row.
struct IpucuAyarlari {
    bool plasiyer = false;             // TProgramUser::Plasiyermi == "E"
    bool yoldaSiparisMiktari = false;  // TProperties::YoldaSiparisMiktari
    bool muadilVarYok = false;         // TProperties::MuadilVarYok
};

// Line break inside a hint text.
inline const QString kIpucuSatirSonu = QStringLiteral("\r");

// Hint of a stock-state cell. depo is 0 for the first warehouse, 1 to 3 for
// the others. A salesman's first-warehouse hint may run the two ERP order
// look-ups; everything else is fixed text.
QString stokDurumIpucu(const QString& kod, int depo, const QString& stokKodu, const IpucuAyarlari& ayarlar,
                       StokSorgulari& sorgular);

// Hint of the factory-stock cell: the supplier's note when the value is 1.
QString fabrikaStokIpucu(const QVariant& tstokDurum, const QString& stokKodu, StokSorgulari& sorgular);

// Hint of the "Alım / Sepet" cell for the purchase and basket code STOKICON
// (digits: 1 bought this year, 2 last year, 3 in the own basket, 4 in other
// baskets). Codes with a 4 look the other-basket quantity up.
QString alimSepetIpucu(const QString& kod, const QString& stokKodu, StokSorgulari& sorgular);
// The fifteen codes that carry an icon and a hint.
bool alimSepetKoduGecerli(const QString& kod);

QString kampanyaIpucu(int kampanya);
QString muadilIpucu(int muadil, bool muadilVarYok);
QString tamamlayiciIpucu(double tamamlayici);
// The product's stock note when the note mark is 1; a failing look-up gives
// no hint.
QString notIpucu(int stokNot, const QString& stokKodu, StokSorgulari& sorgular) noexcept;

// Hint of the list price: the discount chain, the net cost and the
// VAT-inclusive net cost.
QString listeFiyatIpucu(const std::array<double, 7>& oranlar, double netMaliyet, double kdvNetMaliyet);
// Hint of the dealer's own price: the value of the column before it.
QString sizinFiyatIpucu(const QVariant& oncekiSutunDegeri);

}  // namespace catalogue
