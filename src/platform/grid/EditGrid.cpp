/*
 * Shows and edits an EditTable record by record in a QTableView, with drawn ellipsis buttons in
 * look-up columns and a row of navigator buttons. The delegate opens line editors and turns clicks
 * on an ellipsis button into ellipsisClicked. The grid maps that signal to a record and field
 * after making that record current. Whenever the current row moves to another one, the grid posts
 * the table's pending record and puts the row back if that fails. It counts model resets so it
 * never works with indices that a post made stale. The navigator calls the grid's operations and
 * re-enables its buttons whenever the table's state, its records or the current record change.
 */
#include "platform/grid/EditGrid.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>

namespace grid {

namespace {

// Width in pixels taken from the right of a cell for the ellipsis button; paint narrows the cell
// content by the same amount so the two do not overlap.
constexpr int kButtonWidth = 18;

// The "…" of the ellipsis buttons: three dots.
QIcon ellipsisIcon()
{
    // Drawn on a transparent 16×16 pixmap so the icon needs no image file; the pixmap is built
    // anew on each call, including each paint of a button cell.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(3.5 + i * 4.5, 11.0), 1.3, 1.3);
    return QIcon(pm);
}

// Navigator pictures, drawn so that they need no image files.
QIcon navigatorIcon(EditNavigator::Button b)
{
    // Each picture gets its own transparent 16×16 pixmap: green strokes for adding and posting,
    // red for deleting and cancelling, and a filled blue triangle for editing.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x1E, 0x8C, 0x2E), red(0xC0, 0x20, 0x20), blue(0x20, 0x50, 0xA0);
    QPen pen(green, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (b) {
    case EditNavigator::Insert:
        p.setPen(pen);
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case EditNavigator::Append:
        p.setPen(pen);
        p.drawLine(QPointF(8, 2), QPointF(8, 10));
        p.drawLine(QPointF(4, 6), QPointF(12, 6));
        pen.setColor(blue);
        p.setPen(pen);
        p.drawLine(QPointF(3, 14), QPointF(13, 14));
        break;
    case EditNavigator::Delete:
        pen.setColor(red);
        p.setPen(pen);
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case EditNavigator::Edit:
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPolygon(QPolygonF({QPointF(8, 3), QPointF(14, 13), QPointF(2, 13)}));
        break;
    case EditNavigator::Post:
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case EditNavigator::Cancel:
        pen.setColor(red);
        p.setPen(pen);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    return QIcon(pm);
}

}  // namespace

// ---------------------------------------------------------------- EditCellDelegate

EditCellDelegate::EditCellDelegate(EditGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QRect EditCellDelegate::buttonRect(const QRect& cell)
{
    // Inset by one pixel at the top, bottom and right edge; for a cell spanning x 0 to 99, left is
    // 99 - 18 + 1 = 82 and the width of 17 ends the button at x 98.
    return QRect(cell.right() - kButtonWidth + 1, cell.top() + 1, kButtonWidth - 1, cell.height() - 2);
}

bool EditCellDelegate::hasButton(const QModelIndex& index) const
{
    // A cell has a button only when its column asks for one and the table lets the cell be edited,
    // so read-only and calculated columns never show one, nor, outside the new-item row, columns
    // whose field the table lacks.
    const EditTable& t = m_grid->table();
    return index.isValid() && index.column() < t.columnCount() && t.column(index.column()).ellipsis &&
           (t.flags(index) & Qt::ItemIsEditable);
}

QWidget* EditCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // A frameless QLineEdit for every column; the column's maxLength limits typing only when it is
    // above zero.
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const EditColumn& col = m_grid->table().column(index.column());
    if (col.maxLength > 0)
        editor->setMaxLength(col.maxLength);
    if (col.ellipsis) {
        // The same look-up is offered inside the open editor as a trailing action, so it stays at
        // hand while the cell is being edited.
        QAction* button = editor->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
        button->setObjectName(QStringLiteral("actEllipsis"));
        // A persistent index follows the cell if committing the text inserts or removes rows, and
        // turns invalid if its row goes away, in which case no look-up is signalled.
        const QPersistentModelIndex at(index);
        // createEditor is const, but emitting the delegate's signals needs a non-const object.
        auto* self = const_cast<EditCellDelegate*>(this);
        connect(button, &QAction::triggered, self, [self, editor, at] {
            // The typed text goes in first; the look-up may replace it.
            emit self->commitData(editor);
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (at.isValid())
                emit self->ellipsisClicked(at);
        });
    }
    // Remembered for closeOpenEditor; the QPointer turns null once the editor is deleted.
    m_editor = editor;
    return editor;
}

void EditCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The button is drawn only on the current row, which is why currentChanged repaints the whole
    // viewport on every move.
    const bool button = hasButton(index) && m_grid->currentIndex().row() == index.row();
    QStyleOptionViewItem opt(option);
    // The cell's own content is narrowed by the button width so its text is not painted under the
    // button.
    if (button)
        opt.rect.setRight(opt.rect.right() - kButtonWidth);
    QStyledItemDelegate::paint(painter, opt, index);
    if (!button)
        return;
    QStyleOptionButton b;
    b.rect = buttonRect(option.rect);
    // m_pressed is one flag for the whole delegate, not per cell; since only the current row shows
    // a button, that button is the one drawn sunken.
    b.state = QStyle::State_Enabled | QStyle::State_Raised | (m_pressed ? QStyle::State_Sunken : QStyle::State_None);
    b.icon = ellipsisIcon();
    b.iconSize = QSize(12, 12);
    QStyle* style = m_grid->style();
    style->drawControl(QStyle::CE_PushButton, &b, painter, m_grid);
}

bool EditCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    const auto type = event->type();
    // Mouse events on the current row's ellipsis button are taken here and never reach the base
    // class, so a click on the button neither starts editing nor changes the selection.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick) &&
        hasButton(index) && m_grid->currentIndex().row() == index.row()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the left button counts, and only a release that follows a press on the button
        // fires; a double click is swallowed without firing.
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            if (type == QEvent::MouseButtonPress) {
                m_pressed = true;
            } else if (type == QEvent::MouseButtonRelease && m_pressed) {
                m_pressed = false;
                emit ellipsisClicked(index);
            }
            return true;
        }
    }
    // A release anywhere else ends the press, so the button does not stay drawn sunken after the
    // mouse was dragged off it.
    if (type == QEvent::MouseButtonRelease)
        m_pressed = false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---------------------------------------------------------------- EditGrid

