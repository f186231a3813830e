/*
 * Reads and changes a customer's basket in the company database. Most calls take a SepetKapsami,
 * built from the user and the chosen scope, and bind its five values by name.
 * sepetVeKarsilanabilirGetir fetches the basket, its totals and the covered totals in one batch,
 * and falls back to sepetGetir followed by karsilanabilirTutar when the batch does not answer in
 * the expected shape. The other functions empty the basket, delete or tick lines, test for lines
 * and copy a past order into the basket.
 */
#include "orders/basket/SepetIslemleri.h"

#include "data/ProgramUser.h"
#include "orders/basket/SepetSatiri.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

namespace orders {

namespace {

// Binds the scope under the unprefixed names used by kKarsilanabilirKomutu and ap_SepetDelete;
// unlike the ap_Sepet bindings, the texts are passed without the metin conversion.
void kapsamBagla(db::Query& q, const SepetKapsami& k)
{
    q.bindText(QStringLiteral("CARIKOD"), k.cariKodu)
        .bindText(QStringLiteral("PLASIYERMI"), k.plasiyermi)
        .bindText(QStringLiteral("PLASIYERKODU"), k.plasiyerKodu)
        .bindInt(QStringLiteral("TERMINALNO"), k.terminalNo)
        .bindBool(QStringLiteral("TUMU"), k.tumu);
}

// Text parameters go as text, never as NULL, as the client's statements bind them.
QString metin(const QString& s)
{
    // A default-constructed QString becomes an empty non-null string; any other string, empty or
    // not, is returned unchanged.
    return s.isNull() ? QString(QLatin1String("")) : s;
}

}  // namespace

SepetKapsami SepetKapsami::of(const data::TProgramUser& user, bool tumu)
{
    return {user.CariKodu, user.Plasiyermi, user.PlasiyerKodu, user.TerninalNo, tumu};
}

SepetSonucu sepetGetir(db::Connection& connection, const SepetKapsami& k)
{
    db::StoredProc p(connection, QStringLiteral("ap_Sepet"));
    p.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, metin(k.cariKodu))
        .addInput(QStringLiteral("@PLASIYERMI"), db::ParamType::Text, metin(k.plasiyermi))
        .addInput(QStringLiteral("@PLASIYERKODU"), db::ParamType::Text, metin(k.plasiyerKodu))
        .addInput(QStringLiteral("@TERMINALNO"), db::ParamType::Int32, k.terminalNo)
        .addInput(QStringLiteral("@TUMU"), db::ParamType::Bool, k.tumu)
        .addInOut(QStringLiteral("@BRUTTUTAR"), db::ParamType::Float, 0.0)
        .addInOut(QStringLiteral("@SATIRISK"), db::ParamType::Float, 0.0)
        .addInOut(QStringLiteral("@TOPLAMISK"), db::ParamType::Float, 0.0)
        .addInOut(QStringLiteral("@KDV"), db::ParamType::Float, 0.0)
        .addNullInput(QStringLiteral("@KAYIT_ID"), db::ParamType::Text)
        .setTimeout(kSepetZamanAsimi)
        .setRetryAfterReconnect();
    SepetSonucu s;
    // The basket rows are the result of execute; the output parameters are read only after it.
    s.satirlar = p.execute();
    // An empty basket keeps default totals and its output parameters are never read.
    if (s.satirlar.isEmpty())
        return s;
    s.toplamlar.brutTutar = p.output(QStringLiteral("@BRUTTUTAR")).toDouble();
    s.toplamlar.satirIsk = p.output(QStringLiteral("@SATIRISK")).toDouble();
    s.toplamlar.toplamIsk = p.output(QStringLiteral("@TOPLAMISK")).toDouble();
    s.toplamlar.kdv = p.output(QStringLiteral("@KDV")).toDouble();
    return s;
}

