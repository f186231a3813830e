/*
 * Exports the rows of an item model to a one-sheet .xlsx file with libxlsxwriter. shownColumns()
 * and allColumns() choose the model columns to write and their captions. writeXlsx() opens the
 * workbook in constant-memory mode and drives a SheetWriter, which writes the caption row and then
 * the rows top to bottom, as that mode needs rows in order. A cell's Qt::EditRole value picks its
 * type, while its Qt::DisplayRole text sets the column width and the number format. Any failure
 * returns a message and removes the partly written file; success returns an empty string.
 */
#include "platform/grid/XlsxExport.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QTime>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace grid {

std::vector<ExportColumn> shownColumns(const QHeaderView& header)
{
    std::vector<ExportColumn> columns;
    const QAbstractItemModel* model = header.model();
    if (!model)
        return columns;
    // Walks in visual order, so the export follows the columns as arranged in the header, and
    // skips hidden sections. The logical index is the model column.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (logical < 0 || header.isSectionHidden(logical))
            continue;
        columns.push_back({logical, model->headerData(logical, header.orientation(), Qt::DisplayRole).toString()});
    }
    return columns;
}

std::vector<ExportColumn> allColumns(const QAbstractItemModel& model)
{
    std::vector<ExportColumn> columns;
    for (int c = 0; c < model.columnCount(); ++c)
        columns.push_back({c, model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()});
    return columns;
}

namespace {

// This is the worksheet row limit, caption row included. 2^53 is the largest magnitude up to which
// a double holds every integer exactly.
constexpr lxw_row_t kMaxRows = 1048576;
constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

// Closes the workbook on every early return of writeXlsx. writeXlsx takes the pointer back so it
// can read the close's own error.
struct WorkbookCloser {
    lxw_workbook* book;
    ~WorkbookCloser()
    {
        if (book)
            workbook_close(book);
    }
};

// Number format of a grid text such as "1.234,56" or "12": the decimals after
// the comma and whether thousands are grouped.
struct NumberLook {
    int decimals = 0;
    bool grouped = false;
    bool operator<(const NumberLook& o) const
    {
        return std::tie(decimals, grouped) < std::tie(o.decimals, o.grouped);
    }
};

// Reads the shape of the display text, not its value: "-7.500,0" gives 1 decimal and grouped,
// "3,25" gives 2 decimals and ungrouped. Text that does not start with a digit or minus gives no
// look, and the number is written unformatted.
std::optional<NumberLook> numberLookOf(const QString& display)
{
    const QString text = display.trimmed();
    if (text.isEmpty() || !(text.front().isDigit() || text.front() == u'-'))
        return std::nullopt;
    NumberLook look;
    const qsizetype comma = text.lastIndexOf(u',');
    if (comma >= 0) {
        for (qsizetype i = comma + 1; i < text.size() && text.at(i).isDigit(); ++i)
            ++look.decimals;
    }
    look.grouped = text.left(comma < 0 ? text.size() : comma).contains(u'.');
    return look;
}

class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, lxw_worksheet* sheet, QAbstractItemModel& model,
                const std::vector<ExportColumn>& columns)
        : m_book(book), m_sheet(sheet), m_model(model), m_columns(columns), m_widths(columns.size(), 8.0)
    {
        m_dateFormat = workbook_add_format(book);
        format_set_num_format(m_dateFormat, "dd.mm.yyyy");
        m_dateTimeFormat = workbook_add_format(book);
        format_set_num_format(m_dateTimeFormat, "dd.mm.yyyy hh:mm");
        m_timeFormat = workbook_add_format(book);
        format_set_num_format(m_timeFormat, "hh:mm:ss");
    }

    QString writeCaptions()
    {
        lxw_format* bold = workbook_add_format(m_book);
        format_set_bold(bold);
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const QByteArray text = m_columns[c].caption.toUtf8();
            if (!check(worksheet_write_string(m_sheet, 0, static_cast<lxw_col_t>(c), text.constData(), bold)))
                return m_error;
            noteWidth(c, m_columns[c].caption);
        }
        worksheet_freeze_panes(m_sheet, 1, 0);
        // Data rows start below the caption row, so writeCaptions must run before writeRows.
        m_row = 1;
        return {};
    }

    QString writeRows(const QModelIndex& parent)
    {
        // Fetches everything first so that lazily filled models export all their rows, not only
        // those loaded so far.
        while (m_model.canFetchMore(parent))
            m_model.fetchMore(parent);
        const int rows = m_model.rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            // m_row counts the caption row, so at most 1048575 data rows fit; the next one stops
            // the export with a message.
            if (m_row >= kMaxRows)
                return QStringLiteral("more rows than a worksheet holds (%1)").arg(kMaxRows);
            for (size_t c = 0; c < m_columns.size(); ++c) {
                const QModelIndex index = m_model.index(r, m_columns[c].column, parent);
                if (!writeCell(index, static_cast<lxw_col_t>(c)))
                    return m_error;
            }
            ++m_row;
            const QModelIndex first = m_model.index(r, 0, parent);
            // Children of a row's first column follow it directly, depth first, so a tree is
            // flattened into consecutive rows.
            if (m_model.hasChildren(first)) {
                const QString error = writeRows(first);
                if (!error.isEmpty())
                    return error;
            }
        }
        return {};
    }

    void applyWidths()
    {
        // Widths are in characters, at least 8 and at most 60: a 70-character cell gives 72, which
        // is capped to 60.
        for (size_t c = 0; c < m_widths.size(); ++c)
            worksheet_set_column(m_sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::min(m_widths[c], 60.0), nullptr);
    }

