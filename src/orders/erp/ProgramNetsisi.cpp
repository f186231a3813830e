/*
 * Builds the ERP kernel maker and the transfer surroundings from the application context. The
 * maker checks the company connection on each call and only builds an embedded kernel printing to
 * preview. The wait window and reconnect hooks are set only when the context has them.
 */
#include "orders/erp/ProgramNetsisi.h"

#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "orders/erp/GomuluNetsis.h"
#include "platform/db/Connection.h"
#include "shell/AppContext.h"
#include "shell/Properties.h"
#include "shell/TfrmPreloader.h"

namespace orders::erp {

KernelFabrikasi programNetsisi(shell::AppContext& ctx)
{
    // Captures the context by reference, so the context must outlive every use of the maker.
    return [&ctx]() -> std::unique_ptr<IKernel> {
        if (!ctx.company || !ctx.company->isOpen())
            throw NetsisHatasi(QStringLiteral("Şirket veritabanı bağlantısı açık değil"));
        if (ctx.company->kind() != QLatin1String("embedded"))
            throw NetsisHatasi(QStringLiteral("NetOpenX bu bilgisayarda kurulu değil"));
        GomuluNetsisAyari a;
        a.baglanti = ctx.company;
        a.yazdirma.hedef = YazdirmaAyari::Hedef::Onizleme;
        a.yazdirma.dialogs = &ctx.dialogs;
        return gomuluKernel(a);
    };
}

AktarimOrtami aktarimOrtami(shell::AppContext& ctx)
{
    AktarimOrtami o{*ctx.company, ctx.dialogs, *ctx.properties, *ctx.user, programNetsisi(ctx)};
    if (ctx.preloader) {
        shell::TfrmPreloader* p = ctx.preloader;
        o.beklemeGoster = [p] { p->show(); };
        o.beklemeGizle = [p] { p->hide(); };
    }
    if (ctx.dataModule) o.yenidenBaglan = [&ctx] { return ctx.dataModule->BaglantiKontrol(); };
    return o;
}

}  // namespace orders::erp
