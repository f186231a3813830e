/*
 * Places the finance page's pending-documents tab and fills it from the company database. The page
 * holds one row-set model and grid, and both the "Getir" button and the due-today warning load
 * that same model through yukle, one replacing the other's rows. The placing function adds the
 * page to its tab once and hangs an event filter on the finance page. The filter re-applies the
 * tab's permission and the user-dependent columns on each show, because permissions arrive after
 * placing.
 */
#include "finance/EvrakListesi.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"
#include "shell/TfrmPreloader.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace finance {

namespace {

// Object names of the finance page, its page control and this tab, passed to the shell's lookup
// helpers.
const QString kAnaSayfa = QStringLiteral("tabFinans");
const QString kSayfaKontrolu = QStringLiteral("pgcFinans");
const QString kSekme = QStringLiteral("tabEvrakListesi");

// Settles the tab's visibility whenever the finance page shows: the
// permissions are loaded after the tab is placed.
class FinansGosterimi : public QObject {
public:
    // Owned by the given object, so the filter is dropped with it; the callback must be set, since
    // every program-driven show calls it without a check.
    FinansGosterimi(QWidget* finans, QObject* sahip, std::function<void()> gosterildi)
        : QObject(sahip), m_gosterildi(std::move(gosterildi))
    {
        finans->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !e->spontaneous()) m_gosterildi();
        // Never consumes the event; the finance page still handles it.
        return false;
    }

private:
    std::function<void()> m_gosterildi;
};

}  // namespace

QString cekSenetUyariMetni(const QString& evrakTipi)
{
    // Example: evrakTipi "Çek" yields "Ödemesi gelen Çek Bulunmaktadır." followed by the fixed
    // pointer to the Finans page.
    return QStringLiteral("Ödemesi gelen ") + evrakTipi + QStringLiteral(" Bulunmaktadır.") +
           QStringLiteral(" Senet-Çek bilgilerinize  Finans \u2013 Beklemedeki evrak listesi bölümünden ulaşabilirsiniz ");
}

EvrakListesiSayfasi::EvrakListesiSayfasi(shell::AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlEvrakListesi"));
    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(4, 4, 4, 4);

    auto* ust = new QHBoxLayout;
    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("btnEvrakGetir"));
    connect(getir, &QPushButton::clicked, this, &EvrakListesiSayfasi::btnEvrakGetirClick);
    ust->addWidget(getir);
    ust->addStretch(1);
    kok->addLayout(ust);

    m_model = new db::RowSetModel(this);
    m_model->setObjectName(QStringLiteral("qryCekSenet"));
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdEvrakListesi"));
    m_grid->setSourceModel(m_model);
    grid::GridColumn tutar = grid::textColumn("TUTAR", QStringLiteral("Tutar"), 110, QStringLiteral(",0.00;-,0.00"));
    // The footer shows the sum of the loaded TUTAR values with its own format.
    tutar.footer = grid::FooterKind::Sum;
    tutar.footerFormat = QStringLiteral("###,##0.00");
    grid::GridColumn ciroTarihi = grid::textColumn("CIRO_TARIH", QStringLiteral("Ciro Tarihi"), 90);
    ciroTarihi.visible = false;
    grid::GridColumn ciroIsim = grid::textColumn("CIRO_ISIM", QStringLiteral("Ciro Edilen"), 150);
    ciroIsim.visible = false;
    m_grid->setColumns({grid::textColumn("EVRAK_TIPI", QStringLiteral("Evrak Tipi"), 70),
                        grid::textColumn("EVRAKNO", QStringLiteral("Evrak No"), 90),
                        grid::textColumn("VADETARIH", QStringLiteral("Vade Tarihi"), 90),
                        grid::textColumn("ASIL_BORCLU", QStringLiteral("Asıl Borçlu"), 180), tutar,
                        grid::textColumn("EVRAK_BILGI", QStringLiteral("Bankası / Düzenlendiği Yer"), 180),
                        ciroTarihi, ciroIsim, grid::textColumn("SERINO", QStringLiteral("Seri No"), 80)});
    // The list is read-only.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns share the grid's width.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    kok->addWidget(m_grid, 1);
    // Applied once here with the user known at construction, and again on every finance-page show.
    kolonlariAyarla();
}

