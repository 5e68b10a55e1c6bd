// The plug-in as the host loads it, with the real share dialog on the test
// display (plugin_window_fixture.h). The desktop's e-mail handler is a
// script of the test's own, named in a private XDG configuration, that
// writes down the address it got.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "build_path.h"
#include "engine/platform/share_sheet.h"
#include "plugin_window_fixture.h"
#include "share_content.h"
#include "share_plugin.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::ShareStatus;

// Reads the whole file as raw bytes, for exact comparison.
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
  // The handler writes its first argument with printf '%s' and "$1" in double quotes, so the
  // address is recorded without the shell interpreting its contents; owner_all makes the script
  // executable.
  TestDesktop() {
    fs::create_directories(root_ / "data/applications");
    fs::create_directories(root_ / "config");
    const fs::path handler = root_ / "mail-handler";
    std::ofstream(handler) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (root_ / "mail.log").string() << "'\n";
    fs::permissions(handler, fs::perms::owner_all);
    // The desktop entry claims the mailto scheme and receives the address through %u;
    // mimeapps.list makes it the default handler.
    std::ofstream(root_ / "data/applications/quibs-test-mail.desktop")
        << "[Desktop Entry]\nType=Application\nName=Quibs test mail\nExec=" << handler.string()
        << " %u\nMimeType=x-scheme-handler/mailto;\nNoDisplay=true\n";
    std::ofstream(root_ / "config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/mailto=quibs-test-mail.desktop\n";
    // The last argument 1 overwrites any value inherited from the environment.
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

// A function-local static builds the desktop once, on the first call, and removes it when the
// program exits.
const fs::path& desktopFolder() {
  static const TestDesktop desktop;
  return desktop.root();
}

fs::path mailLog() { return desktopFolder() / "mail.log"; }

// The error line: the visible label with GTK's error style.
std::string errorLine(GtkWidget* widget) {
  // Searches depth-first and returns the first matching label's text; a hidden label, or one
  // without the error class, does not count.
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
  // The list from gtk_container_get_children belongs to the caller; only the list is freed, not
  // the widgets.
  g_list_free(children);
  return found;
}

class ShareWindowTest : public plugin_testing::PluginWindowFixture {
 protected:
  ShareWindowTest()
      : PluginWindowFixture({quibs::testing::buildPath(QUIBS_PLUGIN_LIBRARY), "SharePluginRegisterWithRegistrar",
                             kShareRegistrationName}) {}

  void SetUp() override {
    (void)desktopFolder();  // before GTK and GIO read the XDG folders
    PluginWindowFixture::SetUp();
    // Stops here when the base fixture skipped or failed, so no files are created.
    if (IsSkipped() || HasFatalFailure()) return;
    fs::create_directories(folder);
    // A real 90 by 160 PNG, so that Copy picture can load it and the test can check its size on
    // the clipboard.
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 90, 160);
    gdk_pixbuf_fill(picture, 0x3366CCFF);
    ASSERT_TRUE(gdk_pixbuf_save(picture, card.c_str(), "png", nullptr, nullptr));
    g_object_unref(picture);
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    // The mail log is removed only when the fixture got as far as an app window; the desktop
    // folder itself stays for later tests.
    if (app != nullptr) fs::remove(mailLog(), ignored);
    PluginWindowFixture::TearDown();
  }

  // Waits for the share to complete. A timeout is recorded as a failure and counted as
  // unavailable, so a stuck dialog cannot hang the test.
  ShareStatus finish(const engine::Future<ShareStatus>& shared) {
    EXPECT_TRUE(turnUntil([&] { return shared.isCompleted(); })) << "the share dialog did not answer";
    return shared.isCompleted() ? shared.value() : ShareStatus::unavailable;
  }

  engine::ShareSheet sheet{hub.appMessenger()};
  const fs::path folder = fs::temp_directory_path() / ("quibs-share-window-" + std::to_string(::getpid()));
  const fs::path card = folder / "quibs_share_1767225600000.png";
  const std::string subject = "Road trip on Quibs " + std::to_string(::getpid());
  // The text holds shell syntax, quotes, an ampersand, a query and a line break, so the e-mail
  // case checks both the encoding and that no shell runs it.
  const std::string text = "Listen to \"$(touch pwned)\" & more on Quibs: https://q.example/listen/a?b=1\nsecond line";
};

TEST_F(ShareWindowTest, EscapeDismissesTheDialogWhileTheAppKeptRunning) {
  auto shared = sheet.share({.text = text, .subject = subject, .files = {{card.string(), "image/png"}}});
  // The dialog is found by its title, which is the subject.
  ASSERT_TRUE(turnUntil([&] { return windowTitled(subject) != nullptr; })) << "the share dialog did not show";
  GtkWindow* dialog = windowTitled(subject);
  EXPECT_EQ(gtk_window_get_transient_for(dialog), app);
  EXPECT_TRUE(gtk_window_get_modal(dialog));
  // With text, a subject and one picture, all four actions are offered, plus a Close button.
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
  // Without files, the dialog offers no picture action.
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
         // The recorded address must equal mailtoUri's output byte for byte, and no "pwned" file
         // may appear in the working directory.
         EXPECT_EQ(readFile(mailLog()), share::mailtoUri(subject, text));
         EXPECT_FALSE(fs::exists("pwned"));
       }},
  };
  for (const auto& c : cases) {
    // Clearing before each case keeps a check from passing on the previous case's clipboard.
    gtk_clipboard_clear(clipboard);
    // Each case shares anew, since each action closes the dialog with done.
    auto shared = sheet.share({.text = text, .subject = subject, .files = {{card.string(), "image/png"}}});
    click(subject, c.label);
    EXPECT_EQ(finish(shared), ShareStatus::done) << c.label;
    EXPECT_TRUE(turnUntil([&] { return windowTitled(subject) == nullptr; })) << c.label << ": the dialog is still up";
    // Checks run only after the dialog has closed, when the action's work should be complete.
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
  // The save dialog proposes the shared file's own name.
  gchar* proposed = gtk_file_chooser_get_current_name(chooser);
  EXPECT_STREQ(proposed, card.filename().c_str());
  g_free(proposed);
  gtk_file_chooser_set_current_folder(chooser, target.c_str());
  gtk_file_chooser_set_current_name(chooser, "my card.png");
  // Waits until the chooser reports the target folder before saving into it.
  ASSERT_TRUE(turnUntil([&] {
    gchar* current = gtk_file_chooser_get_current_folder(chooser);
    const bool there = current != nullptr && target.string() == current;
    g_free(current);
    return there;
  }));
  // Saves through the chooser's keyboard shortcut; the copy must then match the source byte for
  // byte.
  press("Save picture", {"alt+s"});
  EXPECT_EQ(finish(shared), ShareStatus::done);
  EXPECT_EQ(readFile(target / "my card.png"), readFile(card));
}

