#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
}
namespace data {
struct TProgramUser;
}
namespace shell {
struct AppContext;
}

namespace orders {

// Decisions on order balances (tb_siparisbakiyeislem): a remaining quantity
// of an ERP order line is to be cancelled ("IPTAL") or shipped ("SEVK"). A
// decision is written active ("A"); the desk closes it ("K").
inline const QString kIslemIptal = QStringLiteral("IPTAL");
inline const QString kIslemSevk = QStringLiteral("SEVK");

struct BakiyeIslemi {
    QString stokKodu;
    QString siparisNo;  // the ERP order number
    double kalanMiktar = 0;
    QString islem;      // kIslemIptal, kIslemSevk, or empty for no decision
    QString aciklama;   // the note, at most kAciklamaUzunlugu characters
    double netTutar = 0;  // value of the remaining quantity (NETTUTAR)
};

inline constexpr int kAciklamaUzunlugu = 200;

// The insert and close statements, line by line as they are sent.
const QStringList& bakiyeIslemEkleKomutu();
const QStringList& bakiyeIslemKapatKomutu();

// One decision of the current customer, dated `bugun`, written "A" by the
// logged-in user (KAYITID by the basket's rule, TERMINALNO). Joins whatever
// transaction is open on the connection.
void bakiyeIslemiEkle(db::Connection& connection, const data::TProgramUser& user, const BakiyeIslemi& islem,
                      const QDate& bugun);

// The decisions that have an operation, in one transaction: either all are
// written or none. Rows without an operation are skipped. Answers how many
// were written.
int bakiyeIslemleriniKaydet(db::Connection& connection, const data::TProgramUser& user,
                            const QVector<BakiyeIslemi>& satirlar, const QDate& bugun);

// Closes the decisions by key in one transaction, recording who closed them.
void bakiyeIslemleriniKapat(db::Connection& connection, const QVector<int>& anahtarlar, const QString& kapatan);

// What "Kaydet" refuses, in the dialog's row order: no row with an operation,
// or a first row with an operation and no note. Empty when it may save.
QString kaydetEngeli(const QVector<BakiyeIslemi>& satirlar);

// "Seçilenlerin Tutarı : " and the sum of the net values of the rows marked
// "SEVK", two decimals ("Seçilenlerin Tutarı : 30,50").
QString secilenlerinTutari(const QVector<BakiyeIslemi>& satirlar);

// The balance list's "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)" for
// one balance row of the current customer: refuses a stock already in the
// customer's basket, asks, then writes a cancel decision (note "Sepete
// eklendi.") and the basket line (quantity KALANMIK, note "Sipariş
// Bakiyeden") in one transaction, and says what it added. Answers whether it
// wrote.
bool bakiyeyiSepeteKopyala(shell::AppContext& ctx, bool listedeSatirVar, const QString& stokKodu,
                           const QString& fisNo, double kalanMiktar);

inline const QString kEnAzBirIslem = QStringLiteral("En az bir sipariş için işlem seçmelisiniz...");
inline const QString kAciklamaDoldur = QStringLiteral("Açıklama kısmını doldurmalısınız...");
inline const QString kKaydetSorusu = QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.");
inline const QString kKapatSorusu = QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..");
inline const QString kIslemlerTamamlandi = QStringLiteral("İşlemler tamamlandı..");
inline const QString kSepetteVar = QStringLiteral("Bu ürün daha önce sepete eklenmiş..");
inline const QString kBakiyeSepetSorusu = QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz");
inline const QString kSepeteEklendiNotu = QStringLiteral("Sepete eklendi.");
inline const QString kBakiyedenNotu = QStringLiteral("Sipariş Bakiyeden");

}  // namespace orders
