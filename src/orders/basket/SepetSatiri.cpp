/*
 * Writes single basket lines to tb_sepet. sepeteEkle inserts a new row and sepetGuncelle rewrites
 * one row by its key. Both bind the ownership columns from the logged-in user through
 * sahiplikBagla and the editable values of the line through degerlerBagla. Every parameter is
 * bound by name, so the order of the bind calls does not matter.
 */
#include "orders/basket/SepetSatiri.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"

namespace orders {

namespace {

void sahiplikBagla(db::Query& q, const data::TProgramUser& user)
{
    // kayit_id is bound as text from kayitId, so the same user gets the same recorder value in
    // inserts and in updates.
    q.bindText(QStringLiteral("plasiyermi"), user.Plasiyermi)
        .bindText(QStringLiteral("plasiyer_kodu"), user.PlasiyerKodu)
        .bindInt(QStringLiteral("terminal_no"), user.TerninalNo)
        .bindText(QStringLiteral("kayit_id"), kayitId(user));
}

void degerlerBagla(db::Query& q, const SepetSatiri& satir)
{
    // The note is bound exactly as given; this code does not shorten it to any length.
    q.bindFloat(QStringLiteral("miktar"), satir.miktar)
        .bindFloat(QStringLiteral("cep_isk"), satir.cepIsk)
        .bindText(QStringLiteral("sp_not"), satir.not_)
        .bindFloat(QStringLiteral("OZELFIYAT"), satir.ozelFiyat);
}

}  // namespace

QString kayitId(const data::TProgramUser& user)
{
    // Any Plasiyermi other than E, including an empty one, counts as a customer login and yields
    // CariKodu; E yields PlasiyerKodu.
    return user.Plasiyermi != QLatin1String("E") ? user.CariKodu : user.PlasiyerKodu;
}

void sepeteEkle(db::Connection& connection, const data::TProgramUser& user, const SepetSatiri& satir)
{
    db::Query q(connection,
                QStringList{QStringLiteral("insert into tb_sepet"),
                            QStringLiteral("(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT)"),
                            QStringLiteral("values"),
                            QStringLiteral("(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)")});
    // Only the insert binds the customer and stock code, because the update statement has no
    // parameters for them.
    q.bindText(QStringLiteral("cari_kodu"), satir.cariKodu).bindText(QStringLiteral("stok_kodu"), satir.stokKodu);
    sahiplikBagla(q, user);
    degerlerBagla(q, satir);
    q.exec();
}

void sepetGuncelle(db::Connection& connection, const data::TProgramUser& user, int inckeyno,
                   const SepetSatiri& satir)
{
    db::Query q(connection,
                QStringList{QStringLiteral("update tb_sepet set"), QStringLiteral("miktar=:miktar,"),
                            QStringLiteral("cep_isk=:cep_isk,"), QStringLiteral("plasiyermi=:plasiyermi,"),
                            QStringLiteral("plasiyer_kodu=:plasiyer_kodu,"), QStringLiteral("terminal_no=:terminal_no,"),
                            QStringLiteral("kayit_id=:kayit_id,"), QStringLiteral("sp_not =:sp_not,"),
                            QStringLiteral("OZELFIYAT =:OZELFIYAT"), QStringLiteral("where "),
                            QStringLiteral("inckeyno =:inckeyno")});
    sahiplikBagla(q, user);
    degerlerBagla(q, satir);
    // The key is bound last, on top of the ownership and value parameters that the two helpers
    // share with the insert.
    q.bindInt(QStringLiteral("inckeyno"), inckeyno);
    q.exec();
}

}  // namespace orders
