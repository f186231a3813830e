/*
 * Edits the user's column profile: a caption, two price multipliers and one tick per kl_ flag
 * column. The profile is loaded from and saved to the customer's tb_carisabit row, or the
 * tb_plasiyer row for a salesman. satirlariKur builds the rows from kSatirlar with starting
 * values, yukle overwrites them from the stored row, and the table's itemChanged handler keeps
 * each row's deger in step with its box. btnKaydetClick binds every row's deger into the UPDATE
 * built by kaydetKomutu, so a withheld row is written back with the value it had. FormShow runs
 * its work only once per dialog.
 */
#include "catalogue/TfrmKolonAyar.h"

#include "catalogue/AramaSayfasi.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace catalogue {

namespace {

// The check rows top to bottom; the seven discount rows take their captions
// from the settings.
struct SatirTanimi {
    const char* bayrak;
    const char* baslik;  // UTF-8; nullptr for the discount rows
};

// The order here is the order of the list. The nullptr captions are filled in order from IskKolon1
// to IskKolon7, so at most seven rows may have a null caption.
const SatirTanimi kSatirlar[] = {
    {"kl_resim", "Resim"},
    {"kl_stok_kodu", "Stok Kodu"},
    {"kl_stok_adi", "Ürün Adı"},
    {"kl_marka", "Marka"},
    {"kl_arac", "Araç"},
    {"kl_ureticikodu", "Üretici Kodu"},
    {"kl_muadil", "Muadil"},
    {"kl_stoknot", "Stok Not"},
    {"kl_tamamlayici", "Tamamlayıcı "},
    {"kl_birim", "Birim"},
    {"kl_min_siparisadet", "Min Sip. Adet"},
    {"KL_KOLIADEDI", "Koli Adet"},
    {"kl_stok_durumu", "Stok Durumu"},
    {"kl_bakiye", "Bakiye"},
    {"kl_kampanya", "Kampanya"},
    {"kl_liste_fiyati", "Liste Fiyatı"},
    {"kl_kampanya_fiyati", "Kampanya Fiyatı"},
    {"kl_dovizfiat", "Döviz Fiyatı"},
    {"kl_doviztipi", "Döviz Tipi"},
    {"kl_isk1", nullptr},
    {"kl_isk2", nullptr},
    {"kl_isk3", nullptr},
    {"kl_isk4", nullptr},
    {"kl_isk5", nullptr},
    {"kl_isk6", nullptr},
    {"kl_isk7", nullptr},
    {"kl_net_maliyet", "Net Maliyet"},
    {"kl_kdv_dahil_net_maliyet", "KDV Dahil Net Maliyet"},
    {"kl_sizin_fiyatiniz", "Sizin Fiyatınız"},
    {"kl_isk_fiat", "İsk. Fiyat"},
    {"kl_rafkodu", "Raf Kodu"},
};

const char* const kIskFiat = "kl_isk_fiat";

// The value a row starts with: withheld, except "İsk. Fiyat", which starts empty.
QVariant baslangicDegeri(const char* bayrak)
{
    // 2 is the withheld value. Before yukle runs, every row therefore holds 2, except kl_isk_fiat,
    // whose empty string bayrakDegeri reads as -1.
    return qstrcmp(bayrak, kIskFiat) == 0 ? QVariant(QString()) : QVariant(2);
}

// A stored flag as a number; -1 when it is empty or not a number.
int bayrakDegeri(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return -1;
    bool ok = false;
    // The value is read through its text, so " 2 " gives 2, while "x" or "1.5" gives -1.
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : -1;
}

QDoubleSpinBox* sayiKutusu(const char* ad, QWidget* parent)
{
    auto* k = new QDoubleSpinBox(parent);
    k->setObjectName(QLatin1String(ad));
    k->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    k->setDecimals(2);
    // Negative multipliers are allowed. Under the Turkish locale, thousands are grouped with dots
    // and the two decimals follow a comma.
    k->setRange(-999999999.99, 999999999.99);
    k->setGroupSeparatorShown(true);
    k->setButtonSymbols(QAbstractSpinBox::NoButtons);
    k->setAlignment(Qt::AlignRight);
    return k;
}

}  // namespace

