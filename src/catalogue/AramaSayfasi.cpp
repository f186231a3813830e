/*
 * Builds and runs the product search page: a criteria panel, a result grid with an information
 * panel above it, and the grid's context menu. A search reads the controls into AramaKriterleri,
 * checks the permission, the connection and the criteria, runs the list or catalogue procedure,
 * and keeps the rows in m_sonuc for cell reads while the grid's model shows them. It then writes a
 * log row to TB_ARAMA and records the search in the history. While a search loads, the information
 * text is not queried per row: m_bilgiLogla and m_bilgiBekliyor defer it into the log row's batch.
 * Outside actions are reached through std::function hooks, which the call sites test before
 * calling.
 */
#include "catalogue/AramaSayfasi.h"

#include "catalogue/AramaFiltreleri.h"
#include "catalogue/StokDurum.h"
#include "catalogue/StokIkonlari.h"
#include "catalogue/StokLegend.h"
#include "catalogue/StokSunum.h"
#include "data/CariIslemleri.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/LayoutStore.h"
#include "shell/MainWindowFilters.h"
#include "shell/Properties.h"
#include "shell/SearchText.h"
#include "shell/PageHost.h"

#include <QMainWindow>
#include "shell/TfrmPreloader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace catalogue {
namespace {

const QString kListeGorunumBasligi = QStringLiteral("Liste Görünüm");
// Reads one product's information text; :STOKKODU takes the code in search-text form from
// toSearchText.
const QString kBilgiSorgusu = QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU");
const QString kKatalogGorunumBasligi = QStringLiteral("Katalog Görünüm");
// The second argument of every SiparisEkle call from this page.
const QString kGonderimYeri = QStringLiteral("liste");

// Upper case by the Turkish rules: i -> İ, ı -> I.
QString turkceBuyukHarf(const QString& text)
{
    // The dotted and dotless i are replaced first, because toUpper would turn i into I. Example:
    // "lastik" becomes "LASTİK".
    QString s = text;
    s.replace(QChar(u'i'), QChar(u'İ'));
    s.replace(QChar(u'ı'), QChar(u'I'));
    return s.toUpper();
}

QLabel* etiket(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QComboBox* liste(const char* name, bool editable, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    // Typed text is never added as a new item, so the item list stays as loaded.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(25);
    return box;
}

QLineEdit* gizliKutu(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The hidden inputs carry criteria that the code sets (group code, original code, equivalents
    // group, complementary list).
    box->hide();
    return box;
}

// A caption above its control.
QVBoxLayout* ustBaslikli(QLabel* label, QWidget* control)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(1);
    box->addWidget(label);
    box->addWidget(control);
    return box;
}

// The check boxes sit on small boxes that frame them.
QFrame* cerceveli(QCheckBox* check, const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    // A fixed 31 by 31 pixel box with the check centred.
    frame->setFixedSize(31, 31);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(check, 0, Qt::AlignCenter);
    return frame;
}

// A push button whose caption wraps onto two lines when it does not fit.
class SarmaliButon : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style draws the button without text so that the text can be drawn wrapped; with the
        // text left in, it would show twice.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.setFont(font());
        // A disabled button uses the palette's disabled text colour.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // The 4 by 2 pixel inset keeps the wrapped text off the frame.
        painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

SecilenDeger secilen(const QComboBox& box)
{
    SecilenDeger s;
    // -1 means nothing is selected, and the value and the description stay empty.
    s.index = box.currentIndex();
    if (s.index >= 0) {
        // The value is the item's data; the description is the text it shows.
        s.deger = box.currentData().toString();
        s.aciklama = box.currentText();
    }
    return s;
}

}  // namespace

AramaSayfasi::AramaSayfasi(shell::AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_ctx(context)
{
    setObjectName(QStringLiteral("pnlArama"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    panelKur();
    auto* ust = new QHBoxLayout;
    ust->addWidget(m_panel);
    ust->addStretch(1);
    layout->addLayout(ust);

    sonucKur();
    layout->addWidget(m_sayfalar, 1);
    // The order matters: menuKur needs the grid from sonucKur, and kolonlariKur and menuyuGuncelle
    // use the menu and the information panel's labels.
    menuKur();
    kolonlariKur();
    menuyuGuncelle();
}

AramaSayfasi::~AramaSayfasi() = default;

AramaSayfasi* AramaSayfasi::bul(shell::PageHost& window)
{
    // The first AramaSayfasi under the host window; nullptr when none has been placed.
    return window.hostWindow().findChild<AramaSayfasi*>();
}

AramaSayfasi* AramaSayfasi::yerlestir(shell::PageHost& window)
{
    // The page goes into the host's tabArama page, which keeps its layout if it has one.
    QWidget* tab = window.page(QStringLiteral("tabArama"));
    auto* page = new AramaSayfasi(window.context(), tab);
    auto* layout = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);

    // The window is captured by reference, so it must outlive the page; each search log calls this
    // hook.
    page->AktifDakika = [&window] { return window.aktifDakika(); };
    // The user's column widths are kept with the window's layout.
    window.layoutStore().trackGrid(page->m_grid, false);
    // Connects a host action by object name and enables it; an action the window does not have is
    // skipped.
    const auto bagla = [&window, page](const char* name, auto handler) {
        if (auto* action = window.hostWindow().findChild<QAction*>(QLatin1String(name))) {
            QObject::connect(action, &QAction::triggered, page, handler);
            action->setEnabled(true);
        }
    };
    bagla("actTemizle", [page] { page->actTemizleExecute(); });
    bagla("ackIskonto", [page] { page->ackIskontoExecute(); });
    bagla("ackHizliArama", [page] { page->ackHizliAramaExecute(); });
    bagla("ackResim", [page] {
        // Anywhere on the search tab: the picture of the current row.
        // Only a product that has pictures opens the window.
        if (page->aramaSekmesiAktif())
            page->seciliIcin([page](const QString& kod) {
                const int satir = page->m_grid->currentSourceRow();
                // IMG is "1" only for a product with pictures, and the hook is optional.
                if (page->ResimGoster && page->hucre(satir, QStringLiteral("IMG")) == QLatin1String("1"))
                    page->ResimGoster(kod, page->hucre(satir, QStringLiteral("stok_adi")));
            });
    });
    return page;
}

// ---------------------------------------------------------------- building

void AramaSayfasi::panelKur()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("pnlSearchNew"));
    m_panel->setMinimumWidth(548);
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QVBoxLayout(m_panel);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(4);

    // Top row: the quick-search box, "Bul" and the view button.
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    m_hizliArama = new QLineEdit(m_panel);
    m_hizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    m_hizliArama->setFixedWidth(380);
    QFont big = m_hizliArama->font();
    big.setPointSize(14);
    big.setBold(true);
    m_hizliArama->setFont(big);
    // textEdited fires on user edits only, never on setText, so the setText below does not loop
    // back. The cursor is restored because setText moves it to the end.
    connect(m_hizliArama, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = turkceBuyukHarf(text);
        if (upper != text) {
            const int at = m_hizliArama->cursorPosition();
            m_hizliArama->setText(upper);
            m_hizliArama->setCursorPosition(at);
        }
    });
    m_hizliArama->installEventFilter(this);  // double click selects the whole text
    top->addLayout(ustBaslikli(etiket(QStringLiteral("Hızlı Arama"), "lblHizliArama", m_panel), m_hizliArama));

