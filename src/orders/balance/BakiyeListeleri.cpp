/*
 * Builds the order-balance pages and windows. Two pages fill a grid from a stored procedure when
 * "Yenile" is pressed. Two dialogs read once in their constructor and then show a fixed grid
 * closed by "Tamam". Every grid sits on a RowSetModel, and the same RowSet is kept in m_rows, so
 * handlers read cells by row index and field name instead of through the grid. The decisions page
 * closes every listed decision and routes a double click to a hook chosen by the row's operation,
 * then reads the list again. Anonymous helpers set object names, attach the Excel menu and turn on
 * footer sums.
 */
#include "orders/balance/BakiyeListeleri.h"

#include "data/ProgramUser.h"
#include "orders/lists/ListeGridi.h"
#include "orders/balance/BakiyeIslemleri.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// Gives each button the object name passed in; both pages use btnYenile, each one inside its own
// widget.
QPushButton* dugme(const char* ad, const QString& baslik, QWidget* parent)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    return b;
}

// The menu is a child of parent, which owns it, so a caller may drop the return value, as the
// customers page does. The export action is always named mmExcelAktar, and menuyuBagla attaches
// the menu to the grid.
QMenu* excelMenusu(shell::AppContext& ctx, grid::DataGrid* g, const char* menuAdi, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(menuAdi));
    QAction* excel = shell::makeExcelExportAction(ctx.dialogs, *g, menu);
    excel->setObjectName(QStringLiteral("mmExcelAktar"));
    menu->addAction(excel);
    menuyuBagla(g, menu);
    return menu;
}

// Takes the column by value and returns the copy with a sum footer, so it can wrap a textColumn
// call inline.
grid::GridColumn toplamli(grid::GridColumn c)
{
    c.footer = grid::FooterKind::Sum;
    return c;
}

// A balance window: the grid, "Tamam" under it.
grid::DataGrid* pencereKur(QDialog* d, const char* ad, const QString& baslik, const char* gridAdi,
                           std::vector<grid::GridColumn> kolonlar, const db::RowSet& rows)
{
    d->setObjectName(QLatin1String(ad));
    d->setWindowTitle(baslik);
    d->resize(900, 480);
    auto* l = new QVBoxLayout(d);
    // The grid and model are children of the dialog. Columns are set before the rows are handed to
    // the model.
    grid::DataGrid* g = listeGridi(gridAdi, d);
    auto* model = new db::RowSetModel(d);
    g->setSourceModel(model);
    g->setColumns(std::move(kolonlar));
    model->setRowSet(rows);
    l->addWidget(g, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    QPushButton* tamam = dugme("btnTamam", QStringLiteral("Tamam"), d);
    alt->addWidget(tamam);
    l->addLayout(alt);
    // "Tamam" is the only button and it accepts; closing the window otherwise rejects, as QDialog
    // does.
    QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
    // Returned so the constructor can keep it in m_grid.
    return g;
}

}  // namespace

// ---------------------------------------------------------------- the desk's decisions

SiparisBakiyeIslemleriSayfasi::SiparisBakiyeIslemleriSayfasi(shell::AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlSiparisBakiyeIslemleri"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    QPushButton* yenileDugmesi = dugme("btnYenile", QStringLiteral("Yenile"), this);
    QPushButton* kapat = dugme("btnIslemleriKapat", QStringLiteral("İşlemleri Kapat"), this);
    ust->addWidget(yenileDugmesi);
    ust->addWidget(kapat);
    ust->addStretch(1);
    l->addLayout(ust);
    connect(yenileDugmesi, &QPushButton::clicked, this, &SiparisBakiyeIslemleriSayfasi::yenile);
    connect(kapat, &QPushButton::clicked, this, &SiparisBakiyeIslemleriSayfasi::islemleriKapat);

    m_grid = listeGridi("grdSiparisBakiyeIslem", this);
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    // Dates go through tarihSutunu and kalan_miktar through the list quantity format; none of
    // these columns has a footer sum.
    m_grid->setColumns({
        grid::textColumn("cari_kod", QStringLiteral("Cari Kod"), 80),
        grid::textColumn("cari_isim", QStringLiteral("Cari İsim"), 220),
        tarihSutunu("islem_tarih", QStringLiteral("Tarih"), 80),
        grid::textColumn("stok_kodu", QStringLiteral("Stok Kodu"), 120),
        grid::textColumn("stok_adi", QStringLiteral("Stok Adı"), 240),
        grid::textColumn("siparis_no", QStringLiteral("Sipariş No"), 120),
        grid::textColumn("kalan_miktar", QStringLiteral("Kalan Miktar"), 80, kListeAdetFormati),
        grid::textColumn("islem", QStringLiteral("İşlem"), 60),
        grid::textColumn("ACIKLAMA", QStringLiteral("Not"), 300),
    });
    l->addWidget(m_grid, 1);
    // Kept in m_menu; the menu's parent is this page.
    m_menu = excelMenusu(ctx, m_grid, "pmSiparisBakiyeIslem", this);
    // The column the signal passes is ignored, and the row is used directly as an index into
    // m_rows, where satirCiftTiklandi bounds-checks it.
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int satir, const QString&) { satirCiftTiklandi(satir); });
}

