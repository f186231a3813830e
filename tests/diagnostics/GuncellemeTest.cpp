// The update client: the version rules, the description file, the wizard's
// download and verification against a local server, and the replacement of
// the program in a temporary program folder.
#include "diagnostics/Guncelleme.h"
#include "diagnostics/TfrmGuncelleme.h"

#include "platform/crypto/Imza.h"
#include "support/TinyHttpServer.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Two keys made for these tests only.
const QByteArray kOzelA = "-----BEGIN PRIVATE KEY-----\n"
                          "MC4CAQAwBQYDK2VwBCIEIF+KVzJIw1Nm7FGqMXlGJRDpCdKPXATyyZRZCpJsGAxn\n"
                          "-----END PRIVATE KEY-----\n";
const QByteArray kAcikA = "MCowBQYDK2VwAyEA7r8UbfIcdjHb/HGhTM5SM2KVhbYmhUu0FXAySF4BnyE=";
const QByteArray kOzelB = "-----BEGIN PRIVATE KEY-----\n"
                          "MC4CAQAwBQYDK2VwBCIEINLjKLbImGwW0UfmDKse+zcg5fW5kvx+29+pDD1IakUq\n"
                          "-----END PRIVATE KEY-----\n";

TEST(Surum, DiffersWhenTheTextsDifferAndNewerComparesNumbers)
{
    const struct {
        const char* istenen;
        bool farkli;
    } farklar[] = {{"1.0.0.1", false}, {"1.0.0.0", true}, {"1.0.0.2", true}, {"", true}, {"1.0.0.01", true},
                   {"bir", true},      {"1.0.0.1 ", true}};
    for (const auto& d : farklar)
        EXPECT_EQ(diagnostics::surumFarkli(QStringLiteral("1.0.0.1"), QString::fromUtf8(d.istenen)), d.farkli)
            << d.istenen;

    const struct {
        const char* yayimlanan;
        bool yeni;
    } yeniler[] = {{"1.0.0.10", true}, {"1.0.0.9", false}, {"1.0.1.0", true}, {"2.0.0.0", true},
                   {"0.9.9.99", false}, {"", false},        {"1.0.0", false},  {"1.0.0.x", false}};
    for (const auto& d : yeniler)
        EXPECT_EQ(diagnostics::surumDahaYeni(QString::fromUtf8(d.yayimlanan), QStringLiteral("1.0.0.9")), d.yeni)
            << d.yayimlanan;
}

QByteArray imza(const QByteArray& ozel, const QByteArray& ozet)
{
    return crypto::ed25519Imzala(ozel, ozet).value_or(QByteArray());
}

// A published update: the package bytes and the description the server
// hands out, both changeable per case.
struct Yayin {
    QByteArray paket;
    diagnostics::SurumAciklamasi aciklama;
    QByteArray aciklamaMetni;  // when set, served instead of aciklama
    QByteArray sunulanPaket;   // when set, served instead of paket
    int paketGecikmesiMs = 0;

    static Yayin hazirla(const QByteArray& paket, const QString& versiyon = QStringLiteral("1.0.0.2"))
    {
        Yayin y;
        y.paket = paket;
        y.aciklama.versiyon = versiyon;
        y.aciklama.paket = QStringLiteral("bayi-") + versiyon;
        y.aciklama.boyut = paket.size();
        y.aciklama.sha256 = crypto::sha256(paket);
        y.aciklama.imza = imza(kOzelA, y.aciklama.sha256);
        return y;
    }
};

