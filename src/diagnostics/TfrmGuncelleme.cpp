/*
 * Runs the update wizard: on its first show it checks for a published version on a worker thread,
 * downloads the package with progress, and then installs and starts it. GuncellemeOrtami gathers
 * the settings, program path, running version, log and the start and end callbacks, from a test
 * factory when one is set or else from program(). A QFutureWatcher brings the worker's Sonuc back
 * to the GUI thread in bitti, which either reports the failure or calls kur. Cancelling uses a
 * shared atomic flag that the worker reads through paketiIndir.
 */
#include "diagnostics/TfrmGuncelleme.h"

#include "shell/AppContext.h"
#include "shell/FileVersion.h"
#include "shell/Properties.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace diagnostics {
namespace {

// Hooks the start-up stores with setYenidenBaslatma; both stay empty until then.
struct YenidenBaslatma {
    std::function<void()> tekKopyaBirak;
    std::function<void()> bitir;
};

YenidenBaslatma& yenidenBaslatma()
{
    static YenidenBaslatma y;
    return y;
}

// Empty unless a test installs a factory; guncellemeOrtami falls back to program() in that case.
std::function<GuncellemeOrtami(shell::AppContext&)>& ortamFabrikasi()
{
    static std::function<GuncellemeOrtami(shell::AppContext&)> f;
    return f;
}

QPushButton* dugme(QWidget* parent, const char* ad, const QString& yazi)
{
    auto* b = new QPushButton(yazi, parent);
    b->setObjectName(QLatin1String(ad));
    // Without auto-default, pressing Enter in the dialog does not press whichever button last had
    // focus.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

void setYenidenBaslatma(std::function<void()> tekKopyaBirak, std::function<void()> bitir)
{
    yenidenBaslatma() = {std::move(tekKopyaBirak), std::move(bitir)};
}

void setGuncellemeOrtamiFabrikasi(std::function<GuncellemeOrtami(shell::AppContext&)> fabrika)
{
    ortamFabrikasi() = std::move(fabrika);
}

GuncellemeOrtami guncellemeOrtami(shell::AppContext& ctx)
{
    return ortamFabrikasi() ? ortamFabrikasi()(ctx) : GuncellemeOrtami::program(ctx);
}

GuncellemeOrtami GuncellemeOrtami::program(shell::AppContext& ctx)
{
    GuncellemeOrtami o;
    o.ayarlar = GuncellemeAyarlari::fromIni(ctx.properties->Ini(), ctx.properties->FCompanyBr);
    o.programYolu = QCoreApplication::applicationFilePath();
    o.calisanSurum = shell::programVersion();
    o.gunluk = std::make_shared<GuncellemeGunlugu>(GuncellemeGunlugu::varsayilanYol());
    // The single-instance record is released before the new copy starts, so the new copy is not
    // turned away as a second instance. The result is whether the detached start succeeded.
    o.baslat = [](const QString& yol) {
        if (yenidenBaslatma().tekKopyaBirak)
            yenidenBaslatma().tekKopyaBirak();
        return QProcess::startDetached(yol, {});
    };
    // With no hook set, the event loop exits with code 0.
    o.bitir = [] {
        if (yenidenBaslatma().bitir)
            yenidenBaslatma().bitir();
        else
            QCoreApplication::exit(0);
    };
    return o;
}

TfrmGuncelleme::TfrmGuncelleme(GuncellemeOrtami ortam, QWidget* parent) : QDialog(parent), m_ortam(std::move(ortam))
{
    setObjectName(QStringLiteral("frmGuncelleme"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    resize(460, 150);

    m_mesaj = new QLabel(QStringLiteral("Mevcut uygulama güncelleştirmelerini") + QLatin1Char('\n')
                             + QStringLiteral(" kontrol etmek için Başlat'a basın"),
                         this);
    m_mesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("lblDurum"));
    m_durum->setWordWrap(true);
    m_ilerleme = new QProgressBar(this);
    m_ilerleme->setObjectName(QStringLiteral("prgIndirme"));
    m_ilerleme->setRange(0, 100);
    m_ilerleme->setValue(0);

    m_baslat = dugme(this, "btnBaslat", QStringLiteral("Başlat"));
    m_sonraki = dugme(this, "btnSonraki", QStringLiteral("Sonraki"));
    m_cikis = dugme(this, "btnCikis", QStringLiteral("Çıkış"));
    m_yenidenBaslat = dugme(this, "btnYenidenBaslat", QStringLiteral("Yeniden Başlat"));
    m_vazgec = dugme(this, "btnVazgec", QStringLiteral("Vazgeç"));
    // The wizard goes from check to start by itself; "Sonraki" has no step
    // to go to and "Yeniden Başlat" only retries a start that failed.
    m_sonraki->setEnabled(false);
    m_yenidenBaslat->setEnabled(false);
    m_vazgec->setEnabled(false);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    for (QPushButton* b : {m_baslat, m_sonraki, m_yenidenBaslat, m_vazgec, m_cikis})
        dugmeler->addWidget(b);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(m_mesaj);
    duzen->addWidget(m_durum);
    duzen->addWidget(m_ilerleme);
    duzen->addLayout(dugmeler);

    connect(m_baslat, &QPushButton::clicked, this, &TfrmGuncelleme::baslat);
    connect(m_cikis, &QPushButton::clicked, this, &TfrmGuncelleme::reject);
    connect(m_vazgec, &QPushButton::clicked, this, &TfrmGuncelleme::reject);
    connect(m_yenidenBaslat, &QPushButton::clicked, this, &TfrmGuncelleme::kur);
    // The watcher signals on the GUI thread, so bitti can update widgets directly.
    connect(&m_izleyici, &QFutureWatcher<Sonuc>::finished, this, &TfrmGuncelleme::bitti);

    // Centres the dialog on the primary screen; with no screen it stays where Qt puts it.
    if (QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

TfrmGuncelleme::~TfrmGuncelleme()
{
    // Setting the flag lets a running download stop early, and waiting keeps the worker from
    // finishing after the watcher is gone.
    m_iptal->store(true);
    m_izleyici.waitForFinished();
}

void TfrmGuncelleme::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show starts a check. The zero-delay timer lets the dialog appear before the
    // check begins.
    if (!m_basladi) {
        m_basladi = true;
        QTimer::singleShot(0, this, &TfrmGuncelleme::baslat);
    }
}

void TfrmGuncelleme::durum(const QString& metin)
{
    m_durum->setText(metin);
    if (m_ortam.gunluk)
        m_ortam.gunluk->yaz(metin);
}

void TfrmGuncelleme::baslat()
{
    // A second press while a check runs is ignored.
    if (m_izleyici.isRunning())
        return;
    // The flag and previous result are reset, so a cancel or a package from an earlier run has no
    // effect.
    m_iptal->store(false);
    m_sonuc = {};
    m_baslat->setEnabled(false);
    m_yenidenBaslat->setEnabled(false);
    m_vazgec->setEnabled(true);
    m_ilerleme->setValue(0);
    durum(QStringLiteral("Güncelleme kontrol ediliyor..."));

    // The worker only holds guarded pointers and copies, so reports that arrive after the dialog
    // is destroyed are dropped instead of touching freed widgets.
    QPointer<QProgressBar> cubuk(m_ilerleme);
    QPointer<TfrmGuncelleme> pencere(this);
    const auto ortam = m_ortam;
    const auto iptal = m_iptal;
    m_izleyici.setFuture(QtConcurrent::run([ortam, iptal, cubuk, pencere]() {
        Sonuc s;
        bool bozuk = false;
        s.aciklama = aciklamaGetir(ortam.ayarlar, ortam.gunluk.get(), &bozuk);
        // With no description, bozuk tells a description that failed verification apart from one
        // that could not be fetched.
        if (!s.aciklama) {
            s.mesaj = bozuk ? kDogrulanamadi : kYuklenemedi;
            return s;
        }
        if (!surumFarkli(ortam.calisanSurum, s.aciklama->versiyon)) {
            s.mesaj = QStringLiteral("Yayımlanmış yeni bir sürüm yok.");
            return s;
        }
        const QString indiriliyor = QStringLiteral("Sürüm %1 indiriliyor...").arg(s.aciklama->versiyon);
        // Status and progress updates are queued to the application object, so they run on the GUI
        // thread.
        QMetaObject::invokeMethod(
            qApp, [pencere, indiriliyor] { if (pencere) pencere->durum(indiriliyor); }, Qt::QueuedConnection);
        const auto yuzde = [cubuk](int y) {
            QMetaObject::invokeMethod(
                qApp, [cubuk, y] { if (cubuk) cubuk->setValue(y); }, Qt::QueuedConnection);
        };
        s.paket = paketiIndir(ortam.ayarlar, *s.aciklama, iptal.get(), yuzde, ortam.gunluk.get());
        // An empty error text together with a file name means a good download; bitti checks both.
        s.mesaj = s.paket.hata;
        return s;
    }));
}

void TfrmGuncelleme::bitti()
{
    m_sonuc = m_izleyici.result();
    // Counted for every ending, including cancelled and failed checks.
    ++m_biten;
    m_vazgec->setEnabled(false);
    // Either the download reported a cancel or the user asked for one after it ended; both close
    // the dialog as rejected.
    if (m_sonuc.paket.iptal || m_iptal->load()) {
        durum(QStringLiteral("Güncelleme iptal edildi."));
        QDialog::reject();
        return;
    }
    // A failure leaves the dialog open with Başlat enabled, so the check can be run again.
    if (!m_sonuc.mesaj.isEmpty() || m_sonuc.paket.dosya.isEmpty()) {
        durum(m_sonuc.mesaj.isEmpty() ? kYuklenemedi : m_sonuc.mesaj);
        m_baslat->setEnabled(true);
        return;
    }
    m_ilerleme->setValue(100);
    durum(QStringLiteral("Sürüm %1 indirildi ve doğrulandı.").arg(m_sonuc.aciklama->versiyon));
    kur();
}

void TfrmGuncelleme::kur()
{
    // Without a description and downloaded file there is nothing to install, so Yeniden Başlat
    // does nothing after a failed check.
    if (!m_sonuc.aciklama || m_sonuc.paket.dosya.isEmpty())
        return;
    m_yenidenBaslat->setEnabled(false);
    const KurulumSonucu k = paketiKur(m_sonuc.paket, *m_sonuc.aciklama, m_ortam.ayarlar.acikAnahtar,
                                      m_ortam.programYolu, m_ortam.baslat, m_ortam.gunluk.get());
    switch (k) {
    case KurulumSonucu::Tamam:
        durum(QStringLiteral("Program yeniden başlatılıyor..."));
        // The dialog is accepted before bitir ends the run, so the caller sees the wizard as
        // finished.
        accept();
        if (m_ortam.bitir)
            m_ortam.bitir();
        return;
    case KurulumSonucu::Dogrulanamadi:
        durum(kDogrulanamadi);
        break;
    // Only a failed start enables Yeniden Başlat, because the package is already in place and only
    // the start is retried; the fallthrough also shows the general failure text.
    case KurulumSonucu::Baslatilamadi:
        m_yenidenBaslat->setEnabled(true);
        [[fallthrough]];
    case KurulumSonucu::Yazilamadi:
        durum(kYuklenemedi);
        break;
    }
    // Every outcome other than success enables Başlat again.
    m_baslat->setEnabled(true);
}

void TfrmGuncelleme::reject()
{
    // Çıkış, Vazgeç, Escape and the window's close button all arrive here, so none of them closes
    // the dialog while the worker runs.
    if (m_izleyici.isRunning()) {
        // The worker ends at its next progress report; bitti() closes then.
        m_iptal->store(true);
        durum(QStringLiteral("İptal ediliyor..."));
        return;
    }
    QDialog::reject();
}

}  // namespace diagnostics
