/*
 * Opens the catalogue's image and equivalents-definition dialogs over a host window, and wires
 * them into the search page's hooks together with the other catalogue screens.
 * katalogEkranlariniBagla first adds the "Muadil Ürün Tanımlama" action button. Then, only when
 * the window has a search page, it sets the two picture hooks and calls the stock-movement,
 * complementary, column-settings and watch-list binders.
 */
#include "catalogue/KatalogEkranlari.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/StokHareketEkranlari.h"
#include "catalogue/TamamlayiciEkranlari.h"
#include "catalogue/TfrmKolonAyar.h"
#include "catalogue/TfrmResim.h"
#include "catalogue/TfrmStokMuadil.h"
#include "catalogue/TfrmTakipListesiEkle.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"

#include <QMainWindow>

namespace catalogue {

void resimGoster(shell::PageHost& window, const QString& stokKodu, const QString& stokAdi, grid::DataGrid* liste)
{
    shell::AppContext& ctx = window.context();
    // With no company connection there is no dialog at all; the call returns silently.
    if (!ctx.company)
        return;
    TfrmResim dialog(*ctx.company, &window.hostWindow());
    dialog.sStok = stokKodu;
    dialog.sIsim = stokAdi;
    // A null list, which is the default, gives the dialog no grid to step through.
    dialog.fquery = liste;
    dialog.FormShow();
    ctx.dialogs.exec(dialog);
}

void stokMuadilTanimla(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    TfrmStokMuadil form(ctx, &window.hostWindow());
    form.FormShow();
    ctx.dialogs.exec(form);
}

void katalogEkranlariniBagla(shell::PageHost& window)
{
    // The lambdas capture the window by pointer, so each hook calls back into this same host
    // window.
    shell::PageHost* w = &window;
    shell::islemDugmesi(window, QStringLiteral("btnMuadilTanim"), QStringLiteral("Muadil Ürün Tanımlama"),
                        [w] { stokMuadilTanimla(*w); });

    AramaSayfasi* arama = AramaSayfasi::bul(window);
    // Without a search page the four binders below are skipped as well, while the definition
    // button added above stays.
    if (!arama)
        return;
    arama->ResimGoster = [w](const QString& stokKodu, const QString& stokAdi) { resimGoster(*w, stokKodu, stokAdi); };
    arama->ResimListesiGoster = [w](const QString& stokKodu, const QString& stokAdi, grid::DataGrid* liste) {
        resimGoster(*w, stokKodu, stokAdi, liste);
    };
    stokHareketEkranlariniBagla(window);
    tamamlayiciEkranlariniBagla(window);
    kolonAyarlariniBagla(window);
    takipListesiEkleBagla(window);
}

}  // namespace catalogue
