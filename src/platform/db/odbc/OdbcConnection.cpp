#include "platform/db/Connection.h"
#include "platform/db/odbc/OdbcBackend.h"

namespace db {

// The ODBC backend makes its own connections, so the data layer's interface
// needs no backend header.
std::shared_ptr<Connection> Connection::odbc(const OdbcSettings& settings)
{
    return std::make_shared<Connection>(std::make_unique<OdbcBackend>(settings));
}

}  // namespace db
