/*
 * Shows the customer's representative in a small box on the search page. The logged-in user's
 * salesman code selects a TB_PLSKAYIT row, and its description, mobile phone and e-mail fill the
 * box's labels. temsilciKutusu creates the box once, in the layout row of the search panel when
 * one is found, and later calls reuse it. TemsilciGoster either fills and shows the box or hides
 * it. The icon button turns the shown phone into a chat link and hands it to the adresAc hook.
 */
#include "content/TemsilciGoster.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/AppContext.h"
#include "shell/PageHost.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace content {

namespace {

// A green speech bubble with a white receiver, drawn in code.
QIcon sohbetIkonu()
{
    // Draws on a transparent 32-pixel pixmap: a filled circle with a triangular tail at the lower
    // left, then a white arc and two dots inside it.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x25, 0xD3, 0x66));
    g.drawEllipse(QRectF(2, 2, 27, 27));
    QPainterPath kuyruk;
    kuyruk.moveTo(5, 22);
    kuyruk.lineTo(2, 30);
    kuyruk.lineTo(11, 27);
    g.drawPath(kuyruk);
    g.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, so the arc starts at 200 degrees and spans 160, ending
    // at 360.
    g.drawArc(QRectF(9, 9, 14, 14), 200 * 16, 160 * 16);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(8.5, 13, 5, 5));
    g.drawEllipse(QRectF(18.5, 18, 5, 5));
    return QIcon(p);
}

// The layout row that holds a widget, searched from a layout down.
QBoxLayout* tutanSatir(QLayout* layout, QWidget* w)
{
    // The search is depth first. The first layout that directly holds the widget is the answer,
    // which is null when that layout is not a box layout or when the widget is never found.
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return qobject_cast<QBoxLayout*>(layout);
        if (QBoxLayout* b = tutanSatir(item->layout(), w))
            return b;
    }
    return nullptr;
}

}  // namespace

std::optional<TemsilciKarti> temsilciKarti(db::Connection& company, const QString& kod)
{
    const db::RowSet r = db::Query(company, QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"))
                             .bindText(QStringLiteral("KOD"), kod)
                             .open();
    // Only the first row counts; a code with no row gives no card, and the box stays hidden.
    if (r.isEmpty())
        return std::nullopt;
    return TemsilciKarti{r.text(0, QStringLiteral("ACIKLAMA")), r.text(0, QStringLiteral("CEPTEL")),
                         r.text(0, QStringLiteral("EMAIL"))};
}

QUrl sohbetAdresi(const QString& cepTel)
{
    // Every character that is not an ASCII digit is dropped, so "(0 212) 555-00" keeps "021255500"
    // after the fixed prefix; when no digits remain, the result is an invalid URL, and a click on
    // the icon then does nothing.
    QString rakamlar;
    for (const QChar ch : cepTel)
        if (ch >= u'0' && ch <= u'9')
            rakamlar += ch;
    if (rakamlar.isEmpty())
        return QUrl();
    return QUrl(QStringLiteral("https://wa.me/9") + rakamlar);
}

TemsilciKutusu::TemsilciKutusu(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlTemsilci"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("QFrame#pnlTemsilci { background: white; border: 1px solid #b0b0b0; }"));
    // adresAc can be replaced; by default the address goes to the desktop's URL handler, and
    // clearing it makes clicks do nothing.
    adresAc = [](const QUrl& adres) { QDesktopServices::openUrl(adres); };

    auto* baslik = new QLabel(QStringLiteral("Müşteri Temsilciniz"), this);
    baslik->setStyleSheet(QStringLiteral("font-weight: bold; color: #804000;"));
    m_ad = new QLabel(this);
    m_ad->setObjectName(QStringLiteral("lblTemsilciAciklama"));
    m_ad->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_tel = new QLabel(this);
    m_tel->setObjectName(QStringLiteral("lblTemsilciCepTel"));
    m_email = new QLabel(this);
    m_email->setObjectName(QStringLiteral("lblTemsilciEmail"));
    m_ikon = new QToolButton(this);
    m_ikon->setObjectName(QStringLiteral("imgWhatsapp"));
    m_ikon->setIcon(sohbetIkonu());
    m_ikon->setIconSize(QSize(32, 32));
    m_ikon->setAutoRaise(true);
    m_ikon->setCursor(Qt::PointingHandCursor);
    m_ikon->setToolTip(QStringLiteral("Temsilcinize mesaj gönderin"));
    connect(m_ikon, &QToolButton::clicked, this, &TemsilciKutusu::imgWhatsappClick);

    auto* l = new QGridLayout(this);
    l->setContentsMargins(6, 4, 6, 4);
    l->setVerticalSpacing(1);
    l->addWidget(baslik, 0, 0, 1, 2);
    l->addWidget(m_ikon, 1, 0, 3, 1, Qt::AlignTop);
    l->addWidget(m_ad, 1, 1);
    l->addWidget(m_tel, 2, 1);
    l->addWidget(m_email, 3, 1);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

void TemsilciKutusu::goster(const TemsilciKarti& kart)
{
    m_ad->setText(kart.ad);
    m_tel->setText(kart.cepTel);
    m_email->setText(kart.email);
}

void TemsilciKutusu::imgWhatsappClick()
{
    const QUrl adres = sohbetAdresi(m_tel->text());
    if (adres.isValid() && adresAc)
        adresAc(adres);
}

TemsilciKutusu* temsilciKutusu(shell::PageHost& host)
{
    QMainWindow& w = host.hostWindow();
    // A box already anywhere under the host window is reused, so repeated calls return the first
    // one found.
    if (auto* var = w.findChild<TemsilciKutusu*>())
        return var;
    QWidget* arama = host.page(QStringLiteral("tabArama"));
    QWidget* panel = arama ? arama->findChild<QWidget*>(QStringLiteral("pnlSearchNew")) : nullptr;
    QBoxLayout* satir = panel ? tutanSatir(panel->parentWidget()->layout(), panel) : nullptr;
    // When no box row is found, the box is parented to the main window without a layout; either
    // way it stays hidden until TemsilciGoster has a card.
    auto* kutu = new TemsilciKutusu(satir ? panel->parentWidget() : static_cast<QWidget*>(&w));
    if (satir)
        satir->addWidget(kutu, 0, Qt::AlignTop);
    kutu->hide();
    return kutu;
}

void TemsilciGoster(shell::PageHost& host)
{
    shell::AppContext& ctx = host.context();
    TemsilciKutusu* kutu = temsilciKutusu(host);
    // When there is no company connection or no logged-in user, the box is hidden and no query
    // runs.
    if (!ctx.company || !ctx.user) {
        kutu->hide();
        return;
    }
    const std::optional<TemsilciKarti> kart = temsilciKarti(*ctx.company, ctx.user->CariPlasiyerKodu);
    if (!kart) {
        kutu->hide();
        return;
    }
    kutu->goster(*kart);
    kutu->show();
}

}  // namespace content
