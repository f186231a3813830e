#include "platform/db/Error.h"

namespace db {

Error::Error(const QString& driverText, Kind kind, const QString& sqlState, int nativeCode)
    : std::runtime_error(driverText.toStdString()),
      m_text(driverText),
      m_state(sqlState),
      m_native(nativeCode),
      m_kind(kind)
{
}

bool Error::looksLikeLostConnection(const QString& text)
{
    // Texts of SQL Server's OLE DB and ODBC drivers, FreeTDS, PostgreSQL's
    // driver, and our own backends when the connection is closed under them.
    // "Connection is busy" is not among them: that connection is alive, and a
    // silent re-open would only hide the statement left unread.
    static const char* markers[] = {
        "Communication link failure",
        "General network error",
        "Connection failure",
        "TCP Provider",
        "Named Pipes Provider",
        "Unable to connect",
        "Server closed the connection",
        "Write to the server failed",
        "Read from the server failed",
        "Adaptive Server connection failed",
        "connection was forcibly closed",
        "The connection is broken",
        "Connection is closed",
        "08S01",
        "Connection not open",
        "session is in the kill state",
        "SHUTDOWN is in progress",
        "server closed the connection unexpectedly",
        "terminating connection",
        "connection has been lost",
        "due to the connection lost",
        "the database system is starting up",
        "the database system is shutting down",
        // SQL Server's network library through the OLE DB and ODBC drivers,
        // and the Turkish text of a failed link.
        "[DBNETLIB][Connection",
        "[DBNETLIB]Connection",
        "Bağlantı başarısız oldu",
    };
    for (const char* m : markers)
        if (text.contains(QString::fromUtf8(m), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace db
