/*
 * Builds a frameless, modal add-to-basket dialog and runs it against the stock information shared
 * through the context. kur creates every widget once and hides the rows that only some users or
 * products get. doldur copies the code, the prices and the state codes in. FormShow then does the
 * basket look-up, sets which rows show and fills the editable fields; it runs once, from the
 * caller or from showEvent. The discount and price boxes derive each other from the kept net price
 * through yuvarla2. An accept goes through done to FormCloseQuery, which checks the input and then
 * inserts or updates the basket row.
 */
#include "orders/basket/TfrmSiparisEkle.h"

#include "catalogue/StokBilgi.h"
#include "catalogue/StokIkonlari.h"
#include "data/ProgramUser.h"
#include "orders/basket/SepetSatiri.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orders {

// ---------------------------------------------------------------- rules

double yuvarla2(double deger)
{
    // Example: 2.675 scales to 267.49999999999997 and floors to 267, so its distance from the half
    // is about 3e-14, far inside the tolerance.
    const double olcekli = deger * 100.0;
    const double alt = std::floor(olcekli);
    // A half missed only by the binary form of the value still is a half.
    const double tolerans = 1e-9 * std::max(1.0, std::fabs(olcekli));
    double sonuc;
    // The tolerance is relative (1e-9 of the scaled value) with a floor of 1e-9. An exact half
    // goes to the even neighbour: 12.5 gives 12 (0.125 → 0.12), 267.5 gives 268 (2.675 → 2.68),
    // and -12.5 floors to -13, which is odd, so it gives -12. Any other value goes to std::round.
    if (std::fabs(olcekli - alt - 0.5) <= tolerans)
        sonuc = std::fmod(alt, 2.0) == 0 ? alt : alt + 1;
    else
        sonuc = std::round(olcekli);
    // Example: -0.001 scales to -0.1, rounds to -0.0, and the addition turns it into 0.0.
    return sonuc / 100.0 + 0.0;  // + 0.0: no "-0"
}

bool koliSorusu(double miktar, int koliAdedi)
{
    // Example with a case of 12: 7 gives true (7/12 ≈ 0.58), 5 gives false (under half a case), 24
    // gives false (a multiple), 30 gives true. A case of 0 or 1 always gives false, and
    // FormCloseQuery calls koliyeTamamla only after a true answer, so it never divides by zero.
    return koliAdedi >= 2 && miktar != koliAdedi && std::fmod(std::ceil(miktar), koliAdedi) != 0
        && miktar / koliAdedi >= 0.5;
}

double koliyeTamamla(double miktar, int koliAdedi)
{
    // Rounds up to the next multiple: 7 with 12 gives 12, 30 gives 36, and 24 stays 24. koliAdedi
    // must not be zero.
    return std::ceil(miktar / koliAdedi) * koliAdedi;
}

// ---------------------------------------------------------------- dialog

namespace {

const QString kFiyatBicimi = QStringLiteral(",0.00 TL;-,0.00 TL");
const QString kBaslik = QStringLiteral("Sepete Ürün Ekleme");
const QString kMinimumMesaji = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
// Matches kEnFazlaMiktar. The quantity validator lets up to seven digits through, so values up to
// 9,999,999 reach the close check.
const QString kMiktarMesaji = QStringLiteral("Miktar en fazla 1.000.000 olan bir tam sayı olmalıdır.");

// The items of the state combos: value, description.
struct DurumKalemi {
    const char* kod;
    const char16_t* aciklama;
};
// The order only sets the list order, because doldur selects by code and not by index. findData
// returns the first match, so each code appears once.
const DurumKalemi kDurumlar[] = {
    {"1VAR", u"Var"},
    {"5YOK", u"Yok"},
    {"2KRT", u"Kritik"},
    {"3YOL", u"Tedarik Sürecinde"},
    {"4SU", u"Sipariş ile"},
    {"3ARA", u"Arayınız !!"},
    {"3MAL", u"Toplama Aşamasında"},
    {"3TOP", u"Toptancıda var"},
};

// The object names let the stylesheets select single widgets, as in "QLabel#lblBaslik".
QLabel* etiket(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Read-only fields with no focus, so tabbing skips them; sayi right-aligns numbers.
QLineEdit* gosterge(const char* name, QWidget* parent, bool sayi)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (sayi)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// The Turkish locale makes the comma the decimal separator. The range clamps every setValue, which
// fiyatBirakildi relies on to keep the discount within 0 … 100. With keyboard tracking off, the
// value follows the text only on commit, hence interpretText in FormCloseQuery.
QDoubleSpinBox* tutarKutusu(const QString& name, double enFazla, QWidget* parent)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    s->setDecimals(2);
    s->setRange(0, enFazla);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    s->setKeyboardTracking(false);
    return s;
}

// A combo that shows a value and cannot be changed, without the grey of a
// disabled control (the red of an out-of-stock state must stay red).
QComboBox* durumKutusu(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setFocusPolicy(Qt::NoFocus);
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setIconSize(QSize(16, 16));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const DurumKalemi& k : kDurumlar) {
        const QString kod = QLatin1String(k.kod);
        c->addItem(catalogue::stokDurumIkonu(kod), QString::fromUtf16(k.aciklama), kod);
    }
    // Stays blank until doldur selects a code.
    c->setCurrentIndex(-1);
    return c;
}

