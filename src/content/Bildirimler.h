#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

class QMenu;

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

namespace content {

// The two periodic message polls of the main window. tmrReklam asks
// ap_GetMessage for what is new at place "P" and records a first showing
// (INSERT); tmrReklam2 asks ap_GetMessage2 for what is due again and stamps
// the repeat (UPDATE). Each timer is off while its own window shows and runs
// again when the step ends, whatever happened; errors are swallowed, and
// nothing happens while nobody is logged in.
class ReklamYoklayici : public QObject {
    Q_OBJECT
public:
    explicit ReklamYoklayici(shell::PageHost& window);

    void tmrReklamTimer();
    void tmrReklam2Timer();

private:
    void yokla(const char* zamanlayici, bool tekrar);

    shell::PageHost& m_window;
};

// "Plasiyer Bildirim Ekranı": the salesmen's notices, read again each time
// the tab comes into view; the footer counts them.
class PlasiyerBildirimSayfasi : public QWidget {
    Q_OBJECT
public:
    PlasiyerBildirimSayfasi(shell::AppContext& ctx, QWidget* parent);

    void tabPlasiyerBildirimShow();
    grid::DataGrid& grid() { return *m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::AppContext& m_ctx;
    db::RowSetModel* m_model;
    grid::DataGrid* m_grid;
    QMenu* m_menu;
};

// The request window ("İstek Öneri Bildirimi"), shown modally and freed.
void btnIstekSikayetClick(shell::AppContext& ctx, QWidget* parent);
// The correction window ("Robot Kelime Kayıtları"), shown modally and freed.
void btnRobotClick(shell::AppContext& ctx, QWidget* parent);

// The end of the first showing: the message polls start, and the salesman's
// notice tab, the "İstek Öneri" tool button and the sales-support button
// "Robot Kelime Kayıtları" take their places. Placing again adds nothing.
void bildirimleriBaslat(shell::PageHost& window);

}  // namespace content
