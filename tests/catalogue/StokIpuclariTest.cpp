// Stock-state codes, their hints for customers and salesmen, and the other
// hint texts of the product grids.
#include "FakeStokSorgulari.h"

#include "catalogue/StokDurum.h"
#include "catalogue/StokIpuclari.h"

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

struct DurumCase {
    const char* kod;
    // Hint a description, a filter value and the per-warehouse texts each state code must produce.
    const char16_t* aciklama;
    const char* filtre;
    const char16_t* ilkDepo;     // customer, first warehouse; salesman unless "3YOL"
    const char16_t* digerDepo;   // everybody, warehouses 2-4
};

// 3TOP's other-warehouse text is empty, so the factory hint only ever appears for warehouse 0.
const DurumCase kDurumlar[] = {
    {"1VAR", u"Var", "S1", u"Stok Var", u"Stok Var"},
    {"2KRT", u"Kritik", "S2", u"Stok Kritik Miktarda", u"Stok Kritik Miktarda"},
    {"3YOL", u"Tedarik Sürecinde", "S3", u"Stok Tedarik Sürecinde", u"Stok Tedarik Sürecinde"},
    {"4SU", u"Sipariş ile", "S4", u"Sipariş Üzerine Getirtilir.", u"Sipariş Üzerine Getirtilir."},
    {"5YOK", u"Yok", "S5", u"Stok Yok", u"Stok Yok"},
    {"3ARA", u"Arayınız !!", "S6", u"Arayınız..", u"Arayınız.."},
    {"3MAL", u"Toplama Aşamasında", "S7", u"Mal Kabul Aşamasında.", u"Mal Kabul Aşamasında."},
    {"3TOP", u"Fabrikada var", "S8", u"Fabrikada var.", u""},
};

class StokDurumKodlari : public ::testing::TestWithParam<DurumCase> {};

TEST_P(StokDurumKodlari, CustomerAndSalesmanHintsPerWarehouse)
{
    const DurumCase& c = GetParam();
    const QString kod = QString::fromLatin1(c.kod);
    // The code must parse to a defined state and format back to the identical code, so the table
    // covers both directions.
    const StokDurumu durum = stokDurumu(kod);
    ASSERT_NE(durum, StokDurumu::Tanimsiz);
    EXPECT_EQ(stokDurumKodu(durum), kod);
    EXPECT_EQ(stokDurumAciklama(durum), QString::fromUtf16(c.aciklama));
    EXPECT_EQ(stokDurumFiltreDegeri(durum), QString::fromLatin1(c.filtre));
    EXPECT_EQ(stokDurumu(kod + QStringLiteral("  ")), durum);  // fixed-width column

    // The fake records every look-up in calls, which lets the test prove when no query was made.
    FakeStokSorgulari sorgular;
    // The three flag sets differ only in the first two fields; the third is always false here.
    const IpucuAyarlari musteri{false, false, false};
    const IpucuAyarlari plasiyer{true, false, false};
    const IpucuAyarlari plasiyerYolda{true, true, false};
    const QString stok = QStringLiteral("A-1");

    EXPECT_EQ(stokDurumIpucu(kod, 0, stok, musteri, sorgular), QString::fromUtf16(c.ilkDepo));
    // Warehouses 1 to 3 give the same text under all three flag sets, with no look-up.
    for (int depo = 1; depo <= 3; ++depo) {
        EXPECT_EQ(stokDurumIpucu(kod, depo, stok, musteri, sorgular), QString::fromUtf16(c.digerDepo));
        EXPECT_EQ(stokDurumIpucu(kod, depo, stok, plasiyer, sorgular), QString::fromUtf16(c.digerDepo));
        EXPECT_EQ(stokDurumIpucu(kod, depo, stok, plasiyerYolda, sorgular), QString::fromUtf16(c.digerDepo));
    }
    EXPECT_TRUE(sorgular.calls.isEmpty()) << "customers and other warehouses need no look-up";

    // The order hint joins the incoming-order text and the customer-order text with a carriage
    // return, even when either side is empty.
    const QString siparisler = sorgular.gelen + u'\r' + sorgular.musteri;
    // With only the first flag set, just 3YOL switches to the order texts. With the second flag
    // set as well, every code in warehouse 0 does.
    const QString plasiyerIlk = kod == u"3YOL" ? siparisler : QString::fromUtf16(c.ilkDepo);
    EXPECT_EQ(stokDurumIpucu(kod, 0, stok, plasiyer, sorgular), plasiyerIlk);
    EXPECT_EQ(stokDurumIpucu(kod, 0, stok, plasiyerYolda, sorgular), siparisler);
}

