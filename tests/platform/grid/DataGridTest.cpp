// The grid layer: column binding, footer totals, lazy hints, styles and their
// precedence, delegates, rows measured only in view, sorting and export.
#include "platform/db/RowSetModel.h"
#include "platform/grid/CardView.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridFooter.h"
#include "shell/GridExport.h"
#include "support/ScriptedDialogs.h"
#include "support/XlsxReader.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using grid::CellKind;
using grid::DataGrid;
using grid::FooterKind;
using grid::GridColumn;

namespace {

// Three rows with ADET 3, 10, 0 and FIYAT 1234.5, 99.9, 2000. Only B-2 has KAMPANYA 1. The field
// names mix upper and lower case on purpose for the tests that bind by name.
db::RowSet products()
{
    db::RowSet rows({QStringLiteral("STOK_KODU"), QStringLiteral("stok_adi"), QStringLiteral("ADET"),
                     QStringLiteral("FIYAT"), QStringLiteral("KAMPANYA")});
    rows.addRow({QStringLiteral("A-1"), QStringLiteral("Fren balatası"), 3.0, 1234.5, 0});
    rows.addRow({QStringLiteral("B-2"), QStringLiteral("Yağ filtresi"), 10.0, 99.9, 1});
    rows.addRow({QStringLiteral("C-3"), QStringLiteral("Şanzıman yağı"), 0.0, 2000.0, 0});
    return rows;
}

// Builds a column with a field, caption and width; every other setting keeps its GridColumn
// default.
GridColumn column(const QString& field, const QString& caption, int width = 80)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

// Collects what QAbstractItemModelTester finds wrong (it reports through
// warnings of its logging category) while it lives.
class ModelTesterFailures {
public:
    // Installs the handler and keeps the previous one. The static pointer points at this
    // instance's list, so the most recent instance is the one that collects.
    ModelTesterFailures() : m_previous(qInstallMessageHandler(&ModelTesterFailures::handler)) { s_failures = &m_failures; }
    ~ModelTesterFailures()
    {
        // Restores the previous handler and clears the pointer, so nothing is collected into a
        // list that no longer exists.
        qInstallMessageHandler(m_previous);
        s_failures = nullptr;
    }
    const QStringList& list() const { return m_failures; }

private:
    // Keeps only messages of the qt.modeltest category or containing "FAIL!". While it is
    // installed, every other message is dropped rather than passed on to the previous handler.
    static void handler(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (s_failures && (qstrcmp(context.category, "qt.modeltest") == 0 || message.contains(QLatin1String("FAIL!"))))
            s_failures->append(message);
    }
    // A QtMessageHandler is a plain function pointer with no context, so the list is reached
    // through this static.
    static inline QStringList* s_failures = nullptr;
    QStringList m_failures;
    QtMessageHandler m_previous;
};

class Grid : public ::testing::Test {
protected:
    // The model holds products() before any test binds the grid to it, and the fixed size gives
    // the tests a predictable view.
    void SetUp() override
    {
        model.setRowSet(products());
        grid.resize(600, 300);
    }
    // Maps a view row and a column key (a field or a column name) to the grid model's index.
    QModelIndex cell(int row, const QString& key) { return grid.gridModel().index(row, grid.columnOf(key)); }

    db::RowSetModel model;
    DataGrid grid;
};

TEST_F(Grid, ColumnsBindFieldsByNameInTheirOwnOrderWithFormatsAndCaptions)
{
    // The field is given as "fiyat" while the result says FIYAT, so binding ignores case.
    GridColumn price = column(QStringLiteral("fiyat"), QStringLiteral("LİSTE FİYATI"));
    price.displayFormat = QStringLiteral(",0.00;-,0.00");
    // A column with no field binds to nothing and shows empty text.
    GridColumn missing = column(QString(), QStringLiteral("KAMPANYA FIYATI"));
    grid.setColumns({price, column(QStringLiteral("stok_kodu"), QStringLiteral("STOK KODU")), missing});
    grid.setSourceModel(&model);

    const grid::GridModel& m = grid.gridModel();
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("LİSTE FİYATI"));
    // The format groups 1234.5 as "1.234,50": a dot between thousands and a comma before the
    // decimals.
    EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("1.234,50"));
    // EditRole gives the raw number, not the formatted text.
    EXPECT_EQ(m.index(0, 0).data(Qt::EditRole).toDouble(), 1234.5);
    EXPECT_EQ(m.index(1, 1).data().toString(), QStringLiteral("B-2"));
    EXPECT_EQ(m.index(1, 2).data().toString(), QString());  // unbound
    // columnOf finds the column given as "stok_kodu" under "STOK_KODU".
    EXPECT_EQ(grid.columnOf(QStringLiteral("STOK_KODU")), 1);

    // A new result with the fields in another order binds again by name.
    db::RowSet other({QStringLiteral("FIYAT"), QStringLiteral("X"), QStringLiteral("STOK_KODU")});
    other.addRow({5.0, 1, QStringLiteral("Z-9")});
    // The new result lists FIYAT, X, STOK_KODU. Columns find their fields by name again, and X,
    // which no column names, is not shown.
    model.setRowSet(other);
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("Z-9"));
    EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("5,00"));
}

