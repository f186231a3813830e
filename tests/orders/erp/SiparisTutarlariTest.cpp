// The money of an order from the basket to the ERP document: the basket's
// "Genel Toplam", the order header and the ERP document agree line by line,
// whatever terms a line carries (pocket discount, special price, net-price
// campaign, a product priced in a foreign currency).

#include "orders/erp/AktarimFixture.h"

#include "orders/basket/SepetIslemleri.h"
#include "platform/db/StoredProc.h"

#include <cmath>

using namespace orders::erp;
using erptest::AktarimFixture;
using erptest::Siparis;

namespace {

// Rounds to two decimals, half away from zero. After multiplying by 100, a nudge of 1e-7 toward
// the value's sign makes a product that lands a hair under a half round outward. So 3.015 gives
// 3.02 and -3.015 gives -3.02, matching the kuruş rounding the basket totals are compared against.
double r2(double v) { return std::round(v * 100.0 + std::copysign(1e-7, v)) / 100.0; }

// Fixture over AktarimFixture that picks demo products known to both sides and adds a net-price
// campaign on one of them. It fills customer 120's basket and places the order through the stored
// procedure, so a test can compare basket, order header and ERP document.
class SiparisTutarlariTest : public AktarimFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the lookups below need its connection.
        AktarimFixture::SetUp();
        // Products on both sides: four in lira, one in a foreign currency.
        const auto kodlariOku = [&](const char* kosul, int kac) {
            QStringList k;
            const db::RowSet r = db::Query(*conn, QStringLiteral("SELECT s.stok_kodu FROM tb_stoksabit s JOIN TBLSTSABIT e "
                                                                 "ON e.STOK_KODU = s.stok_kodu WHERE s.AKTIF = 'E' AND %1 "
                                                                 "ORDER BY s.stok_kodu LIMIT %2")
                                                      .arg(QLatin1String(kosul))
                                                      .arg(kac))
                                     .open();
            for (int i = 0; i < r.rowCount(); ++i) k << r.text(i, QStringLiteral("stok_kodu"));
            return k;
        };
        tl = kodlariOku("s.DOVIZ_ID = 0", 4);
        // value(0) yields an empty string when no foreign-currency product exists, which the next
        // check turns into a failed setup.
        doviz = kodlariOku("s.DOVIZ_ID <> 0", 1).value(0);
        // An ASSERT in SetUp stops the test, so the cases never index into a short tl.
        ASSERT_EQ(tl.size(), 4);
        ASSERT_FALSE(doviz.isEmpty());
        // A net-price campaign on the first product, running whenever the test runs.
        db::Query(*conn, QStringLiteral("INSERT INTO tb_kampanya (KAMPANYA_ID, ACIKLAMA, TIPI, AKTIF, BASLAMA, BITIS) "
                                        "VALUES (9901, 'NET', 1, 'E', '2000-01-01 00:00:00.000', "
                                        "'2100-01-01 00:00:00.000')"))
            .exec();
        // Half the list price and some kuruş: below any discount chain of the demo.
        db::Query(*conn, QStringLiteral("INSERT INTO tb_kampanyadetay (KAMPANYA_ID, stok_kodu, NET_FIYAT, ISKONTO_ORANI) "
                                        "SELECT 9901, stok_kodu, ROUND(SATIS_FIAT1 * 0.5, 0) + 0.37, 0 FROM tb_stoksabit "
                                        "WHERE stok_kodu = :KOD"))
            .bindText(QStringLiteral("KOD"), tl[0])
            .exec();
    }

    // Discount and special price default to 0, so a case can give just code and quantity.
    struct SepetSatiri {
        QString kod;
        double miktar;
        double cepIsk = 0;
        double ozelFiyat = 0;
    };

    // Puts the lines into customer 120's basket (ticked, written by D01) and
    // answers the basket's "Genel Toplam".
    double sepeteKoy(const QVector<SepetSatiri>& satirlar)
    {
        // Each call empties customer 120's basket first, so a case's total covers only its own
        // lines.
        db::Query(*conn, QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120'")).exec();
        for (const SepetSatiri& s : satirlar)
            db::Query(*conn, QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                                            "plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) "
                                            "VALUES ('120', :KOD, :MIKTAR, 'E', 'D01', 1, :CEP, 'D01', '', :OZEL, 1)"))
                .bindText(QStringLiteral("KOD"), s.kod)
                .bindFloat(QStringLiteral("MIKTAR"), s.miktar)
                .bindFloat(QStringLiteral("CEP"), s.cepIsk)
                .bindFloat(QStringLiteral("OZEL"), s.ozelFiyat)
                .exec();
        // Read with the same customer, salesman flag, code and terminal the rows were written
        // with; the basket's Genel Toplam is what the header is compared against.
        return orders::sepetGetir(*conn, {QStringLiteral("120"), QStringLiteral("E"), QStringLiteral("D01"), 1, true})
            .toplamlar.genelToplam();
    }

    // ap_SiparisKaydetDepo as order placement calls it; answers the order number.
    int siparisVer()
    {
        db::StoredProc p(*conn, QStringLiteral("ap_SiparisKaydetDepo"));
        p.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, QStringLiteral("120"))
            .addInput(QStringLiteral("@PLASIYERMI"), db::ParamType::Text, QStringLiteral("E"))
            .addInput(QStringLiteral("@PLASIYERKODU"), db::ParamType::Text, QStringLiteral("D01"))
            .addInput(QStringLiteral("@TERMINALNO"), db::ParamType::Int32, 1)
            .addInput(QStringLiteral("@TUMU"), db::ParamType::Bool, true)
            .addInput(QStringLiteral("@SIPARISNOT"), db::ParamType::Text, QString())
            .addInput(QStringLiteral("@SEVKTIPI"), db::ParamType::Text, QStringLiteral("BVAR"))
            .addInput(QStringLiteral("@SEVKFIRMA"), db::ParamType::Text, QStringLiteral("KARGO"))
            .addInput(QStringLiteral("@NAKLIYE"), db::ParamType::Bool, false)
            .addInput(QStringLiteral("@SUBEKODU"), db::ParamType::Text, QStringLiteral("0"))
            .addInput(QStringLiteral("@DEPOKODU"), db::ParamType::Int32, 1)
            .addInOut(QStringLiteral("@MESAJ"), db::ParamType::Text, QString())
            .addInput(QStringLiteral("@GONDERENID"), db::ParamType::Text, QStringLiteral("D01"));
        p.execute();
        // The order number is the text after the first colon of @MESAJ, trimmed, e.g. "…: 57"
        // gives 57. Text that is not a number gives 0, which the caller's ASSERT_GT rejects.
        return p.output(QStringLiteral("@MESAJ")).toString().section(QLatin1Char(':'), 1).trimmed().toInt();
    }

    QStringList tl;
    QString doviz;
};

