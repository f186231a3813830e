/*
 * Chooses and produces the login screen's picture: either one painted in code or one fetched over
 * HTTP from the company web address. loginPicture decides between them. It first uses a
 * PictureDownloader to test the address, then to fetch the bytes, which it writes to a file in the
 * media folder and loads back from there. httpPictureDownloader supplies the network
 * implementation, and any other PictureDownloader can be passed in its place.
 */
#include "data/LoginPicture.h"

#include "platform/net/Http.h"
#include "platform/net/Reachability.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace data {

namespace {

class HttpDownloader final : public PictureDownloader {
public:
    bool reachable(const QString& url) override { return net::urlReachable(url, 5000); }
    QByteArray download(const QString& url) override
    {
        net::HttpRequest req;
        req.url = url;
        req.timeoutMs = 5000;
        // The body is capped at 8 << 20, i.e. 8,388,608 bytes.
        req.maxBodyBytes = 8 << 20;
        const net::HttpResponse r = net::httpGet(req);
        // No answer, or any status other than 200, gives an empty array, which loginPicture treats
        // as a failed download.
        return r.answered && r.status == 200 ? r.body : QByteArray();
    }
};

}  // namespace

std::shared_ptr<PictureDownloader> httpPictureDownloader() { return std::make_shared<HttpDownloader>(); }

QString loginPictureUrl(const QString& companyWeb)
{
    QString base = companyWeb.trimmed();
    if (!base.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        base.prepend(QStringLiteral("http://"));
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/brenko/giris.jpg");
}

QPixmap builtInLoginPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));

    // The toolbar's colours: a magenta band fading to white.
    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0.0, QColor(0xDD, 0x13, 0x7A));
    bg.setColorAt(0.55, QColor(0x8C, 0x0E, 0x52));
    bg.setColorAt(1.0, QColor(0x2B, 0x1B, 0x2E));
    p.fillRect(r, bg);

    // A gear and a wheel rim, drawn as outlines on the right.
    p.setPen(QPen(QColor(255, 255, 255, 60), size.height() * 0.035));
    p.setBrush(Qt::NoBrush);
    const QPointF c(r.width() * 0.80, r.height() * 0.52);
    // At the default 420x160 size the centre is (336, 83.2), the rim radius 54.4, the hub radius
    // about 22.8 and the pen 5.6 wide.
    const qreal rad = r.height() * 0.34;
    p.drawEllipse(c, rad, rad);
    p.drawEllipse(c, rad * 0.42, rad * 0.42);
    for (int i = 0; i < 12; ++i) {
        // save and restore make each spoke's translate and rotate start afresh; without them the
        // rotations would add up from one spoke to the next.
        p.save();
        p.translate(c);
        p.rotate(i * 30.0);
        p.drawLine(QPointF(0, -rad * 0.42), QPointF(0, -rad));
        p.fillRect(QRectF(-rad * 0.09, -rad * 1.18, rad * 0.18, rad * 0.2), QColor(255, 255, 255, 60));
        p.restore();
    }

    // The name.
    QFont title = p.font();
    title.setBold(true);
    title.setPixelSize(int(size.height() * 0.24));
    p.setFont(title);
    p.setPen(Qt::white);
    const QRectF text(r.width() * 0.06, r.height() * 0.18, r.width() * 0.62, r.height() * 0.34);
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Bayi Sipariş"));
    QFont sub = p.font();
    sub.setBold(false);
    sub.setPixelSize(int(size.height() * 0.10));
    p.setFont(sub);
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(r.width() * 0.06, r.height() * 0.56, r.width() * 0.62, r.height() * 0.2),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Yedek Parça Sipariş Sistemi"));
    p.end();
    return pm;
}

QPixmap loginPicture(bool fromWeb, const QString& companyWeb, const QString& mediaFolder,
                     PictureDownloader& downloader)
{
    if (!fromWeb) return builtInLoginPicture();
    const QString url = loginPictureUrl(companyWeb);
    if (!downloader.reachable(url)) return builtInLoginPicture();
    // From here on any failure leaves the picture empty.
    if (!QDir().mkpath(mediaFolder)) return QPixmap();
    const QByteArray bytes = downloader.download(url);
    if (bytes.isEmpty()) return QPixmap();
    const QString path = QDir(mediaFolder).filePath(QStringLiteral("Giris.jpg"));
    QFile f(path);
    // A short write counts as a failure, so a partial file is not loaded.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return QPixmap();
    f.close();
    QPixmap pm;
    // Bytes that Qt cannot read as an image leave pm null, which is the same empty picture the
    // other failures give.
    pm.load(path);
    return pm;
}

}  // namespace data
