// The required program version on the real main window: the first show runs
// the update wizard when VERSIYON differs, and the ten-minute check stops
// itself while the wizard is open, after "Hayır" and after a database error.
#include "data/DataFixture.h"

#include "diagnostics/SurumKontrolu.h"
#include "diagnostics/TfrmGuncelleme.h"
#include "frame/TfrmListeMain.h"
#include "platform/crypto/Imza.h"
#include "shell/FileVersion.h"
#include "support/TinyHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray kOzel = "-----BEGIN PRIVATE KEY-----\n"
                         "MC4CAQAwBQYDK2VwBCIEIF+KVzJIw1Nm7FGqMXlGJRDpCdKPXATyyZRZCpJsGAxn\n"
                         "-----END PRIVATE KEY-----\n";
const QByteArray kAcik = "MCowBQYDK2VwAyEA7r8UbfIcdjHb/HGhTM5SM2KVhbYmhUu0FXAySF4BnyE=";

class SurumKontrolu : public DataFixture {
protected:
    void TearDown() override
    {
        diagnostics::setGuncellemeOrtamiFabrikasi({});
        DataFixture::TearDown();
    }
    void versiyon(const QString& v) { q(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = '%1'").arg(v)); }
    // Logs the demo dealer in on a window of its own.
    std::unique_ptr<shell::TfrmListeMain> giris()
    {
        workstation("Musteri", 1);
        dialogs.allowUnusedAnswers();
        dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
        auto w = std::make_unique<shell::TfrmListeMain>(*ctx);
        w->show();
        return w;
    }
};

TEST_F(SurumKontrolu, AFirstShowWithAnotherVersionInstallsFromTheServer)
{
    // The published package and a temporary program folder.
    const QByteArray paket = QByteArray(100000, 'n') + "yeni";
    diagnostics::SurumAciklamasi a;
    a.versiyon = QStringLiteral("9.0.0.1");
    a.paket = QStringLiteral("bayi-9.0.0.1");
    a.boyut = paket.size();
    a.sha256 = crypto::sha256(paket);
    a.imza = crypto::ed25519Imzala(kOzel, a.sha256).value_or(QByteArray());
    testsupport::TinyHttpServer sunucu([&](const testsupport::TinyHttpServer::Request& r) {
        testsupport::TinyHttpServer::Answer c;
        if (r.path == "/dovanel/bayi-surum.txt")
            c.body = a.yaz();
        else if (r.path == "/dovanel/bayi-9.0.0.1")
            c.body = paket;
        else
            c.status = "404 Not Found";
        return c;
    });
    QTemporaryDir klasor;
    const QString program = klasor.filePath(QStringLiteral("bayi"));
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    QStringList baslatilan;
    int bitti = 0;
    diagnostics::setGuncellemeOrtamiFabrikasi([&](shell::AppContext&) {
        diagnostics::GuncellemeOrtami o;
        o.ayarlar.adres = sunucu.url("");
        o.ayarlar.marka = QStringLiteral("dovanel");
        o.ayarlar.acikAnahtar = kAcik;
        o.programYolu = program;
        o.calisanSurum = shell::programVersion();
        o.baslat = [&](const QString& yol) {
            baslatilan << yol;
            return true;
        };
        o.bitir = [&] { ++bitti; };
        return o;
    });
    versiyon(QStringLiteral("9.0.0.1"));

    workstation("Musteri", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    // The login's own question: the server announces a newer version, so the
    // wizard runs there first; left with "Çıkış" it ends the login.
    dialogs.answerExec([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Program Güncelleme"));
        return int(QDialog::Rejected);
    });
    shell::TfrmListeMain w(*ctx);
    w.show();
    EXPECT_FALSE(ctx->GirisYapildi);
    EXPECT_TRUE(baslatilan.isEmpty());

    // Without a newer published version the login goes on, and the first show
    // compares the texts: "9.0.0.1" differs, the wizard installs.
    a.versiyon = QStringLiteral("0.9.0.0");
    a.paket = QStringLiteral("bayi-9.0.0.1");
    dialogs.clearRecord();
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    dialogs.answerExec([](QDialog& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 20000));
        return d.result();
    });
    dialogs.allowUnusedAnswers();
    shell::TfrmListeMain w2(*ctx);
    w2.show();
    EXPECT_EQ(baslatilan, QStringList{program});
    EXPECT_EQ(bitti, 1);
    QFile yeni(program);
    ASSERT_TRUE(yeni.open(QIODevice::ReadOnly));
    EXPECT_EQ(yeni.readAll(), paket);
    EXPECT_TRUE(QFileInfo::exists(program + QStringLiteral(".old")));
    // In the program the new copy has ended this run; here the wizard came
    // back, which counts as failed.
    EXPECT_TRUE(dialogs.messageTexts().contains(QStringLiteral("Güncelleme başarısız..")));
    EXPECT_FALSE(ctx->GirisYapildi);
}

TEST_F(SurumKontrolu, TheTenMinuteCheckRestartsOnlyWhileTheVersionIsTheSame)
{
    auto w = giris();
    ASSERT_TRUE(ctx->GirisYapildi);
    QTimer* t = w->timer("TimerVersiyonKontrol");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 600000);

    // The same version: checked and started again.
    diagnostics::TimerVersiyonKontrolTimer(*w);
    EXPECT_TRUE(t->isActive());

    // Another version: the notice, the wizard (the timer is off meanwhile),
    // then the exit question; "Hayır" keeps the program and the check off.
    versiyon(QStringLiteral("1.0.0.99"));
    bool sihirbazdaCalisiyor = true;
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Program Güncelleme"));
        sihirbazdaCalisiyor = t->isActive();
        return int(QDialog::Rejected);
    });
    dialogs.answerConfirm(false);
    diagnostics::TimerVersiyonKontrolTimer(*w);
    EXPECT_FALSE(sihirbazdaCalisiyor);
    EXPECT_TRUE(dialogs.messageTexts().contains(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak..")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(t->isActive());

    // A database error reaches the error handler; the timer stays off.
    versiyon(shell::programVersion());
    t->start();
    q(QStringLiteral("ALTER TABLE tb_ayarlar RENAME TO tb_ayarlar_yok"));
    EXPECT_ANY_THROW(diagnostics::TimerVersiyonKontrolTimer(*w));
    EXPECT_FALSE(t->isActive());
}

}  // namespace
