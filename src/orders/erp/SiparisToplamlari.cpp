#include "orders/erp/SiparisToplamlari.h"

#include "platform/db/Query.h"
#include "platform/db/RowSet.h"

namespace orders::erp {

double genelIskontoCarpani(double o1, double o2, double o3)
{
    return (1 - o1 / 100) * (1 - o2 / 100) * (1 - o3 / 100);
}

QStringList siparisToplamSql()
{
    const QString satir = QStringLiteral("(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)");
    return {
        QStringLiteral("SELECT sum(brutfiyat*miktar) as Bruttutar,"),
        QStringLiteral("sum(miktar * brutfiyat * (1-(:G)*") + satir + QStringLiteral(")) as iskonto,"),
        QStringLiteral("sum(miktar * brutfiyat * (:G)*") + satir + QStringLiteral("*(kdv_orani/100)) as kdv,"),
        QStringLiteral("sum(miktar * brutfiyat * (1-") + satir + QStringLiteral(")) as satiriskonto"),
        QStringLiteral(" from tb_siparisdetay"),
        QStringLiteral("WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no"),
    };
}

SiparisToplamlari siparisToplamlariniYenile(db::Connection& sirket, const QString& cariKodu, int siparisNo)
{
    db::Query o(sirket, QStringLiteral("SELECT genel_isk1o, genel_isk2o, genel_isk3o FROM tb_siparis WHERE "
                                       "siparis_no=:siparis_no"));
    o.bindInt(QStringLiteral("siparis_no"), siparisNo);
    const db::RowSet oran = o.open();
    double o1 = 0, o2 = 0, o3 = 0;
    if (!oran.isEmpty()) {
        o1 = oran.toDouble(0, QStringLiteral("genel_isk1o"));
        o2 = oran.toDouble(0, QStringLiteral("genel_isk2o"));
        o3 = oran.toDouble(0, QStringLiteral("genel_isk3o"));
    }

    db::Query q(sirket, siparisToplamSql());
    q.bindFloat(QStringLiteral("G"), genelIskontoCarpani(o1, o2, o3))
        .bindText(QStringLiteral("cari_kodu"), cariKodu)
        .bindInt(QStringLiteral("siparis_no"), siparisNo);
    const db::RowSet r = q.open();
    const double brut = r.toDouble(0, QStringLiteral("Bruttutar"));
    const double iskonto = r.toDouble(0, QStringLiteral("iskonto"));
    const double kdv = r.toDouble(0, QStringLiteral("kdv"));
    const double satirIskonto = r.toDouble(0, QStringLiteral("satiriskonto"));

    SiparisToplamlari t;
    t.brutToplam = brut;
    t.iskonto = iskonto;
    t.kdv = kdv;
    t.genelToplam = (brut - iskonto) + kdv;
    const double s = brut - satirIskonto;
    t.genelIsk1t = o1 / 100 * s;
    t.genelIsk2t = o2 / 100 * (s - t.genelIsk1t);
    t.genelIsk3t = o3 / 100 * (s - t.genelIsk1t - t.genelIsk2t);

    db::Query u(sirket, QStringLiteral("UPDATE tb_siparis SET brut_toplam=:brut_toplam, iskonto=:iskonto, kdv=:kdv, "
                                       "genel_toplam=:genel_toplam, genel_isk1t=:genel_isk1t, genel_isk2t=:genel_isk2t, "
                                       "genel_isk3t=:genel_isk3t WHERE siparis_no=:siparis_no"));
    u.bindFloat(QStringLiteral("brut_toplam"), t.brutToplam)
        .bindFloat(QStringLiteral("iskonto"), t.iskonto)
        .bindFloat(QStringLiteral("kdv"), t.kdv)
        .bindFloat(QStringLiteral("genel_toplam"), t.genelToplam)
        .bindFloat(QStringLiteral("genel_isk1t"), t.genelIsk1t)
        .bindFloat(QStringLiteral("genel_isk2t"), t.genelIsk2t)
        .bindFloat(QStringLiteral("genel_isk3t"), t.genelIsk3t)
        .bindInt(QStringLiteral("siparis_no"), siparisNo);
    u.exec();
    return t;
}

}  // namespace orders::erp
