/*
 * Tests the order approval page on the demo database: the waiting list and its lock filter,
 * locking and unlocking with a password digest, the timed refresh with sound and popup alerts,
 * showing and retrying failed orders, opening the detail dialog, bulk transfer of a selection, and
 * the page's place inside the main list window. The page is built lazily by sayfa(), with its
 * sound and popup hooks swapped for a counter and a list, so tests read alerts from sesler and
 * uyarilar. Dialogs are scripted ahead through answerExec callbacks, which run when the page
 * executes a dialog. Effects are checked both in the company's statement trace and by querying the
 * tables directly.
 */
#include "orders/desk/SiparisOnaySayfasi.h"

#include "orders/desk/MasaustuUyari.h"
#include "orders/desk/TFrmSiparisDetay.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/PasswordDigest.h"
#include "frame/TfrmListeMain.h"

#include "orders/desk/SiparisMasasiFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using orders::SiparisOnaySayfasi;

namespace {

// The list statement as the trace records it; tests match it with its bound KILIT value, "H" while
// the locked-orders switch is ticked and null when it is not.
const QString kListe = QStringLiteral("EXEC ap_BekleyenSiparis :KILIT");

// Adds the lazily built page and helpers that read its row set and drive its grid selection.
class SiparisOnayTest : public SiparisMasasiFixture {
protected:
    // Built on first call, so a test can add orders and set hooks in ctx before the page exists;
    // every later call returns the same page.
    SiparisOnaySayfasi& sayfa()
    {
        if (!m_page) {
            m_page = std::make_unique<SiparisOnaySayfasi>(ctx);
            m_page->resize(1400, 700);
            m_page->SesCal = [this] { ++sesler; };
            // Each popup is kept as "message | count" so a test can compare it with the list's
            // last row and row count in one string.
            m_page->PopupMessage = [this](const QString& mesaj, const QString& adet) {
                uyarilar.append(mesaj + QStringLiteral(" | ") + adet);
            };
        }
        return *m_page;
    }
    // EXPECT_NE only records a failure naming the widget; the null pointer is still returned.
    template <typename T>
    T* child(const char* name)
    {
        T* found = sayfa().findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Order numbers in the row set's own order, not the grid's view order.
    QVector<int> numaralar()
    {
        QVector<int> n;
        const db::RowSet& r = sayfa().liste();
        for (int i = 0; i < r.rowCount(); ++i)
            n.append(r.toInt(i, QStringLiteral("siparis_no")));
        return n;
    }
    // Makes the order the current row; with `ekle` the selection grows.
    void sec(int siparisNo, bool ekle = false)
    {
        const db::RowSet& r = sayfa().liste();
        for (int i = 0; i < r.rowCount(); ++i) {
            if (r.toInt(i, QStringLiteral("siparis_no")) != siparisNo)
                continue;
            grid::DataGrid* g = sayfa().grid();
            // i is a row of the row set; rowOfSource maps it to the grid model's row, since the
            // grid can show rows in another order.
            const QModelIndex index = g->model()->index(g->gridModel().rowOfSource(i), 1);
            g->selectionModel()->setCurrentIndex(
                index, (ekle ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                           QItemSelectionModel::Rows);
            return;
        }
        // A nonfatal failure, so the test goes on with the selection unchanged.
        ADD_FAILURE() << "order not in the list: " << siparisNo;
    }
    // The condition is appended as raw SQL; the counts serve as expected row counts for the list.
    int sayac(const QString& kosul) { return q(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE ") + kosul).value(0, 0).toInt(); }

    int sesler = 0;
    QStringList uyarilar;
    std::unique_ptr<SiparisOnaySayfasi> m_page;
};

// A fresh page starts with all three switches ticked; the lock switch decides the KILIT value and
// so which orders are listed.
TEST_F(SiparisOnayTest, LockedOrdersStayOutWhileTheSwitchIsTickedAndCannotBeOpened)
{
    ASSERT_GT(sayac(QStringLiteral("onaylanmis IN ('H','X') AND kilitli='E'")), 0) << "the demo has locked orders";
    EXPECT_TRUE(child<QCheckBox>("chkKilit")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkSes")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkMesaj")->isChecked());

    // Cleared so wasSent sees only what the refresh button sends.
    ctx.company->trace().clear();
    child<QPushButton>("btnYenile")->click();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), kListe, {{"KILIT", QStringLiteral("H")}}));
    const db::RowSet& acik = sayfa().liste();
    EXPECT_EQ(acik.rowCount(), sayac(QStringLiteral("onaylanmis IN ('H','X') AND kilitli='H'")));
    for (int i = 0; i < acik.rowCount(); ++i)
        EXPECT_EQ(acik.text(i, QStringLiteral("kilitli")), QStringLiteral("H"));

