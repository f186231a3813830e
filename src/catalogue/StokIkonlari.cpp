/*
 * Paints the catalogue's status icons in code. Each drawing works in a 16 x 16 unit box, is
 * rendered by ikon at 16 and 32 pixels, and is kept in one function-static cache under a string
 * key. The public functions map a state, code or flag to a key and a drawing, and return a null
 * icon where none applies.
 */
#include "catalogue/StokIkonlari.h"

#include "catalogue/StokIpuclari.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <functional>

namespace catalogue {
namespace {

// Shared colours, taken by the state drawings and by the four quarters of the purchase-and-basket
// icon.
const QColor kYesil(0x2E, 0x9E, 0x3E);
const QColor kMavi(0x2F, 0x6F, 0xD0);
const QColor kTuruncu(0xF0, 0x8A, 0x00);
const QColor kMor(0x8A, 0x3F, 0xB0);
const QColor kKirmizi(0xD9, 0x30, 0x30);
const QColor kKoyu(0x30, 0x30, 0x30);

using Cizim = std::function<void(QPainter&)>;

// Draws an icon in a 16 x 16 box, at 16 and 32 pixels; icons are made once.
QIcon ikon(const QString& anahtar, const Cizim& ciz)
{
    // Never emptied. A key found here returns the stored icon without calling ciz, so one key must
    // always stand for one drawing; the kind prefixes ("durum:", "alim:", ...) keep the kinds
    // apart.
    static QHash<QString, QIcon> onbellek;
    if (const auto it = onbellek.constFind(anahtar); it != onbellek.constEnd())
        return it.value();
    QIcon icon;
    // Scaling maps the 16-unit drawing onto each pixmap: at 32 pixels the factor is 2, so the
    // point (8, 8) lands on (16, 16). QIcon then picks the pixmap that suits the requested size.
    for (int boyut : {16, 32}) {
        QPixmap pixmap(boyut, boyut);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(boyut / 16.0, boyut / 16.0);
        ciz(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    onbellek.insert(anahtar, icon);
    return icon;
}

QPen kalem(const QColor& renk, double kalinlik)
{
    QPen pen(renk, kalinlik);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A 14-unit disc one unit in from each edge, with a border darker than its fill.
void daire(QPainter& p, const QColor& renk)
{
    p.setPen(kalem(renk.darker(130), 1));
    p.setBrush(renk);
    p.drawEllipse(QRectF(1, 1, 14, 14));
}

// The size is truncated to whole units and, being drawn under ikon's scale, grows with it: 9
// becomes 18 pixels on the 32-pixel image.
void harf(QPainter& p, const QRectF& alan, const QString& metin, const QColor& renk, double boy)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(boy));
    font.setBold(true);
    p.setFont(font);
    p.setPen(renk);
    p.drawText(alan, Qt::AlignCenter, metin);
}

// Draws only the states with a shape of their own. Fabrikada and Tanimsiz leave the pixmap empty
// here because stokDurumIkonu deals with them before calling.
void ciz(StokDurumu durum, QPainter& p)
{
    switch (durum) {
    case StokDurumu::Var:  // green disc, white tick
        daire(p, kYesil);
        p.setPen(kalem(Qt::white, 2));
        // A three-point tick: down to the low point, then up to the right.
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.3), QPointF(7, 10.8), QPointF(11.5, 5.3)}));
        break;
    case StokDurumu::Kritik: {  // amber warning triangle
        p.setPen(kalem(QColor(0xA0, 0x60, 0x00), 1));
        p.setBrush(QColor(0xF5, 0xB0, 0x20));
        p.drawPolygon(QPolygonF({QPointF(8, 1.2), QPointF(15.2, 14.5), QPointF(0.8, 14.5)}));
        p.setPen(kalem(kKoyu, 2));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kKoyu);
        p.drawEllipse(QPointF(8, 12.2), 1.1, 1.1);
        break;
    }
    case StokDurumu::Yolda: {  // blue lorry
        p.setPen(kalem(kMavi.darker(140), 0.8));
        p.setBrush(kMavi);
        p.drawRoundedRect(QRectF(0.8, 3.5, 9, 7.5), 1, 1);
        // The cab is a separate path to the right of the body, with a sloped front from (13.3, 6)
        // to (15.2, 8.5).
        QPainterPath kabin;
        kabin.moveTo(10.3, 6);
        kabin.lineTo(13.3, 6);
        kabin.lineTo(15.2, 8.5);
        kabin.lineTo(15.2, 11);
        kabin.lineTo(10.3, 11);
        kabin.closeSubpath();
        p.drawPath(kabin);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xCF, 0xE4, 0xFF));
        p.drawRect(QRectF(11.2, 6.8, 2, 1.7));
        p.setPen(kalem(Qt::white, 0.8));
        p.setBrush(kKoyu);
        p.drawEllipse(QPointF(4, 12.3), 1.9, 1.9);
        p.drawEllipse(QPointF(12.4, 12.3), 1.9, 1.9);
        break;
    }
    case StokDurumu::SiparisIle: {  // order form with lines
        p.setPen(kalem(kMor, 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2.5, 1, 11, 14), 1, 1);
        p.setPen(kalem(kMor, 1.3));
        // Three full-width lines and a shorter last one stand for the order lines.
        for (double y : {4.5, 7.5, 10.5})
            p.drawLine(QPointF(5, y), QPointF(11, y));
        p.setPen(kalem(kMor, 1.3));
        p.drawLine(QPointF(5, 13), QPointF(8, 13));
        break;
    }
    case StokDurumu::Yok:  // red disc, white cross
        daire(p, kKirmizi);
        p.setPen(kalem(Qt::white, 2));
        p.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
        p.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
        break;
    case StokDurumu::Arayiniz: {  // yellow disc with a telephone receiver
        daire(p, QColor(0xF2, 0xC5, 0x00));
        QPainterPath ahize;
        ahize.moveTo(5, 3.8);
        // One cubic curve makes the handle, and the two ellipses are the pieces at its ends.
        ahize.cubicTo(3.6, 8.5, 7, 12.6, 12.2, 11.2);
        p.setPen(kalem(kKoyu, 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ahize);
        p.setPen(Qt::NoPen);
        p.setBrush(kKoyu);
        p.drawEllipse(QPointF(5.4, 3.8), 2, 1.6);
        p.drawEllipse(QPointF(12.2, 10.8), 1.6, 2);
        break;
    }
    case StokDurumu::MalKabul: {  // cardboard box with tape
        const QColor karton(0xC0, 0x8A, 0x48);
        p.setPen(kalem(karton.darker(160), 0.9));
        p.setBrush(karton);
        p.drawRect(QRectF(1.5, 6, 13, 8.5));
        p.setBrush(karton.lighter(115));
        // The lid is a lighter trapezoid on the box top, and the tape runs down the middle over
        // both.
        p.drawPolygon(QPolygonF({QPointF(1.5, 6), QPointF(4, 2), QPointF(12, 2), QPointF(14.5, 6)}));
        p.setPen(kalem(QColor(0xF4, 0xE6, 0xC8), 1.6));
        p.drawLine(QPointF(8, 2.3), QPointF(8, 14.2));
        break;
    }
    case StokDurumu::Fabrikada:
        break;  // drawn by fabrika()
    case StokDurumu::Tanimsiz:
        break;
    }
}

