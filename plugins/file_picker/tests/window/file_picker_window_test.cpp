// The plug-in as the host loads it, with GTK's real file chooser on the test
// display (Xvfb under scripts/test; skipped without DISPLAY). xdotool plays
// the user. No desktop portal runs there, so GtkFileChooserNative shows
// GTK's own dialog, a window of this process.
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

#include "engine/channels/message_hub.h"
#include "engine/channels/plugin_registrar.h"
#include "engine/platform/file_picker.h"
#include "file_picker_plugin.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Paths = std::vector<std::string>;

// Held while the test has windows on the display: other window tests (in
// other processes) take the same lock, so no two tests' windows overlap.
class DisplayLock {
 public:
  explicit DisplayLock(const std::string& display) {
    std::string name = "quibs-display";
    for (char c : display) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    fd_ = ::open((std::filesystem::temp_directory_path() / (name + ".lock")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC,
                 0666);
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

using RegisterEntry = void (*)(engine::PluginRegistrar*);

RegisterEntry loadEntry() {
  static void* library = dlopen(FILE_PICKER_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<RegisterEntry>(dlsym(library, "FilePickerPluginRegisterWithRegistrar"));
}

class FilePickerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY: the window tests run under scripts/test";
    lock_ = std::make_unique<DisplayLock>(display);
    setenv("NO_AT_BRIDGE", "1", 1);  // no accessibility bus runs in the test session
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "cannot open " << display;
    RegisterEntry entry = loadEntry();
    ASSERT_NE(entry, nullptr) << dlerror();
    entry(&registry.registrarFor(kFilePickerRegistrationName));

    app = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(app, "quibs");
    gtk_window_set_default_size(app, 640, 480);
    gtk_widget_show(GTK_WIDGET(app));
    ASSERT_TRUE(turnUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(app)) == TRUE; }));
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (app == nullptr) return;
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

