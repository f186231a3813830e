/*
 * Shows the checked quick-order rows as a flat table. yukle swaps in a whole new list, data maps
 * each column of Alan to one field of a row, and setData lets only the SECILI tick change. Both
 * the tick that is shown and the count from seciliSayisi require a writable row, so a refused row
 * always reads as unticked.
 */
#include "orders/basket/HizliSiparisModeli.h"

#include "platform/grid/GridColumn.h"

namespace orders {

namespace {

// The order of this enum is the column order; kAlanAdlari must list its captions in the same
// order, and AlanSayisi is the count of both.
enum Alan { Secili, Satir, Kod, StokKodu, StokAdi, Miktar, Minimum, Koli, Aciklama, Durum, AlanSayisi };

const char* const kAlanAdlari[AlanSayisi] = {"SECILI", "SATIR",  "KOD",  "STOK_KODU", "STOK_ADI",
                                             "MIKTAR", "MINIMUM", "KOLI", "ACIKLAMA",  "DURUM"};

// A number of the product, empty without a product.
QVariant urunSayisi(const HizliSiparisSatiri& s, double deger)
{
    // Without a found product its minimum and case size stay at 0 and mean nothing, so the cell is
    // left empty instead of showing 0.
    return s.stokKodu.isEmpty() ? QVariant() : QVariant(deger);
}

}  // namespace

void HizliSiparisModeli::yukle(QVector<HizliSiparisSatiri> satirlar)
{
    // The whole list is replaced at once, so views are told to re-read everything rather than
    // being sent row inserts.
    beginResetModel();
    m_satirlar = std::move(satirlar);
    endResetModel();
}

int HizliSiparisModeli::seciliSayisi() const
{
    int n = 0;
    for (const HizliSiparisSatiri& s : m_satirlar)
        n += s.secili && s.yazilabilir();
    return n;
}

int HizliSiparisModeli::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int HizliSiparisModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : AlanSayisi;
}

QVariant HizliSiparisModeli::data(const QModelIndex& index, int role) const
{
    // Only display and edit roles answer; any other role, or a row past the end, gets an empty
    // value.
    if (!index.isValid() || index.row() >= m_satirlar.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const HizliSiparisSatiri& s = m_satirlar[index.row()];
    switch (index.column()) {
    case Secili: return s.secili && s.yazilabilir();
    case Satir: return s.satirMetni();
    case Kod: return s.kod;
    case StokKodu: return s.stokKodu;
    case StokAdi: return s.stokAdi;
    // A row refused before its quantity was read shows the text as pasted.
    case Miktar: return s.miktar > 0 ? QVariant(s.miktar) : QVariant(s.miktarMetni);
    case Minimum: return urunSayisi(s, s.minimum);
    case Koli: return urunSayisi(s, s.koli);
    case Aciklama: return s.aciklama();
    case Durum: return int(s.durum);
    default: return {};
    }
}

bool HizliSiparisModeli::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the tick column can be edited, and only in the edit role; any other column, role or
    // out-of-range row returns false and keeps its value.
    if (!index.isValid() || index.column() != Secili || role != Qt::EditRole || index.row() >= m_satirlar.size())
        return false;
    HizliSiparisSatiri& s = m_satirlar[index.row()];
    // A refused row is never stored as ticked: the write is turned down instead.
    if (!s.yazilabilir())
        return false;
    s.secili = value.toBool();
    emit dataChanged(index, index);
    return true;
}

QVariant HizliSiparisModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= AlanSayisi)
        return {};
    if (role == Qt::DisplayRole || role == grid::FieldNameRole)
        return QLatin1String(kAlanAdlari[section]);
    return {};
}

}  // namespace orders
