/*
 * Runs the order approval list: a grid over the rows of ap_BekleyenSiparis, plus buttons and a
 * context menu that act on the current order. Every reload goes through goster(). It keeps the
 * selected order and removes from m_gorulen, the set of order numbers counted as seen, every order
 * that left the list. yenile() marks the whole list seen. tmrSiparisOnayTimer() does so only when
 * bakiliyor() holds; otherwise it selects the last row and calls the sound and alert hooks. All
 * outward effects go through std::function hooks, which may stay unset.
 */
#include "orders/desk/SiparisOnaySayfasi.h"

#include "orders/desk/BildirimSesi.h"
#include "orders/desk/MasaustuUyari.h"
#include "orders/basket/SiparisHesap.h"
#include "orders/desk/TfrmHataAciklama.h"
#include "orders/desk/TfrmSiparisKilit.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridFooter.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/LayoutStore.h"
#include "shell/PageHost.h"

#include <QMainWindow>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {
namespace {

// A small padlock: closed and red for a locked order, open and green for a free one.
QIcon kilitIkonu(bool kilitli)
{
    // A transparent 16×16 pixmap keeps the icon readable on any row background.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor renk = kilitli ? QColor(0xC0, 0x30, 0x30) : QColor(0x2E, 0x8B, 0x3E);
    QPen kavis(renk, 2);
    p.setPen(kavis);
    p.setBrush(Qt::NoBrush);
    QPainterPath halka;
    // Both shackles rise from the left post and arch over. The locked one comes down into the body
    // at y=8. The open one stops at 5.5, leaving a gap above the body's top at 7.5.
    if (kilitli) {
        halka.moveTo(5, 8);
        halka.lineTo(5, 5);
        halka.arcTo(QRectF(5, 1.5, 6, 7), 180, -180);
        halka.lineTo(11, 8);
    } else {
        halka.moveTo(5, 8);
        halka.lineTo(5, 5);
        halka.arcTo(QRectF(5, 1.5, 6, 7), 180, -180);
        halka.lineTo(11, 5.5);
    }
    p.drawPath(halka);
    p.setPen(Qt::NoPen);
    p.setBrush(renk);
    p.drawRoundedRect(QRectF(3, 7.5, 10, 7.5), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 11), 1.2, 1.2);
    p.end();
    return QIcon(pm);
}

// Any code not listed is shown as it is.
QString durumMetni(const QString& durum)
{
    if (durum == QLatin1String("H")) return QStringLiteral("Beklemede");
    if (durum == QLatin1String("E")) return QStringLiteral("Aktarildi");
    if (durum == QLatin1String("X")) return QStringLiteral("Hata Aktarılamadı");
    if (durum == QLatin1String("S")) return QStringLiteral("Silindi");
    return durum;
}

QCheckBox* anahtar(const QString& text, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    // Switches start ticked; yerlestir hands them to the layout store, which may restore a saved
    // state.
    box->setChecked(true);
    return box;
}

QPushButton* buton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

