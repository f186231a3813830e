/*
 * Holds the basket rows together with a map from row to approval tick for ticks changed in the
 * grid but not yet written. data shows a pending tick in place of the stored sp_onay, setData
 * records it or clears it, and bekleyenler turns row numbers into INCKEYNO line keys for the page
 * to write. yukle drops every pending tick, because the old row numbers no longer match the new
 * rows.
 */
#include "orders/basket/SepetModeli.h"

namespace orders {

namespace {
const QString kOnay = QStringLiteral("sp_onay");
const QString kAnahtar = QStringLiteral("INCKEYNO");
}  // namespace

void SepetModeli::yukle(db::RowSet rows)
{
    m_bekleyen.clear();
    setRowSet(std::move(rows));
}

int SepetModeli::onayKolonu() const
{
    return rowSet().columnIndex(kOnay);
}

QHash<int, int> SepetModeli::bekleyenler() const
{
    QHash<int, int> out;
    if (!rowSet().hasColumn(kAnahtar))
        return out;
    // Returns nothing when the rows have no INCKEYNO column, even if ticks are pending.
    for (auto it = m_bekleyen.constBegin(); it != m_bekleyen.constEnd(); ++it)
        out.insert(rowSet().toInt(it.key(), kAnahtar), it.value());
    return out;
}

QVariant SepetModeli::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && index.column() == onayKolonu() && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        auto it = m_bekleyen.constFind(index.row());
        if (it != m_bekleyen.constEnd())
            return it.value();
    }
    return db::RowSetModel::data(index, role);
}

bool SepetModeli::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() != onayKolonu() || index.row() >= rowCount())
        return false;
    // Any non-zero value counts as ticked, so both 2 and 1 store 1.
    const int onay = value.toInt() != 0 ? 1 : 0;
    // Back to the stored value: nothing left to write for the line.
    if (rowSet().toInt(index.row(), kOnay) == onay)
        m_bekleyen.remove(index.row());
    else
        m_bekleyen.insert(index.row(), onay);
    // Emits the change even when the tick returned to its stored value, so the grid repaints it.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

}  // namespace orders
