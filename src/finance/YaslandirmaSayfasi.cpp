/*
 * Provides the aging tab of the finance page and wires the aging buttons. YaslandirmaSayfasi holds
 * a header of read-only boxes above a grid. YaslandirmaRaporu2 runs the RNK aging procedure, loads
 * its rows into the grid and its outputs into the boxes, and satirStili colours due rows red.
 * yerlestir creates the page once in a hidden tab and places the "Yaşlandırma Hesapla" button.
 * ozelYaslandirma shows and fills the tab, and sets the m_taze flag so the next showing skips a
 * second read right after that fill.
 */
#include "finance/YaslandirmaSayfasi.h"

#include "finance/CariHareketSayfasi.h"

#include "data/ProgramUser.h"
#include "finance/BolgeYaslandirma.h"
#include "finance/YaslandirmaRaporu.h"
#include "orders/desk/SiparisOnaySayfasi.h"
#include "platform/db/RowSetModel.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtGlobal>

#include <exception>

namespace finance {

namespace {

const QString kAnaSayfa = QStringLiteral("tabFinans");
const QString kSayfaKontrolu = QStringLiteral("pgcFinans");
const QString kSekme = QStringLiteral("tabYaslandirma");

QString tarihMetni(const QVariant& v)
{
    // Null or invalid values give empty text. Dates and date-times print as dd.MM.yyyy; other
    // values pass their first ten characters through the grid's field display.
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return grid::fieldDisplayText(v.toString().left(10));
}

// The tab's index in its page control, -1 when it is not on one.
int sekmeSirasi(QWidget* sekme, QTabWidget** kontrol)
{
    // A tab's page sits inside its QTabWidget's internal stack, not directly under it, so the walk
    // goes up through the parents until one is a tab widget.
    for (QWidget* p = sekme ? sekme->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto* t = qobject_cast<QTabWidget*>(p)) {
            *kontrol = t;
            return t->indexOf(sekme);
        }
    }
    return -1;
}

}  // namespace

YaslandirmaSayfasi::YaslandirmaSayfasi(shell::AppContext& ctx, std::vector<grid::GridColumn> kolonlar, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("YaslandirmaSayfasi"));
    auto* dikey = new QVBoxLayout(this);
    auto* uyari = new QLabel(
        QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE RENKLENDİRİLMİŞTİR."), this);
    uyari->setObjectName(QStringLiteral("lblYaslandirmaUyari"));
    QFont f = uyari->font();
    f.setBold(true);
    uyari->setFont(f);
    uyari->setStyleSheet(QStringLiteral("color: #B00000;"));
    dikey->addWidget(uyari);

    // The read-only header boxes: the card on the left, the free fields and
    // the delay on the right.
    auto* baslik = new QWidget(this);
    baslik->setObjectName(QStringLiteral("pnlYaslandirmaBaslik"));
    auto* izgara = new QGridLayout(baslik);
    izgara->setContentsMargins(0, 0, 0, 0);
    // Labels sit right-aligned in their cell, while boxes can span several columns, as the title
    // and address span three.
    auto etiket = [&](const QString& metin, int satir, int sutun) {
        izgara->addWidget(new QLabel(metin, baslik), satir, sutun, Qt::AlignRight);
    };
    auto ekle = [&](const char* ad, int satir, int sutun, int genislik = 1) {
        QLineEdit* e = kutu(ad);
        // kutu parents the box to the page; it is moved under the header panel that the grid
        // layout belongs to.
        e->setParent(baslik);
        izgara->addWidget(e, satir, sutun, 1, genislik);
        return e;
    };
    etiket(QStringLiteral("Kod:"), 0, 0);
    ekle("edtYasKod", 0, 1);
    etiket(QStringLiteral("Ünvanı :"), 1, 0);
    ekle("edtYasUnvan", 1, 1, 3);
    etiket(QStringLiteral("Adres :"), 2, 0);
    ekle("edtYasAdres", 2, 1, 3);
    etiket(QStringLiteral("İl / İlçe"), 3, 0);
    ekle("edtYasIl", 3, 1);
    ekle("edtYasIlce", 3, 2, 2);
    etiket(QStringLiteral("Telefon :"), 4, 0);
    ekle("edtYasTelefon", 4, 1);
    etiket(QStringLiteral("OPS:"), 0, 4);
    ekle("edtYasOps", 0, 5);
    etiket(QStringLiteral("SCL:"), 1, 4);
    ekle("edtYasScl", 1, 5);
    etiket(QStringLiteral("NOT:"), 2, 4);
    ekle("edtYasNot", 2, 5);
    etiket(QStringLiteral("MKÖ:"), 3, 4);
    ekle("edtYasMko", 3, 5);
    etiket(QStringLiteral("Vade Kontrol  :"), 4, 4);
    ekle("edtYasVadeKontrol", 4, 5);
    ekle("numYasVadeKontrol", 4, 6)->setAlignment(Qt::AlignRight);
    etiket(QStringLiteral("Toplam Gecikme Günü"), 0, 6);
    ekle("numYasGecikmeGunu", 0, 7)->setAlignment(Qt::AlignRight);
    etiket(QStringLiteral("Kabuledilebilir Gecikme Günü :"), 1, 6);
    ekle("edtYasOdemeVade", 1, 7);
    // Only the value columns 1, 2 and 5 stretch; the label columns keep their natural width.
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(2, 1);
    izgara->setColumnStretch(5, 1);
    dikey->addWidget(baslik);

    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdEkranYaslandirma"));
    m_grid->setColumns(std::move(kolonlar));
    m_grid->setSourceModel(m_model);
    // Sorting is off so the rows keep the procedure's order, which the running TOPLAM column
    // depends on.
    m_grid->setSortingEnabled(false);
    m_grid->setFooterVisible(true);
    // Selected rows keep the plain white look; only the due rows are red.
    grid::GridColours renkler;
    // With every stripe and the selected row white, red comes only from satirStili.
    renkler.first = renkler.next = Qt::white;
    renkler.active = Qt::white;
    renkler.activeText = Qt::black;
    m_grid->setColours(renkler);
    m_grid->setRowStyle([this](const grid::GridRow& r) { return satirStili(r); });
    dikey->addWidget(m_grid, 1);
}

