/*
 * Builds an HTML error-report message as RFC 5322 text in ISO-8859-9 and delivers it over SMTP.
 * assembleMailMessage turns a MailMessage into encoded headers and a quoted-printable body using
 * the encoding helpers, and CurlSmtpTransport::send hands those bytes to libcurl with STARTTLS
 * required. TMailSend holds the account, builds a message dated now for one recipient, and passes
 * it to its transport, which is libcurl unless another one was injected. Any failure ends up as
 * text in lastError.
 */
#include "diagnostics/TMailSend.h"

#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace diagnostics {
namespace {

constexpr const char* kCharset = "iso-8859-9";

// The byte of a code point in ISO-8859-9, or -1. The set is Latin-1 with six
// Icelandic letters replaced by the Turkish ones.
int isoByteOf(char32_t cp)
{
    switch (cp) {
    case 0x011E: return 0xD0;  // Ğ
    case 0x0130: return 0xDD;  // İ
    case 0x015E: return 0xDE;  // Ş
    case 0x011F: return 0xF0;  // ğ
    case 0x0131: return 0xFD;  // ı
    case 0x015F: return 0xFE;  // ş
    case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE: return -1;
    default: break;
    }
    // ASCII and Latin-1 from 0xA0 keep their value as the byte; the C1 controls 0x80–0x9F and
    // everything above 0xFF are outside the set.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    return -1;
}

// fallbackReferences: write what the set lacks as &#N; (for HTML text).
QByteArray encodeIso(const QString& text, bool fallbackReferences)
{
    QByteArray out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP is one code point and gives one
    // '?' or one reference. For example, '€' (U+20AC) becomes "&#8364;" with references on, or '?'
    // without them.
    for (char32_t cp : text.toUcs4()) {
        const int b = isoByteOf(cp);
        if (b >= 0)
            out.append(char(b));
        else if (fallbackReferences)
            out.append("&#" + QByteArray::number(quint32(cp)) + ';');
        else
            out.append('?');
    }
    return out;
}

// Removing CR and LF means a value cannot end its header line and start a new header.
QString headerValue(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text.trimmed();
}

// True only for printable ASCII (0x20–0x7E), which can go into a header as it is; an empty text
// also counts as plain.
bool isPlainPhrase(const QString& text)
{
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7E)
            return false;
    }
    return true;
}

// RFC 2047 Q encoding in words short enough for a 76-column header line.
QByteArray encodedWords(const QString& text)
{
    const QByteArray bytes = encodeIso(text, false);
    QList<QByteArray> words;
    QByteArray word;
    const auto flush = [&] {
        if (!word.isEmpty())
            words << QByteArray("=?") + kCharset + "?Q?" + word + "?=";
        word.clear();
    };
    // Each byte is either kept (letters, digits, "!*+-/"), turned into '_' when it is a space, or
    // written as =XX. For example, 'ş' becomes 0xFE and then "=FE".
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        QByteArray piece;
        if (b == ' ')
            piece = "_";
        else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                 (b != 0 && std::strchr("!*+-/", b)))
            piece = QByteArray(1, ch);
        else
            piece = '=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        // A word holds at most 54 encoded characters, so with "=?iso-8859-9?Q?" and "?=" it is at
        // most 71 characters. A piece is never split, so an =XX triple never spans two words.
        if (word.size() + piece.size() > 54)
            flush();
        word += piece;
    }
    flush();
    // Joining with CRLF and a space folds the header, and each word after the first starts a
    // continuation line.
    return words.join("\r\n ");
}

QByteArray phrase(const QString& text)
{
    if (isPlainPhrase(text)) {
        QString quoted = text;
        // Backslash is escaped before the quote; in the other order, the backslashes added for the
        // quotes would be doubled again.
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
        return '"' + quoted.toLatin1() + '"';
    }
    return encodedWords(text);
}

QByteArray unstructured(const QString& text)
{
    return isPlainPhrase(text) ? text.toLatin1() : encodedWords(text);
}

QByteArray address(const QString& text)
{
    // The address is stripped of line breaks but not quoted or encoded; characters outside
    // ISO-8859-9 become '?'.
    return '<' + encodeIso(headerValue(text), false) + '>';
}

// Quoted-printable body (RFC 2045): lines of at most 76 characters with soft
// breaks, '=' and 8-bit bytes encoded, and whitespace kept visible at line end.
QByteArray quotedPrintable(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& line : lines) {
        QByteArray current;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto b = static_cast<unsigned char>(line[i]);
            const bool last = i == line.size() - 1;
            QByteArray piece;
            // A space or tab is kept literally unless it ends the line; at the end it becomes =20
            // or =09, so trailing whitespace survives transport.
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !last))
                piece = QByteArray(1, char(b));
            else
                piece = '=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
            // The limit of 75 leaves room for the '=' of the soft break, so no line exceeds 76.
            // For example, a line of 80 'a's is written as 75 of them, "=\r\n", and then the last
            // 5.
            if (current.size() + piece.size() > 75) {
                out += current + "=\r\n";
                current.clear();
            }
            current += piece;
        }
        out += current + "\r\n";
    }
    return out;
}

QString domainOf(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const QString domain = at >= 0 ? address.mid(at + 1).trimmed() : QString();
    return domain.isEmpty() ? QStringLiteral("localhost") : domain;
}

void initialiseCurlOnce()
{
    // std::call_once makes curl_global_init run a single time, even when several threads send at
    // once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload {
    const QByteArray* data;
    qsizetype offset = 0;
};