    ctx.company->trace().clear();
    // Unticking reloads at once with a null KILIT, and locked orders join the list.
    child<QCheckBox>("chkKilit")->setChecked(false);
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), kListe, {{"KILIT", QVariant()}}));
    EXPECT_EQ(sayfa().liste().rowCount(), sayac(QStringLiteral("onaylanmis IN ('H','X')")));

    // A locked order shows its reason as the lock column's hint and does not open.
    const int kilitli = q(QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis WHERE onaylanmis='H' AND kilitli='E'"))
                            .value(0, 0)
                            .toInt();
    sec(kilitli);
    const grid::DataGrid* g = sayfa().grid();
    // The hint is read on the current row in the lock column; it must equal the order's lock
    // reason followed by the locking user in parentheses.
    const QModelIndex kilitHucresi =
        g->model()->index(g->selectionModel()->currentIndex().row(), g->columnOf(QStringLiteral("kilitli")));
    EXPECT_EQ(g->gridModel().hint(kilitHucresi),
              tekDeger(QStringLiteral("SELECT kilit_aciklama || ' (' || kilit_kullanici || ')' FROM tb_siparis "
                                      "WHERE siparis_no=%1").arg(kilitli)));
    // A locked order gives one attention message and executes no dialog.
    child<QPushButton>("btnSiparisAc")->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...")});
    EXPECT_EQ(dialogs.messages().back().kind, shell::MessageKind::Attention);
    EXPECT_TRUE(dialogs.executed().isEmpty());
}

