/*
 * Builds the analysis tabs of the salesman, sales-support and stock pages from one configurable
 * widget, AnalizSayfasi. Its Tanim holds the statement, parameter names, columns, range kind, an
 * optional salesman selector and an optional detail grid. A fetch binds parameters through the
 * Tanim's bagla hook, then the selector and the date or month range, and opens the master
 * statement. When a detail grid exists and rows came back, it opens the detail statement once and
 * keeps all its rows; selecting a master row then filters them in memory by the bagAlani field.
 * The hooks satirAcildi and disaAktar let the placer add invoice opening and a focus-aware export.
 */
#include "content/PlasiyerAnaliz.h"

#include "content/TfrmMusteriBilgi.h"
#include "catalogue/StokDurum.h"
#include "catalogue/StokIkonlari.h"
#include "data/ProgramUser.h"
#include "finance/FaturaDetay.h"
#include "finance/TahsilatSayfalari.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"
#include "shell/TfrmPreloader.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace content {

namespace {

// These are display formats handed to the grid for money cells and for the sum footers of the
// brand tables.
const QString kPara = QStringLiteral(",0.00;-,0.00");
const QString kToplam = QStringLiteral("'Toplam '#,###.##");

const char* const kPlasiyer = "tabPlasiyer";
const char* const kPgcPlasiyer = "pgcPlasiyer";
const char* const kSatisDestek = "tabSatisDestek";
const char* const kPgcSatisDestek = "pgcSatisDestek";
const char* const kStok = "tabStok";
const char* const kPgcStok = "pgcStok";

// Titles are UTF-8 literals, and the alignment is set to no flags for every column built here.
grid::GridColumn kolon(const char* alan, const char* baslik, int genislik, const QString& bicim = QString())
{
    grid::GridColumn c = grid::textColumn(alan, QString::fromUtf8(baslik), genislik, bicim);
    c.alignment = Qt::Alignment();
    return c;
}

// The day of a date value, whether it came as a date or as ISO text.
QDate gunu(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Text that is not a date type is trimmed and cut to ten characters before parsing, so text of
    // the form YYYY-MM-DDThh:mm:ss keeps only its date part. Text that does not parse gives an
    // invalid date.
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

// A premium grid's double click: the rows `acilir` allows open their invoice.
std::function<void(int)> faturaAcici(shell::PageHost& host, AnalizSayfasi& sayfa,
                                     bool (*acilir)(const db::RowSet&, int))
{
    // The host and the page are captured by address, so both must outlive the grid that calls
    // this. Rows refused by acilir, including indexes out of range, do nothing.
    return [h = &host, s = &sayfa, acilir](int satir) {
        const db::RowSet& r = s->satirlar();
        if (!acilir(r, satir))
            return;
        // The invoice is looked up by document number, customer code and day; the customer name is
        // passed along with them.
        finance::faturaDetayGoster(*h, r.text(satir, QStringLiteral("BELGE_NO")),
                                   r.text(satir, QStringLiteral("CARI_KOD")),
                                   gunu(r.value(satir, QStringLiteral("TARIH"))),
                                   r.text(satir, QStringLiteral("CARI_ISIM")));
    };
}

// The salesman parameter: the user's own salesman code, NULL without one.
void plasiyerBagla(db::Query& q, const QString& ad, const shell::AppContext& ctx)
{
    // The code is read from CariPlasiyerKodu. With no user or an empty code, the parameter is
    // bound as a typed NULL text, not as an empty string.
    const QString kod = ctx.user ? ctx.user->CariPlasiyerKodu : QString();
    if (kod.isEmpty())
        q.bindNull(ad, db::ParamType::Text);
    else
        q.bindText(ad, kod);
}

std::vector<grid::GridColumn> siparisKolonlari()
{
    std::vector<grid::GridColumn> k{
        kolon("KOD1", "Bölge", 80),
        kolon("siparis_no", "Siparis No", 80),
        kolon("PLSKODU", "Cari Plasiyer Kodu", 90),
        kolon("cari_kod", "Cari Kod", 90),
        kolon("cari_isim", "Cari İsim", 240),
        kolon("IL", "İl", 90),
        kolon("ILCE", "İlçe", 90),
        kolon("tarih", "Tarih", 120),
        kolon("SEVKTIPI", "Sevk Tipi", 100),
        kolon("SEVKFIRMA", "Sevk Firma", 130),
        kolon("entegre_no", "Entegre No", 110),
        kolon("onaylanmis", "Onaylanmışmı?", 100),
        kolon("plasiyermi", "Plasiyermi?", 80),
        kolon("plasiyer_kodu", "Plasiyer Kodu", 80),
        kolon("genel_toplam", "Genel Toplam", 110, kPara),
        kolon("siparis_not", "Mesaj", 260),
        kolon("IS_NOT", "Not ?", 50),
        kolon("siparis_yanit", "Yanıt", 200),
    };
    // Footers and shipment text are set by position: index 1 is siparis_no, 8 is SEVKTIPI and 14
    // is genel_toplam. Reordering the list above means moving these indexes too.
    k[1].footer = grid::FooterKind::Count;
    // SEVKTIPI cells show the text from sevkTipiMetni; for example "A" appears as ACİL SEVK.
    k[8].text = [](const grid::GridRow& r) { return sevkTipiMetni(r.text(QStringLiteral("SEVKTIPI"))); };
    k[14].footer = grid::FooterKind::Sum;
    k[14].footerFormat = QStringLiteral("#,###.##");
    return k;
}

std::vector<grid::GridColumn> siparisSatirKolonlari()
{
    // The stock state column shows an icon and a hint, both derived from the row's STOK_DURUM
    // text.
    grid::GridColumn durum = kolon("STOK_DURUM", "Stok Durumu", 70);
    durum.kind = grid::CellKind::Icon;
    durum.icon = [](const grid::GridRow& r) { return catalogue::stokDurumIkonu(r.text(QStringLiteral("STOK_DURUM"))); };
    durum.hint = [](const grid::GridRow& r) {
        return catalogue::stokDurumAciklama(catalogue::stokDurumu(r.text(QStringLiteral("STOK_DURUM"))));
    };
    std::vector<grid::GridColumn> k{
        kolon("stok_kodu", "Stok Kodu", 120),
        kolon("stok_adi", "Stok Adı", 280),
        kolon("CARI_KODU", "Cari Kodu", 80),
        kolon("miktar", "Miktar", 60),
        durum,
    };
    // The six discount columns ISK1 to ISK6 follow the stock state, headed "İsk 1" to "İsk 6". The
    // bytes are UTF-8, and kolon decodes them as such.
    for (int i = 1; i <= 6; ++i) {
        const QByteArray alan = "ISK" + QByteArray::number(i);
        const QByteArray baslik = "İsk " + QByteArray::number(i);
        k.push_back(kolon(alan.constData(), baslik.constData(), 50));
    }
    k.push_back(kolon("KAYIT_ID", "Kaydeden", 80));
    k.push_back(kolon("GONDEREN_ID", "Gönderen", 80));
    k.push_back(kolon("net_fiat", "Net Fiyat", 90, kPara));
    k.push_back(kolon("nettutar", "Net Tutar", 100, kPara));
    k.push_back(kolon("kdvnettutar", "Kdv Dahil Net Tutar ", 120, kPara));
    return k;
}

std::vector<grid::GridColumn> markaKolonlari(const char* tutarAlani, const char* tutarBasligi)
{
    // Only the second column's field and title vary, so one builder serves the sales and purchase
    // tables; that column's footer sums the amounts.
    std::vector<grid::GridColumn> k{kolon("marka", "MARKA", 220), kolon(tutarAlani, tutarBasligi, 160, kPara)};
    k[1].footer = grid::FooterKind::Sum;
    k[1].footerFormat = kToplam;
    return k;
}

std::vector<grid::GridColumn> aramaKolonlari()
{
    std::vector<grid::GridColumn> k{
        kolon("KULLID", "Cari Kodu", 90),   kolon("cari_isim", "Cari İsim", 260),
        kolon("ZAMANI", "Arama Zamanı", 130), kolon("KISIT1", "Arama Kısıtı", 420),
        kolon("SONUC", "Sonuç", 70),
    };
    k[0].footer = grid::FooterKind::Count;
    return k;
}

std::vector<grid::GridColumn> onlineKolonlari()
{
    std::vector<grid::GridColumn> k{
        kolon("cari_kod", "Cari Kodu", 90),
        kolon("cari_isim", "Cari Adı", 260),
        kolon("UIP", "İp Adresi", 120),
        kolon("UTERM", "Terminal", 70),
        kolon("UVERSIYON", "Versiyon", 80),
        kolon("SORGU_SAYISI", "Sorgu Adedi", 80),
        kolon("AKTIF_SURE", "Aktif Sure (dk)", 90),
        kolon("UTIME", "Bağlantı Başlangıcı", 130),
        kolon("PERIOD", "Süre", 70),
    };
    k[0].footer = grid::FooterKind::Count;
    // The count footer of the online list has its own format with an "Adet" prefix.
    k[0].footerFormat = QStringLiteral("'Adet '0");
    return k;
}

grid::DataGrid* yeniGrid(const QString& ad, QWidget* parent)
{
    // Every analysis grid is read-only with one selected row. Its context menu comes through
    // customContextMenuRequested, which the page connects to its own menu.
    auto* g = new grid::DataGrid(parent);
    g->setObjectName(ad);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->setAutoRowHeight(false);
    g->setFooterVisible(true);
    return g;
}

QComboBox* ayKutusu(const QString& ad, int secili, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(ad);
    // Each item carries its month number, 1 to 12, as data. The page itself reads currentIndex() +
    // 1, which matches only while the list keeps this order.
    for (int i = 0; i < aylar().size(); ++i)
        c->addItem(aylar()[i], i + 1);
    // secili is a zero-based index: 0 selects Ocak and 11 selects Aralık.
    c->setCurrentIndex(secili);
    return c;
}

// Hides the customers' brand analysis on the stock page from a terminal
// without the permission, whenever the page shows.
class MarkaSatisYetkisi : public QObject {
public:
    MarkaSatisYetkisi(shell::AppContext& ctx, QTabWidget* sayfalar, QWidget* sekme, QObject* parent)
        : QObject(parent), m_ctx(ctx), m_sayfalar(sayfalar), m_sekme(sekme)
    {
        setObjectName(QStringLiteral("markaSatisYetkisi"));
    }

protected:
    // This runs on every show of the stock page, spontaneous or not, and returns false so the page
    // still shows. The tab's visibility is set from REPXPERT_GORME each time, so a change of that
    // permission takes effect at the next show.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_sayfalar && m_sekme)
            m_sayfalar->setTabVisible(m_sayfalar->indexOf(m_sekme), m_ctx.yetkiler.REPXPERT_GORME);
        return false;
    }

private:
    shell::AppContext& m_ctx;
    QTabWidget* m_sayfalar;
    QWidget* m_sekme;
};

}  // namespace

