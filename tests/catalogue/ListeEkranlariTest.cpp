// The supplier picker and the catalogue page on a handful of known products.
#include "catalogue/KatalogSayfasi.h"
#include "catalogue/TfrmTedarikci.h"

#include "data/ProgramUser.h"
#include "orders/UrunListesiVerisi.h"
#include "platform/db/Query.h"
#include "platform/grid/CardView.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "support/ScriptedDialogs.h"
#include "support/SahteTarayici.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The database starts empty and urunListesiVerisi fills it, so the brands seen below are the ones
// it inserts; conn is kept so tests can clear and read its trace.
class ListeEkranlari : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = db.company();
        testsupport::urunListesiVerisi(*conn);
    }
    testsupport::TestDatabase db{testsupport::TestDatabase::Content::Empty};
    std::shared_ptr<db::Connection> conn;
};

TEST_F(ListeEkranlari, PickerShowsNoBlankBrandAndJumpsByTheFirstLetter)
{
    catalogue::TfrmTedarikci form(*conn);
    // Cleared before FormShow so that wasSent sees the picker's own load query, which skips blank
    // and NULL brands and sorts the rest.
    conn->trace().clear();
    form.FormShow();
    EXPECT_TRUE(testsupport::wasSent(conn->trace(), QStringLiteral("SELECT MARKA FROM VW_LISTE where "
                                                                   "ISNULL(MARKA,'')<>'' GROUP BY MARKA order by MARKA")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tedarikçi Listesi"));
    EXPECT_EQ(form.size(), QSize(1207, 641));
    // Products with an empty or no brand give no card.
    QStringList kartlar;
    for (int r = 0; r < form.kartlar()->model()->rowCount(); ++r)
        kartlar << form.kartlar()->model()->index(r, 0).data().toString();
    EXPECT_EQ(kartlar, (QStringList{"ALFA", "BETA", "BORA"}));
    EXPECT_EQ(form.kartlar()->cardLayout().cardSize.width(), 120);

    // Keys typed one after another, each a jump of its own; a letter no
    // brand begins with leaves the focused card.
    const std::pair<char, const char*> tuslar[] = {
        {'b', "BETA"}, {'b', "BETA"}, {'z', "BETA"}, {'A', "ALFA"}, {'9', "ALFA"}, {'B', "BETA"},
    };
    form.show();
    // Worked trace: 'b' lands on BETA, the first brand starting with B, and a second 'b' stays
    // there rather than moving on to BORA; 'z' and '9' match nothing and keep the card; 'A' and
    // 'B' show that the jump ignores case.
    for (const auto& [tus, beklenen] : tuslar) {
        QTest::keyClick(form.kartlar(), tus);
        EXPECT_EQ(form.odaktakiMarka(), QLatin1String(beklenen)) << tus;
    }
    // A result of 0 means no key has closed the dialog.
    EXPECT_EQ(form.result(), 0) << "typing closes nothing";

    // A click on a card chooses it.
    const QModelIndex bora = form.kartlar()->model()->index(2, 0);
    // Index 2 is BORA in the sorted list; clicking the centre of its card selects it and accepts
    // the dialog.
    QTest::mouseClick(form.kartlar()->viewport(), Qt::LeftButton, {}, form.kartlar()->visualRect(bora).center());
    EXPECT_EQ(form.secilenMarka(), QStringLiteral("BORA"));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(ListeEkranlari, CataloguePageOpensOnlyWebAddresses)
{
    // sahte collects the URLs it is asked to load in yuklenen and counts created engines in
    // motorSayisi.
    testsupport::SahteTarayici sahte;
    db::Query(*conn, QStringLiteral("INSERT INTO tb_katalog (katalogisim, katalogadres, SIRA) VALUES "
                                    "('Fren', 'https://katalog.example.com/fren', 1), "
                                    "('Filtre', ' http://katalog.example.net/filtre ', 2), "
                                    "('Yerel', 'file:///C:/katalog/index.html', 3), "
                                    "('Betik', 'javascript:alert(1)', 4), "
                                    "('Adsiz', 'katalog.example.com', 5)"))
        .exec();
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    ctx.company = conn;
    ctx.GirisYapildi = true;
    catalogue::KatalogSayfasi sayfa(ctx);
    sayfa.resize(1000, 600);
    sayfa.show();  // showing the page reads the list
    ASSERT_EQ(sayfa.kataloglar().rowCount(), 5);
    EXPECT_FALSE(sayfa.grid()->isColumnVisible(QStringLiteral("katalogadres")));
    EXPECT_EQ(sahte.motorSayisi, 0) << "no engine before a catalogue is opened";

    // Row 1 must load with its surrounding spaces trimmed; the file:, javascript: and scheme-less
    // addresses load nothing and raise one Attention message each.
    const std::pair<int, const char*> durumlar[] = {
        {0, "https://katalog.example.com/fren"}, {1, "http://katalog.example.net/filtre"}, {2, ""}, {3, ""}, {4, ""},
    };
    for (const auto& [satir, adres] : durumlar) {
        SCOPED_TRACE(satir);
        sahte.yuklenen.clear();
        const size_t mesajlar = dialogs.messages().size();
        // The message count is taken before each double click, so each case checks for exactly one
        // new message or none.
        const QModelIndex hucre = sayfa.grid()->model()->index(satir, 0);
        QTest::mouseDClick(sayfa.grid()->viewport(), Qt::LeftButton, {}, sayfa.grid()->visualRect(hucre).center());
        // An empty expected address marks a row that must be refused.
        if (*adres) {
            EXPECT_EQ(sahte.yuklenen, QList<QUrl>{QUrl(QLatin1String(adres))});
            EXPECT_EQ(dialogs.messages().size(), mesajlar);
        } else {
            EXPECT_TRUE(sahte.yuklenen.isEmpty());
            ASSERT_EQ(dialogs.messages().size(), mesajlar + 1);
            EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Geçersiz katalog adresi."));
            EXPECT_EQ(dialogs.messages().back().kind, shell::MessageKind::Attention);
        }
    }
}

}  // namespace
