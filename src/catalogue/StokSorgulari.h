#pragma once

#include <QString>

namespace shell {
struct AppContext;
}

namespace catalogue {

// The look-ups that cell hints run when they are shown (never while a result
// loads). Each answers one text.
class StokSorgulari {
public:
    virtual ~StokSorgulari() = default;
    // Other customers' basket quantity of the product (ap_StokDigerSepetMiktar);
    // "0" when there is no row.
    virtual QString digerSepetMiktari(const QString& stokKodu) = 0;
    // The supplier's note on its factory stock (ap_TedarikciStokAciklama);
    // empty when there is no row.
    virtual QString tedarikciStokAciklama(const QString& stokKodu) = 0;
    // The product's stock note (ap_GetStokBilgi); empty when there is no row.
    virtual QString stokNotu(const QString& stokKodu) = 0;
    // Open incoming (purchase) orders in the ERP:
    // "Siparis Tarihi:<latest date> <quantity> Adet"; empty when none.
    virtual QString gelenSiparisMetni(const QString& stokKodu) = 0;
    // Open customer orders in the ERP, for a salesman only:
    // "Müşteri Siparişi :<quantity> Adet"; empty for a customer or when none.
    virtual QString musteriSiparisMetni(const QString& stokKodu) = 0;
};

// The look-ups on the company connection of the context, each with its own
// short-lived bound statement; the current customer and the user kind are
// read from the context at the moment of the look-up. Database errors go to
// the caller.
class DbStokSorgulari : public StokSorgulari {
public:
    explicit DbStokSorgulari(shell::AppContext& context) : m_context(context) {}

    QString digerSepetMiktari(const QString& stokKodu) override;
    QString tedarikciStokAciklama(const QString& stokKodu) override;
    QString stokNotu(const QString& stokKodu) override;
    QString gelenSiparisMetni(const QString& stokKodu) override;
    QString musteriSiparisMetni(const QString& stokKodu) override;

private:
    shell::AppContext& m_context;
};

}  // namespace catalogue
