/*
 * Builds and drives the merging dialog. The constructor lays out the header fields and the grid,
 * then fills the branch codes and defaults from the program properties. "Stokları Getir" runs one
 * of three list queries into m_liste, which is shown through the RowSetModel, and reads the first
 * line's extra notes. "İrsaliye Oluştur" gathers the fields, the list state and the selected rows
 * into an IrsaliyeIstegi for erp::irsaliyeOlustur. Editing Sipariş No or Cari Kodu, choosing from
 * their look-ups, or toggling the balance box drops the loaded list through listeyiKapat, so a
 * list loaded for earlier values is not kept.
 */
#include "orders/kapama/TfrmSiparisBirlestirme.h"

#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "orders/erp/IrsaliyeOlusturma.h"
#include "orders/erp/KontrolFisi.h"
#include "orders/erp/ProgramNetsisi.h"
#include "orders/erp/SiparisAktarim.h"
#include "orders/erp/SiparisKapatma.h"
#include "orders/kapama/KapamaAlanlari.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"
#include "shell/Rehber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace orders {

TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(shell::AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmSiparisBirlestirme"));
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1380, 720);
    // Kernel and ErpBaglantisi get the program's defaults here. A test may replace them after
    // construction, because only the button handlers read them.
    Kernel = erp::programNetsisi(ctx);
    // The lambda captures the context by reference, so the context must outlive the dialog, as
    // m_ctx already requires. It returns null when there is no data module or NetsisBaglan fails,
    // and every caller treats null as "stop".
    ErpBaglantisi = [&ctx]() -> db::Connection* {
        if (!ctx.dataModule || !ctx.dataModule->NetsisBaglan()) return nullptr;
        return ctx.dataModule->dbNetsis.get();
    };
    kur();
    const shell::TProperties* p = ctx.properties.get();
    // With no properties, the branch list is read as single-branch, because p && p->IsCokluSube is
    // false.
    for (const QString& sube : erp::subeKodlari(*ctx.company, p && p->IsCokluSube)) m_sube->addItem(sube);
    // Selects the first branch, or none when the list is empty. With none, currentText is empty
    // and toInt gives 0 as the branch code in every query.
    m_sube->setCurrentIndex(m_sube->count() > 0 ? 0 : -1);
    m_tarih->setDate(QDate::currentDate());
    m_basim->setChecked(p && p->IsPrintCheck);
    m_seri->setText(p ? p->SeriNo : QString());
    // Sets the total label to its empty-selection text before any list exists.
    secimDegisti();
}

TfrmSiparisBirlestirme::~TfrmSiparisBirlestirme() = default;

