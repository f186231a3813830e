#include "orders/SiparisSayfalari.h"

#include "catalogue/KatalogEkranlari.h"

#include "orders/basket/SepetIslemleri.h"
#include "orders/basket/SepetSayfasi.h"
#include "orders/basket/SiparisEkle.h"
#include "orders/basket/SiparisGonder.h"
#include "orders/desk/SiparisOnaySayfasi.h"
#include "orders/desk/SiparislerSayfasi.h"
#include "orders/desk/TFrmSiparisDetay.h"
#include "orders/erp/ProgramNetsisi.h"
#include "orders/erp/SiparisAktarim.h"
#include "orders/kapama/KapamaEkranlari.h"
#include "shell/PageHost.h"

#include <QMainWindow>

#include <QScopeGuard>
#include <QTimer>

#include <memory>

namespace orders {

namespace {

// The detail screen's "Netsis'e Aktar" through the transfer engine; the
// number field takes back what the engine left in it, also on a failure.
// Answering "Evet" to the dispatch-note question opens order merging for the
// account the ERP order was booked to, with its open lines loaded.
NetsisAktarimSonucu detayAktar(shell::PageHost& window, NetsisAktarimIstegi& istek)
{
    shell::AppContext& ctx = window.context();
    erp::DetayIstegi detay;
    detay.siparisNo = istek.siparisNo;
    detay.belgeNo = istek.belgeNo;
    detay.seri = istek.seri;
    detay.tarih = istek.tarih;
    detay.basim = istek.basim;
    detay.plasiyerKodu = istek.plasiyerKodu;
    detay.cevap = istek.cevap;
    const auto geriYaz = qScopeGuard([&] { istek.belgeNo = detay.belgeNo; });
    erp::AktarimOrtami ortam = erp::aktarimOrtami(ctx);
    ortam.irsaliyeyeCevir = [&window](const erp::SiparisBasligi& b) {
        siparisBirlestirmeAc(window, b.kayitCarikodu.isEmpty() ? b.cariKodu : b.kayitCarikodu);
    };
    erp::SiparisAktarim aktarim(std::move(ortam));
    const erp::DetaySonuc sonuc = aktarim.netsiseAktar(detay);
    NetsisAktarimSonucu cevap;
    cevap.kapat = sonuc.kapat;
    cevap.belgeNoOdakla = sonuc.belgeNoOdakla;
    return cevap;
}

// The approval list's "Netsis'e Aktar ve Yazdır": the list's timer rests
// while the orders go, and the list is read again afterwards.
void topluAktar(shell::PageHost& window, SiparisOnaySayfasi& liste, const QVector<int>& siparisler)
{
    erp::AktarimOrtami ortam = erp::aktarimOrtami(window.context());
    QTimer* zamanlayici = window.timer("tmrSiparisOnay");
    // Only a timer that ran before the transfer runs again after it: a desk
    // user whose order alerts are off has none.
    auto calisiyordu = std::make_shared<bool>(false);
    ortam.listeZamanlayiciDurdur = [zamanlayici, calisiyordu] {
        if (!zamanlayici) return;
        *calisiyordu = *calisiyordu || zamanlayici->isActive();
        zamanlayici->stop();
    };
    ortam.listeZamanlayiciBaslat = [zamanlayici, calisiyordu] {
        if (zamanlayici && *calisiyordu) zamanlayici->start();
    };
    ortam.listeYenile = [&liste] { liste.yenile(); };
    erp::SiparisAktarim(std::move(ortam)).netsiseAktarVeYazdir(siparisler);
}

}  // namespace

void siparisSayfalariniYerlestir(shell::PageHost& window)
{
    if (window.hostWindow().findChild<SepetSayfasi*>())
        return;
    shell::AppContext& ctx = window.context();
    siparisEkleBagla(window);

    SepetSayfasi* sepet = SepetSayfasi::yerlestir(window);
    sepet->SiparisEkle = [&window](const QString& stokKodu, const QString& gonderimYeri) {
        siparisEkle(window, stokKodu, gonderimYeri);
    };
    sepet->ResimGoster = [&window](const QString& stokKodu, const QString& stokAdi) {
        catalogue::resimGoster(window, stokKodu, stokAdi);
    };
    sepet->MuadilGoster = [&window](const catalogue::MuadilIstegi& istek) { muadilGoster(window, istek); };
    SiparisGonderici* gonderici = siparisGonderBagla(window, *sepet);
    sepet->SiparisGonder = [gonderici] { gonderici->actHemenSiparis(); };

    SiparislerSayfasi* siparisler = SiparislerSayfasi::yerlestir(window);
    siparisler->SiparisSepeteEkle = [&ctx](int siparisNo) {
        // The page passes the current order only while its list has rows.
        siparisiSepeteKopyala(ctx, true, siparisNo);
    };

    SiparisOnaySayfasi* onay = SiparisOnaySayfasi::yerlestir(window);
    onay->NetsiseAktarVeYazdir = [&window, onay](const QVector<int>& secili) { topluAktar(window, *onay, secili); };
    onay->NetsiseAktar = [&window](NetsisAktarimIstegi& istek) { return detayAktar(window, istek); };
    onay->ModalIzleme = [&window](bool kurulu) { window.setModalHandlers(kurulu); };
}

}  // namespace orders
