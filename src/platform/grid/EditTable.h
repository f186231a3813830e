#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

namespace grid {

// One record of an EditTable: values by field name, case-insensitively.
class EditRecord {
public:
    EditRecord() = default;
    EditRecord(QStringList fields, QVector<QVariant> values);

    bool has(const QString& field) const { return indexOf(field) >= 0; }
    // Invalid QVariant when the record has no such field.
    QVariant value(const QString& field) const;
    // Null and missing values read as empty text.
    QString text(const QString& field) const;
    // Sets a field's value; a field the record lacks is added.
    void setValue(const QString& field, const QVariant& value);

    const QStringList& fields() const { return m_fields; }
    const QVector<QVariant>& values() const { return m_values; }

private:
    int indexOf(const QString& field) const;

    QStringList m_fields;
    QVector<QVariant> m_values;
};

// One column of an editable grid.
struct EditColumn {
    // The record's field the column shows and edits; for a calculated column
    // the column's own name.
    QString field;
    QString caption;
    int width = 64;
    bool readOnly = false;
    // An ellipsis button at the right of the current row's cell and of its
    // editor; a click on it is reported by the grid (EditGrid::ellipsisClicked).
    bool ellipsis = false;
    // Longest text the editor takes; 0: no limit.
    int maxLength = 0;
    // A calculated column: its value from the record as it stands (pending
    // edits included). Always read-only.
    std::function<QVariant(const EditRecord&)> calculated;
};

// Whether a record is being changed, and how.
enum class EditState { Browse, Edit, Insert };

// The records of one editable grid, edited one record at a time the way a
// data-aware grid edits a table: a change starts editing the record, post()
// hands it to the owner to write (onPost) and cancel() drops it. While one
// record is being edited or inserted no other record can be; another record
// can be edited only once the pending one is posted.
//
// The model's first row may be a new-item row showing a prompt; the grid
// starts an insert when the user edits it. Records follow it one to one.
// Nothing here touches a database: the owner writes and deletes in the
// callbacks and loads the records again when it likes.
class EditTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EditTable(QObject* parent = nullptr);

    void setColumns(std::vector<EditColumn> columns);
    const std::vector<EditColumn>& columns() const { return m_columns; }
    const EditColumn& column(int column) const { return m_columns.at(size_t(column)); }
    // By field, case-insensitively; -1 when there is none.
    int columnOf(const QString& field) const;

    // The prompt of the new-item row; empty: the table has no such row.
    void setNewItemText(const QString& text);
    bool hasNewItemRow() const { return !m_newItemText.isEmpty(); }
    const QString& newItemText() const { return m_newItemText; }

    // Replaces every record; a pending edit is dropped.
    void setRecords(const QStringList& fields, QVector<QVector<QVariant>> rows);
    int recordCount() const { return int(m_rows.size()); }
    // The record as shown: with the pending changes when it is the one being
    // edited. Empty for an index out of range.
    EditRecord record(int record) const;
    const QStringList& fields() const { return m_fields; }

    // Model rows and records: the new-item row has no record (-1).
    int modelRow(int record) const { return record + (hasNewItemRow() ? 1 : 0); }
    int recordOf(int modelRow) const;
    bool isNewItemRow(int modelRow) const { return hasNewItemRow() && modelRow == 0; }

    EditState state() const { return m_state; }
    // The record being edited or inserted; -1 while browsing.
    int editingRecord() const { return m_state == EditState::Browse ? -1 : m_editing; }

    // --- What the owner decides.

    // Asked before a new record is added; false refuses it.
    std::function<bool()> canInsert;
    // Fills a new record's fields (it starts with every field null).
    std::function<void(EditRecord&)> initRecord;
    // Writes the pending record (inserted: a new one); false refuses it, and
    // the record stays pending. An exception leaves it pending too.
    std::function<bool(const EditRecord& record, bool inserted)> onPost;
    // Deletes a stored record; false keeps it.
    std::function<bool(const EditRecord& record)> onDelete;

    // --- Operations. Each answers whether it happened.

    // A new record before `record` (at the end for recordCount()); a pending
    // record is posted first.
    bool insertRecord(int record);
    bool appendRecord() { return insertRecord(recordCount()); }
    // Starts editing a stored record; a pending other record is posted first.
    bool editRecord(int record);
    // Writes the pending record; true at once while browsing.
    bool post();
    // Drops the pending changes; an inserted record goes away.
    void cancel();
    // Deletes a record; a record being inserted is only dropped.
    bool deleteRecord(int record);
    // Sets a field of a record, editing it first when it is not pending.
    bool setValue(int record, const QString& field, const QVariant& value);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The state or the pending record changed.
    void stateChanged();
    // A record was written and the table is browsing again.
    void posted(const grid::EditRecord& record, bool inserted);
    // A stored record was deleted.
    void deleted(const grid::EditRecord& record);

private:
    void setState(EditState state, int record);
    void rowChanged(int record);

    std::vector<EditColumn> m_columns;
    QString m_newItemText;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    EditState m_state = EditState::Browse;
    int m_editing = -1;
    QVector<QVariant> m_buffer;  // the pending record's values
};

}  // namespace grid
