/*
 * Registers benchmarks that drive the program's real windows offscreen as a user would, each on a
 * fresh copy of the demo databases, and time one action per iteration. kaydet builds a table of
 * actions, each with a preparation step and a measured step, and registers every action at 0 and
 * 40 ms link latency. olc makes a new Oturum per iteration, prepares it, turns the emulated link
 * on, and times the action by wall clock while BlokOlcer records the longest event-loop stall. It
 * reads the round trips before turning the link off. OlcumDiyaloglari answers every dialog so
 * modal windows return at once, and the start-up cases time whole child processes.
 */
#include "EylemOlcumu.h"

#include "catalogue/AramaSayfasi.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "frame/TfrmListeMain.h"
#include "orders/basket/SepetSayfasi.h"
#include "orders/desk/SiparisOnaySayfasi.h"
#include "platform/db/embedded/EmulatedLink.h"
#include "platform/grid/DataGrid.h"
#include "server/demo/DemoData.h"
#include "shell/TfrmPreloader.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace eylem {

namespace {

// The demo databases of the run, made once (BAYI_BENCH_DIR keeps them).
QString demoKlasoru(int urunler)
{
    // Cached by product count for the rest of the run. The static temporary directory lives until
    // the program exits, and with BAYI_BENCH_DIR the files survive across runs. The presence of
    // company.db alone is taken to mean that the set is already built.
    static std::map<int, QString> hazir;
    static QTemporaryDir gecici;
    if (auto it = hazir.find(urunler); it != hazir.end())
        return it->second;
    const QString kok = qEnvironmentVariableIsEmpty("BAYI_BENCH_DIR") ? gecici.path()
                                                                      : qEnvironmentVariable("BAYI_BENCH_DIR");
    const QString klasor = QDir(kok).filePath(QStringLiteral("eylem-%1").arg(urunler));
    QDir().mkpath(klasor);
    if (!QFile::exists(QDir(klasor).filePath(QStringLiteral("company.db")))) {
        demo::DemoOptions o;
        o.products = urunler;
        demo::createDemoDatabases(klasor, o);
    }
    hazir[urunler] = klasor;
    return klasor;
}

// Answers every question yes and fills the dialogs an action opens as a
// user would; everything else is closed.
class OlcumDiyaloglari : public shell::Dialogs {
public:
    // Typed into the login dialog. Salesman sessions replace the code with P01 and desk actions
    // with D01. miktar is the quantity typed into the add-to-basket dialog.
    QString kullanici = QStringLiteral("120");
    QString sifre = QStringLiteral("1234");
    int miktar = 2;
    // Set when the login's "Giriş" is pressed: where "login to ready" starts.
    std::function<void()> girisBasildi;

    void message(const QString&, shell::MessageKind) override {}
    bool confirm(const QString&) override { return true; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    // Dispatches on the dialog's objectName. Each branch fills the fields, clicks the button that
    // ends the dialog, and returns whatever result that click left. For a lookup dialog with a
    // grdRehber table, it searches and confirms the first row only when the search found any.
    int exec(QDialog& d) override
    {
        const QString ad = d.objectName();
        if (ad == QLatin1String("frmGirisEkrani")) {
            // A user takes longer than this to type a code and a password;
            // meanwhile the main window places its screens.
            QElapsedTimer yazma;
            yazma.start();
            // Spins for 300 ms handling events in slices of at most 10 ms, so work the main window
            // queued runs before the login is submitted.
            while (yazma.elapsed() < 300)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))->setText(kullanici);
            d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(sifre);
            // Called before the click so the measured span includes the login's own work.
            if (girisBasildi)
                girisBasildi();
            d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
            return d.result();
        }
        if (ad == QLatin1String("frmSiparisEkle")) {
            d.findChild<QLineEdit*>(QStringLiteral("numMiktar"))->setText(QString::number(miktar));
            d.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
            return d.result();
        }
        if (ad == QLatin1String("TfrmSiparisBilgi")) {
            auto* sevk = d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
            // Picks the second shipping method, and only when there is more than one.
            if (sevk && sevk->count() > 1)
                sevk->setCurrentIndex(1);
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            return d.result();
        }
        if (ad == QLatin1String("FrmSiparisDetay"))
            return int(QDialog::Rejected);
        if (ad == QLatin1String("frmBelgeOnizleme"))
            return int(QDialog::Accepted);
        if (auto* rehber = d.findChild<QTableView*>(QStringLiteral("grdRehber"))) {
            d.findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
            if (rehber->model()->rowCount() > 0) {
                rehber->setCurrentIndex(rehber->model()->index(0, 0));
                d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            }
            return d.result();
        }
        return int(QDialog::Rejected);
    }
};