class Guncelleme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid() && m_programKlasoru.isValid());
        // Downloads go into folders of their own under the temporary folder:
        // one for this test, to see that nothing is left there.
        m_eskiTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        programYolu = QDir(m_programKlasoru.path()).filePath(QStringLiteral("bayi"));
        QFile f(programYolu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski program");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    void TearDown() override { qputenv("TMPDIR", m_eskiTmp); }

    testsupport::TinyHttpServer::Answer cevap(const testsupport::TinyHttpServer::Request& r)
    {
        testsupport::TinyHttpServer::Answer a;
        a.contentType = "application/octet-stream";
        if (r.path == "/dovanel/bayi-surum.txt") {
            a.body = yayin.aciklamaMetni.isEmpty() ? yayin.aciklama.yaz() : yayin.aciklamaMetni;
        } else if (r.path == "/dovanel/" + yayin.aciklama.paket.toUtf8()) {
            if (yayin.paketGecikmesiMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(yayin.paketGecikmesiMs));
            a.body = yayin.sunulanPaket.isEmpty() ? yayin.paket : yayin.sunulanPaket;
        } else {
            a.status = "404 Not Found";
        }
        return a;
    }

    diagnostics::GuncellemeOrtami ortam()
    {
        diagnostics::GuncellemeOrtami o;
        o.ayarlar.adres = adres.isEmpty() ? sunucu.url("") : adres;
        o.ayarlar.marka = QStringLiteral("dovanel");
        o.ayarlar.acikAnahtar = kAcikA;
        o.programYolu = programYolu;
        o.calisanSurum = QStringLiteral("1.0.0.1");
        o.gunluk = std::make_shared<diagnostics::GuncellemeGunlugu>(QDir(m_tmp.path()).filePath(QStringLiteral("UPDATE.LOG")));
        o.baslat = [this](const QString& yol) {
            baslatilan << yol;
            return baslatmaSonucu;
        };
        o.bitir = [this] { ++bitirildi; };
        return o;
    }

    // Opens the wizard and waits until its work ended; answers its status text.
    QString sihirbaz(QList<int>* ilerleme = nullptr, const std::function<void(diagnostics::TfrmGuncelleme&)>& sirada = {})
    {
        diagnostics::TfrmGuncelleme w(ortam());
        auto* cubuk = w.findChild<QProgressBar*>(QStringLiteral("prgIndirme"));
        if (ilerleme)
            QObject::connect(cubuk, &QProgressBar::valueChanged, [ilerleme](int v) { *ilerleme << v; });
        w.show();
        if (sirada) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.calisiyor(); }, 5000));
            sirada(w);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.bitenKontroller() > 0; }, 20000));
        kapandi = !w.isVisible();
        return w.findChild<QLabel*>(QStringLiteral("lblDurum"))->text();
    }

    QMap<QString, QByteArray> klasorIcerigi(const QString& klasor) const
    {
        QMap<QString, QByteArray> icerik;
        QDirIterator it(klasor, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            QFile f(yol);
            icerik.insert(QDir(klasor).relativeFilePath(yol), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<dir>"));
        }
        return icerik;
    }
    QMap<QString, QByteArray> programKlasoru() const { return klasorIcerigi(m_programKlasoru.path()); }
    // What is left under the temporary folder besides the log.
    QStringList gecicidekiler() const
    {
        QStringList l = QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        l.removeAll(QStringLiteral("UPDATE.LOG"));
        return l;
    }

    Yayin yayin = Yayin::hazirla(QByteArray(300 * 1024, 'p') + "yeni program");
    testsupport::TinyHttpServer sunucu{[this](const auto& r) { return cevap(r); }};
    QString adres;
    QString programYolu;
    QStringList baslatilan;
    bool baslatmaSonucu = true;
    int bitirildi = 0;
    bool kapandi = false;

private:
    QTemporaryDir m_tmp;
    QTemporaryDir m_programKlasoru;
    QByteArray m_eskiTmp;
};

TEST_F(Guncelleme, AGoodPackageReplacesTheProgramStartsItAndEndsTheRun)
{
    QList<int> ilerleme;
    sihirbaz(&ilerleme);
    ASSERT_EQ(baslatilan, QStringList{programYolu});
    EXPECT_EQ(bitirildi, 1);
    const auto klasor = programKlasoru();
    EXPECT_EQ(klasor.value(QStringLiteral("bayi")), yayin.paket);
    EXPECT_EQ(klasor.value(QStringLiteral("bayi.old")), QByteArray("eski program"));
    EXPECT_EQ(klasor.size(), 2);
    ASSERT_FALSE(ilerleme.isEmpty());
    EXPECT_EQ(ilerleme.last(), 100);
    EXPECT_TRUE(gecicidekiler().isEmpty()) << gecicidekiler().join(u',').toStdString();
}

TEST_F(Guncelleme, EveryPackageThatIsNotTheSignedOneIsRefusedAndNothingChanges)
{
    const QByteArray baska = QByteArray(300 * 1024, 'q') + "baska";
    const struct {
        const char* durum;
        std::function<void(Yayin&)> boz;
    } durumlar[] = {
        {"wrong digest", [&](Yayin& y) {
             y.aciklama.sha256 = crypto::sha256(baska);
             y.aciklama.imza = imza(kOzelA, y.aciklama.sha256);
         }},
        {"other key", [](Yayin& y) { y.aciklama.imza = imza(kOzelB, y.aciklama.sha256); }},
        {"signature over another digest", [&](Yayin& y) { y.aciklama.imza = imza(kOzelA, crypto::sha256(baska)); }},
        {"truncated", [](Yayin& y) { y.sunulanPaket = y.paket.left(y.paket.size() - 10); }},
        {"larger than announced", [](Yayin& y) { y.sunulanPaket = y.paket + "fazla"; }},
        {"missing signature", [](Yayin& y) {
             y.aciklamaMetni = y.aciklama.yaz();
             y.aciklamaMetni.replace(y.aciklamaMetni.indexOf("imza="), 5, "#mza=");
         }},
        {"missing digest", [](Yayin& y) {
             y.aciklamaMetni = y.aciklama.yaz();
             y.aciklamaMetni.replace(y.aciklamaMetni.indexOf("sha256="), 7, "#ha256=");
         }},
        {"package name with a path", [](Yayin& y) {
             y.aciklamaMetni = y.aciklama.yaz().replace("paket=", "paket=../");
         }},
    };
    const auto once = programKlasoru();
    for (const auto& d : durumlar) {
        yayin = Yayin::hazirla(QByteArray(300 * 1024, 'p') + "yeni program");
        d.boz(yayin);
        EXPECT_EQ(sihirbaz(), diagnostics::kDogrulanamadi) << d.durum;
        EXPECT_TRUE(baslatilan.isEmpty()) << d.durum;
        EXPECT_EQ(programKlasoru(), once) << d.durum;
        EXPECT_TRUE(gecicidekiler().isEmpty()) << d.durum << ": " << gecicidekiler().join(u',').toStdString();
    }
}