SiparisOnaySayfasi::SiparisOnaySayfasi(shell::AppContext& ctx, QWidget* parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlSiparisOnay"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto* ust = new QHBoxLayout;
    m_yenile = buton(QStringLiteral("Yenile"), "btnYenile", this);
    m_ac = buton(QStringLiteral("Sipariş Aç"), "btnSiparisAc", this);
    m_kilit = buton(QStringLiteral("Kilitle / Aç"), "btnKilitle", this);
    m_ses = anahtar(QStringLiteral("Ses"), "chkSes", this);
    m_mesaj = anahtar(QStringLiteral("Mesaj"), "chkMesaj", this);
    m_kilitliler = anahtar(QStringLiteral("Kilitliler Gelmesin"), "chkKilit", this);
    for (QWidget* w : {static_cast<QWidget*>(m_yenile), static_cast<QWidget*>(m_ac), static_cast<QWidget*>(m_kilit)})
        ust->addWidget(w);
    ust->addSpacing(16);
    ust->addWidget(m_ses);
    ust->addWidget(m_mesaj);
    ust->addWidget(m_kilitliler);
    ust->addStretch(1);
    layout->addLayout(ust);

    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSiparisOnay"));
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    // Read-only grid; every change goes through the dialogs the actions open.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setAutoRowHeight(false);
    kolonlariKur();
    layout->addWidget(m_grid, 1);
    menuKur();

    // "Yenile" uses the announcing timer refresh, not yenile(), so a click behaves like a tick.
    connect(m_yenile, &QPushButton::clicked, this, &SiparisOnaySayfasi::tmrSiparisOnayTimer);
    connect(m_ac, &QPushButton::clicked, this, &SiparisOnaySayfasi::siparisAc);
    connect(m_kilit, &QPushButton::clicked, this, &SiparisOnaySayfasi::kilitleAc);
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int, const QString&) { siparisAc(); });
    // The list follows the switch at once; what it adds counts as seen.
    connect(m_kilitliler, &QCheckBox::toggled, this, [this] {
        // listeSorgusu dereferences m_ctx.company, hence the guard.
        if (m_ctx.GirisYapildi && m_ctx.company)
            yenile();
    });

    SesCal = [] { BildirimSesi::program().cal(); };
    PopupMessage = [this](const QString& mesaj, const QString& adet) {
        // The QPointer lets an alert that outlives the page be clicked without touching a
        // destroyed page.
        QPointer<SiparisOnaySayfasi> sayfa(this);
        MasaustuUyari::goster(mesaj, adet, [sayfa] {
            if (sayfa && sayfa->SayfayiOneGetir)
                sayfa->SayfayiOneGetir();
        });
    };
}

SiparisOnaySayfasi::~SiparisOnaySayfasi() = default;

SiparisOnaySayfasi* SiparisOnaySayfasi::yerlestir(shell::PageHost& window)
{
    // tab is the outer sales-support page and sayfalar is its inner tab control; the new sub-page
    // goes in first and is made current.
    QWidget* tab = window.page(QStringLiteral("tabSatisDestek"));
    QTabWidget* sayfalar = shell::altSayfaKontrolu(window, QStringLiteral("tabSatisDestek"), QStringLiteral("pgcSatisDestek"));
    auto* onay = new QWidget(sayfalar);
    onay->setObjectName(QStringLiteral("tabSiparisOnay"));
    sayfalar->insertTab(0, onay, QStringLiteral("Sipariş Onay"));
    sayfalar->setCurrentWidget(onay);
    auto* l = new QVBoxLayout(onay);
    l->setContentsMargins(0, 0, 0, 0);
    auto* page = new SiparisOnaySayfasi(window.context(), onay);
    l->addWidget(page);

    // With the page as context, the connection ends when the page is destroyed; a window without
    // tmrSiparisOnay gives no automatic refresh.
    if (QTimer* t = window.timer("tmrSiparisOnay"))
        QObject::connect(t, &QTimer::timeout, page, &SiparisOnaySayfasi::tmrSiparisOnayTimer);
    shell::TLayoutStore& store = window.layoutStore();
    store.trackSwitch(page->m_ses);
    store.trackSwitch(page->m_mesaj);
    store.trackSwitch(page->m_kilitliler);
    store.trackGrid(page->m_grid, true);

    // Brings forward, in order, the main window, its sales-support page and this sub-page.
    page->SayfayiOneGetir = [&window, tab, sayfalar, onay] {
        window.bringToFront();
        window.showPage(tab);
        sayfalar->setCurrentWidget(onay);
    };
    return page;
}

// ---------------------------------------------------------------- columns and menu