// Drawn in the colour passed in: one colour for the 3TOP state and another for fabrikaIkonu, which
// is why the two are cached under different keys.
void fabrika(QPainter& p, const QColor& renk)
{
    p.setPen(kalem(renk.darker(150), 0.9));
    p.setBrush(renk);
    p.drawRect(QRectF(11.2, 1.2, 2.6, 6));  // chimney
    p.drawPolygon(QPolygonF({QPointF(1, 15), QPointF(1, 8), QPointF(5, 5.2), QPointF(5, 8), QPointF(9, 5.2),
                             QPointF(9, 8), QPointF(15, 5.2), QPointF(15, 15)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x60));
    for (double x : {3.0, 7.0, 11.0})
        p.drawRect(QRectF(x, 10.5, 2, 2));
}

}  // namespace

QIcon stokDurumIkonu(StokDurumu durum)
{
    // Returns before ikon, so Tanimsiz adds no cache entry.
    if (durum == StokDurumu::Tanimsiz)
        return QIcon();
    if (durum == StokDurumu::Fabrikada)
        return ikon(QStringLiteral("durum:3TOP"), [](QPainter& p) { fabrika(p, QColor(0x6B, 0x7B, 0x8C)); });
    // The key comes from the code, e.g. Var gives "durum:1VAR"; the drawing captures the state by
    // value.
    return ikon(QStringLiteral("durum:") + stokDurumKodu(durum), [durum](QPainter& p) { ciz(durum, p); });
}

