/*
 * Translates the per-warehouse stock-state codes to StokDurumu, and back to code, icon description
 * and filter value, through the single table kTanimlar; customer hints come from a separate
 * switch.
 */
#include "catalogue/StokDurum.h"

#include <array>

namespace catalogue {
namespace {

// One row per known state: its code as stored, the icon description and the filter-list value.
struct Tanim {
    StokDurumu durum;
    const char* kod;
    const char16_t* aciklama;
    const char* filtre;
};

// In the order of the search filter list (S1 ... S8).
const std::array<Tanim, 8> kTanimlar{{
    {StokDurumu::Var, "1VAR", u"Var", "S1"},
    {StokDurumu::Kritik, "2KRT", u"Kritik", "S2"},
    {StokDurumu::Yolda, "3YOL", u"Tedarik Sürecinde", "S3"},
    {StokDurumu::SiparisIle, "4SU", u"Sipariş ile", "S4"},
    {StokDurumu::Yok, "5YOK", u"Yok", "S5"},
    {StokDurumu::Arayiniz, "3ARA", u"Arayınız !!", "S6"},
    {StokDurumu::MalKabul, "3MAL", u"Toplama Aşamasında", "S7"},
    {StokDurumu::Fabrikada, "3TOP", u"Fabrikada var", "S8"},
}};

// Linear search over eight rows. Tanimsiz has no row, so it gets nullptr and the three look-ups
// below return an empty string.
const Tanim* tanim(StokDurumu durum)
{
    for (const Tanim& t : kTanimlar)
        if (t.durum == durum)
            return &t;
    return nullptr;
}

}  // namespace

StokDurumu stokDurumu(const QString& kod)
{
    // Only surrounding blanks are forgiven; otherwise the match is exact and case-sensitive, so "
    // 1VAR " gives Var but "1var" gives Tanimsiz.
    const QString k = kod.trimmed();
    for (const Tanim& t : kTanimlar)
        if (k == QLatin1String(t.kod))
            return t.durum;
    return StokDurumu::Tanimsiz;
}

QString stokDurumKodu(StokDurumu durum)
{
    const Tanim* t = tanim(durum);
    return t ? QString::fromLatin1(t->kod) : QString();
}

QString stokDurumAciklama(StokDurumu durum)
{
    const Tanim* t = tanim(durum);
    return t ? QString::fromUtf16(t->aciklama) : QString();
}

QString stokDurumFiltreDegeri(StokDurumu durum)
{
    const Tanim* t = tanim(durum);
    return t ? QString::fromLatin1(t->filtre) : QString();
}

QString musteriStokDurumIpucu(StokDurumu durum, bool ilkDepo)
{
    switch (durum) {
    case StokDurumu::Var: return QStringLiteral("Stok Var");
    case StokDurumu::Kritik: return QStringLiteral("Stok Kritik Miktarda");
    case StokDurumu::Yolda: return QStringLiteral("Stok Tedarik Sürecinde");
    case StokDurumu::SiparisIle: return QStringLiteral("Sipariş Üzerine Getirtilir.");
    case StokDurumu::Yok: return QStringLiteral("Stok Yok");
    case StokDurumu::Arayiniz: return QStringLiteral("Arayınız..");
    case StokDurumu::MalKabul: return QStringLiteral("Mal Kabul Aşamasında.");
    // The factory hint appears only over the first warehouse.
    case StokDurumu::Fabrikada: return ilkDepo ? QStringLiteral("Fabrikada var.") : QString();
    case StokDurumu::Tanimsiz: return QString();
    }
    // Reached only for a value outside the named enumerators, since every case returns.
    return QString();
}

}  // namespace catalogue
