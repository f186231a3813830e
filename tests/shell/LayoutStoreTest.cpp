/*
 * Checks that TLayoutStore, backed by a QSettings INI file in a temporary folder, brings back the
 * desk's check boxes and a grid's column widths and hidden flags in a later run. Each block builds
 * fresh widgets and a fresh store, which is loaded as it is made. It then calls restoreSwitches on
 * the page root and trackGrid on the grid, changes things, and calls save; the next block reads
 * the file that save wrote. Grids are matched by object name, and query columns by field name
 * rather than caption. Entries of controls absent from a run survive that run's save.
 */
#include "shell/LayoutStore.h"

#include "platform/db/RowSetModel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

using shell::TLayoutStore;

namespace {

// The order desk's switches and a grid, as a page would hold them.
struct DeskPage {
    DeskPage()
    {
        // One check box for each name the store knows, each given that name as its object name so
        // it can be found by name.
        auto* layout = new QVBoxLayout(&root);
        for (const QString& name : TLayoutStore::deskSwitchNames()) {
            auto* box = new QCheckBox(name, &root);
            box->setObjectName(name);
            layout->addWidget(box);
        }
        model.setHorizontalHeaderLabels({QStringLiteral("SIPARISNO"), QStringLiteral("CARI/UNVAN"), QStringLiteral("TUTAR")});
        grid = new QTableView(&root);
        grid->setObjectName(QStringLiteral("grdSiparisOnay"));
        grid->setModel(&model);
        layout->addWidget(grid);
    }
    // Returns null when no box has that name.
    QCheckBox* box(const char* name) { return root.findChild<QCheckBox*>(QLatin1String(name)); }
    QHeaderView* header() { return grid->horizontalHeader(); }

    QWidget root;
    // The model already has four rows and three columns before the headers are set, so the header
    // has sections to size from the start.
    QStandardItemModel model{4, 3};
    QTableView* grid = nullptr;
};

class LayoutStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<TLayoutStore> store()
    {
        auto s = std::make_unique<TLayoutStore>(
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("layout.ini")), QSettings::IniFormat));
        s->load();
        return s;
    }
    QTemporaryDir m_dir;
};

TEST_F(LayoutStoreTest, SwitchesAndColumnsComeBackInTheNextRun)
{
    {
        DeskPage page;
        auto s = store();
        s->restoreSwitches(page.root);
        s->trackGrid(page.grid, true);
        page.box("chkSes")->setChecked(true);
        page.box("chkKilit")->setChecked(true);
        page.header()->resizeSection(0, 140);
        page.header()->resizeSection(2, 61);
        // Column 1 gets its width before it is hidden, so the width kept is 222 and not zero.
        page.header()->resizeSection(1, 222);
        page.header()->setSectionHidden(1, true);
        s->save();
    }
    DeskPage page;
    auto s = store();
    s->restoreSwitches(page.root);
    s->trackGrid(page.grid, true);
    EXPECT_TRUE(page.box("chkSes")->isChecked());
    EXPECT_FALSE(page.box("chkMesaj")->isChecked());
    EXPECT_TRUE(page.box("chkKilit")->isChecked());
    EXPECT_EQ(page.header()->sectionSize(0), 140);
    EXPECT_EQ(page.header()->sectionSize(2), 61);
    // Hidden, and shown again at the width it had.
    EXPECT_TRUE(page.header()->isSectionHidden(1));
    page.header()->setSectionHidden(1, false);
    // Showing the column again must bring back the saved width, not a default one.
    EXPECT_EQ(page.header()->sectionSize(1), 222);
}

// Every call gives the same three field names, so a requery keeps each column's identity while the
// row count changes.
db::RowSet orderRows(int count)
{
    db::RowSet r(QStringList{QStringLiteral("SIPARISNO"), QStringLiteral("CARIUNVAN"), QStringLiteral("TUTAR")});
    for (int i = 0; i < count; ++i)
        r.addRow({i + 1, QStringLiteral("Cari %1").arg(i), 100.0 * i});
    return r;
}

TEST_F(LayoutStoreTest, WidthsSurviveARequeryAndApplyToColumnsThatComeLater)
{
    {
        db::RowSetModel model;
        model.setRowSet(orderRows(2));
        QTableView grid;
        grid.setObjectName(QStringLiteral("grdSiparisOnay"));
        grid.setModel(&model);
        auto s = store();
        s->trackGrid(&grid, false);
        grid.horizontalHeader()->resizeSection(2, 90);
        s->save();
    }
    // The grid registers before its query ran: no columns yet.
    db::RowSetModel model;
    QTableView grid;
    grid.setObjectName(QStringLiteral("grdSiparisOnay"));
    grid.setModel(&model);
    auto s = store();
    // The grid is tracked while the model has no row set and so no columns; the saved width of 90
    // must be applied when setRowSet adds them.
    s->trackGrid(&grid, false);
    model.setRowSet(orderRows(3));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(2), 90);

    // The user widens a column; running the query again keeps it.
    grid.horizontalHeader()->resizeSection(2, 133);
    // The new row set must not bring back the saved 90 over the 133 set in this run.
    model.setRowSet(orderRows(5));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(2), 133);
}

TEST_F(LayoutStoreTest, QueryColumnsAreKnownByFieldNameWhateverTheirCaption)
{
    const auto rows = [] {
        db::RowSet r(QStringList{QStringLiteral("STOKKODU"), QStringLiteral("FIYAT")});
        r.addRow({QStringLiteral("A-1"), 12.5});
        return r;
    };
    {
        db::RowSetModel model;
        model.setRowSet(rows());
        // The caption differs from the field name, and the width resized below belongs to the
        // FIYAT field.
        model.setHeader(QStringLiteral("FIYAT"), QStringLiteral("Liste Fiyatı"));
        QTableView grid;
        grid.setObjectName(QStringLiteral("grdArama"));
        grid.setModel(&model);
        auto s = store();
        s->trackGrid(&grid, false);
        grid.horizontalHeader()->resizeSection(1, 177);
        s->save();
    }
    // The installation renamed the column's caption since.
    db::RowSetModel model;
    // The caption is set before any rows exist and differs from the saved one, so only the field
    // name can match the stored width.
    model.setHeader(QStringLiteral("FIYAT"), QStringLiteral("Fiyat (TL)"));
    QTableView grid;
    grid.setObjectName(QStringLiteral("grdArama"));
    grid.setModel(&model);
    auto s = store();
    s->trackGrid(&grid, false);
    model.setRowSet(rows());
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 177);
}

TEST_F(LayoutStoreTest, ValuesOfControlsMissingInThisRunAreKept)
{
    {
        DeskPage page;
        auto s = store();
        s->restoreSwitches(page.root);
        s->trackGrid(page.grid, false);
        page.box("chkMesaj")->setChecked(true);
        page.header()->resizeSection(0, 150);
        s->save();
    }
    {
        // A run without the order desk (another user type) saves too.
        QWidget nothing;
        auto s = store();
        s->restoreSwitches(nothing);
        s->save();
    }
    DeskPage page;
    auto s = store();
    s->restoreSwitches(page.root);
    s->trackGrid(page.grid, false);
    EXPECT_TRUE(page.box("chkMesaj")->isChecked());
    EXPECT_EQ(page.header()->sectionSize(0), 150);
}

}  // namespace
