/*
 * Builds the hover texts of the stock and price cells in the product grids. Most texts are fixed
 * and chosen by one row value. The order texts, the supplier note, the other-basket quantity and
 * the stock note are fetched through the StokSorgulari passed in, so these functions keep no state
 * and the caller decides which look-up runs. Multi-line texts are joined with kIpucuSatirSonu, and
 * amounts use one fixed "###,##0.00" format.
 */
#include "catalogue/StokIpuclari.h"

#include "catalogue/StokDurum.h"
#include "catalogue/StokSorgulari.h"
#include "platform/grid/DisplayFormat.h"

#include <QHash>

namespace catalogue {
namespace {

// The incoming-order text, a line break, then the customer-order text. Both look-ups run on every
// call. With no open incoming orders the result starts with the line break.
QString siparisMetinleri(const QString& stokKodu, StokSorgulari& sorgular)
{
    // Held in a local so the incoming-order query always runs before the customer-order query;
    // operands of a single + expression carry no such order guarantee.
    const QString gelen = sorgular.gelenSiparisMetni(stokKodu);
    return gelen + kIpucuSatirSonu + sorgular.musteriSiparisMetni(stokKodu);
}

const QString kTutarFormati = QStringLiteral("###,##0.00");

}  // namespace

// The tests run in this order. Any warehouse other than the first returns the fixed text before
// the user kind is checked. For example, a salesman hovering depo 2 never reaches a database
// look-up. Only a salesman on the first warehouse, with the setting on or the state Yolda, runs
// the two order queries.
QString stokDurumIpucu(const QString& kod, int depo, const QString& stokKodu, const IpucuAyarlari& ayarlar,
                       StokSorgulari& sorgular)
{
    const StokDurumu durum = stokDurumu(kod);
    if (depo > 0)
        return musteriStokDurumIpucu(durum, false);
    if (!ayarlar.plasiyer)
        return musteriStokDurumIpucu(durum, true);
    // A salesman sees the open ERP orders: always when the setting asks for
    // them, otherwise over a product being supplied.
    if (ayarlar.yoldaSiparisMiktari || durum == StokDurumu::Yolda)
        return siparisMetinleri(stokKodu, sorgular);
    return musteriStokDurumIpucu(durum, true);
}

// Only a value that reads as exactly 1 runs the look-up. An unreadable value, 0 or 2 gives an
// empty hint without touching the database.
QString fabrikaStokIpucu(const QVariant& tstokDurum, const QString& stokKodu, StokSorgulari& sorgular)
{
    double deger = 0;
    if (!grid::readNumber(tstokDurum, &deger) || deger != 1)
        return QString();
    return sorgular.tedarikciStokAciklama(stokKodu);
}

// The list holds every non-empty set of the digits 1 to 4, written in rising order. The code is
// trimmed first, so " 13 " is valid but "31" is not.
bool alimSepetKoduGecerli(const QString& kod)
{
    static const QStringList kodlar{
        QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),   QStringLiteral("4"),
        QStringLiteral("12"),  QStringLiteral("13"),  QStringLiteral("14"),  QStringLiteral("23"),
        QStringLiteral("24"),  QStringLiteral("34"),  QStringLiteral("123"), QStringLiteral("124"),
        QStringLiteral("134"), QStringLiteral("234"), QStringLiteral("1234")};
    return kodlar.contains(kod.trimmed());
}

