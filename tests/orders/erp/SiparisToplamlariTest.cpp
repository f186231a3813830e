// Order totals recomputed from the lines, and the demo's own waiting orders
// going through the transfer.

#include "orders/erp/AktarimFixture.h"
#include "orders/erp/SiparisToplamlari.h"

#include "support/TraceAssert.h"

#include <cmath>

using namespace orders::erp;
using erptest::AktarimFixture;
using erptest::Siparis;

namespace {

TEST_F(AktarimFixture, OrderTotalsFollowTheLinesAndTheGeneralDiscounts)
{
    const int sade = siparisEkle(Siparis());  // 2 x 100 and 1 x 250, VAT 20 %, no discounts
    Siparis s;
    s.kalemler = {kalem(0, 2, 100), kalem(1, 1, 250)};
    s.kalemler[0].isk[0] = 10;
    const int iskontolu = siparisEkle(s);
    db::Query g(*conn, QStringLiteral("UPDATE tb_siparis SET genel_isk1o = 10, genel_isk2o = 5 WHERE siparis_no = :NO"));
    g.bindInt(QStringLiteral("NO"), iskontolu);
    g.exec();

    const SiparisToplamlari a = siparisToplamlariniYenile(*conn, QStringLiteral("120"), sade);
    EXPECT_DOUBLE_EQ(a.brutToplam, 450.0);
    EXPECT_DOUBLE_EQ(a.iskonto, 0.0);
    EXPECT_DOUBLE_EQ(a.kdv, 90.0);
    EXPECT_DOUBLE_EQ(a.genelToplam, a.brutToplam + a.kdv);
    EXPECT_DOUBLE_EQ(siparis(sade, "genel_toplam").toDouble(), 540.0);

    // g = 0.9 x 0.95: discounts 20 on the line, then 43 and 19.35 general.
    const SiparisToplamlari b = siparisToplamlariniYenile(*conn, QStringLiteral("120"), iskontolu);
    EXPECT_NEAR(b.iskonto, 82.35, 1e-9);
    EXPECT_NEAR(b.kdv, 73.53, 1e-9);
    EXPECT_NEAR(b.genelToplam, 441.18, 1e-9);
    EXPECT_NEAR(b.genelIsk1t, 43.0, 1e-9);
    EXPECT_NEAR(b.genelIsk2t, 19.35, 1e-9);
    EXPECT_NEAR(b.genelIsk3t, 0.0, 1e-9);
    EXPECT_NEAR(siparis(iskontolu, "genel_isk2t").toDouble(), 19.35, 1e-9);
    EXPECT_NEAR(siparis(iskontolu, "iskonto").toDouble(), 82.35, 1e-9);
    // The factor travels as a value, never as text in the statement.
    EXPECT_TRUE(testsupport::wasSent(conn->trace(), siparisToplamSql().join(QLatin1Char('\n')),
                                     {{"G", 1.0}, {"cari_kodu", QStringLiteral("120")}, {"siparis_no", sade}}));
    for (const QString& satir : siparisToplamSql()) EXPECT_FALSE(satir.contains(QStringLiteral("0.855")));

    // Another customer's code finds no lines: zeros.
    const SiparisToplamlari c = siparisToplamlariniYenile(*conn, QStringLiteral("121"), sade);
    EXPECT_DOUBLE_EQ(c.genelToplam, 0.0);
}

// Every unlocked waiting order of a fresh demo database goes into the ERP.
TEST_F(AktarimFixture, WaitingDemoOrdersTransferOnAFreshDemoDatabase)
{
    const db::RowSet r = db::Query(*conn, QStringLiteral("SELECT siparis_no, kilitli FROM tb_siparis WHERE "
                                                         "onaylanmis = 'H' ORDER BY siparis_no")).open();
    QVector<int> secili, kilitsiz;
    for (int i = 0; i < r.rowCount(); ++i) {
        secili.append(r.toInt(i, QStringLiteral("siparis_no")));
        if (r.text(i, QStringLiteral("kilitli")) == QLatin1String("H")) kilitsiz.append(secili.back());
    }
    ASSERT_GE(kilitsiz.size(), 5);
    ASSERT_GT(secili.size(), kilitsiz.size());

    dialogs.answerConfirm(true);
    SiparisAktarim a(ortam());
    const TopluSonuc s = a.netsiseAktarVeYazdir(secili);

    EXPECT_EQ(s.aktarilan, kilitsiz);
    EXPECT_TRUE(s.hatali.isEmpty());
    for (int no : kilitsiz) {
        EXPECT_EQ(durum(no), QStringLiteral("E")) << no;
        EXPECT_EQ(erpBaslikSayisi(no), 1) << no;
    }
    // All numbers differ, though the orders come from three branches.
    QStringList nolar = s.belgeNolari;
    nolar.removeDuplicates();
    EXPECT_EQ(nolar.size(), s.belgeNolari.size());
    EXPECT_TRUE(dialogs.messages().empty());
    // The demo switches printing after a bulk transfer off.
    EXPECT_TRUE(ayarlar->NetsisAktarim_Yazdirma);
    EXPECT_TRUE(kayit->pdfDosyalari().isEmpty());
}

}  // namespace