void TfrmSiparisBirlestirme::kur()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* ust = new QGridLayout;
    ust->setHorizontalSpacing(6);

    // Choosing an order from the look-up drops the current list, then checks the order, which
    // fills Cari Kodu from the order's customer.
    m_siparisNo = kapama::rehberliAlan(m_ctx, this, "edtSiparisNo", "btnSiparisRehber", shell::TRehberListType::rbMusteriSiparis, [this] {
        listeyiKapat();
        siparisNoKontrol();
    });
    m_cariKodu = kapama::rehberliAlan(m_ctx, this, "edtCariKodu", "btnCariRehber", shell::TRehberListType::rbCari, [this] {
        listeyiKapat();
        cariKoduKontrol();
    });
    m_sube = new QComboBox(this);
    m_sube->setObjectName(QStringLiteral("cmbSubeKodu"));
    m_sube->setMinimumWidth(70);
    m_bakiye = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    m_bakiye->setObjectName(QStringLiteral("chkBakiyeIslem"));
    m_irsaliyeNo = new QLineEdit(this);
    m_irsaliyeNo->setObjectName(QStringLiteral("edtIrsaliyeNo"));
    m_irsaliyeNo->setMaxLength(15);
    m_tarih = new QDateEdit(this);
    m_tarih->setObjectName(QStringLiteral("edtTarih"));
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_tarih->setCalendarPopup(true);
    m_basim = new QCheckBox(QStringLiteral("Basım"), this);
    m_basim->setObjectName(QStringLiteral("chkBasim"));
    m_seri = new QLineEdit(this);
    m_seri->setObjectName(QStringLiteral("edtSeri"));
    m_seri->setMaxLength(1);
    m_seri->setFixedWidth(36);
    auto* getir = kapama::dugme(QStringLiteral("Stokları Getir"), "btnStoklariGetir", this);
    auto* olustur = kapama::dugme(QStringLiteral("İrsaliye Oluştur"), "btnIrsaliyeOlustur", this);

    ust->addWidget(kapama::etiket(QStringLiteral("Sipariş No"), this), 0, 0);
    // The container, not the bare field, goes into the grid, so the look-up button is placed with
    // its field.
    ust->addWidget(m_siparisNo->parentWidget(), 0, 1);
    ust->addWidget(kapama::etiket(QStringLiteral("Cari Kodu"), this), 0, 2);
    ust->addWidget(m_cariKodu->parentWidget(), 0, 3);
    ust->addWidget(kapama::etiket(QStringLiteral("Şube Kodu"), this), 0, 4);
    ust->addWidget(m_sube, 0, 5);
    ust->addWidget(m_bakiye, 0, 6, 1, 3);
    ust->addWidget(getir, 0, 9);
    ust->addWidget(kapama::etiket(QStringLiteral("İrsaliye No"), this), 1, 0);
    ust->addWidget(m_irsaliyeNo, 1, 1);
    ust->addWidget(kapama::etiket(QStringLiteral("Tarih"), this), 1, 2);
    ust->addWidget(m_tarih, 1, 3);
    ust->addWidget(kapama::etiket(QStringLiteral("Seri"), this), 1, 4);
    ust->addWidget(m_seri, 1, 5);
    ust->addWidget(m_basim, 1, 6);
    ust->addWidget(olustur, 1, 9);
    // Column 8 takes the spare width, which keeps the two buttons in column 9 against the right
    // edge.
    ust->setColumnStretch(8, 1);
    layout->addLayout(ust);

    for (QLineEdit* alan : {m_siparisNo, m_cariKodu}) {
        // textEdited fires only on user input, not on setText, so Cari Kodu being filled from an
        // order by siparisNoKontrol does not drop the list.
        connect(alan, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
        kapama::enterIleIlerle(alan);
    }
    kapama::enterIleIlerle(m_irsaliyeNo);
    kapama::enterIleIlerle(m_seri);
    // Empty fields are skipped, so a failed check never pulls a blank field back into focus while
    // the user tabs through.
    connect(m_siparisNo, &QLineEdit::editingFinished, this, [this] {
        if (!m_siparisNo->text().isEmpty()) siparisNoKontrol();
    });
    connect(m_cariKodu, &QLineEdit::editingFinished, this, [this] {
        if (!m_cariKodu->text().isEmpty()) cariKoduKontrol();
    });
    // A list loaded without the box has no operations to close: ticking it
    // afterwards asks for the list again.
    connect(m_bakiye, &QCheckBox::toggled, this, [this] { listeyiKapat(); });

    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSiparisBirlestirme"));
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    kolonlariKur();
    layout->addWidget(m_grid, 1);
    // A reset of the rows may clear the selection without a selectionChanged signal, so the total
    // is also refreshed on modelReset.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmSiparisBirlestirme::secimDegisti);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TfrmSiparisBirlestirme::secimDegisti);

    m_tutar = new QLabel(this);
    m_tutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    QFont kalin = m_tutar->font();
    kalin.setBold(true);
    m_tutar->setFont(kalin);
    layout->addWidget(m_tutar);

    connect(getir, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::stoklariGetir);
    connect(olustur, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::irsaliyeOlustur);
}

