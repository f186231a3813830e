#include "catalogue/StokBilgi.h"

#include "platform/db/Query.h"

namespace catalogue {

void TStokBilgi::UrunBilgisiniTemizle()
{
    StokAdi.clear();
    ListeFiat = 0;
    NetFiat = 0;
    KdvliNetFiyat = 0;
    StokDurum.clear();
    StokDurum1.clear();
    StokDurum2.clear();
    FabrikaDurum = 0;
    MinSiparis = 0;
    Image = 0;
    KoliAdedi = 0;
    Birim.clear();
    IskontoKisit = 0;
    Uyari.clear();
}

bool TStokBilgi::BilgiGetir(db::Connection& connection, const QString& cariKodu)
{
    // Nothing of the previous product may stay, not even when the look-up
    // fails: its prices would be shown for this one. A cleared ListeFiat
    // marks the product as not orderable.
    UrunBilgisiniTemizle();
    db::Query q(connection, QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"));
    q.bindText(QStringLiteral("STOK_KODU"), StokKodu);
    q.bindText(QStringLiteral("CARIKOD"), cariKodu);
    const db::RowSet rows = q.open();
    if (rows.isEmpty())
        return false;
    ListeFiat = rows.toDouble(0, QStringLiteral("LISTE_FIAT"));
    NetFiat = rows.toDouble(0, QStringLiteral("NETMALIYET"));
    KdvliNetFiyat = rows.toDouble(0, QStringLiteral("KDVNETMALIYET"));
    StokDurum = rows.text(0, QStringLiteral("STOK_DURUM")).trimmed();
    StokDurum1 = rows.text(0, QStringLiteral("STOK_DURUM1")).trimmed();
    StokDurum2 = rows.text(0, QStringLiteral("STOK_DURUM2")).trimmed();
    FabrikaDurum = rows.toInt(0, QStringLiteral("TSTOKDURUM"));
    StokAdi = rows.text(0, QStringLiteral("STOK_ADI"));
    MinSiparis = rows.toInt(0, QStringLiteral("BR1_PAYDA"));
    IskontoKisit = rows.toInt(0, QStringLiteral("KISIT"));
    Birim = rows.text(0, QStringLiteral("OLCU_BR1"));
    KoliAdedi = rows.toInt(0, QStringLiteral("BR2_PAYDA"));
    Image = rows.toInt(0, QStringLiteral("IMG"));
    Uyari = rows.text(0, QStringLiteral("UYARI"));
    return true;
}

}  // namespace catalogue