YaslandirmaSayfasi::~YaslandirmaSayfasi() = default;

QLineEdit* YaslandirmaSayfasi::kutu(const char* ad)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

grid::CellStyle YaslandirmaSayfasi::satirStili(const grid::GridRow& satir) const
{
    grid::CellStyle stil;
    // Painting never opens a dialog: a row the rule cannot read stays plain
    // and the fault goes to the log once.
    try {
        // A missing field counts as a fault and is logged, not treated as not due.
        if (!satir.has(QStringLiteral("KirmiziMi")))
            throw std::runtime_error("KirmiziMi alanı yok");
        const QVariant v = satir.value(QStringLiteral("KirmiziMi"));
        bool kirmizi = false;
        // Accepted forms are a bool, a number (red when non-zero), or the text true or false in
        // any case; null stays plain. Anything else is a fault.
        if (v.typeId() == QMetaType::Bool) {
            kirmizi = v.toBool();
        } else if (!v.isNull()) {
            bool sayi = false;
            const double d = v.toDouble(&sayi);
            if (sayi)
                kirmizi = d != 0;
            else if (v.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
                kirmizi = true;
            else if (v.toString().compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0)
                throw std::runtime_error("KirmiziMi okunamadı: " + v.toString().toStdString());
        }
        if (kirmizi) stil.background = kStyleVade;
    } catch (const std::exception& e) {
        // The flag is never reset, so only the first fault in this page's lifetime reaches the
        // log.
        if (!m_hataYazildi) {
            m_hataYazildi = true;
            qWarning("Yaşlandırma satır rengi: %s", e.what());
        }
    }
    return stil;
}

bool YaslandirmaSayfasi::YaslandirmaRaporu2(const QString& cariKod)
{
    db::StoredProc sp(*m_ctx.company, QStringLiteral("ap_GetYaslandirmaRNK"));
    // The common parameters come first, then the six user fields of this variant.
    yaslandirmaParametreleri(sp, cariKod);
    sp.addOutput(QStringLiteral("@KULL2S"), db::ParamType::Text, 50)
        .addOutput(QStringLiteral("@KULL3S"), db::ParamType::Text, 50)
        .addOutput(QStringLiteral("@KULL4S"), db::ParamType::Text, 50)
        .addOutput(QStringLiteral("@KULL6S"), db::ParamType::Text, 50)
        .addOutput(QStringLiteral("@KULL8S"), db::ParamType::Text, 50)
        .addOutput(QStringLiteral("@KULL8N"), db::ParamType::Float);
    db::RowSet satirlar = sp.execute();
    // With no rows, the grid and boxes keep what they showed before and the caller gets false.
    if (satirlar.isEmpty()) return false;

    // Read before the rows are moved into the model.
    const bool ilkVadeli = satirlar.toBool(0, QStringLiteral("KirmiziMi"));
    // The grid is filled before the outputs are read, so a failure in the boxes below still leaves
    // the rows shown.
    m_model->setRowSet(std::move(satirlar));
    try {
        auto yaz = [this](const char* ad, const QString& metin) {
            // Each box is found by the object name kutu gave it in the constructor.
            findChild<QLineEdit*>(QString::fromLatin1(ad))->setText(metin);
        };
        auto cikti = [&sp](const char* ad) { return sp.output(QString::fromLatin1(ad)); };
        // The code box shows the code asked for, not an output of the procedure.
        yaz("edtYasKod", cariKod);
        yaz("edtYasUnvan", cikti("@CARIISIM").toString());
        yaz("edtYasAdres", cikti("@CARIADRES").toString());
        yaz("edtYasIl", cikti("@CARIL").toString());
        yaz("edtYasIlce", cikti("@CARIILCE").toString());
        yaz("edtYasTelefon", cikti("@CARITEL").toString());
        yaz("edtYasOps", cikti("@KULL2S").toString());
        yaz("edtYasScl", cikti("@KULL3S").toString());
        yaz("edtYasNot", cikti("@KULL4S").toString());
        yaz("edtYasMko", cikti("@KULL6S").toString());
        yaz("edtYasVadeKontrol", cikti("@KULL8S").toString());
        yaz("numYasVadeKontrol", grid::formatNumber(cikti("@KULL8N").toDouble(), QStringLiteral(",0.00;-,0.00")));
        yaz("numYasGecikmeGunu", QString::number(cikti("@GECIKMEGUN").toInt()));
        // The acceptable payment date reads as a date.
        yaz("edtYasOdemeVade", tarihMetni(cikti("@ODEMEVADE")));
    } catch (const std::exception& e) {
        m_ctx.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), shell::MessageKind::Attention);
    }
    // True when the first row is marked red; only then does ozelYaslandirma bring the tab forward.
    return ilkVadeli;
}