void TfrmSiparisBirlestirme::kolonlariKur()
{
    using grid::textColumn;
    const QString& m = kapama::kMiktar;
    const QString& p = kapama::kPara;
    std::vector<grid::GridColumn> k;
    k.push_back(kapama::tarihKolonu("STHAR_TARIH", QStringLiteral("Belge Tarihi")));
    grid::GridColumn belge = textColumn("FISNO", QStringLiteral("Belge No"), 118);
    // The footer under Belge No shows the row count.
    belge.footer = grid::FooterKind::Count;
    k.push_back(belge);
    k.push_back(textColumn("STRA_SIPKONT", QStringLiteral("KN"), 34));
    k.push_back(kapama::tarihKolonu("STHAR_TESTAR", QStringLiteral("Teslim Tarihi")));
    k.push_back(textColumn("STOK_KODU", QStringLiteral("Stok Kodu"), 110));
    k.push_back(textColumn("STOK_ADI", QStringLiteral("Stok Adı"), 200));
    k.push_back(textColumn("STHAR_GCMIK", QStringLiteral("Miktar"), 52, m));
    k.push_back(textColumn("TESLIMMIK", QStringLiteral("Teslim Miktar"), 72, m));
    k.push_back(textColumn("KALANMIK", QStringLiteral("Kalan Miktar"), 72, m));
    k.push_back(textColumn("BAKIYE", QStringLiteral("Stok Bakiye"), 66, m));
    k.push_back(textColumn("KESILECEKMIK", QStringLiteral("Kesilecek Miktar"), 86, m));
    grid::GridColumn brut = textColumn("STHAR_BF", QStringLiteral("Brüt Fiyat"), 76, p);
    // Brüt Fiyat gets its own text function, which formats the numeric value of STHAR_BF with the
    // money format.
    brut.text = [p](const grid::GridRow& row) { return grid::formatNumber(row.number(QStringLiteral("STHAR_BF")), p); };
    k.push_back(brut);
    k.push_back(textColumn("INCKEYNO", QStringLiteral("Sıra"), 50));
    k.push_back(textColumn("STHAR_CARIKOD", QStringLiteral("Tes.Cari Kodu"), 76));
    k.push_back(textColumn("KOSULKODU", QStringLiteral("Koşul Kodu"), 66));
    k.push_back(textColumn("ACIKLAMA", QStringLiteral("Açıklama"), 70));
    // The rates as the ERP keeps them, in percent (see the ERP schema).
    static const char* const oranlar[6] = {"STHAR_SATISK",  "STHAR_SATISK2", "STRA_SATISK3",
                                           "STRA_SATISK4", "STRA_SATISK5",  "STRA_SATISK6"};
    // Adds İsk 1 to İsk 6 in the order of oranlar. Their format has no thousands separator, unlike
    // kMiktar.
    for (int i = 0; i < 6; ++i)
        k.push_back(textColumn(oranlar[i], QStringLiteral("İsk %1").arg(i + 1), 42, QStringLiteral("0.##")));
    // These columns are hidden. Their values stay in the row set, where secilenTutarMetni reads
    // NETTUTAR.
    for (grid::GridColumn gizli : {textColumn("STHAR_NF", QStringLiteral("Net Fiyat"), 76, p),
                                   textColumn("DEPO_KODU", QStringLiteral("Depo Kodu"), 50),
                                   textColumn("INC_KEY_NO", QStringLiteral("INC_KEY_NO"), 50),
                                   textColumn("NETTUTAR", QStringLiteral("NETTUTAR"), 80, p)}) {
        gizli.visible = false;
        k.push_back(gizli);
    }
    k.push_back(textColumn("EKALAN1", QStringLiteral("Ek Alan1"), 90));
    k.push_back(kapama::tarihKolonu("VADE_TARIHI", QStringLiteral("Vade Tarih")));
    k.push_back(textColumn("STHAR_ODEGUN", QStringLiteral("Vade Gün"), 50));
    m_grid->setColumns(std::move(k));
}

