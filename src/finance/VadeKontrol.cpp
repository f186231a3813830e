#include "finance/VadeKontrol.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

namespace finance {

std::optional<double> VadesiGecmisBorc(shell::AppContext& ctx)
{
    const shell::TProperties& p = *ctx.properties;
    const db::RowSet r = db::Query(*ctx.company, QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"))
                             .bindText(QStringLiteral("CARIKOD"), ctx.user ? ctx.user->CariKodu : QString())
                             .bindInt(QStringLiteral("VADE"), p.Vade_GecmisGun)
                             .open();
    const double tutar = r.isEmpty() ? 0.0 : r.toDouble(0, QStringLiteral("S1"));
    if (tutar > p.Vade_AltLimit) return tutar;
    return std::nullopt;
}

QString vadeUyariMetni(double tutar, const QString& ekMesaj)
{
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") +
           grid::formatNumber(tutar, QStringLiteral("###,##0.00")) + QStringLiteral(" TL Dir.") + ekMesaj;
}

void VadeKontrol(shell::AppContext& ctx)
{
    if (!ctx.properties || !ctx.properties->Vade_UyariSistemi || !ctx.company) return;
    if (const std::optional<double> tutar = VadesiGecmisBorc(ctx))
        ctx.dialogs.message(vadeUyariMetni(*tutar, ctx.properties->Vade_Mesaj), shell::MessageKind::Attention);
}

}  // namespace finance
