/*
 * Presents a source model as the columns a grid is configured with, binding each column to a
 * source column by case-insensitive field name, or giving one column per source column when no
 * columns are set. Rows can be reordered by sorting, through a permutation between proxy rows and
 * source rows; every structural change in the source becomes a full reset of this model, which
 * keeps the sort by column key. Cell text, alignment, check state and the layered cell style are
 * worked out here from the column settings and callbacks. A single-row style cache and a
 * per-column footer cache are dropped whenever data, columns or order change.
 */
#include "platform/grid/GridModel.h"

#include "platform/grid/DisplayFormat.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace grid {
namespace {

// Only real numeric types count, so text that merely looks numeric is aligned and sorted as text.
bool isNumericType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Booleans are taken as they are and numbers are true when nonzero; other text is trimmed and
// upper-cased, so " x " reads as true.
bool truthy(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    double d = 0;
    if (readNumber(v, &d))
        return d != 0;
    const QString t = v.toString().trimmed().toUpper();
    return t == u"E" || t == u"TRUE" || t == u"X";
}

}  // namespace

GridModel::GridModel(QObject* parent) : QAbstractProxyModel(parent) {}

// The old source is disconnected first, so that its signals can no longer reset this model.
void GridModel::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Every structural change in the source is turned into a begin/end pair for a full reset
        // of this proxy.
        auto before = [this] { sourceAboutToChange(); };
        auto after = [this] { sourceChanged(); };
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, before);
        connect(source, &QAbstractItemModel::modelReset, this, after);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, before);
        connect(source, &QAbstractItemModel::layoutChanged, this, after);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, before);
        connect(source, &QAbstractItemModel::rowsInserted, this, after);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, before);
        connect(source, &QAbstractItemModel::rowsRemoved, this, after);
        connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, before);
        connect(source, &QAbstractItemModel::rowsMoved, this, after);
        connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, before);
        connect(source, &QAbstractItemModel::columnsInserted, this, after);
        connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, before);
        connect(source, &QAbstractItemModel::columnsRemoved, this, after);
        connect(source, &QAbstractItemModel::dataChanged, this, &GridModel::sourceDataChanged);
        // Any proxy column may show any source column, so every caption is announced as changed.
        connect(source, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation o, int, int) {
                    if (o == Qt::Horizontal && columnCount() > 0)
                        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
                });
    }
    // Unbound ticks are keyed by source row, and those keys mean nothing for new content.
    m_checks.clear();
    rebuildFields();
    resort();
    invalidateCaches();
    endResetModel();
}

void GridModel::sourceAboutToChange()
{
    // m_resetting keeps the reset begun only once, even when several "about to" signals come
    // before the matching change.
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void GridModel::sourceChanged()
{
    // When no "about to" signal came first, the reset is begun here, so that beginResetModel and
    // endResetModel stay paired.
    if (!m_resetting)
        beginResetModel();
    m_checks.clear();
    rebuildFields();
    // A new content keeps the order the user sorted by.
    resort();
    invalidateCaches();
    m_resetting = false;
    endResetModel();
}

// Footers and row styles may read the changed values, so the caches are dropped. The sorted order
// is not recomputed; rows keep their places until the next reset or sort.
void GridModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    invalidateCaches();
    if (rowCount() == 0 || columnCount() == 0)
        return;
    int first = 0;
    int last = rowCount() - 1;
    // Unsorted, source rows and proxy rows coincide; sorted, the changed rows may be anywhere, so
    // every row is refreshed.
    if (m_order.empty()) {
        first = topLeft.row();
        last = bottomRight.row();
    }
    // Any column may read the changed fields (icons, styles, hints), so the
    // whole width of the rows is refreshed.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), roles);
}

