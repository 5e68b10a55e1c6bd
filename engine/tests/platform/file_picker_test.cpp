/*
 * Tests FilePicker, which sends a "pick" call over the file-picker channel and turns the plug-in's
 * answer into a future of paths. The ScriptedPluginTest base supplies the plug-in: it lists the
 * calls it saw in `calls`, replies through the `answer` script, and, with `hold` set, keeps the
 * open result in `held`. `finish` and `failure` run the loop and read a future's outcome. The
 * cases cover the encoding of options, how answers and cancels become paths, which answers or
 * missing parts fail, and how the system picker reaches its messenger.
 */
#include "engine/platform/file_picker.h"

#include <gtest/gtest.h>

#include "engine/channels/app_messenger.h"
#include "engine/channels/channel_errors.h"
#include "support/scripted_plugin.h"

namespace engine {
namespace {

using Paths = std::vector<std::string>;

// A full path on this system: from the root, or on Windows from a drive's.
std::string full(const std::string& rest) {
#ifdef _WIN32
  // For example, full("x/1.png") gives C:\x/1.png on Windows and /x/1.png elsewhere, and the
  // picker takes both as full.
  return "C:\\" + rest;
#else
  return "/" + rest;
#endif
}

// The plug-in answers that nothing was chosen unless a test scripts it
// otherwise.
class FilePickerTest : public testing::ScriptedPluginTest {
 protected:
  // The default answer is an empty list, which the picker reads as a cancel, so tests that only
  // look at the call get no paths back.
  FilePickerTest()
      : ScriptedPluginTest(kFilePickerChannel, [](const MethodResult& r) { r.success(EncodableList{}); }) {}

  // What `future` failed with once the loop is idle; null when it did not.
  std::exception_ptr failure(const Future<Paths>& future) {
    // Running to idle lets the call reach the plug-in and its answer come back. A future still
    // open after that fails the expectation.
    loop.runUntilIdle();
    EXPECT_TRUE(future.isCompleted());
    return future.error();
  }

