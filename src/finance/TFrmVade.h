#pragma once

#include "finance/VadeHesabi.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}

namespace finance {

// "Vade Tarihi Hesaplama": the average due-date calculator. The user enters
// payments (due date, amount); leaving the amount box adds the row and the
// grid keeps, row by row, the running total, the weighted average of days
// from the base date and the average due date ("Adat Tarihi"). Enter moves
// on like Tab. The rows live for one showing of the window.
class TFrmVade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVade(QWidget* parent = nullptr);

    const VadeHesabi& hesap() const { return m_hesap; }
    grid::DataGrid& grid() { return *m_grid; }

    void FormShow();
    // Adds the entered payment (amount above 0) and resets the entry.
    void numTutarExit();
    // "Satır Sil": removes the focused row; the rest are recomputed.
    void SatrSil1Click();
    // "Baz Tarih Değiştir": opens the base date for one change.
    void btnAdatDegistirClick();
    // Leaving "Baz Tarihi": after "Baz Tarih Değiştir", recompute every row.
    void dtBAZExit();
    // "Temizle".
    void cxButton1Click();
    // "Kapat".
    void cxButton2Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The table and the three summary boxes from the calculator.
    void qryVadeYenile(int odak);
    void ozetGoster();
    void girisiSifirla();
    double tutar() const;

    VadeHesabi m_hesap;
    bool m_bazDegisiyor = false;
    QDateEdit* m_baz;
    QDateEdit* m_vade;
    QLineEdit* m_tutar;
    grid::DataGrid* m_grid;
    db::RowSetModel* m_model;
    QMenu* m_menu;
    QLineEdit* m_ortGun;
    QLineEdit* m_ortVade;
    QLineEdit* m_toplam;
};

}  // namespace finance
