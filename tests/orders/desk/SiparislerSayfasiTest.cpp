/*
 * Tests the customer-facing orders tab for dealer 120 logged in as itself: each tab loads its list
 * through a procedure with the customer code and approval state when shown, the lines grid follows
 * the current order, nothing loads before login, and the context menu hands the current order to a
 * basket hook. The page is built in SetUp after the fixture's desk user is turned into a customer
 * user; expected numbers and lines are read from the tables for comparison.
 */
#include "orders/desk/SiparislerSayfasi.h"

#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"

#include "orders/desk/SiparisMasasiFixture.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTabWidget>

using orders::SiparislerSayfasi;

namespace {

// The orders tab of dealer 120, logged in on its own terminal.
class SiparislerSayfasiTest : public SiparisMasasiFixture {
protected:
    // The fixture's desk user is replaced with a customer user (type 0, code 120, not a salesman),
    // and only then is the page built.
    void SetUp() override
    {
        SiparisMasasiFixture::SetUp();
        data::TProgramUser& u = *ctx.user;
        u.KullaniciTipi = 0;
        u.KullaniciKodu = QStringLiteral("120");
        u.PlasiyerKodu.clear();
        u.Plasiyermi = QStringLiteral("H");
        u.CariKodu = QStringLiteral("120");
        sayfa = std::make_unique<SiparislerSayfasi>(ctx);
        sayfa->resize(1200, 700);
    }
    // Order numbers shown on the tab for one approval state, in the row set's order.
    QVector<int> siparisler(const QString& onay)
    {
        QVector<int> n;
        const db::RowSet& r = sayfa->liste(onay).siparisRows;
        for (int i = 0; i < r.rowCount(); ++i)
            n.append(r.toInt(i, QStringLiteral("siparis_no")));
        return n;
    }
    // Expected numbers from the table for customer 120, highest number first, the order the page
    // lists them in.
    QVector<int> beklenen(const QString& kosul)
    {
        QVector<int> n;
        const db::RowSet r = q(QStringLiteral("SELECT siparis_no FROM tb_siparis WHERE cari_kodu='120' AND ") + kosul +
                               QStringLiteral(" ORDER BY siparis_no DESC"));
        for (int i = 0; i < r.rowCount(); ++i)
            n.append(r.toInt(i, QStringLiteral("siparis_no")));
        return n;
    }
    // The stock codes the lines grid shows.
    QStringList gosterilenSatirlar(const QString& onay)
    {
        QStringList kodlar;
        // The lines grid's source model is a RowSetModel; reading its row set gives the loaded
        // rows whatever the view order.
        const auto* model = static_cast<const db::RowSetModel*>(sayfa->liste(onay).satirlar->sourceModel());
        for (int i = 0; i < model->rowSet().rowCount(); ++i)
            kodlar << model->rowSet().text(i, QStringLiteral("stok_kodu"));
        return kodlar;
    }
    // Lines of an order from the table, by sira, the order the page shows them in.
    QStringList satirlarinKodlari(int no)
    {
        QStringList kodlar;
        const db::RowSet r =
            q(QStringLiteral("SELECT stok_kodu FROM tb_siparisdetay WHERE siparis_no=%1 ORDER BY sira").arg(no));
        for (int i = 0; i < r.rowCount(); ++i)
            kodlar << r.text(i, QStringLiteral("stok_kodu"));
        return kodlar;
    }

