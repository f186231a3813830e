/*
 * Builds and drives the closing dialog in two modes: Tur::Siparis filters by order number or
 * customer code, with the balance box, and Tur::Marka filters by brand. Only the chosen mode's
 * widgets are created, so the other mode's field pointers stay null, and the code checks the mode
 * or the pointer before using them. "Stokları Getir" loads one of four list queries from the
 * company database into m_liste. "Siparişleri Kapat" turns the selected rows into KapatilacakKalem
 * items, hands them to erp::siparisleriKapat with the branch and the balance flag, then clears the
 * filters and the list.
 */
#include "orders/kapama/TfrmSiparisKapatma.h"

#include "data/ProgramUser.h"
#include "orders/basket/SiparisHesap.h"
#include "orders/erp/ProgramNetsisi.h"
#include "orders/erp/SiparisKapatma.h"
#include "orders/kapama/KapamaAlanlari.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"
#include "shell/Rehber.h"
#include "shell/SearchText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orders {

TfrmSiparisKapatma::TfrmSiparisKapatma(shell::AppContext& ctx, Tur tur, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_tur(tur)
{
    // The mode also picks the grid's object name in kur.
    setObjectName(tur == Tur::Siparis ? QStringLiteral("frmSiparisKapatma") : QStringLiteral("frmMarkaSiparisKapatma"));
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1280, 680);
    // Only siparisleriKapat reads Kernel, so a test may set its own after construction.
    Kernel = erp::programNetsisi(ctx);
    kur();
    for (const QString& sube : erp::subeKodlari(*ctx.company, ctx.properties && ctx.properties->IsCokluSube))
        m_sube->addItem(sube);
    // Selects the first branch, or none when there is no branch. With none, the empty text gives 0
    // as the branch code.
    m_sube->setCurrentIndex(m_sube->count() > 0 ? 0 : -1);
}

TfrmSiparisKapatma::~TfrmSiparisKapatma() = default;

