// The salesman analyses and premiums: what each tab sends, the detail levels,
// the fetches that must not run, the invoice drill-downs, the exports, the
// representative box and the customer window; and salesman P01 fetching his
// premiums through the real main window.

#include "data/DataFixture.h"

#include "content/PlasiyerAnaliz.h"
#include "content/TemsilciGoster.h"
#include "content/TfrmMusteriBilgi.h"
#include "data/ProgramUser.h"
#include "finance/TFrmFaturaDetay.h"
#include "finance/TahsilatSayfalari.h"
#include "frame/AyarlarYukle.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Properties.h"

#include "support/DemoUsers.h"
#include "support/SayfaPenceresi.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"
#include "support/XlsxReader.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using content::AnalizSayfasi;

// Salesman P07 with customers C1 and C2 and their ERP movements of this
// year: an invoice, a return, a collection and a transfer of C1 and an
// invoice of C2; C1 ordered twice (one order with two lines), C2 once. The
// salesman P01 logged in (salesman code P07), pages placed on a fake window.
class PlasiyerAnaliz : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The properties and the logged-in user must be in place before
        // plasiyerAnalizleriniYerlestir runs below. FCompanyBr is the value the online-customer
        // tab sends as COMPANY.
        ctx.properties = std::make_unique<shell::TProperties>();
        ctx.properties->FCompanyBr = QStringLiteral("dovanel");
        ctx.user = std::make_shared<data::TProgramUser>();
        testsupport::demoPlasiyer(*ctx.user);
        // Every tab that sends the user's salesman code sends P07 unless a test changes it. The
        // customer brand tab sends CariKodu as CARIKOD, which the tests switch to 120 or C2.
        ctx.user->CariPlasiyerKodu = QStringLiteral("P07");
        ctx.user->CariKodu = QStringLiteral("C1");
        ctx.GirisYapildi = true;
        ctx.company = veritabani.company();
        // Dates the movements and orders in the current year. The invoice window is expected to
        // open with the current year's date.
        const QString yil = QString::number(QDate::currentDate().year());
        sql("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, IL, ILCE, PLASIYER_KODU, KOD1) VALUES "
            "('C1', 'BİRİNCİ OTO', 'İZMİR', 'BORNOVA', 'P07', 'EGE'), "
            "('C2', 'İKİNCİ OTO', 'ANKARA', 'ÇANKAYA', 'P07', 'İÇ ANADOLU')");
        // Five movements: kinds B, C, D and K for C1 under P07, and C2's invoice with a null
        // salesman. The premium test expects the K row to earn nothing and expects C2's invoice to
        // count anyway.
        sql("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU, BORC, ALACAK, "
            "PLASIYER_KODU) VALUES "
            "('C1', '" + yil + "-03-02 00:00:00.000', '" + yil + "-04-01 00:00:00.000', 'F00000000000071', "
            "'SATIŞ FATURASI', 'B', 10000, 0, 'P07'), "
            "('C1', '" + yil + "-03-09 00:00:00.000', NULL, 'I00000000000002', 'İADE FATURASI', 'C', 0, 500, 'P07'), "
            "('C1', '" + yil + "-03-20 00:00:00.000', NULL, 'T00000009', 'NAKİT TAHSİLAT', 'D', 0, 4000, 'P07'), "
            "('C1', '" + yil + "-03-21 00:00:00.000', NULL, 'V00000001', 'VİRMAN', 'K', 0, 100, 'P07'), "
            "('C2', '" + yil + "-05-05 00:00:00.000', NULL, 'F00000000000072', 'SATIŞ FATURASI', 'B', 2000, 0, NULL)");
        // Only 90003 has onaylanmis 'S', and it is the order that the order analysis leaves out.
        sql("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, siparis_not, genel_toplam, "
            "onaylanmis) VALUES "
            "(90001, 'C1', 'C1', '" + yil + "-06-01 10:00:00.000', 'Acil gönderim rica olunur.', 1200, 'E'), "
            "(90002, 'C1', 'C1', '" + yil + "-06-03 11:00:00.000', NULL, 300, 'H'), "
            "(90003, 'C2', 'C2', '" + yil + "-06-10 09:00:00.000', NULL, 50, 'S')");
        sql("INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, netfiyat, kdv_orani) VALUES "
            "(90001, 1, 'C1', 'X-1', 2, 100, 20), (90001, 2, 'C1', 'X-2', 1, 1000, 20), "
            "(90002, 1, 'C1', 'X-3', 3, 100, 20), (90003, 1, 'C2', 'X-4', 1, 50, 20)");
        // Each column set is read through raporGridKolonlari under its grid name, grdPrim and
        // grdPrimTum.
        analizler = content::plasiyerAnalizleriniYerlestir(pencere, shell::raporGridKolonlari(QStringLiteral("grdPrim")),
                                                           shell::raporGridKolonlari(QStringLiteral("grdPrimTum")));
        // Clears the trace so that the inserts above and any statement sent while placing the
        // pages are not counted by the tests' trace checks.
        ctx.company->trace().clear();
    }

    void sql(const QString& text) { db::Query(*ctx.company, text).exec(); }
    // Counts how many traced statements equal the given text after normalizedSql on both sides,
    // ignoring case. It is used to prove that a fetch was not sent at all.
    int gonderilen(const QString& text) const
    {
        int n = 0;
        for (const db::TraceEntry& e : ctx.company->trace().entries())
            if (testsupport::normalizedSql(e.text).compare(testsupport::normalizedSql(text), Qt::CaseInsensitive) == 0)
                ++n;
        return n;
    }
    // Gives the page's salesman picker one item per code, with the code as both text and data, and
    // then leaves it with no current item so that each test decides whether a salesman is chosen.
    static QComboBox* secici(AnalizSayfasi* s, QStringList kodlar)
    {
        QComboBox* c = s->secici();
        for (const QString& k : kodlar) c->addItem(k, k);
        c->setCurrentIndex(-1);
        return c;
    }
    // Reads one field as text from every row, in row order, so that a whole column can be compared
    // with a QStringList.
    static QStringList sutun(const db::RowSet& r, const char* alan)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.text(i, QLatin1String(alan));
        return out;
    }

    testsupport::TestDatabase veritabani;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    // The fake window holds these four pages, which the analyses are placed on.
    testsupport::SayfaPenceresi pencere{ctx, {"tabArama", "tabPlasiyer", "tabSatisDestek", "tabStok"}};
    content::PlasiyerAnalizleri analizler;
};

