/*
 * Shows each row of a GridModel as a card in a wrapping icon-mode list. CardView keeps the
 * CardLayout and sizes its grid from it. CardDelegate reads that layout back through its view on
 * every size hint and paint, so a layout change has to go through setCardLayout, which lays the
 * items out again and repaints.
 */
#include "platform/grid/CardView.h"

#include "platform/grid/CellDelegates.h"
#include "platform/grid/GridModel.h"

#include <QPainter>

namespace grid {

CardView::CardView(QWidget* parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setWrapping(true);
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate is parented to this view, so it is deleted with it.
    setItemDelegate(new CardDelegate(*this));
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        // Nothing is emitted over a model that is not a GridModel; otherwise the view row goes
        // through sourceRow first.
        if (auto* m = qobject_cast<GridModel*>(model()))
            emit rowActivated(m->sourceRow(index.row()));
    });
}

void CardView::setGridModel(GridModel* model)
{
    setModel(model);
}

void CardView::setCardLayout(const CardLayout& layout)
{
    m_layout = layout;
    // For example, the default 180x210 card with spacing 6 gives a 186x216 grid cell.
    setGridSize(layout.cardSize + QSize(spacing(), spacing()));
    // sizeHint reads m_layout, so the items are laid out again before the repaint.
    doItemsLayout();
    viewport()->update();
}

CardDelegate::CardDelegate(const CardView& view) : QStyledItemDelegate(const_cast<CardView*>(&view)), m_view(view) {}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_view.cardLayout().cardSize;
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const GridModel*>(index.model());
    if (!model)
        return;
    const CardLayout& layout = m_view.cardLayout();
    const GridRow row = model->row(index.row());
    const bool selected = option.state & QStyle::State_Selected;
    // One pixel in, so the two-pixel selection pen stays inside the item rectangle.
    const QRect card = option.rect.adjusted(1, 1, -1, -1);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card's background and text colour come from the row's first cell, falling back to the
    // palette's Base and Text.
    const CellStyle style = model->cellStyle(model->index(index.row(), 0));
    painter->setBrush(style.background.value_or(option.palette.color(QPalette::Base)));
    painter->setPen(selected ? QPen(option.palette.color(QPalette::Active, QPalette::Highlight), 2)
                             : QPen(option.palette.color(QPalette::Mid)));
    painter->drawRoundedRect(card, 4, 4);

    int y = card.top() + 6;
    if (!layout.pictureField.isEmpty()) {
        // Six-pixel margins: a 180x210 item gives a 178x208 card and, with the default
        // pictureHeight, a 166x120 picture area.
        const QRect picArea(card.left() + 6, card.top() + 6, card.width() - 12, layout.pictureHeight);
        const QPixmap picture = PictureDelegate::pictureOf(row.value(layout.pictureField));
        if (!picture.isNull()) {
            const QSize size = picture.size().scaled(picArea.size(), Qt::KeepAspectRatio);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(QStyle::alignedRect(option.direction, Qt::AlignCenter, size, picArea), picture);
        } else {
            painter->setPen(QPen(option.palette.color(QPalette::Mid), 1, Qt::DashLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(picArea.adjusted(10, 10, -10, -10));
        }
        // bottom() is top + height - 1, so the text starts five pixels below the picture area.
        y = picArea.bottom() + 6;
    }

    painter->setPen(style.foreground.value_or(option.palette.color(QPalette::Text)));
    const QFontMetrics fm(option.font);
    for (int i = 0; i < layout.textFields.size(); ++i) {
        QFont f = option.font;
        f.setBold(i == 0);
        painter->setFont(f);
        const QString& field = layout.textFields.at(i);
        const bool wraps = layout.wrapFields.contains(field, Qt::CaseInsensitive);
        // The height uses the plain font even for the bold first field; a wrapping field gets two
        // lines.
        const QRect line(card.left() + 6, y, card.width() - 12, fm.height() * (wraps ? 2 : 1));
        // The first field that would pass the card's bottom margin ends the loop, so no later
        // field is drawn.
        if (line.bottom() > card.bottom() - 2)
            break;
        // A field the grid shows reads as the grid shows it (formats included).
        const int column = model->columnOf(field);
        // A field that is not a grid column, or whose column is not text, reads the row's own
        // text.
        QString value = column >= 0 && model->column(column).kind == CellKind::Text
                            ? model->index(index.row(), column).data(Qt::DisplayRole).toString()
                            : row.text(field);
        if (layout.captions && column >= 0)
            value = model->column(column).caption + QStringLiteral(" : ") + value;
        if (wraps) {
            painter->drawText(line, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), value);
        } else {
            // Measured with the field's own font, which is bold for the first field.
            const QString text = QFontMetrics(f).elidedText(value, Qt::ElideRight, line.width());
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        y += line.height() + 2;
    }
    painter->restore();
}

}  // namespace grid
