/*
 * Builds the order-balance page: a date range with a fetch button and an operations button that
 * starts hidden, a grid fed by a RowSetModel, and a context menu. getir runs ap_MSiparisBak with
 * the user's customer code and the two dates, stores the result in m_rows and hands it to the
 * model. The double-click, watch-list, basket and dialog handlers all read m_rows by the grid's
 * current source row, so they act only on what the last getir stored. showEvent calls getir once
 * login, company and user are all set.
 */
#include "orders/balance/SiparisBakiyeSayfasi.h"

#include "catalogue/StokDurum.h"
#include "catalogue/StokSorgulari.h"
#include "catalogue/StokSunum.h"
#include "data/ProgramUser.h"
#include "orders/lists/ListeGridi.h"
#include "orders/balance/BakiyeIslemleri.h"
#include "orders/balance/TfrmSiparisBakiyeIslemleri.h"
#include "orders/basket/SiparisHesap.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/Properties.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// Display format of the quantity columns; kFiyat is used only by the net price column.
const QString kAdet = QStringLiteral(",0.##;-,0.##");
const QString kFiyat = QStringLiteral(",0.00;-,0.00");

// The parent owns the returned editor; the calendar popup and the object name are set here so both
// date fields behave alike.
QDateEdit* tarihKutusu(const char* ad, const QDate& tarih, QWidget* parent)
{
    auto* e = new QDateEdit(tarih, parent);
    e->setObjectName(QLatin1String(ad));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

// "Stok Durumu" of the balances: a salesman sees the product's incoming and
// customer orders on two lines, a customer the state's text (the factory's
// stock never named).
grid::GridColumn durumSutunu(shell::AppContext& ctx)
{
    // Without properties the default settings are used, the same way the constructor builds the
    // equivalents column.
    const catalogue::StokSunum::Ayarlar ayar =
        ctx.properties ? catalogue::StokSunum::ayarlar(*ctx.properties) : catalogue::StokSunum::Ayarlar{};
    catalogue::StokSunum sunum(ctx, ayar);
    grid::GridColumn c = sunum.stokDurumSutunu(0, QStringLiteral("STOK_DURUM"));
    c.caption = QStringLiteral("Stok Durumu");
    c.width = 80;
    c.visible = true;
    // The context is captured by address and read on every hint, so the user's role is checked
    // when the hint is shown, not when the column is built.
    shell::AppContext* context = &ctx;
    // Shared so that every copy of the hint function uses one query object.
    auto sorgular = std::make_shared<catalogue::DbStokSorgulari>(ctx);
    c.hint = [context, sorgular](const grid::GridRow& r) {
        // A salesman's hint costs two queries per hover, both keyed by the row's stock code.
        if (context->user && context->user->isSalesman()) {
            const QString kod = r.text(QStringLiteral("stok_kodu"));
            return sorgular->gelenSiparisMetni(kod) + catalogue::kIpucuSatirSonu + sorgular->musteriSiparisMetni(kod);
        }
        // A customer's hint is derived only from the row's STOK_DURUM text, with no database call.
        return catalogue::musteriStokDurumIpucu(catalogue::stokDurumu(r.text(QStringLiteral("STOK_DURUM"))), false);
    };
    return c;
}

}  // namespace

