/*
 * Builds and runs the basket tab: a grid of basket lines backed by SepetModeli, and below it the
 * totals of the ticked lines, the covered totals, the order note, the shipping place, the scope
 * choice and the send and delete buttons. Most changes end in sepetAc, which first writes pending
 * ticks, then reads the lines on a worker, restores the focused line and refreshes the totals.
 * Ticks edited in the grid stay pending in the model until the focus moves, the tab hides or the
 * basket reopens. yerlestir wires the page into the host window, and the page reaches other
 * features through optional callbacks that do nothing when they are unset.
 */
#include "orders/basket/SepetSayfasi.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/StokSunum.h"
#include "data/CariIslemleri.h"
#include "data/CariKisit.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "orders/basket/HizliCariPaneli.h"
#include "orders/basket/SepetKolonlari.h"
#include "orders/basket/SepetModeli.h"
#include "orders/basket/TfrmHizliSiparis.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/AyarlarTablosu.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/LayoutStore.h"
#include "shell/Properties.h"
#include "shell/Rehber.h"
#include "shell/PageHost.h"

#include <QMainWindow>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orders {

// Passed to SiparisEkle as the place the edit request comes from.
const QString SepetSayfasi::kGonderimYeri = QStringLiteral("sepet");
const QString SepetSayfasi::kTumunuSec = QStringLiteral("Tümünü Seç");
const QString SepetSayfasi::kTumunuBosalt = QStringLiteral("Tümünü Boşalt");

namespace {

const QString kStokKodu = QStringLiteral("stok_kodu");
const QString kAnahtar = QStringLiteral("INCKEYNO");

// Builds a read-only, bold, right-aligned box that takes no focus; every amount below the grid is
// shown in one of these.
QLineEdit* tutarKutusu(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(110);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    return box;
}

// Every amount, the covered totals included, uses the basket's two-decimal price format.
QString tutar(double value)
{
    return grid::formatNumber(value, kSepetFiyatFormati);
}

// Without a settings object the stock presentation gets its default settings.
catalogue::StokSunum::Ayarlar sunumAyarlari(const shell::AppContext& ctx)
{
    return ctx.properties ? catalogue::StokSunum::ayarlar(*ctx.properties) : catalogue::StokSunum::Ayarlar();
}

}  // namespace

// Lays the page out as a row: the quick-customer panel, hidden until sekmeGosterildi decides, then
// the grid above the bottom panel. gridKur must run before menuKur, which attaches the context
// menu and its shortcuts to m_grid, and kolonlariKur needs both the grid and the presentation.
SepetSayfasi::SepetSayfasi(shell::AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_ctx(context)
    , m_sunum(std::make_unique<catalogue::StokSunum>(context, sunumAyarlari(context)))
{
    setObjectName(QStringLiteral("pnlSepet"));
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);

    m_hizliCari = new HizliCariPaneli(m_ctx, this);
    m_hizliCari->hide();
    root->addWidget(m_hizliCari);

    auto* main = new QVBoxLayout;
    main->setSpacing(4);
    gridKur();
    main->addWidget(m_grid, 1);
    main->addLayout(altPanelKur());
    root->addLayout(main, 1);
    menuKur();
    kolonlariKur();

    auto* actSepetOpen = new QAction(QStringLiteral("Sepet"), this);
    actSepetOpen->setObjectName(QStringLiteral("actSepetOpen"));
    connect(actSepetOpen, &QAction::triggered, this, &SepetSayfasi::actSepetOpenExecute);
    addAction(actSepetOpen);
}

SepetSayfasi::~SepetSayfasi() = default;

SepetSayfasi* SepetSayfasi::yerlestir(shell::PageHost& window)
{
    // Creates the page inside the host's tabSepet page, reusing that page's layout or giving it a
    // vertical one.
    QWidget* tab = window.page(QStringLiteral("tabSepet"));
    auto* page = new SepetSayfasi(window.context(), tab);
    auto* layout = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);

    // Registers the grid with the host's layout store.
    window.layoutStore().trackGrid(page->m_grid, false);

    shell::AppContext& ctx = window.context();
    // A handler the caller gave already stays.
    if (!window.SepetDoluMu)
        window.SepetDoluMu = [page] { return page->tumSepetteSatirVar(); };
    // The window's own handler (name bar, status bar) runs first.
    ctx.customerChanged = [onceki = ctx.customerChanged, page = QPointer<SepetSayfasi>(page)] {
        if (onceki)
            onceki();
        // The QPointer lets the hook skip a page that has been destroyed, while the chained
        // handler still runs.
        if (page)
            page->musteriDegisti();
    };

    // Connects a host action, found by its object name, only if the window has it, and enables it;
    // a missing action is skipped.
    const auto bagla = [&window, page](const char* name, void (SepetSayfasi::*handler)()) {
        if (auto* action = window.hostWindow().findChild<QAction*>(QLatin1String(name))) {
            QObject::connect(action, &QAction::triggered, page, handler);
            action->setEnabled(true);
        }
    };
    bagla("ackSepetSecim", &SepetSayfasi::ackSepetSecimExecute);
    bagla("ackTumSepetSecim", &SepetSayfasi::ackTumSepetSecimExecute);
    bagla("ackMusteriSepetSecim", &SepetSayfasi::ackMusteriSepetSecimExecute);

    // When the search page applies a column profile, the basket rebuilds its columns so that they
    // read the presentation settings anew.
    if (catalogue::AramaSayfasi* arama = catalogue::AramaSayfasi::bul(window))
        QObject::connect(arama, &catalogue::AramaSayfasi::kolonProfiliUygulandi, page, [page] { page->kolonlariKur(); });
    return page;
}

