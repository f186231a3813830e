/*
 * Downloads one http, https or ftp address through libcurl, either into memory or into a file.
 * Both public calls build a Hedef whose yaz callback says where the bytes go, then share calistir.
 * calistir configures the handle, runs it, and turns libcurl's code, the server status and the
 * Hedef flags into one IndirmeSonucu. govdeYaz enforces the size cap and notices write failures;
 * ilerlemeBildir polls the cancel flag and forwards progress. calistir sets the Hedef's limit and
 * request pointer before the transfer starts, so both callbacks always find them in place.
 */
#include "platform/net/Indirme.h"

#include <QFile>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace net {
namespace {

void curlBaslat()
{
    static std::once_flag once;
    // Runs libcurl's global setup once per process, before the first handle; call_once also covers
    // concurrent first calls.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlSil {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// State shared by calistir and both callbacks. yaz must be set by the caller before calistir runs.
// alinan counts the bytes accepted by yaz. cokBuyuk and yazilamadi say which cause stopped the
// body. istek gives access to the cancel flag and the progress callback.
struct Hedef {
    std::function<bool(const char*, qint64)> yaz;
    qint64 alinan = 0;
    qint64 azami = 0;
    bool cokBuyuk = false;
    bool yazilamadi = false;
    const Indirme* istek = nullptr;
};

size_t govdeYaz(char* veri, size_t boy, size_t adet, void* kullanici)
{
    auto* h = static_cast<Hedef*>(kullanici);
    const qint64 n = qint64(boy * adet);
    // A chunk that would pass the cap is refused whole, so at most azami bytes are ever written.
    // Example: azami 100, alinan 90, a 20-byte chunk: 110 > 100, so nothing of the chunk is
    // written and the result keeps 90 bytes.
    if (h->alinan + n > h->azami) {
        h->cokBuyuk = true;
        // Returning less than was offered makes libcurl end the transfer with a write error.
        return 0;
    }
    if (!h->yaz(veri, n)) {
        h->yazilamadi = true;
        return 0;
    }
    h->alinan += n;
    return boy * adet;
}

int ilerlemeBildir(void* kullanici, curl_off_t toplam, curl_off_t alinan, curl_off_t, curl_off_t)
{
    auto* h = static_cast<Hedef*>(kullanici);
    // Returning nonzero ends the transfer with CURLE_ABORTED_BY_CALLBACK, which calistir reports
    // as a cancellation. libcurl calls this repeatedly during the transfer, so the flag is seen
    // soon after it turns true.
    if (h->istek->iptal && h->istek->iptal->load())
        return 1;  // ends the transfer
    if (h->istek->ilerleme)
        h->istek->ilerleme(qint64(alinan), qint64(toplam));
    return 0;
}

IndirmeSonucu calistir(const Indirme& istek, Hedef& hedef)
{
    IndirmeSonucu sonuc;
    const QString kucuk = istek.adres.trimmed().toLower();
    // Unlike httpGet, ftp is accepted here.
    if (!kucuk.startsWith(u"http://") && !kucuk.startsWith(u"https://") && !kucuk.startsWith(u"ftp://")) {
        sonuc.hata = QStringLiteral("yalnız http, https ve ftp adresleri indirilir");
        return sonuc;
    }
    curlBaslat();
    std::unique_ptr<CURL, CurlSil> curl(curl_easy_init());
    if (!curl) {
        sonuc.hata = QStringLiteral("libcurl başlatılamadı");
        return sonuc;
    }
    hedef.azami = istek.azamiBoyut;
    hedef.istek = &istek;
    const QByteArray adres = istek.adres.trimmed().toUtf8();
    const QByteArray kullanici = istek.kullanici.toUtf8();
    QByteArray sifre = istek.sifre.toUtf8();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, adres.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FTP);
#endif
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);  // passive
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(istek.baglantiSuresiMs));
    // With azamiSureMs 0 no overall time-out is set; only the connection phase is limited.
    if (istek.azamiSureMs > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(istek.azamiSureMs));
    // Credentials are set only when a user name is given; the password then goes with it, even if
    // it is empty.
    if (!kullanici.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, kullanici.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, sifre.constData());
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &govdeYaz);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &hedef);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &ilerlemeBildir);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &hedef);
    // Without this, libcurl never calls the progress callback, so neither cancellation nor
    // progress reports would work.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(c);
    // The local UTF-8 copy of the password is overwritten as soon as the transfer is over.
    sifre.fill('\0');
    long durum = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &durum);
    sonuc.durum = int(durum);
    sonuc.boyut = hedef.alinan;
    sonuc.cokBuyuk = hedef.cokBuyuk;
    sonuc.iptalEdildi = rc == CURLE_ABORTED_BY_CALLBACK;
    // FTP reports success with any 2xx code, such as 226 after a transfer. HTTP counts only 200,
    // so a 204 or a 206 is a failure here.
    const bool basariDurumu = kucuk.startsWith(u"ftp://") ? (durum >= 200 && durum < 300) : durum == 200;
    if (rc == CURLE_OK && basariDurumu) {
        sonuc.tamam = true;
    } else if (sonuc.iptalEdildi) {
        sonuc.hata = QStringLiteral("indirme iptal edildi");
    } else if (sonuc.cokBuyuk) {
        sonuc.hata = QStringLiteral("dosya izin verilen boyuttan büyük");
    } else if (hedef.yazilamadi) {
        sonuc.hata = QStringLiteral("dosyaya yazılamadı");
    } else if (rc == CURLE_OK) {
        sonuc.hata = QStringLiteral("sunucu %1 durumuyla cevap verdi").arg(durum);
    } else {
        sonuc.hata = QString::fromUtf8(curl_easy_strerror(rc));
    }
    return sonuc;
}

}  // namespace

IndirmeSonucu indir(const Indirme& istek, QByteArray& govde)
{
    // Clearing the buffer first means a reused buffer holds only this download.
    govde.clear();
    Hedef h;
    h.yaz = [&govde](const char* veri, qint64 n) {
        govde.append(veri, n);
        return true;
    };
    return calistir(istek, h);
}

IndirmeSonucu indirDosyaya(const Indirme& istek, const QString& dosya)
{
    QFile f(dosya);
    // The file is opened, or emptied, before any network work, so an unusable path fails without
    // connecting.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        IndirmeSonucu s;
        s.hata = QStringLiteral("dosya açılamadı: ") + dosya;
        return s;
    }
    Hedef h;
    h.yaz = [&f](const char* veri, qint64 n) { return f.write(veri, n) == n; };
    IndirmeSonucu s = calistir(istek, h);
    // A failed flush only turns a success into a failure; an earlier error message stays as it
    // was.
    if (!f.flush() && s.tamam) {
        s.tamam = false;
        s.hata = QStringLiteral("dosyaya yazılamadı");
    }
    return s;
}

}  // namespace net
