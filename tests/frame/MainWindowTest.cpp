/*
 * Tests the main window on an application context of its own, with scripted dialogs standing in
 * for every window it opens. The tests cover the toolbar pages, shortcuts, closing with its
 * questions and logout, the caption, the running-time counter, screen dimming under modal dialogs,
 * the copy guard on the product information box and mouse-wheel scrolling. The fixture points user
 * settings and the properties file at temporary folders. It builds the window lazily on the first
 * call to window(), so a test can set fields of ctx before construction, and m_window.reset() lets
 * a test build a fresh window. Dialog answers are queued on dialogs before the action that opens
 * the dialog, and the tests check dialogs' record of what was executed and asked.
 */
#include "data/ProgramUser.h"
#include "shell/AppContext.h"
#include "shell/LayoutStore.h"
#include "shell/Properties.h"
#include "shell/Shortcuts.h"
#include "shell/TFormArkaplan.h"
#include "frame/TfrmListeMain.h"

#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

using shell::TfrmListeMain;

namespace {

// A main window on a context of its own: settings from an empty Ayarlar.ini
// in a temporary folder, the per-user layout store in another.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both user-scope setting paths go to the temporary folder, so the layouts the window
        // saves on closing land there and not in the real user settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userSettings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_userSettings.path());
        // The Ayarlar.ini named here is never written, so every setting takes the default of
        // TProperties; the caption test depends on the default company title.
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
    }

    // The window is built from ctx as it stands at the first call, so anything the constructor
    // reads must be set before this is first called.
    TfrmListeMain& window()
    {
        if (!m_window)
            m_window = std::make_unique<TfrmListeMain>(ctx);
        return *m_window;
    }

    // A missing child is recorded as a non-fatal failure that carries its name, but null is still
    // returned, so a caller that dereferences the result must assert on it first.
    template <typename T>
    T* child(const char* name)
    {
        T* found = window().findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Page identity is checked by object name, such as "tabArama", not by widget pointer.
    QString currentPage() { return window().workArea()->currentWidget()->objectName(); }

    // Both temporary folders are removed when the fixture ends.
    QTemporaryDir m_dir;
    QTemporaryDir m_userSettings;
    // The dialogs member is declared before ctx because ctx is constructed with a reference to it,
    // and members are initialised in declaration order.
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    // The window is declared last, so it is destroyed first, while the ctx and dialogs it refers
    // to still exist.
    std::unique_ptr<TfrmListeMain> m_window;
};

// ---------------------------------------------------------------- pages and toolbars

struct PageButton {
    const char* button;
    const char* page;
    const char* caption;
    // This is whether the button shows on a freshly built window, before login or settings have
    // shown more.
    bool visibleAtStart;
};

// The button and page names are compared exactly, including their case, so each entry must match
// the object names the window gives them.
const PageButton kPageButtons[] = {
    {"btnArama", "tabArama", "Arama", true},
    {"btnSepet", "tabSepet", "Sepet", true},
    {"btnSiparis", "tabSiparis", "Sipariş", true},
    {"btnStok", "tabStok", "Stok", true},
    {"btnKampanya", "tabKampanya", "Kampanya ve Duyurular", false},
    {"btnFinans", "tabFinans", "Finans", true},
    {"btnTaccat", "tabTeccat", "Repxpert", false},
    {"btnKatalog", "tabKatalog", "Kataloglar", true},
    {"btnPlasiyer", "tabPlasiyer", "Plasiyer", false},
    {"btnSatisDestek", "tabSatisDestek", "Satış\nDestek", false},
    {"btnOemFiyatlar", "TabOemFiyatlar", "Oem Fiyatlar", true},
    {"btnSanalPos", "tabSanalPOS", "Sanal Pos", true},
    {"btnIade", "TabIade", "İade", false},
};

