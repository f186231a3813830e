/*
 * Reads the support mail settings from the HataRaporu section, builds the HTML error report as a
 * list of lines and writes those lines to a file in code page 1254, replacing the file only when
 * the write succeeds. The settings only decide whether mailing is possible. The report depends
 * only on ErrorReportData, so the same line list serves both the file and the mail.
 */
#include "diagnostics/ErrorReport.h"

#include "shell/AyarlarIni.h"
#include "shell/TurkishCodePage.h"

#include <QSaveFile>

namespace diagnostics {

ErrorReportSettings ErrorReportSettings::fromIni(const shell::AyarlarIni& ini)
{
    ErrorReportSettings s;
    const auto doc = ini.load();
    // Without a readable settings document the defaults are returned; the three mail fields stay
    // empty, so canMail is false.
    if (!doc)
        return s;
    // An absent or blank key leaves the field's default in place, and surrounding spaces are
    // dropped from a value that is kept.
    const auto take = [&](const QString& key, QString& field) {
        const QString v = doc->value(hatarapor::kSection, key).value_or(QString()).trimmed();
        if (!v.isEmpty())
            field = v;
    };
    take(hatarapor::kSmtpSunucu, s.smtpServer);
    take(hatarapor::kGonderen, s.senderAddress);
    take(hatarapor::kAlici, s.supportAddress);
    take(hatarapor::kDestekFirma, s.supportFirm);
    take(hatarapor::kProgramTanimi, s.programTitle);
    take(hatarapor::kProgramAdi, s.programName);
    return s;
}

bool ErrorReportSettings::canMail() const
{
    return !smtpServer.isEmpty() && !senderAddress.isEmpty() && !supportAddress.isEmpty();
}

QStringList buildErrorReport(const ErrorReportData& d)
{
    const auto v = [](const QString& text) { return text.toHtmlEscaped(); };
    QStringList errorLines = d.errorText.split(QLatin1Char('\n'));
    for (QString& line : errorLines) {
        // The text is split on LF only, so lines that ended in CRLF keep a trailing CR, which is
        // chopped here before escaping.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Each line is escaped before the join so the <br> separators stay markup: "a<b\r\nc"
        // gives "a&lt;b<br>c".
        line = v(line);
    }

    return {
        QStringLiteral("<html>"),
        QStringLiteral("<Title>Hata Bildirim Raporu</Title>"),
        QStringLiteral("<Body style=\"font-family: verdana;\">"),
        QStringLiteral("<Center>"),
        QStringLiteral("<H4>") + v(d.supportFirm),
        QStringLiteral("<br>Hata Bildirim Raporu<br><H4>"),
        QStringLiteral("<HR Style=\"Color: Red;\">"),
        QStringLiteral("<Table Width=\"100%\">"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Türü"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + v(d.company + QLatin1Char(' ') + d.programTitle) +
            QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + v(d.customerCode + QStringLiteral(" - ") + d.customerName) +
            QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Versiyonu"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + v(d.version) + QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Tarih"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + v(d.time),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Başlık<TD>"),
        v(d.caption),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Sınf Adı<TD>"),
        v(d.className),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hatayı oluşturan<TD>"),
        v(d.sender),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hata açıklaması<TD>"),
        errorLines.join(QStringLiteral("<br>")),
        QStringLiteral("</Table>"),
        QStringLiteral("<BR><HR Style=\"Color: navy;\"> "),
        QStringLiteral("</Center>"),
        QStringLiteral("</Body>"),
        QStringLiteral("</html>"),
    };
}

bool writeErrorReport(const QString& path, const QStringList& lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing report file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += shell::toCodePage1254(line);
        bytes += "\r\n";
    }
    // Returning without commit discards the temporary file.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

}  // namespace diagnostics