EditGrid::EditGrid(QWidget* parent) : QTableView(parent), m_table(new EditTable(this)), m_delegate(new EditCellDelegate(this))
{
    // The grid always shows its own EditTable; columns and records reach it through table() and
    // setColumns.
    QTableView::setModel(m_table);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit; edit() below turns such a start on the new-item row
    // into a new record.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A narrow fixed header column that holds only the row indicator text headerData gives (*, +
    // or I).
    verticalHeader()->setFixedWidth(16);
    setWordWrap(false);
    connect(m_delegate, &EditCellDelegate::ellipsisClicked, this, &EditGrid::ellipsis);
    // Counts model resets so that currentChanged can tell whether a post or the canLeaveRecord
    // hook loaded the records again while it ran.
    connect(m_table, &QAbstractItemModel::modelReset, this, [this] { ++m_resets; });
    // A new state may change the row indicator and the buttons shown.
    connect(m_table, &EditTable::stateChanged, viewport(), qOverload<>(&QWidget::update));
}

EditGrid::~EditGrid() = default;

void EditGrid::setColumns(std::vector<EditColumn> columns)
{
    // Widths are copied out before the columns are moved into the table; they are applied
    // afterwards, to the columns the model reset created.
    std::vector<int> widths;
    for (const EditColumn& c : columns)
        widths.push_back(c.width);
    m_table->setColumns(std::move(columns));
    for (int i = 0; i < int(widths.size()); ++i)
        setColumnWidth(i, widths[size_t(i)]);
}

int EditGrid::currentRecord() const
{
    const QModelIndex i = currentIndex();
    // On the new-item row recordOf gives -1, the same as when there is no current cell.
    return i.isValid() ? m_table->recordOf(i.row()) : -1;
}

int EditGrid::firstEditableColumn() const
{
    for (int c = 0; c < m_table->columnCount(); ++c)
        if (!m_table->column(c).readOnly && !m_table->column(c).calculated && !isColumnHidden(c))
            return c;
    // Falls back to column 0 when every column is read-only, calculated or hidden.
    return 0;
}

bool EditGrid::setCurrentRecord(int record)
{
    if (record < 0 || record >= m_table->recordCount() || m_table->columnCount() == 0)
        return false;
    // Keeps the column the user is in, so moving between records does not jump back to the first
    // column.
    const int column = currentIndex().isValid() ? currentIndex().column() : firstEditableColumn();
    setCurrentIndex(m_table->index(m_table->modelRow(record), column));
    // currentChanged may undo the move when the pending record cannot be posted or left; reading
    // the current record back reports that.
    return currentRecord() == record;
}

void EditGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Repainted on every move, since the ellipsis buttons are drawn only on the current row.
    viewport()->update();
    // Moves made by the grid itself (m_moving) and moves within one row leave the pending record
    // alone.
    if (m_moving || current.row() == previous.row())
        return;
    // Snapshot of the reset count: if post or canLeaveRecord reset the model, current and previous
    // are stale, and they are neither restored nor reported.
    const int resets = m_resets;
    const int pending = m_table->editingRecord();
    bool ok = true;
    // The pending record is posted only when the new row is not its own. Example: record 3 is in
    // edit and the user clicks record 5, so post runs; if onPost refuses, the row returns to
    // record 3 with its changes still pending.
    if (pending >= 0 && (!current.isValid() || m_table->modelRow(pending) != current.row()))
        ok = m_table->post();
    // The owner's hook runs only after a successful post and only when there was a previous row to
    // leave.
    if (ok && resets == m_resets && canLeaveRecord && previous.isValid())
        ok = canLeaveRecord();
    if (!ok && resets == m_resets && previous.isValid()) {
        // The row stays on the record that could not be left.
        m_moving = true;
        // m_moving makes the re-entrant currentChanged return at once, so this restore posts
        // nothing and emits nothing; m_kept then tells the surrounding mouse or key handler to
        // reselect this row.
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_moving = false;
        m_kept = true;
        return;
    }
    // A post that loaded the records again leaves the row where the owner put it.
    if (resets == m_resets)
        emit currentRecordChanged(currentRecord());
}

bool EditGrid::startInsert(int record, int column)
{
    // An open editor's text goes to the table first, so an edit in progress is part of the post
    // that the table's insertRecord does before adding.
    closeOpenEditor(true);
    if (!m_table->insertRecord(record))
        return false;
    // m_moving stops currentChanged from posting the new record as the row moves onto it; the
    // record change is signalled just below instead.
    m_moving = true;
    // The row comes from editingRecord, the position the table actually used after clamping the
    // requested one.
    setCurrentIndex(m_table->index(m_table->modelRow(m_table->editingRecord()), column));
    m_moving = false;
    emit currentRecordChanged(currentRecord());
    return true;
}

bool EditGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only editable cells of the new-item row are intercepted; every other cell edits through the
    // base class as usual.
    if (index.isValid() && m_table->isNewItemRow(index.row()) && (m_table->flags(index) & Qt::ItemIsEditable)) {
        const bool wanted = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
        // A key press with no text, such as an arrow or a modifier key, does not create a record;
        // it goes to the base class like an unwanted trigger.
        const bool typed = trigger != QAbstractItemView::AnyKeyPressed || !event ||
                           !static_cast<QKeyEvent*>(event)->text().isEmpty();
        if (!wanted || !typed || state() == QAbstractItemView::EditingState)
            return QTableView::edit(index, trigger, event);
        // The new-item row opens a new record at the top and edits that.
        if (!startInsert(0, index.column()))
            return false;
        // The new record is now current, so the editor opens on its cell rather than on the
        // new-item row.
        return QTableView::edit(currentIndex(), trigger, event);
    }
    return QTableView::edit(index, trigger, event);
}

