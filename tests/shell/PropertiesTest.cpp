/*
 * Checks how TProperties reads connection settings from the fixture's settings file. It covers
 * built-in defaults on a fresh file, values written enciphered by adminSet, the choice between
 * Host and Host_Local, port validation and the rewrite of a retired server name. Each test writes
 * entries through adminSet with a named cipher, or with none, and then builds a new TProperties
 * from ini() so the read sees the file as it stands at that point. SettingsError is the error
 * expected for values that cannot be used, and its text must name the key but not show the value.
 */
#include "AyarlarIniFixture.h"

#include "shell/Properties.h"

#include <optional>

using shell::SettingsError;
using shell::TProperties;

using PropertiesTest = AyarlarIniFixture;

namespace {

// Section names in the settings file. kConnect holds Host, Host_Local and Port; kKurulum holds
// installation-wide entries such as Sifre, VarsayilanPort, EskiSunucu, GuncelSunucu,
// ProgramAnahtari and KullaniciAdi.
const QString kConnect = QStringLiteral("Connect");
const QString kKurulum = QStringLiteral("Kurulum");

}  // namespace

// What the documentation promises a fresh installation holds.
TEST_F(PropertiesTest, BuiltInConnectionDefaultsDecipher)
{
    // No entries are written, so every value comes from the built-in defaults; 2500 is the port
    // when neither Port nor VarsayilanPort exists, and NamesServer is false because there is no
    // Host.
    const TProperties p(ini());
    EXPECT_EQ(p.DecipheredUserName(), QStringLiteral("bayi_istemci"));
    EXPECT_EQ(p.DecipheredPassword(), QStringLiteral("Bayi.Istemci.26"));
    EXPECT_EQ(p.DecipheredDatabase(), QStringLiteral("BAYI_SIPARIS"));
    EXPECT_EQ(p.DecodedEmailPass(), QStringLiteral("Hata.Rapor1"));
    EXPECT_EQ(p.GetPort(), 2500);
    EXPECT_EQ(p.FPOSKey, p.FProgramKey);
    EXPECT_FALSE(p.NamesServer());
}

// The installer's values, made independently with the openssl command line
// under the built-in key (see the derivation in platform/crypto/Cipher.h),
// decipher in the client, and the admin tool produces exactly them.
TEST_F(PropertiesTest, InstallerValuesMatchIndependentCipherTexts)
{
    // The cipher texts are fixed bytes written by hand rather than by the code under test, so a
    // change in how the client deciphers shows up here.
    writeFile("[Connect]\n"
              "Host=pYz/y+aOZNXD+3DM+44md4C48dYRZS9nVIdIxi8HO14=\n"
              "Port=tg8agH7CXe2b5lbPDEBRjw==\n"
              "\n"
              "[Kurulum]\n"
              "Sifre=WCfWp7HM0C6UNUTOR2jtUA==\n");
    // Kept as raw bytes so the admin tool's output below can be compared with the installer's file
    // byte for byte, including section order and the blank line between sections.
    const QByteArray installerFile = readFile();
    {
        // Scoped so this reader is finished with the file before the file is removed and rebuilt
        // below.
        const TProperties p(ini());
        EXPECT_EQ(p.GetHostName(), QStringLiteral("SRV01\\SQLEXPRESS"));
        EXPECT_EQ(p.GetPort(), 1433);
        EXPECT_EQ(p.DecipheredPassword(), QStringLiteral("Şifre_ğüı"));
    }
    // With the file removed, adminSet builds it from nothing, so the equality at the end proves
    // the layout as well as the cipher texts.
    QFile::remove(path());
    adminSet(kConnect, QStringLiteral("Host"), QStringLiteral("SRV01\\SQLEXPRESS"), QStringLiteral("aes"));
    adminSet(kConnect, QStringLiteral("Port"), QStringLiteral("1433"), QStringLiteral("aes"));
    // The password goes through 3des while the Connect entries use aes, matching the cipher texts
    // the installer wrote for each.
    adminSet(kKurulum, QStringLiteral("Sifre"), QStringLiteral("Şifre_ğüı"), QStringLiteral("3des"));
    EXPECT_EQ(readFile(), installerFile);
}

