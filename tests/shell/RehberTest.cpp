/*
 * Drives the lookup windows (TBaseRehberForm) that TRehber::RehberCreate opens against a test
 * database. It covers captions, filter boxes and grid columns, how typed filters and a restriction
 * list narrow the rows, choosing a row by mouse or keyboard, cancelling, export to a spreadsheet
 * and failed searches. The Rehber fixture scripts the modal exec through ScriptedDialogs, so each
 * test's lambda runs on the shown window and RehberCreate returns the chosen field's value once
 * the lambda returns. Helpers find widgets by object name: each filter box is named after its
 * field, each label is "Label" plus the field, and the grid is grdRehber. Some tests also check
 * the SQL and parameters recorded in the company connection's trace.
 */
#include "shell/Rehber.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "shell/AppContext.h"
#include "shell/TBaseRehberForm.h"
#include "support/BadInput.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"
#include "support/XlsxReader.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using shell::TBaseRehberForm;
using shell::TRehber;
using K = shell::TRehberListType;

// Order-free comparison, for cases whose row order the test does not fix.
QSet<QString> setOf(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

// Each filter box carries its field name as object name, so "cari_isim" finds its box; the result
// is nullptr when the kind has no such field.
QLineEdit* box(TBaseRehberForm& f, const QString& field) { return f.findChild<QLineEdit*>(field); }
QPushButton* button(TBaseRehberForm& f, const char* name) { return f.findChild<QPushButton*>(QLatin1String(name)); }
QTableView* grid(TBaseRehberForm& f) { return f.findChild<QTableView*>(QStringLiteral("grdRehber")); }

void type(TBaseRehberForm& f, const QString& field, const QString& text)
{
    QLineEdit* e = box(f, field);
    ASSERT_NE(e, nullptr) << field.toStdString();
    e->setFocus();
    // Cleared first so the typed text replaces anything the box already held.
    e->clear();
    // Key by key with the character as the event's text (keyClicks takes ASCII only).
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    // Fails the test if any character did not reach the box.
    EXPECT_EQ(e->text(), text);
}

// The grid's texts in the column whose header is the caption.
QStringList shown(TBaseRehberForm& f, const QString& caption)
{
    QTableView* g = grid(f);
    QAbstractItemModel* m = g->model();
    // Looks the column up by header text rather than by position, and reads EditRole so the stored
    // value is compared rather than the display text.
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() != caption)
            continue;
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data(Qt::EditRole).toString();
        return out;
    }
    // An unknown caption fails the test and yields an empty list, so the comparisons that follow
    // fail as well.
    ADD_FAILURE() << "no grid column " << caption.toStdString();
    return {};
}

class Rehber : public ::testing::Test {
protected:
    // Every form opened by the fixture reads and writes the test database's company connection.
    void SetUp() override { ctx.company = database.company(); }

    // Opens a lookup and lets work() drive the shown window; answers what
    // RehberCreate answers.
    QString open(K kind, const std::function<void(TBaseRehberForm&)>& work, const QStringList& kisit = {},
                 QWidget* parent = nullptr)
    {
        // ScriptedDialogs calls this handler in place of a modal loop. The window must be shown
        // and events processed before work() runs so that sizes, positions and focus are real. The
        // value returned is the dialog's own result, as left by Tamam, Iptal, a double click or
        // reject().
        dialogs.answerExec([&work](QDialog& d) {
            auto& f = dynamic_cast<TBaseRehberForm&>(d);
            f.show();
            QCoreApplication::processEvents();  // lays the window out
            work(f);
            return f.result();
        });
        // parent defaults to none; one test passes a window to check that the lookup takes its
        // palette.
        return TRehber::RehberCreate(ctx, kind, kisit, false, parent);
    }

    // Runs a statement on the company database to shape the demo data before a lookup opens.
    void sql(const QString& statement) { db::Query(*ctx.company, statement).exec(); }

    testsupport::TestDatabase database;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
};

// One grid column of a kind: the filter field, the caption shown on both its label and the grid
// header, and the grid width in pixels.
struct Col {
    const char* field;
    const char* caption;
    int width;
};

// Expected look of one lookup kind: the window caption and width, the field answered on choosing,
// the box focused on opening and the columns in order.
struct KindCase {
    K kind;
    const char* caption;
    int width;
    const char* returnField;
    const char* focused;  // filter box that has the focus on opening
    std::vector<Col> columns;
};

