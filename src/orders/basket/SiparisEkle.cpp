/*
 * Builds what the add-to-basket and equivalents dialogs need and opens them, with checks first.
 * aramaGorunumu turns the search page's visible result columns and captions into the dialog's
 * view. SiparisEkle loads the product for the current customer, then runs three checks: the
 * product's warning, any quantity still on order, and a zero list price. Only after these does it
 * open the dialog. siparisEkle and muadilGoster find the search page in the window and lend the
 * dialogs its callbacks. siparisEkleBagla installs both as the search page's hooks.
 */
#include "orders/basket/SiparisEkle.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/StokBilgi.h"
#include "data/ProgramUser.h"
#include "orders/basket/TfrmMuadilSiparis.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"
#include "shell/PageHost.h"

#include <QMainWindow>

namespace orders {

SiparisEkleGorunum aramaGorunumu(const catalogue::AramaSayfasi* arama)
{
    SiparisEkleGorunum g;
    // Without a search page the view stays as default-built, so nothing below is read.
    if (!arama)
        return g;
    g.listeFiyat = arama->sonucKolonuGorunur(QStringLiteral("LISTE_FIAT"));
    g.netFiyat = arama->sonucKolonuGorunur(QStringLiteral("netmaliyet"));
    g.kdvliNetFiyat = arama->sonucKolonuGorunur(QStringLiteral("KDVNETMALIYET"));
    // The keys carry a suffix: d = 0 gives "stok_durum", d = 2 gives "stok_durum2". For d = 0 only
    // the caption is taken and its visibility keeps its default. For d > 0, a state column counts
    // as visible when either its state or its balance column shows.
    for (int d = 0; d < 3; ++d) {
        const QString ek = d ? QString::number(d) : QString();
        const QString durum = QStringLiteral("stok_durum") + ek;
        g.durumBaslik[size_t(d)] = arama->sonucKolonuBasligi(durum);
        if (d > 0)
            g.durum[size_t(d)] = arama->sonucKolonuGorunur(durum)
                || arama->sonucKolonuGorunur(QStringLiteral("stok_bakiye") + ek);
    }
    g.fabrika = arama->sonucKolonuGorunur(QStringLiteral("TSTOKDURUM"));
    g.fabrikaBaslik = arama->sonucKolonuBasligi(QStringLiteral("TSTOKDURUM"));
    return g;
}

bool SiparisEkle(shell::AppContext& ctx, const SiparisEkleOrtami& ortam, const QString& stokKodu,
                 const QString& gonderimYeri)
{
    catalogue::TStokBilgi& stok = catalogue::stokBilgi(ctx);
    const data::TProgramUser& user = *ctx.user;

    // 1. The product as the customer gets it. The quantity still on order
    // (step 3) and the customer's basket row (the dialog's) come in the same
    // trip to the server.
    stok.StokKodu = stokKodu;
    stok.GonderimYeri = gonderimYeri;
    const bool siparisUyarisi = ctx.properties && ctx.properties->SiparisUyarisi;
    // The returned value is the quantity still on order. The checks below read stok's Uyari and
    // ListeFiat after this call.
    const double bekleyen = stok.SiparisIcinGetir(*ctx.company, user.CariKodu, siparisUyarisi);

    // 2. The product's own warning.
    if (!stok.Uyari.isEmpty() && !ctx.dialogs.confirm(stok.Uyari))
        return false;

    // 3. Quantities of the product the customer still has on order.
    if (siparisUyarisi) {
        // The question appears only for a positive quantity; 5 gives "... bakiyede 5 adet ...".
        // Refusing ends the call with false and no dialog.
        if (bekleyen > 0
            && !ctx.dialogs.confirm(QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ")
                                    + grid::generalNumber(bekleyen)
                                    + QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")))
            return false;
    }

    // 4. A product without list price cannot be ordered.
    if (stok.ListeFiat == 0) {
        ctx.dialogs.message(
            QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."),
            shell::MessageKind::Attention);
        return false;
    }

    // 5. The dialog.
    TfrmSiparisEkle dialog(ctx, ortam.gorunum, ortam.anaPencere);
    // The picture hook is set before doldur and FormShow, so the dialog has it from the start. It
    // may be empty when no search page was found.
    dialog.ResimGoster = ortam.resimGoster;
    dialog.doldur();
    dialog.FormShow();
    ctx.dialogs.exec(dialog);
    // The result is true only when the dialog wrote something; every earlier return reports false.
    return dialog.yazildi();
}

bool siparisEkle(shell::PageHost& window, const QString& stokKodu, const QString& gonderimYeri)
{
    SiparisEkleOrtami ortam;
    ortam.anaPencere = &window.hostWindow();
    catalogue::AramaSayfasi* arama = catalogue::AramaSayfasi::bul(window);
    ortam.gorunum = aramaGorunumu(arama);
    // Without a search page, the default view from aramaGorunumu is passed and there is no picture
    // hook.
    if (arama)
        ortam.resimGoster = arama->ResimGoster;
    return SiparisEkle(window.context(), ortam, stokKodu, gonderimYeri);
}

bool muadilGoster(shell::PageHost& window, const catalogue::MuadilIstegi& istek)
{
    shell::AppContext& ctx = window.context();
    TfrmMuadilSiparis dialog(ctx, istek, &window.hostWindow());
    if (catalogue::AramaSayfasi* arama = catalogue::AramaSayfasi::bul(window)) {
        dialog.ResimGoster = arama->ResimGoster;
        dialog.StokHareket = arama->StokHareket;
        dialog.CariBazdaStokHareket = arama->CariBazdaStokHareket;
    }
    dialog.FormShow();
    ctx.dialogs.exec(dialog);
    return dialog.yazildi();
}

void siparisEkleBagla(shell::PageHost& window)
{
    catalogue::AramaSayfasi* arama = catalogue::AramaSayfasi::bul(window);
    if (!arama)
        return;
    shell::PageHost* w = &window;
    // The lambdas keep a raw pointer to the window, so it must stay alive for as long as the
    // search page can call these hooks.
    arama->SiparisEkle = [w](const QString& stokKodu, const QString& gonderimYeri) {
        siparisEkle(*w, stokKodu, gonderimYeri);
    };
    arama->MuadilGoster = [w](const catalogue::MuadilIstegi& istek) { muadilGoster(*w, istek); };
}

}  // namespace orders
