/*
 * Drives the order detail window against the fixture's database: each test seeds an order with
 * siparis(), opens a window on it with ac(), then reads its fields, fires its actions and checks
 * the rows in tb_siparis and tb_siparisdetay, the company connection's statement trace and the
 * recorded dialogs. Answers to questions and edit dialogs are scripted with answerConfirm and
 * answerExec before the call that raises them. Reading the order happens while the window is
 * built, so a read error already shows up once ac() returns.
 */
#include "orders/desk/TFrmSiparisDetay.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"

#include "orders/desk/SiparisMasasiFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <sqlite3.h>

using orders::TFrmSiparisDetay;

namespace {

// The exact text of the line update, double space and newline included, because wasSent and
// findTraced match it against the trace as written.
const QString kGuncelle = QStringLiteral(
    "update  tb_siparisdetay set miktar=:miktar, ISK1 =:ISK1,ISK2 =:ISK2,ISK3 =:ISK3,ISK4 =:ISK4,ISK5 =:ISK5,"
    "ISK6 =:ISK6\nwhere inckeyno =:inckeyno");

class SiparisDetayTest : public SiparisMasasiFixture {
protected:
    // Building the window is what loads the order, header, lines, balance and grade, so no
    // separate open call is needed.
    std::unique_ptr<TFrmSiparisDetay> ac(int no)
    {
        return std::make_unique<TFrmSiparisDetay>(ctx, no);
    }
    // A missing box records a failure and yields an empty string, so one wrong name does not stop
    // the rest of the test.
    QString alan(TFrmSiparisDetay& d, const char* name)
    {
        auto* e = d.findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(e, nullptr) << name;
        return e ? e->text() : QString();
    }
    // Reads the header straight from the database, past the window, so the checks see what was
    // actually written.
    db::RowSet baslik(int no)
    {
        return q(QStringLiteral("SELECT * FROM tb_siparis WHERE siparis_no=%1").arg(no));
    }
    db::RowSet satir(int no, int sira)
    {
        return q(QStringLiteral("SELECT * FROM tb_siparisdetay WHERE siparis_no=%1 AND sira=%2").arg(no).arg(sira));
    }
    // Same pattern as the window's money boxes; with it 492 becomes "492,00", as checked further
    // down.
    QString para(double v) { return grid::formatNumber(v, QStringLiteral(",0.00")); }
};

TEST_F(SiparisDetayTest, OpeningShowsHeaderLinesBalanceAndGrade)
{
    // Each setting shows up below: IsPrintCheck as istek.basim, SeriNo in edtSeri,
    // IsPlasiyerChange as a visible salesman box.
    ctx.properties->IsPrintCheck = true;
    ctx.properties->SeriNo = QStringLiteral("A");
    ctx.properties->IsPlasiyerChange = true;
    // Line values as the totals in this file use them: code, quantity, gross price, first and
    // fourth discount, VAT rate; the second line nets 1000 x 0,9 = 900.
    siparis(90001, {{"ZT-95", 2, 1000}, {"ZT-70", 1, 1000, 0, 10, 10}});
    auto d = ac(90001);

    EXPECT_EQ(d->windowTitle(), QStringLiteral("Sipariş Detay"));
    EXPECT_EQ(alan(*d, "edtSiparisNo"), QStringLiteral("90001"));
    EXPECT_EQ(alan(*d, "edtCariKodu"), QStringLiteral("120"));
    EXPECT_EQ(alan(*d, "edtTarih"), QStringLiteral("13.12.2026 09:30"));
    EXPECT_EQ(alan(*d, "edtSevkTipi"), QStringLiteral("BVAR"));
    EXPECT_EQ(alan(*d, "edtSevkFirma"), QStringLiteral("GEL-AL"));
    EXPECT_EQ(alan(*d, "edtIl"), tekDeger(QStringLiteral("SELECT IL FROM tb_carisabit WHERE cari_kod='120'")));
    EXPECT_EQ(d->satirlar().rowCount(), 2);
    EXPECT_EQ(d->grid()->gridModel().rowCount(), 2);

    // Balance of the booked account, from the ERP's movements.
    const db::RowSet hareket =
        q(QStringLiteral("SELECT IFNULL(SUM(BORC),0), IFNULL(SUM(ALACAK),0) FROM TBLCAHAR WHERE CARI_KOD='120'"));
    const double borc = hareket.value(0, 0).toDouble(), alacak = hareket.value(0, 1).toDouble();
    ASSERT_GT(borc, 1000) << "the demo dealer has account movements";
    EXPECT_EQ(alan(*d, "edtBorc"), para(borc));
    EXPECT_EQ(alan(*d, "edtAlacak"), para(alacak));
    // The balance box shows the size of the difference without its sign.
    EXPECT_EQ(alan(*d, "edtBakiye"), para(std::fabs(borc - alacak)));
    // Net 2000 + 900 against purchases 190 + 70: margin 91 %.
    EXPECT_EQ(d->puan(), QStringLiteral("A"));

    // The line with a fourth discount is painted.
    const grid::GridModel& m = d->grid()->gridModel();
    // Only the second line has a fourth discount, so only its row gets the highlight colour.
    EXPECT_NE(m.cellStyle(m.index(0, 1)).background, QColor(255, 138, 138));
    EXPECT_EQ(m.cellStyle(m.index(1, 1)).background, QColor(255, 138, 138));

    // The ERP area starts from the settings; the salesman choice lists ap_GetPlasiyer
    // with the customer card's salesman chosen.
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("edtSeri"))->text(), QStringLiteral("A"));
    // The request is built from the ERP area without transferring anything: date defaults to today
    // and the document number starts empty.
    const orders::NetsisAktarimIstegi istek = d->aktarimIstegi();
    EXPECT_TRUE(istek.basim);
    EXPECT_EQ(istek.tarih, QDate::currentDate());
    EXPECT_TRUE(istek.belgeNo.isEmpty());
    EXPECT_EQ(istek.plasiyerKodu, tekDeger(QStringLiteral("SELECT PLASIYER_KODU FROM tb_carisabit WHERE cari_kod='120'")));
    auto* plasiyer = d->findChild<QComboBox*>(QStringLiteral("cmbPlasiyer"));
    EXPECT_FALSE(plasiyer->isHidden());
    EXPECT_EQ(plasiyer->count(), q(QStringLiteral("EXEC ap_GetPlasiyer")).rowCount());
    // Accounting approval is off in these settings, so its button stays hidden while deletion is
    // offered.
    EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("btnMuhasebeOnay"))->isHidden());
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("btnSiparisiSil"))->isHidden());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SiparisDetayTest, AnOrderThatCannotBeReadSaysSoAndOneWithoutLinesShowsNothingMore)
{
    // No order 123456 exists: the window opens blank, with no grade, no balance and no message.
    auto bos = ac(123456);
    EXPECT_TRUE(bos->satirlar().isEmpty());
    EXPECT_TRUE(bos->puan().isEmpty());
    EXPECT_TRUE(alan(*bos, "edtBorc").isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());

    // With the header table renamed the read fails; exactly one message follows, the prefix plus
    // the error text.
    exec(QStringLiteral("ALTER TABLE tb_siparis RENAME TO tb_siparis_eski"));
    auto hata = ac(10006);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Sipariş Açılamadı : "))) << dialogs.messages()[0].text.toStdString();
    EXPECT_GT(dialogs.messages()[0].text.size(), QStringLiteral("Sipariş Açılamadı : ").size());
}

