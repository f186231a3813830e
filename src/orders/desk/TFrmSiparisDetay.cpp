/*
 * Dialog for one order, chosen by number: a header form, the customer's debit, credit and score,
 * transfer inputs, the order lines grid and the totals. The constructor builds all widgets through
 * kur, applies defaults from the context properties, then loads through yukle. The single-row
 * header RowSet m_baslik, read through baslikMetni and baslikSayisi, drives the form, the button
 * states and every action. Editing or deleting a line reloads the lines, recalculates totals on
 * the database and reloads the header and score. Approval, deletion and a transfer that asks to
 * close all end the dialog with accept.
 */
#include "orders/desk/TFrmSiparisDetay.h"

#include "data/ProgramUser.h"
#include "orders/basket/SiparisHesap.h"
#include "orders/desk/TfrmSiparisGuncelle.h"
#include "orders/erp/SiparisAktarim.h"
#include "orders/erp/SiparisToplamlari.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace orders {
namespace {

// Display formats: kPara for money, kOran for discount rates and kMiktar for quantities, used by
// both grid columns and formatNumber.
const QString kPara = QStringLiteral(",0.00");
const QString kOran = QStringLiteral("0.##");
const QString kMiktar = QStringLiteral(",0.##");


// Right-aligned caption placed beside each field.
QLabel* baslikEtiketi(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QPushButton* buton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Keeps a focused button from becoming the dialog's default, so Enter in a field does not
    // press it.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFrmSiparisDetay::TFrmSiparisDetay(shell::AppContext& ctx, int siparisNo, QWidget* parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1380, 780);
    // kur must run first because the property defaults below write into its widgets.
    kur();

    const shell::TProperties* p = ctx.properties.get();
    m_tarih->setDate(QDate::currentDate());
    // Without properties, print stays unchecked, the series is empty, and both approval and
    // salesman choice are hidden.
    m_basim->setChecked(p && p->IsPrintCheck);
    m_seri->setText(p ? p->SeriNo : QString());
    m_muhasebeOnay->setVisible(p && p->MuhasebeOnay);
    const bool plasiyerSecimi = p && p->IsPlasiyerChange;
    m_plasiyer->setVisible(plasiyerSecimi);
    m_plasiyerEtiketi->setVisible(plasiyerSecimi);
    m_siparisiSil->setVisible(true);

    // When the header or lines query throws, or the order has no lines, the salesman list is not
    // filled. The dialog object is still fully constructed.
    if (!yukle())
        return;
    if (plasiyerSecimi) {
        const db::RowSet r = db::Query(*ctx.company, QStringLiteral("EXEC ap_GetPlasiyer")).open();
        // Each item shows "code - name" when a non-empty name column exists, otherwise just the
        // code. The code is kept as item data, which aktarimIstegi reads.
        for (int i = 0; i < r.rowCount(); ++i) {
            const QString kod = r.text(i, QStringLiteral("PLASIYER_KODU"));
            const QString ad = r.hasColumn(QStringLiteral("PLASIYER_ADI")) ? r.text(i, QStringLiteral("PLASIYER_ADI")) : QString();
            m_plasiyer->addItem(ad.isEmpty() ? kod : kod + QStringLiteral(" - ") + ad, kod);
        }
        // The salesman on the customer card until the desk chooses another.
        const int i = m_plasiyer->findData(baslikMetni(QStringLiteral("kart_plasiyer_kodu")));
        // findData gives -1 when the card's salesman is not in the list, and index -1 leaves the
        // combo with no selection.
        m_plasiyer->setCurrentIndex(i);
    }
}

TFrmSiparisDetay::~TFrmSiparisDetay() = default;

// ---------------------------------------------------------------- building

QLineEdit* TFrmSiparisDetay::alan(const char* name)
{
    // Registers the field by object name in m_alanlar, so baslikGoster and toplamAlani can reach
    // it by name.
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    m_alanlar.insert(QLatin1String(name), e);
    return e;
}

void TFrmSiparisDetay::kur()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    // Header area and the right column (finance above transfer) share the width 3:2. The grid
    // below takes all spare height.
    auto* ust = new QHBoxLayout;
    ust->addWidget(baslikAlani(), 3);
    auto* sag = new QVBoxLayout;
    sag->addWidget(finansAlani());
    sag->addWidget(netsisAlani());
    ust->addLayout(sag, 2);
    layout->addLayout(ust);

    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSiparisDetay"));
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    kolonlariKur();
    layout->addWidget(m_grid, 1);
    // Must come after m_grid exists, since the menu is parented to the grid.
    menuKur();

