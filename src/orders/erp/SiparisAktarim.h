#pragma once

// Transfer of orders from the company database into the ERP as customer-order
// documents, and the write-back of the result into tb_siparis. Two routes
// build the same document:
//   - the approval list's "Netsis'e Aktar ve Yazdır" over the selected orders
//     (netsiseAktarVeYazdir);
//   - the order detail screen's "Netsis'e Aktar" for one order (netsiseAktar).
// Screens call these and show nothing of their own about the transfer: the
// questions and messages go through the dialogs seam, the screens' parts
// (busy indicator, list timer, number field, order merging) through hooks.

#include "orders/erp/NetsisArayuzu.h"
#include "orders/erp/NetsisRutinleri.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Connection;
}
namespace data {
struct TProgramUser;
}
namespace shell {
class Dialogs;
class TProperties;
}  // namespace shell

namespace orders::erp {

// "Netsis Uyari Mesajı: <text>": a transfer that failed, raised for the
// application's error handler. metin() is the underlying text.
class NetsisUyari : public std::runtime_error {
public:
    explicit NetsisUyari(const QString& metin);
    QString metin() const { return m_metin; }
    QString mesaj() const;

private:
    QString m_metin;
};

// --- The order as the transfer reads it.

// One order header (the statement siparisBasligiSql).
struct SiparisBasligi {
    bool isKosul = false;          // the customer has a condition code
    int siparisNo = 0;
    QString cariKodu;
    QString cariIsim;
    QString plasiyermi;            // "E" when a salesman entered it
    QString plasiyerKodu;          // the order's salesman
    QString muhasebeOnay;
    bool isNakliye = false;
    QString kartPlasiyerKodu;      // the salesman on the customer card
    QString siparisNot;
    double cariCarpan = 1;
    int subeKodu = 0;
    int depoKodu = 0;
    double nakliyeTutar = 0;
    QString kayitCarikodu;         // the account the order is booked to
    QString sevkTipi;
    QString sevkFirma;
};

// One order line (ap_SiparisDetayKalem).
struct SiparisKalemi {
    QString stokKodu;
    double miktar = 0;
    int depoKodu = 0;
    double kdvOrani = 0;
    std::array<double, 6> isk{};
    double brutFiyat = 0;
    // What one unit costs after every term of the line: the rates, a
    // net-price campaign, a special price, a pocket discount (2 decimals).
    double netFiyat = 0;
    std::optional<QString> degisiklikKodu;  // null when the desk did not change the price
    QString spNot;
};

// The header statement; the detail screen's form adds ADRES1,IL,ILCE.
QStringList siparisBasligiSql(bool detayEkrani = false);
// "EXEC ap_SiparisDetayKalem :siparis_no ".
QString siparisKalemleriSql();

std::optional<SiparisBasligi> siparisBasligiOku(db::Connection& sirket, int siparisNo);
QVector<SiparisKalemi> siparisKalemleriOku(db::Connection& sirket, int siparisNo);

// --- Rules of the document, kept apart for their own tests.

// The stock code the ERP gets: a code containing "_K" is cut before the first "_K".
QString netsisStokKodu(const QString& stokKodu);
// Characters 1-100, 101-200 and 201-300 of the order note (extra fields 8, 9, 10).
std::array<QString, 3> notParcalari(const QString& siparisNot);
// Who entered the order (extra field 11): the booked account unless the
// order's plasiyermi is "E", then the order's salesman.
QString girenKodu(const SiparisBasligi& baslik);

// --- The routes.

// The surroundings of a transfer. Unset hooks do nothing.
struct AktarimOrtami {
    db::Connection& sirket;
    shell::Dialogs& dialogs;
    const shell::TProperties& ayarlar;
    const data::TProgramUser& kullanici;
    KernelFabrikasi kernel;

