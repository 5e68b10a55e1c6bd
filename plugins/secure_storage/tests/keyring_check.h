// Whether the tests can reach a Secret Service. scripts/test starts one (a
// private D-Bus session with an unlocked gnome-keyring) and sets
// QUIBS_REQUIRE_KEYRING, which turns a missing service into a failure; run
// alone, a test program skips instead.
#pragma once

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace keyring_check {

inline std::string unreachableReason() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return "no D-Bus session bus (DBUS_SESSION_BUS_ADDRESS is unset)";
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::string why = std::string("cannot connect to the session bus: ") + error->message;
    g_error_free(error);
    return why;
  }
  GVariant* reply =
      g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"),
                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  g_object_unref(bus);
  if (reply == nullptr) {
    std::string why = std::string("cannot ask the session bus: ") + error->message;
    g_error_free(error);
    return why;
  }
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned ? "" : "no Secret Service on the session bus (start gnome-keyring-daemon, or use scripts/test)";
}

}  // namespace keyring_check

// Skips the test (or fails it under scripts/test) when no keyring answers.
#define REQUIRE_SECRET_SERVICE()                                           \
  do {                                                                     \
    const std::string why_ = keyring_check::unreachableReason();           \
    if (!why_.empty()) {                                                   \
      if (std::getenv("QUIBS_REQUIRE_KEYRING") != nullptr) FAIL() << why_; \
      GTEST_SKIP() << why_;                                                \
    }                                                                      \
  } while (false)
