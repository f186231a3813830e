/*
 * Shows a caller's model through the grid's own GridModel, which becomes the view's model and
 * takes the caller's model as its source; column definitions then decide each column's delegate,
 * width, visibility, sortability and the footer. A model reset runs three steps in order:
 * keepColumnWidths saves the widths, layOutColumns restores them, and contentChanged drops every
 * row measurement. Row heights are fitted lazily: each paintEvent calls fitVisibleRows, which
 * measures only the unmeasured rows in view and records the rows it grows so they can be put back
 * later. The footer lives in a bottom viewport margin that updateGeometries reserves after the
 * table lays out its headers. Enter, double click, check toggles and button clicks leave the grid
 * as signals carrying source rows and column keys.
 */
#include "platform/grid/DataGrid.h"

#include "platform/grid/CellDelegates.h"
#include "platform/grid/PictureCache.h"
#include "platform/grid/GridFooter.h"

#include <QHeaderView>
#include <QTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>

namespace grid {
namespace {

// Hints write their line breaks as "\r" (or "\r\n"); tool tips break on "\n".
QString tooltipText(QString text)
{
    // The pair is replaced before lone "\r", so a "\r\n" becomes one break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Column captions wrap in narrow columns, as the grids' tall headers expect
// ("KDV DAHİL NET MALİYET" over 85 pixels); the header grows to the tallest
// caption shown, up to three lines.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override
    {
        // Starts from the base hint and only ever makes it taller; without a model there are no
        // captions to measure.
        QSize size = QHeaderView::sizeHint();
        if (!model())
            return size;
        const QFontMetrics metrics(font());
        int height = size.height();
        for (int i = 0; i < count(); ++i) {
            if (isSectionHidden(i))
                continue;
            const QString text = model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            // The width leaves 3 pixels of padding each side, matching paintSection's drawing
            // rectangle, and never drops below 1, so a collapsed section still measures; the
            // 1000-pixel box lets the text wrap without being clipped.
            const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, sectionSize(i) - 6), 1000),
                                                      int(Qt::AlignCenter | Qt::TextWordWrap), text);
            height = std::max(height, bounds.height() + 6);
        }
        // With a line spacing of 15, for example, the header stops at 3 * 15 + 6 = 51 pixels,
        // however many lines the longest caption would need.
        size.setHeight(std::min(height, 3 * metrics.lineSpacing() + 6));
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        // The option's text stays empty, so the style draws only the section frame and background;
        // the caption is drawn below with word wrap, which the style's own text drawing does not
        // do here.
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        opt.textAlignment = Qt::AlignCenter;
        opt.icon = qvariant_cast<QIcon>(model()->headerData(logicalIndex, Qt::Horizontal, Qt::DecorationRole));
        opt.iconAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        painter->save();
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        if (!opt.icon.isNull()) {
            // The decoration is painted as a 16 by 16 icon centred in the section, and the caption
            // is then drawn over it.
            const QRect target = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, QSize(16, 16), rect);
            opt.icon.paint(painter, target);
        }
        const QString text = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
        const QVariant colour = model()->headerData(logicalIndex, Qt::Horizontal, Qt::ForegroundRole);
        // A ForegroundRole value that converts to a colour wins; otherwise the palette's button
        // text colour is used.
        painter->setPen(colour.canConvert<QColor>() ? qvariant_cast<QColor>(colour)
                                                    : palette().color(QPalette::ButtonText));
        painter->setFont(font());
        painter->drawText(rect.adjusted(3, 1, -3, -1), int(Qt::AlignCenter | Qt::TextWordWrap), text);
        // Restoring the saved state keeps this section's pen and font from leaking into the next
        // section painted.
        painter->restore();
    }
};

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this))
{
    setHorizontalHeader(new GridHeader(this));
    // The base-class call is needed because the grid's own setModel override treats any model as a
    // source.
    QTableView::setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    QFont headerFont = header->font();
    headerFont.setBold(true);
    header->setFont(headerFont);

    // Replaces the header's value of 20 with one text line plus 6 pixels, so the default row
    // height follows the widget's font.
    m_defaultRowHeight = fontMetrics().height() + 6;
    QHeaderView* rows = verticalHeader();
    // The row header stays hidden but interactive, so setRowHeight can give single rows their own
    // height; the minimum of 8 lets a small default height be used.
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Interactive);
    rows->setMinimumSectionSize(8);
    rows->setDefaultSectionSize(m_defaultRowHeight);

    // The footer stays hidden until applyColumns finds a total or setFooterVisible switches it on.
    m_footer = new GridFooter(*this);
    m_footer->hide();

    // Connected first, so that whoever else follows the grid's resets (the
    // layout store) sees the columns already laid out.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::keepColumnWidths);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::layOutColumns);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::contentChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &DataGrid::contentChanged);
    // A data change marks only the rows it touches for measuring again, instead of forgetting
    // every row height.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex& br) { rowsChanged(tl.row(), br.row()); });
    connect(header, &QHeaderView::sectionResized, this, [this] {
        // Wrapping depends on column width, so any column resize makes all measured heights stale.
        forgetRowHeights();
        m_footer->update();
        // The header's height follows its captions' wrapping; measured once
        // after a run of column changes.
        if (!m_headerPending) {
            // The flag makes a burst of resizes queue a single zero-delay layout pass.
            m_headerPending = true;
            QTimer::singleShot(0, this, [this] {
                m_headerPending = false;
                updateGeometries();
            });
        }
    });
    connect(header, &QHeaderView::geometriesChanged, m_footer, qOverload<>(&QWidget::update));
    // Connected before the view's own sorting: a column that cannot be
    // sorted gives the mark back to the column the rows are sorted by.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this, header](int section, Qt::SortOrder) {
        // The guard stops the re-entry caused by setSortIndicator below, which emits this signal
        // again; sortable columns and out-of-range sections pass through untouched.
        if (m_sortReverting || section < 0 || section >= m_model->columnCount() || m_model->column(section).sortable)
            return;
        m_sortReverting = true;
        // -1 clears the mark when the model has no sort key.
        const int sorted = m_model->sortKey().isEmpty() ? -1 : m_model->columnOf(m_model->sortKey());
        header->setSortIndicator(sorted, m_model->sortOrder());
        m_sortReverting = false;
    });

    // Applies the default colours to the model and to the selection palette from the start.
    setColours(GridColours{});
}