// ---------------------------------------------------------------- building

void SepetSayfasi::gridKur()
{
    // Cells open no editor, and the columns cannot be sorted, moved or clicked in the header; the
    // only value that can change is the tick the model accepts.
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSepetView"));
    m_model = new SepetModeli(this);
    m_grid->setSourceModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSortingEnabled(false);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    // Two-line captions ("Sepete atan", "KDV'li Net Fiyat") fit.
    m_grid->horizontalHeader()->setFixedHeight(35);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setFooterVisible(true);

    // Activation of a row goes to hucreCiftTiklandi, which treats the row it receives as a model
    // row and also gets the column key.
    connect(m_grid, &grid::DataGrid::rowActivated, this, &SepetSayfasi::hucreCiftTiklandi);
    // A tick is posted when the focused cell moves to another column (or row).
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Both the row and the column are compared, so a move to the same cell does
                // nothing; any other move schedules one post while ticks are pending.
                if (m_model->bekleyenVar() &&
                    (current.column() != previous.column() || current.row() != previous.row()))
                    bekleyenKaydiPlanla();
            });
}

QHBoxLayout* SepetSayfasi::altPanelKur()
{
    auto* alt = new QHBoxLayout;
    alt->setSpacing(6);

    // Totals of the ticked lines.
    m_altToplamlar = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    m_altToplamlar->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* toplamlar = new QFormLayout(m_altToplamlar);
    toplamlar->setContentsMargins(6, 4, 6, 4);
    toplamlar->setVerticalSpacing(2);
    m_brut = tutarKutusu("edtBrutTutar", m_altToplamlar);
    m_iskonto = tutarKutusu("edtIskonto", m_altToplamlar);
    m_araToplam = tutarKutusu("edtAraToplam", m_altToplamlar);
    m_kdv = tutarKutusu("edtKdv", m_altToplamlar);
    m_genelToplam = tutarKutusu("edtGenelToplam", m_altToplamlar);
    m_satirIsk = tutarKutusu("edtSatirIsk", m_altToplamlar);
    m_satirIsk->hide();
    toplamlar->addRow(QStringLiteral("Brüt Tutar"), m_brut);
    toplamlar->addRow(QStringLiteral("İskonto"), m_iskonto);
    toplamlar->addRow(QStringLiteral("Ara Toplam"), m_araToplam);
    toplamlar->addRow(QStringLiteral("KDV"), m_kdv);
    toplamlar->addRow(QStringLiteral("Genel Toplam"), m_genelToplam);
    alt->addWidget(m_altToplamlar);

    // What stock can cover; shown with the setting SEPET_KARSILANABILIR.
    m_karsilanabilir = new QGroupBox(QStringLiteral("Karşılanabilir Toplamlar"), this);
    m_karsilanabilir->setObjectName(QStringLiteral("grpKarsilanabilir"));
    auto* kar = new QFormLayout(m_karsilanabilir);
    kar->setContentsMargins(6, 4, 6, 4);
    kar->setVerticalSpacing(2);
    m_karToplam = tutarKutusu("edtKarToplam", m_karsilanabilir);
    m_karKdv = tutarKutusu("edtKarKdv", m_karsilanabilir);
    m_karGenelToplam = tutarKutusu("edtKarGenelToplam", m_karsilanabilir);
    kar->addRow(QStringLiteral("Toplam"), m_karToplam);
    kar->addRow(QStringLiteral("KDV"), m_karKdv);
    kar->addRow(QStringLiteral("Genel Toplam"), m_karGenelToplam);
    m_karsilanabilir->setVisible(m_ctx.properties && m_ctx.properties->SepetKarsilanabilir);
    alt->addWidget(m_karsilanabilir, 0, Qt::AlignTop);

    // The order note.
    auto* notlar = new QGroupBox(QStringLiteral("Notlar"), this);
    notlar->setObjectName(QStringLiteral("grpNotlar"));
    auto* notLayout = new QVBoxLayout(notlar);
    notLayout->setContentsMargins(4, 2, 4, 4);
    m_not = new QTextEdit(notlar);
    m_not->setObjectName(QStringLiteral("mmNotlar"));
    m_not->setAcceptRichText(false);
    m_not->setTabChangesFocus(true);
    m_not->setMaximumHeight(120);
    // Cuts typed or pasted text that is longer than kNotUzunlugu characters and puts the cursor at
    // the end. The signal blocker keeps setPlainText from running this handler again.
    connect(m_not, &QTextEdit::textChanged, this, [this] {
        const QString text = m_not->toPlainText();
        if (text.size() <= kNotUzunlugu)
            return;
        QSignalBlocker block(m_not);
        m_not->setPlainText(text.left(kNotUzunlugu));
        QTextCursor end = m_not->textCursor();
        end.movePosition(QTextCursor::End);
        m_not->setTextCursor(end);
    });
    notLayout->addWidget(m_not);
    alt->addWidget(notlar, 1);

    // The shipping place; the settings loader fills it at login and shows it
    // with more than one branch. Its frame follows it.
    m_sevkiyatGrubu = new QGroupBox(QStringLiteral("Sevkiyat Yeri"), this);
    m_sevkiyatGrubu->setObjectName(QStringLiteral("grpSevkiyatYeri"));
    auto* sevk = new QVBoxLayout(m_sevkiyatGrubu);
    sevk->setContentsMargins(4, 2, 4, 4);
    m_sevkiyat = new QComboBox(m_sevkiyatGrubu);
    m_sevkiyat->setObjectName(QLatin1String(shell::kSevkiyatYeriAdi));
    m_sevkiyat->setMinimumWidth(150);
    m_sevkiyat->installEventFilter(this);
    sevk->addWidget(m_sevkiyat);
    sevk->addStretch(1);
    alt->addWidget(m_sevkiyatGrubu);

    // Scope, ticks and the two buttons.
    auto* islem = new QVBoxLayout;
    islem->setSpacing(3);
    m_kapsam = new QGroupBox(QStringLiteral("Sepet"), this);
    m_kapsam->setObjectName(QStringLiteral("rdoSepet"));
    auto* kapsamLayout = new QVBoxLayout(m_kapsam);
    kapsamLayout->setContentsMargins(6, 2, 6, 2);
    kapsamLayout->setSpacing(1);
    m_kullaniciSepeti = new QRadioButton(QStringLiteral("Kullanıcı Sepeti"), m_kapsam);
    m_kullaniciSepeti->setObjectName(QStringLiteral("rdoKullaniciSepeti"));
    m_tumSepet = new QRadioButton(QStringLiteral("Tüm Sepet"), m_kapsam);
    m_tumSepet->setObjectName(QStringLiteral("rdoTumSepet"));
    // Tüm Sepet is checked at the start, so the first opening shows the whole basket.
    m_tumSepet->setChecked(true);
    auto* grup = new QButtonGroup(m_kapsam);
    grup->addButton(m_kullaniciSepeti, 0);
    grup->addButton(m_tumSepet, 1);
    // Clicking either scope button reopens the basket in the new scope; sepetAc writes pending
    // ticks first.
    connect(grup, &QButtonGroup::idClicked, this, [this](int) { sepetAc(); });
    kapsamLayout->addWidget(m_kullaniciSepeti);
    kapsamLayout->addWidget(m_tumSepet);
    islem->addWidget(m_kapsam);

    m_onay = new QCheckBox(kTumunuSec, this);
    m_onay->setObjectName(QStringLiteral("chkSepetOnay"));
    // The box starts ticked with the Tümünü Seç caption; tumunuIsaretle sets the caption again
    // after each click.
    m_onay->setChecked(true);
    connect(m_onay, &QCheckBox::clicked, this, &SepetSayfasi::tumunuIsaretle);
    islem->addWidget(m_onay);

    auto* actHemenSiparis = new QAction(QStringLiteral("Sipariş Gönder"), this);
    actHemenSiparis->setObjectName(QStringLiteral("actHemenSiparis"));
    // The send action only calls the SiparisGonder callback, so with none set the button does
    // nothing.
    connect(actHemenSiparis, &QAction::triggered, this, [this] {
        if (SiparisGonder)
            SiparisGonder();
    });
    addAction(actHemenSiparis);
    m_siparisGonder = new QPushButton(QStringLiteral("Sipariş Gönder"), this);
    m_siparisGonder->setObjectName(QStringLiteral("btnSiparisGonder"));
    m_siparisGonder->setMinimumHeight(34);
    QFont kalin = m_siparisGonder->font();
    kalin.setBold(true);
    m_siparisGonder->setFont(kalin);
    // The button triggers the action, so the button and the action take one path.
    connect(m_siparisGonder, &QPushButton::clicked, actHemenSiparis, &QAction::trigger);
    islem->addWidget(m_siparisGonder);

    auto* actSepetSil = new QAction(QStringLiteral("Tüm Sepeti Sil"), this);
    actSepetSil->setObjectName(QStringLiteral("actSepetSil"));
    connect(actSepetSil, &QAction::triggered, this, &SepetSayfasi::actSepetSilExecute);
    addAction(actSepetSil);
    m_tumSepetiSil = new QPushButton(QStringLiteral("Tüm Sepeti Sil"), this);
    m_tumSepetiSil->setObjectName(QStringLiteral("btnTumSepetiSil"));
    connect(m_tumSepetiSil, &QPushButton::clicked, actSepetSil, &QAction::trigger);
    islem->addWidget(m_tumSepetiSil);

    m_listedenSiparis = new QPushButton(QStringLiteral("Listeden Sipariş"), this);
    m_listedenSiparis->setObjectName(QStringLiteral("btnListedenSiparis"));
    connect(m_listedenSiparis, &QPushButton::clicked, this, &SepetSayfasi::listedenSiparis);
    islem->addWidget(m_listedenSiparis);
    islem->addStretch(1);
    alt->addLayout(islem);

    // The amount boxes show zero until a basket is read.
    toplamlariGoster({});
    karsilanabilirGoster({});
    return alt;
}

