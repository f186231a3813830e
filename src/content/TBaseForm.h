#pragma once

#include "platform/grid/EditTable.h"

#include <QDialog>

class QToolButton;

namespace shell {
struct AppContext;
}

namespace content {

// The base of the record-editing windows: maximised, a 64-pixel column
// "İşlemler" at the left with "Vazgeç", "Kaydet", "Kayıt Sil" and "Kayıt
// Ekle", and the derived window's content at the right. The derived window
// opens the record data set qryKayit (the current record, new or loaded),
// writes and deletes rows in kayitYaz/kayitSil and reacts in the hooks.
// "Kayıt Ekle" and "Kayıt Sil" work while the record is only shown,
// "Kaydet" and "Vazgeç" while it is being edited or inserted; with the data
// set closed nothing works. Enter moves on like Tab.
class TBaseForm : public QDialog {
    Q_OBJECT
public:
    TBaseForm(shell::AppContext& ctx, QWidget* parent = nullptr);

    void btnEkleClick();
    void btnKAYDETClick();
    void btnSILClick();
    void btnVAZGECClick();

    grid::EditTable& kayit() { return *qryKayit; }
    bool kayitAcik() const { return m_acik; }

protected:
    // Where the derived window puts its controls.
    QWidget* icerik() const { return m_icerik; }

    // Opens the record data set on the given fields and rows (replacing what
    // it held); kayitKapat closes it.
    void kayitAc(const QStringList& alanlar, QVector<QVector<QVariant>> satirlar);
    void kayitKapat();
    // The current record: the one being edited or inserted, else the first;
    // -1 when there is none.
    int guncelKayit() const;

    // Writes the pending record (a new row when `eklendi`) and deletes a
    // stored one. Errors propagate.
    virtual void kayitYaz(const grid::EditRecord& kayit, bool eklendi) = 0;
    virtual void kayitSil(const grid::EditRecord& kayit) = 0;

    // Hooks around the data set's changes. Before-hooks answer false to stop.
    virtual bool qryKayitBeforePost() { return true; }
    virtual void qryKayitAfterPost() {}
    virtual void qryKayitAfterCancel() {}
    virtual bool qryKayitBeforeDelete() { return true; }
    virtual void qryKayitAfterDelete() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // FormKeyPress
    void keyPressEvent(QKeyEvent* event) override;

    shell::AppContext& m_ctx;
    grid::EditTable* qryKayit;

private:
    void dugmeDurumlari();
    bool enterTab(QKeyEvent* event);

    QWidget* m_icerik;
    QToolButton* m_vazgec;
    QToolButton* m_kaydet;
    QToolButton* m_sil;
    QToolButton* m_ekle;
    bool m_acik = false;
};

}  // namespace content