TEST_F(PlasiyerAnaliz, EachTabSendsItsStatementWithTheSalesmanCodeOrNull)
{
    // Only the pages that have date pickers get the period. The brand analysis is driven by month
    // combos instead.
    const QDate basGunu(2026, 3, 1), bitGunu(2026, 3, 31);
    for (AnalizSayfasi* s : {analizler.siparisAnaliz, analizler.prim, analizler.aramaSorgulama}) {
        s->basTarihi()->setTarih(basGunu);
        s->bitTarihi()->setTarih(bitGunu);
    }
    // Dates go as the start of the day.
    const QVariant bas = QDateTime(basGunu, QTime(0, 0)), bit = QDateTime(bitGunu, QTime(0, 0));
    // Month combos are zero-based, so index 2 goes out as STARTMONTH 3 and index 4 as ENDMONTH 5,
    // as the table below expects.
    analizler.markaAnaliz->basAyi()->setCurrentIndex(2);
    analizler.markaAnaliz->bitAyi()->setCurrentIndex(4);
    struct Durum {
        AnalizSayfasi* sayfa;
        const char* sql;
        const char* plasiyerParametresi;
        std::vector<std::pair<const char*, QVariant>> digerleri;
    };
    // Each entry gives the statement text as it must appear after normalizedSql, the name under
    // which that tab sends the salesman code, and the other parameters with their exact values.
    const Durum durumlar[] = {
        {analizler.siparisAnaliz, "EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS", "PLASIYERKODU",
         {{"BASLANGIC", bas}, {"BITIS", bit}}},
        {analizler.prim, "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS", "PLASIYERKODU",
         {{"BASLAMA", bas}, {"BITIS", bit}}},
        {analizler.markaAnaliz, "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH", "PLASIYERKODU",
         {{"STARTMONTH", 3}, {"ENDMONTH", 5}}},
        {analizler.aramaSorgulama, "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH", "PLAKODU",
         {{"BASTARIH", bas}, {"BITTARIH", bit}}},
        {analizler.onlineMusteri, "EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY", "PLASIYERKODU",
         {{"COMPANY", "dovanel"}}},
    };
    // Two passes: the code P07, and then an empty code, which must go as a null parameter rather
    // than as an empty string.
    for (const QString& kod : {QStringLiteral("P07"), QString()}) {
        ctx.user->CariPlasiyerKodu = kod;
        for (const Durum& d : durumlar) {
            // Clearing before each click keeps the trace down to this tab's statements. The loop
            // below keeps the last matching entry.
            ctx.company->trace().clear();
            d.sayfa->dugme().click();
            std::vector<std::pair<const char*, QVariant>> beklenen(d.digerleri);
            beklenen.push_back({d.plasiyerParametresi, kod.isEmpty() ? QVariant() : QVariant(kod)});
            const db::TraceEntry* giden = nullptr;
            for (const db::TraceEntry& e : ctx.company->trace().entries())
                if (testsupport::normalizedSql(e.text) == QLatin1String(d.sql)) giden = &e;
            ASSERT_NE(giden, nullptr) << d.sql;
            // The count check makes sure that no parameter is sent beyond the expected ones, the
            // salesman code included.
            ASSERT_EQ(giden->params.size(), int(beklenen.size())) << d.sql;
            for (const auto& [ad, deger] : beklenen) {
                const int p = db::findParam(giden->params, QLatin1String(ad));
                ASSERT_GE(p, 0) << d.sql << " " << ad;
                const QVariant& v = giden->params[p].value;
                // When the expected value is null, only nullness is checked, so a null of any type
                // passes.
                if (deger.isNull())
                    EXPECT_TRUE(v.isNull()) << d.sql << " " << ad << " = " << v.toString().toStdString();
                else
                    EXPECT_EQ(v, deger) << d.sql << " " << ad;
            }
        }
    }
    // The search statement is sent without EXEC and still runs.
    ctx.user->CariPlasiyerKodu = QStringLiteral("P07");
    // Two search rows by C2. The first falls inside the chosen period and the second after its
    // end, so only the first must come back.
    sql("INSERT INTO TB_ARAMA (KULLID, KISIT1, SONUC, TARIH) VALUES ('C2', '[Hızlı Arama]->{buji} ', 4, "
        "'2026-03-05 10:00:00.000'), ('C2', '[Hızlı Arama]->{far} ', 0, '2026-04-05 10:00:00.000')");
    analizler.aramaSorgulama->dugme().click();
    EXPECT_EQ(sutun(analizler.aramaSorgulama->satirlar(), "KISIT1"), QStringList{"[Hızlı Arama]->{buji} "});
    // C2's name comes from its customer card, which puts it beside the search row.
    EXPECT_EQ(sutun(analizler.aramaSorgulama->satirlar(), "cari_isim"), QStringList{"İKİNCİ OTO"});
}