void YaslandirmaSayfasi::tabYaslandirmaShow()
{
    // Without a user or a company, the tab keeps its previous contents.
    if (m_ctx.user && m_ctx.company) YaslandirmaRaporu2(m_ctx.user->CariKodu);
}

void YaslandirmaSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // One showing is skipped right after ozelYaslandirma filled the page. The flag then clears, so
    // later showings read again.
    if (m_taze) {
        m_taze = false;
        return;
    }
    tabYaslandirmaShow();
}

YaslandirmaSayfasi* YaslandirmaSayfasi::yerlestir(shell::PageHost& window, std::vector<grid::GridColumn> kolonlar)
{
    shell::AppContext& ctx = window.context();
    QWidget* sekme =
        shell::altSayfa(window, kAnaSayfa, kSayfaKontrolu, kSekme, QStringLiteral("Yaşlandırma Hesaplama"));
    // Without the tab, nothing is placed and the order desk hook stays unset.
    if (!sekme) return nullptr;
    auto* sayfa = sekme->findChild<YaslandirmaSayfasi*>();
    // A page already in the tab is reused, so calling this again adds no second page.
    if (!sayfa) {
        sayfa = new YaslandirmaSayfasi(ctx, std::move(kolonlar), sekme);
        // The tab's own layout is used when it has one, else a vertical one is made; margins are
        // cleared either way.
        auto* l = sekme->layout() ? sekme->layout() : new QVBoxLayout(sekme);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(sayfa);
        // Shown only by the special aging (OzelYaslandirma).
        QTabWidget* kontrol = nullptr;
        const int sira = sekmeSirasi(sekme, &kontrol);
        // The tab starts hidden, and ozelYaslandirma is what makes it visible.
        if (kontrol && sira >= 0) kontrol->setTabVisible(sira, false);
    }

    // "Yaşlandırma Hesapla" belongs to the account tab: beside its buttons
    // when the statement is placed, else at the page control's corner while
    // that tab is in front.
    QTabWidget* kontrol = shell::altSayfaKontrolu(window, kAnaSayfa, kSayfaKontrolu);
    QWidget* hesapDugmeleri = kontrol ? kontrol->findChild<QWidget*>(QStringLiteral("pnlCariToplam")) : nullptr;
    auto* dugmeSirasi = hesapDugmeleri ? qobject_cast<QHBoxLayout*>(hesapDugmeleri->layout()) : nullptr;
    // Placed at most once: the check looks under the whole page control, so a button from an
    // earlier call or in the corner prevents another.
    if (dugmeSirasi && !kontrol->findChild<QPushButton*>(QStringLiteral("btnYaslandirmaHesapla"))) {
        auto* dugme = new QPushButton(QStringLiteral("Yaşlandırma Hesapla"), hesapDugmeleri);
        dugme->setObjectName(QStringLiteral("btnYaslandirmaHesapla"));
        auto* onceki = hesapDugmeleri->findChild<QPushButton*>(QStringLiteral("btnOncekiSene"));
        // Goes right after btnOncekiSene when that button is there, else first in the row.
        dugmeSirasi->insertWidget(onceki ? dugmeSirasi->indexOf(onceki) + 1 : 0, dugme);
        QObject::connect(dugme, &QPushButton::clicked, dugme, [&ctx] {
            // The customer code is read at click time, so a later change of customer is followed.
            if (ctx.user) YaslandirmaRaporu(ctx, ctx.user->CariKodu);
        });
    }
    // This is reached with no button only when the account tab has no button row, so the corner
    // panel is the fallback.
    if (kontrol && !kontrol->findChild<QPushButton*>(QStringLiteral("btnYaslandirmaHesapla"))) {
        auto* kose = new QWidget(kontrol);
        kose->setObjectName(QStringLiteral("pnlYaslandirmaHesapla"));
        auto* yatay = new QHBoxLayout(kose);
        yatay->setContentsMargins(0, 0, 4, 0);
        auto* dugme = new QPushButton(QStringLiteral("Yaşlandırma Hesapla"), kose);
        dugme->setObjectName(QStringLiteral("btnYaslandirmaHesapla"));
        yatay->addWidget(dugme);
        kontrol->setCornerWidget(kose, Qt::TopRightCorner);
        auto izle = [kontrol, kose] {
            QWidget* on = kontrol->currentWidget();
            // The corner shows only while the account movements tab is in front.
            kose->setVisible(on && on->objectName() == QLatin1String("tabCariHareket"));
        };
        QObject::connect(kontrol, &QTabWidget::currentChanged, kose, izle);
        // Called once so the corner starts in the right state before any tab change.
        izle();
        // btnYaslandirmaClick: the printable aging of the current customer.
        QObject::connect(dugme, &QPushButton::clicked, dugme, [&ctx] {
            if (ctx.user) YaslandirmaRaporu(ctx, ctx.user->CariKodu);
        });
    }

    if (auto* onay = window.hostWindow().findChild<orders::SiparisOnaySayfasi*>())
        onay->YaslandirmaRaporu = [&ctx](const QString& cariKodu) { YaslandirmaRaporu(ctx, cariKodu); };
    return sayfa;
}