SiparisBakiyeSayfasi::SiparisBakiyeSayfasi(shell::AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlSiparisBakiye"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);

    auto* ust = new QHBoxLayout;
    // Both defaults come from one reading of the date. A day in year Y gives 1 January of Y−1 to
    // 31 December of Y.
    const QDate bugun = QDate::currentDate();
    m_baslangic = tarihKutusu("dtBaslangic", varsayilanBaslangic(bugun), this);
    m_bitis = tarihKutusu("dtBitis", varsayilanBitis(bugun), this);
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    ust->addWidget(m_baslangic);
    ust->addSpacing(12);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    ust->addWidget(m_bitis);
    m_getir = new QPushButton(QStringLiteral("Getir"), this);
    m_getir->setObjectName(QStringLiteral("btnGetir"));
    ust->addWidget(m_getir);
    ust->addSpacing(24);
    m_islemler = new QToolButton(this);
    m_islemler->setObjectName(QStringLiteral("btnSiparisIslemleri"));
    m_islemler->setText(QStringLiteral("Sipariş İşlemleri"));
    m_islemler->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Salesmen decide on balances here; the settings show it to them.
    m_islemler->setVisible(false);
    ust->addWidget(m_islemler);
    ust->addStretch(1);
    l->addLayout(ust);
    connect(m_getir, &QPushButton::clicked, this, &SiparisBakiyeSayfasi::getir);
    connect(m_islemler, &QToolButton::clicked, this, &SiparisBakiyeSayfasi::siparisIslemleri);

    // m_model is the grid's source model and holds m_rows, so handlers index m_rows with the
    // grid's source row rather than its view row.
    m_grid = listeGridi("grdSiparisBakiye", this);
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);

    const catalogue::StokSunum::Ayarlar ayar =
        ctx.properties ? catalogue::StokSunum::ayarlar(*ctx.properties) : catalogue::StokSunum::Ayarlar{};
    catalogue::StokSunum sunum(ctx, ayar);
    grid::GridColumn muadil = sunum.muadilSutunu(QStringLiteral("muadil"));
    muadil.caption = QStringLiteral("Muadil");
    muadil.width = 50;
    // Hidden at first; the dialog hides its own Bakiye column to match this column's visibility.
    grid::GridColumn bakiye = grid::textColumn("STOK_BAKIYE", QStringLiteral("Bakiye"), 60, kAdet);
    bakiye.visible = false;
    // Column keys are the field names of the procedure's result; the handlers read "stok_kodu",
    // "FISNO", "KALANMIK" and "muadil" from m_rows under the same names.
    m_grid->setColumns({
        grid::textColumn("FISNO", QStringLiteral("Sipariş No"), 120),
        tarihSutunu("sthar_tarih", QStringLiteral("Tarihi"), 80),
        grid::textColumn("stok_kodu", QStringLiteral("Stok Kodu"), 120),
        grid::textColumn("stok_Adi", QStringLiteral("Stok Adı"), 260),
        grid::textColumn("uretici_kodu", QStringLiteral("Üretici Kodu"), 110),
        grid::textColumn("marka", QStringLiteral("Marka"), 90),
        muadil,
        durumSutunu(ctx),
        bakiye,
        grid::textColumn("STHAR_GCMIK", QStringLiteral("Sipariş Miktarı"), 90, kAdet),
        grid::textColumn("TESLIMMIK", QStringLiteral("Gönderilen Miktar"), 100, kAdet),
        grid::textColumn("KALANMIK", QStringLiteral("Kalan Miktar"), 80, kAdet),
        grid::textColumn("STHAR_NF", QStringLiteral("Net Fiyat"), 90, kFiyat),
    });
    l->addWidget(m_grid, 1);
    // rowActivated delivers the source row and the column key to hucreCiftTiklandi.
    connect(m_grid, &grid::DataGrid::rowActivated, this, &SiparisBakiyeSayfasi::hucreCiftTiklandi);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmSiparisBakiye"));
    QAction* excel = shell::makeExcelExportAction(ctx.dialogs, *m_grid, m_menu);
    excel->setObjectName(QStringLiteral("mmBakiyeExcel"));
    m_menu->addAction(excel);
    QAction* takip = m_menu->addAction(QStringLiteral("Takip Listesine Ekle"));
    takip->setObjectName(QStringLiteral("mmBakiyeTakipListesi"));
    connect(takip, &QAction::triggered, this, [this] {
        const int satir = m_grid->currentSourceRow();
        // The hook may be unset and the grid may have no current row; either case does nothing.
        if (TakipListesineEkle && satir >= 0 && satir < m_rows.rowCount())
            TakipListesineEkle(m_rows.text(satir, QStringLiteral("stok_kodu")),
                               m_rows.text(satir, QStringLiteral("stok_Adi")));
    });
    QAction* sepet = m_menu->addAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    sepet->setObjectName(QStringLiteral("mmBakiyeSepeteEkle"));
    connect(sepet, &QAction::triggered, this, &SiparisBakiyeSayfasi::sepeteEkle);
    // Enabled states are recomputed on each opening, so a later getir or hook assignment is
    // reflected the next time the menu opens.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, takip, sepet](const QPoint& at) {
        const bool satirVar = m_grid->currentSourceRow() >= 0 && !m_rows.isEmpty();
        takip->setEnabled(satirVar && bool(TakipListesineEkle));
        sepet->setEnabled(satirVar);
        // The request position is in viewport coordinates and is mapped to global coordinates for
        // the popup.
        m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });
}

