/*
 * Builds the virtual POS page under tabSanalPOS and the salesman's POS report under the salesman
 * page, and wires them to the rest of the window. The page has four tabs: an announcement picture,
 * the payment tab, an optional second payment site and the receipt list. The payment tab records a
 * payment request and opens its page, and each receipt row prints through PosMakbuzRaporu. Each
 * tab runs its step from the non-spontaneous Show events caught by the page's own event filter.
 * sanalPosEkranlariniYerlestir places both widgets, points order placement's page-opening hooks at
 * this page and ties the window's TimerPos to the payment-notice poll.
 */
#include "finance/SanalPos.h"

#include "data/ProgramUser.h"
#include "finance/PosMakbuz.h"
#include "orders/basket/OdemeIstegi.h"
#include "orders/basket/SiparisGonder.h"
#include "orders/desk/BildirimSesi.h"
#include "orders/desk/MasaustuUyari.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/report/Report.h"
#include "platform/web/Tarayici.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QAction>
#include <QDateEdit>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace finance {

namespace {

const QString kBekleyin = QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz..");
// This is the order note that every request from the payment tab carries.
const QString kDirekPos = QStringLiteral("DIREK POS");

QString kodlu(const QString& deger)
{
    // Every reserved character is percent-encoded, so "A&B" becomes "A%26B" and stays a single
    // query value.
    return QString::fromLatin1(QUrl::toPercentEncoding(deger));
}

QWidget* sekme(QTabWidget* sekmeler, const char* ad, const QString& baslik)
{
    // The new page is parented to the tab widget and added at the end, so the tabs appear in the
    // order of the calls.
    auto* w = new QWidget(sekmeler);
    w->setObjectName(QLatin1String(ad));
    sekmeler->addTab(w, baslik);
    return w;
}

std::vector<grid::GridColumn> makbuzKolonlari()
{
    std::vector<grid::GridColumn> k;
    const auto ekle = [&k](const char* alan, const char* baslik, int genislik, const char* bicim = nullptr) {
        k.push_back(grid::textColumn(alan, QString::fromUtf8(baslik), genislik,
                                     bicim ? QString::fromLatin1(bicim) : QString()));
    };
    ekle("ISLEMTARIHI", "İşlem Tarihi", 130);
    ekle("BANKAADI", "Banka Adı", 130);
    ekle("TAKSITSAYISI", "Taksit Sayısı", 80);
    ekle("KARTUZERINDEKIISIM", "Kart Sahibi", 170);
    ekle("CepTelefonu", "Cep Tel", 110);
    ekle("ONAYKODU", "Provizyon No", 100);
    ekle("ISLEMNO", "İşlem No", 120);
    // Negative amounts have their own format section, with a leading minus.
    ekle("KOMISYONLUTUTAR", "Tutar", 100, ",0.00;-,0.00");
    return k;
}

}  // namespace

QUrl ikinciPosAdresi(const QString& sanalPOsUrl2, const QString& kullId, const QString& cariKod)
{
    // The path is appended to the base as plain text, so the stored base must end with its own
    // separator.
    QUrl adres(sanalPOsUrl2 + QStringLiteral("sanalpos3"));
    // Tutar, SabitTutar and SiparisNo are fixed at zero or false; only the user and the customer
    // vary.
    adres.setQuery(QStringLiteral("Tutar=0&SabitTutar=false&KullId=") + kodlu(kullId) + QStringLiteral("&CariKod=") +
                       kodlu(cariKod) + QStringLiteral("&SiparisNo=0"),
                   QUrl::StrictMode);
    return adres;
}

bool DigerSanalPos(shell::AppContext& ctx)
{
    // A false result keeps the second site hidden, because the caller passes this result to
    // ikinciSiteGorunur.
    if (!ctx.company || !ctx.properties) return false;
    try {
        const db::RowSet r = db::Query(*ctx.company, QStringLiteral("select * from tb_snlps_DigerOdemeSistemleri where "
                                                                    "ISAKTIF = 1 AND SISTEM_ADI = 'TELEODEME'"))
                                 .open();
        if (r.isEmpty()) return false;
        // Only the first active TELEODEME row is used, and its URL becomes the base for
        // ikinciPosAdresi.
        ctx.properties->SanalPOsUrl2 = r.text(0, QStringLiteral("URL"));
        return true;
    } catch (const std::exception&) {
        // An optional site: without its table the program runs on without it.
        return false;
    }
}