const std::vector<KindCase>& kindCases()
{
    // Static, so the reference that kindCases returns stays valid after the call.
    static const std::vector<Col> acikSepet = {{"cari_kodu", "Cari Kod", 100}, {"cari_isim", "Cari İsim", 400},
                                               {"ilce", "ilçe", 100},         {"il", "İl", 100},
                                               {"PLASIYER_KODU", "Pls Kodu", 40}, {"KALEMADET", "Adedi", 40},
                                               {"TUTAR", "Tutarı", 60}};
    // Copied when the static cases are first built; it differs from acikSepet only in the first
    // two widths, 80 and 300 instead of 100 and 400.
    std::vector<Col> tumAcikSepet = acikSepet;
    tumAcikSepet[0].width = 80;
    tumAcikSepet[1].width = 300;
    static const std::vector<KindCase> cases = {
        {K::rbCari, "Cari Rehber", 1080, "cari_kod", "cari_isim",
         {{"cari_kod", "Cari Kodu", 120}, {"cari_isim", "Cari İsim", 200}, {"tel1", "Telefon", 80}, {"il", "İl", 80},
          {"ilce", "İlçe", 80}, {"BAKIYE_R", "Bakiye", 100}, {"PLASIYER_KODU", "Pls Kodu", 60},
          {"Kosul_Kodu", "Koşul Kodu", 60}, {"GRUBU", "Grup Kodu", 60}}},
        {K::rbStok, "Stok Rehber", 800, "stok_kodu", "stok_kodu",
         {{"stok_kodu", "Stok Kodu", 80}, {"stok_adi", "Stok Adı", 200}, {"grup_kodu", "Grup Kodu", 80},
          {"kod_1", "Kod 1", 80}, {"kod_2", "Kod 2", 80}}},
        {K::rbPlsAcikSepet, "Plasiyer Açık Sepet Rehberi", 1100, "cari_kodu", "cari_kodu", acikSepet},
        {K::rbTumAcikSepet, "Tüm Plasiyer Açık Sepet Rehberi", 950, "cari_kodu", "cari_kodu", tumAcikSepet},
        {K::rbMusteriAcikSepet, "Tüm Açık Sepet Rehberi", 1120, "cari_kodu", "cari_kodu",
         {{"cari_kodu", "Cari Kod", 80}, {"cari_isim", "Cari İsim", 300}, {"ilce", "ilçe", 100}, {"il", "İl", 100},
          {"PLASIYER_KODU", "Pls Kodu", 60}, {"GRUBU", "Grup Kodu", 60}, {"KAYITTARIH", "Son Ekleme", 80},
          {"KALEMADET", "Adedi", 40}, {"TUTAR", "Tutarı", 70}}},
        // Its focus name "tarih" does not match the box "Tarih".
        {K::rbBekleyenSip, "Bekleyen Sipariş Rehberi", 700, "sipno", "sipno",
         {{"sipno", "Sipariş No", 120}, {"cari_kod", "Cari Kodu", 100}, {"cari_isim", "Cari İsim", 220},
          {"Tarih", "Tarih", 100}}},
        {K::rbMusteriSiparis, "Müşteri Sipariş Rehberi", 700, "FATIRS_NO", "TARIH",
         {{"FATIRS_NO", "Sipariş No", 120}, {"CARI_KOD", "Cari Kodu", 100}, {"CARI_ISIM", "Cari İsim", 220},
          {"TARIH", "Tarih", 100}}},
        {K::rbMuadil, "Muadil Rehberi", 800, "MUADIL_GRUP", "stok_adi",
         {{"stok_kodu", "Stok Kodu", 80}, {"stok_adi", "Stok Adı", 200}, {"grup_kodu", "Grup Kodu", 80},
          {"kod_1", "Kod 1", 80}, {"kod_2", "Kod 2", 80}, {"MUADIL_GRUP", "Muadil Grup", 80}}},
        {K::rbTamamlayici, "Tamamlayıcı Rehberi", 500, "TAMAMLAYICI_ID", "ACIKLAMA",
         {{"TAMAMLAYICI_ID", "Tamamlayıcı ID", 100}, {"ACIKLAMA", "Tamamlayıcı Grubu", 300}}},
        {K::rbMusteri, "Cari Rehber", 580, "cari_kod", "cari_isim",
         {{"cari_kod", "Cari Kodu", 80}, {"cari_isim", "Cari İsim", 200}, {"KOSUL_KODU", "Koşul Kodu", 80}}},
        {K::rbMarka, "Marka Rehberi", 700, "MARKA", "MARKA", {{"MARKA", "MARKA", 300}}},
    };
    return cases;
}

