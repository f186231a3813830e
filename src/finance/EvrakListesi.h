#pragma once

#include <QWidget>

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

namespace finance {

// "Beklemedeki Evrak Listesi" (tabEvrakListesi) of the finance page: the
// current customer's pending cheques and promissory notes. The due-today
// warning fills the same list with the documents due today, so the tab
// shows only those until "Getir" loads them all.
class EvrakListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    EvrakListesiSayfasi(shell::AppContext& ctx, QWidget* parent);

    // "Getir": every pending document of the current customer
    // ("EXEC ap_CekSenet :CARIKOD"), then the wait window goes.
    void btnEvrakGetirClick();
    // The due-today warning: when CekSenetBugunUyari is on, loads the
    // documents due today ("EXEC ap_CekSenet_BuGun :CARIKOD") and tells the
    // user when there are any.
    void CekSenetUyari();
    // The endorsement columns by the kind of user: the endorsement date for
    // salesmen, the endorsee for the order desk; customers see neither.
    void kolonlariAyarla();

    grid::DataGrid& grid() { return *m_grid; }
    const db::RowSetModel& model() const { return *m_model; }

private:
    void yukle(const QString& sql);

    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid;
    db::RowSetModel* m_model;
};

// The warning's text for the kind of the first document due today.
QString cekSenetUyariMetni(const QString& evrakTipi);

// Places "Beklemedeki Evrak Listesi" on the finance page (once; placing again
// finds the same one). The tab shows only when BEKLEMEVRAK_GORME allows it,
// settled whenever the finance page is shown.
EvrakListesiSayfasi* evrakListesiniYerlestir(shell::PageHost& host);

}  // namespace finance
