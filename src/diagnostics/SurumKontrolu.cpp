/*
 * Connects the update wizard to the main window in three places: a version check at startup, a
 * repeating timer check against the company database's required version, and the login screen's
 * update services. The page host must provide the timer named TimerVersiyonKontrol. Connecting to
 * that timer happens only once, and each tick stops the timer and restarts it only when the
 * versions match.
 */
#include "diagnostics/SurumKontrolu.h"

#include "data/DataListeModul.h"
#include "data/TfrmGirisEkrani.h"
#include "diagnostics/TfrmGuncelleme.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/FileVersion.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QMainWindow>
#include <QTimer>

namespace diagnostics {

namespace {
const char* const kZamanlayici = "TimerVersiyonKontrol";
}

void guncellemeSihirbaziniCalistir(shell::AppContext& ctx, QWidget* parent)
{
    TfrmGuncelleme sihirbaz(guncellemeOrtami(ctx), parent);
    ctx.dialogs.exec(sihirbaz);
}

bool acilisSurumKontrolu(shell::PageHost& window)
{
    shell::AppContext& ctx = window.context();
    // Startup compares against the required version in the settings properties; when the texts are
    // equal, startup continues normally.
    if (!surumFarkli(shell::programVersion(), ctx.properties->Versiyon))
        return true;
    guncellemeSihirbaziniCalistir(ctx, &window.hostWindow());
    // A successful update ended this run from the wizard.
    ctx.dialogs.message(QStringLiteral("Güncelleme başarısız.."), shell::MessageKind::Attention);
    data::endRun(ctx);
    return false;
}

void surumZamanlayicisiniBagla(shell::PageHost& window)
{
    QTimer* t = window.timer(kZamanlayici);
    // A dynamic property marks the timer as connected, so repeated calls do not add a second
    // handler.
    if (!t || t->property("surumKontroluBagli").toBool())
        return;
    t->setProperty("surumKontroluBagli", true);
    // The host window is the connection's context, so the handler goes away with the window.
    // window is captured by reference and must outlive the connection.
    QObject::connect(t, &QTimer::timeout, &window.hostWindow(), [&window] { TimerVersiyonKontrolTimer(window); });
}

void surumZamanlayicisiniBaslat(shell::PageHost& window)
{
    surumZamanlayicisiniBagla(window);
    if (QTimer* t = window.timer(kZamanlayici))
        t->start();
}

void TimerVersiyonKontrolTimer(shell::PageHost& window)
{
    QTimer* t = window.timer(kZamanlayici);
    // Stopping first keeps the timer from firing again while the query or the wizard runs.
    if (t)
        t->stop();
    shell::AppContext& ctx = window.context();
    if (!ctx.company || !ctx.company->isOpen())
        return;
    // A database error here reaches the error handler; the timer stays off.
    db::RowSet rs = db::Query(*ctx.company, QStringLiteral("select VERSIYON from tb_ayarlar")).open();
    // An empty tb_ayarlar gives an empty required version, which differs from the running one and
    // starts the update.
    const QString istenen = rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("VERSIYON"));
    if (surumFarkli(shell::programVersion(), istenen)) {
        ctx.dialogs.message(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."),
                            shell::MessageKind::Attention);
        guncellemeSihirbaziniCalistir(ctx, &window.hostWindow());
        // The exit question decides; after "Hayır" the check stays off.
        window.hostWindow().close();
        return;
    }
    if (t)
        t->start();
}

void girisGuncellemeServisleri(shell::AppContext& ctx, QWidget* parent, data::GirisEkraniServisleri& servisler)
{
    // Both lambdas capture ctx by reference, so the context must outlive the login services; the
    // update environment is built anew on each call.
    servisler.yeniSurumVar = [&ctx] {
        const GuncellemeOrtami o = guncellemeOrtami(ctx);
        return yeniSurumYayimlandi(o.ayarlar, o.calisanSurum, o.gunluk.get());
    };
    servisler.guncellemeSihirbazi = [&ctx, parent] { guncellemeSihirbaziniCalistir(ctx, parent); };
}

}  // namespace diagnostics
