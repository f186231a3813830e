#pragma once

#include <QByteArray>
#include <QString>

namespace orders {

// The order desk's notification sound: a short two-tone chime held in memory
// as a wave file (16-bit mono PCM), made once and played asynchronously.
// Windows plays it from memory; elsewhere it goes to the desktop's sound
// player (aplay or paplay) from a temporary copy, and without one the system
// beep sounds.
class BildirimSesi {
public:
    BildirimSesi();
    ~BildirimSesi();

    // The one sound of the run, made at its first use.
    static BildirimSesi& program();

    const QByteArray& wav() const { return m_wav; }
    // Starts playing and returns at once.
    void cal();

private:
    QByteArray m_wav;
    QString m_dosya;  // the temporary copy for an external player
};

}  // namespace orders