void SiparisOnaySayfasi::kolonlariKur()
{
    std::vector<grid::GridColumn> k;
    grid::GridColumn sebep = grid::textColumn("KILIT_SEBEP", QStringLiteral("Sebep"), 120);
    // Hidden, but the lock column's tooltip reads it.
    sebep.visible = false;
    k.push_back(sebep);
    grid::GridColumn no = grid::textColumn("siparis_no", QStringLiteral("Sipariş No"), 64);
    no.footer = grid::FooterKind::Count;
    k.push_back(no);
    k.push_back(grid::textColumn("SUBEADI", QStringLiteral("Sevkiyat Yeri"), 126));
    grid::GridColumn tarih = grid::textColumn("tarih", QStringLiteral("Sipariş Tarihi"), 114);
    tarih.text = [](const grid::GridRow& row) { return tarihMetni(row.value(QStringLiteral("tarih"))); };
    k.push_back(tarih);
    k.push_back(grid::textColumn("SEVKTIPI", QStringLiteral("Bakiye Takip"), 52));
    k.push_back(grid::textColumn("SEVKFIRMA", QStringLiteral("Sevk Firma"), 152));
    grid::GridColumn kilit = grid::textColumn("kilitli", QStringLiteral("Kilit"), 34);
    kilit.kind = grid::CellKind::Icon;
    // Built once, on the first column setup, and shared by every later grid.
    static const QIcon kilitli = kilitIkonu(true), acik = kilitIkonu(false);
    // "H" is unlocked and an empty value gets no icon; any other value is drawn as locked.
    kilit.icon = [](const grid::GridRow& row) {
        const QString v = row.text(QStringLiteral("kilitli"));
        if (v == QLatin1String("H"))
            return acik;
        return v.isEmpty() ? QIcon() : kilitli;
    };
    // The reason is shown for every value other than "H", an empty one included.
    kilit.hint = [](const grid::GridRow& row) {
        return row.text(QStringLiteral("kilitli")) != QLatin1String("H") ? row.text(QStringLiteral("KILIT_SEBEP"))
                                                                          : QString();
    };
    k.push_back(kilit);
    k.push_back(grid::textColumn("cari_kodu", QStringLiteral("Cari Kodu"), 56));
    k.push_back(grid::textColumn("KOSUL_KODU", QStringLiteral("Koşul Kodu"), 48));
    k.push_back(grid::textColumn("KALEMADEDI", QStringLiteral("Kalem Adedi"), 52));
    k.push_back(grid::textColumn("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 58));
    k.push_back(grid::textColumn("muhasebe_onay", QStringLiteral("Muhasebe Onay"), 78));
    k.push_back(grid::textColumn("cari_isim", QStringLiteral("Cari İsim"), 250));
    k.push_back(grid::textColumn("ILCE", QStringLiteral("İlçe"), 100));
    k.push_back(grid::textColumn("IL", QStringLiteral("İl"), 90));
    grid::GridColumn tutar = grid::textColumn("genel_toplam", QStringLiteral("Tutar"), 96);
    // Thousands separator and two decimals; this footer sums, while the order-number footer counts
    // rows.
    tutar.displayFormat = QStringLiteral(",0.00");
    tutar.footer = grid::FooterKind::Sum;
    k.push_back(tutar);
    k.push_back(grid::textColumn("siparis_not", QStringLiteral("Siparis Not"), 180));
    k.push_back(grid::textColumn("IS_NOT", QStringLiteral("Not ?"), 38));
    grid::GridColumn durum = grid::textColumn("ONAYLANMIS", QStringLiteral("İşlem Durumu"), 124);
    durum.text = [](const grid::GridRow& row) { return durumMetni(row.text(QStringLiteral("ONAYLANMIS"))); };
    durum.cellStyle = [](const grid::GridRow& row) {
        grid::CellStyle s;
        if (row.text(QStringLiteral("ONAYLANMIS")) == QLatin1String("X"))
            s.foreground = QColor(0xC0, 0x00, 0x00);
        return s;
    };
    k.push_back(durum);
    k.push_back(grid::textColumn("YETKILI", QStringLiteral("Bilgi"), 124));
    m_grid->setColumns(std::move(k));
}

void SiparisOnaySayfasi::menuKur()
{
    m_menu = new QMenu(m_grid);
    m_menu->setObjectName(QStringLiteral("pmSiparisOnay"));
    // The object name lets menuyuGuncelle find each action again with findChild.
    const auto oge = [this](const char* name, const QString& caption, void (SiparisOnaySayfasi::*handler)()) {
        auto* action = new QAction(caption, m_menu);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        m_menu->addAction(action);
        return action;
    };
    oge("mmHataGoster", QStringLiteral("Hata  Göster"), &SiparisOnaySayfasi::hataGoster);
    oge("mmNetsiseAktarYazdir", QStringLiteral("Netsis'e Aktar ve Yazdır"), &SiparisOnaySayfasi::netsiseAktarVeYazdir);
    oge("mmCariKoduKopyala", QStringLiteral("Cari Kodu kopyala"), &SiparisOnaySayfasi::cariKoduKopyala);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The enabled states depend on the current row, so they are recomputed just before each
        // popup.
        menuyuGuncelle();
        m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });
    menuyuGuncelle();
}

