#pragma once

// The region aging list "Bölge Yaşlandırma Listesi" (tabBolgeYaslandirma of
// the salesman page): the salesman's customers with their balances split
// into six age buckets, loaded by "Yenile" only.

#include <QWidget>

#include <functional>

class QMenu;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
class GridNavigator;
}  // namespace grid
namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace finance {

class BolgeYaslandirmaSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit BolgeYaslandirmaSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~BolgeYaslandirmaSayfasi() override;

    // Puts the list on tabPlasiyer (sub-page tabBolgeYaslandirma of its page
    // control pgcPlasiyer); placing again finds it.
    static BolgeYaslandirmaSayfasi* yerlestir(shell::PageHost& window);

    // "Yenile": after a successful login only, runs the list for the
    // logged-in user's salesman code (NULL when it is empty).
    void btnYaslandirmaYenileClick();

    // "Cari Hareket Göster": the statement printout of the selected row's
    // customer. Unset: the menu item is disabled.
    std::function<void(const QString& cariKod)> CariHareketYazdir;
    // "Yaşlandırma Göster": the printable aging (YaslandirmaRaporu by default).
    std::function<void(const QString& cariKod)> YaslandirmaGoster;

    // The selected row's CARI_KOD; empty without one.
    QString seciliCari() const;
    grid::DataGrid& grid() { return *m_grid; }
    QMenu& menu() { return *m_menu; }

private:
    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    grid::GridNavigator* m_gezgin = nullptr;
    QMenu* m_menu = nullptr;
};

}  // namespace finance
