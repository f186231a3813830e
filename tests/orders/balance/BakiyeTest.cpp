// Order balances: the list of the open ERP lines, the decisions dialog, its
// one-transaction save, the copy into the basket with a cancel record, the
// desk's list of decisions and the start on the balances.
#include "orders/BakiyeEkranlari.h"
#include "orders/balance/BakiyeIslemleri.h"
#include "orders/balance/BakiyeListeleri.h"
#include "orders/balance/SiparisBakiyeSayfasi.h"
#include "orders/balance/TfrmSiparisBakiyeIslemleri.h"

#include "platform/db/Error.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"

#include "orders/balance/BakiyeFixture.h"
#include "support/SayfaPenceresi.h"
#include "support/TraceAssert.h"

#include <QDateEdit>
#include <sqlite3.h>
#include <QTabWidget>

using namespace orders;

namespace {

// Adds three orders on top of the fixture: this year's and an old one for B-TEST, and one for
// customer 120. With these, tests can tell the period, customer and line-state filters apart.
class BakiyeTest : public BakiyeFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because the orders need ctx.company and the codes in kod.
        BakiyeFixture::SetUp();
        // Stops the test when the demo has fewer than six active products, since the lines below
        // use kod up to index 5.
        ASSERT_EQ(kod.size(), 6);
        const QString buYil = QString::number(QDate::currentDate().year());
        // This year's order: three open lines worth 10, 20,5 and 0, then a
        // delivered, a closed and a withheld one.
        erpSiparis(QStringLiteral("S-BU-YIL"), buYil + QStringLiteral("-01-15 00:00:00.000"));
        const QString t = buYil + QStringLiteral("-01-15 00:00:00.000");
        // 10 ordered, none delivered, net price 1: 10 left, worth 10.
        erpSatir(QStringLiteral("S-BU-YIL"), 1, kod[0], 10, 0, 1, t);
        // 5 ordered, 4 delivered: 1 left at 20.5, worth 20.5.
        erpSatir(QStringLiteral("S-BU-YIL"), 2, kod[1], 5, 4, 20.5, t);
        erpSatir(QStringLiteral("S-BU-YIL"), 3, kod[2], 3, 0, 0, t);
        // The last three lines must stay out of the list: kod[3] is fully delivered, kod[4] is in
        // state K and kod[5] has C_YEDEK6 'P'.
        erpSatir(QStringLiteral("S-BU-YIL"), 4, kod[3], 4, 4, 9, t);
        erpSatir(QStringLiteral("S-BU-YIL"), 5, kod[4], 4, 0, 9, t, "K");
        erpSatir(QStringLiteral("S-BU-YIL"), 6, kod[5], 4, 0, 9, t, "H", "P");
        // Three years back: outside the default period.
        const QString eski = QString::number(QDate::currentDate().year() - 3) + QStringLiteral("-06-01 00:00:00.000");
        erpSiparis(QStringLiteral("S-ESKI"), eski);
        erpSatir(QStringLiteral("S-ESKI"), 1, kod[0], 2, 0, 5, eski);
        // Another customer's order on the same day.
        erpSiparis(QStringLiteral("S-BASKA"), t, QStringLiteral("120"));
        erpSatir(QStringLiteral("S-BASKA"), 1, kod[0], 7, 0, 5, t);
    }

    QStringList kodlari(const db::RowSet& r, const char* alan = "stok_kodu")
    {
        QStringList k;
        for (int i = 0; i < r.rowCount(); ++i)
            k << r.text(i, QLatin1String(alan));
        return k;
    }
    // A trigger that makes a write fail, put in beside the program's connection.
    void tetikleyici(const QString& sql)
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.companyPath().toUtf8().constData(), &h), SQLITE_OK);
        char* hata = nullptr;
        EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &hata), SQLITE_OK) << (hata ? hata : "");
        sqlite3_free(hata);
        sqlite3_close(h);
    }
    // Counts only B-TEST's decisions, so the ones already in the demo do not matter.
    int islemSayisi() { return sayi(QStringLiteral("SELECT count(*) FROM tb_siparisbakiyeislem WHERE cari_kod = 'B-TEST'")); }

    // The page loaded as the tab shows it.
    std::unique_ptr<SiparisBakiyeSayfasi> yukluSayfa()
    {
        // Showing the page is what fetches its rows, and callers read satirlar() right after.
        auto s = std::make_unique<SiparisBakiyeSayfasi>(ctx);
        s->show();
        return s;
    }
};