TEST_F(SiparisDetayTest, GradeFollowsTheMarginBandsAndAZeroNetTotalShowsADash)
{
    // Purchase price of ZT-95 is 95: (300 - 285) / 300 = 5, which is still G because each band
    // includes its upper bound.
    siparis(90001, {{"ZT-95", 3, 100}});               // margin 5
    siparis(90002, {{"ZT-70", 2, 100}});               // margin 30
    // Purchases 95 + 70 = 165; 17,5 lies above 15 and up to 20, the D band.
    siparis(90003, {{"ZT-95", 1, 100}, {"ZT-70", 1, 100}});  // (200 - 165) / 200: 17,5
    // A zero net total yields "-" instead of dividing by zero.
    siparis(90004, {{"ZT-95", 1, 0}});                 // nothing to earn on
    // 90 against a purchase of 95 is a negative margin, the H band.
    siparis(90005, {{"ZT-95", 1, 90}});                // sold below cost
    const struct {
        int no;
        const char* puan;
    } durumlar[] = {{90001, "G"}, {90002, "B"}, {90003, "D"}, {90004, "-"}, {90005, "H"}};
    for (const auto& d : durumlar)
        EXPECT_EQ(ac(d.no)->puan(), QString::fromLatin1(d.puan)) << d.no;
}

