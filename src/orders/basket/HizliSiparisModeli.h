#pragma once

#include "orders/basket/HizliSiparis.h"

#include <QAbstractTableModel>

namespace orders {

// The checked rows of a pasted order list as the list's grid shows them,
// fields named by their column captions: SECILI (the tick), SATIR (the
// pasted lines), KOD, STOK_KODU, STOK_ADI, MIKTAR, MINIMUM, KOLI, ACIKLAMA
// and DURUM (0 fine, 1 warning, 2 refused). Only the tick can change, and
// only on a row that may go into the basket.
class HizliSiparisModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void yukle(QVector<HizliSiparisSatiri> satirlar);
    const QVector<HizliSiparisSatiri>& satirlar() const { return m_satirlar; }
    // Rows ticked now.
    int seciliSayisi() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<HizliSiparisSatiri> m_satirlar;
};

}  // namespace orders