QString sevkTipiMetni(const QString& kod)
{
    if (kod == u"N")
        return QStringLiteral("NORMAL SEVK");
    if (kod == u"A")
        return QStringLiteral("ACİL SEVK");
    // Any other code, including an empty one, comes back unchanged.
    return kod;
}

const QStringList& aylar()
{
    // The list is built once, on first use, and is shared by every month box.
    static const QStringList k{QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                               QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                               QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                               QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return k;
}

bool satisPrimiMi(const db::RowSet& r, int satir)
{
    // TIPI must match exactly; unlike faturaHareketiMi, nothing is trimmed or case-folded here.
    return satir >= 0 && satir < r.rowCount() && r.text(satir, QStringLiteral("TIPI")) == u"Satis Prim";
}

bool faturaHareketiMi(const db::RowSet& r, int satir)
{
    if (satir < 0 || satir >= r.rowCount())
        return false;
    // The value is trimmed and upper-cased first, so " b " counts as B.
    const QString tur = r.text(satir, QStringLiteral("HAREKET_TURU")).trimmed().toUpper();
    return tur == u"B" || tur == u"C";
}

// ---------------------------------------------------------------- one tab

AnalizSayfasi::AnalizSayfasi(shell::AppContext& ctx, Tanim tanim, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_tanim(std::move(tanim))
{
    // The object name is the Tanim's ad; yerlestir and plasiyerAnalizleri find the page again by
    // it.
    setObjectName(m_tanim.ad);
    auto* ust = new QHBoxLayout;
    m_dugme = new QPushButton(m_tanim.dugmeMetni, this);
    m_dugme->setObjectName(m_tanim.dugme);
    connect(m_dugme, &QPushButton::clicked, this, &AnalizSayfasi::getir);
    // The selector is created empty here. getir does not run until the selector has a current item
    // with non-empty data.
    if (!m_tanim.secici.isEmpty()) {
        ust->addWidget(new QLabel(QStringLiteral("Plasiyer"), this));
        m_secici = new QComboBox(this);
        m_secici->setObjectName(m_tanim.secici);
        m_secici->setMinimumWidth(120);
        ust->addWidget(m_secici);
    }
    // Date ranges use two TarihKutusu, and month ranges use two month boxes preset to the whole
    // year. Any other range kind adds no range widgets.
    if (m_tanim.aralik == Aralik::Tarih) {
        m_basTarih = new finance::TarihKutusu(m_tanim.basKutusu, this);
        m_bitTarih = new finance::TarihKutusu(m_tanim.bitKutusu, this);
        ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
        ust->addWidget(m_basTarih);
        ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
        ust->addWidget(m_bitTarih);
    } else if (m_tanim.aralik == Aralik::Ay) {
        m_basAy = ayKutusu(m_tanim.basKutusu, 0, this);
        m_bitAy = ayKutusu(m_tanim.bitKutusu, 11, this);
        ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
        ust->addWidget(m_basAy);
        ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
        ust->addWidget(m_bitAy);
    }
    ust->addSpacing(8);
    ust->addWidget(m_dugme);
    ust->addStretch(1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(ust);

    m_model = new db::RowSetModel(this);
    QWidget* gridSahibi = this;
    QSplitter* bolucu = nullptr;
    // With a detail grid, both grids live in a vertical splitter; without one, the master grid
    // sits directly in the layout.
    if (!m_tanim.detayGrid.isEmpty()) {
        bolucu = new QSplitter(Qt::Vertical, this);
        gridSahibi = bolucu;
    }
    m_grid = yeniGrid(m_tanim.grid, gridSahibi);
    m_grid->setSourceModel(m_model);
    m_grid->setColumns(m_tanim.kolonlar);
    // A row activation is forwarded to satirAcildi only when the placer has set that hook.
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int satir, const QString&) {
        if (satirAcildi)
            satirAcildi(satir);
    });

    if (bolucu) {
        auto* detayKutusu = new QWidget(bolucu);
        auto* dl = new QVBoxLayout(detayKutusu);
        dl->setContentsMargins(0, 0, 0, 0);
        auto* baslik = new QLabel(QStringLiteral("Stok Bilgileri"), detayKutusu);
        baslik->setStyleSheet(QStringLiteral("font-weight: bold;"));
        dl->addWidget(baslik);
        m_detayModel = new db::RowSetModel(this);
        m_detay = yeniGrid(m_tanim.detayGrid, detayKutusu);
        m_detay->setSourceModel(m_detayModel);
        m_detay->setColumns(m_tanim.detayKolonlari);
        dl->addWidget(m_detay);
        bolucu->addWidget(m_grid);
        bolucu->addWidget(detayKutusu);
        // A stretch of 3 to 2 gives the master grid three fifths of any extra height.
        bolucu->setStretchFactor(0, 3);
        bolucu->setStretchFactor(1, 2);
        l->addWidget(bolucu, 1);
        // This is connected after setSourceModel because setting a model on a Qt view replaces its
        // selection model, and a connection made earlier would stay on the discarded one.
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { detayiGoster(); });
    } else {
        l->addWidget(m_grid, 1);
    }

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pm") + m_tanim.ad);
    QAction* aktar = shell::makeExcelExportAction(ctx.dialogs, *m_grid, m_menu);
    aktar->setObjectName(m_tanim.menuOgesi);
    // The item exports through the hook when one is set.
    disconnect(aktar, &QAction::triggered, nullptr, nullptr);
    connect(aktar, &QAction::triggered, this, [this] {
        if (disaAktar)
            disaAktar();
        else
            shell::exportGridToExcel(m_ctx.dialogs, *m_grid);
    });
    m_menu->addAction(aktar);
    // The detail pointer is null without a detail grid and is skipped. Both grids share the one
    // menu and report their focus to eventFilter.
    for (grid::DataGrid* g : {m_grid, m_detay}) {
        if (!g)
            continue;
        g->installEventFilter(this);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& p) { m_menu->popup(g->viewport()->mapToGlobal(p)); });
    }
}

