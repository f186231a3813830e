#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace web {

// Whether a text is an address the program's web pages may open: an
// absolute http:// or https:// address with a host. Anything else (file:,
// javascript:, data:, a bare word) is refused.
bool webAdresiMi(const QString& adres);

// What draws and loads the pages of a Tarayici. The program's engine is Qt
// WebEngine; tests put a stand-in here where the page itself is not under
// test.
class Motor {
public:
    virtual ~Motor() = default;
    // The widget that shows the page; the Tarayici lays it out.
    virtual QWidget* widget() = 0;
    virtual void yukle(const QUrl& adres) = 0;
    virtual void yenile() = 0;
};

// Makes the engine of one Tarayici: its parent widget, and what to call when
// a load ends (true: the page loaded).
using MotorFabrikasi = std::function<std::unique_ptr<Motor>(QWidget* parent, std::function<void(bool)> bitti)>;

// The embedded browser every web page of the program uses (catalogues,
// campaigns, payment, shipment tracking). The engine is made with the first
// load, so a page that never opens an address starts no engine. Its pages
// download nothing, open their pop-ups in the same view and refuse a
// certificate the engine cannot verify.
class Tarayici : public QWidget {
    Q_OBJECT
public:
    explicit Tarayici(QWidget* parent = nullptr);
    ~Tarayici() override;

    // Opens an address; the caller decides which addresses it accepts.
    void yukle(const QUrl& adres);
    // Loads the current address again; nothing before the first load.
    void yenile();
    // The address last asked for (empty before the first load).
    QUrl adres() const { return m_adres; }
    // Whether the engine was made.
    bool motorVar() const { return m_motor != nullptr; }

    // The engine every Tarayici made from now on uses; an empty function
    // brings back Qt WebEngine.
    static void setMotorFabrikasi(MotorFabrikasi fabrika);

signals:
    // A load ended; false when the page could not be loaded.
    void yuklendi(bool basarili);

private:
    std::unique_ptr<Motor> m_motor;
    QUrl m_adres;
};

// The web pages' shared browser profile: set up once after login, it keeps
// its cache in memory only, so every run fetches the pages fresh and leaves
// nothing on disk. Pages made before it is set up use the engine's default
// profile. Setting it up loads nothing: the profile is made with the first
// page after it.
class TWebCache {
public:
    static void kur();
    static bool kuruldu();
};

}  // namespace web
