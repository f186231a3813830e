/*
 * Builds the finance page's account-statement tab and wires it into the page host. The constructor
 * lays out the monthly-debt grid, the statement grid, the buttons and the total boxes. The button
 * handlers run stored procedures or queries and load the row-set models. The print paths all meet
 * in onizle, which checks the figures before previewing a report. A password gate runs from show
 * events through a deferred prompt, driven by three flags. finansSayfasiniYerlestir places the
 * page once and hooks the finance page's show/hide events, the "Finans" reset and customer changes
 * to it.
 */
#include "finance/CariHareketSayfasi.h"

#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "finance/CariHareket.h"
#include "finance/TfrmNetsisSifre.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/db/StatementWait.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/report/Report.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"
#include "shell/TfrmPreloader.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace finance {

namespace {

// One format shared by the amount columns of both grids and by the three total boxes.
const QString kTutarBicimi = QStringLiteral(",0.00;-,0.00");
// Where the e-document portal lies when the installation names none: a
// placeholder, as the other installation values have.
const QString kVarsayilanPortal = QStringLiteral("https://ebelge.example.com");

// The account reports can take long over a slow line: the work runs on the
// data module's worker while the wait window shows and the program paints.
void beklerken(shell::AppContext& ctx, const std::function<void(db::Connection&)>& work)
{
    // Callers read the values their lambda captured by reference as soon as this returns.
    data::bekleyerekCalistir(ctx, work);
}

// Builds a read-only, right-aligned total box that starts at "0,00", the same text bosalt puts
// back.
QLineEdit* tutarKutusu(const char* ad, QWidget* parent)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(130);
    return e;
}

// Finds the page's hide among the events of the finance page.
class GizlenmeIzleyici : public QObject {
public:
    // Parented to the statement page, so it goes when the page does; the filter sits on the whole
    // finance page, not on the tab.
    GizlenmeIzleyici(QWidget* finans, CariHareketSayfasi* sayfa) : QObject(sayfa), m_sayfa(sayfa)
    {
        finans->installEventFilter(this);
    }
    // Optional: when unset, show events of the finance page are ignored.
    std::function<void()> gosterildi;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only program-driven hides count, so minimising the window does not forget the account
        // password.
        if (e->type() == QEvent::Hide && !e->spontaneous()) m_sayfa->tabFinansHide();
        if (e->type() == QEvent::Show && !e->spontaneous() && gosterildi) gosterildi();
        // Returning false lets the finance page still handle every event itself.
        return false;
    }

private:
    CariHareketSayfasi* m_sayfa;
};

}  // namespace

