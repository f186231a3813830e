#include "platform/web/Tarayici.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace web {

namespace {

bool& webCacheKuruldu()
{
    static bool kuruldu = false;
    return kuruldu;
}

QWebEngineProfile*& paylasilanProfil()
{
    static QWebEngineProfile* profil = nullptr;
    return profil;
}

// Downloads are refused once per profile, whichever page asked.
void indirmeleriReddet(QWebEngineProfile* profil)
{
    static QList<QWebEngineProfile*> korunan;
    if (korunan.contains(profil))
        return;
    korunan << profil;
    QObject::connect(profil, &QWebEngineProfile::downloadRequested, profil,
                     [](QWebEngineDownloadRequest* istek) { istek->cancel(); });
}

// A view whose pop-ups ("target=_blank", window.open) load in itself.
class TekPencereGorunumu : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

class WebEngineMotoru : public Motor {
public:
    WebEngineMotoru(QWidget* parent, std::function<void(bool)> bitti) : m_view(new TekPencereGorunumu(parent))
    {
        QWebEngineProfile* profil = paylasilanProfil() ? paylasilanProfil() : QWebEngineProfile::defaultProfile();
        auto* sayfa = new QWebEnginePage(profil, m_view);
        QObject::connect(sayfa, &QWebEnginePage::certificateError, sayfa,
                         [](QWebEngineCertificateError hata) { hata.rejectCertificate(); });
        m_view->setPage(sayfa);
        indirmeleriReddet(profil);
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [bitti = std::move(bitti)](bool ok) {
            if (bitti)
                bitti(ok);
        });
    }
    QWidget* widget() override { return m_view; }
    void yukle(const QUrl& adres) override { m_view->load(adres); }
    void yenile() override { m_view->reload(); }

private:
    QWebEngineView* m_view;  // owned by the parent widget
};

MotorFabrikasi& fabrika()
{
    static MotorFabrikasi f;
    return f;
}

}  // namespace

void TWebCache::kur()
{
    if (webCacheKuruldu())
        return;
    webCacheKuruldu() = true;
    // A stand-in engine in the tests: no profile to make.
    if (fabrika())
        return;
    auto* profil = new QWebEngineProfile(qApp);  // off the record: memory only
    profil->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    paylasilanProfil() = profil;
}

bool TWebCache::kuruldu()
{
    return webCacheKuruldu();
}

bool webAdresiMi(const QString& adres)
{
    const QUrl url(adres.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString sema = url.scheme().toLower();
    return sema == QLatin1String("http") || sema == QLatin1String("https");
}

Tarayici::Tarayici(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

Tarayici::~Tarayici() = default;

void Tarayici::setMotorFabrikasi(MotorFabrikasi f)
{
    fabrika() = std::move(f);
}

void Tarayici::yukle(const QUrl& adres)
{
    if (!m_motor) {
        auto bitti = [this](bool ok) { emit yuklendi(ok); };
        if (fabrika())
            m_motor = fabrika()(this, bitti);
        else
            m_motor = std::make_unique<WebEngineMotoru>(this, bitti);
        layout()->addWidget(m_motor->widget());
    }
    m_adres = adres;
    m_motor->yukle(adres);
}

void Tarayici::yenile()
{
    if (m_motor)
        m_motor->yenile();
}

}  // namespace web