void secDeger(QComboBox* c, const QString& deger)
{
    // A code missing from kDurumlar makes findData return -1, which leaves the combo empty.
    c->setCurrentIndex(c->findData(deger.trimmed()));
}

QString sayiMetni(double deger)
{
    return grid::generalNumber(deger);
}

}  // namespace

// Only builds the widgets; doldur and FormShow are called separately. Without a frame, the drag in
// eventFilter stands in for the caption bar.
TfrmSiparisEkle::TfrmSiparisEkle(shell::AppContext& context, const SiparisEkleGorunum& gorunum, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_ctx(context)
    , m_gorunum(gorunum)
{
    setObjectName(QStringLiteral("frmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sipariş Ekle"));
    setModal(true);
    kur();
}

TfrmSiparisEkle::~TfrmSiparisEkle() = default;

void TfrmSiparisEkle::kur()
{
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("pnlAna"));
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setStyleSheet(QStringLiteral("QFrame#pnlAna { border: 1px solid #3d6a99; background: #f4f7fb; }"));
    // Mouse events that reach the panel itself drive the window drag in eventFilter.
    m_panel->installEventFilter(this);
    dis->addWidget(m_panel);

    auto* ana = new QVBoxLayout(m_panel);
    ana->setContentsMargins(1, 1, 1, 10);
    ana->setSpacing(8);

    m_baslik = etiket(kBaslik, "lblBaslik", m_panel);
    m_baslik->setStyleSheet(QStringLiteral(
        "QLabel#lblBaslik { background: #3d6a99; color: white; font-weight: bold; padding: 6px 10px; }"));
    ana->addWidget(m_baslik);

    auto* govde = new QGridLayout;
    govde->setContentsMargins(12, 4, 12, 0);
    govde->setHorizontalSpacing(8);
    govde->setVerticalSpacing(6);
    govde->setColumnStretch(1, 1);
    govde->setColumnStretch(3, 1);
    ana->addLayout(govde);

    // Code, name and the picture.
    m_lblStokKodu = etiket(QStringLiteral("Stok Kodu  :"), "lblStokKodu", m_panel);
    m_stokKodu = gosterge("edtStokKodu", m_panel, false);
    m_stokAdi = gosterge("edtStokAdi", m_panel, false);
    m_stokAdi->setMinimumWidth(330);
    govde->addWidget(m_lblStokKodu, 0, 0);
    govde->addWidget(m_stokKodu, 0, 1, 1, 3);
    govde->addWidget(etiket(QStringLiteral("Stok Adı  :"), "lblStokAdi", m_panel), 1, 0);
    govde->addWidget(m_stokAdi, 1, 1, 1, 3);

    m_resim = new QLabel(m_panel);
    m_resim->setObjectName(QStringLiteral("imgResim"));
    m_resim->setPixmap(catalogue::resimIkonu().pixmap(48, 48));
    m_resim->setAlignment(Qt::AlignCenter);
    m_resim->setFixedSize(56, 56);
    m_resim->setCursor(Qt::PointingHandCursor);
    m_resim->setToolTip(QStringLiteral("Resim"));
    // Clicks go to ResimGoster through eventFilter; the picture stays hidden until FormShow sees
    // Image == 1.
    m_resim->installEventFilter(this);
    m_resim->hide();
    govde->addWidget(m_resim, 0, 4, 3, 1, Qt::AlignTop | Qt::AlignRight);

    // Prices.
    m_lblListeFiat = etiket(QStringLiteral("Liste Fiyatı  :"), "lblListeFiat", m_panel);
    m_listeFiat = gosterge("numListeFiat", m_panel, true);
    m_lblNetFiat = etiket(QStringLiteral("Net Fiyatı  :"), "lblNetFiat", m_panel);
    m_netFiat = gosterge("numNetFiat", m_panel, true);
    m_lblKdvliNetFiyat = etiket(QStringLiteral("KDV'li Net Fiyatı  :"), "lblKDVliNetFiyat", m_panel);
    m_kdvliNetFiyat = gosterge("numKDVliNetFiyat", m_panel, true);
    govde->addWidget(m_lblListeFiat, 2, 0);
    govde->addWidget(m_listeFiat, 2, 1);
    govde->addWidget(m_lblNetFiat, 3, 0);
    govde->addWidget(m_netFiat, 3, 1);
    govde->addWidget(m_lblKdvliNetFiyat, 4, 0);
    govde->addWidget(m_kdvliNetFiyat, 4, 1);
    for (QLineEdit* e : {m_listeFiat, m_netFiat, m_kdvliNetFiyat})
        e->setStyleSheet(QStringLiteral("QLineEdit { font-weight: bold; }"));

    // States: three warehouses and the factory, each in its panel.
    auto* durumlar = new QHBoxLayout;
    durumlar->setSpacing(6);
    // These three name arrays are indexed by the same d as m_durum, m_durumPanel and
    // m_durumBaslik.
    static const char* const panelAdlari[] = {"pnlDurum", "pnlDurum1", "pnlDurum2"};
    static const char* const baslikAdlari[] = {"lblDurum", "lblDurum1", "lblDurum2"};
    static const char* const kutuAdlari[] = {"cmbDurum", "cmbDurum1", "cmbDurum2"};
    // Moves the combo into a new framed panel under a caption, passes that caption label back
    // through baslikEtiketi, and appends the panel to the row of states.
    auto panelKur = [&](const char* panelAdi, const char* baslikAdi, const QString& baslik, QComboBox* kutu,
                        QLabel*& baslikEtiketi) {
        auto* panel = new QFrame(m_panel);
        panel->setObjectName(QLatin1String(panelAdi));
        panel->setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(6, 4, 6, 6);
        l->setSpacing(3);
        baslikEtiketi = etiket(baslik, baslikAdi, panel);
        l->addWidget(baslikEtiketi);
        kutu->setParent(panel);
        l->addWidget(kutu);
        durumlar->addWidget(panel);
        return panel;
    };
    // Index 0 is the main warehouse. The others get numbered captions, for example d = 1 gives
    // "Stok Durumu 2  :". FormShow may replace any caption with one from m_gorunum.
    for (int d = 0; d < 3; ++d) {
        m_durum[size_t(d)] = durumKutusu(kutuAdlari[d], m_panel);
        const QString varsayilan =
            d == 0 ? QStringLiteral("Stok Durumu  :") : QStringLiteral("Stok Durumu %1  :").arg(d + 1);
        m_durumPanel[size_t(d)] =
            panelKur(panelAdlari[d], baslikAdlari[d], varsayilan, m_durum[size_t(d)], m_durumBaslik[size_t(d)]);
    }
    m_fabrika = new QComboBox(m_panel);
    m_fabrika->setObjectName(QStringLiteral("cmbDurumFabrika"));
    m_fabrika->setFocusPolicy(Qt::NoFocus);
    m_fabrika->setAttribute(Qt::WA_TransparentForMouseEvents);
    // doldur selects by QString::number(FabrikaDurum), so 1 picks "Var", 0 picks "Yok", and any
    // other value leaves the combo blank. FormShow shows the factory panel only when "1" is
    // chosen.
    m_fabrika->addItem(catalogue::fabrikaIkonu(), QStringLiteral("Var"), QStringLiteral("1"));
    m_fabrika->addItem(QIcon(), QStringLiteral("Yok"), QStringLiteral("0"));
    m_fabrika->setCurrentIndex(-1);
    m_fabrikaPanel = panelKur("pnlDurumFabrika", "lblDurumFabrika", QStringLiteral("Fabrika Stok"), m_fabrika,
                              m_fabrikaBaslik);
    m_fabrika->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    durumlar->addStretch();
    govde->addLayout(durumlar, 5, 0, 1, 5);

    // Minimum and case.
    m_minSiparis = gosterge("numMinSiparis", m_panel, true);
    m_lblKoli = etiket(QStringLiteral("Koli Adedi:"), "lblKoli", m_panel);
    m_koli = gosterge("numKoli", m_panel, true);
    govde->addWidget(etiket(QStringLiteral("Min.Sip. Adedi  :"), "lblMinSiparis", m_panel), 6, 0);
    govde->addWidget(m_minSiparis, 6, 1);
    govde->addWidget(m_lblKoli, 6, 2, Qt::AlignRight);
    govde->addWidget(m_koli, 6, 3);

    // Quantity: digits only; the close check holds the range.
    m_miktar = new QLineEdit(m_panel);
    m_miktar->setObjectName(QStringLiteral("numMiktar"));
    m_miktar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only digits are accepted: no sign, no separator, and an empty text is allowed. An empty
    // quantity reads as 0 and is refused on close.
    m_miktar->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}")), m_miktar));
    QFont kalin = m_miktar->font();
    kalin.setBold(true);
    m_miktar->setFont(kalin);
    govde->addWidget(etiket(QStringLiteral("Miktar  :"), "lblMiktar", m_panel), 7, 0);
    govde->addWidget(m_miktar, 7, 1);

    // Cash discount and the price after it.
    m_lblCepIsk = etiket(QStringLiteral("Cep İskonto  :"), "lblCepIsk", m_panel);
    m_cepIsk = tutarKutusu(QStringLiteral("numCepIsk"), 100, m_panel);
    m_lblFiyat = etiket(QStringLiteral("Fiyat"), "lblFiyat", m_panel);
    m_fiyat = tutarKutusu(QStringLiteral("numFiyat"), 1e9, m_panel);
    govde->addWidget(m_lblCepIsk, 8, 0);
    govde->addWidget(m_cepIsk, 8, 1);
    govde->addWidget(m_lblFiyat, 8, 2, Qt::AlignRight);
    govde->addWidget(m_fiyat, 8, 3);
    // Each box recomputes the other when editing ends, that is on Enter or when focus leaves.
    connect(m_cepIsk, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::cepIskontoBirakildi);
    connect(m_fiyat, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::fiyatBirakildi);

    // Note and special price.
    m_lblNot = etiket(QStringLiteral("Not  :"), "lblNot", m_panel);
    m_not = new QLineEdit(m_panel);
    m_not->setObjectName(QStringLiteral("edtNot"));
    m_not->setMaxLength(35);
    govde->addWidget(m_lblNot, 9, 0);
    govde->addWidget(m_not, 9, 1, 1, 3);
    m_lblOzelFiyat = etiket(QStringLiteral("Özel Fiyat"), "lblOzelFiyat", m_panel);
    m_ozelFiyat = tutarKutusu(QStringLiteral("numOzelFıyat"), 1e9, m_panel);
    govde->addWidget(m_lblOzelFiyat, 10, 0);
    govde->addWidget(m_ozelFiyat, 10, 1);

    // Buttons.
    m_sepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), m_panel);
    m_sepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    // As the default button, Enter in the quantity field accepts. The accept runs through the
    // overridden done, so FormCloseQuery checks the input first.
    m_sepeteEkle->setDefault(true);
    m_sepeteEkle->setMinimumWidth(120);
    connect(m_sepeteEkle, &QPushButton::clicked, this, &QDialog::accept);
    m_iptal = new QPushButton(QStringLiteral("İptal"), m_panel);
    m_iptal->setObjectName(QStringLiteral("btnIptal"));
    m_iptal->setAutoDefault(false);
    m_iptal->setMinimumWidth(90);
    // A reject reaches done with Rejected and closes without any check.
    connect(m_iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* butonlar = new QHBoxLayout;
    butonlar->setContentsMargins(12, 6, 12, 0);
    butonlar->addStretch();
    butonlar->addWidget(m_sepeteEkle);
    butonlar->addWidget(m_iptal);
    ana->addLayout(butonlar);

    // Rows that only some users or products get start hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{m_lblKoli, m_koli, m_lblCepIsk, m_cepIsk, m_lblFiyat, m_fiyat,
                                                      m_lblNot, m_not, m_lblOzelFiyat, m_ozelFiyat})
        w->hide();
}

