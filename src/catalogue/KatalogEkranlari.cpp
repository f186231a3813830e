#include "catalogue/KatalogEkranlari.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/TamamlayiciEkranlari.h"
#include "catalogue/TfrmResim.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"

#include <QMainWindow>

namespace catalogue {

void resimGoster(shell::PageHost& window, const QString& stokKodu, const QString& stokAdi, grid::DataGrid* liste)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.company)
        return;
    TfrmResim dialog(*ctx.company, &window.hostWindow());
    dialog.sStok = stokKodu;
    dialog.sIsim = stokAdi;
    dialog.fquery = liste;
    dialog.FormShow();
    ctx.dialogs.exec(dialog);
}

void katalogEkranlariniBagla(shell::PageHost& window)
{
    AramaSayfasi* arama = AramaSayfasi::bul(window);
    if (!arama)
        return;
    shell::PageHost* w = &window;
    arama->ResimGoster = [w](const QString& stokKodu, const QString& stokAdi) { resimGoster(*w, stokKodu, stokAdi); };
    arama->ResimListesiGoster = [w](const QString& stokKodu, const QString& stokAdi, grid::DataGrid* liste) {
        resimGoster(*w, stokKodu, stokAdi, liste);
    };
    tamamlayiciEkranlariniBagla(window);
}

}  // namespace catalogue
