#pragma once

#include "platform/db/RowSet.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMenu;
class QPushButton;
class QTimer;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
class PageHost;
}

namespace orders {

// "Takip Edilecek Stok Listesi" on the orders tab: the current customer's
// watch list (ap_TakipListesi), loaded each time the page shows after login.
// A double click opens the add-to-basket dialog for the row's product;
// "Satır Sil" takes the entry off the list after a confirmation.
class TakipListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    TakipListesiSayfasi(shell::PageHost& window, QWidget* parent = nullptr);

    void yukle();
    // "Satır Sil" on the current row.
    void satirSil();

    grid::DataGrid* grid() const { return m_grid; }
    const db::RowSet& satirlar() const { return m_rows; }
    QMenu* menu() const { return m_menu; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::PageHost& m_window;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    db::RowSet m_rows;
};

// "Takip Listesi Kontrol" on the salesman tab: "Yenile" lists the watch
// lists of the salesman's customers (ap_TakipListesiTum; every customer's
// when the user has no salesman code).
class TakipListesiKontrolSayfasi : public QWidget {
    Q_OBJECT
public:
    TakipListesiKontrolSayfasi(shell::PageHost& window, QWidget* parent = nullptr);

    void yenile();

    grid::DataGrid* grid() const { return m_grid; }
    const db::RowSet& satirlar() const { return m_rows; }
    QMenu* menu() const { return m_menu; }

private:
    shell::PageHost& m_window;
    QPushButton* m_yenile = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    db::RowSet m_rows;
};

// The watch-list check of the hourly timer (tmrTakipListesi) and of the
// toolbar's "Takip Listesi Denetle": the timer is off while it runs; the
// arrivals window shows when the current customer has any. A failed check
// is silent and leaves the timer off; a successful one switches it on again.
// When an hourly check finds arrivals while the program is not the active
// window, a desktop alert shows too; its click brings the window forward.
class TakipListesiDenetimi : public QObject {
    Q_OBJECT
public:
    TakipListesiDenetimi(shell::PageHost& window, QTimer* timer, QObject* parent = nullptr);

    // otomatik: the timer's tick (the alert may show). Answers whether the
    // check ran to its end.
    bool denetle(bool otomatik);

    QTimer* timer() const { return m_timer; }

private:
    shell::PageHost& m_window;
    QPointer<QTimer> m_timer;
};

// Places the two watch-list pages, connects "Takip Listesi Denetle" and
// starts the hourly check. Once logged in; placing again changes nothing.
void takipListesiniYerlestir(shell::PageHost& window);

}  // namespace orders
