/*
 * Shows one invoice, read-only. The caller sets FaturaNo, CariKodu and fTarih, then FormShow
 * resets the window with bosalt and fills it from three queries: the header from TBLFATUIRS joined
 * to TB_CARISABIT, the lines from ap_FaturaDetay reshaped by faturaSatirlari, and the four extra
 * boxes from TBLFATUEK. Every box is a read-only line edit made by kutu and found again by object
 * name, so the names in the constructor, kAlanlar and the extra-box table must agree. The buttons
 * work from the header row m_baslik and the line model FormShow leaves behind, and opening an
 * address or a child dialog goes through the adresAc and pencereAc hooks.
 */
#include "finance/TFrmFaturaDetay.h"

#include "finance/CariHareket.h"
#include "finance/FaturaDetay.h"
#include "finance/TfrmKargoNerede.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/Properties.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace finance {

namespace {

// The amount format, with a positive and a negative section: two decimals with digit grouping. The
// grid's money columns use it, and so does formatNumber for the header and bottom-bar boxes.
const QString kTutar = QStringLiteral(",0.00;-,0.00");

// Gives dd.MM.yyyy for whatever type the driver returns. Null gives an empty text, a QDateTime
// loses its time, and a QDate is formatted as it is.
QString tarihMetni(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Only the first ten characters are parsed, so a text like yyyy-MM-ddThh:mm:ss drops its time
    // part. Text that is not an ISO date is shown unchanged instead of blank.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
}

// The boxes filled from the header, by object name and column.
struct Alan {
    const char* kutu;
    const char* sutun;
    // Chooses how FormShow writes the value: Metin as plain text, Tarih through tarihMetni, Tutar
    // through kTutar, and Tamsayi through toInt. Null or non-numeric values become 0 for Tutar and
    // Tamsayi.
    enum Tur { Metin, Tarih, Tutar, Tamsayi } tur;
};
// Covers only the boxes that take a header column unchanged. edtCariIsim is filled by
// setMusteriAdi, edtAraToplam and the bottom bar are computed in FormShow, and the Koşullar boxes
// for ACIK1 to ACIK4 come from TBLFATUEK.
const Alan kAlanlar[] = {
    {"edtNumara", "FATIRS_NO", Alan::Metin},         {"edtTarih", "TARIH", Alan::Tarih},
    {"edtCariKod", "CARI_KODU", Alan::Metin},        {"edtOzelKod1", "KOD1", Alan::Metin},
    {"edtOzelKod2", "KOD2", Alan::Metin},            {"edtAciklama", "ACIKLAMA", Alan::Metin},
    {"edtKTarihi", "KAYITTARIHI", Alan::Tarih},      {"edtKosulKodu", "KOSULKODU", Alan::Metin},
    {"edtVadeGun", "ODEMEGUNU", Alan::Tamsayi},      {"edtVadeTarih", "ODEMETARIHI", Alan::Tarih},
    {"edtBrutToplam", "BRUTTUTAR", Alan::Tutar},     {"edtSatIsk", "SAT_ISKT", Alan::Tutar},
    {"edtGenIsk1", "GEN_ISK1T", Alan::Tutar},        {"edtGenIsk1O", "GEN_ISK1O", Alan::Tutar},
    {"edtGenIsk2", "GEN_ISK2T", Alan::Tutar},        {"edtGenIsk2O", "GEN_ISK2O", Alan::Tutar},
    {"edtGenIsk3", "GEN_ISK3T", Alan::Tutar},        {"edtGenIsk3O", "GEN_ISK3O", Alan::Tutar},
    {"edtAltMaliyet1", "FAT_ALTM1", Alan::Tutar},    {"edtAltMaliyet2", "FAT_ALTM2", Alan::Tutar},
    {"edtToplamKdv", "KDV", Alan::Tutar},            {"edtGenelToplam", "GENELTOPLAM", Alan::Tutar},
};

}  // namespace