    // The busy indicator.
    std::function<void()> beklemeGoster;
    std::function<void()> beklemeGizle;
    // The approval list's refresh timer, and one refresh of the list.
    std::function<void()> listeZamanlayiciDurdur;
    std::function<void()> listeZamanlayiciBaslat;
    std::function<void()> listeYenile;
    // Detail screen: writes a pending edit of the order to its row.
    std::function<void()> bekleyenDuzenlemeyiKaydet;
    // Detail screen: opens order merging for the order's customer with its
    // open lines loaded (after a transfer, when the user wants a dispatch note).
    // Unset: there is no merging to offer, and the question is not asked.
    std::function<void(const SiparisBasligi& baslik)> irsaliyeyeCevir;
    // Today; the system date when unset.
    std::function<QDate()> bugun;
    // Re-opens the company connection after it was lost (the data module's
    // connection check). Unset: the connection is re-opened directly.
    std::function<bool()> yenidenBaglan;
};

// What the bulk route did.
struct TopluSonuc {
    bool calisti = false;          // false: no selection, or the question was answered "Hayır"
    QVector<int> aktarilan;        // marked "E", in order
    QStringList belgeNolari;       // their document numbers
    QVector<int> atlanan;          // locked, missing or not waiting
    QVector<int> hatali;           // marked "X"
    bool durdu = false;            // the run ended early (kernel could not be made or closed)
};

// What the detail screen passes in and gets back.
struct DetayIstegi {
    int siparisNo = 0;
    // The number field: typed by the user, or filled with the series' next
    // number; after a failed transfer it shows the header's number.
    QString belgeNo;
    QString seri;                  // one character, default SeriNo
    QDate tarih;                   // the chosen date, default today
    bool basim = false;            // "Basım", default IsPrintCheck
    QString plasiyerKodu;          // the chosen salesman (IsPlasiyerChange)
    QString cevap;                 // reply text "Cevap"
};

struct DetaySonuc {
    bool aktarildi = false;
    bool kapat = false;            // the screen closes after the action
    bool belgeNoOdakla = false;    // the typed number is not 15 characters: focus the field
};

class SiparisAktarim {
public:
    explicit SiparisAktarim(AktarimOrtami ortam);

    // "Netsis'e Aktar ve Yazdır" over the selected orders, in selection order.
    // Throws NetsisUyari when an order fails and NetsisAktarim_HataGec is
    // off; the orders after it stay as they were.
    TopluSonuc netsiseAktarVeYazdir(const QVector<int>& seciliSiparisler);

    // "Netsis'e Aktar" of the detail screen. Throws NetsisUyari when the
    // transfer fails; everything it wrote is rolled back then.
    DetaySonuc netsiseAktar(DetayIstegi& istek);

    // "Tekrar Dene" of the error window: the failed order waits again.
    static void tekrarDene(db::Connection& sirket, int siparisNo);

private:
    struct BelgeSecenegi {
        QString belgeNo;           // empty: take the next number of `seri`, or pass empty
        QString seri;
        bool otomatikNumara = false;
        QDate tarih;
        QString plasiyerKodu;
        QString yanit;
        bool yazdir = false;
        bool olumluMesaj = false;
    };
    enum class Asama { Baslamadi, Kaydedildi };

    NetsisBaglami netsisBaglami();
    QDate bugun() const;
    // Opens kernel and company for the branch, builds and saves the document,
    // writes the result back inside a company transaction, then prints.
    // s.belgeNo gets the number as it stands in the header, also on failure;
    // `asama` tells whether the transfer was committed before a failure.
    QString aktar(const SiparisBasligi& b, const QVector<SiparisKalemi>& kalemler, BelgeSecenegi& s, Asama& asama);
    void belgeyiDoldur(IKernel& kernel, ISirket* sirket, IBelge& belge, const SiparisBasligi& b,
                       const QVector<SiparisKalemi>& kalemler, BelgeSecenegi& s);
    void geriYaz(int siparisNo, const QString& belgeNo, const QString& yanit);
    void hataIsaretle(int siparisNo, const QString& metin);
    void yazdir(IKernel& kernel, ISirket* sirket, IBelge& belge, const SiparisBasligi& b);

    // --- A document is written to the ERP once, whatever the connection does.

    // The number of the customer-order document the ERP already holds for the
    // order (its order reference), if any.
    std::optional<QString> erpdekiBelge(IKernel& kernel, ISirket* sirket, int siparisNo);
    // An ERP document left by an earlier try whose answer was lost: its
    // number is written back instead of writing a second document.
    bool varOlanBelgeyiIsle(IKernel& kernel, ISirket* sirket, const SiparisBasligi& b, BelgeSecenegi& s,
                            Asama& asama);
    // The company connection dropped during a transfer: reconnect, find out
    // whether the order reached the ERP (its write-back is completed when the
    // ERP has the document), and tell the user which. True when it did;
    // false also when the connection could not be re-opened.
    bool kopmaSonrasi(const SiparisBasligi& b, QString& belgeNo);
    static bool baglantiKoptuMu(const std::exception& e);

    AktarimOrtami m_o;
};

}  // namespace orders::erp
