// The login picture: built in unless the settings ask for the web picture
// and its address answers; download failures leave it empty. And the
// workstation identity read from Ayarlar.ini.
#include "data/LoginPicture.h"
#include "data/Workstation.h"
#include "shell/AyarlarIni.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Records each call in order as "check url" or "get url"; answers sets what reachable returns,
// body what download returns, empty by default.
class FakeDownloader : public PictureDownloader {
public:
    bool reachable(const QString& url) override
    {
        asked << QStringLiteral("check ") + url;
        return answers;
    }
    QByteArray download(const QString& url) override
    {
        asked << QStringLiteral("get ") + url;
        return body;
    }
    bool answers = true;
    QByteArray body;
    QStringList asked;
};

// Encodes a plain image of the given size as JPEG bytes for a downloader to return.
QByteArray jpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

TEST(LoginPicture, AddressOfTheWebPicture)
{
    EXPECT_EQ(loginPictureUrl(QStringLiteral("www.dovanel.com.tr")), QStringLiteral("http://www.dovanel.com.tr/brenko/giris.jpg"));
    EXPECT_EQ(loginPictureUrl(QStringLiteral("https://b2b.example.com/")), QStringLiteral("https://b2b.example.com/brenko/giris.jpg"));
}

TEST(LoginPicture, BuiltInWebOrEmpty)
{
    QTemporaryDir dir;
    const QString media = QDir(dir.path()).filePath(QStringLiteral("Media"));
    // The built-in picture's size marks that the built-in one was chosen.
    const QSize builtIn = builtInLoginPicture().size();

    FakeDownloader off;
    // With the web picture off the downloader is never asked.
    EXPECT_EQ(loginPicture(false, QStringLiteral("www.x.com"), media, off).size(), builtIn);
    EXPECT_TRUE(off.asked.isEmpty());

    FakeDownloader gone;
    gone.answers = false;
    // An unreachable address costs one check and no download, and the Media folder is not created.
    EXPECT_EQ(loginPicture(true, QStringLiteral("www.x.com"), media, gone).size(), builtIn);
    EXPECT_EQ(gone.asked, QStringList{QStringLiteral("check http://www.x.com/brenko/giris.jpg")});
    EXPECT_FALSE(QDir(media).exists());

    FakeDownloader web;
    web.body = jpeg(300, 120);
    // A reachable address with a real JPEG yields that picture, 300 by 120, saved as Giris.jpg in
    // Media.
    const QPixmap pm = loginPicture(true, QStringLiteral("www.x.com"), media, web);
    EXPECT_EQ(pm.size(), QSize(300, 120));
    EXPECT_TRUE(QFile::exists(QDir(media).filePath(QStringLiteral("Giris.jpg"))));

    FakeDownloader broken;
    broken.body = QByteArray("<html>not a picture</html>");
    // A body that is no picture gives a null pixmap, not the built-in one; a default downloader's
    // empty body does the same.
    EXPECT_TRUE(loginPicture(true, QStringLiteral("www.x.com"), media, broken).isNull());
    FakeDownloader failed;  // answers the check, then the download fails
    EXPECT_TRUE(loginPicture(true, QStringLiteral("www.x.com"), media, failed).isNull());
}

TEST(WorkstationIdentity, ReadFromAyarlarIni)
{
    // A null tip or terminal means that key is never written.
    struct Case {
        const char* tip;
        const char* terminal;
        Workstation::Mode mode;
        int number;
    };
    // The rows show a missing section gives Musteri and 1, "plasiyer" matches regardless of case,
    // "0" means Plasiyer, "1" Musteri, and a non-numeric terminal falls back to 1.
    const Case cases[] = {
        {nullptr, nullptr, Workstation::Musteri, 1},
        {"Musteri", "3", Workstation::Musteri, 3},
        {"plasiyer", "1", Workstation::Plasiyer, 1},
        {"0", "2", Workstation::Plasiyer, 2},
        {"1", "x", Workstation::Musteri, 1},
        {"Musteri", "13", Workstation::Musteri, 13},  // taken as written; the server and the password dialog refuse it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tip ? c.tip : "-") << "/" << (c.terminal ? c.terminal : "-"));
        // Each case gets its own folder, so no earlier case's values carry over.
        QTemporaryDir dir;
        const shell::AyarlarIni ini(QDir(dir.path()).filePath(QStringLiteral("Ayarlar.ini")));
        if (c.tip) ini.writeString(QStringLiteral("Istasyon"), QStringLiteral("Tip"), QString::fromLatin1(c.tip));
        if (c.terminal)
            ini.writeString(QStringLiteral("Istasyon"), QStringLiteral("TerminalNo"), QString::fromLatin1(c.terminal));
        const Workstation w = Workstation::fromIni(ini);
        EXPECT_EQ(w.mode, c.mode);
        EXPECT_EQ(w.terminalNo, c.number);
    }
}

}  // namespace