TFrmFaturaDetay::TFrmFaturaDetay(shell::AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TFrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    setModal(true);
    resize(1100, 680);
    // Default hooks, which a caller may replace. adresAc opens e-document addresses in the system
    // browser, and pencereAc runs the cargo window through the application's dialog service.
    adresAc = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    pencereAc = [this](QDialog& d) { m_ctx.dialogs.exec(d); };

    // The header: the document at the left, its terms in the middle, the
    // totals at the right.
    auto* ust = new QWidget(this);
    auto* ustYerlesim = new QHBoxLayout(ust);
    ustYerlesim->setContentsMargins(0, 0, 0, 0);

    auto* belge = new QGroupBox(QStringLiteral("Fatura Bilgileri"), ust);
    auto* b = new QGridLayout(belge);
    // Puts a caption at column c and its box at c+1. Calls with c = 0 and c = 2 therefore place
    // two fields on one grid row.
    auto satir = [](QGridLayout* g, int r, int c, const QString& baslik, QWidget* w) {
        g->addWidget(new QLabel(baslik), r, c);
        g->addWidget(w, r, c + 1);
    };
    satir(b, 0, 0, QStringLiteral("Numara"), kutu("edtNumara"));
    satir(b, 0, 2, QStringLiteral("Tarih"), kutu("edtTarih"));
    satir(b, 1, 0, QStringLiteral("Cari Kod"), kutu("edtCariKod"));
    m_tipi = new QComboBox(belge);
    m_tipi->setObjectName(QStringLiteral("cmbTipi"));
    // The item order is the invoice type order: FormShow selects index TIPI - 1, so TIPI 4 shows
    // "İade". Index -1 leaves the box blank until a header row arrives.
    m_tipi->addItems({QStringLiteral("Kapalı"), QStringLiteral("Açık"), QStringLiteral("Muhtelif"),
                      QStringLiteral("İade"), QStringLiteral("Zayi İade")});
    m_tipi->setCurrentIndex(-1);
    // The combo box and the KDV Dahil check box are disabled, so they only display what FormShow
    // sets.
    m_tipi->setEnabled(false);
    b->addWidget(m_tipi, 1, 3);
    b->addWidget(new QLabel(QStringLiteral("Cari İsim")), 2, 0);
    b->addWidget(kutu("edtCariIsim"), 2, 1, 1, 3);
    m_kdvDahil = new QCheckBox(QStringLiteral("KDV Dahil"), belge);
    m_kdvDahil->setObjectName(QStringLiteral("chkKdvDahil"));
    m_kdvDahil->setEnabled(false);
    b->addWidget(m_kdvDahil, 3, 1);
    satir(b, 4, 0, QStringLiteral("Özel Kod1"), kutu("edtOzelKod1"));
    satir(b, 4, 2, QStringLiteral("Özel Kod2"), kutu("edtOzelKod2"));
    b->addWidget(new QLabel(QStringLiteral("Açıklama")), 5, 0);
    b->addWidget(kutu("edtAciklama"), 5, 1, 1, 3);
    satir(b, 6, 0, QStringLiteral("Exp.Ref.No"), kutu("edtExpRefNo"));
    satir(b, 6, 2, QStringLiteral("K Tarihi"), kutu("edtKTarihi"));
    ustYerlesim->addWidget(belge, 3);

    auto* kosul = new QGroupBox(QStringLiteral("Koşullar"), ust);
    auto* k = new QGridLayout(kosul);
    satir(k, 0, 0, QStringLiteral("Koşul Kodu"), kutu("edtKosulKodu"));
    // The second argument right-aligns the box, which is used here for numbers and amounts.
    satir(k, 1, 0, QStringLiteral("Vade Gün"), kutu("edtVadeGun", true));
    satir(k, 2, 0, QStringLiteral("Vade Tarih"), kutu("edtVadeTarih"));
    satir(k, 3, 0, QStringLiteral("Koli Adedi"), kutu("edtKoliAdedi"));
    satir(k, 4, 0, QStringLiteral("Kargo"), kutu("edtKargo"));
    satir(k, 5, 0, QStringLiteral("Bakiye Takip"), kutu("edtBakiyeTakip"));
    satir(k, 6, 0, QStringLiteral("İstenen Sevk"), kutu("edtIstenenSevk"));
    ustYerlesim->addWidget(kosul, 2);

    auto* toplam = new QGroupBox(QStringLiteral("Toplamlar"), ust);
    auto* t = new QGridLayout(toplam);
    satir(t, 0, 0, QStringLiteral("Brüt Toplam"), kutu("edtBrutToplam", true));
    satir(t, 1, 0, QStringLiteral("İsk. %"), kutu("edtSatIsk", true));
    // Each general discount has an amount box and a rate box (the O column). The narrow rate box
    // sits at column 2 beside its amount.
    const char* genel[][2] = {{"edtGenIsk1", "edtGenIsk1O"}, {"edtGenIsk2", "edtGenIsk2O"}, {"edtGenIsk3", "edtGenIsk3O"}};
    for (int i = 0; i < 3; ++i) {
        satir(t, 2 + i, 0, QStringLiteral("Genel İsk %1").arg(i + 1), kutu(genel[i][0], true));
        QLineEdit* oran = kutu(genel[i][1], true);
        oran->setFixedWidth(60);
        t->addWidget(oran, 2 + i, 2);
    }
    satir(t, 5, 0, QStringLiteral("Alt Maliyet 1"), kutu("edtAltMaliyet1", true));
    satir(t, 6, 0, QStringLiteral("Alt Maliyet 2"), kutu("edtAltMaliyet2", true));
    satir(t, 7, 0, QStringLiteral("Ara Toplam"), kutu("edtAraToplam", true));
    satir(t, 8, 0, QStringLiteral("Toplam KDV"), kutu("edtToplamKdv", true));
    satir(t, 9, 0, QStringLiteral("Genel Toplam"), kutu("edtGenelToplam", true));
    ustYerlesim->addWidget(toplam, 2);

    // The lines.
    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdFaturaSatir"));
    // Column keys are the field names of the row set faturaSatirlari returns. A key that is not in
    // that row set shows an empty column.
    std::vector<grid::GridColumn> sutunlar{
        grid::textColumn("STOK_KODU", QStringLiteral("Stok Kodu"), 120),
        grid::textColumn("STOK_ADI", QStringLiteral("Stok Adı"), 220),
        grid::textColumn("URETICI_KODU", QStringLiteral("Üretici Kodu"), 100),
        grid::textColumn("STHAR_GCMIK", QStringLiteral("Miktar"), 55, QStringLiteral(",0.##")),
        grid::textColumn("STHAR_BF", QStringLiteral("Brüt Fiyat"), 80, kTutar),
        grid::textColumn("STHAR_NF", QStringLiteral("Net Fiyat"), 80, kTutar),
        grid::textColumn("ISK1", QStringLiteral("1.İsk."), 50, kTutar),
        grid::textColumn("STHAR_SATISK2", QStringLiteral("2.İsk."), 50, kTutar),
        grid::textColumn("STRA_SATISK3", QStringLiteral("3.İsk."), 50, kTutar),
        grid::textColumn("STRA_SATISK4", QStringLiteral("İsk 4"), 50, kTutar),
        grid::textColumn("STRA_SATISK5", QStringLiteral("İsk 5"), 50, kTutar),
        grid::textColumn("STRA_SATISK6", QStringLiteral("İsk 6"), 50, kTutar),
        grid::textColumn("NETTUTAR", QStringLiteral("Net Tutar"), 90, kTutar),
    };
    // Sorting is off for every column, so the lines keep the order the procedure delivers.
    for (auto& s : sutunlar) s.sortable = false;
    m_grid->setColumns(std::move(sutunlar));
    m_grid->setSourceModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* kopyala = new QAction(QStringLiteral("Kopyala"), m_grid);
    kopyala->setObjectName(QStringLiteral("mmBABS"));
    // With WidgetShortcut the copy key works only while the grid itself has focus. This is why
    // FormShow and showEvent move the focus to the grid.
    kopyala->setShortcut(QKeySequence::Copy);
    kopyala->setShortcutContext(Qt::WidgetShortcut);
    connect(kopyala, &QAction::triggered, this, &TFrmFaturaDetay::mmBABSClick);
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), m_grid);
    excel->setObjectName(QStringLiteral("ExceleAktar1"));
    connect(excel, &QAction::triggered, this, &TFrmFaturaDetay::ExceleAktar1Click);
    m_grid->addAction(kopyala);
    m_grid->addAction(excel);
    // ActionsContextMenu turns the grid's two actions into its right-click menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The bottom bar: counts and totals, then the buttons.
    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("pnlAlt"));
    auto* a = new QHBoxLayout(alt);
    a->setContentsMargins(0, 0, 0, 0);
    // The lambda captures the layout and panel by reference, which holds because it is only called
    // inside the constructor. Each call adds a caption and a 110-pixel, right-aligned read-only
    // box.
    auto altKutu = [&](const char* baslik, const char* ad) {
        a->addWidget(new QLabel(QString::fromUtf8(baslik), alt));
        QLineEdit* e = kutu(ad, true);
        e->setFixedWidth(110);
        a->addWidget(e);
    };
    altKutu("Top.Mik.", "lblTopMik");
    altKutu("Toplam Tutar", "lblToplamTutar");
    altKutu("Genel Toplam", "lblGenelToplam");
    a->addStretch();
    auto dugme = [&](const char* ad, const QString& baslik, void (TFrmFaturaDetay::*f)()) {
        auto* d = new QPushButton(baslik, alt);
        d->setObjectName(QLatin1String(ad));
        // With autoDefault off, pressing Enter in the dialog presses none of these buttons.
        d->setAutoDefault(false);
        connect(d, &QPushButton::clicked, this, f);
        a->addWidget(d);
        return d;
    };
    dugme("btnBasim", QStringLiteral("Basım Yap"), &TFrmFaturaDetay::btnBasimClick);
    m_btnEBelge = dugme("btnEBelge", QStringLiteral("E-Belge Getir"), &TFrmFaturaDetay::btnEBelgeClick);
    // The E-Belge button stays hidden until FormShow finds EBELGEMI > 0. The cargo button stays
    // hidden until the caller calls setKargoGorunur(true).
    m_btnEBelge->setVisible(false);
    m_btnKargo = dugme("btnKargoNerede", QStringLiteral("Kargom Nerede"), &TFrmFaturaDetay::btnKargoNeredeClick);
    m_btnKargo->setVisible(false);
    dugme("btnTamam", QStringLiteral("Tamam"), &TFrmFaturaDetay::btnTamamClick);

    auto* l = new QVBoxLayout(this);
    l->addWidget(ust);
    l->addWidget(m_grid, 1);
    l->addWidget(alt);
}

