#pragma once

#include <QString>
#include <QStringList>

namespace shell {
class AyarlarIni;
}

namespace diagnostics {

// The support side of error reporting, from the [HataRaporu] section of
// Ayarlar.ini (docs/ayarlar-ini.md). Nothing here is a secret: the mail
// password is the settings object's FEmailPass.
struct ErrorReportSettings {
    QString smtpServer;      // SmtpSunucu
    QString senderAddress;   // Gonderen: the mail account, also the SMTP user
    QString supportAddress;  // Alici: where reports go
    QString supportFirm = QStringLiteral("Bayi Destek");               // DestekFirma
    QString programTitle = QStringLiteral("Bayi Sipariş Programı");     // ProgramTanimi
    QString programName = QStringLiteral("Bayi");                       // ProgramAdi

    static ErrorReportSettings fromIni(const shell::AyarlarIni& ini);
    // True when a report can be mailed at all.
    bool canMail() const;
};

namespace hatarapor {
inline const QString kSection = QStringLiteral("HataRaporu");
inline const QString kSmtpSunucu = QStringLiteral("SmtpSunucu");
inline const QString kGonderen = QStringLiteral("Gonderen");
inline const QString kAlici = QStringLiteral("Alici");
inline const QString kDestekFirma = QStringLiteral("DestekFirma");
inline const QString kProgramTanimi = QStringLiteral("ProgramTanimi");
inline const QString kProgramAdi = QStringLiteral("ProgramAdi");
}  // namespace hatarapor

// What the report says: the error window's boxes and who met the error.
struct ErrorReportData {
    QString supportFirm;
    QString company;       // settings field Company
    QString programTitle;  // the program's descriptive name
    QString customerCode;
    QString customerName;
    QString version;   // edtVersiyon
    QString time;      // edtZAMAN
    QString caption;   // edtBASLIK
    QString className; // edtSINIF
    QString sender;    // edtGONDEREN
    QString errorText; // memHATA, its lines
};

// The HTML error report, one entry per line, the same for the file and the
// mail. The values are HTML-escaped; the error text's lines are joined by
// <br> so that it stays one line of the report.
QStringList buildErrorReport(const ErrorReportData& data);

// Writes the report lines to a file in the Turkish code page, Windows line
// ends. False when the file cannot be written.
bool writeErrorReport(const QString& path, const QStringList& lines);

}  // namespace diagnostics
