/*
 * SevkListesi builds the "Yenile" button and a grid over a RowSetModel. Its yenile asks the
 * subclass's oku for rows, keeps them and hands them to the model. Row activation is routed to the
 * subclass's satirCiftTiklandi. The three pages differ in the stored procedure they execute, their
 * columns and their double-click action. SevkeHazirSayfasi and BekleyenIrsaliyeSayfasi act only
 * through std::function hooks, which do nothing while unset.
 */
#include "orders/lists/SevkListeleri.h"

#include "data/ProgramUser.h"
#include "orders/lists/ListeGridi.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace orders {

namespace {

// The columns both stock lists share, with "Durumu" and "Bakiye" where the
// ready list shows them and the supplier-order column where the other does.
std::vector<grid::GridColumn> sevkKolonlari(bool hazir)
{
    // These 14 columns come first in both stock lists. The ready list then has 20 columns in all
    // and the other list has 19.
    std::vector<grid::GridColumn> k{
        grid::textColumn("kod1", QStringLiteral("Bölge"), 70),
        grid::textColumn("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 80),
        grid::textColumn("cari_kod", QStringLiteral("Cari Kod"), 80),
        grid::textColumn("cari_isim", QStringLiteral("Cari İsim"), 200),
        grid::textColumn("fisno", QStringLiteral("Siparis No"), 120),
        tarihSutunu("tarih", QStringLiteral("Tarih"), 80),
        grid::textColumn("stok_kodu", QStringLiteral("Stok Kodu"), 110),
        grid::textColumn("stok_adi", QStringLiteral("Stok Adı"), 220),
        grid::textColumn("uretici_kodu", QStringLiteral("Üretici Kodu"), 100),
        grid::textColumn("marka", QStringLiteral("Marka"), 80),
        grid::textColumn("grup_kodu", QStringLiteral("Grup Kodu"), 80),
        grid::textColumn("kod_1", QStringLiteral("Kod 1"), 60),
        grid::textColumn("kod_2", QStringLiteral("Kod 2"), 60),
        grid::textColumn("kod_3", QStringLiteral("Kod 3"), 60),
    };
    // "Durumu" and "Bakiye" sit before the quantity columns, so that the quantities line up after
    // them.
    if (hazir) {
        k.push_back(grid::textColumn("DURUMU", QStringLiteral("Durumu"), 50));
        k.push_back(grid::textColumn("BAKIYE", QStringLiteral("Bakiye"), 60, kListeAdetFormati));
    }
    k.push_back(grid::textColumn("miktar", QStringLiteral("Sipariş Miktarı"), 80, kListeAdetFormati));
    k.push_back(grid::textColumn("TESLIMMIK", QStringLiteral("Sevk Edilen"), 70, kListeAdetFormati));
    k.push_back(grid::textColumn("KALANMIK", QStringLiteral("Kalan Miktar"), 70, kListeAdetFormati));
    // Both branches end with kalantutar, so the sum footer below always lands on the remaining
    // amount. Only the captions differ.
    if (!hazir) {
        k.push_back(grid::textColumn("stok_satsipmik", QStringLiteral("Satıcı Siparişi"), 80, kListeAdetFormati));
        k.push_back(grid::textColumn("kalantutar", QStringLiteral("Kalan Sip. Tutarı"), 100, kListeTutarFormati));
    } else {
        k.push_back(grid::textColumn("kalantutar", QStringLiteral("Kalan Tutar"), 100, kListeTutarFormati));
    }
    // The first column ("Bölge") counts the rows in its footer, and the last column sums.
    k.front().footer = grid::FooterKind::Count;
    k.back().footer = grid::FooterKind::Sum;
    return k;
}

}  // namespace

SevkListesi::SevkListesi(shell::AppContext& ctx, const char* panelAdi, const char* gridAdi,
                         std::vector<grid::GridColumn> kolonlar, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QLatin1String(panelAdi));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    auto* yenileDugmesi = new QPushButton(QStringLiteral("Yenile"), this);
    yenileDugmesi->setObjectName(QStringLiteral("btnYenile"));
    ust->addWidget(yenileDugmesi);
    ust->addStretch(1);
    l->addLayout(ust);
    connect(yenileDugmesi, &QPushButton::clicked, this, &SevkListesi::yenile);

    m_grid = listeGridi(gridAdi, this);
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    m_grid->setColumns(std::move(kolonlar));
    l->addWidget(m_grid, 1);
    // The text argument of the activation is dropped and only the row index reaches the virtual
    // handler. By the time a row is activated the subclass is fully built, so its override runs.
    connect(m_grid, &grid::DataGrid::rowActivated, this, [this](int satir, const QString&) { satirCiftTiklandi(satir); });
}

