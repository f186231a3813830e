/*
 * Implements the GridRow readers, which fetch a row's raw values from the source model through the
 * lower-case field map, along with a shorthand for plain text columns and a converter for settings
 * colour numbers.
 */
#include "platform/grid/GridColumn.h"

#include "platform/grid/DisplayFormat.h"

#include <QAbstractItemModel>

namespace grid {

bool GridRow::has(const QString& field) const
{
    return m_fields && m_fields->contains(field.toLower());
}

QVariant GridRow::value(const QString& field) const
{
    if (!m_model || !m_fields)
        return {};
    const auto it = m_fields->constFind(field.toLower());
    if (it == m_fields->constEnd())
        return {};
    // The field map gives the source column; the source row is the one this GridRow was made for.
    return m_model->data(m_model->index(m_row, it.value()), Qt::EditRole);
}

QString GridRow::text(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

int GridRow::integer(const QString& field) const
{
    // The value is truncated toward zero by int(), so 2.9 reads as 2 and -2.9 reads as -2;
    // anything readNumber rejects reads as 0.
    double d = 0;
    if (!readNumber(value(field), &d))
        return 0;
    return int(d);
}

double GridRow::number(const QString& field, bool* ok) const
{
    double d = 0;
    const bool read = readNumber(value(field), &d);
    if (ok)
        *ok = read;
    return read ? d : 0.0;
}

GridColumn textColumn(const char* field, const QString& caption, int width, const QString& displayFormat)
{
    GridColumn c;
    c.field = QLatin1String(field);
    c.caption = caption;
    c.width = width;
    c.displayFormat = displayFormat;
    return c;
}

QColor colourFromBgr(int bgr)
{
    // The low byte is red, the next is green and the third is blue, so 0x0000FF gives pure red and
    // 0xFF0000 gives pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace grid