// Test names are the raw codes, for example Kodlar/StokDurumKodlari.1VAR.
INSTANTIATE_TEST_SUITE_P(Kodlar, StokDurumKodlari, ::testing::ValuesIn(kDurumlar),
                         [](const auto& info) { return std::string(info.param.kod); });

TEST(StokDurumKodu, AnyOtherValueHasNoStateAndNoHintExceptTheSalesmansOrderTexts)
{
    FakeStokSorgulari sorgular;
    // Matching is exact and case-sensitive: an empty code, an unknown leading digit, a lowercase
    // code and a code without its digit all stay undefined.
    for (const QString& kod : {QString(), QStringLiteral("6XYZ"), QStringLiteral("1var"), QStringLiteral("VAR")}) {
        EXPECT_EQ(stokDurumu(kod), StokDurumu::Tanimsiz) << kod.toStdString();
        EXPECT_EQ(stokDurumIpucu(kod, 0, QStringLiteral("A"), {false, false, false}, sorgular), QString());
        EXPECT_EQ(stokDurumIpucu(kod, 0, QStringLiteral("A"), {true, false, false}, sorgular), QString());
        // Even with both flags set, a warehouse other than 0 yields nothing and queries nothing.
        EXPECT_EQ(stokDurumIpucu(kod, 2, QStringLiteral("A"), {true, true, false}, sorgular), QString());
    }
    EXPECT_TRUE(sorgular.calls.isEmpty());
    // With the setting on, a salesman sees the order texts whatever the code.
    EXPECT_EQ(stokDurumIpucu(QStringLiteral("6XYZ"), 0, QStringLiteral("A"), {true, true, false}, sorgular),
              sorgular.gelen + u'\r' + sorgular.musteri);
}

TEST(StokDurumKodu, SalesmanHintForAProductWithoutOpenOrdersIsALoneLineBreak)
{
    FakeStokSorgulari sorgular;
    sorgular.gelen.clear();
    sorgular.musteri.clear();
    // Empty answers from both look-ups still get joined, leaving only the separator.
    EXPECT_EQ(stokDurumIpucu(QStringLiteral("3YOL"), 0, QStringLiteral("B-7"), {true, false, false}, sorgular),
              QStringLiteral("\r"));
    // Incoming orders are looked up before customer orders, each with the product's stock code.
    EXPECT_EQ(sorgular.calls, QStringList({QStringLiteral("gelen:B-7"), QStringLiteral("musteri:B-7")}));
}

struct AlimCase {
    const char* kod;
    const char16_t* ipucu;  // {n} marks the other-basket quantity
};

// Digit 1 means bought this year, 2 last year, 3 in the basket and 4 in other baskets with a
// quantity. The double space before "var" and the mixed capitals are expected verbatim.
const AlimCase kAlimlar[] = {
    {"1", u"Bu sene almış"},
    {"2", u"Geçen sene almış"},
    {"3", u"Sepette var"},
    {"4", u"Farklı sepetlerde {n} adet  var"},
    {"12", u"Bu Sene ve geçen sene almış"},
    {"13", u"Bu Sene almış ve sepette var"},
    {"14", u"Bu Sene almış ve farklı sepetlerde {n} adet  var"},
    {"23", u"Geçen Sene almış ve sepette var"},
    {"24", u"Geçen Sene almış ve farklı sepetlerde {n} adet  var"},
    {"34", u"Sepette var ve farklı sepetlerde {n} adet  var"},
    {"123", u"Bu Sene, geçen sene almış ve sepette var"},
    {"124", u"Bu Sene, geçen sene almış ve farklı sepetlerde {n} adet  var"},
    {"134", u"Bu Sene almış, Sepette var ve farklı sepetlerde {n} adet  var"},
    {"234", u"Geçen Sene almış, Sepette var ve farklı sepetlerde {n} adet  var"},
    {"1234", u"Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde {n} adet  var"},
};