TEST_F(PlasiyerAnaliz, OrderAnalysisShowsTheLinesOfTheCurrentOrderAndNeverStaleOnes)
{
    AnalizSayfasi& s = *analizler.siparisAnaliz;
    // No dates are set on this page here, so both bounds go as null, as the wasSent check shows.
    s.dugme().click();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(),
                                     QStringLiteral("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS"),
                                     {{"PLASIYERKODU", "P07"}, {"BASLANGIC", QVariant()}, {"BITIS", QVariant()}}));
    // Deleted orders are not analysed; the newest first.
    EXPECT_EQ(sutun(s.satirlar(), "siparis_no"), (QStringList{"90002", "90001"}));
    // Both orders belong to C1, so each row carries C1's KOD1.
    EXPECT_EQ(sutun(s.satirlar(), "KOD1"), (QStringList{"EGE", "EGE"}));
    // With no row chosen yet, the detail level shows the lines of the first row, 90002, whose only
    // line is X-3.
    EXPECT_EQ(sutun(s.detaySatirlari(), "stok_kodu"), QStringList{"X-3"});
    // The shipping kind in words; the unknown product has no stock.
    const int sevk = s.grid().columnOf(QStringLiteral("SEVKTIPI"));
    EXPECT_EQ(s.grid().model()->index(0, sevk).data().toString(), "NORMAL SEVK");
    EXPECT_EQ(s.detaySatirlari().text(0, "STOK_DURUM"), "5YOK");
    // Choosing row 1 (order 90001) must replace the detail rows with that order's two lines.
    s.grid().selectRow(1);
    EXPECT_EQ(sutun(s.detaySatirlari(), "stok_kodu"), (QStringList{"X-1", "X-2"}));
    EXPECT_EQ(s.grid().model()->index(1, sevk).data().toString(), "ACİL SEVK");
    EXPECT_DOUBLE_EQ(s.detaySatirlari().toDouble(1, "kdvnettutar"), 1200);

    // A period without orders: both levels empty, the lines not even asked for.
    ctx.company->trace().clear();
    s.basTarihi()->setTarih(QDate(2001, 1, 1));
    s.bitTarihi()->setTarih(QDate(2001, 12, 31));
    s.dugme().click();
    // The summary, the lines of the current order and all lines must all be empty after a period
    // with no orders, so that nothing from the earlier fetch is left.
    EXPECT_EQ(s.satirlar().rowCount(), 0);
    EXPECT_EQ(s.detaySatirlari().rowCount(), 0);
    EXPECT_EQ(s.tumDetay().rowCount(), 0);
    EXPECT_EQ(gonderilen(QStringLiteral("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS")), 0);

    // The customers' brand analysis: a customer without purchases empties
    // the products of the previous fetch.
    AnalizSayfasi& marka = *analizler.markaSatis;
    // 120 is a customer of the demo data, as the assertion message below says.
    ctx.user->CariKodu = QStringLiteral("120");
    marka.dugme().click();
    ASSERT_GT(marka.satirlar().rowCount(), 0) << "the demo dealer bought this year";
    ASSERT_GT(marka.detaySatirlari().rowCount(), 0);
    for (int i = 0; i < marka.detaySatirlari().rowCount(); ++i)
        EXPECT_EQ(marka.detaySatirlari().text(i, "MARKA"), marka.satirlar().text(0, "marka"));
    // The months go as 1 and 12 because the month combos on this page were not changed.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(),
                                     QStringLiteral("EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH"),
                                     {{"CARIKOD", "120"}, {"STARTMONTH", 1}, {"ENDMONTH", 12}}));
    ctx.company->trace().clear();
    ctx.user->CariKodu = QStringLiteral("C2");
    // C2 has no orders, so the product statement must not be sent and both levels must end up
    // empty.
    marka.dugme().click();
    EXPECT_EQ(marka.satirlar().rowCount(), 0);
    EXPECT_EQ(marka.detaySatirlari().rowCount(), 0);
    EXPECT_EQ(gonderilen(QStringLiteral("EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH")), 0);
}

