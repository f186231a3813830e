/*
 * Shows a product's stored documents as pictures, one tab each, read from TBLEVRAK by stock code.
 * resimCoz decodes bytes by their content and tells animated GIFs apart. ResimKutusu decodes with
 * resimCoz directly, or, for non-GIF bytes given a cache and a key, leaves the decoding to the
 * shared resimOnbellegi cache and fills in when a matching ready signal arrives. TfrmResim
 * rebuilds its tabs on FormShow and on each Geri or İleri step. A step moves the handed-over
 * grid's current row and takes that row's stok_kodu and stok_adi.
 */
#include "catalogue/TfrmResim.h"

#include "platform/grid/PictureCache.h"

#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/grid/DataGrid.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace catalogue {

namespace {

// KOD is bound to the stock code shown in the header. One tab is made per returned row, in the
// order the rows arrive.
const char* const kResimSorgusu = "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD";

}  // namespace

CozulmusResim resimCoz(const QByteArray& bytes)
{
    CozulmusResim sonuc;
    if (bytes.isEmpty())
        return sonuc;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // format() looks at the content before read() runs, so the GIF check does not depend on the
    // file name.
    const bool gif = reader.format() == "gif";
    sonuc.resim = reader.read();
    if (gif && !sonuc.resim.isNull()) {
        // Frames are counted on a reader of their own.
        QBuffer again;
        again.setData(bytes);
        again.open(QIODevice::ReadOnly);
        QImageReader frames(&again, "gif");
        sonuc.hareketli = frames.imageCount() != 1;
    }
    return sonuc;
}

// ---------------------------------------------------------------- ResimKutusu

grid::PictureCache& resimOnbellegi()
{
    // The cache is created on first use with the application as its parent. If it is ever deleted,
    // the QPointer becomes null and the next call creates a new one.
    static QPointer<grid::PictureCache> onbellek;
    if (!onbellek)
        onbellek = new grid::PictureCache(32 * 1024 * 1024, QCoreApplication::instance());
    return *onbellek;
}

