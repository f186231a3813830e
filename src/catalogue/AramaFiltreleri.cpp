/*
 * Fills the search-filter combo boxes from stored procedures run through db::Query, with at most
 * one bound parameter. Four loaders leave the box untouched when the procedure returns no rows.
 * ciftleriEkle stores column 0 of each row as item data behind the column 1 text. seciliDeger
 * reads that data back, so boxes filled that way yield codes rather than the shown text.
 */
#include "catalogue/AramaFiltreleri.h"

#include "platform/db/Query.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace catalogue {
namespace {

db::RowSet ac(db::Connection& connection, const QString& sql)
{
    return db::Query(connection, sql).open();
}

// Replaces the items by the texts of one column, after an empty entry when asked.
void metinleriDoldur(QComboBox& list, const db::RowSet& rows, int column, bool bosIlk)
{
    list.clear();
    if (bosIlk)
        list.addItem(QString());
    for (int r = 0; r < rows.rowCount(); ++r)
        list.addItem(rows.value(r, column).toString());
}

void ciftleriEkle(QComboBox& list, const db::RowSet& rows)
{
    for (int r = 0; r < rows.rowCount(); ++r)
        list.addItem(rows.value(r, 1).toString(), rows.value(r, 0).toString());
}

}  // namespace

void tedarikcileriYukle(db::Connection& connection, QComboBox& cmbMarka)
{
    const db::RowSet rows = ac(connection, QStringLiteral("EXEC ap_Marka"));
    if (rows.isEmpty())
        return;
    // The box keeps what the user typed into it.
    const QString text = cmbMarka.currentText();
    metinleriDoldur(cmbMarka, rows, rows.columnIndex(QStringLiteral("MARKA")), true);
    // Setting index -1 also clears an editable box's text, which is why the saved text is put back
    // afterwards.
    cmbMarka.setCurrentIndex(-1);
    cmbMarka.setEditText(text);
}

void aracMarkalariniYukle(db::Connection& connection, QComboBox& cmbAracMarka)
{
    const db::RowSet rows = ac(connection, QStringLiteral("EXEC ap_AracMarka"));
    if (rows.isEmpty())
        return;
    metinleriDoldur(cmbAracMarka, rows, 0, true);
    cmbAracMarka.setCurrentIndex(-1);
}

void aracModelleriniYukle(db::Connection& connection, QComboBox& cmbModel, const QString& marka)
{
    cmbModel.clear();
    cmbModel.setCurrentIndex(-1);
    // The list is cleared before this check, so an empty value leaves no models from an earlier
    // choice.
    if (marka.isEmpty())
        return;
    const db::RowSet rows =
        db::Query(connection, QStringLiteral("EXEC ap_AracModel :MARKA")).bindText(QStringLiteral("MARKA"), marka).open();
    for (int r = 0; r < rows.rowCount(); ++r)
        cmbModel.addItem(rows.value(r, 0).toString());
    cmbModel.setCurrentIndex(-1);
}

void anaKategorileriYukle(db::Connection& connection, QComboBox& cmbAna)
{
    const db::RowSet rows = ac(connection, QStringLiteral("EXEC ap_AnaKategori"));
    if (rows.isEmpty())
        return;
    // The blocker keeps index-change handlers from firing while items are removed and added.
    const QSignalBlocker quiet(cmbAna);
    const int secili = cmbAna.currentIndex();
    // Item 0 is kept. The old index comes back only if it still exists: with index 7 selected and
    // 5 items now, nothing is selected.
    while (cmbAna.count() > 1)
        cmbAna.removeItem(cmbAna.count() - 1);
    ciftleriEkle(cmbAna, rows);
    cmbAna.setCurrentIndex(secili < cmbAna.count() ? secili : -1);
}

void altKategorileriYukle(db::Connection& connection, QComboBox& cmbAlt1, const QString& anaDeger)
{
    cmbAlt1.clear();
    cmbAlt1.setCurrentIndex(-1);
    // Appends % to the parent value, so 12 is bound as 12%, and an empty parent binds a lone %.
    const db::RowSet rows = db::Query(connection, QStringLiteral("EXEC ap_AltKategori :KOD"))
                                .bindText(QStringLiteral("KOD"), anaDeger + QLatin1Char('%'))
                                .open();
    ciftleriEkle(cmbAlt1, rows);
    cmbAlt1.setCurrentIndex(-1);
}

void altKategori2Yukle(db::Connection& connection, QComboBox& cmbAlt2)
{
    const db::RowSet rows = ac(connection, QStringLiteral("EXEC ap_AltKategori2"));
    if (rows.isEmpty())
        return;
    cmbAlt2.clear();
    ciftleriEkle(cmbAlt2, rows);
    cmbAlt2.setCurrentIndex(-1);
}

QString seciliDeger(const QComboBox& list)
{
    // Returns the item's data rather than its text, or an empty string when nothing is selected.
    return list.currentIndex() < 0 ? QString() : list.currentData().toString();
}

}  // namespace catalogue