QIcon stokDurumIkonu(const QString& kod)
{
    // Unknown or blank codes become Tanimsiz and so a null icon.
    return stokDurumIkonu(stokDurumu(kod));
}

QIcon fabrikaIkonu()
{
    return ikon(QStringLiteral("fabrika"), [](QPainter& p) { fabrika(p, QColor(0x09, 0x9A, 0xE9)); });
}

QIcon alimSepetIkonu(const QString& kod)
{
    // Trimming first makes " 13" and "13" share one cache entry; codes that alimSepetKoduGecerli
    // rejects get a null icon.
    const QString k = kod.trimmed();
    if (!alimSepetKoduGecerli(k))
        return QIcon();
    return ikon(QStringLiteral("alim:") + k, [k](QPainter& p) {
        // Quarters: this year (top left), last year (top right), own basket
        // (bottom left), other baskets (bottom right).
        const std::array<QRectF, 4> yer{QRectF(1, 1, 6.5, 6.5), QRectF(8.5, 1, 6.5, 6.5), QRectF(1, 8.5, 6.5, 6.5),
                                        QRectF(8.5, 8.5, 6.5, 6.5)};
        const std::array<QColor, 4> renk{kYesil, kMavi, kTuruncu, kMor};
        for (int i = 0; i < 4; ++i) {
            // Quarter i is lit when the code holds the digit '1' + i: "13" lights quarters 0 and
            // 2, this year and own basket. "31" draws the same but is cached separately.
            if (k.contains(QChar(u'1' + i))) {
                p.setPen(kalem(renk[size_t(i)].darker(140), 0.8));
                p.setBrush(renk[size_t(i)]);
            } else {
                p.setPen(kalem(QColor(0xB8, 0xB8, 0xB8), 0.8));
                p.setBrush(Qt::NoBrush);
            }
            // Inset by 0.4 so the outline stays inside its quarter.
            p.drawRoundedRect(yer[size_t(i)].adjusted(0.4, 0.4, -0.4, -0.4), 1.2, 1.2);
        }
    });
}

QIcon kampanyaIkonu(int kampanya)
{
    // Other campaign values, 0 included, have no icon.
    if (kampanya != 1 && kampanya != 2)
        return QIcon();
    return ikon(QStringLiteral("kampanya:%1").arg(kampanya), [kampanya](QPainter& p) {
        const QColor renk = kampanya == 1 ? QColor(0xD0, 0x20, 0x2A) : QColor(0xE0, 0x70, 0x00);
        p.setPen(kalem(renk.darker(140), 0.9));
        p.setBrush(renk);
        p.drawPolygon(QPolygonF({QPointF(0.8, 8), QPointF(5.5, 2), QPointF(15.2, 2), QPointF(15.2, 14),
                                 QPointF(5.5, 14)}));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(4.6, 8), 1.2, 1.2);
        // "N" on the net-price tag and "%" on the percentage one, written to the right of the
        // punched hole.
        harf(p, QRectF(6, 2, 9.5, 12), kampanya == 1 ? QStringLiteral("N") : QStringLiteral("%"), Qt::white, 9);
    });
}

