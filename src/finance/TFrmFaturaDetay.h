#pragma once

// "Fatura Detay": one ERP invoice or dispatch note of a customer with its
// header, extra texts, lines and totals; its printout, its electronic
// document and its cargo tracking.

#include "platform/db/RowSet.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QDialog>
#include <QUrl>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace finance {

class TFrmFaturaDetay : public QDialog {
    Q_OBJECT
public:
    TFrmFaturaDetay(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~TFrmFaturaDetay() override;

    // Set before showing: the document, its customer and its date.
    QString FaturaNo;
    QString CariKodu;
    QDate fTarih;
    // The customer name written into "Cari İsim".
    void setMusteriAdi(const QString& ad);
    // The e-document portal (as the statement has it).
    void setEBelgePortali(const QString& adres) { m_portal = adres; }
    // The cargo company's tracking page and the distributor's number there.
    void setKargo(const QString& takipSayfasi, const QString& musteriNo);
    // "Kargom Nerede" is hidden unless the installation shows it.
    void setKargoGorunur(bool gorunur);

    // Opens a web page in the desktop's browser; tests record it instead.
    std::function<void(const QUrl&)> adresAc;
    // Shows the cargo window; the program's runs it through the dialogs.
    std::function<void(QDialog&)> pencereAc;

    // Reads the header, the lines and the extra texts (nothing found: the
    // window stays empty).
    void FormShow();
    // Closes the data sets.
    void FormClose();

    void btnBasimClick();
    void btnEBelgeClick();
    void btnKargoNeredeClick();
    void btnTamamClick();
    // "Kopyala": the focused cell of the lines grid onto the clipboard.
    void mmBABSClick();
    void ExceleAktar1Click();

    // What "Basım Yap" previews.
    report::Report rapor() const;
    // The header row (empty when the document was not found) and the lines.
    const db::RowSet& baslik() const { return m_baslik; }
    const db::RowSet& satirlar() const;
    // The line procedure's GCKOD and BGTIP of the last opening.
    QString gcKod() const { return m_gcKod; }
    QString bgTip() const { return m_bgTip; }
    grid::DataGrid& grid() { return *m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* kutu(const char* ad, bool sag = false);
    void bosalt();

    shell::AppContext& m_ctx;
    db::RowSet m_baslik;
    db::RowSetModel* m_model;
    grid::DataGrid* m_grid;
    QComboBox* m_tipi;
    QCheckBox* m_kdvDahil;
    QPushButton* m_btnEBelge;
    QPushButton* m_btnKargo;
    QString m_portal;
    QString m_kargoSayfasi;
    QString m_kargoMusteriNo;
    QString m_gcKod;
    QString m_bgTip;
};

}  // namespace finance
