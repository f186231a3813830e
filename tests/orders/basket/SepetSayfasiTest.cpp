/*
 * Checks the basket page SepetSayfasi against a fresh demo database: opening and totals, grid
 * columns and who sees them, ticking and deleting lines, double-click routing and hints, customer
 * look-ups, the order's inputs, and the page inside the main window. The fixture keeps settings in
 * a temporary directory and creates the connection and the page lazily, so replacement procedures
 * and login changes that must come first are made before the first conn() or sayfa(). What the
 * page sends is checked through the connection's trace, which tests clear just before the step
 * they observe. Dialog answers are queued in ScriptedDialogs before the action that asks.
 */
#include "orders/basket/SepetSayfasi.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/StokRenkleri.h"
#include "data/CariIslemleri.h"
#include "data/CariKisit.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "orders/basket/HizliCariPaneli.h"
#include "platform/grid/CardView.h"
#include "orders/basket/SepetKolonlari.h"
#include "orders/basket/SepetModeli.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/grid/GridFooter.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "frame/AyarlarYukle.h"
#include "shell/Properties.h"
#include "shell/Rehber.h"
#include "frame/TfrmListeMain.h"
#include "shell/TBaseRehberForm.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

using orders::SepetSayfasi;

namespace {

// Statement text expected when the tick-all box is used on the login's own scope. Its named
// parameters are compared by wasSent. On the "Tüm Sepet" scope only the first line, with onay and
// cari_kodu, is expected instead.
const QString kTumunuIsaretle = QStringLiteral(
    "update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu\n"
    "and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no");

// The page on a fresh demo database, logged in as the demo dealer 120 on
// terminal 1. Its basket: four lines from terminal 1 (one not ticked) and
// one from terminal 2.
class SepetSayfasiTest : public ::testing::Test {
protected:
    // StokDurum 3 with these captions gives the stock and balance columns the captions that
    // ColumnsCaptionsAndWhoSeesThem expects. GirisYapildi is set last, so showing the page opens
    // the basket.
    void SetUp() override
    {
        // The settings file lives in m_dir, so each test starts from its own file and the file
        // goes away with the directory.
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        shell::TProperties& p = *ctx.properties;
        p.StokDurum = 3;
        p.StokDurumCaption = QStringLiteral("MERKEZ");
        p.StokDurumCaption1 = QStringLiteral("ANKARA");
        p.StokDurumCaption2 = QStringLiteral("İZMİR");
        // The user exists before bayi() fills it as dealer 120 on terminal 1.
        ctx.user = std::make_unique<data::TProgramUser>();
        bayi();
        ctx.GirisYapildi = true;
    }

    // Switches the login back to a dealer on terminal 1, default code 120. Tests call it after
    // plasiyer() to check customer-only behaviour on the same page.
    void bayi(const QString& code = QStringLiteral("120")) { testsupport::demoBayi(*ctx.user, code, 1); }

    // Turns the login into a demo salesman of type tip. The look-up test expects this salesman's
    // code to be P01.
    void plasiyer(int tip = 1) { testsupport::demoPlasiyer(*ctx.user, tip); }

    // Procedures of the test's own that replace built-in ones; before the
    // first use of the page.
    void procedure(const QString& name, const QString& text)
    {
        // Every replacement goes into the same procs directory, so m_procedures holds one entry
        // however many procedures are written.
        testsupport::writeProcedure(m_dir.filePath(QStringLiteral("procs")), name, text);
        // Takes effect only through db.company in conn(). Once ctx.company exists, later calls
        // change nothing, so this must run before the first conn(), sayfa() or acik().
        m_procedures = QStringList{m_dir.filePath(QStringLiteral("procs"))};
    }

    db::Connection& conn()
    {
        // The connection is made once per test, on first use, with the replacement procedures
        // collected so far.
        if (!ctx.company)
            ctx.company = db.company(m_procedures);
        return *ctx.company;
    }

    SepetSayfasi& sayfa()
    {
        if (!m_page) {
            // Ensures ctx.company is set before the page's constructor receives ctx.
            conn();
            m_page = std::make_unique<SepetSayfasi>(ctx);
            // A fixed size, so the cell geometry the mouse tests click on does not depend on a
            // default window size.
            m_page->resize(1500, 700);
        }
        return *m_page;
    }