TEST_F(Grid, AColumnTheUserWidenedKeepsItsWidthOverNewResultsUntilTheColumnsAreSetAgain)
{
    // The hidden column has a width of 50 and must stay hidden across new results.
    GridColumn hidden = column(QStringLiteral("ADET"), QStringLiteral("ADET"), 50);
    hidden.visible = false;
    const std::vector<GridColumn> columns{column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD"), 110),
                                          column(QStringLiteral("stok_adi"), QStringLiteral("ADI"), 350), hidden};
    grid.setColumns(columns);
    grid.setSourceModel(&model);
    EXPECT_EQ(grid.columnWidth(1), 350);
    // Changes the width the way a user dragging the header would.
    grid.setColumnWidth(1, 123);
    model.setRowSet(products());  // a new search result
    EXPECT_EQ(grid.columnWidth(0), 110);
    EXPECT_EQ(grid.columnWidth(1), 123);
    EXPECT_TRUE(grid.isColumnHidden(2));
    // Setting the columns again brings back the declared width of 350.
    grid.setColumns(columns);
    EXPECT_EQ(grid.columnWidth(1), 350);
}

TEST_F(Grid, WithoutColumnsEveryFieldShowsWithTheSourcesCaptions)
{
    // The caption comes from the source model's header, since the grid has no columns of its own.
    model.setHeader(QStringLiteral("stok_adi"), QStringLiteral("ÜRÜN ADI"));
    grid.setSourceModel(&model);
    // With no columns set, all five fields of the result are shown.
    ASSERT_EQ(grid.gridModel().columnCount(), 5);
    EXPECT_EQ(grid.gridModel().headerData(1, Qt::Horizontal).toString(), QStringLiteral("ÜRÜN ADI"));
    EXPECT_EQ(grid.gridModel().index(2, 1).data().toString(), QStringLiteral("Şanzıman yağı"));
}

TEST_F(Grid, FooterShowsRowCountAndSumsInTurkishFormatAndFollowsNewResults)
{
    GridColumn code = column(QStringLiteral("STOK_KODU"), QStringLiteral("STOK KODU"));
    code.footer = FooterKind::Count;
    GridColumn qty = column(QStringLiteral("ADET"), QStringLiteral("ADET"));
    qty.footer = FooterKind::Sum;
    // This format has no decimals, so the sum shows as "13".
    qty.displayFormat = QStringLiteral(",0.;-,0.");
    GridColumn price = column(QStringLiteral("FIYAT"), QStringLiteral("FİYAT"));
    price.footer = FooterKind::Sum;
    price.footerFormat = QStringLiteral(",0.00 TL");
    grid.setColumns({code, qty, price, column(QStringLiteral("stok_adi"), QStringLiteral("ADI"))});
    grid.setSourceModel(&model);

    EXPECT_TRUE(grid.isFooterVisible());
    // Count 3. ADET 3 + 10 + 0 = 13. FIYAT 1234.5 + 99.9 + 2000 = 3334.4, shown as "3.334,40 TL".
    // stok_adi has no footer, so its text is empty.
    EXPECT_EQ(grid.footer().text(0), QStringLiteral("3"));
    EXPECT_EQ(grid.footer().text(1), QStringLiteral("13"));
    EXPECT_EQ(grid.footer().text(2), QStringLiteral("3.334,40 TL"));
    EXPECT_EQ(grid.footer().text(3), QString());

    db::RowSet more({QStringLiteral("STOK_KODU"), QStringLiteral("ADET"), QStringLiteral("FIYAT")});
    for (int i = 0; i < 1500; ++i)
        more.addRow({QStringLiteral("K%1").arg(i), 1.0, 10.0});
    // The all-NULL row counts as a row but adds nothing to either sum.
    more.addRow({QStringLiteral("NULL"), QVariant(), QVariant()});
    model.setRowSet(more);
    // 1500 rows plus the NULL row give a count of 1501. The sums are 1500 × 1 and 1500 × 10.
    EXPECT_EQ(grid.footer().text(0), QStringLiteral("1.501"));
    EXPECT_EQ(grid.footer().text(1), QStringLiteral("1.500"));
    EXPECT_EQ(grid.footer().text(2), QStringLiteral("15.000,00 TL"));
}

