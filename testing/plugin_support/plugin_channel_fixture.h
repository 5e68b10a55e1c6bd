// The fixture of a plug-in's channel tests: the plug-in's handler on the
// engine's real channel machinery, the loop on the manual clock, the app's
// end on the other side.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/channels/channel_errors.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/method_channel.h"
#include "engine/channels/plugin_registrar.h"

namespace plugin_testing {

// Where the plug-in's handler answers from.
enum class Answers {
  // The loop's thread: a call not answered once the loop is idle never is.
  onTheLoop,
  // Worker threads: their answers are waited for, in real time.
  fromWorkers,
};

class PluginChannelFixture : public ::testing::Test {
 protected:
  // `channel`: the plug-in's channel, which `raw` calls.
  PluginChannelFixture(std::string channel, Answers answers)
      : raw(hub.appMessenger(), std::move(channel)), answers_(answers) {}

  // Unloads the plug-ins while the test's own members (the scripted
  // dialogs' log, a stand-in's data) still live: a plug-in going takes its
  // backend down, which may still write to them. A fixture that overrides it
  // calls it last.
  void TearDown() override { registry.reset(); }

  // Runs the loop until `call` completes; false when it did not.
  template <class T>
  [[nodiscard]] bool settle(const engine::Future<T>& call) {
    using namespace std::chrono_literals;
    return loop.runUntil([&] { return call.isCompleted(); }, answers_ == Answers::fromWorkers ? 30s : 0s);
  }

  // The value `call` completes with. A call never answered ends the test
  // (as a thrown exception) rather than the program.
  template <class T>
  T finish(const engine::Future<T>& call) {
    if (!settle(call)) throw std::runtime_error("the call was never answered");
    return call.value();
  }

  // How `call` failed: the error code the handler answered with, "not
  // implemented", "other: <what>" for any other failure, "no failure", or
  // "no answer".
  template <class T>
  [[nodiscard]] std::string failureOf(const engine::Future<T>& call) {
    if (!settle(call)) return "no answer";
    try {
      (void)call.value();
    } catch (const engine::ChannelError& e) {
      return e.code();
    } catch (const engine::NotImplementedError&) {
      return "not implemented";
    } catch (const std::exception& e) {
      return std::string("other: ") + e.what();
    }
    return "no failure";
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  engine::MessageHub hub;
  // The plug-ins' registrars; a test resets it to unload its plug-ins, as
  // the engine does when it shuts down.
  std::unique_ptr<engine::PluginRegistry> registry = std::make_unique<engine::PluginRegistry>(hub.pluginMessenger());
  // A raw method channel on the app's end, for calls the app's own
  // wrappers never make.
  engine::MethodChannel raw;

 private:
  Answers answers_;
};

}  // namespace plugin_testing
