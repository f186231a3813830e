#pragma once

// Merging open ERP customer-order lines of one customer into one sales
// dispatch note ("İrsaliye Oluştur"). Each chosen line delivers what stock
// can cover of its remaining quantity; lines of one stock share its balance
// in list order. The note, the removal of the lines' pending copies
// (tb_siparis_temp) and the closing of their balance operations are one
// company-database transaction: all of it, or none.

#include "orders/erp/NetsisArayuzu.h"
#include "orders/erp/NetsisRutinleri.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <array>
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

struct KontrolFisi;

// One line of the merging list.
struct BirlestirmeKalemi {
    QString fisNo;           // FISNO: the ERP order
    int sipKont = 0;         // STRA_SIPKONT
    QString stokKodu;
    QString cariKodu;        // CARI_KODU of the order header
    double kalan = 0;        // KALANMIK
    double bakiye = 0;       // BAKIYE: the stock balance
    double brutFiyat = 0;    // STHAR_BF
    double netFiyat = 0;     // STHAR_NF
    std::array<double, 6> isk{};  // STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3..6 (percent)
    int depoKodu = 1;
    QString ekAlan1;         // EKALAN1
    QDate vadeTarihi;
    int odemeGunu = 0;
    QString aciklama;        // ACIKLAMA of the header: the ordering program's order number
    std::optional<int> incKeyNo;  // balance list only

    static BirlestirmeKalemi oku(const db::RowSet& r, int satir);
};

// What each line delivers: its remaining quantity as far as the stock of its
// code reaches, the stock used up by the lines before it; never below 0.
QVector<double> kesilecekMiktarlar(const QVector<BirlestirmeKalemi>& kalemler);

// The screen's fields as "İrsaliye Oluştur" reads them.
struct IrsaliyeIstegi {
    bool listeAcik = false;        // a list was loaded
    int listeSatirSayisi = 0;
    QString cariKodu;
    bool isKosul = false;          // the customer has a condition code
    QString plasiyerKodu;          // the customer's salesman
    int subeKodu = 0;
    QString irsaliyeNo;            // typed, or filled with the series' next number
    QString seri;
    QDate tarih;
    bool basim = false;
    bool bakiyeIslemleri = false;  // the list was loaded from balance operations
    // The order's extra header texts, when they were found.
    std::optional<std::array<QString, 14>> ekAciklamalar;
    QVector<BirlestirmeKalemi> secili;  // the selected rows, in list order
    // Out: the note was saved (also when printing it failed afterwards).
    bool kaydedildi = false;
};

enum class IrsaliyeSonucu {
    Olusturuldu,
    SiparisNoOdakla,   // the list is open and empty
    CariKoduOdakla,
    IrsaliyeNoOdakla,  // a typed number that is not 15 characters
    Reddedildi,        // a message told why (no selection, another customer, no stock)
    Vazgecildi,        // the question was answered "Hayır"
};

struct IrsaliyeOrtami {
    db::Connection& sirket;
    // The ERP database the order check sheet is read from.
    db::Connection& erp;
    shell::Dialogs& dialogs;
    const shell::TProperties& ayarlar;
    const data::TProgramUser& kullanici;
    KernelFabrikasi kernel;
    std::function<void()> beklemeGizle;
    // The current time; the system's when unset.
    std::function<QDateTime()> simdi;
    // Shows the order check sheet; unset: the print preview through the dialogs.
    std::function<void(const KontrolFisi&)> kontrolFisiGoster;
};

// Runs "İrsaliye Oluştur". On success istek.irsaliyeNo holds the saved
// number; on a failure in building the note everything is rolled back,
// istek.irsaliyeNo shows the header's number and NetsisUyari is raised.
IrsaliyeSonucu irsaliyeOlustur(IrsaliyeOrtami& ortam, IrsaliyeIstegi& istek);

}  // namespace orders::erp