// ---------------------------------------------------------------- the POS page

SanalPosSayfasi::SanalPosSayfasi(shell::AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("SanalPosSayfasi"));
    const shell::TProperties* p = ctx.properties.get();

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    m_sekmeler = new QTabWidget(this);
    m_sekmeler->setObjectName(QStringLiteral("pgcSanalPos"));
    dikey->addWidget(m_sekmeler);

    // "Sanal Pos Duyuru": the announcement picture.
    m_tabDuyuru = sekme(m_sekmeler, "tabSanalPosDuyuru", QStringLiteral("Sanal Pos Duyuru"));
    auto* duyuruYerlesim = new QVBoxLayout(m_tabDuyuru);
    auto* kaydirma = new QScrollArea(m_tabDuyuru);
    kaydirma->setWidgetResizable(true);
    m_duyuru = new QLabel(kaydirma);
    m_duyuru->setObjectName(QStringLiteral("imgSanalPosDuyuru"));
    m_duyuru->setAlignment(Qt::AlignCenter);
    // PosResmi is read as PNG bytes; empty or unreadable data leaves the label blank.
    if (p && !p->PosResmi.isEmpty()) {
        QPixmap resim;
        if (resim.loadFromData(p->PosResmi, "PNG")) m_duyuru->setPixmap(resim);
    }
    kaydirma->setWidget(m_duyuru);
    duyuruYerlesim->addWidget(kaydirma);

    // "Sanal Pos İşlem": the waiting text, the browser and its refresh.
    m_tabPos = sekme(m_sekmeler, "tabPos", QStringLiteral("Sanal Pos İşlem"));
    auto* posYerlesim = new QVBoxLayout(m_tabPos);
    auto* ust = new QHBoxLayout;
    m_bekleyin = new QLabel(kBekleyin, m_tabPos);
    m_bekleyin->setObjectName(QStringLiteral("lblPosBekleyin"));
    m_yenile = new QPushButton(QStringLiteral("Sayfayı Yenile"), m_tabPos);
    m_yenile->setObjectName(QStringLiteral("btnSayfayiYenile"));
    ust->addWidget(m_bekleyin, 1);
    ust->addWidget(m_yenile);
    posYerlesim->addLayout(ust);
    m_tarayici = new web::Tarayici(m_tabPos);
    m_tarayici->setObjectName(QStringLiteral("WebBrowserPos"));
    posYerlesim->addWidget(m_tarayici, 1);
    // With PosExternal set, the browser and its refresh button are hidden and only the waiting
    // text remains, held at the top by the stretch.
    if (p && p->PosExternal) {
        m_tarayici->setVisible(false);
        m_yenile->setVisible(false);
        posYerlesim->addStretch(1);
    }

    // "Sanal Pos 2": the second site; hidden until it is active.
    m_tabPos2 = sekme(m_sekmeler, "tabPos2", QStringLiteral("Sanal Pos 2"));
    auto* pos2Yerlesim = new QVBoxLayout(m_tabPos2);
    auto* ust2 = new QHBoxLayout;
    m_yenile2 = new QPushButton(QStringLiteral("Sayfayı Yenile"), m_tabPos2);
    m_yenile2->setObjectName(QStringLiteral("btnSayfayiYenile2"));
    ust2->addStretch(1);
    ust2->addWidget(m_yenile2);
    pos2Yerlesim->addLayout(ust2);
    m_tarayici2 = new web::Tarayici(m_tabPos2);
    m_tarayici2->setObjectName(QStringLiteral("WebBrowserPos2"));
    pos2Yerlesim->addWidget(m_tarayici2, 1);
    // This tab is hidden from the start; ikinciSiteGorunur shows it once DigerSanalPos finds an
    // active row.
    m_sekmeler->setTabVisible(m_sekmeler->indexOf(m_tabPos2), false);

    // "Pos Makbuzları": the receipts.
    m_tabMakbuz = sekme(m_sekmeler, "tabPosMakbuz", QStringLiteral("Pos Makbuzları"));
    auto* makbuzYerlesim = new QVBoxLayout(m_tabMakbuz);
    // The model is owned by the page rather than by the tab.
    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(m_tabMakbuz);
    m_grid->setObjectName(QStringLiteral("grdPosMakbuz"));
    m_grid->setColumns(makbuzKolonlari());
    m_grid->setSourceModel(m_model);
    m_grid->setAutoRowHeight(false);
    makbuzYerlesim->addWidget(m_grid, 1);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmPosMakbuz"));
    QAction* makbuz = m_menu->addAction(QStringLiteral("Sanal Pos Makbuz"));
    makbuz->setObjectName(QStringLiteral("mmPosMakbuz"));
    connect(makbuz, &QAction::triggered, this, &SanalPosSayfasi::mmPosMakbuzClick);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from the grid's viewport to screen coordinates.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& yer) { m_menu->popup(m_grid->viewport()->mapToGlobal(yer)); });
    // Activating a row prints its receipt, the same as a double-click.
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int, const QString&) { grdPosMakbuzViewDblClick(); });

    // Nothing is recorded while the page is built: it starts on the receipts.
    m_sekmeler->setCurrentWidget(m_tabMakbuz);
    // The page filters its own tabs' events; the step each tab runs is chosen in eventFilter.
    for (QWidget* w : {m_tabPos, m_tabPos2, m_tabMakbuz}) w->installEventFilter(this);
    // Refresh reruns the payment step, so each press records a new request.
    connect(m_yenile, &QPushButton::clicked, this, &SanalPosSayfasi::tabPosShow);
    // The second site's refresh reloads its own page and records no request.
    connect(m_yenile2, &QPushButton::clicked, this, &SanalPosSayfasi::tabPos2Show);

    // These hooks are replaceable and each is called only when set. By default, an address opens
    // in the system's browser.
    AdresAc = [](const QUrl& adres) { QDesktopServices::openUrl(adres); };
    // Receipts are previewed using the application's dialog helpers to run the dialog, ask for a
    // file name and show warnings.
    MakbuzGoster = [this](const report::Report& r) {
        report::PreviewHooks hooks;
        hooks.exec = [this](QDialog& d) { return m_ctx.dialogs.exec(d); };
        hooks.saveFileName = [this](const QString& c, const QString& f, const QString& n) {
            return m_ctx.dialogs.saveFileName(c, f, n);
        };
        hooks.error = [this](const QString& m) { m_ctx.dialogs.message(m, shell::MessageKind::Warning); };
        report::preview(r, QStringLiteral("PosMakbuzReport"), hooks);
    };
    SesCal = [] { orders::BildirimSesi::program().cal(); };
    // This default alert has no click action; sanalPosEkranlariniYerlestir replaces it with one
    // that does.
    PopupMessage = [](const QString& mesaj, const QString& adet) { orders::MasaustuUyari::goster(mesaj, adet, {}); };
}

