#include "platform/web/Tarayici.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace web {

namespace {

class WebEngineMotoru : public Motor {
public:
    WebEngineMotoru(QWidget* parent, std::function<void(bool)> bitti) : m_view(new QWebEngineView(parent))
    {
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