CariHareketSayfasi::CariHareketSayfasi(shell::PageHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_ctx(host.context())
{
    setObjectName(QStringLiteral("pnlCariHareket"));
    // The default hands addresses to the desktop; faturaDetayGoster copies whatever is set here
    // into the invoice form.
    adresAc = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    // The monthly debt above the statement.
    m_pnlAylikCari = new QWidget(this);
    m_pnlAylikCari->setObjectName(QStringLiteral("pnlAylikCari"));
    m_pnlAylikCari->setFixedHeight(120);
    // Decided once here, from the setting at construction; btnCariHesapClick reads the same
    // setting again on each press.
    m_pnlAylikCari->setVisible(m_ctx.properties && m_ctx.properties->AylikBorcGoster);
    m_aylikModel = new db::RowSetModel(this);
    m_aylikGrid = new grid::DataGrid(m_pnlAylikCari);
    m_aylikGrid->setObjectName(QStringLiteral("grdAylikBorc"));
    m_aylikGrid->setColumns({grid::textColumn("SURE", QStringLiteral("Tarih Aralığı"), 250),
                             grid::textColumn("BORCT", QStringLiteral("Borç"), 150, kTutarBicimi)});
    m_aylikGrid->setSourceModel(m_aylikModel);
    auto* aylikYerlesim = new QVBoxLayout(m_pnlAylikCari);
    aylikYerlesim->setContentsMargins(0, 0, 0, 0);
    aylikYerlesim->addWidget(m_aylikGrid);

    // The statement grid: read-only, in the procedure's order.
    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdCarihareket"));
    std::vector<grid::GridColumn> sutunlar{
        grid::textColumn("TARIH", QStringLiteral("Tarih"), 100),
        grid::textColumn("BELGE_NO", QStringLiteral("Belge No"), 150),
        grid::textColumn("ACIKLAMA", QStringLiteral("Açıklama"), 300),
        grid::textColumn("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 90),
        grid::textColumn("VADE_TARIHI", QStringLiteral("Vade Tarihi"), 100),
        grid::textColumn("BORC", QStringLiteral("Borç"), 120, kTutarBicimi),
        grid::textColumn("ALACAK", QStringLiteral("Alacak"), 120, kTutarBicimi),
        grid::textColumn("BAKIYE", QStringLiteral("Bakiye"), 120, kTutarBicimi),
        grid::textColumn("EBELGE", QStringLiteral("E-Belge"), 70),
        grid::textColumn("KARGO", QStringLiteral("Kargo Nerede"), 80),
        grid::textColumn("UUID", QStringLiteral("UUID"), 80),
        grid::textColumn("TIP", QStringLiteral("TIP"), 60),
        grid::textColumn("KARGOHTML", QStringLiteral("KARGOHTML"), 80),
    };
    // Indices follow the list above: 5 to 7 are BORC, ALACAK and BAKIYE, so reordering the list
    // shifts these settings.
    for (int i : {5, 6, 7}) sutunlar[size_t(i)].alignment = Qt::AlignRight | Qt::AlignVCenter;
    // An e-document shows as a print mark; the cargo page as a centred "Getir".
    sutunlar[8].text = [](const grid::GridRow& r) {
        // The cell shows "Yazdır" only when the row's EBELGE value is "Getir"; any other value
        // leaves it blank.
        return r.text(QStringLiteral("EBELGE")) == u"Getir" ? QStringLiteral("Yazdır") : QString();
    };
    sutunlar[8].alignment = Qt::AlignCenter;
    sutunlar[9].alignment = Qt::AlignCenter;
    // KARGO, UUID, TIP and KARGOHTML stay in the row set for the double-click handling, which
    // reads the row set, but are not shown.
    for (int i : {9, 10, 11, 12}) sutunlar[size_t(i)].visible = false;
    for (auto& s : sutunlar) s.sortable = false;
    m_grid->setColumns(std::move(sutunlar));
    m_grid->setSourceModel(m_model);
    m_grid->horizontalHeader()->setFixedHeight(40);
    // Activating a cell passes its row and column name to the double-click handler.
    connect(m_grid, &grid::DataGrid::rowActivated, this,
            [this](int satir, const QString& sutun) { grdCarihareketViewCellDblClick(satir, sutun); });

    m_menu = new QMenu(this);
    QAction* excel = shell::makeExcelExportAction(m_ctx.dialogs, *m_grid, m_menu);
    excel->setObjectName(QStringLiteral("mmCariHareket"));
    m_menu->addAction(excel);
    // With ActionsContextMenu, right-clicking the grid lists its actions, here only the Excel
    // export.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(excel);

    // Buttons and totals under the grid.
    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("pnlCariToplam"));
    auto* altYerlesim = new QHBoxLayout(alt);
    // Creates a named button in the bottom row and connects its click to the given member; it
    // captures the layout by reference and is used only inside the constructor.
    auto dugme = [&](const char* ad, const QString& baslik, void (CariHareketSayfasi::*f)()) {
        auto* b = new QPushButton(baslik, alt);
        b->setObjectName(QLatin1String(ad));
        connect(b, &QPushButton::clicked, this, f);
        altYerlesim->addWidget(b);
    };
    dugme("btnCariHesap", QStringLiteral("Cari Hesap Getir"), &CariHareketSayfasi::btnCariHesapClick);
    dugme("btnCariPrint", QStringLiteral("Cari Hesap Yazdır"), &CariHareketSayfasi::btnCariPrintClick);
    dugme("btnOncekiSene", QStringLiteral("Önceki Sene "), &CariHareketSayfasi::btnOncekiSeneClick);
    altYerlesim->addStretch();
    m_borc = tutarKutusu("numBorcToplami", alt);
    m_alacak = tutarKutusu("numAlacakToplami", alt);
    altYerlesim->addWidget(new QLabel(QStringLiteral("Borç Toplamı"), alt));
    altYerlesim->addWidget(m_borc);
    altYerlesim->addWidget(new QLabel(QStringLiteral("Alacak Toplamı"), alt));
    altYerlesim->addWidget(m_alacak);
    // The title is replaced on every total update with the caption bakiyeGosterimi chooses.
    m_grpBakiye = new QGroupBox(QStringLiteral("Bakiye"), alt);
    m_grpBakiye->setObjectName(QStringLiteral("grpBakiye"));
    m_bakiye = tutarKutusu("numBakiye", m_grpBakiye);
    auto* bakiyeYerlesim = new QHBoxLayout(m_grpBakiye);
    bakiyeYerlesim->setContentsMargins(4, 2, 4, 2);
    bakiyeYerlesim->addWidget(m_bakiye);
    altYerlesim->addWidget(m_grpBakiye);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_pnlAylikCari);
    // Stretch 1 gives the grid all spare height; the monthly panel keeps its fixed 120.
    l->addWidget(m_grid, 1);
    l->addWidget(alt);
}

