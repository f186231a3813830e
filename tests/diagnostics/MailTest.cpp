/*
 * Checks how mail is built and sent. assembleMailMessage turns a MailMessage into raw bytes. The
 * helpers below split those bytes at the first blank line, unfold the headers and decode the body,
 * so each test can compare single header values and the decoded text. TMailSend is driven through
 * a RecordingTransport that stores every send call and then accepts or refuses it. The tests can
 * then see which account, envelope sender and recipients reach the transport, and check that the
 * password stays out of the message. CurlSmtpTransport is checked only for rejecting malformed
 * server names with an error text.
 */
#include "diagnostics/TMailSend.h"

#include <QByteArrayList>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace diagnostics;

namespace {

// Header lines with folding undone, and the body bytes left exactly as assembled so their line
// lengths and soft breaks can still be checked.
struct Parsed {
    QByteArrayList headerLines;  // unfolded
    QByteArray body;             // as sent
};

// Replacing CRLF plus space joins a folded continuation onto its header, so "Subject: a\r\n b"
// becomes "Subject: a b". Splitting on LF leaves a trailing CR that trimmed() removes. The body
// starts 4 bytes past the separator.
Parsed parse(const QByteArray& message)
{
    Parsed p;
    const qsizetype end = message.indexOf("\r\n\r\n");
    EXPECT_GT(end, 0);
    QByteArray head = message.left(end);
    head.replace("\r\n ", " ");
    p.headerLines = head.split('\n');
    for (QByteArray& line : p.headerLines)
        line = line.trimmed();
    p.body = message.mid(end + 4);
    return p;
}

// Returns the text after "Name: " on the matching line, or an empty array when there is none. The
// match is case-sensitive and needs the colon and space. A second match fails the test, but the
// value of the last match is returned.
QByteArray header(const Parsed& p, const QByteArray& name)
{
    QByteArray found;
    int count = 0;
    for (const QByteArray& line : p.headerLines) {
        if (line.startsWith(name + ": ")) {
            found = line.mid(name.size() + 2);
            ++count;
        }
    }
    EXPECT_LE(count, 1) << name.constData();
    return found;
}

// An "=" followed by CRLF is a soft break and is dropped. Any other "=" takes the next two
// characters as hex, so "=FD" gives byte 0xFD. Hard CRLFs are copied through unchanged.
QByteArray decodeQuotedPrintable(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && text.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else if (text[i] == '=') {
            out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A fixed message with non-ASCII letters in the subject and body and an explicit offset, so every
// header except Message-ID can be compared exactly.
MailMessage sample()
{
    MailMessage m;
    m.fromAddress = QStringLiteral("hata@ornek.com.tr");
    m.fromName = QStringLiteral("DOVANEL - Bayi");
    m.recipients = {QStringLiteral("destek@ornek.com.tr")};
    m.subject = QStringLiteral("Hata Kaydı");
    m.bodyLines = {QStringLiteral("<html>"), QStringLiteral("<TD><b>Başlık<TD>"), QStringLiteral("</html>")};
    // A fixed UTC offset of three hours, which the Date header must print as +0300.
    m.date = QDateTime(QDate(2026, 12, 31), QTime(14, 5, 9), QTimeZone(3 * 3600));
    return m;
}

// Appends each send's arguments to the caller's vector before answering, so a refused send is
// recorded too. Only a reference is kept, so the vector must outlive the transport.
class RecordingTransport : public SmtpTransport {
public:
    struct Call {
        SmtpAccount account;
        QString envelopeFrom;
        QStringList recipients;
        QByteArray message;
    };
    explicit RecordingTransport(std::vector<Call>& calls, bool accept) : m_calls(calls), m_accept(accept) {}
    bool send(const SmtpAccount& account, const QString& from, const QStringList& rcpt, const QByteArray& message,
              QString* error) override
    {
        m_calls.push_back({account, from, rcpt, message});
        // The error is filled only on refusal and only when a pointer is given. Its text does not
        // contain the password, which the lastError check relies on.
        if (!m_accept && error)
            *error = QStringLiteral("535 authentication failed");
        return m_accept;
    }

private:
    std::vector<Call>& m_calls;
    bool m_accept;
};

}  // namespace

TEST(MailMessage, HeadersCarryTheSenderRecipientAndTurkishSubject)
{
    const Parsed p = parse(assembleMailMessage(sample()));
    EXPECT_EQ(header(p, "From"), QByteArray("\"DOVANEL - Bayi\" <hata@ornek.com.tr>"));
    EXPECT_EQ(header(p, "To"), QByteArray("<destek@ornek.com.tr>"));
    // The subject is expected as a Q-encoded word in iso-8859-9, with the space written as an
    // underscore.
    EXPECT_EQ(header(p, "Subject"), QByteArray("=?iso-8859-9?Q?Hata_Kayd=FD?="));
    EXPECT_EQ(header(p, "Date"), QByteArray("31 Dec 2026 14:05:09 +0300"));
    EXPECT_EQ(header(p, "MIME-Version"), QByteArray("1.0"));
    EXPECT_EQ(header(p, "Content-Type"), QByteArray("text/html; charset=\"iso-8859-9\""));
    EXPECT_EQ(header(p, "Content-Transfer-Encoding"), QByteArray("quoted-printable"));
    // Only the ending is compared: the domain must be the sender address's domain.
    EXPECT_TRUE(header(p, "Message-ID").endsWith("@ornek.com.tr>"));
}

TEST(MailMessage, TurkishDisplayNameIsEncodedAndLongNamesFold)
{
    MailMessage m = sample();
    m.fromName = QStringLiteral("ŞAHİNLER OTOMOTİV YEDEK PARÇA SANAYİ VE TİCARET LTD. ŞTİ. - Bayi");
    const QByteArray raw = assembleMailMessage(m);
    // Lines are split on LF, so each still carries its CR, and the CR counts toward the 78
    // allowed.
    for (const QByteArray& line : raw.left(raw.indexOf("\r\n\r\n")).split('\n'))
        EXPECT_LE(line.size(), 78) << line.constData();

    const QByteArray from = header(parse(raw), "From");
    // After unfolding, the long name must read as encoded words followed by the plain address.
    EXPECT_TRUE(from.startsWith("=?iso-8859-9?Q?=DEAH=DDNLER_OTOMOT=DDV")) << from.constData();
    EXPECT_TRUE(from.endsWith("?= <hata@ornek.com.tr>")) << from.constData();
}

TEST(MailMessage, BodyIsTheLinesInIso88599)
{
    MailMessage m = sample();
    // Longer than 76 characters, with a literal "=" and a euro sign outside iso-8859-9. This
    // forces soft breaks and escaping.
    const QString longLine = QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + QString(90, QLatin1Char('x')) +
                             QStringLiteral("=ğüşıöç €<b>");
    m.bodyLines << longLine;
    const QByteArray body = parse(assembleMailMessage(m)).body;

    for (const QByteArray& line : body.split('\n'))
        EXPECT_LE(line.size(), 77) << line.constData();  // 76 and the CR
    // Lines are joined with CRLF, including after the last one. Turkish letters decode to single
    // bytes and the euro sign to an HTML numeric entity.
    EXPECT_EQ(decodeQuotedPrintable(body),
              QByteArray("<html>\r\n<TD><b>Ba\xFEl\xFDk<TD>\r\n</html>\r\n<TD Style=\"Color: Navy;\"><b>") +
                  QByteArray(90, 'x') + QByteArray("=\xF0\xFC\xFE\xFD\xF6\xE7 &#8364;<b>\r\n"));
}

TEST(MailMessage, LineBreaksInHeaderValuesCannotAddHeaders)
{
    MailMessage m = sample();
    // CR and LF are removed, not kept as line breaks, so the Bcc text stays glued inside the To
    // address and no extra header appears.
    m.recipients = {QStringLiteral("destek@ornek.com.tr\r\nBcc: baska@ornek.com")};
    m.fromName = QStringLiteral("Firma\r\nX-Eklenen: evet");
    const Parsed p = parse(assembleMailMessage(m));
    EXPECT_EQ(header(p, "Bcc"), QByteArray());
    EXPECT_EQ(header(p, "X-Eklenen"), QByteArray());
    EXPECT_EQ(header(p, "To"), QByteArray("<destek@ornek.com.trBcc: baska@ornek.com>"));
}

TEST(TMailSend, HandsTheAccountToTheTransportAndKeepsThePasswordOutOfTheMessage)
{
    const QString password = QStringLiteral("Gizli.Sifre-42");
    // Runs the same checks with an accepting and a refusing transport; only the return value and
    // lastError differ.
    for (const bool accept : {true, false}) {
        std::vector<RecordingTransport::Call> calls;
        TMailSend mail(QStringLiteral("smtp.ornek.com.tr"), QStringLiteral("DOVANEL - Bayi"), password,
                       QStringLiteral("hata@ornek.com.tr"), std::make_unique<RecordingTransport>(calls, accept));
        EXPECT_EQ(mail.SendMesaj(QStringLiteral("destek@ornek.com.tr"), QStringLiteral("Hata Kaydı"),
                                 {QStringLiteral("<html>"), QStringLiteral("</html>")}),
                  accept);
        // lastError is empty exactly when the send succeeded.
        EXPECT_EQ(mail.lastError().isEmpty(), accept);
        EXPECT_FALSE(mail.lastError().contains(password));

        ASSERT_EQ(calls.size(), 1u);
        const auto& call = calls.front();
        EXPECT_EQ(call.account.server, QStringLiteral("smtp.ornek.com.tr"));
        // The port is not passed to the constructor; TMailSend supplies 587 itself. The login name
        // is the sender address.
        EXPECT_EQ(call.account.port, 587);
        EXPECT_EQ(call.account.userName, QStringLiteral("hata@ornek.com.tr"));
        EXPECT_EQ(call.account.password, password);
        EXPECT_EQ(call.envelopeFrom, QStringLiteral("hata@ornek.com.tr"));
        EXPECT_EQ(call.recipients, QStringList{QStringLiteral("destek@ornek.com.tr")});
        EXPECT_FALSE(call.message.contains(password.toLatin1()));
        EXPECT_TRUE(call.message.contains("Subject: =?iso-8859-9?Q?Hata_Kayd=FD?=\r\n"));
    }
}

TEST(CurlSmtpTransport, RefusesAServerNameThatWouldChangeTheAddress)
{
    CurlSmtpTransport transport;
    SmtpAccount account;
    account.userName = QStringLiteral("hata@ornek.com.tr");
    account.password = QStringLiteral("x");
    // The cases are an empty name, a path, a user part before "@" and a space. Each must fail and
    // leave a non-empty error.
    for (const char* server : {"", "smtp.ornek.com.tr/../x", "user@smtp.ornek.com.tr", "smtp ornek"}) {
        account.server = QString::fromLatin1(server);
        QString error;
        EXPECT_FALSE(transport.send(account, account.userName, {QStringLiteral("destek@ornek.com.tr")}, "x", &error))
            << server;
        EXPECT_FALSE(error.isEmpty());
    }
}