TEST_F(SiparisDetayTest, TotalsRecomputeFromTheLinesWithTheGeneralFactorBound)
{
    // No discounts anywhere: no discount amount, total = gross + VAT.
    siparis(90001, {{"ZT-95", 2, 150}, {"ZT-70", 3, 40, 0, 0, 10}});
    auto d = ac(90001);
    d->toplamlariHesapla();
    db::RowSet b = baslik(90001);
    EXPECT_DOUBLE_EQ(b.toDouble(0, QStringLiteral("brut_toplam")), 420);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("iskonto")), 0, 1e-9);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("kdv")), 60 + 12, 1e-9);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("genel_toplam")), 420 + 72, 1e-9);
    for (const char* c : {"genel_isk1t", "genel_isk2t", "genel_isk3t"})
        EXPECT_NEAR(b.toDouble(0, QLatin1String(c)), 0, 1e-9) << c;
    EXPECT_EQ(alan(*d, "edtGenelToplam"), QStringLiteral("492,00"));

    // General rates 10 and 5 over a line discount of 20 %: the lines leave
    // 1000 x 0,8 = 800; the general discounts take 80 and 36 of it.
    siparis(90002, {{"ZT-95", 10, 100, 20}}, {10, 5, 0});
    auto d2 = ac(90002);
    // Emptied so that only the statements of the recomputation below are inspected.
    ctx.company->trace().clear();
    d2->toplamlariHesapla();
    // Product of the two general rates: 0,9 x 0,95 = 0,855.
    const double g = 0.9 * 0.95;
    b = baslik(90002);
    EXPECT_DOUBLE_EQ(b.toDouble(0, QStringLiteral("brut_toplam")), 1000);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("iskonto")), 1000 - 800 * g, 1e-6);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("kdv")), 800 * g * 0.2, 1e-6);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("genel_toplam")), 800 * g * 1.2, 1e-6);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("genel_isk1t")), 80, 1e-6);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("genel_isk2t")), 36, 1e-6);
    EXPECT_NEAR(b.toDouble(0, QStringLiteral("genel_isk3t")), 0, 1e-9);
    EXPECT_EQ(alan(*d2, "edtGenelToplam"), para(800 * g * 1.2));
    // The subtotal is the net after line and general discounts, before VAT: 800 x 0,855 = 684.
    EXPECT_EQ(alan(*d2, "edtAraToplam"), para(800 * g));

    // The factor travels as a parameter, never as text in the statement.
    bool gonderildi = false;
    // Each statement mentioning Bruttutar is the header totals update and must carry the factor as
    // a bound parameter named G in any letter case.
    for (const db::TraceEntry& e : ctx.company->trace().entries()) {
        if (!e.text.contains(QStringLiteral("Bruttutar")))
            continue;
        gonderildi = true;
        // Both decimal separators are checked so a literal formatted in either locale would be
        // caught.
        EXPECT_FALSE(e.text.contains(QStringLiteral("0.855")));
        EXPECT_FALSE(e.text.contains(QStringLiteral("0,855")));
        bool bagli = false;
        for (const db::Param& p : e.params)
            if (p.name.compare(QStringLiteral("G"), Qt::CaseInsensitive) == 0) {
                bagli = true;
                EXPECT_NEAR(p.value.toDouble(), g, 1e-12);
            }
        EXPECT_TRUE(bagli);
    }
    // Guards against the loop passing with no matching statement at all.
    EXPECT_TRUE(gonderildi);
}

