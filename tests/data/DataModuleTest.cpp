// The data module: connection texts, the presence line against a local
// server, the connection check, the Netsis connection and the terminal
// permissions.
#include "DataFixture.h"

#include "data/ConnectionStrings.h"
#include "data/Workstation.h"
#include "data/TfrmGirisEkrani.h"
#include "shell/FileVersion.h"
#include "orders/basket/SepetIslemleri.h"
#include "platform/db/embedded/EmbeddedBackend.h"
#include "support/BadInput.h"
#include "support/TraceAssert.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace data;

namespace {

TEST(ConnectionTexts, AreComposedPieceByPiece)
{
    ConnectionValues v;
    v.user = QStringLiteral("bayi_istemci");
    v.database = QStringLiteral("BAYI_SIPARIS");
    v.host = QStringLiteral("SRV01\\B2B");
    v.port = 2500;
    // The semicolon in the password goes in verbatim, not quoted, so Password stays the last key
    // before Application Name.
    v.password = QStringLiteral("Gizli;1");
    const QString head = QStringLiteral(
        "Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=bayi_istemci;"
        "Initial Catalog=BAYI_SIPARIS;Data Source=SRV01\\B2B,2500;Password=Gizli;1");
    EXPECT_EQ(programIdentity(QStringLiteral("120"), 2, QStringLiteral("1.0.0.1")), QStringLiteral("120.t2.v1.0.0.1"));
    EXPECT_EQ(companyConnectionString(v, QStringLiteral("120.t2.v1.0.0.1")),
              head + QStringLiteral(";Application Name=120.t2.v1.0.0.1"));
    EXPECT_EQ(bannerConnectionString(v), head + QStringLiteral(";Application Name=banner"));

    // With no port given, Data Source is the bare host, where 2500 above gave "SRV01\B2B,2500";
    // this text's Application Name is the fixed "B2B", not an identity.
    ConnectionValues n;
    n.user = QStringLiteral("netsis");
    n.database = QStringLiteral("DOVANEL2026");
    n.host = QStringLiteral("ERP01");
    n.password = QStringLiteral("x");
    EXPECT_EQ(netsisConnectionString(n),
              QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=netsis;"
                             "Initial Catalog=DOVANEL2026;Data Source=ERP01;Password=x;Application Name=B2B"));

    // The ODBC form carries the same values as separate fields; the driver name is passed in, and
    // the login timeout comes out as 5 seconds.
    const db::OdbcSettings o = odbcSettings(v, QStringLiteral("FreeTDS"), QStringLiteral("120.t2.v1.0.0.1"));
    EXPECT_EQ(o.server, v.host);
    EXPECT_EQ(o.port, 2500);
    EXPECT_EQ(o.database, v.database);
    EXPECT_EQ(o.user, v.user);
    EXPECT_EQ(o.password, v.password);
    EXPECT_EQ(o.applicationName, QStringLiteral("120.t2.v1.0.0.1"));
    EXPECT_EQ(o.loginTimeoutSeconds, 5);
}

class DataModule : public DataFixture {};

// Host and Port are written enciphered as the installer would; makeProperties must run after them
// so the settings object reads them, and naming a host is what makes isEmbedded false.
TEST_F(DataModule, ConnectionTextsUseTheDecipheredSettings)
{
    setConnect(QStringLiteral("Host"), QStringLiteral("SRV01\\B2B"));
    setConnect(QStringLiteral("Port"), QStringLiteral("1433"));
    makeProperties();
    const shell::TProperties& p = *ctx->properties;
    TDataListeModul& dm = *ctx->dataModule;
    EXPECT_FALSE(dm.isEmbedded());
    // User, database and password come from the fixture's own deciphered settings, so the expected
    // text is built from the same getters instead of literals.
    const QString expected = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=") +
                             p.DecipheredUserName() + QStringLiteral(";Initial Catalog=") + p.DecipheredDatabase() +
                             QStringLiteral(";Data Source=SRV01\\B2B,1433;Password=") + p.DecipheredPassword();
    EXPECT_EQ(dm.SirketConnectionString(QStringLiteral("P01.t1.v9")), expected + QStringLiteral(";Application Name=P01.t1.v9"));
    EXPECT_EQ(dm.BannerConnection(), expected + QStringLiteral(";Application Name=banner"));
}

