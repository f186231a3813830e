#pragma once

#include "platform/db/RowSet.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}
namespace shell {
class Dialogs;
struct AppContext;
}  // namespace shell

namespace catalogue {

// The stock information of the product being put into the basket: one
// program-wide object, loaded for one product at a time. The caller sets
// StokKodu and GonderimYeri, then BilgiGetir fills the product fields;
// the basket look-ups fill the basket fields.
class TStokBilgi {
public:
    QString StokKodu;        // set by the caller
    QString StokAdi;
    double ListeFiat = 0;    // 0: the product cannot be ordered
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;       // stock-state codes of warehouses 1..3
    QString StokDurum1;
    QString StokDurum2;
    int FabrikaDurum = 0;    // factory stock, 1 or 0
    int MinSiparis = 0;
    bool Yeni = false;       // basket look-up: not yet in the basket
    int Image = 0;           // 1 when a picture exists
    int KoliAdedi = 0;
    QString Birim;
    double SiparisMiktar = 0;  // basket look-up
    double CepIsk = 0;         // basket look-up
    int IskontoKisit = 0;
    int KayitNumarasi = 0;     // basket look-up
    QString GonderimYeri;      // set by the caller: "liste" or "sepet"
    QString SatirNot;          // basket look-up
    QString Uyari;             // to be confirmed before ordering; empty for none
    double OzelFiyat = 0;      // basket look-up

    // Loads the product StokKodu for the customer with
    // "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD". Answers whether the
    // product was found. When it was not, every product field is cleared
    // (ListeFiat 0: not orderable), so nothing of the previous product can
    // be shown or ordered by mistake. Database errors go to the caller.
    bool BilgiGetir(db::Connection& connection, const QString& cariKodu);

    // What ordering the product needs from the server, read in one trip:
    // the product as BilgiGetir loads it, the quantity still on order when
    // `bekleyenDe` (else 0), and the customer's basket row, which the next
    // SepetKotrol for the same product and customer takes instead of reading
    // it again. Answers the quantity on order.
    double SiparisIcinGetir(db::Connection& connection, const QString& cariKodu, bool bekleyenDe);

    // The customer's basket row for StokKodu: "SELECT inckeyno,miktar,... from
    // tb_sepet where stok_kodu=:stok_kodu and cari_kodu=:cari_kodu". Without a
    // row Yeni is true and the basket fields are empty (KayitNumarasi 0).
    // With one, Yeni is false and the fields take the first row's values;
    // when the request came from a product list (GonderimYeri "liste") the
    // user is told first who added it and how many.
    void SepetKotrol(db::Connection& connection, const QString& cariKodu, shell::Dialogs& dialogs);

    // Quantity of StokKodu still on order for the customer
    // ("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"): the first column
    // of the first row, 0 without a row.
    double SiparisKontrol(db::Connection& connection, const QString& cariKodu) const;

    // Empties the fields BilgiGetir fills (not StokKodu, GonderimYeri or the
    // basket fields).
    void UrunBilgisiniTemizle();

private:
    bool urunuAl(const db::RowSet& rows);
    void sepetSatiriniAl(const db::RowSet& rows, shell::Dialogs& dialogs);

    // The basket row read ahead by SiparisIcinGetir, for this product and customer.
    std::optional<db::RowSet> m_okunanSepetSatiri;
    QString m_okunanSepetAnahtari;
};

// Quantity of a product still on order for a customer
// ("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"): the first column of
// the first row, 0 without a row.
double bekleyenSiparisMiktari(db::Connection& connection, const QString& stokKodu, const QString& cariKodu);

// The run's one stock-information object; made on first use when the main
// window has not made it yet.
TStokBilgi& stokBilgi(shell::AppContext& ctx);

}  // namespace catalogue
