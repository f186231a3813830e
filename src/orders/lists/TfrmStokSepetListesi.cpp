/*
 * A one-shot dialog that reads the rows of ap_StokSepetListesi for one stock code in its
 * constructor, keeps them and shows them read-only. It has no refresh and does not keep the
 * context, so the rows stay as they were when the dialog opened.
 */
#include "orders/lists/TfrmStokSepetListesi.h"

#include "orders/lists/ListeGridi.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TfrmStokSepetListesi::TfrmStokSepetListesi(shell::AppContext& ctx, const QString& stokKodu, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStokSepetListesi"));
    setWindowTitle(QStringLiteral("Stok SepetListesi"));
    resize(980, 420);
    // The query runs during construction, so the context's company must be set before the dialog
    // is created. The stock code is bound as text, and an empty code is sent as it is.
    m_rows = db::Query(*ctx.company, QStringLiteral("EXEC ap_StokSepetListesi :STOKKODU"))
                 .bindText(QStringLiteral("STOKKODU"), stokKodu)
                 .open();
    auto* l = new QVBoxLayout(this);
    m_grid = listeGridi("grdStokSepetListesi", this);
    auto* model = new db::RowSetModel(this);
    m_grid->setSourceModel(model);
    m_grid->setColumns({
        tarihSutunu("KAYIT_ZAMANI", QStringLiteral("Tarih"), 120),
        grid::textColumn("STOK_KODU", QStringLiteral("Stok Kodu"), 110),
        grid::textColumn("STOK_ADI", QStringLiteral("Stok Adı"), 220),
        grid::textColumn("CARI_ISIM", QStringLiteral("Cari İsim"), 200),
        grid::textColumn("MIKTAR", QStringLiteral("Miktarı"), 60, kListeAdetFormati),
        grid::textColumn("TERMINAL_NO", QStringLiteral("Terminal No"), 70),
        grid::textColumn("KAYIT_ID", QStringLiteral("Kaydeden"), 80),
        grid::textColumn("PLASIYERMI", QStringLiteral("Plasiyermi"), 70),
        grid::textColumn("SP_NOT", QStringLiteral("Not"), 160),
    });
    // The rows are handed to the model only after the columns are set, so the grid fills in its
    // final layout.
    model->setRowSet(m_rows);
    l->addWidget(m_grid, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    alt->addWidget(tamam);
    l->addLayout(alt);
    // "Tamam" only accepts the dialog; nothing else happens on close.
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace orders
