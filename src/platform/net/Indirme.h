#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

namespace net {

// One file fetched over http, https or ftp (passive) through libcurl, into
// memory or into a file. Other schemes are refused. Redirects are not
// followed. The transfer stops once more than `azamiBoyut` bytes arrive, or
// when `iptal` turns true; the file then holds whatever arrived and the
// caller decides what to keep (the update client removes it).
struct Indirme {
    QString adres;
    QString kullanici;  // for ftp; sent only when not empty
    QString sifre;
    qint64 azamiBoyut = 1 << 20;
    int baglantiSuresiMs = 10000;
    int azamiSureMs = 0;  // 0: no limit on the whole transfer
    const std::atomic<bool>* iptal = nullptr;
    // Called as data arrives: bytes so far, and the size the server announced
    // (0 when it announced none).
    std::function<void(qint64 alinan, qint64 toplam)> ilerleme;
};

struct IndirmeSonucu {
    bool tamam = false;      // the whole file arrived with a success status
    bool iptalEdildi = false;
    bool cokBuyuk = false;   // more than azamiBoyut
    int durum = 0;           // the server's status code (HTTP or FTP)
    qint64 boyut = 0;        // bytes received
    QString hata;            // why it is not tamam
};

// Into memory.
IndirmeSonucu indir(const Indirme& istek, QByteArray& govde);
// Into a file made (or emptied) here.
IndirmeSonucu indirDosyaya(const Indirme& istek, const QString& dosya);

}  // namespace net