// libcurl's read callback copies the next chunk of the message; returning 0 once the offset
// reaches the end tells libcurl the upload is complete.
size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = upload->data->size() - upload->offset;
    const qsizetype n = qMin(room, left);
    std::memcpy(buffer, upload->data->constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

// A host name or address literal, nothing that would change the URL.
bool isPlainHost(const QString& host)
{
    // Letters, digits, '.', '-', '_' and the bracket and colon of an IPv6 literal are allowed.
    // Anything else, such as '/', '@' or '?', is refused before it is put into the URL.
    if (host.isEmpty())
        return false;
    for (QChar c : host) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_') ||
              c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char(':')))
            return false;
    }
    return true;
}

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty()) {
        // Writing through a volatile pointer means the compiler may not drop the zeroing stores,
        // even though the buffer is not read afterwards.
        volatile char* p = bytes.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            p[i] = 0;
    }
}

}  // namespace

QByteArray toIso88599(const QString& text)
{
    return encodeIso(text, false);
}

QByteArray assembleMailMessage(const MailMessage& m)
{
    QByteArray head;
    const auto header = [&head](const char* name, const QByteArray& value) {
        head += QByteArray(name) + ": " + value + "\r\n";
    };
    // The headers are written in this fixed order, each ended by CRLF.
    header("Date", m.date.toString(Qt::RFC2822Date).toLatin1());
    const QString fromName = headerValue(m.fromName);
    // With no display name, From is only the angle-bracketed address.
    header("From", fromName.isEmpty() ? address(m.fromAddress) : phrase(fromName) + ' ' + address(m.fromAddress));
    QList<QByteArray> to;
    for (const QString& r : m.recipients)
        to << address(r);
    header("To", to.join(", "));
    header("Subject", unstructured(headerValue(m.subject)));
    // A fresh UUID at the sender's domain gives each message its own identifier.
    header("Message-ID", ('<' + QUuid::createUuid().toString(QUuid::WithoutBraces) + '@' +
                          headerValue(domainOf(m.fromAddress)) + '>').toLatin1());
    header("MIME-Version", "1.0");
    header("Content-Type", QByteArray("text/html; charset=\"") + kCharset + '"');
    header("Content-Transfer-Encoding", "quoted-printable");

    QList<QByteArray> body;
    // Embedded CRs are dropped and every LF starts a new body line, so each line of the result
    // ends with CRLF. Characters the set lacks become &#N; here, which the HTML view shows as the
    // real character.
    for (const QString& line : m.bodyLines) {
        // A line of the list is one line of the message.
        for (const QString& part : QString(line).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
            body << encodeIso(part, true);
    }
    // The empty line between head and body is required by RFC 5322.
    return head + "\r\n" + quotedPrintable(body);
}

bool CurlSmtpTransport::send(const SmtpAccount& account, const QString& envelopeFrom, const QStringList& recipients,
                             const QByteArray& message, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Both checks happen before libcurl is touched, so a bad setting or an empty recipient list
    // costs no connection.
    const QString host = account.server.trimmed();
    if (!isPlainHost(host))
        return fail(QStringLiteral("no usable mail server in the settings"));
    if (recipients.isEmpty())
        return fail(QStringLiteral("no recipient"));

    initialiseCurlOnce();
    CURL* c = curl_easy_init();
    if (!c)
        return fail(QStringLiteral("libcurl could not start"));

    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(host).arg(account.port).toUtf8();
    const QByteArray user = account.userName.toUtf8();
    QByteArray password = account.password.toUtf8();
    const QByteArray from = '<' + headerValue(envelopeFrom).toUtf8() + '>';
    curl_slist* rcpt = nullptr;
    for (const QString& r : recipients)
        rcpt = curl_slist_append(rcpt, ('<' + headerValue(r).toUtf8() + '>').constData());
    Upload upload{&message};
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, CURLPROTO_SMTP);
#endif
    // The password never travels in clear text: STARTTLS or no mail.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    // NOSIGNAL stops libcurl from using signals for its timeouts, which matters when sending
    // happens on a thread other than the main one.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(c);
    // The handle and recipient list are freed, and the password buffer zeroed, before the result
    // is checked, so this happens on failure as well as on success.
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(c);
    wipe(password);
    if (rc != CURLE_OK)
        return fail(QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc)));
    return true;
}

TMailSend::TMailSend(const QString& server, const QString& senderName, const QString& password,
                     const QString& userName, std::unique_ptr<SmtpTransport> transport)
    : m_senderName(senderName), m_transport(std::move(transport))
{
    m_account.server = server;
    // The port is always the submission port 587; the constructor takes no port.
    m_account.port = 587;
    m_account.userName = userName;
    m_account.password = password;
    if (!m_transport)
        m_transport = std::make_unique<CurlSmtpTransport>();
}

TMailSend::~TMailSend()
{
    // The stored password is overwritten with zeros before the object goes away.
    m_account.password.fill(QChar(0));
}

bool TMailSend::SendMesaj(const QString& recipient, const QString& subject, const QStringList& bodyLines)
{
    // The previous error is cleared, so after a success lastError is empty.
    m_lastError.clear();
    try {
        MailMessage message;
        message.fromAddress = m_account.userName;
        message.fromName = m_senderName;
        message.recipients = {recipient};
        message.subject = subject;
        message.bodyLines = bodyLines;
        message.date = QDateTime::currentDateTime();
        const QByteArray data = assembleMailMessage(message);
        // The account's user name is both the From header and the SMTP envelope sender.
        return m_transport->send(m_account, m_account.userName, message.recipients, data, &m_lastError);
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
        return false;
    } catch (...) {
        m_lastError = QStringLiteral("unknown failure");
        return false;
    }
}

}  // namespace diagnostics
