/*
 * Paints and edits GridModel cells for the different column kinds. Every delegate starts from
 * CellDelegate::paintBackground, which chooses between selection colours and the cell's own
 * background with a selection frame; the subclasses then draw their content over it.
 * PictureDelegate keeps decoded pixmaps in a small cache keyed by row and column, and for columns
 * with a pictureKey it asks a shared PictureCache instead of decoding while painting.
 * CheckDelegate and ButtonDelegate handle mouse and key events themselves and emit signals;
 * NumberDelegate edits through a spin box.
 */
#include "platform/grid/CellDelegates.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/PictureCache.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>

namespace grid {
namespace {

const GridModel* gridModelOf(const QModelIndex& index)
{
    return qobject_cast<const GridModel*>(index.model());
}

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

bool CellDelegate::paintBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const bool keep = index.data(GridModel::KeepBackgroundRole).toBool();
    const QVariant bg = index.data(Qt::BackgroundRole);
    // There are three cases. A selected cell without KeepBackgroundRole is filled with the
    // highlight and answers true. Otherwise the model's BackgroundRole brush is painted if there
    // is one, and a selected cell that keeps its background also gets a frame; both of these
    // answer false.
    if (selected && !keep) {
        painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Highlight));
        return true;
    }
    if (bg.canConvert<QBrush>())
        painter->fillRect(option.rect, qvariant_cast<QBrush>(bg));
    if (selected && keep) {
        // The cell's own colour stays; the selection shows as a frame.
        painter->save();
        QPen pen(option.palette.color(QPalette::Active, QPalette::Highlight));
        pen.setWidth(2);
        painter->setPen(pen);
        // Drawn one pixel in, so the two-pixel pen stays within the cell's rectangle.
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
    return false;
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selectionColours = paintBackground(painter, opt, index);
    // Cleared so the style does not paint over the background just drawn.
    opt.backgroundBrush = Qt::NoBrush;
    if (!selectionColours) {
        // Without this, the style would draw its own selection highlight over a kept background.
        opt.state &= ~QStyle::State_Selected;
    } else {
        opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::Active, QPalette::HighlightedText));
    }
    opt.state &= ~QStyle::State_HasFocus;
    const QVariant fg = index.data(Qt::ForegroundRole);
    // The model's ForegroundRole applies only outside selection colours, where the highlighted
    // text colour set above wins.
    if (!selectionColours && fg.canConvert<QColor>())
        opt.palette.setColor(QPalette::Text, qvariant_cast<QColor>(fg));
    // The view's background is already painted; the style draws the content.
    styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

void IconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The background is painted even when there is no icon to draw.
    paintBackground(painter, option, index);
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    if (icon.isNull())
        return;
    Qt::Alignment align = Qt::AlignCenter;
    if (const GridModel* m = gridModelOf(index))
        align = m->column(index.column()).iconAlignment;
    const QSize size(16, 16);
    const QRect area = option.rect.adjusted(2, 1, -2, -1);
    // A 16x16 icon inside the cell, inset two pixels across and one down. Centred in a 100x20 cell
    // at the origin, it lands at x 42, y 2.
    const QRect target = QStyle::alignedRect(option.direction, align, size, area);
    icon.paint(painter, target);
}

QSize IconDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(20, 20);
}

PictureDelegate::PictureDelegate(QObject* parent, PictureCache* pictures)
    : CellDelegate(parent), m_cache(64), m_pictures(pictures)
{
}

QPixmap PictureDelegate::pictureOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QPixmap:
        return value.value<QPixmap>();
    case QMetaType::QImage:
        return QPixmap::fromImage(value.value<QImage>());
    case QMetaType::QByteArray: {
        QPixmap p;
        // loadFromData detects the format from the bytes; unreadable bytes give a null pixmap.
        p.loadFromData(value.toByteArray());
        return p;
    }
    default:
        return {};
    }
}