    // Showing the tab opens the basket.
    SepetSayfasi& acik()
    {
        sayfa().show();
        return *m_page;
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void. A missing child is reported by its object name, and null is returned.
    template <typename T>
    T* child(const char* name)
    {
        T* found = sayfa().findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    grid::DataGrid& grdSepetView() { return *child<grid::DataGrid>("grdSepetView"); }
    QString kutu(const char* name) { return child<QLineEdit>(name)->text(); }
    // Opens a query on the test's connection and returns its rows. It is used for arranging and
    // inspecting data, and its statements also land in the trace.
    db::RowSet q(const QString& sql) { return db::Query(conn(), sql).open(); }
    // Reads the first column of the first row as an int. It is meant for count(*) and single-value
    // queries.
    int sayi(const QString& sql) { return q(sql).value(0, 0).toInt(); }
    void sql(const QString& text) { db::Query(conn(), text).exec(); }
    // Reopenings of the basket: the call alone, or the batch with its covered totals.
    int acilis() { return countTraced(QStringLiteral("ap_Sepet")) + countContaining(QStringLiteral("EXEC ap_Sepet ")); }
    // Counts trace entries whose whole text equals text after normalizedSql on both sides,
    // ignoring case. Unlike countContaining, a batch that merely contains the statement does not
    // count.
    int countTraced(const QString& text)
    {
        int n = 0;
        for (const db::TraceEntry& e : conn().trace().entries())
            if (testsupport::normalizedSql(e.text).compare(testsupport::normalizedSql(text), Qt::CaseInsensitive) == 0)
                ++n;
        return n;
    }
    // Substring match, ignoring case. An entry counts once however many times it contains the
    // text, so a batch with the basket call and the covered totals adds one.
    int countContaining(const QString& text)
    {
        int n = 0;
        for (const db::TraceEntry& e : conn().trace().entries())
            n += e.text.contains(text, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
    // The grid row of a basket line.
    int satirOf(int inckeyno)
    {
        // The row set is in source order. The grid may order rows differently, so the match is
        // mapped through rowOfSource. For example, source row 3 may show as grid row 0.
        const db::RowSet& r = sayfa().satirlar();
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.toInt(i, QStringLiteral("INCKEYNO")) == inckeyno)
                return grdSepetView().gridModel().rowOfSource(i);
        // A missing line records a failure and yields -1. The index hucre builds from it is then
        // invalid.
        ADD_FAILURE() << "no line " << inckeyno;
        return -1;
    }
    QModelIndex hucre(int inckeyno, const char* kolon)
    {
        // Looks the column up by its key, so cell addresses do not depend on column positions or
        // visibility.
        return grdSepetView().model()->index(satirOf(inckeyno), grdSepetView().columnOf(QLatin1String(kolon)));
    }
    // Sum of a field over the ticked lines the page shows.
    double isaretliToplam(const char* alan)
    {
        // Reads the page's row set, not the database, so the sum matches what the page showed. For
        // example, ticked lines of 10 and 20 with an unticked line of 5 give 30.
        const db::RowSet& r = sayfa().satirlar();
        double t = 0;
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.toInt(i, QStringLiteral("sp_onay")) == 1)
                t += r.toDouble(i, QLatin1String(alan));
        return t;
    }
    // The display format the total boxes are compared against: two decimals, with a separate
    // pattern after ';' for negatives.
    static QString para(double v) { return grid::formatNumber(v, QStringLiteral(",0.00;-,0.00")); }

    testsupport::TestDatabase db;
    // Declared before ctx because members are built in declaration order, and ctx is constructed
    // with a reference to dialogs.
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QTemporaryDir m_dir;
    QStringList m_procedures;
    // Declared last, so it is destroyed first, before the context, dialogs and database the page
    // uses.
    std::unique_ptr<SepetSayfasi> m_page;
};

// ---------------------------------------------------------------- opening

TEST_F(SepetSayfasiTest, ShowingTheTabOpensTheLoginsBasketWithItsTotals)
{
    acik();
    // @TUMU is true because the page starts on the whole-basket scope. The four total parameters
    // are outputs, so they are compared with what the page kept from the call.
    EXPECT_TRUE(testsupport::wasSent(conn().trace(), QStringLiteral("ap_Sepet"),
                                     {{"@CARIKOD", QStringLiteral("120")},
                                      {"@PLASIYERMI", QStringLiteral("H")},
                                      {"@PLASIYERKODU", QString()},
                                      {"@TERMINALNO", 1},
                                      {"@TUMU", true},
                                      {"@BRUTTUTAR", sayfa().toplamlar().brutTutar},
                                      {"@SATIRISK", sayfa().toplamlar().satirIsk},
                                      {"@TOPLAMISK", sayfa().toplamlar().toplamIsk},
                                      {"@KDV", sayfa().toplamlar().kdv},
                                      {"@KAYIT_ID", QVariant()}}));
    // The default scope holds all five of the dealer's lines, the terminal 2 line included.
    ASSERT_EQ(grdSepetView().model()->rowCount(), 5);

    // The five totals: the outputs, and what the ticked lines add up to.
    const double net = isaretliToplam("NETTOPLAM");
    // Only ticked lines add up. The unticked terminal 1 line is left out of every total below.
    const double kdvli = isaretliToplam("KDVLINETTOPLAM");
    ASSERT_GT(net, 0);
    double brut = 0;
    const db::RowSet& r = sayfa().satirlar();
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.toInt(i, "sp_onay") == 1)
            brut += std::round(r.toDouble(i, "miktar") * r.toDouble(i, "Liste_fiat") * 100) / 100;
    EXPECT_EQ(kutu("edtBrutTutar"), para(brut));
    EXPECT_EQ(kutu("edtAraToplam"), para(net));
    // The discount is the gross output minus the net of the ticked lines. VAT and the grand total
    // likewise come from the KDV-inclusive sum.
    EXPECT_EQ(kutu("edtIskonto"), para(sayfa().toplamlar().brutTutar - net));
    EXPECT_EQ(kutu("edtKdv"), para(kdvli - net));
    EXPECT_EQ(kutu("edtGenelToplam"), para(kdvli));
    // Both sides are rounded to cents, since one is read from the database as a floating value.
    EXPECT_DOUBLE_EQ(std::round(sayfa().genelToplam() * 100) / 100, std::round(kdvli * 100) / 100);

    // Footer: the line count under "Stok Kodu", the quantity under "Miktar".
    double miktar = 0;
    // The footer quantity covers all five lines, ticked or not.
    for (int i = 0; i < 5; ++i)
        miktar += sayfa().satirlar().toDouble(i, QStringLiteral("miktar"));
    grid::GridFooter& footer = grdSepetView().footer();
    // The line-count footer sits under the stock-code column.
    EXPECT_EQ(footer.text(grdSepetView().columnOf(QStringLiteral("stok_kodu"))), QStringLiteral("5"));
    EXPECT_EQ(footer.text(grdSepetView().columnOf(QStringLiteral("miktar"))),
              QStringLiteral("T.Miktar ") + grid::formatNumber(miktar, QStringLiteral("#,##0.")));

    // Before a login the tab opens nothing.
    ctx.GirisYapildi = false;
    // Clearing the trace first means acilis() counts only what the hide and show below send.
    conn().trace().clear();
    // The page is hidden and shown again so the show event runs again with GirisYapildi false.
    sayfa().hide();
    sayfa().show();
    EXPECT_EQ(acilis(), 0);
}

TEST_F(SepetSayfasiTest, ColumnsCaptionsAndWhoSeesThem)
{
    struct Kolon {
        const char* key;
        const char* caption;
        bool visible;
    };
    // Rows are in grid column order. The i-th grid column is compared with the i-th entry for key,
    // caption and visibility on a dealer login.
    const Kolon kolonlar[] = {
        {"sp_onay", "Onay", true},          {"stok_kodu", "Stok Kodu", true},
        {"STOK_ADI", "Ürün Adı", true},     {"colResim", "", true},
        {"sp_not", "Not", true},            {"sepet_kayit", "Sepete atan", true},
        {"uretici_kodu", "ORJİNAL KODU", true}, {"kayit_zamani", "Tarih Saat", true},
        {"marka", "Tedarikçi", true},       {"colMuadil", "M", true},
        {"miktar", "Miktar", true},         {"colStokDurum0", "Stok Durumu", true},
        {"colStokDurum1", "ANKARA", false}, {"colStokDurum2", "İZMİR", false},
        {"colStokDurum3", "", false},       {"colFabrikaStok", "Fabrika Stok", true},
        {"colBakiye0", "Bakiye", false},    {"colBakiye1", "ANKARA", false},
        {"colBakiye2", "İZMİR", false},     {"colBakiye3", "", false},
        {"olcu_br1", "Birim", true},        {"Liste_fiat", "Liste Fiyatı", true},
        {"ORAN1", "İsk1 %", false},         {"ORAN2", "İsk2 %", false},
        {"ORAN3", "İsk3 %", false},         {"ORAN4", "Bayi %", true},
        {"ORAN5", "Kmp %", true},           {"ORAN6", "KMP %", false},
        {"ORAN7", "", true},                {"cep_isk", "CEP %", false},
        {"OZELFIYAT", "Özel Fiyat", false}, {"NETMALIYET", "Net Fiyat", true},
        {"KDVNETMALIYET", "KDV'li Net Fiyat", true}, {"NETTOPLAM", "Net Toplam", true},
        {"KDVLINETTOPLAM", "KDV'li Net Toplam", true}, {"raf_kodu", "Raf Kodu", true},
        {"KAMPANYA", "", false},            {"RENK1", "", false},
    };
    // Set before the page is first shown, so the column captions are built with it and ORAN4 reads
    // "Bayi %".
    ctx.properties->IskKolon4 = QStringLiteral("Bayi %");
    acik();
    grid::DataGrid& g = grdSepetView();
    const auto& cols = g.gridModel().columns();
    ASSERT_EQ(cols.size(), std::size(kolonlar));
    for (size_t i = 0; i < cols.size(); ++i) {
        SCOPED_TRACE(kolonlar[i].key);
        EXPECT_EQ(cols[i].key(), QString::fromUtf8(kolonlar[i].key));
        EXPECT_EQ(cols[i].caption, QString::fromUtf8(kolonlar[i].caption));
        EXPECT_EQ(g.isColumnVisible(cols[i].key()), kolonlar[i].visible);
    }
    // The net price shows three decimals, while the list price below uses the two-decimal money
    // format.
    EXPECT_EQ(cols[grdSepetView().columnOf(QStringLiteral("NETMALIYET"))].displayFormat, QStringLiteral(",0.000;-,0.000"));
    EXPECT_EQ(cols[grdSepetView().columnOf(QStringLiteral("Liste_fiat"))].displayFormat, QStringLiteral(",0.00;-,0.00"));
    // The tick column is user-checkable, so the check box in the grid edits sp_onay.
    EXPECT_TRUE(g.gridModel().flags(hucre(sayfa().satirlar().toInt(0, "INCKEYNO"), "sp_onay")) & Qt::ItemIsUserCheckable);

    // Balance colours of the search: a positive balance is green.
    const int ilk = sayfa().satirlar().toInt(0, "INCKEYNO");
    // Gives the first line's product a positive balance in depot 1. The reopen through sepetAc
    // then colours that line's first balance cell like the search does.
    sql(QStringLiteral("UPDATE tb_stokdepo SET BAKIYE = 9 WHERE DEPO_KODU = 1 AND stok_kodu = "
                       "(SELECT stok_kodu FROM tb_sepet WHERE inckeyno = %1)").arg(ilk));
    sayfa().sepetAc();
    EXPECT_EQ(g.gridModel().cellStyle(hucre(ilk, "colBakiye0")).background, catalogue::kBakiyeVarRengi);

    // A salesman sees the pocket discount; with IsOzelFiyat the special price.
    plasiyer();
    ctx.user->IsOzelFiyat = true;
    // kolonlariKur applies the column rules again for the changed login without reopening the
    // basket.
    sayfa().kolonlariKur();
    EXPECT_TRUE(g.isColumnVisible(QStringLiteral("cep_isk")));
    EXPECT_TRUE(g.isColumnVisible(QStringLiteral("OZELFIYAT")));

    // A customer terminal's permissions.
    bayi();
    data::TerminalYetkileri yetki;
    yetki.RESIM_GOSTER = false;
    yetki.MUADIL_GOSTER = false;
    yetki.MIKTAR_GOSTERME = false;
    // With MIKTAR_GOSTERME false the first balance column stays visible. The picture and
    // equivalent columns follow their own flags, and cep_isk is hidden again for the dealer.
    sayfa().yetkileriUygula(yetki);
    EXPECT_FALSE(g.isColumnVisible(QStringLiteral("colResim")));
    EXPECT_FALSE(g.isColumnVisible(QStringLiteral("colMuadil")));
    EXPECT_TRUE(g.isColumnVisible(QStringLiteral("colBakiye0")));
    EXPECT_FALSE(g.isColumnVisible(QStringLiteral("cep_isk")));
}

// ---------------------------------------------------------------- empty basket

TEST_F(SepetSayfasiTest, EmptyBasketShowsZeroTotalsAndItsActionsAskNothing)
{
    // All of dealer 120's lines are removed before the page first opens, so it opens on an empty
    // basket.
    sql(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120'"));
    acik();
    EXPECT_EQ(grdSepetView().model()->rowCount(), 0);
    for (const char* name : {"edtBrutTutar", "edtIskonto", "edtAraToplam", "edtKdv", "edtGenelToplam"})
        EXPECT_EQ(kutu(name), QStringLiteral("0,00")) << name;
    EXPECT_EQ(sayfa().genelToplam(), 0);

    conn().trace().clear();
    // No scripted answers: a question would fail the test.
    child<QAction>("mmSatirSil")->trigger();
    child<QPushButton>("btnTumSepetiSil")->click();
    auto* onay = child<QCheckBox>("chkSepetOnay");
    onay->click();
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    // With no lines, none of the three actions sends a statement.
    EXPECT_TRUE(conn().trace().entries().isEmpty());
    // The box still toggles, yet its caption stays "Tümünü Seç".
    EXPECT_TRUE(onay->isChecked());
    EXPECT_EQ(onay->text(), QStringLiteral("Tümünü Seç"));
}

// ---------------------------------------------------------------- ticks

TEST_F(SepetSayfasiTest, TickAllFollowsTheScope)
{
    // Counts ticked lines matching an extra condition appended after AND.
    const auto isaretli = [this](const QString& where) {
        return sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE sp_onay = 1 AND ") + where);
    };
    // Every line of 120 starts ticked, so the first click on the tick-all box unticks, sending
    // onay 0.
    sql(QStringLiteral("UPDATE tb_sepet SET sp_onay = 1 WHERE cari_kodu = '120'"));
    const int digerleri = isaretli(QStringLiteral("cari_kodu <> '120'"));
    // Other customers need ticked lines of their own, so the last check can show that unticking
    // the customer's basket leaves them alone.
    ASSERT_GT(digerleri, 0);
    acik();
    auto* onay = child<QCheckBox>("chkSepetOnay");

    // "Kullanıcı Sepeti": this login's four lines.
    child<QRadioButton>("rdoKullaniciSepeti")->click();
    // The login's scope shows the four terminal 1 lines and drops the terminal 2 line from the
    // grid.
    EXPECT_FALSE(sayfa().tumu());
    EXPECT_EQ(grdSepetView().model()->rowCount(), 4);
    conn().trace().clear();
    onay->click();
    EXPECT_TRUE(testsupport::wasSent(conn().trace(), kTumunuIsaretle,
                                     {{"onay", 0},
                                      {"cari_kodu", QStringLiteral("120")},
                                      {"plasiyermi", QStringLiteral("H")},
                                      {"plasiyer_kodu", QString()},
                                      {"terminal_no", 1}}));
    EXPECT_EQ(onay->text(), QStringLiteral("Tümünü Boşalt"));
    EXPECT_EQ(isaretli(QStringLiteral("cari_kodu = '120' AND terminal_no = 1")), 0);
    // The terminal 2 line is outside the login's scope and keeps its tick.
    EXPECT_EQ(isaretli(QStringLiteral("cari_kodu = '120' AND terminal_no = 2")), 1);
    // With no visible line ticked, the grand total drops to zero after the single reopen counted
    // below.
    EXPECT_EQ(sayfa().genelToplam(), 0);
    EXPECT_EQ(acilis(), 1);

    // "Tüm Sepet": every line of the customer, no one else's.
    child<QRadioButton>("rdoTumSepet")->click();
    onay->click();
    // From the unticked state the first click ticks all five lines across both terminals.
    EXPECT_EQ(onay->text(), QStringLiteral("Tümünü Seç"));
    EXPECT_EQ(isaretli(QStringLiteral("cari_kodu = '120'")), 5);
    EXPECT_GT(sayfa().genelToplam(), 0);
    conn().trace().clear();
    onay->click();
    EXPECT_EQ(isaretli(QStringLiteral("cari_kodu = '120'")), 0);
    EXPECT_EQ(isaretli(QStringLiteral("cari_kodu <> '120'")), digerleri);
    // The whole-basket statement filters on the customer alone, without plasiyer or terminal
    // conditions.
    EXPECT_TRUE(testsupport::wasSent(conn().trace(), QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu"),
                                     {{"onay", 0}, {"cari_kodu", QStringLiteral("120")}}));
}

TEST_F(SepetSayfasiTest, OneTickIsWrittenWhenPostedAndReopensTheTotals)
{
    acik();
    // The first line is ticked in the demo data, so unchecking it lowers the total by its
    // KDV-inclusive amount.
    const int key = sayfa().satirlar().toInt(0, "INCKEYNO");
    const auto yazili = [&] { return sayi(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE inckeyno = %1").arg(key)); };
    ASSERT_EQ(yazili(), 1);
    const double once = sayfa().genelToplam();
    const double satir = sayfa().satirlar().toDouble(0, "KDVLINETTOPLAM");
    ASSERT_GT(satir, 0);

    // The check box edits the line; nothing is written yet.
    grid::DataGrid& g = grdSepetView();
    const QModelIndex tik = hucre(key, "sp_onay");
    g.setCurrentIndex(tik);
    // setData changes only the grid's edit buffer. processEvents lets any queued posting run, so
    // the check after it shows nothing was written.
    ASSERT_TRUE(g.model()->setData(tik, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(g.model()->data(tik, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    QCoreApplication::processEvents();
    EXPECT_EQ(yazili(), 1);
    EXPECT_DOUBLE_EQ(sayfa().genelToplam(), once);

    // Another column takes the focus: the tick is posted and the view reopens.
    conn().trace().clear();
    // Moving to another column of the same line is what posts the tick. The database then reads 0,
    // and exactly one reopen follows.
    g.setCurrentIndex(hucre(key, "miktar"));
    QCoreApplication::processEvents();
    EXPECT_EQ(yazili(), 0);
    EXPECT_EQ(acilis(), 1);
    // Half a cent of tolerance, because the totals are recomputed by the server from rounded line
    // amounts.
    EXPECT_NEAR(sayfa().genelToplam(), once - satir, 0.005);
    // The same line stays current.
    EXPECT_EQ(g.currentIndex(), hucre(key, "miktar"));

    // Hiding the tab posts too.
    g.model()->setData(hucre(key, "sp_onay"), Qt::Checked, Qt::CheckStateRole);
    // Hiding posts a pending tick without any focus change.
    sayfa().hide();
    EXPECT_EQ(yazili(), 1);
}

// ---------------------------------------------------------------- deleting

TEST_F(SepetSayfasiTest, DeletingALineOrTheScopeAsksFirst)
{
    acik();
    grid::DataGrid& g = grdSepetView();
    const int key = sayfa().satirlar().toInt(1, "INCKEYNO");
    // The second line is made current, and the line deletion acts on the current line.
    g.setCurrentIndex(hucre(key, "stok_kodu"));

    // A refused confirmation leaves all five lines. The question text is recorded either way.
    dialogs.answerConfirm(false);
    child<QAction>("mmSatirSil")->trigger();
    EXPECT_EQ(dialogs.confirmations(), QStringList{QStringLiteral("Satır silinecek eminmisiniz...")});
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120'")), 5);

    dialogs.answerConfirm(true);
    child<QAction>("mmSatirSil")->trigger();
    // The deletion sends the current line's INCKEYNO to ap_SepetDeleteID. The line then disappears
    // from the table and from the grid after the reopen.
    EXPECT_TRUE(testsupport::wasSent(conn().trace(), QStringLiteral("EXEC ap_SepetDeleteID :KEY"), {{"KEY", key}}));
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE inckeyno = %1").arg(key)), 0);
    EXPECT_EQ(g.model()->rowCount(), 4);

    // "Tüm Sepeti Sil" on this login's scope leaves the other terminal's line.
    child<QRadioButton>("rdoKullaniciSepeti")->click();
    dialogs.answerConfirm(true);
    // On the login's scope TUMU is false and the terminal number is sent, so only terminal 1 lines
    // go.
    child<QPushButton>("btnTumSepetiSil")->click();
    EXPECT_EQ(dialogs.confirmations().last(), QStringLiteral("Sepet silinecektir,Eminmisiniz?"));
    EXPECT_TRUE(testsupport::wasSent(conn().trace(),
                                     QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"),
                                     {{"CARIKOD", QStringLiteral("120")},
                                      {"PLASIYERMI", QStringLiteral("H")},
                                      {"PLASIYERKODU", QString()},
                                      {"TERMINALNO", 1},
                                      {"TUMU", false}}));
    EXPECT_EQ(g.model()->rowCount(), 0);
    // The one remaining line is the terminal 2 line, shown again once the whole-basket scope is
    // picked.
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120'")), 1);
    child<QRadioButton>("rdoTumSepet")->click();
    EXPECT_EQ(g.model()->rowCount(), 1);
}

TEST_F(SepetSayfasiTest, FailingDeletionsStillReopenTheBasket)
{
    // Replacement procedures are written before acik(), because they only take effect when the
    // connection is created. The '-- PARAM' lines give each replacement the parameters the real
    // call binds.
    procedure(QStringLiteral("ap_SepetDeleteID"),
              QStringLiteral("-- PARAM @KEY int\nDELETE FROM tb_sepet WHERE inckeyno = @KEY;\nRAISERROR('kilitli', 16, 1);"));
    procedure(QStringLiteral("ap_SepetDelete"),
              QStringLiteral("-- PARAM @CARIKOD text\n-- PARAM @PLASIYERMI text\n-- PARAM @PLASIYERKODU text\n"
                             "-- PARAM @TERMINALNO int\n-- PARAM @TUMU bool\nRAISERROR('kilitli', 16, 1);"));
    acik();
    // Row 0 is made current so the line deletion has a line to act on.
    grdSepetView().setCurrentIndex(grdSepetView().model()->index(0, 1));
    for (const char* name : {"mmSatirSil", "actSepetSil"}) {
        SCOPED_TRACE(name);
        // One confirmation is queued per action, since each asks before deleting.
        dialogs.answerConfirm(true);
        conn().trace().clear();
        // The database error escapes from trigger. Even so, the basket is reopened exactly once
        // and the grid still shows five rows.
        EXPECT_THROW(child<QAction>(name)->trigger(), db::Error);
        EXPECT_EQ(acilis(), 1);
        EXPECT_EQ(grdSepetView().model()->rowCount(), 5);
    }
}

// ---------------------------------------------------------------- double click, hints

TEST_F(SepetSayfasiTest, DoubleClickRoutesByCell)
{
    // The first line's product gets a picture and an equivalent in stock.
    conn();
    // The ordering picks the line the page shows first. The assertion after opening confirms it.
    const db::RowSet ilk = q(QStringLiteral("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = '120' ORDER BY kayit_zamani, inckeyno LIMIT 1"));
    const QString kod = ilk.text(0, QStringLiteral("stok_kodu"));
    sql(QStringLiteral("UPDATE tb_stoksabit SET MUADILID = 987654, RESIM_SAYISI = 1 WHERE stok_kodu = '%1'").arg(kod));
    // A second product in stock shares the same MUADILID, so the first product has an equivalent
    // in stock.
    sql(QStringLiteral("UPDATE tb_stoksabit SET MUADILID = 987654 WHERE stok_kodu = "
                       "(SELECT stok_kodu FROM tb_stokdepo WHERE BAKIYE > 0 AND stok_kodu <> '%1' LIMIT 1)").arg(kod));
    QStringList calls;
    // Each callback records its arguments, so the order and routing of double clicks can be
    // compared as one list.
    sayfa().SiparisEkle = [&](const QString& s, const QString& yer) { calls << QStringLiteral("ekle ") + s + u' ' + yer; };
    sayfa().ResimGoster = [&](const QString& s, const QString& ad) { calls << QStringLiteral("resim ") + s + u' ' + ad; };
    sayfa().MuadilGoster = [&](const catalogue::MuadilIstegi& i) {
        // Records the equivalent code and whether the first stock-status column is marked visible
        // in the request.
        calls << QStringLiteral("muadil ") + i.muadilKod + (i.stokDurumGorunur[0] ? QStringLiteral(" durum") : QString());
    };
    acik();
    ASSERT_EQ(sayfa().satirlar().text(0, QStringLiteral("stok_kodu")), kod);
    const QString ad = sayfa().satirlar().text(0, QStringLiteral("stok_adi"));
    const int key = sayfa().satirlar().toInt(0, "INCKEYNO");
    grid::DataGrid& g = grdSepetView();
    // Double-clicks the centre of the line's cell in the given column. Events are processed so any
    // reopen it starts has run before the next click.
    const auto ciftTikla = [&](const char* kolon) {
        const QRect r = g.visualRect(hucre(key, kolon));
        ASSERT_TRUE(r.isValid()) << kolon;
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
    };

    conn().trace().clear();
    ciftTikla("colMuadil");
    ciftTikla("colResim");
    ciftTikla("STOK_ADI");
    // The equivalents column opens the equivalents, the picture column the picture with the
    // product name, and the product-name column adds to the order with place "sepet".
    EXPECT_EQ(calls, (QStringList{QStringLiteral("muadil 987654 durum"), QStringLiteral("resim ") + kod + u' ' + ad,
                                  QStringLiteral("ekle ") + kod + QStringLiteral(" sepet")}));
    // The equivalents and the line change reopen the basket, the picture not.
    EXPECT_EQ(acilis(), 2);

    // "Miktar Değiştir" changes the current line.
    calls.clear();
    g.setCurrentIndex(hucre(key, "miktar"));
    // The quantity-change action routes to SiparisEkle for the current line, like a double click
    // on the name.
    child<QAction>("mmMiktarDegistir")->trigger();
    EXPECT_EQ(calls, QStringList{QStringLiteral("ekle ") + kod + QStringLiteral(" sepet")});
}

TEST_F(SepetSayfasiTest, OnTheWayHintDiffersForCustomerAndSalesman)
{
    conn();
    const QString kod =
        q(QStringLiteral("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = '120' ORDER BY kayit_zamani, inckeyno LIMIT 1"))
            .text(0, QStringLiteral("stok_kodu"));
    // Marks the product with ARAYINIZ 'H' for the on-the-way case.
    sql(QStringLiteral("UPDATE tb_stoksabit SET ARAYINIZ = 'H' WHERE stok_kodu = '%1'").arg(kod));
    // The product's stock row in the first-ordered depot is replaced, not added to, so only one
    // row exists with no balance and 5 on the way.
    sql(QStringLiteral("DELETE FROM tb_stokdepo WHERE stok_kodu = '%1' AND DEPO_KODU = (SELECT DEPO_KODU FROM tb_depo WHERE SIRA = 1)").arg(kod));
    sql(QStringLiteral("INSERT INTO tb_stokdepo (stok_kodu, DEPO_KODU, BAKIYE, YOLDAKI, MALKABUL) "
                       "SELECT '%1', DEPO_KODU, 0, 5, 0 FROM tb_depo WHERE SIRA = 1").arg(kod));
    // An incoming purchase order line for the product. The salesman's hint is built from such
    // lines, with an order date and a quantity in "Adet".
    sql(QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, "
                       "STHAR_TARIH, STHAR_GCMIK, FIRMA_DOVTUT, DEPO_KODU) VALUES "
                       "('%1', 'ZG1', 1, '7', 'G', 'H', '2026-06-01 00:00:00.000', 12, 0, 1)").arg(kod));
    acik();
    const int key = sayfa().satirlar().toInt(0, "INCKEYNO");
    // "3YOL" is the stock status the data above leads to, and the hint depends on it.
    ASSERT_EQ(sayfa().satirlar().text(0, QStringLiteral("stok_durum")), QStringLiteral("3YOL"));
    const auto ipucu = [&] { return grdSepetView().gridModel().hint(hucre(key, "colStokDurum0")); };
    // The customer sees only a fixed phrase, without dates or quantities.
    EXPECT_EQ(ipucu(), QStringLiteral("Stok Tedarik Sürecinde"));

    plasiyer();
    const QString pls = ipucu();
    EXPECT_TRUE(pls.startsWith(QStringLiteral("Siparis Tarihi:"))) << pls.toStdString();
    // The salesman's hint holds lines ending in a carriage return, with the quantity before "
    // Adet".
    EXPECT_TRUE(pls.contains(QStringLiteral(" Adet\r"))) << pls.toStdString();
    // "M": whether the equivalents are in stock, whatever MuadilVarYok says.
    const QModelIndex m = hucre(key, "colMuadil");
    EXPECT_EQ(orders::sepetMuadilIpucu(1), QStringLiteral("Muadili var, stokta mevcut"));
    EXPECT_EQ(orders::sepetMuadilIpucu(2), QStringLiteral("Muadili var, stokta mevcut değil"));
    // The cell's hint is whatever sepetMuadilIpucu gives for the line's muadil value: 1 means in
    // stock and 2 means not.
    EXPECT_EQ(grdSepetView().gridModel().hint(m), orders::sepetMuadilIpucu(sayfa().satirlar().toInt(0, "muadil")));
}

// ---------------------------------------------------------------- customers

TEST_F(SepetSayfasiTest, OpenBasketLookUpsOfSalesmenAndTheOrderDesk)
{
    struct Sorulan {
        shell::TRehberListType kind;
        shell::TRehberKosullari kisit;
    };
    std::vector<Sorulan> sorulan;
    QString cevap = QStringLiteral("121");
    // Stands in for the look-up dialog. It records what was asked and returns cevap, where an
    // empty answer means cancelled.
    sayfa().SepetRehberi = [&](shell::TRehberListType kind, const shell::TRehberKosullari& kisit) {
        sorulan.push_back({kind, kisit});
        return cevap;
    };

    // A customer has none of them.
    sayfa().ackSepetSecimExecute();
    sayfa().ackTumSepetSecimExecute();
    sayfa().ackMusteriSepetSecimExecute();
    EXPECT_TRUE(sorulan.empty());

    plasiyer();
    ctx.user->CariKodu = QStringLiteral("120");
    sayfa().ackSepetSecimExecute();
    ASSERT_EQ(sorulan.size(), 1u);
    EXPECT_EQ(sorulan[0].kind, shell::TRehberListType::rbPlsAcikSepet);
    // The salesman look-up is restricted to the login's own salesman code, P01.
    EXPECT_EQ(sorulan[0].kisit,
              (shell::TRehberKosullari{{QStringLiteral("PLASIYER_KODU"), {QStringLiteral("P01")}}}));
    // The chosen code becomes the current customer, and the customer's name is loaded with it.
    EXPECT_EQ(ctx.user->CariKodu, QStringLiteral("121"));
    EXPECT_FALSE(ctx.user->Cariisim.isEmpty());

    // Ctrl+N is the order desk's only.
    sayfa().ackTumSepetSecimExecute();
    // A salesman of type 1 does not reach the all-open-baskets look-up. Only type 2 does, and with
    // no restriction.
    EXPECT_EQ(sorulan.size(), 1u);
    ctx.user->KullaniciTipi = 2;
    cevap.clear();  // cancelled: the customer stays
    sayfa().ackTumSepetSecimExecute();
    ASSERT_EQ(sorulan.size(), 2u);
    EXPECT_EQ(sorulan[1].kind, shell::TRehberListType::rbTumAcikSepet);
    EXPECT_TRUE(sorulan[1].kisit.isEmpty());
    EXPECT_EQ(ctx.user->CariKodu, QStringLiteral("121"));

    // Ctrl+B: the salesman's customer restriction as conditions, one per
    // condition written, with the values written (what they select is shown
    // through the real look-up below).
    struct Kisit {
        QStringList plsKisit;
        QList<QStringList> values;
    } kisitlar[] = {
        {{}, {}},
        {{QStringLiteral("AND cari_kod='120'")}, {{QStringLiteral("120")}}},
        {{QStringLiteral("AND GRUBU IN ('BAYİ','SERVİS') AND il='ANKARA'")},
         {{QStringLiteral("BAYİ"), QStringLiteral("SERVİS")}, {QStringLiteral("ANKARA")}}},
    };
    // Each restriction written in PlasiyerCariKisit becomes conditions, and their value lists are
    // compared in order. For example, "GRUBU IN ('BAYİ','SERVİS') AND il='ANKARA'" gives two
    // conditions with two values and one.
    for (const Kisit& k : kisitlar) {
        ctx.user->PlasiyerCariKisit = k.plsKisit;
        sayfa().ackMusteriSepetSecimExecute();
        EXPECT_EQ(sorulan.back().kind, shell::TRehberListType::rbMusteriAcikSepet);
        QList<QStringList> values;
        for (const shell::TRehberKosul& kosul : sorulan.back().kisit) values << kosul.values;
        EXPECT_EQ(values, k.values) << k.plsKisit.join(u' ').toStdString();
    }
}

TEST_F(SepetSayfasiTest, QuickCustomerPanelForSalesmenWithTheSetting)
{
    plasiyer();
    ctx.user->CariKodu = QStringLiteral("120");
    // Set before the page is first shown, so the quick customer panel is shown for this salesman.
    ctx.properties->SepetRehber_HizliCari = true;
    acik();
    orders::HizliCariPaneli* panel = sayfa().hizliCariPaneli();
    ASSERT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->objectName(), QStringLiteral("pnlCari"));
    // The panel starts with every customer it offers. The basket filter below must show fewer.
    const int tumu = panel->liste().rowCount();
    ASSERT_GT(tumu, 0);

    panel->findChild<QPushButton*>(QStringLiteral("btnSepetCari"))->click();
    // The basket filter sends exactly this statement, restricting the list to customers with lines
    // in TB_SEPET.
    EXPECT_TRUE(testsupport::findTraced(conn().trace(),
                                        QStringLiteral("SELECT cari_kod AS CARI_KOD,cari_isim AS CARI_ISIM,Kosul_Kodu AS "
                                                       "KOSUL_KODU,BAKIYE,GECIKME from VW_CARIBAKIYE WHERE 1=1\n"
                                                       "AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)\nORDER BY CARI_KOD")) >= 0);
    const int sepetli = panel->liste().rowCount();
    // The count matches the distinct basket customers that also appear in VW_CARIBAKIYE.
    EXPECT_EQ(sepetli, sayi(QStringLiteral("SELECT count(DISTINCT s.cari_kodu) FROM tb_sepet s JOIN VW_CARIBAKIYE c "
                                           "ON c.cari_kod = s.cari_kodu")));
    EXPECT_LT(sepetli, tumu);

    // "Ara" binds the text; a quote in it is only text.
    panel->findChild<QLineEdit*>(QStringLiteral("edtSepetCari"))->setText(QStringLiteral("12'"));
    panel->findChild<QPushButton*>(QStringLiteral("btnAraCari"))->click();
    EXPECT_EQ(panel->filtre(), orders::HizliCariPaneli::Filtre::Ara);
    EXPECT_EQ(panel->liste().rowCount(), 0);
    panel->findChild<QLineEdit*>(QStringLiteral("edtSepetCari"))->setText(QStringLiteral("121"));
    panel->findChild<QPushButton*>(QStringLiteral("btnAraCari"))->click();
    const db::RowSet& bulunan = panel->liste();
    ASSERT_GE(bulunan.rowCount(), 1);
    int satir121 = -1;
    for (int i = 0; i < bulunan.rowCount(); ++i) {
        // Each hit contains the searched text in its code or its name.
        const QString kodAd = bulunan.text(i, QStringLiteral("CARI_KOD")) + bulunan.text(i, QStringLiteral("CARI_ISIM"));
        EXPECT_TRUE(kodAd.contains(QStringLiteral("121"))) << kodAd.toStdString();
        if (bulunan.text(i, QStringLiteral("CARI_KOD")) == QStringLiteral("121"))
            satir121 = i;
    }
    ASSERT_GE(satir121, 0);

    // One card per customer; a double click on a card makes it current.
    auto* kartlar = panel->findChild<grid::CardView*>(QStringLiteral("cvPersons"));
    ASSERT_NE(kartlar, nullptr);
    ASSERT_EQ(kartlar->model()->rowCount(), bulunan.rowCount());
    // The card of customer 121 is located by its row in the panel's list, since the view has one
    // card per row.
    const QRect kart = kartlar->visualRect(kartlar->model()->index(satir121, 0));
    ASSERT_TRUE(kart.isValid());
    // A double click as the mouse gives it: a press, then the double click.
    QTest::mouseClick(kartlar->viewport(), Qt::LeftButton, {}, kart.center());
    QTest::mouseDClick(kartlar->viewport(), Qt::LeftButton, {}, kart.center());
    EXPECT_EQ(ctx.user->CariKodu, QStringLiteral("121"));

    // A customer login never sees the panel.
    bayi();
    // Hiding and showing again applies the login's rules anew, and a dealer gets no panel.
    sayfa().hide();
    sayfa().show();
    EXPECT_TRUE(panel->isHidden());
}

// A salesman with more customers than the server takes parameters in one
// statement sees all of them in the quick panel, and those with open baskets
// in the Ctrl+B look-up, and takes one; the statements bind the restriction's
// one value. A restriction the client cannot use offers nobody and is named
// as the customer choice names it.
TEST_F(SepetSayfasiTest, SalesmanWithThousandsOfCustomersInThePanelAndTheBasketLookUp)
{
    // Creates 2500 customers for salesman P77, more than one statement can bind parameters for.
    // The restriction must therefore be bound as its one value, not expanded.
    testsupport::manyCustomers(conn(), QStringLiteral("P77"), 2500);
    // Open baskets of two of them; the demo customer 120 (another salesman's)
    // has one too.
    sql(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) "
                       "SELECT k, (SELECT MIN(stok_kodu) FROM tb_stoksabit), 1 "
                       "FROM (SELECT 'B100007' AS k UNION ALL SELECT 'B102345')"));
    plasiyer();
    QStringList hepsi;
    // The full list the panel must offer, in the order the panel lists it.
    const db::RowSet r = q(QStringLiteral("SELECT cari_kod FROM VW_CARIBAKIYE WHERE PLASIYER_KODU = 'P77' ORDER BY cari_kod"));
    for (int i = 0; i < r.rowCount(); ++i)
        hepsi << r.text(i, QStringLiteral("cari_kod"));
    ASSERT_EQ(hepsi.size(), 2500);

    int parametre = -1;  // of the screen's own statement
    // Reads the parameter count of the last traced statement, taken right after each screen has
    // loaded its list.
    const auto sonParametre = [&] { parametre = int(conn().trace().entries().last().params.size()); };
    struct Ekran {
        const char* ad;
        // What the screen offers; the code `secilen` is taken when offered
        // (empty: the screen is not expected to offer anything).
        std::function<QStringList(const QString& secilen)> sec;
        QStringList beklenen;
    };
    // Two screens run through the same checks: the quick panel offers every customer of P77, and
    // the open-basket look-up offers only the two with baskets, not 120.
    const Ekran ekranlar[] = {
        {"pnlCari",
         [&](const QString& secilen) {
             orders::HizliCariPaneli& panel = *sayfa().hizliCariPaneli();
             // Selecting the "Tumu" filter loads the list, and its statement is the last in the
             // trace when sonParametre runs.
             panel.setFiltre(orders::HizliCariPaneli::Filtre::Tumu);
             sonParametre();
             QStringList kodlar;
             for (int i = 0; i < panel.liste().rowCount(); ++i)
                 kodlar << panel.liste().text(i, QStringLiteral("CARI_KOD"));
             if (!secilen.isEmpty() && kodlar.contains(secilen))
                 panel.cariSec(int(kodlar.indexOf(secilen)));
             return kodlar;
         },
         hepsi},
        {"ackMusteriSepetSecim",
         [&](const QString& secilen) {
             QStringList kodlar;
             // With nothing to pick, no answer is queued, since the screen must not open a dialog
             // at all.
             if (!secilen.isEmpty()) {
                 // The answer runs inside the dialog's exec. It searches, notes the parameters,
                 // selects the wanted row and confirms with the OK button.
                 dialogs.answerExec([&](QDialog& d) {
                     auto& form = dynamic_cast<shell::TBaseRehberForm&>(d);
                     form.Bul();
                     sonParametre();
                     for (int i = 0; i < form.Result().rowCount(); ++i)
                         kodlar << form.Result().text(i, QStringLiteral("cari_kodu"));
                     form.Grid()->selectRow(int(kodlar.indexOf(secilen)));
                     form.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
                     return d.result();
                 });
             }
             sayfa().ackMusteriSepetSecimExecute();
             return kodlar;
         },
         {QStringLiteral("B100007"), QStringLiteral("B102345")}},
    };
    for (const Ekran& e : ekranlar) {
        SCOPED_TRACE(e.ad);
        ctx.user->CariKodu = QStringLiteral("120");
        ctx.user->PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU='P77'")};
        // Messages from the previous screen are dropped, so each screen's messages are checked
        // alone.
        dialogs.clearRecord();
        EXPECT_EQ(e.sec(QStringLiteral("B102345")), e.beklenen);
        EXPECT_EQ(ctx.user->CariKodu, QStringLiteral("B102345"));
        // Exactly one bound parameter, the restriction's single value, whatever the number of
        // customers.
        EXPECT_EQ(parametre, 1);
        EXPECT_TRUE(dialogs.messages().empty());

        // This restriction cannot be turned into conditions. Nothing is offered, the message from
        // cariKisiti's hata is shown, and the current customer stays as before.
        ctx.user->PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU='P77' OR 1=1")};
        EXPECT_TRUE(e.sec(QString()).isEmpty());
        EXPECT_EQ(dialogs.messageTexts(), QStringList{data::cariKisiti(ctx.user->PlasiyerCariKisit).hata});
        EXPECT_EQ(ctx.user->CariKodu, QStringLiteral("B102345"));
    }
}

// ---------------------------------------------------------------- the order's inputs

TEST_F(SepetSayfasiTest, NoteShippingPlaceAndCoverableTotalsForOrderPlacement)
{
    // Enables the covered-totals group, which is read together with the basket when the page
    // opens.
    ctx.properties->SepetKarsilanabilir = true;
    acik();
    // The page is used through its orders::SepetBaglami base, with the whole-basket scope and
    // lines present.
    orders::SepetBaglami& b = sayfa();
    EXPECT_TRUE(b.tumu());
    EXPECT_TRUE(b.satirVar());

    // What stock covers, read with the basket.
    EXPECT_FALSE(child<QGroupBox>("grpKarsilanabilir")->isHidden());
    // Runs the same covered-totals procedure with the login's parameters, to compare its results
    // with the boxes.
    const db::RowSet kar = db::Query(conn(), QStringLiteral("EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,"
                                                            ":PLASIYERKODU,:TERMINALNO,:TUMU"))
                               .bindText(QStringLiteral("CARIKOD"), QStringLiteral("120"))
                               .bindText(QStringLiteral("PLASIYERMI"), QStringLiteral("H"))
                               .bindText(QStringLiteral("PLASIYERKODU"), QString())
                               .bindInt(QStringLiteral("TERMINALNO"), 1)
                               .bindBool(QStringLiteral("TUMU"), true)
                               .open();
    const double toplam = kar.toDouble(0, "TOPLAMTUTAR");
    const double kdv = kar.toDouble(0, "KDVTUTAR");
    EXPECT_EQ(kutu("edtKarToplam"), para(toplam));
    EXPECT_EQ(kutu("edtKarKdv"), para(kdv));
    EXPECT_EQ(kutu("edtKarGenelToplam"), para(toplam + kdv));

    // The note keeps at most 280 characters.
    auto* not_ = child<QTextEdit>("mmNotlar");
    // 300 characters are cut to 280 in the editor itself, not only in what siparisNotu returns.
    not_->setPlainText(QString(300, u'ş'));
    EXPECT_EQ(b.siparisNotu(), QString(280, u'ş'));
    EXPECT_EQ(not_->toPlainText().size(), 280);
    b.siparisNotunuTemizle();
    EXPECT_EQ(b.siparisNotu(), QString());

    // The shipping place the settings loader fills.
    auto* combo = child<QComboBox>("cmbSevkiyatYeri");
    // Each entry holds caption, value and depot, so index 1 gives "ANKARA", "12" and depot 2.
    shell::sevkiyatYeriDoldur(*combo, {{QStringLiteral("İSTANBUL MERKEZ"), QStringLiteral("01"), 1},
                                       {QStringLiteral("ANKARA"), QStringLiteral("12"), 2}});
    combo->setCurrentIndex(1);
    EXPECT_EQ(b.sevkiyatYeriBaslik(), QStringLiteral("ANKARA"));
    EXPECT_EQ(b.sevkiyatYeriDeger(), QStringLiteral("12"));
    EXPECT_EQ(b.sevkiyatYeriDepo(), 2);
    // The group box follows the combo's visibility both ways.
    combo->setVisible(false);
    EXPECT_TRUE(child<QGroupBox>("grpSevkiyatYeri")->isHidden());
    combo->setVisible(true);
    EXPECT_FALSE(child<QGroupBox>("grpSevkiyatYeri")->isHidden());

    // "Sipariş Gönder" calls order placement.
    int gonderildi = 0;
    // The button only calls the SiparisGonder callback.
    sayfa().SiparisGonder = [&] { ++gonderildi; };
    child<QPushButton>("btnSiparisGonder")->click();
    EXPECT_EQ(gonderildi, 1);
}

// Sending an order reopens the basket twice; while it holds the covered
// totals they are read once, when it lets go.
TEST_F(SepetSayfasiTest, HeldCoveredTotalsAreReadOnceWhenLetGo)
{
    ctx.properties->SepetKarsilanabilir = true;
    acik();
    const QString kar =
        QStringLiteral("EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU");
    orders::SepetBaglami& b = sayfa();
    const QString gosterilen = kutu("edtKarToplam");
    // The covered total must be non-zero, so "as they stood" below differs from a reset to zero.
    ASSERT_NE(gosterilen, para(0));

    conn().trace().clear();
    // While held, reopening sends only the basket call, so acilis() sees two reopens and the
    // covered-totals query is never sent.
    b.karsilanabilirTut();
    b.sepetAc();
    b.sepetAc();
    EXPECT_EQ(acilis(), 2);
    EXPECT_EQ(countTraced(kar), 0);
    EXPECT_EQ(kutu("edtKarToplam"), gosterilen);  // as they stood
    // The first let-go reads the covered totals once on their own. A second let-go, with nothing
    // held, reads nothing more.
    b.karsilanabilirBirak();
    EXPECT_EQ(countTraced(kar), 1);
    EXPECT_EQ(kutu("edtKarToplam"), gosterilen);
    b.karsilanabilirBirak();
    EXPECT_EQ(countTraced(kar), 1);

    // Not held: every reopen reads them, together with the basket.
    b.sepetAc();
    EXPECT_EQ(countTraced(kar), 1);
    EXPECT_EQ(countContaining(QStringLiteral("ap_SepetKarsilanabilirTutar")), 2);

    // A basket that empties while held shows zero and owes nothing.
    b.karsilanabilirTut();
    b.sepetAc();
    sql(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120'"));
    // The basket emptied while held. The let-go then sends no query and both covered boxes show
    // zero.
    b.sepetAc();
    b.karsilanabilirBirak();
    EXPECT_EQ(countContaining(QStringLiteral("ap_SepetKarsilanabilirTutar")), 2);
    EXPECT_EQ(kutu("edtKarToplam"), para(0));
    EXPECT_EQ(kutu("edtKarGenelToplam"), para(0));
}

TEST_F(SepetSayfasiTest, OrderCopyAsksAndCopiesTheOrdersLines)
{
    conn();
    const int no = sayi(QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis WHERE cari_kodu = '120'"));
    ASSERT_GT(no, 0);
    const int satirlar = sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120'"));

    // Three confirmations are queued in order: a refusal first, then two acceptances.
    dialogs.answerConfirm(false).answerConfirm(true).answerConfirm(true);
    // A refused confirmation, and the call with false, both return false. Neither sends the copy
    // procedure nor shows a message.
    EXPECT_FALSE(orders::siparisiSepeteKopyala(ctx, true, no));
    EXPECT_FALSE(orders::siparisiSepeteKopyala(ctx, false, no));
    EXPECT_EQ(countTraced(QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID")), 0);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());

    EXPECT_TRUE(orders::siparisiSepeteKopyala(ctx, true, no));
    // KAYITID carries the customer code 120, and the plasiyer and terminal fields come from the
    // dealer login.
    EXPECT_TRUE(testsupport::wasSent(conn().trace(),
                                     QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"),
                                     {{"SIPNO", no},
                                      {"PLASIYERMI", QStringLiteral("H")},
                                      {"PLASIYERKODU", QString()},
                                      {"TERMINALNO", 1},
                                      {"KAYITID", QStringLiteral("120")}}));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Siparişin tüm kalemleri sepete eklendi")});
    EXPECT_GT(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120'")), satirlar - 1);
    // Afterwards every product of the copied order has a line in the customer's basket.
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_siparisdetay d WHERE d.siparis_no = %1 AND NOT EXISTS "
                                  "(SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = '120' AND b.stok_kodu = d.stok_kodu)")
                      .arg(no)),
              0);
}

// ---------------------------------------------------------------- in the main window

TEST_F(SepetSayfasiTest, MovesIntoTheMainWindowAndFollowsTheCustomer)
{
    QTemporaryDir userSettings;
    // Redirects user-scope QSettings for both formats to a temporary directory, so the window's
    // saved settings stay inside the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userSettings.path());
    conn();
    shell::TfrmListeMain window(ctx);
    window.show();
    // The main window holds the basket page under the tabSepet page and sets its SepetDoluMu
    // callback.
    auto* page = window.findChild<SepetSayfasi*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(window.page(QStringLiteral("tabSepet"))->isAncestorOf(page));
    ASSERT_TRUE(window.SepetDoluMu);
    EXPECT_TRUE(window.SepetDoluMu());
    for (const char* name : {"ackSepetSecim", "ackTumSepetSecim", "ackMusteriSepetSecim"})
        EXPECT_TRUE(window.findChild<QAction*>(QLatin1String(name))->isEnabled()) << name;

    // Ctrl+S shows the tab, which opens the basket.
    window.findChild<QAction*>(QStringLiteral("ackSepet"))->trigger();
    EXPECT_EQ(acilis(), 1);
    EXPECT_EQ(page->satirlar().rowCount(), 5);

    // A new customer while the tab shows: the window shows it and the basket reopens.
    conn().trace().clear();
    // Loading customer 121 while the tab is shown updates the status bar and reopens the basket
    // for 121.
    data::MusteriYukle(ctx, QStringLiteral("121"), 1);
    EXPECT_EQ(window.statusPanel(0)->text(), QStringLiteral("Kodu : 121"));
    EXPECT_TRUE(testsupport::wasSent(conn().trace(), QStringLiteral("ap_Sepet"),
                                     {{"@CARIKOD", QStringLiteral("121")},
                                      {"@PLASIYERMI", QStringLiteral("H")},
                                      {"@PLASIYERKODU", QString()},
                                      {"@TERMINALNO", 1},
                                      {"@TUMU", true},
                                      {"@BRUTTUTAR", page->toplamlar().brutTutar},
                                      {"@SATIRISK", page->toplamlar().satirIsk},
                                      {"@TOPLAMISK", page->toplamlar().toplamIsk},
                                      {"@KDV", page->toplamlar().kdv},
                                      {"@KAYIT_ID", QVariant()}}));

    // On another tab it does not.
    window.showPage(window.page(QStringLiteral("tabArama")));
    conn().trace().clear();
    data::MusteriYukle(ctx, QStringLiteral("120"), 1);
    EXPECT_EQ(window.statusPanel(0)->text(), QStringLiteral("Kodu : 120"));
    EXPECT_EQ(acilis(), 0);

    sql(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120'"));
    // SepetDoluMu reads the current customer's basket afresh, so it turns false after the lines
    // are deleted.
    EXPECT_FALSE(window.SepetDoluMu());
    ctx.GirisYapildi = false;  // closing asks nothing more
}

}  // namespace
