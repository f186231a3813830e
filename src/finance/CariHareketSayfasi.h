#pragma once

#include "platform/db/RowSet.h"

#include <QDate>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLineEdit;
class QMenu;
class QAction;
class QTabWidget;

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

// The "Cari Hareket" tab of the finance page: the current customer's account
// movements with their totals, the monthly debt above them, the statement
// printouts and the account-password gate in front of it all.
class CariHareketSayfasi : public QWidget {
    Q_OBJECT
public:
    CariHareketSayfasi(shell::PageHost& host, QWidget* parent);
    ~CariHareketSayfasi() override;

    // "Cari Hesap Getir": the statement and totals, then the monthly debt.
    void btnCariHesapClick();
    // Prints the statement of any customer ("Cari Hesap Yazdır" passes the
    // current one).
    void CariHareketYazdir(const QString& cariKod);
    void btnCariPrintClick();
    // "Önceki Sene ": last year's statement of the current customer.
    void btnOncekiSeneClick();
    // A double click on a statement cell.
    void grdCarihareketViewCellDblClick(int satir, const QString& sutun);
    // Empties the statement; the totals go to 0.
    void bosalt();

    // The gate: asks for the account password when it applies. Runs after
    // the tab was shown, once the events of showing it are done.
    void tabCariHareketShow();
    // Leaving the finance page (and "Finans" pressed) forgets the password.
    void tabFinansHide();
    bool sifreGecildi() const { return m_sifreGecildi; }

    // The e-document portal's address (the installation's [EBelge] Portal).
    void setEBelgePortali(const QString& adres) { m_portal = adres; }
    QString eBelgePortali() const { return m_portal; }

    // Opens a web page or a file; the program's hands it to the desktop.
    std::function<void(const QUrl&)> adresAc;
    // The invoice detail of an invoice movement (number, customer, date,
    // the customer name of the main window); unset: nothing opens.
    std::function<void(const QString& faturaNo, const QString& cariKod, const QDate& tarih, const QString& musteriAdi)>
        faturaDetayi;

    const db::RowSet& hareketler() const;
    grid::DataGrid& grid() { return *m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool sifreSorulur() const;
    void sifreSor();
    void onizle(const QString& cariKod, const db::RowSet& satirlar, double borc, double alacak, const QString& isim,
                const QString& adres, const QString& il, const QString& ilce, const QString& tel);
    void aylikBorcuGetir();
    void toplamlariGoster(double borc, double alacak);

    shell::PageHost& m_host;
    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid;
    db::RowSetModel* m_model;
    grid::DataGrid* m_aylikGrid;
    db::RowSetModel* m_aylikModel;
    QWidget* m_pnlAylikCari;
    QLineEdit* m_borc;
    QLineEdit* m_alacak;
    QLineEdit* m_bakiye;
    QGroupBox* m_grpBakiye;
    QMenu* m_menu;
    QString m_portal;
    bool m_sifreGecildi = false;
    bool m_sifreBekliyor = false;
    bool m_sifreAciliyor = false;
};

// Places the finance page's page control and its "Cari Hareket" tab (once;
// placing again finds the same tab), connects "Finans", the customer changes
// and the tab's visibility by the HAREKET_GORME permission.
CariHareketSayfasi* finansSayfasiniYerlestir(shell::PageHost& host);

}  // namespace finance