    m_bul = new QPushButton(QStringLiteral("Bul"), m_panel);
    m_bul->setObjectName(QStringLiteral("btnBul"));
    m_bul->setFixedSize(90, 52);
    QFont bold = m_bul->font();
    bold.setBold(true);
    m_bul->setFont(bold);
    connect(m_bul, &QPushButton::clicked, this, &AramaSayfasi::actBulExecute);
    top->addWidget(m_bul, 0, Qt::AlignBottom);

    m_gorunumButonu = new SarmaliButon(kKatalogGorunumBasligi, m_panel);
    m_gorunumButonu->setObjectName(QStringLiteral("btnGorunum"));
    m_gorunumButonu->setFixedSize(68, 52);
    // The "tag" property mirrors the view, 0 for list and 1 for catalogue; setKatalogGorunum keeps
    // it in step.
    m_gorunumButonu->setProperty("tag", 0);
    connect(m_gorunumButonu, &QPushButton::clicked, this, &AramaSayfasi::gorunumDegistir);
    top->addWidget(m_gorunumButonu, 0, Qt::AlignBottom);
    top->addStretch(1);
    rows->addLayout(top);

    // Second row: each caption above its control.
    auto* second = new QHBoxLayout;
    second->setSpacing(4);
    m_markaEtiketi = etiket(QStringLiteral("Marka"), "lblMarka", m_panel);
    m_markaEtiketi->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    m_markaEtiketi->setCursor(Qt::PointingHandCursor);
    // A release on this label is handled in eventFilter: it opens the supplier list and searches
    // if a brand was picked.
    m_markaEtiketi->installEventFilter(this);
    m_marka = liste("cmbMarka", true, m_panel);
    m_marka->setFixedWidth(100);
    second->addLayout(ustBaslikli(m_markaEtiketi, m_marka));

    m_ana = liste("cmbAna", false, m_panel);
    m_ana->setFixedWidth(120);
    QFont anaFont = m_ana->font();
    anaFont.setPointSize(12);
    m_ana->setFont(anaFont);
    // The blank item 0 carries " " as its value. Starting at -1 means nothing is selected, which
    // the request treats like the blank item.
    m_ana->addItem(QString(), QStringLiteral(" "));
    m_ana->setCurrentIndex(-1);
    second->addLayout(ustBaslikli(etiket(QStringLiteral("Ürün Grubu"), "lblAna", m_panel), m_ana));

    // Each check box is framed, captioned and added to the second row in call order.
    const auto kutu = [this, second](const char* name, const char* frameName, const QString& caption,
                                     const char* labelName) {
        auto* check = new QCheckBox(m_panel);
        check->setObjectName(QLatin1String(name));
        QLabel* label = etiket(caption, labelName, m_panel);
        label->setAlignment(Qt::AlignHCenter);
        second->addLayout(ustBaslikli(label, cerceveli(check, frameName, m_panel)));
        return check;
    };
    m_kmp = kutu("chkKmp", "pnlKmp", QStringLiteral("Kmp"), "lblKmp");
    m_yeni = kutu("chkYeni", "pnlYeni", QStringLiteral("Var"), "lblYeni");
    m_ldYedek = kutu("chkLDYedek", "pnlLDYedek", QStringLiteral("Dip"), "lblLDYedek");

    m_geri = new QPushButton(QStringLiteral("<"), m_panel);
    m_geri->setObjectName(QStringLiteral("btnOncekiAramalar"));
    m_geri->setToolTip(QStringLiteral("Önceki Aramalar"));
    m_geri->setFixedWidth(78);
    // Each press steps the history cursor back and refills the controls; no search runs.
    connect(m_geri, &QPushButton::clicked, this, &AramaSayfasi::oncekiArama);
    m_temizle = new QPushButton(QStringLiteral("Temizle"), m_panel);
    m_temizle->setObjectName(QStringLiteral("btnTemizle"));
    m_temizle->setFixedWidth(78);
    connect(m_temizle, &QPushButton::clicked, this, &AramaSayfasi::actTemizleExecute);
    auto* gecmis = new QVBoxLayout;
    gecmis->setSpacing(1);
    gecmis->addWidget(m_geri);
    gecmis->addWidget(m_temizle);
    second->addLayout(gecmis);

    m_firsat = new SarmaliButon(QStringLiteral("FIRSAT ÜRÜNLERİNİ GETİR"), m_panel);
    m_firsat->setObjectName(QStringLiteral("btnFirsatUrunleri"));
    m_firsat->setFixedSize(158, 45);
    m_firsat->setFont(bold);
    connect(m_firsat, &QPushButton::clicked, this, &AramaSayfasi::firsatUrunleri);
    second->addWidget(m_firsat, 0, Qt::AlignBottom);
    second->addStretch(1);
    rows->addLayout(second);

    // The lists this deployment's screen profile hides; another profile may
    // show them.
    auto* hidden = new QHBoxLayout;
    // The hidden lists are still filled, read and cleared like visible ones.
    const auto gizli = [this, hidden](const QString& caption, const char* labelName, QComboBox* box) {
        QLabel* label = etiket(caption, labelName, m_panel);
        label->hide();
        box->hide();
        hidden->addLayout(ustBaslikli(label, box));
    };
    m_aracMarka = liste("cmbAracMarka", false, m_panel);
    m_aracModel = liste("cmbModel", false, m_panel);
    m_durum = liste("cmbDurum", false, m_panel);
    m_alt1 = liste("cmbAlt1", false, m_panel);
    m_alt2 = liste("cmbAlt2", false, m_panel);
    gizli(QStringLiteral("Araç Marka"), "lblAracMarka", m_aracMarka);
    gizli(QStringLiteral("Araç Model"), "lblModel", m_aracModel);
    gizli(QStringLiteral("Stok Durumu"), "lblDurum", m_durum);
    gizli(QStringLiteral("Ürün Alt Kategori"), "lblAlt1", m_alt1);
    gizli(QStringLiteral("Alt Ürün Grubu 2"), "lblAlt2", m_alt2);
    rows->addLayout(hidden);