// Lines whose net price is their own and not list price x rates: a net-price
// campaign (rates 0), a special price, a pocket discount. Deleting a line or
// editing one keeps every line's terms, and the header stays the sum of the
// lines.
TEST_F(SiparisDetayTest, LinesKeepTheirOwnNetPricesThroughDeletionAndEdits)
{
    ctx.properties->SiparisDegisim = true;
    // The seventh value is the stored net price that wins over list x rates; the last line's
    // 855,45 equals 1081 x 0,79135 in kuruş.
    siparis(90003, {{"ZT-95", 2, 3601, 0, 0, 20, 2500},        // campaign
                    {"ZT-70", 4, 1733, 15, 0, 20, 1250.5},     // special price
                    {"ZT-95", 3, 1081, 15, 0, 20, 795.57},     // pocket discount
                    {"ZT-70", 7, 1081, 20.865, 0, 20, 855.45}}); // rates alone, net in kuruş
    // Rebuilds the expected header total from the lines, rounding each line amount and then its
    // VAT to two decimals, as the header has to.
    const auto satirlarinToplami = [&] {
        const db::RowSet r = q(QStringLiteral("SELECT SUM(ROUND(miktar*netfiyat,2)) n, "
                                              "SUM(ROUND(ROUND(miktar*netfiyat,2)*kdv_orani/100,2)) k "
                                              "FROM tb_siparisdetay WHERE siparis_no=90003"));
        return r.toDouble(0, QStringLiteral("n")) + r.toDouble(0, QStringLiteral("k"));
    };
    auto d = ac(90003);
    // 2 x 2500, 4 x 1250,5, 3 x 795,57 and 7 x 855,45 give the four net amounts below.
    d->toplamlariHesapla();
    // 5000 + 5002 + 2386,71 + 5988,15 = 18376,86 net, 3675,37 VAT
    EXPECT_NEAR(baslik(90003).toDouble(0, QStringLiteral("genel_toplam")), 22052.23, 1e-6);

    dialogs.answerConfirm(true);
    // Row 2 is the pocket-discount line: 18376,86 - 2386,71 = 15990,15 net, 3198,03 VAT, 19188,18
    // in total.
    d->grid()->selectRow(2);
    d->findChild<QAction*>(QStringLiteral("mmSatirSil"))->trigger();
    EXPECT_NEAR(baslik(90003).toDouble(0, QStringLiteral("genel_toplam")), satirlarinToplami(), 1e-6);
    EXPECT_NEAR(baslik(90003).toDouble(0, QStringLiteral("genel_toplam")), 19188.18, 1e-6);

    // The dialog, table of edits on the campaign line: a new quantity keeps the
    // net price; a new discount or gross price moves it by the same factor.
    struct Duzenleme {
        const char* ne;
        double miktar;
        int isk4;
        double brut;
        double net;
    };
    // All three edits hit the same line in turn: 2500 x 0,9 = 2250 for the discount, then 3961,1 /
    // 3601 = 1,1 gives 2250 x 1,1 = 2475.
    for (const Duzenleme& t : {Duzenleme{"quantity", 5, 0, 3601, 2500}, Duzenleme{"discount", 5, 10, 3601, 2250},
                               Duzenleme{"gross price", 5, 10, 3961.1, 2475}}) {
        // Runs when the window opens its edit dialog: fills the boxes, presses update and hands
        // back the dialog's result.
        dialogs.answerExec([t](QDialog& dlg) {
            dlg.findChild<QDoubleSpinBox*>(QStringLiteral("edtMiktar"))->setValue(t.miktar);
            dlg.findChild<QSpinBox*>(QStringLiteral("edtIsk4"))->setValue(t.isk4);
            dlg.findChild<QDoubleSpinBox*>(QStringLiteral("edtBrutFiyat"))->setValue(t.brut);
            dlg.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
            return dlg.result();
        });
        // Grid row 0 is the campaign line, stored as sira 1.
        d->satirDuzenle(0);
        EXPECT_NEAR(satir(90003, 1).toDouble(0, QStringLiteral("netfiyat")), t.net, 1e-9) << t.ne;
        EXPECT_NEAR(baslik(90003).toDouble(0, QStringLiteral("genel_toplam")), satirlarinToplami(), 1e-6) << t.ne;
    }
    // A line priced by its rates alone still follows them.
    dialogs.answerExec([](QDialog& dlg) {
        dlg.findChild<QSpinBox*>(QStringLiteral("edtIsk4"))->setValue(50);
        dlg.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        return dlg.result();
    });
    // After the deletion grid row 2 is the fourth line, sira 4.
    d->satirDuzenle(2);
    EXPECT_NEAR(satir(90003, 4).toDouble(0, QStringLiteral("netfiyat")), 427.72, 1e-9);  // 1081 x 0,79135 x 0,5
}