AnalizSayfasi::~AnalizSayfasi() = default;

bool AnalizSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus entering one of the two grids changes the flag. Focus moving elsewhere keeps the
    // last grid, so the export still knows which level was used last.
    if (event->type() == QEvent::FocusIn && (watched == m_grid || watched == m_detay))
        m_detayOdakta = watched == m_detay;
    return QWidget::eventFilter(watched, event);
}

const db::RowSet& AnalizSayfasi::satirlar() const { return m_model->rowSet(); }

const db::RowSet& AnalizSayfasi::detaySatirlari() const
{
    // A static empty set keeps the returned reference valid on pages without a detail grid.
    static const db::RowSet bos;
    return m_detayModel ? m_detayModel->rowSet() : bos;
}

void AnalizSayfasi::parametreleriBagla(db::Query& q) const
{
    if (m_tanim.aralik == Aralik::Tarih) {
        // Each date is bound on its own; an empty or invalid box sends a NULL of type DateTime
        // instead of a date.
        for (const auto& [ad, kutu] : {std::pair{m_tanim.basParametresi, m_basTarih},
                                      std::pair{m_tanim.bitParametresi, m_bitTarih}}) {
            const QDate t = kutu->tarih();
            if (t.isValid())
                q.bindDate(ad, t);
            else
                q.bindNull(ad, db::ParamType::DateTime);
        }
    } else if (m_tanim.aralik == Aralik::Ay) {
        // Month indexes are zero-based, so Mart at index 2 is sent as 3. The start month is not
        // checked against the end month.
        q.bindInt(m_tanim.basParametresi, m_basAy->currentIndex() + 1);
        q.bindInt(m_tanim.bitParametresi, m_bitAy->currentIndex() + 1);
    }
}

