// Complementary products: the window listing a product's groups, which runs
// the search for a chosen group's members, and the group maintenance form.
#include "catalogue/AramaKolonlari.h"
#include "catalogue/AramaSayfasi.h"
#include "catalogue/TfrmTamamlayici.h"
#include "catalogue/TfrmTamamlayiciUrun.h"
#include "data/ProgramUser.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/EditGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"
#include "shell/TBaseRehberForm.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using catalogue::TfrmTamamlayici;
using catalogue::TfrmTamamlayiciUrun;
using grid::EditNavigator;
using grid::EditState;

namespace {

// Four products in two groups (ZT-1 in both), a member code with a quote and
// one with a Turkish letter, and a product whose stock card is deleted later.
const char* kFixture = R"SQL(
INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, ARAMA_KODU, MARKA, SATIS_FIAT1, ASGARI_STOK, AKTIF) VALUES
    ('ZT-1', 'ZT FREN DİSKİ', 'ZT1', 'ZEMPA', 100, 5, 'E'),
    ('ZT''2', 'ZT TIRNAKLI BALATA', 'ZT2', 'ZEMPA', 100, 5, 'E'),
    ('ZT-Ş3', 'ZT ŞAFT KEÇESİ', 'ZTS3', 'ZEMPA', 100, 5, 'E'),
    ('ZT-4', 'ZT YAĞ FİLTRESİ', 'ZT4', 'ZEMPA', 100, 5, 'E');
INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES
    (9901, 'ZT FREN SETİ'), (9902, 'ZT BAKIM SETİ');
INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES
    (9901, 'ZT-1'), (9901, 'ZT''2'), (9901, 'ZT-Ş3'), (9902, 'ZT-1'), (9902, 'ZT-4');
)SQL";

// stok_kodu of each row, in result order.
QStringList kodlar(const db::RowSet& rows)
{
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.text(i, QStringLiteral("stok_kodu"));
    return out;
}

