// The product lists, the supplier picker, the OEM page and the catalogue
// page from the dealer's main window on the demo data.
#include "data/DataFixture.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/KatalogSayfasi.h"
#include "catalogue/OemSayfasi.h"
#include "catalogue/TfrmTedarikci.h"
#include "frame/TfrmListeMain.h"
#include "orders/UrunListeleri.h"
#include "platform/grid/CardView.h"
#include "platform/grid/DataGrid.h"
#include "support/SahteTarayici.h"
#include "support/TraceAssert.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Logs dealer 120 into the main window on the demo data, and each test then drives the window's
// pages.
class UrunListesiAkisi : public DataFixture {
protected:
    void girisYap(shell::TfrmListeMain& w)
    {
        // Sets up a Musteri workstation, then queues the login answer for dealer 120 with password
        // 1234 before the window is shown.
        workstation("Musteri", 1);
        dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
        w.resize(1400, 900);
        w.show();
        // By the time show returns, the queued answer has been used, and this confirms the login
        // was accepted.
        ASSERT_TRUE(ctx->GirisYapildi);
    }
};

TEST_F(UrunListesiAkisi, StockPageOpensOnTodaysArrivalsAndTheSalesmanPagesHoldTheirLists)
{
    // sahte records what katalogAc loads, which is checked at the end.
    testsupport::SahteTarayici sahte;
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    auto* pgcStok = w.findChild<QTabWidget*>(QStringLiteral("pgcStok"));
    ASSERT_NE(pgcStok, nullptr);
    QStringList sekmeler;
    for (int i = 0; i < pgcStok->count(); ++i) sekmeler << pgcStok->tabText(i);
    // pgcStok holds exactly these four tabs in this order, and it opens on today's arrivals.
    EXPECT_EQ(sekmeler, (QStringList{"Bugün Giren Ürünler", "En Çok Satan Ürünler", "Alınan Ürünler", "Marka Satış Analizi"}));
    EXPECT_EQ(pgcStok->currentWidget()->objectName(), QStringLiteral("tabBugunGiren"));
    // The other three lists sit elsewhere in the window and are found through urunListesi.
    EXPECT_NE(orders::urunListesi(w, orders::ListeTuru::HareketsizStok), nullptr);
    EXPECT_NE(orders::urunListesi(w, orders::ListeTuru::FiyatiDegisen), nullptr);
    EXPECT_NE(orders::urunListesi(w, orders::ListeTuru::KritikStok), nullptr);

    // "Stok" shows the page and fills the day's arrivals for the dealer.
    ctx->company->trace().clear();
    // Clicking Stok fetches the arrivals for 120, with both dates at today's midnight.
    w.findChild<QToolButton*>(QStringLiteral("btnStok"))->click();
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    EXPECT_TRUE(testsupport::wasSent(trace(), QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"),
                                     {{"CARIKOD", QStringLiteral("120")}, {"ILK", bugun}, {"SON", bugun}}));
    orders::UrunListesi* gelen = orders::urunListesi(w, orders::ListeTuru::BugunGiren);
    ASSERT_NE(gelen, nullptr);
    EXPECT_GT(gelen->grid()->model()->rowCount(), 0) << "the demo received goods today";
    // A dealer gets no export of the arrivals; the slow movers' menu has one.
    EXPECT_FALSE(gelen->excelAktar()->isVisible());

    // The catalogue page lists the demo's catalogues when it shows.
    w.findChild<QToolButton*>(QStringLiteral("btnKatalog"))->click();
    auto* katalog = w.findChild<catalogue::KatalogSayfasi*>();
    ASSERT_NE(katalog, nullptr);
    // The demo has three catalogues, and opening the first hands one load to sahte.
    EXPECT_EQ(katalog->kataloglar().rowCount(), 3);
    ASSERT_TRUE(katalog->katalogAc(0));
    EXPECT_EQ(sahte.yuklenen.size(), 1);
}

