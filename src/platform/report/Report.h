#pragma once

// Band reports: a page layout, bands of texts, pictures and lines, named
// variables and named data sets. A layout pass turns a report into pages of
// placed items (what tests read); painting puts those pages on any paged
// device, an image, a PDF file or the print preview.
//
// Texts name what they print in square brackets:
//   [Page#], [TotalPages#]   the page number and the page count
//   [FIELD]                  a field of the data band's current row
//   [SET.FIELD]              a field of a data set's current (or first) row
//   [NAME]                   a variable
// A value is put in as it stands: a variable holding "[Page#]" prints those
// seven characters, nothing is evaluated. Names are matched without regard to
// case. A bracket naming nothing known is printed as written, so a typo shows
// on the page instead of vanishing.

#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <stdexcept>

class QDialog;
class QPagedPaintDevice;

namespace db {
class RowSet;
}

namespace report {

// Raised when a report cannot be printed or written; the text is for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Rows of named fields. Fields are found by column name or by an alias given
// to a column, both without regard to case.
class DataSet {
public:
    DataSet() = default;
    static DataSet fromRowSet(const db::RowSet& rows);
    static DataSet fromMaps(const QList<QVariantMap>& rows);

    // Makes `alias` another name of `column` ("tarih" for TARIH).
    DataSet& alias(const QString& alias, const QString& column);

    int rowCount() const { return int(m_rows.size()); }
    // The field's value; `found` tells an unknown field from a null value.
    QVariant value(int row, const QString& field, bool* found = nullptr) const;

private:
    int column(const QString& field) const;

    QStringList m_columns;
    QHash<QString, QString> m_aliases;  // lower-case alias -> column
    QVector<QVector<QVariant>> m_rows;
};

// One thing on a band. Positions are in points (1/72 inch) from the band's
// top-left corner, which sits at the left margin.
struct Element {
    enum class Kind { Text, Picture, Line };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;               // Text: the text with its [names]
    QString format;             // number format for numeric values (grid::formatNumber); empty: default display
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    double pointSize = 9;
    bool bold = false;
    QImage picture;             // Picture: drawn scaled into rect, keeping its proportions

    static Element label(const QRectF& rect, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                         double pointSize = 9, bool bold = false);
    static Element number(const QRectF& rect, const QString& text, const QString& format, double pointSize = 9,
                          bool bold = false);
    static Element image(const QRectF& rect, const QImage& picture);
    // A horizontal line along the rect's top edge.
    static Element line(const QRectF& rect);
};

struct BandDef {
    double height = 0;  // points; a band of height 0 is left out
    QVector<Element> elements;
    bool isEmpty() const { return height <= 0; }
};

// What a layout pass places on a page, in points from the top-left corner of
// the area inside the margins.
struct PlacedText {
    QRectF rect;
    QString text;
    Qt::Alignment align;
    double pointSize = 9;
    bool bold = false;
};
struct PlacedPicture {
    QRectF rect;
    QImage picture;
};

struct Page {
    QVector<PlacedText> texts;
    QVector<PlacedPicture> pictures;
    QVector<QLineF> lines;

    QStringList textList() const;
    bool hasText(const QString& text) const { return textList().contains(text); }
    // The top of the first placed text equal to `text`, or -1.
    double topOf(const QString& text) const;
};

struct Layout {
    QPageSize pageSize;
    QMarginsF marginsMm;
    QVector<Page> pages;
};

class Report {
public:
    Report();

    // Page size and margins (millimetres); A4 with 10 mm margins unless set.
    void setPage(const QPageSize& size, const QMarginsF& marginsMm);
    QPageSize pageSize() const { return m_pageSize; }
    QMarginsF margins() const { return m_margins; }
    // The width and height inside the margins, in points.
    QSizeF contentSize() const;

    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }
    // The author a written PDF names in its metadata (the company's title).
    void setAuthor(const QString& author) { m_author = author; }
    QString author() const { return m_author; }
    // The file name "PDF Kaydet" proposes; empty: the title with ".pdf".
    void setFileName(const QString& name) { m_fileName = name; }
    QString fileName() const { return m_fileName; }

    // Printed once, at the top of the first page.
    BandDef titleBand;
    // At the top of every page (below the title on the first).
    BandDef pageHeader;
    // Above the data rows, on every page that holds data rows.
    BandDef columnHeader;
    // Once per row of the data set named by setDataBand.
    BandDef dataBand;
    // Once, after the last row; moves to a new page when it does not fit.
    BandDef summary;
    // At the bottom of every page.
    BandDef pageFooter;

    void setDataBand(const QString& dataSetName) { m_dataBandSet = dataSetName; }
    void setDataSet(const QString& name, const DataSet& rows);
    void setVariable(const QString& name, const QVariant& value);

    Layout layout() const;

private:
    QPageSize m_pageSize;
    QMarginsF m_margins;
    QString m_title;
    QString m_author;
    QString m_fileName;
    QString m_dataBandSet;
    QHash<QString, DataSet> m_sets;       // lower-case name
    QHash<QString, QVariant> m_variables;  // lower-case name
};

// Paints the pages on a paged device (printer, PDF writer), setting its page
// layout to the report's. Throws Error when the device cannot be painted on.
void paint(const Layout& layout, QPagedPaintDevice& device);

// One page as an image at the given resolution (white background).
QImage pageImage(const Layout& layout, int page, int dpi = 96);

// Writes the report as a PDF file: the whole file or, on any failure, none
// (an earlier file of that name stays as it was). Throws Error naming the file.
void writePdf(const Report& report, const QString& path);

// What the preview needs from the screen that opens it: the modal run and the
// file prompt come through the program's dialogs, which live above this
// floor, so the caller hands them in.
struct PreviewHooks {
    std::function<int(QDialog&)> exec;
    // Answers the PDF file's name; an empty text means the user cancelled.
    std::function<QString(const QString& caption, const QString& filter, const QString& suggestedName)> saveFileName;
    // Shows a failure to the user.
    std::function<void(const QString& text)> error;
};

// Shows the report in the print preview window (named `objectName`), with a
// "PDF Kaydet" action that writes it to a file the user names. Returns the
// window's result.
int preview(const Report& report, const QString& objectName, const PreviewHooks& hooks);

}  // namespace report
