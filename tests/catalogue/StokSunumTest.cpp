// The stock and price columns in a DataGrid over a product result: icons,
// hints for customers and salesmen, balance colours, row styles, warehouse
// count, and no look-up while the result loads.
#include "FakeStokSorgulari.h"

#include "catalogue/StokSunum.h"
#include "data/ProgramUser.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Properties.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QVBoxLayout>

#include "catalogue/DovizPanel.h"
#include "catalogue/StokLegend.h"
#include "platform/grid/GridFooter.h"
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace catalogue;

namespace {

// Field names of the result, in column order. satir fills each position, so adding or moving a
// name here means moving the matching value in satir too.
const QStringList kAlanlar{
    "IMG",          "stok_kodu",   "stok_adi",     "STOKNOT",     "STOKICON",      "muadil",   "tamamlayici",
    "stok_durum",   "stok_durum1", "stok_durum2",  "TSTOKDURUM",  "stok_bakiye",   "stok_bakiye1", "stok_bakiye2",
    "KAMPANYA",     "LISTE_FIAT",  "oran1",        "oran2",       "oran3",         "oran4",    "ORAN5",
    "ORAN6",        "ORAN7",       "netmaliyet",   "KDVNETMALIYET", "sizin_fiat",  "RENK1"};

// Builds one result row in kAlanlar order. The fixed values are: note, substitute and
// complementary marks 1; third-warehouse state 5YOK and balance 0; list price 1000 with rates 10
// and 5; net 855; net with VAT 1026; your price 1100. The arguments set what the tests vary: the
// first two warehouse states, the factory flag, the first two balances, the campaign, the colour
// code and the icon string.
QVector<QVariant> satir(const QString& kod, const QString& durum, const QString& durum1, const QString& fabrika,
                        double bakiye, double bakiye1, int kampanya, int renk, const QString& icon = QString())
{
    // 27 values for the 27 names; a missing or extra value shifts every later field.
    return {1,     kod,    QStringLiteral("Ürün ") + kod, 1,     icon,  1,     1,     durum, durum1,
            QStringLiteral("5YOK"), fabrika, bakiye, bakiye1, 0.0,  kampanya, 1000.0, 10.0, 5.0,  0.0,
            0.0,   0.0,    0.0,   0.0,   855.0, 1026.0, 1100.0, renk};
}

// Builds a StokSunum with two visible warehouses out of four captions, a campaign colour, three
// row colours and a cost colour. It loads three rows and gives the grid the presenter's columns
// and row style. Each test then reads roles from the grid's own model.
class Sunum : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Plasiyermi is left as constructed, which the first test treats as a customer.
        context.user = std::make_unique<data::TProgramUser>();
        context.user->CariKodu = QStringLiteral("120.01");
        // Shared, so the tests can still read its calls list and its canned texts after StokSunum
        // has taken the pointer.
        sorgular = std::make_shared<FakeStokSorgulari>();

        StokSunum::Ayarlar a;
        // Only the first two captions are visible; the columns for warehouse index 2 are built but
        // hidden.
        a.depoSayisi = 2;
        a.depoBasliklari = {QStringLiteral("MERKEZ"), QStringLiteral("ANKARA"), QStringLiteral("İZMİR"),
                            QStringLiteral("DEPO4")};
        a.satir.kampanyaRengi = QColor(Qt::cyan);
        a.satir.renkler = {QColor(Qt::yellow), QColor(Qt::magenta), QColor(Qt::green)};
        a.maliyetRengi = QColor(0xC2, 0xB5, 0x8B);
        sunum = std::make_unique<StokSunum>(context, a, sorgular);

        db::RowSet rows(kAlanlar);
        // A-1 has states 3YOL and 3TOP, 4 on hand in the first warehouse, factory flag 0, and no
        // campaign or colour code.
        rows.addRow(satir("A-1", "3YOL", "3TOP", "0", 4, 0, 0, 0, "14"));
        // B-2 has 1VAR in both warehouses, zero balances, factory flag 1, campaign 2 and colour
        // code 3.
        rows.addRow(satir("B-2", "1VAR", "1VAR", "1", 0, 0, 2, 3, "234"));
        // C-3 has stock only in the second warehouse, campaign 1 and an empty icon string.
        rows.addRow(satir("C-3", "5YOK", "2KRT", "1", 0, 2, 1, 0));
        model.setRowSet(rows);

