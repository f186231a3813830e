// The watch list from the main window on the demo data: the toolbar check,
// the hourly timer, the desktop alert and the two watch-list pages.
#include "data/DataFixture.h"

#include "catalogue/AramaSayfasi.h"
#include "frame/TfrmListeMain.h"
#include "orders/basket/SepetSayfasi.h"
#include "orders/desk/MasaustuUyari.h"
#include "orders/TakipListesiSayfalari.h"
#include "orders/TfrmTakipListesi.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridNavigator.h"
#include "shell/TimerTable.h"
#include "support/TraceAssert.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The confirmation shown after ticked watch-list products have gone into the basket; the tests
// compare it with the last recorded message character for character.
const QString kEklendi = QStringLiteral("Takip listesindeki ürünler sepete eklendi...");

// The helpers read dealer 120's watch list with q rather than from the pages, so each test checks
// both what the program wrote to the database and what its pages show.
class TakipListesiAkisi : public DataFixture {
protected:
    // Dealer 120 logged in on its main window.
    void girisYap(shell::TfrmListeMain& w)
    {
        // The login answer has to be queued before the window is built, because GirisYapildi is
        // checked straight after show; a failing ASSERT here ends only this helper, not the
        // calling test.
        w.resize(1400, 900);
        w.show();
        ASSERT_TRUE(ctx->GirisYapildi);
    }
    QStringList izlenenler()
    {
        QStringList out;
        // Sorted by STOK_KODU, so the list compares equal to a sorted expectation whatever order
        // the entries were written in.
        const db::RowSet r = q(QStringLiteral("SELECT STOK_KODU FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' "
                                              "ORDER BY STOK_KODU"));
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }
    QString gelen()
    {
        // Arrived means the product's vw_liste state is 1VAR or 2KRT.
        const db::RowSet r = q(QStringLiteral("SELECT t.STOK_KODU FROM tb_stoktakiplistesi t JOIN vw_liste v ON "
                                              "v.stok_kodu = t.STOK_KODU WHERE t.CARI_KODU = '120' AND "
                                              "v.stok_durum IN ('1VAR','2KRT')"));
        // An empty string comes back for no match and also for two or more, so the caller's
        // isEmpty check also fails if the demo has several arrivals.
        return r.rowCount() == 1 ? r.value(0, 0).toString() : QString();
    }
};