    // The stock states, each with the icon of its state.
    m_durum->addItem(QString(), QStringLiteral(" "));
    // The blank state item comes first, with value " "; the eight states follow in this order,
    // each with its filter value as data.
    const std::pair<StokDurumu, const char*> durumlar[] = {
        {StokDurumu::Var, "Var"},
        {StokDurumu::Kritik, "Kritik"},
        {StokDurumu::Yolda, "Tedarik Sürecinde"},
        {StokDurumu::SiparisIle, "Sipariş İle"},
        {StokDurumu::Yok, "Yok"},
        {StokDurumu::Arayiniz, "Arayınız"},
        {StokDurumu::MalKabul, "Mal Kabul Aşamasında"},
        {StokDurumu::Fabrikada, "Fabrikada var"},
    };
    for (const auto& [durum, aciklama] : durumlar)
        m_durum->addItem(stokDurumIkonu(durum), QString::fromUtf8(aciklama), stokDurumFiltreDegeri(durum));
    // Nothing is selected at first, so the state is no criterion until the user picks one.
    m_durum->setCurrentIndex(-1);

    m_grupKodu = gizliKutu("edtGrupKodu", m_panel);
    m_orjinalKodu = gizliKutu("edtOrjinalKodu", m_panel);
    m_muadil = gizliKutu("edtMuadil", m_panel);
    m_tamamlayici = gizliKutu("edtTamamlayici", m_panel);

    // Any change of vehicle make, clearing included, reloads the model list; without an open
    // company connection the list is just emptied.
    connect(m_aracMarka, &QComboBox::currentTextChanged, this, [this](const QString& marka) {
        if (m_ctx.company && m_ctx.company->isOpen())
            aracModelleriniYukle(*m_ctx.company, *m_aracModel, marka);
        else
            m_aracModel->clear();
    });
    // Only a non-empty main-group text reloads the sub-groups, so the blank item 0 leaves them as
    // they are. The query receives the item's value, not its text.
    connect(m_ana, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && m_ctx.company && m_ctx.company->isOpen())
            altKategorileriYukle(*m_ctx.company, *m_alt1, seciliDeger(*m_ana));
    });

    // Named actions on the page; triggering them runs the search or one of the list loads.
    auto* actBul = new QAction(QStringLiteral("Bul"), this);
    actBul->setObjectName(QStringLiteral("actBul"));
    connect(actBul, &QAction::triggered, this, &AramaSayfasi::actBulExecute);
    addAction(actBul);
    const auto yukleyici = [this](const char* name, void (AramaSayfasi::*handler)()) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    yukleyici("actTedarikciLoad", &AramaSayfasi::TedarikciLoad);
    yukleyici("actMarkaLoad", &AramaSayfasi::MarkaLoad);
    yukleyici("actAnaKategoriLoad", &AramaSayfasi::AnaKategoriLoad);

    // The boxes and buttons have fixed sizes: the panel is never narrower
    // than they need, whatever stands beside it.
    m_panel->setMinimumWidth(std::max(548, rows->minimumSize().width()));
}

void AramaSayfasi::sonucKur()
{
    m_sayfalar = new QTabWidget(this);
    m_sayfalar->setObjectName(QStringLiteral("pgcAna"));
    m_stokListesi = new QWidget(m_sayfalar);
    m_stokListesi->setObjectName(QStringLiteral("tabStokListesi"));
    m_sayfalar->addTab(m_stokListesi, QStringLiteral("Stok Listesi"));
    auto* layout = new QVBoxLayout(m_stokListesi);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    m_legend = new StokLegend(m_stokListesi);
    layout->addWidget(m_legend);
    bilgiPaneliKur();
    layout->addWidget(m_bilgiPaneli);

    m_grid = new grid::DataGrid(m_stokListesi);
    m_grid->setObjectName(QStringLiteral("grdArama"));
    // Sorting reorders the grid's view but not m_sonuc, so cell reads go through currentSourceRow.
    m_sonucModeli = new db::RowSetModel(this);
    m_grid->setSourceModel(m_sonucModeli);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setFixedHeight(35);
    // Every column but "Alım / Sepet" sorts by a click on its header.
    m_grid->setSortingEnabled(true);
    // Cells open actions by double click, so the viewport shows a pointing hand.
    m_grid->viewport()->setCursor(Qt::PointingHandCursor);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enter on the grid is taken over in eventFilter, where it adds the row to the basket.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    connect(m_grid, &grid::DataGrid::rowActivated, this, &AramaSayfasi::hucreCiftTiklandi);
    // m_satirIzle is false while sonucuGoster swaps the result, so a new result does not refresh
    // the panel once per row change.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_satirIzle)
            satirDegisti();
    });
}

void AramaSayfasi::bilgiPaneliKur()
{
    m_bilgiPaneli = new QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), m_stokListesi);
    m_bilgiPaneli->setObjectName(QStringLiteral("pnlIskonto"));
    auto* layout = new QHBoxLayout(m_bilgiPaneli);
    layout->setContentsMargins(6, 2, 6, 4);

    const auto deger = [this](const char* name) {
        auto* label = new QLabel(m_bilgiPaneli);
        label->setObjectName(QLatin1String(name));
        label->setMinimumWidth(70);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::StyledPanel);
        return label;
    };
    const auto alan = [layout](QLabel* caption, QLabel* value) {
        auto* box = new QVBoxLayout;
        box->setSpacing(1);
        box->addWidget(caption);
        box->addWidget(value);
        layout->addLayout(box);
    };

    m_listeFiyati = deger("lblListeFiyati");
    alan(etiket(QStringLiteral("Liste Fiyatı"), "lblListeFiyatiBaslik", m_bilgiPaneli), m_listeFiyati);

    // Discount rates 1-3 and 4-7, each group a row of caption/value pairs.
    for (int g = 0; g < 2; ++g) {
        auto* group = new QWidget(m_bilgiPaneli);
        group->setObjectName(g == 0 ? QStringLiteral("pnlIskonto1") : QStringLiteral("pnlIskonto2"));
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        // Rates 1-3 go in group 1 and rates 4-7 in group 2; index i is rate i+1, matching
        // lblIsk1..lblIsk7 and lblOran1..lblOran7.
        const int from = g == 0 ? 0 : 3;
        const int to = g == 0 ? 3 : 7;
        for (int i = from; i < to; ++i) {
            m_iskBaslik[i] = etiket(QString(), qPrintable(QStringLiteral("lblIsk%1").arg(i + 1)), group);
            m_iskDeger[i] = new QLabel(group);
            m_iskDeger[i]->setObjectName(QStringLiteral("lblOran%1").arg(i + 1));
            m_iskDeger[i]->setMinimumWidth(40);
            m_iskDeger[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_iskDeger[i]->setFrameShape(QFrame::StyledPanel);
            auto* pair = new QVBoxLayout;
            pair->setSpacing(1);
            pair->addWidget(m_iskBaslik[i]);
            pair->addWidget(m_iskDeger[i]);
            row->addLayout(pair);
        }
        (g == 0 ? m_iskGrup1 : m_iskGrup2) = group;
        layout->addWidget(group);
    }

    m_netMaliyet = deger("lblNetMaliyet");
    alan(etiket(QStringLiteral("Net Maliyet"), "lblNetMaliyetBaslik", m_bilgiPaneli), m_netMaliyet);
    m_kdvNetMaliyet = deger("lblKdvNetMaliyet");
    alan(etiket(QStringLiteral("Kdvli Net Maliyet"), "lblKdvNetMaliyetBaslik", m_bilgiPaneli), m_kdvNetMaliyet);

    // The product's information text; it must not be copied out.
    m_bilgi = new QPlainTextEdit(m_bilgiPaneli);
    m_bilgi->setObjectName(QStringLiteral("mmBilgi"));
    m_bilgi->setReadOnly(true);
    m_bilgi->setFixedHeight(52);
    shell::CopyGuard::install(m_bilgi);
    layout->addWidget(m_bilgi, 1);

    // The panel starts hidden; ackIskonto toggles it, and while it is hidden no information text
    // is queried.
    m_bilgiPaneli->hide();
}

