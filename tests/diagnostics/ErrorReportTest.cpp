#include "diagnostics/ErrorLog.h"
#include "diagnostics/ErrorReport.h"
#include "shell/AyarlarIni.h"
#include "shell/TurkishCodePage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace diagnostics;

namespace {

ErrorReportData sampleReport()
{
    ErrorReportData d;
    d.supportFirm = QStringLiteral("Örnek Yazılım");
    d.company = QStringLiteral("DOVANEL");
    d.programTitle = QStringLiteral("Bayi Sipariş Programı");
    d.customerCode = QStringLiteral("120.01.0042");
    d.customerName = QStringLiteral("ŞAHİN OTO YEDEK PARÇA");
    d.version = QStringLiteral("1.0.0.1");
    d.time = QStringLiteral("31.12.2026 14:05:09");
    d.caption = QStringLiteral("Bayi - Sipariş");
    d.className = QStringLiteral("db::Error");
    d.sender = QStringLiteral("QPushButton");
    d.errorText = QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \nKayıt kilitli");
    return d;
}

}  // namespace

TEST(ErrorReport, LinesAreExactlyTheReportLayout)
{
    const QStringList expected = {
        "<html>",
        "<Title>Hata Bildirim Raporu</Title>",
        "<Body style=\"font-family: verdana;\">",
        "<Center>",
        "<H4>Örnek Yazılım",
        "<br>Hata Bildirim Raporu<br><H4>",
        "<HR Style=\"Color: Red;\">",
        "<Table Width=\"100%\">",
        "<TR>",
        "<TD Width='17%'><b>Program Türü",
        "<TD Style=\"Color: Navy;\"><b>DOVANEL Bayi Sipariş Programı<b>",
        "<TR>",
        "<TR>",
        "<TD Width='17%'><b>Hata Alan Müşteri<b>",
        "<TD Style=\"Color: Navy;\"><b>120.01.0042 - ŞAHİN OTO YEDEK PARÇA<b>",
        "<TR>",
        "<TR>",
        "<TD Width='17%'><b>Program Versiyonu",
        "<TD Style=\"Color: Navy;\"><b>1.0.0.1<b>",
        "<TR>",
        "<TD><b>Tarih",
        "<TD Style=\"Color: Navy;\"><B>31.12.2026 14:05:09",
        "<TR>",
        "<TD><b>Başlık<TD>",
        "Bayi - Sipariş",
        "<TR>",
        "<TD><b>Sınf Adı<TD>",
        "db::Error",
        "<TR>",
        "<TD><b>Hatayı oluşturan<TD>",
        "QPushButton",
        "<TR>",
        "<TD><b>Hata açıklaması<TD>",
        "DİKKAT! Hata Algılandı!<br>Tespit Edilen hata türü : <br>Kayıt kilitli",
        "</Table>",
        "<BR><HR Style=\"Color: navy;\"> ",
        "</Center>",
        "</Body>",
        "</html>",
    };
    const QStringList lines = buildErrorReport(sampleReport());
    ASSERT_EQ(lines.size(), 39);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(ErrorReport, ValuesCannotBreakTheHtml)
{
    ErrorReportData d = sampleReport();
    d.customerName = QStringLiteral("A&B <OTO>");
    d.errorText = QStringLiteral("Geçersiz değer '<null>'\r\nsatır 2");
    const QStringList lines = buildErrorReport(d);
    EXPECT_EQ(lines[14], QStringLiteral("<TD Style=\"Color: Navy;\"><b>120.01.0042 - A&amp;B &lt;OTO&gt;<b>"));
    EXPECT_EQ(lines[33], QStringLiteral("Geçersiz değer '&lt;null&gt;'<br>satır 2"));
}

TEST(ErrorReport, FileIsTheLinesInTheTurkishCodePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Hata.html"));
    const QStringList lines = buildErrorReport(sampleReport());
    ASSERT_TRUE(writeErrorReport(path, lines));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, shell::toCodePage1254(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    EXPECT_TRUE(bytes.contains("<TD><b>Ba\xFEl\xFDk<TD>"));  // ş = FE, ı = FD
}

TEST(ErrorReportSettings, ComeFromTheHataRaporuSectionWithDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ayarlar.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[HataRaporu]\r\nSmtpSunucu=smtp.ornek.com.tr\r\nGonderen=hata@ornek.com.tr\r\n"
                "Alici=destek@ornek.com.tr\r\nDestekFirma=\r\n");
    }
    const ErrorReportSettings s = ErrorReportSettings::fromIni(shell::AyarlarIni(path));
    EXPECT_EQ(s.smtpServer, QStringLiteral("smtp.ornek.com.tr"));
    EXPECT_EQ(s.senderAddress, QStringLiteral("hata@ornek.com.tr"));
    EXPECT_EQ(s.supportAddress, QStringLiteral("destek@ornek.com.tr"));
    EXPECT_EQ(s.supportFirm, ErrorReportSettings().supportFirm);  // empty keeps the default
    EXPECT_TRUE(s.canMail());

    const ErrorReportSettings none = ErrorReportSettings::fromIni(shell::AyarlarIni(dir.filePath("yok.ini")));
    EXPECT_FALSE(none.canMail());
}

TEST(ErrorLogPath, IsTheExecutableWithTheLogExtension)
{
    const struct {
        const char* exe;
        const char* log;
    } cases[] = {
        {"C:/Program Files/Bayi/Bayi.exe", "C:/Program Files/Bayi/Bayi.log"},
        {"/opt/bayi/bayi", "/opt/bayi/bayi.log"},
        {"/opt/bayi.1.0/bayi", "/opt/bayi.1.0/bayi.log"},
        {"/opt/bayi/bayi.test.exe", "/opt/bayi/bayi.test.log"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorLogPathFor(QString::fromUtf8(c.exe)), QString::fromUtf8(c.log)) << c.exe;
}

TEST(ErrorLog, LinesAreAppendedOldestFirstInTheTurkishCodePage)
{
    QTemporaryDir dir;
    const ErrorLog log(dir.filePath(QStringLiteral("Bayi.log")));
    {
        QFile f(log.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("onceki satir\r\n");
    }
    const QDateTime first(QDate(2026, 12, 31), QTime(9, 5, 7));
    ASSERT_TRUE(log.append(first, QStringLiteral("frmListeMain"), QStringLiteral("db::Error"),
                           QStringLiteral("Stok bulunamadı")));
    ASSERT_TRUE(log.append(first.addSecs(61), QStringLiteral("frmSepet"), QStringLiteral("std::runtime_error"),
                           QStringLiteral("iki\r\nsatırlı\nhata")));

    QFile f(log.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), shell::toCodePage1254(QStringLiteral(
                               "onceki satir\r\n"
                               "31.12.2026 09:05:07 : frmListeMain :  : db::Error : Stok bulunamadı\r\n"
                               "31.12.2026 09:06:08 : frmSepet :  : std::runtime_error : iki satırlı hata\r\n")));
}