// Dealer 120 presses "Takip Listesi Denetle", ticks the arrived product and
// presses "Sepete Ekle": the basket has it, the other two stay watched.
TEST_F(TakipListesiAkisi, DealerMovesTheArrivedProductIntoTheBasket)
{
    workstation("Musteri", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    const QStringList once = izlenenler();
    // The first test expects 3 watched products, with 1 arrived: after the basket move 2 are left,
    // and after "Satır Sil" 1.
    ASSERT_EQ(once.size(), 3) << "the demo dealer watches three products";
    const QString kod = gelen();
    ASSERT_FALSE(kod.isEmpty()) << "one of them has arrived";

    QTimer* zaman = w.timer("tmrTakipListesi");
    ASSERT_NE(zaman, nullptr);
    EXPECT_TRUE(zaman->isActive());
    // 3600000 ms is one hour between automatic checks.
    EXPECT_EQ(zaman->interval(), 3600000);
    auto* dugme = w.findChild<QToolButton*>(QStringLiteral("btnTakipListesi"));
    ASSERT_TRUE(dugme->isEnabled());
    EXPECT_EQ(dugme->toolTip(), QStringLiteral("Takip Listesi Denetle"));

    bool zamanDurdu = false;
    dialogs.answerExec([&](QDialog& d) {
        zamanDurdu = !zaman->isActive();
        auto& pencere = static_cast<orders::TfrmTakipListesi&>(d);
        grid::DataGrid& g = *pencere.grid();
        // Only the one product found by gelen() should be listed; any other count rejects the
        // dialog so the test fails here and not later.
        if (g.model()->rowCount() != 1) {
            ADD_FAILURE() << "the arrived product only";
            return int(QDialog::Rejected);
        }
        const QModelIndex onay = g.model()->index(0, g.columnOf(QStringLiteral("onay")));
        // scrollTo comes before visualRect so the clicked point lies inside the viewport; the
        // click goes through the viewport as a user's tick would.
        g.scrollTo(onay);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(onay).center());
        d.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
        // d.result() is whatever "Sepete Ekle" set, and the scripted exec passes it back as exec's
        // return value.
        return d.result();
    });
    dugme->click();

    EXPECT_EQ(dialogs.executed().last(), QStringLiteral("frmTakipListesi"));
    EXPECT_TRUE(zamanDurdu);
    EXPECT_TRUE(zaman->isActive());
    EXPECT_EQ(dialogs.messageTexts().last(), kEklendi);
    // Expected remainder: the three watched codes minus the arrived one, e.g. {A, B, C} minus B
    // gives {A, C}, still sorted.
    QStringList kalan = once;
    kalan.removeAll(kod);
    EXPECT_EQ(izlenenler(), kalan);

    // The basket page shows the line; the watch-list page the other two.
    auto* sepet = w.findChild<orders::SepetSayfasi*>();
    w.showPage(w.page(QStringLiteral("tabSepet")));
    bool sepette = false;
    // |= keeps the flag true once any basket line carries the code.
    for (int i = 0; i < sepet->satirlar().rowCount(); ++i)
        sepette |= sepet->satirlar().text(i, QStringLiteral("stok_kodu")) == kod;
    EXPECT_TRUE(sepette);

    auto* liste = w.findChild<orders::TakipListesiSayfasi*>();
    ASSERT_NE(liste, nullptr);
    auto* siparis = w.page(QStringLiteral("tabSiparis"))->findChild<QTabWidget*>(QStringLiteral("pgcSiparis"));
    ASSERT_NE(siparis, nullptr);
    w.showPage(w.page(QStringLiteral("tabSiparis")));
    // The watch-list page lives inside a tab of pgcSiparis, so its parent widget is the one that
    // tab shows.
    siparis->setCurrentWidget(liste->parentWidget());
    EXPECT_EQ(siparis->tabText(siparis->currentIndex()), QStringLiteral("Takip Edilecek Stok Listesi"));
    QStringList sayfada;
    for (int i = 0; i < liste->satirlar().rowCount(); ++i)
        sayfada << liste->satirlar().text(i, QStringLiteral("STOK_KODU"));
    sayfada.sort();
    EXPECT_EQ(sayfada, kalan);
    // The page loads its rows through ap_TakipListesi bound to the dealer's code; the trace
    // records the statement with its parameters.
    EXPECT_TRUE(testsupport::wasSent(ctx->company->trace(), QStringLiteral("EXEC ap_TakipListesi :CARIKOD"),
                                     {{"CARIKOD", "120"}}));

    // A double click opens the add-to-basket dialog for the row's product.
    dialogs.allowUnusedAnswers();
    // Unused answers are allowed from here on; the rejected answer closes the add-to-basket dialog
    // without writing a basket line.
    dialogs.answerExec(int(QDialog::Rejected));
    // The signal is emitted directly with the row and column a double click would report.
    emit liste->grid()->rowActivated(0, QStringLiteral("STOK_KODU"));
    EXPECT_EQ(dialogs.executed().last(), QStringLiteral("frmSiparisEkle"));

    // "Satır Sil": "no" keeps the entry, "yes" deletes it and reloads.
    liste->grid()->setCurrentIndex(liste->grid()->model()->index(0, 0));
    // currentSourceRow maps the grid's visible row to the row in satirlar, which can differ when
    // the grid sorts.
    const QString silinen = liste->satirlar().text(liste->grid()->currentSourceRow(), QStringLiteral("STOK_KODU"));
    // The answers are used in order: the first trigger gets "no" and deletes nothing, the second
    // gets "yes".
    dialogs.answerConfirm(false).answerConfirm(true);
    QAction* sil = liste->menu()->findChild<QAction*>(QStringLiteral("mmSatirSil"));
    sil->trigger();
    EXPECT_EQ(izlenenler(), kalan);
    sil->trigger();
    kalan.removeAll(silinen);
    EXPECT_EQ(izlenenler(), kalan);
    // After the reload only the one remaining entry is shown.
    EXPECT_EQ(liste->satirlar().rowCount(), 1);
    EXPECT_EQ(dialogs.confirmations().last(), QStringLiteral("Satır silinecek eminmisiniz..."));
}

