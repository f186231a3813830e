#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

template <typename T>
class QFutureWatcher;

namespace grid {

// Pictures decoded on a worker thread and kept, by key, scaled once to the
// width they are shown at. Asking for a picture that is not ready starts its
// decoding and answers a null image; ready() follows on this object's thread
// when it is done, so a view paints the empty cell now and the picture a
// moment later, and never waits on a large photo. A picture whose bytes do
// not decode is kept as null and not tried again.
class PictureCache : public QObject {
    Q_OBJECT
public:
    // Holds at most `maxPixels` pixels of decoded pictures (about 4 bytes each).
    explicit PictureCache(qint64 maxPixels = 16 * 1024 * 1024, QObject* parent = nullptr);
    ~PictureCache() override;

    // The picture of `key` no wider than `width` (natural size for 0), or a
    // null image while it decodes. The bytes are read only on the first ask.
    QImage picture(const QString& key, const QByteArray& bytes, int width = 0);
    // Whether the key at that width was decoded (also when it did not decode).
    bool isReady(const QString& key, int width = 0) const;
    // Blocks until every decoding started so far has been delivered.
    void waitForAll();

    // The decoding itself: by the bytes' content, not a name; scaled down
    // to `width` keeping the shape (never up); null when undecodable.
    static QImage decode(const QByteArray& bytes, int width);

signals:
    void ready(const QString& key);

private:
    static QString slot(const QString& key, int width) { return key + QLatin1Char('@') + QString::number(width); }

    QCache<QString, QImage> m_done;
    QHash<QString, QFutureWatcher<QImage>*> m_pending;
};

}  // namespace grid
