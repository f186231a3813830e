/*
 * Draws the message pictures with QPainter on transparent square pixmaps. blank sets the device
 * pixel ratio so that all drawing stays in logical units: size 48 at ratio 2 gives a 96-pixel
 * bitmap painted with 48-unit coordinates. Shapes are placed as fractions of the size so each
 * picture scales with it, and drawMark centres a bold glyph on top.
 */
#include "shell/MessageIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace shell {
namespace {

QPixmap blank(int size)
{
    // Before or without a QGuiApplication the ratio is 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // Each side is rounded when multiplied: 48 at ratio 1.5 gives 72 by 72.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so it is filled transparent before drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawMark(QPainter& p, const QString& mark, qreal size, const QColor& colour, qreal shiftY = 0)
{
    QFont font = p.font();
    font.setBold(true);
    // The glyph is sized from the picture: size 48 gives qRound(29.76) = 30 pixels.
    font.setPixelSize(qRound(size * 0.62));
    p.setFont(font);
    p.setPen(colour);
    // shiftY moves the text box down without changing its height; the triangle passes 0.08 of the
    // size (3.84 at 48) to lower the mark into its wider base.
    p.drawText(QRectF(0, shiftY, size, size), Qt::AlignCenter, mark);
}

}  // namespace

QPixmap messagePicture(MessageKind kind, int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (kind) {
    case MessageKind::Positive: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x9e, 0x4f));
        // The disc is inset by 1 on each side so its antialiased edge is not cut at the pixmap
        // border.
        p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
        QPen pen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        // At size 48 the tick runs through (12.96, 24.96), (21.12, 33.12) and (35.52, 16.32).
        tick.moveTo(s * 0.27, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.69);
        tick.lineTo(s * 0.74, s * 0.34);
        p.drawPath(tick);
        break;
    }
    case MessageKind::Attention: {
        QPainterPath triangle;
        // The apex is at the top centre, and the base lies at 0.9 of the height, 0.04 of the width
        // in from each side.
        triangle.moveTo(s * 0.5, s * 0.06);
        triangle.lineTo(s * 0.96, s * 0.9);
        triangle.lineTo(s * 0.04, s * 0.9);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(0xb0, 0x7a, 0x00), 1.5));
        p.setBrush(QColor(0xf5, 0xb7, 0x00));
        p.drawPath(triangle);
        drawMark(p, QStringLiteral("!"), s, QColor(0x30, 0x24, 0x00), s * 0.08);
        break;
    }
    case MessageKind::Warning:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc6, 0x28, 0x28));
        p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
        drawMark(p, QStringLiteral("!"), s, Qt::white);
        break;
    }
    return pixmap;
}

QPixmap questionPicture(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1e, 0x63, 0xb4));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    drawMark(p, QStringLiteral("?"), size, Qt::white);
    return pixmap;
}

QPixmap copyPicture(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(Qt::white);
    // The second sheet is drawn later with a white fill, offset 0.26 across and 0.18 down, so it
    // covers the first where they overlap.
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.08, s * 0.58, s * 0.66), 1.5, 1.5);
    p.drawRoundedRect(QRectF(s * 0.34, s * 0.26, s * 0.58, s * 0.66), 1.5, 1.5);
    return pixmap;
}

QPixmap programPicture(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    fill.setColorAt(1, QColor(0x12, 0x2f, 0x57));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The corner radius scales with the size: 17.28 at 96.
    p.drawRoundedRect(QRectF(2, 2, s - 4, s - 4), s * 0.18, s * 0.18);
    // A gear-like ring: the business is spare parts.
    p.setPen(QPen(QColor(0xf0, 0xa5, 0x00), s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.3, s * 0.3);
    drawMark(p, QStringLiteral("B"), s * 1.0, Qt::white);
    return pixmap;
}

}  // namespace shell