void SiparisBakiyeIslemleriSayfasi::yenile()
{
    // Without a company connection nothing is read, and the previous rows and grid stay as they
    // were.
    if (!m_ctx.company)
        return;
    // Replaces m_rows wholesale, and the model gets the same set, so the grid and handlers see the
    // same rows.
    m_rows = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_SiparisBakiyeIslemleri")).open();
    m_model->setRowSet(m_rows);
}

void SiparisBakiyeIslemleriSayfasi::islemleriKapat()
{
    // With an empty list, or when the user says no, nothing is written.
    if (m_rows.isEmpty() || !m_ctx.dialogs.confirm(kKapatSorusu))
        return;
    QVector<int> anahtarlar;
    // Collects the key of every row read at the last refresh, not only selected ones, so three
    // listed rows mean three updates in one transaction.
    for (int r = 0; r < m_rows.rowCount(); ++r)
        anahtarlar << m_rows.toInt(r, QStringLiteral("inc_key_no"));
    // The closer is recorded as the user's PlasiyerKodu, or as empty text when no user is set.
    bakiyeIslemleriniKapat(*m_ctx.company, anahtarlar, m_ctx.user ? m_ctx.user->PlasiyerKodu : QString());
    m_ctx.dialogs.message(kIslemlerTamamlandi, shell::MessageKind::Positive);
    yenile();
}

void SiparisBakiyeIslemleriSayfasi::satirCiftTiklandi(int satir)
{
    // Any index outside m_rows, including -1, is ignored.
    if (satir < 0 || satir >= m_rows.rowCount())
        return;
    const QString islem = m_rows.text(satir, QStringLiteral("islem"));
    const QString cari = m_rows.text(satir, QStringLiteral("cari_kod"));
    // The comparison is case-insensitive, so "iptal" also matches. When the matching hook is unset
    // or the operation is neither, the function returns without reading the list again.
    if (islem.compare(kIslemIptal, Qt::CaseInsensitive) == 0 && SiparisKapatmaAc)
        SiparisKapatmaAc(cari);
    else if (islem.compare(kIslemSevk, Qt::CaseInsensitive) == 0 && SiparisBirlestirmeAc)
        SiparisBirlestirmeAc(cari);
    else
        return;
    // Reached only after a hook has run.
    yenile();
}

// ---------------------------------------------------------------- the salesman's customers

