// Work the window waits for runs on a worker and a connection of its own,
// so that over a slow line the program keeps painting.
#include "data/DataFixture.h"

#include "catalogue/AramaSayfasi.h"
#include "frame/TfrmListeMain.h"
#include "orders/basket/SepetSayfasi.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/db/embedded/EmulatedLink.h"
#include "platform/grid/DataGrid.h"
#include "shell/TfrmPreloader.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

class BekleyerekCalistir : public DataFixture {
protected:
    void girisYap(shell::TfrmListeMain& w)
    {
        workstation("Musteri", 1);
        dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
        w.resize(1400, 900);
        w.show();
        ASSERT_TRUE(ctx->GirisYapildi);
    }
    void ara(shell::TfrmListeMain& w, const QString& metin)
    {
        w.arama()->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(metin);
        w.arama()->findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
    }
    static int aramaSayisi(const db::Trace& iz)
    {
        int n = 0;
        for (const db::TraceEntry& e : iz.entries())
            n += e.text.startsWith(QLatin1String("EXEC ap_Liste")) ? 1 : 0;
        return n;
    }
};

TEST_F(BekleyerekCalistir, TheSearchRunsOnAWorkerWhileTheWindowKeepsItsEventsGoing)
{
    shell::TfrmPreloader bekleme;
    ctx->preloader = &bekleme;
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    ctx->company->trace().clear();

    db::EmulatedLink::on(30);
    const auto kapat = qScopeGuard([] { db::EmulatedLink::off(); });
    bool olayIslendi = false;
    QTimer::singleShot(0, [&] { olayIslendi = true; });
    // One of the main window's timers, which reach the database: its ticks
    // wait for the search to end.
    QTimer* pencereZamanlayicisi = w.findChild<QTimer*>(QStringLiteral("tmrAktif"));
    ASSERT_NE(pencereZamanlayicisi, nullptr);
    int tikler = 0;
    QObject::connect(pencereZamanlayicisi, &QTimer::timeout, [&] { ++tikler; });
    pencereZamanlayicisi->start(5);
    ara(w, QStringLiteral("filtre"));
    const int aramadaTikler = tikler;
    db::EmulatedLink::off();

    // A timer posted before the click ran while the server worked; the
    // window's own timer did not.
    EXPECT_TRUE(olayIslendi);
    EXPECT_EQ(aramadaTikler, 0);
    QCoreApplication::processEvents();
    EXPECT_GE(tikler, 1);
    pencereZamanlayicisi->stop();
    EXPECT_GT(w.arama()->grid()->model()->rowCount(), 0);
    EXPECT_FALSE(bekleme.isVisible());
    // The search went over the worker's connection and joined the trace;
    // the log row stayed on the company connection, after it.
    EXPECT_EQ(aramaSayisi(ctx->company->trace()), 0);
    int liste = -1, log = -1;
    for (int i = 0; i < trace().entries().size(); ++i) {
        const QString& t = trace().entries()[i].text;
        if (t.startsWith(QLatin1String("EXEC ap_Liste"))) {
            liste = i;
            const auto& p = trace().entries()[i].params;
            EXPECT_EQ(p[db::findParam(p, QStringLiteral("METIN"))].value.toString(), QStringLiteral("filtre"));
            EXPECT_EQ(p[db::findParam(p, QStringLiteral("CARIKOD"))].value.toString(), QStringLiteral("120"));
        }
        if (t.contains(QLatin1String("INSERT INTO TB_ARAMA"))) log = i;
    }
    EXPECT_LT(liste, log);

    // The next search takes the same connection: nothing opens twice.
    const int once = aramaSayisi(trace());
    ara(w, QStringLiteral("filtre"));
    EXPECT_EQ(aramaSayisi(trace()), once + 1);
    EXPECT_GT(w.arama()->grid()->model()->rowCount(), 0);
}

TEST_F(BekleyerekCalistir, WithoutAWaitWindowTheWorkRunsHereOnTheCompanyConnection)
{
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    ctx->company->trace().clear();
    ara(w, QStringLiteral("filtre"));
    EXPECT_EQ(aramaSayisi(ctx->company->trace()), 1);
    EXPECT_GT(w.arama()->grid()->model()->rowCount(), 0);
}

TEST_F(BekleyerekCalistir, AnErrorOfTheWorkIsHandedOnToTheCaller)
{
    shell::TfrmPreloader bekleme;
    ctx->preloader = &bekleme;
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    EXPECT_THROW(ctx->dataModule->bekleyerekCalistir([](db::Connection& c) {
        db::Query(c, QStringLiteral("SELECT NO_SUCH_COLUMN FROM TB_AYARLAR")).open();
    }),
                 db::Error);
    // The worker's connection serves the next piece of work.
    int satir = 0;
    ctx->dataModule->bekleyerekCalistir([&](db::Connection& c) {
        satir = db::Query(c, QStringLiteral("SELECT 1 AS BIR")).open().rowCount();
    });
    EXPECT_EQ(satir, 1);
}

