#pragma once

#include "platform/db/RowSet.h"

#include <QWidget>

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}
namespace web {
class Tarayici;
}

namespace catalogue {

// The "Kataloglar" page: the list "Katalog Adresleri" beside an embedded
// browser. Showing the page reads the list; a double click on a catalogue
// opens its address in the browser, when it is an http:// or https://
// address ("Geçersiz katalog adresi." otherwise).
class KatalogSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit KatalogSayfasi(shell::AppContext& context, QWidget* parent = nullptr);
    ~KatalogSayfasi() override;

    // Reads the catalogues (EXEC ap_KatalogListesi).
    void listeyiYukle();
    // Opens the catalogue of a source row; answers whether the browser was
    // asked to load it.
    bool katalogAc(int satir);

    const db::RowSet& kataloglar() const { return m_kataloglar; }
    grid::DataGrid* grid() const { return m_grid; }
    web::Tarayici* tarayici() const { return m_tarayici; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    web::Tarayici* m_tarayici = nullptr;
    db::RowSet m_kataloglar;
};

}  // namespace catalogue
