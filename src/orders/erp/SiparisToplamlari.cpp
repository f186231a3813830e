/*
 * Recomputes an order header's totals. It reads the three general discount rates and has the
 * database sum the lines, each line amount rounded to kuruş, with the discount factor bound into
 * the VAT sum. The general discounts are then applied in turn in memory, and the seven amounts are
 * written back in one UPDATE.
 */
#include "orders/erp/SiparisToplamlari.h"

#include "platform/db/Query.h"
#include "platform/db/RowSet.h"

#include <cmath>

namespace orders::erp {

namespace {

// Sums of kuruş amounts carry binary noise; the header keeps kuruş.
double kurus(double v) { return std::round(v * 100.0 + std::copysign(1e-7, v)) / 100.0; }

}  // namespace

// Multiplies the shares that remain after each rate: rates 10, 5 and 0 give 0.9 × 0.95 × 1 =
// 0.855.
double genelIskontoCarpani(double o1, double o2, double o3)
{
    return (1 - o1 / 100) * (1 - o2 / 100) * (1 - o3 / 100);
}

QStringList siparisToplamSql()
{
    return {
        QStringLiteral("SELECT sum(ROUND(brutfiyat*miktar,2)) as Bruttutar,"),
        QStringLiteral("sum(ROUND(netfiyat*miktar,2)) as nettutar,"),
        QStringLiteral("sum(ROUND(ROUND(netfiyat*miktar,2)*(:G)*kdv_orani/100,2)) as kdv"),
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
    // With no header row, all rates stay 0 and the factor is 1, and the UPDATE below touches no
    // row.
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
    const double brut = kurus(r.toDouble(0, QStringLiteral("Bruttutar")));
    const double net = kurus(r.toDouble(0, QStringLiteral("nettutar")));

    // The general discounts, each off what the lines and the ones before left.
    SiparisToplamlari t;
    t.brutToplam = brut;
    // Net 1000 with rates 10 and 5 gives 100 off, then 5% of 900 = 45, leaving 855. iskonto is
    // brut minus that remainder, so it holds line and general discounts together.
    t.genelIsk1t = kurus(o1 / 100 * net);
    t.genelIsk2t = kurus(o2 / 100 * (net - t.genelIsk1t));
    t.genelIsk3t = kurus(o3 / 100 * (net - t.genelIsk1t - t.genelIsk2t));
    t.iskonto = kurus(brut - (net - t.genelIsk1t - t.genelIsk2t - t.genelIsk3t));
    t.kdv = kurus(r.toDouble(0, QStringLiteral("kdv")));
    // Brut less all discounts is the discounted net, so genelToplam is that net plus VAT.
    t.genelToplam = kurus(brut - t.iskonto + t.kdv);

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