        // The warehouse-2 columns are added too, so the visibility test can find them hidden.
        grid.setColumns({sunum->resimSutunu(false), plain("stok_kodu", "STOK KODU"), sunum->notSutunu(),
                         sunum->alimSepetSutunu(), sunum->muadilSutunu(), sunum->tamamlayiciSutunu(),
                         sunum->stokDurumSutunu(0, "stok_durum"), sunum->stokDurumSutunu(1, "stok_durum1"),
                         sunum->stokDurumSutunu(2, "stok_durum2"), sunum->fabrikaSutunu(),
                         sunum->bakiyeSutunu(0, "stok_bakiye"), sunum->bakiyeSutunu(1, "stok_bakiye1"),
                         sunum->bakiyeSutunu(2, "stok_bakiye2"), sunum->kampanyaSutunu(), sunum->listeFiyatSutunu(),
                         sunum->kdvNetMaliyetSutunu(), sunum->sizinFiyatSutunu()});
        grid.setRowStyle(sunum->satirStili());
        grid.setSourceModel(&model);
        grid.resize(1100, 300);
    }

    // A column with only a field and a caption; the tests find it by its field name, as with
    // stok_kodu.
    static grid::GridColumn plain(const char* field, const char* caption)
    {
        grid::GridColumn c;
        c.field = QString::fromLatin1(field);
        c.caption = QString::fromUtf8(caption);
        return c;
    }
    // Resolves a column by key (colXxx for the presenter's columns, the field name for plain ones)
    // in the grid's model, so roles come from the grid and not from the raw RowSetModel.
    QModelIndex cell(int row, const char* key) { return grid.gridModel().index(row, grid.columnOf(QString::fromLatin1(key))); }
    QString hint(int row, const char* key) { return grid.gridModel().hint(cell(row, key)); }
    QColor background(int row, const char* key) { return cell(row, key).data(Qt::BackgroundRole).value<QColor>(); }

    // Declared before context because context is built from it, and members are initialised in
    // declaration order.
    ScriptedDialogs dialogs;
    shell::AppContext context{dialogs};
    std::shared_ptr<FakeStokSorgulari> sorgular;
    std::unique_ptr<StokSunum> sunum;
    db::RowSetModel model;
    grid::DataGrid grid;
};

