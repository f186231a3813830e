/*
 * Shows a frameless, always-on-top alert 12 px inside the bottom-right of the primary screen's
 * free area. It fades in, waits, fades out and then deletes itself. A single timer drives every
 * phase through adim(), which also changes the timer's interval between phases. A left click stops
 * that timer, runs the stored handler and closes the window.
 */
#include "orders/desk/MasaustuUyari.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

MasaustuUyari::MasaustuUyari(const QString& mesaj, const QString& adet, std::function<void()> tiklandi)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_zaman(new QTimer(this))
    , m_tiklandi(std::move(tiklandi))
{
    setObjectName(QStringLiteral("PopupMessage"));
    // Closing frees the widget, so the pointer goster() returns is valid only until the alert
    // closes. Showing without activating leaves keyboard focus where the user is typing.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(300);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    auto* ikon = new QLabel(this);
    ikon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    ikon->setAlignment(Qt::AlignTop);
    layout->addWidget(ikon);
    auto* metin = new QVBoxLayout;
    m_baslik = new QLabel(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), adet), this);
    m_baslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont kalin = m_baslik->font();
    kalin.setBold(true);
    m_baslik->setFont(kalin);
    m_mesaj = new QLabel(mesaj, this);
    m_mesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_mesaj->setWordWrap(true);
    metin->addWidget(m_baslik);
    metin->addWidget(m_mesaj, 1);
    layout->addLayout(metin, 1);

    // The timer is a child of the alert and is deleted with it.
    m_zaman->setInterval(25);
    connect(m_zaman, &QTimer::timeout, this, &MasaustuUyari::adim);
}

MasaustuUyari* MasaustuUyari::goster(const QString& mesaj, const QString& adet, std::function<void()> tiklandi)
{
    auto* uyari = new MasaustuUyari(mesaj, adet, std::move(tiklandi));
    // Sizing comes before positioning so width() and height() are final; without a primary screen
    // the alert keeps its default position.
    uyari->adjustSize();
    if (QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QRect alan = ekran->availableGeometry();
        uyari->move(alan.right() - uyari->width() - 12, alan.bottom() - uyari->height() - 12);
    }
    // Starts invisible; the first tick at 25 ms raises the opacity to 0.1.
    uyari->setWindowOpacity(0);
    uyari->show();
    uyari->m_zaman->start();
    return uyari;
}

QString MasaustuUyari::baslik() const { return m_baslik->text(); }
QString MasaustuUyari::mesaj() const { return m_mesaj->text(); }

void MasaustuUyari::adim()
{
    // Ticks 1–9, 25 ms apart, give opacity 0.1 to 0.9. Tick 10, at 250 ms, shows the alert fully
    // and waits 3 s. Tick 11 drops it to 0.9 and switches to 50 ms. Ticks 12–19 give 0.8 down to
    // 0.1. Tick 20, about 3.7 s after showing, closes it.
    ++m_asama;
    if (m_asama < 10) {
        setWindowOpacity(m_asama / 10.0);
    } else if (m_asama == 10) {
        setWindowOpacity(1);
        m_zaman->setInterval(3000);
    } else if (m_asama == 11) {
        m_zaman->setInterval(50);
        setWindowOpacity(0.9);
    } else if (m_asama < 20) {
        setWindowOpacity((20 - m_asama) / 10.0);
    } else {
        m_zaman->stop();
        close();
    }
}

void MasaustuUyari::tikla()
{
    // Stopping first keeps a tick from fading or closing the widget while the handler runs.
    m_zaman->stop();
    // The handler may bring a window forward; the alert goes either way.
    if (m_tiklandi)
        m_tiklandi();
    close();
}

void MasaustuUyari::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        tikla();
}

void MasaustuUyari::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xFB, 0xE6));
    p.setPen(QColor(0xB0, 0x8D, 0x3C));
    // Shrinking by one pixel keeps the right and bottom border lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace orders
