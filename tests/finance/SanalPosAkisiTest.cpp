// The demo dealer who must pay first sends his basket through the real main
// window: the POS page comes forward on "Sanal Pos İşlem", one payment
// request is recorded (the order's, not a direct one), and the real web
// engine asks the local payment site for that request's page.
#include "data/DataFixture.h"

#include "finance/SanalPos.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/web/Tarayici.h"

#include "support/TinyHttpServer.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class SanalPosAkisi : public DataFixture {};

TEST_F(SanalPosAkisi, PayFirstDealerOrdersAndThePaymentSiteGetsTheRequestNumber)
{
    // A local HTTP server that records each path it is asked for; its address becomes the POS
    // site's.
    testsupport::TinyHttpServer site;
    // ODEME_YONLENDIR 'E' makes dealer 120 pay first; the cargo limit is cleared for this dealer.
    db::Query(*db.company(), QStringLiteral("UPDATE tb_carisabit SET ODEME_YONLENDIR = 'E', IS_KARGOLIMIT = 0 "
                                            "WHERE cari_kod = '120'"))
        .exec();
    // The POS address is bound to the local server, and SANALPOS_EXTERNAL 0 keeps the payment page
    // in the built-in web engine rather than the system browser.
    db::Query(*db.company(), QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_WEB_ADRESYENI = :URL, SANALPOS_EXTERNAL = 0, "
                                            "IS_SIPARISLIMIT = 0, IS_COKLUSUBE = 0"))
        .bindText(QStringLiteral("URL"), site.url("/"))
        .exec();

    workstation("Musteri", 1);
    // The login dialog is answered as dealer 120; unused answers are allowed, so scripted dialogs
    // that never appear do not fail the test.
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    dialogs.allowUnusedAnswers();
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    // No payment request exists yet, so the single row found later comes from this order.
    ASSERT_TRUE(q(QStringLiteral("SELECT * FROM tb_odemeistek")).isEmpty());

    w.findChild<QToolButton*>(QStringLiteral("btnSepet"))->click();
    auto* gonder = w.findChild<QPushButton*>(QStringLiteral("btnSiparisGonder"));
    ASSERT_NE(gonder, nullptr);
    gonder->click();

    // On failure every message shown is printed, joined by bars.
    EXPECT_TRUE(dialogs.messageTexts().contains(QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.")))
        << dialogs.messageTexts().join(QStringLiteral(" | ")).toStdString();
    auto* pgc = w.findChild<QTabWidget*>(QStringLiteral("pgcWorkArea"));
    EXPECT_EQ(pgc->currentWidget()->objectName(), QStringLiteral("tabSanalPOS"));
    auto* pos = w.findChild<QTabWidget*>(QStringLiteral("pgcSanalPos"));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->currentWidget()->objectName(), QStringLiteral("tabPos"));
    EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("btnSanalPos"))->isChecked());

    const db::RowSet istek = q(QStringLiteral("SELECT * FROM tb_odemeistek"));
    ASSERT_EQ(istek.rowCount(), 1) << "showing the tab after the redirect records nothing of its own";
    // The request belongs to the order, so its note is not the 'DIREK POS' mark of a direct
    // request, and it carries an amount.
    EXPECT_NE(istek.text(0, "SIPARISNOT"), QStringLiteral("DIREK POS"));
    EXPECT_GT(istek.toDouble(0, "TUTAR"), 0.0);
    // The path the site must be asked for; ODEMENO 7 would give
    // '/Home/IndexNewLite?SiparisOnNo=7'.
    const QByteArray yol = "/Home/IndexNewLite?SiparisOnNo=" + QByteArray::number(istek.toInt(0, "ODEMENO"));

    auto* tarayici = w.findChild<web::Tarayici*>(QStringLiteral("WebBrowserPos"));
    ASSERT_NE(tarayici, nullptr);
    EXPECT_TRUE(tarayici->isVisible());
    // The real web engine loads asynchronously, so the test waits up to 30 seconds for the path to
    // reach the server.
    EXPECT_TRUE(QTest::qWaitFor([&] { return site.paths().contains(yol); }, 30000));
    // The page is asked for exactly once, and loading it records no second request.
    EXPECT_EQ(site.paths().count(yol), 1);
    EXPECT_EQ(q(QStringLiteral("SELECT * FROM tb_odemeistek")).rowCount(), 1);
}

}  // namespace
