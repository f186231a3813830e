// The ticker: which texts a customer and a salesman get, how long each text
// stays, when the texts are fetched again, and a fetch that fails.
#include "content/YuruyenYazi.h"

#include "data/ProgramUser.h"
#include "frame/AyarlarYukle.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kCagri = QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD");

class YuruyenYaziTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.company = db.company();
        ctx.user = std::make_shared<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 1);
        ctx.GirisYapildi = true;
    }

    void sql(const QString& s) { db::Query(*ctx.company, s).exec(); }

    // Only the given texts, for everyone, in this order.
    void yazilar(const std::vector<std::pair<QString, int>>& satirlar)
    {
        sql(QStringLiteral("DELETE FROM tb_yuruyenyazi"));
        int sira = 0;
        for (const auto& [yazi, sure] : satirlar)
            db::Query(*ctx.company, QStringLiteral("INSERT INTO tb_yuruyenyazi (YAZI, SURE, SIRA) VALUES (:Y, :S, :N)"))
                .bindText(QStringLiteral("Y"), yazi)
                .bindInt(QStringLiteral("S"), sure)
                .bindInt(QStringLiteral("N"), ++sira)
                .exec();
    }

    int getirmeler() const
    {
        int n = 0;
        for (const db::TraceEntry& e : ctx.company->trace().entries())
            n += testsupport::normalizedSql(e.text) == kCagri;
        return n;
    }

    // Runs `adimlar` steps; each gives "text@seconds" and a '*' when the
    // step fetched the texts.
    QStringList calistir(content::YuruyenYazi& y, int adimlar)
    {
        QStringList out;
        for (int i = 0; i < adimlar; ++i) {
            const int once = getirmeler();
            y.tmrYuruyenYaziTimer();
            EXPECT_TRUE(zamanlayici.isActive()) << "the timer runs again after every step";
            out << QStringLiteral("%1@%2%3")
                       .arg(etiket.metin())
                       .arg(zamanlayici.interval() / 1000)
                       .arg(getirmeler() > once ? QStringLiteral("*") : QString());
        }
        return out;
    }

    QTemporaryDir dir;
    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QTimer zamanlayici;
    content::KayanYazi etiket;
};

// Every text stays for its own duration; the last of a pass stays a second
// period (the step that reaches the end shows it again), unless that step
// fetches the texts again. YYaziTekrar is the number of complete passes
// between two fetches; 0 fetches only once.
TEST_F(YuruyenYaziTest, TextsStayTheirDurationAndAreFetchedAgainAfterTheSetPasses)
{
    yazilar({{QStringLiteral("A"), 5}, {QStringLiteral("B"), 7}});
    struct Durum {
        int tekrar;
        QStringList beklenen;
    };
    const Durum durumlar[] = {
        // One pass between fetches: the end of each pass fetches and starts over.
        {1, {"A@5*", "B@7", "A@5*", "B@7", "A@5*"}},
        // Three passes: B shows twice at the end of the first two passes.
        {3, {"A@5*", "B@7", "B@7", "A@5", "B@7", "B@7", "A@5", "B@7", "A@5*", "B@7"}},
        // Never again after the first fetch, however many passes.
        {0, {"A@5*", "B@7", "B@7", "A@5", "B@7", "B@7", "A@5", "B@7", "B@7", "A@5", "B@7", "B@7", "A@5"}},
    };
    for (const Durum& d : durumlar) {
        ctx.properties->YYaziTekrar = d.tekrar;
        zamanlayici.setInterval(30000);
        content::YuruyenYazi y(ctx, zamanlayici, etiket);
        EXPECT_EQ(y.gecisSayaci(), 0);
        EXPECT_EQ(calistir(y, d.beklenen.size()), d.beklenen) << "YYaziTekrar " << d.tekrar;
    }
}

