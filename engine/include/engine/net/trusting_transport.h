// Tests only: an HTTP transport of its own whose HTTPS trusts the
// certificates of one PEM file instead of the system's store, for a test
// server's self-signed certificate. Nothing else changes: the system's
// transport, and every client on it, keep the system's store, and the app
// has no way to reach this from its settings or environment.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/export.h"
#include "engine/net/http_transport.h"

namespace engine {

// A new transport with a worker of its own; HttpClient(transport) sends
// through it. Keep it until its clients are closed: it is meant to be
// released on the thread that made it (the system's transport is never
// released at all). Linux only: Windows trusts what its certificate store holds
// (a test adds its certificate there) and this fails with an Error.
[[nodiscard]] ENGINE_API std::shared_ptr<HttpTransport> httpTransportTrustingForTesting(
    const std::filesystem::path& certificates);

}  // namespace engine
