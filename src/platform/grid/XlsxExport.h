#pragma once

#include <QString>

#include <vector>

class QAbstractItemModel;
class QHeaderView;

namespace grid {

// One column of an exported sheet: the model column and its caption.
struct ExportColumn {
    int column = 0;
    QString caption;
};

// The columns a view shows, in the order it shows them, with its captions.
std::vector<ExportColumn> shownColumns(const QHeaderView& header);
// Every column of a model with the model's header captions.
std::vector<ExportColumn> allColumns(const QAbstractItemModel& model);

// Writes the model as an XLSX workbook of one sheet: a bold caption row, then
// every row, the rows under a group right after the group's own row. Numbers,
// dates and yes/no values stay typed cells; numbers keep the decimals and
// thousands grouping of their text in the grid. A model that fetches lazily is
// fetched completely first. Returns empty text on success, else the reason.
QString writeXlsx(QAbstractItemModel& model, const std::vector<ExportColumn>& columns, const QString& fileName);

}  // namespace grid