void TfrmSiparisKapatma::kur()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* ust = new QGridLayout;
    ust->setHorizontalSpacing(6);
    // sutun counts the columns of the single header row, and ekle puts a caption and its widget in
    // the next two.
    int sutun = 0;
    const auto ekle = [&](const QString& baslik, QWidget* w) {
        ust->addWidget(kapama::etiket(baslik, this), 0, sutun++);
        ust->addWidget(w, 0, sutun++);
    };
    if (m_tur == Tur::Siparis) {
        // Choosing an order drops the list and checks the order. Unlike in the merging window, no
        // customer is filled in.
        m_siparisNo = kapama::rehberliAlan(m_ctx, this, "edtSiparisNo", "btnSiparisRehber", shell::TRehberListType::rbMusteriSiparis, [this] {
            listeyiKapat();
            siparisNoKontrol();
        });
        m_cariKodu = kapama::rehberliAlan(m_ctx, this, "edtCariKodu", "btnCariRehber", shell::TRehberListType::rbCari, [this] {
            listeyiKapat();
            cariKoduKontrol();
        });
        ekle(QStringLiteral("Sipariş No"), m_siparisNo->parentWidget());
        ekle(QStringLiteral("Cari Kodu"), m_cariKodu->parentWidget());
        m_bakiye = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
        m_bakiye->setObjectName(QStringLiteral("chkBakiyeIslem"));
        // The box takes one column and has no caption.
        ust->addWidget(m_bakiye, 0, sutun++);
        // A list loaded without the box has no operations to close: ticking
        // it afterwards asks for the list again.
        connect(m_bakiye, &QCheckBox::toggled, this, [this] { listeyiKapat(); });
        connect(m_siparisNo, &QLineEdit::editingFinished, this, [this] {
            if (!m_siparisNo->text().isEmpty()) siparisNoKontrol();
        });
        connect(m_cariKodu, &QLineEdit::editingFinished, this, [this] {
            if (!m_cariKodu->text().isEmpty()) cariKoduKontrol();
        });
    } else {
        // Choosing a brand only drops the list. The brand is checked when the field is left.
        m_marka = kapama::rehberliAlan(m_ctx, this, "edtMarka", "btnMarkaRehber", shell::TRehberListType::rbMarka, [this] {
            listeyiKapat();
        });
        ekle(QStringLiteral("Marka"), m_marka->parentWidget());
        connect(m_marka, &QLineEdit::editingFinished, this, [this] {
            if (!m_marka->text().isEmpty()) markaKontrol();
        });
    }
    m_sube = new QComboBox(this);
    m_sube->setObjectName(QStringLiteral("cmbSubeKodu"));
    m_sube->setMinimumWidth(70);
    ekle(QStringLiteral("Şube Kodu"), m_sube);
    auto* getir = kapama::dugme(QStringLiteral("Stokları Getir"), "btnStoklariGetir", this);
    auto* kapat = kapama::dugme(QStringLiteral("Siparişleri Kapat"), "btnSiparisleriKapat", this);
    ust->addWidget(getir, 0, sutun++);
    ust->addWidget(kapat, 0, sutun++);
    // The column after the buttons takes the spare width.
    ust->setColumnStretch(sutun, 1);
    layout->addLayout(ust);

    // Depending on the mode, either m_marka or the order-mode pair is null, and null entries are
    // skipped.
    for (QLineEdit* alan : {m_siparisNo, m_cariKodu, m_marka}) {
        if (!alan) continue;
        connect(alan, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
        kapama::enterIleIlerle(alan);
    }

    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(m_tur == Tur::Siparis ? QStringLiteral("grdSiparisKapatma")
                                                : QStringLiteral("grdMarkaSiparisKapatma"));
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    kolonlariKur();
    layout->addWidget(m_grid, 1);

    connect(getir, &QPushButton::clicked, this, &TfrmSiparisKapatma::stoklariGetir);
    connect(kapat, &QPushButton::clicked, this, &TfrmSiparisKapatma::siparisleriKapat);
}

void TfrmSiparisKapatma::kolonlariKur()
{
    const bool siparis = m_tur == Tur::Siparis;
    std::vector<grid::GridColumn> k;
    k.push_back(kapama::tarihKolonu("STHAR_TARIH", QStringLiteral("Belge Tarihi")));
    grid::GridColumn belge = grid::textColumn("FISNO", QStringLiteral("Belge No"), 118);
    belge.footer = grid::FooterKind::Count;
    k.push_back(belge);
    k.push_back(grid::textColumn("SIPDURUM", QStringLiteral("Sipariş Türü"), 70));
    k.push_back(grid::textColumn("STRA_SIPKONT", QStringLiteral("KN"), 34));
    k.push_back(kapama::tarihKolonu("STHAR_TESTAR", QStringLiteral("Teslim Tarihi")));
    k.push_back(grid::textColumn("STOK_KODU", QStringLiteral("Stok Kodu"), 110));
    k.push_back(grid::textColumn("STOK_ADI", QStringLiteral("Stok Adı"), 220));
    // Grup Kodu here and Sat. Siparişi below appear only in the order mode.
    if (siparis) k.push_back(grid::textColumn("grup_kodu", QStringLiteral("Grup Kodu"), 80));
    k.push_back(grid::textColumn("STHAR_GCMIK", QStringLiteral("Miktar"), 56, kapama::kMiktar));
    k.push_back(grid::textColumn("TESLIMMIK", QStringLiteral("Teslim Miktar"), 76, kapama::kMiktar));
    k.push_back(grid::textColumn("KALANMIK", QStringLiteral("Kalan Miktar"), 76, kapama::kMiktar));
    if (siparis) k.push_back(grid::textColumn("F_YEDEK1", QStringLiteral("Sat. Siparişi"), 70, kapama::kMiktar));
    k.push_back(grid::textColumn("STHAR_BF", QStringLiteral("Brüt Fiyat"), 80, kapama::kPara));
    k.push_back(grid::textColumn("INCKEYNO", QStringLiteral("Sıra"), 56));
    // These columns are hidden. STHAR_ACIKLAMA carries the caption "Cari Kod".
    for (grid::GridColumn gizli : {grid::textColumn("STHAR_NF", QStringLiteral("Net Fiyat"), 80, kapama::kPara),
                                   grid::textColumn("DEPO_KODU", QStringLiteral("Depo Kodu"), 50),
                                   grid::textColumn("INC_KEY_NO", QStringLiteral("INC_KEY_NO"), 50),
                                   grid::textColumn("STHAR_ACIKLAMA", QStringLiteral("Cari Kod"), 80)}) {
        gizli.visible = false;
        k.push_back(gizli);
    }
    m_grid->setColumns(std::move(k));
}