TEST_F(SiparisOnayTest, LockingKeepsADigestAndOnlyTheSamePasswordUnlocks)
{
    // Built unlocked, since siparis() defaults kilitli to "H".
    siparis(90001, {{"ZT-95", 2, 100}});
    // Reloaded so the new order is in the list before sec() looks for it.
    sayfa().yenile();
    sec(90001);
    // The first click without a password must leave the dialog open; only the second, with
    // password and reason filled in, accepts it.
    dialogs.answerExec([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Sipariş Kilitle"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtSiparisNo"))->text(), QStringLiteral("90001"));
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();  // no password: refused
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(QStringLiteral("gizli"));
        d.findChild<QLineEdit*>(QStringLiteral("edtKilitSebebi"))->setText(QStringLiteral("Fiyat kontrolü"));
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    // The same button locks an unlocked order; at 305 it opens the unlock dialog for a locked one.
    child<QPushButton>("btnKilitle")->click();
    const db::RowSet kilit = q(QStringLiteral(
        "SELECT kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici FROM tb_siparis WHERE siparis_no=90001"));
    EXPECT_EQ(kilit.text(0, QStringLiteral("kilitli")), QStringLiteral("E"));
    // The column holds the digest of the password, never the typed text.
    EXPECT_EQ(kilit.text(0, QStringLiteral("kilit_sifre")), shell::passwordDigest(QStringLiteral("gizli")));
    EXPECT_EQ(kilit.text(0, QStringLiteral("kilit_aciklama")), QStringLiteral("Fiyat kontrolü"));
    EXPECT_EQ(kilit.text(0, QStringLiteral("kilit_kullanici")), QStringLiteral("D01"));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Sipariş İşleme Kilitlenmiştir..")});
    // The list was reopened: with "Kilitliler Gelmesin" the order left it.
    EXPECT_FALSE(numaralar().contains(90001));

    // Unticking reloads the list so the now-locked 90001 can be selected again.
    child<QCheckBox>("chkKilit")->setChecked(false);
    sec(90001);
    // Clears the recorded messages so the check at 306 sees only this unlock.
    dialogs.clearRecord();
    dialogs.answerExec([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Sipariş Kilit Aç"));
        d.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(QStringLiteral("yanlış"));
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        // A wrong password keeps the window open and the order locked.
        EXPECT_NE(d.result(), QDialog::Accepted);
        // Checked from inside the dialog: a wrong password changes nothing in the table before the
        // window closes.
        EXPECT_EQ(tekDeger(QStringLiteral("SELECT kilitli FROM tb_siparis WHERE siparis_no=90001")), QStringLiteral("E"));
        // The stored digest typed as a password is no key either.
        d.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(shell::passwordDigest(QStringLiteral("gizli")));
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(QStringLiteral("gizli"));
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    child<QPushButton>("btnKilitle")->click();
    // Each refused attempt adds one attention message, then the success message follows.
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{QStringLiteral("Girdiğiniz şifre hatalı"), QStringLiteral("Girdiğiniz şifre hatalı"),
                           QStringLiteral("Sipariş Kilidi Açılmıştır..")}));
    EXPECT_EQ(dialogs.messages().front().kind, shell::MessageKind::Attention);
    // Unlocking sets kilitli back to "H" and empties the stored digest, giving "H/".
    EXPECT_EQ(tekDeger(QStringLiteral("SELECT kilitli || '/' || kilit_sifre FROM tb_siparis WHERE siparis_no=90001")),
              QStringLiteral("H/"));

    // The demo's locked orders open with their password.
    const int demo = q(QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis WHERE onaylanmis='H' AND kilitli='E'"))
                         .value(0, 0)
                         .toInt();
    // The lock switch is still unticked from 287, so the demo's locked order is in the reloaded
    // list.
    sayfa().yenile();
    sec(demo);
    dialogs.answerExec([](QDialog& d) {
        // The demo data stores its locked orders with the digest of this password.
        d.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(QStringLiteral("1234"));
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    child<QPushButton>("btnKilitle")->click();
    EXPECT_EQ(tekDeger(QStringLiteral("SELECT kilitli FROM tb_siparis WHERE siparis_no=%1").arg(demo)), QStringLiteral("H"));
}

TEST_F(SiparisOnayTest, EveryRefreshAnnouncesTheLastRowAndRowCountWhileUnseenOrdersWait)
{
    // The expected popup text: the last row's customer code and name, then the row count.
    const auto sonSatir = [this] {
        const db::RowSet& r = sayfa().liste();
        const int son = r.rowCount() - 1;
        return r.text(son, QStringLiteral("cari_kodu")) + QLatin1Char(' ') + r.text(son, QStringLiteral("cari_isim")) +
               QStringLiteral(" | ") + QString::number(r.rowCount());
    };
    // Calling the timer slot runs one refresh; on an unseen page it plays one sound and shows one
    // popup.
    sayfa().tmrSiparisOnayTimer();
    const int ilk = sayfa().liste().rowCount();
    ASSERT_GT(ilk, 0);
    EXPECT_EQ(sesler, 1);
    ASSERT_EQ(uyarilar.size(), 1);
    EXPECT_EQ(uyarilar[0], sonSatir());

    // Nobody looked: the next minute says it again.
    sayfa().tmrSiparisOnayTimer();
    EXPECT_EQ(sesler, 2);
    EXPECT_EQ(uyarilar.value(1), sonSatir());

    // A new order: the list moves to the last row and counts every row.
    sec(numaralar().front());
    siparis(99001, {{"ZT-95", 1, 100}});
    sayfa().tmrSiparisOnayTimer();
    EXPECT_EQ(sesler, 3);
    ASSERT_EQ(sayfa().liste().rowCount(), ilk + 1);
    EXPECT_EQ(uyarilar.value(2), sonSatir());
    EXPECT_EQ(sayfa().seciliSiparis(), numaralar().back());

    // "Ses" off: the alert alone.
    child<QCheckBox>("chkSes")->setChecked(false);
    sayfa().tmrSiparisOnayTimer();
    EXPECT_EQ(sesler, 3);
    EXPECT_EQ(uyarilar.size(), 4);
    child<QCheckBox>("chkSes")->setChecked(true);

    // A user looking at the list is not alerted, and what he saw stays quiet later.
    ctx.applicationActive = true;
    sayfa().show();
    ASSERT_TRUE(sayfa().bakiliyor());
    sayfa().tmrSiparisOnayTimer();
    ctx.applicationActive = false;
    sayfa().tmrSiparisOnayTimer();
    EXPECT_EQ(sesler, 3);
    EXPECT_EQ(uyarilar.size(), 4);
    // Until another order comes in.
    siparis(99002, {{"ZT-95", 1, 100}});
    sayfa().tmrSiparisOnayTimer();
    EXPECT_EQ(sesler, 4);
    EXPECT_EQ(uyarilar.value(4), sonSatir());

    // A failed refresh is skipped silently and keeps the list.
    const int satir = sayfa().liste().rowCount();
    // Closing the connection makes the refresh fail; it must not throw, must keep the old rows and
    // must show no message.
    ctx.company->close();
    EXPECT_NO_THROW(sayfa().tmrSiparisOnayTimer());
    EXPECT_EQ(sayfa().liste().rowCount(), satir);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SiparisOnayTest, ShowErrorOpensOnFailedOrdersOnlyAndRetryPutsTheOrderBackToWaiting)
{
    // Failed orders carry onaylanmis 'X'; an unlocked one is taken so the lock check does not stop
    // the dialog.
    const int hatali = q(QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis WHERE onaylanmis='X' AND kilitli='H'"))
                           .value(0, 0)
                           .toInt();
    ASSERT_GT(hatali, 0) << "the demo has a failed order";
    const QString hata = tekDeger(QStringLiteral("SELECT HATAACK FROM tb_siparis WHERE siparis_no=%1").arg(hatali));
    ASSERT_FALSE(hata.isEmpty());
    sayfa().yenile();

    // A waiting order has no error to show.
    sec(q(QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis WHERE onaylanmis='H' AND kilitli='H'")).value(0, 0).toInt());
    sayfa().hataGoster();
    EXPECT_TRUE(dialogs.executed().isEmpty());

    sec(hatali);
    // "İptal" changes nothing.
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hata Açıklama Ekranı"));
        auto* memo = d.findChild<QPlainTextEdit*>(QStringLiteral("memHataAck"));
        EXPECT_EQ(memo->toPlainText(), hata);
        EXPECT_TRUE(memo->isReadOnly());
        d.findChild<QPushButton*>(QStringLiteral("btnIptal"))->click();
        return d.result();
    });
    sayfa().hataGoster();
    EXPECT_EQ(tekDeger(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no=%1").arg(hatali)), QStringLiteral("X"));

    // "Tekrar Dene" sends the exact update that sets the order back to 'H' and reloads the list.
    dialogs.answerExec([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("btnTekrarDene"))->click();
        return d.result();
    });
    ctx.company->trace().clear();
    sayfa().hataGoster();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(),
                                     QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"),
                                     {{"SIPARIS_NO", hatali}}));
    EXPECT_EQ(tekDeger(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no=%1").arg(hatali)), QStringLiteral("H"));
    // The list shows it waiting again.
    const db::RowSet& r = sayfa().liste();
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.toInt(i, QStringLiteral("siparis_no")) == hatali)
            EXPECT_EQ(r.text(i, QStringLiteral("ONAYLANMIS")), QStringLiteral("H"));
}

TEST_F(SiparisOnayTest, OpeningAnOrderShowsItsDetailWithTheHooksAndReloadsTheList)
{
    siparis(90001, {{"ZT-95", 2, 100}});
    QStringList modal;
    // Records when the page removes and reinstalls its modal watch: removed while the detail
    // dialog is open, reinstalled after it closes.
    sayfa().ModalIzleme = [&](bool kurulu) { modal << (kurulu ? QStringLiteral("kur") : QStringLiteral("kaldır")); };
    // A hook that returns an empty result; the page must hand a transfer hook on to the detail
    // dialog.
    sayfa().NetsiseAktar = [](orders::NetsisAktarimIstegi&) { return orders::NetsisAktarimSonucu{}; };
    sayfa().yenile();
    sec(90001);
    dialogs.answerExec([&](QDialog& d) {
        auto* detay = dynamic_cast<orders::TFrmSiparisDetay*>(&d);
        EXPECT_NE(detay, nullptr);
        if (detay) {
            EXPECT_EQ(detay->siparisNo(), 90001);
            EXPECT_EQ(detay->satirlar().rowCount(), 1);
            EXPECT_TRUE(bool(detay->NetsiseAktar));
        }
        EXPECT_EQ(modal, QStringList{QStringLiteral("kaldır")});
        // The order is deleted on the screen; the list must not keep it.
        dialogs.answerConfirm(true);
        d.findChild<QPushButton*>(QStringLiteral("btnSiparisiSil"))->click();
        return d.result();
    });
    // A double click opens it too.
    const grid::DataGrid* g = sayfa().grid();
    // Emitting rowActivated for the current source row stands for a double click on the grid.
    emit sayfa().grid()->rowActivated(g->currentSourceRow(), QStringLiteral("siparis_no"));
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("FrmSiparisDetay")});
    EXPECT_EQ(modal, (QStringList{QStringLiteral("kaldır"), QStringLiteral("kur")}));
    // The list is reloaded after the dialog closes, so the deleted order is gone.
    EXPECT_FALSE(numaralar().contains(90001));
}

TEST_F(SiparisOnayTest, BulkTransferGetsTheSelectionInOrderAndCopyTakesTheCustomerCode)
{
    siparis(90001, {{"ZT-95", 1, 100}});
    siparis(90002, {{"ZT-95", 1, 100}});
    sayfa().yenile();
    auto* menu = sayfa().findChild<QMenu*>(QStringLiteral("pmSiparisOnay"));
    auto* aktar = menu->findChild<QAction*>(QStringLiteral("mmNetsiseAktarYazdir"));
    sec(90002);
    // Requesting the context menu updates which actions are enabled; the popup is hidden again
    // right after.
    emit sayfa().grid()->customContextMenuRequested(QPoint(5, 5));
    menu->hide();
    // Without a NetsiseAktarVeYazdir hook the transfer action stays disabled.
    EXPECT_FALSE(aktar->isEnabled()) << "no transfer connected";

    QVector<int> gonderilen;
    sayfa().NetsiseAktarVeYazdir = [&](const QVector<int>& s) { gonderilen = s; };
    sec(90002);
    // 90002 is selected first and 90001 added; the hook gets them in that selection order.
    sec(90001, true);
    emit sayfa().grid()->customContextMenuRequested(QPoint(5, 5));
    menu->hide();
    ASSERT_TRUE(aktar->isEnabled());
    aktar->trigger();
    EXPECT_EQ(gonderilen, (QVector<int>{90002, 90001}));

    // Copies the current row's customer code; every order here belongs to customer 120.
    sayfa().cariKoduKopyala();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("120"));
}

