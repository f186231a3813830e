// The look-ups behind the hints, the exchange-rate panel and TStokBilgi,
// against a fresh stand-in database.
#include "catalogue/DovizPanel.h"
#include "catalogue/StokBilgi.h"
#include "catalogue/StokIpuclari.h"
#include "catalogue/StokRenkleri.h"
#include "catalogue/StokSorgulari.h"
#include "catalogue/StokSunum.h"
#include "shell/AyarlarIni.h"
#include "frame/AyarlarYukle.h"
#include "shell/Properties.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QTemporaryDir>

using namespace catalogue;

namespace {

// Each test gets an empty database, stored procedures written as SQL files into a temporary
// folder, a company connection over that folder, a customer user with account 120.01 and an ERP
// connection.
class Sorgular : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString folder = procs.filePath(QStringLiteral("procs"));
        // GROUP BY makes the sum return no row when no other customer's basket holds the product;
        // the look-up then reads "0", as checked further down.
        testsupport::writeProcedure(folder, QStringLiteral("ap_StokDigerSepetMiktar"), QStringLiteral(R"(
-- PARAM @STOKKODU text
-- PARAM @CARIKODU text
SELECT SUM(miktar) FROM tb_sepet WHERE stok_kodu = @STOKKODU AND cari_kodu <> @CARIKODU GROUP BY stok_kodu;
)"));
        // The stock quantity is appended to the supplier text only when PLASIYERMI is 1.
        testsupport::writeProcedure(folder, QStringLiteral("ap_TedarikciStokAciklama"), QStringLiteral(R"(
-- PARAM @STOKKODU text
-- PARAM @PLASIYERMI bit
SELECT CASE WHEN @PLASIYERMI = 1 THEN ACIKLAMA || ' (' || MIKTAR || ')' ELSE ACIKLAMA END
FROM tb_tedarikcistok WHERE stok_kodu = @STOKKODU;
)"));
        testsupport::writeProcedure(folder, QStringLiteral("ap_GetStokBilgi"), QStringLiteral(R"(
-- PARAM @STOKKODU text
SELECT STOK_NOTU FROM tb_stoksabit WHERE stok_kodu = @STOKKODU;
)"));
        conn = database.company({folder});
        context.company = conn;
        context.user = std::make_unique<data::TProgramUser>();
        // This account code is what the other-basket look-up binds as CARIKODU, so the own basket
        // is excluded.
        context.user->CariKodu = QStringLiteral("120.01");
        erp = database.erp();
    }

    // Parameters are bound by their QVariant type: Int, Double and QDateTime get typed binds, and
    // any other type is bound as text through toString.
    void run(db::Connection& c, const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params)
    {
        db::Query q(c, sql);
        for (const auto& [name, value] : params) {
            const QString n = QString::fromLatin1(name);
            switch (value.typeId()) {
            case QMetaType::Int: q.bindInt(n, value.toInt()); break;
            case QMetaType::Double: q.bindFloat(n, value.toDouble()); break;
            case QMetaType::QDateTime: q.bindDateTime(n, value.toDateTime()); break;
            default: q.bindText(n, value.toString()); break;
            }
        }
        q.exec();
    }

    // One ERP order line; open unless its delivered quantity catches up.
    void siparisSatiri(const QString& stok, const QString& gc, double miktar, double teslim, const QDateTime& tarih,
                       int sube = 0, const QString& yedek6 = QString(), int yedek9 = 0, double miktar2 = 0)
    {
        // Each line gets a fresh FISNO (F1, F2, ...) from m_fis and fixed STRA_SIPKONT,
        // STHAR_FTIRSIP and STHAR_HTUR values. The delivered quantity goes into FIRMA_DOVTUT and
        // the second quantity into STHAR_GCMIK2.
        run(*erp,
            QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, STHAR_GCKOD, "
                           "STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, SUBE_KODU, C_YEDEK6, "
                           "L_YEDEK9) VALUES (:S, :F, 1, '6', :G, 'H', :T, :M, :M2, :D, :SUBE, :Y6, :Y9)"),
            {{"S", stok}, {"F", QStringLiteral("F%1").arg(++m_fis)}, {"G", gc}, {"T", tarih}, {"M", miktar},
             {"M2", miktar2}, {"D", teslim}, {"SUBE", sube}, {"Y6", yedek6}, {"Y9", yedek9}});
    }

    QTemporaryDir procs;
    testsupport::TestDatabase database{testsupport::TestDatabase::Content::Empty};
    std::shared_ptr<db::Connection> conn;
    std::shared_ptr<db::Connection> erp;
    ScriptedDialogs dialogs;
    shell::AppContext context{dialogs};
    int m_fis = 0;
};

TEST_F(Sorgular, IncomingOrdersShowTheLatestDateAndTheOpenQuantityOfOpenLinesOnly)
{
    const QDateTime mart(QDate(2026, 3, 1), QTime(0, 0));
    const QDateTime nisan(QDate(2026, 4, 15), QTime(0, 0));
    // Only the two open G lines of branch 0 add to the total, 10-4 plus 8-2 giving 12, and April
    // is their latest date. The second-unit line passes the open filter but adds 2-2 = 0 and
    // carries the earlier March date.
    siparisSatiri(QStringLiteral("A-1"), QStringLiteral("G"), 10, 4, mart);    // 6 open
    siparisSatiri(QStringLiteral("A-1"), QStringLiteral("G"), 8, 2, nisan);    // 6 open
    siparisSatiri(QStringLiteral("A-1"), QStringLiteral("G"), 5, 5, QDateTime(QDate(2026, 5, 1), QTime(0, 0)));  // closed
    siparisSatiri(QStringLiteral("A-1"), QStringLiteral("G"), 9, 0, nisan, 1);                   // other branch
    siparisSatiri(QStringLiteral("A-1"), QStringLiteral("G"), 9, 0, nisan, 0, QStringLiteral("P"));  // withheld
    siparisSatiri(QStringLiteral("A-1"), QStringLiteral("C"), 3, 0, nisan);    // a customer order
    // Second-unit line: open because its second quantity differs.
    siparisSatiri(QStringLiteral("A-1"), QStringLiteral("G"), 2, 2, mart, 0, QString(), -1, 4);

    DbStokSorgulari sorgular(context);
    // The date is written as dd.MM.yyyy and followed by the open quantity.
    EXPECT_EQ(sorgular.gelenSiparisMetni(QStringLiteral("A-1")), QStringLiteral("Siparis Tarihi:15.04.2026 12 Adet"));
    EXPECT_EQ(sorgular.gelenSiparisMetni(QStringLiteral("YOK-1")), QString());
    // The exact statement sent, with the stock code bound as STOKKODU, is checked against the
    // connection trace.
    EXPECT_TRUE(testsupport::wasSent(
        conn->trace(),
        QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE "
                       "(TBLSIPATRA.SUBE_KODU = 0)\nAND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > "
                       "FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))\nAND(TBLSIPATRA.L_YEDEK9<>-1)) OR "
                       "(((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\nAND "
                       "( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\nGROUP BY STOK_KODU"),
        {{"STOKKODU", QStringLiteral("A-1")}}));
}

