#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace orders {

// The short desktop alert in the bottom-right corner of the screen: header
// "Uyari (<count>)", the message below it and the program's alert icon. It
// fades in over 10 steps 25 ms apart, stays 3 seconds, fades out over 10
// steps 50 ms apart and frees itself. A click runs the click handler and
// closes it.
class MasaustuUyari : public QWidget {
    Q_OBJECT
public:
    MasaustuUyari(const QString& mesaj, const QString& adet, std::function<void()> tiklandi);

    // Shows a new alert; it lives on its own.
    static MasaustuUyari* goster(const QString& mesaj, const QString& adet, std::function<void()> tiklandi);

    QString baslik() const;
    QString mesaj() const;
    // The click, as the mouse gives it.
    void tikla();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void adim();

    QLabel* m_baslik;
    QLabel* m_mesaj;
    QTimer* m_zaman;
    std::function<void()> m_tiklandi;
    int m_asama = 0;  // 0..9 fading in, 10 staying, 11..20 fading out
};

}  // namespace orders
