// The plug-in's channel protocol, over a scripted dialog, with the app's end
// (engine::ShareSheet) on the other side.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/platform/share_sheet.h"
#include "plugin_channel_fixture.h"
#include "scripted_dialog.h"
#include "share_plugin.h"
#include "share_plugin_impl.h"

namespace share {
namespace {

namespace fs = std::filesystem;
using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;
using engine::ShareStatus;

using DialogLog = plugin_testing::DialogLog<ShareBackend>;

// Each test gets a channel fixture whose answers run on the loop, plus a temporary folder with two
// real files, since the plug-in rejects paths that do not name a regular file.
class ShareChannelTest : public plugin_testing::PluginChannelFixture {
 protected:
  ShareChannelTest() : PluginChannelFixture(engine::kShareChannel, plugin_testing::Answers::onTheLoop) {
    fs::create_directories(folder);
    std::ofstream(card) << "png bytes";
    std::ofstream(other) << "jpeg bytes";
  }
  // Removal takes an error code so that a failed removal does not throw from the destructor.
  ~ShareChannelTest() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Registration is left to each test, so the first test can use the channel with no plug-in
  // behind it.
  void registerPlugin() {
    registerSharePlugin(registry->registrarFor(kShareRegistrationName),
                        std::make_unique<plugin_testing::ScriptedDialog<ShareBackend>>(log));
  }