void AramaSayfasi::menuKur()
{
    m_menu = new QMenu(m_grid);
    m_menu->setObjectName(QStringLiteral("pmArama"));
    // The enabled states are refreshed just before each popup, so hooks set after construction
    // take effect.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menuyuGuncelle();
        m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });

    const auto oge = [this](const char* name, const QString& caption, QKeySequence key,
                            std::function<void()> handler) {
        auto* action = new QAction(caption, m_menu);
        action->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            action->setShortcut(key);
            // The shortcut fires only while the grid or a child of it has the focus.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(action, &QAction::triggered, this, std::move(handler));
        m_menu->addAction(action);
        // The action is also attached to the grid, where its shortcut takes effect.
        m_grid->addAction(action);
        return action;
    };
    // The hook is read through a pointer when the action fires, so a hook assigned after the menu
    // was built is the one called.
    const auto satirIcin = [this](std::function<void(const QString&)>* hook) {
        return [this, hook] { seciliIcin(*hook); };
    };

    // Row actions pass the current row's stock code and do nothing without one.
    oge("mmTakipListesineEkle", QStringLiteral("Takip Listesine Ekle"), {}, satirIcin(&TakipListesineEkle));
    oge("mmAlanAyarlari", QStringLiteral("Alan Ayarları"), {}, [this] {
        if (AlanAyarlari)
            AlanAyarlari();
    });
    const auto kodVeAdIcin = [this](std::function<void(const QString&, const QString&)>* hook) {
        return [this, hook] {
            seciliIcin([this, hook](const QString& kod) {
                if (*hook)
                    (*hook)(kod, hucre(m_grid->currentSourceRow(), QStringLiteral("stok_adi")));
            });
        };
    };
    oge("mmCariBazdaStokHareket", QStringLiteral("Cari Bazda Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_W),
        kodVeAdIcin(&CariBazdaStokHareket));
    // Hidden here; menuyuGuncelle shows it for salesmen.
    oge("mmStokHareket", QStringLiteral("Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_Q), kodVeAdIcin(&StokHareket))
        ->setVisible(false);
    oge("mmStokKoduKopyala", QStringLiteral("Stok Kodu Kopyala"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
        // The focused cell's text, whichever column has the focus.
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid())
            QApplication::clipboard()->setText(current.data(Qt::DisplayRole).toString());
    });
    oge("mmMuadilGoster", QStringLiteral("Muadillerini Göster"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        const int row = m_grid->currentSourceRow();
        // A muadil value above 0 marks a row with equivalents; muadilAc reads their code from
        // muadil_kod.
        if (row >= 0 && hucre(row, QStringLiteral("muadil")).toInt() > 0)
            muadilAc(row);
    });
    oge("mmTamamlayiciUrunler", QStringLiteral("Tamamlayıcı Ürünleri Göster"), {},
        satirIcin(&TamamlayiciUrunleriGoster))
        ->setVisible(false);
    oge("mmStokBazindaSiparisBakiye", QStringLiteral("Stok Bazında Sipariş Bakiyelerini Göster"), {},
        satirIcin(&StokBazindaSiparisBakiye))
        ->setVisible(false);
    oge("mmCariBazindaSiparisBakiye", QStringLiteral("Cari Bazında Sipariş Bakiyelerini Göster"), {},
        satirIcin(&CariBazindaSiparisBakiye))
        ->setVisible(false);
    oge("mnUrunSepetMusteri", QStringLiteral("Ürün Sepet Müşteri Listesi"), {}, satirIcin(&UrunSepetMusteriListesi))
        ->setVisible(false);

    m_menu->addSeparator();
    // menuyuGuncelle shows it only for user type 2.
    m_excel = shell::makeExcelExportAction(m_ctx.dialogs, *m_grid, m_menu);
    m_excel->setObjectName(QStringLiteral("mmExcelAktar"));
    m_excel->setVisible(false);
    m_menu->addAction(m_excel);
}

void AramaSayfasi::menuyuGuncelle()
{
    const data::TProgramUser* user = m_ctx.user.get();
    const bool plasiyer = user && user->isSalesman();
    // Stok Hareket shows for salesmen, and works exactly when it shows.
    auto* stokHareket = m_menu->findChild<QAction*>(QStringLiteral("mmStokHareket"));
    // The found action is used without a check, so menuKur must have created it first.
    stokHareket->setVisible(plasiyer);
    m_excel->setVisible(user && user->KullaniciTipi == 2);

    // Each item is enabled exactly when its hook is set; visibility is handled separately above.
    const std::pair<const char*, bool> hooks[] = {
        {"mmTakipListesineEkle", bool(TakipListesineEkle)},
        {"mmAlanAyarlari", bool(AlanAyarlari)},
        {"mmCariBazdaStokHareket", bool(CariBazdaStokHareket)},
        {"mmStokHareket", bool(StokHareket)},
        {"mmTamamlayiciUrunler", bool(TamamlayiciUrunleriGoster)},
        {"mmStokBazindaSiparisBakiye", bool(StokBazindaSiparisBakiye)},
        {"mmCariBazindaSiparisBakiye", bool(CariBazindaSiparisBakiye)},
        {"mnUrunSepetMusteri", bool(UrunSepetMusteriListesi)},
    };
    for (const auto& [name, set] : hooks)
        m_menu->findChild<QAction*>(QLatin1String(name))->setEnabled(set);
}

void AramaSayfasi::kolonlariKur()
{
    const shell::TProperties* p = m_ctx.properties.get();
    // The presentation is created once and later only receives new settings. Without properties
    // there is none, and the columns come from the table alone.
    if (p) {
        if (!m_sunum)
            m_sunum = std::make_unique<StokSunum>(m_ctx, StokSunum::ayarlar(*p));
        else
            m_sunum->setAyarlar(StokSunum::ayarlar(*p));
        m_grid->setRowStyle(m_sunum->satirStili());
        m_grid->setColours(m_sunum->ayarlar().renkler);
    }
    // Rebuilding resets visibility to the table's defaults, so kolonlariUygula must run after it.
    m_grid->setColumns(aramaGridKolonlari(p, m_sunum.get(), katalogGorunum()));
    if (katalogGorunum())
        m_grid->setDefaultRowHeight(22);
    kolonlariUygula();
}

void AramaSayfasi::kolonlariUygula()
{
    const shell::TProperties* p = m_ctx.properties.get();
    // Without properties the defaults (warehouse count 0, no points) hide every warehouse column
    // past the first and both point columns.
    const KolonAyarlari ayar = p ? KolonAyarlari::from(*p) : KolonAyarlari();
    for (const AramaKolonu& k : aramaKolonlari()) {
        const QString key = QLatin1String(k.ad);
        m_grid->setColumnVisible(key, kolonGorunur(k, m_profil, ayar));
        m_grid->setColumnCaption(key, kolonBasligi(k, p));
    }
    // A non-empty kl_baslik replaces the dealer's-price caption set in the loop.
    if (!m_profil.baslik().isEmpty())
        m_grid->setColumnCaption(QLatin1String(kSizinFiyatKolonu), m_profil.baslik());

    // The terminal's permissions take away what the profile would show: the
    // picture and equivalents columns, and the balances of every warehouse.
    const data::TerminalYetkileri& yetki = m_ctx.yetkiler;
    // The permissions run after the profile rules, so they can only hide columns.
    if (!yetki.RESIM_GOSTER)
        m_grid->setColumnVisible(QLatin1String(kResimKolonu), false);
    if (!yetki.MUADIL_GOSTER)
        m_grid->setColumnVisible(QLatin1String(kMuadilKolonu), false);
    if (yetki.MIKTAR_GOSTERME) {
        // Every column flagged kl_bakiye, from stok_bakiye to stok_bakiye3.
        for (const AramaKolonu& k : aramaKolonlari())
            if (k.bayrak && qstrcmp(k.bayrak, "kl_bakiye") == 0)
                m_grid->setColumnVisible(QLatin1String(k.ad), false);
    }
    if (auto* muadil = m_menu->findChild<QAction*>(QStringLiteral("mmMuadilGoster"))) {
        muadil->setVisible(yetki.MUADIL_GOSTER);
        muadil->setEnabled(yetki.MUADIL_GOSTER);
    }

    // The information panel: each rate shows when its discount column does;
    // a group whose rates are all hidden hides as a whole.
    bool grup1 = false;
    bool grup2 = false;
    // Rate visibility follows the profile flag alone, without the settings rules the grid columns
    // use.
    for (int i = 0; i < 7; ++i) {
        const bool on = m_profil.goster(QStringLiteral("kl_isk%1").arg(i + 1));
        m_iskBaslik[i]->setVisible(on);
        m_iskDeger[i]->setVisible(on);
        (i < 3 ? grup1 : grup2) |= on;
        // The lookup result is dereferenced, so the table must keep the keys oran1..oran7; the
        // lookup ignores case, so "oran5" finds ORAN5.
        if (p)
            m_iskBaslik[i]->setText(kolonBasligi(*aramaKolonu(QStringLiteral("oran%1").arg(i + 1)), p));
    }
    m_iskGrup1->setVisible(grup1);
    m_iskGrup2->setVisible(grup2);
}

// ---------------------------------------------------------------- first show

void AramaSayfasi::FiltreleriYukle()
{
    // The three loaders dereference m_ctx.company, so a company connection must exist.
    TedarikciLoad();
    MarkaLoad();
    AnaKategoriLoad();
}

void AramaSayfasi::TedarikciLoad()
{
    tedarikcileriYukle(*m_ctx.company, *m_marka);
}

void AramaSayfasi::MarkaLoad()
{
    aracMarkalariniYukle(*m_ctx.company, *m_aracMarka);
}

void AramaSayfasi::AnaKategoriLoad()
{
    anaKategorileriYukle(*m_ctx.company, *m_ana);
}

void AramaSayfasi::KolonProfiliUygula()
{
    // The profile is read first because kolonlariKur applies m_profil; listeners then receive the
    // same profile.
    m_profil = KolonProfili::oku(*m_ctx.company, *m_ctx.user);
    kolonlariKur();
    menuyuGuncelle();
    emit kolonProfiliUygulandi(m_profil);
}

void AramaSayfasi::yetkileriUygula()
{
    kolonlariUygula();
}

void AramaSayfasi::setKatalogGorunum(bool katalog)
{
    m_gorunum = katalog ? 1 : 0;
    m_gorunumButonu->setProperty("tag", m_gorunum);
    // The button names the view it would switch to: in catalogue view it reads "Liste Görünüm".
    m_gorunumButonu->setText(katalog ? kListeGorunumBasligi : kKatalogGorunumBasligi);
    // The columns are rebuilt because column 1 and the row height depend on the view.
    kolonlariKur();
}

void AramaSayfasi::setBilgiPaneliGorunur(bool gorunur)
{
    m_bilgiPaneli->setVisible(gorunur);
    // The text is refreshed on showing, since none is read while the panel is hidden.
    if (gorunur)
        bilgiPaneliniYenile();
}

// ---------------------------------------------------------------- criteria

AramaKriterleri AramaSayfasi::kriterler() const
{
    AramaKriterleri k;
    k.hizliArama = m_hizliArama->text();
    k.marka = m_marka->currentText();
    k.aracMarka = m_aracMarka->currentText();
    k.aracModel = m_aracModel->currentText();
    k.durum = secilen(*m_durum);
    k.ana = secilen(*m_ana);
    k.alt1 = secilen(*m_alt1);
    k.alt2 = secilen(*m_alt2);
    // The shown texts are read separately for kriterVar, which tests them for emptiness.
    k.anaMetin = m_ana->currentText();
    k.alt1Metin = m_alt1->currentText();
    k.alt2Metin = m_alt2->currentText();
    k.kampanya = m_kmp->isChecked();
    k.yeni = m_yeni->isChecked();
    k.ldYedek = m_ldYedek->isChecked();
    k.grupKodu = m_grupKodu->text();
    k.orjinalKodu = m_orjinalKodu->text();
    k.muadil = m_muadil->text();
    k.tamamlayici = m_tamamlayici->text();
    return k;
}

QString AramaSayfasi::prosedur() const
{
    // The catalogue view runs ap_ListeNew, the list view ap_Liste.
    return katalogGorunum() ? kKatalogProseduru : kListeProseduru;
}

// ---------------------------------------------------------------- search

void AramaSayfasi::actBulExecute()
{
    const data::TProgramUser& user = *m_ctx.user;
    // Salesmen may always search; a customer needs Aramayapsin.
    if (!user.isSalesman() && !user.Aramayapsin) {
        m_ctx.dialogs.message(kAramaYetkisiYokMesaji, shell::MessageKind::Attention);
        return;
    }

    // Bul stays disabled for the whole run, so Enter in keyPressEvent cannot start a second search
    // meanwhile.
    m_bul->setEnabled(false);
    // Every search resets the history cursor, so the next "<" gives this search.
    m_gecmis.imleciSifirla();
    // Also when the search fails: the error goes on to the error handler.
    const auto bitir = qScopeGuard([this] {
        m_bul->setEnabled(true);
        if (m_ctx.preloader)
            m_ctx.preloader->hide();
    });

    // The switch to the search tab and its Stok Listesi page comes before the checks, so even a
    // rejected search shows the page.
    aramaSekmesineGec();
    m_sayfalar->setCurrentWidget(m_stokListesi);

    const AramaKriterleri k = kriterler();
    // The connection check is skipped when BrenkoHost is set or no data module exists.
    if (m_ctx.properties && !m_ctx.properties->BrenkoHost && m_ctx.dataModule) {
        // A lost connection ends the run; there is nothing to search on.
        if (!m_ctx.dataModule->BaglantiKontrol())
            return;
    }
    if (!kriterVar(k)) {
        m_ctx.dialogs.message(kKriterYokMesaji, shell::MessageKind::Attention);
        return;
    }

    // The user's CariKodu is sent for salesmen too; ISPLASIYER tells the two cases apart.
    const AramaIstegi istek = aramaIstegi(k, prosedur(), user.CariKodu, user.isSalesman());
    // The previous result closes first: a failing search leaves the grid empty.
    sonucuGoster(db::RowSet());
    {
        // The first row's information text is read together with the log
        // row below, in one trip to the server.
        m_bilgiLogla = true;
        // The flag is cleared on every way out of this block, an exception from the query
        // included.
        const auto birak = qScopeGuard([this] { m_bilgiLogla = false; });
        // Stays empty if the query fails before assigning it.
        db::RowSet sonuc;
        const auto calistir = [&](db::Connection& baglanti) {
            db::Query query(baglanti, aramaKomutu(istek.prosedur));
            bagla(query, istek);
            query.setRetryAfterReconnect();
            sonuc = query.open();
        };
        // Over a slow line the window keeps painting while the server works.
        data::bekleyerekCalistir(m_ctx, calistir);
        // sonucuGoster selects the first row and calls satirDegisti, which, with m_bilgiLogla set,
        // only marks m_bilgiBekliyor instead of querying.
        sonucuGoster(std::move(sonuc));
    }

    // Focus and the not-found message are given only while the search tab is showing.
    if (aramaSekmesiAktif()) {
        if (!m_sonuc.isEmpty()) {
            m_grid->setFocus();
        } else {
            const QString mesaj = bulunamadiMesaji(k);
            if (!mesaj.isEmpty())
                m_ctx.dialogs.message(mesaj, shell::MessageKind::Attention);
            m_hizliArama->setFocus();
        }
    }

    // The log row carries the result's row count and also reads any information text deferred
    // above.
    aramaKaydet(k, m_sonuc.rowCount());

    // Equivalents searches stay out of the history.
    if (k.muadil.isEmpty()) {
        // Groups, Dip and the complementary list are not recorded, so "<" cannot restore them.
        AramaGecmisKaydi kayit;
        kayit.hizliArama = k.hizliArama;
        kayit.kampanya = k.kampanya;
        kayit.yeni = k.yeni;
        kayit.durumIndex = k.durum.index;
        kayit.marka = k.marka;
        kayit.aracMarka = k.aracMarka;
        kayit.aracModel = k.aracModel;
        kayit.orjinalKodu = k.orjinalKodu;
        kayit.grupKodu = k.grupKodu;
        m_gecmis.ekle(kayit);
    }
}

void AramaSayfasi::sonucuGoster(db::RowSet rows)
{
    // One refresh of the information panel per result, not one per row.
    m_satirIzle = false;
    // m_sonuc serves the cell reads by column name; the model receives the rows for display.
    m_sonuc = rows;
    m_sonucModeli->setRowSet(std::move(rows));
    // With no rows there is no first row to make current.
    if (!m_sonuc.isEmpty())
        m_grid->setCurrentIndex(m_grid->model()->index(0, m_grid->columnOf(QStringLiteral("stok_kodu"))));
    m_satirIzle = true;
    // One explicit refresh replaces the per-row updates suppressed above.
    satirDegisti();
}

void AramaSayfasi::aramaKaydet(const AramaKriterleri& k, int satirSayisi)
{
    const data::TProgramUser& user = *m_ctx.user;
    // When the information panel waits for the first row's text, the read
    // rides in the same batch as the log row: one trip instead of two.
    const QString bilgiKodu = m_bilgiBekliyor ? seciliStokKodu() : QString();
    // Reset before the query, so a failing log does not leave the flag set for the next search.
    m_bilgiBekliyor = false;
    QStringList metin{QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID)"),
                      QStringLiteral("VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)")};
    // With a waiting text the batch is the INSERT, ";" and the BILGI select; it is then opened
    // instead of executed, and its rows go to bilgiGoster.
    if (!bilgiKodu.isEmpty())
        metin << QStringLiteral(";") << kBilgiSorgusu;
    db::Query q(*m_ctx.company, metin);
    // The active minutes come from the AktifDakika hook, 0 when it is unset.
    q.bindText(QStringLiteral("KULLID"), user.author())
        .bindInt(QStringLiteral("TERMINALNO"), user.TerninalNo)
        .bindText(QStringLiteral("KISIT1"), kisitAciklamasi(k))
        .bindInt(QStringLiteral("SONUC"), satirSayisi)
        .bindFloat(QStringLiteral("AKTIFSURE"), AktifDakika ? AktifDakika() : 0)
        .bindInt(QStringLiteral("LOGINID"), m_ctx.fBaglantiID);
    if (bilgiKodu.isEmpty()) {
        q.exec();
        return;
    }
    // STOKKODU is bound only when the select is part of the batch.
    q.bindText(QStringLiteral("STOKKODU"), shell::toSearchText(bilgiKodu));
    bilgiGoster(q.open());
}

