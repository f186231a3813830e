/*
 * Exercises the catalogue search page against a fresh demo database, driving it through its named
 * child widgets much as a user would. The fixture fills an application context with settings, a
 * demo dealer and an emptied search log. It builds the page lazily on first use, so a test can
 * first change the user or the procedure folder. Tests then click, type or call page methods and
 * check four things: the SQL trace of the company connection, the scripted dialogs' message
 * record, the result grid and rows read back from the database. The trace helpers match statements
 * after normalization and ignoring case, either whole or inside a batch.
 */
#include "catalogue/AramaSayfasi.h"

#include "data/ProgramUser.h"
#include "data/TerminalYetkileri.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/LayoutStore.h"
#include "shell/Properties.h"
#include "frame/TfrmListeMain.h"

#include "support/BadInput.h"
#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/AramaProseduru.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using catalogue::AramaSayfasi;

namespace {

// Exact statement of the list procedure with its fourteen named parameters, which the trace
// helpers compare against. The space after ap_Liste lets the catalogue-view test swap in
// ap_ListeNew by plain text replacement without touching anything else.
const QString kListe = QStringLiteral(
    "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
    ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");

// The page on a fresh demo database, logged in as the demo dealer 120.
class AramaSayfasiTest : public ::testing::Test {
protected:
    // Runs for each test before any page exists, so everything set here is what the page sees when
    // sayfa() first builds it.
    void SetUp() override
    {
        // The settings file lives in the fixture's own temporary folder, so every test starts from
        // a settings file of its own.
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        shell::TProperties& p = *ctx.properties;
        // Three warehouses with their captions; the warehouse test varies the count and expects
        // the stok_bakiye1 header to read the second caption.
        p.StokDurum = 3;
        p.StokDurumCaption = QStringLiteral("MERKEZ");
        p.StokDurumCaption1 = QStringLiteral("ANKARA");
        p.StokDurumCaption2 = QStringLiteral("İZMİR");
        ctx.user = std::make_unique<data::TProgramUser>();
        // Dealer 120 is the CARIKOD of every dealer search and the KULLID of its log rows; the log
        // test expects TERMINALNO 2 for this user.
        bayi(QStringLiteral("120"));
        // Every log row is expected to carry this value as LOGINID.
        ctx.fBaglantiID = 4711;
        // The search log starts empty: the demo's logged searches are not
        // what these tests look at.
        db::Query(*db.company(), QStringLiteral("DELETE FROM TB_ARAMA")).exec();
    }

    // Refills the same user object in place; for the profile to follow, it must be called before
    // the page applies its column profile.
    void bayi(const QString& code) { testsupport::demoBayi(*ctx.user, code, 2); }

    // After this the user is a salesman who searches on behalf of customer 120: CARIKOD stays 120,
    // ISPLASIYER turns true, and the log records the salesman's own code P01 and terminal 1.
    void plasiyer()
    {
        testsupport::demoPlasiyer(*ctx.user);
        ctx.user->CariKodu = QStringLiteral("120");
    }

    // Extra procedures (tests that need results of a known shape) must be
    // given before the first use of the page.
    void procedureFolder(const QString& folder) { m_procedures = QStringList{folder}; }

    // Builds the page only once; the company connection is opened here with the extra procedure
    // folders, which is why procedureFolder has to come first. The active-minutes source is pinned
    // to 75, so AKTIFSURE is predictable. Filters are loaded before the profile is applied, the
    // same order the main-window test uses. Right after this first call the trace holds the filter
    // procedure calls.
    AramaSayfasi& sayfa()
    {
        if (!m_page) {
            ctx.company = db.company(m_procedures);
            m_page = std::make_unique<AramaSayfasi>(ctx);
            m_page->resize(1500, 800);
            m_page->AktifDakika = [] { return 75; };
            m_page->FiltreleriYukle();
            m_page->KolonProfiliUygula();
        }
        return *m_page;
    }

    // Finds a page child by object name. A missing child is reported with its name as a non-fatal
    // failure, so the test goes on.
    template <typename T>
    T* child(const char* name)
    {
        T* found = sayfa().findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A null text, the default, leaves the quick box as it is, while an empty non-null text clears
    // it. The trace is cleared before the click, so afterwards it holds only the calls of this
    // search.
    void ara(const QString& text = QString())
    {
        if (!text.isNull())
            child<QLineEdit>("edtHizliArama")->setText(text);
        ctx.company->trace().clear();
        child<QPushButton>("btnBul")->click();
    }

    const db::Trace& trace() { return ctx.company->trace(); }
    // Counts traced calls whose whole text equals the statement, so a statement sent inside a
    // batch is not counted. For example, the information test expects sent 1 but holding 2 once a
    // row move adds a lone read to the earlier batched one.
    int sent(const QString& text)
    {
        int n = 0;
        for (const db::TraceEntry& e : trace().entries())
            if (testsupport::normalizedSql(e.text).compare(testsupport::normalizedSql(text), Qt::CaseInsensitive) == 0)
                ++n;
        return n;
    }
    // Traced calls whose text holds this statement (alone or in a batch).
    int holding(const QString& text)
    {
        int n = 0;
        for (const db::TraceEntry& e : trace().entries())
            if (testsupport::normalizedSql(e.text).contains(testsupport::normalizedSql(text), Qt::CaseInsensitive))
                ++n;
        return n;
    }
    // The value a parameter had in the last call holding this statement.
    QVariant boundText(const QString& text, const QString& param)
    {
        QVariant v;
        for (const db::TraceEntry& e : trace().entries())
            if (testsupport::normalizedSql(e.text).contains(testsupport::normalizedSql(text), Qt::CaseInsensitive))
                for (const db::Param& p : e.params)
                    if (p.name.compare(param, Qt::CaseInsensitive) == 0) v = p.value;
        return v;
    }
    db::RowSet q(const QString& sql) { return db::Query(*ctx.company, sql).open(); }
    grid::DataGrid& grdArama() { return *child<grid::DataGrid>("grdArama"); }

    // Declaration order matters: dialogs comes before ctx, which is built on it. m_page is
    // declared last, so it is destroyed first, while the context and database it uses still exist.
    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QTemporaryDir m_dir;
    QStringList m_procedures;
    std::unique_ptr<AramaSayfasi> m_page;
};

// ---------------------------------------------------------------- panel and lists

TEST_F(AramaSayfasiTest, DefaultArrangementShowsTheQuickBoxBrandGroupAndButtons)
{
    // The visibility checks below only hold for a shown widget.
    sayfa().show();
    for (const char* name : {"edtHizliArama", "btnBul", "btnGorunum", "cmbMarka", "cmbAna", "chkKmp", "chkYeni",
                             "chkLDYedek", "btnOncekiAramalar", "btnTemizle", "btnFirsatUrunleri", "grdArama"})
        EXPECT_TRUE(child<QWidget>(name)->isVisible()) << name;
    for (const char* name : {"cmbAracMarka", "cmbModel", "cmbDurum", "cmbAlt1", "cmbAlt2", "lblAracMarka",
                             "lblModel", "lblDurum", "lblAlt1", "edtGrupKodu", "edtOrjinalKodu", "edtMuadil",
                             "edtTamamlayici"})
        EXPECT_FALSE(child<QWidget>(name)->isVisible()) << name;
    EXPECT_EQ(child<QLabel>("lblMarka")->text(), QStringLiteral("Marka"));
    EXPECT_EQ(child<QLabel>("lblYeni")->text(), QStringLiteral("Var"));
    EXPECT_EQ(child<QPushButton>("btnOncekiAramalar")->toolTip(), QStringLiteral("Önceki Aramalar"));
    EXPECT_EQ(child<QPushButton>("btnGorunum")->text(), QStringLiteral("Katalog Görünüm"));

    // Typing goes upper case by the Turkish rules.
    auto* box = child<QLineEdit>("edtHizliArama");
    // Plain keys go in through QTest. The dotless ı has no key code, so it is sent as a key press
    // carrying only its text. Under Turkish casing i becomes İ and ı becomes I, which gives
    // "FİLTRE I".
    QTest::keyClicks(box, QStringLiteral("filtre "));
    QKeyEvent dotless(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ı"));
    QApplication::sendEvent(box, &dotless);
    EXPECT_EQ(box->text(), QStringLiteral("FİLTRE I"));
}

// The first sayfa() call loads the filters, so the trace already holds their procedure calls;
// their positions show the load order brand, vehicle make, main group.
TEST_F(AramaSayfasiTest, FilterListsComeFromTheProceduresInOrder)
{
    sayfa();
    const int marka = testsupport::findTraced(trace(), QStringLiteral("EXEC ap_Marka"));
    const int arac = testsupport::findTraced(trace(), QStringLiteral("EXEC ap_AracMarka"));
    const int ana = testsupport::findTraced(trace(), QStringLiteral("EXEC ap_AnaKategori"));
    ASSERT_GE(marka, 0);
    EXPECT_LT(marka, arac);
    EXPECT_LT(arac, ana);

    const db::RowSet brands = q(QStringLiteral("EXEC ap_Marka"));
    auto* cmbMarka = child<QComboBox>("cmbMarka");
    // The list gets one extra item, a leading blank, hence the +1.
    ASSERT_EQ(cmbMarka->count(), brands.rowCount() + 1);
    EXPECT_EQ(cmbMarka->itemText(0), QString());
    EXPECT_EQ(cmbMarka->itemText(1), brands.text(0, QStringLiteral("MARKA")));

    const db::RowSet groups = q(QStringLiteral("EXEC ap_AnaKategori"));
    auto* cmbAna = child<QComboBox>("cmbAna");
    ASSERT_EQ(cmbAna->count(), groups.rowCount() + 1);
    // The blank main-group item carries a single space as its data, not an empty string.
    EXPECT_EQ(cmbAna->itemData(0).toString(), QStringLiteral(" "));
    EXPECT_EQ(cmbAna->itemData(1).toString(), groups.value(0, 0).toString());
    EXPECT_EQ(cmbAna->itemText(1), groups.value(0, 1).toString());

    // Choosing a main group loads its sub-groups by prefix.
    ctx.company->trace().clear();
    cmbAna->setCurrentIndex(1);
    // Sub-groups are asked for with the main group's code plus '%', for example code 01 is sent as
    // "01%".
    EXPECT_TRUE(testsupport::wasSent(trace(), QStringLiteral("EXEC ap_AltKategori :KOD"),
                                     {{"KOD", groups.value(0, 0).toString() + QLatin1Char('%')}}));

    // Choosing a vehicle make loads its models; an empty make empties them.
    auto* make = child<QComboBox>("cmbAracMarka");
    ASSERT_GT(make->count(), 1);
    make->setCurrentIndex(1);
    EXPECT_TRUE(testsupport::wasSent(trace(), QStringLiteral("EXEC ap_AracModel :MARKA"), {{"MARKA", make->itemText(1)}}));
    EXPECT_GT(child<QComboBox>("cmbModel")->count(), 0);
    // Index 0 is the blank make, which leaves the model list with no items.
    make->setCurrentIndex(0);
    EXPECT_EQ(child<QComboBox>("cmbModel")->count(), 0);
}

// ---------------------------------------------------------------- the request

TEST_F(AramaSayfasiTest, QuickSearchSendsTheFourteenParameters)
{
    // With only quick text, the other text parameters go as null strings, the three flags as
    // false, and CARIKOD as the dealer's code.
    ara(QStringLiteral("FREN"));
    EXPECT_TRUE(testsupport::wasSent(trace(), kListe,
                                     {{"METIN", QStringLiteral("FREN")},
                                      {"MARKA", QString()},
                                      {"CARIKOD", QStringLiteral("120")},
                                      {"ANAGRUP", QString()},
                                      {"ALTGRUP1", QString()},
                                      {"ALTGRUP2", QString()},
                                      {"ARACMARKA", QString()},
                                      {"ARACMODEL", QString()},
                                      {"MUADIL", QString()},
                                      {"TAMAMLAYICI", QString()},
                                      {"STOKDURUM", QString()},
                                      {"KMP", false},
                                      {"YENI", false},
                                      {"ISPLASIYER", false}}));
    // The search found rows and raised no message.
    EXPECT_GT(grdArama().model()->rowCount(), 0);
    EXPECT_TRUE(dialogs.messages().empty());
}

// One parameter per case: what the panel had, what the procedure received.
struct IstekCase {
    const char* what;
    std::function<void(AramaSayfasi&)> set;
    const char* param;
    QVariant value;
};

TEST_F(AramaSayfasiTest, ListItemsAndHiddenControlsMapOntoTheParameters)
{
    sayfa();
    // Item data is the group code; the procedure gets it with a trailing '%'.
    const QString anaValue = child<QComboBox>("cmbAna")->itemData(2).toString();
    const QString brand = child<QComboBox>("cmbMarka")->itemText(1);
    const std::vector<IstekCase> cases = {
        {"blank main group", [](AramaSayfasi& s) {
             s.findChild<QLineEdit*>("edtHizliArama")->setText("FREN");
             s.findChild<QComboBox*>("cmbAna")->setCurrentIndex(0);
         }, "ANAGRUP", QString()},
        {"main group", [](AramaSayfasi& s) { s.findChild<QComboBox*>("cmbAna")->setCurrentIndex(2); },
         "ANAGRUP", anaValue + QLatin1Char('%')},
        {"brand", [brand](AramaSayfasi& s) { s.findChild<QComboBox*>("cmbMarka")->setEditText(brand); },
         "MARKA", brand},
        {"blank stock state alone", [](AramaSayfasi& s) { s.findChild<QComboBox*>("cmbDurum")->setCurrentIndex(0); },
         "STOKDURUM", QStringLiteral(" ")},
        {"stock state", [](AramaSayfasi& s) { s.findChild<QComboBox*>("cmbDurum")->setCurrentIndex(3); },
         "STOKDURUM", QStringLiteral("S3")},
        {"Dip", [](AramaSayfasi& s) { s.findChild<QCheckBox*>("chkLDYedek")->setChecked(true); },
         "ALTGRUP1", QStringLiteral("E")},
        {"campaign", [](AramaSayfasi& s) { s.findChild<QCheckBox*>("chkKmp")->setChecked(true); }, "KMP", true},
        {"new", [](AramaSayfasi& s) { s.findChild<QCheckBox*>("chkYeni")->setChecked(true); }, "YENI", true},
        {"group code", [](AramaSayfasi& s) { s.findChild<QLineEdit*>("edtGrupKodu")->setText("E"); },
         "ALTGRUP2", QStringLiteral("E")},
        {"complementary list", [](AramaSayfasi& s) { s.findChild<QLineEdit*>("edtTamamlayici")->setText(" ('X1')"); },
         "TAMAMLAYICI", QStringLiteral(" ('X1')")},
        {"equivalence id", [](AramaSayfasi& s) { s.findChild<QLineEdit*>("edtMuadil")->setText("12"); },
         "MUADIL", QStringLiteral("12")},
    };
    // The page is cleared before each case, so only the case's own control differs from the empty
    // panel. Any message left over may be anything except the no-criterion one.
    for (const IstekCase& c : cases) {
        child<QPushButton>("btnTemizle")->click();
        c.set(sayfa());
        ara();
        const int i = testsupport::findTraced(trace(), kListe);
        ASSERT_GE(i, 0) << c.what;
        const db::Params& params = trace().entries()[i].params;
        EXPECT_EQ(params[db::findParam(params, QLatin1String(c.param))].value, c.value) << c.what;
        EXPECT_TRUE(dialogs.messages().empty() || !dialogs.messages().back().text.startsWith("En az")) << c.what;
    }
}

// The button clears the panel first, so the quick text FREN is not sent. It then searches with
// ALTGRUP2 set to "E" and empties the group-code box again afterwards.
TEST_F(AramaSayfasiTest, OpportunityButtonSearchesWithTheGroupFlagAndClearsIt)
{
    sayfa();
    child<QLineEdit>("edtHizliArama")->setText(QStringLiteral("FREN"));
    ctx.company->trace().clear();
    child<QPushButton>("btnFirsatUrunleri")->click();
    // Cleared first: no quick text, only the flag.
    EXPECT_TRUE(testsupport::wasSent(trace(), kListe,
                                     {{"METIN", QString()}, {"MARKA", QString()}, {"CARIKOD", QStringLiteral("120")},
                                      {"ANAGRUP", QString()}, {"ALTGRUP1", QString()},
                                      {"ALTGRUP2", QStringLiteral("E")}, {"ARACMARKA", QString()},
                                      {"ARACMODEL", QString()}, {"MUADIL", QString()}, {"TAMAMLAYICI", QString()},
                                      {"STOKDURUM", QString()}, {"KMP", false}, {"YENI", false},
                                      {"ISPLASIYER", false}}));
    EXPECT_EQ(child<QLineEdit>("edtGrupKodu")->text(), QString());
}

// Salesman mode: the chosen customer's code goes as CARIKOD, along with the salesman flag.
TEST_F(AramaSayfasiTest, SalesmanSearchesForTheChosenCustomer)
{
    plasiyer();
    ara(QStringLiteral("FREN"));
    const int i = testsupport::findTraced(trace(), kListe);
    ASSERT_GE(i, 0);
    const db::Params& params = trace().entries()[i].params;
    EXPECT_EQ(params[db::findParam(params, "CARIKOD")].value, QStringLiteral("120"));
    EXPECT_EQ(params[db::findParam(params, "ISPLASIYER")].value, true);
}

// ---------------------------------------------------------------- checks and messages

TEST_F(AramaSayfasiTest, NoCriterionShowsTheMessageAndKeepsTheResult)
{
    // A first search fills the grid, so we can see that a refused search keeps the old result.
    ara(QStringLiteral("FREN"));
    const int rows = grdArama().model()->rowCount();
    ASSERT_GT(rows, 0);

    child<QLineEdit>("edtHizliArama")->clear();
    // The empty quick box leaves no criterion. The page shows one attention message, sends no
    // list, keeps the old rows and enables the find button again.
    ara();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("En az bir kriter seçmelisiniz..."));
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
    EXPECT_EQ(sent(kListe), 0);
    EXPECT_EQ(grdArama().model()->rowCount(), rows);
    EXPECT_TRUE(child<QPushButton>("btnBul")->isEnabled());
}

// Nothing found with a brand, the campaign flag and quick text: the message names all three. Its
// exact spacing, with doubled blanks and a trailing space, is part of the check.
TEST_F(AramaSayfasiTest, NothingFoundNamesTheBrandCampaignAndText)
{
    sayfa();
    const QString brand = child<QComboBox>("cmbMarka")->itemText(1);
    child<QComboBox>("cmbMarka")->setEditText(brand);
    child<QCheckBox>("chkKmp")->setChecked(true);
    ara(QStringLiteral("ZZQXW"));
    EXPECT_EQ(grdArama().model()->rowCount(), 0);
    ASSERT_EQ(dialogs.messageTexts(),
              QStringList{brand + QStringLiteral(" Markalı  Kampanyalı  ZZQXW aramalı  ürün bulunamadı.. ")});
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
}

// The not-found message is tied to the brand, campaign and text criteria; other criteria search
// silently.
TEST_F(AramaSayfasiTest, NothingFoundByOtherCriteriaSaysNothing)
{
    // A main group and an equivalence group that does not exist: the search
    // runs, finds nothing and stays silent.
    sayfa();
    child<QComboBox>("cmbAna")->setCurrentIndex(1);
    child<QLineEdit>("edtMuadil")->setText(QStringLiteral("999999"));
    ara();
    EXPECT_EQ(sent(kListe), 1);
    EXPECT_EQ(grdArama().model()->rowCount(), 0);
    EXPECT_TRUE(dialogs.messages().empty());
}

// The permission is checked before the list is sent and before anything is logged. TB_ARAMA,
// emptied in SetUp, stays empty.
TEST_F(AramaSayfasiTest, CustomerWithoutSearchPermissionIsStopped)
{
    sayfa();
    ctx.user->Aramayapsin = false;
    ara(QStringLiteral("FREN"));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Arama yapma yetkiniz bulunmamaktadır")});
    EXPECT_EQ(sent(kListe), 0);
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).value(0, 0).toInt(), 0);

    // A salesman's search does not depend on it.
    plasiyer();
    ctx.user->Aramayapsin = false;
    dialogs.clearRecord();
    ara(QStringLiteral("FREN"));
    EXPECT_EQ(sent(kListe), 1);
}

// ---------------------------------------------------------------- the log

TEST_F(AramaSayfasiTest, EverySearchIsLoggedWithItsCriteriaAndCount)
{
    // Each search writes one log row. KISIT1 joins "[label]->{value} " pieces, each with a
    // trailing space. SONUC is the number of rows found, and AKTIFSURE is the pinned 75.
    ara(QStringLiteral("FREN"));
    const int rows = grdArama().model()->rowCount();
    EXPECT_TRUE(testsupport::wasSent(
        trace(),
        QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID) "
                       "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)"),
        {{"KULLID", QStringLiteral("120")},
         {"TERMINALNO", 2},
         {"KISIT1", QStringLiteral("[Hızlı Arama]->{FREN} ")},
         {"SONUC", rows},
         {"AKTIFSURE", 75.0},
         {"LOGINID", 4711}}));

    // A search that found nothing is logged too; a salesman by his own code.
    plasiyer();
    // A checked flag is logged with {x} as its value, as the second row's KISIT1 shows.
    child<QCheckBox>("chkYeni")->setChecked(true);
    ara(QStringLiteral("ZZQXW"));
    // INCKEYNO orders the rows as they were inserted: the dealer's search first, the salesman's
    // second.
    const db::RowSet log =
        q(QStringLiteral("SELECT KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID FROM TB_ARAMA ORDER BY INCKEYNO"));
    ASSERT_EQ(log.rowCount(), 2);
    EXPECT_EQ(log.text(0, "KULLID"), QStringLiteral("120"));
    EXPECT_EQ(log.toInt(0, "SONUC"), rows);
    EXPECT_EQ(log.text(1, "KULLID"), QStringLiteral("P01"));
    EXPECT_EQ(log.toInt(1, "TERMINALNO"), 1);
    EXPECT_EQ(log.text(1, "KISIT1"), QStringLiteral("[Hızlı Arama]->{ZZQXW} [Yeni]->{x} "));
    EXPECT_EQ(log.toInt(1, "SONUC"), 0);
    EXPECT_EQ(log.toDouble(1, "AKTIFSURE"), 75.0);
    EXPECT_EQ(log.toInt(1, "LOGINID"), 4711);
}