// m_netFiyatDegeri keeps the net price as a number, because the shown text is formatted. Call this
// before FormShow: its factory step reads the combo set here, and a blank combo hides the factory
// panel.
void TfrmSiparisEkle::doldur()
{
    const catalogue::TStokBilgi& s = catalogue::stokBilgi(m_ctx);
    m_stokKodu->setText(s.StokKodu);
    m_listeFiat->setText(grid::formatNumber(s.ListeFiat, kFiyatBicimi));
    m_netFiat->setText(grid::formatNumber(s.NetFiat, kFiyatBicimi));
    m_kdvliNetFiyat->setText(grid::formatNumber(s.KdvliNetFiyat, kFiyatBicimi));
    m_netFiyatDegeri = s.NetFiat;
    secDeger(m_durum[0], s.StokDurum);
    secDeger(m_durum[1], s.StokDurum1);
    secDeger(m_durum[2], s.StokDurum2);
    secDeger(m_fabrika, QString::number(s.FabrikaDurum));
}

void TfrmSiparisEkle::FormShow()
{
    // Set on the first run, so showEvent's own call does nothing when the caller already ran
    // FormShow, and showing the dialog again does not repeat the basket look-up.
    if (m_hazir)
        return;
    m_hazir = true;
    catalogue::TStokBilgi& s = catalogue::stokBilgi(m_ctx);
    const data::TProgramUser& u = *m_ctx.user;
    // properties may be null; each read below checks p first.
    const shell::TProperties* p = m_ctx.properties.get();

    // 1. What the search grid shows.
    m_lblListeFiat->setVisible(m_gorunum.listeFiyat);
    m_listeFiat->setVisible(m_gorunum.listeFiyat);
    m_lblNetFiat->setVisible(m_gorunum.netFiyat);
    m_netFiat->setVisible(m_gorunum.netFiyat);
    m_lblKdvliNetFiyat->setVisible(m_gorunum.kdvliNetFiyat);
    m_kdvliNetFiyat->setVisible(m_gorunum.kdvliNetFiyat);
    for (int d = 0; d < 3; ++d) {
        // The main warehouse panel stays visible whatever durum[0] says.
        if (d > 0)
            m_durumPanel[size_t(d)]->setVisible(m_gorunum.durum[size_t(d)]);
        if (!m_gorunum.durumBaslik[size_t(d)].isEmpty())
            m_durumBaslik[size_t(d)]->setText(m_gorunum.durumBaslik[size_t(d)]);
    }

    // 2. Factory row: only for a product the factory has.
    if (m_fabrika->currentData().toString() == QLatin1String("1")) {
        if (!m_gorunum.fabrikaBaslik.isEmpty())
            m_fabrikaBaslik->setText(m_gorunum.fabrikaBaslik);
        m_fabrikaPanel->setVisible(m_gorunum.fabrika);
    } else {
        m_fabrikaPanel->hide();
    }

    // 3. Note and special price.
    const bool notGoster = u.isSalesman() || (p && p->KalemNot);
    m_lblNot->setVisible(notGoster);
    m_not->setVisible(notGoster);
    m_lblOzelFiyat->setVisible(u.IsOzelFiyat);
    m_ozelFiyat->setVisible(u.IsOzelFiyat);

    // 4. The customer's basket row for the product.
    s.SepetKotrol(*m_ctx.company, u.CariKodu, m_ctx.dialogs);
    m_cepIsk->setValue(s.CepIsk);
    m_stokAdi->setText(s.StokAdi);
    m_stokAdi->setCursorPosition(0);
    m_not->setText(s.SatirNot);
    m_ozelFiyat->setValue(s.OzelFiyat);
    m_minSiparis->setText(sayiMetni(s.MinSiparis));
    m_koliAdedi = s.KoliAdedi;
    m_birim = s.Birim;
    m_koli->setText(sayiMetni(s.KoliAdedi));

    // 5. Quantity, case row, picture.
    m_miktar->setText(sayiMetni(p && p->MinSiparisGelsin ? s.MinSiparis : 0));
    // Shown for a case size above 1, the same cases that koliSorusu can ask about.
    m_lblKoli->setVisible(s.KoliAdedi > 1);
    m_koli->setVisible(s.KoliAdedi > 1);
    m_resim->setVisible(s.Image == 1);

    // 6. Out of stock: the main state in red.
    if (catalogue::stokDurumu(s.StokDurum) == catalogue::StokDurumu::Yok)
        m_durum[0]->setStyleSheet(
            QStringLiteral("QComboBox#cmbDurum { background-color: rgb(255,0,0); color: white; "
                           "border: 1px solid rgb(160,0,0); border-radius: 2px; padding: 1px 18px 1px 3px; }"));

    // 7. A row already in the basket: the update form.
    if (!s.Yeni) {
        m_baslik->setText(QStringLiteral("Siparişi Güncelle"));
        m_sepeteEkle->setText(QStringLiteral("Sepeti Güncelle"));
        m_miktar->setStyleSheet(QStringLiteral("QLineEdit#numMiktar, QLineEdit#numMiktar:focus "
                                               "{ background-color: rgb(255,0,0); color: white; }"));
        m_miktar->setText(sayiMetni(s.SiparisMiktar));
    }

    // 8. Cash discount for salesmen allowed to give one on a product that has a limit.
    if (s.IskontoKisit > 0 && u.isSalesman() && u.CepIsk) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_lblCepIsk, m_cepIsk, m_lblFiyat, m_fiyat})
            w->show();
        // Shows the product's discount limit in the code label, the limit that close step 4 checks
        // against.
        m_lblStokKodu->setText(QStringLiteral("Stok Kodu  : (") + QString::number(s.IskontoKisit)
                               + QLatin1Char(')'));
    }

    // 9. The price after the discount; the quantity takes the focus.
    m_fiyat->setValue(yuvarla2(m_netFiyatDegeri * (100 - m_cepIsk->value()) / 100));
    // Resizes after the visibility changes so that ortala centres the final size.
    adjustSize();
    miktaraOdaklan();
}

