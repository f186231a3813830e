#pragma once

#include <QString>

#include <functional>

class QPushButton;
class QTabWidget;
class QWidget;

namespace shell {

class PageHost;

// The work-area pages that several screens fill (sales support, salesman,
// stock, finance) hold a page control of sub-pages. Whoever comes first
// creates the page control or a sub-page; everyone else finds it by name, so
// the order in which screens are placed does not matter.

// The page control `sayfaKontrolu` on the work-area page `anaSayfa`.
QTabWidget* altSayfaKontrolu(PageHost& window, const QString& anaSayfa, const QString& sayfaKontrolu);

// The sub-page `ad` (caption `baslik`) of that page control, appended when new.
QWidget* altSayfa(PageHost& window, const QString& anaSayfa, const QString& sayfaKontrolu, const QString& ad,
                  const QString& baslik);

// The sales-support page's "İşlemler" sub-page (tabIslemler): buttons that
// open the staff's maintenance forms. Returns the button with the object
// name; a new one gets the caption and runs `tiklandi` on each click (placing
// the screens again changes nothing).
QPushButton* islemDugmesi(PageHost& window, const QString& ad, const QString& baslik,
                          std::function<void()> tiklandi);

}  // namespace shell
