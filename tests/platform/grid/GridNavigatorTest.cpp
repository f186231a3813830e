// The navigator bar: each button's step over a grid's rows, pages as tall as
// the view, the column kept, and the buttons that would not move disabled.
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridNavigator.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using Step = grid::GridNavigator::Step;

namespace {

// Each row i holds i in both the hidden GIZLI and the shown NO column, and a text with i in AD, so
// the current row number can be checked directly; n = 0 gives the three columns with no rows.
db::RowSet satirlar(int n)
{
    db::RowSet rows({QStringLiteral("GIZLI"), QStringLiteral("NO"), QStringLiteral("AD")});
    for (int i = 0; i < n; ++i)
        rows.addRow({i, i, QStringLiteral("Satır %1").arg(i)});
    return rows;
}

TEST(GridNavigator, StepsMoveTheCurrentRowByOneAPageOrToAnEnd)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    db::RowSetModel model;
    model.setRowSet(satirlar(50));
    auto* grid = new grid::DataGrid(&host);
    grid->setColumns({grid::textColumn("GIZLI", QStringLiteral("Gizli"), 40), grid::textColumn("NO", "No", 40),
                      grid::textColumn("AD", QStringLiteral("Ad"), 100)});
    // GIZLI is model column 0, and hiding it means a step from no current row must land in NO, the
    // first shown column, as the check after the first click expects.
    grid->setColumnVisible(QStringLiteral("GIZLI"), false);
    grid->setSourceModel(&model);
    grid->setAutoRowHeight(false);
    auto* nav = new grid::GridNavigator(*grid, &host);
    layout->addWidget(grid);
    layout->addWidget(nav);
    host.resize(300, 260);
    host.show();
    // pageRows depends on how tall the grid really is, so nothing is read until the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    // These bounds keep every expected row below exact: page ≥ 3 means PriorPage from row 3 clamps
    // at 0, and page < 40 keeps NextPage from row 4 at 4 + page ≤ 43, short of row 49.
    const int page = nav->pageRows();
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 40);
    const auto at = [&] { return grid->currentIndex().row(); };

    // Without a current row "next" goes to the first row, in a shown column.
    grid->setCurrentIndex(QModelIndex());
    nav->button(Step::Next)->click();
    EXPECT_EQ(at(), 0);
    EXPECT_EQ(grid->currentIndex().column(), grid->columnOf(QStringLiteral("NO")));
    EXPECT_FALSE(nav->button(Step::First)->isEnabled());
    EXPECT_FALSE(nav->button(Step::Prior)->isEnabled());
    EXPECT_TRUE(nav->button(Step::Last)->isEnabled());

    grid->setCurrentIndex(grid->model()->index(3, grid->columnOf(QStringLiteral("AD"))));
    const struct {
        Step step;
        int row;
    } steps[] = {
        {Step::Next, 4},          {Step::NextPage, 4 + page}, {Step::Prior, 3 + page},
        {Step::PriorPage, 3},     {Step::PriorPage, 0},       {Step::Last, 49},
        {Step::NextPage, 49},     {Step::Next, 49},           {Step::First, 0},
    };
    // The steps run one after another from row 3, so for page = 10 the rows are 4, 14, 13, 3, 0,
    // 49, 49, 49, 0. The moves past an end change nothing, and AD stays the current column after
    // each step.
    for (const auto& s : steps) {
        nav->step(s.step);
        EXPECT_EQ(at(), s.row) << int(s.step);
        EXPECT_EQ(grid->currentIndex().column(), grid->columnOf(QStringLiteral("AD"))) << int(s.step);
    }

    // At the last row only the backward buttons work.
    nav->button(Step::Last)->click();
    for (Step s : {Step::First, Step::PriorPage, Step::Prior})
        EXPECT_TRUE(nav->button(s)->isEnabled()) << int(s);
    for (Step s : {Step::Next, Step::NextPage, Step::Last})
        EXPECT_FALSE(nav->button(s)->isEnabled()) << int(s);

    // An empty list: nothing to move to.
    model.setRowSet(satirlar(0));
    // With the rows replaced by none, no button has a target, not even First or Last.
    for (Step s : {Step::First, Step::PriorPage, Step::Prior, Step::Next, Step::NextPage, Step::Last})
        EXPECT_FALSE(nav->button(s)->isEnabled()) << int(s);
    // A step with no rows must leave the grid without a current index instead of making one.
    nav->step(Step::Last);
    EXPECT_FALSE(grid->currentIndex().isValid());
}

}  // namespace
