#include "engine/platform/file_picker.h"

#include <gtest/gtest.h>

#include "engine/channels/app_messenger.h"
#include "support/scripted_plugin.h"

namespace engine {
namespace {

using Paths = std::vector<std::string>;

// The plug-in answers that nothing was chosen unless a test scripts it
// otherwise.
class FilePickerTest : public testing::ScriptedPluginTest {
 protected:
  FilePickerTest()
      : ScriptedPluginTest(kFilePickerChannel, [](const MethodResult& r) { r.success(EncodableList{}); }) {}

  FilePicker picker{hub.appMessenger()};
};

TEST_F(FilePickerTest, OptionsReachThePlugInAsPickArguments) {
  struct Case {
    FilePickOptions options;
    EncodableMap arguments;
  };
  const std::vector<Case> cases = {
      {{}, {{"kind", "any"}, {"title", ""}, {"multiple", false}}},
      {{.kind = FileKind::image, .title = "Choose a picture"},
       {{"kind", "image"}, {"title", "Choose a picture"}, {"multiple", false}}},
      {{.kind = FileKind::audio, .title = "Fichier audio \xC3\xA9", .multiple = true},
       {{"kind", "audio"}, {"title", "Fichier audio \xC3\xA9"}, {"multiple", true}}},
  };
  for (const auto& c : cases) {
    calls.clear();
    (void)finish(picker.pick(c.options));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "pick");
    EXPECT_EQ(calls[0].arguments, EncodableValue(c.arguments)) << c.options.title;
  }
}

TEST_F(FilePickerTest, AnswersBecomePathsAndAnythingOddBecomesNothing) {
  struct Case {
    const char* name;
    bool multiple;
    std::function<void(const MethodResult&)> answer;
    Paths expected;
  };
  const auto succeed = [](EncodableValue value) { return [value](const MethodResult& r) { r.success(value); }; };
  const std::vector<Case> cases = {
      {"one file", false, succeed(EncodableList{"/home/u/a b.m4a"}), {"/home/u/a b.m4a"}},
      {"several files", true, succeed(EncodableList{"/x/1.png", "/x/\xC3\xA9.png"}), {"/x/1.png", "/x/\xC3\xA9.png"}},
      {"several for one: the first", false, succeed(EncodableList{"/x/1.png", "/x/2.png"}), {"/x/1.png"}},
      {"cancelled", false, succeed(EncodableList{}), {}},
      {"null", false, succeed(nullptr), {}},
      {"a bare path", false, succeed("/x/1.png"), {}},
      {"a map", false, succeed(EncodableMap{{"path", "/x/1.png"}}), {}},
      {"a number among paths", true, succeed(EncodableList{"/x/1.png", 7}), {}},
      {"a relative path", true, succeed(EncodableList{"/x/1.png", "x/2.png"}), {}},
      {"an empty path", false, succeed(EncodableList{""}), {}},
      {"unavailable", false, [](const MethodResult& r) { r.error("unavailable", "no display"); }, {}},
      {"busy", false, [](const MethodResult& r) { r.error("busy"); }, {}},
      {"not implemented", false, [](const MethodResult& r) { r.notImplemented(); }, {}},
      {"handler threw", false, [](const MethodResult&) { throw std::runtime_error("boom"); }, {}},
  };
  for (const auto& c : cases) {
    answer = c.answer;
    EXPECT_EQ(finish(picker.pick({.multiple = c.multiple})), c.expected) << c.name;
  }
}

TEST_F(FilePickerTest, NoPlugInNoMessengerOrUndecodableBytesChooseNothing) {
  plugin.setMethodCallHandler(nullptr);
  EXPECT_EQ(finish(picker.pick()), Paths{});

  hub.pluginMessenger()->setMessageHandler(kFilePickerChannel, [](ByteBuffer, BinaryReply reply) {
    reply(ByteBuffer{0x00, 0x0B, 0x05});
  });
  EXPECT_EQ(finish(picker.pick()), Paths{});

  const FilePicker none(nullptr);
  auto picked = none.pick({.kind = FileKind::image});
  EXPECT_TRUE(picked.isCompleted());
  EXPECT_EQ(picked.value(), Paths{});
}

TEST_F(FilePickerTest, WaitsForTheUserHoweverLongAndEndsEmptyWhenThePlugInGoes) {
  hold = true;
  auto picked = picker.pick();
  loop.runUntilIdle();
  loop.advance(std::chrono::minutes(10));
  EXPECT_FALSE(picked.isCompleted());
  ASSERT_TRUE(held);
  held->success(EncodableList{"/late/choice.jpg"});
  EXPECT_EQ(finish(picked), Paths{"/late/choice.jpg"});

  // A plug-in that lets go of an open call (it was unloaded, say).
  held.reset();
  auto dropped = picker.pick();
  loop.runUntilIdle();
  ASSERT_TRUE(held);
  held.reset();
  EXPECT_EQ(finish(dropped), Paths{});
}

TEST_F(FilePickerTest, SystemPickerUsesTheAppMessengerOfTheMoment) {
  setAppMessenger(nullptr);
  const FilePicker before = FilePicker::system();
  answer = [](const MethodResult& r) { r.success(EncodableList{"/a.png"}); };
  EXPECT_EQ(finish(before.pick()), Paths{});
  EXPECT_TRUE(calls.empty());

  setAppMessenger(hub.appMessenger());
  EXPECT_EQ(finish(FilePicker::system().pick()), Paths{"/a.png"});
  setAppMessenger(nullptr);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace engine
