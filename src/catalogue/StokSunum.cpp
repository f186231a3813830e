/*
 * Turns the settings into grid column descriptions and a row-style function. The static ayarlar
 * copies values from TProperties, converting the integer colours. Each column factory fills a
 * GridColumn and attaches lambdas for icon, hint or cell style, which the grid calls per row
 * later. Those lambdas capture values, the context pointer and the shared look-up object. The
 * look-up object is shared by shared_ptr among this object and every column that uses it.
 */
#include "catalogue/StokSunum.h"

#include "catalogue/StokDurum.h"
#include "catalogue/StokIkonlari.h"
#include "catalogue/StokSorgulari.h"
#include "data/ProgramUser.h"
#include "shell/AppContext.h"
#include "shell/Properties.h"

#include <algorithm>

namespace catalogue {

StokSunum::Ayarlar StokSunum::ayarlar(const shell::TProperties& p)
{
    Ayarlar a;
    a.depoSayisi = p.StokDurum;
    a.depoBasliklari = {p.StokDurumCaption, p.StokDurumCaption1, p.StokDurumCaption2, p.StokDurumCaption3};
    a.muadilVarYok = p.MuadilVarYok;
    a.yoldaSiparisMiktari = p.YoldaSiparisMiktari;
    a.satir.kampanyaRengi = grid::colourFromBgr(p.FP_GridKmpColor);
    // RENK1..RENK3 of tb_ayarlar as the settings loader read them; null: none.
    for (size_t i = 0; i < a.satir.renkler.size(); ++i)
        if (p.SatirRenkleri[i])
            a.satir.renkler[i] = grid::colourFromBgr(*p.SatirRenkleri[i]);
    a.maliyetRengi = grid::colourFromBgr(p.FP_GridCostCoulmn);
    a.renkler.first = grid::colourFromBgr(p.FP_GridFirstColor);
    a.renkler.next = grid::colourFromBgr(p.FP_GridNextColor);
    a.renkler.active = grid::colourFromBgr(p.FP_GridActiveColor);
    a.renkler.activeText = grid::colourFromBgr(p.FP_GridActiveTextColor);
    a.renkler.headerText = grid::colourFromBgr(p.FP_HeaderTextColor);
    return a;
}

// A null sorgular means DbStokSorgulari on the same context.
StokSunum::StokSunum(shell::AppContext& context, Ayarlar ayarlar, std::shared_ptr<StokSorgulari> sorgular)
    : m_context(context),
      m_ayarlar(std::move(ayarlar)),
      m_sorgular(sorgular ? std::move(sorgular) : std::make_shared<DbStokSorgulari>(context))
{
}

// The user kind is read at each call, while the two flags come from the stored settings.
IpucuAyarlari StokSunum::ipucuAyarlari() const
{
    IpucuAyarlari a;
    a.plasiyer = m_context.user && m_context.user->isSalesman();
    a.yoldaSiparisMiktari = m_ayarlar.yoldaSiparisMiktari;
    a.muadilVarYok = m_ayarlar.muadilVarYok;
    return a;
}

// For example, with depoSayisi 2, warehouses 0 and 1 show. With 3, warehouse 2 shows as well. Any
// depoSayisi above 3 shows only 0 and 1, because case 2 needs exactly 3.
bool StokSunum::depoGorunur(int depo) const
{
    switch (depo) {
    case 0: return true;
    case 1: return m_ayarlar.depoSayisi >= 2;
    case 2: return m_ayarlar.depoSayisi == 3;
    default: return false;
    }
}

namespace {

// Field name of the product code, read by every hint that runs a look-up.
const QString kStokKodu = QStringLiteral("stok_kodu");

// Common base of the icon columns: name, field, caption, width and the Icon kind.
grid::GridColumn ikonSutunu(const QString& name, const QString& alan, const QString& baslik, int genislik)
{
    grid::GridColumn c;
    c.name = name;
    c.field = alan;
    c.caption = baslik;
    c.width = genislik;
    c.kind = grid::CellKind::Icon;
    return c;
}

}  // namespace

grid::GridColumn StokSunum::stokDurumSutunu(int depo, const QString& alan) const
{
    // The clamp keeps at() in range: depo 5 takes the caption of warehouse 3 but keeps the name
    // colStokDurum5, and depoGorunur hides it.
    grid::GridColumn c = ikonSutunu(QStringLiteral("colStokDurum%1").arg(depo), alan,
                                    m_ayarlar.depoBasliklari.at(size_t(std::clamp(depo, 0, 3))), 50);
    c.visible = depoGorunur(depo);
    c.icon = [alan](const grid::GridRow& r) { return stokDurumIkonu(r.text(alan)); };
    // The columns outlive this object: they keep the context (which lives
    // for the whole run) and copies of the settings, not `this`.
    shell::AppContext* context = &m_context;
    const bool yolda = m_ayarlar.yoldaSiparisMiktari;
    const bool varYok = m_ayarlar.muadilVarYok;
    auto sorgular = m_sorgular;
    c.hint = [context, yolda, varYok, sorgular, alan, depo](const grid::GridRow& r) {
        // The user kind is read when the hint is shown, so it follows the context's current user
        // without rebuilding the column.
        const IpucuAyarlari a{context->user && context->user->isSalesman(), yolda, varYok};
        return stokDurumIpucu(r.text(alan), depo, r.text(kStokKodu), a, *sorgular);
    };
    return c;
}

grid::GridColumn StokSunum::bakiyeSutunu(int depo, const QString& alan) const
{
    grid::GridColumn c;
    c.name = QStringLiteral("colBakiye%1").arg(depo);
    c.field = alan;
    c.caption = m_ayarlar.depoBasliklari.at(size_t(std::clamp(depo, 0, 3)));
    c.width = 50;
    c.visible = depoGorunur(depo);
    c.displayFormat = kMiktarFormati;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The factory flag is always read from TSTOKDURUM, whatever field fabrikaSutunu was given.
    c.cellStyle = [alan, depo](const grid::GridRow& r) {
        return bakiyeRengi(r.value(alan), depo, r.value(QStringLiteral("TSTOKDURUM")));
    };
    return c;
}

grid::GridColumn StokSunum::fabrikaSutunu(const QString& alan) const
{
    grid::GridColumn c = ikonSutunu(QStringLiteral("colFabrikaStok"), alan, QStringLiteral("Fabrika Stok"), 50);
    c.iconAlignment = Qt::AlignRight | Qt::AlignVCenter;
    c.icon = [alan](const grid::GridRow& r) {
        bool ok = false;
        // number() runs first and sets ok, so the icon needs a value that reads as exactly 1.
        return r.number(alan, &ok) == 1 && ok ? fabrikaIkonu() : QIcon();
    };
    auto sorgular = m_sorgular;
    c.hint = [sorgular, alan](const grid::GridRow& r) {
        return fabrikaStokIpucu(r.value(alan), r.text(kStokKodu), *sorgular);
    };
    return c;
}

grid::GridColumn StokSunum::alimSepetSutunu(const QString& alan) const
{
    grid::GridColumn c = ikonSutunu(QStringLiteral("colAlimSepet"), alan, QStringLiteral("Alım / Sepet"), 60);
    // The column takes no focus and cannot be sorted.
    c.focusable = false;
    c.sortable = false;
    c.icon = [alan](const grid::GridRow& r) { return alimSepetIkonu(r.text(alan)); };
    auto sorgular = m_sorgular;
    c.hint = [sorgular, alan](const grid::GridRow& r) {
        return alimSepetIpucu(r.text(alan), r.text(kStokKodu), *sorgular);
    };
    return c;
}

grid::GridColumn StokSunum::kampanyaSutunu(const QString& alan) const
{
    grid::GridColumn c = ikonSutunu(QStringLiteral("colKampanya"), alan, QStringLiteral("KMP"), 40);
    c.icon = [alan](const grid::GridRow& r) { return kampanyaIkonu(r.integer(alan)); };
    c.hint = [alan](const grid::GridRow& r) { return kampanyaIpucu(r.integer(alan)); };
    return c;
}

grid::GridColumn StokSunum::muadilSutunu(const QString& alan) const
{
    grid::GridColumn c = ikonSutunu(QStringLiteral("colMuadil"), alan, QStringLiteral("MUADİL"), 100);
    c.headerHint = QStringLiteral("Muadillerin gelmesi için çif tıklayınız..");
    const bool varYok = m_ayarlar.muadilVarYok;
    c.icon = [alan, varYok](const grid::GridRow& r) { return muadilIkonu(r.integer(alan), varYok); };
    c.hint = [alan, varYok](const grid::GridRow& r) { return muadilIpucu(r.integer(alan), varYok); };
    return c;
}

grid::GridColumn StokSunum::tamamlayiciSutunu(const QString& alan) const
{
    grid::GridColumn c = ikonSutunu(QStringLiteral("colTamamlayici"), alan, QStringLiteral("T"), 30);
    c.headerHint = QStringLiteral("Tamamlayıcı Ürün");
    c.icon = [alan](const grid::GridRow& r) { return r.number(alan) > 0 ? tamamlayiciIkonu() : QIcon(); };
    c.hint = [alan](const grid::GridRow& r) { return tamamlayiciIpucu(r.number(alan)); };
    return c;
}

grid::GridColumn StokSunum::notSutunu(const QString& alan) const
{
    grid::GridColumn c = ikonSutunu(QStringLiteral("colNot"), alan, QStringLiteral("Not"), 30);
    c.icon = [alan](const grid::GridRow& r) { return r.integer(alan) == 1 ? notIkonu() : QIcon(); };
    auto sorgular = m_sorgular;
    c.hint = [sorgular, alan](const grid::GridRow& r) {
        return notIpucu(r.integer(alan), r.text(kStokKodu), *sorgular);
    };
    return c;
}

grid::GridColumn StokSunum::resimSutunu(bool katalog) const
{
    grid::GridColumn c;
    c.name = QStringLiteral("colResim");
    c.headerIcon = resimIkonu();
    c.columnStyle.background = QColor(Qt::white);
    if (katalog) {
        c.field = QStringLiteral("STOK_IMG");
        c.kind = grid::CellKind::Picture;
        c.width = 200;
        // The first picture of the product, decoded once on a worker.
        c.pictureKey = [](const grid::GridRow& r) { return r.text(kStokKodu) + QStringLiteral("/1"); };
    } else {
        c.field = QStringLiteral("IMG");
        c.kind = grid::CellKind::Icon;
        c.width = 42;
        c.icon = [](const grid::GridRow& r) {
            return r.integer(QStringLiteral("IMG")) == 1 ? resimIkonu() : QIcon();
        };
    }
    return c;
}

grid::GridColumn StokSunum::listeFiyatSutunu(const QString& alan) const
{
    grid::GridColumn c;
    c.name = QStringLiteral("colListeFiyati");
    c.field = alan;
    c.caption = QStringLiteral("LİSTE FİYATI");
    c.width = 60;
    c.displayFormat = kFiyatFormati;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.hint = [](const grid::GridRow& r) {
        // Field names keep the case the row uses, and the list is built once for all rows. Rates
        // keep their order, so the hint lists them oran1 first.
        static const std::array<QString, 7> oranAlanlari{
            QStringLiteral("oran1"), QStringLiteral("oran2"), QStringLiteral("oran3"), QStringLiteral("oran4"),
            QStringLiteral("ORAN5"), QStringLiteral("ORAN6"), QStringLiteral("ORAN7")};
        std::array<double, 7> oranlar{};
        for (size_t i = 0; i < oranlar.size(); ++i)
            oranlar[i] = r.number(oranAlanlari[i]);
        // The two cost fields are read by fixed names, independent of alan.
        return listeFiyatIpucu(oranlar, r.number(QStringLiteral("netmaliyet")),
                               r.number(QStringLiteral("KDVNETMALIYET")));
    };
    return c;
}

grid::GridColumn StokSunum::kdvNetMaliyetSutunu(const QString& alan) const
{
    grid::GridColumn c;
    c.name = QStringLiteral("colKdvNetMaliyet");
    c.field = alan;
    c.caption = QStringLiteral("KDV DAHİL NET MALİYET");
    c.width = 85;
    c.displayFormat = kMaliyetFormati;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // A default font made bold, so the column's text is bold.
    QFont kalin;
    kalin.setBold(true);
    c.columnStyle.font = kalin;
    c.columnStyle.background = m_ayarlar.maliyetRengi;
    return c;
}

grid::GridColumn StokSunum::sizinFiyatSutunu(const QString& baslik, const QString& oncekiAlan,
                                             const QString& alan) const
{
    grid::GridColumn c;
    c.name = QStringLiteral("colSizinFiyat");
    c.field = alan;
    c.caption = baslik.isEmpty() ? QStringLiteral("SATIŞ FİYATINIZ") : baslik;
    c.width = 70;
    c.displayFormat = kMaliyetFormati;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The hint shows another column's value. For example, KDVNETMALIYET 1234.5 shows as
    // "1,234.50".
    c.hint = [oncekiAlan](const grid::GridRow& r) { return sizinFiyatIpucu(r.value(oncekiAlan)); };
    return c;
}

grid::StyleFn StokSunum::satirStili() const
{
    // A copy, so a later setAyarlar does not change a style already handed out. The call is
    // qualified because inside this member the bare name would find the member instead of the free
    // function.
    const SatirStiliAyarlari ayarlar = m_ayarlar.satir;
    return [ayarlar](const grid::GridRow& r) { return catalogue::satirStili(r, ayarlar); };
}

}  // namespace catalogue
