#pragma once

#include "platform/db/RowSet.h"
#include "platform/db/Types.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVector>

#include <functional>
#include <optional>

class QWidget;

namespace db {
class Connection;
class Query;
class StoredProc;
}  // namespace db

namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace orders {

class SepetBaglami;

// Branch code of a shipping place: its value is the branch code followed by
// the warehouse code (the tag), so the branch is what precedes the tag's
// digits. A value that does not end with the tag gives its first character.
QString subeKoduOf(const QString& sevkiyatYeriDegeri, int depoKodu);

// "Sipariş Gönder" (actHemenSiparis): turns the ticked rows of the basket
// scope into an order through ap_SiparisKaydetDepo, after the customer's
// rights, limits and locks were checked and the shipping details asked; or,
// when the database says the order must be paid first, records a payment
// request and sends the user to the payment site.
//
// What belongs to other screens is reached through the hooks; an unset hook
// does nothing unless noted.
class SiparisGonderici : public QObject {
    Q_OBJECT
public:
    // The basket is reached only through `sepet`, which must outlive this
    // object. `pencere` is the parent of the order-information dialog.
    SiparisGonderici(shell::AppContext& context, SepetBaglami& sepet, QWidget* pencere = nullptr);
    ~SiparisGonderici() override;

    void actHemenSiparis();

    // --- Hooks.

    // A read another screen makes before the payment decision; it goes to
    // the server in one batch with the decision's.
    struct OnOkuma {
        QString komut;  // one statement
        std::function<void(db::Query&)> bagla;
        std::function<void(const db::RowSet&)> sonuc;  // what the screen does with its rows
    };
    // The overdue-debt warning, shown before the lock checks when it applies
    // (it never stops the order): its read, nothing when the installation
    // has the warning off.
    std::function<std::optional<OnOkuma>()> VadeUyarisi;
    // Brings the virtual POS page forward on its payment tab, marked as
    // handled so that showing it does not record a request of its own, and
    // presses the toolbar's "Sanal Pos" button.
    std::function<void()> SanalPosaGec;
    // Loads the payment page into the POS tab's embedded browser (PosExternal
    // off). Unset: the page opens through AdresAc.
    std::function<void(const QUrl&)> PosSayfasiYukle;
    // Opens an address in the system's default browser. siparisGonderBagla
    // sets it to QDesktopServices::openUrl.
    std::function<void(const QUrl&)> AdresAc;

private:
    // Runs the read with the payment decision's in one trip and hands its
    // rows on; answers the decision's rows. A server that answers the batch
    // otherwise gets the read alone, and no decision is answered.
    std::optional<db::RowSet> onOkumaylaOdemeKarari(const OnOkuma& okuma, bool nakliye);
    // The prepayment path: POS page, payment request, message, payment page.
    void odemeyeYonlendir(double tutar, bool nakliye);
    // ap_SiparisKaydetDepo with its parameters as the database describes them.
    void siparisKaydet(bool nakliye, const QString& sevkTipi, const QString& sevkFirma);

    // What shows afterwards whether an order was saved when the connection
    // dropped during the call: the ticked basket lines of the scope and the
    // last order of this customer and terminal, both read before sending.
    struct GonderimOncesi {
        QVector<int> isaretliSatirlar;
        int sonSiparisNo = 0;
    };
    GonderimOncesi gonderimOncesi(db::Connection& baglanti) const;
    // The newest order of this customer and terminal above `sonrasi`; 0 when none.
    int sonSiparisNo(int sonrasi) const;
    // The connection dropped while the order was being saved: reconnect,
    // work out whether the order was saved and tell the user which. Saved
    // means the ticked lines left the basket and a new order of this
    // customer and terminal exists; only an unsaved order may be sent again.
    void baglantiKoptu(const GonderimOncesi& once);
    bool yenidenBaglan();
    // The order procedure's parameter list as the database declares it. It
    // cannot change while the user is logged in, so it is asked once per
    // login (the login's id tells a new one) and kept: by the data module,
    // which reads it in the background after login, or here.
    QVector<db::ParamDesc> siparisParametreleri(db::Connection& baglanti);

    shell::AppContext& m_ctx;
    SepetBaglami& m_sepet;
    QWidget* m_pencere;
    QVector<db::ParamDesc> m_parametreler;
    int m_parametreGirisi = -1;  // the login the kept list belongs to; -1: none kept
};

// Makes the order placement of the main window for the basket page's face
// `sepet` (which must live as long as the window). The object is a child of
// the window; its browser hook opens the system browser and the POS hook
// brings tabSanalPOS forward (tab tabPos current, its "Tag" property set to
// 1) and presses btnSanalPos. The caller connects the basket's button:
//     page->SiparisGonder = [g = siparisGonderBagla(window, sepet)] { g->actHemenSiparis(); };
SiparisGonderici* siparisGonderBagla(shell::PageHost& window, SepetBaglami& sepet);

}  // namespace orders