void SepetSayfasi::menuKur()
{
    // Each menu item is also added to the grid, so its shortcut works while the grid or one of its
    // children has focus. menuyuGuncelle refreshes the items just before the menu pops up.
    m_menu = new QMenu(m_grid);
    m_menu->setObjectName(QStringLiteral("pmSepet"));
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menuyuGuncelle();
        m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });
    const auto oge = [this](const char* name, const QString& caption, QKeySequence key, auto handler) {
        auto* action = new QAction(caption, m_menu);
        action->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(action, &QAction::triggered, this, handler);
        m_menu->addAction(action);
        m_grid->addAction(action);
        return action;
    };
    oge("mmSatirSil", QStringLiteral("Satır Sil"), {}, [this] { satirSil(); });
    oge("mmMiktarDegistir", QStringLiteral("Miktar Değiştir"), {}, [this] { miktarDegistir(); });
    // The Excel export item starts hidden; menuyuGuncelle shows it only to users of KullaniciTipi
    // 2.
    m_excel = shell::makeExcelExportAction(m_ctx.dialogs, *m_grid, m_menu);
    m_excel->setObjectName(QStringLiteral("mmSepetExcelAktar"));
    m_excel->setVisible(false);
    m_menu->addAction(m_excel);
    oge("mmSepetStokKoduKopyala", QStringLiteral("Stok Kodu Kopyala"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
        // The focused cell's text, whichever column has the focus.
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid())
            QApplication::clipboard()->setText(current.data(Qt::DisplayRole).toString());
    });
    m_farkliCari = oge("mmFarkliCariyeAktar", QStringLiteral("Seçili Ürünleri Farklı Cariye aktar"), {}, [this] {
        if (FarkliCariyeAktar)
            FarkliCariyeAktar();
    });
    // The transfer item starts hidden; menuyuGuncelle shows it only to salesmen.
    m_farkliCari->setVisible(false);
}