void AnalizSayfasi::bosalt()
{
    // The cached detail rows are cleared along with the visible ones, so detayiGoster cannot pick
    // rows of an earlier fetch.
    m_model->setRowSet(db::RowSet());
    m_detayTum = db::RowSet();
    if (m_detayModel)
        m_detayModel->setRowSet(db::RowSet());
}

void AnalizSayfasi::getir()
{
    if (!m_ctx.company)
        return;
    // The master closes first: its detail closes with it, so nothing stale
    // stays on the screen whatever the fetch does.
    db::Query q(*m_ctx.company, m_tanim.sql);
    // A bagla that returns false, as the premium hooks do before a login, stops the fetch before
    // anything is cleared, so the previous rows stay on screen.
    if (m_tanim.bagla && !m_tanim.bagla(q))
        return;
    QString plasiyer;
    if (m_secici) {
        // No current item, or an item without data, also stops the fetch. The chosen code is kept
        // for the detail statement.
        plasiyer = m_secici->currentIndex() < 0 ? QString() : m_secici->currentData().toString();
        if (plasiyer.isEmpty())
            return;
        q.bindText(m_tanim.seciciParametresi, plasiyer);
    }
    bosalt();
    parametreleriBagla(q);

    // The preloader is handed over only for a Tanim with bekle set. The BeklemePenceresi object
    // lives until the method returns, spanning both statements.
    shell::TfrmPreloader* bekleme = m_tanim.bekle ? m_ctx.preloader : nullptr;
    const shell::BeklemePenceresi pencere(bekleme);
    const db::RowSet rows = q.open();
    // The detail statement runs at most once per fetch, only with a detail grid and a non-empty
    // master result. It gets the same hook, selector code and range as the master, and the hook's
    // return value is not checked here.
    if (m_detay && !rows.isEmpty()) {
        db::Query d(*m_ctx.company, m_tanim.detaySql);
        if (m_tanim.bagla)
            m_tanim.bagla(d);
        if (m_secici)
            d.bindText(m_tanim.seciciParametresi, plasiyer);
        parametreleriBagla(d);
        m_detayTum = d.open();
    }
    m_model->setRowSet(rows);
    // Selecting row 0 fires currentRowChanged and with it detayiGoster. detayiGoster is called
    // once more below for the cases where no row change fires, such as an empty result.
    if (!rows.isEmpty())
        m_grid->selectRow(0);
    detayiGoster();
}

