/*
 * Tracks whether the desktop prefers dark, combining the desktop portal's color-scheme setting
 * with GTK's settings, and calls back when the result flips. A State owned by the watcher is the
 * user data of every GLib callback: GTK's settings notifications and the portal's SettingChanged
 * signal each lead to State::update(), which runs `changed` only when the result differs. The
 * portal is reached asynchronously, first by making a proxy, then by connecting its g-signal and
 * calling Read, whose answer onRead stores. The destructor cancels pending calls and disconnects
 * handlers before State is freed.
 */
#include "embedder/linux/color_scheme_watcher.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kColorScheme = "color-scheme";
// Read waits at most one second for the portal.
constexpr int kPortalTimeoutMs = 1000;

// The portal's values: 0 no preference, 1 prefer dark, 2 prefer light.
enum class PortalScheme { unknown, none, dark, light };

// A reference of its own is taken, so the caller's unref stays balanced. Nested variants are
// unwrapped, a value that is not a uint32 gives unknown, and 0 or any number other than 1 and 2
// gives none.
PortalScheme schemeOf(GVariant* value) {
  // Read answers a variant that older portals wrap once more.
  GVariant* v = g_variant_ref(value);
  while (g_variant_is_of_type(v, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(v);
    g_variant_unref(v);
    v = inner;
  }
  PortalScheme scheme = PortalScheme::unknown;
  if (g_variant_is_of_type(v, G_VARIANT_TYPE_UINT32)) {
    switch (g_variant_get_uint32(v)) {
      case 1:
        scheme = PortalScheme::dark;
        break;
      case 2:
        scheme = PortalScheme::light;
        break;
      default:
        scheme = PortalScheme::none;
        break;
    }
  }
  g_variant_unref(v);
  return scheme;
}

bool sessionBusRunning() {
  // An address in the environment counts as a running bus; failing that, a "bus" socket under
  // XDG_RUNTIME_DIR does. The error_code overload of exists() turns a failure into false.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

bool gtkPrefersDark() {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return false;
  gboolean preferDark = FALSE;
  gchar* theme = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &preferDark, "gtk-theme-name", &theme, nullptr);
  bool dark = preferDark;
  if (theme) {
    std::string name(theme);
    g_free(theme);
    for (auto& c : name) c = static_cast<char>(g_ascii_tolower(c));
    // The name is lowered first, so "Adwaita-Dark" counts as dark too.
    if (name.size() >= 5 && name.compare(name.size() - 5, 5, "-dark") == 0) dark = true;
  }
  return dark;
}

}  // namespace

struct ColorSchemeWatcher::State {
  std::function<void()> changed;
  Brightness current = Brightness::light;
  // Stays unknown until the portal answers, so until then GTK's settings decide.
  PortalScheme portal = PortalScheme::unknown;
  GtkSettings* settings = nullptr;
  GCancellable* cancellable = nullptr;
  GDBusProxy* proxy = nullptr;

  void update() {
    // The portal's answer when it has one, else GTK's.
    const bool dark = portal == PortalScheme::dark || (portal != PortalScheme::light && gtkPrefersDark());
    const Brightness next = dark ? Brightness::dark : Brightness::light;
    if (next == current) return;
    current = next;
    if (changed) changed();
  }

  static void onSettingsNotify(GObject*, GParamSpec*, gpointer self) { static_cast<State*>(self)->update(); }

  static void onPortalSignal(GDBusProxy*, const gchar*, const gchar* signal, GVariant* parameters, gpointer self) {
    if (g_strcmp0(signal, "SettingChanged") != 0) return;
    const gchar* ns = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The strings are borrowed from `parameters`, while `value` is a new reference released after
    // the check.
    g_variant_get(parameters, "(&s&sv)", &ns, &key, &value);
    if (g_strcmp0(ns, kAppearance) == 0 && g_strcmp0(key, kColorScheme) == 0) {
      auto* state = static_cast<State*>(self);
      state->portal = schemeOf(value);
      state->update();
    }
    g_variant_unref(value);
  }

  static void onRead(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_proxy_call_finish(G_DBUS_PROXY(source), result, &error);
    // After a failed Read, `portal` keeps its old value.
    if (!reply) {
      // No portal, or cancelled because the watcher is gone: GTK decides.
      g_error_free(error);
      return;
    }
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    auto* state = static_cast<State*>(self);
    state->portal = schemeOf(value);
    g_variant_unref(value);
    g_variant_unref(reply);
    state->update();
  }

  static void onProxy(GObject*, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GDBusProxy* proxy = g_dbus_proxy_new_for_bus_finish(result, &error);
    if (!proxy) {
      g_error_free(error);
      return;
    }
    auto* state = static_cast<State*>(self);
    state->proxy = proxy;
    // The signal is connected before Read is sent, so a change made while the read is pending is
    // still heard.
    g_signal_connect(proxy, "g-signal", G_CALLBACK(onPortalSignal), state);
    g_dbus_proxy_call(proxy, "Read", g_variant_new("(ss)", kAppearance, kColorScheme), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                      kPortalTimeoutMs, state->cancellable, onRead, state);
  }
};

ColorSchemeWatcher::ColorSchemeWatcher(std::function<void()> changed) : state_(std::make_unique<State>()) {
  state_->settings = gtk_settings_get_default();
  if (state_->settings) {
    g_object_ref(state_->settings);
    g_signal_connect(state_->settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(State::onSettingsNotify),
                     state_.get());
    g_signal_connect(state_->settings, "notify::gtk-theme-name", G_CALLBACK(State::onSettingsNotify), state_.get());
  }
  // Runs while `changed` is still empty, so the first reading never fires the callback.
  state_->update();
  // Set after the first reading: the owner asks brightness() itself.
  state_->changed = std::move(changed);
  // Without a session bus the portal is never tried and GTK alone decides.
  if (sessionBusRunning()) {
    state_->cancellable = g_cancellable_new();
    // The proxy neither loads properties nor auto-starts the portal, so an absent portal only
    // fails the call.
    g_dbus_proxy_new_for_bus(
        G_BUS_TYPE_SESSION,
        static_cast<GDBusProxyFlags>(G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES | G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START),
        nullptr, kPortalName, kPortalPath, kSettingsInterface, state_->cancellable, State::onProxy, state_.get());
  }
}

ColorSchemeWatcher::~ColorSchemeWatcher() {
  // Cancelled calls still call back, later: they must find nothing of ours.
  if (state_->cancellable) {
    g_cancellable_cancel(state_->cancellable);
  }
  // Disconnecting by State's address removes both the portal handler and the settings handlers
  // installed here.
  if (state_->proxy) {
    g_signal_handlers_disconnect_by_data(state_->proxy, state_.get());
    g_object_unref(state_->proxy);
  }
  if (state_->settings) {
    g_signal_handlers_disconnect_by_data(state_->settings, state_.get());
    g_object_unref(state_->settings);
  }
  if (state_->cancellable) g_object_unref(state_->cancellable);
}

Brightness ColorSchemeWatcher::brightness() const { return state_->current; }

}  // namespace engine