TEST_F(Sorgular, CustomerOrdersAreShownToSalesmenOnly)
{
    // The customer order is open for 7-2 = 5; the G line only feeds the incoming-order text.
    siparisSatiri(QStringLiteral("B-2"), QStringLiteral("C"), 7, 2, QDateTime(QDate(2026, 2, 2), QTime(0, 0)));
    siparisSatiri(QStringLiteral("B-2"), QStringLiteral("G"), 50, 0, QDateTime(QDate(2026, 2, 2), QTime(0, 0)));
    DbStokSorgulari sorgular(context);
    // For a user who is not a salesman, the method returns empty without sending anything.
    EXPECT_EQ(sorgular.musteriSiparisMetni(QStringLiteral("B-2")), QString());
    EXPECT_EQ(conn->trace().entries().size(), 0) << "a customer runs no look-up";

    // Plasiyermi "E" turns the same user into a salesman for the following look-ups.
    context.user->Plasiyermi = QStringLiteral("E");
    EXPECT_EQ(sorgular.musteriSiparisMetni(QStringLiteral("B-2")), QStringLiteral("Müşteri Siparişi :5 Adet"));
    EXPECT_EQ(sorgular.musteriSiparisMetni(QStringLiteral("C-3")), QString());

    // A salesman over a product with nothing on order sees a lone line break.
    EXPECT_EQ(stokDurumIpucu(QStringLiteral("3YOL"), 0, QStringLiteral("C-3"), {true, false, false}, sorgular),
              QStringLiteral("\r"));
    // Both real texts joined by the carriage return, incoming orders first.
    EXPECT_EQ(stokDurumIpucu(QStringLiteral("3YOL"), 0, QStringLiteral("B-2"), {true, false, false}, sorgular),
              QStringLiteral("Siparis Tarihi:02.02.2026 50 Adet\rMüşteri Siparişi :5 Adet"));
}

