#pragma once

#include "shell/PageHost.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace catalogue {
class AramaSayfasi;
}

namespace shell {

struct AppContext;
class TFormArkaplan;
class TLayoutStore;
class ModalWatcher;

// Running time of the status bar: whole minutes, hours x 60 + minutes.
int TimeToMinute(qint64 seconds);
// "hh:nn:ss"; hours go past 24 rather than wrapping.
QString runningTimeText(qint64 seconds);

// The main window: a frame of toolbars, status bar and the page control
// pgcWorkArea, one page per function. Each page's content is its own widget
// class in its subsystem folder; the frame only switches pages, runs the
// creation, first-show and closing sequences and holds the timers.
class TfrmListeMain : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    // Creation (FormCreate) runs here. The settings object is created unless
    // the context already holds one.
    explicit TfrmListeMain(AppContext& context, QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    // --- What the pages see (PageHost) ---
    AppContext& context() override { return m_ctx; }
    QMainWindow& hostWindow() override { return *this; }

    // --- Events ---
    // True when the window may close; asks the questions and logs out.
    bool FormCloseQuery();
    // Stops the timers, closes the company connection, saves the layout,
    // ends every modal window still open and frees the settings object (when
    // a modal window was open, only once the run is over: the code that
    // opened it still runs on its way out). Runs once; emits runEnded().
    void ProgramClose();
    // True once ProgramClose ran: the run is over and the window never
    // comes back.
    bool isRunEnded() const { return m_closed; }
    void ActivePrg();
    void DeactivePrg();
    void ModalBegin(QWidget* dialog);
    void ModalEnd();
    // Removes (false) and installs again (true) the modal begin/end handlers.
    void setModalHandlers(bool installed) override;
    void tmrAktifTimer();

    // A refused second copy asked for this window: restore it when minimised
    // and bring it to the front.
    void bringToFront() override;

    // --- Work area ---
    QTabWidget* workArea() const { return m_pages; }
    QWidget* page(const QString& name) const override;
    // The search page on tabArama; it moves in with the first show.
    catalogue::AramaSayfasi* arama() const { return m_arama; }
    // Brings a page forward and presses its toolbar button.
    void showPage(QWidget* page) override;

    // Shows or hides a tool button (settings and the user's type decide
    // about Kampanya, Repxpert, Plasiyer, Satış Destek and İade).
    void setButtonVisible(const QString& name, bool visible);
    bool isButtonVisible(const QString& name) const;

    // A timer of the timer table, by name.
    QTimer* timer(const char* name) const override;
    TLayoutStore& layoutStore() override { return *m_layout; }
    TFormArkaplan& arkaplan() { return *m_arkaplan; }
    // The status bar's panels 0 to 4 (customer code, name, terminal, ...)
    // and 5, the program note of the settings table (PRG_BILGI).
    QLabel* statusPanel(int index) const;
    static constexpr int kStatusPanels = 6;
    // The status bar's note on which databases are open.
    void showDatabases(const QString& text, const QString& detail = QString());

    // Active running time so far.
    qint64 aktifSaniye() const { return m_aktifSaniye; }
    int aktifDakika() const override { return TimeToMinute(m_aktifSaniye); }

    static const QString kSepetSorusu;
    static const QString kCikisSorusu;

signals:
    // The main window closed for good: the program must end, also when this
    // happened before the event loop started (the first show) or inside a
    // modal loop.
    void runEnded();

public:
    // ap_Logout for the logged-in user (also before an update ends the run).
    void logout();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildToolbars();
    void buildPages();
    void buildStatusBar();
    void buildTimers();

    void FormCreate();
    void FormShow();
    // The screens that fill the pages, as steps in their order.
    void ekranAdimlariniKur();
    // The next step not yet run; the one after it follows in the next event-loop turn.
    void sonrakiEkraniYerlestir();
    // Every step not yet run, at once.
    void ekranlariYerlestir();
    void FormClose();
    void GorunumUygula();
    void KabukYenile();
    bool basketHasLines() const;
    // Hides every modal dialog still shown, ending its loop; true when there was one.
    bool endModalWindows();
    void syncPageButtons();
    // Shows the current customer in the name bar and the status bar panels.
    void musteriGoster();

    AppContext& m_ctx;
    QTabWidget* m_pages = nullptr;
    QToolBar* m_tbrMain = nullptr;
    QToolBar* m_tbrAraclar = nullptr;
    QToolBar* m_tbrCari = nullptr;
    catalogue::AramaSayfasi* m_arama = nullptr;
    QLabel* m_musteriAdi = nullptr;
    QLabel* m_temsilciAdi = nullptr;
    QLabel* m_veritabani = nullptr;
    QLabel* m_aktifSure = nullptr;
    QLabel* m_panels[kStatusPanels] = {};
    std::vector<std::pair<QToolButton*, QWidget*>> m_pageButtons;
    std::unique_ptr<TLayoutStore> m_layout;
    std::unique_ptr<TFormArkaplan> m_arkaplan;
    ModalWatcher* m_modalWatcher = nullptr;
    qint64 m_aktifSaniye = 0;
    std::vector<std::function<void()>> m_yerlestirmeler;
    size_t m_yerlesen = 0;
    bool m_shown = false;
    bool m_closed = false;
};

}  // namespace shell
