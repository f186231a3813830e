#include "platform/grid/DataGrid.h"
#include "platform/grid/PictureCache.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

QByteArray photo(int w, int h, const char* format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(PictureCache, DecodesOnAWorkerOnceScaledToTheWidthAndRemembersFailures)
{
    grid::PictureCache cache;
    QSignalSpy ready(&cache, &grid::PictureCache::ready);
    const QByteArray big = photo(1600, 1200, "JPG");

    // Not ready at first: the caller paints nothing and is told later.
    EXPECT_TRUE(cache.picture("A/1", big, 196).isNull());
    EXPECT_TRUE(cache.picture("A/1", big, 196).isNull());  // asked twice, decoded once
    EXPECT_TRUE(cache.picture("B/1", QByteArray("not a picture"), 196).isNull());
    cache.waitForAll();
    EXPECT_EQ(ready.count(), 2);

    const QImage a = cache.picture("A/1", QByteArray(), 196);  // the bytes are not needed again
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.width(), 196);
    EXPECT_EQ(a.height(), 147);
    // Small pictures keep their size; the natural size is a key of its own.
    EXPECT_TRUE(cache.picture("C/1", photo(40, 30, "PNG"), 196).isNull());
    EXPECT_TRUE(cache.picture("A/1", big, 0).isNull());
    cache.waitForAll();
    EXPECT_EQ(cache.picture("C/1", {}, 196).size(), QSize(40, 30));
    EXPECT_EQ(cache.picture("A/1", {}, 0).size(), QSize(1600, 1200));

    // Undecodable bytes are kept as done and empty, not tried again.
    EXPECT_TRUE(cache.isReady("B/1", 196));
    EXPECT_TRUE(cache.picture("B/1", QByteArray("not a picture"), 196).isNull());
    EXPECT_EQ(ready.count(), 4);
}

TEST(PictureCache, APictureColumnWithKeysPaintsEmptyFirstThenThePicture)
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"KOD", "STOK_IMG"});
    model.setData(model.index(0, 0), "P1");
    model.setData(model.index(0, 1), photo(800, 400, "PNG"));
    grid::DataGrid grid;
    grid::GridColumn kod = grid::textColumn("KOD", "Kod", 60);
    grid::GridColumn resim;
    resim.field = "STOK_IMG";
    resim.kind = grid::CellKind::Picture;
    resim.width = 200;
    resim.pictureKey = [](const grid::GridRow& r) { return r.text("KOD") + "/1"; };
    grid.setSourceModel(&model);
    grid.setColumns({kod, resim});
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    // The first paint starts the decoding and leaves the row at its default height.
    QSignalSpy ready(grid.pictureCache(), &grid::PictureCache::ready);
    grid.fitVisibleRows();
    EXPECT_EQ(grid.rowHeight(0), grid.defaultRowHeight());
    grid.pictureCache()->waitForAll();
    ASSERT_EQ(ready.count(), 1);
    EXPECT_TRUE(ready.at(0).at(0).toString().startsWith("P1/1#"));
    // Once there, the row grows to the scaled picture (196 × 98 and the margins).
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.rowHeight(0) > grid.defaultRowHeight(); }));
    EXPECT_EQ(grid.rowHeight(0), 98 + 4 + 4);
}

}  // namespace