TFrmFaturaDetay::~TFrmFaturaDetay() = default;

// Every box is read-only and owned by the dialog. Its object name is the only link FormShow uses
// to find it again.
QLineEdit* TFrmFaturaDetay::kutu(const char* ad, bool sag)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    if (sag) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// The only writer of edtCariIsim. FormShow and bosalt leave it alone, so the name set here
// survives a refill.
void TFrmFaturaDetay::setMusteriAdi(const QString& ad)
{
    findChild<QLineEdit*>(QStringLiteral("edtCariIsim"))->setText(ad);
}

// Stores the tracking page and the customer number that btnKargoNeredeClick turns into the
// tracking address, so set them before that button is pressed.
void TFrmFaturaDetay::setKargo(const QString& takipSayfasi, const QString& musteriNo)
{
    m_kargoSayfasi = takipSayfasi;
    m_kargoMusteriNo = musteriNo;
}

void TFrmFaturaDetay::setKargoGorunur(bool gorunur) { m_btnKargo->setVisible(gorunur); }

// The lines currently shown. They are empty after bosalt, after FormClose, and when FormShow finds
// no header.
const db::RowSet& TFrmFaturaDetay::satirlar() const { return m_model->rowSet(); }

// Resets the header row, the lines, the E-Belge button and the two line-selection codes. The text
// boxes, the type box and KDV Dahil keep their last values.
void TFrmFaturaDetay::bosalt()
{
    m_baslik = db::RowSet();
    m_model->setRowSet(db::RowSet());
    m_btnEBelge->setVisible(false);
    m_gcKod.clear();
    m_bgTip.clear();
}