// ---------------------------------------------------------------- history

TEST_F(AramaSayfasiTest, HistoryButtonRestoresEarlierSearchesAndWraps)
{
    // Two searches fill the two newest history slots, BALATA and then FREN with the campaign flag
    // set.
    sayfa();
    ara(QStringLiteral("BALATA"));
    child<QCheckBox>("chkKmp")->setChecked(true);
    ara(QStringLiteral("FREN"));
    // Equivalents searches are not remembered.
    sayfa().muadilleriAra(QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>("edtMuadil")->text(), QString());

    auto* geri = child<QPushButton>("btnOncekiAramalar");
    auto* box = child<QLineEdit>("edtHizliArama");
    ctx.company->trace().clear();
    // Each press steps one slot back. Presses 1 and 2 give slots 20 and 19; presses 3 to 21 walk
    // slots 18 down to 0, all empty; the 22nd wraps round to slot 20.
    geri->click();
    EXPECT_EQ(box->text(), QStringLiteral("FREN"));  // slot 20
    EXPECT_TRUE(child<QCheckBox>("chkKmp")->isChecked());
    geri->click();
    EXPECT_EQ(box->text(), QStringLiteral("BALATA"));  // slot 19
    EXPECT_FALSE(child<QCheckBox>("chkKmp")->isChecked());
    // Restoring an empty slot clears the quick box, as the expected empty text shows.
    for (int press = 3; press <= 21; ++press) {
        geri->click();
        EXPECT_EQ(box->text(), QString()) << press;  // never filled
    }
    geri->click();  // 22nd: past slot 0 to slot 20
    EXPECT_EQ(box->text(), QStringLiteral("FREN"));
    // Restoring does not search.
    EXPECT_EQ(sent(kListe), 0);

    // After another search the first press gives that search.
    ara(QStringLiteral("FİLTRE"));
    // A new search resets the position, so the first press gives that newest search.
    geri->click();
    EXPECT_EQ(box->text(), QStringLiteral("FİLTRE"));
}