void AramaSayfasi::actTemizleExecute()
{
    for (QLineEdit* box : {m_hizliArama, m_muadil, m_tamamlayici, m_grupKodu, m_orjinalKodu})
        box->clear();
    // The editable brand list needs both calls: index -1 drops the selection, clearEditText the
    // typed text.
    m_marka->setCurrentIndex(-1);
    m_marka->clearEditText();
    m_aracMarka->setCurrentIndex(-1);
    for (QCheckBox* box : {m_kmp, m_yeni, m_ldYedek})
        box->setChecked(false);
    for (QComboBox* box : {m_aracModel, m_ana, m_durum, m_alt2})
        box->setCurrentIndex(-1);
    // The sub-group list is emptied, not just deselected, since its items depend on the main
    // group.
    m_alt1->clear();
    // Emptied after the make change, so the list ends empty whatever that change loaded.
    m_aracModel->clear();
    // Clearing also empties the result grid and the information panel's values.
    sonucuGoster(db::RowSet());
    aramaSekmesineGec();
    m_hizliArama->setFocus();
    // The next "<" starts again from the newest search.
    m_gecmis.imleciSifirla();
}

void AramaSayfasi::ackHizliAramaExecute()
{
    aramaSekmesineGec();
    m_hizliArama->setFocus();
}

