#include "content/YuruyenYazi.h"

#include "catalogue/AramaSayfasi.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace content {

namespace {

constexpr int kBantYuksekligi = 30;
const QColor kZemin(53, 53, 53);

QFont darYazi()
{
    QFont f;
    // A narrow sans-serif face: the Windows one first, then those of the
    // usual Linux font packages.
    f.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                   QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("Arial")});
    f.setStretch(QFont::Condensed);
    f.setPixelSize(21);
    f.setBold(true);
    return f;
}

}  // namespace

// ---------------------------------------------------------------- the label

KayanYazi::KayanYazi(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ledHaber"));
    setFixedHeight(kBantYuksekligi);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(darYazi());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kZemin);
    pal.setColor(QPalette::WindowText, QColor(Qt::yellow));
    setPalette(pal);
    m_konum = INT_MIN;  // comes in from the right edge
}

void KayanYazi::setMetin(const QString& metin)
{
    // The same text again keeps moving where it is.
    if (metin == m_metin)
        return;
    m_metin = metin;
    m_konum = INT_MIN;
    update();
}

void KayanYazi::setGecikme(int ms)
{
    m_gecikme = ms > 0 ? ms : kVarsayilanGecikme;
    saatiAyarla();
}

void KayanYazi::baslat()
{
    m_calisiyor = true;
    saatiAyarla();
}

void KayanYazi::durdur()
{
    m_calisiyor = false;
    saatiAyarla();
}

void KayanYazi::saatiAyarla()
{
    // Off screen the text does not move: a hidden page costs nothing.
    if (m_calisiyor && isVisible() && !m_metin.isEmpty())
        m_saat.start(m_gecikme, this);
    else
        m_saat.stop();
}

void KayanYazi::adim()
{
    const int genislik = QFontMetrics(font()).horizontalAdvance(m_metin);
    if (m_konum == INT_MIN || m_konum + genislik < 0)
        m_konum = width();
    else
        m_konum -= kAdim;
    update();
}

void KayanYazi::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_saat.timerId())
        adim();
    else
        QFrame::timerEvent(event);
}

void KayanYazi::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    saatiAyarla();
}

void KayanYazi::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    saatiAyarla();
}

void KayanYazi::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_metin.isEmpty() || m_konum == INT_MIN)
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    const QRect alan = contentsRect();
    const QFontMetrics fm(font());
    const int taban = alan.top() + (alan.height() + fm.ascent() - fm.descent()) / 2;
    p.drawText(m_konum, taban, m_metin);
}

// ---------------------------------------------------------------- the ticker

