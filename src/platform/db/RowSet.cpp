/*
 * RowSet holds a fetched result: column names, a lower-case name index and rows padded to the
 * column count. Every reader goes through value(row, column), which checks bounds and throws
 * db::Error, so the typed readers never read past the data.
 */
#include "platform/db/RowSet.h"

#include "platform/db/Error.h"

namespace db {

RowSet::RowSet(QStringList columns) : m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns[i].toLower();
        // Empty names are not indexed and a repeated name keeps its first position: columns ["ID",
        // "", "id"] give the index {"id": 0}.
        if (!key.isEmpty() && !m_index.contains(key)) m_index.insert(key, i);
    }
}

int RowSet::columnIndex(const QString& name) const
{
    return m_index.value(name.toLower(), -1);
}

QVariant RowSet::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw Error(QStringLiteral("Sonuçta '%1' adlı kolon yok (column not found)").arg(column),
                    Error::Kind::UnknownObject);
    return value(row, c);
}

QVariant RowSet::value(int row, int column) const
{
    // Any out-of-range row or column throws a Parameter error rather than returning an empty
    // value.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        throw Error(QStringLiteral("Satır/kolon sınır dışı: %1/%2").arg(row).arg(column),
                    Error::Kind::Parameter);
    return m_rows[row][column];
}

QString RowSet::text(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    // A NULL reads as a null QString.
    return v.isNull() ? QString() : v.toString();
}

int RowSet::toInt(int row, const QString& column) const { return value(row, column).toInt(); }
double RowSet::toDouble(int row, const QString& column) const { return value(row, column).toDouble(); }

bool RowSet::toBool(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    // Strings are true only when, after trimming, they are "E", "1" or "true" in any case; " e "
    // trims to "e", which the case-sensitive "E" test rejects, so it reads false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s == QLatin1String("E") || s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return v.toBool();
}

bool RowSet::isNull(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    // An invalid value counts as NULL too; addRow's padding leaves such values.
    return !v.isValid() || v.isNull();
}

void RowSet::addRow(QVector<QVariant> row)
{
    // Short rows are padded with invalid values and long rows are cut, so every row has exactly
    // columnCount() cells.
    row.resize(m_columns.size());
    m_rows.push_back(std::move(row));
}

}  // namespace db