void SiparisOnaySayfasi::menuyuGuncelle()
{
    const int satir = m_grid->currentSourceRow();
    // "Hata  Göster" needs a current row with status X, the transfer item needs its hook set, and
    // copying needs only a current row.
    if (auto* a = m_menu->findChild<QAction*>(QStringLiteral("mmHataGoster")))
        a->setEnabled(satir >= 0 && hucre(satir, QStringLiteral("ONAYLANMIS")) == QLatin1String("X"));
    if (auto* a = m_menu->findChild<QAction*>(QStringLiteral("mmNetsiseAktarYazdir")))
        a->setEnabled(bool(NetsiseAktarVeYazdir));
    if (auto* a = m_menu->findChild<QAction*>(QStringLiteral("mmCariKoduKopyala")))
        a->setEnabled(satir >= 0);
}

// ---------------------------------------------------------------- the list

void SiparisOnaySayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A desk user whose alerts are off gets the list when he looks at it.
    if (m_liste.columnCount() == 0 && m_ctx.GirisYapildi && m_ctx.company) {
        // Zero columns is taken as "never loaded". Only then does showing the page query, and only
        // with a logged-in company.
        try {
            yenile();
        } catch (const std::exception&) {
            // Like the timer's refresh: the next one tries again.
        }
    } else if (m_ctx.applicationActive) {
        // What the list holds now has been seen.
        hepsiGoruldu();
    }
}

bool SiparisOnaySayfasi::kilitlilerGelmesin() const
{
    return m_kilitliler->isChecked();
}

db::RowSet SiparisOnaySayfasi::listeSorgusu() const
{
    // Errors from open() reach the caller: the timer and showEvent swallow them, yenile passes
    // them on.
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    if (kilitlilerGelmesin())
        q.bindText(QStringLiteral("KILIT"), QStringLiteral("H"));
    else
        q.bindNull(QStringLiteral("KILIT"), db::ParamType::Text);
    return q.open();
}

QString SiparisOnaySayfasi::hucre(int kaynakSatir, const QString& kolon) const
{
    // Out-of-range rows read as an empty string, so the "H" and "X" tests on them simply fail.
    if (kaynakSatir < 0 || kaynakSatir >= m_liste.rowCount())
        return QString();
    return m_liste.text(kaynakSatir, kolon);
}

int SiparisOnaySayfasi::kaynakSatirOf(int siparisNo) const
{
    // Linear scan where the first match wins and -1 means absent, which is also what 0 (no
    // selection) usually gives.
    for (int i = 0; i < m_liste.rowCount(); ++i)
        if (m_liste.toInt(i, QStringLiteral("siparis_no")) == siparisNo)
            return i;
    return -1;
}

