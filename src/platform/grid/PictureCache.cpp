/*
 * Decodes picture bytes on a worker thread with QtConcurrent and keeps the results in a QCache,
 * costed by pixel count and keyed by picture key plus width. picture() answers from the cache, or
 * starts one decoding per key and width and returns a null image. The watcher's finished handler
 * moves the result into the cache and emits ready().
 */
#include "platform/grid/PictureCache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace grid {

PictureCache::PictureCache(qint64 maxPixels, QObject* parent) : QObject(parent)
{
    m_done.setMaxCost(maxPixels);
}

PictureCache::~PictureCache()
{
    // Disconnecting first keeps a finishing watcher from running the handler on a cache being
    // destroyed. Waiting lets each watcher be deleted only after its decoding has ended.
    for (QFutureWatcher<QImage>* w : std::as_const(m_pending)) {
        w->disconnect(this);
        w->waitForFinished();
        delete w;
    }
}

QImage PictureCache::decode(const QByteArray& bytes, int width)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize natural = reader.size();
    // Large photos are decoded straight at the size shown where the format
    // allows it (JPEG scales while decoding).
    if (width > 0 && natural.isValid() && natural.width() > width)
        reader.setScaledSize(natural.scaled(width, natural.height() * width / natural.width() + 1, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Formats that ignore the scaled size still arrive at full size and are scaled here.
    if (width > 0 && image.width() > width)
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
    return image;
}

QImage PictureCache::picture(const QString& key, const QByteArray& bytes, int width)
{
    const QString k = slot(key, width);
    if (QImage* done = m_done.object(k))
        return *done;
    if (m_pending.contains(k) || bytes.isEmpty())
        return {};
    auto* watcher = new QFutureWatcher<QImage>(this);
    m_pending.insert(k, watcher);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, k, key] {
        const QImage image = watcher->result();
        m_pending.remove(k);
        watcher->deleteLater();
        // A failed decoding is stored as a null image with cost 1, so its key counts as ready and
        // is not decoded again.
        m_done.insert(k, new QImage(image), std::max<qint64>(1, qint64(image.width()) * image.height()));
        emit ready(key);
    });
    watcher->setFuture(QtConcurrent::run([bytes, width] { return decode(bytes, width); }));
    return {};
}

bool PictureCache::isReady(const QString& key, int width) const
{
    return m_done.contains(slot(key, width));
}

void PictureCache::waitForAll()
{
    while (!m_pending.isEmpty()) {
        QFutureWatcher<QImage>* w = *m_pending.begin();
        w->waitForFinished();
        // The finished signal comes through the event loop.
        QCoreApplication::sendPostedEvents(w);
        QCoreApplication::processEvents();
    }
}

}  // namespace grid