// A maximum may run over a field the grid does not show and sit under
// another column; rows without a number count for nothing, and a result
// without any number leaves the cell empty.
TEST_F(Grid, MaximumFooterRunsOverAnotherFieldUnderItsColumn)
{
    GridColumn qty = column(QStringLiteral("ADET"), QStringLiteral("ADET"));
    qty.footer = FooterKind::Max;
    // This footer runs over FIYAT, a field no column shows, named here in lower case.
    qty.footerField = QStringLiteral("fiyat");
    qty.footerFormat = QStringLiteral("#,###.##");
    GridColumn own = column(QStringLiteral("ADET"), QStringLiteral("ADET 2"));
    // The name tells the two ADET columns apart.
    own.name = QStringLiteral("colAdet2");
    own.footer = FooterKind::Max;
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("STOK KODU")), qty, own});
    grid.setSourceModel(&model);
    EXPECT_TRUE(grid.isFooterVisible());
    // The maximum of FIYAT is 2000, which "#,###.##" shows without decimals. The maximum of ADET
    // is 10, which without a footer format shows with two decimals.
    EXPECT_EQ(grid.footer().text(1), QStringLiteral("2.000"));
    EXPECT_EQ(grid.footer().text(2), QStringLiteral("10,00"));

    db::RowSet negative({QStringLiteral("STOK_KODU"), QStringLiteral("ADET"), QStringLiteral("FIYAT")});
    negative.addRow({QStringLiteral("N-1"), -5.0, QVariant()});
    negative.addRow({QStringLiteral("N-2"), -2.5, -7.25});
    model.setRowSet(negative);
    // The maximum does not start from 0: -7.25 wins over a NULL, and -2.5 wins over -5.
    EXPECT_EQ(grid.footer().text(1), QStringLiteral("-7,25"));
    EXPECT_EQ(grid.footer().text(2), QStringLiteral("-2,50"));

    db::RowSet none({QStringLiteral("STOK_KODU"), QStringLiteral("ADET"), QStringLiteral("FIYAT")});
    none.addRow({QStringLiteral("X"), QVariant(), QVariant()});
    model.setRowSet(none);
    // With only NULLs there is no maximum, so the footer text is empty.
    EXPECT_EQ(grid.footer().text(1), QString());
}