DataGrid::~DataGrid() = default;

void DataGrid::setSourceModel(QAbstractItemModel* source)
{
    m_model->setSourceModel(source);
}

void DataGrid::setSortingEnabled(bool enable)
{
    QHeaderView* header = horizontalHeader();
    // QTableView::setSortingEnabled sorts at once by the header's current mark, so the mark is
    // first set to the model's own key and order; the rows then keep the order they already have.
    if (enable && !isSortingEnabled()) {
        // Switching on sorts by the header's mark at once: no mark, no sort.
        const int sorted = m_model->sortKey().isEmpty() ? -1 : m_model->columnOf(m_model->sortKey());
        header->setSortIndicator(sorted, m_model->sortOrder());
    }
    header->setSectionsClickable(enable);
    QTableView::setSortingEnabled(enable);
}

void DataGrid::setModel(QAbstractItemModel* model)
{
    // Passing the grid's own model would make it its own source, so that call is ignored.
    if (model != m_model)
        setSourceModel(model);
}

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    const int before = m_model->columnCount();
    // The new columns come with their own widths.
    m_widths.clear();
    // While set, keepColumnWidths ignores any reset the model emits as it takes the new columns,
    // so the old columns' widths are not saved over the cleared map.
    m_settingColumns = true;
    m_model->setColumns(std::move(columns));
    m_settingColumns = false;
    // If the grid had 5 columns and now has 3, the delegates set for columns 3 and 4 are cleared.
    for (int c = m_model->columnCount(); c < before; ++c)
        setItemDelegateForColumn(c, nullptr);
    applyColumns();
}

void DataGrid::keepColumnWidths()
{
    if (m_settingColumns)
        return;
    // Hidden and zero-width columns are skipped so a width of 0 is never saved; keys are
    // lower-cased so a column is found again whatever the case of its key.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c) && columnWidth(c) > 0)
            m_widths.insert(columnKey(c).toLower(), columnWidth(c));
}

void DataGrid::layOutColumns()
{
    // A reset gives the header default sizes: every column takes back the
    // width it had (the user's), or its own for a column new to the grid.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const GridColumn& col = m_model->column(c);
        // A column whose key is in m_widths gets the user's width back; for example, a column
        // defined 80 wide that the user had dragged to 120 comes back at 120.
        setColumnWidth(c, m_widths.value(columnKey(c).toLower(), col.width));
        setColumnHidden(c, !col.visible);
    }
    // The rows keep their sort over a reset; so does the header's mark.
    if (isSortingEnabled()) {
        // The blocker keeps the view from sorting again and keeps the revert handler in the
        // constructor from running for this mark.
        const QSignalBlocker quiet(horizontalHeader());
        horizontalHeader()->setSortIndicator(m_model->sortKey().isEmpty() ? -1 : m_model->columnOf(m_model->sortKey()),
                                             m_model->sortOrder());
    }
}

