/*
 * Reads the active banner or footer rows from the database on a worker thread. bannerOku first
 * counts the rows whose dates are current, then fetches them page by page through stored
 * procedures, decoding each picture. TBannerThread::run opens its own connection, calls bannerOku
 * and stores any failure text in hata instead of throwing. A process-wide count of load threads,
 * waited on by a routine run as the application object goes, keeps shutdown from passing loads
 * that are still running.
 */
#include "content/BannerYukleme.h"

#include "platform/db/Query.h"
#include "platform/db/RowSet.h"

#include <QCoreApplication>
#include <QMutex>
#include <QScopeGuard>
#include <QWaitCondition>

#include <exception>

namespace content {

// The rows counted are those already started and ending today or later; the DATEADD/DATEDIFF pair
// cuts the current time to midnight. :KONUM is bound in bannerOku.
const QStringList kBannerSayimi = {
    QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() "),
    QStringLiteral("AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM"),
};
const QString kFooterSayimi = QStringLiteral(
    "SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() "
    "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))");
const QString kBannerSayfasi = QStringLiteral("EXEC ap_GetBannerTr :KONUM,:IPOS");
const QString kFooterSayfasi = QStringLiteral("EXEC ap_GetFooterTr :IPOS");

// Up to one page gives one page; above that, adet / kBannerSayfaBoyu + 1, so exactly twice the
// page size gives three pages.
int bannerSayfaSayisi(int adet)
{
    return adet <= kBannerSayfaBoyu ? 1 : adet / kBannerSayfaBoyu + 1;
}

void bannerOku(db::Connection& baglanti, const QString& konum, BannerTablosu& hedef)
{
    // Emptied first, so after a failure hedef holds only the rows read before it.
    hedef.clear();
    const bool footer = konum.isEmpty();

    db::Query sayim = footer ? db::Query(baglanti, kFooterSayimi) : db::Query(baglanti, kBannerSayimi);
    if (!footer)
        sayim.bindText(QStringLiteral("KONUM"), konum);
    const db::RowSet sayi = sayim.open();
    // An empty count result or a count of zero or less returns with no rows and runs no page
    // queries.
    const int adet = sayi.isEmpty() ? 0 : sayi.value(0, 0).toInt();
    if (adet <= 0)
        return;

    const int sayfalar = bannerSayfaSayisi(adet);
    for (int sayfa = 0; sayfa < sayfalar; ++sayfa) {
        db::Query q(baglanti, footer ? kFooterSayfasi : kBannerSayfasi);
        if (!footer)
            q.bindText(QStringLiteral("KONUM"), konum);
        // IPOS is the page's starting offset, sayfa times the page size.
        q.bindInt(QStringLiteral("IPOS"), sayfa * kBannerSayfaBoyu);
        const db::RowSet rows = q.open();
        for (int r = 0; r < rows.rowCount(); ++r) {
            BannerSatiri s;
            s.INCKEYNO = rows.toInt(r, QStringLiteral("INCKEYNO"));
            s.RESIM = rows.value(r, QStringLiteral("RESIM")).toByteArray();
            s.ARAMATEXT = rows.text(r, QStringLiteral("ARAMATEXT"));
            s.MARKA = rows.text(r, QStringLiteral("MARKA"));
            s.LINK = rows.text(r, QStringLiteral("LINK"));
            s.ISLINK = rows.text(r, QStringLiteral("ISLINK"));
            // A row without picture bytes, or with bytes that do not decode, keeps a null image.
            if (!s.RESIM.isEmpty())
                s.resim.loadFromData(s.RESIM);
            hedef.append(std::move(s));
        }
    }
}

namespace {

// Loads still running when the program ends: the application object waits
// for them as it goes, so that no load decodes pictures while the process
// tears down what it uses.
struct CalisanYuklemeler {
    QMutex kilit;
    QWaitCondition bitti;
    // Threads constructed but not yet through run's end.
    int sayi = 0;
};

CalisanYuklemeler& calisanYuklemeler()
{
    static CalisanYuklemeler c;
    return c;
}

// Blocks until every counted load has left run.
void yuklemelerinBitmesiniBekle()
{
    CalisanYuklemeler& c = calisanYuklemeler();
    QMutexLocker kilit(&c.kilit);
    while (c.sayi > 0)
        c.bitti.wait(&c.kilit);
}

}  // namespace

TBannerThread::TBannerThread(db::ConnectionPtr baglanti, QString konum)
    : fBaglanti(std::move(baglanti))
    , fBannerLR(std::move(konum))
{
    // Registers the wait once, at the first construction; the static initialisation runs once even
    // across threads.
    static const bool bekleniyor = [] {
        qAddPostRoutine(&yuklemelerinBitmesiniBekle);
        return true;
    }();
    (void)bekleniyor;
    CalisanYuklemeler& c = calisanYuklemeler();
    QMutexLocker kilit(&c.kilit);
    ++c.sayi;
}

void TBannerThread::run()
{
    // Counted from construction (the strip starts every load it makes)
    // until this load has handed back everything it used.
    const auto sayildi = qScopeGuard([] {
        CalisanYuklemeler& c = calisanYuklemeler();
        QMutexLocker kilit(&c.kilit);
        --c.sayi;
        c.bitti.wakeAll();
    });
    fmemData.clear();
    // Without a connection the load ends with an empty table and a failure text.
    if (!fBaglanti) {
        hata = QStringLiteral("Bağlantı yok");
        return;
    }
    // The connection is closed whatever happens on the way.
    const auto kapat = qScopeGuard([this] {
        // Errors on closing are swallowed, so hata keeps only the open or read failure.
        try {
            fBaglanti->close();
        } catch (...) {
        }
    });
    try {
        fBaglanti->open();
        bannerOku(*fBaglanti, fBannerLR, fmemData);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        hata = QStringLiteral("Bilinmeyen hata");
    }
}

// An empty konum makes bannerOku use the footer queries.
TFooterThread::TFooterThread(db::ConnectionPtr baglanti)
    : TBannerThread(std::move(baglanti), QString())
{
}

}  // namespace content