TfrmKolonAyar::TfrmKolonAyar(shell::AppContext& context, QWidget* parent)
    : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    setModal(true);
    resize(491, 492);

    auto* grup = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    grup->setObjectName(QStringLiteral("grpSizinFiyatiniz"));
    auto* form = new QFormLayout(grup);
    m_baslik = new QLineEdit(grup);
    m_baslik->setObjectName(QStringLiteral("edtBaslik"));
    m_baslik->setFixedWidth(300);
    form->addRow(QStringLiteral("Başlık Adı"), m_baslik);
    m_carpan = sayiKutusu("edtCarpan", grup);
    form->addRow(QStringLiteral("Çarpan"), m_carpan);
    m_iskCarpan = sayiKutusu("edtIskCarpan", grup);
    form->addRow(QStringLiteral("İsk. Çarpan"), m_iskCarpan);

    m_liste = new QTableWidget(this);
    m_liste->setObjectName(QStringLiteral("grdKolonlar"));
    m_liste->setColumnCount(1);
    m_liste->horizontalHeader()->hide();
    m_liste->horizontalHeader()->setStretchLastSection(true);
    m_liste->verticalHeader()->setFixedWidth(123);
    m_liste->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_liste->verticalHeader()->setDefaultSectionSize(20);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Builds the rows here so the table has its items before the itemChanged connection is made.
    // FormShow builds them again with the current discount captions.
    satirlariKur();
    // A tick changes only that row's deger. An out-of-range row or a withheld row keeps the value
    // it was loaded with.
    connect(m_liste, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int r = item->row();
        if (r < 0 || r >= int(m_satirlar.size()) || m_satirlar[size_t(r)].gizli)
            return;
        m_satirlar[size_t(r)].deger = item->checkState() == Qt::Checked ? 1 : 0;
    });

    auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydet->setObjectName(QStringLiteral("btnKaydet"));
    connect(kaydet, &QPushButton::clicked, this, &TfrmKolonAyar::btnKaydetClick);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(kaydet);
    dugmeler->addWidget(iptal);

    auto* l = new QVBoxLayout(this);
    l->addWidget(grup);
    l->addWidget(m_liste, 1);
    l->addLayout(dugmeler);
}

TfrmKolonAyar::~TfrmKolonAyar() = default;

QStringList TfrmKolonAyar::kaydetKolonlari(bool plasiyer)
{
    // The 34 names are the three header fields plus each of the 31 flags in kSatirlar.
    // btnKaydetClick binds one parameter per kSatirlar row under its flag name, so both lists need
    // the same flags.
    QStringList k{QStringLiteral("kl_baslik"), QStringLiteral("kl_carpan"), QStringLiteral("kl_iskcarpan"),
                  QStringLiteral("kl_resim"), QStringLiteral("kl_stok_kodu"), QStringLiteral("kl_stok_adi")};
    if (plasiyer)
        k << QStringLiteral("kl_arac") << QStringLiteral("kl_marka");
    else
        k << QStringLiteral("kl_marka") << QStringLiteral("kl_arac");
    k << QStringLiteral("kl_birim") << QStringLiteral("kl_min_siparisadet") << QStringLiteral("kl_stok_durumu")
      << QStringLiteral("kl_bakiye") << QStringLiteral("kl_liste_fiyati") << QStringLiteral("kl_kampanya_fiyati");
    for (int i = 1; i <= 7; ++i)
        k << QStringLiteral("kl_isk%1").arg(i);
    k << QStringLiteral("kl_ureticikodu") << QStringLiteral("kl_net_maliyet")
      << QStringLiteral("kl_kdv_dahil_net_maliyet") << QStringLiteral("kl_sizin_fiyatiniz")
      << QStringLiteral("kl_isk_fiat") << QStringLiteral("kl_muadil") << QStringLiteral("kl_tamamlayici")
      << QStringLiteral("kl_rafkodu") << QStringLiteral("kl_kampanya") << QStringLiteral("kl_dovizfiat")
      << QStringLiteral("kl_doviztipi") << QStringLiteral("kl_stoknot") << QStringLiteral("KL_KOLIADEDI");
    return k;
}

