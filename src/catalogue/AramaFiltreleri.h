#pragma once

#include <QString>

class QComboBox;

namespace db {
class Connection;
}

namespace catalogue {

// The loaders of the search panel's filter lists. Each runs its own
// short-lived query on the company connection; a result without rows leaves
// the list as it was. Lists of (value, description) pairs keep the
// description as the item's text and the value as its data.

// "EXEC ap_Marka": an empty first entry, then the MARKA column of every row.
void tedarikcileriYukle(db::Connection& connection, QComboBox& cmbMarka);
// "EXEC ap_AracMarka": an empty first entry, then the first column.
void aracMarkalariniYukle(db::Connection& connection, QComboBox& cmbAracMarka);
// Empties the model list and its selection; for a make, "EXEC ap_AracModel
// :MARKA" fills it with the first column (no empty entry).
void aracModelleriniYukle(db::Connection& connection, QComboBox& cmbModel, const QString& marka);
// "EXEC ap_AnaKategori": (first column, second column) items after the
// blank item 0, which stays.
void anaKategorileriYukle(db::Connection& connection, QComboBox& cmbAna);
// Empties the sub-group list and its selection, then "EXEC ap_AltKategori
// :KOD" with the main group's value followed by "%".
void altKategorileriYukle(db::Connection& connection, QComboBox& cmbAlt1, const QString& anaDeger);
// "EXEC ap_AltKategori2" replaces the items of the second sub-group list.
void altKategori2Yukle(db::Connection& connection, QComboBox& cmbAlt2);

// The value of the selected item of a (value, description) list; empty
// when nothing is selected.
QString seciliDeger(const QComboBox& list);

}  // namespace catalogue