// A hint runs its look-up only for the cell under a resting mouse: loading,
// painting and scrolling never call it.
TEST_F(Grid, HintCallbackRunsOnlyWhenAHintIsAskedFor)
{
    int calls = 0;
    GridColumn name = column(QStringLiteral("stok_adi"), QStringLiteral("ADI"), 200);
    // Counts every call. The '\r' inside the hint must come back unchanged.
    name.hint = [&calls](const grid::GridRow& r) {
        ++calls;
        return QStringLiteral("Not: ") + r.text(QStringLiteral("STOK_KODU")) + QStringLiteral("\rikinci satır");
    };
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")), name});

    db::RowSet many({QStringLiteral("STOK_KODU"), QStringLiteral("stok_adi")});
    for (int i = 0; i < 1000; ++i)
        many.addRow({QStringLiteral("K%1").arg(i), QStringLiteral("Ürün %1").arg(i)});
    model.setRowSet(many);
    grid.setSourceModel(&model);
    grid.show();
    // grab paints the grid, which must not call the hint.
    grid.grab();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    grid.grab();
    // Sorts column 0 as text in descending order; this must not call the hint either.
    grid.gridModel().sort(0, Qt::DescendingOrder);
    grid.grab();
    EXPECT_EQ(calls, 0);

    grid.scrollToTop();
    const QRect rect = grid.visualRect(grid.gridModel().index(2, 1));
    // A tooltip event at the centre of row 2's name cell runs the look-up exactly once.
    QHelpEvent help(QEvent::ToolTip, rect.center(), grid.viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(grid.viewport(), &help);
    EXPECT_EQ(calls, 1);
    // Descending text order: K999, K998, K997 ...
    EXPECT_EQ(grid.showHintAt(rect.center()), QStringLiteral("Not: K997\rikinci satır"));
    EXPECT_EQ(calls, 2);
}

TEST_F(Grid, RowStylePrecedenceAlternatingThenRowThenColumnThenCell)
{
    // first colours even rows and next colours odd rows.
    grid::GridColours colours;
    colours.first = QColor(Qt::white);
    colours.next = QColor(200, 200, 200);
    GridColumn code = column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD"));
    GridColumn cost = column(QStringLiteral("FIYAT"), QStringLiteral("MALİYET"));
    QFont bold;
    bold.setBold(true);
    cost.columnStyle.background = QColor(0xC2, 0xB5, 0x8B);
    cost.columnStyle.font = bold;
    GridColumn qty = column(QStringLiteral("ADET"), QStringLiteral("ADET"));
    // Returns an empty style unless ADET is 0, which only C-3 (row 2) has.
    qty.cellStyle = [](const grid::GridRow& r) {
        grid::CellStyle s;
        if (r.number(QStringLiteral("ADET")) == 0)
            s.background = QColor(255, 91, 91);
        return s;
    };
    grid.setColumns({code, cost, qty});
    grid.setSourceModel(&model);
    grid.setColours(colours);
    // Colours only B-2 (KAMPANYA 1), in both background and text.
    grid.setRowStyle([](const grid::GridRow& r) {
        grid::CellStyle s;
        if (r.integer(QStringLiteral("KAMPANYA")) > 0) {
            s.background = QColor(Qt::cyan);
            s.foreground = QColor(Qt::darkBlue);
        }
        return s;
    });

    auto bg = [&](int row, const QString& key) { return cell(row, key).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(bg(0, QStringLiteral("STOK_KODU")), QColor(Qt::white));           // even row
    EXPECT_EQ(bg(2, QStringLiteral("STOK_KODU")), QColor(Qt::white));
    EXPECT_EQ(bg(1, QStringLiteral("STOK_KODU")), QColor(Qt::cyan));            // row style over odd
    EXPECT_EQ(cell(1, QStringLiteral("STOK_KODU")).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkBlue));
    // The column's background wins over the row's, but the row's text colour still applies because
    // the column style sets none.
    EXPECT_EQ(bg(1, QStringLiteral("FIYAT")), QColor(0xC2, 0xB5, 0x8B));        // column over row
    EXPECT_EQ(cell(1, QStringLiteral("FIYAT")).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkBlue));
    EXPECT_TRUE(cell(0, QStringLiteral("FIYAT")).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(bg(2, QStringLiteral("ADET")), QColor(255, 91, 91));              // cell over all
    EXPECT_EQ(bg(1, QStringLiteral("ADET")), QColor(Qt::cyan));
    // KeepBackgroundRole is true only where the cell style itself gave a background.
    EXPECT_TRUE(cell(2, QStringLiteral("ADET")).data(grid::GridModel::KeepBackgroundRole).toBool());
    EXPECT_FALSE(cell(1, QStringLiteral("ADET")).data(grid::GridModel::KeepBackgroundRole).toBool());

    // A failing row style leaves the default look.
    grid.setRowStyle([](const grid::GridRow&) -> grid::CellStyle { throw std::runtime_error("stil"); });
    EXPECT_EQ(bg(1, QStringLiteral("STOK_KODU")), QColor(200, 200, 200));
    EXPECT_EQ(bg(2, QStringLiteral("ADET")), QColor(255, 91, 91));
}

// Samples the viewport image a few pixels inside the cell's top-left corner.
QColor pixelAt(DataGrid& grid, const QModelIndex& index)
{
    const QImage image = grid.viewport()->grab().toImage();
    const QRect r = grid.visualRect(index);
    return image.pixelColor(r.left() + 4, r.top() + 3);
}

// On the selected row ordinary cells take the selection colour while a cell
// that colours itself (a balance) keeps its colour.
TEST_F(Grid, SelectionCoversRowColoursButNotACellsOwnColour)
{
    GridColumn qty = column(QStringLiteral("ADET"), QStringLiteral("ADET"));
    // Gives every ADET cell its own green background.
    qty.cellStyle = [](const grid::GridRow&) {
        grid::CellStyle s;
        s.background = QColor(121, 255, 121);
        return s;
    };
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")), qty});
    grid.setSourceModel(&model);
    grid::GridColours colours;
    colours.active = QColor(0, 64, 128);
    grid.setColours(colours);
    grid.show();
    grid.selectRow(1);

    // The selected row's plain cell shows the active colour, and row 0 keeps the even-row colour.
    EXPECT_EQ(pixelAt(grid, cell(1, QStringLiteral("STOK_KODU"))), QColor(0, 64, 128));
    EXPECT_EQ(pixelAt(grid, cell(0, QStringLiteral("STOK_KODU"))), colours.first);
    const QImage image = grid.viewport()->grab().toImage();
    const QRect balance = grid.visualRect(cell(1, QStringLiteral("ADET")));
    // On the selected row the self-coloured ADET cell keeps its green.
    EXPECT_EQ(image.pixelColor(balance.left() + 6, balance.center().y()), QColor(121, 255, 121));
}

TEST_F(Grid, IconCheckAndButtonCells)
{
    GridColumn icon = column(QStringLiteral("KAMPANYA"), QStringLiteral("KMP"), 40);
    icon.kind = CellKind::Icon;
    // Returns an empty icon for KAMPANYA 0, so only B-2 gets the magenta icon.
    icon.icon = [](const grid::GridRow& r) {
        if (r.integer(QStringLiteral("KAMPANYA")) == 0)
            return QIcon();
        QPixmap p(16, 16);
        p.fill(Qt::magenta);
        return QIcon(p);
    };
    // Has no field, so the signal and the cell lookups know it by its name colSec.
    GridColumn tick = column(QString(), QStringLiteral("Seç"), 40);
    tick.name = QStringLiteral("colSec");
    tick.kind = CellKind::Check;
    tick.checkable = true;
    // A button column with no field, known by the name colSil.
    GridColumn button = column(QString(), QString(), 70);
    button.name = QStringLiteral("colSil");
    button.kind = CellKind::Button;
    button.buttonText = QStringLiteral("Sil");
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")), icon, tick, button});
    grid.setSourceModel(&model);
    grid.show();
    QSignalSpy toggled(&grid, &DataGrid::checkToggled);
    QSignalSpy clicked(&grid, &DataGrid::buttonClicked);

    // The icon is drawn for the campaign row only, and no text with it.
    const QImage image = grid.viewport()->grab().toImage();
    const QRect withIcon = grid.visualRect(cell(1, QStringLiteral("KAMPANYA")));
    const QRect without = grid.visualRect(cell(0, QStringLiteral("KAMPANYA")));
    // The icon's magenta fills the centre of B-2's cell and does not appear on A-1's.
    EXPECT_EQ(image.pixelColor(withIcon.center()), QColor(Qt::magenta));
    EXPECT_NE(image.pixelColor(without.center()), QColor(Qt::magenta));
    // The icon cell shows no text, even though it is bound to the field KAMPANYA.
    EXPECT_EQ(cell(1, QStringLiteral("KAMPANYA")).data().toString(), QString());

    const QModelIndex box = cell(2, QStringLiteral("colSec"));
    // A click on row 2's box sends checkToggled with the row, the column name and the new state.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(box).center());
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.at(0).at(0).toInt(), 2);
    EXPECT_EQ(toggled.at(0).at(1).toString(), QStringLiteral("colSec"));
    EXPECT_TRUE(toggled.at(0).at(2).toBool());
    EXPECT_TRUE(grid.gridModel().isChecked(box));
    EXPECT_FALSE(grid.gridModel().isChecked(cell(1, QStringLiteral("colSec"))));
    // A second click on the same box clears it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(box).center());
    EXPECT_FALSE(grid.gridModel().isChecked(box));

    // A click on row 1's button sends buttonClicked with the row and the column name.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell(1, QStringLiteral("colSil"))).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(clicked.at(0).at(1).toString(), QStringLiteral("colSil"));
}