// A 5-second text stays 5 s; the last of a pass stays 10 s.
TEST_F(YuruyenYaziTest, TheLastTextOfAPassStaysTwice)
{
    yazilar({{QStringLiteral("İlk"), 5}, {QStringLiteral("Orta"), 5}, {QStringLiteral("Son"), 5}});
    ctx.properties->YYaziTekrar = 3;
    content::YuruyenYazi y(ctx, zamanlayici, etiket);
    QMap<QString, int> sureler;  // seconds each text was on screen in one pass
    y.tmrYuruyenYaziTimer();
    for (int i = 0; i < 4; ++i) {
        sureler[etiket.metin()] += zamanlayici.interval() / 1000;
        y.tmrYuruyenYaziTimer();
    }
    EXPECT_EQ(etiket.metin(), QStringLiteral("İlk")) << "the next pass begins";
    EXPECT_EQ(sureler.value(QStringLiteral("İlk")), 5);
    EXPECT_EQ(sureler.value(QStringLiteral("Orta")), 5);
    EXPECT_EQ(sureler.value(QStringLiteral("Son")), 10);
    EXPECT_EQ(etiket.toolTip(), QStringLiteral("İlk")) << "the text is its own hint";
}

// A customer asks with an empty salesman code, a salesman with an empty
// customer code whatever customer he works for; both are empty texts, not
// NULL. The demo rows give each his own texts.
TEST_F(YuruyenYaziTest, CustomerAndSalesmanAskWithTheirOwnCode)
{
    struct Durum {
        bool plasiyer;
        const char* plakodu;
        const char* carikod;
        const char* gorur;      // a text this reader sees
        const char* gormez;     // a text meant for others
    };
    const Durum durumlar[] = {
        {false, "", "120", "Sayın AKYOL OTOMOTİV", "Plasiyer toplantısı"},
        {true, "P01", "", "P01: bölgenizdeki", "Sayın AKYOL OTOMOTİV"},
    };
    for (const Durum& d : durumlar) {
        if (d.plasiyer) {
            testsupport::demoPlasiyer(*ctx.user);
            ctx.user->CariKodu = QStringLiteral("120");  // the customer he works for
        }
        ctx.company->trace().clear();
        content::YuruyenYazi y(ctx, zamanlayici, etiket);
        y.tmrYuruyenYaziTimer();
        EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), kCagri,
                                         {{"PLAKODU", QString::fromUtf8(d.plakodu)},
                                          {"CARIKOD", QString::fromUtf8(d.carikod)}}));
        const db::TraceEntry& e = ctx.company->trace().entries().constLast();
        for (const db::Param& p : e.params)
            EXPECT_TRUE(p.value.isValid() && !p.value.toString().isNull())
                << p.name.toStdString() << " is sent as an empty text";
        QStringList metinler;
        for (int r = 0; r < y.yazilar().rowCount(); ++r)
            metinler << y.yazilar().text(r, QStringLiteral("yazi"));
        const QString hepsi = metinler.join(QLatin1Char('|'));
        EXPECT_TRUE(hepsi.contains(QString::fromUtf8(d.gorur))) << hepsi.toStdString();
        EXPECT_FALSE(hepsi.contains(QString::fromUtf8(d.gormez))) << hepsi.toStdString();
        EXPECT_FALSE(hepsi.contains(QStringLiteral("sona ermiştir"))) << "an expired text stays out";
        EXPECT_FALSE(hepsi.contains(QStringLiteral("Taslak"))) << "a switched-off text stays out";
    }
}

// A fetch that fails changes nothing on screen, keeps the timer running with
// its last interval, and is tried again at the next step.
TEST_F(YuruyenYaziTest, AFailingFetchIsSkippedAndTriedAgain)
{
    yazilar({{QStringLiteral("Duyuru"), 8}});
    ctx.properties->YYaziTekrar = 1;
    content::YuruyenYazi y(ctx, zamanlayici, etiket);
    y.tmrYuruyenYaziTimer();  // Duyuru, fetched
    y.tmrYuruyenYaziTimer();  // end of the pass: fetched again
    ASSERT_EQ(etiket.metin(), QStringLiteral("Duyuru"));
    sql(QStringLiteral("ALTER TABLE tb_yuruyenyazi RENAME TO tb_yuruyenyazi_eski"));
    y.tmrYuruyenYaziTimer();
    y.tmrYuruyenYaziTimer();
    EXPECT_EQ(etiket.metin(), QStringLiteral("Duyuru"));
    EXPECT_EQ(zamanlayici.interval(), 8000);
    EXPECT_TRUE(zamanlayici.isActive());
    EXPECT_EQ(getirmeler(), 4) << "every step after the failure tries again";
    sql(QStringLiteral("ALTER TABLE tb_yuruyenyazi_eski RENAME TO tb_yuruyenyazi"));
    yazilar({{QStringLiteral("Yeni"), 4}});
    y.tmrYuruyenYaziTimer();
    EXPECT_EQ(etiket.metin(), QStringLiteral("Yeni"));
    EXPECT_EQ(zamanlayici.interval(), 4000);
}

