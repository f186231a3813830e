#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace orders {

// The factor of an order's three general discounts:
// (1 - r1/100) x (1 - r2/100) x (1 - r3/100).
double genelIskontoCarpani(const std::array<double, 3>& oranlar);

// What the totals query of an order answers (sums over its lines).
struct SatirToplamlari {
    double brutTutar = 0;     // Bruttutar: gross price x quantity
    double iskonto = 0;       // every discount, general ones included
    double kdv = 0;
    double satirIskonto = 0;  // the line discounts alone
};

// The header values written back after the lines changed.
struct SiparisToplamlari {
    double brutToplam = 0;
    double iskonto = 0;
    double kdv = 0;
    double genelToplam = 0;
    std::array<double, 3> genelIskontoTutarlari{};
};

// Header totals from the line sums: the general discount amounts apply in
// turn to what the line discounts left (each to what the ones before left).
SiparisToplamlari siparisToplamlari(const SatirToplamlari& satirlar, const std::array<double, 3>& genelOranlar);

// The order's grade from its net and purchase totals: margin
// m = (net - purchase) x 100 / net; "H" for m <= 0, then "G" up to 5, "F" 10,
// "E" 15, "D" 20, "C" 25, "B" 30 and "A" above. An order whose net total is 0
// has no margin: "-".
QString siparisPuani(double netToplam, double alisToplam);

// Date and time as the order screens show them: 31.12.2026 14:05 (the time
// left out at midnight). Takes dates, date-times and ISO text.
QString tarihMetni(const QVariant& deger);

}  // namespace orders
