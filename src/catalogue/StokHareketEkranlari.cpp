/*
 * Opens the two stock-movement windows modally over the host window and hands them to the search
 * page as its menu callbacks.
 */
#include "catalogue/StokHareketEkranlari.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/TfrmStokHareket.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"

#include <QMainWindow>

namespace catalogue {

namespace {

// Pencere needs the (context, parent) constructor and the fStokKodu, fStokAdi, anaRenk and
// FormShow members used here. Without a company or a code nothing opens; the form lives on the
// stack until the modal exec returns.
template <class Pencere>
void ac(shell::PageHost& window, const QString& kod, const QString& ad)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.company || kod.isEmpty())
        return;
    Pencere form(ctx, &window.hostWindow());
    form.fStokKodu = kod;
    form.fStokAdi = ad;
    form.anaRenk = window.hostWindow().palette().color(QPalette::Window);
    form.FormShow();
    ctx.dialogs.exec(form);
}

}  // namespace

void stokHareketGoster(shell::PageHost& window, const QString& kod, const QString& ad)
{
    ac<TfrmTumStokHareket>(window, kod, ad);
}

void cariBazdaStokHareketGoster(shell::PageHost& window, const QString& kod, const QString& ad)
{
    ac<TfrmStokHareket>(window, kod, ad);
}

void stokHareketEkranlariniBagla(shell::PageHost& window)
{
    AramaSayfasi* arama = AramaSayfasi::bul(window);
    if (!arama)
        return;
    // The callbacks hold the window's address, so they must not be called after the window is
    // gone.
    shell::PageHost* w = &window;
    arama->StokHareket = [w](const QString& kod, const QString& ad) { stokHareketGoster(*w, kod, ad); };
    arama->CariBazdaStokHareket = [w](const QString& kod, const QString& ad) {
        cariBazdaStokHareketGoster(*w, kod, ad);
    };
}

}  // namespace catalogue
