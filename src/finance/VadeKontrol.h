#pragma once

#include <QString>

#include <optional>

namespace db {
class Query;
class RowSet;
}
namespace shell {
struct AppContext;
class TProperties;
}

namespace finance {

// The overdue debt of the current customer when it is above the
// installation's lower limit (Vade_AltLimit), else none. Asks the company
// database with "EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE", VADE being the
// days a debt may be late (Vade_GecmisGun); no row counts as 0.
std::optional<double> VadesiGecmisBorc(shell::AppContext& ctx);
// Its parts, for a batch that carries the check with other reads: the
// statement, its values, and the debt from its rows.
extern const QString kVadeKontrolKomutu;
void vadeKontrolBagla(shell::AppContext& ctx, db::Query& q);
std::optional<double> vadesiGecmisBorc(const shell::TProperties& p, const db::RowSet& satirlar);

// "Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.234,50 TL Dir." followed by the
// installation's own text.
QString vadeUyariMetni(double tutar, const QString& ekMesaj);

// The overdue warning: when the installation has it on and the customer's
// overdue debt is above the limit, tells the user (attention). It only
// informs: an order being placed goes on.
void VadeKontrol(shell::AppContext& ctx);
// Whether the installation has the warning on; and the warning from the
// check's rows.
bool vadeUyarisiAcik(const shell::AppContext& ctx);
void vadeUyarisiGoster(shell::AppContext& ctx, const db::RowSet& satirlar);

}  // namespace finance
