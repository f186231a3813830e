#pragma once

#include "catalogue/StokIpuclari.h"
#include "catalogue/StokRenkleri.h"
#include "platform/grid/GridColumn.h"

#include <array>
#include <memory>

namespace shell {
struct AppContext;
class TProperties;
}  // namespace shell

namespace catalogue {

class StokSorgulari;

// The stock and price columns of the product grids (result list, basket,
// equivalents, order balances), with their icons, hints, colours and
// formats, and the product row style. A grid page builds its layout from
// these and its own plain columns:
//
//   catalogue::StokSunum sunum(ctx, catalogue::StokSunum::ayarlar(*ctx.properties));
//   cols.push_back(sunum.stokDurumSutunu(0, "stok_durum"));
//   cols.push_back(sunum.bakiyeSutunu(0, "stok_bakiye"));
//   grid.setColumns(cols);
//   grid.setRowStyle(sunum.satirStili());
//   grid.setColours(sunum.ayarlar().renkler);
//
// Hints run their look-ups only when shown; icons and colours use the row.
// The columns it hands out keep copies of the settings and a reference to the
// context, not to this object; build them again when the settings change.
class StokSunum {
public:
    struct Ayarlar {
        // StokDurum: warehouses shown, 1..3.
        int depoSayisi = 1;
        // StokDurumCaption ... StokDurumCaption3: captions of the state and
        // balance columns of each warehouse.
        std::array<QString, 4> depoBasliklari;
        bool muadilVarYok = false;
        bool yoldaSiparisMiktari = false;
        SatirStiliAyarlari satir;
        // FP_GridCostCoulmn: the VAT-inclusive net cost column.
        QColor maliyetRengi = grid::colourFromBgr(9156034);
        // FP_GridFirstColor, FP_GridNextColor, FP_GridActiveColor,
        // FP_GridActiveTextColor, FP_HeaderTextColor.
        grid::GridColours renkler;
    };
    // The settings as they stand, the row colours RENK1..RENK3 of tb_ayarlar
    // included (TProperties::SatirRenkleri).
    static Ayarlar ayarlar(const shell::TProperties& properties);

    // Look-ups on the context's company connection unless others are given.
    StokSunum(shell::AppContext& context, Ayarlar ayarlar, std::shared_ptr<StokSorgulari> sorgular = nullptr);

    const Ayarlar& ayarlar() const { return m_ayarlar; }
    void setAyarlar(Ayarlar ayarlar) { m_ayarlar = std::move(ayarlar); }
    // The hint settings now (the user kind is read from the context).
    IpucuAyarlari ipucuAyarlari() const;
    StokSorgulari& sorgular() { return *m_sorgular; }

    // Whether warehouse depo (0..3) shows with the settings: the first always,
    // the second from StokDurum 2, the third at 3, the fourth never.
    bool depoGorunur(int depo) const;

    // Stock state of warehouse depo (0..3): icon and hint. 50 wide.
    grid::GridColumn stokDurumSutunu(int depo, const QString& alan) const;
    // Balance of warehouse depo: no decimals, coloured. 50 wide.
    grid::GridColumn bakiyeSutunu(int depo, const QString& alan) const;
    // "Fabrika Stok" (TSTOKDURUM): icon right-aligned, the supplier's note.
    grid::GridColumn fabrikaSutunu(const QString& alan = QStringLiteral("TSTOKDURUM")) const;
    // "Alım / Sepet" (STOKICON): cannot be focused or sorted.
    grid::GridColumn alimSepetSutunu(const QString& alan = QStringLiteral("STOKICON")) const;
    // "KMP" (KAMPANYA).
    grid::GridColumn kampanyaSutunu(const QString& alan = QStringLiteral("KAMPANYA")) const;
    // "MUADİL" (muadil), with its header hint.
    grid::GridColumn muadilSutunu(const QString& alan = QStringLiteral("muadil")) const;
    // "T" (tamamlayici), with its header hint.
    grid::GridColumn tamamlayiciSutunu(const QString& alan = QStringLiteral("tamamlayici")) const;
    // "Not" (STOKNOT): note icon, the stock note as hint.
    grid::GridColumn notSutunu(const QString& alan = QStringLiteral("STOKNOT")) const;
    // The picture column: the picture icon of IMG in list view (42 wide), the
    // picture STOK_IMG in catalogue view (200 wide); white, no hint.
    grid::GridColumn resimSutunu(bool katalog) const;
    // "LİSTE FİYATI" with the discount-chain hint; rates oran1 ... ORAN7.
    grid::GridColumn listeFiyatSutunu(const QString& alan = QStringLiteral("LISTE_FIAT")) const;
    // "KDV DAHİL NET MALİYET": own bold style in the cost colour.
    grid::GridColumn kdvNetMaliyetSutunu(const QString& alan = QStringLiteral("KDVNETMALIYET")) const;
    // The dealer's price ("SATIŞ FİYATINIZ" unless a caption is given); its
    // hint is the column before it (oncekiAlan) as "###,##0.00".
    grid::GridColumn sizinFiyatSutunu(const QString& baslik = QString(),
                                      const QString& oncekiAlan = QStringLiteral("KDVNETMALIYET"),
                                      const QString& alan = QStringLiteral("sizin_fiat")) const;

    // The product row style (StokRenkleri.h satirStili with these settings).
    grid::StyleFn satirStili() const;

private:
    shell::AppContext& m_context;
    Ayarlar m_ayarlar;
    std::shared_ptr<StokSorgulari> m_sorgular;
};

// Display formats of the product grids.
inline const QString kMiktarFormati = QStringLiteral(",0.;-,0.");
inline const QString kFiyatFormati = QStringLiteral(",0.00;-,0.00");
inline const QString kMaliyetFormati = QStringLiteral(",0.00 TL;-,0.00 TL");
inline const QString kOranFormati = QStringLiteral(",0.;-,0.");
inline const QString kIpucuTutarFormati = QStringLiteral("###,##0.00");

}  // namespace catalogue
