/*
 * Builds and drives the rotating picture strips: two banners beside the search panel and a footer
 * along the bottom of the main window. Each BannerSeridi keeps its rows, its current row and a
 * tick counter, and its timer's timeout calls tick, which either starts a load on a TBannerThread
 * or moves on and reloads once the settings' repeat count is reached. The thread's finished signal
 * hands the rows back on the user-interface thread. BannerEkrani places the widgets, gives each
 * strip its settings field, error display and connection source, and routes double clicks, arrow
 * clicks, resizes and the footer action to the strips.
 */
#include "content/BannerEkrani.h"

#include "catalogue/AramaSayfasi.h"
#include "data/DataListeModul.h"
#include "platform/web/Tarayici.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QTimer>

#include <stdexcept>

namespace content {

namespace {

// One banner picture; the banner panel holds two of these side by side.
constexpr int kBannerGenislik = 345;
constexpr int kBannerYukseklik = 152;
constexpr int kFooterYukseklik = 54;
constexpr int kOkBoyu = 30;
// The arrows move to the right edge once their strip is this wide.
constexpr int kBannerOkEsigi = 250;
// Footer arrows are placed only once the footer picture is at least this wide.
constexpr int kFooterOkEsigi = 900;
// A link is handed to the system with at most this many characters.
constexpr int kLinkUzunlugu = 299;
// Strips with this few entries reload only every thousand ticks.
constexpr int kAzKayit = 4;
constexpr int kAzKayitTekrari = 1000;

// A 30 by 30 transparent picture: a translucent dark circle with a white triangle pointing right
// when ileri is set, left otherwise.
QPixmap okResmi(bool ileri)
{
    QPixmap p(kOkBoyu, kOkBoyu);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 0, 0, 110));
    g.drawEllipse(QRectF(4, 4, 22, 22));
    QPainterPath uc;
    if (ileri) {
        uc.moveTo(12, 9);
        uc.lineTo(20, 15);
        uc.lineTo(12, 21);
    } else {
        uc.moveTo(18, 9);
        uc.lineTo(10, 15);
        uc.lineTo(18, 21);
    }
    uc.closeSubpath();
    g.setBrush(Qt::white);
    g.drawPath(uc);
    return p;
}

// The selector names the panel's own object, so the white background stays on the panel and does
// not spread to its children.
QWidget* beyazPanel(const char* ad, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(ad));
    w->setAttribute(Qt::WA_StyledBackground, true);
    w->setStyleSheet(QStringLiteral("#%1 { background-color: white; }").arg(QLatin1String(ad)));
    return w;
}

// The box layout that holds a widget, searched from a layout down.
QBoxLayout* tutanKutu(QLayout* layout, QWidget* w)
{
    // Recurses into nested layouts; itemAt(i)->layout() is null for widget items, which ends that
    // branch. A holder that is not a box layout answers null.
    if (!layout)
        return nullptr;
    if (layout->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout* b = tutanKutu(layout->itemAt(i)->layout(), w))
            return b;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- pictures

BannerResmi::BannerResmi(const QString& ad, QWidget* parent) : QLabel(parent)
{
    setObjectName(ad);
    // The picture stretches to the label's fixed box whatever its own size.
    setScaledContents(true);
    setToolTip(QString::fromUtf16(kBannerIpucu));
    setCursor(Qt::PointingHandCursor);
}

void BannerResmi::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a left double click counts; the base handler still runs either way.
    if (event->button() == Qt::LeftButton)
        emit ciftTiklandi();
    QLabel::mouseDoubleClickEvent(event);
}

BannerOku::BannerOku(const QString& ad, bool ileri, QWidget* parent) : QLabel(parent)
{
    setObjectName(ad);
    setFixedSize(kOkBoyu, kOkBoyu);
    setPixmap(okResmi(ileri));
    setToolTip(ileri ? QStringLiteral("İleri") : QStringLiteral("Geri"));
    setCursor(Qt::PointingHandCursor);
}