TEST_F(SiparisTutarlariTest, BasketOrderAndErpDocumentAgreeLineByLine)
{
    // Each case pairs lira lines with one foreign-currency line. Only the campaign case uses
    // tl[0], the product that carries the campaign.
    const struct {
        const char* ne;
        QVector<SepetSatiri> satirlar;
    } cases[] = {
        {"pocket discount", {{tl[1], 3, 7.5}, {tl[2], 7}, {doviz, 2}}},
        {"special price", {{tl[1], 4, 0, 1250.55}, {tl[3], 3}, {doviz, 5}}},
        {"net-price campaign", {{tl[0], 2}, {tl[2], 3}, {tl[3], 1}, {doviz, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ne);
        // Taken before the order is placed, since placing the order is what turns the basket into
        // order lines.
        const double sepet = sepeteKoy(c.satirlar);
        const int no = siparisVer();
        ASSERT_GT(no, 0);
        // The transfer asks one confirmation, so an answer is queued before every transfer.
        dialogs.answerConfirm(true);
        const TopluSonuc s = SiparisAktarim(ortam()).netsiseAktarVeYazdir({no});
        ASSERT_EQ(s.aktarilan, QVector<int>{no});
        const QString belge = s.belgeNolari.value(0);

        const double baslik = siparis(no, "genel_toplam").toDouble();
        // The header is compared with the basket total rounded by r2, within a tenth of a kuruş.
        EXPECT_NEAR(baslik, r2(sepet), 0.001);
        // The ERP header is found by the transferred document number with FTIRSIP 6.
        const db::RowSet e = erpOku(QStringLiteral("SELECT BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM FROM TBLSIPAMAS "
                                                   "WHERE FATIRS_NO = :NO AND FTIRSIP = '6'"),
                                    belge);
        ASSERT_EQ(e.rowCount(), 1);
        EXPECT_NEAR(e.toDouble(0, QStringLiteral("GENELTOPLAM")), baslik, 0.001);
        EXPECT_NEAR(e.toDouble(0, QStringLiteral("BRUTTUTAR")), siparis(no, "brut_toplam").toDouble(), 0.001);
        EXPECT_NEAR(e.toDouble(0, QStringLiteral("SAT_ISKT")), siparis(no, "iskonto").toDouble(), 0.001);
        EXPECT_NEAR(e.toDouble(0, QStringLiteral("KDV")), siparis(no, "kdv").toDouble(), 0.001);

        // Each ERP line at the order line's net unit price.
        db::Query d(*conn, QStringLiteral("SELECT d.netfiyat, t.STHAR_NF FROM tb_siparisdetay d JOIN TBLSIPATRA t ON "
                                          "t.FISNO = :BELGE AND t.STHAR_FTIRSIP = '6' AND t.STRA_SIPKONT = d.sira "
                                          "WHERE d.siparis_no = :NO ORDER BY d.sira"));
        d.bindText(QStringLiteral("BELGE"), belge).bindInt(QStringLiteral("NO"), no);
        const db::RowSet l = d.open();
        ASSERT_EQ(l.rowCount(), c.satirlar.size());
        // The net unit price must match exactly, not within a tolerance.
        for (int i = 0; i < l.rowCount(); ++i)
            EXPECT_DOUBLE_EQ(l.toDouble(i, QStringLiteral("STHAR_NF")), l.toDouble(i, QStringLiteral("netfiyat"))) << i;
    }
}

// The stand-in adds up kuruş amounts the way the basket does: a line of 7 at
// 855,45 (855,449... through the rates) is 5988,15, its VAT 1197,63.
TEST_F(SiparisTutarlariTest, ErpRoundsEveryLineToKurusBeforeSumming)
{
    Siparis o;
    erptest::Kalem k = kalem(0, 7, 1081);
    // 1081 through 15, 5 and 2 percent gives the line price the comment above the test works
    // through.
    k.isk = {15, 5, 2, 0, 0, 0};
    erptest::Kalem k2 = kalem(1, 3, 10.05);
    k2.kdvOrani = 10;  // 30,15 with 3,015 of VAT: half a kuruş goes up
    o.kalemler = {k, k2};
    const int no = siparisEkle(o);
    dialogs.answerConfirm(true);
    const TopluSonuc s = SiparisAktarim(ortam()).netsiseAktarVeYazdir({no});
    ASSERT_EQ(s.aktarilan.size(), 1);
    const db::RowSet e = erpOku(QStringLiteral("SELECT BRUTTUTAR, KDV, GENELTOPLAM FROM TBLSIPAMAS WHERE FATIRS_NO = :NO"),
                                s.belgeNolari[0]);
    // The gross amount is before line discounts: 7 × 1081 = 7567, plus 30.15 for the second line.
    EXPECT_NEAR(e.toDouble(0, QStringLiteral("BRUTTUTAR")), 7567 + 30.15, 1e-6);
    // The VAT is the sum of each line's VAT already rounded to kuruş, 1197.63 + 3.02. Summing
    // unrounded VATs would give 1200.645 instead.
    EXPECT_NEAR(e.toDouble(0, QStringLiteral("KDV")), 1197.63 + 3.02, 1e-6);
    EXPECT_NEAR(e.toDouble(0, QStringLiteral("GENELTOPLAM")), 5988.15 + 1197.63 + 30.15 + 3.02, 1e-6);
}

// A number that cannot be taken says so, on either route.
TEST_F(SiparisTutarlariTest, NumberingFailureIsReportedAsSuch)
{
    // With HataGec off, the bulk route throws the failure instead of moving on.
    ayarlar->NetsisAktarim_HataGec = false;
    const int no = siparisEkle(Siparis());
    // The first request for a document number fails with "Seri kilitli".
    kayit->hataVer(QStringLiteral("Belge.sonrakiNumara"), 1, QStringLiteral("Seri kilitli"));
    dialogs.answerConfirm(true);
    try {
        SiparisAktarim(ortam()).netsiseAktarVeYazdir({no});
        ADD_FAILURE() << "no error";
    } catch (const NetsisUyari& e) {
        // metin() is the bare text, and that same text is written to the order's HATAACK.
        EXPECT_EQ(e.metin(), QStringLiteral("Numara Alınamadı. Hata mesaji: Seri kilitli"));
    }
    EXPECT_EQ(siparis(no, "HATAACK").toString(), QStringLiteral("Numara Alınamadı. Hata mesaji: Seri kilitli"));

    // The second route runs with automatic series and an explicit series B, with the numbering
    // failure armed again.
    ayarlar->SeriOtomatik = true;
    kayit->hataVer(QStringLiteral("Belge.sonrakiNumara"), 1, QStringLiteral("Seri kilitli"));
    DetayIstegi i;
    i.siparisNo = no;
    i.seri = QStringLiteral("B");
    dialogs.answerConfirm(true);
    try {
        SiparisAktarim(ortam()).netsiseAktar(i);
        ADD_FAILURE() << "no error";
    } catch (const NetsisUyari& e) {
        // On the detail route the text arrives through mesaj(), behind the "Netsis Uyari Mesajı: "
        // prefix.
        EXPECT_EQ(e.mesaj(), QStringLiteral("Netsis Uyari Mesajı: Numara Alınamadı. Hata mesaji: Seri kilitli"));
    }
}

// The dispatch-note question is asked only where order merging can follow it.
TEST_F(SiparisTutarlariTest, DispatchNoteQuestionOnlyWithOrderMerging)
{
    ayarlar->IsIrsaliye = true;
    ayarlar->SeriOtomatik = true;
    for (const bool birlestirme : {false, true}) {
        SCOPED_TRACE(birlestirme);
        dialogs.clearRecord();
        const int no = siparisEkle(Siparis());
        AktarimOrtami o = ortam();
        // Without irsaliyeyeCevir nothing can convert the order afterwards, and only the transfer
        // question is expected.
        if (!birlestirme) o.irsaliyeyeCevir = nullptr;
        DetayIstegi i;
        i.siparisNo = no;
        i.seri = QStringLiteral("B");
        dialogs.answerConfirm(true);
        // The second queued answer declines the conversion; the transfer itself still reports
        // aktarildi.
        if (birlestirme) dialogs.answerConfirm(false);
        EXPECT_TRUE(SiparisAktarim(std::move(o)).netsiseAktar(i).aktarildi);
        QStringList sorular{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")};
        if (birlestirme) sorular << QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?");
        // Exactly these questions, in this order; clearRecord at the top of each pass keeps the
        // first pass's questions out of the second.
        EXPECT_EQ(dialogs.confirmations(), sorular);
    }
}

}  // namespace
