/*
 * Turns the search panel's criteria into the fourteen named parameters of the search procedure,
 * its EXEC text and their bindings, and into the texts around a search: the criteria check, the
 * not-found message and the log description. aramaIstegi, aramaKomutu and bagla are used together,
 * and the names in the command must match the names bagla binds.
 */
#include "catalogue/AramaKriterleri.h"

#include "platform/db/Query.h"
#include "platform/db/embedded/SqlFunctions.h"

namespace catalogue {

AramaIstegi aramaIstegi(const AramaKriterleri& k, const QString& prosedur, const QString& cariKod, bool plasiyer)
{
    // Example: a cmbAna value "01" at index 2 becomes ANAGRUP "01%". The blank item 0, or no
    // selection, gives an empty ANAGRUP. A sub-group or stock-state selection passes its value at
    // any index from 0 up.
    AramaIstegi r;
    r.prosedur = prosedur;
    r.METIN = k.hizliArama;
    r.MARKA = k.marka;
    r.CARIKOD = cariKod;
    // Group codes are prefixes: a main group finds every sub-group under it.
    r.ANAGRUP = k.ana.index >= 1 ? k.ana.deger + QLatin1Char('%') : QString();
    r.ALTGRUP1 = k.alt1.index >= 0 ? k.alt1.deger : QString();
    r.ALTGRUP2 = k.alt2.index >= 0 ? k.alt2.deger : QString();
    r.ARACMARKA = k.aracMarka;
    r.ARACMODEL = k.aracModel;
    r.MUADIL = k.muadil;
    r.TAMAMLAYICI = k.tamamlayici;
    // The blank stock-state item (index 0, value " ") is still sent, as a single space.
    r.STOKDURUM = k.durum.index >= 0 ? k.durum.deger : QString();
    r.KMP = k.kampanya;
    r.YENI = k.yeni;
    r.ISPLASIYER = plasiyer;

    // The hidden controls of this deployment: "Dip" asks for the products
    // flagged in the first sub-group slot, the opportunity button for those
    // flagged in the second.
    if (k.ldYedek)
        r.ALTGRUP1 = QStringLiteral("E");
    // Both overrides come after the list values, so they replace any sub-group selection.
    if (!k.grupKodu.isEmpty())
        r.ALTGRUP2 = QStringLiteral("E");
    return r;
}

QString aramaKomutu(const QString& prosedur)
{
    return QStringLiteral("EXEC ") + prosedur
        + QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
                         ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
}

void bagla(db::Query& q, const AramaIstegi& r)
{
    // Each bind returns the query, so one chain binds all fourteen: eleven as text, the last three
    // as booleans.
    q.bindText(QStringLiteral("METIN"), r.METIN)
        .bindText(QStringLiteral("MARKA"), r.MARKA)
        .bindText(QStringLiteral("CARIKOD"), r.CARIKOD)
        .bindText(QStringLiteral("ANAGRUP"), r.ANAGRUP)
        .bindText(QStringLiteral("ALTGRUP1"), r.ALTGRUP1)
        .bindText(QStringLiteral("ALTGRUP2"), r.ALTGRUP2)
        .bindText(QStringLiteral("ARACMARKA"), r.ARACMARKA)
        .bindText(QStringLiteral("ARACMODEL"), r.ARACMODEL)
        .bindText(QStringLiteral("MUADIL"), r.MUADIL)
        .bindText(QStringLiteral("TAMAMLAYICI"), r.TAMAMLAYICI)
        .bindText(QStringLiteral("STOKDURUM"), r.STOKDURUM)
        .bindBool(QStringLiteral("KMP"), r.KMP)
        .bindBool(QStringLiteral("YENI"), r.YENI)
        .bindBool(QStringLiteral("ISPLASIYER"), r.ISPLASIYER);
}

bool aramaMetniVar(const QString& metin)
{
    // Unicode letters and digits both count, so Turkish letters qualify; a text of only symbols or
    // spaces fails.
    for (QChar c : metin)
        if (c.isLetter() || c.isDigit()) return true;
    return false;
}

QString aramaKodu(const QString& metin)
{
    // The very rule the stand-in's af_AramaKodu applies on the server side.
    return db::embedded::searchCode(metin);
}

bool kriterVar(const AramaKriterleri& k)
{
    // A punctuation-only quick search falls through to the other criteria.
    if (aramaMetniVar(k.hizliArama))
        return true;
    for (const QString* text : {&k.anaMetin, &k.alt1Metin, &k.alt2Metin, &k.marka, &k.aracModel,
                                &k.aracMarka, &k.grupKodu, &k.orjinalKodu, &k.muadil, &k.tamamlayici}) {
        if (!text->isEmpty())
            return true;
    }
    // The blank state item has index 0, which differs from -1 and so counts as a criterion.
    return k.durum.index != -1 || k.kampanya || k.yeni || k.ldYedek;
}

QString bulunamadiMesaji(const AramaKriterleri& k)
{
    QString m;
    // Each part brings its own spaces. Example: marka "X" with kampanya gives "X Markalı
    // Kampanyalı  ürün bulunamadı.. ".
    if (!k.marka.isEmpty())
        m += k.marka + QStringLiteral(" Markalı ");
    if (k.kampanya)
        m += QStringLiteral(" Kampanyalı ");
    if (k.yeni)
        m += QStringLiteral(" Yeni ");
    if (!k.hizliArama.isEmpty())
        m += QLatin1Char(' ') + k.hizliArama + QStringLiteral(" aramalı ");
    // With none of the four set the message stays empty.
    if (!m.isEmpty())
        m += QStringLiteral(" ürün bulunamadı.. ");
    return m;
}

namespace {

void parca(QString& out, const char* etiket, const QString& deger)
{
    // Empty values add nothing, so the log lists only the criteria that were set.
    if (deger.isEmpty())
        return;
    // Example: "[Tedarikçi]->{X} "; every part ends with a space.
    out += QString::fromUtf8(etiket) + QStringLiteral("->{") + deger + QStringLiteral("} ");
}

}  // namespace

QString kisitAciklamasi(const AramaKriterleri& k)
{
    QString s;
    parca(s, "[Hızlı Arama]", k.hizliArama);
    parca(s, "[Araç Marka]", k.aracMarka);
    parca(s, "[Araç Model]", k.aracModel);
    // Index 0 is the blank state: it selects but says nothing.
    if (k.durum.index > 0)
        parca(s, "[Stok Durumu]", k.durum.aciklama);
    parca(s, "[Tedarikçi]", k.marka);
    // The same >= 1 threshold as the request, so the blank main-group item is never logged.
    if (k.ana.index >= 1)
        parca(s, "[Ana Ürün Grubu]", k.ana.aciklama);
    if (k.alt1.index >= 0)
        parca(s, "[Alt Ürün Grubu 1]", k.alt1.aciklama);
    if (k.alt2.index >= 0)
        parca(s, "[Alt Ürün Grubu 2]", k.alt2.aciklama);
    if (k.kampanya)
        s += QStringLiteral("[Kampanya]->{x} ");
    if (k.yeni)
        s += QStringLiteral("[Yeni]->{x} ");
    parca(s, "[Muadil]", k.muadil);
    parca(s, "[Orjinal Kodu]", k.orjinalKodu);
    parca(s, "[Grup Kodu]", k.grupKodu);
    return s;
}

}  // namespace catalogue