// Needs FaturaNo, CariKodu and fTarih set beforehand. The window takes its parent's background
// colour, then every step below depends on the header row that the first query returns.
void TFrmFaturaDetay::FormShow()
{
    if (parentWidget()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, parentWidget()->palette().color(QPalette::Window));
        setPalette(pal);
    }
    bosalt();
    // Without a company database the window stays empty, with no query and no error.
    if (!m_ctx.company) return;

    // The number and the customer are bound whole: a code cut short could
    // name another customer's document.
    db::Query q(*m_ctx.company,
                QStringList{QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,"
                                           "TB_CARISABIT.IL,dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,"),
                            QStringLiteral("TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS "
                                           "ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT "),
                            QStringLiteral("WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU"),
                            QStringLiteral("AND FATIRS_NO=:NO AND CARI_KODU=:KOD"),
                            QStringLiteral("AND TARIH =:TARIH")});
    // The number, the customer code and the date must all match. An invoice number alone can exist
    // under several customers.
    q.bindText(QStringLiteral("NO"), FaturaNo).bindText(QStringLiteral("KOD"), CariKodu);
    q.bindDate(QStringLiteral("TARIH"), fTarih);
    m_baslik = q.open();
    // No matching header means there is nothing to show. Lines, extras and the E-Belge button stay
    // as bosalt left them.
    if (m_baslik.isEmpty()) {
        m_grid->setFocus();
        return;
    }

    for (const Alan& alan : kAlanlar) {
        // findChild relies on the box having been created with this name. A name missing from the
        // constructor would give a null pointer here.
        auto* e = findChild<QLineEdit*>(QLatin1String(alan.kutu));
        const QVariant v = m_baslik.value(0, QLatin1String(alan.sutun));
        switch (alan.tur) {
        case Alan::Metin: e->setText(v.toString()); break;
        case Alan::Tarih: e->setText(tarihMetni(v)); break;
        case Alan::Tutar: e->setText(grid::formatNumber(v.toDouble(), kTutar)); break;
        case Alan::Tamsayi: e->setText(QString::number(v.toInt())); break;
        }
    }
    const int tipi = m_baslik.toInt(0, QStringLiteral("TIPI"));
    // TIPI values 1 to 5 select an item, and anything else, including 0 for null, leaves the box
    // blank.
    m_tipi->setCurrentIndex(tipi >= 1 && tipi <= 5 ? tipi - 1 : -1);
    // The value is trimmed and upper-cased, so " e" ticks the box. Anything other than E, or null,
    // leaves it unticked.
    m_kdvDahil->setChecked(m_baslik.text(0, QStringLiteral("KDV_DAHILMI")).trimmed().toUpper() == u"E");

    // The bottom bar and the subtotal the window works out itself.
    const double genelToplam = m_baslik.toDouble(0, QStringLiteral("GENELTOPLAM"));
    findChild<QLineEdit*>(QStringLiteral("lblTopMik"))->setText(m_baslik.text(0, QStringLiteral("FATKALEM_ADEDI")));
    findChild<QLineEdit*>(QStringLiteral("lblToplamTutar"))
        ->setText(grid::formatNumber(m_baslik.toDouble(0, QStringLiteral("BRUTTUTAR")), kTutar));
    findChild<QLineEdit*>(QStringLiteral("lblGenelToplam"))->setText(grid::formatNumber(genelToplam, kTutar));
    // Ara Toplam is worked out here as GENELTOPLAM minus KDV. For example, 1180.00 minus 180.00
    // shows 1,000.00.
    findChild<QLineEdit*>(QStringLiteral("edtAraToplam"))
        ->setText(grid::formatNumber(genelToplam - m_baslik.toDouble(0, QStringLiteral("KDV")), kTutar));

    const QString ftirsip = m_baslik.text(0, QStringLiteral("FTIRSIP"));
    const int sube = m_baslik.toInt(0, QStringLiteral("SUBE_KODU"));
    // faturaSatirSecimi derives the GC code and BG type from FTIRSIP. They are kept in members so
    // bosalt can clear them with the rest.
    const FaturaSatirSecimi secim = faturaSatirSecimi(ftirsip);
    m_gcKod = secim.gcKod;
    m_bgTip = secim.bgTip;
    db::Query satir(*m_ctx.company, QStringLiteral("EXEC ap_FaturaDetay :CARIKOD,:FTIRSIP,:GCKOD,:BGTIP,:FATIRSNO,:SUBEKODU"));
    satir.bindText(QStringLiteral("CARIKOD"), CariKodu)
        .bindText(QStringLiteral("FTIRSIP"), ftirsip)
        .bindText(QStringLiteral("GCKOD"), m_gcKod)
        .bindText(QStringLiteral("BGTIP"), m_bgTip)
        .bindText(QStringLiteral("FATIRSNO"), FaturaNo)
        .bindInt(QStringLiteral("SUBEKODU"), sube);
    // The procedure's rows pass through faturaSatirlari before reaching the model, which supplies
    // the column keys the grid expects.
    m_model->setRowSet(faturaSatirlari(satir.open()));

    // EBELGEMI comes from af_EBelge in the header query. Any positive value shows the button.
    m_btnEBelge->setVisible(m_baslik.toInt(0, QStringLiteral("EBELGEMI")) > 0);

    db::Query ek(*m_ctx.company, QStringList{QStringLiteral("SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK"),
                                             QStringLiteral("WHERE"), QStringLiteral("  SUBE_KODU=:SUBE_KODU AND"),
                                             QStringLiteral("  FKOD=:FKOD AND"), QStringLiteral("  FATIRSNO=:FATIRSNO AND"),
                                             QStringLiteral("  CKOD=:CKOD")});
    // The extra row is keyed by branch, FTIRSIP as FKOD, the number and the customer, so it only
    // matches the same document.
    ek.bindInt(QStringLiteral("SUBE_KODU"), sube)
        .bindText(QStringLiteral("FKOD"), ftirsip)
        .bindText(QStringLiteral("FATIRSNO"), FaturaNo)
        .bindText(QStringLiteral("CKOD"), CariKodu);
    const db::RowSet ekler = ek.open();
    const char* ekKutulari[][2] = {
        {"edtKoliAdedi", "ACIK1"}, {"edtKargo", "ACIK2"}, {"edtBakiyeTakip", "ACIK3"}, {"edtIstenenSevk", "ACIK4"}};
    for (const auto& [ad, sutun] : ekKutulari)
        findChild<QLineEdit*>(QLatin1String(ad))->setText(ekler.isEmpty() ? QString() : ekler.text(0, QLatin1String(sutun)));

    m_grid->setFocus();
}