TEST_F(AramaSayfasiTest, ClearEmptiesEveryCriterionAndTheResult)
{
    ara(QStringLiteral("FREN"));
    child<QComboBox>("cmbMarka")->setEditText(QStringLiteral("X"));
    child<QComboBox>("cmbAna")->setCurrentIndex(1);
    child<QComboBox>("cmbDurum")->setCurrentIndex(2);
    child<QCheckBox>("chkYeni")->setChecked(true);
    child<QLineEdit>("edtOrjinalKodu")->setText(QStringLiteral("1"));
    // Clearing leaves no criterion at all: the sub-group list and the result grid are both emptied
    // too.
    child<QPushButton>("btnTemizle")->click();
    EXPECT_FALSE(catalogue::kriterVar(sayfa().kriterler()));
    EXPECT_EQ(child<QComboBox>("cmbAlt1")->count(), 0);
    EXPECT_EQ(grdArama().model()->rowCount(), 0);
}

// ---------------------------------------------------------------- view mode

TEST_F(AramaSayfasiTest, SwitchingTheViewNeedsACriterionThenSearchesTheCatalogue)
{
    // Switching to catalogue view needs a criterion, just as a search does. Without one, the view
    // and the button caption stay as they were.
    sayfa();
    auto* button = child<QPushButton>("btnGorunum");
    button->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
    EXPECT_FALSE(sayfa().katalogGorunum());
    EXPECT_EQ(button->text(), QStringLiteral("Katalog Görünüm"));

    child<QLineEdit>("edtHizliArama")->setText(QStringLiteral("FREN"));
    ctx.company->trace().clear();
    // With a criterion, the switch searches ap_ListeNew with the same parameters. The picture
    // column shows as STOK_IMG picture cells 200 wide in catalogue view and 42 wide in list view,
    // and stays visible in both.
    button->click();
    EXPECT_TRUE(sayfa().katalogGorunum());
    EXPECT_EQ(button->text(), QStringLiteral("Liste Görünüm"));
    EXPECT_EQ(sent(QString(kListe).replace("ap_Liste ", "ap_ListeNew ")), 1);
    const int picture = grdArama().columnOf(QLatin1String(catalogue::kResimKolonu));
    EXPECT_EQ(grdArama().gridModel().column(picture).field, QStringLiteral("STOK_IMG"));
    EXPECT_EQ(grdArama().gridModel().column(picture).kind, grid::CellKind::Picture);
    EXPECT_EQ(grdArama().columnWidth(picture), 200);
    EXPECT_FALSE(grdArama().isColumnHidden(picture));

    button->click();
    EXPECT_FALSE(sayfa().katalogGorunum());
    EXPECT_EQ(grdArama().columnWidth(picture), 42);
    EXPECT_FALSE(grdArama().isColumnHidden(picture));
}

