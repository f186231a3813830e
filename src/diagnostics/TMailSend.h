#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace diagnostics {

// One message as it goes on the wire.
struct MailMessage {
    QString fromAddress;
    QString fromName;
    QStringList recipients;
    QString subject;
    QStringList bodyLines;
    QDateTime date;
};

// The RFC 5322 text of an HTML message in ISO-8859-9 (the Turkish Latin set):
// encoded-word headers, quoted-printable body, CRLF line ends. Characters the
// set lacks become numeric character references in the body and '?' in the
// headers. Line breaks in header values are dropped so that a value cannot
// add a header.
QByteArray assembleMailMessage(const MailMessage& message);

// ISO-8859-9 bytes of a text; characters outside the set become '?'.
QByteArray toIso88599(const QString& text);

// Where and as whom a message is sent: SMTP on the submission port with
// STARTTLS required and user/password authentication.
struct SmtpAccount {
    QString server;
    int port = 587;
    QString userName;
    QString password;  // handed to the transport only; never logged or shown
};

// Delivers an assembled message. The program's transport is libcurl; tests
// use their own.
class SmtpTransport {
public:
    virtual ~SmtpTransport() = default;
    // False when the message was not accepted; error says why (it never
    // carries the password).
    virtual bool send(const SmtpAccount& account, const QString& envelopeFrom, const QStringList& recipients,
                      const QByteArray& message, QString* error) = 0;
};

class CurlSmtpTransport : public SmtpTransport {
public:
    bool send(const SmtpAccount& account, const QString& envelopeFrom, const QStringList& recipients,
              const QByteArray& message, QString* error) override;
};

// The error-report mailer: one per report, freed after it.
class TMailSend {
public:
    // server: the support mail server; senderName: display name of the
    // sender; password: the mail account's password in clear text; userName:
    // the account, which is also the sender address. Without a transport the
    // message goes through libcurl.
    TMailSend(const QString& server, const QString& senderName, const QString& password, const QString& userName,
              std::unique_ptr<SmtpTransport> transport = nullptr);
    ~TMailSend();
    TMailSend(const TMailSend&) = delete;
    TMailSend& operator=(const TMailSend&) = delete;

    // Sends the lines as an HTML message dated now. False on any failure.
    bool SendMesaj(const QString& recipient, const QString& subject, const QStringList& bodyLines);

    const QString& lastError() const { return m_lastError; }

private:
    SmtpAccount m_account;
    QString m_senderName;
    std::unique_ptr<SmtpTransport> m_transport;
    QString m_lastError;
};

}  // namespace diagnostics
