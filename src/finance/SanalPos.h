#pragma once

// Card payments through the distributor's payment site ("Sanal Pos"): the
// POS page tabSanalPOS with its tabs "Sanal Pos Duyuru", "Sanal Pos İşlem"
// (tabPos), "Sanal Pos 2" (tabPos2) and "Pos Makbuzları" (tabPosMakbuz); the
// salesman's "Sanal POS Raporu"; the order desk's payment notice.
//
// The client never sees card data: a payment request is recorded with
// ap_OdemeIstekKaydet, and the payment site's page for its number opens in
// the embedded browser WebBrowserPos (or the system browser with PosExternal).

#include "platform/grid/GridColumn.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <vector>

class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace report {
class Report;
}
namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell
namespace web {
class Tarayici;
}

namespace finance {

// The page of the second payment site: SanalPOsUrl2 + "sanalpos3" with the
// query Tutar=0, SabitTutar=false, KullId, CariKod and SiparisNo=0; the user
// id and customer code are percent-encoded.
QUrl ikinciPosAdresi(const QString& sanalPOsUrl2, const QString& kullId, const QString& cariKod);

// The second payment site of the installation (tb_snlps_DigerOdemeSistemleri,
// system "TELEODEME", active): stores its URL as SanalPOsUrl2 and answers
// whether there is one. A failing look-up counts as none.
bool DigerSanalPos(shell::AppContext& ctx);

class SanalPosSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SanalPosSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~SanalPosSayfasi() override;

    // Puts the page on tabSanalPOS; placing again finds it.
    static SanalPosSayfasi* yerlestir(shell::PageHost& window);

    // The toolbar's "Sanal Pos": the receipts tab.
    void btnSanalPosClick();
    // "Sanal Pos İşlem" shown or "Sayfayı Yenile" pressed: unless order
    // placement marked the tab as handled (property "Tag" = 1, cleared here),
    // records a direct payment request and opens its page. Errors of the
    // request propagate and open nothing.
    void tabPosShow();
    // "Sanal Pos 2" shown or its "Sayfayı Yenile" pressed: loads the second
    // site's page; errors are swallowed.
    void tabPos2Show();
    // "Pos Makbuzları" shown: reloads the list and goes to its last row.
    void tabPosMakbuzShow();
    // Double click on the list and "Sanal Pos Makbuz": the receipt of the
    // current row, when the list has rows.
    void grdPosMakbuzViewDblClick();
    void mmPosMakbuzClick() { grdPosMakbuzViewDblClick(); }
    // The payment notice of the order desk: stops its timer, shows the newest
    // card payment ap_PosMessage answers, restarts the timer. Errors are
    // swallowed.
    void TimerPosTimer();

    // Makes "Sanal Pos 2" visible (the second site is active) or hides it.
    void ikinciSiteGorunur(bool gorunur);
    // The notice's timer (TimerPos of the main window).
    void setZamanlayici(QTimer* timer) { m_zamanlayici = timer; }

    web::Tarayici& tarayici() { return *m_tarayici; }
    web::Tarayici& tarayici2() { return *m_tarayici2; }
    QTabWidget& sekmeler() { return *m_sekmeler; }
    grid::DataGrid& makbuzlar() { return *m_grid; }
    QMenu& menu() { return *m_menu; }

    // --- Hooks.
    // Opens an address in the system's default browser (PosExternal);
    // QDesktopServices::openUrl by default.
    std::function<void(const QUrl&)> AdresAc;
    // Shows a receipt; the print preview by default.
    std::function<void(const report::Report&)> MakbuzGoster;
    // The notification sound; BildirimSesi::program() by default.
    std::function<void()> SesCal;
    // The desktop alert (message, count text); MasaustuUyari by default.
    std::function<void(const QString& mesaj, const QString& adet)> PopupMessage;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void sayfayiAc(const QUrl& adres);

    shell::AppContext& m_ctx;
    QTabWidget* m_sekmeler = nullptr;
    QWidget* m_tabDuyuru = nullptr;
    QWidget* m_tabPos = nullptr;
    QWidget* m_tabPos2 = nullptr;
    QWidget* m_tabMakbuz = nullptr;
    QLabel* m_duyuru = nullptr;
    QLabel* m_bekleyin = nullptr;
    web::Tarayici* m_tarayici = nullptr;
    web::Tarayici* m_tarayici2 = nullptr;
    QPushButton* m_yenile = nullptr;
    QPushButton* m_yenile2 = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    QPointer<QTimer> m_zamanlayici;
};

// "Sanal POS Raporu" (tabSanalPosRaporu of the salesman page): the card
// payments of the salesman's customers between two dates.
class SanalPosRaporu : public QWidget {
    Q_OBJECT
public:
    SanalPosRaporu(shell::AppContext& ctx, std::vector<grid::GridColumn> kolonlar, QWidget* parent = nullptr);

    // Puts the report on the salesman page; placing again finds it.
    static SanalPosRaporu* yerlestir(shell::PageHost& window, std::vector<grid::GridColumn> kolonlar);

    // "Getir": after a successful login only; the salesman code is the
    // logged-in user's CariPlasiyerKodu, NULL when it is empty.
    void btnPlsSanalPosClick();

    grid::DataGrid& grid() { return *m_grid; }
    QDateEdit& baslangic() { return *m_baslangic; }
    QDateEdit& bitis() { return *m_bitis; }

private:
    shell::AppContext& m_ctx;
    QDateEdit* m_baslangic = nullptr;
    QDateEdit* m_bitis = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
};

// Start-up step after login: the POS page and the salesman's report, the
// order placement's payment-page hook, the payment notice on TimerPos, and
// the second payment site (DigerSanalPos).
void sanalPosEkranlariniYerlestir(shell::PageHost& window, std::vector<grid::GridColumn> raporKolonlari);

}  // namespace finance