// ---------------------------------------------------------------- column profile

TEST_F(AramaSayfasiTest, ProfileIsReadWithTheCodeBound)
{
    // The profile statement binds the customer code as :KOD rather than putting it into the text.
    sayfa();
    const QString select = catalogue::KolonProfili::komut(false);
    EXPECT_TRUE(testsupport::wasSent(trace(), select, {{"KOD", QStringLiteral("120")}}));
    EXPECT_FALSE(select.contains(QStringLiteral("120")));
}

// In the demo profile a flag of 2 withholds a column from dealers and 0 switches it off; either
// way the column is hidden.
TEST_F(AramaSayfasiTest, ProfileFlagsShowAndHideResultColumns)
{
    // The demo withholds the currency columns from dealers (2) and has
    // discount 6 switched off (0).
    ara(QStringLiteral("FREN"));
    grid::DataGrid& g = grdArama();
    EXPECT_TRUE(g.isColumnVisible(QStringLiteral("LISTE_FIAT")));
    EXPECT_FALSE(g.isColumnVisible(QStringLiteral("DOV_FIAT")));
    EXPECT_FALSE(g.isColumnVisible(QStringLiteral("ORAN6")));

    // A flag of 2 hides like 0; 1 shows; the caption follows kl_baslik.
    db::Query(*ctx.company, QStringLiteral("UPDATE tb_carisabit SET kl_liste_fiyati=2, kl_dovizfiat=1, "
                                           "kl_baslik='BAYİ FİYATI' WHERE cari_kod='120'"))
        .exec();
    // The profile is read again from tb_carisabit on each apply, so the update takes effect at
    // once.
    sayfa().KolonProfiliUygula();
    EXPECT_FALSE(g.isColumnVisible(QStringLiteral("LISTE_FIAT")));
    EXPECT_TRUE(g.isColumnVisible(QStringLiteral("DOV_FIAT")));
    EXPECT_EQ(g.model()->headerData(g.columnOf(QStringLiteral("sizin_fiat")), Qt::Horizontal).toString(),
              QStringLiteral("BAYİ FİYATI"));
}

