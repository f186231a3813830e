// The editable grid: records edited one at a time, the new-item row, posts
// the owner refuses, and the navigator's buttons.
#include "platform/grid/EditGrid.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using grid::EditColumn;
using grid::EditGrid;
using grid::EditNavigator;
using grid::EditRecord;
using grid::EditState;

namespace {

class EditGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditColumn kod;
        kod.field = QStringLiteral("kod");
        kod.caption = QStringLiteral("Kod");
        kod.width = 80;
        kod.maxLength = 5;
        EditColumn ad;
        ad.field = QStringLiteral("ad");
        ad.caption = QStringLiteral("Ad");
        ad.calculated = [](const EditRecord& r) -> QVariant { return r.text(QStringLiteral("kod")).toLower(); };
        grid.setColumns({kod, ad});
        grid.table().setNewItemText(QStringLiteral("Yeni.."));
        grid.table().setRecords({QStringLiteral("id"), QStringLiteral("kod")},
                                {{1, QStringLiteral("A")}, {2, QStringLiteral("B")}});
        // Codes must not be empty; every write is recorded.
        grid.table().onPost = [this](const EditRecord& r, bool yeni) {
            if (r.text(QStringLiteral("kod")).isEmpty())
                return false;
            yazilan << (yeni ? QStringLiteral("+") : QStringLiteral("=")) + r.text(QStringLiteral("kod"));
            return true;
        };
        grid.resize(300, 200);
        grid.show();
    }

    QModelIndex hucre(int kayit, int kolon = 0) const
    {
        return grid.table().index(grid.table().modelRow(kayit), kolon);
    }
    QStringList kodlar() const
    {
        QStringList out;
        for (int i = 0; i < grid.table().recordCount(); ++i)
            out << grid.table().record(i).text(QStringLiteral("kod"));
        return out;
    }

    EditGrid grid;
    QAbstractItemModelTester tester{&grid.table(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList yazilan;
};

TEST_F(EditGridTest, ARefusedPostKeepsTheRecordPendingAndTheRowWhereItIs)
{
    grid.setCurrentRecord(0);
    ASSERT_TRUE(grid.table().setData(hucre(0), QString()));
    EXPECT_EQ(grid.table().state(), EditState::Edit);

    // Moving to the other record tries to post; the refusal keeps the row,
    // and the selection with it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(hucre(1)).center());
    EXPECT_EQ(grid.currentRecord(), 0);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(grid.table().modelRow(0), {}));
    EXPECT_FALSE(grid.selectionModel()->isRowSelected(grid.table().modelRow(1), {}));
    grid.setCurrentIndex(hucre(1));
    EXPECT_EQ(grid.currentRecord(), 0);
    EXPECT_EQ(grid.table().editingRecord(), 0);
    EXPECT_TRUE(yazilan.isEmpty());

    // Corrected, the move posts it; the calculated column follows the edit.
    ASSERT_TRUE(grid.table().setData(hucre(0), QStringLiteral("Q")));
    EXPECT_EQ(grid.table().data(hucre(0, 1)).toString(), QStringLiteral("q"));
    grid.setCurrentIndex(hucre(1));
    EXPECT_EQ(grid.currentRecord(), 1);
    EXPECT_EQ(grid.table().state(), EditState::Browse);
    EXPECT_EQ(yazilan, QStringList{"=Q"});
    EXPECT_EQ(kodlar(), (QStringList{"Q", "B"}));

    // An unchanged value starts no edit; Esc drops a pending one.
    EXPECT_TRUE(grid.table().setData(hucre(1), QStringLiteral("B")));
    EXPECT_EQ(grid.table().state(), EditState::Browse);
    grid.table().setData(hucre(1), QStringLiteral("X"));
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(grid.table().state(), EditState::Browse);
    EXPECT_EQ(kodlar(), (QStringList{"Q", "B"}));
}

TEST_F(EditGridTest, TypingIntoTheNewItemRowAddsARecordThere)
{
    EXPECT_EQ(grid.table().data(grid.table().index(0, 0)).toString(), QStringLiteral("Yeni.."));
    grid.setCurrentIndex(grid.table().index(0, 0));
    QTest::keyClicks(&grid, QStringLiteral("c"));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("123456"));
    EXPECT_EQ(editor->text(), QStringLiteral("c1234"));  // the column's length limit
    EXPECT_EQ(grid.table().state(), EditState::Insert);
    EXPECT_EQ(grid.currentRecord(), 0);
    ASSERT_TRUE(grid.post());
    EXPECT_EQ(yazilan, QStringList{"+c1234"});
    EXPECT_EQ(kodlar(), (QStringList{"c1234", "A", "B"}));

    // With no insert allowed the new-item row stays as it is.
    grid.table().canInsert = [] { return false; };
    grid.setCurrentIndex(grid.table().index(0, 0));
    QTest::keyClicks(&grid, QStringLiteral("d"));
    EXPECT_EQ(grid.table().state(), EditState::Browse);
    EXPECT_EQ(grid.table().recordCount(), 3);
}

TEST_F(EditGridTest, NavigatorButtonsFollowTheStateAndDropOrDeleteRecords)
{
    EditNavigator nav(grid, EditNavigator::Insert | EditNavigator::Append | EditNavigator::Delete |
                                EditNavigator::Edit | EditNavigator::Post | EditNavigator::Cancel);
    int silinen = 0;
    grid.table().onDelete = [&](const EditRecord& r) {
        silinen = r.value(QStringLiteral("id")).toInt();
        return true;
    };
    grid.table().initRecord = [](EditRecord& r) { r.setValue(QStringLiteral("id"), 99); };
    grid.setCurrentRecord(1);
    EXPECT_FALSE(nav.button(EditNavigator::Post)->isEnabled());
    EXPECT_TRUE(nav.button(EditNavigator::Edit)->isEnabled());

    // Append: a pending record at the end; cancel takes it away again.
    nav.button(EditNavigator::Append)->click();
    EXPECT_EQ(grid.table().state(), EditState::Insert);
    EXPECT_EQ(grid.currentRecord(), 2);
    EXPECT_EQ(grid.table().record(2).value(QStringLiteral("id")).toInt(), 99);
    EXPECT_TRUE(nav.button(EditNavigator::Post)->isEnabled());
    EXPECT_FALSE(nav.button(EditNavigator::Edit)->isEnabled());
    nav.button(EditNavigator::Cancel)->click();
    EXPECT_EQ(kodlar(), (QStringList{"A", "B"}));

    // Insert goes before the current record; deleting it only drops it.
    grid.setCurrentRecord(1);
    nav.button(EditNavigator::Insert)->click();
    EXPECT_EQ(grid.table().editingRecord(), 1);
    nav.button(EditNavigator::Delete)->click();
    EXPECT_EQ(silinen, 0);
    EXPECT_EQ(kodlar(), (QStringList{"A", "B"}));

    // A stored record goes to the owner.
    grid.setCurrentRecord(0);
    nav.button(EditNavigator::Delete)->click();
    EXPECT_EQ(silinen, 1);
    EXPECT_EQ(kodlar(), QStringList{"B"});
}

}  // namespace