TEST_F(Guncelleme, NoPublishedUpdateOrNoServerInstallsNothing)
{
    const auto once = programKlasoru();
    yayin = Yayin::hazirla("x", QStringLiteral("1.0.0.1"));  // the running version
    EXPECT_EQ(sihirbaz(), QStringLiteral("Yayımlanmış yeni bir sürüm yok."));
    adres = QStringLiteral("http://127.0.0.1:1");  // nobody answers there
    EXPECT_EQ(sihirbaz(), diagnostics::kYuklenemedi);
    EXPECT_EQ(programKlasoru(), once);
    EXPECT_TRUE(baslatilan.isEmpty());
}

TEST_F(Guncelleme, VazgecStopsTheDownloadAndLeavesNothing)
{
    yayin.paketGecikmesiMs = 1500;
    const auto once = programKlasoru();
    sihirbaz(nullptr, [](diagnostics::TfrmGuncelleme& w) {
        // Wait until the package is being fetched, then cancel.
        QTest::qWait(400);
        w.findChild<QPushButton*>(QStringLiteral("btnVazgec"))->click();
    });
    EXPECT_TRUE(kapandi);
    EXPECT_TRUE(baslatilan.isEmpty());
    EXPECT_EQ(programKlasoru(), once);
    EXPECT_TRUE(gecicidekiler().isEmpty()) << gecicidekiler().join(u',').toStdString();
}

TEST_F(Guncelleme, AFailedStartPutsTheOldProgramBack)
{
    baslatmaSonucu = false;
    const auto once = programKlasoru();
    EXPECT_EQ(sihirbaz(), diagnostics::kYuklenemedi);
    EXPECT_EQ(baslatilan.size(), 1);
    EXPECT_EQ(bitirildi, 0);
    EXPECT_EQ(programKlasoru(), once);
}

TEST_F(Guncelleme, TheLogNamesStepsButNeverThePassword)
{
    diagnostics::GuncellemeOrtami o = ortam();
    o.ayarlar.kullanici = QStringLiteral("guncelleyici");
    o.ayarlar.sifre = QStringLiteral("Gizli.Sifre.77");
    ASSERT_TRUE(diagnostics::aciklamaGetir(o.ayarlar, o.gunluk.get()));
    QFile log(o.gunluk->yol());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray metin = log.readAll();
    EXPECT_TRUE(metin.contains("1.0.0.2")) << metin.constData();
    EXPECT_FALSE(metin.contains("Gizli.Sifre.77"));
    EXPECT_FALSE(metin.contains("guncelleyici"));
}

TEST_F(Guncelleme, TheLoginQuestionAnswersYesOnlyForANewerWellFormedVersion)
{
    diagnostics::GuncellemeOrtami o = ortam();
    const struct {
        const char* versiyon;
        bool bozuk;
        bool yeni;
    } durumlar[] = {{"1.0.0.2", false, true},  {"1.0.0.10", false, true}, {"1.0.0.1", false, false},
                    {"1.0.0.0", false, false}, {"1.0.0.2", true, false}};
    for (const auto& d : durumlar) {
        yayin = Yayin::hazirla("p", QString::fromUtf8(d.versiyon));
        if (d.bozuk)
            yayin.aciklamaMetni = "versiyon=" + QByteArray(d.versiyon) + "\n";
        EXPECT_EQ(diagnostics::yeniSurumYayimlandi(o.ayarlar, QStringLiteral("1.0.0.1"), nullptr), d.yeni)
            << d.versiyon << (d.bozuk ? " (bozuk)" : "");
    }
    o.ayarlar.adres = QStringLiteral("http://127.0.0.1:1");
    EXPECT_FALSE(diagnostics::yeniSurumYayimlandi(o.ayarlar, QStringLiteral("1.0.0.1"), nullptr));
}

