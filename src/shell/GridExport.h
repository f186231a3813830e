#pragma once

#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QObject;

namespace shell {

class Dialogs;

// The grid menu's "Excel'e Aktar": asks for a file name and writes the whole
// grid, the columns it shows in the order it shows them, as an XLSX workbook.
// Answers false when the user cancelled or the file could not be written (the
// user is told).
bool exportGridToExcel(Dialogs& dialogs, QAbstractItemView& grid);

// Writes every column of a data source as an XLSX workbook under the given
// name; used where the caller already knows the file.
bool exportTableToExcel(Dialogs& dialogs, QAbstractItemModel& model, const QString& fileName);

// The menu item "Excel'e Aktar" for a grid's pop-up menu.
QAction* makeExcelExportAction(Dialogs& dialogs, QAbstractItemView& grid, QObject* parent);

// The name the workbook is written under: the ".xlsx" extension replaces
// ".xls" and is added to any other name.
QString workbookFileName(const QString& chosen);

}  // namespace shell
