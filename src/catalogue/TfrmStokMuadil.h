#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QMenu;

namespace db {
class Connection;
class RowSetModel;
}  // namespace db
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace catalogue {

// Equivalence groups: stock cards with the same non-zero MUADILID replace
// each other. A new group takes one above the largest id in use; leaving a
// group sets the id to 0. Either runs for all the codes in one transaction,
// the new id read inside it under an update lock, so two staff making groups
// at once never share an id and a failure leaves no code changed.
int muadilYap(db::Connection& connection, const QStringList& stokKodlari);
void muadildenCikar(db::Connection& connection, const QStringList& stokKodlari);

// "Muadil Stok Tanımlama": staff find stock cards (quick text, brand,
// equivalence id), select rows and make them a group or take them out of
// theirs.
class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokMuadil(shell::AppContext& context, QWidget* parent = nullptr);
    ~TfrmStokMuadil() override;

    // The columns, the brand list and a first search with the empty filters.
    void FormShow();
    // "Bul": the maintenance search with the filters.
    void ara();
    // The menu items; each asks first and searches again afterwards.
    void seciliMuadilYap();
    void seciliMuadildenCikar();

    // The stock codes of the selected rows, in grid order.
    QStringList seciliKodlar() const;
    grid::DataGrid* grid() const { return m_grid; }
    QMenu* menu() const { return m_menu; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sutunlariKur();
    void sutunlariSigdir();

    shell::AppContext& m_ctx;
    QLineEdit* m_hizliArama = nullptr;
    QComboBox* m_marka = nullptr;
    QLineEdit* m_muadilId = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    bool m_gosterildi = false;
};

}  // namespace catalogue