TEST_F(PlasiyerAnaliz, FetchesWithoutAChosenSalesmanOrBeforeLoginDoNothing)
{
    AnalizSayfasi& tum = *analizler.tumPrim;
    AnalizSayfasi& marka = *analizler.stdMarkaAnaliz;
    // Each picker is left unchosen by secici, and the object names tie these pickers to the ones
    // the main window test looks up.
    QComboBox* primSecici = secici(&tum, {"P07", "P01"});
    QComboBox* markaSecici = secici(&marka, {"P07"});
    EXPECT_EQ(primSecici->objectName(), "cmbPrimPlasiyer");
    EXPECT_EQ(markaSecici->objectName(), "cmbAnalizPlasiyer");

    // With no salesman chosen, neither click may send anything at all.
    tum.dugme().click();
    marka.dugme().click();
    EXPECT_TRUE(ctx.company->trace().entries().isEmpty());

    // Before the login neither premium fetch runs, chosen salesman or not.
    primSecici->setCurrentIndex(0);
    ctx.GirisYapildi = false;
    tum.dugme().click();
    analizler.prim->dugme().click();
    EXPECT_TRUE(ctx.company->trace().entries().isEmpty());

    ctx.GirisYapildi = true;
    // Once logged in, the chosen picker code goes as PLASIYERKODU and the unset dates go as null.
    tum.dugme().click();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(),
                                     QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS"),
                                     {{"PLASIYERKODU", "P07"}, {"BASLAMA", QVariant()}, {"BITIS", QVariant()}}));
    // The brand picker is chosen only now, and its fetch goes out with the default month range of
    // 1 to 12.
    markaSecici->setCurrentIndex(0);
    marka.dugme().click();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(),
                                     QStringLiteral("EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH"),
                                     {{"PLASIYERKODU", "P07"}, {"STARTMONTH", 1}, {"ENDMONTH", 12}}));
}