void TfrmSiparisEkle::miktaraOdaklan()
{
    m_miktar->setFocus();
    m_miktar->selectAll();
}

void TfrmSiparisEkle::cepIskontoBirakildi()
{
    m_fiyat->setValue(yuvarla2(m_netFiyatDegeri * (100 - m_cepIsk->value()) / 100));
}

// Derives the discount from the typed price. Example: net 200 and price 150 give 25. A price of
// 250 gives -25, which the range clamps to 0; the value then differs, so the price resets to 200.
void TfrmSiparisEkle::fiyatBirakildi()
{
    // Without a net price no discount follows from a price: the price goes
    // back to what the discount gives.
    if (m_netFiyatDegeri == 0) {
        cepIskontoBirakildi();
        return;
    }
    const double isk = yuvarla2(100 - m_fiyat->value() * 100 / m_netFiyatDegeri);
    // A price above the net price would be a negative discount, one below
    // zero more than all of it; the discount stays within 0 ... 100 and the
    // price follows it.
    m_cepIsk->setValue(isk);
    // isk is already rounded to two decimals, so it differs from the stored value only when the
    // range clamped it.
    if (isk != m_cepIsk->value())
        cepIskontoBirakildi();
}

void TfrmSiparisEkle::showEvent(QShowEvent* event)
{
    // FormShow runs before the base show, and centring runs after it, using the size that
    // adjustSize set.
    FormShow();
    QDialog::showEvent(event);
    ortala();
    miktaraOdaklan();
}