TEST_F(SiparisDetayTest, ChangingOnlyTheQuantityLeavesThePriceColumnsAlone)
{
    ctx.properties->SiparisDegisim = true;
    // A four-decimal price and a fractional discount, values a spin box could round if the window
    // wrote them back.
    siparis(90001, {{"ZT-95", 2, 100.1234, 2.5}});
    auto d = ac(90001);
    dialogs.answerExec([](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sipariş Güncelleme"));
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("edtKoliAdedi"))->text(), QStringLiteral("12"));
        dlg.findChild<QDoubleSpinBox*>(QStringLiteral("edtMiktar"))->setValue(5);
        dlg.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        return dlg.result();
    });
    // Emptied so wasSent sees only this edit's statements.
    ctx.company->trace().clear();
    // Activating a row's MIKTAR cell leads to the same update dialog scripted above.
    emit d->grid()->rowActivated(0, QStringLiteral("MIKTAR"));
    // Only the quantity changes; the discounts go out as stored, 2,5 included, keyed by the grid
    // row's inckeyno.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), kGuncelle,
                                     {{"miktar", 5.0}, {"ISK1", 2.5}, {"ISK2", 0.0}, {"ISK3", 0.0}, {"ISK4", 0.0},
                                      {"ISK5", 0.0}, {"ISK6", 0.0}, {"inckeyno", d->satirlar().toInt(0, QStringLiteral("inckeyno"))}}));
    const db::RowSet s = satir(90001, 1);
    EXPECT_DOUBLE_EQ(s.toDouble(0, QStringLiteral("miktar")), 5);
    // Neither the four-decimal price nor the fractional discount was rounded by the boxes.
    EXPECT_DOUBLE_EQ(s.toDouble(0, QStringLiteral("brutfiyat")), 100.1234);
    EXPECT_DOUBLE_EQ(s.toDouble(0, QStringLiteral("isk1")), 2.5);
    // With no price change the audit columns stay empty.
    for (const char* c : {"DEGISIKLIK_KODU", "DEGISTIREN_KODU", "DEGISIM_TARIH"})
        EXPECT_TRUE(s.isNull(0, QLatin1String(c))) << c;
    // Totals and lines follow the change.
    EXPECT_NEAR(baslik(90001).toDouble(0, QStringLiteral("brut_toplam")), 500.62, 1e-9);  // in kuruş
    EXPECT_DOUBLE_EQ(d->satirlar().toDouble(0, QStringLiteral("MIKTAR")), 5);
}

TEST_F(SiparisDetayTest, ANewPriceIsRecordedWithWhoAndWhenAndTheNetPriceFollows)
{
    ctx.properties->SiparisDegisim = true;
    siparis(90001, {{"ZT-95", 2, 100}});
    auto d = ac(90001);
    dialogs.answerExec([](QDialog& dlg) {
        dlg.findChild<QDoubleSpinBox*>(QStringLiteral("edtBrutFiyat"))->setValue(120);
        dlg.findChild<QSpinBox*>(QStringLiteral("edtIsk2"))->setValue(10);
        dlg.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        return dlg.result();
    });
    // One second earlier so a timestamp kept to whole seconds still compares as not before it.
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    d->satirDuzenle(0);
    const db::RowSet s = satir(90001, 1);
    EXPECT_DOUBLE_EQ(s.toDouble(0, QStringLiteral("brutfiyat")), 120);
    // A price change writes a change code, who made it and when.
    EXPECT_EQ(s.text(0, QStringLiteral("DEGISIKLIK_KODU")), QStringLiteral("TE1"));
    EXPECT_EQ(s.text(0, QStringLiteral("DEGISTIREN_KODU")), QStringLiteral("D01"));
    EXPECT_GE(s.value(0, QStringLiteral("DEGISIM_TARIH")).toDateTime(), once);
    // 120 less the 10 % second discount: 108.
    EXPECT_DOUBLE_EQ(s.toDouble(0, QStringLiteral("netfiyat")), 108);
    EXPECT_NEAR(baslik(90001).toDouble(0, QStringLiteral("genel_toplam")), 2 * 108 * 1.2, 1e-9);

    // With SiparisIskontoDegistiremesin price and discounts are locked.
    ctx.properties->SiparisIskontoDegistiremesin = true;
    dialogs.answerExec([](QDialog& dlg) {
        auto* fiyat = dlg.findChild<QDoubleSpinBox*>(QStringLiteral("edtBrutFiyat"));
        EXPECT_FALSE(fiyat->isEnabled());
        EXPECT_FALSE(dlg.findChild<QSpinBox*>(QStringLiteral("edtIsk1"))->isEnabled());
        fiyat->setValue(1);
        dlg.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        return dlg.result();
    });
    d->satirDuzenle(0);
    EXPECT_DOUBLE_EQ(satir(90001, 1).toDouble(0, QStringLiteral("brutfiyat")), 120);
}

