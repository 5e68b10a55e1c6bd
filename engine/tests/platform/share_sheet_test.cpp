/*
 * Tests ShareSheet, which sends a "share" call with text, subject and files over the share channel
 * and turns the answer into a ShareStatus. No share ever fails: an error, an odd answer, a missing
 * plug-in or a missing messenger all become unavailable. The ScriptedPluginTest base scripts the
 * answer, records the calls and can hold the open result.
 */
#include "engine/platform/share_sheet.h"

#include <gtest/gtest.h>

#include "engine/channels/app_messenger.h"
#include "support/scripted_plugin.h"

namespace engine {
namespace {

// The plug-in answers that the text was shared unless a test scripts it
// otherwise.
class ShareSheetTest : public testing::ScriptedPluginTest {
 protected:
  // The default answer "done" lets the argument tests expect ShareStatus::done.
  ShareSheetTest() : ScriptedPluginTest(kShareChannel, [](const MethodResult& r) { r.success("done"); }) {}

  ShareSheet sheet{hub.appMessenger()};
};

TEST_F(ShareSheetTest, RequestReachesThePlugInAsShareArguments) {
  struct Case {
    ShareRequest request;
    EncodableMap arguments;
  };
  // A missing subject goes as an empty string and missing files as an empty list. Each file
  // becomes a map of path and mimeType, with an empty type kept as it is.
  const std::vector<Case> cases = {
      {{.text = "Listen: https://q.example/listen/x", .subject = "Title"},
       {{"text", "Listen: https://q.example/listen/x"}, {"subject", "Title"}, {"files", EncodableList{}}}},
      {{.text = "t \"quoted\" & more", .files = {{"/tmp/quibs_share_1.png", "image/png"}, {"/tmp/b.jpg", ""}}},
       {{"text", "t \"quoted\" & more"},
        {"subject", ""},
        {"files", EncodableList{EncodableMap{{"path", "/tmp/quibs_share_1.png"}, {"mimeType", "image/png"}},
                                EncodableMap{{"path", "/tmp/b.jpg"}, {"mimeType", ""}}}}}},
  };
  for (const auto& c : cases) {
    calls.clear();
    EXPECT_EQ(finish(sheet.share(c.request)), ShareStatus::done);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "share");
    EXPECT_EQ(calls[0].arguments, EncodableValue(c.arguments)) << c.request.text;
  }
}

TEST_F(ShareSheetTest, AnswersBecomeStatusesAndAnythingOddIsUnavailable) {
  struct Case {
    const char* name;
    std::function<void(const MethodResult&)> answer;
    ShareStatus expected;
  };
  const auto succeed = [](EncodableValue value) { return [value](const MethodResult& r) { r.success(value); }; };
  // Only the exact words done, dismissed and unavailable map to statuses. Another case of those
  // words, another type, a plug-in error, not-implemented and a throwing handler all give
  // unavailable.
  const std::vector<Case> cases = {
      {"done", succeed("done"), ShareStatus::done},
      {"dismissed", succeed("dismissed"), ShareStatus::dismissed},
      {"unavailable", succeed("unavailable"), ShareStatus::unavailable},
      {"another word", succeed("DONE"), ShareStatus::unavailable},
      {"a number", succeed(1), ShareStatus::unavailable},
      {"null", succeed(nullptr), ShareStatus::unavailable},
      {"a list", succeed(EncodableList{"done"}), ShareStatus::unavailable},
      {"busy", [](const MethodResult& r) { r.error("busy"); }, ShareStatus::unavailable},
      {"bad arguments", [](const MethodResult& r) { r.error("bad_arguments", "nothing to share"); },
       ShareStatus::unavailable},
      {"not implemented", [](const MethodResult& r) { r.notImplemented(); }, ShareStatus::unavailable},
      {"handler threw", [](const MethodResult&) { throw std::runtime_error("boom"); }, ShareStatus::unavailable},
  };
  for (const auto& c : cases) {
    answer = c.answer;
    EXPECT_EQ(finish(sheet.share({.text = "t"})), c.expected) << c.name;
  }
}

TEST_F(ShareSheetTest, NoPlugInNoMessengerOrUndecodableBytesAreUnavailable) {
  plugin.setMethodCallHandler(nullptr);
  EXPECT_EQ(finish(sheet.share({.text = "t"})), ShareStatus::unavailable);

  // A raw reply that does not decode as an answer also gives unavailable.
  hub.pluginMessenger()->setMessageHandler(kShareChannel,
                                           [](ByteBuffer, BinaryReply reply) { reply(ByteBuffer{0x02}); });
  EXPECT_EQ(finish(sheet.share({.text = "t"})), ShareStatus::unavailable);

  // A sheet without a messenger completes at once with unavailable.
  const ShareSheet none(nullptr);
  auto shared = none.share({.text = "t"});
  EXPECT_TRUE(shared.isCompleted());
  EXPECT_EQ(shared.value(), ShareStatus::unavailable);
}

TEST_F(ShareSheetTest, WaitsForTheDialogAndIsUnavailableWhenThePlugInGoes) {
  hold = true;
  auto shared = sheet.share({.text = "t"});
  loop.runUntilIdle();
  // Ten minutes pass on the manual clock with no timeout, so the share keeps waiting for the
  // dialog.
  loop.advance(std::chrono::minutes(10));
  EXPECT_FALSE(shared.isCompleted());
  ASSERT_TRUE(held);
  held->success("dismissed");
  EXPECT_EQ(finish(shared), ShareStatus::dismissed);

  held.reset();
  auto dropped = sheet.share({.text = "t"});
  loop.runUntilIdle();
  ASSERT_TRUE(held);
  // Letting go of the held result without an answer turns the share into unavailable.
  held.reset();
  EXPECT_EQ(finish(dropped), ShareStatus::unavailable);
}

TEST_F(ShareSheetTest, SystemSheetUsesTheAppMessengerOfTheMoment) {
  setAppMessenger(nullptr);
  // With no app messenger, the share is unavailable and no call reaches the plug-in.
  EXPECT_EQ(finish(ShareSheet::system().share({.text = "t"})), ShareStatus::unavailable);
  EXPECT_TRUE(calls.empty());
  setAppMessenger(hub.appMessenger());
  EXPECT_EQ(finish(ShareSheet::system().share({.text = "t"})), ShareStatus::done);
  // Clearing the messenger after the second share leaves exactly one recorded call.
  setAppMessenger(nullptr);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace engine