// For a customer with no profile row every flag counts as off. Only the STOKICON purchase column
// stays visible, and the information panel's discount groups are hidden.
TEST_F(AramaSayfasiTest, WithoutAProfileRowOnlyThePurchaseColumnShows)
{
    bayi(QStringLiteral("NO-SUCH-CUSTOMER"));
    sayfa();
    grid::DataGrid& g = grdArama();
    QStringList shown;
    for (int c = 0; c < g.model()->columnCount(); ++c)
        if (!g.isColumnHidden(c))
            shown << g.columnKey(c);
    EXPECT_EQ(shown, QStringList{QStringLiteral("STOKICON")});
    // Every discount of the information panel hides with its group.
    EXPECT_TRUE(child<QWidget>("pnlIskonto1")->isHidden());
    EXPECT_TRUE(child<QWidget>("pnlIskonto2")->isHidden());
}

TEST_F(AramaSayfasiTest, WarehouseCountOfTheSettings)
{
    sayfa();
    // For each count, the first count balance and state columns show and the rest hide. With count
    // 2, for example, stok_bakiye and stok_bakiye1 show and stok_bakiye2 hides. d 3 is always
    // hidden because the count never exceeds 3.
    for (int count : {1, 2, 3}) {
        ctx.properties->StokDurum = count;
        sayfa().KolonProfiliUygula();
        for (int d = 0; d < 4; ++d) {
            const QString suffix = d ? QString::number(d) : QString();
            EXPECT_EQ(grdArama().isColumnVisible(QStringLiteral("stok_bakiye") + suffix), d < count) << count << d;
            // The fourth state column has its own key, colStokDurum3, instead of following the
            // stok_durum pattern.
            const QString state = d < 3 ? QStringLiteral("stok_durum") + suffix : QStringLiteral("colStokDurum3");
            EXPECT_EQ(grdArama().isColumnVisible(state), d < count) << count << d;
        }
    }
    EXPECT_EQ(grdArama().model()->headerData(grdArama().columnOf(QStringLiteral("stok_bakiye1")), Qt::Horizontal)
                  .toString(),
              QStringLiteral("ANKARA"));
}

// Every column sorts except STOKICON; the check below walks all columns.
TEST_F(AramaSayfasiTest, ResultSortsOnEveryColumnButThePurchaseColumnAndRowActionsFollowTheSort)
{
    ara(QStringLiteral("FREN"));
    grid::DataGrid& g = grdArama();
    ASSERT_GT(g.model()->rowCount(), 2);
    EXPECT_TRUE(g.isSortingEnabled());
    for (int c = 0; c < g.model()->columnCount(); ++c)
        EXPECT_EQ(g.gridModel().column(c).sortable, g.columnKey(c) != QLatin1String("STOKICON")) << g.columnKey(c).toStdString();

    const int fiyat = g.columnOf(QStringLiteral("LISTE_FIAT"));
    g.sortByColumn(fiyat, Qt::DescendingOrder);
    const auto fiyatOf = [&](int r) { return g.model()->index(r, fiyat).data(Qt::EditRole).toDouble(); };
    for (int r = 1; r < g.model()->rowCount(); ++r)
        EXPECT_GE(fiyatOf(r - 1), fiyatOf(r));
    // The top row of the sorted grid is the one the basket gets.
    QStringList log;
    sayfa().SiparisEkle = [&](const QString& code, const QString&) { log << code; };
    // hucreCiftTiklandi takes a source-model row; sourceRow(0) maps the top view row of the sorted
    // grid to it.
    sayfa().hucreCiftTiklandi(g.gridModel().sourceRow(0), QStringLiteral("stok_adi"));
    EXPECT_EQ(log, QStringList{g.model()->index(0, g.columnOf(QStringLiteral("stok_kodu"))).data().toString()});

    // The next search comes sorted the same way.
    ara(QStringLiteral("FILTRE"));
    ASSERT_GT(g.model()->rowCount(), 2);
    for (int r = 1; r < g.model()->rowCount(); ++r)
        EXPECT_GE(fiyatOf(r - 1), fiyatOf(r));
    EXPECT_EQ(g.horizontalHeader()->sortIndicatorSection(), fiyat);
}

// ---------------------------------------------------------------- terminal permissions

