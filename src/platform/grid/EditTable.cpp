/*
 * Keeps a grid's records as rows of values addressed by field name and serves them as a table
 * model, with at most one record pending at a time. Changing a record copies its values into a
 * buffer and puts the table into Edit or Insert state. post hands the buffer to onPost and stores
 * it only if onPost accepts; cancel discards the buffer or removes the inserted row. The owner's
 * hooks decide what may happen, and an optional new-item row above the records turns a first value
 * typed there into a new record. setRecords replaces everything and returns to Browse.
 */
#include "platform/grid/EditTable.h"

#include <QColor>
#include <QFont>

#include <algorithm>

namespace grid {

// ---------------------------------------------------------------- EditRecord

EditRecord::EditRecord(QStringList fields, QVector<QVariant> values)
    : m_fields(std::move(fields)), m_values(std::move(values))
{
    // Values are padded with nulls or cut to the field count, so every field has exactly one
    // value.
    m_values.resize(m_fields.size());
}

int EditRecord::indexOf(const QString& field) const
{
    // Field names match without regard to case; with duplicate names the first one wins.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant EditRecord::value(const QString& field) const
{
    const int i = indexOf(field);
    return i < 0 ? QVariant() : m_values.at(i);
}

QString EditRecord::text(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

void EditRecord::setValue(const QString& field, const QVariant& value)
{
    const int i = indexOf(field);
    if (i >= 0) {
        m_values[i] = value;
        return;
    }
    // An unknown field is appended with its value, so a record can carry fields the table lacks;
    // EditTable::insertRecord keeps only the table's own fields.
    m_fields << field;
    m_values << value;
}

// ---------------------------------------------------------------- EditTable

namespace {

bool sameValue(const QVariant& a, const QVariant& b)
{
    // An editor hands back text: an untouched null cell comes back empty.
    if (a.isNull() || b.isNull())
        return a.toString().isEmpty() && b.toString().isEmpty();
    // Other pairs compare by text, so the integer 1 and the string "1" count as equal.
    return a.toString() == b.toString();
}

}  // namespace

EditTable::EditTable(QObject* parent) : QAbstractTableModel(parent) {}

void EditTable::setColumns(std::vector<EditColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

int EditTable::columnOf(const QString& field) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void EditTable::setNewItemText(const QString& text)
{
    beginResetModel();
    m_newItemText = text;
    endResetModel();
}

void EditTable::setRecords(const QStringList& fields, QVector<QVector<QVariant>> rows)
{
    beginResetModel();
    m_fields = fields;
    m_rows = std::move(rows);
    // Every row is padded or cut to the field count.
    for (QVector<QVariant>& row : m_rows)
        row.resize(m_fields.size());
    // A reload drops any pending record without posting it.
    m_state = EditState::Browse;
    m_editing = -1;
    m_buffer.clear();
    endResetModel();
    emit stateChanged();
}

EditRecord EditTable::record(int record) const
{
    // Out of range gives the table's fields with every value null.
    if (record < 0 || record >= recordCount())
        return EditRecord(m_fields, {});
    // The pending record is read from the buffer, so views and calculated columns see changes that
    // are not yet posted.
    if (record == editingRecord())
        return EditRecord(m_fields, m_buffer);
    return EditRecord(m_fields, m_rows.at(record));
}

int EditTable::recordOf(int modelRow) const
{
    // With a new-item row every record sits one model row further down: model row 1 is record 0,
    // and model rows outside the records give -1.
    const int r = modelRow - (hasNewItemRow() ? 1 : 0);
    return r >= 0 && r < recordCount() ? r : -1;
}

void EditTable::setState(EditState state, int record)
{
    m_state = state;
    // The record is kept only outside Browse; Browse always resets it to -1.
    m_editing = state == EditState::Browse ? -1 : record;
    emit stateChanged();
}

void EditTable::rowChanged(int record)
{
    // Without columns there is no cell to name in dataChanged, so nothing is signalled.
    if (record < 0 || record >= recordCount() || m_columns.empty())
        return;
    const int row = modelRow(record);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    // The header is signalled too, since the row indicator depends on the state.
    emit headerDataChanged(Qt::Vertical, row, row);
}

bool EditTable::insertRecord(int record)
{
    // Any pending record is posted first; a refused post stops the insert.
    if (!post())
        return false;
    if (canInsert && !canInsert())
        return false;
    // Positions past the end append: with 4 records, a request for 9 becomes 4.
    record = std::clamp(record, 0, recordCount());
    EditRecord fresh(m_fields, QVector<QVariant>(m_fields.size()));
    if (initRecord)
        initRecord(fresh);
    // initRecord sets defaults by field name; the values are read back in the table's field order,
    // so any field it added that the table lacks is dropped.
    QVector<QVariant> values(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        values[i] = fresh.value(m_fields[i]);
    const int row = modelRow(record);
    beginInsertRows({}, row, row);
    // The stored row stays empty until post; the new values live only in the buffer.
    m_rows.insert(record, QVector<QVariant>(m_fields.size()));
    m_buffer = values;
    m_state = EditState::Insert;
    m_editing = record;
    // State and editing record are set before endInsertRows, so a view that reads the new row then
    // already sees the buffer and the + indicator.
    endInsertRows();
    emit stateChanged();
    return true;
}

bool EditTable::editRecord(int record)
{
    if (record < 0 || record >= recordCount())
        return false;
    // Already pending: there is nothing to post and nothing to copy again.
    if (record == editingRecord())
        return true;
    if (!post())
        return false;
    // The buffer starts as a copy of the stored values; the stored row keeps the old values until
    // post.
    m_buffer = m_rows.at(record);
    setState(EditState::Edit, record);
    rowChanged(record);
    return true;
}

bool EditTable::post()
{
    if (m_state == EditState::Browse)
        return true;
    const int record = m_editing;
    const bool inserted = m_state == EditState::Insert;
    const EditRecord pending(m_fields, m_buffer);
    // The owner sees the pending values and whether they are new; a false answer keeps the record
    // pending and the state unchanged.
    if (onPost && !onPost(pending, inserted))
        return false;
    m_rows[record] = m_buffer;
    m_buffer.clear();
    setState(EditState::Browse, -1);
    rowChanged(record);
    emit posted(pending, inserted);
    return true;
}

void EditTable::cancel()
{
    if (m_state == EditState::Browse)
        return;
    const int record = m_editing;
    // Cancelling an insert removes its row; the state is reset before endRemoveRows so views never
    // see a pending record that no longer exists.
    if (m_state == EditState::Insert) {
        const int row = modelRow(record);
        beginRemoveRows({}, row, row);
        m_rows.remove(record);
        m_buffer.clear();
        m_state = EditState::Browse;
        m_editing = -1;
        endRemoveRows();
        emit stateChanged();
        return;
    }
    // Cancelling an edit only forgets the buffer; the stored row was never changed.
    m_buffer.clear();
    setState(EditState::Browse, -1);
    rowChanged(record);
}

bool EditTable::deleteRecord(int record)
{
    if (record < 0 || record >= recordCount())
        return false;
    // Deleting the record being inserted just cancels it, without asking onDelete, since it was
    // never stored.
    if (m_state == EditState::Insert && record == m_editing) {
        cancel();
        return true;
    }
    const EditRecord stored(m_fields, m_rows.at(record));
    if (onDelete && !onDelete(stored))
        return false;
    // The owner may have loaded the records again meanwhile.
    if (record < recordCount() && m_rows.at(record) == stored.values()) {
        // Deleting the record in edit drops its buffer; deleting one above it moves the pending
        // index up by one, so with record 5 in edit, deleting record 2 leaves record 4 pending.
        if (record == editingRecord()) {
            m_buffer.clear();
            m_state = EditState::Browse;
            m_editing = -1;
        } else if (m_state != EditState::Browse && record < m_editing) {
            --m_editing;
        }
        const int row = modelRow(record);
        beginRemoveRows({}, row, row);
        m_rows.remove(record);
        endRemoveRows();
        emit stateChanged();
    }
    // deleted follows an accepted onDelete whether or not the row was still there to remove.
    emit deleted(stored);
    return true;
}

bool EditTable::setValue(int record, const QString& field, const QVariant& value)
{
    int f = -1;
    // The field is looked up among the table's fields, not its columns, without regard to case.
    for (int i = 0; i < m_fields.size() && f < 0; ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            f = i;
    if (f < 0 || record < 0 || record >= recordCount())
        return false;
    // On a record not in edit, a value equal by text to the stored one is accepted without
    // starting an edit, so committing an untouched editor leaves the table in Browse; any other
    // value starts an edit, posting another pending record first.
    if (record != editingRecord()) {
        if (sameValue(m_rows.at(record).at(f), value))
            return true;
        if (!editRecord(record))
            return false;
    }
    m_buffer[f] = value;
    rowChanged(record);
    // Signalled after every change so that state listeners such as the navigator refresh.
    emit stateChanged();
    return true;
}

int EditTable::rowCount(const QModelIndex& parent) const
{
    // The new-item row counts as one extra model row.
    return parent.isValid() ? 0 : recordCount() + (hasNewItemRow() ? 1 : 0);
}

int EditTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant EditTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const EditColumn& col = column(index.column());
    if (isNewItemRow(index.row())) {
        switch (role) {
        // The new-item row shows its text in the first column only, in grey italics.
        case Qt::DisplayRole: return index.column() == 0 ? QVariant(m_newItemText) : QVariant();
        case Qt::ForegroundRole: return QColor(Qt::darkGray);
        case Qt::FontRole: {
            QFont f;
            f.setItalic(true);
            return f;
        }
        default: return {};
        }
    }
    const int r = recordOf(index.row());
    if (r < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const EditRecord rec = record(r);
        // A calculated column computes its value from the record, pending changes included.
        const QVariant v = col.calculated ? col.calculated(rec) : rec.value(col.field);
        // Null is shown as empty text but is handed to editors as null.
        return v.isNull() && role == Qt::DisplayRole ? QVariant(QString()) : v;
    }
    case Qt::ForegroundRole:
        if (col.calculated || col.readOnly)
            return QColor(0x50, 0x50, 0x50);
        return {};
    default: return {};
    }
}

bool EditTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const EditColumn& col = column(index.column());
    int r = recordOf(index.row());
    if (isNewItemRow(index.row())) {
        // An empty value on the new-item row creates nothing; otherwise a record is inserted at
        // the top and the value goes into it, and a refused insert makes the edit fail.
        if (sameValue(QVariant(), value) || !insertRecord(0))
            return false;
        r = 0;
    }
    return setValue(r, col.field, value);
}

QVariant EditTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return column(section).caption;
        return {};
    }
    // The row indicator: the new-item row and the record being changed.
    if (role == Qt::DisplayRole) {
        if (isNewItemRow(section))
            return QStringLiteral("*");
        const int r = recordOf(section);
        if (r >= 0 && r == editingRecord())
            return m_state == EditState::Insert ? QStringLiteral("+") : QStringLiteral("I");
        return QString();
    }
    return {};
}

Qt::ItemFlags EditTable::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const EditColumn& col = column(index.column());
    // Cells are editable only in writable, non-calculated columns of a table that has fields; on
    // record rows the column's field must also be one of the table's fields, while the new-item
    // row needs only a writable column.
    if (!col.readOnly && !col.calculated && !m_fields.isEmpty() &&
        (isNewItemRow(index.row()) || m_fields.contains(col.field, Qt::CaseInsensitive)))
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace grid