TEST_F(PlasiyerAnaliz, PremiumsAndWhichRowsOpenTheirInvoice)
{
    AnalizSayfasi& prim = *analizler.prim;
    prim.dugme().click();
    const db::RowSet& r = prim.satirlar();
    // The transfer earns nothing; C2's invoice counts by its customer's salesman.
    EXPECT_EQ(sutun(r, "TIPI"), (QStringList{"Satis Prim", "Iade Prim", "Tahsilat Prim", "Satis Prim"}));
    EXPECT_EQ(sutun(r, "HAREKET_TURU"), (QStringList{"B", "C", "D", "B"}));
    // Worked rates: 100 of 10000 and −5 of −500 are 1%, 20 of the 4000 collection is 0.5%, and 20
    // of C2's 2000 invoice is 1%.
    const double primler[] = {100, -5, 20, 20}, tutarlar[] = {10000, -500, 4000, 2000};
    ASSERT_EQ(r.rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(r.toDouble(i, "PRIM"), primler[i]) << i;
        EXPECT_DOUBLE_EQ(r.toDouble(i, "TUTAR"), tutarlar[i]) << i;
    }
    EXPECT_EQ(r.text(0, "CARI_ISIM"), "BİRİNCİ OTO");

    // Which rows open the invoice window, and with what.
    struct Acilan {
        QString no, cari;
        QDate tarih;
    };
    std::vector<Acilan> acilanlar;
    // A double click on a row; answers the invoice window when it should open.
    const auto cift = [&](AnalizSayfasi& s, int satir, bool acilmali) {
        const int once = dialogs.executed().size();
        if (acilmali)
            dialogs.answerExec([&](QDialog& d) {
                // Records the invoice number, customer code and date the window was opened with,
                // so the tests can compare them with the activated row.
                auto* f = qobject_cast<finance::TFrmFaturaDetay*>(&d);
                EXPECT_NE(f, nullptr);
                if (f) acilanlar.push_back({f->FaturaNo, f->CariKodu, f->fTarih});
                return int(QDialog::Accepted);
            });
        // Activation is driven by the grid's rowActivated signal, which is what a double click
        // emits.
        emit s.grid().rowActivated(satir, QString());
        EXPECT_EQ(dialogs.executed().size() - once, acilmali ? 1 : 0) << s.objectName().toStdString() << " " << satir;
    };
    // Salesman tab: "Satis Prim" only.
    cift(prim, 0, true);
    cift(prim, 1, false);
    cift(prim, 2, false);
    ASSERT_EQ(acilanlar.size(), 1u);
    EXPECT_EQ(acilanlar[0].no, "F00000000000071");
    EXPECT_EQ(acilanlar[0].cari, "C1");
    // The date is the TARIH of the invoice movement, with no time part.
    EXPECT_EQ(acilanlar[0].tarih, QDate(QDate::currentDate().year(), 3, 2));

    // Sales-support tab: movements "B" and "C".
    AnalizSayfasi& tum = *analizler.tumPrim;
    // The sales-support tab fetches only with a chosen salesman, so P07 is chosen before the
    // click.
    secici(&tum, {"P07"})->setCurrentIndex(0);
    tum.dugme().click();
    ASSERT_EQ(tum.satirlar().rowCount(), 4);
    cift(tum, 0, true);
    // Unlike the salesman tab, here the return row (C) also opens its document. This is the third
    // window opened in the test, carrying the return's number.
    cift(tum, 1, true);
    cift(tum, 2, false);
    ASSERT_EQ(acilanlar.size(), 3u);
    EXPECT_EQ(acilanlar[2].no, "I00000000000002");
}