namespace {

// Shared by karsilanabilirTutar and the batch in sepetVeKarsilanabilirGetir, so both bind the same
// placeholder names.
const QString kKarsilanabilirKomutu =
    QStringLiteral("EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU");

// The covered totals from the procedure's row; nothing without one.
std::optional<KarsilanabilirTutar> karsilanabilirSatiri(const db::RowSet& r)
{
    if (r.isEmpty())
        return std::nullopt;
    // Only the first row is used, and its columns are read by the names TOPLAMTUTAR and KDVTUTAR.
    return KarsilanabilirTutar{r.toDouble(0, QStringLiteral("TOPLAMTUTAR")), r.toDouble(0, QStringLiteral("KDVTUTAR"))};
}

}  // namespace

std::optional<KarsilanabilirTutar> karsilanabilirTutar(db::Connection& connection, const SepetKapsami& k)
{
    db::Query q(connection, kKarsilanabilirKomutu);
    kapsamBagla(q, k);
    return karsilanabilirSatiri(q.open());
}

SepetSonucu sepetVeKarsilanabilirGetir(db::Connection& connection, const SepetKapsami& k,
                                       std::optional<KarsilanabilirTutar>& karsilanabilir)
{
    // The DECLARE holds ap_Sepet's outputs in local variables, and the SELECT turns them into a
    // one-row set. Three row sets are therefore expected in order: basket rows, totals row and
    // covered totals.
    db::Query q(connection,
                QStringList{
                    QStringLiteral("DECLARE @BRUTTUTAR float = 0, @SATIRISK float = 0, @TOPLAMISK float = 0, "
                                   "@KDV float = 0;"),
                    QStringLiteral("EXEC ap_Sepet @CARIKOD = :S_CARIKOD, @PLASIYERMI = :S_PLASIYERMI, "
                                   "@PLASIYERKODU = :S_PLASIYERKODU, @TERMINALNO = :S_TERMINALNO, @TUMU = :S_TUMU, "
                                   "@BRUTTUTAR = @BRUTTUTAR OUTPUT, @SATIRISK = @SATIRISK OUTPUT, "
                                   "@TOPLAMISK = @TOPLAMISK OUTPUT, @KDV = @KDV OUTPUT, @KAYIT_ID = NULL;"),
                    QStringLiteral("SELECT @BRUTTUTAR AS BRUTTUTAR, @SATIRISK AS SATIRISK, @TOPLAMISK AS TOPLAMISK, "
                                   "@KDV AS KDV;"),
                    kKarsilanabilirKomutu,
                });
    // The S_ prefix keeps ap_Sepet's values apart from the unprefixed names that kapsamBagla binds
    // for the covered-totals statement in the same batch.
    q.bindText(QStringLiteral("S_CARIKOD"), metin(k.cariKodu))
        .bindText(QStringLiteral("S_PLASIYERMI"), metin(k.plasiyermi))
        .bindText(QStringLiteral("S_PLASIYERKODU"), metin(k.plasiyerKodu))
        .bindInt(QStringLiteral("S_TERMINALNO"), k.terminalNo)
        .bindBool(QStringLiteral("S_TUMU"), k.tumu);
    kapsamBagla(q, k);
    q.setTimeout(kSepetZamanAsimi);
    const QList<db::RowSet> sonuclar = connection.retryingRead([&] { return q.openAll(); });
    // Any other count of row sets, or a missing totals row, falls back to separate calls; an empty
    // basket then gives nullopt for the covered totals without running their query.
    if (sonuclar.size() != 3 || sonuclar.at(1).isEmpty()) {
        SepetSonucu s = sepetGetir(connection, k);
        karsilanabilir = s.satirlar.isEmpty() ? std::nullopt : karsilanabilirTutar(connection, k);
        return s;
    }
    SepetSonucu s;
    s.satirlar = sonuclar.at(0);
    // Here the covered totals are taken even for an empty basket, since their rows came in the
    // same batch.
    karsilanabilir = karsilanabilirSatiri(sonuclar.at(2));
    if (s.satirlar.isEmpty())
        return s;
    const db::RowSet& t = sonuclar.at(1);
    s.toplamlar.brutTutar = t.toDouble(0, QStringLiteral("BRUTTUTAR"));
    s.toplamlar.satirIsk = t.toDouble(0, QStringLiteral("SATIRISK"));
    s.toplamlar.toplamIsk = t.toDouble(0, QStringLiteral("TOPLAMISK"));
    s.toplamlar.kdv = t.toDouble(0, QStringLiteral("KDV"));
    return s;
}

