/*
 * RowSetModel shows one RowSet in a Qt view: setRowSet swaps the whole result under a model reset,
 * data formats each cell through displayText for display and hands back the raw value for editing,
 * and headerData prefers a caption given by setHeader over the column's own name. Captions are
 * kept by lower-case column name, so they survive a change of result set.
 */
#include "platform/db/RowSetModel.h"

#include <QLocale>

namespace db {

RowSetModel::RowSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RowSetModel::setRowSet(RowSet rows)
{
    // A full reset, because the new result may differ in both rows and columns.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RowSetModel::setHeader(const QString& column, const QString& caption)
{
    // The caption is stored even when the current result lacks the column; the header signal is
    // sent only when it is present.
    m_headers.insert(column.toLower(), caption);
    const int c = m_rows.columnIndex(column);
    if (c >= 0) emit headerDataChanged(Qt::Horizontal, c, c);
}

int RowSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int RowSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QString RowSetModel::displayText(const QVariant& v)
{
    // Built once and shared by every call.
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    // Two decimals with Turkish separators: 1234.5 shows as "1.234,50".
    case QMetaType::Float: return tr.toString(v.toDouble(), 'f', 2);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    // Integers show plainly, without group separators.
    case QMetaType::ULongLong: return v.toString();
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A midnight time shows as the date alone: 2026-12-31 00:00 gives "31.12.2026".
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("E") : QStringLiteral("H");
    // Binary values show blank.
    case QMetaType::QByteArray: return QString();
    default: return v.toString();
    }
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const
{
    // Guards the row and column at() lookups below.
    if (!index.isValid() || index.row() >= m_rows.rowCount() || index.column() >= m_rows.columnCount())
        return {};
    const QVariant v = m_rows.row(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole: return displayText(v);
    case Qt::EditRole: return v;
    case Qt::TextAlignmentRole: {
        const int t = v.typeId();
        // Only Double, Int and LongLong cells are right-aligned; other types keep the view's
        // default alignment.
        if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    default: return {};
    }
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Answers the raw column name whatever caption is set.
    if (orientation == Qt::Horizontal && role == FieldNameRole) return m_rows.columnName(section);
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical) return section + 1;
    const QString name = m_rows.columnName(section);
    return m_headers.value(name.toLower(), name);
}

}  // namespace db
