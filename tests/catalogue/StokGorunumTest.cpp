// Balance colours, the product row style, the icons and the legend strip.
#include "catalogue/DovizPanel.h"
#include "catalogue/StokIkonlari.h"
#include "catalogue/StokLegend.h"
#include "catalogue/StokRenkleri.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>

using namespace catalogue;

namespace {

// Expected cell backgrounds: green when there is stock, blue when the factory has it, red
// otherwise, as the cases below pair them.
const QColor kYesil(121, 255, 121);
const QColor kMavi(9, 154, 233);
const QColor kKirmizi(255, 91, 91);

// One balance-colour case; a nullopt expectation means the style must leave that colour unset, so
// the grid's own colour shows through.
struct BakiyeCase {
    QVariant bakiye;
    int depo;
    QVariant fabrika;
    std::optional<QColor> zemin;
    std::optional<QColor> yazi;
};

TEST(BakiyeRenkleri, GreenWhenInStockBlueFromTheFactoryInTheFirstWarehouseOnlyElseRed)
{
    // A positive balance is green in any warehouse, and a text "12" counts as a number. A zero
    // balance is blue only in warehouse 0 with the factory flag set, as text "1" or int 1.
    // Warehouses 1 and 3, a "0" flag or a negative balance give red with white text. A null or
    // non-numeric balance gives no colours at all.
    const BakiyeCase cases[] = {
        {5.0, 0, QStringLiteral("0"), kYesil, QColor(Qt::black)},
        {0.5, 2, QStringLiteral("1"), kYesil, QColor(Qt::black)},
        {0.0, 0, QStringLiteral("1"), kMavi, QColor(Qt::black)},
        {0.0, 0, 1, kMavi, QColor(Qt::black)},
        {0.0, 1, QStringLiteral("1"), kKirmizi, QColor(Qt::white)},
        {0.0, 3, QStringLiteral("1"), kKirmizi, QColor(Qt::white)},
        {0.0, 0, QStringLiteral("0"), kKirmizi, QColor(Qt::white)},
        {-2.0, 0, QVariant(), kKirmizi, QColor(Qt::white)},
        {QStringLiteral("12"), 1, QVariant(), kYesil, QColor(Qt::black)},
        // unreadable: the cell keeps its normal colours
        {QVariant(), 0, QStringLiteral("1"), std::nullopt, std::nullopt},
        {QStringLiteral("yok"), 1, QVariant(), std::nullopt, std::nullopt},
    };
    // Each case's result is checked on both channels separately, so a wrong foreground still
    // reports when the background matches.
    for (const BakiyeCase& c : cases) {
        const grid::CellStyle s = bakiyeRengi(c.bakiye, c.depo, c.fabrika);
        // The stream text names the balance and warehouse of the failing case, since the loop has
        // no case index of its own.
        EXPECT_EQ(s.background, c.zemin) << c.bakiye.toString().toStdString() << " depo " << c.depo;
        EXPECT_EQ(s.foreground, c.yazi) << c.bakiye.toString().toStdString() << " depo " << c.depo;
    }
}

// One product row as the grid hands it to the style.
grid::CellStyle stilOf(const QVariant& kampanya, const QVariant& renk, const SatirStiliAyarlari& ayarlar,
                       bool alanlarVar = true)
{
    // One row with two columns; the header names only matter when alanlarVar is true and the field
    // map points at them.
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({alanlarVar ? QStringLiteral("KAMPANYA") : QStringLiteral("A"),
                                     alanlarVar ? QStringLiteral("RENK1") : QStringLiteral("B")});
    model.setData(model.index(0, 0), kampanya, Qt::EditRole);
    model.setData(model.index(0, 1), renk, Qt::EditRole);
    // Field names are looked up in lower case; the empty map models a result set that lacks both
    // fields, so the row exposes no known field at all.
    const QHash<QString, int> fields = alanlarVar
        ? QHash<QString, int>{{QStringLiteral("kampanya"), 0}, {QStringLiteral("renk1"), 1}}
        : QHash<QString, int>{};
    // The style sees row 0 through the field map, exactly as a grid row of a real result would.
    return satirStili(grid::GridRow(&model, 0, &fields), ayarlar);
}

TEST(SatirStili, ColourCodeReplacesTheCampaignStyleAndOtherRowsKeepTheGridsColours)
{
    SatirStiliAyarlari a;
    a.kampanyaRengi = QColor(Qt::cyan);
    // Three colour slots for RENK1 values 1 to 3; the middle slot is deliberately empty.
    a.renkler = {QColor(Qt::yellow), std::nullopt, QColor(Qt::green)};

    // KAMPANYA 1 with RENK1 0 takes the campaign style: cyan background and a bold Tahoma font.
    const grid::CellStyle kampanya = stilOf(1, 0, a);
    EXPECT_EQ(kampanya.background, QColor(Qt::cyan));
    ASSERT_TRUE(kampanya.font);
    EXPECT_TRUE(kampanya.font->bold());
    EXPECT_EQ(kampanya.font->family(), QStringLiteral("Tahoma"));
    // Any non-zero campaign value counts, and a null RENK1 behaves like 0.
    EXPECT_EQ(stilOf(2, QVariant(), a).background, QColor(Qt::cyan));

    // KAMPANYA 2 and RENK1 3: row style 3, not bold.
    const grid::CellStyle ucuncu = stilOf(2, 3, a);
    // RENK1 3 selects slot index 2, and a colour code brings no font of its own.
    EXPECT_EQ(ucuncu.background, QColor(Qt::green));
    EXPECT_FALSE(ucuncu.font);
    EXPECT_EQ(stilOf(0, 1, a).background, QColor(Qt::yellow));
    // RENK2 is empty: style 2 has no colour of its own, even over a campaign.
    EXPECT_TRUE(stilOf(1, 2, a).isEmpty());

    // No campaign and code 0, a code past the three slots, all-null values, or a row without the
    // fields all give an empty style.
    EXPECT_TRUE(stilOf(0, 0, a).isEmpty());
    EXPECT_TRUE(stilOf(0, 4, a).isEmpty());
    EXPECT_TRUE(stilOf(QVariant(), QVariant(), a).isEmpty());
    EXPECT_TRUE(stilOf(1, 1, a, false).isEmpty());  // a result without the fields
}

QImage resmi(const QIcon& icon)
{
    // Rendering at 16x16 and converting to ARGB32 gives the pixel helpers one fixed size and a
    // readable alpha channel.
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels more than half opaque (alpha above 128) as painted.
int boyaliNokta(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

// Two icons are told apart when enough of their pixels differ.
bool farkli(const QImage& a, const QImage& b)
{
    // A pixel counts as different when its channel differences sum past 120, since + binds tighter
    // than >. For example, opaque red against opaque black differs by 255 and counts. Twelve such
    // pixels make two icons distinct. Only the 16x16 area is read, which matches what resmi
    // produces.
    int fark = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            fark += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) +
                        std::abs(p.alpha() - q.alpha()) > 120;
        }
    return fark >= 12;
}

// Every icon must be non-null, 16x16 and have more than 50 painted pixels. Each unordered pair is
// then compared once, since j starts after i.
void hepsiFarkli(const std::vector<std::pair<QString, QIcon>>& ikonlar)
{
    for (const auto& [ad, icon] : ikonlar) {
        ASSERT_FALSE(icon.isNull()) << ad.toStdString();
        const QImage image = resmi(icon);
        EXPECT_EQ(image.size(), QSize(16, 16));
        EXPECT_GT(boyaliNokta(image), 50) << ad.toStdString() << " is too faint to read";
    }
    for (size_t i = 0; i < ikonlar.size(); ++i)
        for (size_t j = i + 1; j < ikonlar.size(); ++j)
            EXPECT_TRUE(farkli(resmi(ikonlar[i].second), resmi(ikonlar[j].second)))
                << ikonlar[i].first.toStdString() << " looks like " << ikonlar[j].first.toStdString();
}

TEST(Ikonlar, EveryStateAndMarkHasItsOwnReadableIcon)
{
    std::vector<std::pair<QString, QIcon>> ikonlar;
    // The eight stock-state codes, the same ones the hint table in the hint tests uses.
    for (const char* kod : {"1VAR", "2KRT", "3YOL", "4SU", "5YOK", "3ARA", "3MAL", "3TOP"})
        ikonlar.emplace_back(QString::fromLatin1(kod), stokDurumIkonu(QString::fromLatin1(kod)));
    ikonlar.emplace_back(QStringLiteral("kampanya 1"), kampanyaIkonu(1));
    ikonlar.emplace_back(QStringLiteral("kampanya 2"), kampanyaIkonu(2));
    ikonlar.emplace_back(QStringLiteral("muadil 1"), muadilIkonu(1, true));
    ikonlar.emplace_back(QStringLiteral("muadil 2"), muadilIkonu(2, true));
    ikonlar.emplace_back(QStringLiteral("muadil"), muadilIkonu(1, false));
    ikonlar.emplace_back(QStringLiteral("tamamlayici"), tamamlayiciIkonu());
    ikonlar.emplace_back(QStringLiteral("not"), notIkonu());
    ikonlar.emplace_back(QStringLiteral("resim"), resimIkonu());
    hepsiFarkli(ikonlar);

    // An unknown state code, an empty code, campaign 0 and equivalence 0 give null icons. The
    // factory icon is only required to exist and is not part of the distinctness check.
    EXPECT_TRUE(stokDurumIkonu(QStringLiteral("6ABC")).isNull());
    EXPECT_TRUE(stokDurumIkonu(QString()).isNull());
    EXPECT_TRUE(kampanyaIkonu(0).isNull());
    EXPECT_TRUE(muadilIkonu(0, true).isNull());
    EXPECT_FALSE(fabrikaIkonu().isNull());
    // With MuadilVarYok off both values share one icon.
    EXPECT_EQ(resmi(muadilIkonu(1, false)), resmi(muadilIkonu(2, false)));
}

TEST(Ikonlar, FifteenPurchaseCodesEachWithItsOwnIcon)
{
    std::vector<std::pair<QString, QIcon>> ikonlar;
    // Every non-empty subset of the digits 1 to 4 written in ascending order; "21", the same
    // digits descending, is not a valid code.
    for (const char* kod : {"1", "2", "3", "4", "12", "13", "14", "23", "24", "34", "123", "124", "134", "234", "1234"})
        ikonlar.emplace_back(QString::fromLatin1(kod), alimSepetIkonu(QString::fromLatin1(kod)));
    hepsiFarkli(ikonlar);
    EXPECT_TRUE(alimSepetIkonu(QStringLiteral("21")).isNull());
    EXPECT_TRUE(alimSepetIkonu(QString()).isNull());
}

// Only widgets placed directly in the legend's layout are seen, in layout order. Non-widget items
// give a null widget and are skipped, like hidden entries.
QStringList gorunenGirisler(StokLegend& legend)
{
    QStringList names;
    auto* layout = legend.layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        if (w && !w->isHidden())
            names << w->objectName();
    }
    return names;
}

