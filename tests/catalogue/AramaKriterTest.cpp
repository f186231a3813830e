/*
 * Tests the search-criteria helpers and the search history. kriterVar decides whether anything is
 * set, aramaIstegi maps criteria onto the procedure's parameters, and aramaKomutu builds its EXEC
 * text. bulunamadiMesaji and kisitAciklamasi build the user-facing texts. AramaGecmisi keeps slots
 * 0 to 20 and walks back through them with geri after imleciSifirla.
 */
#include "catalogue/AramaGecmisi.h"
#include "catalogue/AramaKriterleri.h"

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// Builds criteria in which only the quick-search text is set.
AramaKriterleri hizli(const QString& text)
{
    AramaKriterleri k;
    k.hizliArama = text;
    return k;
}

// ---------------------------------------------------------------- criteria check

TEST(AramaKriterCheck, NeedsAtLeastOneCriterion)
{
    EXPECT_FALSE(kriterVar(AramaKriterleri()));

    // Each of these alone is enough.
    const std::vector<std::pair<const char*, std::function<void(AramaKriterleri&)>>> cases = {
        {"quick text", [](AramaKriterleri& k) { k.hizliArama = QStringLiteral("FREN"); }},
        {"main group text", [](AramaKriterleri& k) { k.anaMetin = QStringLiteral("FREN SİSTEMİ"); }},
        {"sub-group 1 text", [](AramaKriterleri& k) { k.alt1Metin = QStringLiteral("BALATA"); }},
        {"sub-group 2 text", [](AramaKriterleri& k) { k.alt2Metin = QStringLiteral("BİNEK"); }},
        {"brand", [](AramaKriterleri& k) { k.marka = QStringLiteral("BOSCO"); }},
        {"vehicle model", [](AramaKriterleri& k) { k.aracModel = QStringLiteral("CORSA"); }},
        {"vehicle make", [](AramaKriterleri& k) { k.aracMarka = QStringLiteral("OPEL"); }},
        {"group code", [](AramaKriterleri& k) { k.grupKodu = QStringLiteral("E"); }},
        {"original code", [](AramaKriterleri& k) { k.orjinalKodu = QStringLiteral("1234"); }},
        {"equivalence id", [](AramaKriterleri& k) { k.muadil = QStringLiteral("17"); }},
        {"complementary list", [](AramaKriterleri& k) { k.tamamlayici = QStringLiteral(" ('A')"); }},
        {"blank stock state", [](AramaKriterleri& k) { k.durum = {0, QStringLiteral(" "), QString()}; }},
        {"campaign", [](AramaKriterleri& k) { k.kampanya = true; }},
        {"new", [](AramaKriterleri& k) { k.yeni = true; }},
        {"Dip", [](AramaKriterleri& k) { k.ldYedek = true; }},
    };
    for (const auto& [what, set] : cases) {
        AramaKriterleri k;
        set(k);
        EXPECT_TRUE(kriterVar(k)) << what;
    }

    // The blank main group shows no text and selects nothing to search by.
    AramaKriterleri blankGroup;
    // Index 0, code " " and an empty text on the main group give neither text nor selection, so
    // kriterVar stays false.
    blankGroup.ana = {0, QStringLiteral(" "), QString()};
    EXPECT_FALSE(kriterVar(blankGroup));
}

// ---------------------------------------------------------------- request

