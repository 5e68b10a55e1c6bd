// The plug-in's channel protocol, over a scripted dialog, with the app's end
// (engine::FilePicker) on the other side.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/file_picker.h"
#include "file_picker_plugin.h"
#include "file_picker_plugin_impl.h"
#include "plugin_channel_fixture.h"
#include "scripted_dialog.h"

namespace file_picker {
namespace {

using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;
using engine::FileKind;
using Paths = std::vector<std::string>;

using DialogLog = plugin_testing::DialogLog<PickerBackend>;

// The app's typed end and the fixture's raw channel both reach the plug-in, whose dialog is
// scripted: it records each request in log.shown and answers only through log.respond, or inside
// show when log.answerAtOnce is set.
class FilePickerChannelTest : public plugin_testing::PluginChannelFixture {
 protected:
  FilePickerChannelTest() : PluginChannelFixture(engine::kFilePickerChannel, plugin_testing::Answers::onTheLoop) {}

  // Registration is kept out of the constructor so a test can check the channel with no plug-in
  // behind it.
  void registerPlugin() {
    registerFilePickerPlugin(registry->registrarFor(kFilePickerRegistrationName),
                             std::make_unique<plugin_testing::ScriptedDialog<PickerBackend>>(log));
  }

  engine::FilePicker picker{hub.appMessenger()};
  DialogLog log;
};

// With no handler on the channel, the typed and the raw call both fail with the same code.
TEST_F(FilePickerChannelTest, WithoutThePlugInThePickFails) {
  EXPECT_EQ(failureOf(picker.pick({.kind = FileKind::audio})), "not implemented");
  EXPECT_EQ(failureOf(raw.invokeMethod("pick")), "not implemented");
}

TEST_F(FilePickerChannelTest, OptionsReachTheDialog) {
  registerPlugin();
  const std::vector<engine::FilePickOptions> cases = {
      {},
      {.kind = FileKind::image, .title = "Cover"},
      {.kind = FileKind::audio, .title = "Audio \xE2\x9C\x93", .multiple = true},
  };
  for (const auto& options : cases) {
    log.shown.clear();
    auto picked = picker.pick(options);
    // The loop is turned so the call reaches the plug-in and its dialog before log.shown is
    // checked.
    loop.runUntilIdle();
    ASSERT_EQ(log.shown.size(), 1u) << options.title;
    EXPECT_EQ(log.shown[0].kind, options.kind);
    EXPECT_EQ(log.shown[0].title, options.title);
    EXPECT_EQ(log.shown[0].multiple, options.multiple);
    // A cancel answers the pick with an empty list of paths, not a failure.
    log.respond({.outcome = PickOutcome::cancelled});
    EXPECT_EQ(finish(picked), Paths{});
  }
}

TEST_F(FilePickerChannelTest, MissingArgumentsTakeTheirDefaults) {
  registerPlugin();
  log.answerAtOnce = PickResult{.outcome = PickOutcome::cancelled};
  // No arguments, an empty map and explicit nulls all fall back to any kind, an empty title (the
  // backend's own) and a single file.
  for (const EncodableValue& arguments : {EncodableValue(), EncodableValue(EncodableMap{}),
                                          EncodableValue(EncodableMap{{"kind", nullptr}, {"title", nullptr}})}) {
    log.shown.clear();
    auto call = raw.invokeMethod("pick", arguments);
    loop.runUntilIdle();
    EXPECT_EQ(call.value(), EncodableValue(EncodableList{}));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].kind, FileKind::any);
    EXPECT_EQ(log.shown[0].title, "");
    EXPECT_FALSE(log.shown[0].multiple);
  }
}