// "Takip Listesine Ekle" on the result grid's current row: the dialog shows
// the product's name from the result and writes the entry.
TEST_F(TakipListesiAkisi, ResultGridMenuPutsTheCurrentProductOnTheList)
{
    workstation("Musteri", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    catalogue::AramaSayfasi* arama = w.arama();
    // A product that is active and priced, so it can appear in the search result.
    const QString ad = q(QStringLiteral("SELECT Stok_adi FROM tb_stoksabit WHERE AKTIF = 'E' AND SATIS_FIAT1 > 0 "
                                        "ORDER BY stok_kodu LIMIT 1")).value(0, 0).toString();
    // Only the name's first word is searched, so several rows match.
    arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(ad.section(QLatin1Char(' '), 0, 0));
    arama->actBulExecute();
    grid::DataGrid* g = arama->grid();
    ASSERT_GT(g->model()->rowCount(), 1);
    // Row 1, not row 0, so the menu has to act on the current row rather than the first one.
    g->setCurrentIndex(g->model()->index(1, g->columnOf(QStringLiteral("stok_kodu"))));
    const int satir = g->currentSourceRow();
    const QString kod = arama->sonuc().text(satir, QStringLiteral("stok_kodu"));
    // Any existing entry for the code is removed first, so exactly one row afterwards proves the
    // dialog wrote it.
    db::Query(*ctx->company, QStringLiteral("DELETE FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' AND STOK_KODU = :S"))
        .bindText(QStringLiteral("S"), kod)
        .exec();

    QString gosterilen;
    dialogs.answerExec([&](QDialog& d) {
        gosterilen = d.findChild<QLineEdit*>(QStringLiteral("edtStokAdi"))->text();
        d.findChild<QSpinBox*>(QStringLiteral("edtMiktar"))->setValue(7);
        d.findChild<QPushButton*>(QStringLiteral("btnTakibeEkle"))->click();
        return d.result();
    });
    // The action lives in the result grid's popup menu pmArama; triggering it opens the scripted
    // dialog above.
    g->findChild<QMenu*>(QStringLiteral("pmArama"))->findChild<QAction*>(QStringLiteral("mmTakipListesineEkle"))->trigger();
    // The dialog's name field has to match the result row at the same source row.
    EXPECT_EQ(gosterilen, arama->sonuc().text(satir, QStringLiteral("stok_adi")));
    const db::RowSet r = q(QStringLiteral("SELECT MIKTAR FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' AND STOK_KODU = '%1'")
                               .arg(kod));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("MIKTAR")), 7);
}