TEST_F(Sorgular, ProcedureLookUpsBindTheirParametersAndAnswerTheFirstColumn)
{
    // A note and a supplier row for N-1 only; X has neither, so both look-ups answer empty for it.
    run(*conn,
        QStringLiteral("INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, STOK_NOTU) VALUES ('N-1', 'Ürün', 'Vidası ayrı')"),
        {});
    run(*conn,
        QStringLiteral("INSERT INTO tb_tedarikcistok (stok_kodu, MIKTAR, ACIKLAMA) VALUES ('N-1', 40, '3 günde gelir')"),
        {});
    DbStokSorgulari sorgular(context);

    EXPECT_EQ(sorgular.stokNotu(QStringLiteral("N-1")), QStringLiteral("Vidası ayrı"));
    EXPECT_TRUE(testsupport::wasSent(conn->trace(), QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"),
                                     {{"STOKKODU", QStringLiteral("N-1")}}));
    EXPECT_EQ(sorgular.stokNotu(QStringLiteral("X")), QString());

    EXPECT_EQ(sorgular.tedarikciStokAciklama(QStringLiteral("N-1")), QStringLiteral("3 günde gelir"));
    // The salesman flag is bound false for a customer, so the procedure returns the bare
    // description.
    EXPECT_TRUE(testsupport::wasSent(conn->trace(), QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"),
                                     {{"STOKKODU", QStringLiteral("N-1")}, {"PLASIYERMI", false}}));
    context.user->Plasiyermi = QStringLiteral("E");
    // As a salesman, the quantity 40 comes back appended as "(40.0)".
    EXPECT_EQ(sorgular.tedarikciStokAciklama(QStringLiteral("N-1")), QStringLiteral("3 günde gelir (40.0)"));
    EXPECT_EQ(sorgular.tedarikciStokAciklama(QStringLiteral("X")), QString());

    // Other baskets: no row reads "0"; the own basket does not count.
    EXPECT_EQ(sorgular.digerSepetMiktari(QStringLiteral("N-1")), QStringLiteral("0"));
    EXPECT_TRUE(testsupport::wasSent(conn->trace(), QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"),
                                     {{"STOKKODU", QStringLiteral("N-1")}, {"CARIKODU", QStringLiteral("120.01")}}));
    // Customer 120.01's own 4 is excluded, leaving 2 + 3 = 5 from the other two baskets.
    run(*conn, QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.01', 'N-1', 4), "
                              "('120.02', 'N-1', 2), ('120.03', 'N-1', 3)"),
        {});
    EXPECT_EQ(alimSepetIpucu(QStringLiteral("34"), QStringLiteral("N-1"), sorgular),
              QStringLiteral("Sepette var ve farklı sepetlerde 5 adet  var"));
}

TEST_F(Sorgular, NoteHintSwallowsAFailingLookUpWhileTheOthersReportIt)
{
    // With the connection closed, only the note hint hides the failure; the incoming-order look-up
    // and the quantity-bearing basket hint both throw.
    conn->close();
    DbStokSorgulari sorgular(context);
    EXPECT_EQ(notIpucu(1, QStringLiteral("N-1"), sorgular), QString());
    EXPECT_ANY_THROW(sorgular.gelenSiparisMetni(QStringLiteral("N-1")));
    EXPECT_ANY_THROW(alimSepetIpucu(QStringLiteral("4"), QStringLiteral("N-1"), sorgular));
}

TEST_F(Sorgular, ExchangeRatesReadByIdWithZeroForAMissingOne)
{
    run(*conn, QStringLiteral("INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_KODU, DOVIZ_ADI, DOVIZ_DEGER) VALUES "
                              "(1, 'USD', 'Dolar', 34.56789), (2, 'EUR', 'Euro', 38.1)"),
        {});
    // Rates are read by DOVIZ_ID, and an id with no row answers 0.
    EXPECT_DOUBLE_EQ(DovizPanel::kur(*conn, 2), 38.1);
    EXPECT_TRUE(testsupport::wasSent(conn->trace(),
                                     QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"),
                                     {{"DOVIZ_ID", 2}}));
    EXPECT_DOUBLE_EQ(DovizPanel::kur(*conn, 9), 0);

    DovizPanel panel;
    // The labels show four decimals with a decimal comma, so 34.56789 is displayed as 34,5679. Ids
    // with no row display 0,0000.
    panel.yukle(*conn, 2, 1);
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("lblEuro"))->text(), QStringLiteral("38,1000"));
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("lblDolar"))->text(), QStringLiteral("34,5679"));
    panel.yukle(*conn, 7, 8);
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("lblEuro"))->text(), QStringLiteral("0,0000"));
}