void DataGrid::applyColumns()
{
    bool anyFooter = false;
    bool anyEditable = false;
    // Each call builds fresh delegates for every column; a plain, non-editable text column gets
    // nullptr and so falls back to the grid-wide CellDelegate.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const GridColumn& col = m_model->column(c);
        anyFooter = anyFooter || col.footer != FooterKind::None;
        QAbstractItemDelegate* old = itemDelegateForColumn(c);
        QAbstractItemDelegate* next = nullptr;
        switch (col.kind) {
        case CellKind::Text:
            if (col.editable) {
                next = new NumberDelegate(col.editMinimum, col.editMaximum, this);
                anyEditable = true;
            }
            break;
        case CellKind::Icon:
            next = new IconDelegate(this);
            break;
        case CellKind::Picture:
            next = new PictureDelegate(this, pictureCache());
            break;
        case CellKind::Check: {
            auto* d = new CheckDelegate(this);
            connect(d, &CheckDelegate::toggled, this, [this](const QModelIndex& index, bool on) {
                // Rows are turned into source rows, so receivers see the same row whatever the
                // grid's sort order.
                emit checkToggled(m_model->sourceRow(index.row()), columnKey(index.column()), on);
            });
            next = d;
            break;
        }
        case CellKind::Button: {
            auto* d = new ButtonDelegate(col.buttonText, this);
            connect(d, &ButtonDelegate::clicked, this, [this](const QModelIndex& index) {
                emit buttonClicked(m_model->sourceRow(index.row()), columnKey(index.column()));
            });
            next = d;
            break;
        }
        }
        setItemDelegateForColumn(c, next);
        // The replaced delegate is handed to deleteLater, so it is deleted from the event loop
        // rather than here.
        if (old)
            old->deleteLater();
    }
    // Only editable cells open an editor, so the other cells keep their
    // double click and Enter.
    setEditTriggers(anyEditable ? QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    // A footer is only ever switched on here; column sets without totals leave a footer that was
    // switched on earlier in place.
    if (anyFooter)
        m_footerWanted = true;
    setFooterVisible(m_footerWanted);
    contentChanged();
}

void DataGrid::setColumnVisible(const QString& key, bool visible)
{
    const int c = columnOf(key);
    if (c < 0)
        return;
    m_model->setColumnVisible(c, visible);
    setColumnHidden(c, !visible);
    // measureRow skips hidden columns, so showing or hiding one can change every row's height.
    forgetRowHeights();
}

bool DataGrid::isColumnVisible(const QString& key) const
{
    const int c = columnOf(key);
    return c >= 0 && !isColumnHidden(c);
}

void DataGrid::setColumnCaption(const QString& key, const QString& caption)
{
    const int c = columnOf(key);
    if (c >= 0)
        m_model->setCaption(c, caption);
}

void DataGrid::setColumnWidthOf(const QString& key, int width)
{
    const int c = columnOf(key);
    if (c >= 0)
        setColumnWidth(c, width);
}

void DataGrid::setColours(const GridColours& colours)
{
    m_model->setColours(colours);
    QPalette pal = palette();
    // Both groups are set, so a selected row keeps the grid's colours while the grid is out of
    // focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, colours.active);
        pal.setColor(group, QPalette::HighlightedText, colours.activeText);
    }
    setPalette(pal);
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footerWanted = visible;
    m_footer->setVisible(visible);
    // Relayout reserves or frees the footer's strip at the bottom of the viewport.
    updateGeometries();
}

bool DataGrid::isFooterVisible() const
{
    return m_footerWanted;
}