void SepetSayfasi::menuyuGuncelle()
{
    const data::TProgramUser* user = m_ctx.user.get();
    // Visibility is worked out again on every popup from the current user, and a null user hides
    // both items.
    m_excel->setVisible(user && user->KullaniciTipi == 2);
    m_farkliCari->setVisible(user && user->isSalesman());
    // The transfer item stays disabled while no FarkliCariyeAktar callback is set.
    m_farkliCari->setEnabled(bool(FarkliCariyeAktar));
}

void SepetSayfasi::kolonlariKur()
{
    // Reads the settings again each time, so a settings change reaches the presentation before the
    // columns are rebuilt.
    m_sunum->setAyarlar(sunumAyarlari(m_ctx));
    const data::TProgramUser* user = m_ctx.user.get();
    SepetKolonAyarlari ayar;
    ayar.plasiyer = user && user->isSalesman();
    ayar.ozelFiyat = user && user->IsOzelFiyat;
    m_grid->setColumns(sepetGridKolonlari(*m_sunum, m_ctx.properties.get(), ayar));
    m_grid->setRowStyle(m_sunum->satirStili());
    m_grid->setColours(m_sunum->ayarlar().renkler);
    // Terminal rights, once given, override the starting visibility of the picture, equivalents
    // and first balance columns; a true MIKTAR_GOSTERME hides the balance.
    if (m_yetki) {
        m_grid->setColumnVisible(QLatin1String(kResimKolonu), m_yetki->RESIM_GOSTER);
        m_grid->setColumnVisible(QLatin1String(kMuadilKolonu), m_yetki->MUADIL_GOSTER);
        m_grid->setColumnVisible(QLatin1String(kBakiyeKolonu), !m_yetki->MIKTAR_GOSTERME);
    }
}