void AramaSayfasi::ackIskontoExecute()
{
    // Toggles the information panel.
    setBilgiPaneliGorunur(m_bilgiPaneli->isHidden());
}

void AramaSayfasi::oncekiArama()
{
    // A slot never filled gives empty texts and durumIndex -1, which clears those controls; the
    // lists find their entries by text.
    const AramaGecmisKaydi k = m_gecmis.geri();
    m_hizliArama->setText(k.hizliArama);
    m_kmp->setChecked(k.kampanya);
    m_yeni->setChecked(k.yeni);
    m_durum->setCurrentIndex(k.durumIndex);
    m_marka->setCurrentIndex(m_marka->findText(k.marka));
    m_marka->setEditText(k.marka);
    // The make fills the model list; the model is chosen from it.
    m_aracMarka->setCurrentIndex(m_aracMarka->findText(k.aracMarka));
    // findText gives -1 when the model is not in the reloaded list, leaving no model selected.
    m_aracModel->setCurrentIndex(m_aracModel->findText(k.aracModel));
    m_orjinalKodu->setText(k.orjinalKodu);
    m_grupKodu->setText(k.grupKodu);
}

void AramaSayfasi::firsatUrunleri()
{
    actTemizleExecute();
    // "E" makes the request send ALTGRUP2 = "E"; the search's history entry keeps it.
    m_grupKodu->setText(QStringLiteral("E"));
    // The guard clears the code after the search, even when it throws, so it does not stick to
    // later searches.
    const auto bosalt = qScopeGuard([this] { m_grupKodu->clear(); });
    actBulExecute();
}

