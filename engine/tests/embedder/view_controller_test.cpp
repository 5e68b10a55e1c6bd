// The embedding API on GTK: starting the application, the next-frame
// callback, plug-in registrars, the clipboard and the app's globals, and the
// engine's loop inside GLib's.
#include <gtk/gtk.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "build_path.h"
#include "engine/async/event_loop.h"
#include "engine/channels/app_messenger.h"
#include "engine/channels/standard_codec.h"
#include "engine/embedder/platform_view.h"
#include "engine/embedder/running_engine.h"
#include "engine/platform/clipboard.h"
#include "engine/text/font_collection.h"
#include "gtk_fixture.h"
#include "support/temp_folder.h"

namespace engine::testing {
namespace {

using std::chrono::milliseconds;

// Adds nothing to GtkFixture; each test below creates its own controller.
class ViewControllerTest : public GtkFixture {};

TEST_F(ViewControllerTest, RunsTheEntryInsideTheLoopWithTheArguments) {
  // One argument holds a space and one is empty; the probe app sends them back as a list over
  // probe/args, and the expected list shows that none is split or dropped.
  auto controller = ViewController::create(320, 240, probeProject({"a", "b c", ""}));
  ASSERT_NE(controller->engine(), nullptr);
  ASSERT_NE(controller->view(), nullptr);
  EXPECT_TRUE(GTK_IS_WIDGET(controller->view()->nativeWindow()));

  std::optional<EncodableValue> received;
  // The handler is set before the loop turns, because the entry's send only happens from the loop;
  // reply({}) answers that send with an empty buffer.
  controller->engine()->messenger()->setMessageHandler("probe/args", [&](ByteBuffer message, BinaryReply reply) {
    received = decodeValue(message);
    reply({});
  });
  // Not during create(): once the main loop turns.
  EXPECT_FALSE(received);
  ASSERT_TRUE(runUntil([&] { return received.has_value(); }));
  EXPECT_EQ(*received,
            EncodableValue(EncodableList{EncodableValue(std::string("a")), EncodableValue(std::string("b c")),
                                         EncodableValue(std::string())}));
}

TEST_F(ViewControllerTest, NextFrameCallbackRunsOnceAfterAFrameAndIsThenReleased) {
  auto controller = ViewController::create(320, 240, probeProject());
  ASSERT_NE(controller->view(), nullptr);
  Engine& engine = *controller->engine();

  auto firstHold = std::make_shared<int>(0);
  std::weak_ptr<int> first = firstHold;
  bool firstCalled = false;
  // Each callback captures a shared_ptr, so the weak_ptrs show when each lambda is destroyed.
  engine.setNextFrameCallback([hold = std::move(firstHold), &firstCalled] { firstCalled = true; });
  auto secondHold = std::make_shared<int>(0);
  std::weak_ptr<int> second = secondHold;
  int secondCalls = 0;
  engine.setNextFrameCallback([hold = std::move(secondHold), &secondCalls] { ++secondCalls; });
  // Replaced: released at once, never called.
  EXPECT_TRUE(first.expired());

  const int framesBefore = probeCounter("probe_frames");
  // forceRedraw leads to a frame that the probe counts in onBeginFrame; the second callback runs
  // once after that frame and is then dropped, which expires second.
  controller->forceRedraw();
  ASSERT_TRUE(runUntil([&] { return secondCalls == 1; }));
  EXPECT_GT(probeCounter("probe_frames"), framesBefore);
  EXPECT_TRUE(second.expired());
  EXPECT_FALSE(firstCalled);

  // A further frame must not call it again: the test waits for one more counted frame and then
  // checks that the count stayed at 1.
  controller->forceRedraw();
  const int framesNow = probeCounter("probe_frames");
  ASSERT_TRUE(runUntil([&] { return probeCounter("probe_frames") > framesNow; }));
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(ViewControllerTest, GivesOneRegistrarPerPluginName) {
  auto controller = ViewController::create(100, 100, probeProject());
  Engine& engine = *controller->engine();
  // Registrars are kept by name: the same name gives the same pointer, a different name a
  // different one, and each shares the engine's messenger.
  PluginRegistrar* a = engine.registrarForPlugin("APlugin");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "APlugin");
  EXPECT_EQ(engine.registrarForPlugin("APlugin"), a);
  EXPECT_NE(engine.registrarForPlugin("BPlugin"), a);
  EXPECT_EQ(a->messenger(), engine.messenger());
}

TEST_F(ViewControllerTest, PluginsAndTheAppTalkThroughTheEngine) {
  auto controller = ViewController::create(100, 100, probeProject());
  ASSERT_NE(appMessenger(), nullptr);
  // The handler sits on a plugin's messenger, and the app side's send still reaches it because
  // both go through the engine's messenger.
  controller->engine()->registrarForPlugin("Echo")->messenger()->setMessageHandler(
      "echo", [](ByteBuffer message, BinaryReply reply) { reply(std::move(message)); });
  auto answer = appMessenger()->send("echo", encodeValue(EncodableValue(std::string("hi"))));
  ASSERT_TRUE(runUntil([&] { return answer.isCompleted(); }));
  EXPECT_EQ(decodeValue(answer.value()), EncodableValue(std::string("hi")));
}

TEST_F(ViewControllerTest, SetsTheAppsGlobalsWhileItRunsAndClearsThemAfterItsShutdown) {
  auto project = probeProject();
  auto controller = ViewController::create(100, 100, project);
  const int frames = probeCounter("probe_frames");
  ASSERT_NE(controller->view(), nullptr);
  // While the app runs, the globals point at this controller: its platform view, the project's
  // assets path, a live messenger, and a clipboard that is not a MemoryClipboard.
  EXPECT_EQ(runningPlatformView(), &controller->view()->platformView());
  EXPECT_EQ(runningAssetsPath(), project.assetsPath);
  EXPECT_NE(appMessenger(), nullptr);
  EXPECT_EQ(dynamic_cast<MemoryClipboard*>(clipboard().get()), nullptr);
  // The app is up once it has drawn.
  ASSERT_TRUE(runUntil([&] { return probeCounter("probe_frames") > frames; }));

  const int shutdowns = probeCounter("probe_shutdowns");
  // Destroying the controller runs the app's shutdown callback before reset returns, since the
  // probe's count has already risen; the globals then go back to empty and a MemoryClipboard takes
  // the clipboard's place.
  controller.reset();
  EXPECT_EQ(probeCounter("probe_shutdowns"), shutdowns + 1);
  EXPECT_EQ(runningPlatformView(), nullptr);
  EXPECT_TRUE(runningAssetsPath().empty());
  EXPECT_EQ(appMessenger(), nullptr);
  EXPECT_NE(dynamic_cast<MemoryClipboard*>(clipboard().get()), nullptr);
}

TEST_F(ViewControllerTest, ClipboardTextGoesThroughTheDesktopClipboard) {
  auto controller = ViewController::create(100, 100, probeProject());
  auto board = clipboard();
  (void)board->setText("z\xC3\xBCrich");
  // The non-ASCII bytes must come back unchanged, both through the engine and through GTK.
  auto text = board->getText();
  ASSERT_TRUE(runUntil([&] { return text.isCompleted(); }));
  EXPECT_EQ(text.value(), std::optional<std::string>("z\xC3\xBCrich"));
  // What another program would see.
  gchar* seen = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  // gtk_clipboard_wait_for_text returns a newly allocated string, freed with g_free, or null when
  // the clipboard holds no text.
  ASSERT_NE(seen, nullptr);
  EXPECT_STREQ(seen, "z\xC3\xBCrich");
  g_free(seen);
}

TEST_F(ViewControllerTest, ReloadingTheSystemFontsKeepsTheAppsFontsAndDrawsAgain) {
  auto controller = ViewController::create(100, 100, probeProject());
  const int before = probeCounter("probe_frames");
  ASSERT_TRUE(runUntil([&] { return probeCounter("probe_frames") > before; }));
  // The first frame is awaited first, so that the later wait sees a frame caused by the reload
  // rather than the initial one.
  const int drawn = probeCounter("probe_frames");
  controller->engine()->reloadSystemFonts();
  // The icon family stands for the app's fonts, which must still be there after the system fonts
  // are reloaded.
  EXPECT_TRUE(FontCollection::hasFamily(FontCollection::iconFamily));
  EXPECT_TRUE(runUntil([&] { return probeCounter("probe_frames") > drawn; }));
}

TEST_F(ViewControllerTest, TheEnginesLoopRunsInsideGLibsMainLoop) {
  auto controller = ViewController::create(100, 100, probeProject());
  EventLoop& loop = EventLoop::current();
  std::vector<int> order;
  // The 30 ms timer is added before the 10 ms one, so the expected order 10 then 30 shows that
  // timers fire by deadline and not by insertion.
  loop.addTimer(milliseconds(30), [&] { order.push_back(30); });
  loop.addTimer(milliseconds(10), [&] { order.push_back(10); });
  std::atomic<bool> posted{false};
  // A post from another thread wakes GLib's sleeping main loop.
  std::thread worker([&, poster = loop.poster()] { poster.post([&] { posted = true; }); });
  worker.join();
  // The post is already queued when the worker joins, but it only runs once runUntil turns GLib's
  // loop.
  ASSERT_TRUE(runUntil([&] { return posted && order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<int>{10, 30}));
}

// One way an application library can be unusable: make returns a path inside the temporary folder
// and may create a file there first, and diagnostic is text that the single stderr line must
// contain.
struct BrokenApp {
  const char* name;
  std::filesystem::path (*make)(const std::filesystem::path& folder);
  const char* diagnostic;
};

// Names the case in test listings.
void PrintTo(const BrokenApp& app, std::ostream* os) { *os << app.name; }

class ViewControllerWithoutAppTest : public GtkFixture, public ::testing::WithParamInterface<BrokenApp> {};

TEST_P(ViewControllerWithoutAppTest, HasAnEngineButNoViewAndSaysWhyInOneLine) {
  TempFolder folder;
  EngineProject project = probeProject();
  project.aotLibraryPath = GetParam().make(folder.path());
  ::testing::internal::CaptureStderr();
  auto controller = ViewController::create(100, 100, project);
  // Stderr is captured only around create, so the checks below see only what the failed load
  // printed.
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(controller->engine(), nullptr);
  EXPECT_EQ(controller->view(), nullptr);
  // rfind starting at position 0 checks for a prefix.
  EXPECT_EQ(said.rfind("quibs_engine: ", 0), 0u) << said;
  EXPECT_NE(said.find(GetParam().diagnostic), std::string::npos) << said;
  // Exactly one newline means the whole reason fits on one line.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(runningPlatformView(), nullptr);
  EXPECT_EQ(appMessenger(), nullptr);
  // With no view, forceRedraw and handleTopLevelWindowMessage can still be called; the latter
  // reports that it did not handle the message.
  controller->forceRedraw();
  EXPECT_FALSE(controller->handleTopLevelWindowMessage(nullptr, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Apps, ViewControllerWithoutAppTest,
                         ::testing::Values(BrokenApp{"missing",
                                                     [](const std::filesystem::path& f) { return f / "app.so"; },
                                                     "cannot load the application library"},
                                           BrokenApp{"not_a_library",
                                                     [](const std::filesystem::path& f) {
                                                       // The file exists but is not a shared library.
                                                       std::ofstream(f / "app.so") << "text";
                                                       return f / "app.so";
                                                     },
                                                     "cannot load the application library"},
                                           BrokenApp{"without_the_entry",
                                                     [](const std::filesystem::path&) {
                                                       // A real built library that lacks quibs_app_main.
                                                       return std::filesystem::path(
                                                           quibs::testing::buildPath(NO_ENTRY_LIBRARY));
                                                     },
                                                     "has no entry quibs_app_main"}),
                         [](const ::testing::TestParamInfo<BrokenApp>& info) { return std::string(info.param.name); });

TEST(EngineProject, RelativePathsStartFromTheProgramsFolder) {
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  // resolve joins a relative path to the folder of /proc/self/exe, keeps an absolute one as it is,
  // and maps an empty path to an empty one.
  EXPECT_EQ(EngineProject::resolve("data/app.so"), exe.parent_path() / "data" / "app.so");
  EXPECT_EQ(EngineProject::resolve("/opt/quibs/data/app.so"), std::filesystem::path("/opt/quibs/data/app.so"));
  EXPECT_EQ(EngineProject::resolve(""), std::filesystem::path());
}

TEST_F(ViewControllerTest, MonitorScaleIsTheMonitorsScaleFactor) {
  GdkMonitor* primary = gdk_display_get_monitor(gdk_display_get_default(), 0);
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(monitorScale(primary), gdk_monitor_get_scale_factor(primary));
  // A null monitor gives the same factor as monitor 0 here.
  EXPECT_EQ(monitorScale(nullptr), gdk_monitor_get_scale_factor(primary));
}

}  // namespace
}  // namespace engine::testing