void SiparisOnaySayfasi::goster(db::RowSet rows)
{
    // Read before the rows are replaced, since resetting the model loses the selection.
    const int onceki = seciliSiparis();
    m_liste = std::move(rows);
    m_model->setRowSet(m_liste);

    // Orders that left the list are forgotten; one that comes back is new again.
    QSet<int> simdi;
    for (int i = 0; i < m_liste.rowCount(); ++i)
        simdi.insert(m_liste.toInt(i, QStringLiteral("siparis_no")));
    // E.g. seen {5, 7} and a new list {7, 9} leave seen {7}. 9 is unseen, and 5 would be unseen
    // again if it came back.
    m_gorulen.intersect(simdi);

    const int satir = kaynakSatirOf(onceki);
    // The source row is mapped to the grid's row because the grid may sort; if the order left the
    // list, the first row is selected.
    if (satir >= 0)
        m_grid->selectRow(m_grid->gridModel().rowOfSource(satir));
    else if (m_liste.rowCount() > 0)
        m_grid->selectRow(0);
    menuyuGuncelle();
}

void SiparisOnaySayfasi::hepsiGoruldu()
{
    for (int i = 0; i < m_liste.rowCount(); ++i)
        m_gorulen.insert(m_liste.toInt(i, QStringLiteral("siparis_no")));
}

bool SiparisOnaySayfasi::gorulmemisVar() const
{
    // True at the first listed order missing from m_gorulen; an empty list gives false.
    for (int i = 0; i < m_liste.rowCount(); ++i)
        if (!m_gorulen.contains(m_liste.toInt(i, QStringLiteral("siparis_no"))))
            return true;
    return false;
}

void SiparisOnaySayfasi::yenile()
{
    // A failing query throws before goster, leaving the list and the seen set as they were.
    goster(listeSorgusu());
    hepsiGoruldu();
}

bool SiparisOnaySayfasi::bakiliyor() const
{
    const QWidget* pencere = window();
    // Tabs hide their pages when not current, so a page on another tab is not visible; a minimized
    // window also counts as not looking.
    return m_ctx.applicationActive && isVisible() && !(pencere && pencere->isMinimized());
}

void SiparisOnaySayfasi::tmrSiparisOnayTimer()
{
    // Unlike the switch and showEvent, this checks only the company, not GirisYapildi.
    if (!m_ctx.company)
        return;
    db::RowSet rows;
    try {
        rows = listeSorgusu();
    } catch (const std::exception&) {
        // A refresh that fails is skipped; the next tick tries again.
        return;
    }
    goster(std::move(rows));
    // When the user is looking, new orders count as seen and nothing is announced.
    if (bakiliyor()) {
        hepsiGoruldu();
        return;
    }
    // Every tick repeats the alert while an order the user has not looked at waits.
    if (m_liste.isEmpty() || !gorulmemisVar())
        return;

    // Example: 3 rows with one unseen give an alert counting "3", the whole list, on every tick
    // until the user looks. The last row in display order is selected; its source row supplies the
    // customer code and name.
    const int sonGrid = m_grid->gridModel().rowCount() - 1;
    const int son = m_grid->gridModel().sourceRow(sonGrid);
    m_grid->clearSelection();
    m_grid->selectRow(sonGrid);
    m_grid->scrollToBottom();

    if (m_ses->isChecked() && SesCal)
        SesCal();
    if (m_mesaj->isChecked() && PopupMessage)
        PopupMessage(hucre(son, QStringLiteral("cari_kodu")) + QLatin1Char(' ') + hucre(son, QStringLiteral("cari_isim")),
                     QString::number(m_liste.rowCount()));
}

// ---------------------------------------------------------------- selection

int SiparisOnaySayfasi::seciliSiparis() const
{
    const int satir = m_grid->currentSourceRow();
    // 0 also covers a current row that lies beyond the reloaded list.
    return satir >= 0 && satir < m_liste.rowCount() ? m_liste.toInt(satir, QStringLiteral("siparis_no")) : 0;
}

QVector<int> SiparisOnaySayfasi::seciliSiparisler() const
{
    QVector<int> sonuc;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows()) {
        // Grid rows map back to source rows; any outside the list are skipped.
        const int kaynak = m_grid->gridModel().sourceRow(index.row());
        if (kaynak >= 0 && kaynak < m_liste.rowCount())
            sonuc.append(m_liste.toInt(kaynak, QStringLiteral("siparis_no")));
    }
    return sonuc;
}