    auto* alt = new QHBoxLayout;
    alt->addWidget(toplamAlani(), 1);
    auto* butonlar = new QVBoxLayout;
    m_muhasebeOnay = buton(QStringLiteral("Muhasebe Onay"), "btnMuhasebeOnay", this);
    m_siparisiSil = buton(QStringLiteral("Siparişi Sil"), "btnSiparisiSil", this);
    auto* kapat = buton(QStringLiteral("Kapat"), "btnKapat", this);
    butonlar->addWidget(m_muhasebeOnay);
    butonlar->addWidget(m_siparisiSil);
    butonlar->addWidget(kapat);
    alt->addLayout(butonlar);
    layout->addLayout(alt);

    connect(m_muhasebeOnay, &QPushButton::clicked, this, &TFrmSiparisDetay::muhasebeOnay);
    connect(m_siparisiSil, &QPushButton::clicked, this, &TFrmSiparisDetay::siparisiSil);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a row opens the line editor only when the SiparisDegisim property is on.
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int satir, const QString&) {
        if (m_ctx.properties && m_ctx.properties->SiparisDegisim)
            satirDuzenle(satir);
    });
}

QWidget* TFrmSiparisDetay::baslikAlani()
{
    auto* kutu = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    kutu->setObjectName(QStringLiteral("grpSiparis"));
    auto* g = new QGridLayout(kutu);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // Caption goes in column c*2 and field in c*2+1. For example, satir(5, 1, ...) puts "İlçe" in
    // column 2 and its field in column 3. A span of 3 lets address and note cover columns 1 to 3.
    const auto satir = [&](int r, int c, const QString& caption, QWidget* w, int span = 1) {
        g->addWidget(baslikEtiketi(caption, kutu), r, c * 2);
        g->addWidget(w, r, c * 2 + 1, 1, span);
    };
    satir(0, 0, QStringLiteral("Sipariş No"), alan("edtSiparisNo"));
    satir(0, 1, QStringLiteral("Tarih"), alan("edtTarih"));
    satir(1, 0, QStringLiteral("Cari Kodu"), alan("edtCariKodu"));
    satir(1, 1, QStringLiteral("Cari İsim"), alan("edtCariIsim"));
    satir(2, 0, QStringLiteral("Plasiyer"), alan("edtPlasiyer"));
    satir(2, 1, QStringLiteral("Plasiyer Kodu"), alan("edtPlasiyerKodu"));
    satir(3, 0, QStringLiteral("Sevkiyat Tipi"), alan("edtSevkTipi"));
    satir(3, 1, QStringLiteral("Sevk"), alan("edtSevkFirma"));
    satir(4, 0, QStringLiteral("Adres"), alan("edtAdres"), 3);
    satir(5, 0, QStringLiteral("İl"), alan("edtIl"));
    satir(5, 1, QStringLiteral("İlçe"), alan("edtIlce"));
    m_not = new QPlainTextEdit(kutu);
    m_not->setObjectName(QStringLiteral("memNot"));
    m_not->setReadOnly(true);
    m_not->setFixedHeight(52);
    satir(6, 0, QStringLiteral("Not:"), m_not, 3);
    // Field columns 1 and 3 share the spare width 1:2.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 2);
    return kutu;
}