TEST_F(SiparisDetayTest, AFailedLineUpdateRollsBackEverythingItWrote)
{
    siparis(90001, {{"ZT-95", 2, 100}});
    // The second statement of the update (the net price) fails.
    // (Written beside the program's connection: its statement runner takes no trigger bodies.)
    sqlite3* yan = nullptr;
    // A second connection on the company file adds the trigger beside the program's own
    // connection.
    ASSERT_EQ(sqlite3_open(db.companyPath().toUtf8().constData(), &yan), SQLITE_OK);
    // Any update touching netfiyat aborts, so the statement writing quantity and discounts has run
    // before the failure.
    ASSERT_EQ(sqlite3_exec(yan,
                           "CREATE TRIGGER trg_net BEFORE UPDATE OF netfiyat ON tb_siparisdetay "
                           "BEGIN SELECT RAISE(ABORT, 'kayit kilitli'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the window opens, leaving only the program's connection in use.
    sqlite3_close(yan);
    auto d = ac(90001);
    dialogs.answerExec([](QDialog& dlg) {
        dlg.findChild<QDoubleSpinBox*>(QStringLiteral("edtMiktar"))->setValue(7);
        dlg.findChild<QSpinBox*>(QStringLiteral("edtIsk1"))->setValue(15);
        dlg.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        // The window stays open for another try.
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        return dlg.result();
    });
    d->satirDuzenle(0);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("İşlem Tamamlanamadı..")});
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
    const db::RowSet s = satir(90001, 1);
    // Quantity and discount are back to their old values and no transaction is left open: the
    // whole update was rolled back.
    EXPECT_DOUBLE_EQ(s.toDouble(0, QStringLiteral("miktar")), 2);
    EXPECT_DOUBLE_EQ(s.toDouble(0, QStringLiteral("isk1")), 0);
    EXPECT_FALSE(ctx.company->inTransaction());

    // "İptal" writes nothing.
    dialogs.answerExec(QDialog::Rejected);
    ctx.company->trace().clear();
    d->satirDuzenle(0);
    EXPECT_LT(testsupport::findTraced(ctx.company->trace(), kGuncelle), 0);
}

TEST_F(SiparisDetayTest, DeletingALineAsksFirstAndRecomputesTheTotals)
{
    siparis(90001, {{"ZT-95", 2, 100}, {"ZT-70", 1, 50}});
    auto d = ac(90001);
    d->grid()->selectRow(0);
    auto* sil = d->findChild<QAction*>(QStringLiteral("mmSatirSil"));
    ASSERT_NE(sil, nullptr);

    // Declining the question leaves both rows in place.
    dialogs.answerConfirm(false);
    sil->trigger();
    EXPECT_EQ(d->satirlar().rowCount(), 2);

    dialogs.answerConfirm(true);
    sil->trigger();
    // Both tries asked the same question, once each.
    EXPECT_EQ(dialogs.confirmations(),
              (QStringList{QStringLiteral("Satır silinecek eminmisiniz..."), QStringLiteral("Satır silinecek eminmisiniz...")}));
    EXPECT_EQ(d->satirlar().rowCount(), 1);
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no=90001")).value(0, 0).toInt(), 1);
    // Only ZT-70 at 50 remains.
    EXPECT_DOUBLE_EQ(baslik(90001).toDouble(0, QStringLiteral("brut_toplam")), 50);
    EXPECT_EQ(d->puan(), QStringLiteral("H"));  // ZT-70 at 50 against 70
}