void TFrmFaturaDetay::FormClose()
{
    // Drops the lines and leaves the header row as it is.
    m_model->setRowSet(db::RowSet());
}

void TFrmFaturaDetay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focusing the grid on every show lets the copy shortcut work at once.
    m_grid->setFocus();
}

report::Report TFrmFaturaDetay::rapor() const
{
    // An empty header yields a total of 0. yaziIle turns the total into words for the report,
    // beside the header row and the lines.
    const double genelToplam = m_baslik.isEmpty() ? 0.0 : m_baslik.toDouble(0, QStringLiteral("GENELTOPLAM"));
    return faturaReport(m_baslik, m_model->rowSet(), yaziIle(genelToplam));
}

void TFrmFaturaDetay::btnBasimClick()
{
    // The preview's dialogs, file-name prompts and error messages all go through the application's
    // dialog service.
    report::PreviewHooks hooks;
    hooks.exec = [this](QDialog& d) { return m_ctx.dialogs.exec(d); };
    hooks.saveFileName = [this](const QString& c, const QString& f, const QString& n) {
        return m_ctx.dialogs.saveFileName(c, f, n);
    };
    hooks.error = [this](const QString& m) { m_ctx.dialogs.message(m, shell::MessageKind::Warning); };
    report::preview(rapor(), QStringLiteral("FaturaReport"), hooks);
}