// Catalogue view: the picture is decoded from the field's bytes, drawn into
// the column and the row grows to show it.
TEST(GridPictures, PictureCellsDrawTheStoredImageAndGrowTheirRow)
{
    // A red image of 120 × 90 is encoded to PNG bytes, which are stored as the field value.
    QImage red(120, 90, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    db::RowSet rows({QStringLiteral("STOK_KODU"), QStringLiteral("STOK_IMG")});
    rows.addRow({QStringLiteral("A-1"), png});
    // B-2 has no picture, so its row keeps the default height.
    rows.addRow({QStringLiteral("B-2"), QVariant()});
    db::RowSetModel model;
    model.setRowSet(rows);

    DataGrid grid;
    GridColumn picture = column(QStringLiteral("STOK_IMG"), QString(), 200);
    picture.kind = CellKind::Picture;
    grid.setColumns({picture, column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD"))});
    // setModel is used here instead of setSourceModel.
    grid.setModel(&model);  // becomes the grid's source
    grid.resize(400, 400);
    grid.show();
    const QImage image = grid.viewport()->grab().toImage();
    // Row 0 grows to at least the image's 90-pixel height, while row 1 stays at the default
    // height.
    EXPECT_GE(grid.rowHeight(0), 90);
    EXPECT_EQ(grid.rowHeight(1), grid.defaultRowHeight());
    EXPECT_EQ(image.pixelColor(grid.visualRect(grid.gridModel().index(0, 0)).center()), QColor(200, 0, 0));
    // The picture cell carries no display text.
    EXPECT_EQ(grid.gridModel().index(0, 0).data().toString(), QString());
}

TEST_F(Grid, SortingKeepsSourceRowsAndTicksAndSkipsUnsortableColumns)
{
    GridColumn qty = column(QStringLiteral("ADET"), QStringLiteral("ADET"));
    GridColumn fixed = column(QStringLiteral("stok_adi"), QStringLiteral("ADI"));
    fixed.sortable = false;
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")), qty, fixed});
    grid.setSourceModel(&model);
    grid::GridModel& m = grid.gridModel();

    // ADET descending is 10, 3, 0, giving the order B-2, A-1, C-3.
    m.sort(1, Qt::DescendingOrder);  // 10, 3, 0
    EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("B-2"));
    // sourceRow maps a view row to its source row. rowOfSource goes the other way: C-3 is row 2 in
    // both.
    EXPECT_EQ(m.sourceRow(0), 1);
    EXPECT_EQ(m.rowOfSource(2), 2);
    EXPECT_EQ(m.row(1).text(QStringLiteral("STOK_KODU")), QStringLiteral("A-1"));
    // The stok_adi column is not sortable, so the previous order stays.
    m.sort(2, Qt::AscendingOrder);  // not sortable: order stays
    EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("B-2"));
    grid.selectRow(0);
    // Selecting view row 0 (B-2) gives source row 1.
    EXPECT_EQ(grid.currentSourceRow(), 1);
}

TEST_F(Grid, BothModelsPassTheModelTesterThroughResultsColumnsAndSorting)
{
    // Catches what the model tester reports for the whole test, including the calls made below.
    ModelTesterFailures failures;
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    // Warning mode makes the tester report through messages, which the collector catches, instead
    // of stopping the test.
    QAbstractItemModelTester rowSetTester(&model, Mode::Warning);
    QAbstractItemModelTester gridTester(&grid.gridModel(), Mode::Warning);

    GridColumn tick = column(QString(), QStringLiteral("SEÇ"));
    tick.kind = CellKind::Check;
    tick.checkable = true;
    GridColumn mark = column(QStringLiteral("KAMPANYA"), QStringLiteral("KMP"));
    mark.kind = CellKind::Icon;
    mark.icon = [](const grid::GridRow& r) { return r.integer(QStringLiteral("KAMPANYA")) ? QIcon(QPixmap(8, 8)) : QIcon(); };
    GridColumn price = column(QStringLiteral("FIYAT"), QStringLiteral("FİYAT"));
    price.displayFormat = QStringLiteral(",0.00");
    price.footer = FooterKind::Sum;
    grid.setColumns({tick, column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")), mark, price});
    grid.setSourceModel(&model);
    grid::GridModel& m = grid.gridModel();
    // Ticks row 1 so the check state is present through the sorts and resets that follow.
    m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole);

    // Price descending is 2000, 1234.5, 99.9, so C-3 comes first.
    m.sort(3, Qt::DescendingOrder);  // 2000, 1234.5, 99.9
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("C-3"));
    m.sort(1, Qt::AscendingOrder);
    // Sorting by code and then by price leaves the rows sorted by price, ascending.
    m.sort(3, Qt::AscendingOrder);
    // A new result keeps the order the rows were sorted by.
    db::RowSet next = products();
    next.addRow({QStringLiteral("D-4"), QStringLiteral("Buji"), 7.0, 5.5, 0});
    // D-4's price of 5.5 is the lowest, so it leads the ascending order in the new result.
    model.setRowSet(next);
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("D-4"));
    // sortKey is the sorted field's name, which lets the sort survive a change of columns.
    EXPECT_EQ(m.sortKey(), QStringLiteral("FIYAT"));
    // So do new columns while the sorted one is among them.
    grid.setColumns({price, column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD"))});
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("D-4"));
    // sort(-1) returns to the source's order, so A-1 leads again.
    m.sort(-1);  // back to the source's order
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("A-1"));
    // An empty result, a header change and a new result in a row, all under the model tester.
    model.setRowSet(db::RowSet());
    model.setHeader(QStringLiteral("FIYAT"), QStringLiteral("Fiyat"));
    model.setRowSet(products());

    // Any tester failure is printed with the test's failure message.
    EXPECT_TRUE(failures.list().isEmpty()) << failures.list().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Grid, HeaderClicksSortEveryColumnThatMaySortAndTheSortHoldsOverNewResults)
{
    GridColumn fixed = column(QStringLiteral("stok_adi"), QStringLiteral("ADI"));
    fixed.sortable = false;
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")), column(QStringLiteral("ADET"), QStringLiteral("ADET")), fixed});
    grid.setSourceModel(&model);
    // Turning sorting on does not reorder anything; the indicator stays at -1 until a click.
    grid.setSortingEnabled(true);
    grid.show();
    QHeaderView* header = grid.horizontalHeader();
    // Reads column 0 through the model the view shows, that is, in view order.
    const auto codes = [this] {
        QStringList c;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            c << grid.model()->index(r, 0).data().toString();
        return c;
    };
    // Clicks the middle of the header section.
    const auto click = [header](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
    };

    // Switching sorting on keeps the source's order until a click.
    EXPECT_EQ(codes(), (QStringList{"A-1", "B-2", "C-3"}));
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    click(1);
    // The first click sorts ADET ascending: 0, 3, 10.
    EXPECT_EQ(codes(), (QStringList{"C-3", "A-1", "B-2"}));  // 0, 3, 10
    click(1);
    EXPECT_EQ(codes(), (QStringList{"B-2", "A-1", "C-3"}));
    // A column that cannot be sorted leaves the rows and the mark alone.
    click(2);
    EXPECT_EQ(codes(), (QStringList{"B-2", "A-1", "C-3"}));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    db::RowSet next = products();
    next.addRow({QStringLiteral("D-4"), QStringLiteral("Buji"), 7.0, 5.5, 0});
    model.setRowSet(next);
    // D-4's ADET of 7 sorts between 10 and 3 under the held descending order.
    EXPECT_EQ(codes(), (QStringList{"B-2", "D-4", "A-1", "C-3"}));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    grid.selectRow(1);
    // View row 1 is D-4, which is source row 3 in the new result.
    EXPECT_EQ(grid.currentSourceRow(), 3);
}