TEST_F(SiparisDetayTest, AccountingApprovalLooksAtTheAgingFirstAndDeletionKeepsTheOrderAsDeleted)
{
    ctx.properties->MuhasebeOnay = true;
    ctx.properties->Yaslandirma = true;
    siparis(90001, {{"ZT-95", 1, 100}});
    auto d = ac(90001);
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("btnMuhasebeOnay"))->isHidden());
    QStringList yaslandirma;
    // Hook for the aging report; the check inside proves it runs before any question is asked.
    d->YaslandirmaRaporu = [&](const QString& cari) {
        EXPECT_TRUE(dialogs.confirmations().isEmpty()) << "the report comes before the question";
        yaslandirma << cari;
    };

    // Declined: approval stays H and the window is not accepted.
    dialogs.answerConfirm(false);
    d->muhasebeOnay();
    EXPECT_EQ(tekDeger(QStringLiteral("SELECT muhasebe_onay FROM tb_siparis WHERE siparis_no=90001")), QStringLiteral("H"));
    EXPECT_NE(d->result(), QDialog::Accepted);

    dialogs.clearRecord();
    yaslandirma.clear();
    dialogs.answerConfirm(true);
    // The button leads to the same path as muhasebeOnay().
    d->findChild<QPushButton*>(QStringLiteral("btnMuhasebeOnay"))->click();
    EXPECT_EQ(yaslandirma, QStringList{QStringLiteral("120")});
    EXPECT_EQ(dialogs.confirmations(),
              QStringList{QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...")});
    // Approval is stored as E together with the approving user's code.
    EXPECT_EQ(tekDeger(QStringLiteral("SELECT muhasebe_onay || '/' || onaylayan FROM tb_siparis WHERE siparis_no=90001")),
              QStringLiteral("E/D01"));
    EXPECT_EQ(d->result(), QDialog::Accepted);

    // Approved once: the screen offers it no more.
    auto tekrar = ac(90001);
    // Button states are set as the window is shown, so show() comes before the check.
    tekrar->show();
    EXPECT_FALSE(tekrar->findChild<QPushButton*>(QStringLiteral("btnMuhasebeOnay"))->isEnabled());
    tekrar->muhasebeOnay();  // asks nothing (an unscripted question would fail the test)

    dialogs.answerConfirm(true);
    // Deleting marks the header S with approver and date, and the line rows stay in the table.
    tekrar->findChild<QPushButton*>(QStringLiteral("btnSiparisiSil"))->click();
    EXPECT_EQ(dialogs.confirmations().back(), QStringLiteral("Sipariş Silinecek Eminmisiniz"));
    const db::RowSet b = baslik(90001);
    EXPECT_EQ(b.text(0, QStringLiteral("onaylanmis")), QStringLiteral("S"));
    EXPECT_EQ(b.text(0, QStringLiteral("onaylayan")), QStringLiteral("D01"));
    EXPECT_FALSE(b.isNull(0, QStringLiteral("onay_tarih")));
    EXPECT_EQ(tekrar->result(), QDialog::Accepted);
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no=90001")).value(0, 0).toInt(), 1);
}

TEST_F(SiparisDetayTest, TheTransferGetsTheErpAreaAndItsNumberComesBackEvenOnFailure)
{
    ctx.properties->SeriNo = QStringLiteral("B");
    siparis(90001, {{"ZT-95", 1, 100}});
    auto d = ac(90001);
    d->show();
    auto* buton = d->findChild<QPushButton*>(QStringLiteral("btnNetsiseAktar"));
    // Without a NetsiseAktar callback the button is disabled and netsiseAktar() returns without
    // doing anything.
    EXPECT_FALSE(buton->isEnabled()) << "no transfer connected";
    d->netsiseAktar();  // does nothing

    d->findChild<QLineEdit*>(QStringLiteral("edtCevap"))->setText(QStringLiteral("Tamamdır"));
    orders::NetsisAktarimIstegi alinan;
    // Keeps a copy of the request, writes a document number into it, then fails, so the test can
    // check that the number still reaches the screen.
    d->NetsiseAktar = [&](orders::NetsisAktarimIstegi& istek) -> orders::NetsisAktarimSonucu {
        alinan = istek;
        istek.belgeNo = QStringLiteral("B00000000000042");
        throw std::runtime_error("Netsis Uyari Mesajı: kapalı dönem");
    };
    // Hiding and showing again recomputes the button state now that a callback exists.
    d->hide();
    d->show();
    ASSERT_TRUE(buton->isEnabled());
    // The callback's exception is not caught by the window.
    EXPECT_THROW(d->netsiseAktar(), std::runtime_error);
    EXPECT_EQ(alinan.siparisNo, 90001);
    EXPECT_EQ(alinan.seri, QStringLiteral("B"));
    EXPECT_EQ(alinan.cevap, QStringLiteral("Tamamdır"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("edtBelgeNo"))->text(), QStringLiteral("B00000000000042"));
    // After a failed transfer the window stays open.
    EXPECT_NE(d->result(), QDialog::Accepted);

    // A result with kapat set closes the window as accepted.
    d->NetsiseAktar = [](orders::NetsisAktarimIstegi&) {
        orders::NetsisAktarimSonucu s;
        s.kapat = true;
        return s;
    };
    d->netsiseAktar();
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

}  // namespace
