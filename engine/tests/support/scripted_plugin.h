// The stage of a test of a wrapper around a platform plug-in's method
// channel (FilePicker, ShareSheet): the manual loop, a message hub, and the
// plug-in's end of the channel, scripted: it keeps the calls it got and
// answers each with `answer` (or, while `hold` is set, leaves the call open
// in `held`).
//
//   class FilePickerTest : public engine::testing::ScriptedPluginTest {
//    protected:
//     FilePickerTest() : ScriptedPluginTest(kFilePickerChannel, [](const MethodResult& r) { ... }) {}
//     FilePicker picker{hub.appMessenger()};
//   };
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/method_channel.h"

namespace engine::testing {

class ScriptedPluginTest : public ::testing::Test {
 protected:
  using Answer = std::function<void(const MethodResult&)>;

  ScriptedPluginTest(std::string channel, Answer answer)
      : plugin{hub.pluginMessenger(), std::move(channel)}, answer(std::move(answer)) {
    plugin.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      calls.push_back(call);
      if (hold) {
        held = result;
        return;
      }
      this->answer(result);
    });
  }

  // Runs the loop until nothing is left to do and returns what `future`
  // completed with; a future still open or failed fails the test.
  template <typename T>
  T finish(const Future<T>& future) {
    loop.runUntilIdle();
    EXPECT_TRUE(future.isCompleted());
    EXPECT_EQ(future.error(), nullptr);
    return future.value();
  }

  EventLoop loop{ClockKind::manual};
  MessageHub hub;
  MethodChannel plugin;
  std::vector<MethodCall> calls;
  Answer answer;
  bool hold = false;
  std::optional<MethodResult> held;
};

}  // namespace engine::testing
