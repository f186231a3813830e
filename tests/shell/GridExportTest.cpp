/*
 * Exercises the Excel export against a three-column QStandardItemModel whose middle column the
 * view hides. The save prompt is answered through ScriptedDialogs, and the result is read back
 * with xlsxtest::firstSheetCells. The grid form writes only the view's shown columns, packed to
 * the left, under the chosen name with its extension forced to .xlsx. The table form writes every
 * model column. A cancelled prompt writes nothing, and a write failure shows exactly one warning.
 * workbookFileName holds the extension rule on its own.
 */
#include "shell/GridExport.h"

#include "support/ScriptedDialogs.h"
#include "support/XlsxReader.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

namespace {

class GridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        model.setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Gizli"), QStringLiteral("Adı")});
        model.appendRow({new QStandardItem(QStringLiteral("A1")), new QStandardItem(QStringLiteral("x")),
                         new QStandardItem(QStringLiteral("Şanzıman"))});
        view.setModel(&model);
        // Hiding column 1 is why B1 holds the third header in the grid export but the second
        // header in the table export.
        view.setColumnHidden(1, true);
    }

    QTemporaryDir dir;
    QStandardItemModel model;
    QTableView view;
    ScriptedDialogs dialogs;
};

TEST_F(GridExport, MenuItemAsksForAFileAndWritesTheShownColumnsAsXlsx)
{
    const QString chosen = dir.filePath(QStringLiteral("liste.xls"));
    dialogs.answerSaveFile(chosen);
    QAction* action = shell::makeExcelExportAction(dialogs, view, &view);
    EXPECT_EQ(action->text(), QStringLiteral("Excel'e Aktar"));
    action->trigger();

    ASSERT_EQ(dialogs.filePrompts().size(), 1u);
    EXPECT_TRUE(dialogs.filePrompts()[0].filter.contains(QStringLiteral("*.xlsx")));
    EXPECT_TRUE(dialogs.messages().empty());
    // The .xls name is not used; the file goes to the same name with an x appended, the way
    // workbookFileName maps it.
    EXPECT_FALSE(QFile::exists(chosen));
    const QString written = chosen + u'x';
    ASSERT_TRUE(QFile::exists(written));
    const auto cells = xlsxtest::firstSheetCells(written);
    EXPECT_EQ(cells[QStringLiteral("A1")].value, QStringLiteral("Stok Kodu"));
    EXPECT_EQ(cells[QStringLiteral("B1")].value, QStringLiteral("Adı"));
    EXPECT_EQ(cells[QStringLiteral("B2")].value, QStringLiteral("Şanzıman"));
    // Only two columns were shown, so nothing reaches column C.
    EXPECT_FALSE(cells.contains(QStringLiteral("C1")));
}

TEST_F(GridExport, CancelledPromptWritesNothing)
{
    // An empty answer stands for a cancelled prompt.
    dialogs.answerSaveFile(QString());
    EXPECT_FALSE(shell::exportGridToExcel(dialogs, view));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(GridExport, TableFormWritesEveryColumnOfTheSource)
{
    const QString target = dir.filePath(QStringLiteral("tablo"));
    // No prompt is involved here; the target has no extension, so .xlsx is appended to it.
    ASSERT_TRUE(shell::exportTableToExcel(dialogs, model, target));
    const auto cells = xlsxtest::firstSheetCells(target + QStringLiteral(".xlsx"));
    EXPECT_EQ(cells[QStringLiteral("B1")].value, QStringLiteral("Gizli"));
    EXPECT_EQ(cells[QStringLiteral("C2")].value, QStringLiteral("Şanzıman"));
}

TEST_F(GridExport, FailureIsReportedAsAWarning)
{
    // The folders on this path do not exist, so the write fails.
    dialogs.answerSaveFile(dir.filePath(QStringLiteral("yok/klasor/liste.xlsx")));
    EXPECT_FALSE(shell::exportGridToExcel(dialogs, view));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Warning);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Excel dosyası yazılamadı")));
}

TEST(WorkbookFileName, XlsxExtension)
{
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/t/a.xlsx", "/t/a.xlsx"}, {"/t/a.XLSX", "/t/a.XLSX"}, {"/t/a.xls", "/t/a.xlsx"},
        {"/t/a", "/t/a.xlsx"}, {"/t/rapor.2026", "/t/rapor.2026.xlsx"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::workbookFileName(QLatin1String(c.chosen)), QLatin1String(c.written)) << c.chosen;
}

}  // namespace