// How long the event loop was kept from running: a 1 ms timer's longest gap.
class BlokOlcer {
public:
    // Each 1 ms timeout stores the time since the previous one and keeps the largest. For example,
    // if a handler holds the event loop for 250 ms, the next timeout finds m_son at about 250.
    BlokOlcer()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_enUzun = std::max(m_enUzun, m_son.restart());
        });
    }
    void basla()
    {
        m_enUzun = 0;
        m_son.start();
        m_timer.start();
    }
    // The longest gap, the one still open included.
    qint64 bitir()
    {
        m_timer.stop();
        // If the loop is still blocked when measuring ends, the open gap since the last tick
        // counts as well.
        return std::max(m_enUzun, m_son.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_son;
    qint64 m_enUzun = 0;
};

// One run of the program's context on a fresh copy of the demo databases.
// EYLEM_IZ=1 prints every statement an action sends with its time in
// microseconds (lines "IZ <us> ...").
struct Oturum {
    // A per-session directory, so actions that write, such as sending an order, leave the shared
    // demo set untouched.
    QTemporaryDir klasor;
    OlcumDiyaloglari diyaloglar;
    // The wait window, as the program has one: long work runs on a worker.
    shell::TfrmPreloader bekleme;
    // Declared after diyaloglar and bekleme, so it is destroyed before them. The context holds a
    // reference to the dialogs and a pointer to the wait window.
    std::unique_ptr<shell::AppContext> ctx;
    std::unique_ptr<shell::TfrmListeMain> pencere;

    // Copies both databases and writes the station type and terminal number into Ayarlar.ini
    // before the context reads it. The pieces are then built in order, with the window last. The
    // login network stubs report every port open, no public address and a fixed local address, so
    // the login does not depend on the machine's network.
    Oturum(int urunler, bool plasiyer)
    {
        for (const char* dosya : {"company.db", "erp.db"})
            QFile::copy(QDir(demoKlasoru(urunler)).filePath(QLatin1String(dosya)), klasor.filePath(QLatin1String(dosya)));
        shell::AyarlarIni ini(klasor.filePath(QStringLiteral("Ayarlar.ini")));
        ini.writeString(QStringLiteral("Istasyon"), QStringLiteral("Tip"),
                        plasiyer ? QStringLiteral("Plasiyer") : QStringLiteral("Musteri"));
        ini.writeString(QStringLiteral("Istasyon"), QStringLiteral("TerminalNo"), QStringLiteral("1"));
        if (plasiyer)
            diyaloglar.kullanici = QStringLiteral("P01");
        ctx = std::make_unique<shell::AppContext>(diyaloglar);
        ctx->preloader = &bekleme;
        ctx->properties = std::make_unique<shell::TProperties>(ini);
        ctx->user = std::make_unique<data::TProgramUser>();
        ctx->dataModule = std::make_unique<data::TDataListeModul>(*ctx);
        ctx->dataModule->setDataFolder(klasor.path());
        ctx->dataModule->setTraceConnections(qEnvironmentVariableIsSet("EYLEM_IZ"));
        data::LoginNetwork ag;
        ag.portOpen = [](const QString&, quint16) { return true; };
        ag.publicAddress = [] { return QString(); };
        ag.localAddress = [] { return QStringLiteral("10.0.0.5"); };
        ctx->dataModule->setLoginNetwork(ag);
        pencere = std::make_unique<shell::TfrmListeMain>(*ctx);
        pencere->resize(1400, 900);
    }
    // Leaves the emulated link off once the session is gone, whatever point the measurement
    // reached.
    ~Oturum() { db::EmulatedLink::off(); }

    // Showing the window leads to the login dialog, which OlcumDiyaloglari answers. The event pass
    // lets queued start-up work run.
    void girisYap()
    {
        pencere->show();
        QCoreApplication::processEvents();
    }
    catalogue::AramaSayfasi* arama() { return pencere->arama(); }
};

// Three passes, so that events posted while handling an earlier pass also get handled.
void bosalt()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Runs `eylem` once per iteration on a session `hazirla` brought to the
// starting point, the link at `gecikme` only while the action runs.
void olc(benchmark::State& state, int urunler, int gecikme, bool plasiyer,
         const std::function<void(Oturum&)>& hazirla, const std::function<void(Oturum&)>& eylem,
         bool girisOlcumu = false)
{
    // tur keeps the last iteration's round trips, sure sums the milliseconds for the average, and
    // blok keeps the worst stall over all iterations.
    qint64 tur = 0;
    double sure = 0;
    qint64 blok = 0;
    for (auto _ : state) {
        Oturum o(urunler, plasiyer);
        BlokOlcer olcer;
        QElapsedTimer saat;
        // Login cases skip hazirla. Link, meter and clock start inside the dialog callback, so
        // window creation and the typing pause are left out.
        if (girisOlcumu) {
            // From "Giriş" to the window being ready.
            o.diyaloglar.girisBasildi = [&] {
                db::EmulatedLink::on(gecikme);
                olcer.basla();
                saat.start();
            };
        } else {
            hazirla(o);
            bosalt();
            // The link goes on only after preparation, so the preparation runs at zero latency.
            db::EmulatedLink::on(gecikme);
            olcer.basla();
            saat.start();
        }
        // The trace entries before this index belong to the preparation, so the IZ lines list only
        // the statements the action sent.
        const int once = int(o.ctx->dataModule->trace().entries().size());
        eylem(o);
        // Drained before the clock is read, so work the action posted still counts.
        bosalt();
        if (qEnvironmentVariableIsSet("EYLEM_IZ"))
            for (size_t i = size_t(once); i < o.ctx->dataModule->trace().entries().size(); ++i)
                fprintf(stderr, "IZ %lld %s\n", (long long)o.ctx->dataModule->trace().entries()[i].micros, qPrintable(o.ctx->dataModule->trace().entries()[i].text.simplified().left(150)));
        // Manual time is in seconds. For example, 250 ms is reported as 0.25.
        const double ms = double(saat.nsecsElapsed()) / 1e6;
        blok = std::max(blok, olcer.bitir());
        // Read while the link is still on, before off().
        tur = db::EmulatedLink::roundTrips();
        db::EmulatedLink::off();
        sure += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["round_trips"] = double(tur);
    // The average per iteration; the max with 1 avoids dividing by zero.
    state.counters["wall_ms"] = sure / double(std::max<qint64>(1, state.iterations()));
    state.counters["max_block_ms"] = double(blok);
}

// sendEvent delivers synchronously, so the key press and release are fully handled before tusla
// returns.
void tusla(QWidget* w, int tus)
{
    QKeyEvent bas(QEvent::KeyPress, tus, Qt::NoModifier);
    QApplication::sendEvent(w, &bas);
    QKeyEvent birak(QEvent::KeyRelease, tus, Qt::NoModifier);
    QApplication::sendEvent(w, &birak);
}

void ara(Oturum& o, const QString& metin)
{
    o.arama()->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(metin);
    o.arama()->findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
}

// A process from start until it ends by itself, in milliseconds.
double surecSuresi(const QString& program, const QStringList& args, const QProcessEnvironment& ortam)
{
    QProcess p;
    p.setProcessEnvironment(ortam);
    QElapsedTimer saat;
    saat.start();
    p.start(program, args);
    // Waits at most 120000 ms, so a process that never ends is measured at about two minutes.
    p.waitForFinished(120000);
    return double(saat.nsecsElapsed()) / 1e6;
}

}  // namespace

void kaydet(const char* bayi, const char* bos)
{
    // A positive BAYI_BENCH_EYLEM_URUN sets the product count; otherwise it is 5000.
    const int urunler = qEnvironmentVariableIntValue("BAYI_BENCH_EYLEM_URUN") > 0
                            ? qEnvironmentVariableIntValue("BAYI_BENCH_EYLEM_URUN")
                            : 5000;
    const auto hic = [](Oturum&) {};
    const auto girisli = [](Oturum& o) { o.girisYap(); };
    const auto aramali = [](Oturum& o) {
        o.girisYap();
        ara(o, QStringLiteral("filtre"));
    };
    // The search page in front, as when the user types into its box (the
    // dealer's first show may bring the finance page forward).
    const auto aramaSayfasinda = [](Oturum& o) {
        o.girisYap();
        o.pencere->showPage(o.pencere->page(QStringLiteral("tabArama")));
    };
    struct Eylem {
        const char* ad;
        bool plasiyer;
        std::function<void(Oturum&)> hazirla;
        std::function<void(Oturum&)> eylem;
        bool giris;
    };
    // The login cases set giris to true, so their hic preparation is never called and timing
    // starts at "Giriş".
    const std::vector<Eylem> eylemler = {
        {"giris_bayi", false, hic, [](Oturum& o) { o.girisYap(); }, true},
        {"giris_plasiyer", true, hic, [](Oturum& o) { o.girisYap(); }, true},
        // A word found in many product names (a long result), and a part code.
        {"hizli_arama", false, aramaSayfasinda, [](Oturum& o) { ara(o, QStringLiteral("filtre")); }, false},
        {"kod_arama", false, aramaSayfasinda, [](Oturum& o) { ara(o, QStringLiteral("ATP-1000011")); }, false},
        {"sepete_ekle", false, aramali,
         [](Oturum& o) {
             grid::DataGrid* g = o.arama()->grid();
             g->setFocus();
             // Puts the cursor on the stok_adi cell of the first result row. The Return key is the
             // measured step, and any dialog it opens is answered by OlcumDiyaloglari.
             g->setCurrentIndex(g->model()->index(0, g->columnOf(QStringLiteral("stok_adi"))));
             tusla(g, Qt::Key_Return);
         },
         false},
        {"sepet", false, girisli, [](Oturum& o) { o.pencere->showPage(o.pencere->page(QStringLiteral("tabSepet"))); },
         false},
        {"siparis_gonder", false,
         [](Oturum& o) {
             o.girisYap();
             o.pencere->showPage(o.pencere->page(QStringLiteral("tabSepet")));
         },
         [](Oturum& o) {
             o.pencere->findChild<orders::SepetSayfasi*>()
                 ->findChild<QPushButton*>(QStringLiteral("btnSiparisGonder"))
                 ->click();
         },
         false},
    };
    // The order desk (D01 on a salesman terminal): the approval list on the
    // sales-support page, an order's detail window, and its transfer to the ERP.
    const auto masa = [](Oturum& o) {
        // Set before girisYap so the login dialog types the desk user's code.
        o.diyaloglar.kullanici = QStringLiteral("D01");
        o.girisYap();
    };
    const auto onayListesi = [](Oturum& o) {
        o.pencere->showPage(o.pencere->page(QStringLiteral("tabSatisDestek")));
    };
    const auto ilkSiparis = [](Oturum& o) {
        auto* g = o.pencere->page(QStringLiteral("tabSatisDestek"))->findChild<grid::DataGrid*>();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, 1));
        tusla(g, Qt::Key_Return);
    };
    const std::vector<Eylem> masaEylemleri = {
        {"onay_listesi", true, masa, onayListesi, false},
        {"siparis_detay", true,
         [=](Oturum& o) {
             masa(o);
             onayListesi(o);
         },
         ilkSiparis, false},
        // "Netsis'e Aktar ve Yazdır" on the first order of the list; the
        // document's print preview is closed with "Tamam".
        {"netsis_aktarim", true,
         [=](Oturum& o) {
             masa(o);
             onayListesi(o);
         },
         [](Oturum& o) {
             auto* onay = o.pencere->findChild<orders::SiparisOnaySayfasi*>();
             grid::DataGrid* g = onay->grid();
             g->setCurrentIndex(g->model()->index(0, 0));
             // Sets both the current index and a whole-row selection on the first order before the
             // transfer runs.
             g->selectionModel()->select(g->model()->index(0, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
             onay->netsiseAktarVeYazdir();
         },
         false},
    };
    std::vector<Eylem> hepsi = eylemler;
    hepsi.insert(hepsi.end(), masaEylemleri.begin(), masaEylemleri.end());
    for (const Eylem& e : hepsi)
        for (int gecikme : {0, 40})
            benchmark::RegisterBenchmark(
                (std::string("Eylem/") + e.ad + "/" + std::to_string(gecikme)).c_str(),
                [e, urunler, gecikme](benchmark::State& state) {
                    olc(state, urunler, gecikme, e.plasiyer, e.hazirla, e.eylem, e.giris);
                })
                ->UseManualTime()
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);

    // Start-up: the program until its login window shows (it ends there by
    // itself), against a bare Qt window shown once in an event loop.
    const QString program = QString::fromLocal8Bit(bayi);
    const QString bare = QString::fromLocal8Bit(bos);
    // Makes one benchmark per executable. The offscreen platform needs no display, and
    // XDG_DATA_HOME points at an empty temporary directory. The program's copy goes under
    // Bayi/Bayi there.
    const auto acilis = [urunler](const QString& exe, bool bayiMi) {
        return [exe, bayiMi, urunler](benchmark::State& state) {
            QTemporaryDir veri;
            QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
            ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            ortam.insert(QStringLiteral("XDG_DATA_HOME"), veri.path());
            if (bayiMi) {
                // The demo databases already in place, as on a second start.
                const QString hedef = QDir(veri.path()).filePath(QStringLiteral("Bayi/Bayi"));
                QDir().mkpath(hedef);
                for (const char* dosya : {"company.db", "erp.db"})
                    QFile::copy(QDir(demoKlasoru(urunler)).filePath(QLatin1String(dosya)),
                                QDir(hedef).filePath(QLatin1String(dosya)));
                // Set only for the program; per the comment above, it then ends by itself once its
                // login window shows.
                ortam.insert(QStringLiteral("BAYI_ACILIS_OLCUMU"), QStringLiteral("1"));
            }
            double toplam = 0;
            for (auto _ : state) {
                // Every iteration starts a whole process with the same environment and data
                // directory, so the databases copied once stay in place for later starts.
                const double ms = surecSuresi(exe, {}, ortam);
                toplam += ms;
                state.SetIterationTime(ms / 1000.0);
            }
            state.counters["wall_ms"] = toplam / double(std::max<qint64>(1, state.iterations()));
        };
    };
    // Five runs each, with the process wall time as the manual time.
    benchmark::RegisterBenchmark("Acilis/bayi", acilis(program, true))->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Acilis/bos", acilis(bare, false))->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}

}  // namespace eylem
