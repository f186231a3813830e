// The Qt WebEngine side of the embedded browser, built as a module of its
// own. The program loads it with the first page that opens an address, so a
// run (or a test) that shows no web page never loads the web engine's
// libraries.
#include "platform/web/Tarayici.h"

#include <QApplication>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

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

// The shared profile, made with the first page once the program asked for
// it: off the record, its cache in memory only.
QWebEngineProfile* profil(bool paylasilan)
{
    static QWebEngineProfile* ortak = nullptr;
    if (!paylasilan)
        return ortak ? ortak : QWebEngineProfile::defaultProfile();
    if (!ortak) {
        ortak = new QWebEngineProfile(qApp);
        ortak->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    }
    return ortak;
}

// A view whose pop-ups ("target=_blank", window.open) load in itself.
class TekPencereGorunumu : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

class WebEngineMotoru : public web::Motor {
public:
    WebEngineMotoru(QWidget* parent, bool paylasilanProfil, std::function<void(bool)> bitti)
        : m_view(new TekPencereGorunumu(parent))
    {
        QWebEngineProfile* p = profil(paylasilanProfil);
        auto* sayfa = new QWebEnginePage(p, m_view);
        QObject::connect(sayfa, &QWebEnginePage::certificateError, sayfa,
                         [](QWebEngineCertificateError hata) { hata.rejectCertificate(); });
        m_view->setPage(sayfa);
        indirmeleriReddet(p);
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

}  // namespace

// The module's one entry point: an engine for one Tarayici. The caller owns
// the engine; its view belongs to `parent`.
extern "C" Q_DECL_EXPORT web::Motor* bayiWebMotoruYap(QWidget* parent, bool paylasilanProfil,
                                                      std::function<void(bool)>* bitti)
{
    return new WebEngineMotoru(parent, paylasilanProfil, std::move(*bitti));
}