TEST_F(PlasiyerAnaliz, EachExportWritesItsOwnGridAndTheOrderAnalysisTheFocusedLevel)
{
    QTemporaryDir klasor;
    // Queues the save-file answer with a path in the temporary folder and then triggers the page's
    // own export action, which is found in its menu by the tanim().menuOgesi name.
    const auto aktar = [&](AnalizSayfasi& s, const QString& ad) {
        const QString dosya = klasor.filePath(ad);
        dialogs.answerSaveFile(dosya);
        s.menu().findChild<QAction*>(s.tanim().menuOgesi)->trigger();
        return dosya;
    };
    // Customer 120 gives the customer brand tabs rows to export. The two pickers are chosen so
    // that their tabs fetch at all.
    ctx.user->CariKodu = QStringLiteral("120");
    secici(analizler.tumPrim, {"P07"})->setCurrentIndex(0);
    secici(analizler.stdMarkaAnaliz, {"P01"})->setCurrentIndex(0);
    struct Durum {
        AnalizSayfasi* sayfa;
        const char* menu;
        const char* a1;
        const char* b1;
    };
    const Durum durumlar[] = {
        {analizler.prim, "mmPrimExcel", "Tipi", "Belge No"},
        {analizler.tumPrim, "mmPrimExcelSD", "Tipi", "Belge No"},
        {analizler.markaAnaliz, "mmPlsMarkaAnaliz", "MARKA", "SATIŞ TUTARI"},
        {analizler.stdMarkaAnaliz, "mmStdMarkaAnaliz", "MARKA", "SATIŞ TUTARI"},
        {analizler.markaAlis, "mmMarkaAlis", "MARKA", "ALIŞ TUTARI"},
        {analizler.markaSatis, "mmMarkaSatis", "MARKA", "SATIŞ TUTARI"},
        {analizler.aramaSorgulama, "mmAramaSorgulama", "Cari Kodu", "Cari İsim"},
        {analizler.onlineMusteri, "mmOnlineMusteri", "Cari Kodu", "Cari Adı"},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(d.sayfa->tanim().menuOgesi, QLatin1String(d.menu));
        d.sayfa->dugme().click();
        // Each page is fetched first, so the export holds that fetch's rows. The first sheet is
        // read back cell by cell.
        const auto hucreler = xlsxtest::firstSheetCells(aktar(*d.sayfa, QLatin1String(d.menu) + ".xlsx"));
        EXPECT_EQ(hucreler.value("A1").value, QString::fromUtf8(d.a1)) << d.menu;
        EXPECT_EQ(hucreler.value("B1").value, QString::fromUtf8(d.b1)) << d.menu;
        // One line per row under the header.
        EXPECT_TRUE(hucreler.contains(QStringLiteral("A%1").arg(d.sayfa->satirlar().rowCount() + 1))) << d.menu;
        EXPECT_FALSE(hucreler.contains(QStringLiteral("A%1").arg(d.sayfa->satirlar().rowCount() + 2))) << d.menu;
    }

    // The order analysis: every field of the level with the focus; a name
    // ending in .xls is written as a workbook.
    AnalizSayfasi& s = *analizler.siparisAnaliz;
    s.dugme().click();
    // The path is given with .xls, but the file is read back with an x appended, so the workbook
    // is written under the .xlsx name.
    const QString siparisler = aktar(s, QStringLiteral("siparis.xls"));
    EXPECT_EQ(dialogs.filePrompts().back().filter, "Excel  (*.xls)");
    auto hucreler = xlsxtest::firstSheetCells(siparisler + "x");
    EXPECT_EQ(hucreler.value("A1").value, "KOD1");
    EXPECT_EQ(hucreler.value("B1").value, "siparis_no");
    // Row 2 is the first order of the summary, 90002, which is the newest.
    EXPECT_EQ(hucreler.value("B2").value, "90002");
    EXPECT_TRUE(hucreler.contains("R1")) << "every field, the note flag too";

    // Sending FocusIn to the detail grid makes the next export write the line level instead of the
    // order level.
    QFocusEvent odak(QEvent::FocusIn);
    QApplication::sendEvent(s.detay(), &odak);
    hucreler = xlsxtest::firstSheetCells(aktar(s, QStringLiteral("satirlar.xlsx")));
    EXPECT_EQ(hucreler.value("A1").value, "siparis_no");
    EXPECT_EQ(hucreler.value("B1").value, "stok_kodu");
    EXPECT_EQ(hucreler.value("B2").value, "X-3");
    // 90002 is still the current order and has one line, so only the header and one data row are
    // written.
    EXPECT_FALSE(hucreler.contains("A3")) << "the lines of the current order";
}