TEST_F(DataModule, TerminalPermissionsAreAppliedAndAMissingRowGrantsEverything)
{
    // YetkiYukle reads through dbSirket, so the company connection is put both into the context
    // and into the data module before it runs.
    ctx->company = db.company();
    ctx->dataModule->dbSirket = ctx->company;
    // Changing the demo row on the test's own connection gives values that differ from the demo's,
    // proving the row is really read.
    q(QStringLiteral("UPDATE tb_caridetay SET SIPARIS_GECME = 0, MIKTAR_GOSTERME = 1 WHERE cari_kod = '120' AND terminalno = 2"));
    TDataListeModul& dm = *ctx->dataModule;

    // Besides returning the row, YetkiYukle copies its flags onto the user object and into
    // ctx->yetkiler.
    const auto t2 = dm.YetkiYukle(QStringLiteral("120"), 2);
    ASSERT_TRUE(t2.has_value());
    EXPECT_FALSE(t2->SIPARIS_GECME);
    EXPECT_TRUE(t2->ARAMA_YAPSIN);
    EXPECT_FALSE(t2->HAREKET_GORME);  // the demo's second terminals do not see movements
    EXPECT_TRUE(t2->MIKTAR_GOSTERME);
    EXPECT_FALSE(ctx->user->SiparisGecebilme);
    EXPECT_TRUE(ctx->user->Aramayapsin);
    // The row stays in the context for the pages built later.
    EXPECT_TRUE(ctx->yetkiler.MIKTAR_GOSTERME);
    EXPECT_FALSE(ctx->yetkiler.HAREKET_GORME);
    // The permissions come from a stored procedure with named parameters; wasSent checks both the
    // text and the bound values in the company connection's trace.
    EXPECT_TRUE(testsupport::wasSent(ctx->company->trace(), QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
                                     {{"CARIKOD", QStringLiteral("120")}, {"TERMINALNO", 2}}));

    // With no row for terminal 7 the result is empty, and the terminal 2 values are overwritten
    // rather than kept: both user flags turn true, MIKTAR_GOSTERME false and HAREKET_GORME true.
    EXPECT_FALSE(dm.YetkiYukle(QStringLiteral("120"), 7).has_value());
    EXPECT_TRUE(ctx->user->SiparisGecebilme);
    EXPECT_TRUE(ctx->user->Aramayapsin);
    EXPECT_FALSE(ctx->yetkiler.MIKTAR_GOSTERME);
    EXPECT_TRUE(ctx->yetkiler.HAREKET_GORME);
}

TEST_F(DataModule, ConnectionCheckReopensOrEndsTheRun)
{
    TDataListeModul& dm = *ctx->dataModule;
    // The user's terminal number must be set before the login call; KullaniciGirisTest answers 0
    // on success.
    ctx->user->TerninalNo = 1;
    ASSERT_EQ(dm.KullaniciGirisTest(QStringLiteral("120"), QStringLiteral("1234"), Workstation::Musteri, false), 0);
    // GirisYapildi is set by hand here; only a failed check clears it.
    ctx->GirisYapildi = true;
    // While the file exists the check succeeds without any message and leaves dbSirket open.
    EXPECT_TRUE(dm.BaglantiKontrol());
    EXPECT_TRUE(dm.dbSirket->isOpen());
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());

    // Deleting the company database file makes every reopen fail.
    QFile::remove(db.companyPath());  // the server is gone
    // A failed check shows one Attention message, clears GirisYapildi and calls closeMainWindow
    // once, which the fixture counts.
    EXPECT_FALSE(dm.BaglantiKontrol());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
    EXPECT_FALSE(ctx->GirisYapildi);
    EXPECT_EQ(mainWindowClosed, 1);
}

TEST_F(DataModule, BasketReadRunsOnceMoreAfterTheConnectionCheckOrEndsTheRunWithIt)
{
    TDataListeModul& dm = *ctx->dataModule;
    ctx->user->TerninalNo = 1;
    ASSERT_EQ(dm.KullaniciGirisTest(QStringLiteral("120"), QStringLiteral("1234"), Workstation::Musteri, false), 0);
    ctx->GirisYapildi = true;
    const orders::SepetKapsami kapsam{QStringLiteral("120"), QStringLiteral("H"), QString(), 1, true};
    // A read with no fault gives the row count the retried read must match.
    const int satirlar = orders::sepetGetir(*dm.dbSirket, kapsam).satirlar.rowCount();

    using Plan = db::EmbeddedBackend::FaultPlan;
    auto& backend = dynamic_cast<db::EmbeddedBackend&>(dm.dbSirket->backend());
    // One failure is injected before the call matching ap_Sepet.
    backend.injectFault({Plan::When::BeforeCall, 1, QStringLiteral("ap_Sepet")});
    // sepetGetir survives the failure: after the connection check it reads once more and returns
    // the same rows, with no message and the run still going.
    EXPECT_EQ(orders::sepetGetir(*dm.dbSirket, kapsam).satirlar.rowCount(), satirlar);
    EXPECT_TRUE(backend.faultFired());
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
    EXPECT_TRUE(ctx->GirisYapildi);

    // The server is gone: the check says so and ends the run; the read fails.
    backend.injectFault({Plan::When::BeforeCall, 1, QStringLiteral("ap_Sepet")});
    // With the file gone the retry cannot succeed, so the db::Error reaches the caller.
    QFile::remove(db.companyPath());
    EXPECT_THROW(orders::sepetGetir(*dm.dbSirket, kapsam), db::Error);
    // The error handler's own check of the same error tells nothing twice.
    EXPECT_FALSE(dm.BaglantiKontrol());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
    EXPECT_FALSE(ctx->GirisYapildi);
    EXPECT_EQ(mainWindowClosed, 1);
}