class AlimSepetKodlari : public ::testing::TestWithParam<AlimCase> {};

TEST_P(AlimSepetKodlari, HintLooksUpTheOtherBasketQuantityOnlyWhenItShowsIt)
{
    const AlimCase& c = GetParam();
    FakeStokSorgulari sorgular;
    // The fake's other-basket answer, substituted for {n} in the expected text.
    sorgular.diger = QStringLiteral("12");
    const QString kod = QString::fromLatin1(c.kod);
    QString beklenen = QString::fromUtf16(c.ipucu);
    // Only hints that show a quantity may query, so the presence of {n} decides whether one
    // look-up is expected.
    const bool miktarli = beklenen.contains(QStringLiteral("{n}"));
    beklenen.replace(QStringLiteral("{n}"), QStringLiteral("12"));
    EXPECT_TRUE(alimSepetKoduGecerli(kod));
    EXPECT_EQ(alimSepetIpucu(kod, QStringLiteral("F-9"), sorgular), beklenen);
    // Exactly one look-up, keyed by the product code, and none for codes without digit 4.
    EXPECT_EQ(sorgular.calls, miktarli ? QStringList{QStringLiteral("diger:F-9")} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Kodlar, AlimSepetKodlari, ::testing::ValuesIn(kAlimlar),
                         [](const auto& info) { return "k" + std::string(info.param.kod); });

TEST(AlimSepetKodu, OtherCodesHaveNoHintAndTheNoRowQuantityIsZero)
{
    FakeStokSorgulari sorgular;
    // Invalid codes are empty, 0, a descending pair, a digit above 4, or a code containing 5; none
    // of them triggers a look-up.
    for (const QString& kod : {QString(), QStringLiteral("0"), QStringLiteral("21"), QStringLiteral("5"),
                               QStringLiteral("12345")}) {
        EXPECT_FALSE(alimSepetKoduGecerli(kod));
        EXPECT_EQ(alimSepetIpucu(kod, QStringLiteral("A"), sorgular), QString());
    }
    EXPECT_TRUE(sorgular.calls.isEmpty());
    sorgular.diger = QStringLiteral("0");  // what the look-up answers without a row
    // The look-up's "0" is inserted as it stands, not hidden.
    EXPECT_EQ(alimSepetIpucu(QStringLiteral("4"), QStringLiteral("A"), sorgular),
              QStringLiteral("Farklı sepetlerde 0 adet  var"));
}

TEST(IsaretIpuclari, CampaignEquivalentsAndComplementaryTexts)
{
    // Only campaign types 1 and 2 have texts; 0 and 3 give nothing.
    EXPECT_EQ(kampanyaIpucu(0), QString());
    EXPECT_EQ(kampanyaIpucu(1), QStringLiteral("Net Fiyat Kampanyası"));
    EXPECT_EQ(kampanyaIpucu(2), QStringLiteral("Yüzde Kampanyası"));
    EXPECT_EQ(kampanyaIpucu(3), QString());

    // With the setting on, value 1 means in stock and 2 not in stock. With it off, both collapse
    // to the plain text, and 0 gives nothing.
    EXPECT_EQ(muadilIpucu(0, true), QString());
    EXPECT_EQ(muadilIpucu(1, true), QStringLiteral("Muadili var, stokta mevcut"));
    EXPECT_EQ(muadilIpucu(2, true), QStringLiteral("Muadili var, stokta mevcut değil"));
    EXPECT_EQ(muadilIpucu(1, false), QStringLiteral("Muadili var"));
    EXPECT_EQ(muadilIpucu(2, false), QStringLiteral("Muadili var"));

    // Any positive count gives the complementary text; 0 and negative values give none.
    EXPECT_EQ(tamamlayiciIpucu(0), QString());
    EXPECT_EQ(tamamlayiciIpucu(1), QStringLiteral("Tamamlayıcısı var"));
    EXPECT_EQ(tamamlayiciIpucu(3), QStringLiteral("Tamamlayıcısı var"));
    EXPECT_EQ(tamamlayiciIpucu(-1), QString());
}

TEST(IsaretIpuclari, FactoryAndNoteHintsLookUpOnlyWhenMarkedAndTheNoteSwallowsErrors)
{
    FakeStokSorgulari sorgular;
    // The factory mark is accepted as text "1" or int 1. A "0" or null mark returns empty without
    // querying, as the recorded calls show: two supplier look-ups and one note look-up.
    EXPECT_EQ(fabrikaStokIpucu(QStringLiteral("1"), QStringLiteral("A"), sorgular), sorgular.tedarikci);
    EXPECT_EQ(fabrikaStokIpucu(1, QStringLiteral("A"), sorgular), sorgular.tedarikci);
    EXPECT_EQ(fabrikaStokIpucu(QStringLiteral("0"), QStringLiteral("A"), sorgular), QString());
    EXPECT_EQ(fabrikaStokIpucu(QVariant(), QStringLiteral("A"), sorgular), QString());
    EXPECT_EQ(notIpucu(1, QStringLiteral("N-1"), sorgular), sorgular.not_);
    EXPECT_EQ(notIpucu(0, QStringLiteral("N-2"), sorgular), QString());
    EXPECT_EQ(sorgular.calls,
              QStringList({QStringLiteral("tedarikci:A"), QStringLiteral("tedarikci:A"), QStringLiteral("not:N-1")}));

    // With notFails set, the fake's note look-up fails, and notIpucu answers an empty string
    // instead of passing the failure on.
    sorgular.notFails = true;
    EXPECT_EQ(notIpucu(1, QStringLiteral("N-3"), sorgular), QString());
}

struct FiyatCase {
    // Seven discount rates, the net price, the VAT-inclusive net price and the expected hint.
    std::array<double, 7> oranlar;
    double net;
    double kdvNet;
    const char16_t* ipucu;
};

TEST(FiyatIpuclari, ListPriceShowsTheRatesInEffectAndBothNetPrices)
{
    // Zero rates are left out of the "+" chain, rates and prices use a decimal comma, prices get a
    // thousands dot and two decimals, and lines are split by carriage returns with one blank line.
    // All-zero rates leave a bare "%".
    const FiyatCase cases[] = {
        {{10, 5, 2, 0, 0, 0, 0}, 1234.5, 1481.4,
         u"İskonto : %10+5+2\r\rNet Fiyat : 1.234,50 TL\rKDV'li Net Fiyat : 1.481,40 TL"},
        {{10, 5, 2, 3, 1, 1, 1}, 80, 96,
         u"İskonto : %10+5+2+3+1+1+1\r\rNet Fiyat : 80,00 TL\rKDV'li Net Fiyat : 96,00 TL"},
        {{0, 0, 0, 12.5, 0, 0, 2.25}, 0.5, 0.6,
         u"İskonto : %12,5+2,25\r\rNet Fiyat : 0,50 TL\rKDV'li Net Fiyat : 0,60 TL"},
        {{0, 0, 0, 0, 0, 0, 0}, 100, 120, u"İskonto : %\r\rNet Fiyat : 100,00 TL\rKDV'li Net Fiyat : 120,00 TL"},
    };
    for (const FiyatCase& c : cases)
        EXPECT_EQ(listeFiyatIpucu(c.oranlar, c.net, c.kdvNet), QString::fromUtf16(c.ipucu));
}

TEST(FiyatIpuclari, DealersPriceShowsThePreviousColumn)
{
    // The same money format without the currency; a null value gives an empty hint.
    EXPECT_EQ(sizinFiyatIpucu(1481.4), QStringLiteral("1.481,40"));
    EXPECT_EQ(sizinFiyatIpucu(0.0), QStringLiteral("0,00"));
    EXPECT_EQ(sizinFiyatIpucu(QVariant()), QString());
}

}  // namespace
