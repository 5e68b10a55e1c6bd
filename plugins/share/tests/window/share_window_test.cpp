// The plug-in as the host loads it, with the real share dialog on the test
// display (Xvfb under scripts/test; skipped without DISPLAY). xdotool plays
// the user. The desktop's e-mail handler is a script of the test's own,
// named in a private XDG configuration, that writes down the address it got.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/channels/message_hub.h"
#include "engine/channels/plugin_registrar.h"
#include "engine/platform/share_sheet.h"
#include "share_content.h"
#include "share_plugin.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::ShareStatus;

// Held while the test has windows on the display: other window tests (in
// other processes) take the same lock, so no two tests' windows overlap.
class DisplayLock {
 public:
  explicit DisplayLock(const std::string& display) {
    std::string name = "quibs-display";
    for (char c : display) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    fd_ = ::open((fs::temp_directory_path() / (name + ".lock")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~DisplayLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  DisplayLock(const DisplayLock&) = delete;
  DisplayLock& operator=(const DisplayLock&) = delete;

 private:
  int fd_ = -1;
};

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The test's own desktop: a folder holding XDG data and configuration with
// one application, the mailto: handler, which writes its argument to
// mailLog(). Set up before GTK and GIO first read the XDG folders; removed
// when the program ends.
class TestDesktop {
 public:
  TestDesktop() {
    fs::create_directories(root_ / "data/applications");
    fs::create_directories(root_ / "config");
    const fs::path handler = root_ / "mail-handler";
    std::ofstream(handler) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (root_ / "mail.log").string() << "'\n";
    fs::permissions(handler, fs::perms::owner_all);
    std::ofstream(root_ / "data/applications/quibs-test-mail.desktop")
        << "[Desktop Entry]\nType=Application\nName=Quibs test mail\nExec=" << handler.string()
        << " %u\nMimeType=x-scheme-handler/mailto;\nNoDisplay=true\n";
    std::ofstream(root_ / "config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/mailto=quibs-test-mail.desktop\n";
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  ~TestDesktop() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  const fs::path& root() const { return root_; }

 private:
  fs::path root_ = fs::temp_directory_path() / ("quibs-share-desktop-" + std::to_string(::getpid()));
};

const fs::path& desktopFolder() {
  static const TestDesktop desktop;
  return desktop.root();
}

fs::path mailLog() { return desktopFolder() / "mail.log"; }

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
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  Xdotool tool;
  if (posix_spawnp(&tool.pid, "xdotool", &actions, nullptr, argv.data(), environ) != 0) tool.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  tool.output = out[0];
  return tool;
}

// The button labelled `label` (as shown: "_Close" shows "Close") inside
// `widget`, if any.
GtkWidget* buttonLabelled(GtkWidget* widget, const std::string& label) {
  if (GTK_IS_BUTTON(widget)) {
    const char* text = gtk_button_get_label(GTK_BUTTON(widget));
    std::string shown = text != nullptr ? text : "";
    if (gtk_button_get_use_underline(GTK_BUTTON(widget))) std::erase(shown, '_');
    if (text != nullptr && label == shown) return widget;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = buttonLabelled(GTK_WIDGET(child->data), label);
  }
  g_list_free(children);
  return found;
}

// The error line: the visible label with GTK's error style.
std::string errorLine(GtkWidget* widget) {
  if (GTK_IS_LABEL(widget) && gtk_widget_get_visible(widget) &&
      gtk_style_context_has_class(gtk_widget_get_style_context(widget), GTK_STYLE_CLASS_ERROR)) {
    return gtk_label_get_text(GTK_LABEL(widget));
  }
  if (!GTK_IS_CONTAINER(widget)) return {};
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  std::string found;
  for (GList* child = children; child != nullptr && found.empty(); child = child->next) {
    found = errorLine(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return found;
}

using RegisterEntry = void (*)(engine::PluginRegistrar*);

RegisterEntry loadEntry() {
  static void* library = dlopen(SHARE_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<RegisterEntry>(dlsym(library, "SharePluginRegisterWithRegistrar"));
}

class ShareWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY: the window tests run under scripts/test";
    lock_ = std::make_unique<DisplayLock>(display);
    (void)desktopFolder();
    setenv("NO_AT_BRIDGE", "1", 1);  // no accessibility bus runs in the test session
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "cannot open " << display;
    RegisterEntry entry = loadEntry();
    ASSERT_NE(entry, nullptr) << dlerror();
    entry(&registry.registrarFor(kShareRegistrationName));

    fs::create_directories(folder);
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 90, 160);
    gdk_pixbuf_fill(picture, 0x3366CCFF);
    ASSERT_TRUE(gdk_pixbuf_save(picture, card.c_str(), "png", nullptr, nullptr));
    g_object_unref(picture);

    app = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(app, "quibs");
    gtk_window_set_default_size(app, 640, 480);
    gtk_widget_show(GTK_WIDGET(app));
    ASSERT_TRUE(turnUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(app)) == TRUE; }));
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (app == nullptr) return;
    fs::remove(mailLog(), ignored);
    gtk_widget_destroy(GTK_WIDGET(app));
    turnUntil([] { return false; }, 100ms);  // lets the windows go
  }

  // Turns GTK's main context and the engine's loop, the way the embedder
  // does, until `done()` holds; false after `timeout`.
  bool turnUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const guint ticker = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    loop.runUntilIdle();
    bool met = done();
    while (!met && std::chrono::steady_clock::now() < deadline) {
      g_main_context_iteration(nullptr, TRUE);
      loop.runUntilIdle();
      met = done();
    }
    g_source_remove(ticker);
    return met;
  }