void BannerOku::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit tiklandi();
    QLabel::mousePressEvent(event);
}

// ---------------------------------------------------------------- one strip

BannerSeridi::BannerSeridi(QString konum, QTimer* timer, BannerResmi* resim, QObject* parent)
    : QObject(parent)
    , m_konum(std::move(konum))
    , m_timer(timer)
    , m_resim(resim)
{
}

const BannerSatiri* BannerSeridi::cari() const
{
    if (!m_bagli || m_satir < 0 || m_satir >= m_tablo.size())
        return nullptr;
    return &m_tablo[m_satir];
}

void BannerSeridi::tick()
{
    // The timer is off while a load runs; a tick that comes anyway (the
    // settings applied again) leaves the running load alone.
    if (yukleniyor())
        return;
    try {
        // Until the first load has been handed over, every tick only starts a load.
        if (!m_acik) {
            yuklemeBaslat();
            return;
        }
        ileri();
        // yuklemeBaslat sets the counter to 1, so with a repeat count of 5 the fourth move after a
        // load starts the next one.
        ++m_sayac;
        if (m_sayac == tekrar())
            yuklemeBaslat();
    } catch (const std::exception& e) {
        if (hataGoster)
            hataGoster(QString::fromUtf8(e.what()));
    }
}

void BannerSeridi::ileri()
{
    // From the last row the strip first stays there (past the end), then
    // starts over.
    if (m_son) {
        // With three rows the ticks go 0, 1, 2, 2 (now past the end), then 0 again.
        ilkSatir();
    } else if (m_satir + 1 < m_tablo.size()) {
        ++m_satir;
    } else {
        m_son = true;
    }
    goster();
}

void BannerSeridi::geri()
{
    // Clearing m_son means the next forward step moves on from this row instead of starting over;
    // only an empty table keeps it set.
    if (m_satir > 0)
        --m_satir;
    m_son = m_tablo.isEmpty();
    goster();
}

void BannerSeridi::ilkSatir()
{
    // An empty table has no current row at all (-1).
    m_satir = m_tablo.isEmpty() ? -1 : 0;
    m_son = m_tablo.isEmpty();
}

void BannerSeridi::goster()
{
    const BannerSatiri* s = cari();
    // An empty or undecodable picture leaves the label blank.
    if (s && !s->resim.isNull())
        m_resim->setPixmap(QPixmap::fromImage(s->resim));
    else
        m_resim->clear();
}