TEST_F(ShareWindowTest, AFailedActionSaysWhyAndKeepsTheDialogOpen) {
  auto shared = sheet.share({.text = text, .subject = subject, .files = {{card.string(), "image/png"}}});
  ASSERT_TRUE(turnUntil([&] { return windowTitled(subject) != nullptr; })) << "the share dialog did not show";
  fs::remove(card);  // gone before the user chose to copy it
  click(subject, "Copy picture");
  ASSERT_TRUE(turnUntil([&] { return !errorLine(GTK_WIDGET(windowTitled(subject))).empty(); }, 10s)) << "no error line";
  // The error line must start with the fixed prefix; the rest depends on the failure's own
  // message.
  EXPECT_EQ(errorLine(GTK_WIDGET(windowTitled(subject))).rfind("Could not read the picture: ", 0), 0u);
  // A failed action leaves the share pending, so the user can still pick another action or close.
  EXPECT_FALSE(shared.isCompleted());
  // The other actions are still there to use.
  EXPECT_TRUE(gtk_widget_is_sensitive(buttonLabelled(GTK_WIDGET(windowTitled(subject)), "Copy text")));
  press(subject, {"Escape"});
  // Closing after the failure still counts as dismissed.
  EXPECT_EQ(finish(shared), ShareStatus::dismissed);
}

}  // namespace
