/*
 * Tests the shell's sub-page helpers against a minimal PageHost with two named pages. altSayfa
 * creates or finds a tab under a named page's tab control, and altSayfaKontrolu returns that
 * control. islemDugmesi places a button on the sales-support operations tab. Each helper must hand
 * back the existing widget when one is already there, and must return nullptr for a page the host
 * does not know.
 */
#include "shell/AltSayfalar.h"
#include "shell/PageHost.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// A host with two empty work-area pages and nothing else.
class IkiSayfaliPencere : public shell::PageHost {
public:
    IkiSayfaliPencere()
    {
        for (const char* ad : {"tabSatisDestek", "tabPlasiyer"}) {
            auto* p = new QWidget(&pencere);
            p->setObjectName(QString::fromLatin1(ad));
            sayfalar[p->objectName()] = p;
        }
    }
    // The helpers must not need these members. If they call them, the exception makes the test
    // fail.
    shell::AppContext& context() override { throw std::logic_error("not used"); }
    QMainWindow& hostWindow() override { return pencere; }
    // An unknown name returns nullptr, which is why the "tabYok" case below gets no page.
    QWidget* page(const QString& name) const override
    {
        auto it = sayfalar.find(name);
        return it == sayfalar.end() ? nullptr : it->second;
    }
    void showPage(QWidget*) override {}
    shell::TLayoutStore& layoutStore() override { throw std::logic_error("not used"); }
    int aktifDakika() const override { return 0; }
    QTimer* timer(const char*) const override { return nullptr; }
    void setModalHandlers(bool) override {}
    void bringToFront() override {}

    QMainWindow pencere;
    std::map<QString, QWidget*> sayfalar;
};

TEST(AltSayfalar, WhoeverComesFirstCreatesAndEveryoneElseFindsTheSamePages)
{
    IkiSayfaliPencere w;
    QWidget* bakiye = shell::altSayfa(w, "tabSatisDestek", "pgcSatisDestek", "tabBakiye", "Bakiye");
    QWidget* islemler = shell::altSayfa(w, "tabSatisDestek", "pgcSatisDestek", "tabIslemler", "İşlemler");
    ASSERT_NE(bakiye, nullptr);
    // Asking for tabBakiye again returns the same widget and keeps its first title, as tabText(0)
    // still reading "Bakiye" shows.
    EXPECT_EQ(shell::altSayfa(w, "tabSatisDestek", "pgcSatisDestek", "tabBakiye", "başka başlık"), bakiye);

    QTabWidget* pgc = shell::altSayfaKontrolu(w, "tabSatisDestek", "pgcSatisDestek");
    ASSERT_EQ(pgc->count(), 2);
    EXPECT_EQ(pgc->widget(1), islemler);
    EXPECT_EQ(pgc->tabText(0), "Bakiye");
    // Only one QTabWidget exists under the page, so repeated calls reuse the control rather than
    // stacking new ones.
    EXPECT_EQ(w.page("tabSatisDestek")->findChildren<QTabWidget*>().size(), 1);
    // Another page gets a page control of its own; an unknown page gets none.
    EXPECT_NE(shell::altSayfaKontrolu(w, "tabPlasiyer", "pgcPlasiyer"), pgc);
    EXPECT_EQ(shell::altSayfa(w, "tabYok", "pgcYok", "tabX", "X"), nullptr);
}

TEST(AltSayfalar, MaintenanceButtonsGatherOnTheSalesSupportOperationsPage)
{
    IkiSayfaliPencere w;
    int acilan = 0;
    const auto ac = [&acilan] { ++acilan; };
    QPushButton* muadil = shell::islemDugmesi(w, "btnMuadilTanim", "Muadil Ürün Tanımlama", ac);
    // An empty action must still produce a button.
    QPushButton* tamamlayici = shell::islemDugmesi(w, "btnTamamlayiciTanim", "Tamamlayıcı Ürün Tanımlama", {});
    ASSERT_NE(muadil, nullptr);
    // Placed again (a second first show): the same button, still one action per click.
    EXPECT_EQ(shell::islemDugmesi(w, "btnMuadilTanim", "x", ac), muadil);
    EXPECT_EQ(muadil->text(), "Muadil Ürün Tanımlama");
    muadil->click();
    EXPECT_EQ(acilan, 1);
    QWidget* islemler = w.page("tabSatisDestek")->findChild<QWidget*>("tabIslemler");
    ASSERT_NE(islemler, nullptr);
    // Both buttons go onto the tabIslemler sub-page under tabSatisDestek, and nothing else adds
    // buttons there.
    EXPECT_EQ(muadil->parentWidget(), islemler);
    EXPECT_EQ(tamamlayici->parentWidget(), islemler);
    EXPECT_EQ(islemler->findChildren<QPushButton*>().size(), 2);
}

}  // namespace
