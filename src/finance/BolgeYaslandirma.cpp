/*
 * Builds the region aging page: a grid with footer sums over the salesman's customers, a navigator
 * and a right-click menu, all fed by ap_BolgeYaslandirmaListesi. The page owns its model and fills
 * it only when btnYaslandirmaYenileClick runs. The menu acts on seciliCari, the current row's
 * CARI_KOD, and forwards it to the two replaceable callbacks CariHareketYazdir and
 * YaslandirmaGoster. YaslandirmaGoster starts out calling YaslandirmaRaporu. yerlestir places at
 * most one page on the tabBolgeYaslandirma sub-tab and returns it.
 */
#include "finance/BolgeYaslandirma.h"

#include "data/ProgramUser.h"
#include "finance/YaslandirmaRaporu.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridNavigator.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/GridExport.h"
#include "shell/PageHost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

namespace {

// The money format shared by BAKIYE and the six bucket columns.
constexpr const char* kPara = ",0.00;-,0.00";

std::vector<grid::GridColumn> kolonlar()
{
    std::vector<grid::GridColumn> k;
    // Each call appends one text column. A null format leaves the column's format empty, and
    // toplam adds a footer sum shown as ###,###,##0.00.
    auto ekle = [&k](const char* alan, const char* baslik, int genislik, const char* bicim = nullptr,
                     bool toplam = false) {
        // Captions are decoded as UTF-8 because several of them carry Turkish letters. The formats
        // are plain ASCII and are read as Latin-1.
        grid::GridColumn c =
            grid::textColumn(alan, QString::fromUtf8(baslik), genislik, bicim ? QString::fromLatin1(bicim) : QString());
        if (toplam) {
            c.footer = grid::FooterKind::Sum;
            c.footerFormat = QStringLiteral("###,###,##0.00");
        }
        k.push_back(c);
    };
    ekle("KOD_ACIKLAMA", "Bölge", 190);
    ekle("PLASIYER_KODU", "Plasiyer Kodu", 80);
    ekle("IL", "İl", 90);
    ekle("ILCE", "İlçe", 100);
    ekle("CARI_KOD", "Cari Kod", 80);
    ekle("CARI_ISIM", "Cari İsim", 240);
    ekle("KOSUL_KODU", "Koşul Kodu", 70);
    ekle("VADE", "Vade", 50, ",0.;-,0.");
    // BAKIYE and S1 to S6 are the only summed columns. The buckets are named by their captions.
    ekle("BAKIYE", "Bakiye", 100, kPara, true);
    ekle("KILIT", "Kilit", 40);
    ekle("S1", "[-60..0]", 90, kPara, true);
    ekle("S2", "[1..15]", 90, kPara, true);
    ekle("S3", "[16..30]", 90, kPara, true);
    ekle("S4", "[31..45]", 90, kPara, true);
    ekle("S5", "[46..90]", 90, kPara, true);
    ekle("S6", "[91..9999]", 90, kPara, true);
    return k;
}

}  // namespace