// Every button is made visible and clicked in table order, and after each click exactly one button
// may be checked, the one just clicked, so the toolbar behaves as an exclusive group.
TEST_F(MainWindowTest, EachToolbarButtonBringsItsPageForwardAndStaysPressed)
{
    auto* toolbar = child<QWidget>("tbrMain");
    ASSERT_NE(toolbar, nullptr);
    for (const PageButton& b : kPageButtons) {
        SCOPED_TRACE(b.button);
        auto* button = toolbar->findChild<QToolButton*>(QLatin1String(b.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_FALSE(button->icon().isNull());
        // The start visibility is read before setButtonVisible changes it for the click below.
        EXPECT_EQ(window().isButtonVisible(QLatin1String(b.button)), b.visibleAtStart);
        // Settings and the user's type show the others.
        window().setButtonVisible(QLatin1String(b.button), true);
        EXPECT_TRUE(window().isButtonVisible(QLatin1String(b.button)));

        // A click on a button that was hidden until the line above must still switch pages.
        button->click();
        EXPECT_EQ(currentPage(), QLatin1String(b.page));
        for (const PageButton& other : kPageButtons) {
            auto* o = toolbar->findChild<QToolButton*>(QLatin1String(other.button));
            EXPECT_EQ(o->isChecked(), o == button) << other.button;
        }
    }
    // Clicking the pressed button again keeps it pressed.
    auto* arama = child<QToolButton>("btnArama");
    // The first click lands on an already pressed button and the second repeats it; neither may
    // uncheck it.
    arama->click();
    arama->click();
    EXPECT_TRUE(arama->isChecked());
    EXPECT_EQ(currentPage(), QStringLiteral("tabArama"));
    // The second OEM page has no button of its own.
    EXPECT_NE(window().page(QStringLiteral("tabOemWeb")), nullptr);
}

// Each page button is clicked once, and the reset hook must fire only for the finance button.
// Inside the hook the current page is already tabFinans, so the page switches before the reset
// runs.
TEST_F(MainWindowTest, OnlyTheFinanceButtonResetsTheFinancePage)
{
    int resets = 0;
    window().FinansSayfasiniSifirla = [&] {
        EXPECT_EQ(currentPage(), QStringLiteral("tabFinans"));
        ++resets;
    };
    for (const PageButton& b : kPageButtons)
        child<QToolButton>(b.button)->click();
    EXPECT_EQ(resets, 1);
}

TEST_F(MainWindowTest, ShortcutTableActionsAllExistAndTheBasketKeyOpensTheBasket)
{
    // registerShortcuts returns the names of table entries it could not find as actions, so an
    // empty list means every entry was bound.
    EXPECT_EQ(shell::registerShortcuts(window()), QStringList());
    auto* ackSepet = child<QAction>("ackSepet");
    EXPECT_EQ(ackSepet->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    ackSepet->trigger();
    EXPECT_EQ(currentPage(), QStringLiteral("tabSepet"));
    EXPECT_TRUE(child<QToolButton>("btnSepet")->isChecked());

    // The customer lookup waits for the user to be known.
    auto* ackCariSecim = child<QAction>("ackCariSecim");
    // Before login the customer lookup action is both disabled and hidden.
    EXPECT_FALSE(ackCariSecim->isEnabled());
    EXPECT_FALSE(ackCariSecim->isVisible());
    EXPECT_FALSE(window().isButtonVisible(QStringLiteral("btnCariSecim")));
    // Showing the action also shows its toolbar button, so the button's visibility follows the
    // action.
    ackCariSecim->setVisible(true);
    EXPECT_TRUE(window().isButtonVisible(QStringLiteral("btnCariSecim")));
}

TEST_F(MainWindowTest, SmallToolbarsOpenTheirWindowsThroughTheDialogs)
{
    // Two Accepted answers are queued, one for each window opened below; executed() lists the
    // dialogs' object names in the order they ran.
    dialogs.answerExec(QDialog::Accepted).answerExec(QDialog::Accepted);
    child<QToolButton>("btnHakkinda")->click();
    child<QToolButton>("btnKisayol")->click();
    EXPECT_EQ(dialogs.executed(), (QStringList{QStringLiteral("frmAbout"), QStringLiteral("frmTusBilgi")}));

    // Present, waiting for the screens behind them.
    for (const char* name : {"btnUzakDestek", "btnSifreDegistir", "btnTakipListesi", "btnOrtalamaVade",
                             "btnMusteriBilgi", "btnCariSecim"}) {
        auto* button = child<QToolButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled()) << name;
    }
}

// The same window is used for both runs: first a dealer ("H"), then a salesman ("E"). The dialog
// is 541 wide with the lookup keys shown for the salesman, and 235 wide with them hidden for the
// dealer.
TEST_F(MainWindowTest, ShortcutListShowsTheLookupKeysToSalesmenOnly)
{
    for (const char* plasiyermi : {"H", "E"}) {
        SCOPED_TRACE(plasiyermi);
        const bool salesman = QLatin1String(plasiyermi) == QLatin1String("E");
        // The window is built before ctx.user is written.
        window();
        ctx.user->Plasiyermi = QString::fromLatin1(plasiyermi);
        // The answer runs synchronously inside the click below, while salesman from this iteration
        // is still in scope.
        dialogs.answerExec([&](QDialog& list) {
            EXPECT_EQ(list.width(), salesman ? 541 : 235);
            auto* keys = list.findChild<QWidget*>(QStringLiteral("mmPlasiyerKisaYollar"));
            EXPECT_TRUE(keys && keys->isHidden() != salesman);
            return int(QDialog::Accepted);
        });
        child<QToolButton>("btnKisayol")->click();
    }
    EXPECT_EQ(dialogs.executed().size(), 2);
}

// ---------------------------------------------------------------- closing

enum class Basket { Empty, Full, Fails };

// One closing scenario: the answers are queued for the confirmation questions in order, and the
// questions are the texts expected to be asked in that order.
struct CloseCase {
    const char* name;
    bool loggedIn;
    bool sepetSorgu;
    Basket basket;
    std::vector<bool> answers;
    QStringList questions;
    bool closes;
    // This is the page expected in front after close() returns, whether or not the window closed.
    const char* pageAfter;
};

// The question texts are compared character for character with what the window asks.
const QString kSepet = QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
const QString kCikis = QStringLiteral("Programdan çıkılacak eminmisiniz?.");

// PrintTo lets gtest print a failing case by its name alone.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class MainWindowClose : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowClose, AsksWhatTheStateCallsForAndLogsOutOnlyWhenLeaving)
{
    const CloseCase& c = GetParam();
    // The database starts empty, and the only procedure added is ap_Logout, which returns the ID
    // it is given.
    testsupport::TestDatabase database(testsupport::TestDatabase::Content::Empty);
    const QString procedures = m_dir.filePath(QStringLiteral("procedures"));
    testsupport::writeProcedure(procedures, QStringLiteral("ap_Logout"),
                                QStringLiteral("-- PARAM @ID int\nSELECT @ID AS ID"));
    // The procedures folder is passed to the company so ap_Logout can be executed and traced.
    auto company = database.company({procedures});
    ctx.company = company;
    ctx.GirisYapildi = c.loggedIn;
    ctx.properties->IsSepetSorgu = c.sepetSorgu;
    for (bool answer : c.answers)
        dialogs.answerConfirm(answer);

    // The connection ID must reach ap_Logout as its ID parameter, as checked below.
    ctx.fBaglantiID = 4711;
    // A throwing hook shows that a basket that cannot be read is treated like an empty one: only
    // the exit question is asked, and the window closes on yes.
    window().SepetDoluMu = [basket = c.basket]() -> bool {
        if (basket == Basket::Fails)
            throw std::runtime_error("sepet okunamadı");
        return basket == Basket::Full;
    };
    window().show();

    // close() returns whether the window accepted the close event.
    EXPECT_EQ(window().close(), c.closes);
    EXPECT_EQ(dialogs.confirmations(), c.questions);
    EXPECT_EQ(window().isVisible(), !c.closes);
    EXPECT_EQ(currentPage(), QLatin1String(c.pageAfter));

    const bool loggedOut = testsupport::findTraced(company->trace(), QStringLiteral("exec ap_Logout :ID")) >= 0;
    // Logout is sent only when the window really closes with a user logged in, and never for a
    // refused close.
    EXPECT_EQ(loggedOut, c.closes && c.loggedIn);
    if (c.closes && c.loggedIn)
        EXPECT_TRUE(testsupport::wasSent(company->trace(), QStringLiteral("exec ap_Logout :ID"), {{"ID", 4711}}));
    // Before login, closing touches the database not at all.
    if (!c.loggedIn)
        EXPECT_TRUE(company->trace().entries().isEmpty());
}

// For example, BasketNo: logged in with a full basket and the basket question on, the answer no is
// given to kSepet alone, close() returns false and the basket page comes forward.
// BasketQuestionOff has the same full basket, but with IsSepetSorgu off only kCikis is asked.
// BeforeLogin asks nothing and closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowClose,
    ::testing::Values(
        CloseCase{"BeforeLogin", false, true, Basket::Full, {}, {}, true, "tabArama"},
        CloseCase{"BasketNo", true, true, Basket::Full, {false}, {kSepet}, false, "tabSepet"},
        CloseCase{"BasketYes", true, true, Basket::Full, {true}, {kSepet}, true, "tabArama"},
        CloseCase{"BasketQuestionOff", true, false, Basket::Full, {true}, {kCikis}, true, "tabArama"},
        CloseCase{"EmptyBasketNo", true, true, Basket::Empty, {false}, {kCikis}, false, "tabArama"},
        CloseCase{"EmptyBasketYes", true, true, Basket::Empty, {true}, {kCikis}, true, "tabArama"},
        CloseCase{"BasketUnreadable", true, true, Basket::Fails, {true}, {kCikis}, true, "tabArama"}),
    [](const auto& info) { return std::string(info.param.name); });

// With SepetDoluMu never assigned and the basket question on, the basket check is skipped and the
// exit question is asked.
TEST_F(MainWindowTest, WithoutABasketHookTheExitQuestionIsAsked)
{
    ctx.GirisYapildi = true;
    ctx.properties->IsSepetSorgu = true;
    dialogs.answerConfirm(false);
    window().show();
    EXPECT_FALSE(window().close());
    EXPECT_EQ(dialogs.confirmations(), QStringList{kCikis});
}

// The window must have at least 11 timers of its own, all started here, and closing must stop each
// one, close the company database and free the properties.
TEST_F(MainWindowTest, ClosingStopsTimersClosesTheDatabaseAndFreesTheSettings)
{
    testsupport::TestDatabase database(testsupport::TestDatabase::Content::Empty);
    ctx.company = database.company();
    ctx.GirisYapildi = true;
    dialogs.answerConfirm(true);
    window().show();
    const QList<QTimer*> timers = window().findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    // Only direct children are counted, so timers owned by the pages are not included.
    ASSERT_GE(timers.size(), 11);
    for (QTimer* t : timers)
        t->start();

    // No ap_Logout in this database: the failed logout must not keep the program open.
    EXPECT_TRUE(window().close());
    for (QTimer* t : timers)
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_FALSE(ctx.company->isOpen());
    // After this close ctx.properties is null, and the later steps must not read it.
    EXPECT_EQ(ctx.properties, nullptr);

    // A second close (the application quitting) asks nothing and does not fail.
    window().show();
    // A second close after a confirmed one adds no question, so the count stays at the single
    // answer queued above.
    EXPECT_TRUE(window().close());
    EXPECT_EQ(dialogs.confirmations().size(), 1);
}

// showing the window installs ctx.closeMainWindow. With GirisYapildi cleared first, that callback
// closes the window without the exit question and frees the properties.
TEST_F(MainWindowTest, AnAbandonedRunClosesTheWindowWithoutQuestions)
{
    ctx.GirisYapildi = true;
    window().show();
    ASSERT_TRUE(ctx.closeMainWindow);
    // A lost connection clears the flag, then closes.
    ctx.GirisYapildi = false;
    ctx.closeMainWindow();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_EQ(ctx.properties, nullptr);

    m_window.reset();
    // Destroying the window clears the callback, so nothing can call back into a window that no
    // longer exists.
    EXPECT_FALSE(ctx.closeMainWindow);
}

// Ending the run hides the window, ends the modal dialog over it and emits runEnded once. Unlike
// the plain close above, the properties are kept, because the code that opened the modal window
// still reads them on its way out. The modeless dialog is not checked.
TEST_F(MainWindowTest, AnEndedRunEndsTheModalWindowsStillOpenAndNeverComesBack)
{
    // A lost connection found while a modal window is open (or "Çıkış" of
    // the error window over one): the window's loop ends with the run, and
    // the code that opened it finds the settings still there on its way out.
    ctx.GirisYapildi = true;
    window().show();
    QSignalSpy ended(&window(), &TfrmListeMain::runEnded);
    QDialog lookup(&window());
    lookup.setModal(true);
    lookup.show();
    QDialog modeless(&window());
    modeless.show();

    ctx.GirisYapildi = false;
    ctx.closeMainWindow();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(lookup.isVisible());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(window().isRunEnded());
    EXPECT_NE(ctx.properties, nullptr);
    EXPECT_TRUE(dialogs.confirmations().isEmpty());

    // A refused second copy asking for this window does not bring it back.
    window().bringToFront();
    EXPECT_FALSE(window().isVisible());
}

TEST_F(MainWindowTest, ClosingSavesTheLayoutUnderTheBrandCode)
{
    // The brand code becomes the settings application name that the layout store writes under.
    ctx.properties->FCompanyBr = QStringLiteral("markatest");
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("STOKKODU"), QStringLiteral("ACIKLAMA")});
    // A grid of its own: the search page brings the real grdArama.
    auto* grid = new QTableView(window().page(QStringLiteral("tabSepet")));
    grid->setObjectName(QStringLiteral("grdOrnek"));
    grid->setModel(&model);
    // The grid is tracked with false as its second argument, and its layout is saved when the
    // window closes.
    window().layoutStore().trackGrid(grid, false);
    grid->horizontalHeader()->resizeSection(1, 234);

    window().show();
    ASSERT_TRUE(window().close());
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Bayi"), QStringLiteral("markatest"));
    // Widths are saved under grid name, column header label and "Genislik", so the column's 234
    // pixels are found at grdOrnek/ACIKLAMA/Genislik.
    EXPECT_EQ(stored.value(QStringLiteral("grdOrnek/ACIKLAMA/Genislik")).toInt(), 234);
}