// No texts: the step only counts passes and keeps the interval; a text
// without a positive duration keeps the last interval too (a zero interval
// would run the step without pause).
TEST_F(YuruyenYaziTest, NoTextsOrNoDurationKeepTheInterval)
{
    yazilar({});
    ctx.properties->YYaziTekrar = 2;
    zamanlayici.setInterval(30000);
    content::YuruyenYazi y(ctx, zamanlayici, etiket);
    EXPECT_EQ(calistir(y, 4), (QStringList{"@30*", "@30", "@30*", "@30"}));

    yazilar({{QStringLiteral("Süresiz"), 0}, {QStringLiteral("Eksi"), -3}});
    content::YuruyenYazi z(ctx, zamanlayici, etiket);
    EXPECT_EQ(calistir(z, 2), (QStringList{"Süresiz@30*", "Eksi@30"}));
}

// The label: the step delay is YaziHizi's low 16 bits, the text moves left
// and comes in again from the right; the band's look.
TEST_F(YuruyenYaziTest, LabelScrollsWithTheDelayOfTheSettings)
{
    yazilar({{QStringLiteral("Kayan"), 5}});
    ctx.properties->YaziHizi = 0x10028;  // only the low 16 bits: 40 ms
    content::YuruyenYazi y(ctx, zamanlayici, etiket);
    y.tmrYuruyenYaziTimer();
    EXPECT_EQ(etiket.gecikme(), 40);
    EXPECT_TRUE(etiket.kayiyor());

    etiket.resize(200, 30);
    etiket.adim();
    EXPECT_EQ(etiket.konum(), 200) << "comes in at the right edge";
    etiket.adim();
    EXPECT_EQ(etiket.konum(), 200 - content::KayanYazi::kAdim);
    for (int i = 0; i < 1000 && etiket.konum() <= 200 - content::KayanYazi::kAdim; ++i)
        etiket.adim();
    EXPECT_EQ(etiket.konum(), 200) << "once it has left on the left it comes in again";

    EXPECT_EQ(etiket.objectName(), QStringLiteral("ledHaber"));
    EXPECT_EQ(etiket.height(), 30);
    EXPECT_EQ(etiket.palette().color(QPalette::Window), QColor(53, 53, 53));
    EXPECT_EQ(etiket.palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_TRUE(etiket.font().bold());
    EXPECT_EQ(etiket.font().pixelSize(), 21);

    ctx.properties->YaziHizi = 0;  // no setting: the usual delay, never a busy loop
    content::KayanYazi bos;
    bos.setGecikme(ctx.properties->YaziHizi & 0xFFFF);
    EXPECT_EQ(bos.gecikme(), content::KayanYazi::kVarsayilanGecikme);
}

// In the main window: the settings switch the band on and the first text
// shows at once, for the first text's own duration, instead of a blank band
// for the timer's first 30 seconds.
TEST_F(YuruyenYaziTest, TheSettingsShowTheFirstTextAtOnce)
{
    QTemporaryDir ayarlar;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ayarlar.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ayarlar.path());
    yazilar({{QStringLiteral("Hoş geldiniz"), 6}, {QStringLiteral("İkinci"), 9}});
    shell::TfrmListeMain window(ctx);
    window.show();  // places the band on the search page
    auto* bant = window.findChild<QWidget*>(QStringLiteral("pnlYuruyenYazi"));
    ASSERT_NE(bant, nullptr);
    EXPECT_TRUE(bant->isHidden()) << "hidden until the settings switch it on";
    auto* led = window.findChild<content::KayanYazi*>(QStringLiteral("ledHaber"));
    ASSERT_NE(led, nullptr);

    ASSERT_TRUE(shell::AyarlarYukle(ctx, window));
    EXPECT_TRUE(bant->isVisible());
    EXPECT_EQ(led->metin(), QStringLiteral("Hoş geldiniz"));
    EXPECT_TRUE(window.timer("tmrYuruyenYazi")->isActive());
    EXPECT_EQ(window.timer("tmrYuruyenYazi")->interval(), 6000);
    EXPECT_EQ(led->gecikme(), 25) << "the demo's YAZIHIZI";
}

}  // namespace
