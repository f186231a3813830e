// Moving ticked basket lines to another customer, the stock basket list, the
// return page and the shipping lists.
#include "orders/basket/TfrmSepetCariDegisim.h"
#include "orders/lists/IadeSayfasi.h"
#include "orders/lists/SevkListeleri.h"
#include "orders/lists/TfrmStokSepetListesi.h"

#include "platform/grid/DataGrid.h"

#include "orders/balance/BakiyeFixture.h"
#include "support/TraceAssert.h"

#include <QLineEdit>

using namespace orders;

namespace {

// Salesman P01 working for his customer 120; 121 is his too, 160 is P02's.
class SepetAktarimTest : public BakiyeFixture {
protected:
    // Makes the fixture user a salesman (type 1, all codes P01) acting for customer 120, so every
    // dialog under test takes P01 as the salesman and 120 as the basket's owner.
    void SetUp() override
    {
        BakiyeFixture::SetUp();
        data::TProgramUser& u = *ctx.user;
        u.KullaniciTipi = 1;
        u.KullaniciKodu = QStringLiteral("P01");
        u.PlasiyerKodu = QStringLiteral("P01");
        u.CariPlasiyerKodu = QStringLiteral("P01");
        u.Plasiyermi = QStringLiteral("E");
        u.TerninalNo = 1;
        u.CariKodu = QStringLiteral("120");
        u.Cariisim = QStringLiteral("AKYOL OTOMOTİV");
        // Checks the demo data these tests depend on: 121 belongs to P01 and 160 does not. If that
        // data changes, the test stops here instead of failing later for an unclear reason.
        ASSERT_EQ(q(QStringLiteral("SELECT PLASIYER_KODU FROM tb_carisabit WHERE cari_kod = '121'")).value(0, 0).toString(),
                  QStringLiteral("P01"));
        ASSERT_NE(q(QStringLiteral("SELECT PLASIYER_KODU FROM tb_carisabit WHERE cari_kod = '160'")).value(0, 0).toString(),
                  QStringLiteral("P01"));
        // Clears both baskets so the counts and the merged quantities below come only from the
        // rows inserted next.
        exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu IN ('120', '121')"));
        // 120: two ticked lines and an unticked one; 121 has the second product already.
        sepet(QStringLiteral("120"), kod[0], 2, 1);
        sepet(QStringLiteral("120"), kod[1], 3, 1);
        sepet(QStringLiteral("120"), kod[2], 4, 0);
        // 121's existing kod[1] line is what the move must add to. After the move its quantity
        // becomes 1 + 3 = 4 in one row, not two rows.
        sepet(QStringLiteral("121"), kod[1], 1, 1);
    }
    // Inserts one basket row, always marked as P01's salesman row on terminal 1. onay goes to
    // sp_onay: 1 means ticked and 0 means unticked.
    void sepet(const QString& cari, const QString& stok, double miktar, int onay)
    {
        db::Query s(*ctx.company, QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                                                 "plasiyer_kodu, terminal_no, kayit_id, sp_onay) "
                                                 "VALUES (:C, :S, :M, 'E', 'P01', 1, 'P01', :O)"));
        s.bindText(QStringLiteral("C"), cari).bindText(QStringLiteral("S"), stok).bindFloat(QStringLiteral("M"), miktar)
            .bindInt(QStringLiteral("O"), onay);
        s.exec();
    }
    // "stock:quantity" of a customer's basket, by stock code.
    QStringList sepetOf(const QString& cari)
    {
        // The customer code is pasted into the text with arg rather than bound, so only this
        // test's fixed codes should pass through. Ordering by stock code lets the result compare
        // against a fixed list.
        const db::RowSet r = q(QStringLiteral("SELECT stok_kodu, miktar FROM tb_sepet WHERE cari_kodu = '%1' "
                                              "ORDER BY stok_kodu").arg(cari));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.text(i, QStringLiteral("stok_kodu")) + QLatin1Char(':') +
                       QString::number(r.toDouble(i, QStringLiteral("miktar")));
        return out;
    }
};

