/*
 * Builds the salesman page's two collection tabs and the helpers they share. Each tab has a
 * "Getir" button that runs a stored procedure with the logged-in user's salesman code and a range
 * from its boxes, then swaps the result into a RowSetModel shown by a DataGrid. The list tab opens
 * the collection form through the replaceable FormAc callback, either from "Tahsilat Kaydet" with
 * the user's own customer or from a double-clicked row with that row's customer and day. Each
 * yerlestir finds or creates its sub-page through shell::altSayfa and reuses a page already placed
 * there.
 */
#include "finance/TahsilatSayfalari.h"

#include "data/ProgramUser.h"
#include "finance/TfrmTahsilat.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/GridExport.h"
#include "shell/PageHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace finance {

namespace {

// Money format shared by the collection amount and the analysis percentage columns.
constexpr const char* kPara = ",0.00;-,0.00";

// The empty date box: its lowest date, shown as a blank.
const QDate kBos(1900, 1, 1);

// Takes a date-time, a date, or text whose first ten characters form an ISO date; any time after
// them is cut off. Anything else gives an invalid QDate.
QDate tarihDegeri(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

// Index 0 is Ocak. The analysis sends index + 1, so the months run 1 to 12.
const QStringList& aylar()
{
    static const QStringList k{QStringLiteral("Ocak"),    QStringLiteral("Şubat"),  QStringLiteral("Mart"),
                               QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),  QStringLiteral("Haziran"),
                               QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                               QStringLiteral("Ekim"),    QStringLiteral("Kasım"),  QStringLiteral("Aralık")};
    return k;
}

// With no logged-in user or an empty salesman code, the parameter is bound as a typed NULL text.
void salesmanParam(db::Query& q, const QString& ad, shell::AppContext& ctx)
{
    const QString kod = ctx.user ? ctx.user->CariPlasiyerKodu : QString();
    if (kod.isEmpty())
        q.bindNull(ad, db::ParamType::Text);
    else
        q.bindText(ad, kod);
}

// Reuses the tab's layout if it has one, so a tab with existing content gets the page added below
// it, with zero margins.
QWidget* sekmeyeKoy(QWidget* sekme, QWidget* sayfa)
{
    auto* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);
    return sayfa;
}

}  // namespace

// Matching trims the code and ignores case, so " iadeyuzde" shows as "İADE". An unknown code is
// returned exactly as given, untrimmed.
QString islemBasligi(const QString& islem)
{
    static const std::pair<const char*, const char*> k[] = {
        {"IADEYUZDE", "İADE"},
        {"CEKODEMEYUZDE", "ÇEK TAHSİLATI"},
        {"SENETODEMEYUZDE", "SENET TAHSİLATI"},
        {"NAKITODEMEYUZDE", "NAKİT TAHSİLAT"},
        {"HAVALEODEMEYUZDE", "HAVALE TAHSİLATI"},
        {"KKARTIODEMEYUZDE", "K.KARTI TAHSİLATI"},
    };
    for (const auto& [kod, baslik] : k)
        if (islem.trimmed().compare(QLatin1String(kod), Qt::CaseInsensitive) == 0) return QString::fromUtf8(baslik);
    return islem;
}

// ---------------------------------------------------------------- date box

TarihKutusu::TarihKutusu(const QString& ad, QWidget* parent) : QWidget(parent)
{
    setObjectName(ad);
    m_kutu = new QDateEdit(this);
    m_kutu->setObjectName(ad + QStringLiteral("Kutu"));
    m_kutu->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_kutu->setCalendarPopup(true);
    // QDateEdit shows its special value text whenever the date equals the minimum. Setting kBos as
    // both the minimum and the start makes the box look blank, and it cannot go below that.
    m_kutu->setMinimumDate(kBos);
    m_kutu->setSpecialValueText(QStringLiteral(" "));
    m_kutu->setDate(kBos);
    m_kutu->setMinimumWidth(100);
    auto* bugun = new QToolButton(this);
    bugun->setObjectName(ad + QStringLiteral("Bugun"));
    bugun->setText(QStringLiteral("Bugün"));
    connect(bugun, &QToolButton::clicked, this, [this] { m_kutu->setDate(QDate::currentDate()); });
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(m_kutu);
    l->addWidget(bugun);
}

// The blank marker kBos is returned as an invalid QDate, and setTarih turns an invalid date back
// into kBos, so callers never see the marker.
QDate TarihKutusu::tarih() const { return m_kutu->date() == kBos ? QDate() : m_kutu->date(); }

void TarihKutusu::setTarih(const QDate& tarih) { m_kutu->setDate(tarih.isValid() ? tarih : kBos); }