// A model that remembers which rows anybody asked about.
class CountingModel : public QAbstractTableModel {
public:
    // A flat table with a fixed number of rows and three columns.
    explicit CountingModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display and edit reads count as touching a row.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // touched is mutable because data() is const.
        touched.insert(index.row());
        if (index.column() == 0)
            return QStringLiteral("K%1").arg(index.row());
        // Rows 3, 10, 17 and so on carry a name long enough to wrap.
        if (index.column() == 1)  // every 7th name wraps onto several lines
            return index.row() % 7 == 3 ? QStringLiteral("Ön sol alt salıncak komple burçlu rotil dahil orijinal")
                                        : QStringLiteral("Kısa ad");
        // ADET is the row number as a double.
        return double(index.row());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // FieldNameRole gives each section the field name that grid columns bind to.
        if (o == Qt::Horizontal && (role == Qt::DisplayRole || role == grid::FieldNameRole))
            return QStringList{QStringLiteral("KOD"), QStringLiteral("AD"), QStringLiteral("ADET")}.value(section);
        return {};
    }
    mutable QSet<int> touched;

private:
    int m_rows;
};

// The rows the grid measured, the rows the model was asked about, the rows in view, and the
// heights of a wrapped row and a short one.
struct Measured {
    int measured;
    int touched;
    int visible;
    int tallRow;
    int shortRow;
};

