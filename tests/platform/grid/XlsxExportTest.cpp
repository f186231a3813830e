/*
 * Checks that grid::writeXlsx turns a table model into an .xlsx file whose first sheet has a
 * caption row and then one row per model row. Each cell is typed from the value under
 * Qt::EditRole: inline strings for texts, plain numbers and dates with number formats, and
 * booleans. A fixture fills a two-row PriceModel and gives each test a temporary folder; each
 * written file is read back through the xlsxtest helpers. Other tests check that
 * grid::shownColumns follows a header's visual order and hidden sections, that a tree is written
 * with each parent before its children, and that a path that cannot be written gives a non-empty
 * error text and no file.
 */
#include "platform/grid/XlsxExport.h"

#include "support/XlsxReader.h"

#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// A grid source like the program's: typed values under EditRole, Turkish
// texts under DisplayRole.
class PriceModel : public QAbstractTableModel {
public:
    // Holds one value per model column, in the order data() reads them: code, name, price,
    // quantity, date, active.
    struct Row {
        QVariant code, name, price, quantity, date, active;
    };
    std::vector<Row> rows;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
    // Only horizontal DisplayRole captions are given; they become sheet row 1, as the checks of A1
    // to F1 show.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char* captions[] = {"Stok Kodu", "Stok Adı", "Fiyat", "Miktar", "Tarih", "Aktif"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromUtf8(captions[section]);
        return {};
    }
    // EditRole returns the raw typed value, while DisplayRole gives a Turkish text (1234.56
    // becomes 1.234,56). Expectations such as C2 = 1234.56 therefore show that the cells come from
    // the typed values.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& r = rows[index.row()];
        const QVariant values[] = {r.code, r.name, r.price, r.quantity, r.date, r.active};
        const QVariant& v = values[index.column()];
        if (role == Qt::EditRole)
            return v;
        if (role != Qt::DisplayRole)
            return {};
        // Null values skip the formatting and fall through to toString(), which gives an empty
        // text.
        if (index.column() == 2 && !v.isNull())
            return QLocale(QLocale::Turkish).toString(v.toDouble(), 'f', 2);
        if (index.column() == 4 && !v.isNull())
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return v.toString();
    }
};

class XlsxExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Row 2 holds the edge cases: a code with leading zeros, a price below one, and a null
        // QDate, which must leave E3 out of the sheet.
        model.rows = {
            {QStringLiteral("ABC-001"), QStringLiteral("Şaft kayışı <ön> & arka"), 1234.56, 3,
             QDate(2026, 12, 31), true},
            {QStringLiteral("0042"), QStringLiteral("İğne rulman"), 0.5, 12, QVariant(QMetaType(QMetaType::QDate)),
             false},
        };
    }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    PriceModel model;
};

TEST_F(XlsxExport, WritesCaptionsAndTypedCells)
{
    const QString path = file("fiyat.xlsx");
    // writeXlsx reports success with an empty error text, so any message fails here and is
    // printed.
    ASSERT_EQ(grid::writeXlsx(model, grid::allColumns(model), path), QString());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An .xlsx file is a ZIP package, and ZIP files begin with the bytes PK.
    EXPECT_EQ(f.read(2), QByteArray("PK"));

    const auto cells = xlsxtest::firstSheetCells(path);
    const struct {
        const char* ref;
        const char* type;
        const char* value;
    } expected[] = {
        {"A1", "inlineStr", "Stok Kodu"}, {"B1", "inlineStr", "Stok Adı"}, {"F1", "inlineStr", "Aktif"},
        {"A2", "inlineStr", "ABC-001"},
        {"B2", "inlineStr", "Şaft kayışı <ön> & arka"},
        {"C2", "", "1234.56"},
        {"D2", "", "3"},
        {"E2", "", "46387"},  // 31.12.2026 as a spreadsheet date
        {"F2", "b", "1"},
        {"A3", "inlineStr", "0042"},  // a code stays text, leading zeros kept
        {"C3", "", "0.5"},
        {"F3", "b", "0"},
    };
    // Each expected cell must exist with the given type and value; the reader gives an empty type
    // for the plain number and date cells.
    for (const auto& e : expected) {
        ASSERT_TRUE(cells.contains(QLatin1String(e.ref))) << e.ref;
        const xlsxtest::Cell& cell = cells[QLatin1String(e.ref)];
        EXPECT_EQ(cell.type, QLatin1String(e.type)) << e.ref;
        EXPECT_EQ(cell.value, QString::fromUtf8(e.value)) << e.ref;
    }
    EXPECT_FALSE(cells.contains(QStringLiteral("E3"))) << "an empty date leaves the cell empty";
    EXPECT_FALSE(cells.contains(QStringLiteral("A4")));

    // Numbers keep the grid's look; dates show as dates.
    EXPECT_EQ(xlsxtest::numberFormatOfStyle(path, cells[QStringLiteral("C2")].style), QStringLiteral("#,##0.00"));
    // C3 is in the same column as C2, yet it gets 0.00 rather than #,##0.00, in line with its
    // display text 0,50, which has no group separator unlike 1.234,56.
    EXPECT_EQ(xlsxtest::numberFormatOfStyle(path, cells[QStringLiteral("C3")].style), QStringLiteral("0.00"));
    EXPECT_EQ(xlsxtest::numberFormatOfStyle(path, cells[QStringLiteral("D2")].style), QStringLiteral("0"));
    // The date format keeps the day.month.year order of the DisplayRole text.
    EXPECT_EQ(xlsxtest::numberFormatOfStyle(path, cells[QStringLiteral("E2")].style), QStringLiteral("dd.mm.yyyy"));
}