TEST_F(UrunListesiAkisi, BrandPickerFillsTheBrandAndSearchesAndTheOemPageFollowsTheRow)
{
    testsupport::SahteTarayici sahte;
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    catalogue::AramaSayfasi* arama = w.arama();
    auto* pgcAna = arama->findChild<QTabWidget*>(QStringLiteral("pgcAna"));
    // The search page has two tabs: the stock list and the OEM numbers.
    ASSERT_EQ(pgcAna->count(), 2);
    EXPECT_EQ(pgcAna->tabText(0), QStringLiteral("Stok Listesi"));
    EXPECT_EQ(pgcAna->tabText(1), QStringLiteral("OEM Numaraları"));

    // Without a result the OEM page stays empty and asks nothing.
    ctx->company->trace().clear();
    // Switching to the OEM tab with no current result row leaves the page empty and sends no OEM
    // query.
    pgcAna->setCurrentIndex(1);
    auto* oem = arama->findChild<catalogue::OemSayfasi*>();
    EXPECT_TRUE(oem->stokKodu().isEmpty());
    EXPECT_EQ(oem->grid()->model()->rowCount(), 0);
    EXPECT_EQ(sentCount(QStringLiteral("exec ap_GetStokOEM :STOKKODU")), 0);
    pgcAna->setCurrentIndex(0);

    // The brand label opens the picker; "k" jumps, a click chooses.
    QString odak;
    // Runs inside the picker's exec. It shows the form, types k to move the current card to the
    // first brand starting with K, records that brand, clicks the card and returns the dialog's
    // result.
    dialogs.answerExec([&](QDialog& d) {
        auto& form = static_cast<catalogue::TfrmTedarikci&>(d);
        form.show();
        QTest::keyClick(form.kartlar(), 'k');
        odak = form.odaktakiMarka();
        const QModelIndex i = form.kartlar()->currentIndex();
        QTest::mouseClick(form.kartlar()->viewport(), Qt::LeftButton, {}, form.kartlar()->visualRect(i).center());
        return form.result();
    });
    ctx->company->trace().clear();
    // Clicking lblMarka opens the picker, then puts the chosen brand into cmbMarka and runs the
    // search.
    QTest::mouseClick(arama->findChild<QLabel*>(QStringLiteral("lblMarka")), Qt::LeftButton);
    ASSERT_FALSE(odak.isEmpty());
    // k lands on the alphabetically first brand starting with K, which is what the SELECT MIN
    // query computes.
    EXPECT_EQ(odak, q(QStringLiteral("SELECT MIN(MARKA) AS M FROM tb_stoksabit WHERE MARKA LIKE 'K%'")).text(0, "M"));
    EXPECT_EQ(arama->findChild<QComboBox*>(QStringLiteral("cmbMarka"))->currentText(), odak);
    // findTraced gives the index of the search statement in the trace, and a negative value when
    // it was not sent.
    const int ara = testsupport::findTraced(
        trace(), QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                                ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
    ASSERT_GE(ara, 0) << "the search ran";
    // The MARKA parameter of that search carries the chosen brand.
    EXPECT_EQ(trace().entries()[ara].params[db::findParam(trace().entries()[ara].params, QStringLiteral("MARKA"))]
                  .value.toString(),
              odak);
    ASSERT_GT(arama->sonuc().rowCount(), 0);

    // A product with OEM numbers in the result: the page shows its code,
    // name and numbers.
    int satir = -1;
    // Walks the view rows, maps each to its sonuc() row with sourceRow, and stops at the first
    // product that has an OEM row.
    for (int r = 0; r < arama->grid()->model()->rowCount() && satir < 0; ++r) {
        const QString kod = arama->sonuc().text(arama->grid()->gridModel().sourceRow(r), "stok_kodu");
        if (!q(QStringLiteral("SELECT 1 FROM tb_stokoem WHERE stok_kodu = '%1'").arg(kod)).isEmpty())
            satir = r;
    }
    ASSERT_GE(satir, 0);
    // Selecting the row makes it the current row, which the OEM page follows once its tab is
    // shown.
    arama->grid()->setCurrentIndex(arama->grid()->model()->index(satir, 1));
    const QString kod = arama->grid()->currentRow().text(QStringLiteral("stok_kodu"));
    pgcAna->setCurrentIndex(1);
    EXPECT_EQ(oem->stokKodu(), kod);
    EXPECT_EQ(oem->stokAdi(), arama->grid()->currentRow().text(QStringLiteral("stok_adi")));
    const db::RowSet beklenen =
        q(QStringLiteral("SELECT OEM_KODU FROM tb_stokoem WHERE stok_kodu = '%1' ORDER BY INCKEYNO").arg(kod));
    ASSERT_EQ(oem->oemler().rowCount(), beklenen.rowCount());
    // The memo holds the first of the product's OEM codes in INCKEYNO order.
    EXPECT_EQ(oem->memo()->toPlainText(), beklenen.text(0, QStringLiteral("OEM_KODU")));

    // Enter on the numbers puts the result row's product into the basket.
    QStringList sepet;
    // SiparisEkle receives the code and the place it came from. Enter on the OEM grid sends the
    // search result's current product with "liste".
    arama->SiparisEkle = [&](const QString& k, const QString& yer) { sepet << k + QLatin1Char(':') + yer; };
    oem->grid()->setFocus();
    QTest::keyClick(oem->grid(), Qt::Key_Return);
    EXPECT_EQ(sepet, QStringList{kod + QStringLiteral(":liste")});
}

}  // namespace