// ---------------------------------------------------------------- visit list

TahsilatListesiSayfasi::TahsilatListesiSayfasi(shell::AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TahsilatListesiSayfasi"));
    // The default opens the form over the top-level window; tests or callers can replace FormAc.
    FormAc = [this](const QString& kod, const QString& isim, const QDate& tarih) {
        tahsilatFormuAc(m_ctx, window(), kod, isim, tarih);
    };

    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("btnTahsilatGetir"));
    connect(getir, &QPushButton::clicked, this, &TahsilatListesiSayfasi::btnTahsilatGetirClick);
    m_bas = new TarihKutusu(QStringLiteral("dtTahsilatBaslangic"), this);
    m_bit = new TarihKutusu(QStringLiteral("dtTahsilatBitis"), this);
    auto* kaydet = new QPushButton(QStringLiteral("Tahsilat Kaydet"), this);
    kaydet->setObjectName(QStringLiteral("btnTahsilatKayit"));
    connect(kaydet, &QPushButton::clicked, this, &TahsilatListesiSayfasi::btnTahsilatKayitClick);
    auto* ust = new QHBoxLayout;
    ust->addWidget(getir);
    ust->addSpacing(8);
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(m_bas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(m_bit);
    ust->addSpacing(8);
    ust->addWidget(kaydet);
    ust->addStretch(1);

    std::vector<grid::GridColumn> kolonlar{
        grid::textColumn("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 90),
        grid::textColumn("TARIH", QStringLiteral("Tarih"), 90),
        grid::textColumn("CARI_KOD", QStringLiteral("Cari Kod"), 90),
        grid::textColumn("CARI_ISIM", QStringLiteral("Cari İsim"), 280),
        grid::textColumn("IL", QStringLiteral("İl"), 100),
        grid::textColumn("ILCE", QStringLiteral("İlçe"), 110),
        grid::textColumn("TAHSILAT", QStringLiteral("Tahsilat Miktarı"), 120, QString::fromLatin1(kPara)),
    };
    // The procedure gives the day as text: shown as a date.
    kolonlar[1].text = [](const grid::GridRow& r) {
        // A value that is not a readable date is shown as its raw text, not as a blank.
        const QDate t = tarihDegeri(r.value(QStringLiteral("TARIH")));
        return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy")) : r.text(QStringLiteral("TARIH"));
    };
    // The footer counts rows under the first column and sums the amounts under the last.
    kolonlar.front().footer = grid::FooterKind::Count;
    kolonlar.back().footer = grid::FooterKind::Sum;
    kolonlar.back().footerFormat = QStringLiteral("'Toplam '#,###.##");

    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdUListesi"));
    m_grid->setColumns(std::move(kolonlar));
    m_grid->setSourceModel(m_model);
    m_grid->setFooterVisible(true);
    // The signal's arguments are ignored; the handler reads the grid's current row itself.
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int, const QString&) { grdUListesiViewDblClick(); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmTahsilatListesi"));
    m_menu->addAction(shell::makeExcelExportAction(ctx.dialogs, *m_grid, m_menu));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });

    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(m_grid, 1);
}

TahsilatListesiSayfasi::~TahsilatListesiSayfasi() = default;

const db::RowSet& TahsilatListesiSayfasi::satirlar() const { return m_model->rowSet(); }

void TahsilatListesiSayfasi::btnTahsilatGetirClick()
{
    // Without an open company nothing runs, and the grid keeps its previous rows.
    if (!m_ctx.company) return;
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"));
    salesmanParam(q, QStringLiteral("PLSKODU"), m_ctx);
    // An empty date box leaves that end of the range unbounded by binding NULL as a date-time.
    for (const auto& [ad, kutu] : {std::pair{QStringLiteral("BAS"), m_bas}, std::pair{QStringLiteral("BIT"), m_bit}}) {
        const QDate t = kutu->tarih();
        if (t.isValid())
            q.bindDate(ad, t);
        else
            q.bindNull(ad, db::ParamType::DateTime);
    }
    // The whole row set is replaced, so rows from an earlier fetch do not remain.
    m_model->setRowSet(q.open());
}

void TahsilatListesiSayfasi::btnTahsilatKayitClick()
{
    // Nothing opens without a user, a customer code on that user, or a FormAc callback.
    if (!m_ctx.user || m_ctx.user->CariKodu.isEmpty() || !FormAc) return;
    FormAc(m_ctx.user->CariKodu, m_ctx.user->Cariisim, QDate::currentDate());
}