SanalPosSayfasi::~SanalPosSayfasi() = default;

bool SanalPosSayfasi::eventFilter(QObject* nesne, QEvent* olay)
{
    // A tab runs its step when it comes into view, not when the window
    // comes back from the task bar.
    if (olay->type() == QEvent::Show && !olay->spontaneous()) {
        if (nesne == m_tabPos) tabPosShow();
        else if (nesne == m_tabPos2) tabPos2Show();
        else if (nesne == m_tabMakbuz) tabPosMakbuzShow();
    }
    // The event is not consumed, so the tab still receives its Show.
    return QWidget::eventFilter(nesne, olay);
}

void SanalPosSayfasi::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // The permission is checked on every show, so a change takes effect the next time the page
    // appears.
    const bool izin = m_ctx.yetkiler.POS_KULLANIM;
    m_sekmeler->setTabVisible(m_sekmeler->indexOf(m_tabPos), izin);
}

void SanalPosSayfasi::hideEvent(QHideEvent* olay)
{
    QWidget::hideEvent(olay);
    // Leaving the page puts it back on its receipts, so coming back through
    // the toolbar does not show "Sanal Pos İşlem" (and record a request) on
    // the way to them.
    QTimer::singleShot(0, this, [this] {
        // The switch waits for the event loop and happens only if the page is still hidden. A tab
        // made current while hidden gets no Show, so no request is recorded.
        if (!isVisible()) m_sekmeler->setCurrentWidget(m_tabMakbuz);
    });
}

