/*
 * Builds a two-note chime once, as a complete 16-bit mono WAV image at 22050 Hz, and plays it
 * without waiting. On Windows the image goes straight from memory to PlaySoundW. Elsewhere it is
 * written once to a temporary file that aplay or paplay plays, and the destructor deletes that
 * file.
 */
#include "orders/desk/BildirimSesi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#include <mmsystem.h>
#ifdef _MSC_VER
#pragma comment(lib, "winmm.lib")
#endif
#endif

namespace orders {
namespace {

// Sample rate in Hz; the header's byte rate follows from it: 22050 × 2 bytes = 44100 per second.
constexpr int kOrnekleme = 22050;

void ekle32(QByteArray& b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

void ekle16(QByteArray& b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

// Two notes (E6 then B5), each with a soft attack and a decaying tail.
QByteArray chime()
{
    struct Nota {
        double frekans;
        double sure;
    };
    const Nota notalar[] = {{1318.5, 0.16}, {987.8, 0.30}};
    QByteArray pcm;
    for (const Nota& n : notalar) {
        // 0.16 s gives 3528 samples and 0.30 s gives 6615, so the PCM holds 20286 bytes. t
        // restarts at 0 for each note, so each note gets its own attack and decay.
        const int adet = int(n.sure * kOrnekleme);
        for (int i = 0; i < adet; ++i) {
            const double t = double(i) / kOrnekleme;
            // A 10 ms linear attack (about 220 samples) avoids a click; exp(-9t) has fallen to
            // about 0.24 at the end of the first note and 0.07 at the end of the second.
            const double giris = std::min(1.0, t / 0.01);
            const double sonum = std::exp(-t * 9);
            const double v = std::sin(2 * M_PI * n.frekans * t) * giris * sonum * 0.45;
            ekle16(pcm, quint16(qint16(std::lround(v * 32767))));
        }
    }
    QByteArray wav("RIFF");
    // Counts everything after this field: 36 header bytes plus the PCM, e.g. 36 + 20286 = 20322.
    ekle32(wav, quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    ekle32(wav, 16);
    ekle16(wav, 1);                 // PCM
    ekle16(wav, 1);                 // mono
    ekle32(wav, kOrnekleme);
    ekle32(wav, kOrnekleme * 2);    // bytes per second
    ekle16(wav, 2);                 // block align
    ekle16(wav, 16);                // bits per sample
    wav.append("data");
    ekle32(wav, quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

}  // namespace

BildirimSesi::BildirimSesi()
    : m_wav(chime())
{
}

BildirimSesi::~BildirimSesi()
{
    if (!m_dosya.isEmpty())
        QFile::remove(m_dosya);
}

BildirimSesi& BildirimSesi::program()
{
    static BildirimSesi ses;
    return ses;
}

void BildirimSesi::cal()
{
#ifdef Q_OS_WIN
    // With SND_MEMORY the first argument is the WAV bytes, not a file name; SND_NODEFAULT stays
    // silent instead of playing the system default on failure.
    PlaySoundW(reinterpret_cast<LPCWSTR>(m_wav.constData()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
#else
    QString oynatici = QStandardPaths::findExecutable(QStringLiteral("aplay"));
    QStringList argumanlar{QStringLiteral("-q")};
    if (oynatici.isEmpty()) {
        oynatici = QStandardPaths::findExecutable(QStringLiteral("paplay"));
        argumanlar.clear();
    }
    if (oynatici.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (m_dosya.isEmpty()) {
        // The process id keeps two running copies apart; m_dosya is set only after a full write,
        // so a failed write is retried on the next call.
        const QString yol = QDir(QDir::tempPath()).filePath(QStringLiteral("bayi-bildirim-%1.wav").arg(QCoreApplication::applicationPid()));
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(m_wav) != m_wav.size()) {
            QApplication::beep();
            return;
        }
        m_dosya = yol;
    }
    QProcess::startDetached(oynatici, argumanlar << m_dosya);
#endif
}

}  // namespace orders