void AramaSayfasi::gorunumDegistir()
{
    // Without criteria the view stays as it is and no search runs.
    if (!kriterVar(kriterler())) {
        m_ctx.dialogs.message(kKriterYokMesaji, shell::MessageKind::Attention);
        return;
    }
    setKatalogGorunum(!katalogGorunum());
    actBulExecute();
}

void AramaSayfasi::muadilleriAra(const QString& muadilKod)
{
    // Clearing first makes the equivalence group the only criterion; with muadil set this search
    // stays out of the history.
    actTemizleExecute();
    m_muadil->setText(muadilKod);
    const auto bosalt = qScopeGuard([this] { m_muadil->clear(); });
    actBulExecute();
}

void AramaSayfasi::tamamlayicilariAra(const QString& kodListesi)
{
    actTemizleExecute();
    // The list goes to TAMAMLAYICI as given; the guard clears it afterwards.
    m_tamamlayici->setText(kodListesi);
    const auto bosalt = qScopeGuard([this] { m_tamamlayici->clear(); });
    actBulExecute();
}

void AramaSayfasi::bannerAramasi(const QString& metin, const QString& marka)
{
    m_hizliArama->setText(metin);
    // The brand is set as edit text, so it need not be an item of the list.
    m_marka->setEditText(marka);
    // Text and brand are cleared after the search, even when it throws.
    const auto bosalt = qScopeGuard([this] {
        m_hizliArama->clear();
        m_marka->setCurrentIndex(-1);
        m_marka->clearEditText();
    });
    actBulExecute();
}

void AramaSayfasi::musteriDegisti()
{
    // A new customer reruns the current criteria with the new customer code; without criteria the
    // page is just cleared.
    if (kriterVar(kriterler()))
        actBulExecute();
    else
        actTemizleExecute();
}

// ---------------------------------------------------------------- work area

bool AramaSayfasi::aramaSekmesiAktif() const
{
    // Every page control between this page and the window shows the way here.
    for (const QWidget* w = this; w->parentWidget(); w = w->parentWidget()) {
        // Any QStackedWidget ancestor whose current page is off the path makes it false.
        // QTabWidget keeps its pages in a QStackedWidget, so tabs count too.
        if (auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget())) {
            if (stack->currentWidget() != w)
                return false;
        }
    }
    return true;
}

void AramaSayfasi::aramaSekmesineGec()
{
    if (aramaSekmesiAktif())
        return;
    // The switch works by clicking the host's btnArama; without that button nothing switches, but
    // the focus still moves.
    if (auto* arama = window()->findChild<QToolButton*>(QStringLiteral("btnArama")))
        arama->click();
    m_hizliArama->setFocus();
}

void AramaSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every show focuses the quick search. The program check below runs only on non-spontaneous
    // shows, that is, those the program causes rather than the window system.
    m_hizliArama->setFocus();
    // Once logged in, a program switched off meanwhile ends the run here.
    if (!event->spontaneous() && m_ctx.GirisYapildi && m_ctx.company && m_ctx.user)
        data::ProgramAktifMi(m_ctx, m_ctx.user->KullaniciTipi);
}

