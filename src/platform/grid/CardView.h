#pragma once

#include <QListView>
#include <QStringList>
#include <QStyledItemDelegate>

namespace grid {

class GridModel;

// What one card shows: a picture field and a few text fields under it, the
// first in bold. Without a picture field the text starts at the top. With
// captions each field reads "Caption : value" (the grid column's caption);
// the fields in wrapFields may take two lines.
struct CardLayout {
    QString pictureField;
    QStringList textFields;
    QSize cardSize = QSize(180, 210);
    int pictureHeight = 120;
    bool captions = false;
    QStringList wrapFields;
};

// Cards over the same GridModel a DataGrid shows: one card per row, laid out
// in a wrapping grid, sharing the grid's row order, styles and current row
// (set the same selection model to keep them in step).
class CardView : public QListView {
    Q_OBJECT
public:
    explicit CardView(QWidget* parent = nullptr);
    void setGridModel(GridModel* model);
    void setCardLayout(const CardLayout& layout);
    const CardLayout& cardLayout() const { return m_layout; }

signals:
    void rowActivated(int sourceRow);

private:
    CardLayout m_layout;
};

// Paints one card: picture on top, then the text fields.
class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CardDelegate(const CardView& view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CardView& m_view;
};

}  // namespace grid
