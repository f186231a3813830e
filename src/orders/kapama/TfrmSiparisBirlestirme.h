#pragma once

#include "orders/erp/NetsisArayuzu.h"
#include "platform/db/RowSet.h"

#include <QDialog>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace db {
class Connection;
class RowSetModel;
}  // namespace db
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace orders {
namespace erp {
struct KontrolFisi;
}

// "Sipariş Birleştirme": open ERP order lines of one customer, from one or
// more orders, become one dispatch note. The list comes from one document
// ("Sipariş No"), from the customer ("Cari Kodu"), or from the customer's
// active ship operations ("Sipariş Bakiye İşlemlerindekini getir"), whose
// operations are closed with the note.
class TfrmSiparisBirlestirme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisBirlestirme(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmSiparisBirlestirme() override;

    // --- What the window works with; the program's unless a test sets its own.

    erp::KernelFabrikasi Kernel;
    // The ERP database connection, opened when needed; null when it cannot be
    // opened (the user was told).
    std::function<db::Connection*()> ErpBaglantisi;
    // Shows the order check sheet; unset: the print preview.
    std::function<void(const erp::KontrolFisi&)> KontrolFisiGoster;

    // --- Operations.

    // Fills "Cari Kodu" and looks the customer up, ticks the balance box as
    // asked and loads the lines (the openings from other screens).
    void cariIleAc(const QString& cariKodu, bool bakiyeIslemleri);
    // "Stokları Getir".
    void stoklariGetir();
    // "İrsaliye Oluştur"; a failure raises erp::NetsisUyari.
    void irsaliyeOlustur();
    // Leaving "Sipariş No" / "Cari Kodu" with text.
    bool siparisNoKontrol();
    bool cariKoduKontrol();
    void listeyiKapat();
    // Selects the list rows (source rows), replacing the selection.
    void satirlariSec(const QVector<int>& satirlar);

    // --- State.

    bool listeAcik() const { return m_listeAcik; }
    const db::RowSet& liste() const { return m_liste; }
    grid::DataGrid* grid() const { return m_grid; }
    QVector<int> seciliSatirlar() const;
    // "Seçilenlerin Tutarı : " and the selected rows' NETTUTAR.
    QString secilenTutarMetni() const;

private:
    void kur();
    void kolonlariKur();
    void secimDegisti();
    void ekraniSifirla();

    shell::AppContext& m_ctx;
    db::RowSet m_liste;
    bool m_listeAcik = false;
    bool m_bakiyeIslemleri = false;
    std::optional<std::array<QString, 14>> m_ekAciklamalar;
    bool m_isKosul = false;
    QString m_plasiyerKodu;

    db::RowSetModel* m_model = nullptr;
    grid::DataGrid* m_grid = nullptr;
    QLineEdit* m_siparisNo = nullptr;
    QLineEdit* m_cariKodu = nullptr;
    QComboBox* m_sube = nullptr;
    QCheckBox* m_bakiye = nullptr;
    QLineEdit* m_irsaliyeNo = nullptr;
    QDateEdit* m_tarih = nullptr;
    QCheckBox* m_basim = nullptr;
    QLineEdit* m_seri = nullptr;
    QLabel* m_tutar = nullptr;
};

}  // namespace orders