void SevkListesi::yenile()
{
    // The guard is what keeps the subclasses' oku from dereferencing a null company or user, since
    // none of them check.
    if (!m_ctx.GirisYapildi || !m_ctx.company || !m_ctx.user)
        return;
    // The rows are kept so that satirlar(), and therefore the double-click handlers, read the same
    // rows the grid was given.
    m_rows = oku();
    m_model->setRowSet(m_rows);
}

// ---------------------------------------------------------------- ready to ship

SevkeHazirSayfasi::SevkeHazirSayfasi(shell::AppContext& ctx, QWidget* parent)
    : SevkListesi(ctx, "pnlSevkeHazir", "grdSevkeHazir", sevkKolonlari(true), parent)
{
}

db::RowSet SevkeHazirSayfasi::oku()
{
    return db::Query(*m_ctx.company, QStringLiteral("EXEC ap_SevkeHazirStok")).open();
}

void SevkeHazirSayfasi::satirCiftTiklandi(int satir)
{
    // An empty list or an index outside it reads the list again instead of opening anything.
    if (satirlar().isEmpty() || satir < 0 || satir >= satirlar().rowCount()) {
        yenile();
        return;
    }
    // The customer code is taken from the row before anything runs, because the list is read again
    // afterwards.
    const QString cari = satirlar().text(satir, QStringLiteral("cari_kod"));
    {
        // The merging screen runs without the dimming window behind it.
        if (ModalIzleme)
            ModalIzleme(false);
        // The scope guard installs the modal handlers again when the block ends, even if the
        // merging screen throws. When ModalIzleme is unset, both the removal and the reinstall are
        // skipped.
        const auto geriKur = qScopeGuard([this] {
            if (ModalIzleme)
                ModalIzleme(true);
        });
        if (SiparisBirlestirmeAc)
            SiparisBirlestirmeAc(cari);
    }
    // Reading again after the screen returns makes the list show the orders as the merging screen
    // left them.
    yenile();
}

// ---------------------------------------------------------------- cannot ship

SevkEdilemeyenSayfasi::SevkEdilemeyenSayfasi(shell::AppContext& ctx, QWidget* parent)
    : SevkListesi(ctx, "pnlSevkEdilemeyen", "grdSevkEdilemeyen", sevkKolonlari(false), parent)
{
}

db::RowSet SevkEdilemeyenSayfasi::oku()
{
    return db::Query(*m_ctx.company, QStringLiteral("EXEC ap_SevkEdilemeyenStok")).open();
}

// ---------------------------------------------------------------- pending dispatch notes

BekleyenIrsaliyeSayfasi::BekleyenIrsaliyeSayfasi(shell::AppContext& ctx, std::vector<grid::GridColumn> kolonlar,
                                                 QWidget* parent)
    : SevkListesi(ctx, "pnlBekleyenIrsaliye", "grdBekleyenIrsaliye", std::move(kolonlar), parent)
{
}

db::RowSet BekleyenIrsaliyeSayfasi::oku()
{
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_PlsIrsaliye :PLASIYERKODU"));
    // An empty salesman code is bound as SQL NULL rather than as empty text.
    if (m_ctx.user->CariPlasiyerKodu.isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"), db::ParamType::Text);
    else
        q.bindText(QStringLiteral("PLASIYERKODU"), m_ctx.user->CariPlasiyerKodu);
    return q.open();
}

void BekleyenIrsaliyeSayfasi::satirCiftTiklandi(int satir)
{
    const db::RowSet& r = satirlar();
    // Unlike the ready list, an out-of-range index or a missing hook does nothing at all here; the
    // list is not read again.
    if (satir < 0 || satir >= r.rowCount() || !FaturaDetayGoster)
        return;
    const QVariant tarih = r.value(satir, QStringLiteral("TARIH"));
    // TARIH may arrive as a date or as text. The fallback parses the first ten characters as ISO,
    // so "yyyy-MM-dd hh:mm:ss" text yields its day. If both fail, an invalid QDate is passed on.
    QDate gun = tarih.toDate();
    if (!gun.isValid())
        gun = QDate::fromString(tarih.toString().left(10), Qt::ISODate);
    FaturaDetayGoster(r.text(satir, QStringLiteral("FATIRS_NO")), r.text(satir, QStringLiteral("CARI_KODU")), gun,
                      r.text(satir, QStringLiteral("CARI_ISIM")));
}

}  // namespace orders