void SepetSayfasi::yetkileriUygula(const data::TerminalYetkileri& yetki)
{
    // Keeps its own copy of the rights, so every later column rebuild still applies them.
    m_yetki = std::make_unique<data::TerminalYetkileri>(yetki);
    kolonlariKur();
}

// ---------------------------------------------------------------- state

bool SepetSayfasi::tumSepetSecili() const
{
    return m_tumSepet->isChecked();
}

void SepetSayfasi::setTumSepet(bool tumu)
{
    (tumu ? m_tumSepet : m_kullaniciSepeti)->setChecked(true);
}

SepetKapsami SepetSayfasi::kapsam() const
{
    // Dereferences the user, so it needs a logged-in user.
    return SepetKapsami::of(*m_ctx.user, tumSepetSecili());
}

const db::RowSet& SepetSayfasi::satirlar() const
{
    return m_model->rowSet();
}

bool SepetSayfasi::satirVar() const
{
    return !m_model->rowSet().isEmpty();
}

QString SepetSayfasi::siparisNotu() const
{
    return m_not->toPlainText().left(kNotUzunlugu);
}

void SepetSayfasi::siparisNotunuTemizle()
{
    m_not->clear();
}

QString SepetSayfasi::sevkiyatYeriBaslik() const
{
    // An index of -1, when nothing is picked, gives an empty caption. The value and the depot come
    // from the item data roles UserRole and UserRole+1, and the depot falls back to 0.
    return m_sevkiyat->currentIndex() < 0 ? QString() : m_sevkiyat->currentText();
}

QString SepetSayfasi::sevkiyatYeriDeger() const
{
    return m_sevkiyat->currentIndex() < 0 ? QString() : m_sevkiyat->currentData(Qt::UserRole).toString();
}

int SepetSayfasi::sevkiyatYeriDepo() const
{
    return m_sevkiyat->currentIndex() < 0 ? 0 : m_sevkiyat->currentData(Qt::UserRole + 1).toInt();
}

bool SepetSayfasi::sepetSekmesiAktif() const
{
    // Every page control between this page and the window shows the way here.
    for (const QWidget* w = this; w->parentWidget(); w = w->parentWidget()) {
        // Walks up from the page; any stacked widget whose current page is not on this path means
        // the basket is not the page on screen.
        if (auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget())) {
            if (stack->currentWidget() != w)
                return false;
        }
    }
    return true;
}

bool SepetSayfasi::tumSepetteSatirVar() const
{
    // Answers no, without a query, when there is no open company connection or no user.
    if (!m_ctx.company || !m_ctx.company->isOpen() || !m_ctx.user)
        return false;
    return sepetteSatirVar(*m_ctx.company, m_ctx.user->CariKodu);
}

int SepetSayfasi::anahtar(int satir) const
{
    const db::RowSet& r = m_model->rowSet();
    // A row out of range, or rows without INCKEYNO, give -1.
    return satir >= 0 && satir < r.rowCount() && r.hasColumn(kAnahtar) ? r.toInt(satir, kAnahtar) : -1;
}

QString SepetSayfasi::hucre(int satir, const QString& alan) const
{
    const db::RowSet& r = m_model->rowSet();
    if (satir < 0 || satir >= r.rowCount() || !r.hasColumn(alan))
        return QString();
    return r.text(satir, alan);
}

// ---------------------------------------------------------------- opening

void SepetSayfasi::actSepetOpenExecute()
{
    sepetAc();
}