void AramaSayfasi::keyPressEvent(QKeyEvent* event)
{
    // "Bul" is the default button while the focus is outside the grid; the
    // grid takes Enter itself (add to basket).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // While a search runs Bul is disabled, and Enter is swallowed.
        if (m_bul->isEnabled())
            actBulExecute();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AramaSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in the grid adds the current row and is consumed even without a row or hook,
            // so it never reaches the page's search.
            const int row = m_grid->currentSourceRow();
            if (row >= 0 && SiparisEkle)
                SiparisEkle(hucre(row, QStringLiteral("stok_kodu")), kGonderimYeri);
            return true;
        }
    } else if (watched == m_hizliArama && event->type() == QEvent::MouseButtonDblClick) {
        m_hizliArama->selectAll();
        return true;
    } else if (watched == m_markaEtiketi && event->type() == QEvent::MouseButtonRelease) {
        // The click is consumed whether or not the hook is set; a search follows only if a brand
        // is in the box afterwards.
        if (TedarikciListesi) {
            TedarikciListesi();
            if (!m_marka->currentText().isEmpty())
                actBulExecute();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- rows

QString AramaSayfasi::hucre(int satir, const QString& alan) const
{
    // Out-of-range rows (-1 for no current row included) and missing columns give an empty string,
    // so callers need no checks.
    if (satir < 0 || satir >= m_sonuc.rowCount() || !m_sonuc.hasColumn(alan))
        return QString();
    return m_sonuc.text(satir, alan);
}

QString AramaSayfasi::seciliStokKodu() const
{
    return hucre(m_grid->currentSourceRow(), QStringLiteral("stok_kodu"));
}

void AramaSayfasi::seciliIcin(const std::function<void(const QString&)>& hook)
{
    const QString kod = seciliStokKodu();
    // With no hook or no current stock code nothing happens.
    if (hook && !kod.isEmpty())
        hook(kod);
}

MuadilIstegi AramaSayfasi::muadilIstegi(const QString& muadilKod) const
{
    MuadilIstegi istek;
    istek.muadilKod = muadilKod;
    // Without properties the balance captions stay empty.
    const QString* captions[] = {nullptr, nullptr, nullptr};
    if (m_ctx.properties) {
        captions[0] = &m_ctx.properties->StokDurumCaption;
        captions[1] = &m_ctx.properties->StokDurumCaption1;
        captions[2] = &m_ctx.properties->StokDurumCaption2;
    }
    for (int d = 0; d < 3; ++d) {
        // Warehouse d maps to the key suffixes "", "1" and "2": d=0 gives stok_durum, d=1
        // stok_durum1; only the first three warehouses are passed.
        istek.stokDurumGorunur[d] = m_grid->isColumnVisible(QStringLiteral("stok_durum%1").arg(d ? QString::number(d) : QString()));
        istek.bakiyeGorunur[d] = m_grid->isColumnVisible(QStringLiteral("stok_bakiye%1").arg(d ? QString::number(d) : QString()));
        if (captions[d])
            istek.bakiyeBasliklari[d] = *captions[d];
    }
    istek.fabrikaGorunur = m_grid->isColumnVisible(QStringLiteral("TSTOKDURUM"));
    istek.koliGorunur = m_grid->isColumnVisible(QStringLiteral("br2_payda"));
    // Mirrors the menu item, which shows for salesmen.
    if (auto* stokHareket = m_menu->findChild<QAction*>(QStringLiteral("mmStokHareket")))
        istek.stokHareketGorunur = stokHareket->isVisible();
    return istek;
}

bool AramaSayfasi::sonucKolonuGorunur(const QString& anahtar) const
{
    return m_grid->isColumnVisible(anahtar);
}

QString AramaSayfasi::sonucKolonuBasligi(const QString& anahtar) const
{
    // An unknown key gives -1 and an empty caption.
    const int c = m_grid->columnOf(anahtar);
    return c >= 0 ? m_grid->gridModel().column(c).caption : QString();
}

void AramaSayfasi::muadilAc(int satir)
{
    const QString kod = hucre(satir, QStringLiteral("muadil_kod"));
    // MuadilUygulama chooses the equivalents window; otherwise the page reruns itself as an
    // equivalents search.
    if (m_ctx.properties && m_ctx.properties->MuadilUygulama)
        muadilPenceresi(kod);
    else
        muadilleriAra(kod);
}

void AramaSayfasi::muadilPenceresi(const QString& muadilKod)
{
    // Without the equivalents dialog the page lists the equivalents itself.
    if (MuadilGoster)
        MuadilGoster(muadilIstegi(muadilKod));
    else
        muadilleriAra(muadilKod);
}

void AramaSayfasi::hucreCiftTiklandi(int satir, const QString& kolon)
{
    if (satir < 0 || satir >= m_sonuc.rowCount())
        return;
    const QString stokKodu = hucre(satir, QStringLiteral("stok_kodu"));
    // toInt gives 0 for an empty or non-numeric cell, so such a row counts as having no
    // equivalents.
    const int muadil = hucre(satir, QStringLiteral("muadil")).toInt();

    // The picture, equivalents and complementary columns handle their own double clicks and never
    // add to the basket.
    if (kolon == QLatin1String(kResimKolonu)) {
        if (hucre(satir, QStringLiteral("IMG")) != QLatin1String("1"))
            return;
        // The grid goes along so that the window can step through the result.
        if (ResimListesiGoster)
            ResimListesiGoster(stokKodu, hucre(satir, QStringLiteral("stok_adi")), m_grid);
        else if (ResimGoster)
            ResimGoster(stokKodu, hucre(satir, QStringLiteral("stok_adi")));
        return;
    }
    if (kolon == QLatin1String(kMuadilKolonu)) {
        if (muadil > 0)
            muadilAc(satir);
        return;
    }
    if (kolon == QLatin1String(kTamamlayiciKolonu)) {
        // Every value that shows the complementary icon opens the dialog.
        if (hucre(satir, QStringLiteral("tamamlayici")).toDouble() > 0 && TamamlayiciGoster)
            TamamlayiciGoster(stokKodu);
        return;
    }

    // Out of stock with equivalents in stock: the equivalents come first.
    const bool yoksaMuadil = m_ctx.properties && m_ctx.properties->YoksaMuadilGoster;
    // Example: muadil 1 with stok_bakiye 0.5 opens the equivalents instead of adding; muadil 2
    // never redirects. A missing balance column reads as empty, which gives 0 and also redirects.
    if (yoksaMuadil && muadil > 0 && muadil != 2 && hucre(satir, QStringLiteral("stok_bakiye")).toDouble() < 1) {
        muadilPenceresi(hucre(satir, QStringLiteral("muadil_kod")));
        return;
    }
    // Every other column adds the product to the basket.
    if (SiparisEkle)
        SiparisEkle(stokKodu, kGonderimYeri);
}

void AramaSayfasi::satirDegisti()
{
    const int satir = m_grid->currentSourceRow();
    const auto fiyat = [this, satir](const char* alan) {
        // No current row gives empty texts; values use the two-decimal price format.
        return satir < 0 ? QString() : grid::formatValue(m_sonuc.value(satir, QLatin1String(alan)), kFiyatBicimi);
    };
    const auto varsa = [this, &fiyat](const char* alan) {
        // Fields the result lacks stay blank instead of showing a default.
        return m_sonuc.hasColumn(QLatin1String(alan)) ? fiyat(alan) : QString();
    };
    m_listeFiyati->setText(varsa("liste_fiat"));
    static const char* oranlar[] = {"ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7"};
    for (int i = 0; i < 7; ++i)
        m_iskDeger[i]->setText(varsa(oranlar[i]));
    m_netMaliyet->setText(varsa("netmaliyet"));
    m_kdvNetMaliyet->setText(varsa("KDVNETMALIYET"));
    // The text refresh follows and is deferred while a search loads.
    bilgiPaneliniYenile();
}

void AramaSayfasi::bilgiPaneliniYenile()
{
    // A hidden panel reads nothing.
    if (m_bilgiPaneli->isHidden())
        return;
    const QString kod = seciliStokKodu();
    if (m_sonuc.isEmpty() || kod.isEmpty()) {
        m_bilgi->clear();
        return;
    }
    // aramaKaydet later reads the text for the current stock code at that time.
    if (m_bilgiLogla) {
        // A search is loading: the text comes with its log row.
        m_bilgi->clear();
        m_bilgiBekliyor = true;
        return;
    }
    // Outside a search, each row change costs one query.
    bilgiGoster(db::Query(*m_ctx.company, kBilgiSorgusu)
                    .bindText(QStringLiteral("STOKKODU"), shell::toSearchText(kod))
                    .open());
}

void AramaSayfasi::bilgiGoster(const db::RowSet& rows)
{
    // Only the first row's BILGI is shown; no rows clears the box.
    m_bilgi->setPlainText(rows.isEmpty() ? QString() : rows.text(0, QStringLiteral("BILGI")));
}

}  // namespace catalogue