TEST_F(PlasiyerAnaliz, RepresentativeBoxShowsTheSalesmansCardAndChatsWithHisPhone)
{
    struct Durum {
        const char* tel;
        const char* adres;
    } durumlar[] = {
        {"0532 111 22 33", "https://wa.me/905321112233"},
        {"(0532) 111-22-33", "https://wa.me/905321112233"},
        {"", ""},
    };
    // Worked from the table: spaces, parentheses and dashes are dropped and the leading 0 becomes
    // 90. An empty number gives an empty address.
    for (const Durum& d : durumlar)
        EXPECT_EQ(content::sohbetAdresi(QString::fromUtf8(d.tel)).toString(), QString::fromUtf8(d.adres)) << d.tel;

    sql("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES "
        "('P07', 'AHMET KAYA', '0532 111 22 33', 'ahmet.kaya@example.com')");
    // The card is looked up by the user's salesman code, P07. The three labels below show its
    // name, mobile phone and e-mail.
    content::TemsilciGoster(pencere);
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"),
                                     {{"KOD", "P07"}}));
    content::TemsilciKutusu* kutu = content::temsilciKutusu(pencere);
    EXPECT_FALSE(kutu->isHidden());
    EXPECT_EQ(kutu->findChild<QLabel*>("lblTemsilciAciklama")->text(), "AHMET KAYA");
    EXPECT_EQ(kutu->findChild<QLabel*>("lblTemsilciCepTel")->text(), "0532 111 22 33");
    EXPECT_EQ(kutu->findChild<QLabel*>("lblTemsilciEmail")->text(), "ahmet.kaya@example.com");
    QList<QUrl> acilan;
    // Replaces the opener so that the click records the address instead of opening it.
    kutu->adresAc = [&](const QUrl& u) { acilan << u; };
    kutu->findChild<QToolButton*>("imgWhatsapp")->click();
    EXPECT_EQ(acilan, QList<QUrl>{QUrl("https://wa.me/905321112233")});

    // A salesman without a card (or a user without a salesman): no box.
    for (const QString& kod : {QStringLiteral("P08"), QString()}) {
        // P08 has no card and an empty code has no salesman, and either way the box must be
        // hidden.
        ctx.user->CariPlasiyerKodu = kod;
        content::TemsilciGoster(pencere);
        EXPECT_TRUE(kutu->isHidden()) << kod.toStdString();
    }
    // Repeated calls reuse a single box in the window rather than adding new ones.
    EXPECT_EQ(pencere.pencere.findChildren<content::TemsilciKutusu*>().size(), 1);

    // "Müşteri Bilgileri": the customer worked for.
    ctx.user->Cariisim = QStringLiteral("BİRİNCİ OTO");
    ctx.user->CariAdres = QStringLiteral("ATATÜRK CAD. NO:5");
    ctx.user->CariIl = QStringLiteral("İZMİR");
    ctx.user->CariIlce = QStringLiteral("BORNOVA");
    ctx.user->CariTel = QStringLiteral("0232 111 11 11");
    content::TfrmMusteriBilgi bilgi(ctx);
    EXPECT_EQ(bilgi.windowTitle(), "Müşteri Bilgileri");
    EXPECT_EQ(bilgi.findChild<QLineEdit*>("edtMusteriUnvani")->text(), "BİRİNCİ OTO");
    EXPECT_EQ(bilgi.findChild<QLineEdit*>("edtMusteriAdresi")->text(), "ATATÜRK CAD. NO:5");
    // The province and district are joined with " / " in one field.
    EXPECT_EQ(bilgi.findChild<QLineEdit*>("edtIlIlce")->text(), "İZMİR / BORNOVA");
    EXPECT_EQ(bilgi.findChild<QLineEdit*>("edtTelefon")->text(), "0232 111 11 11");
    EXPECT_TRUE(bilgi.findChild<QLineEdit*>("edtTelefon")->isReadOnly());
}