BolgeYaslandirmaSayfasi::BolgeYaslandirmaSayfasi(shell::AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("BolgeYaslandirmaSayfasi"));
    // The default aging action captures ctx by reference, as m_ctx does, so the context must
    // outlive the page.
    YaslandirmaGoster = [&ctx](const QString& kod) { YaslandirmaRaporu(ctx, kod); };

    auto* dikey = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* yenile = new QPushButton(QStringLiteral("Yenile"), this);
    yenile->setObjectName(QStringLiteral("btnYaslandirmaYenile"));
    connect(yenile, &QPushButton::clicked, this, &BolgeYaslandirmaSayfasi::btnYaslandirmaYenileClick);
    ust->addWidget(yenile);
    ust->addStretch(1);
    dikey->addLayout(ust);

    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdBolgeYaslandirma"));
    m_grid->setColumns(kolonlar());
    m_grid->setSourceModel(m_model);
    // The footer must be visible for the Sum footers set in kolonlar to appear.
    m_grid->setFooterVisible(true);
    // The indicator column: a narrow row header without numbers that marks
    // the current row.
    m_grid->verticalHeader()->setVisible(true);
    m_grid->verticalHeader()->setHighlightSections(true);
    m_grid->verticalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: transparent; }"));
    // The fixed width, the fixed resize mode and the grid's own row height keep the indicator
    // column aligned with the data rows.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->defaultRowHeight());
    m_grid->verticalHeader()->setFixedWidth(14);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dikey->addWidget(m_grid, 1);
    // The navigator works on this grid, so it moves the same current row that seciliCari reads.
    m_gezgin = new grid::GridNavigator(*m_grid, this);
    m_gezgin->setObjectName(QStringLiteral("navBolgeYaslandirma"));
    dikey->addWidget(m_gezgin);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmBolgeYaslandirma"));
    QAction* hareket = m_menu->addAction(QStringLiteral("Cari Hareket Göster"));
    hareket->setObjectName(QStringLiteral("mmCariHareketGster"));
    // Both menu actions read the selected customer when triggered. They do nothing when no row is
    // current or when their callback is unset.
    connect(hareket, &QAction::triggered, this, [this] {
        const QString kod = seciliCari();
        if (!kod.isEmpty() && CariHareketYazdir) CariHareketYazdir(kod);
    });
    QAction* yas = m_menu->addAction(QStringLiteral("Yaşlandırma Göster"));
    yas->setObjectName(QStringLiteral("mmYalandrmaGster"));
    connect(yas, &QAction::triggered, this, [this] {
        const QString kod = seciliCari();
        if (!kod.isEmpty() && YaslandirmaGoster) YaslandirmaGoster(kod);
    });
    // The Excel export item is parented to the menu and exports this grid.
    m_menu->addAction(shell::makeExcelExportAction(ctx.dialogs, *m_grid, m_menu));
    // The enabled state is refreshed each time the menu opens, so a CariHareketYazdir set after
    // construction still takes effect. The aging item is not toggled here.
    connect(m_menu, &QMenu::aboutToShow, this, [this, hareket] { hareket->setEnabled(bool(CariHareketYazdir)); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, so it is mapped through the viewport, not
    // the grid, before the menu pops up.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });
}

// The child widgets and the menu have this page as their Qt parent and are deleted with it.
BolgeYaslandirmaSayfasi::~BolgeYaslandirmaSayfasi() = default;

QString BolgeYaslandirmaSayfasi::seciliCari() const
{
    if (m_grid->currentSourceRow() < 0) return {};
    return m_grid->currentRow().text(QStringLiteral("CARI_KOD"));
}

void BolgeYaslandirmaSayfasi::btnYaslandirmaYenileClick()
{
    // All three must hold: a finished login, an open company and a known user. Otherwise the grid
    // keeps what it showed.
    if (!m_ctx.GirisYapildi || !m_ctx.company || !m_ctx.user) return;
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"));
    const QString kod = m_ctx.user->CariPlasiyerKodu;
    // An empty salesman code is sent as SQL NULL, not as an empty string.
    if (kod.isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"), db::ParamType::Text);
    else
        q.bindText(QStringLiteral("PLASIYERKODU"), kod);
    m_model->setRowSet(q.open());
}

BolgeYaslandirmaSayfasi* BolgeYaslandirmaSayfasi::yerlestir(shell::PageHost& window)
{
    QWidget* sekme = shell::altSayfa(window, QStringLiteral("tabPlasiyer"), QStringLiteral("pgcPlasiyer"),
                                     QStringLiteral("tabBolgeYaslandirma"), QStringLiteral("Bölge Yaşlandırma Listesi"));
    if (!sekme) return nullptr;
    // A page already on the tab is returned, so the callbacks set on it survive repeat calls.
    if (auto* mevcut = sekme->findChild<BolgeYaslandirmaSayfasi*>()) return mevcut;
    auto* sayfa = new BolgeYaslandirmaSayfasi(window.context(), sekme);
    // If the tab has no layout, it gets a vertical one. Margins are zeroed so the page fills the
    // tab.
    auto* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);
    return sayfa;
}

}  // namespace finance
