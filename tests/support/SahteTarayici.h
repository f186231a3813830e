#pragma once

#include "platform/web/Tarayici.h"

#include <QList>
#include <QUrl>
#include <QWidget>

namespace testsupport {

// While it lives, every web::Tarayici made gets an engine that only records
// the addresses it is asked to load (and reports each load as done), so
// tests of the pages around a browser start no web engine.
class SahteTarayici {
public:
    SahteTarayici()
    {
        web::Tarayici::setMotorFabrikasi([this](QWidget* parent, std::function<void(bool)> bitti) {
            return std::unique_ptr<web::Motor>(new Motor(*this, parent, std::move(bitti)));
        });
    }
    ~SahteTarayici() { web::Tarayici::setMotorFabrikasi({}); }
    SahteTarayici(const SahteTarayici&) = delete;
    SahteTarayici& operator=(const SahteTarayici&) = delete;

    QList<QUrl> yuklenen;
    int motorSayisi = 0;
    // Reloads asked for, by any of the engines.
    int yenilenen = 0;

private:
    class Motor : public web::Motor {
    public:
        Motor(SahteTarayici& kayit, QWidget* parent, std::function<void(bool)> bitti)
            : m_kayit(kayit), m_widget(new QWidget(parent)), m_bitti(std::move(bitti))
        {
            ++m_kayit.motorSayisi;
        }
        QWidget* widget() override { return m_widget; }
        void yukle(const QUrl& adres) override
        {
            m_kayit.yuklenen << adres;
            if (m_bitti)
                m_bitti(true);
        }
        void yenile() override { ++m_kayit.yenilenen; }

    private:
        SahteTarayici& m_kayit;
        QWidget* m_widget;
        std::function<void(bool)> m_bitti;
    };
};

}  // namespace testsupport
