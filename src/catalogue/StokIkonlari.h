#pragma once

#include "catalogue/StokDurum.h"

#include <QIcon>

namespace catalogue {

// The 16 x 16 icons of the stock and price presentation, drawn in code so
// they stay sharp and need no files. Each state and mark has its own shape
// and colour; a value without an icon gives a null QIcon.
QIcon stokDurumIkonu(StokDurumu durum);
QIcon stokDurumIkonu(const QString& kod);
// Factory stock (TSTOKDURUM = 1).
QIcon fabrikaIkonu();
// The purchase and basket code (STOKICON): four quarters, one per fact
// (bought this year, last year, own basket, other baskets), lit when it holds.
QIcon alimSepetIkonu(const QString& kod);
// KAMPANYA 1 net-price campaign, 2 percentage campaign.
QIcon kampanyaIkonu(int kampanya);
// muadil 1 in stock, 2 not in stock; one common icon when muadilVarYok is off.
QIcon muadilIkonu(int muadil, bool muadilVarYok);
QIcon tamamlayiciIkonu();
QIcon notIkonu();
// A product with a picture (IMG = 1).
QIcon resimIkonu();

}  // namespace catalogue