QWidget* TFrmSiparisDetay::finansAlani()
{
    auto* kutu = new QGroupBox(QStringLiteral("Finans"), this);
    kutu->setObjectName(QStringLiteral("grpFinans"));
    auto* g = new QGridLayout(kutu);
    const auto sayi = [kutu](const char* name) {
        auto* e = new QLineEdit(kutu);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    m_borc = sayi("edtBorc");
    m_alacak = sayi("edtAlacak");
    m_bakiye = sayi("edtBakiye");
    m_puan = sayi("edtPuan");
    // The score field alone is centered and bold; the other three stay right-aligned.
    m_puan->setAlignment(Qt::AlignCenter);
    QFont kalin = m_puan->font();
    kalin.setBold(true);
    m_puan->setFont(kalin);
    g->addWidget(baslikEtiketi(QStringLiteral("Borç"), kutu), 0, 0);
    g->addWidget(m_borc, 0, 1);
    g->addWidget(baslikEtiketi(QStringLiteral("Alacak"), kutu), 0, 2);
    g->addWidget(m_alacak, 0, 3);
    g->addWidget(baslikEtiketi(QStringLiteral("Bakiye"), kutu), 1, 0);
    g->addWidget(m_bakiye, 1, 1);
    g->addWidget(baslikEtiketi(QStringLiteral("Puan"), kutu), 1, 2);
    g->addWidget(m_puan, 1, 3);
    m_yaslandirma = buton(QStringLiteral("Borç Yaşlandırma Listesi"), "btnBorcYaslandirma", kutu);
    g->addWidget(m_yaslandirma, 2, 0, 1, 4);
    connect(m_yaslandirma, &QPushButton::clicked, this, &TFrmSiparisDetay::borcYaslandirma);
    return kutu;
}

QWidget* TFrmSiparisDetay::netsisAlani()
{
    auto* kutu = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    kutu->setObjectName(QStringLiteral("grpNetsis"));
    auto* g = new QGridLayout(kutu);
    m_belgeNo = new QLineEdit(kutu);
    m_belgeNo->setObjectName(QStringLiteral("edtBelgeNo"));
    // Length limits on the typed transfer inputs: document number, series and answer.
    m_belgeNo->setMaxLength(15);
    m_tarih = new QDateEdit(kutu);
    m_tarih->setObjectName(QStringLiteral("edtNetsisTarih"));
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_tarih->setCalendarPopup(true);
    m_basim = new QCheckBox(QStringLiteral("Basım"), kutu);
    m_basim->setObjectName(QStringLiteral("chkBasim"));
    m_seri = new QLineEdit(kutu);
    m_seri->setObjectName(QStringLiteral("edtSeri"));
    m_seri->setMaxLength(1);
    m_seri->setFixedWidth(36);
    m_plasiyer = new QComboBox(kutu);
    m_plasiyer->setObjectName(QStringLiteral("cmbPlasiyer"));
    m_plasiyerEtiketi = baslikEtiketi(QStringLiteral("Plasiyer"), kutu);
    m_cevap = new QLineEdit(kutu);
    m_cevap->setObjectName(QStringLiteral("edtCevap"));
    m_cevap->setMaxLength(280);
    m_netsiseAktar = buton(QStringLiteral("Netsis'e Aktar"), "btnNetsiseAktar", kutu);
    // Stays disabled until butonlariGuncelle finds both a header and the callback.
    m_netsiseAktar->setEnabled(false);

    g->addWidget(baslikEtiketi(QStringLiteral("Belge No"), kutu), 0, 0);
    g->addWidget(m_belgeNo, 0, 1);
    g->addWidget(baslikEtiketi(QStringLiteral("Seri"), kutu), 0, 2);
    g->addWidget(m_seri, 0, 3);
    g->addWidget(baslikEtiketi(QStringLiteral("Tarih"), kutu), 1, 0);
    g->addWidget(m_tarih, 1, 1);
    g->addWidget(m_basim, 1, 2, 1, 2);
    g->addWidget(m_plasiyerEtiketi, 2, 0);
    g->addWidget(m_plasiyer, 2, 1, 1, 3);
    g->addWidget(baslikEtiketi(QStringLiteral("Cevap"), kutu), 3, 0);
    g->addWidget(m_cevap, 3, 1, 1, 3);
    g->addWidget(m_netsiseAktar, 4, 0, 1, 4);
    g->setColumnStretch(1, 1);
    connect(m_netsiseAktar, &QPushButton::clicked, this, &TFrmSiparisDetay::netsiseAktar);
    return kutu;
}

QWidget* TFrmSiparisDetay::toplamAlani()
{
    auto* kutu = new QGroupBox(QStringLiteral("Toplamlar"), this);
    kutu->setObjectName(QStringLiteral("grpToplamlar"));
    auto* h = new QHBoxLayout(kutu);
    const auto toplam = [&](const QString& caption, const char* name) {
        auto* v = new QVBoxLayout;
        v->setSpacing(1);
        v->addWidget(new QLabel(caption, kutu));
        // Created through alan, so baslikGoster fills these totals by name like the header fields.
        QLineEdit* e = alan(name);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(120);
        v->addWidget(e);
        h->addLayout(v);
    };
    toplam(QStringLiteral("Brüt Tutar"), "edtBrutTutar");
    toplam(QStringLiteral("İskonto"), "edtIskonto");
    toplam(QStringLiteral("Ara Toplam"), "edtAraToplam");
    toplam(QStringLiteral("KDV"), "edtKdv");
    toplam(QStringLiteral("Genel Toplam"), "edtGenelToplam");
    // The lookup succeeds because toplam registered edtGenelToplam just above.
    QFont kalin = m_alanlar.value(QStringLiteral("edtGenelToplam"))->font();
    kalin.setBold(true);
    m_alanlar.value(QStringLiteral("edtGenelToplam"))->setFont(kalin);
    h->addStretch(1);
    return kutu;
}

// Twelve fixed columns, then isk1 to isk6, net price, net total with a sum footer, and stock
// balance. Fields are matched by name to the columns the lines query returns.
void TFrmSiparisDetay::kolonlariKur()
{
    std::vector<grid::GridColumn> k{
        grid::textColumn("SIRA", QStringLiteral("Sira"), 34),
        grid::textColumn("STOK_KODU", QStringLiteral("Stok Kodu"), 100),
        grid::textColumn("STOK_ADI", QStringLiteral("Ürün Adı"), 196),
        grid::textColumn("sp_not", QStringLiteral("Not"), 84),
        grid::textColumn("MARKA", QStringLiteral("Marka"), 74),
        grid::textColumn("URETICI_KODU", QStringLiteral("Üretici Kodu"), 96),
        grid::textColumn("RAF_KODU", QStringLiteral("Raf Kodu"), 54),
        grid::textColumn("brutfiyat", QStringLiteral("Brüt Fiyatı"), 80, kPara),
        grid::textColumn("MIKTAR", QStringLiteral("Miktar"), 50, kMiktar),
        grid::textColumn("genel_isk1o", QStringLiteral("Genel 1 %"), 45, kOran),
        grid::textColumn("genel_isk2o", QStringLiteral("Genel 2 %"), 45, kOran),
        grid::textColumn("genel_isk3o", QStringLiteral("Genel 3 %"), 45, kOran),
    };
    for (int i = 1; i <= 6; ++i) {
        // For example, i = 4 gives field "isk4" with caption "İsk4 %". The named QByteArray keeps
        // the Latin-1 bytes alive while textColumn reads the pointer.
        const QByteArray field = QStringLiteral("isk%1").arg(i).toLatin1();
        k.push_back(grid::textColumn(field.constData(), QStringLiteral("İsk%1 %").arg(i), 38, kOran));
    }
    k.push_back(grid::textColumn("netfiyat", QStringLiteral("Net Fiyat"), 80, kPara));
    grid::GridColumn net = grid::textColumn("NETTOPLAM", QStringLiteral("Net Toplam"), 92, kPara);
    net.footer = grid::FooterKind::Sum;
    k.push_back(net);
    k.push_back(grid::textColumn("STOK_BAKIYE", QStringLiteral("Stok Bakiye"), 56, kMiktar));
    m_grid->setColumns(std::move(k));
    // Lines with a fourth discount stand out.
    m_grid->setRowStyle([](const grid::GridRow& row) {
        grid::CellStyle s;
        if (row.number(QStringLiteral("isk4")) > 0)
            s.background = QColor(255, 138, 138);
        return s;
    });
}

void TFrmSiparisDetay::menuKur()
{
    // One action, opened at the click point mapped from the grid viewport to screen coordinates.
    m_menu = new QMenu(m_grid);
    m_menu->setObjectName(QStringLiteral("pmSatir"));
    auto* sil = new QAction(QStringLiteral("Satir Sil"), m_menu);
    sil->setObjectName(QStringLiteral("mmSatirSil"));
    connect(sil, &QAction::triggered, this, &TFrmSiparisDetay::satirSil);
    m_menu->addAction(sil);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
}

void TFrmSiparisDetay::showEvent(QShowEvent* event)
{
    // Callbacks are assigned after construction, so the states computed during yukle can be stale.
    // Refreshing before the base show picks up whatever the caller has set.
    butonlariGuncelle();
    QDialog::showEvent(event);
}

void TFrmSiparisDetay::butonlariGuncelle()
{
    // Transfer needs the callback and a header, and aging needs only its callback. Approval needs
    // a header whose muhasebe_onay is "H", and deletion needs a header.
    m_netsiseAktar->setEnabled(bool(NetsiseAktar) && !m_baslik.isEmpty());
    m_yaslandirma->setEnabled(bool(YaslandirmaRaporu));
    m_muhasebeOnay->setEnabled(!m_baslik.isEmpty() && baslikMetni(QStringLiteral("muhasebe_onay")) == QLatin1String("H"));
    m_siparisiSil->setEnabled(!m_baslik.isEmpty());
}

// ---------------------------------------------------------------- loading

QString TFrmSiparisDetay::baslikMetni(const QString& kolon) const
{
    // With no header row these return an empty string or 0, so callers need no row check.
    return m_baslik.isEmpty() ? QString() : m_baslik.text(0, kolon);
}

double TFrmSiparisDetay::baslikSayisi(const QString& kolon) const
{
    return m_baslik.isEmpty() ? 0 : m_baslik.toDouble(0, kolon);
}

bool TFrmSiparisDetay::yukle()
{
    // A throw from either query shows the message and returns false. An order with no lines also
    // returns false, but without a message. Balance and score load only for an order that has
    // lines.
    try {
        baslikYukle();
        satirlariYukle();
    } catch (const std::exception& e) {
        m_ctx.dialogs.message(QStringLiteral("Sipariş Açılamadı : ") + QString::fromUtf8(e.what()),
                              shell::MessageKind::Attention);
        return false;
    }
    if (m_satirlar.isEmpty())
        return false;
    bakiyeYukle();
    puanHesapla();
    butonlariGuncelle();
    return true;
}

void TFrmSiparisDetay::baslikYukle()
{
    m_baslik = db::Query(*m_ctx.company, erp::siparisBasligiSql(true)).bindInt(QStringLiteral("siparis_no"), m_siparisNo).open();
    // Reloading the header also refreshes every header and total field, which toplamlariHesapla
    // relies on.
    baslikGoster();
}

void TFrmSiparisDetay::satirlariYukle()
{
    m_satirlar = db::Query(*m_ctx.company, erp::siparisKalemleriSql())
                     .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
                     .open();
    // The current row is read before the model is replaced, then restored clamped to the new
    // range. For example, row 7 with 5 lines left selects row 4, and -1 on first load selects row
    // 0.
    const int satir = m_grid->currentSourceRow();
    m_model->setRowSet(m_satirlar);
    if (m_satirlar.rowCount() > 0)
        m_grid->selectRow(std::clamp(satir, 0, m_satirlar.rowCount() - 1));
}

void TFrmSiparisDetay::baslikGoster()
{
    const auto yaz = [this](const char* name, const QString& text) {
        if (QLineEdit* e = m_alanlar.value(QLatin1String(name))) {
            e->setText(text);
            e->setCursorPosition(0);
        }
    };
    const auto para = [this](const QString& kolon) { return grid::formatNumber(baslikSayisi(kolon), kPara); };
    yaz("edtSiparisNo", m_baslik.isEmpty() ? QString() : baslikMetni(QStringLiteral("siparis_no")));
    yaz("edtCariKodu", baslikMetni(QStringLiteral("cari_kodu")));
    yaz("edtCariIsim", baslikMetni(QStringLiteral("cari_isim")));
    yaz("edtTarih", m_baslik.isEmpty() ? QString() : tarihMetni(m_baslik.value(0, QStringLiteral("tarih"))));
    // Whether a salesman entered the order.
    yaz("edtPlasiyer", m_baslik.isEmpty() ? QString()
                       : baslikMetni(QStringLiteral("plasiyermi")) == QLatin1String("E") ? QStringLiteral("Evet")
                                                                                          : QStringLiteral("Hayır"));
    yaz("edtPlasiyerKodu", baslikMetni(QStringLiteral("plasiyer_kodu")));
    yaz("edtSevkTipi", baslikMetni(QStringLiteral("SEVKTIPI")));
    yaz("edtSevkFirma", baslikMetni(QStringLiteral("SEVKFIRMA")));
    yaz("edtAdres", baslikMetni(QStringLiteral("ADRES1")));
    yaz("edtIl", baslikMetni(QStringLiteral("IL")));
    yaz("edtIlce", baslikMetni(QStringLiteral("ILCE")));
    // The note is cut to 280 characters, the same limit as the answer field.
    m_not->setPlainText(baslikMetni(QStringLiteral("siparis_not")).left(280));
    const bool var = !m_baslik.isEmpty();
    // Without a header the totals stay blank instead of showing a formatted zero.
    yaz("edtBrutTutar", var ? para(QStringLiteral("brut_toplam")) : QString());
    yaz("edtIskonto", var ? para(QStringLiteral("iskonto")) : QString());
    yaz("edtAraToplam", var ? para(QStringLiteral("aratoplam")) : QString());
    yaz("edtKdv", var ? para(QStringLiteral("kdv")) : QString());
    yaz("edtGenelToplam", var ? para(QStringLiteral("genel_toplam")) : QString());
}

void TFrmSiparisDetay::bakiyeYukle()
{
    // Sums the customer's debit and credit from tblcahar by kayit_carikodu. Each sum falls to 0
    // when it is not positive, including when no rows match and the sum is NULL.
    const db::RowSet r =
        db::Query(*m_ctx.company,
                  QStringList{QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC "),
                              QStringLiteral(",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK "),
                              QStringLiteral(" from tblcahar where cari_kod=:cari_kod")})
            .bindText(QStringLiteral("cari_kod"), baslikMetni(QStringLiteral("kayit_carikodu")))
            .open();
    const double borc = r.isEmpty() ? 0 : r.toDouble(0, QStringLiteral("TBORC"));
    const double alacak = r.isEmpty() ? 0 : r.toDouble(0, QStringLiteral("TALACAK"));
    m_borc->setText(grid::formatNumber(borc, kPara));
    m_alacak->setText(grid::formatNumber(alacak, kPara));
    // The balance is shown without a sign. For example, debit 1500 and credit 2000 show 500, so
    // the field does not tell which side is larger.
    m_bakiye->setText(grid::formatNumber(std::fabs(borc - alacak), kPara));
}

void TFrmSiparisDetay::puanHesapla()
{
    // Sums net price × quantity and purchase price × quantity over the order's lines joined to
    // stock. Lines whose stock code has no tb_stoksabit row drop out of both sums.
    const db::RowSet r =
        db::Query(*m_ctx.company,
                  QStringList{QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam "
                                             "from tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no "),
                              QStringLiteral("   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu")})
            .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
            .open();
    const double net = r.isEmpty() ? 0 : r.toDouble(0, QStringLiteral("nettoplam"));
    const double alis = r.isEmpty() ? 0 : r.toDouble(0, QStringLiteral("alistoplam"));
    // siparisPuani turns the two sums into the text shown, which puan returns.
    m_puan->setText(siparisPuani(net, alis));
}

