/*
 * Drives the Ayarlar.ini command line through runAyarlarIniCommand, with its output and error
 * captured in strings. One test stores a value with set and reads it back with get under each
 * cipher. The other checks that a malformed call exits with 2 and a failing call with 1. In every
 * failing case the command writes only to the error stream and leaves the file untouched.
 */
#include "AyarlarIniFixture.h"

#include "shell/TextEncoding.h"

#include <QTextStream>

namespace {

struct CommandResult {
    int code;
    QString out;
    QString err;
};

// The streams are flushed before returning. QTextStream buffers its writes, so without the flush
// out and err could still be empty.
CommandResult run(const QStringList& args)
{
    CommandResult r{0, {}, {}};
    QTextStream o(&r.out), e(&r.err);
    r.code = shell::runAyarlarIniCommand(args, o, e);
    o.flush();
    e.flush();
    return r;
}

}  // namespace

using AyarlarIniCommandTest = AyarlarIniFixture;

TEST_F(AyarlarIniCommandTest, GetAnswersWhatSetStored)
{
    const struct {
        const char* cipher;  // nullptr: as it is
        const char* value;
    } cases[] = {{nullptr, "120"}, {"text", "Şifrem_1"}, {"aes", "SRV01\\B2B"}, {"3des", "kullanıcı"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cipher ? c.cipher : "-");
        QStringList opt;
        if (c.cipher)
            opt << QStringLiteral("--cipher=") + QString::fromLatin1(c.cipher);
        const QString value = QString::fromUtf8(c.value);
        CommandResult r = run(QStringList{"set", path(), "Giris", "Deger", value} + opt);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // get is given the section and key in lower case, so lookup must ignore case.
        r = run(QStringList{"get", path(), "giris", "deger"} + opt);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // get prints the value followed by exactly one newline.
        EXPECT_EQ(r.out, value + QLatin1Char('\n'));
        // Only the plain form is stored as it is; the text form is the
        // program's text encoding, which the login screen decodes.
        const QString stored = ini().readString(QStringLiteral("Giris"), QStringLiteral("Deger"));
        if (!c.cipher)
            EXPECT_EQ(stored, value);
        else if (QByteArray(c.cipher) == "text")
            EXPECT_EQ(stored, shell::encodeText(value));
        else
            EXPECT_NE(stored, value);
    }
}

TEST_F(AyarlarIniCommandTest, WrongUseAndFailures)
{
    writeFile("[Connect]\nHost=bozuk\n");
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"get"}, 2},
        {{"get", path(), "Connect"}, 2},
        {{"set", path(), "Connect", "Host"}, 2},
        {{"get", path(), "Connect", "Host", "fazla"}, 2},
        {{"sil", path(), "Connect", "Host"}, 2},
        {{"get", path(), "Connect", "Host", "--cipher", "rot13"}, 2},
        {{"get", path(), "Connect", "Host", "--cipher"}, 2},
        {{"get", path(), "Connect", "Port"}, 1},
        {{"get", path(), "Connect", "Host", "--cipher", "aes"}, 1},
        {{"get", folder(), "Connect", "Host"}, 1},
        {{"set", folder(), "Connect", "Host", "x"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandResult r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The file is unchanged byte for byte after every case, including the failed set on the
    // folder.
    EXPECT_EQ(readFile(), QByteArray("[Connect]\nHost=bozuk\n"));
}
