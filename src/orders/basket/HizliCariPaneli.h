#pragma once

#include "platform/db/RowSet.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace grid {
class CardView;
class GridModel;
}  // namespace grid
namespace shell {
struct AppContext;
}

namespace orders {

// The salesman's quick customer list on the left of the basket page
// (pnlCari, setting SepetRehber_HizliCari): the customers the salesman may
// work for, with condition code, balance and overdue amount, narrowed by one
// of the filters "Sepet" (customers with basket lines), "Online" (customers
// logged in now) or "Ara" (code or name containing the search text);
// "Tümü" drops the filter. One card per customer; a double click makes the
// customer current.
class HizliCariPaneli : public QWidget {
    Q_OBJECT
public:
    enum class Filtre { Tumu, Sepet, Online, Ara };

    explicit HizliCariPaneli(shell::AppContext& context, QWidget* parent = nullptr);

    // CariListesiGetir: rebuilds the list with the current filter.
    void CariListesiGetir();
    void setFiltre(Filtre filtre);
    Filtre filtre() const { return m_filtre; }
    const db::RowSet& liste() const { return m_liste; }

    // The customer of a list row becomes the current one (MusteriYukle with
    // terminal 1), then its lock state is told ("B", "C").
    void cariSec(int satir);

private:
    shell::AppContext& m_ctx;
    Filtre m_filtre = Filtre::Tumu;
    QLineEdit* m_arama = nullptr;
    grid::CardView* m_kartlar = nullptr;
    grid::GridModel* m_gorunum = nullptr;
    db::RowSetModel* m_model = nullptr;
    db::RowSet m_liste;
};

}  // namespace orders
