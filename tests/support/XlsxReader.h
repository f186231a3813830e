#pragma once

#include <QMap>
#include <QString>

// Reads back what a test wrote as XLSX: unzips a part of the workbook with
// the system's unzip and collects the cells of the first sheet.
namespace xlsxtest {

// One part of the workbook (for example "xl/styles.xml"); empty when missing.
QByteArray workbookPart(const QString& fileName, const QString& part);

struct Cell {
    QString type;   // the cell's t attribute: "" number, "b", "inlineStr", "s", ...
    QString value;  // the number, the boolean digit or the text
    int style = 0;
};

// Cells of xl/worksheets/sheet1.xml by reference ("A1").
QMap<QString, Cell> firstSheetCells(const QString& fileName);

// The number format code of a cell style, "" for the general format.
QString numberFormatOfStyle(const QString& fileName, int style);

}  // namespace xlsxtest