MusteriSiparisBakiyeleriSayfasi::MusteriSiparisBakiyeleriSayfasi(shell::AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlMusteriSiparisBakiyeleri"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    QPushButton* yenileDugmesi = dugme("btnYenile", QStringLiteral("Yenile"), this);
    ust->addWidget(yenileDugmesi);
    ust->addStretch(1);
    l->addLayout(ust);
    connect(yenileDugmesi, &QPushButton::clicked, this, &MusteriSiparisBakiyeleriSayfasi::yenile);

    m_grid = listeGridi("grdPlsSiparisBakiye", this);
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    // The three quantity columns get footer sums through toplamli.
    m_grid->setColumns({
        grid::textColumn("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 80),
        grid::textColumn("cari_isim", QStringLiteral("Cari İsim"), 220),
        grid::textColumn("il", QStringLiteral("İl"), 90),
        grid::textColumn("ilce", QStringLiteral("İlçe"), 90),
        grid::textColumn("fisno", QStringLiteral("Siparis No"), 120),
        tarihSutunu("tarih", QStringLiteral("Tarih"), 80),
        grid::textColumn("stok_kodu", QStringLiteral("Stok Kodu"), 120),
        toplamli(grid::textColumn("STHAR_GCMIK", QStringLiteral("Sipariş Miktarı"), 90, kListeAdetFormati)),
        toplamli(grid::textColumn("TESLIMMIK", QStringLiteral("Teslim Miktarı"), 90, kListeAdetFormati)),
        toplamli(grid::textColumn("KALANMIK", QStringLiteral("Kalan Miktar"), 80, kListeAdetFormati)),
    });
    l->addWidget(m_grid, 1);
    // The returned menu is not stored; the page still owns it as parent.
    excelMenusu(ctx, m_grid, "pmPlsSiparisBakiye", this);
}

void MusteriSiparisBakiyeleriSayfasi::yenile()
{
    // Needs the login flag, a company connection and a user; otherwise the old rows stay.
    if (!m_ctx.GirisYapildi || !m_ctx.company || !m_ctx.user)
        return;
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU"));
    // An empty CariPlasiyerKodu is sent as a typed NULL rather than as empty text. SUBEKODU is
    // always a NULL Int32.
    if (m_ctx.user->CariPlasiyerKodu.isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"), db::ParamType::Text);
    else
        q.bindText(QStringLiteral("PLASIYERKODU"), m_ctx.user->CariPlasiyerKodu);
    q.bindNull(QStringLiteral("SUBEKODU"), db::ParamType::Int32);
    m_rows = q.open();
    m_model->setRowSet(m_rows);
}

// ---------------------------------------------------------------- the windows

TfrmMusteriSiparis::TfrmMusteriSiparis(shell::AppContext& ctx, const QString& stokKodu, QWidget* parent)
    : QDialog(parent)
{
    // Reads at construction, dereferencing ctx.company, so the connection must be open. Here
    // SUBEKODU is bound as the integer 0, unlike the NULL sent by the customers page.
    m_rows = db::Query(*ctx.company, QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"))
                 .bindText(QStringLiteral("STOKKODU"), stokKodu)
                 .bindInt(QStringLiteral("SUBEKODU"), 0)
                 .open();
    // Field keys are upper-case here, and the three quantity columns total in the footer.
    m_grid = pencereKur(this, "frmMusteriSiparis", QStringLiteral("Müşteri Sipariş Bakiyeleri"), "grdMusteriSiparis",
                        {
                            tarihSutunu("STHAR_TARIH", QStringLiteral("Tarih"), 80),
                            grid::textColumn("FISNO", QStringLiteral("Fiş No"), 120),
                            grid::textColumn("STOK_KODU", QStringLiteral("Stok Kodu"), 110),
                            grid::textColumn("CARI_KOD", QStringLiteral("Cari Kodu"), 80),
                            grid::textColumn("CARI_ISIM", QStringLiteral("Cari İsim"), 220),
                            toplamli(grid::textColumn("STHAR_GCMIK", QStringLiteral("Sipariş Miktarı"), 90,
                                                      kListeAdetFormati)),
                            toplamli(grid::textColumn("TESLIMMIK", QStringLiteral("Teslim Miktarı"), 90,
                                                      kListeAdetFormati)),
                            toplamli(grid::textColumn("KALANMIK", QStringLiteral("Kalan Miktar"), 80,
                                                      kListeAdetFormati)),
                        },
                        m_rows);
}

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(shell::AppContext& ctx, QWidget* parent) : QDialog(parent)
{
    // Dereferences ctx.user and ctx.company, so it expects a logged-in user; the customer is the
    // user's CariKodu.
    m_rows = db::Query(*ctx.company, QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"))
                 .bindText(QStringLiteral("CARKODS"), ctx.user->CariKodu)
                 .bindDate(QStringLiteral("ILKTARIH"), QDate(1900, 1, 1))
                 .bindDate(QStringLiteral("SONTARIH"), QDate(2050, 12, 31))
                 .open();
    // The keys follow the procedure's mixed case ("stok_Adi"), and the three quantity columns
    // total in the footer.
    m_grid = pencereKur(this, "frmMusteriSiparisCari", QStringLiteral("Müşteri bazında sipariş bakiyeleri"),
                        "grdMusteriSiparisCari",
                        {
                            tarihSutunu("sthar_tarih", QStringLiteral("Tarihi"), 80),
                            grid::textColumn("stok_kodu", QStringLiteral("Stok Kodu"), 120),
                            grid::textColumn("stok_Adi", QStringLiteral("Stok Adı"), 280),
                            toplamli(grid::textColumn("STHAR_GCMIK", QStringLiteral("Sipariş Miktarı"), 90,
                                                      kListeAdetFormati)),
                            toplamli(grid::textColumn("TESLIMMIK", QStringLiteral("Gönderilen Miktar"), 100,
                                                      kListeAdetFormati)),
                            toplamli(grid::textColumn("KALANMIK", QStringLiteral("Kalan Miktar"), 80,
                                                      kListeAdetFormati)),
                        },
                        m_rows);
}

}  // namespace orders
