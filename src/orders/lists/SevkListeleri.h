#pragma once

#include "platform/db/RowSet.h"
#include "platform/grid/GridColumn.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace db {
class Query;
class RowSetModel;
}  // namespace db
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace orders {

// A shipping list of the sales-support page: "Yenile" (btnYenile) reads it
// again, only after login.
class SevkListesi : public QWidget {
    Q_OBJECT
public:
    void yenile();
    const db::RowSet& satirlar() const { return m_rows; }
    grid::DataGrid* grid() const { return m_grid; }

protected:
    SevkListesi(shell::AppContext& ctx, const char* panelAdi, const char* gridAdi,
                std::vector<grid::GridColumn> kolonlar, QWidget* parent);
    // The statement the list reads, with its values bound.
    virtual db::RowSet oku() = 0;
    virtual void satirCiftTiklandi(int satir) = 0;

    shell::AppContext& m_ctx;

private:
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    db::RowSet m_rows;
};

// "Sevke Hazır": open order lines whose product is in stock
// (ap_SevkeHazirStok), grdSevkeHazir. A double click opens order merging for
// the row's customer with its lines loaded (balance box unticked), the
// screen dimming switched off meanwhile; the list is read again afterwards,
// and also on a double click while it has no rows.
class SevkeHazirSayfasi : public SevkListesi {
    Q_OBJECT
public:
    explicit SevkeHazirSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    // Order merging for a customer, modal; unset: the double click only reads
    // the list again.
    std::function<void(const QString& cariKod)> SiparisBirlestirmeAc;
    // Removes (false) and installs again (true) the modal begin/end handlers.
    std::function<void(bool kurulu)> ModalIzleme;

    void satirCiftTiklandi(int satir) override;

protected:
    db::RowSet oku() override;
};

// "Sevk Edilemeyen": open order lines whose product is not in stock
// (ap_SevkEdilemeyenStok), grdSevkEdilemeyen.
class SevkEdilemeyenSayfasi : public SevkListesi {
    Q_OBJECT
public:
    explicit SevkEdilemeyenSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);
    void satirCiftTiklandi(int) override {}

protected:
    db::RowSet oku() override;
};

// "Bekleyen İrsaliyeler": the salesmen's dispatch notes not yet invoiced
// (ap_PlsIrsaliye), grdBekleyenIrsaliye, with the columns the main window
// lays out for it. A double click opens the document's invoice detail.
class BekleyenIrsaliyeSayfasi : public SevkListesi {
    Q_OBJECT
public:
    BekleyenIrsaliyeSayfasi(shell::AppContext& ctx, std::vector<grid::GridColumn> kolonlar,
                            QWidget* parent = nullptr);

    // The invoice detail window of a document, modal.
    std::function<void(const QString& faturaNo, const QString& cariKod, const QDate& tarih, const QString& cariIsim)>
        FaturaDetayGoster;

    void satirCiftTiklandi(int satir) override;

protected:
    db::RowSet oku() override;
};

}  // namespace orders
