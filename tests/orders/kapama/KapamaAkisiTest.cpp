// The order desk turns dealer 120's orders into dispatch notes in the whole
// program: once from the approval list (double click, transfer, "Evet" to
// the dispatch-note question) and once from the ship operation the dealer
// left on an open line.

#include "data/DataFixture.h"

#include "frame/TfrmListeMain.h"
#include "orders/balance/BakiyeListeleri.h"
#include "orders/desk/SiparisOnaySayfasi.h"
#include "orders/kapama/TfrmSiparisBirlestirme.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class KapamaAkisi : public DataFixture {
protected:
    // Returns the first column of the first result row as a number; metin below does the same as
    // text, so single-value lookups stay one call.
    double sayi(const QString& sql) { return q(sql).value(0, 0).toDouble(); }
    QString metin(const QString& sql) { return q(sql).value(0, 0).toString(); }

    // The merging window's rows whose column holds the value.
    static QVector<int> satirlar(orders::TfrmSiparisBirlestirme& f, const char* kolon, const QString& deger)
    {
        QVector<int> s;
        // Scans every row in order, so the result holds all matching rows ascending, and is empty
        // when none match.
        for (int r = 0; r < f.liste().rowCount(); ++r)
            if (f.liste().text(r, QLatin1String(kolon)) == deger) s.append(r);
        return s;
    }

    // The note's number: the one the merging window left in the ERP last.
    QString sonIrsaliye() { return metin(QStringLiteral("SELECT FATIRS_NO FROM erp.TBLFATUIRS WHERE FTIRSIP = '3' ORDER BY INCKEYNO DESC LIMIT 1")); }
};