void AnalizSayfasi::detayiGoster()
{
    if (!m_detay)
        return;
    const int satir = m_grid->currentSourceRow();
    const db::RowSet& ana = satirlar();
    // The filtered set copies the cached columns, so the detail grid keeps its columns even when
    // no row matches.
    db::RowSet secili(m_detayTum.columns());
    if (satir >= 0 && satir < ana.rowCount()) {
        // Every cached detail row whose bagAlani text equals the master row's is copied; on the
        // order tab, for example, these are all lines with the selected siparis_no. With no valid
        // current row, the detail shows empty.
        const QString anahtar = ana.text(satir, m_tanim.bagAlani);
        for (int i = 0; i < m_detayTum.rowCount(); ++i)
            if (m_detayTum.text(i, m_tanim.bagAlani) == anahtar)
                secili.addRow(m_detayTum.row(i));
    }
    m_detayModel->setRowSet(secili);
}

// ---------------------------------------------------------------- export

void siparisAnaliziniAktar(shell::AppContext& ctx, AnalizSayfasi& sayfa)
{
    // The level whose grid has the focus; the orders otherwise.
    db::RowSetModel* model = sayfa.detay() && sayfa.detayOdakta() ? sayfa.detayModeli() : &sayfa.model();
    const QString ad = ctx.dialogs.saveFileName(QStringLiteral("Excel'e Aktar"), QStringLiteral("Excel  (*.xls)"),
                                                QString());
    // An empty name ends the export without writing anything.
    if (ad.isEmpty())
        return;
    // The chosen model is exported directly into the named file, not through the grid export that
    // the menu item uses when no hook is set.
    shell::exportTableToExcel(ctx.dialogs, *model, ad);
}

// ---------------------------------------------------------------- placing

namespace {

template <typename T>
T* sekmedeBul(shell::PageHost& host, const char* anaSayfa, const QString& ad)
{
    // The page is looked up on the named main page only; the result is null when that page is
    // missing.
    QWidget* ana = host.page(QLatin1String(anaSayfa));
    return ana ? ana->findChild<T*>(ad) : nullptr;
}

AnalizSayfasi* yerlestir(shell::PageHost& host, const char* anaSayfa, const char* sayfaKontrolu, const char* sekmeAdi,
                         const char* baslik, AnalizSayfasi::Tanim tanim)
{
    // A page that already carries the Tanim's name is returned and the new Tanim is dropped, so
    // placing twice changes nothing.
    if (auto* var = sekmedeBul<AnalizSayfasi>(host, anaSayfa, tanim.ad))
        return var;
    QWidget* sekme = shell::altSayfa(host, QLatin1String(anaSayfa), QLatin1String(sayfaKontrolu),
                                     QLatin1String(sekmeAdi), QString::fromUtf8(baslik));
    // Without the sub tab nothing is created, and the caller's pointer stays null.
    if (!sekme)
        return nullptr;
    auto* sayfa = new AnalizSayfasi(host.context(), std::move(tanim), sekme);
    QLayout* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);
    return sayfa;
}