void DataGrid::updateGeometries()
{
    // The table sets the viewport margins for its headers and clears the
    // bottom one each time; the footer takes its strip back afterwards. The
    // viewport resizes this causes come back here and are ignored.
    if (m_layingOut)
        return;
    // The flag covers the whole relayout, since setViewportMargins resizes the viewport and
    // re-enters this method.
    m_layingOut = true;
    QTableView::updateGeometries();
    if (m_footer && m_footerWanted) {
        // With a footer 22 pixels tall, for example, the bottom margin becomes 22 and the footer
        // sits directly under the viewport, as wide as it.
        const int height = m_footer->sizeHint().height();
        const QMargins m = viewportMargins();
        if (m.bottom() != height)
            setViewportMargins(m.left(), m.top(), m.right(), height);
        // The table sized the vertical scroll range for the taller viewport.
        QScrollBar* bar = verticalScrollBar();
        const int visible = viewport()->height();
        bar->setPageStep(visible);
        // For 100 rows of 20 pixels (length 2000) and a 400-pixel viewport, the range is 0 to
        // 1600; a table shorter than the viewport gives a range of 0 to 0.
        bar->setRange(0, std::max(0, verticalHeader()->length() - visible));
        const QRect vp = viewport()->geometry();
        m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), height);
        m_footer->update();
    } else if (viewportMargins().bottom() != 0) {
        const QMargins m = viewportMargins();
        setViewportMargins(m.left(), m.top(), m.right(), 0);
    }
    m_layingOut = false;
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only horizontal scrolling moves the footer's cells, which follow the columns; vertical
    // scrolling leaves the footer as it is.
    if (dx != 0)
        m_footer->update();
}

void DataGrid::setAutoRowHeight(bool on)
{
    m_autoRowHeight = on;
    forgetRowHeights();
    viewport()->update();
}

void DataGrid::setDefaultRowHeight(int height)
{
    m_defaultRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
    forgetRowHeights();
}

void DataGrid::contentChanged()
{
    // A reset gives every row the default height again; a new order moves
    // the grown heights off their rows, so they go back to the default.
    for (int r : m_grownRows)
        if (r < m_model->rowCount())
            setRowHeight(r, m_defaultRowHeight);
    m_grownRows.clear();
    // Every row starts unmeasured and the counter restarts, so measuredRows counts from this
    // change.
    m_measured.assign(size_t(m_model->rowCount()), false);
    m_measuredCount = 0;
    // Picture delegates, grid-wide or per column, drop their cached pictures, since the rows they
    // were drawn for may have changed.
    if (auto* pictures = qobject_cast<PictureDelegate*>(itemDelegate()))
        pictures->clearCache();
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (auto* pictures = qobject_cast<PictureDelegate*>(itemDelegateForColumn(c)))
            pictures->clearCache();
    m_footer->update();
    viewport()->update();
}

void DataGrid::rowsChanged(int first, int last)
{
    const int rows = int(m_measured.size());
    // The range is clamped to 0 and to the rows known, so a signal for rows beyond the measured
    // list changes nothing.
    for (int r = std::max(0, first); r <= last && r < rows; ++r)
        m_measured[size_t(r)] = false;
    // The footer is repainted because its totals may depend on the changed rows.
    m_footer->update();
}

PictureCache* DataGrid::pictureCache()
{
    if (!m_pictures) {
        m_pictures = new PictureCache(16 * 1024 * 1024, this);
        // A picture that arrives may make its row taller: the rows in view
        // are measured again, once for a burst of pictures.
        connect(m_pictures, &PictureCache::ready, this, [this] {
            // The first picture of a burst queues one zero-delay forgetRowHeights; later ones find
            // the flag set and are dropped until it runs.
            if (m_picturesArriving)
                return;
            m_picturesArriving = true;
            QTimer::singleShot(0, this, [this] {
                m_picturesArriving = false;
                forgetRowHeights();
            });
        });
    }
    return m_pictures;
}

void DataGrid::forgetRowHeights()
{
    // Restoring only the grown rows keeps the cost proportional to the rows that changed, not to
    // the whole result; the next paint measures the rows in view again.
    for (int r : m_grownRows)
        if (r < m_model->rowCount())
            setRowHeight(r, m_defaultRowHeight);
    m_grownRows.clear();
    std::fill(m_measured.begin(), m_measured.end(), false);
    viewport()->update();
}

int DataGrid::measureRow(int row) const
{
    // The result starts at the default height, so a row never shrinks below it.
    int height = m_defaultRowHeight;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const QModelIndex index = m_model->index(row, c);
        option.rect = QRect(0, 0, columnWidth(c), m_defaultRowHeight);
        option.index = index;
        // Each cell's delegate reports the height it needs at the column's current width.
        const QSize size = itemDelegateForIndex(index)->sizeHint(option, index);
        // The grid line and a little air, or the last wrapped line is cut.
        height = std::max(height, size.height() + 4);
    }
    // With a default of 20 and a maximum of 220, a cell wanting 60 gives 64 and one wanting 300
    // gives 220; a maximum set below the default yields the default.
    return std::min(height, std::max(m_maxRowHeight, m_defaultRowHeight));
}

