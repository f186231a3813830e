#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace shell {
struct AppContext;
}

namespace orders {

// One order line as the line dialog starts it.
struct SiparisKalemi {
    int inckeyno = 0;
    QString stokKodu;
    QString stokAdi;
    double stokBakiye = 0;
    double miktar = 0;
    double brutFiyat = 0;
    std::array<double, 6> isk{};
};

// "Sipariş Güncelleme": the order desk changes one line's quantity,
// discounts 1 to 6 (whole numbers) and gross price (two decimals). With the
// setting SiparisIskontoDegistiremesin the price and discounts are locked.
// "Güncelle" writes the line inside a company-database transaction (joining
// one that is already active); a changed gross price also records who
// changed it and when (DEGISIKLIK_KODU "TE1").
class TfrmSiparisGuncelle : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisGuncelle(shell::AppContext& ctx, const SiparisKalemi& kalem, QWidget* parent = nullptr);

    QDoubleSpinBox* miktarKutusu() const { return m_miktar; }
    QDoubleSpinBox* fiyatKutusu() const { return m_fiyat; }
    QSpinBox* iskontoKutusu(int i) const { return m_isk.at(size_t(i)); }

    // "Güncelle": writes and closes; on an error rolls back, reports
    // "İşlem Tamamlanamadı.." and stays open.
    void guncelle();

private:
    // A box's value, or the line's own value when the box still shows what
    // it was filled with (a whole-number box must not round a stored 2,5).
    double deger(double kutu, double ilkKutu, double kayitli) const;

    shell::AppContext& m_ctx;
    SiparisKalemi m_kalem;
    QDoubleSpinBox* m_miktar;
    QDoubleSpinBox* m_fiyat;
    std::array<QSpinBox*, 6> m_isk{};
    double m_ilkMiktar = 0;
    double m_ilkFiyat = 0;
    std::array<int, 6> m_ilkIsk{};
};

}  // namespace orders