CariHareketSayfasi::~CariHareketSayfasi() = default;

// The reference stays tied to the model and changes with the next setRowSet.
const db::RowSet& CariHareketSayfasi::hareketler() const { return m_model->rowSet(); }

void CariHareketSayfasi::toplamlariGoster(double borc, double alacak)
{
    m_borc->setText(grid::formatNumber(borc, kTutarBicimi));
    m_alacak->setText(grid::formatNumber(alacak, kTutarBicimi));
    // bakiyeGosterimi gives both the shown amount and the group box caption for the debit/credit
    // pair.
    const BakiyeGosterimi b = bakiyeGosterimi(borc, alacak);
    m_bakiye->setText(grid::formatNumber(b.tutar, kTutarBicimi));
    m_grpBakiye->setTitle(b.baslik);
}

void CariHareketSayfasi::bosalt()
{
    // An empty row set with the same columns keeps the grid's columns bound while dropping every
    // row; the monthly-debt grid is left as it is.
    m_model->setRowSet(db::RowSet(m_model->rowSet().columns()));
    for (QLineEdit* e : {m_borc, m_alacak, m_bakiye}) e->setText(QStringLiteral("0,00"));
}

void CariHareketSayfasi::btnCariHesapClick()
{
    // Without a company or a user nothing runs and nothing is cleared.
    if (!m_ctx.company || !m_ctx.user) return;
    // The procedure needs the worker's connection, so it is built inside the lambda; the optional
    // keeps it alive afterwards for reading the outputs.
    std::optional<db::StoredProc> sp;
    db::RowSet rows;
    beklerken(m_ctx, [&](db::Connection& baglanti) {
        sp.emplace(baglanti, QStringLiteral("ap_CariHareket"));
        sp->setTimeout(90);
        sp->addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, m_ctx.user->CariKodu);
        sp->addOutput(QStringLiteral("@TBORC"), db::ParamType::Float);
        sp->addOutput(QStringLiteral("@TALACAK"), db::ParamType::Float);
        rows = sp->execute();
    });
    // An empty result clears the grid and resets the totals to "0,00" without a message.
    if (rows.isEmpty()) {
        bosalt();
    } else {
        m_model->setRowSet(std::move(rows));
        // The rows are already shown; a failure reading the outputs is reported as "Hata : " plus
        // the error text, and the old totals stay.
        try {
            toplamlariGoster(sp->output(QStringLiteral("@TBORC")).toDouble(),
                             sp->output(QStringLiteral("@TALACAK")).toDouble());
        } catch (const std::exception& e) {
            m_ctx.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), shell::MessageKind::Attention);
        }
    }
    // The monthly debt is fetched after every press, even when the statement came back empty.
    if (m_ctx.properties && m_ctx.properties->AylikBorcGoster) aylikBorcuGetir();
}

void CariHareketSayfasi::aylikBorcuGetir()
{
    // Unlike the statement, this runs directly rather than through the wait window, with the
    // customer code bound to :CARIKOD.
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"));
    q.bindText(QStringLiteral("CARIKOD"), m_ctx.user->CariKodu);
    m_aylikModel->setRowSet(q.open());
}