// The installer with a real program: the new copy starts, finds the replaced
// one still there and removes it.
TEST_F(Guncelleme, TheInstalledProgramReallyStartsAndRemovesTheOldCopy)
{
    QFile probe(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("update_probe")));
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
    yayin = Yayin::hazirla(probe.readAll());
    const QString cikti = QDir(QFileInfo(programYolu).path()).filePath(QStringLiteral("probe.out"));
    qputenv("UPDATE_PROBE_OUT", cikti.toLocal8Bit());

    diagnostics::GuncellemeOrtami o = ortam();
    std::atomic<bool> iptal{false};
    const auto paket = diagnostics::paketiIndir(o.ayarlar, yayin.aciklama, &iptal, {}, nullptr);
    ASSERT_TRUE(paket.hata.isEmpty()) << paket.hata.toStdString();
    const auto sonuc = diagnostics::paketiKur(paket, yayin.aciklama, kAcikA, programYolu,
                                              [](const QString& yol) { return QProcess::startDetached(yol, {}); },
                                              nullptr);
    ASSERT_EQ(sonuc, diagnostics::KurulumSonucu::Tamam);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(cikti);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("after=");
        },
        10000));
    QFile f(cikti);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old=1\nafter=0\n"));
    EXPECT_FALSE(QFileInfo::exists(programYolu + QStringLiteral(".old")));

    // A package that is no program cannot start: the old one is put back.
    QFile::remove(cikti);
    yayin = Yayin::hazirla("bu bir program değil");
    const auto bozuk = diagnostics::paketiIndir(o.ayarlar, yayin.aciklama, &iptal, {}, nullptr);
    ASSERT_TRUE(bozuk.hata.isEmpty());
    const auto once = programKlasoru();
    EXPECT_EQ(diagnostics::paketiKur(bozuk, yayin.aciklama, kAcikA, programYolu,
                                     [](const QString& yol) { return QProcess::startDetached(yol, {}); }, nullptr),
              diagnostics::KurulumSonucu::Baslatilamadi);
    EXPECT_EQ(programKlasoru(), once);
}

TEST_F(Guncelleme, AnUnwritableProgramFolderChangesNothing)
{
    std::atomic<bool> iptal{false};
    const auto paket = diagnostics::paketiIndir(ortam().ayarlar, yayin.aciklama, &iptal, {}, nullptr);
    ASSERT_TRUE(paket.hata.isEmpty());
    const QString klasor = QFileInfo(programYolu).path();
    QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile probe(QDir(klasor).filePath(QStringLiteral("yazilabilir"))); probe.open(QIODevice::WriteOnly)) {
        // Root writes anywhere: make the copy's name a folder instead.
        probe.close();
        probe.remove();
        QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir(klasor).mkpath(QStringLiteral("bayi.yeni/engel"));
    }
    const auto once = programKlasoru();
    int baslatma = 0;
    EXPECT_EQ(diagnostics::paketiKur(paket, yayin.aciklama, kAcikA, programYolu,
                                     [&](const QString&) { return ++baslatma > 0; }, nullptr),
              diagnostics::KurulumSonucu::Yazilamadi);
    QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(programKlasoru(), once);
    EXPECT_EQ(baslatma, 0);
}

// bayi-admin writes a package the program's own check accepts, and the check
// refuses it once a byte changed.
TEST(GuncellemeAraci, PaketAndDogrula)
{
    QTemporaryDir d;
    const QString ozel = d.filePath(QStringLiteral("ozel.pem"));
    const QString acik = d.filePath(QStringLiteral("acik.pem"));
    const QString program = d.filePath(QStringLiteral("yeni"));
    const auto yaz = [](const QString& yol, const QByteArray& veri) {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(veri);
    };
    yaz(ozel, kOzelA);
    yaz(acik, "-----BEGIN PUBLIC KEY-----\n" + kAcikA + "\n-----END PUBLIC KEY-----\n");
    yaz(program, QByteArray(5000, 'b'));
    const auto calistir = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(BAYI_ADMIN_PATH), args);
        p.waitForFinished(30000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    const QString cikis = d.filePath(QStringLiteral("yayin"));
    EXPECT_EQ(calistir({"guncelleme", "paket", program, "--key", ozel, "--out", cikis, "--versiyon", "1.2.3.4"}).first, 0);
    EXPECT_EQ(calistir({"guncelleme", "dogrula", cikis, "--pub", acik}).first, 0);

    QFile paket(QDir(cikis).filePath(QStringLiteral("bayi-1.2.3.4")));
    ASSERT_TRUE(paket.open(QIODevice::ReadWrite));
    paket.seek(10);
    paket.write("X");
    paket.close();
    const auto [kod, hata] = calistir({"guncelleme", "dogrula", cikis, "--pub", acik});
    EXPECT_EQ(kod, 1);
    EXPECT_TRUE(hata.contains(diagnostics::kDogrulanamadi)) << hata.toStdString();
}

}  // namespace