TEST_F(PropertiesTest, HostAndServiceHost)
{
    // Each row writes Host and Host_Local, or leaves them out, chooses the local connection or
    // not, and gives the host and service host expected.
    const struct {
        const char* host;       // nullptr: no entry
        const char* hostLocal;  // nullptr: no entry
        bool local;
        const char* expectedHost;
        const char* expectedService;
    } cases[] = {
        {"SRV01\\SQLEXPRESS", nullptr, false, "SRV01\\SQLEXPRESS", "SRV01"},
        {"10.0.0.5", "192.168.1.10\\YEREL", false, "10.0.0.5", "10.0.0.5"},
        {"10.0.0.5", "192.168.1.10\\YEREL", true, "192.168.1.10\\YEREL", "192.168.1.10"},
        {"db.ornek.com.tr\\A\\B", nullptr, false, "db.ornek.com.tr\\A\\B", "db.ornek.com.tr"},
        // The "Local" box never falls back to Host.
        {"10.0.0.5", nullptr, true, "", ""},
        {nullptr, nullptr, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host ? c.host : "-") + " / " + (c.hostLocal ? c.hostLocal : "-"));
        // Each case starts with no file, so entries from an earlier case cannot leak into it.
        QFile::remove(path());
        if (c.host)
            adminSet(kConnect, QStringLiteral("Host"), QString::fromUtf8(c.host), QStringLiteral("aes"));
        if (c.hostLocal)
            adminSet(kConnect, QStringLiteral("Host_Local"), QString::fromUtf8(c.hostLocal), QStringLiteral("aes"));
        TProperties p(ini());
        // Set after construction, so the choice takes effect on the next getter call rather than
        // when the file is loaded.
        p.SetLocalConnection(c.local);
        EXPECT_EQ(p.GetHostName(), QString::fromUtf8(c.expectedHost));
        // The service host is the part before the first backslash: "db.ornek.com.tr\A\B" gives
        // "db.ornek.com.tr", and a host with no backslash comes back whole.
        EXPECT_EQ(p.GetServisHost(), QString::fromUtf8(c.expectedService));
    }
}

TEST_F(PropertiesTest, PortEntryAndDefaultPort)
{
    // VarsayilanPort alone gives 3000; once Port exists it wins with 1433, even though
    // VarsayilanPort is still in the file.
    adminSet(kKurulum, QStringLiteral("VarsayilanPort"), QStringLiteral("3000"), QStringLiteral("aes"));
    EXPECT_EQ(TProperties(ini()).GetPort(), 3000);
    adminSet(kConnect, QStringLiteral("Port"), QStringLiteral("1433"), QStringLiteral("aes"));
    EXPECT_EQ(TProperties(ini()).GetPort(), 1433);
}

