#include "platform/db/Connection.h"
#include "platform/db/embedded/EmbeddedBackend.h"

namespace db {

// The embedded backend makes its own connections, so the data layer's
// interface needs no backend header.
std::shared_ptr<Connection> Connection::embedded(const EmbeddedSettings& settings)
{
    return std::make_shared<Connection>(std::make_unique<EmbeddedBackend>(settings));
}

}  // namespace db