TEST_F(SepetAktarimTest, OnlyTheTickedLinesMoveAndJoinTheNewCustomersLine)
{
    TfrmSepetCariDegisim d(ctx, true);
    d.yeniCariKod()->setText(QStringLiteral("121"));
    // A code owned by P01 passes validation and fills the name box. The name box is the only sign
    // that the look-up ran.
    EXPECT_TRUE(d.yeniCariKoduDogrula());
    EXPECT_FALSE(d.yeniCariIsim()->text().isEmpty());
    // Answers yes in advance to the dialog's confirmation. The check on the next lines requires
    // exactly one question, with the text kAktarimSorusu.
    dialogs.answerConfirm(true);
    EXPECT_TRUE(d.degistir());
    EXPECT_EQ(dialogs.confirmations(), QStringList{TfrmSepetCariDegisim::kAktarimSorusu});
    // The move is carried out by a stored procedure, found in the company connection's trace by
    // its text and bound values. TumSepet is sent as true, yet the checks below show the unticked
    // line staying with 120.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(),
                                     QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"),
                                     {{"EskiCariKod", QStringLiteral("120")}, {"YeniCariKod", QStringLiteral("121")},
                                      {"PLASIYERKODU", QStringLiteral("P01")}, {"TumSepet", true}}));
    // Worked result: 120 keeps only its unticked kod[2]:4. 121 gains kod[0]:2 as a new line, and
    // its kod[1] line grows from 1 to 4.
    EXPECT_EQ(sepetOf(QStringLiteral("120")), QStringList{kod[2] + QStringLiteral(":4")});
    EXPECT_EQ(sepetOf(QStringLiteral("121")), (QStringList{kod[0] + QStringLiteral(":2"), kod[1] + QStringLiteral(":4")}));
}

TEST_F(SepetAktarimTest, ACodeThatIsEmptyTheSameOrNotHisCustomerIsRefused)
{
    struct Durum {
        const char* kod;
        bool plasiyerKoduIle;  // restricted by CariPlasiyerKodu, else by the restriction list
        bool bulunur;          // the look-up finds it (leaving the box is allowed)
    };
    // The empty code and the unknown code are not found. 120 is found but refused because it is
    // the basket's own customer. 160 is refused under both ways of giving the salesman
    // restriction.
    const Durum durumlar[] = {
        {"", true, false},
        {"120", true, true},    // found, but it is the basket's own customer
        {"160", true, false},   // another salesman's customer
        {"160", false, false},  // the same through the restriction list
        {"YOK-9", true, false},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.kod);
        // Only one restriction is active per case: either CariPlasiyerKodu is set and the list is
        // empty, or CariPlasiyerKodu is cleared and an SQL fragment is added to the look-up.
        ctx.user->CariPlasiyerKodu = c.plasiyerKoduIle ? QStringLiteral("P01") : QString();
        ctx.user->PlasiyerCariKisit =
            c.plasiyerKoduIle ? QStringList() : QStringList{QStringLiteral("AND PLASIYER_KODU='P01'")};
        // Clears the recorded messages so each case's single message is checked on its own.
        dialogs.clearRecord();
        TfrmSepetCariDegisim d(ctx, true);
        d.yeniCariKod()->setText(QLatin1String(c.kod));
        EXPECT_EQ(d.yeniCariKoduDogrula(), c.bulunur);
        if (!c.bulunur)
            EXPECT_TRUE(d.yeniCariIsim()->text().isEmpty());
        // degistir refuses every case with the same message before asking any question, so no
        // confirmation is recorded.
        EXPECT_FALSE(d.degistir());
        EXPECT_EQ(dialogs.messageTexts(), QStringList{TfrmSepetCariDegisim::kYeniCariKodGirin});
        EXPECT_TRUE(dialogs.confirmations().isEmpty());
    }
    // All three lines are still in 120's basket, which shows that no refused attempt moved
    // anything.
    EXPECT_EQ(sepetOf(QStringLiteral("120")).size(), 3);
    // The restriction list lets his own customers through.
    ctx.user->CariPlasiyerKodu.clear();
    ctx.user->PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU='P01'")};
    // The positive counterpart to the 160 case: with only the restriction list in force, the
    // salesman's own customer 121 still validates.
    TfrmSepetCariDegisim d(ctx, true);
    d.yeniCariKod()->setText(QStringLiteral("121"));
    EXPECT_TRUE(d.yeniCariKoduDogrula());
}