  // Runs xdotool with `args` to its end while GTK keeps turning (the keys
  // it types reach the dialogs as they come); its standard output.
  std::string xdotool(std::vector<std::string> args) {
    Xdotool tool = startXdotool(std::move(args));
    if (tool.pid > 0) {
      turnUntil([&] { return ::waitpid(tool.pid, nullptr, WNOHANG) == tool.pid; });
    }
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

  // What the user does: the window titled `title` gets the keyboard (no
  // window manager gives it), then the keys. GTK is turned until the X
  // server shows the window.
  void press(const std::string& title, std::vector<std::string> keys) {
    std::string id;
    turnUntil([&] {
      id = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
      while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
      return !id.empty();
    });
    ASSERT_FALSE(id.empty()) << "xdotool does not see " << title;
    xdotool({"windowfocus", "--sync", id});
    keys.insert(keys.begin(), "key");
    xdotool(keys);
  }

  std::unique_ptr<DisplayLock> lock_;
  engine::EventLoop loop{engine::ClockKind::real};
  engine::MessageHub hub;
  engine::PluginRegistry registry{hub.pluginMessenger()};
  engine::FilePicker picker{hub.appMessenger()};
  GtkWindow* app = nullptr;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quibs-picker-" + std::to_string(::getpid()));
};

TEST_F(FilePickerWindowTest, EscapeClosesTheChooserAndNothingIsChosenWhileTheAppKeptRunning) {
  const std::string title = "Choose a cover " + std::to_string(::getpid());
  auto picked = picker.pick({.kind = engine::FileKind::image, .title = title});
  ASSERT_TRUE(turnUntil([&] { return windowTitled(title) != nullptr; })) << "the file chooser did not show";
  GtkWindow* dialog = windowTitled(title);
  EXPECT_EQ(gtk_window_get_transient_for(dialog), app);
  EXPECT_TRUE(gtk_window_get_modal(dialog));
  EXPECT_FALSE(picked.isCompleted());

  // The engine's loop runs on while the dialog is up; a second chooser is
  // refused at once rather than stacked over the first.
  bool ticked = false;
  loop.addTimer(50ms, [&] { ticked = true; });
  EXPECT_TRUE(turnUntil([&] { return ticked; }, 5s));
  auto second = picker.pick();
  EXPECT_TRUE(turnUntil([&] { return second.isCompleted(); }, 5s));
  EXPECT_EQ(second.value(), Paths{});

  press(title, {"Escape"});
  ASSERT_TRUE(turnUntil([&] { return picked.isCompleted(); })) << "the chooser did not answer";
  EXPECT_EQ(picked.value(), Paths{});
  EXPECT_TRUE(turnUntil([&] { return windowTitled(title) == nullptr; })) << "the chooser is still up";
}

TEST_F(FilePickerWindowTest, ChosenFileComesBackAsItsAbsolutePath) {
  std::filesystem::create_directories(folder);
  const auto file = folder / "take one.m4a";
  std::ofstream(file) << "not really audio";

  const std::string title = "Choose audio " + std::to_string(::getpid());
  auto picked = picker.pick({.kind = engine::FileKind::audio, .title = title});
  ASSERT_TRUE(turnUntil([&] { return windowTitled(title) != nullptr; })) << "the file chooser did not show";
  // The file is selected in the dialog's list, and the user opens it with
  // the Open button's access key.
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(windowTitled(title));
  gtk_file_chooser_select_filename(chooser, file.c_str());
  ASSERT_TRUE(turnUntil([&] {
    gchar* selected = gtk_file_chooser_get_filename(chooser);
    const bool done = selected != nullptr && file.string() == selected;
    g_free(selected);
    return done;
  })) << "the dialog did not select the file";
  press(title, {"alt+o"});
  ASSERT_TRUE(turnUntil([&] { return picked.isCompleted(); })) << "the chooser did not answer";
  EXPECT_EQ(picked.value(), Paths{file.string()});
}

TEST_F(FilePickerWindowTest, EachKindOffersItsFilesWhateverTheCaseOfTheirNames) {
  struct Case {
    engine::FileKind kind;
    const char* filter;  // its name; null: no filter, every file
    std::vector<const char*> offered;
    std::vector<const char*> hidden;
  };
  const std::vector<Case> cases = {
      {engine::FileKind::image,
       "Pictures",
       {"a.png", "IMG_0001.JPG", "b.Jpeg", "c.webp", "d.gif", "e.bmp"},
       {"a.m4a", "notes.txt", "png", "a.png.txt"}},
      {engine::FileKind::audio,
       "Audio files",
       {"a.m4a", "B.MP3", "c.wav", "d.ogg", "e.Flac", "f.aac", "g.opus"},
       {"a.png", "b.m4a.part", "mp3"}},
      {engine::FileKind::any, nullptr, {}, {}},
  };
  for (const auto& c : cases) {
    const std::string title = "Kinds " + std::to_string(int(c.kind)) + " " + std::to_string(::getpid());
    auto picked = picker.pick({.kind = c.kind, .title = title});
    ASSERT_TRUE(turnUntil([&] { return windowTitled(title) != nullptr; })) << "the file chooser did not show";
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(windowTitled(title));
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    if (c.filter == nullptr) {
      EXPECT_EQ(filter, nullptr) << title;
    } else if (filter == nullptr) {
      ADD_FAILURE() << "no filter for " << c.filter;
    } else {
      EXPECT_STREQ(gtk_file_filter_get_name(filter), c.filter);
      const auto offers = [&](const char* name) {
        GtkFileFilterInfo info{};
        info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
        info.display_name = name;
        return gtk_file_filter_filter(filter, &info) == TRUE;
      };
      for (const char* name : c.offered) EXPECT_TRUE(offers(name)) << c.filter << ": " << name;
      for (const char* name : c.hidden) EXPECT_FALSE(offers(name)) << c.filter << ": " << name;
    }
    press(title, {"Escape"});
    ASSERT_TRUE(turnUntil([&] { return picked.isCompleted(); })) << "the chooser did not answer";
    EXPECT_EQ(picked.value(), Paths{});
  }
}

}  // namespace