QStringList TfrmKolonAyar::kaydetKomutu(bool plasiyer)
{
    QStringList satirlar{plasiyer ? QStringLiteral("UPDATE tb_plasiyer") : QStringLiteral("UPDATE tb_carisabit"),
                         QStringLiteral("  SET")};
    const QStringList kolonlar = kaydetKolonlari(plasiyer);
    for (int i = 0; i < kolonlar.size(); ++i)
        satirlar << QStringLiteral("  %1%2=:%2").arg(i ? QStringLiteral(",") : QString(), kolonlar[i]);
    satirlar << (plasiyer ? QStringLiteral(" WHERE plasiyer_giris_kodu=:kod") : QStringLiteral(" WHERE cari_kod=:kod"));
    return satirlar;
}

void TfrmKolonAyar::satirlariKur()
{
    const shell::TProperties* p = m_ctx.properties.get();
    // When no properties are loaded, the seven discount rows get empty captions.
    const QString iskBasliklari[7] = {
        p ? p->IskKolon1 : QString(), p ? p->IskKolon2 : QString(), p ? p->IskKolon3 : QString(),
        p ? p->IskKolon4 : QString(), p ? p->IskKolon5 : QString(), p ? p->IskKolon6 : QString(),
        p ? p->IskKolon7 : QString(),
    };
    m_satirlar.clear();
    int isk = 0;
    for (const SatirTanimi& t : kSatirlar) {
        Satir s;
        s.bayrak = t.bayrak;
        // isk advances only on a null caption, so the first discount row takes IskKolon1 and the
        // seventh takes IskKolon7.
        s.baslik = t.baslik ? QString::fromUtf8(t.baslik) : iskBasliklari[isk++];
        s.deger = baslangicDegeri(t.bayrak);
        m_satirlar.push_back(s);
    }

    // Signals are blocked so that creating items and setting their check states does not reach the
    // itemChanged handler and overwrite the starting values.
    const QSignalBlocker sessiz(m_liste);
    m_liste->setRowCount(int(m_satirlar.size()));
    QStringList basliklar;
    for (int r = 0; r < int(m_satirlar.size()); ++r) {
        basliklar << m_satirlar[size_t(r)].baslik;
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        m_liste->setItem(r, 0, item);
        kutuyuGuncelle(r);
    }
    m_liste->setVerticalHeaderLabels(basliklar);
}

void TfrmKolonAyar::kutuyuGuncelle(int satir)
{
    const QSignalBlocker sessiz(m_liste);
    const Satir& s = m_satirlar[size_t(satir)];
    // Only a value of exactly 1 ticks the box; 0, 2 and -1 all show unticked.
    m_liste->item(satir, 0)->setCheckState(bayrakDegeri(s.deger) == 1 ? Qt::Checked : Qt::Unchecked);
    m_liste->setRowHidden(satir, s.gizli);
}