void EvrakListesiSayfasi::kolonlariAyarla()
{
    // Without a user the type counts as 0 and neither endorsement column shows.
    const int tip = m_ctx.user ? m_ctx.user->KullaniciTipi : 0;
    const bool plasiyer = m_ctx.user && m_ctx.user->isSalesman();
    m_grid->setColumnVisible(QStringLiteral("CIRO_TARIH"), plasiyer);
    // The endorsee appears only for salesmen whose KullaniciTipi is 2.
    m_grid->setColumnVisible(QStringLiteral("CIRO_ISIM"), plasiyer && tip == 2);
}

void EvrakListesiSayfasi::yukle(const QString& sql)
{
    // Replaces the model's rows with the result; the customer code is bound to :CARIKOD, empty
    // when there is no user.
    m_model->setRowSet(db::Query(*m_ctx.company, sql)
                           .bindText(QStringLiteral("CARIKOD"), m_ctx.user ? m_ctx.user->CariKodu : QString())
                           .open());
}

void EvrakListesiSayfasi::btnEvrakGetirClick()
{
    yukle(QStringLiteral("EXEC ap_CekSenet :CARIKOD"));
    // The wait window is hidden only if it exists and is showing.
    if (m_ctx.preloader && m_ctx.preloader->isVisible()) m_ctx.preloader->hide();
}

void EvrakListesiSayfasi::CekSenetUyari()
{
    // With the setting off, or no properties, the list is not touched.
    if (!m_ctx.properties || !m_ctx.properties->CekSenetBugunUyari) return;
    yukle(QStringLiteral("EXEC ap_CekSenet_BuGun :CARIKOD"));
    const db::RowSet& r = m_model->rowSet();
    // Only the first due document's kind goes into the message, however many rows came back.
    if (!r.isEmpty())
        m_ctx.dialogs.message(cekSenetUyariMetni(r.text(0, QStringLiteral("EVRAK_TIPI"))),
                              shell::MessageKind::Attention);
}

EvrakListesiSayfasi* evrakListesiniYerlestir(shell::PageHost& host)
{
    QWidget* finans = host.page(kAnaSayfa);
    QTabWidget* pgc = shell::altSayfaKontrolu(host, kAnaSayfa, kSayfaKontrolu);
    QWidget* tab = shell::altSayfa(host, kAnaSayfa, kSayfaKontrolu, kSekme, QStringLiteral("Beklemedeki Evrak Listesi"));
    if (!finans || !pgc || !tab) return nullptr;
    // A second placing returns the page already in the tab without adding a second filter.
    if (auto* mevcut = tab->findChild<EvrakListesiSayfasi*>()) return mevcut;

    shell::AppContext& ctx = host.context();
    auto* sayfa = new EvrakListesiSayfasi(ctx, tab);
    auto* l = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sayfa);

    QPointer<QTabWidget> sayfalar = pgc;
    QPointer<QWidget> sekme = tab;
    QPointer<EvrakListesiSayfasi> p = sayfa;
    // Sets the tab's visibility from BEKLEMEVRAK_GORME, then re-applies the columns; it does
    // nothing once the tab control or tab is gone.
    auto izin = [&ctx, sayfalar, sekme, p] {
        if (!sayfalar || !sekme) return;
        sayfalar->setTabVisible(sayfalar->indexOf(sekme), ctx.yetkiler.BEKLEMEVRAK_GORME);
        if (p) p->kolonlariAyarla();
    };
    new FinansGosterimi(finans, sayfa, izin);
    // Runs once now as well, so the tab's visibility is settled at placing, not only at the next
    // show.
    izin();
    return sayfa;
}

}  // namespace finance