AnalizSayfasi::Tanim tarihli(const char* ad, const char* dugme, const char* grid, const char* sql,
                             const char* basKutusu, const char* bitKutusu, const char* basParam, const char* bitParam)
{
    AnalizSayfasi::Tanim t;
    t.ad = QLatin1String(ad);
    t.dugme = QLatin1String(dugme);
    t.grid = QLatin1String(grid);
    t.sql = QLatin1String(sql);
    t.aralik = Aralik::Tarih;
    t.basKutusu = QLatin1String(basKutusu);
    t.bitKutusu = QLatin1String(bitKutusu);
    t.basParametresi = QLatin1String(basParam);
    t.bitParametresi = QLatin1String(bitParam);
    return t;
}

AnalizSayfasi::Tanim aylik(const char* ad, const char* dugme, const char* grid, const char* sql, const char* basKutusu,
                           const char* bitKutusu)
{
    AnalizSayfasi::Tanim t;
    t.ad = QLatin1String(ad);
    t.dugme = QLatin1String(dugme);
    t.grid = QLatin1String(grid);
    t.sql = QLatin1String(sql);
    t.aralik = Aralik::Ay;
    t.basKutusu = QLatin1String(basKutusu);
    t.bitKutusu = QLatin1String(bitKutusu);
    // Month ranges always bind STARTMONTH and ENDMONTH, so their statements must use those names.
    t.basParametresi = QStringLiteral("STARTMONTH");
    t.bitParametresi = QStringLiteral("ENDMONTH");
    return t;
}

}  // namespace

PlasiyerAnalizleri plasiyerAnalizleri(shell::PageHost& host)
{
    PlasiyerAnalizleri a;
    // Each member is null when its tab or its main page is not there.
    a.siparisAnaliz = sekmedeBul<AnalizSayfasi>(host, kPlasiyer, QStringLiteral("PlsSiparisAnaliz"));
    a.prim = sekmedeBul<AnalizSayfasi>(host, kPlasiyer, QStringLiteral("PlsPrim"));
    a.markaAnaliz = sekmedeBul<AnalizSayfasi>(host, kPlasiyer, QStringLiteral("PlsMarkaAnaliz"));
    a.aramaSorgulama = sekmedeBul<AnalizSayfasi>(host, kPlasiyer, QStringLiteral("AramaSorgulama"));
    a.onlineMusteri = sekmedeBul<AnalizSayfasi>(host, kPlasiyer, QStringLiteral("OnlineMusteri"));
    a.tumPrim = sekmedeBul<AnalizSayfasi>(host, kSatisDestek, QStringLiteral("TumPlsPrim"));
    a.stdMarkaAnaliz = sekmedeBul<AnalizSayfasi>(host, kSatisDestek, QStringLiteral("StdMarkaAnaliz"));
    a.markaAlis = sekmedeBul<AnalizSayfasi>(host, kSatisDestek, QStringLiteral("MarkaAlisAnaliz"));
    a.markaSatis = sekmedeBul<AnalizSayfasi>(host, kStok, QStringLiteral("CariMarkaSatis"));
    return a;
}

