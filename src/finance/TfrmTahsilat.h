#pragma once

// "Ziyaret / Tahsilat Formu": one customer's visit of one day (arrival,
// departure, notes) and the payments collected on it, each with its method,
// due date and amount. The status bar shows the day's count, total and the
// amount-weighted average due date. New collections and a new visit are
// always dated today; the form's day (fdate) only chooses which day's
// collections are listed and which visit is looked up.

#include "platform/db/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace finance {

// The methods of payment in list order.
const QStringList& tahsilatSekilleri();
// Whether the method lets the user pick a due date ("Çek", "Senet", and no
// choice at all); the others are due today.
bool vadeSecilebilir(const QString& sekil);

// The day's figures of a list of collections (TL_VADE, TL_MIKTAR).
struct TahsilatOzeti {
    int adet = 0;
    double toplam = 0;
    // Σ days × amount, days from today to the due date truncated toward zero.
    double agirlikliToplam = 0;
    // today + the weighted sum ÷ the total, to the nearest day (halves to the
    // even day); none when the total is 0 (positive and negative amounts
    // that cancel, or no rows).
    std::optional<QDate> ortalamaVade;
};
TahsilatOzeti tahsilatOzeti(const db::RowSet& satirlar, const QDate& bugun);

class TfrmTahsilat : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTahsilat(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmTahsilat() override;

    // Set by the caller before FormShow.
    QString fCariKod;
    QString fCariIsim;
    QDate fdate;

    // The day the form works in; the system date unless a test sets it.
    std::function<QDate()> bugun;
    // "Yaşlandirma": the printable aging of the form's customer
    // (YaslandirmaRaporu by default).
    std::function<void(const QString& cariKod)> YaslandirmaGoster;

    // Fills the customer boxes, finds the visit (or starts a new one), resets
    // the entry row and lists the day's collections.
    void FormShow();

    // The save button: records the entry row as a collection of today. An
    // amount of exactly 0 is refused silently with the cursor on the amount.
    void btnKaydetClick();
    // "Kayıt Sil": deletes the focused collection after the confirmation.
    void mmKayitSilClick();
    // The method-of-payment rule.
    void cmbYapilanTahsilatSekliPropertiesChange();
    void btnYaslandirmaClick();
    // Decides whether the visit is stored; the form always closes.
    void FormCloseQuery();

    // The day's collections as listed.
    const db::RowSet& tahsilatlar() const { return m_tahsilatlar; }
    // The visit row: its day, and whether it exists only in memory so far.
    QDate ziyaretTarihi() const { return m_ziyaret.tarih; }
    bool ziyaretYeni() const { return m_ziyaret.yeni; }

    grid::DataGrid& grid() { return *m_grid; }
    QMenu& menu() { return *m_menu; }

    void done(int result) override;

private:
    struct Ziyaret {
        QString cariKod;
        QDate tarih;
        QDateTime giris, cikis;
        QString notlar;
        bool yeni = false;
        bool degisti = false;
    };

    QDate gun() const;
    bool ziyaretOku(const QDate& tarih);
    void ziyaretGoster();
    void ziyaretKaydet();
    int tahsilatAdedi(const QDate& tarih) const;
    void girisSatiriniSifirla();
    void tahsilatlariYukle();

    shell::AppContext& m_ctx;
    Ziyaret m_ziyaret;
    db::RowSet m_tahsilatlar;
    bool m_listeAcik = false;
    bool m_kapandi = false;
    // True while the form itself fills the visit boxes (not a user's change).
    bool m_dolduruluyor = false;

    QLineEdit* m_cariKodu = nullptr;
    QLineEdit* m_cariAdi = nullptr;
    QDateTimeEdit* m_giris = nullptr;
    QDateTimeEdit* m_cikis = nullptr;
    QPlainTextEdit* m_notlar = nullptr;
    QComboBox* m_sekil = nullptr;
    QDateEdit* m_vade = nullptr;
    QDoubleSpinBox* m_miktar = nullptr;
    QLineEdit* m_not = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    QLabel* m_ortalamaVade = nullptr;
    QLabel* m_toplam = nullptr;
    QLabel* m_belgeAdedi = nullptr;
};

// Opens the form modally for the customer and the day, and frees it.
void tahsilatFormuAc(shell::AppContext& ctx, QWidget* parent, const QString& cariKod, const QString& cariIsim,
                     const QDate& tarih);

}  // namespace finance