ResimKutusu::ResimKutusu(const QByteArray& bytes, QWidget* parent, grid::PictureCache* cache, const QString& anahtar)
    : QLabel(parent), m_bytes(bytes)
{
    setObjectName(QStringLiteral("imgResim"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::PointingHandCursor);
    if (cache && !anahtar.isEmpty() && !m_bytes.isEmpty()) {
        // Only a GIF may move; anything else is a still picture for the worker.
        QBuffer baslik;
        baslik.setData(m_bytes);
        baslik.open(QIODevice::ReadOnly);
        QImageReader okuyucu(&baslik);
        okuyucu.setDecideFormatFromContent(true);
        if (okuyucu.format() != "gif") {
            // The caller's key gets the bytes' hash in base 36 added after a '#', so different
            // bytes under the same stock code and ordinal use separate entries.
            const QString ad = anahtar + QLatin1Char('#') + QString::number(qHash(m_bytes), 36);
            const auto goster = [this](const QImage& resim) {
                m_bekliyor = false;
                m_bos = resim.isNull();
                if (!m_bos)
                    setPixmap(QPixmap::fromImage(resim));
            };
            const QImage hazir = cache->picture(ad, m_bytes, 0);
            // A non-null image, or a key the cache already reports as ready (for example a failed
            // decode giving a null image), is shown at once. Otherwise the label waits for the
            // cache's ready signal.
            if (!hazir.isNull() || cache->isReady(ad, 0)) {
                goster(hazir);
            } else {
                m_bekliyor = true;
                // The connection lasts as long as this label. m_bekliyor makes only the first
                // matching ready count, and that lookup passes no bytes, only the key.
                connect(cache, &grid::PictureCache::ready, this, [this, cache, ad, goster](const QString& k) {
                    if (k == ad && m_bekliyor)
                        goster(cache->picture(ad, QByteArray(), 0));
                });
            }
            return;
        }
    }
    const CozulmusResim cozulmus = resimCoz(m_bytes);
    if (cozulmus.resim.isNull())
        return;
    m_bos = false;
    if (cozulmus.hareketli) {
        // The movie reads through a QBuffer over m_bytes, which this label owns, so the data
        // outlives the movie's reads.
        m_buffer = new QBuffer(&m_bytes, this);
        m_buffer->open(QIODevice::ReadOnly);
        m_movie = new QMovie(m_buffer, QByteArray(), this);
        setMovie(m_movie);
        m_movie->start();
    } else {
        setPixmap(QPixmap::fromImage(cozulmus.resim));
    }
}

ResimKutusu::~ResimKutusu()
{
    if (m_movie)
        m_movie->stop();
}

void ResimKutusu::gecisYap()
{
    // Toggling scaled contents is what switches between the natural size and the picture stretched
    // over the page.
    setScaledContents(!hasScaledContents());
}

void ResimKutusu::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        gecisYap();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

// ---------------------------------------------------------------- TfrmResim

TfrmResim::TfrmResim(db::Connection& company, QWidget* parent) : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("frmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    resize(973, 644);

    auto* rows = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    m_stokKodu = new QLineEdit(this);
    m_stokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    m_stokKodu->setReadOnly(true);
    m_stokKodu->setFixedWidth(180);
    m_stokAdi = new QPlainTextEdit(this);
    m_stokAdi->setObjectName(QStringLiteral("mmStokAdi"));
    m_stokAdi->setReadOnly(true);
    m_stokAdi->setFixedSize(478, 56);
    // A name that wraps onto the last line would otherwise bring the scroll
    // bar in and out without end.
    m_stokAdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stokAdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->addWidget(m_stokKodu, 0, Qt::AlignTop);
    header->addWidget(m_stokAdi);
    header->addStretch();

    m_geri = new QPushButton(this);
    m_geri->setObjectName(QStringLiteral("btnGeri"));
    m_geri->setToolTip(QStringLiteral("Geri"));
    m_geri->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_geri->setAutoDefault(false);
    m_ileri = new QPushButton(this);
    m_ileri->setObjectName(QStringLiteral("btnIleri"));
    m_ileri->setToolTip(QStringLiteral("İleri"));
    m_ileri->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_ileri->setAutoDefault(false);
    header->addWidget(m_geri, 0, Qt::AlignTop);
    header->addWidget(m_ileri, 0, Qt::AlignTop);
    connect(m_geri, &QPushButton::clicked, this, &TfrmResim::geri);
    connect(m_ileri, &QPushButton::clicked, this, &TfrmResim::ileri);
    rows->addLayout(header);

    m_sayfalar = new QTabWidget(this);
    m_sayfalar->setObjectName(QStringLiteral("pgcResim"));
    rows->addWidget(m_sayfalar, 1);
}

TfrmResim::~TfrmResim() = default;

void TfrmResim::FormShow()
{
    m_stokKodu->setText(sStok);
    m_stokAdi->setPlainText(sIsim);
    // Geri and İleri work only when a grid was handed over in fquery.
    const bool liste = !fquery.isNull();
    m_geri->setEnabled(liste);
    m_ileri->setEnabled(liste);
    sayfalariTemizle();
    resimleriYukle();
}

ResimKutusu* TfrmResim::resim(int sayfa) const
{
    QWidget* page = m_sayfalar->widget(sayfa);
    return page ? page->findChild<ResimKutusu*>() : nullptr;
}

void TfrmResim::mousePressEvent(QMouseEvent* event)
{
    // The background moves the window.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TfrmResim::adim(int yon)
{
    grid::DataGrid* grid = fquery.data();
    if (!grid || !grid->model())
        return;
    QAbstractItemModel* model = grid->model();
    const int n = model->rowCount();
    if (n == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    // Past either end the list stays where it is, and that product is shown again.
    const int satir = current.isValid() ? std::clamp(current.row() + yon, 0, n - 1) : 0;
    int kolon = current.isValid() ? current.column() : 0;
    // The column moves right past hidden columns so the current cell is visible. If every
    // remaining column is hidden, it stops at the last column.
    while (kolon < model->columnCount() - 1 && grid->isColumnHidden(kolon))
        ++kolon;
    grid->setCurrentIndex(model->index(satir, kolon));
    grid->scrollTo(model->index(satir, kolon));
    const grid::GridRow row = grid->currentRow();
    sStok = row.text(QStringLiteral("stok_kodu"));
    sIsim = row.text(QStringLiteral("stok_adi"));
    m_stokKodu->setText(sStok);
    m_stokAdi->setPlainText(sIsim);
    // resimleriYukle queries by the text in m_stokKodu, so that field must hold the new code
    // before the tabs are rebuilt.
    sayfalariTemizle();
    resimleriYukle();
}

void TfrmResim::sayfalariTemizle()
{
    while (m_sayfalar->count() > 0) {
        QWidget* page = m_sayfalar->widget(0);
        // removeTab does not delete the page, so the page is deleted explicitly after it leaves
        // the tab widget.
        m_sayfalar->removeTab(0);
        delete page;
    }
}

void TfrmResim::resimleriYukle()
{
    const db::RowSet rows =
        db::Query(m_company, QLatin1String(kResimSorgusu)).bindText(QStringLiteral("KOD"), m_stokKodu->text()).open();
    for (int i = 0; i < rows.rowCount(); ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tsResim%1").arg(i + 1));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // A document that does not decode leaves its page empty; the others
        // still show.
        layout->addWidget(new ResimKutusu(rows.value(i, QStringLiteral("BILGI")).toByteArray(), page,
                                          &resimOnbellegi(), m_stokKodu->text() + QStringLiteral("/%1").arg(i + 1)));
        m_sayfalar->addTab(page, QStringLiteral("Resim %1").arg(i + 1));
    }
    if (m_sayfalar->count() > 0)
        m_sayfalar->setCurrentIndex(0);
}

void TfrmResim::resimleriBekle()
{
    // This waits on the shared cache, so it also waits for pictures that other windows have
    // queued.
    resimOnbellegi().waitForAll();
}

}  // namespace catalogue
