/*
 * Builds the order-balance, shipping and return screens into the main window's sub-pages and wires
 * their callbacks to dialogs and to other screens. bakiyeEkranlariniYerlestir asks the host for
 * each sub-page through shell::altSayfa and fills it with a page widget built on the host's
 * context. It then sets the page's function members so they open balance, merging, closing or
 * equivalent-part windows, and finally hooks the search page and the basket if they are already
 * present. An existing SiparisBakiyeSayfasi child stops a second placing. siparisBakiyeAcilisi
 * depends on that page having been placed and reloads it before deciding whether to bring the
 * orders page forward.
 */
#include "orders/BakiyeEkranlari.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/TfrmTakipListesiEkle.h"
#include "data/ProgramUser.h"
#include "orders/balance/BakiyeListeleri.h"
#include "orders/balance/SiparisBakiyeSayfasi.h"
#include "orders/basket/SepetSayfasi.h"
#include "orders/basket/SiparisEkle.h"
#include "orders/basket/TfrmSepetCariDegisim.h"
#include "orders/kapama/KapamaEkranlari.h"
#include "orders/lists/IadeSayfasi.h"
#include "orders/lists/SevkListeleri.h"
#include "orders/lists/TfrmStokSepetListesi.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/LayoutStore.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orders {

namespace {

// Puts a page widget into its place with no margins. The place's layout is reused when it has one;
// otherwise the place gets a new vertical layout. The page is returned so callers can wire it in
// the same expression.
template <typename Sayfa>
Sayfa* sayfayaKoy(QWidget* yer, Sayfa* sayfa)
{
    auto* l = yer->layout() ? yer->layout() : new QVBoxLayout(yer);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);
    return sayfa;
}

// Asks shell::altSayfa for the sub-page and fills it with a new Sayfa built from the host context,
// the extra arguments and the sub-page as parent. When no sub-page comes back it returns nullptr
// and builds no widget, so callers skip the wiring.
template <typename Sayfa, typename... Args>
Sayfa* altSayfayaKoy(shell::PageHost& window, const char* anaSayfa, const char* kontrol, const char* ad,
                     const QString& baslik, Args&&... args)
{
    QWidget* yer = shell::altSayfa(window, QLatin1String(anaSayfa), QLatin1String(kontrol), QLatin1String(ad), baslik);
    if (!yer)
        return nullptr;
    // The extra arguments go between the context and the parent; the waiting dispatch-note page
    // receives its column list here.
    return sayfayaKoy(yer, new Sayfa(window.context(), std::forward<Args>(args)..., yer));
}

// Gives the search page its per-stock and per-customer balance windows and its basket-list window.
// Each callback opens a modal window over the host window through the context's dialogs. Nothing
// happens when the search page is not found.
void aramaKancalari(shell::PageHost& window)
{
    catalogue::AramaSayfasi* arama = catalogue::AramaSayfasi::bul(window);
    if (!arama)
        return;
    // The callbacks live on after this call, so they hold the host's address.
    shell::PageHost* w = &window;
    arama->StokBazindaSiparisBakiye = [w](const QString& stokKodu) {
        TfrmMusteriSiparis pencere(w->context(), stokKodu, &w->hostWindow());
        w->context().dialogs.exec(pencere);
    };
    // The per-customer window ignores the code the search passes and is built from the context
    // alone.
    arama->CariBazindaSiparisBakiye = [w](const QString&) {
        TfrmMusteriSiparisCari pencere(w->context(), &w->hostWindow());
        w->context().dialogs.exec(pencere);
    };
    arama->UrunSepetMusteriListesi = [w](const QString& stokKodu) {
        TfrmStokSepetListesi pencere(w->context(), stokKodu, &w->hostWindow());
        w->context().dialogs.exec(pencere);
    };
}

// Lets the basket move its lines to another customer. The change window opens only for a logged-in
// salesman whose basket has lines, and the basket is reopened after it closes.
void sepetKancasi(shell::PageHost& window)
{
    SepetSayfasi* sepet = window.hostWindow().findChild<SepetSayfasi*>();
    if (!sepet)
        return;
    shell::PageHost* w = &window;
    sepet->FarkliCariyeAktar = [w, sepet] {
        shell::AppContext& ctx = w->context();
        if (!ctx.user || !ctx.user->isSalesman() || !sepet->satirVar())
            return;
        TfrmSepetCariDegisim pencere(ctx, sepet->tumSepetSecili(), &w->hostWindow());
        ctx.dialogs.exec(pencere);
        // The basket reopens whether or not lines moved.
        sepet->actSepetOpenExecute();
    };
}

}  // namespace

