#include "diagnostics/CaughtError.h"

#include "platform/db/Error.h"
#include "shell/AyarlarIni.h"

#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace diagnostics {
namespace {

QString className(const std::type_info& type)
{
#if defined(__GNUG__)
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        QString text = QString::fromLatin1(name);
        std::free(name);
        return text;
    }
    std::free(name);
    return QString::fromLatin1(type.name());
#else
    // MSVC names are readable but carry the kind: "class db::Error".
    QString text = QString::fromLatin1(type.name());
    for (const char* prefix : {"class ", "struct "}) {
        if (text.startsWith(QLatin1String(prefix)))
            return text.mid(int(qstrlen(prefix)));
    }
    return text;
#endif
}

// The texts below mean a lost connection in the messages the ordering client
// has met over the years: the OLE DB provider's parameter complaint after the
// server went away, the closed result set that follows it, the network
// library's own texts and the socket errors of a connection cut by the peer.
constexpr const char* kLostConnectionTexts[] = {
    "Parametre nesnesi hatalı tanımlanmış.",
    "cannot perform this operation on a closed dataset",
    "[DBNETLIB][Connection",
    "Bağlantı başarısız oldu",
    "Socket Error # 10053",
    "Socket Error # 10054",
};

}  // namespace

CaughtError describe(std::exception_ptr error)
{
    CaughtError out;
    if (!error) {
        out.className = QStringLiteral("(bilinmeyen)");
        out.message = QStringLiteral("Bilinmeyen hata");
        return out;
    }
    try {
        std::rethrow_exception(error);
    } catch (const db::Error& e) {
        out.className = className(typeid(e));
        out.message = e.driverText();
        out.connectionLost = e.isConnectionLost();
    } catch (const shell::SettingsError& e) {
        out.className = className(typeid(e));
        out.message = e.text();
    } catch (const std::exception& e) {
        out.className = className(typeid(e));
        out.message = QString::fromUtf8(e.what());
    } catch (...) {
        out.className = QStringLiteral("(bilinmeyen)");
        out.message = QStringLiteral("Bilinmeyen hata");
    }
    return out;
}

CaughtError describeCurrentException()
{
    return describe(std::current_exception());
}

bool HataKontrol(const QString& message)
{
    for (const char* text : kLostConnectionTexts) {
        if (message.contains(QString::fromUtf8(text), Qt::CaseSensitive))
            return true;
    }
    return db::Error::looksLikeLostConnection(message);
}

bool HataKontrol(const CaughtError& error)
{
    return error.connectionLost || HataKontrol(error.message);
}

}  // namespace diagnostics
