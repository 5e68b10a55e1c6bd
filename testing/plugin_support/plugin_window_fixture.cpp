/*
 * Drives a GTK window test from inside the process, and xdotool from outside it. SetUp takes the
 * display lock, starts GTK, registers the built plug-in and waits for the app's window to be
 * mapped. turnUntil alternates GTK's main context with the engine's loop until a condition holds;
 * every wait here goes through it. press and click first wait until X shows the target window,
 * then run xdotool as a child process whose output is read after it exits.
 */
#include "plugin_window_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <utility>

extern char** environ;

namespace plugin_testing {

using namespace std::chrono_literals;

namespace {

// xdotool started with `args`, its standard output going to a pipe.
struct Xdotool {
  pid_t pid = -1;
  int output = -1;
};

Xdotool startXdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2];
  // Without a pipe nothing starts: pid and output stay -1, and xdotool() returns empty text.
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The dup2'd standard output stays open in the child, while the O_CLOEXEC originals close at
  // exec.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  Xdotool tool;
  // On failure pid is -1, so xdotool() does not wait for a child.
  if (posix_spawnp(&tool.pid, "xdotool", &actions, nullptr, argv.data(), environ) != 0) tool.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // The parent's write end is closed above, so reading the pipe ends once xdotool exits.
  tool.output = out[0];
  return tool;
}

}  // namespace

PluginWindowFixture::PluginWindowFixture(BuiltPlugin plugin) : plugin_(plugin) {}

PluginWindowFixture::~PluginWindowFixture() = default;

void PluginWindowFixture::SetUp() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY: the window tests run under scripts/test";
  lock_ = std::make_unique<quibs::testing::DisplayLock>(display);
  setenv("NO_AT_BRIDGE", "1", 1);  // no accessibility bus runs in the test session
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "cannot open " << display;
  ASSERT_NO_FATAL_FAILURE(registerBuiltPlugin(registry, plugin_));

  app = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(app, "quibs");
  gtk_window_set_default_size(app, 640, 480);
  gtk_widget_show(GTK_WIDGET(app));
  // windowTitled counts only mapped windows, so the tests need this before they look.
  ASSERT_TRUE(turnUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(app)) == TRUE; }));
}

void PluginWindowFixture::TearDown() {
  // Nothing to take down when SetUp skipped or failed before the window was made.
  if (app == nullptr) return;
  gtk_widget_destroy(GTK_WIDGET(app));
  turnUntil([] { return false; }, 100ms);  // lets the windows go
}

bool PluginWindowFixture::turnUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Wakes GTK's wait now and then, for the engine's loop and the deadline.
  const guint ticker = g_timeout_add(
      10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  // The condition is checked once before any blocking, so one already met returns at once, even
  // with a zero timeout.
  loop.runUntilIdle();
  bool met = done();
  while (!met && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    loop.runUntilIdle();
    met = done();
  }
  // Removed on every return, so repeated waits do not pile up timeouts.
  g_source_remove(ticker);
  return met;
}

std::string PluginWindowFixture::xdotool(std::vector<std::string> args) {
  Xdotool tool = startXdotool(std::move(args));
  // WNOHANG keeps GTK turning while xdotool runs, so the dialogs it types into or clicks can
  // answer; the child is reaped here when it exits in time.
  if (tool.pid > 0) turnUntil([&] { return ::waitpid(tool.pid, nullptr, WNOHANG) == tool.pid; });
  std::string text;
  char buffer[256];
  for (ssize_t n; tool.output >= 0 && (n = ::read(tool.output, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  if (tool.output >= 0) ::close(tool.output);
  return text;
}

GtkWindow* PluginWindowFixture::windowTitled(const std::string& title) {
  GtkWindow* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    const char* name = gtk_window_get_title(window);
    // Unmapped windows are skipped; among several matches the last in GTK's list wins.
    if (gtk_widget_get_mapped(GTK_WIDGET(window)) && name != nullptr && title == name) found = window;
  }
  g_list_free(windows);
  return found;
}

GtkWidget* PluginWindowFixture::buttonLabelled(GtkWidget* widget, const std::string& label) {
  if (GTK_IS_BUTTON(widget)) {
    const char* text = gtk_button_get_label(GTK_BUTTON(widget));
    std::string shown = text != nullptr ? text : "";
    // std::erase drops every underscore in the label, not only the mnemonic one.
    if (gtk_button_get_use_underline(GTK_BUTTON(widget))) std::erase(shown, '_');
    // A button with no label never matches, not even an empty `label`.
    if (text != nullptr && label == shown) return widget;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  // Depth first, stopping at the first match in child order.
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = buttonLabelled(GTK_WIDGET(child->data), label);
  }
  g_list_free(children);
  return found;
}

std::string PluginWindowFixture::xWindowTitled(const std::string& title) {
  std::string id;
  turnUntil([&] {
    // The pattern is anchored at both ends, so only the exact title matches; the newline after
    // xdotool's output is trimmed.
    id = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    return !id.empty();
  });
  return id;
}

void PluginWindowFixture::press(const std::string& title, std::vector<std::string> keys) {
  const std::string id = xWindowTitled(title);
  ASSERT_FALSE(id.empty()) << "xdotool does not see " << title;
  xdotool({"windowfocus", "--sync", id});
  keys.insert(keys.begin(), "key");
  xdotool(std::move(keys));
}

void PluginWindowFixture::click(const std::string& title, const std::string& label) {
  // The window must be on the X server before its GTK side is searched and clicked.
  ASSERT_FALSE(xWindowTitled(title).empty()) << "xdotool does not see " << title;
  GtkWindow* window = windowTitled(title);
  ASSERT_NE(window, nullptr);
  GtkWidget* button = buttonLabelled(GTK_WIDGET(window), label);
  ASSERT_NE(button, nullptr) << "no button " << label;
  ASSERT_TRUE(gtk_widget_is_sensitive(button)) << label;
  int x = 0;
  int y = 0;
  // Screen position: the window's origin plus the button's centre in window coordinates.
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(window)), &x, &y);
  int inX = 0;
  int inY = 0;
  gtk_widget_translate_coordinates(button, GTK_WIDGET(window), gtk_widget_get_allocated_width(button) / 2,
                                   gtk_widget_get_allocated_height(button) / 2, &inX, &inY);
  // --sync waits for the pointer to arrive before button 1 is clicked.
  xdotool({"mousemove", "--sync", std::to_string(x + inX), std::to_string(y + inY), "click", "1"});
}

}  // namespace plugin_testing