TEST_F(AramaSayfasiTest, TerminalPermissionsTakeAwayTheColumnsAndMenuItemTheyGovern)
{
    // One permission setup and the columns it is expected to hide.
    struct Case {
        const char* what;
        void (*set)(data::TerminalYetkileri&);
        QStringList hidden;
    };
    // Only these columns are checked against permissions; every one not in a case's list has to
    // stay visible.
    const QStringList governed{QStringLiteral("colResim"), QStringLiteral("muadil"), QStringLiteral("stok_bakiye"),
                               QStringLiteral("stok_bakiye1"), QStringLiteral("stok_bakiye2")};
    const Case cases[] = {
        {"everything granted", [](data::TerminalYetkileri&) {}, {}},
        {"RESIM_GOSTER off", [](data::TerminalYetkileri& y) { y.RESIM_GOSTER = false; }, {QStringLiteral("colResim")}},
        {"MUADIL_GOSTER off", [](data::TerminalYetkileri& y) { y.MUADIL_GOSTER = false; }, {QStringLiteral("muadil")}},
        {"MIKTAR_GOSTERME on", [](data::TerminalYetkileri& y) { y.MIKTAR_GOSTERME = true; },
         {QStringLiteral("stok_bakiye"), QStringLiteral("stok_bakiye1"), QStringLiteral("stok_bakiye2")}},
    };
    sayfa();
    grid::DataGrid& g = grdArama();
    auto* muadilMenu = sayfa().findChild<QAction*>(QStringLiteral("mmMuadilGoster"));
    ASSERT_NE(muadilMenu, nullptr);
    for (const Case& c : cases) {
        // Starts from a default-constructed permission set; the first case shows that it hides
        // nothing.
        ctx.yetkiler = data::TerminalYetkileri();
        c.set(ctx.yetkiler);
        sayfa().yetkileriUygula();
        // Applied now, and kept when the profile builds the columns again.
        for (const char* when : {"applied", "after the profile"}) {
            for (const QString& key : governed)
                EXPECT_EQ(g.isColumnVisible(key), !c.hidden.contains(key)) << c.what << " " << when << " " << key.toStdString();
            // The stock states are not balances.
            EXPECT_TRUE(g.isColumnVisible(QStringLiteral("stok_durum"))) << c.what;
            // The equivalents menu item's visibility and enabled state follow MUADIL_GOSTER.
            EXPECT_EQ(muadilMenu->isVisible(), ctx.yetkiler.MUADIL_GOSTER) << c.what;
            EXPECT_EQ(muadilMenu->isEnabled(), ctx.yetkiler.MUADIL_GOSTER) << c.what;
            sayfa().KolonProfiliUygula();
        }
    }
}

// Showing the page reads TB_AYARLAR again. When the program is marked passive, the page shows the
// stored message, clears the logged-in flag and closes the main window through the context
// callback.
TEST_F(AramaSayfasiTest, ShowingThePageRepeatsTheProgramActiveCheck)
{
    sayfa();
    ctx.GirisYapildi = true;
    db::Query(*ctx.company,
              QStringLiteral("UPDATE TB_AYARLAR SET PROGRAMMUSTERI_ISPASSIVE = 1, PROGRAMPASSIVE_MESSAGE = 'Program kapalı'"))
        .exec();
    bool closed = false;
    ctx.closeMainWindow = [&closed] { closed = true; };
    sayfa().show();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ctx.GirisYapildi);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().text, QStringLiteral("Program kapalı"));
}

// ---------------------------------------------------------------- information panel

TEST_F(AramaSayfasiTest, InformationPanelReadsTheTextOncePerResultAndGuardsIt)
{
    // Toggling the information panel shows it. Its discount label takes the IskKolon1 setting once
    // the profile has been applied.
    sayfa();
    ctx.properties->IskKolon1 = QStringLiteral("İSK1");
    sayfa().KolonProfiliUygula();
    sayfa().ackIskontoExecute();
    ASSERT_FALSE(child<QGroupBox>("pnlIskonto")->isHidden());
    EXPECT_EQ(child<QGroupBox>("pnlIskonto")->title(), QStringLiteral("Ürün Bilgileri (F12)"));
    EXPECT_EQ(child<QLabel>("lblIsk1")->text(), QStringLiteral("İSK1"));

    // The first row's text is read in the same call as the search's log row, so it is matched with
    // holding and not with sent.
    ara(QStringLiteral("FREN"));
    ASSERT_GT(grdArama().model()->rowCount(), 1);
    const QString info = QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU");
    // After a search the text comes with the search's log row.
    EXPECT_EQ(holding(info), 1);
    const QString first = sayfa().sonuc().text(grdArama().currentSourceRow(), QStringLiteral("stok_kodu"));
    EXPECT_EQ(boundText(info, QStringLiteral("STOKKODU")), first);
    // The prices of the current row, in Turkish figures.
    const double list = sayfa().sonuc().toDouble(grdArama().currentSourceRow(), QStringLiteral("LISTE_FIAT"));
    // Prices appear in Turkish locale figures with two decimals.
    EXPECT_EQ(child<QLabel>("lblListeFiyati")->text(), QLocale(QLocale::Turkish).toString(list, 'f', 2));

    // Every move to another row reads it again, on its own.
    grdArama().setCurrentIndex(grdArama().model()->index(1, grdArama().columnOf(QStringLiteral("stok_kodu"))));
    EXPECT_EQ(sent(info), 1);
    EXPECT_EQ(holding(info), 2);

    // Hidden: nothing is read.
    sayfa().ackIskontoExecute();
    grdArama().setCurrentIndex(grdArama().model()->index(0, grdArama().columnOf(QStringLiteral("stok_kodu"))));
    EXPECT_EQ(holding(info), 2);

    // The memo is read-only, and a key press in it leaves the clipboard empty.
    auto* memo = child<QPlainTextEdit>("mmBilgi");
    EXPECT_TRUE(memo->isReadOnly());
    QApplication::clipboard()->setText(QStringLiteral("önceki"));
    QTest::keyClick(memo, Qt::Key_Right);
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}

// With the information panel open, a search is two calls: the search
// itself, then the log row with the first row's text in one batch.
TEST_F(AramaSayfasiTest, SearchSendsTheListThenOneBatchForTheLogAndTheFirstRowsText)
{
    // Opens the panel first; only then does a search fetch the first row's text.
    sayfa().ackIskontoExecute();
    ASSERT_FALSE(child<QGroupBox>("pnlIskonto")->isHidden());
    ara(QStringLiteral("FREN"));
    ASSERT_GT(grdArama().model()->rowCount(), 0);
    const QString first = sayfa().sonuc().text(grdArama().currentSourceRow(), QStringLiteral("stok_kodu"));
    // Gives the first result row a known text and empties the log, so both effects of the next
    // search can be read back.
    db::Query(*ctx.company, QStringLiteral("DELETE FROM TBLSTOKBIL WHERE STOK_KODU = :K")).bindText(QStringLiteral("K"), first).exec();
    db::Query(*ctx.company, QStringLiteral("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES (:K, 'Balata seti, 4 adet')"))
        .bindText(QStringLiteral("K"), first)
        .exec();
    q(QStringLiteral("DELETE FROM TB_ARAMA"));

    ara(QStringLiteral("FREN"));
    const auto& entries = trace().entries();
    // Exactly two calls: the list, then a batch holding both the log insert and the text read.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].text.startsWith(QStringLiteral("EXEC ap_Liste"))) << entries[0].text.toStdString();
    EXPECT_EQ(holding(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID) "
                                     "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)")),
              1);
    EXPECT_EQ(holding(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU")), 1);
    // Both effects are there: the log row and the text.
    const db::RowSet log = q(QStringLiteral("SELECT SONUC FROM TB_ARAMA"));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.toInt(0, "SONUC"), grdArama().model()->rowCount());
    EXPECT_EQ(child<QPlainTextEdit>("mmBilgi")->toPlainText(), QStringLiteral("Balata seti, 4 adet"));

    // Nothing found: the log row alone, and no text stays.
    ara(QStringLiteral("ZZQXW"));
    ASSERT_EQ(trace().entries().size(), 2u);
    EXPECT_EQ(holding(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU")), 0);
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).value(0, 0).toInt(), 2);
    EXPECT_TRUE(child<QPlainTextEdit>("mmBilgi")->toPlainText().isEmpty());
}