QIcon muadilIkonu(int muadil, bool muadilVarYok)
{
    if (muadil != 1 && muadil != 2)
        return QIcon();
    // With muadilVarYok off, 1 and 2 both map to tur 0 and share "muadil:0"; e.g. muadil 2 then
    // gives the common kMavi icon, not the kKirmizi one.
    const int tur = muadilVarYok ? muadil : 0;
    return ikon(QStringLiteral("muadil:%1").arg(tur), [tur](QPainter& p) {
        const QColor renk = tur == 1 ? kYesil : tur == 2 ? kKirmizi : kMavi;
        p.setPen(kalem(renk.darker(140), 1));
        p.setBrush(renk.lighter(160));
        // Two overlapping squares, the front one in full colour with an equals sign.
        p.drawRoundedRect(QRectF(1, 1, 9, 9), 1.5, 1.5);
        p.setBrush(renk);
        p.drawRoundedRect(QRectF(6, 6, 9, 9), 1.5, 1.5);
        p.setPen(kalem(Qt::white, 1.4));
        p.drawLine(QPointF(8.2, 10.5), QPointF(12.8, 10.5));  // "="
        p.drawLine(QPointF(8.2, 12.8), QPointF(12.8, 12.8));
    });
}

QIcon tamamlayiciIkonu()
{
    return ikon(QStringLiteral("tamamlayici"), [](QPainter& p) {
        QPainterPath parca;
        parca.addRoundedRect(QRectF(1.5, 4.5, 10, 10), 1.2, 1.2);
        QPainterPath ust;
        ust.addEllipse(QPointF(6.5, 3.6), 2.3, 2.3);
        QPainterPath yan;
        yan.addEllipse(QPointF(12.4, 9.5), 2.3, 2.3);
        // The union gives one outline around the square and both knobs, so no seam is drawn where
        // they overlap.
        parca = parca.united(ust).united(yan);
        const QColor renk(0x1E, 0x88, 0xA8);
        p.setPen(kalem(renk.darker(150), 0.9));
        p.setBrush(renk);
        p.drawPath(parca);
    });
}

QIcon notIkonu()
{
    return ikon(QStringLiteral("not"), [](QPainter& p) {
        QPainterPath kagit;
        kagit.moveTo(1.5, 1.5);
        kagit.lineTo(14.5, 1.5);
        kagit.lineTo(14.5, 10.5);
        kagit.lineTo(10.5, 14.5);
        kagit.lineTo(1.5, 14.5);
        kagit.closeSubpath();
        p.setPen(kalem(QColor(0xB0, 0x90, 0x10), 0.9));
        p.setBrush(QColor(0xFF, 0xE0, 0x66));
        p.drawPath(kagit);
        p.setBrush(QColor(0xE0, 0xB8, 0x30));
        // The darker triangle is the folded corner cut off by the path above.
        p.drawPolygon(QPolygonF({QPointF(14.5, 10.5), QPointF(10.5, 10.5), QPointF(10.5, 14.5)}));
        p.setPen(kalem(QColor(0x80, 0x68, 0x10), 1.1));
        for (double y : {4.5, 7.2})
            p.drawLine(QPointF(4, y), QPointF(12, y));
        p.drawLine(QPointF(4, 9.9), QPointF(8.5, 9.9));
    });
}

QIcon resimIkonu()
{
    return ikon(QStringLiteral("resim"), [](QPainter& p) {
        p.setPen(kalem(QColor(0x50, 0x60, 0x70), 1));
        p.setBrush(QColor(0xDD, 0xEE, 0xFF));
        p.drawRoundedRect(QRectF(1, 2.5, 14, 11), 1.2, 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF5, 0xB8, 0x00));
        p.drawEllipse(QPointF(5, 6), 1.6, 1.6);
        p.setBrush(kYesil);
        p.drawPolygon(QPolygonF({QPointF(1.8, 12.8), QPointF(6, 8), QPointF(9, 11), QPointF(11, 9),
                                 QPointF(14.2, 12.8)}));
    });
}

}  // namespace catalogue
