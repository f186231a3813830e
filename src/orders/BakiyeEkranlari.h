#pragma once

#include "platform/grid/GridColumn.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace shell {
class PageHost;
}

namespace orders {

// The invoice detail window of a document, as the main window opens it.
using FaturaDetayAcici =
    std::function<void(const QString& faturaNo, const QString& cariKod, const QDate& tarih, const QString& cariIsim)>;

// Places the order-balance and shipping screens and connects them: "Sipariş
// Bakiyeleri" on the orders page, "Sipariş Bakiye İşlemleri", "Sevke Hazır",
// "Sevk Edilemeyen" and "Bekleyen İrsaliyeler" (with the columns the main
// window lays out for it) on the sales-support page, "Müşteri Sipariş
// Bakiyeleri" on the salesman page, the return page on TabIade; the search
// list's per-stock and per-customer balance windows and its basket list, and
// the basket's move of ticked lines to another customer. Placing again
// changes nothing.
void bakiyeEkranlariniYerlestir(shell::PageHost& window, std::vector<grid::GridColumn> bekleyenIrsaliyeKolonlari,
                                FaturaDetayAcici faturaDetay);

// At the end of the first show, with SiparisBakiyeGorunsun: the current
// customer's balances are read and, when there are any, the orders page
// comes forward on "Sipariş Bakiyeleri". Answers whether it did.
bool siparisBakiyeAcilisi(shell::PageHost& window);

}  // namespace orders
