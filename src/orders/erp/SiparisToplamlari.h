#pragma once

// The totals of an order recomputed from its lines after the order desk
// changed them (detail screen), written into the order header.

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace orders::erp {

struct SiparisToplamlari {
    double brutToplam = 0;
    double iskonto = 0;       // line and general discounts together
    double kdv = 0;
    double genelToplam = 0;
    double genelIsk1t = 0;
    double genelIsk2t = 0;
    double genelIsk3t = 0;
};

// The product of the three general discounts: (1 - o1/100)(1 - o2/100)(1 - o3/100).
double genelIskontoCarpani(double o1, double o2, double o3);

// The sums over the lines; the general-discount factor is the bound :G.
// Each line counts with its own net unit price (netfiyat), which carries
// what the rates alone do not: a net-price campaign, a special price, a
// pocket discount. Every line amount is rounded to kuruş before it is summed,
// as the basket and the ERP document do.
QStringList siparisToplamSql();

// Reads the order's general discount rates, sums its lines (those of the
// customer and order) and writes brut_toplam, iskonto, kdv, genel_toplam and
// genel_isk1t..genel_isk3t into the header. With no general discount the
// header is the sum of its lines; the general discounts come off that sum in
// turn. An order without lines gets zeros.
SiparisToplamlari siparisToplamlariniYenile(db::Connection& sirket, const QString& cariKodu, int siparisNo);

}  // namespace orders::erp
