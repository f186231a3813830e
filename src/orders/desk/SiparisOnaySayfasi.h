#pragma once

#include "orders/desk/TFrmSiparisDetay.h"
#include "platform/db/RowSet.h"

#include <QSet>
#include <QVector>
#include <QWidget>

#include <functional>

class QCheckBox;
class QMenu;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace orders {

// The order desk's approval list "Sipariş Onay" (page tabSiparisOnay of the
// sales-support page): the orders waiting for the ERP, refreshed every
// minute by the main window's tmrSiparisOnay. While the list holds an order
// the user has not looked at, every refresh moves to the last row and
// announces it (sound "Ses", desktop alert "Mesaj" with the last row's
// customer and the row count) unless the program is active and this page is
// in front; looking at the list makes its orders seen. Locked
// orders ("Kilitliler Gelmesin" unticked) show their lock and cannot be
// opened; "Kilitle / Aç" locks and unlocks with a password.
class SiparisOnaySayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SiparisOnaySayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~SiparisOnaySayfasi() override;

    // Puts the page on tabSatisDestek (sub-page tabSiparisOnay "Sipariş
    // Onay" of its page control pgcSatisDestek), runs the refresh on
    // tmrSiparisOnay, keeps the three switches and the columns with the
    // window's stored layout, and lets the alert bring the page forward.
    static SiparisOnaySayfasi* yerlestir(shell::PageHost& window);

    // --- Hooks.

    // "Netsis'e Aktar ve Yazdır": the bulk transfer of the selected orders,
    // in selection order (the transfer asks, stops and restarts the refresh
    // timer and refreshes the list itself: see yenile()). Unset: the menu
    // item is disabled.
    std::function<void(const QVector<int>& siparisler)> NetsiseAktarVeYazdir;
    // Handed to every order detail screen opened from the list.
    std::function<NetsisAktarimSonucu(NetsisAktarimIstegi& istek)> NetsiseAktar;
    std::function<void(const QString& cariKodu)> YaslandirmaRaporu;
    // The notification sound; by default BildirimSesi::program().
    std::function<void()> SesCal;
    // The desktop alert (message, count); by default our own MasaustuUyari,
    // whose click runs SayfayiOneGetir.
    std::function<void(const QString& mesaj, const QString& adet)> PopupMessage;
    // Brings the main window, the sales-support page and this page forward
    // (yerlestir sets it).
    std::function<void()> SayfayiOneGetir;
    // Removes (false) and installs again (true) the application's modal
    // begin/end handlers while the order detail screen is open.
    std::function<void(bool kurulu)> ModalIzleme;

    // --- Operations.

    // The refresh of the timer and of "Yenile": reopens the list; errors are
    // ignored. Unseen orders are announced as described above.
    void tmrSiparisOnayTimer();
    // Reopens the list without announcing anything (after a lock, a retry,
    // a transfer); the orders it holds count as seen. Errors propagate.
    void yenile();
    // "Sipariş Aç" and a double click.
    void siparisAc();
    // "Kilitle / Aç".
    void kilitleAc();
    // "Hata  Göster": the stored transfer error of a failed order.
    void hataGoster();
    // "Netsis'e Aktar ve Yazdır".
    void netsiseAktarVeYazdir();
    // "Cari Kodu kopyala".
    void cariKoduKopyala();

    // --- State.

    grid::DataGrid* grid() const { return m_grid; }
    const db::RowSet& liste() const { return m_liste; }
    // The order numbers of the selected rows, in selection order.
    QVector<int> seciliSiparisler() const;
    // The current row's order number; 0 without one.
    int seciliSiparis() const;
    bool kilitlilerGelmesin() const;
    // Whether the user is looking at the list now (program active, page in front).
    bool bakiliyor() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kolonlariKur();
    void menuKur();
    void menuyuGuncelle();
    db::RowSet listeSorgusu() const;
    // Shows rows, keeping the current order; forgets seen orders that left.
    void goster(db::RowSet rows);
    // Every order the list holds now counts as seen.
    void hepsiGoruldu();
    bool gorulmemisVar() const;
    QString hucre(int kaynakSatir, const QString& kolon) const;
    int kaynakSatirOf(int siparisNo) const;

    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QPushButton* m_yenile = nullptr;
    QPushButton* m_ac = nullptr;
    QPushButton* m_kilit = nullptr;
    QCheckBox* m_ses = nullptr;
    QCheckBox* m_mesaj = nullptr;
    QCheckBox* m_kilitliler = nullptr;
    QMenu* m_menu = nullptr;
    db::RowSet m_liste;
    QSet<int> m_gorulen;  // listed orders the user has looked at
};

}  // namespace orders