TEST_F(SepetAktarimTest, TheStockBasketListShowsEveryBasketHoldingTheProduct)
{
    // kod[1] is the only product present in both baskets, so the list should show exactly those
    // two customers.
    TfrmStokSepetListesi d(ctx, kod[1]);
    QStringList cariler;
    for (int i = 0; i < d.satirlar().rowCount(); ++i)
        cariler << d.satirlar().text(i, QStringLiteral("CARI_KODU"));
    // Sorted because the test checks which baskets appear, not the order the list gives them in.
    cariler.sort();
    EXPECT_EQ(cariler, (QStringList{QStringLiteral("120"), QStringLiteral("121")}));
}

TEST_F(SepetAktarimTest, TheReturnPageOpensOnlyAWebAddressWithARequestNumber)
{
    struct Durum {
        const char* url;
        int no;
        const char* beklenen;  // empty: nothing opens
    };
    // An address is built only when the scheme is http or https and the number is positive; the
    // number is appended as the iadegirisid query item. A zero number, an empty text, another
    // scheme or a missing scheme all give an empty address.
    const Durum durumlar[] = {
        {"https://iade.ornek.com.tr/giris", 7, "https://iade.ornek.com.tr/giris?iadegirisid=7"},
        {"http://10.0.0.5/iade", 12, "http://10.0.0.5/iade?iadegirisid=12"},
        {"https://iade.ornek.com.tr/giris", 0, ""},
        {"", 7, ""},
        {"ftp://iade.ornek.com.tr/", 7, ""},
        {"javascript:alert(1)", 7, ""},
        {"iade.ornek.com.tr/giris", 7, ""},
        {"file:///etc/passwd", 7, ""},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.url);
        // An empty QUrl prints as empty text, so an empty expected value means nothing would be
        // opened.
        EXPECT_EQ(IadeSayfasi::iadeAdresi(QLatin1String(c.url), c.no).toString(), QLatin1String(c.beklenen));
    }

    IadeSayfasi sayfa(ctx);
    QList<QUrl> acilan;
    // Replaces the opener with a collector, so nothing is really launched and each opened address
    // can be counted and read.
    sayfa.AdresAc = [&](const QUrl& u) { acilan << u; };
    ctx.user->IadeYetki = QStringLiteral("PLS");
    ctx.properties->IadeUrl = QStringLiteral("https://iade.ornek.com.tr/giris");
    // iadeBaslat records a request row and returns its number, which then appears in the opened
    // address.
    const int no = sayfa.iadeBaslat();
    ASSERT_GT(no, 0);
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan.front().toString(), QStringLiteral("https://iade.ornek.com.tr/giris?iadegirisid=%1").arg(no));
    // The recorded row carries the current customer 120, the user's role, the user code P01, an
    // empty user name and a salesman flag of 1, which matches Plasiyermi "E" in SetUp.
    const db::RowSet r = q(QStringLiteral("SELECT CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI FROM tb_iadeistek "
                                          "WHERE IADENO = %1").arg(no));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("CARI_KOD")), QStringLiteral("120"));
    EXPECT_EQ(r.text(0, QStringLiteral("ROLE")), QStringLiteral("PLS"));
    EXPECT_EQ(r.text(0, QStringLiteral("KULLID")), QStringLiteral("P01"));
    EXPECT_EQ(r.text(0, QStringLiteral("KULLISIM")), QString());
    EXPECT_EQ(r.toInt(0, QStringLiteral("PLASIYERMI")), 1);

    // Without a web address nothing is recorded or opened.
    const int once = sayi(QStringLiteral("SELECT count(*) FROM tb_iadeistek"));
    // An address that iadeAdresi rejects counts as undefined. iadeBaslat returns 0, shows
    // kAdresTanimsiz, opens nothing more and adds no row, so the address check happens before the
    // insert.
    ctx.properties->IadeUrl = QStringLiteral("file:///etc/passwd");
    EXPECT_EQ(sayfa.iadeBaslat(), 0);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{IadeSayfasi::kAdresTanimsiz});
    EXPECT_EQ(acilan.size(), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_iadeistek")), once);
}

