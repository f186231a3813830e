/*
 * Wires the due-date features into the main window. It enables and connects the average due-date
 * button, places the pending documents tab, and gives the order sender a hook that adds the
 * overdue check to the order's server read. It then runs the start-up warnings.
 */
#include "finance/VadeEkranlari.h"

#include "finance/EvrakListesi.h"
#include "finance/TFrmVade.h"
#include "finance/VadeKontrol.h"
#include "orders/basket/SiparisGonder.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"

#include <QMainWindow>
#include <QToolButton>

namespace finance {

void btnVadeClick(shell::PageHost& window)
{
    TFrmVade vade(&window.hostWindow());
    window.context().dialogs.exec(vade);
}

void vadeUyarilari(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    VadeKontrol(ctx);
    // The cheque and note warning runs only when the pending documents page exists, and it comes
    // after the overdue warning.
    if (auto* evrak = window.hostWindow().findChild<EvrakListesiSayfasi*>()) evrak->CekSenetUyari();
}

void vadeEkranlariniYerlestir(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    QMainWindow& pencere = window.hostWindow();

    // Only a disabled button is wired and then enabled, so a second call finds it enabled and adds
    // no second click handler.
    if (auto* dugme = pencere.findChild<QToolButton*>(QStringLiteral("btnOrtalamaVade"));
        dugme && !dugme->isEnabled()) {
        dugme->setToolTip(QStringLiteral("Ortalama Vade Hesabı"));
        dugme->setEnabled(true);
        // window is captured by reference, so it must outlive the button.
        QObject::connect(dugme, &QToolButton::clicked, dugme, [&window] { btnVadeClick(window); });
    }

    evrakListesiniYerlestir(window);

    // Before an order is placed: the overdue warning, which never stops it.
    // Its read goes to the server with the order's payment decision.
    if (auto* gonderici = pencere.findChild<orders::SiparisGonderici*>()) {
        gonderici->VadeUyarisi = [&ctx]() -> std::optional<orders::SiparisGonderici::OnOkuma> {
            // With the warning off, the hook returns nothing and the order carries no extra read.
            if (!vadeUyarisiAcik(ctx)) return std::nullopt;
            return orders::SiparisGonderici::OnOkuma{
                kVadeKontrolKomutu, [&ctx](db::Query& q) { vadeKontrolBagla(ctx, q); },
                [&ctx](const db::RowSet& satirlar) { vadeUyarisiGoster(ctx, satirlar); }};
        };
    }

    vadeUyarilari(window);
}

}  // namespace finance