// The user kind is read each time a hint is asked. As a customer, the hints run no query. Once
// Plasiyermi is E, the same cell's hint is built from the two look-ups for that code, without the
// columns being rebuilt.
TEST_F(Sunum, StateColumnsShowIconsAndTheHintOfTheUserKindAtTheMomentOfTheHint)
{
    EXPECT_FALSE(cell(0, "colStokDurum0").data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(cell(0, "colStokDurum0").data().toString(), QString());  // no description drawn
    EXPECT_EQ(hint(0, "colStokDurum0"), QStringLiteral("Stok Tedarik Sürecinde"));
    EXPECT_EQ(hint(1, "colStokDurum0"), QStringLiteral("Stok Var"));
    EXPECT_TRUE(sorgular->calls.isEmpty());

    // Changed after the columns exist; nothing is set up again.
    context.user->Plasiyermi = QStringLiteral("E");
    EXPECT_EQ(hint(0, "colStokDurum0"), sorgular->gelen + u'\r' + sorgular->musteri);
    EXPECT_EQ(sorgular->calls, QStringList({QStringLiteral("gelen:A-1"), QStringLiteral("musteri:A-1")}));
    // 1VAR gives the same text for a salesman as for a customer.
    EXPECT_EQ(hint(1, "colStokDurum0"), QStringLiteral("Stok Var"));

    // "3TOP" outside the first warehouse: its icon, no hint.
    EXPECT_FALSE(cell(0, "colStokDurum1").data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(hint(0, "colStokDurum1"), QString());
    // C-3's 2KRT in the second warehouse keeps its hint, while 3TOP there has none.
    EXPECT_EQ(hint(2, "colStokDurum1"), QStringLiteral("Stok Kritik Miktarda"));
}

// Warehouse columns at or past depoSayisi are hidden. The state and balance columns of a visible
// warehouse share its caption from depoBasliklari.
TEST_F(Sunum, WarehouseColumnsFollowTheSettingWithSharedCaptions)
{
    const grid::GridModel& m = grid.gridModel();
    EXPECT_FALSE(grid.isColumnHidden(grid.columnOf(QStringLiteral("colStokDurum1"))));
    EXPECT_TRUE(grid.isColumnHidden(grid.columnOf(QStringLiteral("colStokDurum2"))));
    EXPECT_TRUE(grid.isColumnHidden(grid.columnOf(QStringLiteral("colBakiye2"))));
    EXPECT_EQ(m.headerData(grid.columnOf(QStringLiteral("colStokDurum1")), Qt::Horizontal).toString(),
              QStringLiteral("ANKARA"));
    EXPECT_EQ(m.headerData(grid.columnOf(QStringLiteral("colBakiye1")), Qt::Horizontal).toString(),
              QStringLiteral("ANKARA"));

    // auto makes a copy of the settings, so nothing changes until setAyarlar.
    auto a = sunum->ayarlar();
    // With count 1 only index 0 is visible; with 2, indexes 0 and 1; with 3, indexes 0 to 2. Index
    // 3 stays hidden for every count tried, even though a fourth caption is set.
    for (int sayi : {1, 2, 3}) {
        a.depoSayisi = sayi;
        sunum->setAyarlar(a);
        EXPECT_TRUE(sunum->depoGorunur(0));
        EXPECT_EQ(sunum->depoGorunur(1), sayi >= 2);
        EXPECT_EQ(sunum->depoGorunur(2), sayi == 3);
        EXPECT_FALSE(sunum->depoGorunur(3));
    }
}

TEST_F(Sunum, BalanceColoursAndQuantityFormat)
{
    // A-1 has 4 on hand, so it is green, and the quantity is shown without decimals.
    EXPECT_EQ(background(0, "colBakiye0"), QColor(121, 255, 121));
    EXPECT_EQ(cell(0, "colBakiye0").data().toString(), QStringLiteral("4"));
    // Zero with factory stock: blue in the first warehouse, red in the others.
    EXPECT_EQ(background(1, "colBakiye0"), QColor(9, 154, 233));
    EXPECT_EQ(background(1, "colBakiye1"), QColor(255, 91, 91));
    EXPECT_EQ(cell(1, "colBakiye1").data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    // A-1 has zero and factory flag 0 in the second warehouse and is red as well. In that
    // warehouse the flag does not change the colour.
    EXPECT_EQ(background(0, "colBakiye1"), QColor(255, 91, 91));
    // C-3 holds 2 in the second warehouse, so it is green.
    EXPECT_EQ(background(2, "colBakiye1"), QColor(121, 255, 121));
}

// The row style colours the plain columns. Campaign 1 takes precedence and makes the row bold;
// otherwise RENK1 picks one of the three configured row colours.
TEST_F(Sunum, RowStylesCampaignThenColourCodeWithTheCostColumnOwnStyle)
{
    // A-1 has campaign 0 and colour code 0, so it gets the grid's default first colour.
    EXPECT_EQ(background(0, "stok_kodu"), grid::GridColours{}.first);
    EXPECT_EQ(background(2, "stok_kodu"), QColor(Qt::cyan));  // campaign 1
    EXPECT_TRUE(cell(2, "stok_kodu").data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(background(1, "stok_kodu"), QColor(Qt::green));  // KAMPANYA 2 and RENK1 3: style 3
    // Only the campaign style is bold.
    EXPECT_FALSE(cell(1, "stok_kodu").data(Qt::FontRole).value<QFont>().bold());
    // The net-cost-with-VAT column ignores the row style. It takes its own colour on B-2's green
    // row and is bold on A-1, which has no campaign.
    EXPECT_EQ(background(1, "colKdvNetMaliyet"), QColor(0xC2, 0xB5, 0x8B));
    EXPECT_TRUE(cell(0, "colKdvNetMaliyet").data(Qt::FontRole).value<QFont>().bold());
    // The picture column stays white even on C-3's cyan campaign row.
    EXPECT_EQ(background(2, "colResim"), QColor(Qt::white));
}

TEST_F(Sunum, PriceColumnsFormatsAndHints)
{
    // Turkish number format: dot for thousands, comma for decimals, two decimals. The list price
    // has no TL suffix; the other two price columns have one.
    EXPECT_EQ(cell(0, "colListeFiyati").data().toString(), QStringLiteral("1.000,00"));
    EXPECT_EQ(cell(0, "colKdvNetMaliyet").data().toString(), QStringLiteral("1.026,00 TL"));
    EXPECT_EQ(cell(0, "colSizinFiyat").data().toString(), QStringLiteral("1.100,00 TL"));
    // The nonzero rates 10 and 5 are joined as %10+5 and the zero rates are left out. The figures
    // match the row: 1000 less 10% is 900, less 5% is 855, and 855 × 1.2 = 1026.
    EXPECT_EQ(hint(0, "colListeFiyati"),
              QStringLiteral("İskonto : %10+5\r\rNet Fiyat : 855,00 TL\rKDV'li Net Fiyat : 1.026,00 TL"));
    // The your-price hint is the net cost with VAT, without the TL suffix.
    EXPECT_EQ(hint(0, "colSizinFiyat"), QStringLiteral("1.026,00"));
    EXPECT_EQ(grid.gridModel().headerData(grid.columnOf(QStringLiteral("colSizinFiyat")), Qt::Horizontal).toString(),
              QStringLiteral("SATIŞ FİYATINIZ"));
}

TEST_F(Sunum, MarkColumnsIconsHintsAndHeaderHints)
{
    EXPECT_EQ(hint(0, "colAlimSepet"), QStringLiteral("Bu Sene almış ve farklı sepetlerde 7 adet  var"));
    EXPECT_FALSE(cell(1, "colAlimSepet").data(Qt::DecorationRole).value<QIcon>().isNull());
    // C-3's STOKICON is empty, so it gets no icon.
    EXPECT_TRUE(cell(2, "colAlimSepet").data(Qt::DecorationRole).value<QIcon>().isNull());
    // Campaign 2 gets the percentage-campaign hint; campaign 0 gets none.
    EXPECT_EQ(hint(1, "colKampanya"), QStringLiteral("Yüzde Kampanyası"));
    EXPECT_EQ(hint(0, "colKampanya"), QString());
    EXPECT_EQ(hint(0, "colMuadil"), QStringLiteral("Muadili var"));
    EXPECT_EQ(hint(0, "colTamamlayici"), QStringLiteral("Tamamlayıcısı var"));
    // The note and factory hints equal the texts kept in sorgular.
    EXPECT_EQ(hint(0, "colNot"), sorgular->not_);
    EXPECT_EQ(hint(1, "colFabrikaStok"), sorgular->tedarikci);
    // Factory flag 0 on A-1 gives no icon and no hint; flag 1 on B-2 gives both, the hint being
    // the supplier text.
    EXPECT_EQ(hint(0, "colFabrikaStok"), QString());
    EXPECT_TRUE(cell(0, "colFabrikaStok").data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(cell(1, "colFabrikaStok").data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(hint(0, "colResim"), QString());
    const grid::GridModel& m = grid.gridModel();
    EXPECT_EQ(m.headerData(grid.columnOf(QStringLiteral("colMuadil")), Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Muadillerin gelmesi için çif tıklayınız.."));
    EXPECT_EQ(m.headerData(grid.columnOf(QStringLiteral("colTamamlayici")), Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Tamamlayıcı Ürün"));
    // The purchase/basket column can take neither focus nor a sort.
    const grid::GridColumn& alim = m.column(grid.columnOf(QStringLiteral("colAlimSepet")));
    EXPECT_FALSE(alim.focusable);
    EXPECT_FALSE(alim.sortable);
}

// Look-ups happen only when a hint is asked. Painting 3000 salesman rows at the top, and again
// after scrolling to the bottom, leaves the call list empty; the streamed text shows any call that
// did run.
TEST_F(Sunum, LoadingAndPaintingALargeResultRunsNoLookUp)
{
    db::RowSet rows(kAlanlar);
    for (int i = 0; i < 3000; ++i)
        rows.addRow(satir(QStringLiteral("K%1").arg(i), "3YOL", "1VAR", "1", i % 3, 0, i % 3, i % 4, "1234"));
    context.user->Plasiyermi = QStringLiteral("E");
    model.setRowSet(rows);
    grid.show();
    // grab renders the widget, which asks the model for the display, decoration and background
    // roles of the visible rows.
    grid.grab();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.grab();
    EXPECT_TRUE(sorgular->calls.isEmpty()) << sorgular->calls.join(u',').toStdString();
}

// Turns stored properties into Ayarlar. The ini file sits in a temporary directory that goes away
// with dir.
TEST(SunumAyarlari, SettingsComeFromThePropertiesObject)
{
    QTemporaryDir dir;
    shell::TProperties p(shell::AyarlarIni(dir.filePath(QStringLiteral("Ayarlar.ini"))));
    p.StokDurum = 3;
    // StokDurumCaption fills the first caption and StokDurumCaption2 the third.
    p.StokDurumCaption = QStringLiteral("MERKEZ");
    p.StokDurumCaption2 = QStringLiteral("İZMİR");
    p.MuadilVarYok = true;
    p.YoldaSiparisMiktari = true;
    p.FP_GridKmpColor = 0x0000FF;  // red in 0x00BBGGRR
    // 0x804000 read as 0x00BBGGRR is blue 0x80, green 0x40, red 0, which gives QColor(0, 0x40,
    // 0x80).
    p.FP_GridActiveColor = 0x804000;
    p.SatirRenkleri = {0x00FFFF, std::nullopt, std::nullopt};  // yellow in 0x00BBGGRR
    const auto a = StokSunum::ayarlar(p);
    EXPECT_EQ(a.depoSayisi, 3);
    EXPECT_EQ(a.depoBasliklari[0], QStringLiteral("MERKEZ"));
    EXPECT_EQ(a.depoBasliklari[2], QStringLiteral("İZMİR"));
    EXPECT_TRUE(a.muadilVarYok);
    EXPECT_TRUE(a.yoldaSiparisMiktari);
    EXPECT_EQ(a.satir.kampanyaRengi, QColor(255, 0, 0));
    EXPECT_EQ(a.renkler.active, QColor(0, 0x40, 0x80));
    EXPECT_EQ(a.satir.renkler[0], QColor(Qt::yellow));
    // A colour that was never set is still converted with the same BGR rule.
    EXPECT_EQ(a.renkler.first, grid::colourFromBgr(p.FP_GridFirstColor));
}

}  // namespace

namespace {

// The result grid as a user sees it: legend strip, icons, colours, wrapped
// names and the footer. The picture is written to $BAYI_GRID_PNG when set.
TEST_F(Sunum, RenderedGridShowsBalanceColoursAndTheFooterUnderTheRows)
{
    // Eight rows cover all the state prefixes used, factory flags 0 and 1, campaigns 0–2, colour
    // codes 0–3, several icon strings and an empty one.
    db::RowSet rows(kAlanlar);
    rows.addRow(satir("FR-1001", "1VAR", "1VAR", "0", 12, 4, 0, 0, "1"));
    rows.addRow(satir("FR-1002", "2KRT", "5YOK", "1", 1, 0, 1, 0, "13"));
    rows.addRow(satir("YF-2001", "3YOL", "3TOP", "1", 0, 0, 0, 0, "24"));
    rows.addRow(satir("YF-2002", "4SU", "4SU", "0", 0, 0, 2, 3, "1234"));
    rows.addRow(satir("AM-3001", "5YOK", "1VAR", "0", 0, 7, 0, 1, ""));
    rows.addRow(satir("AM-3002", "3ARA", "3MAL", "0", 0, 0, 0, 2, "3"));
    rows.addRow(satir("RT-4001", "3MAL", "2KRT", "0", 0, 1, 0, 0, "4"));
    rows.addRow(satir("RT-4002", "3TOP", "5YOK", "1", 0, 0, 0, 0, "234"));
    db::RowSet named(kAlanlar);
    // Copies the rows and gives row 2 a long name, so that row wraps and grows taller. The
    // substitute mark cycles r mod 3 and the complementary mark r mod 2.
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVector<QVariant> v = rows.row(r);
        if (r == 2)
            v[2] = QStringLiteral("Ön sol alt salıncak komple, burçlu ve rotilli (orijinal kalite)");
        v[5] = r % 3;
        v[6] = r % 2;
        named.addRow(v);
    }
    model.setRowSet(named);

    auto a = sunum->ayarlar();
    a.satir.renkler = {QColor(0xFF, 0xFF, 0xC0), QColor(0xC0, 0xE0, 0xFF), QColor(0xC0, 0xE0, 0xC0)};
    // 16776960 is 0xFFFF00; read as 0x00BBGGRR that is blue 255, green 255, red 0, which is cyan.
    a.satir.kampanyaRengi = grid::colourFromBgr(16776960);
    sunum->setAyarlar(a);
    std::vector<grid::GridColumn> cols{sunum->resimSutunu(false), plain("stok_kodu", "STOK KODU"),
                                       plain("stok_adi", "ÜRÜN ADI"), sunum->notSutunu(), sunum->alimSepetSutunu(),
                                       sunum->muadilSutunu(), sunum->tamamlayiciSutunu(),
                                       sunum->stokDurumSutunu(0, "stok_durum"), sunum->stokDurumSutunu(1, "stok_durum1"),
                                       sunum->fabrikaSutunu(), sunum->bakiyeSutunu(0, "stok_bakiye"),
                                       sunum->bakiyeSutunu(1, "stok_bakiye1"), sunum->kampanyaSutunu(),
                                       sunum->listeFiyatSutunu(), sunum->kdvNetMaliyetSutunu(), sunum->sizinFiyatSutunu()};
    // Column 1 counts the codes in its footer; column 10, the first-warehouse balance, sums them.
    cols[1].footer = grid::FooterKind::Count;
    cols[1].width = 90;
    cols[2].width = 220;
    cols[10].footer = grid::FooterKind::Sum;
    cols[13].width = 80;
    cols[14].width = 95;
    cols[15].width = 95;
    grid.setColumns(cols);
    grid.setRowStyle(sunum->satirStili());
    grid.horizontalHeader()->setFixedHeight(35);

    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* legend = new StokLegend(&page);
    legend->setMuadilVarYok(true);
    legend->setDovizGorunur(true);
    legend->dovizPanel().goster(38.1234, 34.5678);
    layout->addWidget(legend);
    // The grid joins the page's layout for the picture. The page deletes its children when it is
    // destroyed, and the grid is a fixture member, so it must be unparented before then.
    grid.setParent(&page);
    layout->addWidget(&grid);
    page.resize(1180, 420);
    page.show();
    // A selected row checks that the selection does not cover the balance colour.
    grid.selectRow(1);
    // Lets pending layout and paint events run before the grab.
    QApplication::processEvents();

    const QImage picture = page.grab().toImage();
    // The picture is saved only when the variable is set and not empty.
    if (!qEnvironmentVariableIsEmpty("BAYI_GRID_PNG"))
        picture.save(qEnvironmentVariable("BAYI_GRID_PNG"));

    // Samples the page picture 6 pixels right of the cell's left edge, at its vertical centre. The
    // point is mapped from viewport to page coordinates because the picture is of the whole page.
    auto at = [&](int row, const char* key) {
        const QRect r = grid.visualRect(cell(row, key));
        const QPoint p = grid.viewport()->mapTo(&page, QPoint(r.left() + 6, r.center().y()));
        return picture.pixelColor(p);
    };
    EXPECT_EQ(at(0, "colBakiye0"), QColor(121, 255, 121));
    // YF-2001 has zero in both warehouses and factory flag 1: blue in the first, red in the
    // second.
    EXPECT_EQ(at(2, "colBakiye0"), QColor(9, 154, 233));
    EXPECT_EQ(at(2, "colBakiye1"), QColor(255, 91, 91));
    EXPECT_EQ(at(1, "colBakiye0"), QColor(121, 255, 121));  // selected row keeps the balance colour
    EXPECT_GT(grid.rowHeight(2), grid.rowHeight(0));       // wrapped name
    // The count is 8 rows. The first-warehouse balances sum to 12 + 1 + six zeros = 13.
    EXPECT_EQ(grid.footer().text(1), QStringLiteral("8"));
    EXPECT_EQ(grid.footer().text(10), QStringLiteral("13"));
    const QRect footer = grid.footer().geometry();
    // The footer lies below the rows instead of over them.
    EXPECT_GE(footer.top(), grid.viewport()->geometry().bottom());
    EXPECT_TRUE(grid.footer().isVisible());
    grid.setParent(nullptr);  // the fixture owns the grid
}

}  // namespace
