#pragma once

#include "platform/db/RowSet.h"

#include <QDialog>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
class RowSetModel;
}  // namespace db
namespace grid {
class DataGrid;
}

namespace catalogue {

// The search's complementary list for a group's member codes: a blank, then
// the codes in ERP letters, each in single quotes (a quote inside a code
// doubled), separated by commas, in parentheses: " ('A','B''C')".
QString tamamlayiciListesi(const QStringList& kodlar);

// The complementary groups of one product, as a small tool window over the
// main window. Choosing a group (double click or Enter on its row) hands its
// members to the search and closes the window; a group without members
// leaves the window open and changes nothing.
class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTamamlayiciUrun(db::Connection& company, QWidget* parent = nullptr);
    ~TfrmTamamlayiciUrun() override;

    // The product whose groups are listed.
    QString stok_kodu;
    // Runs the search with a complementary list; the search page's
    // tamamlayicilariAra.
    std::function<void(const QString& kodListesi)> Ara;

    // Lists the groups of stok_kodu; called before the window shows.
    void FormShow();
    // Chooses the group of a list row; answers whether the search ran.
    bool grupSec(int satir);

    grid::DataGrid* liste() const { return m_liste; }
    const db::RowSet& gruplar() const { return m_gruplar; }

private:
    db::Connection& m_company;
    grid::DataGrid* m_liste = nullptr;
    db::RowSetModel* m_model = nullptr;
    db::RowSet m_gruplar;
};

}  // namespace catalogue
