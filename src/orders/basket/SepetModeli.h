#pragma once

#include "platform/db/RowSetModel.h"

#include <QHash>

namespace orders {

// The basket view's rows (ap_Sepet). The approval tick sp_onay is the only
// value that can be changed: a change stays pending here, shown in the grid,
// until the page writes it to its basket line (posting) and reopens the view.
class SepetModeli : public db::RowSetModel {
    Q_OBJECT
public:
    using db::RowSetModel::RowSetModel;

    // New rows; pending ticks are dropped.
    void yukle(db::RowSet rows);

    // Pending ticks: line key (INCKEYNO) -> 1 ticked / 0 not.
    QHash<int, int> bekleyenler() const;
    bool bekleyenVar() const { return !m_bekleyen.isEmpty(); }
    void bekleyenleriBirak() { m_bekleyen.clear(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    int onayKolonu() const;

    QHash<int, int> m_bekleyen;  // row -> tick
};

}  // namespace orders