// Builds the field map from FieldNameRole, falling back to the display caption. Keys are lower
// case, and the first source column wins when two share a name, so a column field "StokKodu" binds
// to a header "stokkodu".
void GridModel::rebuildFields()
{
    m_fields.clear();
    const QAbstractItemModel* source = sourceModel();
    if (source) {
        for (int c = 0; c < source->columnCount(); ++c) {
            QString name = source->headerData(c, Qt::Horizontal, FieldNameRole).toString();
            if (name.isEmpty())
                name = source->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const QString key = name.toLower();
            if (!key.isEmpty() && !m_fields.contains(key))
                m_fields.insert(key, c);
        }
    }
    // In automatic mode each source column becomes a column bound by position; otherwise a column
    // is bound by its field, and -1 marks a column with no field or a field the source lacks.
    if (m_autoColumns) {
        m_columns.clear();
        if (source) {
            for (int c = 0; c < source->columnCount(); ++c) {
                GridColumn col;
                col.field = source->headerData(c, Qt::Horizontal, FieldNameRole).toString();
                if (col.field.isEmpty())
                    col.field = source->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                m_columns.push_back(col);
            }
        }
    }
    m_bound.clear();
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const GridColumn& col = m_columns[size_t(c)];
        if (m_autoColumns)
            m_bound.append(c);
        else
            m_bound.append(col.field.isEmpty() ? -1 : m_fields.value(col.field.toLower(), -1));
    }
}

void GridModel::invalidateCaches()
{
    m_styleCacheRow = -1;
    // The footer cache has one slot per column, and footerValue relies on that size.
    m_footerCache.assign(m_columns.size(), std::nullopt);
}

void GridModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    // An empty column list switches to automatic columns taken from the source.
    m_autoColumns = columns.empty();
    m_columns = std::move(columns);
    m_checks.clear();
    rebuildFields();
    resort();
    invalidateCaches();
    endResetModel();
}

