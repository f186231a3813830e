/*
 * Opens the complementary-product screens modally over the host window and connects them to the
 * search page. Both screens return at once when no company is open. The product window's Ara
 * callback passes a chosen group list on to the search page through a QPointer, so a page that has
 * gone away is skipped. Binding sets the search page's two hooks and the operations button to
 * closures that hold the PageHost pointer.
 */
#include "catalogue/TamamlayiciEkranlari.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/TfrmTamamlayici.h"
#include "catalogue/TfrmTamamlayiciUrun.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

namespace catalogue {

void tamamlayiciUrunGoster(shell::PageHost& window, const QString& stokKodu)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.company)
        return;
    TfrmTamamlayiciUrun dialog(*ctx.company, &window.hostWindow());
    dialog.stok_kodu = stokKodu;
    QPointer<AramaSayfasi> arama = AramaSayfasi::bul(window);
    // The closure holds a QPointer instead of the page itself, so it does nothing if the search
    // page is destroyed while the dialog is open.
    dialog.Ara = [arama](const QString& liste) {
        if (arama)
            arama->tamamlayicilariAra(liste);
    };
    dialog.FormShow();
    ctx.dialogs.exec(dialog);
}

void tamamlayiciTanimla(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.company)
        return;
    TfrmTamamlayici form(ctx, &window.hostWindow());
    form.FormShow();
    ctx.dialogs.exec(form);
}

void tamamlayiciEkranlariniBagla(shell::PageHost& window)
{
    shell::PageHost* w = &window;
    if (AramaSayfasi* arama = AramaSayfasi::bul(window)) {
        arama->TamamlayiciGoster = [w](const QString& stokKodu) { tamamlayiciUrunGoster(*w, stokKodu); };
        // The grid menu item acts only on a row that has complementary products.
        QPointer<AramaSayfasi> sayfa = arama;
        arama->TamamlayiciUrunleriGoster = [w, sayfa](const QString& stokKodu) {
            // The menu item does nothing when there is no current source row, or when the current
            // row's tamamlayici count is zero or less.
            if (sayfa && sayfa->grid()->currentSourceRow() >= 0 &&
                sayfa->grid()->currentRow().number(QStringLiteral("tamamlayici")) > 0)
                tamamlayiciUrunGoster(*w, stokKodu);
        };
    }
    shell::islemDugmesi(window, QStringLiteral("btnTamamlayiciTanim"), QStringLiteral("Tamamlayıcı Ürün Tanımlama"),
                        [w] { tamamlayiciTanimla(*w); });
}

}  // namespace catalogue
