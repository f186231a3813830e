#pragma once

#include "shell/AppContext.h"
#include "shell/PageHost.h"

#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>

#include <initializer_list>
#include <map>
#include <stdexcept>

namespace testsupport {

// A main window as the screens placed on its pages see their host: the named
// pages in a stack, optionally the customer name bar, and a record of the
// pages brought forward.
class SayfaPenceresi : public shell::PageHost {
public:
    SayfaPenceresi(shell::AppContext& ctx, std::initializer_list<const char*> sayfaAdlari, bool musteriAdi = true)
        : m_ctx(ctx)
    {
        auto* merkez = new QWidget(&pencere);
        auto* l = new QVBoxLayout(merkez);
        if (musteriAdi) {
            auto* ad = new QLabel(QStringLiteral("AKYOL OTOMOTİV"), merkez);
            ad->setObjectName(QStringLiteral("pnlMusteriAdi"));
            l->addWidget(ad);
        }
        yigin = new QStackedWidget(merkez);
        l->addWidget(yigin);
        for (const char* n : sayfaAdlari) {
            auto* p = new QWidget(yigin);
            p->setObjectName(QString::fromLatin1(n));
            yigin->addWidget(p);
            sayfalar[p->objectName()] = p;
        }
        pencere.setCentralWidget(merkez);
        pencere.resize(1200, 700);
    }
    shell::AppContext& context() override { return m_ctx; }
    QMainWindow& hostWindow() override { return pencere; }
    QWidget* page(const QString& name) const override
    {
        auto it = sayfalar.find(name);
        return it == sayfalar.end() ? nullptr : it->second;
    }
    void showPage(QWidget* p) override
    {
        gosterilen << (p ? p->objectName() : QString());
        if (p) yigin->setCurrentWidget(p);
    }
    shell::TLayoutStore& layoutStore() override { throw std::logic_error("not used"); }
    int aktifDakika() const override { return 0; }
    QTimer* timer(const char*) const override { return nullptr; }
    void setModalHandlers(bool) override {}
    void bringToFront() override {}

    // "Finans" as the toolbar presses it: the page, then starting it over.
    void finans()
    {
        showPage(page(QStringLiteral("tabFinans")));
        if (FinansSayfasiniSifirla) FinansSayfasiniSifirla();
    }

    QMainWindow pencere;
    QStackedWidget* yigin;
    std::map<QString, QWidget*> sayfalar;
    QStringList gosterilen;

private:
    shell::AppContext& m_ctx;
};

}  // namespace testsupport
