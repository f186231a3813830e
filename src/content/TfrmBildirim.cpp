/*
 * Builds and runs the notification dialog. The constructor lays out a text panel (a header over a
 * wrapped message on a painted background) and a picture label, and hides both. FormShow runs on
 * every show and reveals one of them according to fTip. The caller fills fTip, fMesaj, fYeri,
 * fIslem and finckeyno, and for pictures calls resimYukle before showing, because FormShow reads
 * m_resimVar to size the window. A click accepts the dialog, and accept and reject both end in
 * done, which runs FormClose to insert or update the tb_reklamdetay row for place "P" and keeps
 * any std::exception text in m_kayitHatasi.
 */
#include "content/TfrmBildirim.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Properties.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace shell {

namespace {

// The text message's built-in background: a pale paper tone fading to a
// light blue, crossed by faint diagonal lines, with a thin frame.
const QPixmap& mesajArkaPlani()
{
    // Built on the first call and shared by every dialog afterwards. It is painted at 400×250, the
    // dialog's starting size, and is used as the panel's Window brush.
    static const QPixmap resim = [] {
        QPixmap p(400, 250);
        QPainter g(&p);
        QLinearGradient gecis(0, 0, 0, 250);
        gecis.setColorAt(0.0, QColor(0xFF, 0xFB, 0xF0));
        gecis.setColorAt(1.0, QColor(0xD6, 0xE6, 0xF5));
        g.fillRect(p.rect(), gecis);
        g.setPen(QPen(QColor(255, 255, 255, 110), 6));
        // Lines start 250 px left of the picture so that every 45° stroke crossing it is drawn. x
        // runs −250, −222, … 394, and each line goes from (x,250) up to (x+250,0).
        for (int x = -250; x < 400; x += 28)
            g.drawLine(x, 250, x + 250, 0);
        g.setPen(QPen(QColor(0x9A, 0xB4, 0xCE), 2));
        // Moved one pixel inward so the 2 px pen lies inside the pixmap instead of half of it
        // being clipped at the edges.
        g.drawRect(p.rect().adjusted(1, 1, -1, -1));
        return p;
    }();
    return resim;
}

}  // namespace

TfrmBildirim::TfrmBildirim(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmBildirim"));
    resize(400, 250);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The text message's panel with its background picture.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel2"));
    // A plain QWidget child paints its palette's Window brush only with autoFillBackground on;
    // without it the picture would not appear.
    m_panel->setAutoFillBackground(true);
    QPalette arka = m_panel->palette();
    arka.setBrush(QPalette::Window, QBrush(mesajArkaPlani()));
    m_panel->setPalette(arka);
    auto* panelDuzeni = new QVBoxLayout(m_panel);
    panelDuzeni->setContentsMargins(0, 0, 0, 0);
    m_baslik = new QLabel(m_panel);
    m_baslik->setObjectName(QStringLiteral("lblBaslik"));
    m_baslik->setAlignment(Qt::AlignCenter);
    m_baslik->setStyleSheet(QStringLiteral("background:#FF0000; color:#FFFFFF; font-weight:bold; padding:4px;"));
    m_mesaj = new QLabel(m_panel);
    m_mesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_mesaj->setAlignment(Qt::AlignCenter);
    m_mesaj->setWordWrap(true);
    // The fixed size keeps the wrapped message in a constant area centred on the panel, whatever
    // the length of the text.
    m_mesaj->setFixedSize(369, 185);
    panelDuzeni->addWidget(m_baslik);
    panelDuzeni->addWidget(m_mesaj, 1, Qt::AlignCenter);
    m_resim = new QLabel(this);
    m_resim->setObjectName(QStringLiteral("imgResim"));
    layout->addWidget(m_panel, 1);
    layout->addWidget(m_resim, 1);
    // Both start hidden and FormShow picks which one appears; for an fTip other than exactly "M"
    // or "R", neither does.
    m_panel->hide();
    m_resim->hide();
}

bool TfrmBildirim::resimYukle(const QByteArray& png)
{
    QPixmap resim;
    // m_resimVar keeps the outcome for FormShow. A failed load leaves the label's earlier pixmap
    // untouched and returns false.
    m_resimVar = resim.loadFromData(png, "PNG");
    if (m_resimVar)
        m_resim->setPixmap(resim);
    return m_resimVar;
}

void TfrmBildirim::FormShow()
{
    if (m_ctx.properties)
        setWindowTitle(m_ctx.properties->Company);
    const bool mesaj = fTip == QLatin1String("M");
    const bool resim = fTip == QLatin1String("R");
    m_panel->setVisible(mesaj);
    m_resim->setVisible(resim);
    if (mesaj) {
        m_baslik->setText(m_ctx.properties ? m_ctx.properties->MesajBaslik : QString());
        m_mesaj->setText(fMesaj);
    } else if (resim) {
        // A picture dialog takes exactly the picture's size, and without a readable picture it
        // falls back to a fixed 408×371. A text message keeps the resizable 400×250 from the
        // constructor.
        if (m_resimVar)
            setFixedSize(m_resim->pixmap().size());
        else
            setFixedSize(408, 371);
    }
}

void TfrmBildirim::showEvent(QShowEvent* event)
{
    // Runs on every show, so a dialog shown again after its inputs change is refreshed.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmBildirim::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    // A press that reaches the dialog closes it as accepted, and that close records the showing
    // through done.
    accept();
}

void TfrmBildirim::done(int result)
{
    // Cleared first so kayitHatasi reports only this closing.
    m_kayitHatasi.clear();
    try {
        FormClose();
    } catch (const std::exception& e) {
        m_kayitHatasi = QString::fromUtf8(e.what());
        // An exception whose what() is empty still leaves a non-empty marker, so an empty
        // kayitHatasi() means the recording raised nothing.
        if (m_kayitHatasi.isEmpty())
            m_kayitHatasi = QStringLiteral("?");
    }
    // The dialog closes whether or not the recording succeeded.
    QDialog::done(result);
}

void TfrmBildirim::FormClose()
{
    // Nothing is recorded for a place other than "P", or when the company connection or the user
    // is not set.
    if (fYeri != QLatin1String("P") || !m_ctx.company || !m_ctx.user)
        return;
    const data::TProgramUser& u = *m_ctx.user;
    // The customer id is the salesman's code for a salesman and the customer code otherwise, the
    // same choice TfrmIstekOneri makes for KAYITID.
    const QString musteri = u.isSalesman() ? u.PlasiyerKodu : u.CariKodu;
    // Only the exact "INSERT" (the default) inserts. Any other fIslem updates the matching row,
    // stamping GOSTERIM_ZAMANI with the server's GETDATE().
    if (fIslem == QLatin1String("INSERT")) {
        db::Query(*m_ctx.company, QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id) "
                                                 "values(:reklam_id,:terminal_no,:musteri_id)"))
            .bindInt(QStringLiteral("reklam_id"), finckeyno)
            .bindInt(QStringLiteral("terminal_no"), u.TerninalNo)
            .bindText(QStringLiteral("musteri_id"), musteri)
            .exec();
    } else {
        db::Query(*m_ctx.company, QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() "
                                                 "WHERE REKLAM_ID=:REKLAM_ID AND TERMINAL_NO=:TERMINAL_NO "
                                                 "AND MUSTERI_ID=:MUSTERI_ID"))
            .bindInt(QStringLiteral("REKLAM_ID"), finckeyno)
            .bindInt(QStringLiteral("TERMINAL_NO"), u.TerninalNo)
            .bindText(QStringLiteral("MUSTERI_ID"), musteri)
            .exec();
    }
}

}  // namespace shell