private:
    bool check(lxw_error err)
    {
        if (err == LXW_NO_ERROR)
            return true;
        m_error = QString::fromUtf8(lxw_strerror(err));
        return false;
    }

    void noteWidth(size_t column, const QString& text)
    {
        m_widths[column] = std::max(m_widths[column], static_cast<double>(text.size()) + 2.0);
    }

    lxw_format* numberFormat(const NumberLook& look)
    {
        auto it = m_numberFormats.find(look);
        if (it != m_numberFormats.end())
            return it->second;
        // Each distinct look adds one workbook format, which is reused afterwards: 2 decimals
        // grouped gives "#,##0.00", and 0 decimals ungrouped gives "0".
        QByteArray code = look.grouped ? "#,##0" : "0";
        if (look.decimals > 0)
            code += "." + QByteArray(look.decimals, '0');
        lxw_format* format = workbook_add_format(m_book);
        format_set_num_format(format, code.constData());
        m_numberFormats.emplace(look, format);
        return format;
    }

    static lxw_datetime toLxw(const QDate& d, const QTime& t)
    {
        lxw_datetime out{};
        if (d.isValid()) {
            out.year = d.year();
            out.month = d.month();
            out.day = d.day();
        }
        // The fields of an invalid date or time stay zero; milliseconds become a fraction of the
        // seconds.
        if (t.isValid()) {
            out.hour = t.hour();
            out.min = t.minute();
            out.sec = t.second() + t.msec() / 1000.0;
        }
        return out;
    }

    bool writeString(lxw_col_t col, const QString& text)
    {
        // Empty text leaves the cell blank instead of writing an empty string.
        if (text.isEmpty())
            return true;
        const QByteArray utf8 = text.toUtf8();
        return check(worksheet_write_string(m_sheet, m_row, col, utf8.constData(), nullptr));
    }

    bool writeNumber(lxw_col_t col, double value, const QString& display)
    {
        const auto look = numberLookOf(display);
        return check(worksheet_write_number(m_sheet, m_row, col, value, look ? numberFormat(*look) : nullptr));
    }

    bool writeCell(const QModelIndex& index, lxw_col_t col)
    {
        const QVariant value = m_model.data(index, Qt::EditRole);
        const QString display = m_model.data(index, Qt::DisplayRole).toString();
        noteWidth(col, display);
        // Null values still show their display text, written as text.
        if (!value.isValid() || value.isNull())
            return writeString(col, display);

        switch (value.typeId()) {
        case QMetaType::Bool:
            return check(worksheet_write_boolean(m_sheet, m_row, col, value.toBool(), nullptr));
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float: {
            const double number = value.toDouble();
            // Infinite, NaN or out-of-range values are written as text, since the sheet stores
            // numbers as doubles: 10^16 held as a qlonglong ends up as text.
            if (!std::isfinite(number) || std::fabs(number) > kMaxExactInteger)
                return writeString(col, display.isEmpty() ? value.toString() : display);
            return writeNumber(col, number, display);
        }
        case QMetaType::QDate: {
            lxw_datetime dt = toLxw(value.toDate(), QTime());
            return check(worksheet_write_datetime(m_sheet, m_row, col, &dt, m_dateFormat));
        }
        case QMetaType::QDateTime: {
            const QDateTime when = value.toDateTime();
            lxw_datetime dt = toLxw(when.date(), when.time());
            // A date-time at exactly midnight is shown with the date-only format.
            const bool midnight = when.time() == QTime(0, 0);
            return check(worksheet_write_datetime(m_sheet, m_row, col, &dt, midnight ? m_dateFormat : m_dateTimeFormat));
        }
        case QMetaType::QTime: {
            lxw_datetime dt = toLxw(QDate(), value.toTime());
            return check(worksheet_write_datetime(m_sheet, m_row, col, &dt, m_timeFormat));
        }
        default:
            return writeString(col, display.isEmpty() ? value.toString() : display);
        }
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet;
    QAbstractItemModel& m_model;
    const std::vector<ExportColumn>& m_columns;
    std::vector<double> m_widths;
    std::map<NumberLook, lxw_format*> m_numberFormats;
    lxw_format* m_dateFormat = nullptr;
    lxw_format* m_dateTimeFormat = nullptr;
    lxw_format* m_timeFormat = nullptr;
    lxw_row_t m_row = 0;
    QString m_error;
};

}  // namespace

QString writeXlsx(QAbstractItemModel& model, const std::vector<ExportColumn>& columns, const QString& fileName)
{
    if (fileName.isEmpty())
        return QStringLiteral("no file name");
    // 16384 is the worksheet column limit.
    if (columns.size() > 16384)
        return QStringLiteral("more columns than a worksheet holds");

    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go to disk as they are written
    WorkbookCloser closer{workbook_new_opt(path.constData(), &options)};
    if (!closer.book)
        return QStringLiteral("the workbook could not be created");
    lxw_worksheet* sheet = workbook_add_worksheet(closer.book, "Sayfa1");
    if (!sheet)
        return QStringLiteral("the worksheet could not be created");

    SheetWriter writer(closer.book, sheet, model, columns);
    QString error = writer.writeCaptions();
    if (error.isEmpty())
        error = writer.writeRows(QModelIndex());
    // Widths are applied even after an error, before the workbook is closed.
    writer.applyWidths();

    lxw_workbook* book = closer.book;
    closer.book = nullptr;
    const lxw_error closed = workbook_close(book);
    if (error.isEmpty() && closed != LXW_NO_ERROR)
        error = QString::fromUtf8(lxw_strerror(closed));
    // On any failure, including one from closing, the partly written file is deleted.
    if (!error.isEmpty())
        QFile::remove(fileName);
    return error;
}

}  // namespace grid