// ---------------------------------------------------------------- fields

bool TfrmSiparisKapatma::siparisNoKontrol()
{
    // Only reports whether a matching order exists, matched with LIKE. Cari Kodu is not filled
    // from it.
    db::Query q(*m_ctx.company,
                QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"));
    q.bindText(QStringLiteral("BELGENO"), m_siparisNo->text());
    if (!q.open().isEmpty()) return true;
    m_siparisNo->setFocus();
    return false;
}

bool TfrmSiparisKapatma::cariKoduKontrol()
{
    // Only checks that the customer exists. The selected columns are not read.
    db::Query q(*m_ctx.company, QStringLiteral("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"));
    q.bindText(QStringLiteral("CARI_KOD"), m_cariKodu->text());
    if (!q.open().isEmpty()) return true;
    m_cariKodu->setFocus();
    return false;
}

bool TfrmSiparisKapatma::markaKontrol()
{
    // Brands kept in the 8-bit stand-in letters match the mapped text; a
    // database that keeps them in Turkish letters matches the text as typed.
    const QString yazilan = m_marka->text();
    // Runs at most two queries and stops at the first hit. When the mapped text equals the typed
    // text, the same query runs twice.
    for (const QString& metin : {shell::toSearchText(yazilan), yazilan}) {
        db::Query q(*m_ctx.company, QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA "));
        q.bindText(QStringLiteral("MARKA"), metin);
        if (!q.open().isEmpty()) return true;
    }
    m_marka->setFocus();
    return false;
}

// Unlike the merging window, there are no extra notes to forget here.
void TfrmSiparisKapatma::listeyiKapat()
{
    m_liste = db::RowSet();
    m_listeAcik = false;
    m_bakiyeIslemleri = false;
    m_model->setRowSet(m_liste);
}

void TfrmSiparisKapatma::cariIleAc(const QString& cariKodu, bool bakiyeIslemleri)
{
    // The brand window has no customer fields, so the call does nothing there.
    if (m_tur != Tur::Siparis) return;
    m_siparisNo->clear();
    m_cariKodu->setText(cariKodu);
    {
        // The blocker keeps toggled from running listeyiKapat while the box is set from code. The
        // list is loaded right after.
        const QSignalBlocker b(m_bakiye);
        m_bakiye->setChecked(bakiyeIslemleri);
    }
    stoklariGetir();
}

// ---------------------------------------------------------------- list

void TfrmSiparisKapatma::stoklariGetir()
{
    // Each query converts the branch text to a number, and empty text gives 0.
    const QString sube = m_sube->currentText();
    std::optional<db::Query> q;
    bool bakiye = false;
    // The order of precedence is brand mode, then a typed order number, then the customer code.
    // The balance box is read only for the customer list.
    if (m_tur == Tur::Marka) {
        if (m_marka->text().isEmpty()) {
            m_marka->setFocus();
            return;
        }
        // The brand query binds its branch as SUBEKODU, and the other three bind it as SUBE_KODU.
        q.emplace(*m_ctx.company, erp::kapatmaListesiSql(erp::AcikKalemFiltresi::Marka));
        q->bindText(QStringLiteral("MKOD"), m_marka->text()).bindInt(QStringLiteral("SUBEKODU"), sube.toInt());
    } else if (!m_siparisNo->text().isEmpty()) {
        q.emplace(*m_ctx.company, erp::kapatmaListesiSql(erp::AcikKalemFiltresi::Belge));
        q->bindInt(QStringLiteral("SUBE_KODU"), sube.toInt()).bindText(QStringLiteral("FISNO"), m_siparisNo->text());
    } else if (!m_cariKodu->text().isEmpty()) {
        bakiye = m_bakiye->isChecked();
        q.emplace(*m_ctx.company, erp::kapatmaListesiSql(bakiye ? erp::AcikKalemFiltresi::CariBakiyeIslem
                                                                : erp::AcikKalemFiltresi::Cari));
        q->bindInt(QStringLiteral("SUBE_KODU"), sube.toInt())
            .bindText(QStringLiteral("CKOD1"), m_cariKodu->text())
            .bindText(QStringLiteral("CKOD2"), m_cariKodu->text());
    } else {
        // With no filter, the focus moves to Cari Kodu and the list is left as it was.
        m_cariKodu->setFocus();
        return;
    }
    // Every path that reaches here has emplaced a query, so q is set.
    m_liste = q->open();
    m_listeAcik = true;
    // Recorded so that siparisleriKapat closes the balance operations only for a list loaded with
    // the box ticked.
    m_bakiyeIslemleri = bakiye;
    m_model->setRowSet(m_liste);
}

QVector<int> TfrmSiparisKapatma::seciliSatirlar() const
{
    return kapama::seciliSatirlar(*m_grid, m_liste.rowCount());
}

// ---------------------------------------------------------------- closing

void TfrmSiparisKapatma::siparisleriKapat()
{
    QLineEdit* ilkAlan = m_tur == Tur::Siparis ? m_siparisNo : m_marka;
    // An open but empty list just refocuses the first field, with no message. A closed list falls
    // through to the selection message.
    if (m_listeAcik && m_liste.isEmpty()) {
        ilkAlan->setFocus();
        return;
    }
    // A closed list counts as no selection.
    const QVector<int> secili = m_listeAcik ? seciliSatirlar() : QVector<int>();
    if (secili.isEmpty()) {
        m_ctx.dialogs.message(m_tur == Tur::Siparis ? QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...")
                                                    : QStringLiteral("Kapatılacak satırları seçmelisiniz..."),
                              shell::MessageKind::Attention);
        return;
    }
    // The confirmation comes before any item is read from the list. Declining leaves the list and
    // the selection as they are.
    if (!m_ctx.dialogs.confirm(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz")))
        return;
    QVector<erp::KapatilacakKalem> kalemler;
    for (int satir : secili) kalemler.append(erp::KapatilacakKalem::oku(m_liste, satir));
    erp::KapatmaOrtami ortam{*m_ctx.company, m_ctx.dialogs, *m_ctx.properties, *m_ctx.user, Kernel, {}};
    try {
        // A branch text that is not a number is sent as 0.
        erp::siparisleriKapat(ortam, m_sube->currentText().toInt(), kalemler, m_bakiyeIslemleri);
    } catch (const erp::IslemIptal&) {
        return;  // the automation could not be made; the user was told
    }
    // Any exception other than IslemIptal leaves the method before the success message and the
    // reset.
    m_ctx.dialogs.message(QStringLiteral("Siparişler Kapatıldı"), shell::MessageKind::Positive);
    if (m_tur == Tur::Siparis) {
        m_siparisNo->clear();
        m_cariKodu->clear();
        // The blocker stops toggled from running listeyiKapat here, so it runs only once, below.
        const QSignalBlocker b(m_bakiye);
        m_bakiye->setChecked(false);
    } else {
        m_marka->clear();
    }
    listeyiKapat();
}

}  // namespace orders