// Each code is single-quoted with its inner quotes doubled, so C''3 becomes 'C''''3'. The codes
// are joined by commas inside parentheses after a leading space. Ç, Ö and Ü stay as they are,
// while the other Turkish letters are rewritten as the expected strings show.
TEST(TamamlayiciListesi, CodesInErpLettersQuotedWithQuotesDoubled)
{
    const struct {
        QStringList kodlar;
        const char* liste;
    } cases[] = {
        {{"A-1"}, " ('A-1')"},
        {{"A-1", "B'2", "C''3"}, " ('A-1','B''2','C''''3')"},
        {{"ŞİĞ-ış-ğ", "ÇÖÜ"}, " ('þÝÐ-ýÞ-ð','ÇÖÜ')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalogue::tamamlayiciListesi(c.kodlar), QString::fromUtf8(c.liste)) << c.liste;
}

// Loads kFixture into the test company database. sql runs a statement through the client, dogrudan
// runs it through SQLite itself, and say reads one integer.
class TamamlayiciTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.company = database.company();
        sql(QString::fromUtf8(kFixture));
    }

    void sql(const QString& statement) { db::Query(*ctx.company, statement).exec(); }
    // A statement the client's statement splitter would cut (a trigger body),
    // run on the database file itself.
    void dogrudan(const char* statement)
    {
        // Opens the database file apart from the client connection. An open failure ends the
        // helper through ASSERT; once opened, the file is closed even if exec fails.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.companyPath().toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // First column of the first row, as an int.
    int say(const QString& statement) { return db::Query(*ctx.company, statement).open().value(0, 0).toInt(); }

    testsupport::TestDatabase database;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
};

// ---------------------------------------------------------------- the window of a product

TEST_F(TamamlayiciTest, AGroupWhoseMembersWentAwayKeepsTheWindowOpen)
{
    // ZT-4 belongs only to 9902, so one group is listed.
    TfrmTamamlayiciUrun form(*ctx.company);
    QStringList aranan;
    // Records every member list the window would search for.
    form.Ara = [&](const QString& liste) { aranan << liste; };
    form.stok_kodu = QStringLiteral("ZT-4");
    form.FormShow();
    ASSERT_EQ(form.gruplar().rowCount(), 1);
    EXPECT_EQ(form.gruplar().text(0, "aciklama"), QStringLiteral("ZT BAKIM SETİ"));

    // The members are removed after the listing. The double click reads them again, finds none,
    // does not call Ara, and leaves the window open with result 0.
    sql(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 9902"));
    form.show();
    QTest::mouseDClick(form.liste()->viewport(), Qt::LeftButton, {},
                       form.liste()->visualRect(form.liste()->model()->index(0, 0)).center());
    EXPECT_TRUE(aranan.isEmpty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
}

class TamamlayiciAramaTest : public TamamlayiciTest {
protected:
    void SetUp() override
    {
        // Both settings formats point to m_settings before the base SetUp, so any QSettings
        // created afterwards writes there.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        TamamlayiciTest::SetUp();
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_settings.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 2);
    }

    QTemporaryDir m_settings;
};

TEST_F(TamamlayiciAramaTest, TheTColumnListsTheProductsGroupsAndAGroupSearchesOnlyItsMembers)
{
    shell::TfrmListeMain window(ctx);
    window.show();
    catalogue::AramaSayfasi* page = window.arama();
    ASSERT_NE(page, nullptr);
    page->FiltreleriYukle();
    page->KolonProfiliUygula();
    // ZT-1 belongs to groups, and its result row has tamamlayici 1.
    page->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("ZT-1"));
    page->actBulExecute();
    ASSERT_EQ(kodlar(page->sonuc()), QStringList{"ZT-1"});
    ASSERT_EQ(page->sonuc().toInt(0, "tamamlayici"), 1);

    // The window lists both groups of ZT-1; a double click on the first
    // (ORDER BY is not asked for: found by name) runs the search.
    QStringList listelenen;
    // Scripted answer to the product window's exec. It records the listed groups, finds ZT FREN
    // SETİ by name and checks that the id column is hidden. It then double-clicks that row, using
    // rowOfSource to turn the source row into the grid row.
    dialogs.answerExec([&](QDialog& d) {
        auto& form = dynamic_cast<TfrmTamamlayiciUrun&>(d);
        form.show();
        int satir = -1;
        for (int i = 0; i < form.gruplar().rowCount(); ++i) {
            listelenen << form.gruplar().text(i, "aciklama");
            if (form.gruplar().text(i, "aciklama") == QStringLiteral("ZT FREN SETİ"))
                satir = i;
        }
        EXPECT_TRUE(form.liste()->isColumnHidden(form.liste()->columnOf(QStringLiteral("tamamlayici_id"))));
        const int row = form.liste()->gridModel().rowOfSource(satir);
        QTest::mouseDClick(form.liste()->viewport(), Qt::LeftButton, {},
                           form.liste()->visualRect(form.liste()->model()->index(row, 0)).center());
        // A double click on a group with members closes the window; its result goes back to the
        // page.
        EXPECT_FALSE(form.isVisible());
        return form.result();
    });
    // Cleared so that the statements looked for below belong to this double click.
    ctx.company->trace().clear();
    // The same call that a double click on row 0's complementary column makes.
    page->hucreCiftTiklandi(0, QLatin1String(catalogue::kTamamlayiciKolonu));
    EXPECT_EQ(dialogs.executed(), QStringList{"frmTamamlayiciUrun"});
    listelenen.sort();
    EXPECT_EQ(listelenen, (QStringList{"ZT BAKIM SETİ", "ZT FREN SETİ"}));

    const db::Trace& trace = ctx.company->trace();
    // The product's groups are read with its code bound.
    const int i = testsupport::findTraced(trace, QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu"));
    ASSERT_GE(i, 0);
    int arama = -1;
    // Keeps the last ap_Liste call, which is the one the chosen group ran.
    for (int k = 0; k < trace.entries().size(); ++k)
        if (trace.entries()[k].text.startsWith(QLatin1String("EXEC ap_Liste ")))
            arama = k;
    ASSERT_GE(arama, 0);
    const db::Params& p = trace.entries()[arama].params;
    // 9901's members in tamamlayiciListesi form, with ZT'2's quote doubled and Ş rewritten. The
    // quick-search text is not passed along.
    EXPECT_EQ(p[db::findParam(p, "TAMAMLAYICI")].value.toString(), QStringLiteral(" ('ZT-1','ZT''2','ZT-þ3')"));
    EXPECT_EQ(p[db::findParam(p, "METIN")].value.toString(), QString());
    QStringList bulunan = kodlar(page->sonuc());
    bulunan.sort();
    EXPECT_EQ(bulunan, (QStringList{"ZT'2", "ZT-1", "ZT-Ş3"}));
    // The group search leaves the complementary filter field empty.
    EXPECT_TRUE(page->findChild<QLineEdit*>(QStringLiteral("edtTamamlayici"))->text().isEmpty());

    // The grid menu item (hidden in this deployment) acts only on a row with
    // complementary products.
    ASSERT_TRUE(page->TamamlayiciUrunleriGoster);
    // Only ZT-Ş3's membership remains, so 9901 now has a single member.
    sql(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE stok_kodu <> 'ZT-Ş3'"));
    page->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("ZT-Ş3"));
    page->actBulExecute();  // ZT-Ş3 is now alone in its group: no mark
    grid::DataGrid& grid = *page->grid();
    ASSERT_EQ(grid.model()->rowCount(), 1);
    grid.setCurrentIndex(grid.model()->index(0, grid.columnOf(QStringLiteral("stok_adi"))));
    // A product alone in its group gets no mark.
    ASSERT_EQ(grid.currentRow().number(QStringLiteral("tamamlayici")), 0);
    dialogs.clearRecord();
    // Called with that code, it opens no window.
    page->TamamlayiciUrunleriGoster(QStringLiteral("ZT-Ş3"));
    EXPECT_TRUE(dialogs.executed().isEmpty());

    // The maintenance form opens from the operations page.
    auto* dugme = window.findChild<QPushButton*>(QStringLiteral("btnTamamlayiciTanim"));
    ASSERT_NE(dugme, nullptr);
    EXPECT_EQ(dugme->text(), QStringLiteral("Tamamlayıcı Ürün Tanımlama"));
    // The maintenance form's exec is answered with 0.
    dialogs.answerExec(0);
    dugme->click();
    EXPECT_EQ(dialogs.executed(), QStringList{"frmTamamlayici"});
}

// ---------------------------------------------------------------- the maintenance form

class TamamlayiciFormTest : public TamamlayiciTest {
protected:
    // Each test builds and shows a fresh TfrmTamamlayici and calls FormShow itself.
    void SetUp() override
    {
        TamamlayiciTest::SetUp();
        form = std::make_unique<TfrmTamamlayici>(ctx);
        form->show();
    }

    grid::EditGrid& gruplar() { return *form->gruplar(); }
    grid::EditGrid& uyeler() { return *form->uyeler(); }
    QToolButton* dugme(const char* nav, EditNavigator::Button b)
    {
        return form->findChild<EditNavigator*>(QLatin1String(nav))->button(b);
    }
    // Returns the record index of the group with that name, or -1.
    int grupKaydi(const QString& ad)
    {
        for (int i = 0; i < gruplar().table().recordCount(); ++i)
            if (gruplar().table().record(i).text(QStringLiteral("aciklama")) == ad)
                return i;
        return -1;
    }
    QStringList uyeKodlari()
    {
        QStringList out;
        for (int i = 0; i < uyeler().table().recordCount(); ++i)
            out << uyeler().table().record(i).text(QStringLiteral("stok_kodu"));
        return out;
    }
    // Reads column 1 of each member's model row; the tests compare these with product names.
    QStringList uyeAdlari()
    {
        QStringList out;
        for (int i = 0; i < uyeler().table().recordCount(); ++i)
            out << uyeler().table().data(uyeler().table().index(uyeler().table().modelRow(i), 1)).toString();
        return out;
    }
    // Tells whether any traced statement starts with basi. The tests clear the trace first, so
    // only statements sent since then count.
    bool yazildi(const char* basi)
    {
        for (const db::TraceEntry& e : ctx.company->trace().entries())
            if (e.text.startsWith(QLatin1String(basi)))
                return true;
        return false;
    }

    std::unique_ptr<TfrmTamamlayici> form;
};

TEST_F(TamamlayiciFormTest, ShowOpensTheThreeQueriesAndADeletedCardShowsAnEmptyName)
{
    // ZT'2's stock card is removed before the form reads.
    sql(QStringLiteral("DELETE FROM tb_stoksabit WHERE stok_kodu = 'ZT''2'"));
    ctx.company->trace().clear();
    form->FormShow();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    const db::Trace& trace = ctx.company->trace();
    EXPECT_GE(testsupport::findTraced(trace, QStringLiteral("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama")), 0);
    const int uye = testsupport::findTraced(
        trace, QStringLiteral("SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id"));
    // The name query joins the members with tb_stoksabit, so a member whose card is gone has no
    // name row.
    const int ad = testsupport::findTraced(
        trace, QStringLiteral("SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM "
                              "tb_tamamlayici_urundetay,tb_stoksabit where  "
                              "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and "
                              "tamamlayici_id=:tamamlayici_id"));
    ASSERT_GE(uye, 0);
    ASSERT_GE(ad, 0);

    // Groups by name; the members follow the current group.
    const int fren = grupKaydi(QStringLiteral("ZT FREN SETİ"));
    ASSERT_GE(fren, 0);
    // Groups are ordered by aciklama, so BAKIM comes before FREN.
    EXPECT_LT(grupKaydi(QStringLiteral("ZT BAKIM SETİ")), fren);
    ASSERT_TRUE(gruplar().setCurrentRecord(fren));
    EXPECT_EQ(form->seciliGrup(), 9901);
    EXPECT_EQ(uyeKodlari(), (QStringList{"ZT-1", "ZT'2", "ZT-Ş3"}));
    // ZT'2 keeps its member row but shows an empty name.
    EXPECT_EQ(uyeAdlari(), (QStringList{"ZT FREN DİSKİ", "", "ZT ŞAFT KEÇESİ"}));
    // The name is found whatever the letter case of the code.
    EXPECT_EQ(form->stokAdi(QStringLiteral("zt-1")), QStringLiteral("ZT FREN DİSKİ"));

    // The group look-up moves the grid to the group chosen there.
    ASSERT_TRUE(gruplar().setCurrentRecord(0));
    // Scripted group look-up: it filters by ZT BAKIM and picks the match.
    dialogs.answerExec([](QDialog& d) {
        auto& f = dynamic_cast<shell::TBaseRehberForm&>(d);
        f.findChild<QLineEdit*>(QStringLiteral("ACIKLAMA"))->setText(QStringLiteral("ZT BAKIM"));
        f.Bul();
        EXPECT_TRUE(f.Sec());
        return f.result();
    });
    emit gruplar().ellipsisClicked(0, QStringLiteral("aciklama"));
    EXPECT_EQ(form->seciliGrup(), 9902);
    EXPECT_EQ(uyeKodlari(), (QStringList{"ZT-1", "ZT-4"}));
}

TEST_F(TamamlayiciFormTest, GroupsNeedANameAndDeletingOneTakesItsMembersInOneTransaction)
{
    form->FormShow();
    ctx.company->trace().clear();

    // A nameless new group stays pending, without a message.
    dugme("navTamamlayici", EditNavigator::Append)->click();
    EXPECT_EQ(gruplar().table().state(), EditState::Insert);
    EXPECT_FALSE(form->seciliGrup());
    dugme("navTamamlayici", EditNavigator::Post)->click();
    // A name of only spaces counts as no name: the record stays in Insert and nothing is sent.
    gruplar().table().setValue(gruplar().table().editingRecord(), QStringLiteral("aciklama"), QStringLiteral("   "));
    dugme("navTamamlayici", EditNavigator::Post)->click();
    EXPECT_EQ(gruplar().table().state(), EditState::Insert);
    EXPECT_FALSE(yazildi("INSERT"));
    EXPECT_TRUE(dialogs.messages().empty());

    // Named, it is written; the grid shows it with the id it got.
    gruplar().table().setValue(gruplar().table().editingRecord(), QStringLiteral("aciklama"),
                               QStringLiteral("ZT AYDINLATMA SETİ"));
    dugme("navTamamlayici", EditNavigator::Post)->click();
    EXPECT_EQ(gruplar().table().state(), EditState::Browse);
    // The new id is read from the database after the insert.
    const int yeni = say(QStringLiteral("SELECT tamamlayici_id FROM tb_tamamlayici_urun WHERE aciklama = 'ZT AYDINLATMA SETİ'"));
    EXPECT_GT(yeni, 0);
    EXPECT_EQ(form->seciliGrup(), yeni);
    EXPECT_TRUE(uyeKodlari().isEmpty());

    // Delete: "no" keeps the group; "yes" takes it and its members together.
    ASSERT_TRUE(gruplar().setCurrentRecord(grupKaydi(QStringLiteral("ZT FREN SETİ"))));
    // A no to the confirmation keeps the group.
    dialogs.answerConfirm(false);
    dugme("navTamamlayici", EditNavigator::Delete)->click();
    EXPECT_EQ(dialogs.confirmations(), QStringList{"Kayıt silinecek eminmisiniz...."});
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urun WHERE tamamlayici_id = 9901")), 1);

    // A failure halfway leaves both tables as they were.
    dogrudan("CREATE TRIGGER zt_engel BEFORE DELETE ON tb_tamamlayici_urun "
             "BEGIN SELECT RAISE(ABORT, 'engellendi'); END");
    dialogs.answerConfirm(true);
    // Called directly rather than through the button, so EXPECT_THROW receives the db::Error.
    EXPECT_THROW(gruplar().deleteRecord(), db::Error);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 9901")), 3);
    // Dropped so the next delete can go through.
    dogrudan("DROP TRIGGER zt_engel");

    dialogs.answerConfirm(true);
    dugme("navTamamlayici", EditNavigator::Delete)->click();
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urun WHERE tamamlayici_id = 9901")), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 9901")), 0);
    // 9902 keeps ZT-1 and ZT-4; only ZT-1's membership in 9901 went with that group.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 9902")), 2);
    EXPECT_EQ(grupKaydi(QStringLiteral("ZT FREN SETİ")), -1);
    // The product of the deleted group that is in no other one lost its
    // groups: its window lists nothing.
    TfrmTamamlayiciUrun urun(*ctx.company);
    urun.stok_kodu = QStringLiteral("ZT-Ş3");
    urun.FormShow();
    EXPECT_TRUE(urun.gruplar().isEmpty());
}