// The first pass matches name or field through key(), and the second matches field alone, so a
// column named after the key wins over a different column whose field equals it.
int GridModel::columnOf(const QString& key) const
{
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const GridColumn& col = m_columns[size_t(c)];
        if (col.key().compare(key, Qt::CaseInsensitive) == 0)
            return c;
    }
    for (int c = 0; c < int(m_columns.size()); ++c) {
        if (!m_columns[size_t(c)].field.isEmpty() && m_columns[size_t(c)].field.compare(key, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void GridModel::setCaption(int column, const QString& caption)
{
    // at() throws for a column out of range.
    m_columns.at(size_t(column)).caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setRowStyle(StyleFn style)
{
    m_rowStyle = std::move(style);
    // The cached row style was computed by the previous callback.
    m_styleCacheRow = -1;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::setColours(const GridColours& colours)
{
    m_colours = colours;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int GridModel::sourceRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    // Returns -1 outside the rows; identity while unsorted.
    return m_order.empty() ? row : m_order[size_t(row)];
}

int GridModel::rowOfSource(int source) const
{
    // Unsorted, the number is returned as given, with no range check.
    if (m_order.empty())
        return source;
    return source >= 0 && source < int(m_rowOf.size()) ? m_rowOf[size_t(source)] : -1;
}

GridRow GridModel::row(int r) const
{
    return GridRow(sourceModel(), sourceRow(r), &m_fields);
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GridModel::parent(const QModelIndex&) const
{
    return {};
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    // Sorting permutes rows but never filters them, so the count is the source's.
    return sourceModel()->rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QModelIndex GridModel::mapToSource(const QModelIndex& proxy) const
{
    if (!proxy.isValid() || !sourceModel())
        return {};
    const int sc = sourceColumn(proxy.column());
    // A column with no source column (negative) maps to no source index.
    if (sc < 0)
        return {};
    return sourceModel()->index(sourceRow(proxy.row()), sc);
}

QModelIndex GridModel::mapFromSource(const QModelIndex& source) const
{
    if (!source.isValid())
        return {};
    // indexOf finds the first proxy column bound to that source column, so when two columns share
    // a field, only the first is reached from the source.
    const int c = m_bound.indexOf(source.column());
    if (c < 0)
        return {};
    return index(rowOfSource(source.row()), c);
}

CellStyle GridModel::rowStyleOf(int r) const
{
    // data() asks for background, foreground and font of every cell in a row in turn, so one row's
    // style is cached.
    if (r == m_styleCacheRow)
        return m_styleCache;
    CellStyle style;
    // The alternation follows proxy rows: row 0 takes first, row 1 takes next, and so on.
    style.background = (r % 2 == 0) ? m_colours.first : m_colours.next;
    if (m_rowStyle) {
        try {
            style.overlay(m_rowStyle(row(r)));
        } catch (...) {
            // A row whose style cannot be chosen keeps the default look.
        }
    }
    m_styleCacheRow = r;
    m_styleCache = style;
    return style;
}

CellStyle GridModel::cellStyle(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return {};
    // Layers from the bottom up: the row style, then the column's fixed style, then the column's
    // per-cell callback.
    CellStyle style = rowStyleOf(idx.row());
    const GridColumn& col = column(idx.column());
    style.overlay(col.columnStyle);
    if (col.cellStyle) {
        try {
            style.overlay(col.cellStyle(row(idx.row())));
        } catch (...) {
            // Colours fall back to the row's.
        }
    }
    return style;
}

QVariant GridModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || idx.row() >= rowCount() || idx.column() >= columnCount())
        return {};
    const GridColumn& col = column(idx.column());
    const QModelIndex src = mapToSource(idx);

    switch (role) {
    case Qt::DisplayRole: {
        // Non-text kinds draw their content another way, so they show no text.
        if (col.kind != CellKind::Text)
            return QString();
        // A text callback takes precedence over the bound value.
        if (col.text)
            return col.text(row(idx.row()));
        if (!src.isValid())
            return QString();
        // The display format is applied to the raw EditRole value, not to the source's display
        // text.
        if (!col.displayFormat.isEmpty())
            return formatValue(src.data(Qt::EditRole), col.displayFormat);
        return src.data(Qt::DisplayRole);
    }
    case Qt::EditRole: {
        // An unbound check column reports its tick held by this model.
        if (col.kind == CellKind::Check && !src.isValid())
            return isChecked(idx);
        if (col.text && !src.isValid())
            return col.text(row(idx.row()));
        return src.isValid() ? src.data(Qt::EditRole) : QVariant();
    }
    case Qt::DecorationRole:
        if ((col.kind == CellKind::Icon || col.kind == CellKind::Button) && col.icon)
            return col.icon(row(idx.row()));
        return {};
    case Qt::CheckStateRole:
        if (col.kind == CellKind::Check)
            return isChecked(idx) ? Qt::Checked : Qt::Unchecked;
        return {};
    case PictureRole:
        // Picture columns hand over the raw field (bytes or image) for the painter to decode.
        return col.kind == CellKind::Picture && src.isValid() ? src.data(Qt::EditRole) : QVariant();
    case Qt::TextAlignmentRole: {
        // A nonzero column alignment wins; otherwise the raw value's type decides, right for
        // numbers and left for everything else.
        if (col.alignment)
            return int(col.alignment);
        if (src.isValid() && isNumericType(src.data(Qt::EditRole)))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole: {
        const CellStyle s = cellStyle(idx);
        return s.background ? QVariant(*s.background) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellStyle s = cellStyle(idx);
        return s.foreground ? QVariant(*s.foreground) : QVariant();
    }
    case Qt::FontRole: {
        const CellStyle s = cellStyle(idx);
        return s.font ? QVariant(*s.font) : QVariant();
    }
    case KeepBackgroundRole: {
        // Tells the view whether this cell's own callback sets a background for the row; the
        // callback runs again here, since only row styles are cached.
        if (!col.cellStyle)
            return false;
        try {
            return bool(col.cellStyle(row(idx.row())).background);
        } catch (...) {
            return false;
        }
    }
    default:
        // Hints are not served as a data role: they run look-ups and are asked
        // for through hint() by the view, for one cell at a time.
        return {};
    }
}

bool GridModel::isChecked(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return false;
    const QModelIndex src = mapToSource(idx);
    // A bound check reads its field through truthy(); an unbound one is looked up by source row,
    // so ticks follow their rows across sorting.
    if (src.isValid())
        return truthy(src.data(Qt::EditRole));
    return m_checks.value(idx.column()).contains(sourceRow(idx.row()));
}

bool GridModel::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    // Edit path: only editable, bound text columns take a whole number within
    // editMinimum..editMaximum, so 1000000 is refused with the default maximum of 999999.
    if (idx.isValid() && role == Qt::EditRole) {
        const GridColumn& col = column(idx.column());
        const QModelIndex src = mapToSource(idx);
        if (col.kind != CellKind::Text || !col.editable || !src.isValid())
            return false;
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < col.editMinimum || n > col.editMaximum)
            return false;
        return sourceModel()->setData(src, n, Qt::EditRole);
    }
    if (!idx.isValid() || role != Qt::CheckStateRole)
        return false;
    const GridColumn& col = column(idx.column());
    if (col.kind != CellKind::Check || !col.checkable)
        return false;
    // The new state is written in the type the field already holds: a bool stays bool, text gets
    // "E" or "H", and anything else gets 1 or 0.
    const bool on = value.toInt() == Qt::Checked;
    const QModelIndex src = mapToSource(idx);
    if (src.isValid()) {
        const QVariant old = src.data(Qt::EditRole);
        QVariant next;
        if (old.typeId() == QMetaType::Bool)
            next = on;
        else if (old.typeId() == QMetaType::QString)
            next = on ? QStringLiteral("E") : QStringLiteral("H");
        else
            next = on ? 1 : 0;
        if (!sourceModel()->setData(src, next, Qt::EditRole))
            return false;
    } else {
        QSet<int>& ticks = m_checks[idx.column()];
        if (on)
            ticks.insert(sourceRow(idx.row()));
        else
            ticks.remove(sourceRow(idx.row()));
        // A bound write is announced by the source's own dataChanged; an unbound tick has to be
        // announced here.
        emit dataChanged(idx, idx, {Qt::CheckStateRole});
    }
    // Footers and styles may depend on the check.
    invalidateCaches();
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Vertical headers number rows from 1.
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (section < 0 || section >= columnCount())
        return {};
    const GridColumn& col = column(section);
    switch (role) {
    case Qt::DisplayRole: {
        // Explicit columns show their caption even when it is empty; automatic ones fall back to
        // the source's caption.
        if (!col.caption.isEmpty() || !m_autoColumns)
            return col.caption;
        const int sc = sourceColumn(section);
        return sc >= 0 && sourceModel() ? sourceModel()->headerData(sc, Qt::Horizontal, Qt::DisplayRole) : QVariant();
    }
    case FieldNameRole:
        // Answering FieldNameRole lets another GridModel stacked on this one bind to these columns
        // by field.
        return col.field;
    case Qt::ToolTipRole:
        return col.headerHint.isEmpty() ? QVariant() : QVariant(col.headerHint);
    case Qt::DecorationRole:
        return col.headerIcon.isNull() ? QVariant() : QVariant(col.headerIcon);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        return m_colours.headerText;
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const GridColumn& col = column(idx.column());
    if (col.kind == CellKind::Check && col.checkable)
        f |= Qt::ItemIsUserCheckable;
    // Edit flags need a bound column, matching what setData accepts.
    if (col.kind == CellKind::Text && col.editable && mapToSource(idx).isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

// Exceptions from the hint callback are not caught here; they reach the caller.
QString GridModel::hint(const QModelIndex& idx) const
{
    if (!idx.isValid() || idx.column() >= columnCount())
        return {};
    const GridColumn& col = column(idx.column());
    if (!col.hint)
        return {};
    return col.hint(row(idx.row()));
}

QVariant GridModel::footerValue(int c) const
{
    if (c < 0 || c >= columnCount())
        return {};
    // Resizes the cache if the columns changed without invalidateCaches having run.
    if (m_footerCache.size() != m_columns.size())
        m_footerCache.assign(m_columns.size(), std::nullopt);
    if (m_footerCache[size_t(c)])
        return *m_footerCache[size_t(c)];
    const GridColumn& col = column(c);
    QVariant result;
    if (col.footer == FooterKind::Count) {
        // The count is the number of proxy rows, which always equals the number of source rows.
        result = rowCount();
    } else if (col.footer == FooterKind::Sum || col.footer == FooterKind::Max) {
        // Sums and maxima run over footerField when it is given, looked up in the field map, so
        // they can cover a field that no column shows.
        const int sc = col.footerField.isEmpty() ? sourceColumn(c) : m_fields.value(col.footerField.toLower(), -1);
        const QAbstractItemModel* source = sourceModel();
        double sum = 0;
        std::optional<double> max;
        if (sc >= 0 && source) {
            const int rows = source->rowCount();
            for (int r = 0; r < rows; ++r) {
                double d = 0;
                // Values that readNumber rejects are skipped; with accepted values 3 and 5 and one
                // rejected, the sum is 8 and the maximum 5.
                if (!readNumber(source->data(source->index(r, sc), Qt::EditRole), &d))
                    continue;
                sum += d;
                if (!max || d > *max)
                    max = d;
            }
        }
        // With no number found, the sum is 0 but the maximum stays invalid, so footerText shows
        // nothing for it.
        if (col.footer == FooterKind::Sum)
            result = sum;
        else if (max)
            result = *max;
    }
    // Invalid results are cached too, so an empty footer is not recomputed on every paint.
    m_footerCache[size_t(c)] = result;
    return result;
}

QString GridModel::footerText(int c) const
{
    const QVariant v = footerValue(c);
    if (!v.isValid())
        return {};
    const GridColumn& col = column(c);
    QString format = col.footerFormat;
    if (format.isEmpty()) {
        if (col.footer == FooterKind::Count)
            format = QStringLiteral(",0");
        else
            format = col.displayFormat.isEmpty() ? QStringLiteral(",0.00") : col.displayFormat;
    }
    // Every footer value is formatted as a number, including counts.
    return formatNumber(v.toDouble(), format);
}

// Returns source rows in display order. Keys are built once per source row, directly from the
// source (r is a source row here), and then compared.
std::vector<int> GridModel::sortedOrder(int c, Qt::SortOrder sortOrder) const
{
    const int rows = rowCount();
    const int sc = sourceColumn(c);
    const GridColumn& col = column(c);

    struct Key {
        bool number = false;
        double d = 0;
        QString text;
    };
    std::vector<Key> keys(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        QVariant v;
        if (sc >= 0)
            v = sourceModel()->data(sourceModel()->index(r, sc), Qt::EditRole);
        else if (col.text)
            v = col.text(GridRow(sourceModel(), r, &m_fields));
        Key& k = keys[size_t(r)];
        if (col.kind == CellKind::Picture) {
            // Pictures sort by whether the row has one.
            k.number = true;
            // A null value or empty bytes sorts as 0, and anything else as 1.
            k.d = v.isNull() || (v.typeId() == QMetaType::QByteArray && v.toByteArray().isEmpty()) ? 0 : 1;
            continue;
        }
        // Only real numeric types compare by value; numeric-looking text goes to the collator.
        k.number = isNumericType(v) && readNumber(v, &k.d);
        if (!k.number)
            k.text = v.isNull() ? QString() : v.toString();
    }
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // Numeric mode puts "item2" before "item10".
    collator.setNumericMode(true);
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    auto less = [&](int a, int b) {
        const Key& x = keys[size_t(a)];
        const Key& y = keys[size_t(b)];
        if (x.number && y.number)
            return x.d < y.d;
        if (x.number != y.number)
            return x.number;  // numbers before text
        return collator.compare(x.text, y.text) < 0;
    };
    // stable_sort keeps source order among rows with equal keys in both directions.
    if (sortOrder == Qt::AscendingOrder)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    return order;
}

// m_order maps proxy row to source row, and m_rowOf is its inverse: {2,0,1} gives {1,2,0}.
void GridModel::setOrder(std::vector<int> order)
{
    m_order = std::move(order);
    m_rowOf.assign(m_order.size(), -1);
    for (size_t r = 0; r < m_order.size(); ++r)
        m_rowOf[size_t(m_order[r])] = int(r);
}

// Reapplies the remembered sort after a reset, by column key. The key is dropped when its column
// is gone or not sortable. It is called inside a reset, so it emits no layout signals.
void GridModel::resort()
{
    m_order.clear();
    m_rowOf.clear();
    if (m_sortKey.isEmpty() || !sourceModel())
        return;
    const int c = columnOf(m_sortKey);
    if (c < 0 || !column(c).sortable) {
        m_sortKey.clear();
        return;
    }
    setOrder(sortedOrder(c, m_sortOrder));
}

void GridModel::sort(int c, Qt::SortOrder sortOrder)
{
    if (!sourceModel())
        return;
    // A negative column restores source order; when already unsorted, only the key is cleared.
    const bool unsort = c < 0;
    if (!unsort && (c >= columnCount() || !column(c).sortable))
        return;
    if (unsort && m_order.empty()) {
        m_sortKey.clear();
        return;
    }
    const int rows = rowCount();
    std::vector<int> order;
    if (unsort) {
        order.resize(size_t(rows));
        std::iota(order.begin(), order.end(), 0);
    } else {
        order = sortedOrder(c, sortOrder);
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes (the selection and current cell) are recorded by source row before the
    // order changes, then placed at those rows' new positions.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sourceOfBefore;
    sourceOfBefore.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        sourceOfBefore.push_back(sourceRow(i.row()));
    if (unsort) {
        m_order.clear();
        m_rowOf.clear();
        m_sortKey.clear();
    } else {
        setOrder(std::move(order));
        m_sortKey = column(c).key();
        m_sortOrder = sortOrder;
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int s = sourceOfBefore[size_t(i)];
        after.append(s >= 0 && s < rows ? index(rowOfSource(s), before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    // The style cache is keyed by proxy row, which now holds a different record; footers do not
    // depend on order.
    m_styleCacheRow = -1;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace grid