QPixmap PictureDelegate::cached(const QModelIndex& index) const
{
    const GridModel* m = gridModelOf(index);
    // The row sits above the low 16 bits and the column in them, so row 3, column 2 gives 196610.
    // The row is the GridModel's sourceRow when there is a GridModel. Keys stay distinct only
    // while the column is below 65536.
    const qint64 key = (qint64(m ? m->sourceRow(index.row()) : index.row()) << 16) | index.column();
    // A hit is returned even if the cell's value has changed since; clearCache() drops every
    // entry.
    if (QPixmap* p = m_cache.object(key))
        return *p;
    if (m && m_pictures) {
        const GridColumn& col = m->column(index.column());
        if (col.pictureKey) {
            const QVariant value = index.data(GridModel::PictureRole);
            // Pictures already decoded by whoever filled the model need no worker.
            if (value.typeId() == QMetaType::QByteArray) {
                // The key names the picture; its bytes' hash keeps a changed one apart.
                const QByteArray bytes = value.toByteArray();
                const QString name = col.pictureKey(m->row(index.row())) + QLatin1Char('#')
                                     + QString::number(qHash(bytes), 36);
                // Asked for at the column's width less the four pixels paint() leaves, and never
                // below one.
                const QImage image = m_pictures->picture(name, bytes, std::max(1, col.width - 4));
                if (image.isNull())
                    return {};  // not ready yet: painted again when it is
                QPixmap p = QPixmap::fromImage(image);
                // Only ready pictures are cached, so a null answer above is asked for again on the
                // next paint.
                m_cache.insert(key, new QPixmap(p));
                return p;
            }
        }
    }
    QPixmap p = pictureOf(index.data(GridModel::PictureRole));
    // Null pixmaps are cached too, so a cell without a readable picture is not decoded again on
    // every paint.
    m_cache.insert(key, new QPixmap(p));
    return p;
}

void PictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintBackground(painter, option, index);
    const QPixmap picture = cached(index);
    if (picture.isNull())
        return;
    const QRect area = option.rect.adjusted(2, 2, -2, -2);
    // Scaled to fit the area inset by two pixels, keeping its aspect ratio, then centred.
    const QSize size = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, area);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, picture);
    painter->restore();
}

QSize PictureDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPixmap picture = cached(index);
    if (picture.isNull())
        return QSize(option.rect.width(), 0);
    const int width = std::max(1, option.rect.width() - 4);
    const int height = picture.width() > 0 ? picture.height() * width / picture.width() : picture.height();
    // The height follows the picture scaled to the width, capped at its own height so it is never
    // enlarged. A 200x100 picture in a 104-wide cell gives 100*100/200 = 50 and a hint of 54. A
    // 50x40 picture in a 204-wide cell gives 160, capped to 40, and a hint of 44.
    return QSize(option.rect.width(), std::min(height, picture.height()) + 4);
}

void CheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintBackground(painter, option, index);
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled;
    // Only Qt::Checked draws as on; a partially checked value draws as off.
    box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    QStyle* style = styleOf(option);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, option.widget);
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

bool CheckDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // A left-button release inside the cell toggles on its own; presses are not tracked.
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true;  // a double click toggles once, on its release
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
    if (!toggle)
        return false;
    const bool on = index.data(Qt::CheckStateRole).toInt() != Qt::Checked;
    // toggled is emitted only when the model accepts the value; the event is consumed either way.
    if (model->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole))
        emit toggled(index, on);
    return true;
}

NumberDelegate::NumberDelegate(int minimum, int maximum, QObject* parent)
    : CellDelegate(parent), m_minimum(minimum), m_maximum(maximum)
{
}

QWidget* NumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QStringLiteral("edtHucreSayi"));
    // The spin box keeps its value within this range, so a stored value outside it shows as the
    // nearest bound.
    box->setRange(m_minimum, m_maximum);
    box->setAlignment(Qt::AlignRight);
    box->setFrame(false);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Covers the cell's own text while editing.
    box->setAutoFillBackground(true);
    return box;
}

void NumberDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A value that is not a number converts to 0 before the range applies.
    static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toInt());
}

void NumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = static_cast<QSpinBox*>(editor);
    // Commits text still being typed before value() is read.
    box->interpretText();
    model->setData(index, box->value(), Qt::EditRole);
}

ButtonDelegate::ButtonDelegate(QString text, QObject* parent) : CellDelegate(parent), m_text(std::move(text)) {}

void ButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintBackground(painter, option, index);
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = m_text;
    button.icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    button.iconSize = QSize(16, 16);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    // Only the cell pressed last draws sunken; the persistent index follows that cell if rows
    // move.
    if (m_pressed.isValid() && m_pressed == index)
        button.state |= QStyle::State_Sunken;
    styleOf(option)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool ButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint())) {
            m_pressed = index;
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const bool hit = m_pressed.isValid() && m_pressed == index && option.rect.contains(me->position().toPoint());
        // Cleared on every release, so a press released elsewhere leaves no button sunken and
        // emits nothing.
        m_pressed = QPersistentModelIndex();
        if (hit) {
            emit clicked(index);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Double clicks are swallowed; a click is made only by a press and a release on the same
        // cell.
        return true;
    }
    return false;
}

}  // namespace grid