Measured firstPaint(int rows)
{
    CountingModel model(rows);
    DataGrid grid;
    grid.setColumns({column(QStringLiteral("KOD"), QStringLiteral("KOD"), 80),
                     column(QStringLiteral("AD"), QStringLiteral("AD"), 120),
                     column(QStringLiteral("ADET"), QStringLiteral("ADET"), 60)});
    grid.resize(400, 300);
    grid.setSourceModel(&model);
    grid.show();
    // Cleared after show, so only the reads made by the grab count.
    model.touched.clear();
    grid.grab();
    int visible = 0;
    // Counts rows whose top lies inside the viewport's height.
    for (int r = 0; r < rows && grid.rowViewportPosition(r) < grid.viewport()->height(); ++r)
        ++visible;
    // Row 3 has the long name and row 2 the short one.
    return {grid.measuredRows(), int(model.touched.size()), visible, grid.rowHeight(3), grid.rowHeight(2)};
}

// Row heights are fitted for the rows in view only: a 100,000-row result
// measures and reads exactly as many rows as a 1,000-row one.
TEST(GridRowHeights, OnlyRowsInViewAreMeasuredWhateverTheRowCount)
{
    const Measured large = firstPaint(100000);
    const Measured small = firstPaint(1000);
    // The same numbers for 100,000 rows and for 1,000 rows show that the work does not depend on
    // the row count.
    EXPECT_EQ(large.measured, small.measured);
    EXPECT_EQ(large.touched, small.touched);
    EXPECT_GE(large.measured, large.visible);
    // At most two rows beyond those in view are measured.
    EXPECT_LE(large.measured, large.visible + 2);
    EXPECT_LE(large.touched, large.visible + 2);
    // The wrapped name makes row 3 taller than row 2.
    EXPECT_GT(large.tallRow, large.shortRow);  // the wrapped name grew its row
}

TEST(GridRowHeights, ScrollingMeasuresTheNewRowsOnlyAndNarrowerColumnsGrowRows)
{
    CountingModel model(100000);
    DataGrid grid;
    grid.setColumns({column(QStringLiteral("KOD"), QStringLiteral("KOD"), 80),
                     column(QStringLiteral("AD"), QStringLiteral("AD"), 400)});
    grid.resize(560, 300);
    grid.setSourceModel(&model);
    grid.show();
    grid.grab();
    // Row 3's height while the AD column is 400 wide.
    const int wideHeight = grid.rowHeight(3);
    const int first = grid.measuredRows();
    // Jumps to row 50,000, which is far from any row measured so far.
    grid.scrollTo(grid.gridModel().index(50000, 0), QAbstractItemView::PositionAtTop);
    grid.grab();
    EXPECT_GT(grid.measuredRows(), first);
    // The jump adds at most two more batches of the first screen's size.
    EXPECT_LE(grid.measuredRows(), 3 * first);
    // Fewer than 200 of the 100,000 rows are read.
    EXPECT_LT(model.touched.size(), 200);

    grid.scrollToTop();
    // At a width of 90 the long name wraps onto more lines, so row 3 grows.
    grid.setColumnWidth(1, 90);
    grid.grab();
    EXPECT_GT(grid.rowHeight(3), wideHeight);
}

