#pragma once

// Small building blocks the closing and merging windows share: captions,
// buttons, a text field with its look-up button, date columns, the rows a
// user selected.

#include "platform/grid/GridColumn.h"
#include "shell/Rehber.h"

#include <QString>
#include <QVector>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace grid {
class DataGrid;
}

namespace orders::kapama {

inline const QString kMiktar = QStringLiteral(",0.##");
inline const QString kPara = QStringLiteral(",0.00");

QLabel* etiket(const QString& metin, QWidget* parent);
QPushButton* dugme(const QString& metin, const char* ad, QWidget* parent);
// A text field with a "..." button beside it that opens the look-up of kind
// `tur`; a choice goes into the field and `secildi` runs. Both sit in one
// container widget (the field's parent).
QLineEdit* rehberliAlan(shell::AppContext& ctx, QWidget* parent, const char* ad, const char* dugmeAdi,
                        shell::TRehberListType tur, std::function<void()> secildi);
// Enter in the field moves the focus on to the next field.
void enterIleIlerle(QLineEdit* alan);
// A column showing a date field as dd.MM.yyyy.
grid::GridColumn tarihKolonu(const char* alan, const QString& baslik, int genislik = 80);
// The selected source rows of a grid, in list order.
QVector<int> seciliSatirlar(const grid::DataGrid& grid, int satirSayisi);

}  // namespace orders::kapama