// The returned text depends on which table the code is in.
QString alimSepetIpucu(const QString& kod, const QString& stokKodu, StokSorgulari& sorgular)
{
    // Texts before and after the other-basket quantity; codes without a 4
    // have no quantity.
    static const QHash<QString, QString> sabit{
        {QStringLiteral("1"), QStringLiteral("Bu sene almış")},
        {QStringLiteral("2"), QStringLiteral("Geçen sene almış")},
        {QStringLiteral("3"), QStringLiteral("Sepette var")},
        {QStringLiteral("12"), QStringLiteral("Bu Sene ve geçen sene almış")},
        {QStringLiteral("13"), QStringLiteral("Bu Sene almış ve sepette var")},
        {QStringLiteral("23"), QStringLiteral("Geçen Sene almış ve sepette var")},
        {QStringLiteral("123"), QStringLiteral("Bu Sene, geçen sene almış ve sepette var")},
    };
    static const QHash<QString, QString> miktarli{
        {QStringLiteral("4"), QStringLiteral("Farklı sepetlerde ")},
        {QStringLiteral("14"), QStringLiteral("Bu Sene almış ve farklı sepetlerde ")},
        {QStringLiteral("24"), QStringLiteral("Geçen Sene almış ve farklı sepetlerde ")},
        {QStringLiteral("34"), QStringLiteral("Sepette var ve farklı sepetlerde ")},
        {QStringLiteral("124"), QStringLiteral("Bu Sene, geçen sene almış ve farklı sepetlerde ")},
        {QStringLiteral("134"), QStringLiteral("Bu Sene almış, Sepette var ve farklı sepetlerde ")},
        // Not among the texts the dealers knew; written like its neighbours
        // so that every code with an icon also explains itself.
        {QStringLiteral("234"), QStringLiteral("Geçen Sene almış, Sepette var ve farklı sepetlerde ")},
        {QStringLiteral("1234"), QStringLiteral("Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde ")},
    };
    // The fixed table is tried first and the quantity table second. A code in neither, such as
    // "31" or "", gives an empty hint without a look-up. For example, "14" becomes "Bu Sene almış
    // ve farklı sepetlerde " + the other-basket quantity + " adet  var".
    const QString k = kod.trimmed();
    if (const auto it = sabit.constFind(k); it != sabit.constEnd())
        return it.value();
    if (const auto it = miktarli.constFind(k); it != miktarli.constEnd())
        return it.value() + sorgular.digerSepetMiktari(stokKodu) + QStringLiteral(" adet  var");
    return QString();
}

QString kampanyaIpucu(int kampanya)
{
    switch (kampanya) {
    case 1: return QStringLiteral("Net Fiyat Kampanyası");
    case 2: return QStringLiteral("Yüzde Kampanyası");
    default: return QString();
    }
}

// Without muadilVarYok, values 1 and 2 give the same text, and any other value gives no hint.
QString muadilIpucu(int muadil, bool muadilVarYok)
{
    if (muadil == 1)
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var");
    if (muadil == 2)
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut değil") : QStringLiteral("Muadili var");
    return QString();
}

QString tamamlayiciIpucu(double tamamlayici)
{
    return tamamlayici > 0 ? QStringLiteral("Tamamlayıcısı var") : QString();
}

// The try is what keeps the noexcept promise: a look-up that throws would otherwise end the
// program. Here it only leaves the cell without a hint.
QString notIpucu(int stokNot, const QString& stokKodu, StokSorgulari& sorgular) noexcept
{
    if (stokNot != 1)
        return QString();
    try {
        return sorgular.stokNotu(stokKodu);
    } catch (...) {
        return QString();
    }
}

QString listeFiyatIpucu(const std::array<double, 7>& oranlar, double netMaliyet, double kdvNetMaliyet)
{
    // The rates in effect, joined by "+": "%10+5+2".
    QStringList parcalar;
    // Zero rates are skipped, so {10, 5, 0, 2, 0, 0, 0} gives "10+5+2". With all rates zero the
    // line ends right after "%".
    for (double oran : oranlar)
        if (oran != 0)
            parcalar << grid::generalNumber(oran);
    // The doubled line break leaves an empty line between the discount line and the two price
    // lines.
    return QStringLiteral("İskonto : %") + parcalar.join(u'+') + kIpucuSatirSonu + kIpucuSatirSonu +
           QStringLiteral("Net Fiyat : ") + grid::formatNumber(netMaliyet, kTutarFormati) + QStringLiteral(" TL") +
           kIpucuSatirSonu + QStringLiteral("KDV'li Net Fiyat : ") +
           grid::formatNumber(kdvNetMaliyet, kTutarFormati) + QStringLiteral(" TL");
}

// A value that cannot be read as a number gives no hint, rather than "0,00".
QString sizinFiyatIpucu(const QVariant& oncekiSutunDegeri)
{
    double deger = 0;
    if (!grid::readNumber(oncekiSutunDegeri, &deger))
        return QString();
    return grid::formatNumber(deger, kTutarFormati);
}

}  // namespace catalogue