void SepetSayfasi::sepetAc()
{
    // A tick not yet written is not lost by reopening.
    bekleyenleriYaz();

    // 1. The current line and column, to find them again.
    const int eskiAnahtar = anahtar(m_grid->currentSourceRow());
    // The key is kept rather than the row number, because the reload can reorder or drop lines.
    // With no current cell, the stock code column is the column to restore.
    const int eskiKolon = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column()
                                                           : m_grid->columnOf(QLatin1String(kStokKoduKolonu));
    // Clearing first means the grid and the totals show nothing of the previous basket while the
    // read runs, or if it throws.
    m_model->yukle(db::RowSet());
    toplamlariGoster({});
    // While the covered totals are held (m_karTut), their boxes keep their last values.
    if (!m_karTut)
        karsilanabilirGoster({});

    // 2. The view and its totals, with the covered totals step 4 shows, read
    // on the worker so that the window keeps painting over a slow line.
    const bool karsilanabilirDe = !m_karsilanabilir->isHidden() && !m_karTut;
    // Both reads share one round trip only when the covered box is visible and not held; otherwise
    // only ap_Sepet runs.
    SepetSonucu sonuc;
    std::optional<KarsilanabilirTutar> karsilanabilir;
    const SepetKapsami k = kapsam();
    // The lambda captures by reference and assigns to these locals, so bekleyerekCalistir needs to
    // finish the work before it returns.
    data::bekleyerekCalistir(m_ctx, [&](db::Connection& baglanti) {
        sonuc = karsilanabilirDe ? sepetVeKarsilanabilirGetir(baglanti, k, karsilanabilir) : sepetGetir(baglanti, k);
    });
    m_model->yukle(std::move(sonuc.satirlar));

    // 3. No rows: the totals stay 0.
    if (!satirVar()) {
        // A held covered box is zeroed and nothing stays owed, because an empty basket has nothing
        // to cover.
        if (m_karTut) {
            karsilanabilirGoster({});
            m_karBorc = false;
        }
        return;
    }

    // 4. The noted line again, when it is still there; else the first.
    int satir = 0;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (anahtar(i) == eskiAnahtar) {
            satir = i;
            break;
        }
    }
    // The model row is mapped to the grid's own row before the cell is set, and a column of -1
    // becomes 0.
    const int gridSatiri = m_grid->gridModel().rowOfSource(satir);
    m_grid->setCurrentIndex(m_grid->model()->index(gridSatiri, std::max(eskiKolon, 0)));

    if (!m_karsilanabilir->isHidden()) {
        // While the covered totals are held, they are only marked as owed in m_karBorc and read
        // later by karsilanabilirBirak; a missing answer shows zeros.
        if (m_karTut)
            m_karBorc = true;
        else
            karsilanabilirGoster(karsilanabilir ? *karsilanabilir : KarsilanabilirTutar{});
    }

    // 5. The totals of the ticked lines.
    toplamlariGoster(sonuc.toplamlar);
}

void SepetSayfasi::karsilanabilirOku()
{
    // Reads the covered totals on the calling thread through the company connection, unlike
    // sepetAc's read on the worker.
    const auto k = karsilanabilirTutar(*m_ctx.company, kapsam());
    karsilanabilirGoster(k ? *k : KarsilanabilirTutar{});
}

void SepetSayfasi::karsilanabilirTut()
{
    // Holding lets a caller run several reopenings and read the covered totals once, at release.
    // For example, tut, then two sepetAc calls with rows, then birak gives one read.
    m_karTut = true;
}

void SepetSayfasi::karsilanabilirBirak()
{
    m_karTut = false;
    // Reads only if an opening with rows asked for the totals while they were held, and only while
    // the basket has rows and the box is shown.
    if (!m_karBorc)
        return;
    m_karBorc = false;
    if (satirVar() && !m_karsilanabilir->isHidden())
        karsilanabilirOku();
}

// Releases the hold without reading, and forgets any read that is owed.
void SepetSayfasi::karsilanabilirAcilisaBirak()
{
    m_karTut = false;
    m_karBorc = false;
}

void SepetSayfasi::toplamlariGoster(const SepetToplamlari& t)
{
    // Keeps the last totals in m_toplamlar. Ara Toplam and Genel Toplam are worked out from them:
    // a gross of 100, a discount of 10 and a VAT of 18 give 90 and 108.
    m_toplamlar = t;
    m_brut->setText(tutar(t.brutTutar));
    m_iskonto->setText(tutar(t.toplamIsk));
    m_araToplam->setText(tutar(t.araToplam()));
    m_kdv->setText(tutar(t.kdv));
    m_genelToplam->setText(tutar(t.genelToplam()));
    // Line discounts go only into a hidden box.
    m_satirIsk->setText(tutar(t.satirIsk));
}

void SepetSayfasi::karsilanabilirGoster(const KarsilanabilirTutar& k)
{
    m_karToplam->setText(tutar(k.toplam));
    m_karKdv->setText(tutar(k.kdv));
    m_karGenelToplam->setText(tutar(k.genelToplam()));
}

// ---------------------------------------------------------------- ticks

void SepetSayfasi::bekleyenleriYaz()
{
    if (!m_model->bekleyenVar())
        return;
    const QHash<int, int> bekleyen = m_model->bekleyenler();
    // The pending ticks are taken and cleared before writing, so a write that throws does not
    // leave them pending. Ticks on rows without INCKEYNO are dropped unwritten.
    m_model->bekleyenleriBirak();
    for (auto it = bekleyen.constBegin(); it != bekleyen.constEnd(); ++it)
        satirOnayiYaz(*m_ctx.company, it.key(), it.value() != 0);
}

void SepetSayfasi::bekleyenDuzenlemeyiKaydet()
{
    // Writes and reopens only when something is pending, so hiding the tab or moving the focus
    // with nothing changed costs no query.
    if (!m_model->bekleyenVar())
        return;
    bekleyenleriYaz();
    sepetAc();
}