TEST_F(BakiyeTest, TheTabListsTheOpenLinesOfTheCustomerInThePeriod)
{
    // The trace is cleared before the page exists, so the check covers the fetch done on show.
    ctx.company->trace().clear();
    auto sayfa = yukluSayfa();
    const QDate bugun = QDate::currentDate();
    // The default period runs from the first of January of last year to the end of this year, sent
    // as midnight date-times.
    EXPECT_EQ(sayfa->baslangic()->date(), QDate(bugun.year() - 1, 1, 1));
    EXPECT_EQ(sayfa->bitis()->date(), QDate(bugun.year(), 12, 31));
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"),
                                     {{"CARKODS", QStringLiteral("B-TEST")},
                                      {"ILKTARIH", QDate(bugun.year() - 1, 1, 1).startOfDay()},
                                      {"SONTARIH", QDate(bugun.year(), 12, 31).startOfDay()}}));
    // Delivered, closed and withheld lines, older orders and other customers stay out.
    const db::RowSet& r = sayfa->satirlar();
    // Only the three open lines of this year's order appear, in line order.
    EXPECT_EQ(kodlari(r), (QStringList{kod[0], kod[1], kod[2]}));
    // KALANMIK of the second line is 5 ordered minus 4 delivered.
    EXPECT_DOUBLE_EQ(r.toDouble(1, QStringLiteral("KALANMIK")), 1);
    EXPECT_DOUBLE_EQ(r.toDouble(1, QStringLiteral("NETTUTAR")), 20.5);
    EXPECT_FALSE(sayfa->grid()->isColumnVisible(QStringLiteral("STOK_BAKIYE")));

    // A wider period takes the old order in.
    sayfa->baslangic()->setDate(QDate(bugun.year() - 5, 1, 1));
    sayfa->getir();
    // Starting five years back adds the old order's kod[0] line, giving four rows with kod[0]
    // twice.
    EXPECT_EQ(kodlari(sayfa->satirlar()), (QStringList{kod[0], kod[0], kod[1], kod[2]}));

    // Per product: every customer still waiting for it, over every period.
    TfrmMusteriSiparis urun(ctx, kod[0]);
    QStringList cariler = kodlari(urun.satirlar(), "CARI_KOD");
    EXPECT_EQ(cariler.count(QStringLiteral("B-TEST")), 2);
    EXPECT_EQ(cariler.count(QStringLiteral("120")), 1);
}

TEST_F(BakiyeTest, TheDialogSumsTheRowsToShip)
{
    auto sayfa = yukluSayfa();
    TfrmSiparisBakiyeIslemleri d(ctx, sayfa->satirlar(), false);
    // Nothing is chosen yet, so the total is zero, printed with a decimal comma.
    EXPECT_EQ(d.tutarMetni(), QStringLiteral("Seçilenlerin Tutarı : 0,00"));
    for (int r = 0; r < 3; ++r)
        d.setIslem(r, kIslemSevk);
    // 10 + 20,5 + 0 = 30,50.
    EXPECT_EQ(d.tutarMetni(), QStringLiteral("Seçilenlerin Tutarı : 30,50"));
    // Cancelled rows do not count.
    d.setIslem(1, kIslemIptal);
    // With the second row cancelled, only the first line's 10 is left.
    EXPECT_EQ(d.tutarMetni(), QStringLiteral("Seçilenlerin Tutarı : 10,00"));
}