void TfrmSiparisEkle::ortala()
{
    // Centres on the parent's top-level window. Without a parent, the dialog stays where it is.
    QWidget* ana = parentWidget() ? parentWidget()->window() : nullptr;
    if (!ana)
        return;
    const QRect g = ana->frameGeometry();
    move(g.center() - QPoint(width() / 2, height() / 2));
}

bool TfrmSiparisEkle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                m_suruklen = true;
                // Keeps the offset from the dialog's corner to the cursor. Example: cursor
                // (500,300) and corner (400,250) give (100,50); moving the cursor to (520,310)
                // moves the corner to (420,260).
                m_surukleFark = e->globalPosition().toPoint() - frameGeometry().topLeft();
                // Returning true consumes the event, so the panel does not process it further.
                return true;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (m_suruklen && (e->buttons() & Qt::LeftButton)) {
                move(e->globalPosition().toPoint() - m_surukleFark);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_suruklen = false;
            break;
        default: break;
        }
    } else if (watched == m_resim && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && ResimGoster)
            ResimGoster(m_stokKodu->text(), m_stokAdi->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- closing

void TfrmSiparisEkle::done(int result)
{
    // A refused check returns without closing, and the dialog stays open for a correction.
    if (result == QDialog::Accepted && !FormCloseQuery())
        return;
    QDialog::done(result);
}

bool TfrmSiparisEkle::reddet(QWidget* odak, const QString& mesaj)
{
    // A hidden box, such as the discount for most users, is not given focus.
    if (odak && odak->isVisible())
        odak->setFocus();
    if (odak == m_miktar)
        m_miktar->selectAll();
    if (!mesaj.isEmpty())
        m_ctx.dialogs.message(mesaj, shell::MessageKind::Attention);
    // Always false, so each check can end with "return reddet(...)". An empty message moves only
    // the focus.
    return false;
}

// Checks run in a fixed order and stop at the first refusal. The row is written only after all of
// them pass.
bool TfrmSiparisEkle::FormCloseQuery()
{
    // The button rests while the checks run and comes back whenever the
    // close is refused (also when writing the row fails).
    m_sepeteEkle->setEnabled(false);
    // The destructor re-enables the button on every exit except success, including exits by
    // exception.
    struct Geri {
        QPushButton* buton;
        bool kapaniyor = false;
        ~Geri()
        {
            if (!kapaniyor)
                buton->setEnabled(true);
        }
    } geri{m_sepeteEkle};

    const catalogue::TStokBilgi& s = catalogue::stokBilgi(m_ctx);
    const data::TProgramUser& u = *m_ctx.user;
    // Amounts typed but not yet left count as they stand.
    for (QDoubleSpinBox* kutu : {m_cepIsk, m_ozelFiyat})
        kutu->interpretText();

    double miktar = 0;
    const QString metin = m_miktar->text().trimmed();
    // An empty text leaves the quantity at 0, which step 2 refuses without a message. Only text
    // that cannot be read gets kMiktarMesaji.
    if (!metin.isEmpty() && !grid::readNumber(metin, &miktar))
        return reddet(m_miktar, kMiktarMesaji);

    // 1. Whether to offer completing the case.
    const bool koli = koliSorusu(miktar, m_koliAdedi);
    // 2. Nothing to order.
    if (miktar <= 0)
        return reddet(m_miktar);
    // A basket line holds whole units, at most a million.
    if (miktar != std::floor(miktar) || miktar > kEnFazlaMiktar)
        return reddet(m_miktar, kMiktarMesaji);
    // 3. Multiples of the minimum; a minimum of 0 sets no step.
    const double minimum = s.MinSiparis > 0 ? std::ceil(double(s.MinSiparis)) : 1.0;
    if (std::fmod(std::ceil(miktar), minimum) != 0)
        return reddet(m_miktar, kMinimumMesaji);
    // 4. The discount limit of the product.
    if (u.CepIskKisit && m_cepIsk->value() > s.IskontoKisit)
        return reddet(m_cepIsk, QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(s.IskontoKisit)
                                    + QStringLiteral(" dır."));
    // 5. The quantity to store, completed to cases when the user wants it.
    if (koli
        && m_ctx.dialogs.confirm(QStringLiteral("Ürünün Kolisi ") + QString::number(m_koliAdedi) + QLatin1Char(' ')
                                 + m_birim + QStringLiteral(" Koliye tamamlamak istermisiniz.."))) {
        // Completing can go past the maximum, for example 999999 with a case of 12 gives 1000008,
        // so the maximum is checked again here.
        miktar = koliyeTamamla(miktar, m_koliAdedi);
        if (miktar > kEnFazlaMiktar)
            return reddet(m_miktar, kMiktarMesaji);
    }

    // 6.-7. The row: inserted when new, else updated (and moved into the
    // editing user's basket).
    SepetSatiri satir;
    satir.cariKodu = u.CariKodu;
    satir.stokKodu = m_stokKodu->text();
    satir.miktar = miktar;
    satir.cepIsk = m_cepIsk->value();
    satir.not_ = m_not->text();
    satir.ozelFiyat = m_ozelFiyat->value();
    // s.Yeni picks the insert; otherwise the row with KayitNumarasi is updated.
    if (s.Yeni)
        sepeteEkle(*m_ctx.company, u, satir);
    else
        sepetGuncelle(*m_ctx.company, u, s.KayitNumarasi, satir);
    // Reached only after the write returns, so a write that throws leaves m_yazildi false and the
    // button enabled.
    m_yazildi = true;
    geri.kapaniyor = true;
    return true;
}

}  // namespace orders
