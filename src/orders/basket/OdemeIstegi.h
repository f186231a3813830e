#pragma once

#include <QString>
#include <QUrl>

namespace db {
class Connection;
class Query;
class RowSet;
}

namespace orders {

// What the database decided about paying an order first.
struct OdemeKarari {
    bool odenmeli = false;  // the order must be paid by card before it is placed
    double tutar = 0;       // the amount to pay; 0 when not
};

// OdemeyeYonlendirilsinMi: "EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI".
// The first column of the first row says whether the order must be paid
// first, the second the amount. No row counts as "no". Errors propagate.
OdemeKarari OdemeyeYonlendirilsinMi(db::Connection& connection, const QString& cariKod, double tutar, bool nakliye,
                                    bool plasiyer);
// Its parts, for a batch that carries it with other reads: the statement,
// its values, and the decision from its rows.
extern const QString kOdemeKarariKomutu;
void odemeKarariBagla(db::Query& q, const QString& cariKod, double tutar, bool nakliye, bool plasiyer);
OdemeKarari odemeKarari(const db::RowSet& satirlar);

// One payment request as ap_OdemeIstekKaydet records it: a prepaid order
// (the basket's values) or a direct payment from the POS page.
struct OdemeIstegi {
    QString cariKod;
    QString plasiyermi;     // "E" / "H"
    QString plasiyerKodu;
    int terminalNo = 0;
    bool tumu = false;
    QString siparisNot;
    QString sevkTipi;       // empty: the order-information dialog has not run
    QString sevkFirma;
    QString gonderenId;
    double nakliye = 0;     // the freight flag as 1 or 0
    QString subeKodu;
    QString depoKodu;       // the warehouse number as text
    double tutar = 0;
};

// Calls ap_OdemeIstekKaydet with its parameters created in their order and
// answers @ODEMENO. Errors propagate; so does a call that answers no number
// (a request without a number cannot be paid).
int OdemeIstekKaydet(db::Connection& connection, const OdemeIstegi& istek);

// The payment page of a request: SanalPosUrl + "Home/IndexNewLite?SiparisOnNo=" + number.
QUrl odemeSayfasiAdresi(const QString& sanalPosUrl, int odemeNo);

}  // namespace orders