TEST_F(BakiyeTest, OnlyTheFirstRowWithAnOperationMustCarryANote)
{
    // Holds the operation and the note for each of the three open lines, plus the expected
    // message.
    struct Durum {
        std::array<const char*, 3> islem;
        std::array<const char*, 3> not_;
        QString mesaj;  // empty: it saves
    };
    // First case: nothing is chosen, so it is refused with kEnAzBirIslem. Second: row 0 is the
    // first row with an operation and has no note, so it is refused with kAciklamaDoldur even
    // though row 2 has one. Third: row 1 comes first and has a note, so row 2's empty note is
    // accepted.
    const Durum durumlar[] = {
        {{"", "", ""}, {"", "", "not"}, kEnAzBirIslem},
        {{"IPTAL", "", "SEVK"}, {"", "", "sonraki satırda not"}, kAciklamaDoldur},
        {{"", "SEVK", "IPTAL"}, {"", "ilk işlemli satırın notu", ""}, QString()},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.mesaj.isEmpty() ? QStringLiteral("saves").toStdString() : d.mesaj.toStdString());
        // Each case starts with no B-TEST decisions and an empty dialog record.
        exec(QStringLiteral("DELETE FROM tb_siparisbakiyeislem WHERE cari_kod = 'B-TEST'"));
        dialogs.clearRecord();
        auto sayfa = yukluSayfa();
        TfrmSiparisBakiyeIslemleri w(ctx, sayfa->satirlar(), false);
        for (int r = 0; r < 3; ++r) {
            w.setIslem(r, QLatin1String(d.islem[r]));
            w.setAciklama(r, QString::fromUtf8(d.not_[r]));
        }
        // Only the saving case queues a yes to the confirmation.
        if (d.mesaj.isEmpty())
            dialogs.answerConfirm(true);
        w.kaydet();
        if (!d.mesaj.isEmpty()) {
            EXPECT_EQ(dialogs.messageTexts(), QStringList{d.mesaj});
            EXPECT_EQ(dialogs.messages().front().kind, shell::MessageKind::Attention);
            // A refused save writes nothing.
            EXPECT_EQ(islemSayisi(), 0);
            // The choices stay for the next try.
            EXPECT_EQ(w.satirlar()[2].islem, QLatin1String(d.islem[2]));
            continue;
        }
        // The save asks kKaydetSorusu once and closes the dialog as accepted.
        EXPECT_EQ(dialogs.confirmations(), QStringList{kKaydetSorusu});
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // Rows without an operation are not written.
        const db::RowSet r = q(QStringLiteral("SELECT stok_kodu, siparis_no, kalan_miktar, islem, durum, ACIKLAMA, "
                                              "KAYITID, TERMINALNO, date(islem_tarih) AS gun FROM tb_siparisbakiyeislem "
                                              "WHERE cari_kod = 'B-TEST' ORDER BY inc_key_no"));
        // Row 0 has no operation, so two records are written: kod[1] with SEVK and kod[2] with
        // IPTAL.
        ASSERT_EQ(r.rowCount(), 2);
        EXPECT_EQ(kodlari(r), (QStringList{kod[1], kod[2]}));
        EXPECT_EQ(r.text(0, QStringLiteral("islem")), kIslemSevk);
        EXPECT_EQ(r.text(1, QStringLiteral("islem")), kIslemIptal);
        EXPECT_EQ(r.text(0, QStringLiteral("siparis_no")), QStringLiteral("S-BU-YIL"));
        // kalan_miktar is the line's remainder, 5 - 4 = 1, and the record starts in state A.
        EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("kalan_miktar")), 1);
        EXPECT_EQ(r.text(0, QStringLiteral("durum")), QStringLiteral("A"));
        EXPECT_EQ(r.text(0, QStringLiteral("ACIKLAMA")), QStringLiteral("ilk işlemli satırın notu"));
        // KAYITID and TERMINALNO come from the fixture's user, and the record is dated today.
        EXPECT_EQ(r.text(0, QStringLiteral("KAYITID")), QStringLiteral("B-TEST"));
        EXPECT_EQ(r.toInt(0, QStringLiteral("TERMINALNO")), 2);
        EXPECT_EQ(r.text(0, QStringLiteral("gun")), QDate::currentDate().toString(Qt::ISODate));
    }
}