  engine::ShareSheet sheet{hub.appMessenger()};
  DialogLog log;
  // The process id keeps each test process's folder apart.
  const fs::path folder = fs::temp_directory_path() / ("quibs-share-channel-" + std::to_string(::getpid()));
  const fs::path card = folder / "quibs_share_1.png";
  // Upper-case extension, so the empty mimeType given for it must be found case-insensitively.
  const fs::path other = folder / "Photo.JPG";
};

TEST_F(ShareChannelTest, WithoutThePlugInSharingIsUnavailable) {
  // The app's ShareSheet turns the unhandled channel into unavailable rather than a failure.
  EXPECT_EQ(finish(sheet.share({.text = "t"})), ShareStatus::unavailable);
  // The failure code is read from a raw invokeMethod, bypassing ShareSheet's mapping.
  EXPECT_EQ(failureOf(raw.invokeMethod("share", EncodableMap{{"text", "t"}})), "not implemented");
}

TEST_F(ShareChannelTest, RequestReachesTheDialogWithEveryFileTyped) {
  registerPlugin();
  auto shared = sheet.share({.text = "Listen: \"x\"",
                             .subject = "x on Quibs",
                             .files = {{card.string(), "image/png"}, {other.string(), ""}}});
  loop.runUntilIdle();
  ASSERT_EQ(log.shown.size(), 1u);
  const ShareContent& seen = log.shown[0];
  EXPECT_EQ(seen.text, "Listen: \"x\"");
  EXPECT_EQ(seen.subject, "x on Quibs");
  ASSERT_EQ(seen.files.size(), 2u);
  EXPECT_EQ(seen.files[0].path, card.string());
  EXPECT_EQ(seen.files[0].mimeType, "image/png");
  EXPECT_EQ(seen.files[1].path, other.string());
  EXPECT_EQ(seen.files[1].mimeType, "image/jpeg");  // guessed from the name
  // The future stays pending until the scripted dialog responds.
  log.respond(ShareOutcome::done);
  EXPECT_EQ(finish(shared), ShareStatus::done);

  // Absent or null text, subject and files read as empty.
  log.answerAtOnce = ShareOutcome::dismissed;
  // answerAtOnce has the scripted dialog answer as soon as it is shown, so no respond call
  // follows.
  auto bare = raw.invokeMethod(
      "share", EncodableMap{{"files", EncodableList{EncodableMap{{"path", card.string()}}}}, {"subject", nullptr}});
  loop.runUntilIdle();
  EXPECT_EQ(bare.value(), EncodableValue("dismissed"));
  ASSERT_EQ(log.shown.size(), 2u);
  EXPECT_EQ(log.shown[1].text, "");
  EXPECT_EQ(log.shown[1].subject, "");
  // The file entry had no mimeType, and only the count of files is checked here.
  EXPECT_EQ(log.shown[1].files.size(), 1u);
}

TEST_F(ShareChannelTest, WhatTheUserDidIsTheAnswer) {
  registerPlugin();
  struct Case {
    ShareOutcome outcome;
    ShareStatus status;
    const char* answer;
  };
  // Each outcome is checked both through ShareSheet, which maps it to a ShareStatus, and through a
  // raw call, which sees answerOf's plain string.
  for (const Case& c : {Case{ShareOutcome::done, ShareStatus::done, "done"},
                        Case{ShareOutcome::dismissed, ShareStatus::dismissed, "dismissed"},
                        Case{ShareOutcome::unavailable, ShareStatus::unavailable, "unavailable"}}) {
    auto shared = sheet.share({.text = "t"});
    loop.runUntilIdle();
    log.respond(c.outcome);
    EXPECT_EQ(finish(shared), c.status) << c.answer;

    auto call = raw.invokeMethod("share", EncodableMap{{"text", "t"}});
    loop.runUntilIdle();
    log.respond(c.outcome);
    loop.runUntilIdle();
    EXPECT_EQ(call.value(), EncodableValue(c.answer));
  }
}

TEST_F(ShareChannelTest, OneDialogAtATime) {
  registerPlugin();
  auto first = sheet.share({.text = "first"});
  loop.runUntilIdle();
  // While the first dialog is up, a raw call fails with "busy" and ShareSheet reports unavailable;
  // neither reaches the backend, so only one dialog is logged.
  EXPECT_EQ(failureOf(raw.invokeMethod("share", EncodableMap{{"text", "second"}})), "busy");
  EXPECT_EQ(finish(sheet.share({.text = "third"})), ShareStatus::unavailable);
  EXPECT_EQ(log.shown.size(), 1u);
  EXPECT_FALSE(first.isCompleted());
  log.respond(ShareOutcome::dismissed);
  EXPECT_EQ(finish(first), ShareStatus::dismissed);

  // A dialog that cannot show does not keep the plug-in busy.
  log.answerAtOnce = ShareOutcome::unavailable;
  // The dialog answers unavailable at once, and that must free the plug-in for the next share.
  EXPECT_EQ(finish(sheet.share({.text = "t"})), ShareStatus::unavailable);
  log.answerAtOnce.reset();
  auto again = sheet.share({.text = "t"});
  loop.runUntilIdle();
  // Three entries: the first dialog, the one that answered unavailable at once, and this one.
  EXPECT_EQ(log.shown.size(), 3u);
  log.respond(ShareOutcome::done);
  EXPECT_EQ(finish(again), ShareStatus::done);
}

TEST_F(ShareChannelTest, BadArgumentsAndUnknownMethodsShowNoDialog) {
  registerPlugin();
  const auto file = [](EncodableMap item) { return EncodableList{EncodableValue(std::move(item))}; };
  struct Case {
    const char* name;
    const char* method;
    EncodableValue arguments;
    const char* failure;
  };
  // Every case must fail before the backend is called. The file cases follow the order of itemOf's
  // checks, and the last case shows that a method other than "share" is not handled.
  const std::vector<Case> cases = {
      {"no arguments", "share", nullptr, "bad_arguments"},
      {"a bare text", "share", "text", "bad_arguments"},
      {"nothing to share", "share", EncodableMap{}, "bad_arguments"},
      {"only a subject", "share", EncodableMap{{"subject", "s"}, {"text", ""}, {"files", EncodableList{}}},
       "bad_arguments"},
      {"text not text", "share", EncodableMap{{"text", 3}}, "bad_arguments"},
      {"subject not text", "share", EncodableMap{{"text", "t"}, {"subject", EncodableList{}}}, "bad_arguments"},
      {"files not a list", "share", EncodableMap{{"text", "t"}, {"files", card.string()}}, "bad_arguments"},
      {"file not a map", "share", EncodableMap{{"files", EncodableList{card.string()}}}, "bad_arguments"},
      {"file without path", "share", EncodableMap{{"files", file({{"mimeType", "image/png"}})}}, "bad_arguments"},
      {"relative path", "share", EncodableMap{{"files", file({{"path", "quibs_share_1.png"}})}}, "bad_arguments"},
      {"missing file", "share", EncodableMap{{"files", file({{"path", (folder / "gone.png").string()}})}},
       "bad_arguments"},
      {"a folder", "share", EncodableMap{{"files", file({{"path", folder.string()}})}}, "bad_arguments"},
      {"mimeType not text", "share", EncodableMap{{"files", file({{"path", card.string()}, {"mimeType", 1}})}},
       "bad_arguments"},
      {"one bad file among good", "share",
       EncodableMap{{"files", EncodableList{EncodableMap{{"path", card.string()}}, EncodableMap{{"path", "x"}}}}},
       "bad_arguments"},
      {"another method", "shareFiles", EncodableMap{{"text", "t"}}, "not implemented"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(raw.invokeMethod(c.method, c.arguments)), c.failure) << c.name;
  EXPECT_TRUE(log.shown.empty());
  // An empty share fails on the channel, which ShareSheet reports as unavailable.
  EXPECT_EQ(finish(sheet.share({})), ShareStatus::unavailable);
}

TEST_F(ShareChannelTest, GoingAwayWithADialogUpTakesItDownAsUnavailable) {
  registerPlugin();
  auto shared = sheet.share({.text = "t"});
  loop.runUntilIdle();
  ASSERT_TRUE(log.open);
  // Dropping the registry destroys the plug-in with the dialog open. The backend must then be
  // closed and destroyed, and the pending share answered unavailable.
  registry.reset();
  EXPECT_TRUE(log.backendGone);
  EXPECT_FALSE(log.open);
  EXPECT_EQ(finish(shared), ShareStatus::unavailable);
}

}  // namespace
}  // namespace share