void TFrmFaturaDetay::btnEBelgeClick()
{
    // Only a sales invoice has its page at the portal.
    if (m_baslik.isEmpty() || m_baslik.text(0, QStringLiteral("FTIRSIP")).trimmed() != u"1" || !m_ctx.company) return;
    // The number is read from edtNumara, which FormShow filled with FATIRS_NO.
    const QString no = findChild<QLineEdit*>(QStringLiteral("edtNumara"))->text();
    const db::RowSet r = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"))
                             .bindText(QStringLiteral("BELGENO"), no)
                             .open();
    // When ap_eBelgeBilgi returns no row, nothing opens. When there are no properties, the
    // customer id passed on is an empty text.
    if (r.isEmpty()) return;
    const QString musteriId = m_ctx.properties ? m_ctx.properties->MusteriID : QString();
    const QUrl adres = ebelgeAdresi(m_portal, musteriId, r.text(0, QStringLiteral("UUID")), r.text(0, QStringLiteral("TIP")));
    // The address is made from the portal, the customer id, and the row's UUID and TIP. Nothing
    // opens if adresAc has been cleared.
    if (adresAc) adresAc(adres);
}

void TFrmFaturaDetay::btnKargoNeredeClick()
{
    // The cargo window lives on the stack for the length of this call, so pencereAc must run it to
    // completion, modally, before returning.
    TfrmKargoNerede pencere(this);
    // The cargo number comes from FaturaNo. The tracking address combines it with the page and
    // customer number given to setKargo.
    pencere.fKargoNo = kargoNumarasi(FaturaNo);
    pencere.setAdres(kargoTakipAdresi(m_kargoSayfasi, pencere.fKargoNo, m_kargoMusteriNo));
    if (pencereAc) pencereAc(pencere);
}

void TFrmFaturaDetay::btnTamamClick() { accept(); }

void TFrmFaturaDetay::mmBABSClick()
{
    // Only the current cell is copied, as its displayed text, so amounts arrive in the kTutar
    // format. With no current cell, nothing is copied.
    const QModelIndex i = m_grid->currentIndex();
    if (!i.isValid()) return;
    QApplication::clipboard()->setText(i.data(Qt::DisplayRole).toString());
}

// Exports the lines grid, with its columns, through the shared helper, which uses the dialog
// service for its prompts.
void TFrmFaturaDetay::ExceleAktar1Click() { shell::exportGridToExcel(m_ctx.dialogs, *m_grid); }

}  // namespace finance