TEST_F(PropertiesTest, BadPortOrHostIsAnErrorThatDoesNotShowTheValue)
{
    // The cases are non-digits, zero, 70000, an embedded space, text written with no cipher and
    // values enciphered with the other cipher; all of them must raise SettingsError.
    const struct {
        const char* key;
        const char* value;
        const char* cipher;  // nullptr: written as it is
    } cases[] = {
        {"Port", "abc", "aes"},
        {"Port", "0", "aes"},
        {"Port", "70000", "aes"},
        {"Port", "14 33", "aes"},
        {"Port", "not base64!", nullptr},
        {"Port", "1433", "3des"},  // the wrong cipher
        {"Host", "SRV01", "3des"},
        {"Host", "%%%%", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        QFile::remove(path());
        adminSet(kConnect, QString::fromLatin1(c.key), QString::fromLatin1(c.value),
                 c.cipher ? QString::fromLatin1(c.cipher) : QString());
        // Construction succeeds; the bad value surfaces only when the getter reads it, which is
        // why the object is built outside the try.
        const TProperties p(ini());
        try {
            if (QByteArray(c.key) == "Port")
                p.GetPort();
            else
                p.GetHostName();
            // Reached only if the getter returned instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const SettingsError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.key)));
            // The message names the key, so the user can find the entry, but it must not contain
            // the stored value.
            EXPECT_FALSE(e.text().contains(QString::fromLatin1(c.value)));
        }
    }
}

TEST_F(PropertiesTest, RetiredServerIsReplacedByTheCurrentOne)
{
    // A Host equal to EskiSunucu is replaced by GuncelSunucu on read and written back to the file;
    // any other Host is returned unchanged.
    const QString retired = QStringLiteral("eski.sunucu.com.tr");
    const QString current = QStringLiteral("yeni.sunucu.com.tr\\B2B");
    const auto install = [&] {
        QFile::remove(path());
        adminSet(kKurulum, QStringLiteral("EskiSunucu"), retired, QStringLiteral("aes"));
        adminSet(kKurulum, QStringLiteral("GuncelSunucu"), current, QStringLiteral("aes"));
    };

    install();
    adminSet(kConnect, QStringLiteral("Host"), retired, QStringLiteral("aes"));
    EXPECT_EQ(TProperties(ini()).GetHostName(), current);
    // The file itself now names the current server.
    EXPECT_EQ(TProperties(ini()).Ini().readString(kConnect, QStringLiteral("Host")),
              ini().readString(kKurulum, QStringLiteral("GuncelSunucu")));

    // Any other server stays, and the file is left as it was.
    install();
    adminSet(kConnect, QStringLiteral("Host"), QStringLiteral("baska.sunucu"), QStringLiteral("aes"));
    // Captured so the comparison after the read proves the getter leaves the file alone when Host
    // is not the retired server.
    const QByteArray before = readFile();
    EXPECT_EQ(TProperties(ini()).GetHostName(), QStringLiteral("baska.sunucu"));
    EXPECT_EQ(readFile(), before);

    // A file naming no server keeps naming none (it runs on the embedded databases).
    install();
    // With no Host entry, the retired-server rule does not apply and no server is named, even
    // though GuncelSunucu is set.
    EXPECT_FALSE(TProperties(ini()).NamesServer());
    EXPECT_EQ(TProperties(ini()).GetHostName(), QString());
}

TEST_F(PropertiesTest, AnotherProgramKeyNeedsItsOwnCipherTexts)
{
    // Stored as plain text, ProgramAnahtari changes the key that entries are deciphered with from
    // then on.
    adminSet(kKurulum, QStringLiteral("ProgramAnahtari"), QStringLiteral("kurulum-anahtari"), QStringLiteral("text"));
    {
        const TProperties p(ini());
        // The built-in user was enciphered under the built-in key.
        EXPECT_THROW(p.DecipheredUserName(), SettingsError);
        // FPOSKey stays equal to FProgramKey with an installed key as well as with the built-in
        // one.
        EXPECT_EQ(p.FPOSKey, p.FProgramKey);
    }
    // Once KullaniciAdi and Host are written through adminSet, they read back under the installed
    // key.
    adminSet(kKurulum, QStringLiteral("KullaniciAdi"), QStringLiteral("b2b_kullanici"), QStringLiteral("3des"));
    adminSet(kConnect, QStringLiteral("Host"), QStringLiteral("10.1.1.1"), QStringLiteral("aes"));
    const TProperties p(ini());
    EXPECT_EQ(p.DecipheredUserName(), QStringLiteral("b2b_kullanici"));
    EXPECT_EQ(p.GetHostName(), QStringLiteral("10.1.1.1"));
}

TEST(SqlClientAlias, NamesTheServerOnPort2500OverTcp)
{
    // The alias name is the server text plus ",2500", and its data puts "DBMSSOCN," before that; a
    // backslash instance name is kept as it is.
    const auto plain = shell::sqlClientAliasFor(QStringLiteral("sql.ornek.com.tr"));
    EXPECT_EQ(plain.name, QStringLiteral("sql.ornek.com.tr,2500"));
    EXPECT_EQ(plain.data, QStringLiteral("DBMSSOCN,sql.ornek.com.tr,2500"));
    const auto instance = shell::sqlClientAliasFor(QStringLiteral("SRV\\B2B"));
    EXPECT_EQ(instance.name, QStringLiteral("SRV\\B2B,2500"));
    EXPECT_EQ(instance.data, QStringLiteral("DBMSSOCN,SRV\\B2B,2500"));
}