void SanalPosSayfasi::btnSanalPosClick()
{
    // While the page is visible, this brings the receipts tab forward, and its Show reloads the
    // list.
    m_sekmeler->setCurrentWidget(m_tabMakbuz);
}

void SanalPosSayfasi::ikinciSiteGorunur(bool gorunur)
{
    m_sekmeler->setTabVisible(m_sekmeler->indexOf(m_tabPos2), gorunur);
}

void SanalPosSayfasi::sayfayiAc(const QUrl& adres)
{
    // Only a web address of the payment site is opened.
    if (!web::webAdresiMi(adres.toString())) return;
    // With PosExternal set, the AdresAc hook opens the page; otherwise the tab's own browser loads
    // it.
    if (m_ctx.properties->PosExternal) {
        if (AdresAc) AdresAc(adres);
    } else {
        m_tarayici->yukle(adres);
    }
}

void SanalPosSayfasi::tabPosShow()
{
    // A Tag of 1 makes one show skip recording, and the Tag is reset to 0 so the next show records
    // again.
    if (m_tabPos->property("Tag").toInt() == 1) {
        // Order placement recorded the request and opens its page itself.
        m_tabPos->setProperty("Tag", 0);
        return;
    }
    // Nothing is recorded before login, or without a company and a user.
    if (!m_ctx.GirisYapildi || !m_ctx.company || !m_ctx.user) return;
    const data::TProgramUser& u = *m_ctx.user;
    // The request carries the user's customer code, salesman flag, terminal and author, with tumu
    // false and the fixed note.
    orders::OdemeIstegi istek;
    istek.cariKod = u.CariKodu;
    istek.plasiyermi = u.Plasiyermi;
    istek.terminalNo = u.TerninalNo;
    istek.tumu = false;
    istek.siparisNot = kDirekPos;
    istek.gonderenId = u.author();
    // A request without a number is refused there, and no page opens.
    const int odemeNo = orders::OdemeIstekKaydet(*m_ctx.company, istek);
    // The address pairs SanalPosUrl with the number the request received, and sayfayiAc still
    // rejects anything that is not a web address.
    sayfayiAc(orders::odemeSayfasiAdresi(m_ctx.properties->SanalPosUrl, odemeNo));
}

void SanalPosSayfasi::tabPos2Show()
{
    try {
        // Without a user, without properties or without a second-site base, the tab's browser is
        // left as it is.
        if (!m_ctx.user || !m_ctx.properties || m_ctx.properties->SanalPOsUrl2.isEmpty()) return;
        const QUrl adres =
            ikinciPosAdresi(m_ctx.properties->SanalPOsUrl2, m_ctx.user->author(), m_ctx.user->CariKodu);
        if (web::webAdresiMi(adres.toString())) m_tarayici2->yukle(adres);
    } catch (const std::exception&) {
        // The second site is optional; its troubles stay on its tab.
    }
}

void SanalPosSayfasi::tabPosMakbuzShow()
{
    if (!m_ctx.GirisYapildi || !m_ctx.company || !m_ctx.user) return;
    m_model->setRowSet(db::Query(*m_ctx.company, QStringLiteral("EXEC ap_BankaMakbuz :KOD"))
                           .bindText(QStringLiteral("KOD"), m_ctx.user->CariKodu)
                           .open());
    // The grid's own model is used, so the last row in the order the grid shows becomes current:
    // with five rows, row 4.
    const int n = m_grid->model() ? m_grid->model()->rowCount() : 0;
    if (n > 0) m_grid->setCurrentIndex(m_grid->model()->index(n - 1, 0));
}