TEST_F(FilePickerChannelTest, WhatTheUserDidIsTheAnswer) {
  registerPlugin();
  struct Case {
    const char* name;
    PickResult result;
    Paths picked;
    const char* rawFailure;  // the raw call's error code, or null for a success
  };
  const std::vector<Case> cases = {
      {"one file",
       {.outcome = PickOutcome::chosen, .paths = {"/home/u/Music/a b.m4a"}},
       {"/home/u/Music/a b.m4a"},
       nullptr},
      {"several",
       {.outcome = PickOutcome::chosen, .paths = {"/p/1.png", "/p/2.png"}},
       {"/p/1.png", "/p/2.png"},
       nullptr},
      {"cancelled", {.outcome = PickOutcome::cancelled}, {}, nullptr},
      {"no dialog", {.outcome = PickOutcome::unavailable, .reason = "no display"}, {}, "unavailable"},
  };
  for (const auto& c : cases) {
    auto picked = picker.pick({.multiple = true});
    loop.runUntilIdle();
    log.respond(c.result);
    // Only an unavailable dialog is a failure; a cancel with no paths is still a success.
    if (c.rawFailure) {
      EXPECT_EQ(failureOf(picked), c.rawFailure) << c.name << ": a failure, not a cancel";
    } else {
      EXPECT_EQ(finish(picked), c.picked) << c.name;
    }

    auto call = raw.invokeMethod("pick");
    loop.runUntilIdle();
    log.respond(c.result);
    if (c.rawFailure) {
      EXPECT_EQ(failureOf(call), c.rawFailure) << c.name;
    } else {
      // The loop is turned once more so the raw call's answer is delivered before call.value() is
      // read.
      loop.runUntilIdle();
      EncodableList expected(c.picked.begin(), c.picked.end());
      EXPECT_EQ(call.value(), EncodableValue(expected)) << c.name;
    }
  }
}

TEST_F(FilePickerChannelTest, OneDialogAtATime) {
  registerPlugin();
  auto first = picker.pick({.kind = FileKind::image});
  loop.runUntilIdle();
  // While the first dialog is up, later picks from either end fail with "busy" at once and never
  // reach the dialog, so log.shown keeps one entry.
  EXPECT_EQ(failureOf(raw.invokeMethod("pick")), "busy");
  EXPECT_EQ(failureOf(picker.pick()), "busy");
  EXPECT_EQ(log.shown.size(), 1u);
  EXPECT_FALSE(first.isCompleted());

  log.respond({.outcome = PickOutcome::chosen, .paths = {"/a.jpg"}});
  EXPECT_EQ(finish(first), Paths{"/a.jpg"});
  // Closed: the next one is shown. A dialog that fails at once does not
  // keep the plug-in busy either.
  log.answerAtOnce = PickResult{.outcome = PickOutcome::unavailable};
  EXPECT_EQ(failureOf(raw.invokeMethod("pick")), "unavailable");
  log.answerAtOnce.reset();
  auto again = picker.pick();
  loop.runUntilIdle();
  // Three requests reached the dialog: the first pick, the raw one that failed inside show, and
  // this one.
  EXPECT_EQ(log.shown.size(), 3u);
  log.respond({.outcome = PickOutcome::cancelled});
  EXPECT_EQ(finish(again), Paths{});
}

TEST_F(FilePickerChannelTest, BadArgumentsAndUnknownMethodsShowNoDialog) {
  registerPlugin();
  struct Case {
    const char* method;
    EncodableValue arguments;
    const char* failure;
  };
  // Kind must be one of the lower-case names, each argument must have its type, and the arguments
  // must be a map; other methods are not implemented.
  const std::vector<Case> cases = {
      {"pick", EncodableMap{{"kind", "video"}}, "bad_arguments"},
      {"pick", EncodableMap{{"kind", "IMAGE"}}, "bad_arguments"},
      {"pick", EncodableMap{{"kind", 1}}, "bad_arguments"},
      {"pick", EncodableMap{{"title", 5}}, "bad_arguments"},
      {"pick", EncodableMap{{"multiple", "yes"}}, "bad_arguments"},
      {"pick", EncodableList{"image"}, "bad_arguments"},
      {"pick", "image", "bad_arguments"},
      {"pickFolder", EncodableMap{}, "not implemented"},
      {"save", EncodableMap{}, "not implemented"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(raw.invokeMethod(c.method, c.arguments)), c.failure) << c.method;
  // No rejected call reached the dialog.
  EXPECT_TRUE(log.shown.empty());
}

TEST_F(FilePickerChannelTest, GoingAwayWithADialogUpTakesItDownAndThePickFails) {
  registerPlugin();
  auto picked = picker.pick();
  loop.runUntilIdle();
  ASSERT_TRUE(log.open);
  // Destroying the registry takes the plug-in down: its backend is destroyed while the dialog is
  // open, and the pending pick must still end.
  registry.reset();
  EXPECT_TRUE(log.backendGone);
  EXPECT_FALSE(log.open);
  // The pick is only required to fail; no particular code is asserted.
  EXPECT_NE(failureOf(picked), "no failure");
  EXPECT_NE(failureOf(picked), "no answer");
}

}  // namespace
}  // namespace file_picker
