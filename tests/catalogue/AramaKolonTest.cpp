/*
 * Tests the search grid's column table and its visibility rules: the 48 columns and their grid
 * fields, how profile flags and the warehouse and points settings decide what kolonGorunur shows,
 * which columns never show, and that the profile query binds its code. profil() builds a profile
 * with every flag set, optionally overriding one. gorunenler() collects the numbers of the columns
 * that come out visible.
 */
#include "catalogue/AramaKolonlari.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace catalogue;

namespace {

// Every flag on, one changed.
KolonProfili profil(const QString& flag = QString(), const QVariant& value = {})
{
    // Every profile column is set to 1, except names starting with "kl_baslik", which get a text.
    // The flag under test then overwrites its own entry.
    QHash<QString, QVariant> values;
    for (const QString& name : KolonProfili::kolonlar())
        values.insert(name, name.startsWith(QLatin1String("kl_baslik")) ? QVariant(QStringLiteral("FİYAT")) : QVariant(1));
    if (!flag.isEmpty())
        values.insert(flag, value);
    return KolonProfili(values);
}

QSet<int> gorunenler(const KolonProfili& p, const KolonAyarlari& a)
{
    QSet<int> shown;
    for (const AramaKolonu& k : aramaKolonlari())
        if (kolonGorunur(k, p, a))
            shown.insert(k.no);
    return shown;
}

TEST(AramaKolonlari, FortyEightColumnsInOrder)
{
    const auto cols = aramaKolonlari();
    ASSERT_EQ(cols.size(), 48u);
    for (size_t i = 0; i < cols.size(); ++i)
        EXPECT_EQ(cols[i].no, int(i + 1));
    const auto fields = aramaGridKolonlari(nullptr, nullptr, false);
    ASSERT_EQ(fields.size(), 48u);
    EXPECT_EQ(fields[0].field, QStringLiteral("IMG"));
    EXPECT_EQ(fields[0].width, 42);
    const auto katalog = aramaGridKolonlari(nullptr, nullptr, true);
    EXPECT_EQ(katalog[0].field, QStringLiteral("STOK_IMG"));
    EXPECT_EQ(katalog[0].width, 200);
    // Costs carry the currency, rates no decimals.
    EXPECT_EQ(fields[42].displayFormat, QStringLiteral(",0.00 TL;-,0.00 TL"));
    EXPECT_EQ(fields[35].displayFormat, QStringLiteral(",0.;-,0."));
    EXPECT_EQ(fields[31].displayFormat, QStringLiteral(",0.00;-,0.00"));
}

TEST(AramaKolonProfili, MissingRowShowsOnlyTheUngovernedColumns)
{
    // A default profile has no row, so every profile-governed column is hidden.
    const KolonProfili none;
    EXPECT_FALSE(none.satirVar());
    EXPECT_EQ(gorunenler(none, {3, false, false}), QSet<int>({10}));
    // The points columns follow the settings, not the profile.
    EXPECT_EQ(gorunenler(none, {3, true, true}), QSet<int>({10, 34, 35}));
}

TEST(AramaKolonProfili, ShownExactlyWhenTheFlagIsNeitherZeroNorTwo)
{
    const KolonAyarlari ayar{3, false, false};
    const AramaKolonu& liste = *aramaKolonu(QStringLiteral("LISTE_FIAT"));
    // Worked cases: 1, 3 and the string "1" show the column, while 0, 2, the empty string and a
    // null value hide it.
    const std::pair<QVariant, bool> cases[] = {
        {1, true}, {0, false}, {2, false}, {3, true}, {QStringLiteral("1"), true},
        {QStringLiteral(""), false}, {QVariant(), false},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(kolonGorunur(liste, profil(QStringLiteral("kl_liste_fiyati"), value), ayar), shown)
            << value.toString().toStdString();

    // One flag can govern several columns: both warehouse-state columns go.
    const QSet<int> withheld = gorunenler(profil(QStringLiteral("kl_stok_durumu"), 2), ayar);
    for (int no : {18, 19, 20})
        EXPECT_FALSE(withheld.contains(no)) << no;
    EXPECT_TRUE(withheld.contains(25));
}

TEST(AramaKolonProfili, WarehouseCountDecidesStateAndBalanceColumns)
{
    struct Case {
        int stokDurum;
        QSet<int> states;
        QSet<int> balances;
    };
    // With warehouse count n, the state columns shown are 18 up to 17 + n and the balance columns
    // 25 up to 24 + n. At n = 3 that is 18 to 20 and 25 to 27, while 21 and 28 stay hidden.
    for (const Case& c : {Case{1, {18}, {25}}, Case{2, {18, 19}, {25, 26}}, Case{3, {18, 19, 20}, {25, 26, 27}}}) {
        const QSet<int> shown = gorunenler(profil(), {c.stokDurum, false, false});
        QSet<int> states, balances;
        for (int no : {18, 19, 20, 21})
            if (shown.contains(no))
                states.insert(no);
        for (int no : {25, 26, 27, 28})
            if (shown.contains(no))
                balances.insert(no);
        EXPECT_EQ(states, c.states) << c.stokDurum;
        EXPECT_EQ(balances, c.balances) << c.stokDurum;
    }
}

TEST(AramaKolonProfili, ColumnsNeverShownHere)
{
    const QSet<int> shown = gorunenler(profil(), {3, true, true});
    for (int no : {7, 8, 9, 14, 21, 23, 24, 28, 48})
        EXPECT_FALSE(shown.contains(no)) << no;
    // With every flag on and both points settings on, 39 columns show: the 48 minus the nine
    // listed.
    EXPECT_EQ(shown.size(), 48 - 9);
}

TEST(AramaKolonProfili, TheCodeIsBoundNotWritten)
{
    for (bool plasiyer : {false, true}) {
        // Both variants must end in the :KOD placeholder and contain no quote character, so the
        // code reaches the query only as a bound value.
        const QString sql = KolonProfili::komut(plasiyer);
        EXPECT_TRUE(sql.endsWith(plasiyer ? QStringLiteral("where plasiyer_giris_kodu=:KOD")
                                          : QStringLiteral("where cari_kod=:KOD")))
            << sql.toStdString();
        EXPECT_FALSE(sql.contains(QLatin1Char('\'')));
    }
}

}  // namespace