void CariHareketSayfasi::btnCariPrintClick()
{
    // Without a user nothing happens.
    if (m_ctx.user) CariHareketYazdir(m_ctx.user->CariKodu);
}

// Works for any customer code; with no company, or when the procedure returns no rows, it returns
// without a message.
void CariHareketSayfasi::CariHareketYazdir(const QString& cariKod)
{
    if (!m_ctx.company) return;
    db::RowSet rows;
    std::optional<db::StoredProc> sp;
    beklerken(m_ctx, [&](db::Connection& baglanti) {
        sp.emplace(baglanti, QStringLiteral("ap_CariHareketDokumu"));
        sp->setTimeout(90);
        sp->addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, cariKod);
        sp->addOutput(QStringLiteral("@TBORC"), db::ParamType::Float);
        sp->addOutput(QStringLiteral("@TALACAK"), db::ParamType::Float);
        sp->addOutput(QStringLiteral("@CARIISIM"), db::ParamType::Text, 100);
        sp->addOutput(QStringLiteral("@CARIADRES"), db::ParamType::Text, 100);
        sp->addOutput(QStringLiteral("@CARIL"), db::ParamType::Text, 30);
        sp->addOutput(QStringLiteral("@CARIILCE"), db::ParamType::Text, 30);
        sp->addOutput(QStringLiteral("@CARITEL"), db::ParamType::Text, 30);
        rows = sp->execute();
    });
    if (rows.isEmpty()) return;
    // Reads a text output parameter of the finished procedure by name.
    auto metin = [&](const char* ad) { return sp->output(QLatin1String(ad)).toString(); };
    onizle(cariKod, rows, sp->output(QStringLiteral("@TBORC")).toDouble(), sp->output(QStringLiteral("@TALACAK")).toDouble(),
           metin("@CARIISIM"), metin("@CARIADRES"), metin("@CARIL"), metin("@CARIILCE"), metin("@CARITEL"));
}

// The header data comes from the logged-in user's record, not from the database, unlike
// CariHareketYazdir.
void CariHareketSayfasi::btnOncekiSeneClick()
{
    if (!m_ctx.company || !m_ctx.user) return;
    const data::TProgramUser& u = *m_ctx.user;
    const db::RowSet rows = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"))
                                .bindText(QStringLiteral("CARIKOD"), u.CariKodu)
                                .open();
    // No rows means a positive message and no report.
    if (rows.isEmpty()) {
        m_ctx.dialogs.message(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), shell::MessageKind::Positive);
        return;
    }
    // The totals by position: debit first, credit second.
    const db::RowSet toplam = db::Query(*m_ctx.company, QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"))
                                  .bindText(QStringLiteral("CARIKOD"), u.CariKodu)
                                  .open();
    // Example: a result row of (1500.0, 200.0) gives debit 1500 and credit 200; no row gives 0 and
    // 0, and a single column gives credit 0.
    const double borc = toplam.isEmpty() ? 0.0 : toplam.value(0, 0).toDouble();
    const double alacak = toplam.isEmpty() || toplam.columnCount() < 2 ? 0.0 : toplam.value(0, 1).toDouble();
    onizle(u.CariKodu, rows, borc, alacak, u.Cariisim, u.CariAdres, u.CariIl, u.CariIlce, u.CariTel);
}

void CariHareketSayfasi::onizle(const QString& cariKod, const db::RowSet& satirlar, double borc, double alacak,
                                const QString& isim, const QString& adres, const QString& il, const QString& ilce,
                                const QString& tel)
{
    // Nothing goes to paper or file that does not add up.
    const QString hata = ekstreKontrolu(satirlar, borc, alacak);
    // ekstreKontrolu returns an empty text when the statement is consistent; any other text is
    // shown as a warning and stops the preview.
    if (!hata.isEmpty()) {
        m_ctx.dialogs.message(hata, shell::MessageKind::Warning);
        return;
    }
    EkstreBasligi b;
    // Without properties the company title in the report is left empty.
    b.firmaUnvan = m_ctx.properties ? m_ctx.properties->FirmaUnvan : QString();
    b.cariKod = cariKod;
    b.cariIsim = isim;
    b.cariAdres = adres;
    b.cariIl = il;
    b.cariIlce = ilce;
    b.cariTel = tel;
    b.toplamBorc = borc;
    b.toplamAlacak = alacak;
    // The report carries today's date.
    const report::Report r = cariHareketReport(b, satirlar, QDate::currentDate());
    report::PreviewHooks hooks;
    // Every dialog, file choice and error of the preview goes through the program's dialog
    // service.
    hooks.exec = [this](QDialog& d) { return m_ctx.dialogs.exec(d); };
    hooks.saveFileName = [this](const QString& c, const QString& f, const QString& n) {
        return m_ctx.dialogs.saveFileName(c, f, n);
    };
    hooks.error = [this](const QString& m) { m_ctx.dialogs.message(m, shell::MessageKind::Warning); };
    report::preview(r, QStringLiteral("CariHareketReport"), hooks);
}

