/*
 * Edits one order line's quantity, gross price and six discount rates, and writes them to
 * tb_siparisdetay. The constructor reads the carton size from the product card and fills the boxes
 * from its own copy of the SiparisKalemi. It then records what each box shows as that box's
 * starting value. guncelle compares each box with its starting value, so an untouched box writes
 * back the line's stored value rather than the box's rounded one. When the price or a discount
 * changed, a second statement rescales netfiyat. Both statements run in one transaction.
 */
#include "orders/desk/TfrmSiparisGuncelle.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace orders {
namespace {

// Built on the first call and reused. It gives the spin boxes Turkish number formatting, with a
// decimal comma and dot grouping.
const QLocale& turkce()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

QLineEdit* saltOkunur(const QString& text, const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

}  // namespace

TfrmSiparisGuncelle::TfrmSiparisGuncelle(shell::AppContext& ctx, const SiparisKalemi& kalem, QWidget* parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_kalem(kalem)
{
    setObjectName(QStringLiteral("frmSiparisGuncelle"));
    setWindowTitle(QStringLiteral("Sipariş Güncelleme"));

    // Units per carton, as the product card gives it.
    double koli = 0;
    const db::RowSet kart =
        db::Query(*ctx.company, QStringLiteral("SELECT BR2_PAYDA FROM tb_stoksabit WHERE stok_kodu=:stok_kodu"))
            .bindText(QStringLiteral("stok_kodu"), kalem.stokKodu)
            .open();
    if (!kart.isEmpty())
        koli = kart.toDouble(0, QStringLiteral("BR2_PAYDA"));

    auto* bilgi = new QFormLayout;
    bilgi->addRow(QStringLiteral("Stok Kodu"), saltOkunur(kalem.stokKodu, "edtStokKodu", this));
    auto* ad = saltOkunur(kalem.stokAdi, "edtStokAdi", this);
    ad->setMinimumWidth(340);
    bilgi->addRow(QStringLiteral("Stok Adı"), ad);
    bilgi->addRow(QStringLiteral("Stok Bakiye"),
                  saltOkunur(grid::formatNumber(kalem.stokBakiye, QStringLiteral(",0.##")), "edtStokBakiye", this));
    bilgi->addRow(QStringLiteral("Koli Adedi"),
                  saltOkunur(grid::formatNumber(koli, QStringLiteral(",0.##")), "edtKoliAdedi", this));

    m_miktar = new QDoubleSpinBox(this);
    m_miktar->setObjectName(QStringLiteral("edtMiktar"));
    m_miktar->setLocale(turkce());
    m_miktar->setRange(0, 999999);
    // A whole quantity shows no decimals and a fractional one shows two, so 12 shows as 12 and 2.5
    // as 2,50.
    m_miktar->setDecimals(kalem.miktar == std::floor(kalem.miktar) ? 0 : 2);
    m_miktar->setValue(kalem.miktar);
    bilgi->addRow(QStringLiteral("Miktar"), m_miktar);

    m_fiyat = new QDoubleSpinBox(this);
    m_fiyat->setObjectName(QStringLiteral("edtBrutFiyat"));
    m_fiyat->setLocale(turkce());
    m_fiyat->setGroupSeparatorShown(true);
    m_fiyat->setDecimals(2);
    m_fiyat->setRange(0, 99999999);
    m_fiyat->setValue(kalem.brutFiyat);
    bilgi->addRow(QStringLiteral("Brüt Fiyat"), m_fiyat);

    auto* iskontolar = new QGroupBox(QStringLiteral("İskontolar"), this);
    auto* iskGrid = new QGridLayout(iskontolar);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QSpinBox(iskontolar);
        box->setObjectName(QStringLiteral("edtIsk%1").arg(i + 1));
        box->setRange(0, 100);
        // These boxes hold whole percentages only, so a stored 2.5 shows as 3, because lround
        // rounds halves away from zero.
        box->setValue(int(std::lround(kalem.isk[size_t(i)])));
        m_isk[size_t(i)] = box;
        iskGrid->addWidget(new QLabel(QStringLiteral("İsk %1").arg(i + 1), iskontolar), 0, i);
        iskGrid->addWidget(box, 1, i);
    }

    // What the boxes show now counts as unchanged.
    m_ilkMiktar = m_miktar->value();
    m_ilkFiyat = m_fiyat->value();
    // The starting values are read back from the boxes, not from kalem. For a stored discount of
    // 2.5 both the box and m_ilkIsk hold 3, so leaving the box alone writes 2.5 back, not 3.
    for (int i = 0; i < 6; ++i)
        m_ilkIsk[size_t(i)] = m_isk[size_t(i)]->value();

    // With no properties object the lock is off. A disabled price box also keeps fiyatDegisti
    // false in guncelle, so a locked dialog never writes a price.
    const bool kilitli = ctx.properties && ctx.properties->SiparisIskontoDegistiremesin;
    m_fiyat->setEnabled(!kilitli);
    iskontolar->setEnabled(!kilitli);

    auto* guncelleButon = new QPushButton(QStringLiteral("Güncelle"), this);
    guncelleButon->setObjectName(QStringLiteral("btnGuncelle"));
    guncelleButon->setDefault(true);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(guncelleButon, &QPushButton::clicked, this, &TfrmSiparisGuncelle::guncelle);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    butonlar->addWidget(guncelleButon);
    butonlar->addWidget(iptal);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bilgi);
    layout->addWidget(iskontolar);
    layout->addLayout(butonlar);
    m_miktar->setFocus();
    m_miktar->selectAll();
}

