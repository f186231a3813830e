#pragma once

#include <QString>

#include <functional>

class QMainWindow;
class QTimer;
class QWidget;

namespace shell {

struct AppContext;
class TLayoutStore;

// What a page needs from the window that hosts it. The main window implements
// it and hands it to each page when it places the page; a page never sees the
// main window's own class.
class PageHost {
public:
    virtual ~PageHost() = default;

    // The long-lived objects of the run.
    virtual AppContext& context() = 0;
    // The window as a widget: the parent of dialogs and the owner of the
    // actions and controls a page looks up by name.
    virtual QMainWindow& hostWindow() = 0;
    // A page of the work area by object name (tabArama, tabSepet, ...).
    virtual QWidget* page(const QString& name) const = 0;
    // Brings a page forward and presses its toolbar button.
    virtual void showPage(QWidget* page) = 0;
    // The user's column widths and desk switches.
    virtual TLayoutStore& layoutStore() = 0;
    // Whole minutes the program has been active so far.
    virtual int aktifDakika() const = 0;
    // A timer of the timer table, by name.
    virtual QTimer* timer(const char* name) const = 0;
    // Removes (false) and installs again (true) the modal begin/end handlers.
    virtual void setModalHandlers(bool installed) = 0;
    // Restores the window when minimised and brings it to the front.
    virtual void bringToFront() = 0;

    // Whether the basket holds lines; the basket page sets this. Any exception
    // it throws counts as an empty basket.
    std::function<bool()> SepetDoluMu;
    // Run after btnFinans brought the finance page forward: the finance page
    // puts its own page control back on "Cari Hareket" (or "Banka Hesapları"
    // when the account tab is hidden).
    std::function<void()> FinansSayfasiniSifirla;
    // Empties the account statement (the customer choice runs it whether
    // or not a customer was chosen); the finance page sets it.
    std::function<void()> CariHareketiBosalt;
};

}  // namespace shell