// Both passes share one main window, and the dispatch note written in pass one is the baseline
// that pass two must move past.
TEST_F(KapamaAkisi, OrderDeskTurnsDealerOrdersIntoDispatchNotes)
{
    // The desk prints nothing here.
    q(QStringLiteral("UPDATE tb_ayarlar SET ISPRINTCHECK = 0"));
    // Settings and answers are put in place before the main window is created, because the
    // assertions right after show() expect the login to be complete.
    workstation("Plasiyer", 1);
    dialogs.allowUnusedAnswers();
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("D01"), QStringLiteral("1234")); });
    dialogs.answerExec([](QDialog& d) { return firstCustomer(d); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    // Preconditions for everything that follows: a logged-in user of type 2 and dispatch notes
    // enabled; the test stops at once if any fails.
    ASSERT_TRUE(ctx->GirisYapildi);
    ASSERT_EQ(ctx->user->KullaniciTipi, 2);
    ASSERT_TRUE(ctx->properties->IsIrsaliye);

    // 1. The approval list: a double click on dealer 120's waiting order.
    auto* onay = w.findChild<orders::SiparisOnaySayfasi*>();
    ASSERT_NE(onay, nullptr);
    // Refreshed so the scan below sees the current demo data.
    onay->yenile();
    grid::DataGrid* g = onay->grid();
    int satir = -1, no = 0;
    // The satir < 0 condition ends the scan at the first unlocked order of dealer 120, and its
    // number becomes the key for every later query.
    for (int r = 0; r < onay->liste().rowCount() && satir < 0; ++r) {
        if (onay->liste().text(r, QStringLiteral("cari_kodu")) == QLatin1String("120") &&
            onay->liste().text(r, QStringLiteral("kilitli")) == QLatin1String("H")) {
            satir = r;
            no = onay->liste().toInt(r, QStringLiteral("siparis_no"));
        }
    }
    ASSERT_GE(satir, 0) << "dealer 120 has a waiting order in the demo";
    // Sets muhasebe_onay to 'E' directly in the database before the desk acts on the order.
    q(QStringLiteral("UPDATE tb_siparis SET muhasebe_onay = 'E' WHERE siparis_no = %1").arg(no));
    // The warehouse holds its products: the note has something to deliver.
    const db::RowSet urunler = q(QStringLiteral("SELECT stok_kodu FROM tb_siparisdetay WHERE siparis_no = %1").arg(no));
    // Each product is deleted and then inserted, so depot 1 holds exactly one stock row of 50 per
    // product even when the test is run again.
    for (int i = 0; i < urunler.rowCount(); ++i) {
        const QString kod = urunler.text(i, QStringLiteral("stok_kodu"));
        q(QStringLiteral("DELETE FROM erp.TBLSTOKPH WHERE STOK_KODU = '%1' AND DEPO_KODU = 1").arg(kod));
        q(QStringLiteral("INSERT INTO erp.TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK) VALUES ('%1', 1, 50)").arg(kod));
    }
    // The approval list on screen: the sales-support page, its tab.
    w.showPage(w.page(QStringLiteral("tabSatisDestek")));
    // A QTabWidget keeps its pages inside an internal stacked widget, so the tab widget is an
    // ancestor's grandparent. Every enclosing tab is switched to the branch that holds the
    // approval page.
    for (QWidget* c = onay; c && c->parentWidget(); c = c->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(c->parentWidget()->parentWidget())) t->setCurrentWidget(c);
    // Lets pending show and layout events run so visualRect below returns a real on-screen
    // rectangle.
    QCoreApplication::processEvents();
    // satir is a source row; the grid may sort or filter, so it is mapped to the view row that the
    // click targets.
    const int gorunen = g->gridModel().rowOfSource(satir);
    g->setCurrentIndex(g->model()->index(gorunen, 1));

    // Filled inside the nested handlers and read only after the double click returns.
    QString belgeNo;
    QStringList irsaliyeSatirlari;
    // The detail dialog's handler queues both confirmations and the merge window's handler before
    // it clicks transfer, so every answer is waiting when its prompt appears, in this order.
    dialogs.answerExec([&](QDialog& detay) {
        dialogs.answerConfirm(true);  // transfer the order?
        dialogs.answerConfirm(true);  // and turn it into a dispatch note?
        dialogs.answerExec([&](QDialog& d) {
            auto* f = qobject_cast<orders::TfrmSiparisBirlestirme*>(&d);
            EXPECT_NE(f, nullptr) << d.objectName().toStdString();
            if (!f) return int(QDialog::Rejected);
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("edtCariKodu"))->text(), QStringLiteral("120"));
            // Read at merge time, after the transfer has written it, because the merge window
            // lists the transferred lines under this FISNO.
            belgeNo = metin(QStringLiteral("SELECT entegre_no FROM tb_siparis WHERE siparis_no = %1").arg(no));
            const QVector<int> yeni = satirlar(*f, "FISNO", belgeNo);
            EXPECT_FALSE(yeni.isEmpty()) << "the transferred order's lines are offered";
            // Only lines with a positive KESILECEKMIK are recorded, so lines with nothing to
            // deliver are left out of the delivery check below.
            for (int r : yeni)
                if (f->liste().toDouble(r, QStringLiteral("KESILECEKMIK")) > 0)
                    irsaliyeSatirlari << f->liste().text(r, QStringLiteral("STRA_SIPKONT"));
            f->satirlariSec(yeni);
            dialogs.answerConfirm(true);  // merge?
            f->findChild<QPushButton*>(QStringLiteral("btnIrsaliyeOlustur"))->click();
            return int(QDialog::Accepted);
        });
        // Clicking transfer may close the dialog, and result() hands back whatever that click set.
        detay.show();  // as the modal run shows it
        detay.findChild<QPushButton*>(QStringLiteral("btnNetsiseAktar"))->click();
        return detay.result();
    });
    // The double click runs the whole chain of dialogs synchronously; by the time it returns,
    // every handler above has run.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(gorunen, 1)).center());

    // Also stops the test when the merge handler never ran, because belgeNo would still be empty.
    ASSERT_EQ(belgeNo.size(), 15);
    EXPECT_TRUE(dialogs.messageTexts().contains(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")))
        << dialogs.messageTexts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_FALSE(irsaliyeSatirlari.isEmpty());
    // The newest note by INCKEYNO; pass two compares against it.
    const QString irsaliye = sonIrsaliye();
    EXPECT_EQ(metin(QStringLiteral("SELECT CARI_KODU FROM erp.TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(irsaliye)),
              QStringLiteral("120"));
    // Every recorded line must now show a positive FIRMA_DOVTUT in the ERP order lines.
    for (const QString& kont : irsaliyeSatirlari) {
        EXPECT_GT(sayi(QStringLiteral("SELECT FIRMA_DOVTUT FROM erp.TBLSIPATRA WHERE FISNO = '%1' AND STRA_SIPKONT = %2")
                           .arg(belgeNo, kont)),
                  0)
            << "line " << kont.toStdString() << " was delivered";
    }

    // 2. The dealer's ship operation: a double click on its row of the
    // desk's "Sipariş Bakiye İşlemleri" opens merging with it loaded.
    const db::RowSet sevk = q(QStringLiteral(
        "SELECT o.inc_key_no, o.siparis_no, o.stok_kodu, l.FIRMA_DOVTUT, l.STRA_SIPKONT FROM tb_siparisbakiyeislem o "
        "JOIN erp.TBLSIPATRA l ON l.FISNO = o.siparis_no AND l.STOK_KODU = o.stok_kodu "
        "WHERE o.cari_kod = '120' AND o.islem = 'SEVK' AND o.durum = 'A'"));
    // Exactly one row, so row 0 below is the operation.
    ASSERT_EQ(sevk.rowCount(), 1) << "the demo's ship operation of dealer 120";
    const double onceTeslim = sevk.toDouble(0, QStringLiteral("FIRMA_DOVTUT"));
    auto* kararlar = w.findChild<orders::SiparisBakiyeIslemleriSayfasi*>();
    ASSERT_NE(kararlar, nullptr);
    kararlar->yenile();
    int sevkSatiri = -1;
    // There is no break, so the last matching row wins; islem is compared without regard to case.
    for (int r = 0; r < kararlar->satirlar().rowCount(); ++r)
        if (kararlar->satirlar().text(r, QStringLiteral("cari_kod")) == QLatin1String("120")
            && kararlar->satirlar().text(r, QStringLiteral("islem")).compare(QLatin1String("SEVK"), Qt::CaseInsensitive) == 0)
            sevkSatiri = r;
    ASSERT_GE(sevkSatiri, 0);
    // Expects the window to arrive with the customer filled in, the operation box ticked and
    // exactly one line, then selects it and creates the note.
    dialogs.answerExec([&](QDialog& d) {
        auto* f = qobject_cast<orders::TfrmSiparisBirlestirme*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(QDialog::Rejected);
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("edtCariKodu"))->text(), QStringLiteral("120"));
        EXPECT_TRUE(f->findChild<QCheckBox*>(QStringLiteral("chkBakiyeIslem"))->isChecked());
        EXPECT_EQ(f->liste().rowCount(), 1);
        f->grid()->selectAll();
        dialogs.answerConfirm(true);
        f->findChild<QPushButton*>(QStringLiteral("btnIrsaliyeOlustur"))->click();
        return int(QDialog::Accepted);
    });
    // Calls the page's double-click handler directly instead of sending a mouse event.
    kararlar->satirCiftTiklandi(sevkSatiri);
    // A note number different from pass one shows that a new note was written.
    EXPECT_NE(sonIrsaliye(), irsaliye) << dialogs.messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_GT(sayi(QStringLiteral("SELECT FIRMA_DOVTUT FROM erp.TBLSIPATRA WHERE FISNO = '%1' AND STRA_SIPKONT = %2")
                       .arg(sevk.text(0, QStringLiteral("siparis_no")), sevk.text(0, QStringLiteral("STRA_SIPKONT")))),
              onceTeslim);
    // The shipped operation's durum must turn from A to K.
    EXPECT_EQ(metin(QStringLiteral("SELECT durum FROM tb_siparisbakiyeislem WHERE inc_key_no = %1")
                        .arg(sevk.text(0, QStringLiteral("inc_key_no")))),
              QStringLiteral("K"));
}

}  // namespace
