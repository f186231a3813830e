#pragma once

#include "content/TBaseForm.h"

class QLineEdit;

namespace db {
class RowSet;
class RowSetModel;
}  // namespace db
namespace grid {
class DataGrid;
}

namespace content {

// A search word as tb_robot keeps it: capitals, with the Turkish letters
// folded to plain Latin ones ("şaft" → "SAFT", "ŞİŞ" → "SIS"), blanks at the
// ends dropped.
QString robotKelimesi(const QString& kelime);

// "Robot Kelime Kayıtları": the search-word corrections. The correct word is
// typed into "Doğru Kelime"; leaving the box opens the record of that word
// when there is one (compared folded, so "şaft" finds "SAFT"), else starts a
// new one. "Yanlış Kelimeler" edits the current record's wrong words; the
// list below shows every record and a double click loads one.
class TfrmRobot : public TBaseForm {
    Q_OBJECT
public:
    TfrmRobot(shell::AppContext& ctx, QWidget* parent = nullptr);

    void FormShow();
    void edtDogruExit();
    // Loads the record of a row of the list (a source row).
    void grdStokDBTableView1DblClick(int satir);

    QLineEdit& dogru() { return *m_dogru; }
    QLineEdit& yanlis() { return *m_yanlis; }
    grid::DataGrid& liste() { return *m_liste; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void kayitYaz(const grid::EditRecord& kayit, bool eklendi) override;
    void kayitSil(const grid::EditRecord& kayit) override;
    bool qryKayitBeforePost() override;
    void qryKayitAfterPost() override;
    void qryKayitAfterCancel() override;
    bool qryKayitBeforeDelete() override;
    void qryKayitAfterDelete() override;

private:
    void listeYukle();
    // Makes the record with that identity the current one (0: none).
    void kayitYukle(int inckeyno);
    void kayitYukle(const db::RowSet& satirlar);
    void yanlisYaz(const QString& metin);
    void kayittanGoster();
    void yenidenBasla();

    QLineEdit* m_dogru;
    QLineEdit* m_yanlis;
    grid::DataGrid* m_liste;
    db::RowSetModel* m_model;
    bool m_gosterildi = false;
    bool m_gosteriyor = false;
};

inline const QString kKayitSilSorusu = QStringLiteral("Kayıt Silinecek eminmisiniz");

}  // namespace content