void ozelYaslandirma(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.properties->OzelYaslandirma || !ctx.user) return;
    // The page exists here only after yerlestir has run; otherwise this returns.
    QWidget* sekme = window.page(kAnaSayfa) ? window.page(kAnaSayfa)->findChild<QWidget*>(kSekme) : nullptr;
    auto* sayfa = sekme ? sekme->findChild<YaslandirmaSayfasi*>() : nullptr;
    if (!sayfa) return;
    QTabWidget* kontrol = nullptr;
    const int sira = sekmeSirasi(sekme, &kontrol);
    if (!kontrol || sira < 0) return;
    kontrol->setTabVisible(sira, true);
    // With no rows, or a first row that is not red, the tab stays visible but is not brought
    // forward.
    if (!sayfa->YaslandirmaRaporu2(ctx.user->CariKodu)) return;
    // Just filled: bringing it forward need not ask again.
    sayfa->m_taze = window.hostWindow().isVisible() && !sayfa->isVisible();
    window.showPage(window.page(kAnaSayfa));
    kontrol->setCurrentIndex(sira);
}

void yaslandirmaEkranlariniYerlestir(shell::PageHost& window, std::vector<grid::GridColumn> kolonlar)
{
    YaslandirmaSayfasi::yerlestir(window, std::move(kolonlar));
    BolgeYaslandirmaSayfasi* bolge = BolgeYaslandirmaSayfasi::yerlestir(window);
    // "Cari Hareket Göster" prints the chosen account's statement through
    // the finance page, when it is there.
    if (bolge && !bolge->CariHareketYazdir) {
        // The QPointer goes null if the statement page is destroyed, and the callback then does
        // nothing.
        QPointer<CariHareketSayfasi> ekstre = window.hostWindow().findChild<CariHareketSayfasi*>();
        if (ekstre)
            bolge->CariHareketYazdir = [ekstre](const QString& cariKod) {
                if (ekstre) ekstre->CariHareketYazdir(cariKod);
            };
    }
}

void yaslandirmaAcilisi(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    if (!ctx.yetkiler.YASLANDIRMA_GORME) {
        // Without the viewing right, the button is hidden but not removed; the special aging below
        // still runs.
        if (auto* b = window.hostWindow().findChild<QPushButton*>(QStringLiteral("btnYaslandirmaHesapla")))
            b->setVisible(false);
    }
    ozelYaslandirma(window);
}

}  // namespace finance
