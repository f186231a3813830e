#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractItemModel;

namespace grid {

// Horizontal header role through which a source model names its fields
// (db::RowSetModel answers it); without it the header caption is the name.
inline constexpr int FieldNameRole = Qt::UserRole + 1;

// Read access to one row of a grid's source model by field name, handed to
// the hint, icon and style callbacks. Values are the raw ones (EditRole).
class GridRow {
public:
    GridRow(const QAbstractItemModel* model, int sourceRow, const QHash<QString, int>* fields)
        : m_model(model), m_row(sourceRow), m_fields(fields)
    {
    }

    // The row in the source model.
    int sourceRow() const { return m_row; }
    bool has(const QString& field) const;
    // Invalid QVariant when the model has no such field.
    QVariant value(const QString& field) const;
    // Convenience readers; missing or null values read as empty / zero.
    QString text(const QString& field) const;
    int integer(const QString& field) const;
    // ok (when given) tells whether the value read as a number.
    double number(const QString& field, bool* ok = nullptr) const;

private:
    const QAbstractItemModel* m_model;
    int m_row;
    const QHash<QString, int>* m_fields;  // lower-case field name -> source column
};

// Colours and font of a cell. Unset members leave the level below in place.
struct CellStyle {
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    std::optional<QFont> font;

    bool isEmpty() const { return !background && !foreground && !font; }
    // Members set in `over` replace the ones here.
    void overlay(const CellStyle& over)
    {
        if (over.background) background = over.background;
        if (over.foreground) foreground = over.foreground;
        if (over.font) font = over.font;
    }
    bool operator==(const CellStyle&) const = default;
};

// What a column draws in its cells.
enum class CellKind {
    Text,     // the value through the display format, wrapped to the width
    Icon,     // the column's icon for the row; no text
    Picture,  // an image held in the field (PNG/JPEG bytes, QImage or QPixmap)
    Check,    // a check box; bound to a yes/no field or unbound (held by the grid)
    Button,   // a push button with the column's button text
};

enum class FooterKind { None, Count, Sum, Max };

using HintFn = std::function<QString(const GridRow&)>;
using IconFn = std::function<QIcon(const GridRow&)>;
using StyleFn = std::function<CellStyle(const GridRow&)>;
using TextFn = std::function<QString(const GridRow&)>;

// One column of a DataGrid. Columns bind a source field by name
// (case-insensitively); a column without a field is unbound.
//
// Style precedence for a content cell, each level replacing what the one
// below sets: the alternating row colours < the grid's row style < the
// column's own style < the column's cell style. The selected row shows the
// selection colours over the first three; a cell style that sets a
// background keeps it on the selected row too (its colour is information,
// such as the balance colours).
struct GridColumn {
    // Identifies the column to the code (objectName style, "colStokKodu").
    // Empty: the field name serves.
    QString name;
    QString field;
    QString caption;
    int width = 64;
    bool visible = true;
    CellKind kind = CellKind::Text;
    QString displayFormat;
    // Zero: numbers right, everything else left; vertically centred.
    Qt::Alignment alignment = {};
    bool sortable = true;
    // Keyboard navigation skips columns that cannot take the focus.
    bool focusable = true;
    // Tool tip of the column header.
    QString headerHint;
    // A picture in the header (the caption may then be empty).
    QIcon headerIcon;
    FooterKind footer = FooterKind::None;
    // The field a sum or maximum runs over; empty: the column's own field. A
    // footer may so show under one column a figure of a field the grid does
    // not show (the largest delay under the days column, say).
    QString footerField;
    // Format of the footer value; empty: ",0" for a count, the column's
    // display format (or ",0.00") for a sum or maximum.
    QString footerFormat;

    // The cell hint, asked for only when the mouse rests on a cell. An empty
    // answer shows no hint.
    HintFn hint;
    // Icon columns: the row's icon (a null icon draws nothing).
    IconFn icon;
    Qt::Alignment iconAlignment = Qt::AlignCenter;
    // Text of an unbound text column (or a text replacing a bound value).
    TextFn text;
    // The column's fixed style.
    CellStyle columnStyle;
    // Per-cell colours computed from the row.
    StyleFn cellStyle;
    // Picture columns: a key naming the row's picture (a product code and the
    // picture's ordinal, say). With one, the grid decodes the picture on a
    // worker, scaled once to the column's width, and keeps it by the key; the
    // cell stays empty until it is ready. Without one it decodes as it paints.
    TextFn pictureKey;
    // Button columns: the caption on the button.
    QString buttonText;
    // Check columns: whether a click ticks and unticks.
    bool checkable = false;
    // Text columns bound to a field: the cell takes a whole number between
    // editMinimum and editMaximum, typed or spun in place, and writes it to
    // the source.
    bool editable = false;
    int editMinimum = 0;
    int editMaximum = 999999;

    QString key() const { return name.isEmpty() ? field : name; }
};

// A plain text column bound to a field, as most grids list theirs.
GridColumn textColumn(const char* field, const QString& caption, int width, const QString& displayFormat = QString());

// Grid-wide colours: alternating rows, selection, header text.
struct GridColours {
    QColor first = Qt::white;
    QColor next = QColor(0xEB, 0xE8, 0xDE);
    QColor active = QColor(0x80, 0x40, 0x00);
    QColor activeText = Qt::white;
    QColor headerText = Qt::black;
};

// Converts a 0x00BBGGRR colour number of the settings to a QColor.
QColor colourFromBgr(int bgr);

}  // namespace grid