TEST_F(BakiyeTest, AFailingThirdInsertWritesNone)
{
    // Aborts the insert for kod[2], which is the third row written.
    tetikleyici(QStringLiteral("CREATE TRIGGER ucuncu_red BEFORE INSERT ON tb_siparisbakiyeislem "
                               "WHEN NEW.stok_kodu = '%1' BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END")
                    .arg(kod[2]));
    auto sayfa = yukluSayfa();
    TfrmSiparisBakiyeIslemleri w(ctx, sayfa->satirlar(), false);
    for (int r = 0; r < 3; ++r) {
        w.setIslem(r, kIslemSevk);
        w.setAciklama(r, QStringLiteral("hepsi"));
    }
    dialogs.answerConfirm(true);
    // The error reaches the caller, and the first two inserts are rolled back with it.
    EXPECT_THROW(w.kaydet(), db::Error);
    EXPECT_EQ(islemSayisi(), 0);
    // The dialog is not accepted after the failed save.
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(BakiyeTest, ABalanceGoesIntoTheBasketWithItsCancelRecordOrNotAtAll)
{
    // Counts B-TEST's basket lines for one product.
    const auto sepette = [this](const QString& stok) {
        return sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = 'B-TEST' AND stok_kodu = '%1'").arg(stok));
    };
    // Copied: the cancel record and the line.
    dialogs.answerConfirm(true);
    // Copies 10 of kod[0] from this year's order after the queued yes.
    EXPECT_TRUE(bakiyeyiSepeteKopyala(ctx, true, kod[0], QStringLiteral("S-BU-YIL"), 10));
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Sipariş Bakiyesi %1 Kodlu stok 10 adet olarak eklendi").arg(kod[0])});
    const db::RowSet iptal = q(QStringLiteral("SELECT islem, ACIKLAMA, siparis_no, kalan_miktar FROM tb_siparisbakiyeislem "
                                              "WHERE cari_kod = 'B-TEST'"));
    ASSERT_EQ(iptal.rowCount(), 1);
    // The copy also writes one IPTAL decision noted kSepeteEklendiNotu, and the basket line
    // carries kBakiyedenNotu.
    EXPECT_EQ(iptal.text(0, QStringLiteral("islem")), kIslemIptal);
    EXPECT_EQ(iptal.text(0, QStringLiteral("ACIKLAMA")), kSepeteEklendiNotu);
    const db::RowSet satir = q(QStringLiteral("SELECT miktar, sp_not, kayit_id, terminal_no FROM tb_sepet "
                                              "WHERE cari_kodu = 'B-TEST'"));
    ASSERT_EQ(satir.rowCount(), 1);
    EXPECT_DOUBLE_EQ(satir.toDouble(0, QStringLiteral("miktar")), 10);
    EXPECT_EQ(satir.text(0, QStringLiteral("sp_not")), kBakiyedenNotu);

    // The same product again: refused, nothing written.
    dialogs.clearRecord();
    // A second copy of the same product is refused with kSepetteVar before any confirmation, and
    // the decision count stays at one.
    EXPECT_FALSE(bakiyeyiSepeteKopyala(ctx, true, kod[0], QStringLiteral("S-BU-YIL"), 10));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kSepetteVar});
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_EQ(islemSayisi(), 1);

    // A basket line that cannot be written takes its cancel record with it.
    tetikleyici(QStringLiteral("CREATE TRIGGER sepet_red BEFORE INSERT ON tb_sepet BEGIN SELECT RAISE(ABORT, 'dolu'); END"));
    dialogs.answerConfirm(true);
    // The cancel decision for kod[1] is rolled back along with the failed basket line, leaving one
    // decision and no basket line.
    EXPECT_THROW(bakiyeyiSepeteKopyala(ctx, true, kod[1], QStringLiteral("S-BU-YIL"), 1), db::Error);
    EXPECT_EQ(islemSayisi(), 1);
    EXPECT_EQ(sepette(kod[1]), 0);
}

