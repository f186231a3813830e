#include "platform/web/Tarayici.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>
#include <QDebug>

namespace web {

namespace {

bool& webCacheKuruldu()
{
    static bool kuruldu = false;
    return kuruldu;
}

using MotorYapici = Motor* (*)(QWidget* parent, bool paylasilanProfil, std::function<void(bool)>* bitti);

// The web engine's module: next to the program, else where the build put it.
// Loaded once, with the first engine; null when it cannot be loaded.
MotorYapici motorYapici()
{
    static MotorYapici yapici = [] () -> MotorYapici {
        QStringList yollar{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(BAYI_WEB_MOTOR_DOSYASI))};
#ifdef BAYI_WEB_MOTOR_YOLU
        yollar << QStringLiteral(BAYI_WEB_MOTOR_YOLU);
#endif
        for (const QString& yol : yollar) {
            QLibrary modul(yol);
            if (auto f = reinterpret_cast<MotorYapici>(modul.resolve("bayiWebMotoruYap")))
                return f;
            if (QFileInfo::exists(yol))
                qWarning().noquote() << "web engine module not loaded:" << modul.errorString();
        }
        return nullptr;
    }();
    return yapici;
}

// Where the web engine cannot be loaded the page says so instead.
class MotorsuzSayfa : public Motor {
public:
    explicit MotorsuzSayfa(QWidget* parent)
        : m_label(new QLabel(QStringLiteral("Web sayfası gösterilemiyor."), parent))
    {
        m_label->setAlignment(Qt::AlignCenter);
    }
    QWidget* widget() override { return m_label; }
    void yukle(const QUrl&) override {}
    void yenile() override {}

private:
    QLabel* m_label;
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
    // The profile itself is made with the first page after this, so setting
    // it up loads no web engine.
    webCacheKuruldu() = true;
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
        else if (MotorYapici yap = motorYapici()) {
            std::function<void(bool)> f = bitti;
            m_motor.reset(yap(this, webCacheKuruldu(), &f));
        } else
            m_motor = std::make_unique<MotorsuzSayfa>(this);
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