int TfrmKolonAyar::satirOf(const QString& bayrak) const
{
    for (int r = 0; r < int(m_satirlar.size()); ++r)
        if (bayrak.compare(QLatin1String(m_satirlar[size_t(r)].bayrak), Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

void TfrmKolonAyar::FormShow()
{
    // kolonAyarlariniAc calls FormShow and showEvent calls it again, so this flag keeps the rows
    // from being rebuilt and reloaded a second time.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    satirlariKur();
    yukle();
}

void TfrmKolonAyar::yukle()
{
    // user and company are dereferenced without a check; kolonAyarlariniAc builds the dialog only
    // when both are set.
    const data::TProgramUser& user = *m_ctx.user;
    const bool plasiyer = user.isSalesman();
    db::Query q(*m_ctx.company, plasiyer ? QStringLiteral("select * from tb_plasiyer where plasiyer_giris_kodu=:kodu")
                                         : QStringLiteral("select * from tb_carisabit where cari_kod=:kodu"));
    q.bindText(QStringLiteral("kodu"), plasiyer ? user.KullaniciKodu : user.CariKodu);
    const db::RowSet rows = q.open();
    // With no profile row, the edits and every list row stay as satirlariKur left them.
    m_kayitVar = !rows.isEmpty();
    if (!m_kayitVar)
        return;

    m_baslik->setText(rows.text(0, QStringLiteral("kl_baslik")));
    m_carpan->setValue(rows.toDouble(0, QStringLiteral("kl_carpan")));
    m_iskCarpan->setValue(rows.toDouble(0, QStringLiteral("kl_iskcarpan")));
    for (int r = 0; r < int(m_satirlar.size()); ++r) {
        Satir& s = m_satirlar[size_t(r)];
        const QString bayrak = QLatin1String(s.bayrak);
        // A flag column missing from the result is treated like an empty value, so the row loads
        // as off.
        const QVariant kayitli = rows.hasColumn(bayrak) ? rows.value(0, bayrak) : QVariant();
        switch (bayrakDegeri(kayitli)) {
        case 1: s.deger = 1; break;
        case 2:
            // Withheld: not offered, and written back as it came.
            s.gizli = true;
            s.deger = 2;
            break;
        default:
            // Off, and whatever else the row holds (empty, NULL) that the
            // grid reads as off: the box is unticked and saves as 0.
            s.deger = 0;
            break;
        }
        // gizli is set only here, and it stays set until satirlariKur rebuilds the rows.
        kutuyuGuncelle(r);
    }
}

void TfrmKolonAyar::btnKaydetClick()
{
    const data::TProgramUser& user = *m_ctx.user;
    const bool plasiyer = user.isSalesman();
    db::Query q(*m_ctx.company, kaydetKomutu(plasiyer));
    q.bindText(QStringLiteral("kl_baslik"), m_baslik->text());
    q.bindFloat(QStringLiteral("kl_carpan"), m_carpan->value());
    q.bindFloat(QStringLiteral("kl_iskcarpan"), m_iskCarpan->value());
    for (const Satir& s : m_satirlar) {
        const QString ad = QLatin1String(s.bayrak);
        // After a load every row holds 0, 1 or 2 and binds as an integer. Without a load,
        // kl_isk_fiat still holds its empty string, which is bound as text.
        const int n = bayrakDegeri(s.deger);
        if (n >= 0)
            q.bindInt(ad, n);
        else
            q.bindText(ad, s.deger.toString());
    }
    q.bindText(QStringLiteral("kod"), plasiyer ? user.KullaniciKodu : user.CariKodu);
    q.exec();
    // Closing as Accepted is what makes kolonAyarlariniAc apply the profile to the search page
    // again.
    accept();
}

void TfrmKolonAyar::showEvent(QShowEvent* event)
{
    // A dialog shown without an earlier FormShow call still gets its rows and profile before the
    // base handling runs.
    FormShow();
    QDialog::showEvent(event);
}

void kolonAyarlariniAc(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.company || !ctx.user)
        return;
    // The pointer is taken before exec, so a search page destroyed while the dialog is modal is
    // caught by the QPointer instead of being used.
    QPointer<AramaSayfasi> arama = AramaSayfasi::bul(window);
    TfrmKolonAyar dialog(ctx, &window.hostWindow());
    dialog.FormShow();
    // Only a save applies the profile again; İptal or closing the window leaves the search page as
    // it was.
    if (ctx.dialogs.exec(dialog) == QDialog::Accepted && arama)
        arama->KolonProfiliUygula();
}

void kolonAyarlariniBagla(shell::PageHost& window)
{
    shell::PageHost* w = &window;
    // Nothing is bound when the host has no search page.
    if (AramaSayfasi* arama = AramaSayfasi::bul(window))
        arama->AlanAyarlari = [w] { kolonAyarlariniAc(*w); };
}

}  // namespace catalogue