    std::unique_ptr<SiparislerSayfasi> sayfa;
};

TEST_F(SiparislerSayfasiTest, EachPageListsItsOrdersWhenShownWithTheLinesOfTheCurrentOne)
{
    siparis(90001, {{"ZT-95", 1, 100}, {"ZT-70", 2, 100}});
    ctx.company->trace().clear();
    // Showing the page loads the waiting tab with CARIKOD 120 and ONAY "H".
    sayfa->show();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"),
                                     {{"CARIKOD", QStringLiteral("120")}, {"ONAY", QStringLiteral("H")}}));
    // Waiting and failed orders, newest first; transferred and deleted ones elsewhere.
    EXPECT_EQ(siparisler(QStringLiteral("H")), beklenen(QStringLiteral("onaylanmis IN ('H','X')")));
    // 90001 is the highest number, so it comes first and its lines are shown.
    ASSERT_EQ(siparisler(QStringLiteral("H")).front(), 90001);
    EXPECT_EQ(gosterilenSatirlar(QStringLiteral("H")), (QStringList{QStringLiteral("ZT-95"), QStringLiteral("ZT-70")}));

    // Another order shows its own lines.
    grid::DataGrid* g = sayfa->liste(QStringLiteral("H")).siparisler;
    // Selecting the second row reloads the lines grid for that order.
    g->selectRow(1);
    const int ikinci = siparisler(QStringLiteral("H")).value(1);
    EXPECT_EQ(gosterilenSatirlar(QStringLiteral("H")), satirlarinKodlari(ikinci));

    ctx.company->trace().clear();
    // Switching to the second tab loads the "E" list through ap_SiparisDetay; only that tab has
    // the entegre_no column and the renamed headers.
    sayfa->sayfalar()->setCurrentIndex(1);
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"),
                                     {{"CARIKOD", QStringLiteral("120")}, {"ONAY", QStringLiteral("E")}}));
    const QVector<int> onayli = siparisler(QStringLiteral("E"));
    EXPECT_EQ(onayli, beklenen(QStringLiteral("onaylanmis = 'E'")));
    ASSERT_FALSE(onayli.isEmpty());
    EXPECT_EQ(gosterilenSatirlar(QStringLiteral("E")), satirlarinKodlari(onayli.front()));
    grid::DataGrid* og = sayfa->liste(QStringLiteral("E")).siparisler;
    EXPECT_GE(og->columnOf(QStringLiteral("entegre_no")), 0);
    EXPECT_EQ(og->model()->headerData(og->columnOf(QStringLiteral("onay_tarih")), Qt::Horizontal).toString(),
              QStringLiteral("Aktarım Tarihi"));
    grid::DataGrid* od = sayfa->liste(QStringLiteral("E")).satirlar;
    EXPECT_EQ(od->model()->headerData(od->columnOf(QStringLiteral("GONDEREN_ID")), Qt::Horizontal).toString(),
              QStringLiteral("Gönderen"));
    EXPECT_LT(sayfa->liste(QStringLiteral("H")).siparisler->columnOf(QStringLiteral("entegre_no")), 0);
}

TEST_F(SiparislerSayfasiTest, NothingLoadsBeforeLoginAndACustomerWithoutOrdersSeesEmptyLists)
{
    ctx.GirisYapildi = false;
    ctx.company->trace().clear();
    sayfa->show();
    // Before login, showing the page sends no statement at all.
    EXPECT_TRUE(ctx.company->trace().entries().isEmpty());

    // Hidden and shown again because loading happens when the page is shown.
    sayfa->hide();
    ctx.GirisYapildi = true;
    // A customer code with no orders gives empty lists.
    ctx.user->CariKodu = QStringLiteral("YOKBOYLECARI");
    ctx.company->trace().clear();
    sayfa->show();
    EXPECT_TRUE(sayfa->liste(QStringLiteral("H")).siparisRows.isEmpty());
    // No orders: the lines are not asked for.
    EXPECT_LT(testsupport::findTraced(ctx.company->trace(), QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY")), 0);
}

TEST_F(SiparislerSayfasiTest, TheMenuPutsTheCurrentOrderIntoTheBasketThroughItsHook)
{
    sayfa->show();
    // The second order is used so the hook is seen to get the current row rather than the first.
    const int ikinci = siparisler(QStringLiteral("H")).value(1);
    ASSERT_GT(ikinci, 0);
    grid::DataGrid* g = sayfa->liste(QStringLiteral("H")).siparisler;
    auto* ekle = sayfa->findChild<QAction*>(QStringLiteral("mmOnaysizSepeteEkle"));
    ASSERT_NE(ekle, nullptr);
    // Requested before any hook is set, so the action stays disabled; the menus are hidden again
    // after.
    emit g->customContextMenuRequested(QPoint(4, 4));
    EXPECT_FALSE(ekle->isEnabled()) << "no basket connected";
    for (QMenu* m : sayfa->findChildren<QMenu*>())
        m->hide();

    QVector<int> eklenen;
    sayfa->SiparisSepeteEkle = [&](int no) { eklenen.append(no); };
    g->selectRow(1);
    // The lines grid carries the same menu.
    emit sayfa->liste(QStringLiteral("H")).satirlar->customContextMenuRequested(QPoint(4, 4));
    for (QMenu* m : sayfa->findChildren<QMenu*>())
        m->hide();
    ASSERT_TRUE(ekle->isEnabled());
    ekle->trigger();
    EXPECT_EQ(eklenen, QVector<int>{ikinci});
}

}  // namespace