  // Runs xdotool with `args` to its end while GTK keeps turning; its
  // standard output.
  std::string xdotool(std::vector<std::string> args) {
    Xdotool tool = startXdotool(std::move(args));
    if (tool.pid > 0) turnUntil([&] { return ::waitpid(tool.pid, nullptr, WNOHANG) == tool.pid; });
    std::string text;
    char buffer[256];
    for (ssize_t n; tool.output >= 0 && (n = ::read(tool.output, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    if (tool.output >= 0) ::close(tool.output);
    return text;
  }

  // This process's top-level window titled `title` that is on screen, if any.
  static GtkWindow* windowTitled(const std::string& title) {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
      GtkWindow* window = GTK_WINDOW(item->data);
      const char* name = gtk_window_get_title(window);
      if (gtk_widget_get_mapped(GTK_WIDGET(window)) && name != nullptr && title == name) found = window;
    }
    g_list_free(windows);
    return found;
  }

  // Waits until the X server shows the window titled `title`; its id.
  std::string xWindowTitled(const std::string& title) {
    std::string id;
    turnUntil([&] {
      id = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
      while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
      return !id.empty();
    });
    return id;
  }

  // The user presses `keys` in the window titled `title` (no window
  // manager gives it the keyboard: xdotool does).
  void press(const std::string& title, std::vector<std::string> keys) {
    const std::string id = xWindowTitled(title);
    ASSERT_FALSE(id.empty()) << "xdotool does not see " << title;
    xdotool({"windowfocus", "--sync", id});
    keys.insert(keys.begin(), "key");
    xdotool(keys);
  }

  // The user clicks the button labelled `label` of the window titled `title`.
  void click(const std::string& title, const std::string& label) {
    ASSERT_FALSE(xWindowTitled(title).empty()) << "xdotool does not see " << title;
    GtkWindow* window = windowTitled(title);
    ASSERT_NE(window, nullptr);
    GtkWidget* button = buttonLabelled(GTK_WIDGET(window), label);
    ASSERT_NE(button, nullptr) << "no button " << label;
    ASSERT_TRUE(gtk_widget_is_sensitive(button)) << label;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(window)), &x, &y);
    int inX = 0;
    int inY = 0;
    gtk_widget_translate_coordinates(button, GTK_WIDGET(window), gtk_widget_get_allocated_width(button) / 2,
                                     gtk_widget_get_allocated_height(button) / 2, &inX, &inY);
    xdotool({"mousemove", "--sync", std::to_string(x + inX), std::to_string(y + inY), "click", "1"});
  }

  ShareStatus finish(const engine::Future<ShareStatus>& shared) {
    EXPECT_TRUE(turnUntil([&] { return shared.isCompleted(); })) << "the share dialog did not answer";
    return shared.isCompleted() ? shared.value() : ShareStatus::unavailable;
  }

  std::unique_ptr<DisplayLock> lock_;
  engine::EventLoop loop{engine::ClockKind::real};
  engine::MessageHub hub;
  engine::PluginRegistry registry{hub.pluginMessenger()};
  engine::ShareSheet sheet{hub.appMessenger()};
  GtkWindow* app = nullptr;
  const fs::path folder = fs::temp_directory_path() / ("quibs-share-window-" + std::to_string(::getpid()));
  const fs::path card = folder / "quibs_share_1767225600000.png";
  const std::string subject = "Road trip on Quibs " + std::to_string(::getpid());
  const std::string text = "Listen to \"$(touch pwned)\" & more on Quibs: https://q.example/listen/a?b=1\nsecond line";
};

