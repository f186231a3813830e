/*
 * Writes grid contents to XLSX workbooks. The file name comes from the Dialogs seam or from the
 * caller and is given an .xlsx extension. Columns are taken from the view's header or from the
 * model, and a failed write is reported to the user as a warning.
 */
#include "shell/GridExport.h"

#include "platform/grid/XlsxExport.h"
#include "shell/Dialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace shell {
namespace {

const QString kFilter = QStringLiteral("Excel (*.xlsx)");

// Tables and trees export the columns their header shows, in the order shown. Any other view
// exports every model column, or none when it has no model.
std::vector<grid::ExportColumn> columnsOf(QAbstractItemView& view)
{
    if (auto* table = qobject_cast<QTableView*>(&view))
        return grid::shownColumns(*table->horizontalHeader());
    if (auto* tree = qobject_cast<QTreeView*>(&view))
        return grid::shownColumns(*tree->header());
    return view.model() ? grid::allColumns(*view.model()) : std::vector<grid::ExportColumn>{};
}

bool write(Dialogs& dialogs, QAbstractItemModel& model, const std::vector<grid::ExportColumn>& columns,
           const QString& fileName)
{
    // writeXlsx answers empty text on success and otherwise the reason, which goes into the
    // warning.
    const QString error = grid::writeXlsx(model, columns, fileName);
    if (error.isEmpty())
        return true;
    dialogs.message(QStringLiteral("Excel dosyası yazılamadı: %1\n%2")
                        .arg(QDir::toNativeSeparators(fileName), error),
                    MessageKind::Warning);
    return false;
}

}  // namespace

QString workbookFileName(const QString& chosen)
{
    if (chosen.isEmpty())
        return {};
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == u"xlsx")
        return chosen;
    // The case of the chosen name is kept: "rapor.XLS" becomes "rapor.XLSx", "rapor" becomes
    // "rapor.xlsx" and "a.csv" becomes "a.csv.xlsx".
    if (suffix == u"xls")
        return chosen + u'x';
    return chosen + QStringLiteral(".xlsx");
}

bool exportGridToExcel(Dialogs& dialogs, QAbstractItemView& grid)
{
    QAbstractItemModel* model = grid.model();
    if (!model)
        return false;
    const QString chosen = dialogs.saveFileName(QStringLiteral("Excel'e Aktar"), kFilter, QString());
    if (chosen.isEmpty())
        return false;
    return write(dialogs, *model, columnsOf(grid), workbookFileName(chosen));
}

bool exportTableToExcel(Dialogs& dialogs, QAbstractItemModel& model, const QString& fileName)
{
    const QString target = workbookFileName(fileName);
    if (target.isEmpty())
        return false;
    return write(dialogs, model, grid::allColumns(model), target);
}

QAction* makeExcelExportAction(Dialogs& dialogs, QAbstractItemView& grid, QObject* parent)
{
    auto* action = new QAction(QStringLiteral("Excel'e Aktar"), parent);
    action->setObjectName(QStringLiteral("mnExceleAktar"));
    // The grid is the connection's context, so the connection ends with the grid. The dialogs
    // object is captured by reference and must outlive it.
    QObject::connect(action, &QAction::triggered, &grid, [&dialogs, &grid] { exportGridToExcel(dialogs, grid); });
    return action;
}

}  // namespace shell