void SanalPosSayfasi::grdPosMakbuzViewDblClick()
{
    // The current row is mapped back to the model that the receipt reads from; it is -1 when no
    // row is current.
    const int satir = m_grid->currentSourceRow();
    if (m_model->rowSet().isEmpty() || satir < 0) return;
    const report::Report r = PosMakbuzRaporu(
        m_model->rowSet(), satir, makbuzBasligi(m_ctx.properties ? m_ctx.properties->FirmaUnvan : QString()));
    if (MakbuzGoster) MakbuzGoster(r);
}

void SanalPosSayfasi::TimerPosTimer()
{
    QTimer* t = m_zamanlayici.data();
    // The timer is stopped during the query so that a slow query cannot pile up further ticks. It
    // is restarted only if it was running before, even when the query failed.
    const bool calisiyordu = t && t->isActive();
    if (t) t->stop();
    try {
        if (m_ctx.GirisYapildi && m_ctx.company) {
            const db::RowSet r = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_PosMessage")).open();
            // No row, or fewer than three columns, means no notice.
            if (!r.isEmpty() && r.columnCount() >= 3) {
                // Only the first row is read: its first two columns joined by a space form the
                // message, and the third is formatted with two decimals and followed by "TL
                // Ödeme".
                const QString mesaj = r.value(0, 0).toString() + QStringLiteral(" ") + r.value(0, 1).toString();
                const QString adet = grid::formatNumber(r.value(0, 2).toDouble(), QStringLiteral("###,##0.00")) +
                                     QStringLiteral(" TL Ödeme");
                // The sound plays before the alert is shown.
                if (SesCal) SesCal();
                if (PopupMessage) PopupMessage(mesaj, adet);
            }
        }
    } catch (const std::exception&) {
        // A missed notice comes with the next one.
    }
    if (t && calisiyordu) t->start();
}

SanalPosSayfasi* SanalPosSayfasi::yerlestir(shell::PageHost& window)
{
    QWidget* sayfa = window.page(QStringLiteral("tabSanalPOS"));
    if (!sayfa) return nullptr;
    // Placing again returns the existing page, so the toolbar button is connected only the first
    // time.
    if (auto* mevcut = sayfa->findChild<SanalPosSayfasi*>()) return mevcut;
    auto* pos = new SanalPosSayfasi(window.context(), sayfa);
    auto* l = sayfa->layout() ? sayfa->layout() : new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pos);
    // If the btnSanalPos button is missing, it is simply skipped.
    if (auto* b = window.hostWindow().findChild<QToolButton*>(QStringLiteral("btnSanalPos")))
        connect(b, &QToolButton::clicked, pos, &SanalPosSayfasi::btnSanalPosClick);
    return pos;
}

// ---------------------------------------------------------------- salesman report

SanalPosRaporu::SanalPosRaporu(shell::AppContext& ctx, std::vector<grid::GridColumn> kolonlar, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("SanalPosRaporu"));
    auto* dikey = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    const QDate bugun = QDate::currentDate();
    const auto tarih = [this](const char* ad, const QDate& d) {
        auto* e = new QDateEdit(d, this);
        e->setObjectName(QLatin1String(ad));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return e;
    };
    // The range starts on the first of the current month and ends today: on the 17th it runs from
    // the 1st to the 17th.
    m_baslangic = tarih("dtPlsPosBaslangic", QDate(bugun.year(), bugun.month(), 1));
    m_bitis = tarih("dtPlsPosBitis", bugun);
    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("btnPlsSanalPos"));
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(m_baslangic);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(m_bitis);
    ust->addWidget(getir);
    ust->addStretch(1);
    dikey->addLayout(ust);

    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdPlasiyerPos"));
    m_grid->setColumns(std::move(kolonlar));
    m_grid->setSourceModel(m_model);
    m_grid->setAutoRowHeight(false);
    // The footer row shows whatever footers the caller's columns define.
    m_grid->setFooterVisible(true);
    dikey->addWidget(m_grid, 1);
    connect(getir, &QPushButton::clicked, this, &SanalPosRaporu::btnPlsSanalPosClick);
}

