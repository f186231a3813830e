/*
 * Runs the overdue-debt check against the company database. The statement text and its binding are
 * shared, so the same check can run alone or inside another batch. The resulting rows become a
 * debt above the limit, which is shown as an attention message.
 */
#include "finance/VadeKontrol.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

namespace finance {

const QString kVadeKontrolKomutu = QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE");

void vadeKontrolBagla(shell::AppContext& ctx, db::Query& q)
{
    // With no user, the customer code is bound as empty text.
    q.bindText(QStringLiteral("CARIKOD"), ctx.user ? ctx.user->CariKodu : QString())
        .bindInt(QStringLiteral("VADE"), ctx.properties->Vade_GecmisGun);
}

std::optional<double> vadesiGecmisBorc(const shell::TProperties& p, const db::RowSet& r)
{
    // An empty result reads as 0, which passes only when the limit is below zero. The test is
    // strict, so a debt equal to the limit gives no warning.
    const double tutar = r.isEmpty() ? 0.0 : r.toDouble(0, QStringLiteral("S1"));
    if (tutar > p.Vade_AltLimit) return tutar;
    return std::nullopt;
}

namespace {

db::RowSet vadeKontrolOku(shell::AppContext& ctx)
{
    db::Query q(*ctx.company, kVadeKontrolKomutu);
    vadeKontrolBagla(ctx, q);
    return q.open();
}

}  // namespace

std::optional<double> VadesiGecmisBorc(shell::AppContext& ctx)
{
    return vadesiGecmisBorc(*ctx.properties, vadeKontrolOku(ctx));
}

QString vadeUyariMetni(double tutar, const QString& ekMesaj)
{
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") +
           grid::formatNumber(tutar, QStringLiteral("###,##0.00")) + QStringLiteral(" TL Dir.") + ekMesaj;
}

bool vadeUyarisiAcik(const shell::AppContext& ctx)
{
    // Checked before any read, so vadeUyarisiGoster can dereference properties afterwards.
    return ctx.properties && ctx.properties->Vade_UyariSistemi && ctx.company;
}

void vadeUyarisiGoster(shell::AppContext& ctx, const db::RowSet& satirlar)
{
    if (const std::optional<double> tutar = vadesiGecmisBorc(*ctx.properties, satirlar))
        ctx.dialogs.message(vadeUyariMetni(*tutar, ctx.properties->Vade_Mesaj), shell::MessageKind::Attention);
}

void VadeKontrol(shell::AppContext& ctx)
{
    if (vadeUyarisiAcik(ctx)) vadeUyarisiGoster(ctx, vadeKontrolOku(ctx));
}

}  // namespace finance