// ---------------------------------------------------------------- first show

TEST_F(MainWindowTest, CaptionIsTheCompanyTitle)
{
    window().show();
    // With default settings the caption is the FirmaUnvan title.
    EXPECT_EQ(window().windowTitle(), ctx.properties->FirmaUnvan);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("DOVANEL OTOMOTİV SAN.TİC.LTD.ŞTİ."));

    m_window.reset();
    // A fresh window is built after Company is set, because the caption is chosen when the window
    // is shown, and a non-empty Company takes the place of FirmaUnvan.
    ctx.properties->Company = QStringLiteral("ÇAĞDAŞ OTO YEDEK PARÇA");
    window().show();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("ÇAĞDAŞ OTO YEDEK PARÇA"));
}

TEST_F(MainWindowTest, MinimisedWindowIsRestoredWhenAskedForward)
{
    window().show();
    window().showMinimized();
    ASSERT_TRUE(window().isMinimized());
    // bringToFront also restores a minimised window, not only raises it.
    window().bringToFront();
    EXPECT_FALSE(window().isMinimized());
    EXPECT_TRUE(window().isVisible());
}

// ---------------------------------------------------------------- activation and dimming

TEST(RunningTime, MinutesAndText)
{
    struct Case {
        qint64 seconds;
        int minutes;
        const char* text;
    };
    // Minutes are truncated: 61 seconds gives 1 and 3723 gives 62. Hours do not wrap at 24, so
    // 90000 seconds gives "25:00:00".
    for (const Case& c : {Case{0, 0, "00:00:00"}, Case{59, 0, "00:00:59"}, Case{61, 1, "00:01:01"},
                          Case{3723, 62, "01:02:03"}, Case{90000, 1500, "25:00:00"}}) {
        EXPECT_EQ(shell::TimeToMinute(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(shell::runningTimeText(c.seconds), QLatin1String(c.text)) << c.seconds;
    }
}

TEST_F(MainWindowTest, RunningTimeCountsOnlyWhileActive)
{
    QTimer* tmrAktif = window().timer("tmrAktif");
    ASSERT_NE(tmrAktif, nullptr);
    // ActivePrg starts tmrAktif and marks the application active.
    window().ActivePrg();
    EXPECT_TRUE(tmrAktif->isActive());
    EXPECT_TRUE(ctx.applicationActive);
    // Each tick adds one second, so 61 direct calls give 00:01:01, one whole minute, without
    // waiting on the real timer.
    for (int i = 0; i < 61; ++i)
        window().tmrAktifTimer();
    EXPECT_EQ(child<QLabel>("lblAktifSure")->text(), QStringLiteral("00:01:01"));
    EXPECT_EQ(window().aktifDakika(), 1);

    // Deactivating stops the timer, but the counted seconds are kept.
    window().DeactivePrg();
    EXPECT_FALSE(tmrAktif->isActive());
    EXPECT_FALSE(ctx.applicationActive);
    // Back again: the time goes on from where it stopped.
    window().ActivePrg();
    // One more tick after reactivating gives 62 seconds, so the count was not reset.
    window().tmrAktifTimer();
    EXPECT_EQ(child<QLabel>("lblAktifSure")->text(), QStringLiteral("00:01:02"));
}

TEST_F(MainWindowTest, ModalDialogsDimTheScreenWhenSwitchedOnAndNestedOnesKeepIt)
{
    // Dimming is off by default and is switched on here through the properties.
    ctx.properties->EkrarKarartma = true;
    window().show();
    shell::TFormArkaplan& dim = window().arkaplan();
    EXPECT_FALSE(dim.isVisible());
    // The dimming window's opacity is 100 of 255, about 0.39.
    EXPECT_NEAR(dim.windowOpacity(), 100.0 / 255.0, 0.01);

    QDialog outer(&window());
    outer.setModal(true);
    outer.show();
    EXPECT_TRUE(dim.isVisible());

    QDialog inner(&outer);
    inner.setModal(true);
    inner.show();
    // Hiding the nested modal dialog keeps the dim, because the outer modal dialog is still open.
    inner.hide();
    EXPECT_TRUE(dim.isVisible());

    // A window that is not modal has nothing to do with it.
    QWidget tool(&window(), Qt::Tool);
    tool.show();
    tool.hide();
    EXPECT_TRUE(dim.isVisible());

    // The dim goes away only when the last modal dialog closes.
    outer.hide();
    EXPECT_FALSE(dim.isVisible());
}

TEST_F(MainWindowTest, ModalDialogsLeaveTheScreenAloneWhenDimmingIsOff)
{
    window().show();
    QDialog dialog(&window());
    dialog.setModal(true);
    dialog.show();
    EXPECT_FALSE(window().arkaplan().isVisible());
}

// ---------------------------------------------------------------- copy guard and wheel

TEST_F(MainWindowTest, ProductInformationCannotBeCopied)
{
    // The product information box lies on the search page, is read-only and has no context menu
    // from which to copy.
    auto* memo = child<QPlainTextEdit>("mmBilgi");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(window().page(QStringLiteral("tabArama"))->isAncestorOf(memo));
    memo->setPlainText(QStringLiteral("Ön fren balatası, 4 adet"));
    memo->selectAll();

    // The same text in an unguarded box does reach the clipboard: the keys
    // below would copy if they were let through.
    QPlainTextEdit control;
    control.setPlainText(memo->toPlainText());
    control.setReadOnly(true);
    control.selectAll();
    QTest::keyClick(&control, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(QApplication::clipboard()->text(), memo->toPlainText());

    // Both Ctrl+C and Ctrl+Shift+C are tried. While the key is down the clipboard keeps its
    // earlier text, and on release it is emptied.
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                            Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        QApplication::clipboard()->setText(QStringLiteral("önceki"));
        QTest::keyPress(memo, Qt::Key_C, modifiers);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("önceki"));
        QTest::keyRelease(memo, Qt::Key_C, modifiers);
        EXPECT_EQ(QApplication::clipboard()->text(), QString());
    }

    // Any key released there empties the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("başka bir yerden"));
    // Even a plain arrow key, on its release, clears text copied from elsewhere.
    QTest::keyClick(memo, Qt::Key_Right);
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}

TEST_F(MainWindowTest, TheSearchPageClassReplacesTheFramesProductInformation)
{
    QWidget* arama = window().page(QStringLiteral("tabArama"));
    // Before the search page class moves in, the frame holds exactly one mmBilgi.
    ASSERT_EQ(window().findChildren<QPlainTextEdit*>(QStringLiteral("mmBilgi")).size(), 1);

    // As the search page moves in: a widget on the page, then its own layout.
    auto* searchPage = new QWidget(arama);
    EXPECT_EQ(arama->layout(), nullptr);
    auto* layout = new QVBoxLayout(arama);
    layout->addWidget(searchPage);
    auto* own = new QPlainTextEdit(searchPage);
    own->setObjectName(QStringLiteral("mmBilgi"));

    // Once the search page adds its own mmBilgi under the page, the frame's box is gone and only
    // the new one is found by that name.
    EXPECT_EQ(window().findChildren<QPlainTextEdit*>(QStringLiteral("mmBilgi")), QList<QPlainTextEdit*>{own});
    // The layout the search page sets on the empty tab stays in place.
    EXPECT_EQ(arama->layout(), layout);
}

// Builds a vertical wheel event at the centre of the target, with no pixel delta, no buttons and
// no modifiers.
QWheelEvent wheel(QWidget* target, int delta)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    return QWheelEvent(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

// A grid without focus still scrolls under the wheel, by exactly one row per event whatever the
// size of the delta.
TEST_F(MainWindowTest, MouseWheelScrollsAnUnfocusedGridOneRowAtATime)
{
    QWidget* basket = window().page(QStringLiteral("tabSepet"));
    auto* layout = new QVBoxLayout(basket);
    auto* grid = new QTableView(basket);
    layout->addWidget(grid);
    QStandardItemModel model(200, 3);
    grid->setModel(&model);
    window().showPage(basket);
    window().show();
    // Focus is moved to another widget so that the grid is not the focused one.
    child<QPlainTextEdit>("mmBilgi")->setFocus();
    ASSERT_FALSE(grid->hasFocus());

    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 20);
    bar->setValue(10);
    struct Step {
        int delta;
        int value;
    };
    // Starting from row 10, a delta of -120 moves down one row twice (11, 12) and +120 moves up to
    // 11. The small -40 still moves one row down to 12, and the large +360 still moves only one
    // row up to 11.
    for (const Step& s : {Step{-120, 11}, Step{-120, 12}, Step{120, 11}, Step{-40, 12}, Step{360, 11}}) {
        QWheelEvent event = wheel(grid->viewport(), s.delta);
        QApplication::sendEvent(grid->viewport(), &event);
        // The event must be accepted so that it does not travel on to the parents.
        EXPECT_TRUE(event.isAccepted());
        EXPECT_EQ(bar->value(), s.value) << s.delta;
    }
}

}  // namespace