TEST_F(TakipListesiAkisi, TimerIsOffWhileCheckingAndAfterAFailedHourlyCheck)
{
    workstation("Musteri", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    QTimer* zaman = w.timer("tmrTakipListesi");
    auto* denetim = w.findChild<orders::TakipListesiDenetimi*>();
    ASSERT_NE(denetim, nullptr);
    ASSERT_TRUE(zaman->isActive());

    // The hourly check while the program is in the background: the desktop
    // alert shows with the window; its click brings the main window forward.
    // The window's own activation, still queued, comes first: statements let
    // the event loop turn and would deliver it in the middle of the check.
    QCoreApplication::processEvents();
    // Marks the program as in the background, the state in which the hourly check raises the
    // desktop alert.
    ctx->applicationActive = false;
    // This answer closes the watch-list window the check opens.
    dialogs.answerExec(int(QDialog::Rejected));
    // denetle(true) stands for the timer's hourly call; true means the check ran and the timer was
    // switched on again.
    EXPECT_TRUE(denetim->denetle(true));
    EXPECT_TRUE(zaman->isActive());
    orders::MasaustuUyari* uyari = nullptr;
    // The alert is a top-level widget of its own; the last visible one found is taken.
    for (QWidget* p : QApplication::topLevelWidgets())
        if (auto* u = qobject_cast<orders::MasaustuUyari*>(p); u && u->isVisible())
            uyari = u;
    ASSERT_NE(uyari, nullptr);
    // The count in the title is the number of arrived products, 1 here.
    EXPECT_EQ(uyari->baslik(), QStringLiteral("Uyari (1)"));
    // Minimized first, so the restored state after tikla shows the click brought the window back.
    w.showMinimized();
    uyari->tikla();
    EXPECT_FALSE(w.isMinimized());

    // A failing hourly check is silent and leaves the timer off.
    const auto boz = [&](bool bozuk) {
        db::Query(*ctx->company, bozuk ? QStringLiteral("ALTER TABLE tb_stoktakiplistesi RENAME TO tb_takip_yedek")
                                       : QStringLiteral("ALTER TABLE tb_takip_yedek RENAME TO tb_stoktakiplistesi"))
            .exec();
    };
    boz(true);
    // The message count before the failing call; an unchanged count afterwards shows the failure
    // showed nothing.
    const size_t mesajlar = dialogs.messages().size();
    EXPECT_FALSE(denetim->denetle(true));
    EXPECT_FALSE(zaman->isActive());
    EXPECT_EQ(dialogs.messages().size(), mesajlar);
    // The toolbar check fails the same way while the fault lasts, then
    // succeeds and switches the timer on again.
    auto* dugme = w.findChild<QToolButton*>(QStringLiteral("btnTakipListesi"));
    // While the table is renamed the toolbar check also fails, opens no window and leaves the
    // timer off.
    dugme->click();
    EXPECT_FALSE(zaman->isActive());
    boz(false);
    // Queued only after the table is back, because the failing click used no dialog answer.
    dialogs.answerExec(int(QDialog::Rejected));
    dugme->click();
    EXPECT_TRUE(zaman->isActive());
    // Two windows in all: one from the hourly check, one from this click.
    EXPECT_EQ(dialogs.executed().count(QStringLiteral("frmTakipListesi")), 2);
}

TEST_F(TakipListesiAkisi, SalesmanSeesTheWatchListsOfHisCustomers)
{
    workstation("Plasiyer", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("P01"), QStringLiteral("1234")); });
    // A salesman picks a customer after logging in; firstCustomer answers that dialog.
    dialogs.answerExec([](QDialog& d) { return firstCustomer(d); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    auto* kontrol = w.findChild<orders::TakipListesiKontrolSayfasi*>();
    ASSERT_NE(kontrol, nullptr);
    auto* plasiyer = w.page(QStringLiteral("tabPlasiyer"))->findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    ASSERT_NE(plasiyer, nullptr);
    EXPECT_EQ(plasiyer->tabText(plasiyer->indexOf(kontrol->parentWidget())), QStringLiteral("Takip Listesi Kontrol"));
    EXPECT_NE(kontrol->findChild<grid::GridNavigator*>(), nullptr);
    EXPECT_NE(kontrol->menu()->findChild<QAction*>(QStringLiteral("mmExcelAktar")), nullptr);

    // The branch below depends on whether the salesman has a code of his own.
    const QString plasiyerKodu = ctx->user->CariPlasiyerKodu;
    kontrol->findChild<QPushButton*>(QStringLiteral("btnYenile"))->click();
    const db::RowSet& r = kontrol->satirlar();
    if (plasiyerKodu.isEmpty()) {
        // With no code the parameter is bound as NULL and every entry in the table comes back.
        EXPECT_TRUE(testsupport::wasSent(ctx->company->trace(), QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"),
                                         {{"PLASIYERKODU", QVariant()}}));
        EXPECT_EQ(r.rowCount(), q(QStringLiteral("SELECT count(*) FROM tb_stoktakiplistesi")).value(0, 0).toInt());
    } else {
        EXPECT_TRUE(testsupport::wasSent(ctx->company->trace(), QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"),
                                         {{"PLASIYERKODU", plasiyerKodu}}));
        // With a code only the entries of customers whose PLASIYER_KODU matches are expected, and
        // each row has to carry that code.
        const int beklenen = q(QStringLiteral("SELECT count(*) FROM tb_stoktakiplistesi t JOIN tb_carisabit c ON "
                                              "c.cari_kod = t.CARI_KODU WHERE c.PLASIYER_KODU = '%1'").arg(plasiyerKodu))
                                 .value(0, 0).toInt();
        EXPECT_GT(beklenen, 0) << "the demo salesman's customers watch products";
        EXPECT_EQ(r.rowCount(), beklenen);
        for (int i = 0; i < r.rowCount(); ++i)
            EXPECT_EQ(r.text(i, QStringLiteral("PLASIYER_KODU")), plasiyerKodu);
    }
}

}  // namespace
