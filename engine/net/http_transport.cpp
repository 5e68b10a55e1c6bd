/*
 * Defines the abstract interfaces' virtual destructors out of line.
 */
#include "engine/net/http_transport.h"

namespace engine {

HttpBodySource::~HttpBodySource() = default;
HttpTransport::~HttpTransport() = default;

}  // namespace engine
