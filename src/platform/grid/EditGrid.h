#pragma once

#include "platform/grid/EditTable.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <functional>

class QToolButton;

namespace grid {

class EditGrid;

// The cells of an EditGrid: a line editor (with the column's length limit)
// and, for ellipsis columns, a small "…" button at the right of the current
// row's cell and inside the editor.
class EditCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit EditCellDelegate(EditGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The editor open now; null when none is.
    QWidget* openEditor() const { return m_editor.data(); }
    // Where the ellipsis button sits in a cell.
    static QRect buttonRect(const QRect& cell);

signals:
    void ellipsisClicked(const QModelIndex& index);

private:
    bool hasButton(const QModelIndex& index) const;

    EditGrid* m_grid;
    mutable QPointer<QWidget> m_editor;
    bool m_pressed = false;
};

// An editable grid over an EditTable, edited record by record:
//  - typing into a cell or a double click edits it; the first change puts
//    the record into edit mode;
//  - editing the new-item row (when the table has one) adds a record there;
//  - leaving a changed record posts it; a refused post keeps the current row
//    where it was, the record still pending;
//  - Esc drops the pending changes, Insert adds a record.
// Columns cannot be moved or sorted; the current row is selected whole.
class EditGrid : public QTableView {
    Q_OBJECT
public:
    explicit EditGrid(QWidget* parent = nullptr);
    ~EditGrid() override;

    EditTable& table() { return *m_table; }
    const EditTable& table() const { return *m_table; }

    // Columns with their widths.
    void setColumns(std::vector<EditColumn> columns);

    // The current record; -1 on the new-item row or without rows.
    int currentRecord() const;
    // Makes a record current (the first editable column, or the column kept);
    // false when the pending record could not be left.
    bool setCurrentRecord(int record);

    // Asked before the current row moves to another one (after the pending
    // record of this grid is posted); false keeps the row.
    std::function<bool()> canLeaveRecord;

    // --- The navigator's operations; an open editor's text is taken first.
    // A new record before the current one (at the top without one).
    bool insertRecord();
    bool appendRecord();
    // Edit mode for the current record, with the editor open.
    bool editRecord();
    bool deleteRecord();
    bool post();
    // Drops the pending changes and closes the editor.
    void cancel();
    // Hands an open editor's text to the table and closes the editor.
    void commitEditor();

signals:
    void currentRecordChanged(int record);
    // The ellipsis button of a record's cell (the record is current then).
    void ellipsisClicked(int record, const QString& field);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void keepSelection();
    void ellipsis(const QModelIndex& index);
    void closeOpenEditor(bool commit);
    int firstEditableColumn() const;
    bool startInsert(int record, int column);

    EditTable* m_table;
    EditCellDelegate* m_delegate;
    bool m_moving = false;
    bool m_kept = false;  // the current row stayed on a record that could not be left
    int m_resets = 0;
};

// The buttons under an EditGrid that insert, append, delete, edit, post and
// cancel records; each is enabled when its operation applies.
//
// Object names: btnEkle, btnSonaEkle, btnSil, btnDuzenle, btnKaydet, btnVazgec.
class EditNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { Insert = 0x1, Append = 0x2, Delete = 0x4, Edit = 0x8, Post = 0x10, Cancel = 0x20 };
    Q_DECLARE_FLAGS(Buttons, Button)

    EditNavigator(EditGrid& grid, Buttons buttons, QWidget* parent = nullptr);

    // Null for a button the navigator does not have.
    QToolButton* button(Button b) const;

private:
    void refresh();

    EditGrid& m_grid;
    std::vector<std::pair<Button, QToolButton*>> m_buttons;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(EditNavigator::Buttons)

}  // namespace grid
