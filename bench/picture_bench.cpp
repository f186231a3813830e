// What a catalogue row's picture costs the thread that asks for it: decoding
// a camera-sized photo whole and scaling it for the 200-px column (what a
// paint did before), decoding it straight at the column's size (what the
// worker does), and asking the cache for one it already holds (what every
// later paint and step does).
// Run: ./build/bench/picture_bench
#include "platform/grid/PictureCache.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QByteArray photo()
{
    static const QByteArray bytes = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter p(&image);
        for (int y = 0; y < 3000; y += 50)
            for (int x = 0; x < 4000; x += 50)
                p.fillRect(x, y, 50, 50, QColor((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
        p.end();
        QByteArray out;
        QBuffer b(&out);
        b.open(QIODevice::WriteOnly);
        image.save(&b, "JPG", 85);
        return out;
    }();
    return bytes;
}

void WholeDecodeThenScale(benchmark::State& state)
{
    const QByteArray bytes = photo();
    for (auto _ : state) {
        QImage image = QImage::fromData(bytes);
        benchmark::DoNotOptimize(image.scaledToWidth(196, Qt::SmoothTransformation));
    }
}

void ScaledDecode(benchmark::State& state)
{
    const QByteArray bytes = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid::PictureCache::decode(bytes, 196));
}

void CacheHit(benchmark::State& state)
{
    const QByteArray bytes = photo();
    grid::PictureCache cache;
    cache.picture(QStringLiteral("P/1"), bytes, 196);
    cache.waitForAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.picture(QStringLiteral("P/1"), bytes, 196));
}

}  // namespace

BENCHMARK(WholeDecodeThenScale)->Unit(benchmark::kMillisecond);
BENCHMARK(ScaledDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheHit)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