QString TFrmSiparisDetay::puan() const
{
    return m_puan->text();
}

// ---------------------------------------------------------------- lines and totals

void TFrmSiparisDetay::toplamlariHesapla()
{
    // Every line counts with its own net price, so the header stays the sum
    // of the lines it shows (less the general discounts).
    erp::siparisToplamlariniYenile(*m_ctx.company, baslikMetni(QStringLiteral("cari_kodu")), m_siparisNo);
    // The header is reloaded because the recalculation changed its totals on the database.
    baslikYukle();
}

void TFrmSiparisDetay::satirSil()
{
    // Deletes the current line by its inckeyno after confirmation. Lines are reloaded first, then
    // the totals are recalculated and the header reloaded, then the score.
    const int satir = m_grid->currentSourceRow();
    if (satir < 0 || satir >= m_satirlar.rowCount())
        return;
    if (!m_ctx.dialogs.confirm(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    db::Query(*m_ctx.company, QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno"))
        .bindInt(QStringLiteral("inckeyno"), m_satirlar.toInt(satir, QStringLiteral("inckeyno")))
        .exec();
    satirlariYukle();
    toplamlariHesapla();
    puanHesapla();
}

void TFrmSiparisDetay::satirDuzenle(int kaynakSatir)
{
    if (kaynakSatir < 0 || kaynakSatir >= m_satirlar.rowCount())
        return;
    // Copies the line into SiparisKalemi; isk1 to isk6 go into k.isk[0] to k.isk[5]. The editor's
    // result is not checked: lines, totals and score reload whether it was accepted or cancelled.
    SiparisKalemi k;
    k.inckeyno = m_satirlar.toInt(kaynakSatir, QStringLiteral("inckeyno"));
    k.stokKodu = m_satirlar.text(kaynakSatir, QStringLiteral("STOK_KODU"));
    k.stokAdi = m_satirlar.text(kaynakSatir, QStringLiteral("STOK_ADI"));
    k.stokBakiye = m_satirlar.toDouble(kaynakSatir, QStringLiteral("STOK_BAKIYE"));
    k.miktar = m_satirlar.toDouble(kaynakSatir, QStringLiteral("MIKTAR"));
    k.brutFiyat = m_satirlar.toDouble(kaynakSatir, QStringLiteral("brutfiyat"));
    for (int i = 0; i < 6; ++i)
        k.isk[size_t(i)] = m_satirlar.toDouble(kaynakSatir, QStringLiteral("isk%1").arg(i + 1));
    TfrmSiparisGuncelle dialog(m_ctx, k, this);
    m_ctx.dialogs.exec(dialog);
    satirlariYukle();
    toplamlariHesapla();
    puanHesapla();
}

// ---------------------------------------------------------------- order actions

void TFrmSiparisDetay::borcYaslandirma()
{
    // Passes cari_kodu, not kayit_carikodu, to the report callback.
    if (YaslandirmaRaporu && !m_baslik.isEmpty())
        YaslandirmaRaporu(baslikMetni(QStringLiteral("cari_kodu")));
}

void TFrmSiparisDetay::muhasebeOnay()
{
    // Acts only on an order whose muhasebe_onay is still "H". When the Yaslandirma property is on,
    // the aging report is shown before the confirmation.
    if (m_baslik.isEmpty() || baslikMetni(QStringLiteral("muhasebe_onay")) != QLatin1String("H"))
        return;
    if (m_ctx.properties && m_ctx.properties->Yaslandirma)
        borcYaslandirma();
    if (!m_ctx.dialogs.confirm(QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...")))
        return;
    // Marks the order approved with the current user as approver, then closes with accept.
    db::Query(*m_ctx.company,
              QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where siparis_no=:siparis_no"))
        .bindText(QStringLiteral("onaylayan"), m_ctx.user->KullaniciKodu)
        .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
        .exec();
    accept();
}

void TFrmSiparisDetay::siparisiSil()
{
    if (m_baslik.isEmpty())
        return;
    if (!m_ctx.dialogs.confirm(QStringLiteral("Sipariş Silinecek Eminmisiniz")))
        return;
    // The order rows are not removed: onaylanmis is set to 'S' and the user and time are recorded.
    // The dialog then closes with accept.
    db::Query(*m_ctx.company,
              QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() "
                             "where siparis_no=:siparis_no"))
        .bindText(QStringLiteral("ONAYLAYAN"), m_ctx.user->KullaniciKodu)
        .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
        .exec();
    accept();
}

NetsisAktarimIstegi TFrmSiparisDetay::aktarimIstegi() const
{
    NetsisAktarimIstegi istek;
    istek.siparisNo = m_siparisNo;
    istek.belgeNo = m_belgeNo->text();
    istek.seri = m_seri->text();
    istek.tarih = m_tarih->date();
    istek.basim = m_basim->isChecked();
    // The salesman is sent only when choosing one is enabled; otherwise istek keeps its default.
    if (m_ctx.properties && m_ctx.properties->IsPlasiyerChange)
        istek.plasiyerKodu = m_plasiyer->currentData().toString();
    istek.cevap = m_cevap->text();
    return istek;
}

void TFrmSiparisDetay::netsiseAktar()
{
    if (!NetsiseAktar || m_baslik.isEmpty())
        return;
    NetsisAktarimIstegi istek = aktarimIstegi();
    // The number field shows what the transfer left in it, also after an error.
    const auto numara = qScopeGuard([&] { m_belgeNo->setText(istek.belgeNo); });
    const NetsisAktarimSonucu sonuc = NetsiseAktar(istek);
    // The result can ask for the number field to be focused and selected for correction, and
    // separately for the dialog to close.
    if (sonuc.belgeNoOdakla) {
        m_belgeNo->setFocus();
        m_belgeNo->selectAll();
    }
    if (sonuc.kapat)
        accept();
}

}  // namespace orders
