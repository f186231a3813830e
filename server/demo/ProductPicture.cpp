/*
 * Draws small product tiles and wider banners straight into RGB32 images pixel by pixel, then
 * encodes them for storage. All text uses one packed 3x5 bitmap font: glyph turns a character into
 * a 15-bit mask, and two drawers read that mask dot by dot. drawText draws at single size, clipped
 * to the 64-pixel tile. drawLargeText scales each dot and clips to whatever image it is given.
 * productPicture and bannerPicture only build a QImage, and encodePicture turns one into bytes and
 * a file name.
 */
#include "server/demo/ProductPicture.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

constexpr int kSize = 64;

// 3x5 glyphs, one row per 3 bits, top row first.
int glyph(char c)
{
    static const struct { char c; int rows[5]; } font[] = {
        {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
        {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
        {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
        {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
        {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
        {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
        {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
        {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
        {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
        {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'%', {5, 1, 2, 4, 5}}, {'/', {1, 1, 2, 4, 4}},
        {'!', {2, 2, 2, 0, 2}}, {'+', {0, 2, 7, 2, 0}},
    };
    // Row r lands in bits (4 - r) * 3 to (4 - r) * 3 + 2, so the top row sits in bits 14 to 12 and
    // a row's leftmost column is its highest bit. A character missing from the table, such as a
    // blank or a lower-case letter, yields 0 and draws as empty space of full width.
    for (const auto& g : font)
        if (g.c == c) return g.rows[0] << 12 | g.rows[1] << 9 | g.rows[2] << 6 | g.rows[3] << 3 | g.rows[4];
    return 0;
}

void put(QImage& img, int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) reinterpret_cast<QRgb*>(img.scanLine(y))[x] = colour;
}

void drawText(QImage& img, const std::string& text, int y, QRgb colour)
{
    // Each glyph takes 3 columns plus a 1-pixel gap, with none after the last. A 5-character code
    // is 5 * 4 - 1 = 19 pixels wide and starts at x = (64 - 19) / 2 = 22. Codes over 16 characters
    // are wider than the tile, so x goes negative and put cuts both ends.
    const int width = int(text.size()) * 4 - 1;
    int x = (kSize - width) / 2;
    for (char c : text) {
        const int bits = glyph(c);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (bits & (1 << ((4 - row) * 3 + (2 - col)))) put(img, x + col, y + row, colour);
        x += 4;
    }
}

// The same glyphs, each dot drawn as a square of `scale` pixels, the line
// centred on cx.
void drawLargeText(QImage& img, const std::string& text, int cx, int y, int scale, QRgb colour)
{
    const int width = (int(text.size()) * 4 - 1) * scale;
    int x = cx - width / 2;
    for (char c : text) {
        const int bits = glyph(c);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (bits & (1 << ((4 - row) * 3 + (2 - col))))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            const int px = x + col * scale + dx, py = y + row * scale + dy;
                            if (px >= 0 && py >= 0 && px < img.width() && py < img.height())
                                reinterpret_cast<QRgb*>(img.scanLine(py))[px] = colour;
                        }
        x += 4 * scale;
    }
}

}  // namespace

QImage bannerPicture(int width, int height, const std::string& title, const std::string& subtitle, int variant)
{
    static const QRgb from[] = {0xff0b3d91, 0xff8e1b1b, 0xff0f6b4f, 0xff5b2c83, 0xffb35900, 0xff1f4e5f};
    static const QRgb to[] = {0xff2f80ed, 0xffe74c3c, 0xff27ae60, 0xff9b59b6, 0xfff39c12, 0xff48a9c5};
    // Folds any variant, negative ones included, into 0 to 5: variant -1 gives ((-1 % 6) + 6) % 6
    // = 5.
    const int k = ((variant % 6) + 6) % 6;
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A diagonal blend with a few light stripes.
            const double t = std::min(1.0, double(x) / width * 0.7 + double(y) / height * 0.3);
            auto mix = [t](int a, int b) { return int(a + (b - a) * t); };
            int r = mix(qRed(from[k]), qRed(to[k])), g = mix(qGreen(from[k]), qGreen(to[k])),
                b = mix(qBlue(from[k]), qBlue(to[k]));
            // (x + 2y) / 14 splits the picture into diagonal bands 14 units wide. Every ninth band
            // is lightened by 24 per channel, capped at 255.
            if (((x + y * 2) / 14) % 9 == 0) {
                r = std::min(255, r + 24);
                g = std::min(255, g + 24);
                b = std::min(255, b + 24);
            }
            line[x] = qRgb(r, g, b);
        }
    }
    // The largest scale at which the title fits, leaving room for the subtitle.
    const auto fit = [width](const std::string& text, int most) {
        // Lowers the scale until the text fits within the width less a 16-pixel margin. It stops
        // at 1 even if the text is still too wide, and drawLargeText then clips it.
        int s = most;
        while (s > 1 && (int(text.size()) * 4 - 1) * s > width - 16) --s;
        return s;
    };
    const int ts = fit(title, std::max(1, height / 14));
    const int ss = subtitle.empty() ? 0 : fit(subtitle, std::max(1, ts / 2));
    // Take a 600 by 140 banner with an 11-character title. The starting scale is 140 / 14 = 10,
    // and (44 - 1) * 10 = 430 fits in 584, so ts = 10 and ss tries 5 first. The block is then 50 +
    // 25 + 10 = 85 high and starts at y = (140 - 85) / 2 = 27.
    const int total = 5 * ts + (ss ? 5 * ss + ts : 0);
    int y = (height - total) / 2;
    // The shadow goes first, 5 right and 3 down at ts = 10, so the white title drawn over it
    // leaves only its lower-right edge showing.
    drawLargeText(img, title, width / 2 + ts / 2, y + ts / 3, ts, 0xff1a1a1a);  // shadow
    drawLargeText(img, title, width / 2, y, ts, 0xffffffff);
    if (ss) {
        y += 5 * ts + ts;
        drawLargeText(img, subtitle, width / 2, y, ss, 0xffffe08a);
    }
    return img;
}

QImage productPicture(int mainGroup, int subGroup, const std::string& code, int variant)
{
    static const QRgb palette[] = {0xffc0392b, 0xff2c3e50, 0xff16a085, 0xff8e44ad, 0xffd35400, 0xff2980b9,
                                   0xff27ae60, 0xff7f8c8d, 0xfff39c12, 0xff34495e, 0xff1abc9c, 0xffb9770e,
                                   0xff5d6d7e};
    // Each step of variant moves five places around the 13 colours, so variants of one group get
    // different inks.
    const QRgb ink = palette[(mainGroup + variant * 5) % 13];
    QImage img(kSize, kSize, QImage::Format_RGB32);
    const double cx = 32, cy = 27;
    for (int y = 0; y < kSize; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The background darkens from 250 at the top to 250 - 63 / 3 = 229 at the bottom, with
        // blue 4 higher.
        const int shade = 250 - y / 3;
        for (int x = 0; x < kSize; ++x) {
            const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
            bool on = false;
            switch ((subGroup + variant) % 4) {
            case 0: on = d < 20 && d > 7; break;                                  // ring: discs, bearings
            case 1: on = std::abs(dx) < 17 && std::abs(dy) < 13 && !(std::abs(dx) < 11 && std::abs(dy) < 7 && int(x) % 4 == 0); break;  // ribbed block: filters
            case 2: on = d < 19 && (int(std::atan2(dy, dx) * 4) & 1); break;      // segmented disc: pumps, fans
            default: on = std::abs(dy) < 6 ? std::abs(dx) < 22 : std::abs(dx) < 6 && std::abs(dy) < 20; break;  // cross: links, rods
            }
            line[x] = on ? ink : qRgb(shade, shade, std::min(255, shade + 4));
        }
    }
    for (int x = 4; x < kSize - 4; ++x) put(img, x, 50, 0xffb0b0b0);
    drawText(img, code, 54, 0xff202020);
    return img;
}

EncodedPicture encodePicture(const QImage& image, const std::string& code, int ordinal)
{
    // The static asks for JPEG support once per process. Only ordinal 1 can be JPEG, at quality
    // 85; any other picture is PNG at the writer's default (-1).
    static const bool jpeg = QImageWriter::supportedImageFormats().contains("jpeg");
    const bool asJpeg = ordinal == 1 && jpeg;
    EncodedPicture out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, asJpeg ? "JPG" : "PNG", asJpeg ? 85 : -1);
    // Code AB12 with ordinal 3 becomes AB12_3.png. Ordinal 1 becomes AB12.jpg, or AB12.png when no
    // JPEG writer exists.
    out.fileName = QString::fromStdString(code) + (ordinal == 1 ? QString() : QStringLiteral("_%1").arg(ordinal)) +
                   (asJpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    return out;
}

}  // namespace demo