TEST_F(Sorgular, RowColoursOfTheSettingsTableWithNullAsNone)
{
    // The settings table as the settings loader reads it, into the grid's colours.
    QTemporaryDir dir;
    // Each call builds fresh properties from an ini path in the temporary folder, reads tb_ayarlar
    // only when it has rows, and returns the grid's row colours.
    auto renkleriOku = [&] {
        shell::TProperties p(shell::AyarlarIni(dir.filePath(QStringLiteral("Ayarlar.ini"))));
        const db::RowSet rows = db::Query(*conn, QStringLiteral("select * from tb_ayarlar")).open();
        if (!rows.isEmpty()) shell::ayarlariOku(p, rows);
        return StokSunum::ayarlar(p).satir.renkler;
    };
    // An empty table leaves even the first colour slot unset.
    run(*conn, QStringLiteral("DELETE FROM tb_ayarlar"), {});
    EXPECT_FALSE(renkleriOku()[0]);
    // Colours are stored with red in the low byte, so 0x0000FF reads as pure red and 0xFF8000 as
    // red 0, green 0x80, blue 0xFF. The NULL RENK2 stays unset.
    run(*conn, QStringLiteral("INSERT INTO tb_ayarlar (ID, RENK1, RENK2, RENK3) VALUES (1, :R1, NULL, :R3)"),
        {{"R1", 0x0000FF}, {"R3", 0xFF8000}});
    const auto renkler = renkleriOku();
    EXPECT_EQ(renkler[0], QColor(255, 0, 0));
    EXPECT_FALSE(renkler[1]);
    EXPECT_EQ(renkler[2], QColor(0, 0x80, 0xFF));
}