PlasiyerAnalizleri plasiyerAnalizleriniYerlestir(shell::PageHost& host, std::vector<grid::GridColumn> primKolonlariV,
                                                 std::vector<grid::GridColumn> tumPrimKolonlariV)
{
    // The order tab stands for the whole set: once it exists, whatever is found is returned, and
    // the column lists passed in go unused.
    if (PlasiyerAnalizleri var = plasiyerAnalizleri(host); var.siparisAnaliz)
        return var;
    shell::AppContext& ctx = host.context();
    // The hooks below capture raw pointers to the context and the host, so both must outlive the
    // placed pages.
    shell::AppContext* c = &ctx;
    shell::PageHost* h = &host;
    // kullanici builds a bagla hook that binds the salesman code under the given parameter name
    // and never stops the fetch.
    const auto kullanici = [c](const char* ad) {
        const QString parametre = QLatin1String(ad);
        return [c, parametre](db::Query& q) {
            plasiyerBagla(q, parametre, *c);
            return true;
        };
    };

    PlasiyerAnalizleri a;

    // --- the salesman page
    AnalizSayfasi::Tanim siparis =
        tarihli("PlsSiparisAnaliz", "btnPAnalizGetir", "grdPlsSiparisAnaliz",
                "EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS", "dtPAnalizBaslangic", "dtPAnalizBitis",
                "BASLANGIC", "BITIS");
    siparis.kolonlar = siparisKolonlari();
    siparis.bagla = kullanici("PLASIYERKODU");
    siparis.menuOgesi = QStringLiteral("mmPlsSiparisAnaliz");
    siparis.detayGrid = QStringLiteral("grdPlsSiparisDetay");
    siparis.detayKolonlari = siparisSatirKolonlari();
    siparis.detaySql = QStringLiteral("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS");
    // Detail rows are matched to the selected order by siparis_no.
    siparis.bagAlani = QStringLiteral("siparis_no");
    a.siparisAnaliz =
        yerlestir(host, kPlasiyer, kPgcPlasiyer, "tabPlsSiparisAnaliz", "Plasiyer Sipariş Analiz", std::move(siparis));
    // The export hook picks orders or lines depending on which grid last had the focus.
    if (AnalizSayfasi* s = a.siparisAnaliz)
        s->disaAktar = [c, s] { siparisAnaliziniAktar(*c, *s); };

    // The salesman's own premium: only after a login.
    AnalizSayfasi::Tanim prim = tarihli("PlsPrim", "btnPlasiyerPrim", "grdPrim",
                                        "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS", "dtPrimBaslangic",
                                        "dtPrimBitis", "BASLAMA", "BITIS");
    prim.kolonlar = std::move(primKolonlariV);
    // Unlike kullanici, this hook returns false while nobody is logged in, so getir runs nothing
    // then.
    prim.bagla = [c](db::Query& q) {
        if (!c->GirisYapildi)
            return false;
        plasiyerBagla(q, QStringLiteral("PLASIYERKODU"), *c);
        return true;
    };
    prim.menuOgesi = QStringLiteral("mmPrimExcel");
    a.prim = yerlestir(host, kPlasiyer, kPgcPlasiyer, "tabPlsPrim", "Plasiyer Prim Hesabı", std::move(prim));
    if (AnalizSayfasi* s = a.prim) {
        // grdPlsPrimViewCellDblClick: a sales premium opens its invoice.
        s->satirAcildi = faturaAcici(*h, *s, satisPrimiMi);
    }

    AnalizSayfasi::Tanim marka = aylik("PlsMarkaAnaliz", "btnMarkaAnaliz", "grdPlsMarkaAnaliz",
                                       "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH",
                                       "cmbPlsMarkaBaslangic", "cmbPlsMarkaBitis");
    marka.kolonlar = markaKolonlari("satis_tutari", "SATIŞ TUTARI");
    marka.bagla = kullanici("PLASIYERKODU");
    // bekle hands the preloader to this tab's fetch.
    marka.bekle = true;
    marka.menuOgesi = QStringLiteral("mmPlsMarkaAnaliz");
    a.markaAnaliz =
        yerlestir(host, kPlasiyer, kPgcPlasiyer, "tabPlsMarkaAnaliz", "Marka Satış Analizi", std::move(marka));

    AnalizSayfasi::Tanim arama = tarihli("AramaSorgulama", "btnSorguGetir", "grdAramaSorgulama",
                                         "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH", "dtSorguBaslangic",
                                         "dtSorguBitis", "BASTARIH", "BITTARIH");
    arama.kolonlar = aramaKolonlari();
    arama.bagla = kullanici("PLAKODU");
    arama.menuOgesi = QStringLiteral("mmAramaSorgulama");
    a.aramaSorgulama =
        yerlestir(host, kPlasiyer, kPgcPlasiyer, "tabAramaSorgulama", "Arama Sorgulama", std::move(arama));

    AnalizSayfasi::Tanim online;
    online.ad = QStringLiteral("OnlineMusteri");
    online.dugme = QStringLiteral("btnOnlineYenile");
    online.dugmeMetni = QStringLiteral("Yenile");
    online.grid = QStringLiteral("grdOnlineMusteri");
    online.sql = QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY");
    online.kolonlar = onlineKolonlari();
    online.bagla = [c](db::Query& q) {
        plasiyerBagla(q, QStringLiteral("PLASIYERKODU"), *c);
        // COMPANY comes from FCompanyBr, or is empty text when there are no properties.
        q.bindText(QStringLiteral("COMPANY"), c->properties ? c->properties->FCompanyBr : QString());
        return true;
    };
    online.menuOgesi = QStringLiteral("mmOnlineMusteri");
    a.onlineMusteri =
        yerlestir(host, kPlasiyer, kPgcPlasiyer, "tabOnlineMusteri", "Online Müşteri", std::move(online));

    // --- the sales-support page
    AnalizSayfasi::Tanim tum = tarihli("TumPlsPrim", "btnTumPlsPrim", "grdPrimTum",
                                       "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS", "dtTumPrimBaslangic",
                                       "dtTumPrimBitis", "BASLAMA", "BITIS");
    tum.kolonlar = std::move(tumPrimKolonlariV);
    tum.secici = QStringLiteral("cmbPrimPlasiyer");
    tum.seciciParametresi = QStringLiteral("PLASIYERKODU");
    // This hook binds nothing itself: the salesman code comes from the selector, and the hook only
    // stops the fetch before a login.
    tum.bagla = [c](db::Query&) { return c->GirisYapildi; };
    tum.menuOgesi = QStringLiteral("mmPrimExcelSD");
    a.tumPrim =
        yerlestir(host, kSatisDestek, kPgcSatisDestek, "tabTumPlsPrim", "Tüm Plasiyer Prim Hesabı", std::move(tum));
    if (AnalizSayfasi* s = a.tumPrim) {
        // grdPrimViewDblClick: sales and return invoices open their document.
        s->satirAcildi = faturaAcici(*h, *s, faturaHareketiMi);
    }

    AnalizSayfasi::Tanim destek = aylik("StdMarkaAnaliz", "btnMarkaPlasiyer", "grdStdMarkaAnaliz",
                                     "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH",
                                     "cmbStdMarkaBaslangic", "cmbStdMarkaBitis");
    // This is the same statement as the salesman's brand tab, but the code comes from the
    // cmbAnalizPlasiyer selector and no hook is set.
    destek.kolonlar = markaKolonlari("satis_tutari", "SATIŞ TUTARI");
    destek.secici = QStringLiteral("cmbAnalizPlasiyer");
    destek.seciciParametresi = QStringLiteral("PLASIYERKODU");
    destek.menuOgesi = QStringLiteral("mmStdMarkaAnaliz");
    a.stdMarkaAnaliz =
        yerlestir(host, kSatisDestek, kPgcSatisDestek, "tabStdMarkaAnaliz", "Marka Satiş Analizi", std::move(destek));

    AnalizSayfasi::Tanim alis = aylik("MarkaAlisAnaliz", "btnMarkaAlisGetir", "grdMarkaAlis",
                                      "EXEC ap_MarkaAlisAnaliz :STARTMONTH,:ENDMONTH", "cmbMarkaAlisBaslangic",
                                      "cmbMarkaAlisBitis");
    // The purchase table takes only the month range; no salesman or customer is bound.
    alis.kolonlar = markaKolonlari("alis_tutari", "ALIŞ TUTARI");
    alis.menuOgesi = QStringLiteral("mmMarkaAlis");
    a.markaAlis =
        yerlestir(host, kSatisDestek, kPgcSatisDestek, "tabMarkaAlisAnaliz", "Marka Alış Analizi", std::move(alis));

    // --- the stock page: the customer's own purchases by brand
    AnalizSayfasi::Tanim cari = aylik("CariMarkaSatis", "btnMarkaSatis", "grdMarkaSatis",
                                      "EXEC ap_CariMarkaAnaliz :CARIKOD,:STARTMONTH,:ENDMONTH",
                                      "cmbMarkaSatisBaslangic", "cmbMarkaSatisBitis");
    cari.kolonlar = markaKolonlari("satis_tutari", "SATIŞ TUTARI");
    cari.bagla = [c](db::Query& q) {
        // This binds the user's own customer code, or empty text when there is no user.
        q.bindText(QStringLiteral("CARIKOD"), c->user ? c->user->CariKodu : QString());
        return true;
    };
    cari.bekle = true;
    cari.menuOgesi = QStringLiteral("mmMarkaSatis");
    cari.detayGrid = QStringLiteral("grdMarkaSatisDetay");
    cari.detayKolonlari = {kolon("STOK_KODU", "Stok Kodu", 140), kolon("STOK_ADI", "Stok Adı", 320),
                           kolon("MIKTAR", "Toplam Miktar", 100)};
    cari.detaySql = QStringLiteral("EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH");
    // Detail rows are matched to the selected brand through the MARKA field.
    cari.bagAlani = QStringLiteral("MARKA");
    a.markaSatis = yerlestir(host, kStok, kPgcStok, "tabMarkaSatis", "Marka Satış Analizi", std::move(cari));
    if (a.markaSatis) {
        // The filter watches the stock page and shows or hides the tab that holds this analysis.
        // It is parented to the stock page and is freed with it.
        QWidget* sekme = a.markaSatis->parentWidget();
        // host.page(kStok) exists here, since the analysis was just placed under it.
        auto* sayfalar = host.page(QLatin1String(kStok))->findChild<QTabWidget*>(QLatin1String(kPgcStok));
        QWidget* stok = host.page(QLatin1String(kStok));
        stok->installEventFilter(new MarkaSatisYetkisi(ctx, sayfalar, sekme, stok));
    }

    // "Müşteri Bilgileri" on its action.
    if (auto* act = host.hostWindow().findChild<QAction*>(QStringLiteral("actMusteriBilgileri")))
        QObject::connect(act, &QAction::triggered, act, [c, h] {
            // Each trigger opens a new customer-info window modally and frees it when the lambda
            // returns.
            TfrmMusteriBilgi frm(*c, &h->hostWindow());
            c->dialogs.exec(frm);
        });
    return a;
}

}  // namespace content
