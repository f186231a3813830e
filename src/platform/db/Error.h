#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the data layer. what() and driverText() carry the driver's
// own message; sqlState() is the five-letter state where the backend has one.
class Error : public std::runtime_error {
public:
    enum class Kind { General, ConnectionLost, Timeout, UnknownObject, Parameter };

    explicit Error(const QString& driverText, Kind kind = Kind::General,
                   const QString& sqlState = QString(), int nativeCode = 0);

    const QString& driverText() const { return m_text; }
    const QString& sqlState() const { return m_state; }
    int nativeCode() const { return m_native; }
    Kind kind() const { return m_kind; }

    // True when the connection to the server is gone and re-opening it may help.
    bool isConnectionLost() const { return m_kind == Kind::ConnectionLost; }
    bool isTimeout() const { return m_kind == Kind::Timeout; }

    // Recognises lost-connection texts of the drivers we talk through, for
    // callers that only have the message (the application error handler).
    static bool looksLikeLostConnection(const QString& text);

private:
    QString m_text;
    QString m_state;
    int m_native;
    Kind m_kind;
};

}  // namespace db