void CariHareketSayfasi::grdCarihareketViewCellDblClick(int satir, const QString& sutun)
{
    // hareketTiklamasi decides the outcome from the column name, the clicked row of the row set,
    // the portal address and the customer ID from the properties.
    const HareketTiklamasi t =
        hareketTiklamasi(sutun, m_model->rowSet(), satir, m_portal, m_ctx.properties ? m_ctx.properties->MusteriID : QString());
    switch (t.tur) {
    case HareketTiklamasi::Tur::Yok:
        break;
    case HareketTiklamasi::Tur::EBelge:
    case HareketTiklamasi::Tur::Kargo:
        // Both e-documents and cargo pages open as addresses; with adresAc unset nothing opens.
        if (adresAc) adresAc(t.adres);
        break;
    case HareketTiklamasi::Tur::KargoReddi:
        m_ctx.dialogs.message(t.mesaj, shell::MessageKind::Attention);
        break;
    case HareketTiklamasi::Tur::Fatura:
        if (faturaDetayi) {
            // The customer name is read from the host window's label by object name; when no such
            // label exists an empty name is passed.
            auto* ad = m_host.hostWindow().findChild<QLabel*>(QStringLiteral("pnlMusteriAdi"));
            faturaDetayi(t.belgeNo, m_ctx.user ? m_ctx.user->CariKodu : QString(), t.tarih, ad ? ad->text() : QString());
        }
        break;
    }
}

// ---------------------------------------------------------------- the gate

bool CariHareketSayfasi::sifreSorulur() const
{
    // Salesmen are never asked; a customer only with the switch on.
    return m_ctx.user && m_ctx.user->Plasiyermi == u"H" && m_ctx.properties && m_ctx.properties->IsHesapPassword;
}

void CariHareketSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only program-driven shows, such as switching to the tab, start the gate; restoring a
    // minimised window does not.
    if (!event->spontaneous()) tabCariHareketShow();
}

void CariHareketSayfasi::tabCariHareketShow()
{
    // The three flags stop a second prompt from being scheduled or opened while one is pending,
    // showing or already passed.
    if (!sifreSorulur() || m_sifreGecildi || m_sifreBekliyor || m_sifreAciliyor) return;
    // Nothing of an earlier statement shows behind the prompt.
    bosalt();
    // Stays set until the deferred call runs, so repeated show events in the meantime schedule
    // nothing more.
    m_sifreBekliyor = true;
    // The prompt never opens in the middle of another action's statement
    // (the page may come forward while one runs): it waits for its end.
    db::StatementWait::afterStatements(this, [this] {
        m_sifreBekliyor = false;
        // Rechecked because, by the time statements finish, the page may be hidden, the setting or
        // user changed, or the gate already passed.
        if (isVisible() && sifreSorulur() && !m_sifreGecildi) sifreSor();
    });
}

void CariHareketSayfasi::sifreSor()
{
    // Set across the modal dialog, because show events fired while it is open must not schedule
    // another prompt.
    m_sifreAciliyor = true;
    TfrmNetsisSifre pencere(m_ctx, &m_host.hostWindow());
    const int sonuc = m_ctx.dialogs.exec(pencere);
    m_sifreAciliyor = false;
    if (sonuc == QDialog::Accepted) {
        // The pass holds until tabFinansHide clears it.
        m_sifreGecildi = true;
        return;
    }
    bosalt();
    // A refused or cancelled prompt leaves the tab empty and switches the host to the "tabArama"
    // page.
    m_host.showPage(m_host.page(QStringLiteral("tabArama")));
}

