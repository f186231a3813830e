#pragma once

#include "diagnostics/Guncelleme.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace shell {
class AppContext;
}

namespace diagnostics {

// What the update wizard works with; the program's from program(), others in
// tests (a local server, a temporary program folder, a recorded start).
struct GuncellemeOrtami {
    GuncellemeAyarlari ayarlar;
    QString programYolu;
    QString calisanSurum;
    // Starts the installed program; false when it could not be started.
    std::function<bool(const QString& programYolu)> baslat;
    // Ends this run once the new program started.
    std::function<void()> bitir;
    std::shared_ptr<GuncellemeGunlugu> gunluk;

    static GuncellemeOrtami program(shell::AppContext& ctx);
};

// How the running program hands over to the one an update installed: leave
// the single-instance record before the new copy starts, and end the run
// afterwards. Set once by the start-up.
void setYenidenBaslatma(std::function<void()> tekKopyaBirak, std::function<void()> bitir);

// Where the program's wizard gets its surroundings; tests replace it.
void setGuncellemeOrtamiFabrikasi(std::function<GuncellemeOrtami(shell::AppContext&)> fabrika);
GuncellemeOrtami guncellemeOrtami(shell::AppContext& ctx);

// "Program Güncelleme": checks as soon as it opens, downloads the package on
// a worker thread with a progress bar, verifies it, puts it in place and
// starts it; then this run ends. It returns when the user leaves it
// ("Çıkış", "Vazgeç") or the update failed.
class TfrmGuncelleme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuncelleme(GuncellemeOrtami ortam, QWidget* parent = nullptr);
    ~TfrmGuncelleme() override;

    bool calisiyor() const { return m_izleyici.isRunning(); }
    // How many checks came to an end (successful or not).
    int bitenKontroller() const { return m_biten; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void baslat();
    void bitti();
    void kur();
    void durum(const QString& metin);

    GuncellemeOrtami m_ortam;
    std::shared_ptr<std::atomic<bool>> m_iptal = std::make_shared<std::atomic<bool>>(false);
    struct Sonuc {
        std::optional<SurumAciklamasi> aciklama;
        IndirilenPaket paket;
        QString mesaj;
    };
    QFutureWatcher<Sonuc> m_izleyici;
    Sonuc m_sonuc;
    bool m_basladi = false;
    int m_biten = 0;

    QLabel* m_mesaj;
    QLabel* m_durum;
    QProgressBar* m_ilerleme;
    QPushButton* m_baslat;
    QPushButton* m_sonraki;
    QPushButton* m_cikis;
    QPushButton* m_yenidenBaslat;
    QPushButton* m_vazgec;
};

}  // namespace diagnostics