// Adds ap_StokBilgiGetir, which answers only product FB-100 for customer 120.01.
class StokBilgiYukle : public Sorgular {
protected:
    void SetUp() override
    {
        Sorgular::SetUp();
        // Answers one fixed product for one customer; anything else: no row.
        testsupport::writeProcedure(procs.filePath(QStringLiteral("procs")), QStringLiteral("ap_StokBilgiGetir"),
                                    QStringLiteral(R"(
-- PARAM @STOK_KODU text
-- PARAM @CARIKOD text
SELECT 'Fren balatası ön' AS STOK_ADI, 1234.5 AS LISTE_FIAT, 987.6 AS NETMALIYET, 1185.12 AS KDVNETMALIYET,
       '1VAR' AS STOK_DURUM, '3YOL ' AS STOK_DURUM1, '5YOK' AS STOK_DURUM2, '1' AS TSTOKDURUM,
       4.0 AS BR1_PAYDA, 20.0 AS BR2_PAYDA, 'TAKIM' AS OLCU_BR1, 15 AS KISIT, 1 AS IMG,
       'Bu ürün yalnız takım satılır' AS UYARI
WHERE @STOK_KODU = 'FB-100' AND @CARIKOD = '120.01';
)"));
        // A new connection is opened over the same folder after the extra procedure is written.
        conn = database.company({procs.filePath(QStringLiteral("procs"))});
        context.company = conn;
    }
};

TEST_F(StokBilgiYukle, FillsTheProductFieldsFromTheFirstRow)
{
    TStokBilgi bilgi;
    bilgi.StokKodu = QStringLiteral("FB-100");
    bilgi.GonderimYeri = QStringLiteral("liste");
    // BilgiGetir returns true when a row comes back and sends the stock code and the given
    // customer code.
    ASSERT_TRUE(bilgi.BilgiGetir(*conn, QStringLiteral("120.01")));
    EXPECT_TRUE(testsupport::wasSent(conn->trace(), QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"),
                                     {{"STOK_KODU", QStringLiteral("FB-100")}, {"CARIKOD", QStringLiteral("120.01")}}));
    EXPECT_EQ(bilgi.StokAdi, QStringLiteral("Fren balatası ön"));
    EXPECT_DOUBLE_EQ(bilgi.ListeFiat, 1234.5);
    // NETMALIYET and KDVNETMALIYET feed NetFiat and KdvliNetFiyat.
    EXPECT_DOUBLE_EQ(bilgi.NetFiat, 987.6);
    EXPECT_DOUBLE_EQ(bilgi.KdvliNetFiyat, 1185.12);
    EXPECT_EQ(bilgi.StokDurum, QStringLiteral("1VAR"));
    // The padded '3YOL ' arrives without its trailing space.
    EXPECT_EQ(bilgi.StokDurum1, QStringLiteral("3YOL"));
    EXPECT_EQ(bilgi.StokDurum2, QStringLiteral("5YOK"));
    // TSTOKDURUM '1' becomes FabrikaDurum 1, BR1_PAYDA becomes MinSiparis and BR2_PAYDA becomes
    // KoliAdedi.
    EXPECT_EQ(bilgi.FabrikaDurum, 1);
    EXPECT_EQ(bilgi.MinSiparis, 4);
    EXPECT_EQ(bilgi.KoliAdedi, 20);
    EXPECT_EQ(bilgi.Birim, QStringLiteral("TAKIM"));
    EXPECT_EQ(bilgi.IskontoKisit, 15);
    EXPECT_EQ(bilgi.Image, 1);
    EXPECT_EQ(bilgi.Uyari, QStringLiteral("Bu ürün yalnız takım satılır"));
}

// The previous product's prices must never stand for a product the database
// does not answer: the fields are cleared and ListeFiat 0 blocks ordering.
TEST_F(StokBilgiYukle, NoRowClearsTheProductFieldsOfThePreviousProduct)
{
    TStokBilgi bilgi;
    bilgi.StokKodu = QStringLiteral("FB-100");
    ASSERT_TRUE(bilgi.BilgiGetir(*conn, QStringLiteral("120.01")));
    // Basket look-up values belong to the basket, not to this load.
    bilgi.SiparisMiktar = 8;
    bilgi.KayitNumarasi = 41;
    bilgi.SatirNot = QStringLiteral("acil");

    // StokKodu and GonderimYeri are inputs to the load and must survive it unchanged.
    bilgi.StokKodu = QStringLiteral("YOK-999");
    bilgi.GonderimYeri = QStringLiteral("sepet");
    // No row returns false and zeroes or empties every loaded field, while the basket fields set
    // above keep their values.
    EXPECT_FALSE(bilgi.BilgiGetir(*conn, QStringLiteral("120.01")));
    EXPECT_EQ(bilgi.ListeFiat, 0);
    EXPECT_EQ(bilgi.NetFiat, 0);
    EXPECT_EQ(bilgi.KdvliNetFiyat, 0);
    EXPECT_EQ(bilgi.StokAdi, QString());
    EXPECT_EQ(bilgi.StokDurum, QString());
    EXPECT_EQ(bilgi.StokDurum1, QString());
    EXPECT_EQ(bilgi.StokDurum2, QString());
    EXPECT_EQ(bilgi.FabrikaDurum, 0);
    EXPECT_EQ(bilgi.MinSiparis, 0);
    EXPECT_EQ(bilgi.KoliAdedi, 0);
    EXPECT_EQ(bilgi.Birim, QString());
    EXPECT_EQ(bilgi.IskontoKisit, 0);
    EXPECT_EQ(bilgi.Image, 0);
    EXPECT_EQ(bilgi.Uyari, QString());
    EXPECT_EQ(bilgi.StokKodu, QStringLiteral("YOK-999"));
    EXPECT_EQ(bilgi.GonderimYeri, QStringLiteral("sepet"));
    EXPECT_EQ(bilgi.SiparisMiktar, 8);
    EXPECT_EQ(bilgi.KayitNumarasi, 41);
    EXPECT_EQ(bilgi.SatirNot, QStringLiteral("acil"));

    // The same product for another customer is a product without a row too.
    bilgi.StokKodu = QStringLiteral("FB-100");
    // The procedure also filters on the customer, so FB-100 for 120.02 clears the fields as well.
    EXPECT_FALSE(bilgi.BilgiGetir(*conn, QStringLiteral("120.02")));
    EXPECT_EQ(bilgi.ListeFiat, 0);
}

TEST_F(StokBilgiYukle, AFailingLoadLeavesNothingOfThePreviousProduct)
{
    TStokBilgi bilgi;
    bilgi.StokKodu = QStringLiteral("FB-100");
    ASSERT_TRUE(bilgi.BilgiGetir(*conn, QStringLiteral("120.01")));
    conn->close();
    // The load throws on the closed connection, yet the previous product's price and name are
    // already gone.
    EXPECT_ANY_THROW(bilgi.BilgiGetir(*conn, QStringLiteral("120.01")));
    EXPECT_EQ(bilgi.ListeFiat, 0);
    EXPECT_EQ(bilgi.StokAdi, QString());
}

}  // namespace