// ---------------------------------------------------------------- menu and keys

TEST_F(AramaSayfasiTest, EnterSearchesFromThePanelAndOrdersFromTheGrid)
{
    // The basket callback records code and origin, here "liste".
    QStringList basket;
    sayfa().SiparisEkle = [&](const QString& code, const QString& origin) { basket << code + "/" + origin; };
    sayfa().show();
    auto* box = child<QLineEdit>("edtHizliArama");
    box->setText(QStringLiteral("FREN"));
    ctx.company->trace().clear();
    // Enter in the quick box searches once.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(sent(kListe), 1);
    ASSERT_GT(grdArama().model()->rowCount(), 0);

    // Enter in the grid adds the current row to the basket and does not search again.
    QTest::keyClick(&grdArama(), Qt::Key_Return);
    EXPECT_EQ(basket, QStringList{sayfa().sonuc().text(grdArama().currentSourceRow(), "stok_kodu") + "/liste"});
    EXPECT_EQ(sent(kListe), 1);

    // Enter in the brand box searches too.
    auto* brand = child<QComboBox>("cmbMarka");
    brand->setEditText(brand->itemText(1));
    // Enter in the editable brand box also runs a search.
    QTest::keyClick(brand, Qt::Key_Return);
    EXPECT_EQ(sent(kListe), 2);
}

// Export stays hidden for dealers and for a salesman of the default type; only KullaniciTipi 2
// shows it. The stock-movement item shows once the user is a salesman.
TEST_F(AramaSayfasiTest, ExportIsOfferedToTheOrderDeskOnly)
{
    sayfa();
    auto* excel = sayfa().findChild<QAction*>(QStringLiteral("mmExcelAktar"));
    ASSERT_NE(excel, nullptr);
    EXPECT_FALSE(excel->isVisible());
    EXPECT_FALSE(sayfa().findChild<QAction*>(QStringLiteral("mmStokHareket"))->isVisible());

    plasiyer();
    sayfa().KolonProfiliUygula();
    EXPECT_TRUE(sayfa().findChild<QAction*>(QStringLiteral("mmStokHareket"))->isVisible());
    EXPECT_FALSE(excel->isVisible());

    ctx.user->KullaniciTipi = 2;
    sayfa().KolonProfiliUygula();
    EXPECT_TRUE(excel->isVisible());
}

// ---------------------------------------------------------------- in the main window

TEST_F(AramaSayfasiTest, MovesIntoTheMainWindowAndTakesItsKeysAndActiveMinutes)
{
    // Points user-scope settings at a temporary folder, so the layout store saves its widths
    // there.
    QTemporaryDir userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userSettings.path());
    ctx.company = db.company();
    // This page is built by the window itself, not by sayfa(), so the window's own active-time
    // timer feeds AKTIFSURE.
    shell::TfrmListeMain window(ctx);
    window.show();
    AramaSayfasi* page = window.arama();
    ASSERT_NE(page, nullptr);
    // The page sits inside the search tab, and the window holds a single information memo.
    EXPECT_TRUE(window.page(QStringLiteral("tabArama"))->isAncestorOf(page));
    EXPECT_EQ(window.findChildren<QPlainTextEdit*>(QStringLiteral("mmBilgi")).size(), 1);
    page->FiltreleriYukle();
    page->KolonProfiliUygula();

    // 75 minutes and 59 seconds of activity: the log takes whole minutes.
    for (int second = 0; second < 75 * 60 + 59; ++second)
        window.tmrAktifTimer();
    // A search from another page brings the search tab forward.
    window.showPage(window.page(QStringLiteral("tabSepet")));
    // The search runs while another tab is showing, so we can see it bring the search tab and its
    // toolbar button forward.
    page->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("FREN"));
    page->actBulExecute();
    EXPECT_EQ(window.workArea()->currentWidget(), window.page(QStringLiteral("tabArama")));
    EXPECT_TRUE(window.findChild<QToolButton*>(QStringLiteral("btnArama"))->isChecked());
    EXPECT_EQ(q(QStringLiteral("SELECT AKTIFSURE FROM TB_ARAMA")).toDouble(0, "AKTIFSURE"), 75.0);
    ASSERT_GT(page->grid()->model()->rowCount(), 0);

    // F12 and F3 are the window's keys.
    auto* iskonto = window.findChild<QAction*>(QStringLiteral("ackIskonto"));
    ASSERT_TRUE(iskonto->isEnabled());
    iskonto->trigger();
    EXPECT_FALSE(page->findChild<QGroupBox*>(QStringLiteral("pnlIskonto"))->isHidden());
    auto* temizle = window.findChild<QAction*>(QStringLiteral("actTemizle"));
    ASSERT_TRUE(temizle->isEnabled());
    temizle->trigger();
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->text(), QString());
    EXPECT_EQ(page->grid()->model()->rowCount(), 0);

    // A column the user widened keeps its width in the next run.
    const int name = page->grid()->columnOf(QStringLiteral("stok_adi"));
    page->grid()->setColumnWidth(name, 123);
    window.layoutStore().save();
    shell::TfrmListeMain next(ctx);
    next.show();
    next.arama()->KolonProfiliUygula();
    EXPECT_EQ(next.arama()->grid()->columnWidth(name), 123);
}

// ---------------------------------------------------------------- double click

// A result of known rows for the routing rules.
const QString kRoutingProcedure = testsupport::aramaProseduru("Rows for the double-click rules.", R"(SELECT * FROM (
  SELECT 'R1' AS stok_kodu, 'RESİMLİ' AS stok_adi, '1' AS IMG, 0 AS muadil, 0 AS muadil_kod, 0 AS tamamlayici, 4.0 AS stok_bakiye
  UNION ALL SELECT 'R2', 'RESİMSİZ', '0', 0, 0, 0, 4.0
  UNION ALL SELECT 'M1', 'MUADİLİ STOKTA', '0', 1, 31, 0, 0.0
  UNION ALL SELECT 'M2', 'MUADİLİ STOKTA DEĞİL', '0', 2, 32, 0, 0.0
  UNION ALL SELECT 'M3', 'MUADİLİ VAR KENDİ STOKTA', '0', 1, 33, 0, 4.0
  UNION ALL SELECT 'T1', 'TAMAMLAYICILI', '0', 0, 0, 1, 4.0
) WHERE @MUADIL = '' OR muadil_kod = @MUADIL
)");

// One double-click: which row and column, the two equivalents settings and the expected handler
// log. Expected texts starting "search:" instead mean a group search for the code after the colon.
// diyalog false leaves the page without an equivalents handler.
struct RouteCase {
    const char* row;
    const char* column;
    bool muadilUygulama;
    bool yoksaMuadil;
    const char* expected;  // "" nothing
    bool diyalog = true;   // the equivalents dialog is there
};

