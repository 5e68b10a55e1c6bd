// The update sheet over a page of the app's root navigator: what each kind
// of offer and each stage of a download shows, and where its buttons lead.
// The installer comes from the scripted transport; the system's opener of
// addresses and its starter of installers are test doubles.
#include "update/update_sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sha256.h"
#include "kit/buttons/primary.h"
#include "kit/probe_key.h"
#include "patience.h"
#include "scoped_env.h"
#include "services/utils/url_launcher.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"
#include "toolkit/controls/linear_progress_indicator.h"
#include "toolkit/core/builder.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;

// directOffer's digest is computed from these bytes, so the scripted reply passes verification.
const std::string kInstaller = "MZ the installer's bytes";
// The apostrophe is typographic and must match the shown text exactly.
const std::string kFailed = "Couldn’t download the update";

// The size is 50638848 bytes, which is 48 + 300/1024 ≈ 48.29, shown as "48.3 MB" by the test
// below.
AppUpdate directOffer() {
  return AppUpdate{.version = "1.2.0",
                   .channel = "direct",
                   .url = "https://x.test/dl/Setup.exe",
                   .sha256 = engine::sha256Hex(kInstaller),
                   .size = 48 * 1024 * 1024 + 300 * 1024,
                   .notes = "Faster start.\nFixes."};
}

class UpdateSheetTest : public testing::ScreenTest {
 protected:
  UpdateSheetTest() {
    std::filesystem::create_directories(home / "Downloads");
    // Both doubles record what they were asked. They answer at once with systemAnswer, or through
    // pendingAnswer's future when it is empty.
    services->openers->openUrl = [this](std::string url) {
      opened.push_back(std::move(url));
      return systemAnswer ? engine::Future<bool>::ready(*systemAnswer) : pendingAnswer.future();
    };
    services->openers->startInstaller = [this](std::filesystem::path file, std::string sha256) {
      started.push_back(file.string() + " " + sha256);
      return systemAnswer ? engine::Future<bool>::ready(*systemAnswer) : pendingAnswer.future();
    };
    // Builds one page keyed "page"; openSheet shows the sheet from that page's context.
    openPath({GoRoute{.path = "/",
                      .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                        return Builder{.builder = [](BuildContext&) -> ViewRef { return Text{.text = "page"}; },
                                       .key = probeKey("page")};
                      }}},
             "/");
  }

  void openSheet(AppUpdate offer) {
    // sheetClosed completes when the sheet goes away, which the tests check after each closing
    // press.
    sheetClosed = showUpdateSheet(tester.findOne(find::byKey(probeKey("page"))), std::move(offer));
    settle();
  }
  void settle() {
    // The loop runs first, so results posted back reach the views before frames are pumped.
    loop.runUntilIdle();
    tester.pumpAndSettle();
  }
  // Waits for what the transport's and the digest's threads post back.
  void settleUntil(const std::function<bool()>& done) {
    // Runs in 20 ms slices, settling after each, until done() holds or patience runs out. It does
    // not fail by itself, so callers assert afterwards.
    for (auto until = std::chrono::steady_clock::now() + testing::kPatience;
         !done() && std::chrono::steady_clock::now() < until;) {
      tester.runUntil(done, std::chrono::milliseconds(20));
      settle();
    }
  }
  void tap(const std::string& element) {
    tester.tap(find::byKey(probeKey(element)));
    settle();
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool has(const std::string& element) const { return tester.exists(find::byKey(probeKey(element))); }
  const PrimaryButton& action() const { return tester.viewOf<PrimaryButton>(find::byKey(probeKey("update.action"))); }
  // Left unsorted; the tests compare it only with an empty list or a single name.
  std::vector<std::string> downloads() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home / "Downloads")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  const testing::TempDir home{"update-sheet-home"};
  const testing::ScopedEnv homeEnv{"HOME", home.path().string()};
  const testing::ScopedEnv configEnv{"XDG_CONFIG_HOME", (home / ".config").string()};
  std::vector<std::string> opened;
  std::vector<std::string> started;
  // The system's answer; none: it answers when the test completes
  // pendingAnswer.
  std::optional<bool> systemAnswer = true;
  engine::Completer<bool> pendingAnswer;
  engine::Future<void> sheetClosed;
};

TEST_F(UpdateSheetTest, AnOfferToOpenOutsideTheAppNamesItsButtonByChannel) {
  struct Case {
    const char* channel;
    const char* sha256;
    const char* label;
  };
  // Store and web show "Update", and direct shows "Download". Yet a direct offer without a digest
  // is still opened as an address and not fetched in the app.
  for (const Case& c : {Case{"store", "", "Update"}, Case{"direct", "", "Download"}, Case{"web", "ab", "Update"}}) {
    SCOPED_TRACE(c.channel);
    opened.clear();
    AppUpdate offer = directOffer();
    offer.channel = c.channel;
    offer.sha256 = c.sha256;
    openSheet(offer);
    EXPECT_EQ(action().label, c.label);
    tap("update.action");
    EXPECT_EQ(opened, std::vector<std::string>{offer.url});
    EXPECT_TRUE(sheetClosed.isCompleted());
    EXPECT_TRUE(transport->sent().empty()) << "nothing is downloaded in the app";
  }
}