// ---------------------------------------------------------------- actions

void SiparisOnaySayfasi::siparisAc()
{
    const int satir = m_grid->currentSourceRow();
    if (m_liste.isEmpty() || satir < 0)
        return;
    // Every value other than "H", an empty one included, counts as locked.
    if (hucre(satir, QStringLiteral("kilitli")) != QLatin1String("H")) {
        m_ctx.dialogs.message(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), shell::MessageKind::Attention);
        return;
    }
    const int no = m_liste.toInt(satir, QStringLiteral("siparis_no"));
    {
        // The handlers are removed for the detail screen's lifetime. The guard reinstalls them
        // even if exec throws. The block ends before the reload, so the screen is destroyed first.
        if (ModalIzleme)
            ModalIzleme(false);
        const auto geri = qScopeGuard([this] {
            if (ModalIzleme)
                ModalIzleme(true);
        });
        // The transfer and report hooks are copied at opening; changing them later does not reach
        // an open screen.
        TFrmSiparisDetay detay(m_ctx, no, window());
        detay.NetsiseAktar = NetsiseAktar;
        detay.YaslandirmaRaporu = YaslandirmaRaporu;
        m_ctx.dialogs.exec(detay);
    }
    // Reloads however the detail screen closed.
    yenile();
}

void SiparisOnaySayfasi::kilitleAc()
{
    const int satir = m_grid->currentSourceRow();
    if (m_liste.isEmpty() || satir < 0)
        return;
    const int no = m_liste.toInt(satir, QStringLiteral("siparis_no"));
    // The lock as it stands now: another desk user may have changed it
    // since the last refresh.
    const db::RowSet kayit =
        db::Query(*m_ctx.company,
                  QStringLiteral("SELECT kilitli, kilit_sifre, kilit_aciklama FROM tb_siparis WHERE siparis_no=:siparis_no"))
            .bindInt(QStringLiteral("siparis_no"), no)
            .open();
    // An order gone from tb_siparis is just dropped from the list by the reload.
    if (kayit.isEmpty()) {
        yenile();
        return;
    }
    TfrmSiparisKilit dialog(m_ctx, no, kayit.text(0, QStringLiteral("kilitli")),
                            kayit.text(0, QStringLiteral("kilit_sifre")), kayit.text(0, QStringLiteral("kilit_aciklama")),
                            window());
    // Only an accepted dialog reloads the list.
    if (m_ctx.dialogs.exec(dialog) == QDialog::Accepted)
        yenile();
}

void SiparisOnaySayfasi::hataGoster()
{
    const int satir = m_grid->currentSourceRow();
    // The same condition that enables the menu item is checked again here.
    if (satir < 0 || hucre(satir, QStringLiteral("ONAYLANMIS")) != QLatin1String("X"))
        return;
    // The error text comes from the row's HATAACK column as last loaded, not from a new query.
    TfrmHataAciklama dialog(*m_ctx.company, m_liste.toInt(satir, QStringLiteral("siparis_no")),
                            hucre(satir, QStringLiteral("HATAACK")), window());
    if (m_ctx.dialogs.exec(dialog) == QDialog::Accepted)
        yenile();
}

void SiparisOnaySayfasi::netsiseAktarVeYazdir()
{
    // Passes the selected order numbers in selection order; without the hook nothing happens.
    if (NetsiseAktarVeYazdir)
        NetsiseAktarVeYazdir(seciliSiparisler());
}

void SiparisOnaySayfasi::cariKoduKopyala()
{
    const int satir = m_grid->currentSourceRow();
    // Without a current row the clipboard keeps its previous content.
    if (satir >= 0)
        QApplication::clipboard()->setText(hucre(satir, QStringLiteral("cari_kodu")));
}

}  // namespace orders
