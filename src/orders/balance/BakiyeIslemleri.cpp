/*
 * Writes and closes order-balance decisions in tb_siparisbakiyeislem and checks the decision
 * dialog's rows before saving. The statement text is built once in function-local statics and
 * reused for every query. bakiyeIslemiEkle is the single insert path: the batch save and the
 * copy-to-basket flow both call it, and it opens no transaction of its own, so each caller wraps
 * it. Closing runs one update per key inside a single transaction, and bakiyeyiSepeteKopyala
 * checks the basket and asks the user before it writes anything.
 */
#include "orders/balance/BakiyeIslemleri.h"

#include "data/ProgramUser.h"
#include "orders/basket/SepetSatiri.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

namespace orders {

const QStringList& bakiyeIslemEkleKomutu()
{
    // Built on the first call and returned by reference, so every Query gets the same lines in
    // this order; each :name in VALUES must match a bind in bakiyeIslemiEkle.
    static const QStringList komut{
        QStringLiteral("INSERT INTO tb_siparisbakiyeislem"), QStringLiteral("           (cari_kod"),
        QStringLiteral("           ,islem_tarih"),        QStringLiteral("           ,stok_kodu"),
        QStringLiteral("           ,siparis_no"),         QStringLiteral("           ,kalan_miktar"),
        QStringLiteral("           ,islem"),              QStringLiteral("           ,durum"),
        QStringLiteral("           ,ACIKLAMA"),           QStringLiteral("           ,KAYITID"),
        QStringLiteral("          ,TERMINALNO"),          QStringLiteral(")"),
        QStringLiteral("     VALUES"),                    QStringLiteral("           (:cari_kod"),
        QStringLiteral("           ,:islem_tarih"),       QStringLiteral("           ,:stok_kodu"),
        QStringLiteral("           ,:siparis_no"),        QStringLiteral("           ,:kalan_miktar"),
        QStringLiteral("           ,:islem"),             QStringLiteral("           ,:durum"),
        QStringLiteral("           ,:ACIKLAMA"),          QStringLiteral("           ,:KAYITID"),
        QStringLiteral("          ,:TERMINALNO"),         QStringLiteral(")"),
    };
    return komut;
}

const QStringList& bakiyeIslemKapatKomutu()
{
    // The close time comes from GETDATE(), the database server's clock, and not from the client.
    static const QStringList komut{
        QStringLiteral("UPDATE tb_siparisbakiyeislem"),
        QStringLiteral("   SET durum ='K'"),
        QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"),
        QStringLiteral("      ,kapatma_tarihi    = GETDATE()"),
        QStringLiteral(" WHERE inc_key_no=:inc_key_no"),
    };
    return komut;
}

void bakiyeIslemiEkle(db::Connection& connection, const data::TProgramUser& user, const BakiyeIslemi& islem,
                      const QDate& bugun)
{
    db::Query q(connection, bakiyeIslemEkleKomutu());
    // The customer is taken from the user and not from islem, and durum is always "A". A
    // 250-character note is stored as its first 200 characters.
    q.bindText(QStringLiteral("cari_kod"), user.CariKodu)
        .bindDate(QStringLiteral("islem_tarih"), bugun)
        .bindText(QStringLiteral("stok_kodu"), islem.stokKodu)
        .bindText(QStringLiteral("siparis_no"), islem.siparisNo)
        .bindFloat(QStringLiteral("kalan_miktar"), islem.kalanMiktar)
        .bindText(QStringLiteral("islem"), islem.islem)
        .bindText(QStringLiteral("durum"), QStringLiteral("A"))
        .bindText(QStringLiteral("ACIKLAMA"), islem.aciklama.left(kAciklamaUzunlugu))
        .bindText(QStringLiteral("KAYITID"), kayitId(user))
        .bindInt(QStringLiteral("TERMINALNO"), user.TerninalNo);
    q.exec();
}

int bakiyeIslemleriniKaydet(db::Connection& connection, const data::TProgramUser& user,
                            const QVector<BakiyeIslemi>& satirlar, const QDate& bugun)
{
    // Counts only rows with an operation, so three rows with one empty islem give 2.
    int yazilan = 0;
    // commit is reached only after every insert in the loop has run.
    db::Transaction tx(connection);
    for (const BakiyeIslemi& s : satirlar) {
        if (s.islem.isEmpty())
            continue;
        bakiyeIslemiEkle(connection, user, s, bugun);
        ++yazilan;
    }
    // With no row that has an operation, this commits an empty transaction and the function
    // returns 0.
    tx.commit();
    return yazilan;
}

void bakiyeIslemleriniKapat(db::Connection& connection, const QVector<int>& anahtarlar, const QString& kapatan)
{
    // Each key gets its own Query built from the same static statement; an empty key list commits
    // without an update.
    db::Transaction tx(connection);
    for (int anahtar : anahtarlar) {
        db::Query q(connection, bakiyeIslemKapatKomutu());
        q.bindText(QStringLiteral("kapatan_kullanici"), kapatan).bindInt(QStringLiteral("inc_key_no"), anahtar);
        q.exec();
    }
    tx.commit();
}

QString kaydetEngeli(const QVector<BakiyeIslemi>& satirlar)
{
    // The loop returns at the first row that has an operation, so notes on later rows are never
    // checked. For example, with rows [empty, SEVK with note "  ", IPTAL with "x"], the SEVK row
    // decides, and its whitespace-only note yields kAciklamaDoldur.
    for (const BakiyeIslemi& s : satirlar) {
        if (s.islem.isEmpty())
            continue;
        // Only the first row with an operation must carry a note.
        return s.aciklama.trimmed().isEmpty() ? kAciklamaDoldur : QString();
    }
    return kEnAzBirIslem;
}

QString secilenlerinTutari(const QVector<BakiyeIslemi>& satirlar)
{
    // The match is exact and case-sensitive. SEVK rows worth 10.25 and 20.25 plus an IPTAL worth 5
    // give 30.50.
    double toplam = 0;
    for (const BakiyeIslemi& s : satirlar)
        if (s.islem == kIslemSevk)
            toplam += s.netTutar;
    return QStringLiteral("Seçilenlerin Tutarı : ") + grid::formatNumber(toplam, QStringLiteral("0.00"));
}

bool bakiyeyiSepeteKopyala(shell::AppContext& ctx, bool listedeSatirVar, const QString& stokKodu,
                           const QString& fisNo, double kalanMiktar)
{
    // Dereferences both without a check, so a logged-in user and an open company connection are
    // preconditions.
    const data::TProgramUser& user = *ctx.user;
    db::Connection& c = *ctx.company;
    // Only whether a row exists matters here; none of the selected columns are read.
    const db::RowSet var =
        db::Query(c, QStringList{QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu"),
                                 QStringLiteral("and cari_kodu=:cari_kodu")})
            .bindText(QStringLiteral("stok_kodu"), stokKodu)
            .bindText(QStringLiteral("cari_kodu"), user.CariKodu)
            .open();
    if (!var.isEmpty()) {
        ctx.dialogs.message(kSepetteVar, shell::MessageKind::Attention);
        return false;
    }
    // Both the user's yes and a list row are required; if either is missing, the function returns
    // false with nothing written.
    if (!ctx.dialogs.confirm(kBakiyeSepetSorusu) || !listedeSatirVar)
        return false;

    // The cancel record and the basket line go together or not at all.
    {
        // The block scope ends the transaction before the success message is shown.
        db::Transaction tx(c);
        BakiyeIslemi iptal;
        iptal.stokKodu = stokKodu;
        iptal.siparisNo = fisNo;
        iptal.kalanMiktar = kalanMiktar;
        iptal.islem = kIslemIptal;
        iptal.aciklama = kSepeteEklendiNotu;
        // The cancel decision is dated with the client's current date.
        bakiyeIslemiEkle(c, user, iptal, QDate::currentDate());
        SepetSatiri satir;
        satir.cariKodu = user.CariKodu;
        satir.stokKodu = stokKodu;
        // The basket quantity is the whole remaining quantity, so KALANMIK 4 becomes a line of 4.
        satir.miktar = kalanMiktar;
        satir.not_ = kBakiyedenNotu;
        sepeteEkle(c, user, satir);
        tx.commit();
    }
    // Produces, for example, "Sipariş Bakiyesi X1 Kodlu stok 4 adet olarak eklendi".
    ctx.dialogs.message(QStringLiteral("Sipariş Bakiyesi ") + stokKodu + QStringLiteral(" Kodlu stok ") +
                            grid::generalNumber(kalanMiktar) + QStringLiteral(" adet olarak eklendi"),
                        shell::MessageKind::Positive);
    return true;
}

}  // namespace orders