void EditGrid::keepSelection()
{
    // A mouse press selects the row it hit after the current row moved; a
    // row that could not be left takes the selection back.
    if (m_kept && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_kept = false;
}

void EditGrid::mousePressEvent(QMouseEvent* event)
{
    // Cleared before the base handler runs, so only a refusal during this press sets it.
    m_kept = false;
    QTableView::mousePressEvent(event);
    keepSelection();
}

void EditGrid::keyPressEvent(QKeyEvent* event)
{
    m_kept = false;
    // The guard reselects a kept row on every way out of the handler, the early returns included.
    const auto keep = qScopeGuard([this] { keepSelection(); });
    if (state() != QAbstractItemView::EditingState) {
        // Outside an open editor Esc drops the table's pending changes; while an editor is open,
        // the key goes to the base class.
        if (event->key() == Qt::Key_Escape && m_table->state() != EditState::Browse) {
            cancel();
            event->accept();
            return;
        }
        // Only a bare Insert adds a record; with any modifier the key goes on to the base class.
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            insertRecord();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void EditGrid::closeOpenEditor(bool commit)
{
    QWidget* editor = m_delegate->openEditor();
    // The pointer may still hold an editor that was closed but not yet deleted; the state check
    // keeps such an editor from being committed or closed again.
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    if (commit)
        commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void EditGrid::commitEditor()
{
    closeOpenEditor(true);
}

bool EditGrid::insertRecord()
{
    const int r = currentRecord();
    // Without a current record (no rows, or the new-item row) the new record goes to the top.
    return startInsert(r < 0 ? 0 : r, firstEditableColumn());
}

bool EditGrid::appendRecord()
{
    closeOpenEditor(true);
    // Posting before the count is read means the count covers whatever records the post leaves,
    // and a refused post adds nothing.
    if (!m_table->post())
        return false;
    return startInsert(m_table->recordCount(), firstEditableColumn());
}

bool EditGrid::editRecord()
{
    closeOpenEditor(true);
    const int r = currentRecord();
    if (r < 0 || !m_table->editRecord(r))
        return false;
    QModelIndex at = currentIndex();
    // If the current column cannot be edited, the editor opens in the first editable column of the
    // same row instead.
    if (!(m_table->flags(at) & Qt::ItemIsEditable))
        at = m_table->index(at.row(), firstEditableColumn());
    setCurrentIndex(at);
    // The base edit is called directly with AllEditTriggers, which skips both the new-item
    // handling of edit() and the view's trigger settings.
    QTableView::edit(at, QAbstractItemView::AllEditTriggers, nullptr);
    return true;
}

bool EditGrid::deleteRecord()
{
    // The editor's text is dropped, not committed, so a delete does not first put the record into
    // edit mode through setData.
    closeOpenEditor(false);
    const int r = currentRecord();
    return r >= 0 && m_table->deleteRecord(r);
}

bool EditGrid::post()
{
    closeOpenEditor(true);
    return m_table->post();
}

void EditGrid::cancel()
{
    // Dropped without committing, so cancel never turns typed text into a change.
    closeOpenEditor(false);
    m_table->cancel();
}

void EditGrid::ellipsis(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString field = m_table->column(index.column()).field;
    int record = m_table->recordOf(index.row());
    // A look-up from the new-item row first opens a new record at the top and reports that record.
    if (m_table->isNewItemRow(index.row())) {
        if (!startInsert(0, index.column()))
            return;
        record = m_table->editingRecord();
    } else if (record != currentRecord() && !setCurrentRecord(record)) {
        return;
    }
    emit ellipsisClicked(record, field);
}

// ---------------------------------------------------------------- EditNavigator

EditNavigator::EditNavigator(EditGrid& grid, Buttons buttons, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(1);
    // Buttons appear in this order whatever order the flags come in, and only those set in buttons
    // are created.
    const struct {
        Button b;
        const char* name;
        const char* hint;
    } all[] = {
        {Insert, "btnEkle", "Ekle"},       {Append, "btnSonaEkle", "Sona Ekle"}, {Delete, "btnSil", "Sil"},
        {Edit, "btnDuzenle", "Düzenle"},   {Post, "btnKaydet", "Kaydet"},        {Cancel, "btnVazgec", "Vazgeç"},
    };
    for (const auto& a : all) {
        if (!(buttons & a.b))
            continue;
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(a.name));
        button->setToolTip(QString::fromUtf8(a.hint));
        button->setIcon(navigatorIcon(a.b));
        button->setAutoRaise(true);
        button->setFixedSize(24, 22);
        row->addWidget(button);
        m_buttons.emplace_back(a.b, button);
        connect(button, &QToolButton::clicked, this, [this, b = a.b] {
            switch (b) {
            case Insert: m_grid.insertRecord(); break;
            case Append: m_grid.appendRecord(); break;
            case Delete: m_grid.deleteRecord(); break;
            case Edit: m_grid.editRecord(); break;
            case Post: m_grid.post(); break;
            case Cancel: m_grid.cancel(); break;
            }
            // Focus goes back to the grid after each operation, so keys such as Esc and Insert
            // reach it again.
            m_grid.setFocus();
        });
    }
    row->addStretch();
    // The enabled states follow table state changes, reloads and moves of the current record.
    connect(&grid.table(), &EditTable::stateChanged, this, &EditNavigator::refresh);
    connect(&grid.table(), &QAbstractItemModel::modelReset, this, &EditNavigator::refresh);
    connect(&grid, &EditGrid::currentRecordChanged, this, &EditNavigator::refresh);
    refresh();
}

QToolButton* EditNavigator::button(Button b) const
{
    for (const auto& [which, button] : m_buttons)
        if (which == b)
            return button;
    return nullptr;
}

void EditNavigator::refresh()
{
    const EditTable& t = m_grid.table();
    const bool browsing = t.state() == EditState::Browse;
    const bool current = m_grid.currentRecord() >= 0;
    for (const auto& [which, button] : m_buttons) {
        bool on = true;
        switch (which) {
        case Insert:
        // Adding needs known fields, since a new record is built from them.
        case Append: on = !t.fields().isEmpty(); break;
        // Delete stays enabled while a record is pending, even when no record is current.
        case Delete: on = current || !browsing; break;
        case Edit: on = browsing && current; break;
        case Post:
        case Cancel: on = !browsing; break;
        }
        button->setEnabled(on);
    }
}

}  // namespace grid