void DataGrid::fitVisibleRows()
{
    // m_fitting keeps the setRowHeight calls below from starting another fit while this one runs.
    if (!m_autoRowHeight || m_fitting)
        return;
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // The list is rebuilt if the row count changed without a reset, which would otherwise index
    // past its end.
    if (int(m_measured.size()) != rows)
        m_measured.assign(size_t(rows), false);
    m_fitting = true;
    // Rows only grow past the default, so a grown row pushes the rows below
    // it out of view instead of bringing new ones in; a second pass covers a
    // row that shrank back after its data changed.
    for (int pass = 0; pass < 3; ++pass) {
        const int first = rowAt(0);
        if (first < 0)
            break;
        // When the rows end above the viewport's bottom, rowAt finds nothing there and the last
        // row is used.
        int last = rowAt(viewport()->height() - 1);
        if (last < 0)
            last = rows - 1;
        bool changed = false;
        for (int r = first; r <= last; ++r) {
            if (m_measured[size_t(r)])
                continue;
            m_measured[size_t(r)] = true;
            ++m_measuredCount;
            const int h = measureRow(r);
            if (h != rowHeight(r)) {
                setRowHeight(r, h);
                // A row measured at exactly the default height is not recorded, since there is
                // nothing to put back.
                if (h != m_defaultRowHeight)
                    m_grownRows.push_back(r);
                changed = true;
            }
        }
        // Passes stop early once a pass changes no height; at most three are run.
        if (!changed)
            break;
    }
    m_fitting = false;
}

void DataGrid::paintEvent(QPaintEvent* event)
{
    // Heights are fitted before drawing, so the frame is painted with the final row heights.
    fitVisibleRows();
    QTableView::paintEvent(event);
}

int DataGrid::currentSourceRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->sourceRow(current.row()) : -1;
}

GridRow DataGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return m_model->row(current.isValid() ? current.row() : -1);
}

QString DataGrid::columnKey(int column) const
{
    // An index outside the grid's columns gives an empty key.
    return column >= 0 && column < m_model->columnCount() ? m_model->column(column).key() : QString();
}

QString DataGrid::showHintAt(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    // The hint is asked of the model only for the cell under the mouse, at the moment it is shown.
    const QString text = index.isValid() ? m_model->hint(index) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return text;
    }
    // Passing the cell's rectangle hides the tip once the mouse leaves that cell.
    QToolTip::showText(viewport()->mapToGlobal(pos), tooltipText(text), viewport(), visualRect(index));
    return text;
}

bool DataGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The event is consumed, so the view's own tool tip handling never runs for the viewport.
        showHintAt(static_cast<QHelpEvent*>(event)->pos());
        return true;
    }
    return QTableView::viewportEvent(event);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // Enter on a current cell is turned into rowActivated and not passed on to the view.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit rowActivated(currentSourceRow(), columnKey(currentIndex().column()));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::commitEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The editor is found through the current index, so only an editor on the current cell is
    // committed and closed.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first, so an editable cell still opens its editor.
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Activation is skipped for button cells, editable cells and checkable check cells, whose
    // double click already has its own action.
    if (index.isValid() && m_model->column(index.column()).kind != CellKind::Button &&
        !(m_model->flags(index) & Qt::ItemIsEditable) &&
        !(m_model->column(index.column()).kind == CellKind::Check && m_model->column(index.column()).checkable))
        emit rowActivated(m_model->sourceRow(index.row()), columnKey(index.column()));
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || m_model->column(next.column()).focusable)
        return next;
    // Leftward moves, MovePrevious and MoveEnd search towards lower columns; every other move
    // searches towards higher ones.
    const int step = (action == MoveLeft || action == MovePrevious || action == MoveEnd) ? -1 : 1;
    // Starting from the non-focusable column the move landed on, the search walks in that
    // direction to the first visible focusable column.
    for (int c = next.column() + step; c >= 0 && c < m_model->columnCount(); c += step) {
        if (!isColumnHidden(c) && m_model->column(c).focusable)
            return m_model->index(next.row(), c);
    }
    const QModelIndex current = currentIndex();
    // With no focusable column left that way, the cursor keeps its current column on the new row;
    // for example, MoveRight from column 3 when only 4 and 5 follow, neither focusable, stays in
    // column 3.
    return current.isValid() ? m_model->index(next.row(), current.column()) : next;
}

}  // namespace grid
