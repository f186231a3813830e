/*
 * Draws every toolbar picture in code with QPainter instead of loading it. draw() paints one icon
 * as strokes and filled shapes on a 64-unit grid. render() scales that grid onto a transparent
 * square pixmap of the requested size with antialiasing. toolIcon() collects renders at five sizes
 * into one QIcon. Each render uses its own painter, so pen and brush settings never carry from one
 * icon into another.
 */
#include "shell/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace shell {

namespace {

// Everything is drawn on a 64 x 64 grid and scaled.
constexpr int kGrid = 64;

// Shared palette, given as red, green and blue components in hex.
const QColor kInk(0x33, 0x33, 0x3d);
const QColor kBlue(0x1f, 0x6f, 0xc5);
const QColor kGreen(0x2e, 0x9d, 0x4f);
const QColor kOrange(0xf0, 0x8c, 0x1a);
const QColor kRed(0xd2, 0x3a, 0x3a);
const QColor kGold(0xe8, 0xb9, 0x2a);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kBrown(0x9a, 0x6a, 0x3a);

// Round caps and joins keep thick strokes smooth at their ends and corners. Widths are in grid
// units, so the default 4 becomes 1 pixel in a 16-pixel icon (4 x 16 / 64).
QPen pen(const QColor& colour, qreal width = 4)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a filled figure without an outline. The head is a circle of radius 9 x scale centred 12 x
// scale above at. The body is a cubic dome 17 x scale to each side whose flat base lies 20 x scale
// below at. For Plasiyer, at (32, 30) with scale 1.4, the head sits at y 13.2 with radius 12.6 and
// the base at y 58.
void person(QPainter& p, QPointF at, qreal scale, const QColor& colour)
{
    // This leaves the pen off, so callers that draw outlines afterwards set the pen again, as
    // SatisDestek and MusteriBilgi do.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(at.x(), at.y() - 12 * scale), 9 * scale, 9 * scale);
    QPainterPath body;
    body.moveTo(at.x() - 17 * scale, at.y() + 20 * scale);
    body.cubicTo(at.x() - 17 * scale, at.y() - 2 * scale, at.x() + 17 * scale, at.y() - 2 * scale,
                 at.x() + 17 * scale, at.y() + 20 * scale);
    // Closing the subpath joins the right base point back to the left one, forming the flat bottom
    // edge.
    body.closeSubpath();
    p.drawPath(body);
}

// All coordinates are grid units between 0 and 64. There is no default case, so a value outside
// the listed enumerators draws nothing.
void draw(QPainter& p, ToolIcon icon)
{
    switch (icon) {
    case ToolIcon::Arama:
        // The handle is drawn before the lens. It starts at (38, 38), which lies on the lens rim
        // (26 + 17 / √2 ≈ 38), so the filled lens covers its inner end.
        p.setPen(pen(kInk, 7));
        p.drawLine(QPointF(38, 38), QPointF(56, 56));
        p.setPen(pen(kBlue, 6));
        p.setBrush(QColor(0xdd, 0xee, 0xff));
        p.drawEllipse(QPointF(26, 26), 17, 17);
        break;
    case ToolIcon::Sepet: {
        p.setPen(pen(kInk, 5));
        p.setBrush(Qt::NoBrush);
        // The unfilled handle-and-base line goes first, so the orange basket, the outline and then
        // the two wheels are painted over it.
        p.drawPolyline(QPolygonF({QPointF(4, 10), QPointF(14, 10), QPointF(22, 42), QPointF(52, 42)}));
        p.setBrush(kOrange);
        p.setPen(pen(kInk, 3));
        p.drawPolygon(QPolygonF({QPointF(16, 18), QPointF(60, 18), QPointF(54, 36), QPointF(21, 36)}));
        p.setBrush(kInk);
        p.drawEllipse(QPointF(26, 52), 5, 5);
        p.drawEllipse(QPointF(48, 52), 5, 5);
        break;
    }
    case ToolIcon::Siparis:
        p.setPen(pen(kInk, 3));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(12, 4, 40, 56), 4, 4);
        p.setPen(pen(kBlue, 4));
        // Three text lines at y 18, 28 and 38 span the form, with a check mark drawn below them.
        for (int y : {18, 28, 38})
            p.drawLine(QPointF(20, y), QPointF(44, y));
        p.setPen(pen(kGreen, 5));
        p.drawPolyline(QPolygonF({QPointF(22, 48), QPointF(28, 54), QPointF(42, 44)}));
        break;
    case ToolIcon::Stok:
        p.setPen(pen(kInk, 3));
        // lighter(140) for the two lower boxes and lighter(115) for the top one makes the top box
        // the darker.
        p.setBrush(kBrown.lighter(140));
        p.drawRect(QRectF(6, 32, 24, 24));
        p.drawRect(QRectF(34, 32, 24, 24));
        p.setBrush(kBrown.lighter(115));
        p.drawRect(QRectF(20, 8, 24, 24));
        p.setPen(pen(kInk, 2));
        // Short tape strokes at each box's horizontal centre: 18 = 6 + 12, 46 = 34 + 12 and 32 =
        // 20 + 12.
        p.drawLine(QPointF(18, 32), QPointF(18, 40));
        p.drawLine(QPointF(46, 32), QPointF(46, 40));
        p.drawLine(QPointF(32, 8), QPointF(32, 16));
        break;
    case ToolIcon::Kampanya:
        p.setPen(pen(kInk, 3));
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF({QPointF(10, 24), QPointF(22, 24), QPointF(50, 8), QPointF(50, 52), QPointF(22, 38),
                                 QPointF(10, 38)}));
        p.setBrush(kInk);
        p.drawRect(QRectF(16, 38, 8, 16));
        p.setPen(pen(kOrange, 4));
        p.drawLine(QPointF(56, 22), QPointF(60, 20));
        p.drawLine(QPointF(56, 38), QPointF(60, 40));
        break;
    case ToolIcon::Finans:
        p.setPen(pen(kInk, 3));
        p.setBrush(kGold);
        // The three coin ellipses step up 9 units each, with tops at y 40, 31 and 22, so each
        // later one overlaps the one before. The large coin is drawn over them all.
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(6, 40 - i * 9, 34, 14));
        p.drawEllipse(QPointF(44, 26), 16, 16);
        p.setPen(pen(kInk, 4));
        p.drawLine(QPointF(41, 16), QPointF(41, 36));
        p.drawLine(QPointF(36, 24), QPointF(48, 20));
        p.drawLine(QPointF(36, 30), QPointF(48, 26));
        break;
    case ToolIcon::Katalog:
        p.setPen(pen(kInk, 3));
        p.setBrush(kPaper);
        p.drawPolygon(QPolygonF({QPointF(32, 16), QPointF(6, 10), QPointF(6, 52), QPointF(32, 58)}));
        p.drawPolygon(QPolygonF({QPointF(32, 16), QPointF(58, 10), QPointF(58, 52), QPointF(32, 58)}));
        p.setPen(pen(kBlue, 3));
        for (int y : {24, 32, 40}) {
            p.drawLine(QPointF(12, y - 2), QPointF(26, y + 1));
            p.drawLine(QPointF(38, y + 1), QPointF(52, y - 2));
        }
        break;
    case ToolIcon::WebKatalog:
        p.setPen(pen(kBlue, 4));
        p.setBrush(QColor(0xdd, 0xee, 0xff));
        p.drawEllipse(QPointF(32, 32), 26, 26);
        p.setBrush(Qt::NoBrush);
        // An 11 x 26 ellipse makes the meridian, and the three horizontal lines at y 32, 18 and 46
        // make the equator and two parallels.
        p.drawEllipse(QPointF(32, 32), 11, 26);
        p.drawLine(QPointF(6, 32), QPointF(58, 32));
        p.drawLine(QPointF(11, 18), QPointF(53, 18));
        p.drawLine(QPointF(11, 46), QPointF(53, 46));
        break;
    case ToolIcon::Plasiyer:
        person(p, QPointF(32, 30), 1.4, kBlue);
        break;
    case ToolIcon::SatisDestek:
        person(p, QPointF(32, 34), 1.2, kGreen);
        p.setPen(pen(kInk, 5));
        p.setBrush(Qt::NoBrush);
        // drawArc measures angles in sixteenths of a degree: start 0 with a span of 180 x 16 is
        // the upper half circle, the headband.
        p.drawArc(QRectF(14, 4, 36, 36), 0, 180 * 16);
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(10, 18, 8, 14), 3, 3);
        p.drawRoundedRect(QRectF(46, 18, 8, 14), 3, 3);
        break;
    case ToolIcon::OemFiyat:
        p.setPen(pen(kInk, 3));
        p.setBrush(kGold);
        p.drawPolygon(QPolygonF({QPointF(6, 32), QPointF(30, 8), QPointF(56, 8), QPointF(56, 34), QPointF(32, 58)}));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(45, 19), 5, 5);
        break;
    case ToolIcon::SanalPos:
        p.setPen(pen(kInk, 3));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(4, 14, 56, 38), 5, 5);
        // The magnetic stripe and the chip are drawn without a pen, so they carry no outline of
        // their own.
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(5, 22, 54, 7));
        p.setBrush(kGold);
        p.drawRoundedRect(QRectF(10, 35, 12, 9), 2, 2);
        break;
    case ToolIcon::Iade: {
        p.setPen(pen(kGreen, 7));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(18, 22);
        arc.lineTo(40, 22);
        // Both control points at x 60 bow the path out to the right between the two straight runs.
        // The arrowhead triangle with its tip at (4, 22) is then drawn at the path's start.
        arc.cubicTo(60, 22, 60, 54, 40, 54);
        arc.lineTo(22, 54);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(4, 22), QPointF(22, 8), QPointF(22, 36)}));
        break;
    }
    case ToolIcon::Hakkinda:
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(32, 32), 27, 27);
        p.setBrush(kPaper);
        // The dot at (32, 18) and the bar from y 27 to 51 form the white "i" over the blue disc.
        p.drawEllipse(QPointF(32, 18), 5, 5);
        p.drawRoundedRect(QRectF(27, 27, 10, 24), 3, 3);
        break;
    case ToolIcon::UzakDestek:
        p.setPen(pen(kInk, 3));
        p.setBrush(QColor(0xdd, 0xee, 0xff));
        p.drawRoundedRect(QRectF(4, 8, 56, 38), 4, 4);
        p.setBrush(kInk);
        p.drawRect(QRectF(26, 46, 12, 8));
        p.drawRect(QRectF(16, 54, 32, 4));
        p.setPen(pen(kGreen, 5));
        p.drawLine(QPointF(18, 28), QPointF(44, 28));
        p.drawPolyline(QPolygonF({QPointF(36, 20), QPointF(44, 28), QPointF(36, 36)}));
        break;
    case ToolIcon::Sifre:
        p.setPen(pen(kInk, 3));
        p.setBrush(kGold);
        p.drawEllipse(QPointF(20, 32), 14, 14);
        p.drawRect(QRectF(32, 28, 26, 8));
        p.drawRect(QRectF(48, 36, 6, 8));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(17, 32), 4, 4);
        break;
    case ToolIcon::TakipListesi: {
        p.setPen(pen(kInk, 3));
        p.setBrush(kPaper);
        QPainterPath eye;
        eye.moveTo(4, 32);
        eye.quadTo(32, 4, 60, 32);
        eye.quadTo(32, 60, 4, 32);
        p.drawPath(eye);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(32, 32), 11, 11);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(32, 32), 4, 4);
        break;
    }
    case ToolIcon::Kisayol:
        p.setPen(pen(kInk, 3));
        p.setBrush(QColor(0xee, 0xee, 0xee));
        p.drawRoundedRect(QRectF(3, 16, 58, 34), 5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 6; ++col)
                p.drawRect(QRectF(9 + col * 8.5, 22 + row * 8, 6, 5));
        p.drawRect(QRectF(17, 40, 30, 5));
        break;
    case ToolIcon::CariSecim:
        // The back figure is smaller and lighter, and the front one is drawn afterwards so it
        // overlaps it.
        person(p, QPointF(22, 32), 1.0, kBlue.lighter(130));
        person(p, QPointF(40, 34), 1.15, kBlue);
        break;
    case ToolIcon::OrtalamaVade:
        p.setPen(pen(kInk, 3));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(6, 10, 52, 48), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // The red header is inset 1.5 units from the 6..58 outline so that it starts where the
        // 3-unit pen stroke ends: 7.5 = 6 + 1.5 and 7.5 + 49 = 56.5 = 58 - 1.5.
        p.drawRect(QRectF(7.5, 11.5, 49, 11));
        p.setBrush(kInk);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(QRectF(13 + col * 11, 28 + row * 9, 6, 5));
        p.setPen(pen(kInk, 4));
        // The binder rings run from y 5 to 15, above the calendar's top edge at 10, so they stick
        // out over it.
        p.drawLine(QPointF(20, 5), QPointF(20, 15));
        p.drawLine(QPointF(44, 5), QPointF(44, 15));
        break;
    case ToolIcon::MusteriBilgi:
        p.setPen(pen(kInk, 3));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(3, 12, 58, 40), 5, 5);
        person(p, QPointF(20, 32), 0.8, kBlue);
        p.setPen(pen(kInk, 3));
        for (int y : {24, 32, 40})
            p.drawLine(QPointF(36, y), QPointF(54, y));
        break;
    }
}

QPixmap render(ToolIcon icon, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's content is not defined, so it is cleared to transparent before any drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 64-unit grid onto size pixels. At 24 pixels the factor is 0.375, so grid
    // point 32 lands at pixel 12.
    p.scale(qreal(size) / kGrid, qreal(size) / kGrid);
    draw(p, icon);
    return pixmap;
}

}  // namespace

QIcon toolIcon(ToolIcon icon)
{
    QIcon result;
    // Each size is rendered directly from the shapes rather than scaled from one bitmap.
    for (int size : {16, 24, 32, 48, 64})
        result.addPixmap(render(icon, size));
    return result;
}

}  // namespace shell
