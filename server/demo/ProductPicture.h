#pragma once

// Small generated product pictures for the demo catalogue: a shape for the
// part's group on a tinted background, with the stock code written underneath
// in a built-in pixel font. Drawn pixel by pixel, so it needs no font system
// and runs under a core application or on a worker thread.

#include <QByteArray>
#include <QImage>

#include <string>

namespace demo {

QImage productPicture(int mainGroup, int subGroup, const std::string& code, int variant);

// A banner or footer picture of the given size: a coloured blend with a
// title and an optional subtitle in the same pixel font, enlarged to fit.
// Letters A to Z, digits, blanks and - . % / ! +.
QImage bannerPicture(int width, int height, const std::string& title, const std::string& subtitle, int variant);

// Encoded picture and the file name the ERP document store gets for it. The
// first picture of a product is a JPEG when the JPEG writer is available
// (the catalogue view decodes that format), the others are PNG.
struct EncodedPicture {
    QByteArray bytes;
    QString fileName;
};
EncodedPicture encodePicture(const QImage& image, const std::string& code, int ordinal);

}  // namespace demo