void TahsilatListesiSayfasi::grdUListesiViewDblClick()
{
    const int satir = m_grid->currentSourceRow();
    // The row is checked against the model's row count before the form is opened.
    if (satir < 0 || satir >= satirlar().rowCount() || !FormAc) return;
    const db::RowSet& r = satirlar();
    FormAc(r.text(satir, QStringLiteral("CARI_KOD")), r.text(satir, QStringLiteral("CARI_ISIM")),
           tarihDegeri(r.value(satir, QStringLiteral("TARIH"))));
}

TahsilatListesiSayfasi* TahsilatListesiSayfasi::yerlestir(shell::PageHost& window)
{
    QWidget* sekme = shell::altSayfa(window, QStringLiteral("tabPlasiyer"), QStringLiteral("pgcPlasiyer"),
                                     QStringLiteral("tabTahsil"), QStringLiteral("Tahsilat Listesi"));
    // altSayfa may find no place for the tab, and then nothing is created.
    if (!sekme) return nullptr;
    // A page already on the tab is returned, so placing twice never adds a second copy.
    if (auto* mevcut = sekme->findChild<TahsilatListesiSayfasi*>()) return mevcut;
    // sekmeyeKoy returns the page it was given, so the cast hands back the new page.
    return static_cast<TahsilatListesiSayfasi*>(sekmeyeKoy(sekme, new TahsilatListesiSayfasi(window.context(), sekme)));
}

// ---------------------------------------------------------------- analysis

TahsilatAnaliziSayfasi::TahsilatAnaliziSayfasi(shell::AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TahsilatAnaliziSayfasi"));
    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("btnTahsilatAnalizi"));
    connect(getir, &QPushButton::clicked, this, &TahsilatAnaliziSayfasi::btnTahsilatAnaliziClick);
    m_bas = new QComboBox(this);
    m_bas->setObjectName(QStringLiteral("cmbAnalizBaslangic"));
    m_bas->addItems(aylar());
    // The default range is the whole year, Ocak to Aralık.
    m_bas->setCurrentIndex(0);
    m_bit = new QComboBox(this);
    m_bit->setObjectName(QStringLiteral("cmbAnalizBitis"));
    m_bit->addItems(aylar());
    m_bit->setCurrentIndex(11);
    auto* ust = new QHBoxLayout;
    ust->addWidget(getir);
    ust->addSpacing(8);
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(m_bas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(m_bit);
    ust->addStretch(1);

    grid::GridColumn islem =
        grid::textColumn("ISLEM", QStringLiteral("Tahsilat ve İadenin Toplam satışa Oranı"), 280);
    islem.text = [](const grid::GridRow& r) { return islemBasligi(r.text(QStringLiteral("ISLEM"))); };
    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdTahsilatAnalizi"));
    m_grid->setColumns({islem, grid::textColumn("MIKTAR", QStringLiteral("Yüzde"), 100, QString::fromLatin1(kPara))});
    m_grid->setSourceModel(m_model);

    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(m_grid, 1);
}

TahsilatAnaliziSayfasi::~TahsilatAnaliziSayfasi() = default;

const db::RowSet& TahsilatAnaliziSayfasi::satirlar() const { return m_model->rowSet(); }

void TahsilatAnaliziSayfasi::btnTahsilatAnaliziClick()
{
    if (!m_ctx.company) return;
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT"));
    salesmanParam(q, QStringLiteral("PLASIYERKODU"), m_ctx);
    // Month numbers are the combo index + 1, so Ocak binds 1 and Aralık binds 12.
    q.bindInt(QStringLiteral("BAS"), m_bas->currentIndex() + 1);
    q.bindInt(QStringLiteral("BIT"), m_bit->currentIndex() + 1);
    m_model->setRowSet(q.open());
}

TahsilatAnaliziSayfasi* TahsilatAnaliziSayfasi::yerlestir(shell::PageHost& window)
{
    QWidget* sekme = shell::altSayfa(window, QStringLiteral("tabPlasiyer"), QStringLiteral("pgcPlasiyer"),
                                     QStringLiteral("tabTahsilatIadeAnaliz"),
                                     QStringLiteral("Tahsilat ve İade Analizi"));
    if (!sekme) return nullptr;
    if (auto* mevcut = sekme->findChild<TahsilatAnaliziSayfasi*>()) return mevcut;
    // Placed like the list page: an existing page on the tab is returned rather than a new one
    // added.
    return static_cast<TahsilatAnaliziSayfasi*>(sekmeyeKoy(sekme, new TahsilatAnaliziSayfasi(window.context(), sekme)));
}

void tahsilatEkranlariniYerlestir(shell::PageHost& window)
{
    // The returned pages are not used here; each call only makes sure its tab exists.
    TahsilatListesiSayfasi::yerlestir(window);
    TahsilatAnaliziSayfasi::yerlestir(window);
}

}  // namespace finance