TEST_F(XlsxExport, ShownColumnsFollowTheViewsOrderAndHiddenColumns)
{
    QTableView view;
    view.setModel(&model);
    // Hiding Stok Adı and moving Fiyat to the front leaves five shown columns, Fiyat, Stok Kodu,
    // Miktar, Tarih, Aktif. Each keeps its model index, which is 2 for Fiyat.
    view.setColumnHidden(1, true);
    view.horizontalHeader()->moveSection(2, 0);  // Fiyat first

    const auto columns = grid::shownColumns(*view.horizontalHeader());
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].column, 2);
    EXPECT_EQ(columns[0].caption, QStringLiteral("Fiyat"));

    const QString path = file("gorunen.xlsx");
    ASSERT_EQ(grid::writeXlsx(model, columns, path), QString());
    const auto cells = xlsxtest::firstSheetCells(path);
    EXPECT_EQ(cells[QStringLiteral("A1")].value, QStringLiteral("Fiyat"));
    EXPECT_EQ(cells[QStringLiteral("A2")].value, QStringLiteral("1234.56"));
    EXPECT_EQ(cells[QStringLiteral("B1")].value, QStringLiteral("Stok Kodu"));
    // The hidden caption may not appear in any cell, in the caption row or elsewhere.
    for (const auto& cell : cells)
        EXPECT_NE(cell.value, QStringLiteral("Stok Adı"));
}

TEST_F(XlsxExport, GroupRowsAreFollowedByTheirChildren)
{
    QStandardItemModel tree;
    tree.setHorizontalHeaderLabels({QStringLiteral("Grup"), QStringLiteral("Tutar")});
    auto* group = new QStandardItem(QStringLiteral("FREN"));
    group->appendRow({new QStandardItem(QStringLiteral("Balata")), new QStandardItem(QStringLiteral("10"))});
    group->appendRow({new QStandardItem(QStringLiteral("Disk")), new QStandardItem(QStringLiteral("20"))});
    // The group FREN has two children, so the sheet must list FREN on row 2, Balata and Disk on
    // rows 3 and 4, and the top-level MOTOR after them on row 5.
    tree.appendRow({group, new QStandardItem(QStringLiteral("30"))});
    tree.appendRow({new QStandardItem(QStringLiteral("MOTOR")), new QStandardItem(QStringLiteral("5"))});

    const QString path = file("grup.xlsx");
    ASSERT_EQ(grid::writeXlsx(tree, grid::allColumns(tree), path), QString());
    const auto cells = xlsxtest::firstSheetCells(path);
    const QStringList firstColumn = {cells[QStringLiteral("A2")].value, cells[QStringLiteral("A3")].value,
                                     cells[QStringLiteral("A4")].value, cells[QStringLiteral("A5")].value};
    EXPECT_EQ(firstColumn, (QStringList{QStringLiteral("FREN"), QStringLiteral("Balata"), QStringLiteral("Disk"),
                                        QStringLiteral("MOTOR")}));
}

TEST_F(XlsxExport, UnwritableFileGivesTheReason)
{
    // The folders yok/olmayan do not exist in the fresh temporary folder, so no file can be
    // created at this path.
    const QString path = file("yok/olmayan/klasor.xlsx");
    const QString error = grid::writeXlsx(model, grid::allColumns(model), path);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
