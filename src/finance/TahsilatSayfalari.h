#pragma once

// The salesman page's collection tabs: "Tahsilat Listesi" (tabTahsil), the
// visits of a date range with the amounts collected, from which the
// "Ziyaret / Tahsilat Formu" opens; and "Tahsilat ve İade Analizi"
// (tabTahsilatIadeAnaliz), the collections and returns by kind as a share of
// the sales over a range of months.

#include "platform/db/RowSet.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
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

namespace finance {

// The caption a kind code of the analysis is shown by; the code itself
// when it is not one of the six.
QString islemBasligi(const QString& islem);

// A date box that may be empty (it starts so) with a "Bugün" button beside it.
class TarihKutusu : public QWidget {
    Q_OBJECT
public:
    TarihKutusu(const QString& ad, QWidget* parent = nullptr);
    // An invalid date when empty.
    QDate tarih() const;
    void setTarih(const QDate& tarih);
    QDateEdit& kutu() { return *m_kutu; }

private:
    QDateEdit* m_kutu;
};

class TahsilatListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TahsilatListesiSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~TahsilatListesiSayfasi() override;

    // Puts the list on tabPlasiyer (sub-page tabTahsil of pgcPlasiyer);
    // placing again finds it.
    static TahsilatListesiSayfasi* yerlestir(shell::PageHost& window);

    // "Getir": the visits of the logged-in user's salesman code (NULL when
    // it is empty) between the two days (an empty box: no bound).
    void btnTahsilatGetirClick();
    // "Tahsilat Kaydet": the form for the current customer and today.
    void btnTahsilatKayitClick();
    // Double click on a row: the form for the row's customer and day.
    void grdUListesiViewDblClick();

    // Opens the form; tahsilatFormuAc by default.
    std::function<void(const QString& cariKod, const QString& cariIsim, const QDate& tarih)> FormAc;

    const db::RowSet& satirlar() const;
    grid::DataGrid& grid() { return *m_grid; }
    QMenu& menu() { return *m_menu; }
    TarihKutusu& baslangic() { return *m_bas; }
    TarihKutusu& bitis() { return *m_bit; }

private:
    shell::AppContext& m_ctx;
    TarihKutusu* m_bas = nullptr;
    TarihKutusu* m_bit = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
};

class TahsilatAnaliziSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TahsilatAnaliziSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~TahsilatAnaliziSayfasi() override;

    // Puts the analysis on tabPlasiyer (sub-page tabTahsilatIadeAnaliz).
    static TahsilatAnaliziSayfasi* yerlestir(shell::PageHost& window);

    // "Getir": the analysis over the two chosen months.
    void btnTahsilatAnaliziClick();

    const db::RowSet& satirlar() const;
    grid::DataGrid& grid() { return *m_grid; }
    QComboBox& baslangic() { return *m_bas; }
    QComboBox& bitis() { return *m_bit; }

private:
    shell::AppContext& m_ctx;
    QComboBox* m_bas = nullptr;
    QComboBox* m_bit = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
};

// Places both tabs on the salesman page.
void tahsilatEkranlariniYerlestir(shell::PageHost& window);

}  // namespace finance