TEST_F(ShareWindowTest, EscapeDismissesTheDialogWhileTheAppKeptRunning) {
  auto shared = sheet.share({.text = text, .subject = subject, .files = {{card.string(), "image/png"}}});
  ASSERT_TRUE(turnUntil([&] { return windowTitled(subject) != nullptr; })) << "the share dialog did not show";
  GtkWindow* dialog = windowTitled(subject);
  EXPECT_EQ(gtk_window_get_transient_for(dialog), app);
  EXPECT_TRUE(gtk_window_get_modal(dialog));
  for (const char* label : {"Save picture\u2026", "Copy picture", "Copy text", "Send by e-mail", "Close"}) {
    EXPECT_NE(buttonLabelled(GTK_WIDGET(dialog), label), nullptr) << label;
  }

  // The engine's loop runs on while the dialog is up; a second share is
  // refused at once rather than stacked over the first.
  bool ticked = false;
  loop.addTimer(50ms, [&] { ticked = true; });
  EXPECT_TRUE(turnUntil([&] { return ticked; }, 5s));
  auto second = sheet.share({.text = "again"});
  EXPECT_TRUE(turnUntil([&] { return second.isCompleted(); }, 5s));
  EXPECT_EQ(second.value(), ShareStatus::unavailable);
  EXPECT_FALSE(shared.isCompleted());

  press(subject, {"Escape"});
  EXPECT_EQ(finish(shared), ShareStatus::dismissed);
  EXPECT_TRUE(turnUntil([&] { return windowTitled(subject) == nullptr; })) << "the dialog is still up";

  // Closed by its button, untitled (no subject): dismissed as well.
  auto plain = sheet.share({.text = "just text"});
  ASSERT_TRUE(turnUntil([&] { return windowTitled("Share") != nullptr; })) << "the share dialog did not show";
  EXPECT_EQ(buttonLabelled(GTK_WIDGET(windowTitled("Share")), "Copy picture"), nullptr);
  click("Share", "Close");
  EXPECT_EQ(finish(plain), ShareStatus::dismissed);
}

TEST_F(ShareWindowTest, EachActionDoesItsWorkAndAnswersDone) {
  struct Case {
    const char* label;
    std::function<void()> check;
  };
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  const std::vector<Case> cases = {
      {"Copy text",
       [&] {
         gchar* copied = gtk_clipboard_wait_for_text(clipboard);
         ASSERT_NE(copied, nullptr);
         EXPECT_EQ(std::string(copied), text);
         g_free(copied);
       }},
      {"Copy picture",
       [&] {
         GdkPixbuf* copied = gtk_clipboard_wait_for_image(clipboard);
         ASSERT_NE(copied, nullptr);
         EXPECT_EQ(gdk_pixbuf_get_width(copied), 90);
         EXPECT_EQ(gdk_pixbuf_get_height(copied), 160);
         g_object_unref(copied);
       }},
      {"Send by e-mail",
       [&] {
         // The handler gets the address as its one argument, untouched by
         // any shell.
         EXPECT_TRUE(turnUntil([&] { return fs::exists(mailLog()); }, 10s)) << "the e-mail handler did not run";
         EXPECT_EQ(readFile(mailLog()), share::mailtoUri(subject, text));
         EXPECT_FALSE(fs::exists("pwned"));
       }},
  };
  for (const auto& c : cases) {
    gtk_clipboard_clear(clipboard);
    auto shared = sheet.share({.text = text, .subject = subject, .files = {{card.string(), "image/png"}}});
    click(subject, c.label);
    EXPECT_EQ(finish(shared), ShareStatus::done) << c.label;
    EXPECT_TRUE(turnUntil([&] { return windowTitled(subject) == nullptr; })) << c.label << ": the dialog is still up";
    c.check();
  }
}

TEST_F(ShareWindowTest, SavePictureCopiesTheFileWhereTheUserSaid) {
  const fs::path target = folder / "saved";
  fs::create_directories(target);
  auto shared = sheet.share({.text = text, .subject = subject, .files = {{card.string(), "image/png"}}});
  click(subject, "Save picture\u2026");
  ASSERT_TRUE(turnUntil([&] { return windowTitled("Save picture") != nullptr; })) << "no save dialog";
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(windowTitled("Save picture"));
  gchar* proposed = gtk_file_chooser_get_current_name(chooser);
  EXPECT_STREQ(proposed, card.filename().c_str());
  g_free(proposed);
  gtk_file_chooser_set_current_folder(chooser, target.c_str());
  gtk_file_chooser_set_current_name(chooser, "my card.png");
  ASSERT_TRUE(turnUntil([&] {
    gchar* current = gtk_file_chooser_get_current_folder(chooser);
    const bool there = current != nullptr && target.string() == current;
    g_free(current);
    return there;
  }));
  press("Save picture", {"alt+s"});
  EXPECT_EQ(finish(shared), ShareStatus::done);
  EXPECT_EQ(readFile(target / "my card.png"), readFile(card));
}

TEST_F(ShareWindowTest, AFailedActionSaysWhyAndKeepsTheDialogOpen) {
  auto shared = sheet.share({.text = text, .subject = subject, .files = {{card.string(), "image/png"}}});
  ASSERT_TRUE(turnUntil([&] { return windowTitled(subject) != nullptr; })) << "the share dialog did not show";
  fs::remove(card);  // gone before the user chose to copy it
  click(subject, "Copy picture");
  ASSERT_TRUE(turnUntil([&] { return !errorLine(GTK_WIDGET(windowTitled(subject))).empty(); }, 10s))
      << "no error line";
  EXPECT_EQ(errorLine(GTK_WIDGET(windowTitled(subject))).rfind("Could not read the picture: ", 0), 0u);
  EXPECT_FALSE(shared.isCompleted());
  // The other actions are still there to use.
  EXPECT_TRUE(gtk_widget_is_sensitive(buttonLabelled(GTK_WIDGET(windowTitled(subject)), "Copy text")));
  press(subject, {"Escape"});
  EXPECT_EQ(finish(shared), ShareStatus::dismissed);
}

}  // namespace
