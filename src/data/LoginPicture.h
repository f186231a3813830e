#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <memory>

namespace data {

// Fetches the login picture from the distributor's web site; tests put a fake
// in its place.
class PictureDownloader {
public:
    virtual ~PictureDownloader() = default;
    // Does the address answer (200 or 302)?
    virtual bool reachable(const QString& url) = 0;
    // The body of a successful GET; empty on any failure.
    virtual QByteArray download(const QString& url) = 0;
};

// The program's: the URL check and a plain GET over HTTP(S), 5 s each.
std::shared_ptr<PictureDownloader> httpPictureDownloader();

// FCompanyWeb + "/brenko/giris.jpg", http:// assumed when no scheme is given.
QString loginPictureUrl(const QString& companyWeb);

// The picture built into the program: drawn here, in the program's colours.
QPixmap builtInLoginPicture(const QSize& size = QSize(420, 160));

// The login picture as the login screen shows it. When the settings ask for
// the web picture (FGirisResmi) and the address answers, it is downloaded to
// <mediaFolder>/Giris.jpg (the folder is made when missing) and read from
// there; any error gives an empty picture. Otherwise the built-in picture.
QPixmap loginPicture(bool fromWeb, const QString& companyWeb, const QString& mediaFolder,
                     PictureDownloader& downloader);

}  // namespace data