TEST_F(SiparisOnayTest, TheBulkTransferRestartsTheListTimerOnlyWhenItRanBefore)
{
    // The main window connects the page's transfer hook and owns its order timer.
    shell::TfrmListeMain pencere(ctx);
    pencere.show();
    auto* sayfa = pencere.findChild<SiparisOnaySayfasi*>();
    ASSERT_NE(sayfa, nullptr);
    ASSERT_TRUE(sayfa->NetsiseAktarVeYazdir);
    QTimer* zaman = pencere.timer("tmrSiparisOnay");
    ASSERT_NE(zaman, nullptr);
    // A desk user whose order alerts are off has no running timer.
    for (const bool calisiyordu : {false, true}) {
        if (calisiyordu)
            zaman->start();
        else
            zaman->stop();
        sayfa->NetsiseAktarVeYazdir({});  // nothing selected: the transfer ends at once
        EXPECT_EQ(zaman->isActive(), calisiyordu) << calisiyordu;
    }
    // Each empty transfer shows one message, so two in all.
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

TEST_F(SiparisOnayTest, OnTheSalesSupportPageTheTimerRefreshesAndAClickOnTheAlertBringsTheListForward)
{
    shell::TfrmListeMain pencere(ctx);
    pencere.show();
    auto* sayfa = pencere.findChild<SiparisOnaySayfasi*>();
    ASSERT_NE(sayfa, nullptr);
    // The page sits inside tabSiparisOnay on the sales support page, whose first tab is titled
    // "Sipariş Onay".
    QWidget* onay = pencere.page(QStringLiteral("tabSatisDestek"))->findChild<QWidget*>(QStringLiteral("tabSiparisOnay"));
    ASSERT_NE(onay, nullptr);
    EXPECT_TRUE(onay->isAncestorOf(sayfa));
    EXPECT_EQ(pencere.page(QStringLiteral("tabSatisDestek"))->findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"))->tabText(0),
              QStringLiteral("Sipariş Onay"));
    int sesler = 0;
    // Only the sound hook is replaced; the popup stays the window's own, so the desktop alert
    // appears.
    sayfa->SesCal = [&] { ++sesler; };

    // The window's order timer runs the refresh; the default alert is our own.
    ctx.applicationActive = false;
    QTimer* zaman = pencere.timer("tmrSiparisOnay");
    // A 1 ms interval with up to 2 s of waiting for the first sound.
    zaman->setInterval(1);
    zaman->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sesler > 0; }, 2000));
    zaman->stop();
    ASSERT_GT(sayfa->liste().rowCount(), 0);
    // Every tick alerts while nobody looked; the 1 ms timer may have ticked again.
    EXPECT_GE(sesler, 1);
    // The visible desktop alert is looked for among the top-level widgets.
    orders::MasaustuUyari* uyari = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* u = qobject_cast<orders::MasaustuUyari*>(w); u && u->isVisible())
            uyari = u;
    ASSERT_NE(uyari, nullptr);
    EXPECT_EQ(uyari->baslik(), QStringLiteral("Uyari (%1)").arg(sayfa->liste().rowCount()));
    EXPECT_TRUE(uyari->mesaj().startsWith(sayfa->liste().text(sayfa->liste().rowCount() - 1, QStringLiteral("cari_kodu"))));

    // Showing another page hides the list; clicking the alert must bring the sales support page
    // forward, show the list and hide the alert.
    pencere.showPage(pencere.page(QStringLiteral("tabArama")));
    EXPECT_FALSE(sayfa->isVisible());
    uyari->tikla();
    EXPECT_EQ(pencere.workArea()->currentWidget(), pencere.page(QStringLiteral("tabSatisDestek")));
    EXPECT_TRUE(sayfa->isVisible());
    EXPECT_FALSE(uyari->isVisible());
}

}  // namespace
