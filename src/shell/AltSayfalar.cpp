/*
 * Finds or creates, by object name, the tab control on a work-area page, its sub-pages and the
 * buttons on the sales-support "İşlemler" sub-page. Each function first looks for an existing
 * widget and creates one only when none is found, so repeated calls return the same widget.
 * islemDugmesi builds on altSayfa, which builds on altSayfaKontrolu, which starts from
 * PageHost::page.
 */
#include "shell/AltSayfalar.h"

#include "shell/PageHost.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

QTabWidget* altSayfaKontrolu(PageHost& window, const QString& anaSayfa, const QString& sayfaKontrolu)
{
    QWidget* tab = window.page(anaSayfa);
    // A host without a page of that name gives null, and that null passes up through altSayfa and
    // islemDugmesi.
    if (!tab)
        return nullptr;
    // findChild searches all descendants of the page, not only its direct children.
    auto* sayfalar = tab->findChild<QTabWidget*>(sayfaKontrolu);
    if (!sayfalar) {
        sayfalar = new QTabWidget(tab);
        sayfalar->setObjectName(sayfaKontrolu);
        // The page's own layout is reused when it has one; the margins are zeroed so the tab
        // control fills the page.
        QLayout* l = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(sayfalar);
    }
    return sayfalar;
}

QWidget* altSayfa(PageHost& window, const QString& anaSayfa, const QString& sayfaKontrolu, const QString& ad,
                  const QString& baslik)
{
    QTabWidget* sayfalar = altSayfaKontrolu(window, anaSayfa, sayfaKontrolu);
    if (!sayfalar)
        return nullptr;
    // A sub-page found by object name is returned as it is, and `baslik` is not applied to it.
    for (int i = 0; i < sayfalar->count(); ++i)
        if (sayfalar->widget(i)->objectName() == ad)
            return sayfalar->widget(i);
    auto* sayfa = new QWidget(sayfalar);
    sayfa->setObjectName(ad);
    sayfalar->addTab(sayfa, baslik);
    return sayfa;
}

QPushButton* islemDugmesi(PageHost& window, const QString& ad, const QString& baslik,
                          std::function<void()> tiklandi)
{
    QWidget* sayfa = altSayfa(window, QStringLiteral("tabSatisDestek"), QStringLiteral("pgcSatisDestek"),
                              QStringLiteral("tabIslemler"), QStringLiteral("İşlemler"));
    if (!sayfa)
        return nullptr;
    // An existing button keeps its caption and its handler; the `tiklandi` of a later call is not
    // connected.
    if (auto* mevcut = sayfa->findChild<QPushButton*>(ad))
        return mevcut;
    // Buttons fill a grid of four per row, left to right, top to bottom.
    auto* izgara = qobject_cast<QGridLayout*>(sayfa->layout());
    if (!izgara) {
        izgara = new QGridLayout(sayfa);
        izgara->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    auto* dugme = new QPushButton(baslik, sayfa);
    dugme->setObjectName(ad);
    dugme->setMinimumSize(200, 48);
    // The new button's index is the number of buttons on the page, itself included, minus one. For
    // example, the fifth button gets sira 4, which places it at row 1, column 0.
    const int sira = sayfa->findChildren<QPushButton*>().size() - 1;
    izgara->addWidget(dugme, sira / 4, sira % 4);
    // An empty function leaves the button without a click handler.
    if (tiklandi)
        QObject::connect(dugme, &QPushButton::clicked, dugme, [f = std::move(tiklandi)] { f(); });
    return dugme;
}

}  // namespace shell