  FilePicker picker{hub.appMessenger()};
};

TEST_F(FilePickerTest, OptionsReachThePlugInAsPickArguments) {
  struct Case {
    FilePickOptions options;
    EncodableMap arguments;
  };
  // The first case shows the defaults: kind "any", an empty title and one file. The third carries
  // a UTF-8 title through unchanged.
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

TEST_F(FilePickerTest, AnswersBecomePathsAndACancelBecomesNothing) {
  struct Case {
    const char* name;
    bool multiple;
    EncodableList answer;
    Paths expected;
  };
  // With multiple false and two paths answered, only the first path is kept. An empty list is a
  // cancel and gives no paths rather than an error.
  const std::vector<Case> cases = {
      {"one file", false, {full("home/u/a b.m4a")}, {full("home/u/a b.m4a")}},
      {"several files", true, {full("x/1.png"), full("x/\xC3\xA9.png")}, {full("x/1.png"), full("x/\xC3\xA9.png")}},
      {"several for one: the first", false, {full("x/1.png"), full("x/2.png")}, {full("x/1.png")}},
      {"cancelled", false, {}, {}},
  };
  for (const auto& c : cases) {
    // The lambda copies the case's list, so its value stays valid after the loop moves on.
    answer = [value = c.answer](const MethodResult& r) { r.success(value); };
    EXPECT_EQ(finish(picker.pick({.multiple = c.multiple})), c.expected) << c.name;
  }
}

// A full path is the system's own: a drive's or a share's on Windows, from
// the root elsewhere.
TEST_F(FilePickerTest, FullPathsAreTheSystemsOwn) {
  struct Case {
    const char* path;
    bool full;
  };
#ifdef _WIN32
  // On Windows, a drive with forward slashes and a UNC share count as full paths, but
  // drive-relative C:take.wav and root-relative \take.wav do not.
  const std::vector<Case> cases = {{"C:\\Users\\u\\take.wav", true},
                                   {"z:/tmp/a b.m4a", true},
                                   {"\\\\server\\share\\a.mp3", true},
                                   {"C:take.wav", false},
                                   {"\\take.wav", false},
                                   {"take.wav", false}};
#else
  // A Windows drive path is not a full path on other systems.
  const std::vector<Case> cases = {{"/home/u/take.wav", true}, {"C:\\Users\\u\\take.wav", false}, {"take.wav", false}};
#endif
  for (const Case& c : cases) {
    answer = [path = std::string(c.path)](const MethodResult& r) { r.success(EncodableList{path}); };
    const Future<Paths> chosen = picker.pick({});
    loop.runUntilIdle();
    ASSERT_TRUE(chosen.isCompleted()) << c.path;
    // A path that is not full makes the whole pick fail, so a null error means the path was taken
    // as full.
    EXPECT_EQ(chosen.error() == nullptr, c.full) << c.path;
  }
}

// No chooser could be shown, or it answered nonsense: a failure the caller
// can tell from the user choosing nothing.
TEST_F(FilePickerTest, AChooserThatFailsOrAnswersOddlyFails) {
  struct Case {
    const char* name;
    std::function<void(const MethodResult&)> answer;
    // The ChannelError's code; empty: another error.
    std::string code;
  };
  // succeed builds an answer script that replies with one fixed value.
  const auto succeed = [](EncodableValue value) { return [value](const MethodResult& r) { r.success(value); }; };
  // Plug-in errors keep their code on the ChannelError. Not-implemented, a throwing handler and
  // any answer other than a list of full, non-empty paths are only checked to fail.
  const std::vector<Case> cases = {
      {"unavailable", [](const MethodResult& r) { r.error("unavailable", "no display"); }, "unavailable"},
      {"busy", [](const MethodResult& r) { r.error("busy"); }, "busy"},
      {"not implemented", [](const MethodResult& r) { r.notImplemented(); }, ""},
      {"handler threw", [](const MethodResult&) { throw std::runtime_error("boom"); }, ""},
      {"null", succeed(nullptr), ""},
      {"a bare path", succeed(full("x/1.png")), ""},
      {"a map", succeed(EncodableMap{{"path", full("x/1.png")}}), ""},
      {"a number among paths", succeed(EncodableList{full("x/1.png"), 7}), ""},
      {"a relative path", succeed(EncodableList{full("x/1.png"), "x/2.png"}), ""},
      {"an empty path", succeed(EncodableList{""}), ""},
  };
  for (const auto& c : cases) {
    answer = c.answer;
    // multiple is true so that several paths are allowed, and any failure comes from the content
    // of the answer alone.
    const std::exception_ptr error = failure(picker.pick({.multiple = true}));
    ASSERT_NE(error, nullptr) << c.name;
    if (!c.code.empty()) {
      try {
        // Rethrowing is the only way to reach the exception held in an exception_ptr.
        std::rethrow_exception(error);
      } catch (const ChannelError& e) {
        EXPECT_EQ(e.code(), c.code) << c.name;
      } catch (...) {
        ADD_FAILURE() << c.name << ": not the plug-in's error";
      }
    }
  }
}

TEST_F(FilePickerTest, NoPlugInNoMessengerOrUndecodableBytesFail) {
  // With the plug-in's handler removed, the pick still completes, with an error.
  plugin.setMethodCallHandler(nullptr);
  EXPECT_NE(failure(picker.pick()), nullptr);

  // Replacing the raw message handler lets the reply be bytes that do not decode as an answer.
  hub.pluginMessenger()->setMessageHandler(kFilePickerChannel, [](ByteBuffer, BinaryReply reply) {
    reply(ByteBuffer{0x00, 0x0B, 0x05});
  });
  EXPECT_NE(failure(picker.pick()), nullptr);

  // A picker with no messenger fails at once: its future is complete before the loop runs.
  const FilePicker none(nullptr);
  auto picked = none.pick({.kind = FileKind::image});
  EXPECT_TRUE(picked.isCompleted());
  EXPECT_NE(picked.error(), nullptr);
}

TEST_F(FilePickerTest, WaitsForTheUserHoweverLongAndFailsWhenThePlugInGoes) {
  // hold keeps the plug-in's result open instead of answering.
  hold = true;
  auto picked = picker.pick();
  loop.runUntilIdle();
  // Ten minutes on the manual clock set off no timeout, so the pick keeps waiting for the user.
  loop.advance(std::chrono::minutes(10));
  EXPECT_FALSE(picked.isCompleted());
  ASSERT_TRUE(held);
  // A late answer still completes the pick with the chosen path.
  held->success(EncodableList{full("late/choice.jpg")});
  EXPECT_EQ(finish(picked), Paths{full("late/choice.jpg")});

  // A plug-in that lets go of an open call (it was unloaded, say).
  held.reset();
  auto dropped = picker.pick();
  loop.runUntilIdle();
  ASSERT_TRUE(held);
  // Letting go of the held result without answering makes the pick fail.
  held.reset();
  EXPECT_NE(failure(dropped), nullptr);
}

TEST_F(FilePickerTest, SystemPickerUsesTheAppMessengerOfTheMoment) {
  // With no app messenger set, the system picker fails, and no call reaches the plug-in even
  // though an answer is scripted.
  setAppMessenger(nullptr);
  const FilePicker before = FilePicker::system();
  answer = [](const MethodResult& r) { r.success(EncodableList{full("a.png")}); };
  EXPECT_NE(failure(before.pick()), nullptr);
  EXPECT_TRUE(calls.empty());

  setAppMessenger(hub.appMessenger());
  EXPECT_EQ(finish(FilePicker::system().pick()), Paths{full("a.png")});
  // The messenger is cleared again, and the count shows that only the second pick reached the
  // plug-in.
  setAppMessenger(nullptr);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace engine