TEST_F(AramaSayfasiTest, DoubleClickGoesWhereTheColumnAndRowSay)
{
    // The routing procedure replaces ap_Liste before the page first uses the connection.
    QTemporaryDir procs;
    testsupport::writeProcedure(procs.path(), QStringLiteral("ap_Liste"), kRoutingProcedure);
    procedureFolder(procs.path());
    QStringList log;
    AramaSayfasi& s = sayfa();
    s.SiparisEkle = [&](const QString& code, const QString& origin) { log << "sepet:" + code + "/" + origin; };
    s.ResimGoster = [&](const QString& code, const QString& name) { log << "resim:" + code + "/" + name; };
    // The dialog handler logs the group code and, when the first balance is visible, its caption,
    // MERKEZ here.
    const auto muadilDiyalogu = [&](const catalogue::MuadilIstegi& r) {
        log << "muadil:" + r.muadilKod + (r.bakiyeGorunur[0] ? "/" + r.bakiyeBasliklari[0] : QString());
    };
    s.TamamlayiciGoster = [&](const QString& code) { log << "tamamlayici:" + code; };
    s.show();

    const RouteCase cases[] = {
        {"R1", "colResim", false, false, "resim:R1/RESİMLİ"},
        {"R2", "colResim", false, false, ""},
        {"M1", "muadil", true, false, "muadil:31/MERKEZ"},
        {"M1", "muadil", false, false, "search:31"},
        {"R1", "muadil", true, false, ""},
        {"T1", "tamamlayici", false, false, "tamamlayici:T1"},
        {"R1", "tamamlayici", false, false, ""},
        {"M1", "stok_adi", false, true, "muadil:31/MERKEZ"},
        {"M1", "stok_kodu", true, true, "muadil:31/MERKEZ"},
        {"M1", "stok_adi", false, false, "sepet:M1/liste"},
        {"M2", "stok_adi", false, true, "sepet:M2/liste"},
        {"M3", "stok_adi", false, true, "sepet:M3/liste"},
        {"R2", "LISTE_FIAT", false, false, "sepet:R2/liste"},
        // Until the equivalents dialog exists the page searches the group.
        {"M1", "stok_adi", false, true, "search:31", false},
        {"M1", "muadil", true, false, "search:31", false},
    };
    for (const RouteCase& c : cases) {
        const QString what = QStringLiteral("%1 %2").arg(QLatin1String(c.row), QLatin1String(c.column));
        ctx.properties->MuadilUygulama = c.muadilUygulama;
        ctx.properties->YoksaMuadilGoster = c.yoksaMuadil;
        // A null handler stands for the equivalents dialog being absent.
        s.MuadilGoster = c.diyalog ? std::function<void(const catalogue::MuadilIstegi&)>(muadilDiyalogu) : nullptr;
        child<QPushButton>("btnTemizle")->click();
        ara(QStringLiteral("X"));
        ASSERT_EQ(grdArama().model()->rowCount(), 6) << what.toStdString();
        int row = -1;
        // Finds the case's row through the source mapping, since sorting can reorder the view.
        for (int r = 0; r < 6; ++r)
            if (sayfa().sonuc().text(grdArama().gridModel().sourceRow(r), "stok_kodu") == QLatin1String(c.row))
                row = r;
        const int column = grdArama().columnOf(QLatin1String(c.column));
        ASSERT_GE(column, 0) << c.column;
        ASSERT_FALSE(grdArama().isColumnHidden(column)) << c.column;
        // Scrolls the cell into the viewport first, so its visual rect can be clicked.
        grdArama().scrollTo(grdArama().model()->index(row, column));
        const QRect cell = grdArama().visualRect(grdArama().model()->index(row, column));
        log.clear();
        ctx.company->trace().clear();
        QTest::mouseDClick(grdArama().viewport(), Qt::LeftButton, {}, cell.center());

        QString expected = QString::fromUtf8(c.expected);
        // mid(7) skips "search:" and leaves the group code, which must be the MUADIL parameter.
        // The equivalence box is still left empty.
        if (expected.startsWith(QLatin1String("search:"))) {
            // Without the equivalents dialog the search lists the group.
            EXPECT_TRUE(log.isEmpty()) << what.toStdString();
            const int i = testsupport::findTraced(trace(), kListe);
            ASSERT_GE(i, 0) << what.toStdString();
            const db::Params& params = trace().entries()[i].params;
            EXPECT_EQ(params[db::findParam(params, "MUADIL")].value.toString(), expected.mid(7));
            EXPECT_EQ(child<QLineEdit>("edtMuadil")->text(), QString());
        } else {
            EXPECT_EQ(log, expected.isEmpty() ? QStringList() : QStringList{expected}) << what.toStdString();
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- bad input

namespace {

// Each bad text must either search exactly as given or be refused with the criteria message. No
// traced call may fail, and the product table must keep its size.
TEST_F(AramaSayfasiTest, BadQuickSearchTextGivesTheRightResultOrTheCriteriaMessageNeverAnError)
{
    sayfa();
    const int urunler = q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")).value(0, 0).toInt();
    ara(QStringLiteral("FREN"));
    const int fren = grdArama().model()->rowCount();
    ASSERT_GT(fren, 0);

    for (const testsupport::BadText& b : testsupport::badTexts()) {
        // Alone, and after a word that finds something.
        for (const QString& metin : {b.text, QStringLiteral("FREN ") + b.text}) {
            SCOPED_TRACE(std::string(b.name) + (metin == b.text ? "" : " after FREN"));
            dialogs.clearRecord();
            EXPECT_NO_THROW(ara(metin));
            for (const db::TraceEntry& e : trace().entries()) EXPECT_TRUE(e.error.isEmpty()) << e.error.toStdString();
            // aramaMetniVar decides whether anything searchable is left. When nothing is, no list
            // is sent, so the whole catalogue is never listed.
            if (!catalogue::aramaMetniVar(metin)) {
                // Nothing left to search by: never the whole catalogue.
                EXPECT_EQ(dialogs.messageTexts(), QStringList{catalogue::kKriterYokMesaji});
                EXPECT_EQ(sent(kListe), 0);
                continue;
            }
            ASSERT_EQ(sent(kListe), 1);
            // METIN is sent unchanged; any cleanup happens on the procedure side.
            for (const db::TraceEntry& e : trace().entries()) {
                if (testsupport::normalizedSql(e.text).compare(testsupport::normalizedSql(kListe), Qt::CaseInsensitive) == 0)
                    EXPECT_EQ(e.params[db::findParam(e.params, QStringLiteral("METIN"))].value.toString(), metin);
            }
            // Punctuation and emoji are dropped from the search form.
            if (metin != b.text && QStringList{"percent", "underscore", "bracket", "comment", "emoji",
                                               "blanks around"}
                                       .contains(QLatin1String(b.name)))
                EXPECT_EQ(grdArama().model()->rowCount(), fren);
        }
    }
    // The product count is unchanged, so no bad text wrote to tb_stoksabit.
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")).value(0, 0).toInt(), urunler);
}

}  // namespace