void SanalPosRaporu::btnPlsSanalPosClick()
{
    if (!m_ctx.GirisYapildi || !m_ctx.company || !m_ctx.user) return;
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS"));
    const QString kod = m_ctx.user->CariPlasiyerKodu;
    // An empty salesman code is sent as a typed NULL rather than as empty text.
    if (kod.isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"), db::ParamType::Text);
    else
        q.bindText(QStringLiteral("PLASIYERKODU"), kod);
    q.bindDate(QStringLiteral("BASLAMA"), m_baslangic->date());
    q.bindDate(QStringLiteral("BITIS"), m_bitis->date());
    m_model->setRowSet(q.open());
}

SanalPosRaporu* SanalPosRaporu::yerlestir(shell::PageHost& window, std::vector<grid::GridColumn> kolonlar)
{
    QWidget* sekme = shell::altSayfa(window, QStringLiteral("tabPlasiyer"), QStringLiteral("pgcPlasiyer"),
                                     QStringLiteral("tabSanalPosRaporu"), QStringLiteral("Sanal POS Raporu"));
    if (!sekme) return nullptr;
    // Placing again finds the existing report, and the columns passed on that call are dropped.
    if (auto* mevcut = sekme->findChild<SanalPosRaporu*>()) return mevcut;
    auto* rapor = new SanalPosRaporu(window.context(), std::move(kolonlar), sekme);
    auto* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rapor);
    return rapor;
}

// ---------------------------------------------------------------- placement

void sanalPosEkranlariniYerlestir(shell::PageHost& window, std::vector<grid::GridColumn> raporKolonlari)
{
    SanalPosSayfasi* pos = SanalPosSayfasi::yerlestir(window);
    // The report is placed even when the POS page is not.
    SanalPosRaporu::yerlestir(window, std::move(raporKolonlari));
    if (!pos) return;

    // Every hook below checks this guard, so they do nothing once the page is destroyed.
    QPointer<SanalPosSayfasi> sayfa(pos);
    // Order placement's redirect opens its payment page here, and through
    // the same system-browser hook as the page's own requests.
    if (auto* gonder = window.hostWindow().findChild<orders::SiparisGonderici*>()) {
        // Order placement's payment page loads into this page's built-in browser, provided it is a
        // web address.
        gonder->PosSayfasiYukle = [sayfa](const QUrl& adres) {
            if (sayfa && web::webAdresiMi(adres.toString())) sayfa->tarayici().yukle(adres);
        };
        // The page's AdresAc is read at call time, so any later replacement of that hook applies
        // here as well.
        gonder->AdresAc = [sayfa](const QUrl& adres) {
            if (sayfa && sayfa->AdresAc) sayfa->AdresAc(adres);
        };
    }

    if (QTimer* t = window.timer("TimerPos")) {
        // The timer is handed over on every placement, and the property stops a repeated placement
        // from connecting the timeout twice.
        pos->setZamanlayici(t);
        if (!pos->property("timerBagli").toBool()) {
            QObject::connect(t, &QTimer::timeout, pos, &SanalPosSayfasi::TimerPosTimer);
            pos->setProperty("timerBagli", true);
        }
    }
    // The alert's click brings the receipts forward.
    pos->PopupMessage = [&window, sayfa](const QString& mesaj, const QString& adet) {
        orders::MasaustuUyari::goster(mesaj, adet, [&window, sayfa] {
            if (!sayfa) return;
            window.bringToFront();
            window.showPage(window.page(QStringLiteral("tabSanalPOS")));
            sayfa->btnSanalPosClick();
        });
    };

    // The second site's tab shows only when DigerSanalPos found an active row and stored its URL.
    pos->ikinciSiteGorunur(DigerSanalPos(window.context()));
}

}  // namespace finance