TEST_F(Grid, ExportWritesTheShownColumnsFormattedAndTyped)
{
    QTemporaryDir dir;
    GridColumn price = column(QStringLiteral("FIYAT"), QStringLiteral("LİSTE FİYATI"));
    price.displayFormat = QStringLiteral(",0.00;-,0.00");
    GridColumn hidden = column(QStringLiteral("ADET"), QStringLiteral("ADET"));
    hidden.visible = false;
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("STOK KODU")), hidden, price});
    grid.setSourceModel(&model);
    // The scripted dialog answers the save-file question with this path.
    ScriptedDialogs dialogs;
    const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
    dialogs.answerSaveFile(file);
    ASSERT_TRUE(shell::exportGridToExcel(dialogs, grid));
    const auto cells = xlsxtest::firstSheetCells(file);
    EXPECT_EQ(cells[QStringLiteral("A1")].value, QStringLiteral("STOK KODU"));
    EXPECT_EQ(cells[QStringLiteral("B1")].value, QStringLiteral("LİSTE FİYATI"));
    // The hidden ADET column is left out, so there is no third column.
    EXPECT_FALSE(cells.contains(QStringLiteral("C1")));
    // Row 1 holds the captions, so A3 is the second data row, B-2.
    EXPECT_EQ(cells[QStringLiteral("A3")].value, QStringLiteral("B-2"));
    // An empty type marks a number cell, which holds the raw 1234.5 rather than the formatted
    // text.
    EXPECT_EQ(cells[QStringLiteral("B2")].type, QString());  // a number cell
    EXPECT_EQ(cells[QStringLiteral("B2")].value.toDouble(), 1234.5);
}

TEST_F(Grid, EnterAndDoubleClickActivateTheRowWithItsColumn)
{
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")),
                     column(QStringLiteral("stok_adi"), QStringLiteral("ADI"))});
    grid.setSourceModel(&model);
    grid.show();
    QSignalSpy activated(&grid, &DataGrid::rowActivated);
    // Return on the current cell sends rowActivated with row 2 and the field stok_adi.
    grid.setCurrentIndex(cell(2, QStringLiteral("stok_adi")));
    QTest::keyClick(&grid, Qt::Key_Return);
    // The double-click sends row 1 and the field STOK_KODU.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell(1, QStringLiteral("STOK_KODU"))).center());
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
    EXPECT_EQ(activated.at(0).at(1).toString(), QStringLiteral("stok_adi"));
    EXPECT_EQ(activated.at(1).at(0).toInt(), 1);
    EXPECT_EQ(activated.at(1).at(1).toString(), QStringLiteral("STOK_KODU"));
}

TEST_F(Grid, KeyboardSkipsColumnsThatCannotTakeTheFocus)
{
    GridColumn icons = column(QStringLiteral("KAMPANYA"), QStringLiteral("Alım / Sepet"), 60);
    // Arrow keys skip this column.
    icons.focusable = false;
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")), icons,
                     column(QStringLiteral("stok_adi"), QStringLiteral("ADI"))});
    grid.setSourceModel(&model);
    grid.show();
    grid.setCurrentIndex(cell(0, QStringLiteral("STOK_KODU")));
    QTest::keyClick(&grid, Qt::Key_Right);
    // Right from column 0 jumps over column 1 to column 2, and Left comes back to 0.
    EXPECT_EQ(grid.currentIndex().column(), 2);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.currentIndex().column(), 0);
}

TEST_F(Grid, CardViewShowsOneCardPerRowOverTheSameModel)
{
    grid.setColumns({column(QStringLiteral("STOK_KODU"), QStringLiteral("KOD")),
                     column(QStringLiteral("FIYAT"), QStringLiteral("FİYAT"))});
    grid.setSourceModel(&model);
    grid::CardView cards;
    // The card view shows the grid's own model, so sorting the grid reorders the cards.
    cards.setGridModel(&grid.gridModel());
    grid::CardLayout layout;
    // RESIM is not among the result's fields.
    layout.pictureField = QStringLiteral("RESIM");
    layout.textFields = {QStringLiteral("STOK_KODU"), QStringLiteral("stok_adi")};
    cards.setCardLayout(layout);
    cards.resize(600, 260);
    cards.show();
    QApplication::processEvents();
    const QRect first = cards.visualRect(cards.model()->index(0, 0));
    const QRect second = cards.visualRect(cards.model()->index(1, 0));
    // Each card takes the layout's card size.
    EXPECT_EQ(first.size(), layout.cardSize);
    // At 600 wide the second card sits to the right of the first, on the same line.
    EXPECT_EQ(second.top(), first.top());  // side by side
    EXPECT_GT(second.left(), first.right());
    QSignalSpy activated(&cards, &grid::CardView::rowActivated);
    // Column 1 is FIYAT here; descending puts C-3 first.
    grid.gridModel().sort(1, Qt::DescendingOrder);  // 2000, 1234.5, 99.9
    emit cards.activated(cards.model()->index(0, 0));
    ASSERT_EQ(activated.count(), 1);
    // Activating card 0 reports source row 2, C-3's row in the source, not its view row.
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
}

}  // namespace
