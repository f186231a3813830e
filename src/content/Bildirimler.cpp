/*
 * Wires up the main window's notification features. A poller object answers two timers by asking
 * the server for one pending message and showing it in a modal TfrmBildirim. A salesman-notice tab
 * reloads its grid every time it is shown, and two buttons open the request and correction windows
 * modally. bildirimleriBaslat is the single entry point, and each placement it makes first looks
 * for an earlier one by type or object name. All parts read the login state, company connection
 * and user from the shared AppContext when they run, not when they were placed.
 */
#include "content/Bildirimler.h"

#include "content/TfrmBildirim.h"
#include "content/TfrmIstekOneri.h"
#include "content/TfrmRobot.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/PageHost.h"

#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace content {

// ---------------------------------------------------------------- polls

ReklamYoklayici::ReklamYoklayici(shell::PageHost& window)
    : QObject(&window.hostWindow())
    , m_window(window)
{
    // Because the host window is the parent, the poller is freed with that window, and
    // bildirimleriBaslat can find it again with findChild.
    setObjectName(QStringLiteral("ReklamYoklayici"));
}

void ReklamYoklayici::tmrReklamTimer()
{
    yokla("tmrReklam", false);
}

void ReklamYoklayici::tmrReklam2Timer()
{
    yokla("tmrReklam2", true);
}

void ReklamYoklayici::yokla(const char* zamanlayici, bool tekrar)
{
    shell::AppContext& ctx = m_window.context();
    // This returns before the timer is touched, so while nobody is logged in the timer keeps
    // ticking and every tick ends here at once.
    if (!ctx.GirisYapildi || !ctx.company || !ctx.user)
        return;
    // The timer is stopped while the modal window is open, because exec runs an event loop in
    // which another timeout would re-enter this method and stack a second window. The QPointer
    // becomes null if the timer is deleted meanwhile, and the restart below then does nothing.
    QPointer<QTimer> timer = m_window.timer(zamanlayici);
    if (timer)
        timer->stop();
    try {
        const data::TProgramUser& u = *ctx.user;
        // A salesman is sent as PLAKODU with CARIKOD empty; any other user is sent as CARIKOD with
        // PLAKODU empty.
        const bool plasiyer = u.isSalesman();
        db::Query q(*ctx.company, tekrar ? QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO")
                                         : QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"));
        q.bindText(QStringLiteral("PLAKODU"), plasiyer ? u.PlasiyerKodu : QString());
        q.bindText(QStringLiteral("CARIKOD"), plasiyer ? QString() : u.CariKodu);
        q.bindInt(QStringLiteral("TERMINALNO"), u.TerninalNo);
        // Only the first-showing statement takes YERI, and it always asks for place "P", the same
        // place written to fYeri below.
        if (!tekrar)
            q.bindText(QStringLiteral("YERI"), QStringLiteral("P"));
        const db::RowSet r = q.open();
        // Only the first row of the answer is used; any further rows of the same answer are
        // ignored.
        if (!r.isEmpty()) {
            shell::TfrmBildirim bildirim(ctx, &m_window.hostWindow());
            bildirim.fTip = r.text(0, QStringLiteral("TIP"));
            bildirim.fMesaj = r.text(0, QStringLiteral("ACIKLAMA"));
            bildirim.finckeyno = r.toInt(0, QStringLiteral("INCKEYNO"));
            bildirim.fYeri = QStringLiteral("P");
            // fIslem is INSERT for a first showing and UPDATE for a repeat.
            bildirim.fIslem = tekrar ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
            // Only type "R" carries a picture, and its RESIM bytes are handed to the window before
            // it shows.
            if (bildirim.fTip == QLatin1String("R"))
                bildirim.resimYukle(r.value(0, QStringLiteral("RESIM")).toByteArray());
            // The window lives on the stack with the host window as parent and is destroyed when
            // this block ends.
            ctx.dialogs.exec(bildirim);
            // A showing that could not be recorded is shown again by the
            // server later; nothing to tell the user.
        }
    } catch (const std::exception&) {
        // The next poll tries again.
    }
    // The run may have ended while the window showed.
    if (timer && ctx.GirisYapildi)
        timer->start();
}

// ---------------------------------------------------------------- salesman notices

PlasiyerBildirimSayfasi::PlasiyerBildirimSayfasi(shell::AppContext& ctx, QWidget* parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("PlasiyerBildirimSayfasi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdPlasiyerBildirim"));
    grid::GridColumn aciklama = grid::textColumn("ACIKLAMA", QStringLiteral("Açıklama"), 200);
    // A count footer on the description column shows how many notices were read.
    aciklama.footer = grid::FooterKind::Count;
    m_grid->setColumns({grid::textColumn("BASLIK", QStringLiteral("Başlık"), 60), aciklama});
    m_grid->setSourceModel(m_model);
    m_grid->setFooterVisible(true);
    l->addWidget(m_grid, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmPlasiyerBildirim"));
    // The context menu holds a single Excel export of this grid. The lambda below maps the click
    // from viewport coordinates to the screen before the menu pops up.
    m_menu->addAction(shell::makeExcelExportAction(ctx.dialogs, *m_grid, m_menu));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });
}

void PlasiyerBildirimSayfasi::tabPlasiyerBildirimShow()
{
    if (!m_ctx.GirisYapildi || !m_ctx.company)
        return;
    // The whole row set is replaced each time, so the grid shows exactly the last answer of
    // ap_PlasiyerBildirim. With no login or no company the previous rows stay.
    m_model->setRowSet(db::Query(*m_ctx.company, QStringLiteral("EXEC ap_PlasiyerBildirim")).open());
}

void PlasiyerBildirimSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // This runs after the base handler on every show, including each time the tab is chosen again.
    tabPlasiyerBildirimShow();
}

// ---------------------------------------------------------------- requests and corrections

void btnIstekSikayetClick(shell::AppContext& ctx, QWidget* parent)
{
    // The window is a stack object parented to `parent`; exec blocks until it closes, and the
    // window is freed on return.
    TfrmIstekOneri pencere(ctx, parent);
    ctx.dialogs.exec(pencere);
}

void btnRobotClick(shell::AppContext& ctx, QWidget* parent)
{
    // Same pattern as the request window: modal, and freed when the function returns.
    TfrmRobot pencere(ctx, parent);
    ctx.dialogs.exec(pencere);
}

namespace {

// The "İstek Öneri" button's picture: a speech bubble with three dots.
QIcon istekIkonu()
{
    QIcon ikon;
    // The same picture is drawn at five pixel sizes, so the icon has its own pixmap for each of
    // these sizes.
    for (int boy : {16, 24, 28, 32, 48}) {
        QPixmap p(boy, boy);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        // Coordinates are laid out on a 32-pixel grid and scaled by b. At 16 pixels b is 0.5, so
        // the bubble runs from 1,2 to 15,11.5 with a corner radius of 2.5.
        const qreal b = boy / 32.0;
        QPainterPath balon;
        balon.addRoundedRect(QRectF(2 * b, 4 * b, 28 * b, 19 * b), 5 * b, 5 * b);
        QPainterPath kuyruk;
        kuyruk.moveTo(8 * b, 21 * b);
        kuyruk.lineTo(7 * b, 29 * b);
        kuyruk.lineTo(15 * b, 22 * b);
        kuyruk.closeSubpath();
        g.setPen(QPen(QColor(0x1F, 0x5F, 0x9F), 1.5 * b));
        g.setBrush(QColor(0xE8, 0xF1, 0xFB));
        // Bubble and tail are united before drawing, so the outline is one path with no seam where
        // the tail joins.
        g.drawPath(balon.united(kuyruk));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x1F, 0x5F, 0x9F));
        // The three dots sit at x 10, 16 and 22 on the 32 grid, all at y 13.5, the bubble's middle
        // line between 4 and 23.
        for (int i = 0; i < 3; ++i)
            g.drawEllipse(QPointF((10 + 6 * i) * b, 13.5 * b), 2 * b, 2 * b);
        ikon.addPixmap(p);
    }
    return ikon;
}

}  // namespace

void bildirimleriBaslat(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    QMainWindow& ana = window.hostWindow();

    // The message polls.
    if (!ana.findChild<ReklamYoklayici*>()) {
        // Timers that the window does not have are skipped; each timer that is found is connected
        // to the poller and started here.
        auto* yoklayici = new ReklamYoklayici(window);
        if (QTimer* t = window.timer("tmrReklam")) {
            QObject::connect(t, &QTimer::timeout, yoklayici, &ReklamYoklayici::tmrReklamTimer);
            t->start();
        }
        if (QTimer* t = window.timer("tmrReklam2")) {
            QObject::connect(t, &QTimer::timeout, yoklayici, &ReklamYoklayici::tmrReklam2Timer);
            t->start();
        }
    }

    // The salesman's notices.
    if (QWidget* sekme = shell::altSayfa(window, QStringLiteral("tabPlasiyer"), QStringLiteral("pgcPlasiyer"),
                                         QStringLiteral("tabPlasiyerBildirim"),
                                         QStringLiteral("Plasiyer Bildirim Ekranı"))) {
        // An existing page in the tab means an earlier call placed it. The tab's own layout is
        // reused if it has one.
        if (!sekme->findChild<PlasiyerBildirimSayfasi*>()) {
            auto* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(new PlasiyerBildirimSayfasi(ctx, sekme));
        }
    }

    // "İstek Öneri" among the small tools of the toolbar.
    if (auto* araclar = ana.findChild<QToolBar*>(QStringLiteral("tbrAraclar"));
        araclar && !araclar->findChild<QToolButton*>(QStringLiteral("btnIstekSikayet"))) {
        // The button is a child of a toolbar found under the host window. The click lambda holds
        // references to the context and the host window, which therefore outlive it.
        auto* dugme = new QToolButton(araclar);
        dugme->setObjectName(QStringLiteral("btnIstekSikayet"));
        dugme->setText(QStringLiteral("İstek Öneri"));
        dugme->setToolTip(QStringLiteral("İstek Öneri"));
        dugme->setIcon(istekIkonu());
        // The button takes the toolbar's style, so its text and icon match the neighbouring tools.
        dugme->setToolButtonStyle(araclar->toolButtonStyle());
        dugme->setAutoRaise(true);
        araclar->addWidget(dugme);
        QObject::connect(dugme, &QToolButton::clicked, dugme, [&ctx, &ana] { btnIstekSikayetClick(ctx, &ana); });
    }

    // The correction window on the sales-support page's "İşlemler".
    shell::islemDugmesi(window, QStringLiteral("btnRobot"), QStringLiteral("Robot Kelime Kayıtları"),
                        [&ctx, &ana] { btnRobotClick(ctx, &ana); });
}

}  // namespace content