void BannerSeridi::yuklemeBaslat()
{
    // Stopping the timer and detaching the table blank the picture for as long as the load runs.
    m_timer->stop();
    m_bagli = false;
    goster();
    if (!baglantiKaynagi)
        throw std::runtime_error("Veritabanı bağlantısı yok");
    db::ConnectionPtr baglanti = baglantiKaynagi();
    // An empty konum makes the footer load; "L" and "R" make banner loads.
    TBannerThread* thread = m_konum.isEmpty() ? new TFooterThread(std::move(baglanti))
                                              : new TBannerThread(std::move(baglanti), m_konum);
    // The hand-over runs here on the user-interface thread, and only while
    // this strip exists; the thread frees itself either way.
    connect(thread, &QThread::finished, this, [this, thread] { yuklemeBitti(thread); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // A QPointer, so yukleniyor turns false once the thread object is gone.
    m_yukleme = thread;
    ++m_yuklemeSayisi;
    thread->start();
    // The counter starts again from 1 for the new load.
    m_sayac = 1;
}

void BannerSeridi::yuklemeBitti(TBannerThread* thread)
{
    // Clears the running load only when the finished thread is the current one.
    if (m_yukleme == thread)
        m_yukleme = nullptr;
    // Whatever the load read before a failure is shown; the next try comes
    // after the repeat count.
    m_tablo = std::move(thread->fmemData);
    m_sonHata = thread->hata;
    // The strip counts as open after any handed-over load, a failed one included.
    m_acik = true;
    ilkSatir();
    // A strip with few entries is reloaded rarely: the count is that of
    // this load.
    if (m_tablo.size() <= kAzKayit && tekrar)
        tekrar() = kAzKayitTekrari;
    m_bagli = true;
    goster();
    // Loads start with the timer stopped; only here does it run again.
    m_timer->start();
    emit yuklendi();
}

// ---------------------------------------------------------------- the strips

BannerEkrani* BannerEkrani::bul(QObject& window)
{
    // Direct children only; yerlestir parents the instance to the host window, so it finds that
    // one.
    return window.findChild<BannerEkrani*>(QString(), Qt::FindDirectChildrenOnly);
}

BannerEkrani* BannerEkrani::yerlestir(shell::PageHost& window)
{
    QMainWindow& w = window.hostWindow();
    // A second call reuses the strips already placed instead of building new ones.
    if (BannerEkrani* var = bul(w))
        return var;
    auto* arama = w.findChild<catalogue::AramaSayfasi*>();
    // The constructor relies on both the search page and pnlSearchNew, so without them nothing is
    // built.
    if (!arama || !arama->findChild<QWidget*>(QStringLiteral("pnlSearchNew")))
        return nullptr;
    return new BannerEkrani(window, &w);
}

BannerEkrani::BannerEkrani(shell::PageHost& window, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_ctx(window.context())
{
    setObjectName(QStringLiteral("BannerEkrani"));
    QMainWindow& w = window.hostWindow();
    auto* arama = w.findChild<catalogue::AramaSayfasi*>();
    QWidget* aramaPaneli = arama->findChild<QWidget*>(QStringLiteral("pnlSearchNew"));

    // The two banners: at the right end of the row of the search panel.
    m_bannerPaneli = beyazPanel("pnlBanner", arama);
    m_bannerPaneli->setFixedSize(2 * kBannerGenislik, kBannerYukseklik);
    auto* sol = new BannerResmi(QStringLiteral("imgLeftBanner"), m_bannerPaneli);
    sol->setGeometry(0, 0, kBannerGenislik, kBannerYukseklik);
    auto* sag = new BannerResmi(QStringLiteral("imgRightBanner"), m_bannerPaneli);
    sag->setGeometry(kBannerGenislik, 0, kBannerGenislik, kBannerYukseklik);
    m_geri = new BannerOku(QStringLiteral("btnPrior"), false, m_bannerPaneli);
    m_ileri = new BannerOku(QStringLiteral("btnNext"), true, m_bannerPaneli);
    if (QBoxLayout* satir = tutanKutu(arama->layout(), aramaPaneli))
        satir->addWidget(m_bannerPaneli, 0, Qt::AlignTop);
    // Resizes of this panel move the arrows again.
    m_bannerPaneli->installEventFilter(this);

    // The footer: across the bottom of the window, under the work area;
    // hidden until the settings switch it on.
    QWidget* ana = w.centralWidget();
    m_footerPaneli = beyazPanel("pnlFooter", ana);
    m_footerPaneli->setFixedHeight(kFooterYukseklik);
    auto* footerDuzen = new QHBoxLayout(m_footerPaneli);
    footerDuzen->setContentsMargins(0, 0, 0, 0);
    m_footerResmi = new BannerResmi(QStringLiteral("imgFooter"), m_footerPaneli);
    m_footerResmi->setMinimumWidth(1);
    footerDuzen->addWidget(m_footerResmi);
    m_footerGeri = new BannerOku(QStringLiteral("btnFooterPrior"), false, m_footerPaneli);
    m_footerIleri = new BannerOku(QStringLiteral("btnFooterNext"), true, m_footerPaneli);
    // The footer goes at the end of the central widget's box layout, under the work area.
    if (auto* duzen = ana ? qobject_cast<QBoxLayout*>(ana->layout()) : nullptr)
        duzen->addWidget(m_footerPaneli);
    m_footerPaneli->hide();
    m_footerResmi->installEventFilter(this);
    oklariYerlestir();

    // Takes the window's timer of that name when there is one; otherwise makes its own with an
    // 18-second interval.
    const auto zamanlayici = [&](const char* ad) {
        QTimer* t = window.timer(ad);
        if (!t) {
            t = new QTimer(this);
            t->setObjectName(QLatin1String(ad));
            t->setInterval(18000);
        }
        return t;
    };
    // tekrar hands back a reference to the settings field named by the member pointer, so
    // yuklemeBitti can overwrite the setting itself.
    const auto seridi = [&](const char* konum, const char* timer, BannerResmi* resim, int shell::TProperties::*alan,
                            const QString& onEk) {
        auto* s = new BannerSeridi(QLatin1String(konum), zamanlayici(timer), resim, this);
        shell::AppContext* ctx = &m_ctx;
        s->tekrar = [ctx, alan]() -> int& { return (*ctx->properties).*alan; };
        s->hataGoster = [ctx, onEk](const QString& metin) {
            ctx->dialogs.message(onEk + metin, shell::MessageKind::Attention);
        };
        // Throws when there is no data module; tick catches this and shows it through hataGoster.
        s->baglantiKaynagi = [ctx]() -> db::ConnectionPtr {
            if (!ctx->dataModule)
                throw std::runtime_error("Veritabanı bağlantısı yok");
            return ctx->dataModule->newBannerConnection();
        };
        // Each strip moves only on its own timer; nothing here starts the timers.
        connect(s->timer(), &QTimer::timeout, s, &BannerSeridi::tick);
        return s;
    };
    m_sol = seridi("L", "tmrBannerLeft", sol, &shell::TProperties::BannerLeftTekrar, QStringLiteral("Hata L: "));
    m_sag = seridi("R", "tmrBannerRight", sag, &shell::TProperties::BannerRightTekrar, QStringLiteral("Hata R: "));
    // The empty konum marks this strip as the footer.
    m_alt = seridi("", "tmrFooter", m_footerResmi, &shell::TProperties::FootherTekrar, QStringLiteral("Hata : "));

    connect(sol, &BannerResmi::ciftTiklandi, this, &BannerEkrani::imgLeftBannerDblClick);
    connect(sag, &BannerResmi::ciftTiklandi, this, &BannerEkrani::imgRightBannerDblClick);
    connect(m_footerResmi, &BannerResmi::ciftTiklandi, this, &BannerEkrani::imgFooterDblClick);
    connect(m_ileri, &BannerOku::tiklandi, this, &BannerEkrani::btnNextClick);
    connect(m_geri, &BannerOku::tiklandi, this, &BannerEkrani::btnPriorClick);
    connect(m_footerIleri, &BannerOku::tiklandi, this, &BannerEkrani::btnFooterNextClick);
    connect(m_footerGeri, &BannerOku::tiklandi, this, &BannerEkrani::btnFooterPriorClick);

    if (auto* act = w.findChild<QAction*>(QStringLiteral("actFooter"))) {
        act->setText(QStringLiteral("Footer Aç"));
        act->setEnabled(true);
        connect(act, &QAction::triggered, this, &BannerEkrani::actFooterExecute);
    }

    // Replaceable, so opening a web address can be redirected.
    adresAc = [](const QUrl& adres) { QDesktopServices::openUrl(adres); };
}

void BannerEkrani::ciftTik(BannerSeridi& seridi)
{
    QTimer* t = seridi.timer();
    // The strip must not move while its row is handled; the timer runs again afterwards only if it
    // was running before.
    const bool calisiyordu = t->isActive();
    t->stop();
    // A copy of the current row, or an empty row when there is none, so the values stay fixed
    // while the search runs.
    const BannerSatiri satir = seridi.cari() ? *seridi.cari() : BannerSatiri();
    const bool banner = !seridi.konum().isEmpty();
    // Also when the search fails: the timer runs again (a strip that is
    // loading or was never switched on stays as it was), and the banners
    // leave the search boxes empty.
    const auto son = qScopeGuard([&] {
        if (calisiyordu && !seridi.yukleniyor())
            t->start();
        if (banner)
            aramaKutulariniBosalt();
    });

    // ISLINK "A" searches by text and brand, "W" opens a web address; any other value only
    // restores the timer and, for banners, empties the boxes.
    const QString islem = satir.ISLINK.trimmed();
    if (islem == QLatin1String("A") && (!satir.ARAMATEXT.isEmpty() || !satir.MARKA.isEmpty())) {
        // The search page empties its boxes again after the search.
        if (auto* arama = m_window.hostWindow().findChild<catalogue::AramaSayfasi*>())
            arama->bannerAramasi(satir.ARAMATEXT, satir.MARKA);
    } else if (islem == QLatin1String("W") && !satir.LINK.isEmpty()) {
        // Only web addresses go to the system: a file, a "file:" address or
        // a program named in the table opens nothing.
        const QString adres = satir.LINK.left(kLinkUzunlugu).trimmed();
        if (web::webAdresiMi(adres) && adresAc)
            adresAc(QUrl(adres));
    }
}

void BannerEkrani::aramaKutulariniBosalt()
{
    auto* arama = m_window.hostWindow().findChild<catalogue::AramaSayfasi*>();
    if (!arama)
        return;
    // Empties the quick-search box; the brand combo loses both its selection and any typed text.
    if (auto* kutu = arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama")))
        kutu->clear();
    if (auto* marka = arama->findChild<QComboBox*>(QStringLiteral("cmbMarka"))) {
        marka->setCurrentIndex(-1);
        marka->clearEditText();
    }
}

void BannerEkrani::btnNextClick()
{
    // The two banners step together, and only once both have loaded.
    if (!m_sol->acik() || !m_sag->acik())
        return;
    m_sol->ileri();
    m_sag->ileri();
}

void BannerEkrani::btnPriorClick()
{
    if (!m_sol->acik() || !m_sag->acik())
        return;
    m_sol->geri();
    m_sag->geri();
}

void BannerEkrani::btnFooterNextClick()
{
    if (m_alt->acik())
        m_alt->ileri();
}

void BannerEkrani::btnFooterPriorClick()
{
    if (m_alt->acik())
        m_alt->geri();
}

void BannerEkrani::actFooterExecute()
{
    // The action toggles the footer only while the setting allows it; otherwise it does nothing.
    if (m_ctx.properties && m_ctx.properties->FooterIsActive)
        m_footerPaneli->setVisible(m_footerPaneli->isHidden());
}

bool BannerEkrani::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == m_bannerPaneli || watched == m_footerResmi))
        oklariYerlestir();
    return QObject::eventFilter(watched, event);
}

void BannerEkrani::oklariYerlestir()
{
    // Below the width threshold the arrows are not moved and keep their last place; above it they
    // sit at the bottom right corner, 4 pixels above the edge.
    const int bw = m_bannerPaneli->width();
    if (bw >= kBannerOkEsigi) {
        const int y = m_bannerPaneli->height() - kOkBoyu - 4;
        m_ileri->move(bw - 40, y);
        m_geri->move(bw - 64, y);
    }
    const int fw = m_footerResmi->width();
    if (fw >= kFooterOkEsigi) {
        const int y = (kFooterYukseklik - kOkBoyu) / 2;
        m_footerGeri->move(fw - 64, y);
        m_footerIleri->move(fw - 40, y);
    }
    // Raised so the arrows stay above the pictures that share their panel.
    m_geri->raise();
    m_ileri->raise();
    m_footerGeri->raise();
    m_footerIleri->raise();
}

}  // namespace content