void SepetSayfasi::bekleyenKaydiPlanla()
{
    // The focus moves inside the grid's own event handling; the post (and
    // the reopening that replaces the rows) runs right after it.
    if (m_kayitPlanli)
        return;
    // The flag folds several focus moves into one queued post. It is cleared before posting, so a
    // later move can schedule again.
    m_kayitPlanli = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_kayitPlanli = false;
            bekleyenDuzenlemeyiKaydet();
        },
        Qt::QueuedConnection);
}

void SepetSayfasi::listedenSiparis()
{
    // The quick-order dialog runs modally, and the basket reopens only when the dialog wrote
    // something.
    TfrmHizliSiparis dialog(m_ctx, window());
    m_ctx.dialogs.exec(dialog);
    if (dialog.yazildi())
        sepetAc();
}

void SepetSayfasi::tumunuIsaretle(bool onay)
{
    if (!satirVar()) {
        // Nothing to tick: the box stays as it was.
        QSignalBlocker block(m_onay);
        // The click already changed the box, so it is set back to !onay; the blocker keeps this
        // change from emitting signals.
        m_onay->setChecked(!onay);
        return;
    }
    // Pending ticks are dropped, as the statement sets the tick of every line in scope.
    m_model->bekleyenleriBirak();
    orders::tumunuIsaretle(*m_ctx.company, kapsam(), onay);
    m_onay->setChecked(onay);
    m_onay->setText(onay ? kTumunuSec : kTumunuBosalt);
    sepetAc();
}

// ---------------------------------------------------------------- deleting

void SepetSayfasi::actSepetSilExecute()
{
    if (!satirVar() || !m_ctx.dialogs.confirm(kSepetSilSorusu))
        return;
    // Pending ticks are dropped unwritten before the basket is emptied.
    m_model->bekleyenleriBirak();
    silVeYenidenAc([this] { sepetiBosalt(*m_ctx.company, kapsam()); });
}

void SepetSayfasi::satirSil()
{
    const int satir = m_grid->currentSourceRow();
    if (!satirVar() || satir < 0 || !m_ctx.dialogs.confirm(kSatirSilSorusu))
        return;
    // The key is read before the delete runs, and -1 comes back for a row without a key.
    const int key = anahtar(satir);
    silVeYenidenAc([this, key] { orders::satiriSil(*m_ctx.company, key); });
}

void SepetSayfasi::silVeYenidenAc(const std::function<void()>& silme)
{
    try {
        silme();
    } catch (...) {
        // The view shows what the database holds even when the statement
        // failed; the error goes on to the error handler.
        try {
            sepetAc();
        } catch (...) {
        }
        // The reopen's own error is swallowed, so the delete's error is the one passed on.
        throw;
    }
    sepetAc();
}

// ---------------------------------------------------------------- lines

void SepetSayfasi::miktarDegistir()
{
    const int satir = m_grid->currentSourceRow();
    if (satir >= 0 && satirVar())
        satirDegistir(satir);
}

void SepetSayfasi::satirDegistir(int satir)
{
    // Without a SiparisEkle callback nothing happens, not even the writing of pending ticks.
    if (!SiparisEkle)
        return;
    // Pending ticks are written before the edit callback runs, and the basket reopens after it.
    bekleyenleriYaz();
    SiparisEkle(hucre(satir, kStokKodu), kGonderimYeri);
    sepetAc();
}

catalogue::MuadilIstegi SepetSayfasi::muadilIstegi(const QString& muadilKod) const
{
    catalogue::MuadilIstegi istek;
    istek.muadilKod = muadilKod;
    // Only indexes 0 to 2 are passed on, each taken from whether that column is visible in the
    // grid now, together with the first three stock-state captions from the settings.
    for (int d = 0; d < 3; ++d) {
        istek.stokDurumGorunur[size_t(d)] = m_grid->isColumnVisible(QStringLiteral("colStokDurum%1").arg(d));
        istek.bakiyeGorunur[size_t(d)] = m_grid->isColumnVisible(QStringLiteral("colBakiye%1").arg(d));
    }
    if (const shell::TProperties* p = m_ctx.properties.get())
        istek.bakiyeBasliklari = {p->StokDurumCaption, p->StokDurumCaption1, p->StokDurumCaption2};
    return istek;
}

void SepetSayfasi::hucreCiftTiklandi(int satir, const QString& kolon)
{
    if (satir < 0 || satir >= m_model->rowCount())
        return;
    if (kolon == QLatin1String(kMuadilKolonu)) {
        // Only an equivalents cell whose muadil is above 0 opens the list, and the basket reopens
        // afterwards.
        if (hucre(satir, QStringLiteral("muadil")).toInt() > 0 && MuadilGoster) {
            MuadilGoster(muadilIstegi(hucre(satir, QStringLiteral("muadil_kod"))));
            sepetAc();
        }
        return;
    }
    if (kolon == QLatin1String(kResimKolonu)) {
        // A picture cell opens the picture only when IMG is the text 1; any other column edits the
        // line.
        if (hucre(satir, QStringLiteral("IMG")) == QLatin1String("1") && ResimGoster)
            ResimGoster(hucre(satir, kStokKodu), hucre(satir, QStringLiteral("stok_adi")));
        return;
    }
    satirDegistir(satir);
}

