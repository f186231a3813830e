/*
 * Opens the supplier picker and places the OEM and catalogue pages into the host window.
 * tedarikciListesi runs the picker modally and copies the chosen brand into the search page's
 * cmbMarka. listeEkranlariniYerlestir points the search page's TedarikciListesi hook at it,
 * inserts an OemSayfasi into pgcAna after tabStokListesi, and puts a KatalogSayfasi into
 * tabKatalog. Each page is added only when one is not already there.
 */
#include "catalogue/ListeEkranlari.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/KatalogSayfasi.h"
#include "catalogue/OemSayfasi.h"
#include "catalogue/TfrmTedarikci.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"

#include <QComboBox>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

namespace catalogue {

QString tedarikciListesi(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.company || !ctx.company->isOpen())
        return QString();
    TfrmTedarikci form(*ctx.company, &window.hostWindow());
    form.FormShow();
    ctx.dialogs.exec(form);
    const QString marka = form.secilenMarka();
    // When the picker is cancelled or nothing is chosen, cmbMarka is left untouched.
    if (marka.isEmpty())
        return marka;
    if (AramaSayfasi* arama = AramaSayfasi::bul(window)) {
        if (auto* cmb = arama->findChild<QComboBox*>(QStringLiteral("cmbMarka"))) {
            // MatchFixedString compares without regard to case; a brand that is not in the list is
            // written as edit text instead.
            const int i = cmb->findText(marka, Qt::MatchFixedString);
            if (i >= 0)
                cmb->setCurrentIndex(i);
            else
                cmb->setEditText(marka);
        }
    }
    return marka;
}

void listeEkranlariniYerlestir(shell::PageHost& window)
{
    shell::PageHost* w = &window;
    shell::AppContext& ctx = window.context();
    if (AramaSayfasi* arama = AramaSayfasi::bul(window)) {
        // The chosen brand that tedarikciListesi returns is discarded here; its effect is only the
        // change to cmbMarka.
        arama->TedarikciListesi = [w] { tedarikciListesi(*w); };
        auto* pgcAna = arama->findChild<QTabWidget*>(QStringLiteral("pgcAna"));
        if (pgcAna && !pgcAna->findChild<OemSayfasi*>()) {
            auto* oem = new OemSayfasi(ctx, *arama, pgcAna);
            oem->setObjectName(QStringLiteral("tabOemNumaralari"));
            int yer = pgcAna->count();
            // The loop keeps the last match. For tabs [A, tabStokListesi, B], yer becomes 2, so
            // the OEM page lands between them; with no tabStokListesi it goes last.
            for (int i = 0; i < pgcAna->count(); ++i)
                if (pgcAna->widget(i)->objectName() == QLatin1String("tabStokListesi"))
                    yer = i + 1;
            pgcAna->insertTab(yer, oem, QStringLiteral("OEM Numaraları"));
        }
    }
    if (QWidget* tab = window.page(QStringLiteral("tabKatalog")); tab && !tab->findChild<KatalogSayfasi*>()) {
        auto* sayfa = new KatalogSayfasi(ctx, tab);
        sayfa->setObjectName(QStringLiteral("pnlKatalog"));
        // Reuses the tab's layout, or gives the tab a vertical one; margins of zero let the page
        // fill the tab.
        QLayout* l = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(sayfa);
    }
}

}  // namespace catalogue
