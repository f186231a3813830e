#pragma once

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QThread>
#include <QVector>

namespace content {

// One picture of a strip as the page procedures answer it. The JPEG is
// decoded by the loader, off the user-interface thread.
struct BannerSatiri {
    int INCKEYNO = 0;
    QByteArray RESIM;
    QString ARAMATEXT;
    QString MARKA;
    QString LINK;
    QString ISLINK;
    QImage resim;  // RESIM decoded; null when it is not a picture
};
using BannerTablosu = QVector<BannerSatiri>;

// The strips' statements, as they are sent.
extern const QStringList kBannerSayimi;   // :KONUM
extern const QString kFooterSayimi;
extern const QString kBannerSayfasi;      // :KONUM, :IPOS
extern const QString kFooterSayfasi;      // :IPOS
inline constexpr int kBannerSayfaBoyu = 10;

// Page calls needed for a count of entries: one up to ten entries, else the
// count divided by ten, rounded down, plus one (20 entries: three calls, the
// last answering nothing).
int bannerSayfaSayisi(int adet);

// Counts the entries shown now and appends them page by page to `hedef`
// (emptied first) on an open connection. konum "L" or "R" reads the
// banners of that position; an empty konum reads the footer. Errors of the
// statements propagate; the rows read until then stay in `hedef`.
void bannerOku(db::Connection& baglanti, const QString& konum, BannerTablosu& hedef);

// The background load of one banner position (fBannerLR "L" or "R"). It
// opens its own connection, fills fmemData and closes the connection again,
// also when a statement fails; the failure text is then in hata. The
// starter connects finished() to its end handler and to deleteLater(): the
// thread frees itself, whether or not the one who started it is still there.
class TBannerThread : public QThread {
    Q_OBJECT
public:
    TBannerThread(db::ConnectionPtr baglanti, QString konum);

    const db::ConnectionPtr fBaglanti;  // unopened; used on this thread only
    const QString fBannerLR;
    BannerTablosu fmemData;
    QString hata;

protected:
    void run() override;
};

// The same for the footer strip: no position.
class TFooterThread : public TBannerThread {
    Q_OBJECT
public:
    explicit TFooterThread(db::ConnectionPtr baglanti);
};

}  // namespace content