// ---------------------------------------------------------------- fields

bool TfrmSiparisBirlestirme::siparisNoKontrol()
{
    // The number is matched with LIKE, so wildcards in the typed text can match several orders.
    // Only the first row's customer is used.
    db::Query q(*m_ctx.company,
                QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"));
    q.bindText(QStringLiteral("BELGENO"), m_siparisNo->text());
    const db::RowSet r = q.open();
    // When no order is found, the focus goes back to Sipariş No and Cari Kodu keeps its text.
    if (r.isEmpty()) {
        m_siparisNo->setFocus();
        return false;
    }
    // A found order sets Cari Kodu and checks that customer too, so m_isKosul and m_plasiyerKodu
    // follow the order's customer.
    m_cariKodu->setText(r.text(0, QStringLiteral("CARI_KODU")));
    m_cariKodu->setFocus();
    cariKoduKontrol();
    return true;
}

bool TfrmSiparisBirlestirme::cariKoduKontrol()
{
    // ISKOSUL is 1 when the customer has a non-empty condition code and 0 otherwise. Both it and
    // PLASIYER_KODU are cached for the note request.
    db::Query q(*m_ctx.company,
                QStringLiteral("SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS "
                               "BIT) AS ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"));
    q.bindText(QStringLiteral("CARI_KOD"), m_cariKodu->text());
    const db::RowSet r = q.open();
    // An unknown customer clears both cached values, so a note is not built with the previous
    // customer's values.
    if (r.isEmpty()) {
        m_isKosul = false;
        m_plasiyerKodu.clear();
        m_cariKodu->setFocus();
        return false;
    }
    m_isKosul = r.toBool(0, QStringLiteral("ISKOSUL"));
    m_plasiyerKodu = r.text(0, QStringLiteral("PLASIYER_KODU"));
    return true;
}

void TfrmSiparisBirlestirme::listeyiKapat()
{
    // Also forgets the extra notes and the balance flag, so a later note request sees a closed
    // list with no rows.
    m_liste = db::RowSet();
    m_listeAcik = false;
    m_bakiyeIslemleri = false;
    m_ekAciklamalar.reset();
    m_model->setRowSet(m_liste);
}

void TfrmSiparisBirlestirme::cariIleAc(const QString& cariKodu, bool bakiyeIslemleri)
{
    m_siparisNo->clear();
    m_cariKodu->setText(cariKodu);
    // The customer is checked before loading, so the condition and PLASIYER_KODU values are set
    // even if the user goes straight to İrsaliye Oluştur.
    cariKoduKontrol();
    {
        // The blocker keeps toggled from running listeyiKapat while the box is set from code. The
        // list is loaded right after anyway.
        const QSignalBlocker b(m_bakiye);
        m_bakiye->setChecked(bakiyeIslemleri);
    }
    stoklariGetir();
}

// ---------------------------------------------------------------- list

void TfrmSiparisBirlestirme::stoklariGetir()
{
    // An empty or non-numeric branch text gives 0.
    const int sube = m_sube->currentText().toInt();
    // A typed order number takes precedence over the customer code, and the balance box counts
    // only for the customer list.
    const bool belge = !m_siparisNo->text().isEmpty();
    if (!belge && m_cariKodu->text().isEmpty()) {
        m_cariKodu->setFocus();
        return;
    }
    const bool bakiye = !belge && m_bakiye->isChecked();
    // The document and customer lists read the ERP database itself; the
    // balance list joins the operations of the company database.
    db::Connection* baglanti = m_ctx.company.get();
    if (!bakiye) {
        baglanti = ErpBaglantisi ? ErpBaglantisi() : nullptr;
        // When the ERP connection cannot be opened, the current list is left as it was.
        if (!baglanti) return;
    }
    // Example: with Sipariş No empty, Cari Kodu filled and the box ticked, the query is
    // CariBakiyeIslem on the company connection. With Sipariş No filled, it is Belge on the ERP
    // connection whatever the box says.
    db::Query q(*baglanti, erp::birlestirmeListesiSql(belge ? erp::AcikKalemFiltresi::Belge
                                                   : bakiye ? erp::AcikKalemFiltresi::CariBakiyeIslem
                                                            : erp::AcikKalemFiltresi::Cari));
    q.bindInt(QStringLiteral("SUBE_KODU"), sube);
    if (belge) {
        q.bindText(QStringLiteral("FISNO"), m_siparisNo->text());
    } else {
        // The customer code is bound twice with the same text, under CKOD1 and CKOD2.
        q.bindText(QStringLiteral("CKOD1"), m_cariKodu->text()).bindText(QStringLiteral("CKOD2"), m_cariKodu->text());
    }
    m_liste = q.open();
    // The list counts as open even with zero rows. irsaliyeOlustur passes both the open flag and
    // the row count on.
    m_listeAcik = true;
    m_bakiyeIslemleri = bakiye;
    m_ekAciklamalar.reset();
    // Extra notes are read only for the first row's order and customer. When the list holds lines
    // from several orders, the note gets the first order's texts.
    if (!m_liste.isEmpty()) {
        db::Query e(*baglanti, erp::siparisEkAciklamaSql());
        e.bindText(QStringLiteral("FATIRSNO"), m_liste.text(0, QStringLiteral("FATIRS_NO")))
            .bindText(QStringLiteral("CKOD"), m_liste.text(0, QStringLiteral("CARI_KODU")));
        const db::RowSet ek = e.open();
        if (!ek.isEmpty()) {
            std::array<QString, 14> metinler;
            // ACIK1 to ACIK14 fill slots 0 to 13. m_ekAciklamalar stays empty when the query
            // returns no row.
            for (int i = 0; i < 14; ++i) metinler[size_t(i)] = ek.text(0, QStringLiteral("ACIK%1").arg(i + 1));
            m_ekAciklamalar = metinler;
        }
    }
    // This is set last, so the total refreshed by modelReset reads the new m_liste.
    m_model->setRowSet(m_liste);
}

QVector<int> TfrmSiparisBirlestirme::seciliSatirlar() const
{
    // The indexes refer to rows of m_liste, which secilenTutarMetni and irsaliyeOlustur read
    // directly.
    return kapama::seciliSatirlar(*m_grid, m_liste.rowCount());
}

void TfrmSiparisBirlestirme::satirlariSec(const QVector<int>& satirlar)
{
    m_grid->clearSelection();
    QItemSelection secim;
    for (int kaynak : satirlar) {
        // Maps each source row to its grid row. Rows with a negative result are not shown and are
        // skipped.
        const int r = m_grid->gridModel().rowOfSource(kaynak);
        if (r < 0) continue;
        // The range spans every column, so the whole row is selected.
        secim.select(m_grid->model()->index(r, 0), m_grid->model()->index(r, m_grid->model()->columnCount() - 1));
    }
    // ClearAndSelect replaces any earlier selection, and an empty list of rows just clears it.
    m_grid->selectionModel()->select(secim, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString TfrmSiparisBirlestirme::secilenTutarMetni() const
{
    double toplam = 0;
    // Example: two selected rows with NETTUTAR 100.5 and 20 give 120.50.
    for (int satir : seciliSatirlar()) toplam += m_liste.toDouble(satir, QStringLiteral("NETTUTAR"));
    return QStringLiteral("Seçilenlerin Tutarı : ") + grid::formatNumber(toplam, QStringLiteral("0.00"));
}

void TfrmSiparisBirlestirme::secimDegisti()
{
    m_tutar->setText(secilenTutarMetni());
}

// ---------------------------------------------------------------- the note

void TfrmSiparisBirlestirme::irsaliyeOlustur()
{
    erp::IrsaliyeIstegi istek;
    // The list state is passed as it is. erp::irsaliyeOlustur decides what a closed or empty list
    // means and which field to focus.
    istek.listeAcik = m_listeAcik;
    istek.listeSatirSayisi = m_liste.rowCount();
    istek.cariKodu = m_cariKodu->text();
    // The customer is reread only when the cached values look unset, for example when a code was
    // typed without leaving the field. If a condition flag or a PLASIYER_KODU is already cached,
    // no query runs.
    if (!istek.cariKodu.trimmed().isEmpty() && !m_isKosul && m_plasiyerKodu.isEmpty()) cariKoduKontrol();
    istek.isKosul = m_isKosul;
    istek.plasiyerKodu = m_plasiyerKodu;
    istek.subeKodu = m_sube->currentText().toInt();
    istek.irsaliyeNo = m_irsaliyeNo->text();
    istek.seri = m_seri->text();
    istek.tarih = m_tarih->date();
    istek.basim = m_basim->isChecked();
    istek.bakiyeIslemleri = m_bakiyeIslemleri;
    istek.ekAciklamalar = m_ekAciklamalar;
    // Selected rows are read only from an open list, so a closed list sends none.
    if (m_listeAcik)
        for (int satir : seciliSatirlar()) istek.secili.append(erp::BirlestirmeKalemi::oku(m_liste, satir));

    const shell::TProperties& a = *m_ctx.properties;
    db::Connection* erp = nullptr;
    // The ERP connection is opened only for a printed note with IrsaliyeOzelBasim set. In every
    // other case, including a failed open, the company connection is passed in both places.
    if (istek.basim && a.IrsaliyeOzelBasim && ErpBaglantisi) erp = ErpBaglantisi();
    if (!erp) erp = m_ctx.company.get();
    erp::IrsaliyeOrtami ortam{*m_ctx.company, *erp, m_ctx.dialogs, a, *m_ctx.user, Kernel, {}, {}, KontrolFisiGoster};

    // The result stays Vazgecildi when the call throws IslemIptal.
    erp::IrsaliyeSonucu sonuc = erp::IrsaliyeSonucu::Vazgecildi;
    {
        // The number field shows what the note ended with, also after a
        // failure; a saved note resets the screen even when printing failed.
        const auto sonra = qScopeGuard([&] {
            m_irsaliyeNo->setText(istek.irsaliyeNo);
            if (istek.kaydedildi) ekraniSifirla();
        });
        // The guard runs when this block is left in any way: a normal return, the IslemIptal
        // return, or another exception such as erp::NetsisUyari leaving the method.
        try {
            sonuc = erp::irsaliyeOlustur(ortam, istek);
        } catch (const erp::IslemIptal&) {
            return;  // the automation could not be made; the user was told
        }
    }
    // Only these three results move the focus. Any other result leaves the focus where
    // ekraniSifirla or the user put it.
    switch (sonuc) {
    case erp::IrsaliyeSonucu::SiparisNoOdakla: m_siparisNo->setFocus(); break;
    case erp::IrsaliyeSonucu::CariKoduOdakla: m_cariKodu->setFocus(); break;
    case erp::IrsaliyeSonucu::IrsaliyeNoOdakla: m_irsaliyeNo->setFocus(); break;
    default: break;
    }
}

// Runs after the guard has written the note number, so a saved note leaves the number field empty.
// The branch, series, print box and balance box keep their values.
void TfrmSiparisBirlestirme::ekraniSifirla()
{
    m_siparisNo->clear();
    m_cariKodu->clear();
    m_irsaliyeNo->clear();
    m_tarih->setDate(QDate::currentDate());
    m_isKosul = false;
    m_plasiyerKodu.clear();
    listeyiKapat();
    m_cariKodu->setFocus();
}

}  // namespace orders