TEST_F(UpdateSheetTest, ShowsTheVersionSizeAndNotes) {
  openSheet(directOffer());
  EXPECT_TRUE(shows("Update available"));
  // Per directOffer's size above.
  EXPECT_TRUE(shows("Version 1.2.0 · 48.3 MB"));
  EXPECT_TRUE(shows("Faster start.\nFixes."));
  EXPECT_EQ(action().label, "Download");
  tap("update.later");
  EXPECT_TRUE(sheetClosed.isCompleted());
}

TEST_F(UpdateSheetTest, DownloadsVerifiesAndInstalls) {
  // The first press downloads through the scripted transport, and "Install" then shows the saved
  // path. The second press starts the installer with that path and the digest, and the sheet
  // closes.
  transport->answer("/dl/Setup.exe", FakeReply{200, kInstaller, "application/octet-stream"});
  openSheet(directOffer());
  tap("update.action");
  settleUntil([&] { return shows("Install"); });
  ASSERT_TRUE(shows("Install"));
  const auto saved = home / "Downloads" / "Setup.exe";
  EXPECT_TRUE(shows("Saved to: " + saved.string()));
  EXPECT_EQ(transport->sent().at(0).url, directOffer().url);
  EXPECT_TRUE(transport->sent().at(0).headers.empty()) << "none of the service's headers";

  tap("update.action");
  settleUntil([&] { return sheetClosed.isCompleted(); });
  EXPECT_EQ(started, std::vector<std::string>{saved.string() + " " + directOffer().sha256});
  EXPECT_TRUE(opened.empty()) << "an installer is started, not opened as an address";
  EXPECT_TRUE(sheetClosed.isCompleted());
  EXPECT_FALSE(shows(kFailed));
  EXPECT_EQ(downloads(), std::vector<std::string>{"Setup.exe"}) << "the installer stays";
}

TEST_F(UpdateSheetTest, AnInstallerTheSystemRefusesIsTold) {
  // When the system refuses, the sheet still closes, and the failure alert is shown.
  systemAnswer = false;
  transport->answer("/dl/Setup.exe", FakeReply{200, kInstaller, "application/octet-stream"});
  openSheet(directOffer());
  tap("update.action");
  settleUntil([&] { return shows("Install"); });
  tap("update.action");
  settleUntil([&] { return sheetClosed.isCompleted(); });
  EXPECT_TRUE(sheetClosed.isCompleted());
  EXPECT_TRUE(shows(kFailed)) << "the alert";
}

TEST_F(UpdateSheetTest, ASecondPressWhileTheSystemIsAskedDoesNothing) {
  transport->answer("/dl/Setup.exe", FakeReply{200, kInstaller, "application/octet-stream"});
  AppUpdate store = directOffer();
  store.channel = "store";
  // The direct offer is downloaded first, so the press being tested is Install. The store offer
  // tests the press that opens its address.
  for (const AppUpdate& offer : {directOffer(), store}) {
    SCOPED_TRACE(offer.channel);
    opened.clear();
    started.clear();
    // A fresh completer for each case, since the previous one was completed.
    pendingAnswer = {};
    systemAnswer = true;
    openSheet(offer);
    if (offer.canDownloadInApp()) {
      tap("update.action");
      settleUntil([&] { return shows("Install"); });
    }
    // From here on, every request waits on pendingAnswer, so the second tap lands while the first
    // is still pending.
    systemAnswer.reset();
    tap("update.action");
    tap("update.action");
    EXPECT_EQ(opened.size() + started.size(), 1u) << "one request";
    EXPECT_FALSE(sheetClosed.isCompleted()) << "the sheet waits for the answer";
    pendingAnswer.complete(true);
    settleUntil([&] { return sheetClosed.isCompleted(); });
    EXPECT_TRUE(sheetClosed.isCompleted());
    EXPECT_FALSE(shows(kFailed));
  }
}

TEST_F(UpdateSheetTest, AFailureOffersDownloadAgain) {
  // The two answers are queued for the same path: the first request gets 404, the next 200.
  transport->answer("/dl/Setup.exe", FakeReply{404, "gone", "text/plain"});
  transport->answer("/dl/Setup.exe", FakeReply{200, kInstaller, "application/octet-stream"});
  openSheet(directOffer());
  tap("update.action");
  settleUntil([&] { return shows(kFailed); });
  EXPECT_TRUE(shows(kFailed));
  EXPECT_EQ(action().label, "Download");
  EXPECT_TRUE(downloads().empty());

  tap("update.action");
  settleUntil([&] { return shows("Install"); });
  EXPECT_TRUE(shows("Install"));
  EXPECT_FALSE(shows(kFailed));
}

TEST_F(UpdateSheetTest, WhileDownloadingTheButtonWaitsAndClosingStopsIt) {
  // StallAfterHead sends the head and then nothing more, so the download stays in progress at 0.0.
  transport->answer("/dl/Setup.exe", testing::StallAfterHead{});
  openSheet(directOffer());
  tap("update.action");
  EXPECT_EQ(action().label, "Downloading…");
  EXPECT_FALSE(action().enabled());
  ASSERT_TRUE(has("update.progress"));
  EXPECT_EQ(tester.viewOf<LinearProgressIndicator>(find::byKey(probeKey("update.progress"))).value, 0.0);

  // Closing mid-download ends the sheet at once, and after settling no file is left.
  tap("update.later");
  EXPECT_TRUE(sheetClosed.isCompleted());
  settle();
  EXPECT_TRUE(downloads().empty()) << "no partial file";
}

}  // namespace
}  // namespace quibs