void sepetiBosalt(db::Connection& connection, const SepetKapsami& k)
{
    db::Query q(connection, QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
    kapsamBagla(q, k);
    q.exec();
}

void satiriSil(db::Connection& connection, int inckeyno)
{
    // Deletes one line by its inckeyno, whatever the scope.
    db::Query(connection, QStringLiteral("EXEC ap_SepetDeleteID :KEY")).bindInt(QStringLiteral("KEY"), inckeyno).exec();
}

void tumunuIsaretle(db::Connection& connection, const SepetKapsami& k, bool onay)
{
    // With tumu only cari_kodu limits the update, so every line of the customer gets the same
    // tick.
    QStringList lines{QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu")};
    if (!k.tumu)
        lines << QStringLiteral("and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no");
    db::Query q(connection, lines);
    q.bindInt(QStringLiteral("onay"), onay ? 1 : 0).bindText(QStringLiteral("cari_kodu"), k.cariKodu);
    // The extra names are bound only when their condition was added, so the bound names match the
    // placeholders present.
    if (!k.tumu) {
        q.bindText(QStringLiteral("plasiyermi"), k.plasiyermi)
            .bindText(QStringLiteral("plasiyer_kodu"), k.plasiyerKodu)
            .bindInt(QStringLiteral("terminal_no"), k.terminalNo);
    }
    q.exec();
}

void satirOnayiYaz(db::Connection& connection, int inckeyno, bool onay)
{
    db::Query(connection, QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:inckeyno"))
        .bindInt(QStringLiteral("onay"), onay ? 1 : 0)
        .bindInt(QStringLiteral("inckeyno"), inckeyno)
        .exec();
}

bool sepetteSatirVar(db::Connection& connection, const QString& cariKodu)
{
    // Counts every line of the customer, whatever the salesperson or terminal.
    const db::RowSet r = db::Query(connection, QStringLiteral("select count(*) from tb_sepet where cari_kodu=:cari_kodu"))
                             .bindText(QStringLiteral("cari_kodu"), cariKodu)
                             .open();
    // No row and a count of 0 both answer false.
    return !r.isEmpty() && r.value(0, 0).toInt() > 0;
}

bool siparisiSepeteKopyala(shell::AppContext& ctx, bool listedeSatirVar, int siparisNo)
{
    // The question is asked first, even for an empty list; a refusal or an empty list returns
    // false and nothing is written.
    if (!ctx.dialogs.confirm(kSiparisKopyaSorusu) || !listedeSatirVar)
        return false;
    // ctx.user and ctx.company are dereferenced without a check, so both must be set.
    const data::TProgramUser& u = *ctx.user;
    // Only the order number and the user's salesperson, terminal and kayitId are bound; no
    // customer code is passed here.
    db::Query(*ctx.company, QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"))
        .bindInt(QStringLiteral("SIPNO"), siparisNo)
        .bindText(QStringLiteral("PLASIYERMI"), u.Plasiyermi)
        .bindText(QStringLiteral("PLASIYERKODU"), u.PlasiyerKodu)
        .bindInt(QStringLiteral("TERMINALNO"), u.TerninalNo)
        .bindText(QStringLiteral("KAYITID"), kayitId(u))
        .exec();
    // The message follows only a call that did not throw, so a failed copy never reports success.
    ctx.dialogs.message(kSiparisKopyalandi, shell::MessageKind::Positive);
    return true;
}

}  // namespace orders