YuruyenYazi::YuruyenYazi(shell::AppContext& ctx, QTimer& zamanlayici, KayanYazi& etiket, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_zamanlayici(zamanlayici), m_etiket(etiket)
{
    setObjectName(QStringLiteral("yuruyenYazi"));
    connect(&m_zamanlayici, &QTimer::timeout, this, &YuruyenYazi::tmrYuruyenYaziTimer);
}

YuruyenYazi* YuruyenYazi::bul(shell::PageHost& window)
{
    return window.hostWindow().findChild<YuruyenYazi*>(QStringLiteral("yuruyenYazi"));
}

YuruyenYazi* YuruyenYazi::yerlestir(shell::PageHost& window)
{
    if (YuruyenYazi* var = bul(window))
        return var;
    QTimer* zamanlayici = window.timer("tmrYuruyenYazi");
    QWidget* tab = window.page(QStringLiteral("tabArama"));
    if (!zamanlayici || !tab)
        return nullptr;

    auto* bant = new QFrame;
    bant->setObjectName(QStringLiteral("pnlYuruyenYazi"));
    bant->setFixedHeight(kBantYuksekligi);
    auto* duzen = new QHBoxLayout(bant);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* etiket = new KayanYazi(bant);
    duzen->addWidget(etiket);

    // Across the top of the search page, above the search panel.
    auto* sutun = qobject_cast<QBoxLayout*>(tab->layout());
    if (sutun && sutun->direction() == QBoxLayout::TopToBottom) {
        bant->setParent(tab);
        sutun->insertWidget(0, bant);
    } else if (catalogue::AramaSayfasi* arama = catalogue::AramaSayfasi::bul(window);
               arama && qobject_cast<QBoxLayout*>(arama->layout())) {
        bant->setParent(arama);
        static_cast<QBoxLayout*>(arama->layout())->insertWidget(0, bant);
    } else {
        bant->setParent(tab);
        if (!tab->layout())
            new QVBoxLayout(tab);
        tab->layout()->addWidget(bant);
    }
    // Hidden until the settings switch the ticker on.
    bant->setVisible(false);
    return new YuruyenYazi(window.context(), *zamanlayici, *etiket, bant);
}

void YuruyenYazi::baslat(shell::PageHost& window)
{
    QTimer* zamanlayici = window.timer("tmrYuruyenYazi");
    if (!zamanlayici)
        return;
    zamanlayici->start();
    if (YuruyenYazi* y = bul(window))
        y->tmrYuruyenYaziTimer();
}

void YuruyenYazi::yazilariGetir()
{
    const shell::TProperties& p = *m_ctx.properties;
    m_etiket.setGecikme(p.YaziHizi & 0xFFFF);
    // The old texts go first: a fetch that fails leaves none, and the next
    // step tries again.
    m_acik = false;
    m_yazilar = db::RowSet();
    if (!m_ctx.company)
        throw std::runtime_error("no company connection");
    // A salesman's texts follow his own code, whichever customer he works
    // for; a customer's follow the customer. The other code is an empty text.
    const bool plasiyer = m_ctx.user && m_ctx.user->isSalesman();
    m_yazilar = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"))
                    .bindText(QStringLiteral("PLAKODU"), plasiyer ? m_ctx.user->PlasiyerKodu : QString())
                    .bindText(QStringLiteral("CARIKOD"),
                              !plasiyer && m_ctx.user ? m_ctx.user->CariKodu : QString())
                    .open();
    m_acik = true;
    m_satir = 0;
    m_sonda = m_yazilar.isEmpty();
    m_gecis = 1;
}

void YuruyenYazi::tmrYuruyenYaziTimer()
{
    m_zamanlayici.stop();
    try {
        const int adet = m_yazilar.rowCount();
        if (m_acik) {
            if (!m_sonda) {
                // Moving on from the last text keeps it current and marks the
                // end of the pass: the last text stays for a second period.
                if (m_satir + 1 < adet)
                    ++m_satir;
                else
                    m_sonda = true;
            } else {
                m_satir = 0;
                m_sonda = adet == 0;
            }
        }
        if (!m_acik || m_sonda || m_yazilar.isEmpty()) {
            // A complete pass: count it, or fetch the texts again when the
            // count has reached the repetitions (the first time in any case).
            if (m_gecis != 0 && m_gecis != m_ctx.properties->YYaziTekrar)
                ++m_gecis;
            else
                yazilariGetir();
        }
        if (!m_yazilar.isEmpty()) {
            const QString yazi = m_yazilar.text(m_satir, QStringLiteral("yazi"));
            m_etiket.durdur();
            m_etiket.setMetin(yazi);
            m_etiket.setToolTip(yazi);
            m_etiket.baslat();
            // A text without a positive duration keeps the last interval: a
            // zero interval would run the step without pause.
            const qint64 sure = qint64(m_yazilar.toInt(m_satir, QStringLiteral("sure"))) * 1000;
            if (sure > 0)
                m_zamanlayici.setInterval(int(std::min<qint64>(sure, INT_MAX)));
        }
    } catch (const std::exception& e) {
        // The ticker is decoration: a failed step is skipped and tried again.
        qWarning("ticker: %s", e.what());
    }
    m_zamanlayici.start();
}

}  // namespace content
