/*
 * Tests AyarlarIni reading and writing Ayarlar.ini, and the IniDocument it parses into. Section
 * and key lookup ignores case, values are trimmed and have their quotes removed, and only the
 * first matching section counts. Writes change only their own line and keep the file's line ends
 * and its eight-bit or UTF-8 encoding. Only a read failure is reported to the fixture's recorder.
 */
#include "AyarlarIniFixture.h"

#include <QDir>

using shell::AyarlarIni;
using shell::IniDocument;

using AyarlarIniTest = AyarlarIniFixture;

TEST_F(AyarlarIniTest, SwitchesReadAsTheLoginScreenWritesThem)
{
    writeFile("[Giris]\n"
              "local=-1\n"
              "PassChk=0\n"
              "a=True\n"
              "b=false\n"
              "c=\n"
              "d=evet\n"
              "e=1\n");
    const AyarlarIni file = ini();
    const struct {
        const char* key;
        bool expected;
    } cases[] = {{"local", true}, {"PassChk", false}, {"a", true},  {"b", false},
                 {"c", false},    {"d", false},       {"e", true},  {"absent", false}};
    for (const auto& c : cases)
        EXPECT_EQ(file.readBool(QStringLiteral("Giris"), QString::fromLatin1(c.key)), c.expected) << c.key;

    // An absent file reads as all switches off, without a complaint.
    QFile::remove(path());
    // The file was deleted after file was built, yet local now reads as off. So every read goes
    // back to disk rather than to a cached copy.
    EXPECT_FALSE(file.readBool(QStringLiteral("Giris"), QStringLiteral("local")));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(AyarlarIniTest, SwitchesAreWrittenAsMinusOneAndZero)
{
    const AyarlarIni file = ini();
    ASSERT_TRUE(file.writeBool(QStringLiteral("Giris"), QStringLiteral("local"), true));
    ASSERT_TRUE(file.writeBool(QStringLiteral("Giris"), QStringLiteral("PassChk"), false));
    // True is stored as -1 and false as 0, which readBool accepts back.
    EXPECT_EQ(file.readString(QStringLiteral("Giris"), QStringLiteral("local")), QStringLiteral("-1"));
    EXPECT_EQ(file.readString(QStringLiteral("Giris"), QStringLiteral("PassChk")), QStringLiteral("0"));
    EXPECT_TRUE(file.readBool(QStringLiteral("Giris"), QStringLiteral("local")));
    EXPECT_FALSE(file.readBool(QStringLiteral("Giris"), QStringLiteral("PassChk")));
}

TEST_F(AyarlarIniTest, LookupFollowsTheWindowsProfileRules)
{
    writeFile("stray=before any section\n"
              "; Host=commented out\n"
              "[CONNECT]\n"
              "  HOST =  abc==  \n"
              "Port=\"quoted\"\n"
              "[Giris]\n"
              "bayi_kodu=120\n"
              "[connect]\n"
              "Host_Local=second section of the same name is not looked at\n");
    const AyarlarIni file = ini();
    // Spaces around the key and value are trimmed. The first = splits the key from the value, so
    // the == inside the value is kept.
    EXPECT_EQ(file.readString(QStringLiteral("Connect"), QStringLiteral("Host")), QStringLiteral("abc=="));
    // Surrounding double quotes are removed.
    EXPECT_EQ(file.readString(QStringLiteral("Connect"), QStringLiteral("Port")), QStringLiteral("quoted"));
    EXPECT_EQ(file.readString(QStringLiteral("GIRIS"), QStringLiteral("BAYI_KODU")), QStringLiteral("120"));
    // Host_Local exists only in the second [connect] section, which lookup ignores, so the default
    // is returned.
    EXPECT_EQ(file.readString(QStringLiteral("Connect"), QStringLiteral("Host_Local"), QStringLiteral("yok")),
              QStringLiteral("yok"));
    // A key placed before any section cannot be reached, even with an empty section name.
    EXPECT_EQ(file.readString(QString(), QStringLiteral("stray"), QStringLiteral("yok")), QStringLiteral("yok"));
    // A key inside a section never leaks into another.
    EXPECT_EQ(file.readString(QStringLiteral("Giris"), QStringLiteral("Host")), QString());
}

TEST_F(AyarlarIniTest, WritingTouchesOnlyItsOwnLine)
{
    writeFile("; kurulum tarafindan yazildi\r\n"
              "[connect]\r\n"
              "HOST=eski\r\n"
              "\r\n"
              "[Giris]\r\n"
              "bayi_kodu=120\r\n");
    const AyarlarIni file = ini();
    ASSERT_TRUE(file.writeString(QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("yeni")));
    ASSERT_TRUE(file.writeString(QStringLiteral("Connect"), QStringLiteral("Port"), QStringLiteral("p")));
    ASSERT_TRUE(file.writeString(QStringLiteral("Kurulum"), QStringLiteral("OdbcSurucu"), QStringLiteral("x")));
    // An existing key is rewritten in place and keeps its own spelling, HOST. A new key goes at
    // the end of its section, before the blank line. A new section is added after a blank line.
    // All of it keeps CR LF.
    EXPECT_EQ(readFile(), QByteArray("; kurulum tarafindan yazildi\r\n"
                                     "[connect]\r\n"
                                     "HOST=yeni\r\n"
                                     "Port=p\r\n"
                                     "\r\n"
                                     "[Giris]\r\n"
                                     "bayi_kodu=120\r\n"
                                     "\r\n"
                                     "[Kurulum]\r\n"
                                     "OdbcSurucu=x\r\n"));
    // A value that would break the line is refused.
    EXPECT_FALSE(file.writeString(QStringLiteral("Giris"), QStringLiteral("Pass"), QStringLiteral("a\nb")));
}

TEST_F(AyarlarIniTest, EightBitFileStaysEightBit)
{
    // "bayi_kodu=ŞUBE" in code page 1254, as an older installer writes it.
    writeFile("[Giris]\nbayi_kodu=\xDE" "UBE\n");
    const AyarlarIni file = ini();
    EXPECT_EQ(file.readString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("ŞUBE"));
    // A file in code page 1254 gets new text in the same code page, so ğ is written as a single
    // byte.
    ASSERT_TRUE(file.writeString(QStringLiteral("Giris"), QStringLiteral("Terminal"), QStringLiteral("ğ")));
    EXPECT_EQ(readFile(), QByteArray("[Giris]\nbayi_kodu=\xDE" "UBE\nTerminal=\xF0\n"));

    // A UTF-8 file is read and written as UTF-8.
    writeFile("[Giris]\nbayi_kodu=ŞUBE\n");
    EXPECT_EQ(file.readString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("ŞUBE"));
    ASSERT_TRUE(file.writeString(QStringLiteral("Giris"), QStringLiteral("Terminal"), QStringLiteral("ğ")));
    EXPECT_EQ(readFile(), QByteArray("[Giris]\nbayi_kodu=ŞUBE\nTerminal=ğ\n"));
}

// Parsing and then serializing may change the raw bytes. A second round trip must give back the
// first result unchanged, and Host must still read "a" with no CR attached.
TEST(IniDocumentLineEnds, AWrittenFileKeepsItsLineEndsOnTheNextWrite)
{
    // Stray carriage returns at a line's end (found by fuzzing): written
    // back with LF endings, they must not turn the next write into CR LF.
    const struct {
        const char* name;
        QByteArray raw;
    } cases[] = {
        {"two stray CRs at the end", QByteArray("[Connect]\nHost=a\r\r")},
        {"stray CRs before LF", QByteArray("[Connect]\r\r\nHost=a\r\r\n")},
        {"CR LF file", QByteArray("[Connect]\r\nHost=a\r\n")},
        {"CR inside a line", QByteArray("a\rb\n[Connect]\nHost=a\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray once = IniDocument::parse(c.raw).serialize();
        EXPECT_EQ(IniDocument::parse(once).serialize(), once);
        EXPECT_EQ(IniDocument::parse(once).value(QStringLiteral("Connect"), QStringLiteral("Host")),
                  std::optional<QString>(QStringLiteral("a")));
    }
}

TEST_F(AyarlarIniTest, UnreadableFileIsReportedAndWritesFailQuietly)
{
    // A folder where the file should be cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(path()));
    const AyarlarIni file = ini();
    // A read failure returns the given default and reports one message titled Hata.
    EXPECT_EQ(file.readString(QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("önceki")),
              QStringLiteral("önceki"));
    EXPECT_EQ(reports, QStringList{QStringLiteral("Hata|Ini dosyadan okunamadı")});

    reports.clear();
    // A write to the same unreadable path returns false and reports nothing.
    EXPECT_FALSE(file.writeString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("120")));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(AyarlarIniTest, MissingFileIsCreatedOnFirstWrite)
{
    const AyarlarIni file = ini();
    EXPECT_EQ(file.readString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("d")),
              QStringLiteral("d"));
    ASSERT_TRUE(file.writeString(QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("120")));
    // A new file starts directly with its section, uses LF endings and has no blank line before
    // it.
    EXPECT_EQ(readFile(), QByteArray("[Giris]\nbayi_kodu=120\n"));
    EXPECT_TRUE(reports.isEmpty());
}