namespace {

// Gross price through the six rates, unrounded.
double zincirFiyati(double brut, const std::array<double, 6>& isk)
{
    // Each rate applies to the already discounted price. For example, 100 with rates 10 and 5
    // gives 100 × 0.90 × 0.95 = 85.5.
    for (double oran : isk)
        brut *= 1 - oran / 100;
    return brut;
}

}  // namespace

// This is an exact comparison. Any edit, even one that is later typed back to the shown value, is
// judged only by the final box value.
double TfrmSiparisGuncelle::deger(double kutu, double ilkKutu, double kayitli) const
{
    return kutu == ilkKutu ? kayitli : kutu;
}

void TfrmSiparisGuncelle::guncelle()
{
    const bool fiyatDegisti = m_fiyat->isEnabled() && m_fiyat->value() != m_ilkFiyat;
    std::array<double, 6> isk{};
    bool iskontoDegisti = false;
    for (int i = 0; i < 6; ++i) {
        const int v = m_isk[size_t(i)]->value();
        isk[size_t(i)] = deger(v, m_ilkIsk[size_t(i)], m_kalem.isk[size_t(i)]);
        // A discount counts as changed only when its box differs from the whole number the box
        // started with, not from the stored rate.
        iskontoDegisti = iskontoDegisti || v != m_ilkIsk[size_t(i)];
    }

    // The price and its audit columns are appended only when the price changed. An unchanged price
    // therefore leaves the line's earlier change code, user and time as they are.
    QStringList sql{QStringLiteral("update  tb_siparisdetay set miktar=:miktar, ISK1 =:ISK1,ISK2 =:ISK2,ISK3 =:ISK3,"
                                   "ISK4 =:ISK4,ISK5 =:ISK5,ISK6 =:ISK6")};
    if (fiyatDegisti) {
        sql << QStringLiteral(",BRUTFIYAT=:BRUTFIYAT,DEGISIKLIK_KODU=:DEGISIKLIK_KODU,DEGISTIREN_KODU=:DEGISTIREN_KODU,")
            << QStringLiteral("DEGISIM_TARIH=:DEGISIM_TARIH");
    }
    sql << QStringLiteral("where inckeyno =:inckeyno");

    // The line update and the net-price update commit or roll back together, so netfiyat never
    // disagrees with the stored price and rates.
    db::Transaction tx(*m_ctx.company, db::Transaction::Mode::JoinActive);
    try {
        db::Query q(*m_ctx.company, sql);
        // Quantity follows the same untouched-box rule as the discounts, so a stored 2.567 is not
        // written back as 2.57.
        q.bindFloat(QStringLiteral("miktar"), deger(m_miktar->value(), m_ilkMiktar, m_kalem.miktar));
        for (int i = 0; i < 6; ++i)
            q.bindFloat(QStringLiteral("ISK%1").arg(i + 1), isk[size_t(i)]);
        if (fiyatDegisti) {
            q.bindFloat(QStringLiteral("BRUTFIYAT"), m_fiyat->value());
            q.bindText(QStringLiteral("DEGISIKLIK_KODU"), QStringLiteral("TE1"));
            q.bindText(QStringLiteral("DEGISTIREN_KODU"), m_ctx.user->KullaniciKodu);
            q.bindDateTime(QStringLiteral("DEGISIM_TARIH"), QDateTime::currentDateTime());
        }
        q.bindInt(QStringLiteral("inckeyno"), m_kalem.inckeyno);
        q.exec();
        // The line's net unit price follows a new price or new discounts, so
        // that the lists, the totals and the grade do not show the old one.
        // A line whose net price is its own (a net-price campaign, a special
        // price, a pocket discount) keeps those terms: its net price moves by
        // the same factor as gross price x rates.
        if (fiyatDegisti || iskontoDegisti) {
            // A worked case: gross 100 at 10% gives eski 90. If netfiyat is 90, the new net is
            // ROUND(yeni, 2); a new price of 120 at 10% gives 108. If netfiyat is 80, the line's
            // own price, it becomes 80 × 108 / 90 = 96. When eski is 0 the CASE takes yeni, so
            // there is no division by zero.
            const double eski = zincirFiyati(m_kalem.brutFiyat, m_kalem.isk);
            // yeni uses the box price only when the price changed, and always uses the effective
            // rates, which are the stored rates for untouched boxes.
            const double yeni = zincirFiyati(fiyatDegisti ? m_fiyat->value() : m_kalem.brutFiyat, isk);
            db::Query(*m_ctx.company,
                      QStringLiteral("UPDATE tb_siparisdetay SET netfiyat=ROUND(CASE WHEN :ESKI > 0 AND "
                                     "ABS(netfiyat - ROUND(:ESKI, 2)) >= 0.005 THEN netfiyat * :YENI / :ESKI "
                                     "ELSE :YENI END, 2) WHERE inckeyno=:inckeyno"))
                .bindFloat(QStringLiteral("ESKI"), eski)
                .bindFloat(QStringLiteral("YENI"), yeni)
                .bindInt(QStringLiteral("inckeyno"), m_kalem.inckeyno)
                .exec();
        }
        tx.commit();
    } catch (const std::exception&) {
        // Rolling back undoes the quantity update too, so a half-written line is never left
        // behind.
        tx.rollback();
        m_ctx.dialogs.message(QStringLiteral("İşlem Tamamlanamadı.."), shell::MessageKind::Attention);
        return;
    }
    // The dialog is accepted only after a commit, so a caller seeing Accepted can rely on the line
    // being stored.
    accept();
}

}  // namespace orders