TEST_F(SepetAktarimTest, ShippingListsSplitOpenLinesByStockAndOpenTheirScreens)
{
    // Today's date at midnight as ISO text with milliseconds, so the order lines are dated today.
    const QString t = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00.000");
    erpSiparis(QStringLiteral("S-SEVK"), t);
    erpSatir(QStringLiteral("S-SEVK"), 1, kod[0], 10, 0, 2, t);
    erpSatir(QStringLiteral("S-SEVK"), 2, kod[1], 6, 1, 3, t);
    // Gives kod[0] a balance of 5 in depot 1 and kod[1] a balance of 0 everywhere. This makes one
    // line shippable and the other not.
    exec(QStringLiteral("INSERT OR REPLACE INTO tb_stokdepo (stok_kodu, DEPO_KODU, BAKIYE) VALUES ('%1', 1, 5)").arg(kod[0]));
    exec(QStringLiteral("UPDATE tb_stokdepo SET BAKIYE = 0 WHERE stok_kodu = '%1'").arg(kod[1]));
    // Confirms through the list view that the stock balance change is visible before the pages are
    // loaded.
    ASSERT_GT(sayi(QStringLiteral("SELECT stok_bakiye FROM vw_liste WHERE stok_kodu = '%1'").arg(kod[0])), 0);

    // Keeps only B-TEST's rows, because the demo data may hold other open orders on both pages.
    const auto bizimkiler = [](const db::RowSet& r) {
        QStringList k;
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.text(i, QStringLiteral("cari_kod")) == QLatin1String("B-TEST"))
                k << r.text(i, QStringLiteral("stok_kodu"));
        return k;
    };
    SevkeHazirSayfasi hazir(ctx);
    SevkEdilemeyenSayfasi edilemeyen(ctx);
    hazir.yenile();
    edilemeyen.yenile();
    // The split by stock: the line with stock on hand is ready to ship, and the line without stock
    // cannot be shipped.
    EXPECT_EQ(bizimkiler(hazir.satirlar()), QStringList{kod[0]});
    EXPECT_EQ(bizimkiler(edilemeyen.satirlar()), QStringList{kod[1]});

    // A double click opens merging for the customer with the dimming off.
    QStringList olay;
    // Both hooks are replaced with recorders. The expected order shows the watch removed before
    // merging opens for B-TEST and installed again afterwards.
    hazir.ModalIzleme = [&](bool kurulu) { olay << (kurulu ? QStringLiteral("kur") : QStringLiteral("kaldır")); };
    hazir.SiparisBirlestirmeAc = [&](const QString& cari) { olay << cari; };
    int satir = 0;
    // Finds B-TEST's row. The loop depends on the row existing, which the check on the ready list
    // above has already shown.
    while (hazir.satirlar().text(satir, QStringLiteral("cari_kod")) != QLatin1String("B-TEST"))
        ++satir;
    hazir.satirCiftTiklandi(satir);
    EXPECT_EQ(olay, (QStringList{QStringLiteral("kaldır"), QStringLiteral("B-TEST"), QStringLiteral("kur")}));

    // The salesman's pending dispatch notes, and their invoice detail.
    BekleyenIrsaliyeSayfasi irsaliye(ctx, {});
    QString detay;
    irsaliye.FaturaDetayGoster = [&](const QString& no, const QString& cari, const QDate& tarih, const QString&) {
        detay = no + QLatin1Char(' ') + cari + QLatin1Char(' ') + tarih.toString(Qt::ISODate);
    };
    irsaliye.yenile();
    const db::RowSet& r = irsaliye.satirlar();
    // This check depends on the demo data holding P01's dispatch notes that are not yet invoiced.
    // Every row must belong to P01.
    ASSERT_GT(r.rowCount(), 0) << "the demo holds P01's dispatch notes not yet invoiced";
    for (int i = 0; i < r.rowCount(); ++i)
        EXPECT_EQ(r.text(i, QStringLiteral("PLA_KODU")), QStringLiteral("P01"));
    irsaliye.satirCiftTiklandi(0);
    // The double click passes row 0's number, customer and date. The first ten characters of the
    // TARIH text are the ISO date that the callback prints.
    EXPECT_EQ(detay, r.text(0, QStringLiteral("FATIRS_NO")) + QLatin1Char(' ') + r.text(0, QStringLiteral("CARI_KODU")) +
                         QLatin1Char(' ') + r.text(0, QStringLiteral("TARIH")).left(10));
}

}  // namespace