TEST_F(DataModule, BadLoginCodeOrPasswordIsRefusedWithoutADatabaseError)
{
    TDataListeModul& dm = *ctx->dataModule;
    ctx->user->TerninalNo = 1;
    // Each bad text is tried once as the password with a valid code and once as the code with a
    // valid password; each must be refused with a non-zero answer and no exception.
    for (const testsupport::BadText& b : testsupport::badTexts()) {
        SCOPED_TRACE(b.name);
        for (const auto& [kod, sifre] : {std::pair{QStringLiteral("120"), b.text}, std::pair{b.text, QStringLiteral("1234")}}) {
            int sonuc = 0;
            EXPECT_NO_THROW(sonuc = dm.KullaniciGirisTest(kod, sifre, Workstation::Musteri, false));
            EXPECT_NE(sonuc, 0);
        }
    }
    // Nothing was changed on the way: the right password still logs in.
    EXPECT_EQ(dm.KullaniciGirisTest(QStringLiteral("120"), QStringLiteral("1234"), Workstation::Musteri, false), 0);
    // The product count still equals the demo's, so no bad input altered the tables.
    EXPECT_EQ(db::Query(*dm.dbSirket, QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")).open().value(0, 0).toInt(),
              testsupport::TestDatabase::demoProducts());
}

TEST_F(DataModule, BannerThreadsGetTheirOwnConnection)
{
    TDataListeModul& dm = *ctx->dataModule;
    ctx->user->TerninalNo = 1;
    ASSERT_EQ(dm.KullaniciGirisTest(QStringLiteral("120"), QStringLiteral("1234"), Workstation::Musteri, false), 0);
    // The banner gets a separate, still closed connection; opening it leaves dbSirket open, and
    // both see the same customer rows.
    const db::ConnectionPtr banner = dm.newBannerConnection();
    ASSERT_NE(banner, dm.dbSirket);
    EXPECT_FALSE(banner->isOpen());
    banner->open();
    EXPECT_EQ(db::Query(*banner, QStringLiteral("SELECT COUNT(*) FROM tb_carisabit")).open().value(0, 0).toInt(),
              db::Query(*dm.dbSirket, QStringLiteral("SELECT COUNT(*) FROM tb_carisabit")).open().value(0, 0).toInt());
    EXPECT_TRUE(dm.dbSirket->isOpen());
}

TEST_F(DataModule, NetsisConnectionOpensOnceOrSaysWhyNot)
{
    TDataListeModul& dm = *ctx->dataModule;
    // The first call opens dbNetsis; the second keeps the very same object instead of opening
    // another.
    EXPECT_TRUE(dm.NetsisBaglan());
    ASSERT_TRUE(dm.dbNetsis && dm.dbNetsis->isOpen());
    const auto first = dm.dbNetsis;
    EXPECT_TRUE(dm.NetsisBaglan());
    EXPECT_EQ(dm.dbNetsis, first);

    // Resetting the pointer forces a fresh open, and with the ERP file removed it fails with
    // exactly one Attention message.
    dm.dbNetsis.reset();
    QFile::remove(db.erpPath());
    EXPECT_FALSE(dm.NetsisBaglan());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messageTexts()[0].startsWith(QStringLiteral("Netsis Server'e bağlanamadı !...")));
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
}

// --- Presence line ---