TEST_F(Rehber, EveryKindOpensWithItsCaptionColumnsFocusAndReturnField)
{
    // Guards that the table lists eleven kinds, which matches the eleven exec calls counted at the
    // end.
    ASSERT_EQ(kindCases().size(), 11u);
    for (const KindCase& k : kindCases()) {
        SCOPED_TRACE(k.caption);
        QString expected;
        const QString answer = open(k.kind, [&](TBaseRehberForm& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(k.caption));
            // 440 is the height expected for every kind; only the width varies.
            EXPECT_EQ(f.size(), QSize(k.width, 440));
            ASSERT_NE(f.focusWidget(), nullptr);
            EXPECT_EQ(f.focusWidget()->objectName(), QLatin1String(k.focused));

            QTableView* g = grid(f);
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(g->model()->columnCount(), int(k.columns.size()));
            EXPECT_EQ(g->model()->rowCount(), 0) << "nothing is queried before the first search";
            for (size_t i = 0; i < k.columns.size(); ++i) {
                const Col& c = k.columns[i];
                const QString field = QLatin1String(c.field);
                SCOPED_TRACE(c.field);
                auto* label = f.findChild<QLabel*>(QStringLiteral("Label") + field);
                QLineEdit* edit = box(f, field);
                ASSERT_NE(label, nullptr);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(label->text(), QStringLiteral("  ") + QString::fromUtf8(c.caption));
                EXPECT_EQ(label->size(), QSize(175, 22));
                // Labels stack in 44-pixel steps from y = 40: the third field's label sits at 40 +
                // 44 * 2 = 128, and its box directly below at 150.
                EXPECT_EQ(label->y(), 40 + 44 * int(i));
                const QColor bg = label->palette().color(label->backgroundRole());
                EXPECT_TRUE(label->autoFillBackground());
                // Any mid grey passes: equal red, green and blue strictly between 64 and 192.
                EXPECT_TRUE(bg.red() == bg.green() && bg.green() == bg.blue() && bg.red() > 64 && bg.red() < 192)
                    << "grey caption, not " << bg.name().toStdString();
                EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(Qt::white));
                EXPECT_EQ(edit->size(), QSize(173, 25));
                EXPECT_EQ(edit->y(), label->y() + 22);
                EXPECT_TRUE(edit->text().isEmpty());
                EXPECT_EQ(g->model()->headerData(int(i), Qt::Horizontal).toString(), QString::fromUtf8(c.caption));
                EXPECT_EQ(g->horizontalHeader()->sectionSize(int(i)), c.width);
            }

            button(f, "btnBul")->click();
            ASSERT_GT(g->model()->rowCount(), 0) << "the demo data fills every lookup";
            EXPECT_EQ(g->horizontalHeader()->sectionSize(0), k.columns[0].width) << "widths survive the search";
            // Choose a row other than the first by double click.
            const int row = std::min(2, g->model()->rowCount() - 1);
            // shown() looks columns up by caption, so the return field's caption is found first;
            // the expected value is read before the double click closes the window.
            const QString returnCaption = [&] {
                for (const Col& c : k.columns)
                    if (QLatin1String(c.field) == QLatin1String(k.returnField)) return QString::fromUtf8(c.caption);
                return QString();
            }();
            expected = shown(f, returnCaption).value(row);
            const QModelIndex index = g->model()->index(row, 0);
            g->setCurrentIndex(index);
            // A real double click: press and release, then the double-click event.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
        });
        // Guards against passing with both sides empty, which is what a window closed without a
        // choice answers.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(answer, expected);
    }
    // One exec per kind shows that each lookup ran as a modal window exactly once.
    EXPECT_EQ(dialogs.executed().size(), 11);
}

