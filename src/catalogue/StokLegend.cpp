/*
 * Builds the legend strip: a horizontal row of icon-and-caption entries, a campaign label painted
 * in the campaign colour, and the exchange-rate panel. The constructor creates every widget once,
 * in display order. Three setters then change the colour or visibility of widgets kept in members.
 * The constructor calls each setter once, so the strip starts with the default campaign colour,
 * the single equivalence entry and the rate panel hidden.
 */
#include "catalogue/StokLegend.h"

#include "catalogue/DovizPanel.h"
#include "catalogue/StokIkonlari.h"
#include "platform/grid/GridColumn.h"

#include <QHBoxLayout>
#include <QLabel>

namespace catalogue {

StokLegend::StokLegend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlLegend"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(10);

    // Entries given an empty hint get no tooltip (see entry).
    layout->addWidget(entry(QStringLiteral("lgdTamamlayici"), tamamlayiciIkonu(), QStringLiteral("Tamamlayıcısı var"), {}));
    layout->addWidget(entry(QStringLiteral("lgdTedarik"), stokDurumIkonu(StokDurumu::Yolda),
                            QStringLiteral("Tedarik Sürecinde"), {}));
    layout->addWidget(entry(QStringLiteral("lgdKritik"), stokDurumIkonu(StokDurumu::Kritik),
                            QStringLiteral("Kritik Miktar"), {}));
    layout->addWidget(entry(QStringLiteral("lgdYok"), stokDurumIkonu(StokDurumu::Yok), QStringLiteral("Stok Yok"), {}));
    layout->addWidget(entry(QStringLiteral("lgdVar"), stokDurumIkonu(StokDurumu::Var), QStringLiteral("Stok Var"), {}));
    layout->addWidget(entry(QStringLiteral("lgdSiparisIle"), stokDurumIkonu(StokDurumu::SiparisIle),
                            QStringLiteral("Sipariş İle"), {}));
    // The three equivalence entries are kept in members because setMuadilVarYok switches them on
    // and off after construction.
    m_muadilYok = entry(QStringLiteral("lgdMuadilYok"), muadilIkonu(2, true), QStringLiteral("Muadili var"),
                        QStringLiteral("Muadili var Stokta mevcut değil"));
    layout->addWidget(m_muadilYok);

    auto* kampanya = new QLabel(QStringLiteral("Kampanyalı ürünler"), this);
    kampanya->setObjectName(QStringLiteral("pnlKampanyali"));
    kampanya->setAlignment(Qt::AlignCenter);
    kampanya->setContentsMargins(8, 2, 8, 2);
    // A label does not paint its background by default; without this the Window colour set by
    // setKampanyaRengi would never show.
    kampanya->setAutoFillBackground(true);
    m_kampanya = kampanya;
    layout->addWidget(kampanya);

    m_doviz = new DovizPanel(this);
    layout->addWidget(m_doviz);

    layout->addWidget(entry(QStringLiteral("lgdArayiniz"), stokDurumIkonu(StokDurumu::Arayiniz),
                            QStringLiteral("Arayınız.."), {}));
    m_muadilVar = entry(QStringLiteral("lgdMuadilVar"), muadilIkonu(1, true), QStringLiteral("Muadili var"),
                        QStringLiteral("Muadili var Stokta mevcut"));
    layout->addWidget(m_muadilVar);
    m_muadil = entry(QStringLiteral("lgdMuadil"), muadilIkonu(1, false), QStringLiteral("Muadili var"),
                     QStringLiteral("Muadili var"));
    layout->addWidget(m_muadil);
    // The stretch after the last entry keeps every entry packed to the left.
    layout->addStretch(1);

    // The setters dereference the member widgets, so they can only run after all of them exist.
    // This also sets the starting state.
    setKampanyaRengi(grid::colourFromBgr(16776960));
    setMuadilVarYok(false);
    setDovizGorunur(false);
}

// Creates one legend entry: a 16×16 picture of the icon beside a caption label named name +
// "Caption", both inside a box named name. The box is created as a child of the strip and returned
// for the caller to add to the layout.
QWidget* StokLegend::entry(const QString& name, const QIcon& icon, const QString& caption, const QString& hint)
{
    auto* box = new QWidget(this);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    auto* picture = new QLabel(box);
    picture->setPixmap(icon.pixmap(16, 16));
    row->addWidget(picture);
    auto* text = new QLabel(caption, box);
    text->setObjectName(name + QStringLiteral("Caption"));
    row->addWidget(text);
    if (!hint.isEmpty())
        box->setToolTip(hint);
    return box;
}

// Exactly one mode is visible at a time: the two stock-specific entries when on, the common entry
// when off.
void StokLegend::setMuadilVarYok(bool on)
{
    m_muadilYok->setVisible(on);
    m_muadilVar->setVisible(on);
    m_muadil->setVisible(!on);
}

// Only the Window role of the label's palette changes; its other colours stay as they were.
void StokLegend::setKampanyaRengi(const QColor& colour)
{
    QPalette pal = m_kampanya->palette();
    pal.setColor(QPalette::Window, colour);
    m_kampanya->setPalette(pal);
}

void StokLegend::setDovizGorunur(bool visible)
{
    m_doviz->setVisible(visible);
}

}  // namespace catalogue