class Presence : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        setConnect(QStringLiteral("Host"), QStringLiteral("127.0.0.1\\B2B"));
        makeProperties();
        ctx->properties->BrenkoHost = false;
        ctx->dataModule->setPresencePort(server.serverPort());
        TProgramUser& u = *ctx->user;
        u.Plasiyermi = QStringLiteral("H");
        u.CariKodu = QStringLiteral("120");
        u.TerninalNo = 2;
    }

    // The next connection the server accepts.
    QTcpSocket* accepted()
    {
        // Waits up to 5 seconds and returns nullptr, so a test asserts instead of hanging.
        if (!server.hasPendingConnections() && !server.waitForNewConnection(5000)) return nullptr;
        return server.nextPendingConnection();
    }
    // Reads one CRLF-terminated line from the server side of the line.
    static QByteArray line(QTcpSocket* s)
    {
        // Polls up to 50 times 100 ms for a whole line; on timeout readLine gives what is there,
        // possibly nothing, and the comparison fails.
        for (int i = 0; i < 50 && !s->canReadLine(); ++i) QTest::qWait(100);
        return s->readLine();
    }

    QTcpServer server;
};

TEST_F(Presence, IdentityLineThenPngOnEachTick)
{
    TDataListeModul& dm = *ctx->dataModule;
    // AppUserKontrol connects and sends code, ".t", terminal, ".v", version and CRLF, here
    // "120.t2.v" plus the version.
    dm.AppUserKontrol();
    QTcpSocket* peer = accepted();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(line(peer), "120.t2.v" + shell::programVersion().toUtf8() + "\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dm.TCPClient->state() == QAbstractSocket::ConnectedState; }));

    // Each tick on a live connection sends "PNG" followed by CRLF.
    dm.tmrKontrolTimer();
    EXPECT_EQ(line(peer), QByteArray("PNG\r\n"));
    dm.tmrKontrolTimer();
    EXPECT_EQ(line(peer), QByteArray("PNG\r\n"));

    // The server drops the line: the client notices, and the next tick
    // announces itself again on a new connection.
    peer->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dm.TCPClient->state() == QAbstractSocket::UnconnectedState; }));
    // After the drop a tick reconnects and sends the identity line again, not PNG.
    dm.tmrKontrolTimer();
    QTcpSocket* again = accepted();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(line(again), "120.t2.v" + shell::programVersion().toUtf8() + "\r\n");
}

TEST_F(Presence, SalesmanAnnouncesHisOwnCode)
{
    TProgramUser& u = *ctx->user;
    // With Plasiyermi "E" the salesman code and his terminal form the line instead of the customer
    // code.
    u.Plasiyermi = QStringLiteral("E");
    u.PlasiyerKodu = QStringLiteral("P01");
    u.TerninalNo = 1;
    ctx->dataModule->AppUserKontrol();
    QTcpSocket* peer = accepted();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(line(peer), "P01.t1.v" + shell::programVersion().toUtf8() + "\r\n");
}

TEST_F(Presence, HostedServerMeansNoLineAndNoTimer)
{
    // With BrenkoHost true neither AppUserKontrol nor a tick connects, the timer does not start
    // and the server gets nothing.
    ctx->properties->BrenkoHost = true;
    TDataListeModul& dm = *ctx->dataModule;
    dm.AppUserKontrol();
    EXPECT_EQ(dm.TCPClient->state(), QAbstractSocket::UnconnectedState);
    dm.tmrKontrolTimer();
    EXPECT_EQ(dm.TCPClient->state(), QAbstractSocket::UnconnectedState);
    dm.startKontrolTimer();
    EXPECT_FALSE(dm.tmrKontrol->isActive());
    EXPECT_FALSE(server.hasPendingConnections());

    ctx->properties->BrenkoHost = false;
    dm.startKontrolTimer();
    EXPECT_TRUE(dm.tmrKontrol->isActive());
    // The presence timer ticks every 60000 ms, one minute; stopPresence stops it.
    EXPECT_EQ(dm.tmrKontrol->interval(), 60000);
    dm.stopPresence();
    EXPECT_FALSE(dm.tmrKontrol->isActive());
}

TEST_F(Presence, UnreachableServiceIsSilentAndRetried)
{
    const quint16 port = server.serverPort();
    // Closing the server makes connections to the port fail; the failure shows no message and
    // leaves the client unconnected.
    server.close();  // nothing listens there now
    TDataListeModul& dm = *ctx->dataModule;
    dm.setPresencePort(port);
    dm.AppUserKontrol();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dm.TCPClient->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());

    // Listening again on the same port lets the next tick retry and deliver the identity line.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    dm.tmrKontrolTimer();
    QTcpSocket* peer = accepted();
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(line(peer).startsWith("120.t2.v"));
}

}  // namespace
