/*
 * Reads back parts of an XLSX file for test assertions. workbookPart streams one zip member
 * through the system unzip, and the two readers parse that XML with QXmlStreamReader. One collects
 * the first sheet's cells by reference; the other resolves a cell style index to its number format
 * code. A missing part gives empty input and so an empty result. A parse error in the sheet is
 * reported as a non-fatal test failure.
 */
#include "support/XlsxReader.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace xlsxtest {

QByteArray workbookPart(const QString& fileName, const QString& part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), fileName, part});
    // Waits at most 30 seconds. A process that could not start or did not finish fails the test
    // and returns empty bytes. A non-zero exit, for example for a member that is not in the
    // archive, returns empty bytes without a failure.
    if (!unzip.waitForFinished(30000)) {
        ADD_FAILURE() << "unzip did not run: " << unzip.errorString().toStdString();
        return {};
    }
    return unzip.exitCode() == 0 ? unzip.readAllStandardOutput() : QByteArray();
}

QMap<QString, Cell> firstSheetCells(const QString& fileName)
{
    QMap<QString, Cell> cells;
    QXmlStreamReader xml(workbookPart(fileName, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"c") {
                ref = xml.attributes().value(QLatin1String("r")).toString();
                // Each c element starts a fresh cell. Its s attribute gives the style, and 0 when
                // the attribute is absent, since toInt of an empty value is 0. Text accumulates
                // from every nested v or t element, so an inline string split into several runs is
                // joined.
                cell = Cell{xml.attributes().value(QLatin1String("t")).toString(), QString(),
                            xml.attributes().value(QLatin1String("s")).toInt()};
            } else if (xml.name() == u"v" || xml.name() == u"t") {
                cell.value += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"c") {
            cells.insert(ref, cell);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cells;
}

QString numberFormatOfStyle(const QString& fileName, int style)
{
    QXmlStreamReader xml(workbookPart(fileName, QStringLiteral("xl/styles.xml")));
    QMap<int, QString> formats;
    int xfIndex = -1;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt")
                formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                               xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && xml.name() == u"xf" && ++xfIndex == style) {
                // Reached only for the style-th xf (0-based) inside cellXfs, so entries of
                // cellStyleXfs elsewhere in the file do not shift the count.
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                // Built-in formats the writer may pick for common codes.
                static const QMap<int, QString> builtIn = {
                    {0, QString()}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")},
                    {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")}};
                // A numFmt declared in the file wins over the built-in table. An id found in
                // neither comes back as "builtin:" plus the id, e.g. 9 gives "builtin:9".
                return formats.value(id, builtIn.value(id, QStringLiteral("builtin:%1").arg(id)));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    // Returned when the index is past the last xf in cellXfs, or when the part could not be read
    // at all.
    return QStringLiteral("no such style");
}

}  // namespace xlsxtest