TEST_F(TamamlayiciFormTest, MembersNeedAGroupAndACodeWithAStockCard)
{
    form->FormShow();
    ctx.company->trace().clear();

    // On the new-item row of the groups there is no current group.
    gruplar().setCurrentIndex(gruplar().table().index(0, 0));
    EXPECT_FALSE(form->seciliGrup());
    // Insert on the members with no current group shows an attention message and adds no row.
    dugme("navTamamlayiciDetay", EditNavigator::Insert)->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Tamamlayıcı Grubunu tanımlamalısınız..."});
    EXPECT_EQ(dialogs.messages().front().kind, shell::MessageKind::Attention);
    EXPECT_EQ(uyeler().table().state(), EditState::Browse);
    EXPECT_EQ(uyeler().table().recordCount(), 0);
    dialogs.clearRecord();

    ASSERT_TRUE(gruplar().setCurrentRecord(grupKaydi(QStringLiteral("ZT BAKIM SETİ"))));
    ASSERT_EQ(uyeKodlari(), (QStringList{"ZT-1", "ZT-4"}));

    // The stock look-up's code goes into a new row; an unknown code (typed
    // over it) is not posted and stays pending, without a message.
    uyeler().setCurrentIndex(uyeler().table().index(0, 0));
    // Scripted stock look-up that returns ZT'2.
    dialogs.answerExec([](QDialog& d) {
        auto& f = dynamic_cast<shell::TBaseRehberForm&>(d);
        f.findChild<QLineEdit*>(QStringLiteral("stok_kodu"))->setText(QStringLiteral("ZT'2"));
        f.Bul();
        EXPECT_TRUE(f.Sec());
        return f.result();
    });
    dugme("navTamamlayiciDetay", EditNavigator::Insert)->click();
    ASSERT_EQ(uyeler().table().state(), EditState::Insert);
    const int yeni = uyeler().table().editingRecord();
    // The new member carries the current group's id, 9902, before any code is set.
    EXPECT_EQ(uyeler().table().record(yeni).value(QStringLiteral("tamamlayici_id")).toInt(), 9902);
    emit uyeler().ellipsisClicked(yeni, QStringLiteral("stok_kodu"));
    EXPECT_EQ(uyeler().table().record(yeni).text(QStringLiteral("stok_kodu")), QStringLiteral("ZT'2"));

    // ZT-YOK has no stock card. The existence query runs with it bound, and the post fails without
    // a message.
    uyeler().table().setValue(yeni, QStringLiteral("stok_kodu"), QStringLiteral("ZT-YOK"));
    EXPECT_FALSE(uyeler().post());
    EXPECT_EQ(uyeler().table().state(), EditState::Insert);
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(),
                                     QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"),
                                     {{"stok_kodu", QStringLiteral("ZT-YOK")}}));
    EXPECT_FALSE(yazildi("INSERT"));
    EXPECT_TRUE(dialogs.messages().empty());
    // Nor can the group be left while it is pending.
    ASSERT_TRUE(gruplar().setCurrentRecord(grupKaydi(QStringLiteral("ZT BAKIM SETİ"))));
    // Staying in the same group is allowed, but moving to another group is refused while the
    // member is pending, so 9902 stays selected.
    EXPECT_FALSE(gruplar().setCurrentRecord(grupKaydi(QStringLiteral("ZT FREN SETİ"))));
    EXPECT_EQ(form->seciliGrup(), 9902);

    // A known code is written; members and names are read again.
    uyeler().table().setValue(yeni, QStringLiteral("stok_kodu"), QStringLiteral("ZT'2"));
    ctx.company->trace().clear();
    ASSERT_TRUE(uyeler().post());
    EXPECT_TRUE(yazildi("INSERT INTO tb_tamamlayici_urundetay"));
    // After the insert the members are read again, which is how the new member's name appears.
    EXPECT_GE(testsupport::findTraced(ctx.company->trace(),
                                      QStringLiteral("SELECT *  FROM tb_tamamlayici_urundetay where "
                                                     "tamamlayici_id=:tamamlayici_id")),
              0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 9902")), 3);
    QStringList adlar = uyeAdlari();
    adlar.sort();
    EXPECT_EQ(adlar, (QStringList{"ZT FREN DİSKİ", "ZT TIRNAKLI BALATA", "ZT YAĞ FİLTRESİ"}));
    // The new member is still the current record after the re-read.
    EXPECT_EQ(uyeler().table().record(uyeler().currentRecord()).text(QStringLiteral("stok_kodu")), QStringLiteral("ZT'2"));

    // Deleting a member asks first.
    dialogs.answerConfirm(true);
    // Deletes the current member, ZT'2, once the confirmation is answered yes.
    dugme("navTamamlayiciDetay", EditNavigator::Delete)->click();
    EXPECT_EQ(dialogs.confirmations(), QStringList{"Kayıt silinecek eminmisiniz...."});
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 9902")), 2);
    EXPECT_EQ(uyeKodlari(), (QStringList{"ZT-1", "ZT-4"}));
}

}  // namespace
