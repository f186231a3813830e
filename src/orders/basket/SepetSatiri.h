#pragma once

#include <QString>

namespace db {
class Connection;
}
namespace data {
struct TProgramUser;
}

namespace orders {

// One basket line as the single-row writers of tb_sepet store it (the
// add-to-basket dialog, the equivalents and watch-list dialogs, the
// order-balance copy). The ownership columns (plasiyermi, plasiyer_kodu,
// terminal_no, kayit_id) always come from the logged-in user.
struct SepetSatiri {
    QString cariKodu;
    QString stokKodu;
    double miktar = 0;
    double cepIsk = 0;
    QString not_;       // sp_not, at most 35 characters from the dialog
    double ozelFiyat = 0;
};

// Who recorded a row: the customer code for a customer login, the salesman
// code for a salesman.
QString kayitId(const data::TProgramUser& user);

// "insert into tb_sepet ..." with every value bound by name.
void sepeteEkle(db::Connection& connection, const data::TProgramUser& user, const SepetSatiri& satir);

// "update tb_sepet set ... where inckeyno =:inckeyno". The update rewrites the
// ownership columns too, so the row moves into the basket of the user who
// changed it. cariKodu and stokKodu of the line are not written.
void sepetGuncelle(db::Connection& connection, const data::TProgramUser& user, int inckeyno,
                   const SepetSatiri& satir);

}  // namespace orders
