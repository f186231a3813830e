#pragma once

#include <QCache>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace grid {

// Delegates of the DataGrid cell kinds. DataGrid sets them per column from
// the column's kind; other views may use them over a GridModel too.

// Text cells: the model's colours and font, selection over them, text
// wrapped to the column width. A cell whose own style sets a background
// (GridModel::KeepBackgroundRole) keeps it when selected and shows the
// selection as a frame instead.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Fills the background the way the cell wants it; answers whether the
    // selection colours apply to the content.
    bool paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// The row's icon (DecorationRole) at the column's icon alignment; no text.
class IconDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A picture held in the field, scaled into the column's width keeping its
// shape; the row grows to the picture's height. Decoded pictures are kept
// for the rows painted last.
class PictureCache;

class PictureDelegate : public CellDelegate {
    Q_OBJECT
public:
    // With a cache, columns that name their pictures (GridColumn::pictureKey)
    // decode through it instead of while painting.
    explicit PictureDelegate(QObject* parent = nullptr, PictureCache* pictures = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void clearCache() { m_cache.clear(); }

    // Decodes a picture value (PNG/JPEG/BMP bytes, QImage, QPixmap).
    static QPixmap pictureOf(const QVariant& value);

private:
    QPixmap cached(const QModelIndex& index) const;
    mutable QCache<qint64, QPixmap> m_cache;
    PictureCache* m_pictures;
};

// A check box from CheckStateRole; a click toggles it where the model lets.
class CheckDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void toggled(const QModelIndex& index, bool checked);
};

// A whole number edited in place with a spin box, within the column's range.
class NumberDelegate : public CellDelegate {
    Q_OBJECT
public:
    NumberDelegate(int minimum, int maximum, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_minimum;
    int m_maximum;
};

// A push button filling the cell, with the row's icon (DecorationRole) when
// the column gives one; a click (press and release on it) emits
// clicked().
class ButtonDelegate : public CellDelegate {
    Q_OBJECT
public:
    explicit ButtonDelegate(QString text, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void clicked(const QModelIndex& index);

private:
    QString m_text;
    QPersistentModelIndex m_pressed;
};

}  // namespace grid