QDate SiparisBakiyeSayfasi::varsayilanBaslangic(const QDate& bugun)
{
    return QDate(bugun.year() - 1, 1, 1);
}

QDate SiparisBakiyeSayfasi::varsayilanBitis(const QDate& bugun)
{
    return QDate(bugun.year(), 12, 31);
}

void SiparisBakiyeSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // getir dereferences the company and the user without checks, so it runs only when both exist
    // and login is done; it runs again on every show.
    if (m_ctx.GirisYapildi && m_ctx.company && m_ctx.user)
        getir();
}

void SiparisBakiyeSayfasi::getir()
{
    // The customer code and both dates are bound as parameters, not spliced into the statement
    // text.
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"));
    q.bindText(QStringLiteral("CARKODS"), m_ctx.user->CariKodu)
        .bindDate(QStringLiteral("ILKTARIH"), m_baslangic->date())
        .bindDate(QStringLiteral("SONTARIH"), m_bitis->date());
    m_rows = q.open();
    m_model->setRowSet(m_rows);
    // A non-empty result gets its first row selected; an empty one leaves the selection alone.
    if (!m_rows.isEmpty())
        m_grid->selectRow(0);
}

void SiparisBakiyeSayfasi::hucreCiftTiklandi(int satir, const QString& kolon)
{
    if (satir < 0 || satir >= m_rows.rowCount())
        return;
    // Both column keys are accepted, without regard to case; a click on any other column returns.
    if (kolon.compare(QLatin1String("colMuadil"), Qt::CaseInsensitive) != 0 &&
        kolon.compare(QLatin1String("muadil"), Qt::CaseInsensitive) != 0)
        return;
    // Acts only when the row has at least one equivalent and a handler is set; the group is
    // identified by muadil_kod.
    if (m_rows.toInt(satir, QStringLiteral("muadil")) > 0 && MuadilGoster)
        MuadilGoster(m_rows.text(satir, QStringLiteral("muadil_kod")));
}

void SiparisBakiyeSayfasi::sepeteEkle()
{
    const int satir = m_grid->currentSourceRow();
    if (satir < 0 || satir >= m_rows.rowCount())
        return;
    // Hands the current row's stock code, order number and remaining quantity (KALANMIK) to
    // bakiyeyiSepeteKopyala.
    bakiyeyiSepeteKopyala(m_ctx, !m_rows.isEmpty(), m_rows.text(satir, QStringLiteral("stok_kodu")),
                          m_rows.text(satir, QStringLiteral("FISNO")), m_rows.toDouble(satir, QStringLiteral("KALANMIK")));
}

void SiparisBakiyeSayfasi::siparisIslemleri()
{
    // The dialog is never opened over an empty list.
    if (m_rows.isEmpty())
        return;
    // The dialog gets the whole row set and mirrors the list's Bakiye column; it is a stack object
    // shown modally through the dialogs service, with the top-level window as parent.
    TfrmSiparisBakiyeIslemleri dialog(m_ctx, m_rows, m_grid->isColumnVisible(QStringLiteral("STOK_BAKIYE")),
                                      window());
    m_ctx.dialogs.exec(dialog);
}

}  // namespace orders