TEST(AramaIstegi, ListValuesAndTheDeploymentMapping)
{
    AramaKriterleri k = hizli(QStringLiteral("FREN"));
    // A blank main group maps to an empty ANAGRUP, while a chosen one with code "03" becomes the
    // prefix pattern "03%".
    k.ana = {0, QStringLiteral(" "), QString()};
    EXPECT_EQ(aramaIstegi(k, kListeProseduru, QStringLiteral("120"), false).ANAGRUP, QString());
    k.ana = {3, QStringLiteral("03"), QStringLiteral("FREN SİSTEMİ")};
    EXPECT_EQ(aramaIstegi(k, kListeProseduru, QStringLiteral("120"), false).ANAGRUP, QStringLiteral("03%"));

    // Sub-group codes pass through unchanged, with no % suffix, and alt2's code is used even
    // though its index is 0.
    k.alt1 = {1, QStringLiteral("0301"), QStringLiteral("BALATA")};
    k.alt2 = {0, QStringLiteral("B"), QStringLiteral("BİNEK")};
    AramaIstegi r = aramaIstegi(k, kListeProseduru, QStringLiteral("120"), false);
    EXPECT_EQ(r.ALTGRUP1, QStringLiteral("0301"));
    EXPECT_EQ(r.ALTGRUP2, QStringLiteral("B"));

    // "Dip" and the opportunity flag take over the two sub-group slots.
    k.ldYedek = true;
    k.grupKodu = QStringLiteral("E");
    r = aramaIstegi(k, kListeProseduru, QStringLiteral("120"), true);
    EXPECT_EQ(r.ALTGRUP1, QStringLiteral("E"));
    EXPECT_EQ(r.ALTGRUP2, QStringLiteral("E"));
    EXPECT_TRUE(r.ISPLASIYER);

    // The expected text names fourteen placeholders in a fixed order, from METIN to ISPLASIYER.
    EXPECT_EQ(aramaKomutu(kKatalogProseduru),
              QStringLiteral("EXEC ap_ListeNew :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                             ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
}

// ---------------------------------------------------------------- not-found message

struct MesajCase {
    // One table row holds brand, campaign flag, new flag, quick text and the exact message
    // expected.
    const char* marka;
    bool kampanya;
    bool yeni;
    const char* metin;
    const char* mesaj;
};

class BulunamadiMesaji : public ::testing::TestWithParam<MesajCase> {};

TEST_P(BulunamadiMesaji, JoinsTheFragmentsAsTheyStand)
{
    const MesajCase& c = GetParam();
    AramaKriterleri k = hizli(QString::fromUtf8(c.metin));
    k.marka = QString::fromUtf8(c.marka);
    k.kampanya = c.kampanya;
    k.yeni = c.yeni;
    EXPECT_EQ(bulunamadiMesaji(k), QString::fromUtf8(c.mesaj));
}

// The expected texts keep their double spaces and the trailing ".. " byte for byte. With brand,
// campaign, new and text all unset, the message is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, BulunamadiMesaji,
    ::testing::Values(
        MesajCase{"BOSCO", true, false, "FREN", "BOSCO Markalı  Kampanyalı  FREN aramalı  ürün bulunamadı.. "},
        MesajCase{"", false, false, "FREN", " FREN aramalı  ürün bulunamadı.. "},
        MesajCase{"", false, true, "", " Yeni  ürün bulunamadı.. "},
        MesajCase{"BOSCO", false, false, "", "BOSCO Markalı  ürün bulunamadı.. "},
        // A search by other criteria alone says nothing.
        MesajCase{"", false, false, "", ""}));

TEST(BulunamadiMesaji, OtherCriteriaAloneGiveNoMessage)
{
    // Main-group text, "Dip" and an equivalence id are set, yet the message stays empty, so these
    // criteria add no fragment.
    AramaKriterleri k;
    k.ana = {2, QStringLiteral("02"), QStringLiteral("FİLTRE")};
    k.anaMetin = k.ana.aciklama;
    k.ldYedek = true;
    k.muadil = QStringLiteral("5");
    EXPECT_EQ(bulunamadiMesaji(k), QString());
}

// ---------------------------------------------------------------- criteria description

TEST(KisitAciklamasi, EveryCriterionInItsPlace)
{
    AramaKriterleri k = hizli(QStringLiteral("FREN"));
    k.aracMarka = QStringLiteral("OPEL");
    k.aracModel = QStringLiteral("CORSA");
    k.durum = {1, QStringLiteral("S1"), QStringLiteral("Var")};
    k.marka = QStringLiteral("BOSCO");
    k.ana = {3, QStringLiteral("03"), QStringLiteral("FREN SİSTEMİ")};
    k.alt1 = {0, QStringLiteral("0301"), QStringLiteral("BALATA")};
    k.alt2 = {2, QStringLiteral("B"), QStringLiteral("BİNEK")};
    k.kampanya = true;
    k.yeni = true;
    k.muadil = QStringLiteral("17");
    k.orjinalKodu = QStringLiteral("1K0698151");
    k.grupKodu = QStringLiteral("E");
    // Each part is "[label]->{value} " with a trailing space. Flags show as x, and groups show
    // their text rather than their code. alt1 at index 0 is still described, because its code is
    // not blank.
    EXPECT_EQ(kisitAciklamasi(k),
              QStringLiteral("[Hızlı Arama]->{FREN} [Araç Marka]->{OPEL} [Araç Model]->{CORSA} "
                             "[Stok Durumu]->{Var} [Tedarikçi]->{BOSCO} [Ana Ürün Grubu]->{FREN SİSTEMİ} "
                             "[Alt Ürün Grubu 1]->{BALATA} [Alt Ürün Grubu 2]->{BİNEK} [Kampanya]->{x} "
                             "[Yeni]->{x} [Muadil]->{17} [Orjinal Kodu]->{1K0698151} [Grup Kodu]->{E} "));
}

TEST(KisitAciklamasi, LeavesOutWhatIsNotSet)
{
    EXPECT_EQ(kisitAciklamasi(hizli(QStringLiteral("FREN"))), QStringLiteral("[Hızlı Arama]->{FREN} "));

    // The blank stock state and the blank main group select but describe nothing.
    AramaKriterleri k;
    // Blank stock state and blank main group, as above, add nothing, so only the group code is
    // described.
    k.durum = {0, QStringLiteral(" "), QString()};
    k.ana = {0, QStringLiteral(" "), QString()};
    k.grupKodu = QStringLiteral("E");
    EXPECT_EQ(kisitAciklamasi(k), QStringLiteral("[Grup Kodu]->{E} "));
    // Empty criteria give an empty string, with no trailing space.
    EXPECT_EQ(kisitAciklamasi(AramaKriterleri()), QString());
}

// ---------------------------------------------------------------- history

AramaGecmisKaydi kayit(const QString& text)
{
    AramaGecmisKaydi k;
    k.hizliArama = text;
    return k;
}

TEST(AramaGecmisi, TheButtonWalksBackAndWrapsPastSlotZero)
{
    // The history has slots 0 to 20, and each ekle puts the newest entry into slot 20.
    AramaGecmisi g;
    g.ekle(kayit(QStringLiteral("FREN")));
    g.imleciSifirla();  // as the search does

    // From the reset cursor the first geri lands on slot 20, and each later press moves down one
    // slot.
    EXPECT_EQ(g.geri().hizliArama, QStringLiteral("FREN"));  // slot 20 first
    EXPECT_EQ(g.imlec(), 20);
    for (int press = 2; press <= 20; ++press)
        EXPECT_EQ(g.geri(), AramaGecmisKaydi()) << press;  // never filled: empty
    EXPECT_EQ(g.imlec(), 1);
    // Press 21 returns slot 0 and leaves the cursor at 0. Press 22 then wraps to slot 20, behaving
    // like the first press after a reset.
    EXPECT_EQ(g.geri(), AramaGecmisKaydi());  // 21st press
    EXPECT_EQ(g.imlec(), 0);
    EXPECT_EQ(g.geri().hizliArama, QStringLiteral("FREN"));  // 22nd: slot 20 again
    EXPECT_EQ(g.imlec(), 20);
}

TEST(AramaGecmisi, NewestLastOldestDropsOut)
{
    AramaGecmisi g;
    // After 23 additions into 21 slots, the first two (0 and 1) have dropped out: slot 0 holds "2"
    // and slot 20 holds "22".
    for (int i = 0; i < 23; ++i)
        g.ekle(kayit(QString::number(i)));
    // 23 searches in 21 slots: 0 and 1 are gone, 2 is the oldest.
    EXPECT_EQ(g.slot(20).hizliArama, QStringLiteral("22"));
    EXPECT_EQ(g.slot(0).hizliArama, QStringLiteral("2"));
    g.imleciSifirla();
    EXPECT_EQ(g.geri().hizliArama, QStringLiteral("22"));
    EXPECT_EQ(g.geri().hizliArama, QStringLiteral("21"));
    // A new search starts again from the newest.
    g.ekle(kayit(QStringLiteral("23")));
    g.imleciSifirla();
    EXPECT_EQ(g.geri().hizliArama, QStringLiteral("23"));
}

}  // namespace