TEST_F(BakiyeTest, TheDeskOpensClosingOrMergingAndClosesEveryListedDecision)
{
    // User type 2 with salesman code D01, who is later recorded as the one who closed the
    // decisions.
    ctx.user->KullaniciTipi = 2;
    ctx.user->PlasiyerKodu = QStringLiteral("D01");
    // Adds an active SEVK decision of B-TEST alongside the demo's own.
    exec(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, "
                        "islem, durum, ACIKLAMA) VALUES ('B-TEST', '2026-01-02 00:00:00.000', '%1', 'S-BU-YIL', 1, 'SEVK', "
                        "'A', 'gönder')").arg(kod[1]));
    SiparisBakiyeIslemleriSayfasi sayfa(ctx);
    QStringList acilan;
    sayfa.SiparisKapatmaAc = [&](const QString& cari) { acilan << QStringLiteral("kapat ") + cari; };
    sayfa.SiparisBirlestirmeAc = [&](const QString& cari) { acilan << QStringLiteral("birleştir ") + cari; };
    // yenile lists every active decision of every customer, as the count check shows.
    sayfa.yenile();
    const db::RowSet& r = sayfa.satirlar();
    const int aktif = sayi(QStringLiteral("SELECT count(*) FROM tb_siparisbakiyeislem WHERE durum = 'A'"));
    ASSERT_EQ(r.rowCount(), aktif);
    int bizim = -1, iptal = -1;
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.text(i, QStringLiteral("cari_kod")) == QLatin1String("B-TEST"))
            bizim = i;
        if (r.text(i, QStringLiteral("islem")) == kIslemIptal)
            iptal = i;
    }
    ASSERT_GE(bizim, 0);
    ASSERT_GE(iptal, 0) << "the demo holds an active cancellation";
    // A SEVK row opens merging for its customer, and an IPTAL row opens closing.
    sayfa.satirCiftTiklandi(bizim);
    sayfa.satirCiftTiklandi(iptal);
    EXPECT_EQ(acilan, (QStringList{QStringLiteral("birleştir B-TEST"),
                                   QStringLiteral("kapat ") + r.text(iptal, QStringLiteral("cari_kod"))}));

    // Counts the closed decisions beforehand, so their growth can be checked exactly.
    const int onceKapanan = sayi(QStringLiteral("SELECT count(*) FROM tb_siparisbakiyeislem WHERE durum = 'K'"));
    dialogs.answerConfirm(true);
    // After kKapatSorusu is answered yes, every listed decision turns to K with D01 and a closing
    // date, and the list empties.
    sayfa.islemleriKapat();
    EXPECT_EQ(dialogs.confirmations(), QStringList{kKapatSorusu});
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kIslemlerTamamlandi});
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_siparisbakiyeislem WHERE durum = 'A'")), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_siparisbakiyeislem WHERE durum = 'K' "
                                  "AND kapatan_kullanici = 'D01' AND kapatma_tarihi IS NOT NULL")),
              onceKapanan + aktif);
    EXPECT_EQ(sayfa.satirlar().rowCount(), 0);
}

TEST_F(BakiyeTest, TheFirstShowOpensOnTheBalancesOnlyWhenAskedAndThereAreAny)
{
    // A window with these page names; gosterilen records the pages it is asked to show.
    testsupport::SayfaPenceresi w(ctx, {"tabArama", "tabSiparis", "tabSatisDestek", "tabPlasiyer", "TabIade"});
    bakiyeEkranlariniYerlestir(w, {}, {});
    ctx.properties->SiparisBakiyeGorunsun = false;
    // With the setting off, the window does not open on the balances.
    EXPECT_FALSE(siparisBakiyeAcilisi(w));
    ctx.properties->SiparisBakiyeGorunsun = true;
    // YOK-1 has no orders, so nothing opens and no page is shown.
    ctx.user->CariKodu = QStringLiteral("YOK-1");
    EXPECT_FALSE(siparisBakiyeAcilisi(w));
    EXPECT_TRUE(w.gosterilen.isEmpty());
    ctx.user->CariKodu = QStringLiteral("B-TEST");
    // B-TEST has open lines, so tabSiparis is shown with its balance tab current.
    EXPECT_TRUE(siparisBakiyeAcilisi(w));
    EXPECT_EQ(w.gosterilen, QStringList{QStringLiteral("tabSiparis")});
    auto* pgc = w.page(QStringLiteral("tabSiparis"))->findChild<QTabWidget*>(QStringLiteral("pgcSiparis"));
    ASSERT_TRUE(pgc);
    EXPECT_EQ(pgc->currentWidget()->objectName(), QStringLiteral("tab_SiparisBakiye"));
}

}  // namespace