void CariHareketSayfasi::tabFinansHide()
{
    // Clearing happens only where the gate applies, so a statement without a password survives
    // leaving the finance page.
    m_sifreGecildi = false;
    if (sifreSorulur()) bosalt();
}

// ---------------------------------------------------------------- placing

CariHareketSayfasi* finansSayfasiniYerlestir(shell::PageHost& host)
{
    QWidget* finans = host.page(QStringLiteral("tabFinans"));
    QTabWidget* pgc = shell::altSayfaKontrolu(host, QStringLiteral("tabFinans"), QStringLiteral("pgcFinans"));
    QWidget* tab = shell::altSayfa(host, QStringLiteral("tabFinans"), QStringLiteral("pgcFinans"),
                                   QStringLiteral("tabCariHareket"), QStringLiteral("Cari Hareket"));
    // If the finance page, its page control or the tab cannot be had, nothing is placed and null
    // is returned.
    if (!finans || !pgc || !tab) return nullptr;
    // A second placing returns the first page without connecting anything again, so handlers are
    // never chained twice.
    if (auto* mevcut = tab->findChild<CariHareketSayfasi*>()) return mevcut;

    // The statement tab comes first on the finance page.
    const int sira = pgc->indexOf(tab);
    // Index 0 needs no move, and -1 (tab not in the control) is left alone.
    if (sira > 0) {
        pgc->removeTab(sira);
        pgc->insertTab(0, tab, QStringLiteral("Cari Hareket"));
    }
    auto* sayfa = new CariHareketSayfasi(host, tab);
    // Reuses the tab's layout when it has one.
    auto* l = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);
    // The portal comes from the installation's [EBelge] Portal entry, or the placeholder when that
    // entry is absent.
    sayfa->setEBelgePortali(shell::AyarlarIni().readString(QStringLiteral("EBelge"), QStringLiteral("Portal"),
                                                           kVarsayilanPortal));

    shell::AppContext& ctx = host.context();
    // The tab shows only to those allowed to see account movements; the
    // permissions are loaded after placing, so this is settled at each show.
    QPointer<QTabWidget> sayfalar = pgc;
    QPointer<QWidget> sekme = tab;
    // Shows or hides the tab by HAREKET_GORME and returns that permission; it returns false when
    // either widget is gone.
    auto izin = [&ctx, sayfalar, sekme] {
        if (!sayfalar || !sekme) return false;
        const bool gorur = ctx.yetkiler.HAREKET_GORME;
        sayfalar->setTabVisible(sayfalar->indexOf(sekme), gorur);
        return gorur;
    };
    // Hides of the finance page forget the password; shows re-check the permission.
    auto* izleyici = new GizlenmeIzleyici(finans, sayfa);
    izleyici->gosterildi = izin;

    // "Finans" starts the finance page over: the statement tab (the bank
    // accounts when it is hidden), asking for the password again.
    QPointer<CariHareketSayfasi> p = sayfa;
    // Forgets the password first, then makes the statement current and asks again only if the page
    // is already visible; without the permission it switches to "tabBankaHesaplari" when a child
    // by that name exists.
    host.FinansSayfasiniSifirla = [p, sayfalar, sekme, izin] {
        if (!p || !sayfalar) return;
        p->tabFinansHide();
        if (izin()) {
            sayfalar->setCurrentWidget(sekme);
            if (p->isVisible()) p->tabCariHareketShow();
        } else if (auto* banka = sayfalar->findChild<QWidget*>(QStringLiteral("tabBankaHesaplari"))) {
            sayfalar->setCurrentWidget(banka);
        }
    };
    // Every change of the current customer empties the statement.
    ctx.customerChanged = [onceki = ctx.customerChanged, p] {
        // Any earlier handler runs first, so listeners installed before this one keep working.
        if (onceki) onceki();
        if (p) p->bosalt();
    };
    // Lets other parts of the shell empty the statement without holding the page.
    host.CariHareketiBosalt = [p] {
        if (p) p->bosalt();
    };
    return sayfa;
}

}  // namespace finance