TEST_F(Rehber, TypedFiltersNarrowTheRowsWithTurkishLettersStoredEitherWay)
{
    // One name kept with Turkish letters, one with the 8-bit stand-ins (Þ for
    // Ş, Ý for İ); a third shares no letters with the filter.
    sql(QStringLiteral("update tb_carisabit set CARI_ISIM='ZZŞAHİN OTO', IL='ANKARA' where cari_kod='120'"));
    sql(QStringLiteral("update tb_carisabit set CARI_ISIM='ZZÞAHÝN AKÜ', IL='İZMİR' where cari_kod='121'"));
    sql(QStringLiteral("update tb_carisabit set CARI_ISIM='ZZSAHAN OTO', IL='İZMİR' where cari_kod='122'"));

    struct Case {
        const char* isim;
        const char* il;
        QStringList codes;
    };
    // The first three rows show that the search folds case and Turkish letters: ş, Ş and s all
    // find both 120 (stored with Ş and İ) and 121 (stored with the 8-bit letters), but not 122,
    // whose ZZSAHAN does not contain "sahin".
    const Case cases[] = {
        {"zzşahin", "", {"120", "121"}},
        {"ZZŞAHİN", "", {"120", "121"}},
        {"zzsahin", "", {"120", "121"}},
        {"zzşahin", "izmir", {"121"}},  // two boxes: AND; İ and i fold alike
        {"zz", "İZMİR", {"121", "122"}},
        {"zzşahin", "ankara", {"120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isim) + " / " + c.il);
        open(K::rbCari, [&](TBaseRehberForm& f) {
            type(f, QStringLiteral("cari_isim"), QString::fromUtf8(c.isim));
            type(f, QStringLiteral("il"), QString::fromUtf8(c.il));
            QTest::keyClick(box(f, QStringLiteral("il")), Qt::Key_Return);  // Enter in a box searches
            EXPECT_EQ(shown(f, QStringLiteral("Cari Kodu")), c.codes);
            EXPECT_EQ(f.focusWidget(), grid(f)) << "the grid takes the focus after a search";
        });
        // Only the filled boxes became conditions.
        const db::TraceEntry& sent = ctx.company->trace().entries().last();
        // The last traced statement is the search: a name alone gives one parameter, and a name
        // and a city give two.
        EXPECT_EQ(sent.params.size(), QString::fromUtf8(c.il).isEmpty() ? 1 : 2) << sent.describe().toStdString();
    }
}

TEST_F(Rehber, RestrictionLimitsRowsAndHostileTextStaysAValue)
{
    // Counting customers before and after shows whether any filter text ran as SQL instead of
    // being matched as a value.
    const auto customers = [this] {
        return db::Query(*ctx.company, QStringLiteral("select count(*) as N from tb_carisabit")).open().toInt(0, "N");
    };
    const int before = customers();
    const QString hostile = QStringLiteral("x' OR '1'='1");
    struct Case {
        const char* name;
        K kind;
        QStringList kisit;
        QString filter;  // typed into cari_isim
        QStringList codes;
    };
    // The unknown code 999 is simply absent from the result. An empty code or an empty owner group
    // matches no row rather than every row. A quote in the filter or in a code is matched as text,
    // so no row is found. For rbMusteri the restriction is a group code instead of a list of
    // account codes.
    const Case cases[] = {
        {"codes only", K::rbCari, {"120", "122", "999"}, {}, {"120", "122"}},
        {"codes and a filter", K::rbCari, {"120", "121", "122"}, QStringLiteral("akyol"), {"120", "122"}},
        {"quote in the filter", K::rbCari, {"120", "122"}, hostile, {}},
        {"statement in the filter", K::rbCari, {"120", "122"}, QStringLiteral("a'; DELETE FROM tb_carisabit; --"), {}},
        {"quote in a code", K::rbCari, {hostile}, {}, {}},
        {"only empty codes", K::rbCari, {QString()}, {}, {}},
        {"owner group", K::rbMusteri, {"G120"}, {}, {"120", "122"}},
        {"empty owner group matches no account", K::rbMusteri, {QString()}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(
            c.kind,
            [&](TBaseRehberForm& f) {
                type(f, QStringLiteral("cari_isim"), c.filter);
                button(f, "btnBul")->click();
                EXPECT_EQ(setOf(shown(f, QStringLiteral("Cari Kodu"))), setOf(c.codes));
            },
            c.kisit);
    }
    // The unchanged count shows that the DELETE text was only compared and never run.
    EXPECT_EQ(customers(), before);

    // The statement carries placeholders only; text and codes travel as values.
    ctx.company->trace().clear();
    open(
        K::rbCari,
        [&](TBaseRehberForm& f) {
            type(f, QStringLiteral("cari_isim"), hostile);
            button(f, "btnBul")->click();
        },
        {QStringLiteral("120"), QStringLiteral("12'2")});
    // The filter is wrapped in % for a contains match, and both sides pass through
    // dbo.af_EngChange. The "where 1=1" lets each condition be appended with "and", and each
    // restriction code gets its own placeholder: K0 and K1 for two codes.
    EXPECT_TRUE(testsupport::wasSent(
        ctx.company->trace(),
        QStringLiteral("select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu,GRUBU "
                       "from VW_CARIBAKIYE where 1=1 "
                       "and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:F_cari_isim,'') "
                       "and cari_kod IN (:K0,:K1) ORDER BY cari_kod"),
        {{"F_cari_isim", QStringLiteral("%x' OR '1'='1%")}, {"K0", QStringLiteral("120")},
         {"K1", QStringLiteral("12'2")}}));
}

TEST_F(Rehber, ChoosingWithTheKeyboardAnswersTheCurrentRow)
{
    QString second;
    const QString answer = open(K::rbMarka, [&](TBaseRehberForm& f) {
        QTableView* g = grid(f);
        // Enter in the MARKA box runs the search; after it the grid holds the focus and the
        // default role, so the next Enter chooses a row instead of searching again.
        QTest::keyClick(box(f, QStringLiteral("MARKA")), Qt::Key_Return);
        ASSERT_GT(g->model()->rowCount(), 2);
        EXPECT_FALSE(button(f, "btnBul")->isDefault()) << "the grid takes the default role from Bul";
        // Down moves from the first row to the second, so getting row 1's value back proves the
        // current row is answered, not the first.
        QTest::keyClick(g, Qt::Key_Down);
        second = shown(f, QStringLiteral("MARKA")).value(1);
        QTest::keyClick(g, Qt::Key_Return);
        // Enter in the grid accepts and closes the window.
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(answer, second);
    EXPECT_FALSE(answer.isEmpty());
}

TEST_F(Rehber, TamamBeforeASearchDoesNothingAndCancelAnswersEmpty)
{
    // A parent with an unusual window colour; the lookup must take its palette from the parent
    // passed to RehberCreate.
    QWidget mainWindow;
    QPalette pal = mainWindow.palette();
    pal.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    mainWindow.setPalette(pal);

    EXPECT_TRUE(open(
                    K::rbCari,
                    [](TBaseRehberForm& f) {
                        EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
                        // Tamam with no rows leaves the window open and the result Rejected.
                        button(f, "btnTamam")->click();
                        EXPECT_TRUE(f.isVisible());
                        EXPECT_EQ(f.result(), int(QDialog::Rejected));
                        button(f, "btnBul")->click();
                        ASSERT_GT(grid(f)->model()->rowCount(), 0);
                        // Iptal after a search that found rows still answers empty.
                        button(f, "btnIptal")->click();
                    },
                    {}, &mainWindow)
                    .isEmpty());

    // Escape cancels too, after a search that found rows; and a search that
    // finds nothing leaves Tamam without effect.
    EXPECT_TRUE(open(K::rbStok, [](TBaseRehberForm& f) {
                    button(f, "btnBul")->click();
                    QTest::keyClick(grid(f), Qt::Key_Escape);
                    EXPECT_FALSE(f.isVisible());
                }).isEmpty());
    EXPECT_TRUE(open(K::rbStok, [](TBaseRehberForm& f) {
                    type(f, QStringLiteral("stok_kodu"), QStringLiteral("YOK-YOK-YOK"));
                    button(f, "btnBul")->click();
                    // A stock code that matches nothing leaves the grid empty, so Tamam has no row
                    // to choose.
                    EXPECT_EQ(grid(f)->model()->rowCount(), 0);
                    button(f, "btnTamam")->click();
                    EXPECT_TRUE(f.isVisible());
                    // reject() closes the window from the script so that exec returns.
                    f.reject();
                }).isEmpty());
}

TEST_F(Rehber, LatestBasketLineShowsAsADate)
{
    open(K::rbMusteriAcikSepet, [](TBaseRehberForm& f) {
        button(f, "btnBul")->click();
        QAbstractItemModel* m = grid(f)->model();
        ASSERT_GT(m->rowCount(), 0);
        // Matches dd.mm.yyyy, optionally followed by hh:mm, against the display text of the first
        // row's Son Ekleme cell.
        const QRegularExpression turkishDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}( \\d\\d:\\d\\d)?$"));
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Son Ekleme"))
                EXPECT_TRUE(turkishDate.match(m->index(0, c).data().toString()).hasMatch())
                    << m->index(0, c).data().toString().toStdString();
        f.reject();
    });
}

TEST_F(Rehber, GridMenuExportsTheRowsToExcel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("marka.xlsx"));
    // The export asks for a file name through the save prompt, and the scripted answer points it
    // into the temporary directory; the answer must be used, or ScriptedDialogs fails the test.
    dialogs.answerSaveFile(file);
    QString first;
    open(K::rbMarka, [&](TBaseRehberForm& f) {
        button(f, "btnBul")->click();
        first = shown(f, QStringLiteral("MARKA")).value(0);
        QAction* export_ = nullptr;
        // The export is reached through the grid's own actions, found by their text.
        for (QAction* a : grid(f)->actions())
            if (a->text() == QStringLiteral("Excel'e Aktar")) export_ = a;
        ASSERT_NE(export_, nullptr);
        export_->trigger();
        f.reject();
    });
    const auto cells = xlsxtest::firstSheetCells(file);
    // Row 1 holds the captions and row 2 the first grid row, so A2 must equal the first MARKA
    // shown.
    EXPECT_EQ(cells[QStringLiteral("A1")].value, QStringLiteral("MARKA"));
    EXPECT_EQ(cells[QStringLiteral("A2")].value, first);
    EXPECT_FALSE(first.isEmpty());
}

TEST_F(Rehber, FailedSearchKeepsTheWindowAndItsRows)
{
    // Built directly, without RehberCreate or exec, so that the exception from Bul reaches the
    // test.
    TBaseRehberForm f(ctx);
    // TableName carries its own "where 1=1", because the search appends its conditions with "and".
    f.TableName = QStringLiteral("VW_MARKA where 1=1");
    f.ReturnField = QStringLiteral("MARKA");
    f.AddField(QStringLiteral("MARKA"), QStringLiteral("MARKA"), 300);
    f.show();
    f.Bul();
    const int rows = grid(f)->model()->rowCount();
    ASSERT_GT(rows, 0);

    // Pointing at a view that does not exist makes the next search throw db::Error; the window and
    // the rows from the earlier search must remain.
    f.TableName = QStringLiteral("VW_YOK where 1=1");
    EXPECT_THROW(f.Bul(), db::Error);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(grid(f)->model()->rowCount(), rows);
    // Sec still chooses from the kept rows and sets a return value.
    EXPECT_TRUE(f.Sec());
    EXPECT_FALSE(f.ReturnValue().isEmpty());
}

}  // namespace

namespace {

// The expected codes are worked out here with the same engChange folding and a case-insensitive
// literal contains, so %, _ and [ in the typed text must match themselves rather than act as LIKE
// wildcards.
TEST_F(Rehber, BadFilterTextFindsTheNamesThatContainItLiterally)
{
    // hepsi is read before the update, and its row count is the figure the table must still have
    // after all the searches.
    const db::RowSet hepsi =
        db::Query(*ctx.company, QStringLiteral("select cari_kod, cari_isim from VW_CARIBAKIYE")).open();
    // Account 121 gets a name holding %, _ and [, so the added text "%50_[A" has exactly one
    // literal match.
    sql(QStringLiteral("UPDATE tb_carisabit SET CARI_ISIM = 'YÜZDE %50_[A] OTO' WHERE cari_kod = '121'"));
    const int once = hepsi.rowCount();
    for (testsupport::BadText b : testsupport::badTexts() +
                                      QVector<testsupport::BadText>{{"percent inside", QStringLiteral("%50_[A")}}) {
        SCOPED_TRACE(b.name);
        QStringList beklenen;
        // Read again for each text, so the expectation reflects the table as it is at that search.
        const db::RowSet simdi =
            db::Query(*ctx.company, QStringLiteral("select cari_kod, cari_isim from VW_CARIBAKIYE")).open();
        for (int r = 0; r < simdi.rowCount(); ++r) {
            if (db::embedded::engChange(simdi.text(r, QStringLiteral("cari_isim")))
                    .contains(db::embedded::engChange(b.text), Qt::CaseInsensitive))
                beklenen << simdi.text(r, QStringLiteral("cari_kod"));
        }
        open(K::rbCari, [&](TBaseRehberForm& f) {
            // setText puts the text in as it is, without the key events that type() sends.
            box(f, QStringLiteral("cari_isim"))->setText(b.text);
            EXPECT_NO_THROW(button(f, "btnBul")->click());
            EXPECT_EQ(setOf(shown(f, QStringLiteral("Cari Kodu"))), setOf(beklenen));
        });
    }
    // An unchanged count shows that none of the texts altered the table.
    EXPECT_EQ(db::Query(*ctx.company, QStringLiteral("select count(*) from VW_CARIBAKIYE")).open().value(0, 0).toInt(),
              once);
}

}  // namespace