// ------------------------------------------------------------ through the main window

class PlasiyerAnalizAkisi : public DataFixture {};

TEST_F(PlasiyerAnalizAkisi, SalesmanFetchesHisPremiumsAndOpensTheInvoiceOfASalesPremium)
{
    workstation("Plasiyer", 1);
    // The scripted answers are used in the order the dialogs open: first the login as P01, then
    // the choice of the first customer.
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("P01"), QStringLiteral("1234")); });
    dialogs.answerExec([](QDialog& d) { return firstCustomer(d); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    // Finds the analysis pages as the real main window placed them. A null premium page fails the
    // test here.
    const content::PlasiyerAnalizleri a = content::plasiyerAnalizleri(w);
    ASSERT_NE(a.prim, nullptr);

    // The salesman page opens on the order analysis; the premium period is
    // this year, the order analysis today; the pickers start unchosen.
    auto* pgc = w.page(QStringLiteral("tabPlasiyer"))->findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    EXPECT_EQ(pgc->currentWidget()->objectName(), "tabPlsSiparisAnaliz");
    EXPECT_EQ(pgc->tabText(pgc->currentIndex()), "Plasiyer Sipariş Analiz");
    const int yil = QDate::currentDate().year();
    // The premium period runs from the first to the last day of the current year, while the order
    // analysis starts today.
    EXPECT_EQ(a.prim->basTarihi()->tarih(), QDate(yil, 1, 1));
    EXPECT_EQ(a.prim->bitTarihi()->tarih(), QDate(yil, 12, 31));
    EXPECT_EQ(a.siparisAnaliz->basTarihi()->tarih(), QDate::currentDate());
    auto* primSecici = w.findChild<QComboBox*>(QStringLiteral("cmbPrimPlasiyer"));
    ASSERT_NE(primSecici, nullptr);
    // Unlike the fixture's pickers, the real premium picker is filled but starts with no current
    // item.
    EXPECT_GT(primSecici->count(), 0);
    EXPECT_EQ(primSecici->currentIndex(), -1);

    a.prim->dugme().click();
    const db::RowSet& r = a.prim->satirlar();
    int satis = -1;
    // Looks for the first "Satis Prim" row, since only that kind opens an invoice from this tab.
    for (int i = 0; i < r.rowCount() && satis < 0; ++i)
        if (r.text(i, "TIPI") == u"Satis Prim") satis = i;
    ASSERT_GE(satis, 0);
    // Every premium row must belong to P01, the logged-in salesman.
    for (int i = 0; i < r.rowCount(); ++i) EXPECT_EQ(r.text(i, "PLASIYER_KODU"), "P01");

    QString fatura;
    int satirSayisi = -1;
    dialogs.answerExec([&](QDialog& d) {
        auto* f = qobject_cast<finance::TFrmFaturaDetay*>(&d);
        // Any other dialog is rejected, and fatura stays empty so the comparison below fails.
        if (!f) return int(QDialog::Rejected);
        // The number is taken only when the window has a non-empty title, so the check below also
        // proves the window was filled.
        fatura = f->baslik().isEmpty() ? QString() : f->FaturaNo;
        satirSayisi = f->satirlar().rowCount();
        return int(QDialog::Accepted);
    });
    emit a.prim->grid().rowActivated(satis, QString());
    // The window must open with the activated row's BELGE_NO and show at least one invoice line.
    EXPECT_EQ(fatura, r.text(satis, "BELGE_NO"));
    EXPECT_GT(satirSayisi, 0);
}

}  // namespace
