/*
 * Small widget helpers shared by the closing screens: right-aligned labels, buttons that never
 * become default, a line edit with a lookup button, Enter moving to the next field, a date column,
 * and reading a grid's selection as source rows.
 */
#include "orders/kapama/KapamaAlanlari.h"

#include "orders/basket/SiparisHesap.h"
#include "platform/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace orders::kapama {

QLabel* etiket(const QString& metin, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QPushButton* dugme(const QString& metin, const char* ad, QWidget* parent)
{
    auto* b = new QPushButton(metin, parent);
    b->setObjectName(QLatin1String(ad));
    // Keeps the button from becoming the default one, so Enter in a dialog's field does not press
    // it.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* rehberliAlan(shell::AppContext& ctx, QWidget* parent, const char* ad, const char* dugmeAdi,
                        shell::TRehberListType tur, std::function<void()> secildi)
{
    auto* kutu = new QWidget(parent);
    auto* h = new QHBoxLayout(kutu);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    auto* alan = new QLineEdit(kutu);
    alan->setObjectName(QLatin1String(ad));
    alan->setMinimumWidth(130);
    auto* b = dugme(QStringLiteral("..."), dugmeAdi, kutu);
    b->setFixedWidth(26);
    // NoFocus keeps the lookup button out of the tab chain, so Tab and enterIleIlerle move from
    // field to field.
    b->setFocusPolicy(Qt::NoFocus);
    h->addWidget(alan, 1);
    h->addWidget(b);
    // ctx is captured by reference and must outlive the field. An empty choice leaves the field as
    // it was and does not call secildi.
    QObject::connect(b, &QPushButton::clicked, kutu, [&ctx, alan, parent, tur, secildi = std::move(secildi)] {
        const QString secilen = shell::TRehber::RehberCreate(ctx, tur, QStringList(), false, parent);
        if (secilen.isEmpty()) return;
        alan->setText(secilen);
        secildi();
    });
    return alan;
}

void enterIleIlerle(QLineEdit* alan)
{
    QObject::connect(alan, &QLineEdit::returnPressed, alan, [alan] {
        // Walks the focus chain from the field and stops after one full loop. It focuses the first
        // enabled, visible widget that takes Tab focus; when there is none, focus stays where it
        // is.
        for (QWidget* w = alan->nextInFocusChain(); w && w != alan; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

grid::GridColumn tarihKolonu(const char* alan, const QString& baslik, int genislik)
{
    grid::GridColumn k = grid::textColumn(alan, baslik, genislik);
    const QString ad = QLatin1String(alan);
    // Keeps only the first 10 characters of tarihMetni's text.
    k.text = [ad](const grid::GridRow& row) { return orders::tarihMetni(row.value(ad)).left(10); };
    return k;
}

QVector<int> seciliSatirlar(const grid::DataGrid& grid, int satirSayisi)
{
    QVector<int> sonuc;
    if (!grid.selectionModel()) return sonuc;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows()) {
        // Selected rows are view rows and are mapped to source rows. Rows outside 0..satirSayisi-1
        // are dropped, and the result is sorted ascending whatever order the user selected in.
        const int kaynak = grid.gridModel().sourceRow(index.row());
        if (kaynak >= 0 && kaynak < satirSayisi) sonuc.append(kaynak);
    }
    std::sort(sonuc.begin(), sonuc.end());
    return sonuc;
}

}  // namespace orders::kapama
