#pragma once

#include "content/BannerYukleme.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QTimer;
class QWidget;

namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace content {

// Hint of every strip picture.
inline constexpr const char16_t* kBannerIpucu = u"Detaylar için çift tıklayınız..";

// A strip's picture: stretched to its box, with the hint; tells of double clicks.
class BannerResmi : public QLabel {
    Q_OBJECT
public:
    explicit BannerResmi(const QString& ad, QWidget* parent = nullptr);

signals:
    void ciftTiklandi();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A small arrow picture that acts on a click ("Geri", "İleri").
class BannerOku : public QLabel {
    Q_OBJECT
public:
    BannerOku(const QString& ad, bool ileri, QWidget* parent = nullptr);

signals:
    void tiklandi();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// One rotating strip: the rows of its last load, the current row, the tick
// counter and the timer that moves it. Loads run on a thread of their own;
// while one runs, the strip shows nothing and its timer is off, and the end
// handler hands the rows over here on the user-interface thread.
class BannerSeridi : public QObject {
    Q_OBJECT
public:
    // konum "L" or "R" for the banners, empty for the footer.
    BannerSeridi(QString konum, QTimer* timer, BannerResmi* resim, QObject* parent = nullptr);

    // Makes the (unopened) connection each load opens on its own thread.
    std::function<db::ConnectionPtr()> baglantiKaynagi;
    // The strip's repeat count: a field of the settings object.
    std::function<int&()> tekrar;
    // Shows an error of a tick ("Hata L: ..." and the like).
    std::function<void(const QString&)> hataGoster;

    // One tick of the timer: the first starts a load; later ones move to the
    // next row (back to the first after the last row stayed a second tick)
    // and start a new load once the counter reaches the repeat count.
    void tick();
    // Arrows: forward with the same wrap; back one row, staying on the first.
    void ileri();
    void geri();

    const QString& konum() const { return m_konum; }
    QTimer* timer() const { return m_timer; }
    BannerResmi* resim() const { return m_resim; }
    // Something was loaded (the table is open).
    bool acik() const { return m_acik; }
    bool yukleniyor() const { return m_yukleme != nullptr; }
    // The picture follows the table (false while a load runs).
    bool bagli() const { return m_bagli; }
    const BannerTablosu& tablo() const { return m_tablo; }
    int cariSatir() const { return m_satir; }
    bool sonda() const { return m_son; }
    // The current row; null without one or while the table is detached.
    const BannerSatiri* cari() const;
    int sayac() const { return m_sayac; }
    int yuklemeSayisi() const { return m_yuklemeSayisi; }
    // The failure text of the last load (empty when it went through).
    const QString& sonHata() const { return m_sonHata; }
    // The load running now, if any.
    TBannerThread* yukleme() const { return m_yukleme; }

signals:
    // A load was handed over and the timer runs again.
    void yuklendi();

private:
    void yuklemeBaslat();
    void yuklemeBitti(TBannerThread* thread);
    void ilkSatir();
    void goster();

    QString m_konum;
    QTimer* m_timer;
    BannerResmi* m_resim;
    BannerTablosu m_tablo;
    int m_satir = -1;
    bool m_son = true;  // past the end (or empty)
    bool m_acik = false;
    bool m_bagli = false;
    int m_sayac = 0;
    int m_yuklemeSayisi = 0;
    QString m_sonHata;
    QPointer<TBannerThread> m_yukleme;
};

// The search page's two banners (pnlBanner: "L" and "R" side by side, with
// their arrows) and the footer strip across the bottom of the main window
// (pnlFooter), with their timers, double clicks and "Footer Aç" (F11).
class BannerEkrani : public QObject {
    Q_OBJECT
public:
    // Builds the strips into the window: the banners at the right of the
    // search panel, the footer under the work area; binds the three timers
    // and actFooter. Answers null when the search page is not there yet.
    static BannerEkrani* yerlestir(shell::PageHost& window);
    static BannerEkrani* bul(QObject& window);

    BannerSeridi& sol() { return *m_sol; }
    BannerSeridi& sag() { return *m_sag; }
    BannerSeridi& alt() { return *m_alt; }
    QWidget* bannerPaneli() const { return m_bannerPaneli; }
    QWidget* footerPaneli() const { return m_footerPaneli; }

    // The operating system's "open" for web addresses; only http and https
    // addresses reach it.
    std::function<void(const QUrl&)> adresAc;

    void tmrBannerLeftTimer() { m_sol->tick(); }
    void tmrBannerRightTimer() { m_sag->tick(); }
    void tmrFooterTimer() { m_alt->tick(); }
    void imgLeftBannerDblClick() { ciftTik(*m_sol); }
    void imgRightBannerDblClick() { ciftTik(*m_sag); }
    void imgFooterDblClick() { ciftTik(*m_alt); }
    void btnNextClick();
    void btnPriorClick();
    void btnFooterNextClick();
    void btnFooterPriorClick();
    void actFooterExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BannerEkrani(shell::PageHost& window, QObject* parent);
    void ciftTik(BannerSeridi& seridi);
    void aramaKutulariniBosalt();
    void oklariYerlestir();

    shell::PageHost& m_window;
    shell::AppContext& m_ctx;
    QWidget* m_bannerPaneli = nullptr;
    QWidget* m_footerPaneli = nullptr;
    BannerResmi* m_footerResmi = nullptr;
    BannerOku* m_geri = nullptr;
    BannerOku* m_ileri = nullptr;
    BannerOku* m_footerGeri = nullptr;
    BannerOku* m_footerIleri = nullptr;
    BannerSeridi* m_sol = nullptr;
    BannerSeridi* m_sag = nullptr;
    BannerSeridi* m_alt = nullptr;
};

}  // namespace content
