/*
 * Loads one product's stock information and the customer's basket row into the program-wide
 * TStokBilgi. BilgiGetir and SiparisIcinGetir both clear the product fields first and fill them
 * from the first row of ap_StokBilgiGetir through urunuAl. SiparisIcinGetir sends the product
 * call, optionally the pending-order call, and the basket query as one batch, and keeps the basket
 * rows with a product-and-customer key. SepetKotrol uses those rows once while the key still
 * matches and otherwise queries tb_sepet itself; both paths end in sepetSatiriniAl.
 */
#include "catalogue/StokBilgi.h"

#include "platform/db/Query.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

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
    // Found means the procedure returned at least one row; with none, the fields stay as
    // UrunBilgisiniTemizle left them.
    return urunuAl(q.open());
}

// Reads only row 0 and ignores any further rows. The three state codes are trimmed, while the
// name, unit and warning are kept as returned.
bool TStokBilgi::urunuAl(const db::RowSet& rows)
{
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

namespace {

// Used both inside the SiparisIcinGetir batch and alone by SepetKotrol, so rows read ahead and
// rows read later carry the same columns for sepetSatiriniAl.
const QString kSepetSatiriSorgusu =
    QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
                   "and cari_kodu=:cari_kodu");

// The NUL separator keeps apart pairs that plain joining would merge: "AB"+"C" and "A"+"BC" both
// give "ABC", but here they differ.
QString sepetAnahtari(const QString& stokKodu, const QString& cariKodu)
{
    return stokKodu + QChar(0) + cariKodu;
}

// Gives 0 when there is no row, or when grid::readNumber reports that the first column of the
// first row is not a number.
double bekleyenMiktar(const db::RowSet& rows)
{
    if (rows.isEmpty())
        return 0;
    double miktar = 0;
    return grid::readNumber(rows.value(0, 0), &miktar) ? miktar : 0;
}

}  // namespace

double TStokBilgi::SiparisIcinGetir(db::Connection& connection, const QString& cariKodu, bool bekleyenDe)
{
    UrunBilgisiniTemizle();
    // Dropped before the trip so that neither the fallback path nor a failure leaves rows of an
    // earlier product waiting for SepetKotrol.
    m_okunanSepetSatiri.reset();
    QStringList komut{QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD;")};
    if (bekleyenDe)
        komut << QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOK_KODU,:CARIKOD;");
    komut << kSepetSatiriSorgusu;
    db::Query q(connection, komut);
    q.bindText(QStringLiteral("STOK_KODU"), StokKodu);
    q.bindText(QStringLiteral("CARIKOD"), cariKodu);
    q.bindText(QStringLiteral("cari_kodu"), cariKodu);  // stok_kodu is STOK_KODU: names bind without regard to case
    const QList<db::RowSet> sonuclar = q.openAll();
    // Sets come back in statement order. With bekleyenDe there are three: the product at 0, the
    // pending quantity at 1 and the basket at 2. Without it there are two: the product and the
    // basket.
    const qsizetype beklenen = bekleyenDe ? 3 : 2;
    if (sonuclar.size() != beklenen) {
        // A server that answers the batch otherwise is asked one by one.
        BilgiGetir(connection, cariKodu);
        // Nothing is cached on this path, so the next SepetKotrol reads tb_sepet itself; the
        // pending quantity comes from a separate call.
        return bekleyenDe ? SiparisKontrol(connection, cariKodu) : 0;
    }
    // The found flag is not needed here: an empty product set leaves the fields cleared, with
    // ListeFiat 0.
    urunuAl(sonuclar.first());
    m_okunanSepetSatiri = sonuclar.last();
    m_okunanSepetAnahtari = sepetAnahtari(StokKodu, cariKodu);
    return bekleyenDe ? bekleyenMiktar(sonuclar.at(1)) : 0;
}

void TStokBilgi::SepetKotrol(db::Connection& connection, const QString& cariKodu, shell::Dialogs& dialogs)
{
    // The read-ahead row counts only for the product and customer it was read for. After
    // SiparisIcinGetir for product A and customer X, a caller that has set StokKodu to B gets a
    // fresh query. Moving the row out and resetting makes it single-use.
    if (m_okunanSepetSatiri && m_okunanSepetAnahtari == sepetAnahtari(StokKodu, cariKodu)) {
        const db::RowSet rows = std::move(*m_okunanSepetSatiri);
        m_okunanSepetSatiri.reset();
        sepetSatiriniAl(rows, dialogs);
        return;
    }
    m_okunanSepetSatiri.reset();
    db::Query q(connection, kSepetSatiriSorgusu);
    q.bindText(QStringLiteral("stok_kodu"), StokKodu);
    q.bindText(QStringLiteral("cari_kodu"), cariKodu);
    sepetSatiriniAl(q.open(), dialogs);
}

void TStokBilgi::sepetSatiriniAl(const db::RowSet& rows, shell::Dialogs& dialogs)
{
    // No row means a new basket line, with the basket fields emptied.
    if (rows.isEmpty()) {
        Yeni = true;
        SiparisMiktar = 0;
        CepIsk = 0;
        OzelFiyat = 0;
        SatirNot.clear();
        // No key of an earlier product may survive into an update.
        KayitNumarasi = 0;
        return;
    }
    Yeni = false;
    const double miktar = rows.toDouble(0, QStringLiteral("miktar"));
    // The notice is shown only for requests from a product list; for "sepet" the row is taken
    // silently.
    if (GonderimYeri == QLatin1String("liste")) {
        dialogs.message(QStringLiteral("Bu ürün ") + rows.text(0, QStringLiteral("kayit_id"))
                            + QStringLiteral(" kullanıcı tarafından ") + grid::generalNumber(miktar)
                            + QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz.."),
                        shell::MessageKind::Attention);
    }
    SiparisMiktar = miktar;
    CepIsk = rows.toDouble(0, QStringLiteral("cep_isk"));
    KayitNumarasi = rows.toInt(0, QStringLiteral("inckeyno"));
    SatirNot = rows.text(0, QStringLiteral("sp_not"));
    OzelFiyat = rows.toDouble(0, QStringLiteral("OZELFIYAT"));
}

double TStokBilgi::SiparisKontrol(db::Connection& connection, const QString& cariKodu) const
{
    return bekleyenSiparisMiktari(connection, StokKodu, cariKodu);
}

double bekleyenSiparisMiktari(db::Connection& connection, const QString& stokKodu, const QString& cariKodu)
{
    db::Query q(connection, QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"));
    q.bindText(QStringLiteral("STOKKODU"), stokKodu);
    q.bindText(QStringLiteral("CARIKODU"), cariKodu);
    return bekleyenMiktar(q.open());
}

TStokBilgi& stokBilgi(shell::AppContext& ctx)
{
    // The object lives in the context as a shared pointer, and the returned reference stays valid
    // while the context holds it.
    if (!ctx.stokBilgi)
        ctx.stokBilgi = std::make_shared<TStokBilgi>();
    return *ctx.stokBilgi;
}

}  // namespace catalogue
