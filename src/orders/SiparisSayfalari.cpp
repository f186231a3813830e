#include "orders/SiparisSayfalari.h"

#include "orders/SepetSayfasi.h"
#include "orders/SiparisEkle.h"
#include "orders/SiparisGonder.h"
#include "shell/TfrmListeMain.h"

namespace orders {

void siparisSayfalariniYerlestir(shell::TfrmListeMain& window)
{
    if (window.findChild<SepetSayfasi*>())
        return;
    siparisEkleBagla(window);

    SepetSayfasi* sepet = SepetSayfasi::yerlestir(window);
    sepet->SiparisEkle = [&window](const QString& stokKodu, const QString& gonderimYeri) {
        siparisEkle(window, stokKodu, gonderimYeri);
    };
    SiparisGonderici* gonderici = siparisGonderBagla(window, *sepet);
    sepet->SiparisGonder = [gonderici] { gonderici->actHemenSiparis(); };
}

}  // namespace orders