// Work inside a transaction of the company connection sees what the
// transaction wrote: it runs there, not on the worker's connection.
TEST_F(BekleyerekCalistir, InsideATransactionTheWorkStaysOnTheCompanyConnection)
{
    shell::TfrmPreloader bekleme;
    ctx->preloader = &bekleme;
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    db::Transaction t(*ctx->company);
    db::Query(*ctx->company, QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120'")).exec();
    db::Query(*ctx->company, QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120', 'YENI-1', 1)")).exec();
    db::Connection* kullanilan = nullptr;
    int satir = -1;
    ctx->dataModule->bekleyerekCalistir([&](db::Connection& c) {
        kullanilan = &c;
        satir = db::Query(c, QStringLiteral("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = '120'")).open().rowCount();
    });
    EXPECT_EQ(kullanilan, ctx->company.get());
    EXPECT_EQ(satir, 1);
    t.rollback();
}

// Opening the basket reads it, its totals and its covered totals on the
// worker in one batch, and shows them.
TEST_F(BekleyerekCalistir, TheBasketIsReadOnTheWorkerWithItsCoveredTotalsInOneTrip)
{
    shell::TfrmPreloader bekleme;
    ctx->preloader = &bekleme;
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    auto* sepet = w.findChild<orders::SepetSayfasi*>();
    ASSERT_NE(sepet, nullptr);
    ASSERT_TRUE(ctx->properties->SepetKarsilanabilir);
    w.showPage(w.page(QStringLiteral("tabSepet")));
    ctx->company->trace().clear();
    const int once = int(trace().entries().size());
    sepet->sepetAc();
    EXPECT_TRUE(ctx->company->trace().entries().empty());
    QStringList gidenler;
    for (int i = once; i < int(trace().entries().size()); ++i)
        gidenler << trace().entries()[size_t(i)].text;
    ASSERT_EQ(gidenler.size(), 1) << gidenler.join(QLatin1Char('\n')).toStdString();
    const QString& batch = gidenler.first();
    EXPECT_GT(batch.indexOf(QLatin1String("ap_SepetKarsilanabilirTutar")), batch.indexOf(QLatin1String("EXEC ap_Sepet ")));
    EXPECT_GT(sepet->findChild<QTableView*>()->model()->rowCount(), 0);
}

// The order procedure's parameter list is read in the background after
// login: the order needs it from the kept list, not from the server.
TEST_F(BekleyerekCalistir, TheOrderProceduresParametersAreReadInTheBackgroundAfterLogin)
{
    shell::TfrmPreloader bekleme;
    ctx->preloader = &bekleme;
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    // Work through the worker waits for its background opening.
    ctx->dataModule->bekleyerekCalistir([](db::Connection&) {});
    // A connection never opened: only a kept list can be answered without it.
    auto kapali = db::Connection::embedded({});
    const QVector<db::ParamDesc> liste = ctx->dataModule->parametreListesi(*kapali, QStringLiteral("ap_SiparisKaydetDepo"));
    EXPECT_TRUE(std::any_of(liste.begin(), liste.end(), [](const db::ParamDesc& d) {
        return db::bareName(d.name).compare(QLatin1String("CARIKOD"), Qt::CaseInsensitive) == 0;
    }));
    EXPECT_THROW(ctx->dataModule->parametreListesi(*kapali, QStringLiteral("ap_Sepet")), db::Error);
    // Forgotten, it is asked again on the given connection.
    ctx->dataModule->parametreListesiniUnut(QStringLiteral("ap_SiparisKaydetDepo"));
    EXPECT_THROW(ctx->dataModule->parametreListesi(*kapali, QStringLiteral("ap_SiparisKaydetDepo")), db::Error);
    EXPECT_FALSE(ctx->dataModule->parametreListesi(*ctx->company, QStringLiteral("ap_SiparisKaydetDepo")).isEmpty());
}

// The order goes to the server on the worker: the read that tells a lost
// answer from a lost order first, then the order procedure; the order is
// there afterwards and the basket shows what is left.
TEST_F(BekleyerekCalistir, TheOrderIsSentOnTheWorkerAfterItsCheckRead)
{
    shell::TfrmPreloader bekleme;
    ctx->preloader = &bekleme;
    shell::TfrmListeMain w(*ctx);
    girisYap(w);
    const auto siparisler = [&] {
        return db::Query(*ctx->company, QStringLiteral("SELECT COUNT(*) AS N FROM tb_siparis WHERE cari_kodu = '120'"))
            .open()
            .toInt(0, QStringLiteral("N"));
    };
    const int onceki = siparisler();
    w.showPage(w.page(QStringLiteral("tabSepet")));
    dialogs.allowUnusedAnswers();
    for (int i = 0; i < 6; ++i)
        dialogs.answerConfirm(true);
    dialogs.answerExec([](QDialog& d) {
        auto* sevk = d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
        if (sevk && sevk->count() > 1)
            sevk->setCurrentIndex(1);
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    ctx->company->trace().clear();
    const int once = int(trace().entries().size());
    w.findChild<orders::SepetSayfasi*>()->findChild<QPushButton*>(QStringLiteral("btnSiparisGonder"))->click();
    EXPECT_EQ(siparisler(), onceki + 1);
    int okuma = -1, siparis = -1;
    for (int i = once; i < int(trace().entries().size()); ++i) {
        const QString& t = trace().entries()[size_t(i)].text;
        if (t.startsWith(QLatin1String("SELECT inckeyno AS NO, 0 AS TUR"))) okuma = i;
        if (t == QLatin1String("ap_SiparisKaydetDepo")) siparis = i;
    }
    ASSERT_GE(okuma, 0);
    EXPECT_EQ(siparis, okuma + 1);
    for (const db::TraceEntry& e : ctx->company->trace().entries())
        EXPECT_NE(e.text, QStringLiteral("ap_SiparisKaydetDepo"));
}

}  // namespace
