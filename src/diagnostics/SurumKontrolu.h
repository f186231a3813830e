#pragma once

namespace shell {
class AppContext;
class PageHost;
}
namespace data {
struct GirisEkraniServisleri;
}
class QWidget;

namespace diagnostics {

// Runs the update wizard modally (through the dialogs seam).
void guncellemeSihirbaziniCalistir(shell::AppContext& ctx, QWidget* parent);

// First show, after the settings are read: when the required version
// (VERSIYON) differs from the running one, the wizard runs; when it returns
// the update failed: "Güncelleme başarısız..", and the run ends. Answers
// false when the run ended.
bool acilisSurumKontrolu(shell::PageHost& window);

// TimerVersiyonKontrol's periodic check, connected once; the timer is
// started at the end of the first show (surumZamanlayicisiniBaslat).
void surumZamanlayicisiniBagla(shell::PageHost& window);
void surumZamanlayicisiniBaslat(shell::PageHost& window);
// One tick of the periodic check (the timer's slot).
void TimerVersiyonKontrolTimer(shell::PageHost& window);

// The login screen's update question and wizard.
void girisGuncellemeServisleri(shell::AppContext& ctx, QWidget* parent, data::GirisEkraniServisleri& servisler);

}  // namespace diagnostics