TEST(Legend, EntriesInOrderWithTheEquivalenceEntriesFollowingTheSetting)
{
    StokLegend legend;
    // With both settings on, the stock-split equivalence entries and the exchange panel are shown.
    // With both off, a single lgdMuadil at the end replaces the two entries and pnlDoviz is
    // hidden.
    legend.setDovizGorunur(true);
    legend.setMuadilVarYok(true);
    EXPECT_EQ(gorunenGirisler(legend),
              QStringList({"lgdTamamlayici", "lgdTedarik", "lgdKritik", "lgdYok", "lgdVar", "lgdSiparisIle",
                           "lgdMuadilYok", "pnlKampanyali", "pnlDoviz", "lgdArayiniz", "lgdMuadilVar"}));
    legend.setMuadilVarYok(false);
    legend.setDovizGorunur(false);
    EXPECT_EQ(gorunenGirisler(legend),
              QStringList({"lgdTamamlayici", "lgdTedarik", "lgdKritik", "lgdYok", "lgdVar", "lgdSiparisIle",
                           "pnlKampanyali", "lgdArayiniz", "lgdMuadil"}));

    // Each entry's caption is a child QLabel named after the entry with "Caption" appended.
    auto caption = [&](const char* name) {
        return legend.findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("Caption"))->text();
    };
    EXPECT_EQ(caption("lgdTamamlayici"), QStringLiteral("Tamamlayıcısı var"));
    EXPECT_EQ(caption("lgdTedarik"), QStringLiteral("Tedarik Sürecinde"));
    EXPECT_EQ(caption("lgdKritik"), QStringLiteral("Kritik Miktar"));
    EXPECT_EQ(caption("lgdSiparisIle"), QStringLiteral("Sipariş İle"));
    EXPECT_EQ(caption("lgdArayiniz"), QStringLiteral("Arayınız.."));
    // The stock-split entry shares the plain caption; only its tooltip tells in-stock from
    // out-of-stock.
    EXPECT_EQ(caption("lgdMuadilYok"), QStringLiteral("Muadili var"));
    EXPECT_EQ(legend.findChild<QWidget*>(QStringLiteral("lgdMuadilYok"))->toolTip(),
              QStringLiteral("Muadili var Stokta mevcut değil"));
    EXPECT_EQ(legend.findChild<QWidget*>(QStringLiteral("lgdMuadilVar"))->toolTip(),
              QStringLiteral("Muadili var Stokta mevcut"));
    EXPECT_EQ(legend.findChild<QWidget*>(QStringLiteral("lgdMuadil"))->toolTip(), QStringLiteral("Muadili var"));

    legend.setKampanyaRengi(QColor(Qt::cyan));
    auto* kampanya = legend.findChild<QLabel*>(QStringLiteral("pnlKampanyali"));
    EXPECT_EQ(kampanya->text(), QStringLiteral("Kampanyalı ürünler"));
    // The campaign colour must fill the label's background; pixel (2,2) sits inside the label near
    // its corner, away from the text.
    EXPECT_EQ(kampanya->grab().toImage().pixelColor(2, 2), QColor(Qt::cyan));
}

}  // namespace