// ---------------------------------------------------------------- customers

QString SepetSayfasi::rehber(shell::TRehberListType kind, const shell::TRehberKosullari& kosullar)
{
    // A look-up the caller gave replaces the standard one.
    if (SepetRehberi)
        return SepetRehberi(kind, kosullar);
    return shell::TRehber::RehberCreate(m_ctx, kind, kosullar, false, this);
}

void SepetSayfasi::ackSepetSecimExecute()
{
    const data::TProgramUser& u = *m_ctx.user;
    if (!u.isSalesman())
        return;
    // The salesman's own open baskets; an empty code matches none (a
    // condition without values).
    const QStringList kod = u.KullaniciKodu.isEmpty() ? QStringList() : QStringList{u.KullaniciKodu};
    const QString secilen = rehber(shell::TRehberListType::rbPlsAcikSepet, {{QStringLiteral("PLASIYER_KODU"), kod}});
    if (!secilen.isEmpty())
        data::MusteriYukle(m_ctx, secilen, 1);
}

void SepetSayfasi::ackTumSepetSecimExecute()
{
    // Only a user of KullaniciTipi 2 may list every open basket.
    if (m_ctx.user->KullaniciTipi != 2)
        return;
    const QString kod = rehber(shell::TRehberListType::rbTumAcikSepet, {});
    if (!kod.isEmpty())
        data::MusteriYukle(m_ctx, kod, 1);
}

void SepetSayfasi::ackMusteriSepetSecimExecute()
{
    const data::TProgramUser& u = *m_ctx.user;
    if (!u.isSalesman())
        return;
    // The customers the salesman may work for, as the restriction's own
    // conditions (none: all of them). The baskets' view has only the
    // customer's code, so each condition is asked of the customer's row.
    // A restriction the client cannot use is named and no look-up opens.
    const data::CariKisiti kisit = data::cariKisiti(u.PlasiyerCariKisit);
    if (!kisit.kullanilabilir()) {
        m_ctx.dialogs.message(kisit.hata, shell::MessageKind::Warning);
        return;
    }
    const QString kod = rehber(shell::TRehberListType::rbMusteriAcikSepet,
                               data::cariKoduKosullari(kisit.kosullar, QStringLiteral("vw_musteri_aciksepet.cari_kodu")));
    if (!kod.isEmpty())
        data::MusteriYukle(m_ctx, kod, 1);
}

void SepetSayfasi::musteriDegisti()
{
    // Reopens only after login, with a company, and while the basket tab is really on screen, so a
    // customer change made elsewhere costs no query.
    if (m_ctx.GirisYapildi && m_ctx.company && isVisible() && sepetSekmesiAktif())
        sepetAc();
}

// ---------------------------------------------------------------- showing

void SepetSayfasi::sekmeGosterildi()
{
    if (!m_ctx.GirisYapildi || !m_ctx.company || !m_ctx.user)
        return;
    // ProgramAktifMi decides whether the tab loads at all for this user type.
    if (!data::ProgramAktifMi(m_ctx, m_ctx.user->KullaniciTipi))
        return;
    menuyuGuncelle();
    // The quick-customer panel shows only for salesmen with SepetRehber_HizliCari set, and its
    // list is fetched after the basket opens.
    const bool hizliCari = m_ctx.user->isSalesman() && m_ctx.properties && m_ctx.properties->SepetRehber_HizliCari;
    m_hizliCari->setVisible(hizliCari);
    sepetAc();
    if (hizliCari)
        m_hizliCari->CariListesiGetir();
}

void SepetSayfasi::sekmeGizlendi()
{
    // Pending ticks are written when the tab is left, but only while the connection is open.
    if (m_ctx.company && m_ctx.company->isOpen() && m_model->bekleyenVar())
        bekleyenDuzenlemeyiKaydet();
}

void SepetSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as minimising and restoring, and are
    // ignored; only the page's own show loads the basket.
    if (!event->spontaneous())
        sekmeGosterildi();
}

void SepetSayfasi::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides are ignored in the same way, so only the page's own hide saves pending
    // ticks.
    if (!event->spontaneous())
        sekmeGizlendi();
}

bool SepetSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    // ShowToParent and HideToParent follow setVisible on the combo box, so showing or hiding it
    // also shows or hides its group box.
    if (watched == m_sevkiyat && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_sevkiyatGrubu->setVisible(!m_sevkiyat->isHidden());
    return QWidget::eventFilter(watched, event);
}

}  // namespace orders
