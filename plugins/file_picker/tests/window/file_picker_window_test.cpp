// The plug-in as the host loads it, with GTK's real file chooser on the test
// display (plugin_window_fixture.h). No desktop portal runs there, so
// GtkFileChooserNative shows GTK's own dialog, a window of this process.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "build_path.h"
#include "engine/platform/file_picker.h"
#include "file_picker_plugin.h"
#include "plugin_window_fixture.h"

namespace {

using namespace std::chrono_literals;
using Paths = std::vector<std::string>;

// The plug-in is loaded from its built library through its exported registration function, and the
// app's picker talks to it through the fixture's hub.
class FilePickerWindowTest : public plugin_testing::PluginWindowFixture {
 protected:
  FilePickerWindowTest()
      : PluginWindowFixture({quibs::testing::buildPath(QUIBS_PLUGIN_LIBRARY), "FilePickerPluginRegisterWithRegistrar",
                             kFilePickerRegistrationName}) {}

  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a missing folder, in tests that made none, from throwing
    // during teardown.
    std::filesystem::remove_all(folder, ignored);
    PluginWindowFixture::TearDown();
  }

  engine::FilePicker picker{hub.appMessenger()};
  // The process id keeps the folders of concurrent runs apart.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quibs-picker-" + std::to_string(::getpid()));
};

TEST_F(FilePickerWindowTest, EscapeClosesTheChooserAndNothingIsChosenWhileTheAppKeptRunning) {
  // A title unique to this run is how the test finds its chooser among the display's windows.
  const std::string title = "Choose a cover " + std::to_string(::getpid());
  auto picked = picker.pick({.kind = engine::FileKind::image, .title = title});
  ASSERT_TRUE(turnUntil([&] { return windowTitled(title) != nullptr; })) << "the file chooser did not show";
  GtkWindow* dialog = windowTitled(title);
  // The chooser must belong to the app's window and be modal to it.
  EXPECT_EQ(gtk_window_get_transient_for(dialog), app);
  EXPECT_TRUE(gtk_window_get_modal(dialog));
  EXPECT_FALSE(picked.isCompleted());

  // The engine's loop runs on while the dialog is up; a second chooser is
  // refused at once rather than stacked over the first.
  bool ticked = false;
  // The timer firing shows that the engine's loop keeps turning while the chooser is up.
  loop.addTimer(50ms, [&] { ticked = true; });
  EXPECT_TRUE(turnUntil([&] { return ticked; }, 5s));
  auto second = picker.pick();
  EXPECT_TRUE(turnUntil([&] { return second.isCompleted(); }, 5s));
  // The refused pick must end with an error, not an empty list of paths.
  EXPECT_NE(second.error(), nullptr) << "refused: a failure, not a cancel";

  press(title, {"Escape"});
  ASSERT_TRUE(turnUntil([&] { return picked.isCompleted(); })) << "the chooser did not answer";
  // Escape answers as a cancel: an empty list, not an error.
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
  // The selection is polled for until the chooser reports this very file, and only then is Open
  // pressed.
  gtk_file_chooser_select_filename(chooser, file.c_str());
  ASSERT_TRUE(turnUntil([&] {
    // GTK returns a newly allocated copy, or null when nothing is selected; it is freed on every
    // poll.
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
    // The kind's number in the title keeps each case's chooser apart from the previous one, which
    // may still be closing.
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
        // The filter is asked about bare display names, so the case-insensitive matching is
        // checked without any files on disk.
        GtkFileFilterInfo info{};
        info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
        info.display_name = name;
        return gtk_file_filter_filter(filter, &info) == TRUE;
      };
      for (const char* name : c.offered) EXPECT_TRUE(offers(name)) << c.filter << ": " << name;
      for (const char* name : c.hidden) EXPECT_FALSE(offers(name)) << c.filter << ": " << name;
    }
    // Each case's chooser is cancelled and its empty answer awaited before the next pick, since a
    // second chooser would be refused.
    press(title, {"Escape"});
    ASSERT_TRUE(turnUntil([&] { return picked.isCompleted(); })) << "the chooser did not answer";
    EXPECT_EQ(picked.value(), Paths{});
  }
}

}  // namespace
