/*
 * Adds the three order-closing buttons to a page host and opens each window on the host's context,
 * parented to the host window. Each form is a stack object that lives only while its dialog runs.
 * When a customer code is given, it is pushed into the form before the dialog is shown.
 */
#include "orders/kapama/KapamaEkranlari.h"

#include "orders/kapama/TfrmSiparisBirlestirme.h"
#include "orders/kapama/TfrmSiparisKapatma.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"

#include <QMainWindow>

namespace orders {

void kapamaEkranlariniYerlestir(shell::PageHost& window)
{
    // The lambdas capture a pointer to the host, so every button's action needs the host to
    // outlive the button.
    shell::PageHost* w = &window;
    shell::islemDugmesi(window, QStringLiteral("btnSiparisKapatma"), QStringLiteral("Sipariş Kapatma"),
                        [w] { siparisKapatmaAc(*w); });
    shell::islemDugmesi(window, QStringLiteral("btnMarkaSiparisKapatma"),
                        QStringLiteral("Marka Bazında Sipariş Kapatma"), [w] { markaSiparisKapatmaAc(*w); });
    shell::islemDugmesi(window, QStringLiteral("btnSiparisIrsaliyelestirme"),
                        QStringLiteral("Sipariş İrsaliyeleştirme"), [w] { siparisBirlestirmeAc(*w); });
}

void siparisKapatmaAc(shell::PageHost& window, const QString& cariKodu, bool bakiyeIslemleri)
{
    shell::AppContext& ctx = window.context();
    TfrmSiparisKapatma form(ctx, TfrmSiparisKapatma::Tur::Siparis, &window.hostWindow());
    // An empty code leaves the form blank, and the user fills the fields and loads the list by
    // hand.
    if (!cariKodu.isEmpty()) form.cariIleAc(cariKodu, bakiyeIslemleri);
    ctx.dialogs.exec(form);
}

void markaSiparisKapatmaAc(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    TfrmSiparisKapatma form(ctx, TfrmSiparisKapatma::Tur::Marka, &window.hostWindow());
    ctx.dialogs.exec(form);
}

void siparisBirlestirmeAc(shell::PageHost& window, const QString& cariKodu, bool bakiyeIslemleri)
{
    shell::AppContext& ctx = window.context();
    TfrmSiparisBirlestirme form(ctx, &window.hostWindow());
    if (!cariKodu.isEmpty()) form.cariIleAc(cariKodu, bakiyeIslemleri);
    ctx.dialogs.exec(form);
}

}  // namespace orders
