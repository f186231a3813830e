#pragma once

// Closing of open ERP customer-order lines, and the open-line lists that the
// closing and merging screens read. A closed line keeps its delivered
// quantity and stops reserving the rest: the order line becomes 'K' with the
// time of closing, and the movements that delivered it no longer count it as
// an open order. Both updates go through the automation's query, one row at a
// time; a balance operation that asked for the closing is marked closed with
// its row.

#include "orders/erp/NetsisArayuzu.h"
#include "orders/erp/NetsisRutinleri.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace db {
class Connection;
class RowSet;
}  // namespace db
namespace data {
struct TProgramUser;
}
namespace shell {
class Dialogs;
class TProperties;
}  // namespace shell

namespace orders::erp {

// Which open lines a list holds.
enum class AcikKalemFiltresi {
    Belge,           // one order document (:FISNO)
    Cari,            // one customer's orders (:CKOD1, :CKOD2)
    CariBakiyeIslem, // a customer's lines that active balance operations name
    Marka,           // one brand (:MKOD), brand closing only
};

// The list of the closing screens: order screen (Belge, Cari, CariBakiyeIslem)
// and brand screen (Marka). Parameter :SUBE_KODU (:SUBEKODU on the brand
// screen) is the chosen branch. Runs on the company connection (the balance
// operations and the product view live there).
QString kapatmaListesiSql(AcikKalemFiltresi filtre);
// The list of the merging screen. Belge and Cari read products from the ERP's
// own view and run on the ERP connection; CariBakiyeIslem on the company
// connection. The balance variant takes operations of kind `SEVK`.
QString birlestirmeListesiSql(AcikKalemFiltresi filtre);
// The order's extra header texts (ACIK1..ACIK14) for :FATIRSNO and :CKOD.
QString siparisEkAciklamaSql();

// The branches the "Şube Kodu" choices offer (IsCokluSube: every branch of
// TB_SUBELER, else the one of TB_AYARLAR).
QStringList subeKodlari(db::Connection& sirket, bool cokluSube);

// One selected line to close.
struct KapatilacakKalem {
    QString fisNo;          // FISNO
    QString stokKodu;       // STOK_KODU
    QString sipKont;        // STRA_SIPKONT
    QString cariKod;        // STHAR_ACIKLAMA
    std::optional<int> incKeyNo;  // the balance operation (balance list only)

    static KapatilacakKalem oku(const db::RowSet& r, int satir);
};

// The two updates sent per line; values bound by name, each as text.
QString siparisSatiriKapatSql();
QString hareketSiparisKapatSql();
// The balance operation's close statement (here and in merging).
QStringList bakiyeIslemKapatSql();
// Marks one balance operation closed by the logged-in user.
void bakiyeIsleminiKapat(db::Connection& sirket, const QString& kapatan, int incKeyNo);

struct KapatmaOrtami {
    db::Connection& sirket;
    shell::Dialogs& dialogs;
    const shell::TProperties& ayarlar;
    const data::TProgramUser& kullanici;
    KernelFabrikasi kernel;
    std::function<void()> beklemeGizle;
};

// Closes the lines through kernel and company opened for the branch. With
// `islemleriKapat`, each line's balance operation is closed after it. Company
// and kernel are closed in every case. A failure raises NetsisUyari; lines
// closed before it stay closed. A kernel that cannot be made ends the action
// with IslemIptal (the user was told).
void siparisleriKapat(KapatmaOrtami& ortam, int subeKodu, const QVector<KapatilacakKalem>& kalemler,
                      bool islemleriKapat);

}  // namespace orders::erp