void bakiyeEkranlariniYerlestir(shell::PageHost& window, std::vector<grid::GridColumn> bekleyenIrsaliyeKolonlari,
                                FaturaDetayAcici faturaDetay)
{
    QMainWindow& host = window.hostWindow();
    // A SiparisBakiyeSayfasi under the host means this already ran, so a second call builds no
    // duplicate pages and sets no callbacks again.
    if (host.findChild<SiparisBakiyeSayfasi*>())
        return;
    shell::PageHost* w = &window;

    if (auto* bakiye = altSayfayaKoy<SiparisBakiyeSayfasi>(window, "tabSiparis", "pgcSiparis", "tab_SiparisBakiye",
                                                            QStringLiteral("Sipariş Bakiyeleri"))) {
        // The equivalent-part request takes its fields from the search page when that page exists
        // and stays default otherwise. muadilKod is set afterwards, so the requested code always
        // wins over what the search page filled in.
        bakiye->MuadilGoster = [w](const QString& muadilKod) {
            const catalogue::AramaSayfasi* arama = catalogue::AramaSayfasi::bul(*w);
            catalogue::MuadilIstegi istek;
            if (arama)
                istek = arama->muadilIstegi(muadilKod);
            istek.muadilKod = muadilKod;
            muadilGoster(*w, istek);
        };
        bakiye->TakipListesineEkle = [w](const QString& stokKodu, const QString& stokAdi) {
            catalogue::takipListesineEkle(*w, stokKodu, stokAdi);
        };
    }

    // The desk's decisions open closing (cancel) or merging (ship) with the
    // decisions loaded; "Sevke Hazır" opens merging with the open lines.
    if (auto* islem = altSayfayaKoy<SiparisBakiyeIslemleriSayfasi>(window, "tabSatisDestek", "pgcSatisDestek",
                                                                   "tabSiparisBakiyeIslem",
                                                                   QStringLiteral("Sipariş Bakiye İşlemleri"))) {
        islem->SiparisKapatmaAc = [w](const QString& cari) { siparisKapatmaAc(*w, cari, true); };
        islem->SiparisBirlestirmeAc = [w](const QString& cari) { siparisBirlestirmeAc(*w, cari, true); };
    }
    if (auto* hazir = altSayfayaKoy<SevkeHazirSayfasi>(window, "tabSatisDestek", "pgcSatisDestek", "tabSevkeHazir",
                                                        QStringLiteral("Sevke Hazır"))) {
        // Sevke Hazır removes the main window's modal begin/end handlers (false) and installs them
        // again (true) around its own work.
        hazir->ModalIzleme = [w](bool kurulu) { w->setModalHandlers(kurulu); };
        hazir->SiparisBirlestirmeAc = [w](const QString& cari) { siparisBirlestirmeAc(*w, cari, false); };
    }
    altSayfayaKoy<SevkEdilemeyenSayfasi>(window, "tabSatisDestek", "pgcSatisDestek", "tabSevkEdilemeyen",
                                         QStringLiteral("Sevk Edilemeyen"));
    // The column list and the invoice-detail opener are handed on by move; the opener is set only
    // when this sub-page was created.
    if (auto* irsaliye = altSayfayaKoy<BekleyenIrsaliyeSayfasi>(window, "tabSatisDestek", "pgcSatisDestek",
                                                                 "tabBekleyenIrsaliye",
                                                                 QStringLiteral("Bekleyen İrsaliyeler"),
                                                                 std::move(bekleyenIrsaliyeKolonlari)))
        irsaliye->FaturaDetayGoster = std::move(faturaDetay);

    altSayfayaKoy<MusteriSiparisBakiyeleriSayfasi>(window, "tabPlasiyer", "pgcPlasiyer", "tabMusteriSiparisBakiye",
                                                   QStringLiteral("Müşteri Sipariş Bakiyeleri"));

    // The return page is a main page, not a sub-page, and is filled only when the window has a
    // TabIade page.
    if (QWidget* iade = window.page(QStringLiteral("TabIade")))
        sayfayaKoy(iade, new IadeSayfasi(window.context(), iade));

    // The hooks come last; each one looks its page up and silently skips it when absent.
    aramaKancalari(window);
    sepetKancasi(window);
}

// Returns false with nothing shown when settings are missing or SiparisBakiyeGorunsun is off, when
// the balance page was never placed, or when the freshly read list is empty.
bool siparisBakiyeAcilisi(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.properties || !ctx.properties->SiparisBakiyeGorunsun)
        return false;
    auto* bakiye = window.hostWindow().findChild<SiparisBakiyeSayfasi*>();
    if (!bakiye)
        return false;
    // getir reads the balances again, so the emptiness check uses current rows.
    bakiye->getir();
    if (bakiye->satirlar().isEmpty())
        return false;
    QWidget* siparis = window.page(QStringLiteral("tabSiparis"));
    // The inner tab switches to the balances only when both the orders page and its pgcSiparis
    // control are found.
    if (auto* sayfalar = siparis ? siparis->findChild<QTabWidget*>(QStringLiteral("pgcSiparis")) : nullptr)
        sayfalar->setCurrentWidget(sayfalar->findChild<QWidget*>(QStringLiteral("tab_SiparisBakiye")));
    window.showPage(siparis);
    return true;
}

}  // namespace orders
