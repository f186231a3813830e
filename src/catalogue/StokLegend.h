#pragma once

#include <QColor>
#include <QWidget>

namespace catalogue {

class DovizPanel;

// The legend strip above the product grid, in this order: "Tamamlayıcısı
// var", "Tedarik Sürecinde", "Kritik Miktar", "Stok Yok", "Stok Var",
// "Sipariş İle", "Muadili var" (not in stock), the panel "Kampanyalı ürünler"
// in the campaign colour, the exchange-rate panel, "Arayınız..", "Muadili var"
// (in stock) and "Muadili var" (one icon for both). Each entry shows its
// state's icon and carries its hint.
//
// Object names: lgdTamamlayici, lgdTedarik, lgdKritik, lgdYok, lgdVar,
// lgdSiparisIle, lgdMuadilYok, pnlKampanyali, pnlDoviz, lgdArayiniz,
// lgdMuadilVar, lgdMuadil.
class StokLegend : public QWidget {
    Q_OBJECT
public:
    explicit StokLegend(QWidget* parent = nullptr);

    // With MuadilVarYok on the two equivalence entries "Stokta mevcut" /
    // "Stokta mevcut değil" show; off, the one common entry shows instead.
    void setMuadilVarYok(bool on);
    void setKampanyaRengi(const QColor& colour);
    // DovizVisible
    void setDovizGorunur(bool visible);
    DovizPanel& dovizPanel() { return *m_doviz; }

private:
    QWidget* entry(const QString& name, const QIcon& icon, const QString& caption, const QString& hint);

    DovizPanel* m_doviz;
    QWidget* m_kampanya;
    QWidget* m_muadilYok;
    QWidget* m_muadilVar;
    QWidget* m_muadil;
};

}  // namespace catalogue
