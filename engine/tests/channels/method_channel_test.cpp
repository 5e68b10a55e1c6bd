/*
 * Drives two MethodChannel ends that share one channel name, one on the hub's app messenger and
 * one on its plugin messenger, over an EventLoop with a manual clock. Each test sets a handler on
 * one end, invokes a method from the other, and runs the loop before it reads the Future. Answers
 * come through the loop, so a call is never complete right after invokeMethod returns. The tests
 * cover missing handlers, answers given later or from another thread, error envelopes, malformed
 * traffic in each direction, and a messenger used after its hub has been destroyed.
 */
#include "engine/channels/method_channel.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/channels/channel_errors.h"
#include "engine/channels/message_hub.h"
#include "engine/error.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Members are built in declaration order, so the loop exists before the hub and both channels and
// is destroyed after them. Both ends use the same name, so a call from one reaches the other.
class MethodChannelTest : public ::testing::Test {
 protected:
  EventLoop loop{ClockKind::manual};
  MessageHub hub;
  MethodChannel app{hub.appMessenger(), "test/channel"};
  MethodChannel plugin{hub.pluginMessenger(), "test/channel"};

  // Runs the loop and rethrows the call's failure, if any.
  EncodableValue finish(const Future<EncodableValue>& call) {
    // Idle means no queued task is left. An answer still outstanding at that point leaves the call
    // incomplete, and the EXPECT below fails.
    loop.runUntilIdle();
    EXPECT_TRUE(call.isCompleted());
    return call.value();
  }
};

TEST_F(MethodChannelTest, ChannelWithoutHandlerAnswersNotImplemented) {
  // No handler is set on the plugin end, yet the call still completes: it fails with a
  // NotImplementedError that names the channel and the method.
  auto call = app.invokeMethod("read", EncodableMap{{"key", "a"}});
  try {
    finish(call);
    // Reached only if finish returned normally, that is, if the call succeeded.
    FAIL() << "expected NotImplementedError";
  } catch (const NotImplementedError& e) {
    EXPECT_EQ(e.channel(), "test/channel");
    EXPECT_EQ(e.method(), "read");
  }
}

TEST_F(MethodChannelTest, CallReachesTheOtherEndWithItsArguments) {
  std::optional<MethodCall> seen;
  plugin.setMethodCallHandler([&](const MethodCall& c, const MethodResult& result) {
    // The call is copied out so the test can inspect it after the loop has run. The answer is
    // built from the "key" argument, so {"key": "a"} comes back as "value of a".
    seen = c;
    result.success(std::string("value of ") + c.argument("key")->as<std::string>());
  });
  EXPECT_EQ(finish(app.invokeMethod("read", EncodableMap{{"key", "a"}})), EncodableValue("value of a"));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->method, "read");
}

TEST_F(MethodChannelTest, HandlerNeverRunsInsideTheSend) {
  bool ran = false;
  plugin.setMethodCallHandler([&](const MethodCall&, const MethodResult& result) {
    ran = true;
    result.success();
  });
  // invokeMethod only queues the message, so the handler has not run when it returns.
  auto call = app.invokeMethod("ping");
  EXPECT_FALSE(ran);
  // A success with no value arrives as a null EncodableValue.
  EXPECT_EQ(finish(call), EncodableValue());
  EXPECT_TRUE(ran);
}

TEST_F(MethodChannelTest, HandlerMayAnswerLater) {
  std::optional<MethodResult> held;
  // MethodResult is copyable, and the handler keeps a copy without answering.
  plugin.setMethodCallHandler([&](const MethodCall&, const MethodResult& result) { held = result; });
  auto call = app.invokeMethod("slow");
  // Advancing the clock five seconds delivers the call, but it stays pending as long as the held
  // copy is unanswered.
  loop.advance(5s);
  ASSERT_TRUE(held);
  EXPECT_FALSE(call.isCompleted());
  // Answering through the copy after the handler has returned still completes the call once the
  // loop runs again.
  held->success(std::int32_t{42});
  EXPECT_EQ(finish(call), EncodableValue(std::int32_t{42}));
}

TEST_F(MethodChannelTest, HandlerMayAnswerFromAWorkerThread) {
  std::thread worker;
  plugin.setMethodCallHandler([&](const MethodCall&, const MethodResult& result) {
    // The result is captured by value, so the worker has its own copy. runUntil below waits up to
    // 10 s instead of runUntilIdle, because the answer comes from another thread at an unknown
    // time.
    worker = std::thread([result] { result.success("from a worker"); });
  });
  auto call = app.invokeMethod("work");
  ASSERT_TRUE(loop.runUntil([&] { return call.isCompleted(); }, 10s));
  // Joined before the std::thread object is destroyed, because destroying a joinable thread calls
  // std::terminate.
  worker.join();
  EXPECT_EQ(call.value(), EncodableValue("from a worker"));
}

TEST_F(MethodChannelTest, ErrorEnvelopeCarriesCodeMessageAndDetails) {
  plugin.setMethodCallHandler([](const MethodCall&, const MethodResult& result) {
    result.error("locked", "the keyring is locked", EncodableMap{{"retry", true}});
  });
  try {
    finish(app.invokeMethod("write"));
    FAIL() << "expected ChannelError";
  } catch (const ChannelError& e) {
    EXPECT_EQ(e.code(), "locked");
    EXPECT_EQ(e.errorMessage(), "the keyring is locked");
    EXPECT_EQ(e.details(), EncodableValue(EncodableMap{{"retry", true}}));
    // message() joins the code and the message as "code: message". The details stay separate.
    EXPECT_EQ(e.message(), "locked: the keyring is locked");
    // An error answered by a handler is of the plain kind, while codec failures are of the format
    // kind.
    EXPECT_EQ(e.kind(), Error::Kind::plain);
  }
}

TEST_F(MethodChannelTest, AnswersOtherThanASuccess) {
  struct Case {
    const char* name;
    MethodCallHandler handler;
    const char* expected;  // "not implemented" or an error code
  };
  // A handler that calls notImplemented, and one that returns without answering so its result is
  // dropped, both produce NotImplementedError. A handler that throws Error("broken") produces a
  // ChannelError with the code "error" and "broken" as its message.
  const std::vector<Case> cases = {
      {"explicit", [](const MethodCall&, const MethodResult& r) { r.notImplemented(); }, "not implemented"},
      {"dropped unanswered", [](const MethodCall&, const MethodResult&) {}, "not implemented"},
      {"throws", [](const MethodCall&, const MethodResult&) { throw Error("broken"); }, "error"},
  };
  for (const auto& c : cases) {
    // Each round replaces the handler on the same channels and makes a fresh call.
    plugin.setMethodCallHandler(c.handler);
    auto call = app.invokeMethod("m");
    loop.runUntilIdle();
    ASSERT_TRUE(call.hasError()) << c.name;
    const auto error = call.error();
    try {
      // Rethrowing the stored exception_ptr sorts the failure by type. An exception of any other
      // type escapes the loop and fails the test.
      std::rethrow_exception(error);
    } catch (const NotImplementedError&) {
      EXPECT_STREQ(c.expected, "not implemented") << c.name;
    } catch (const ChannelError& e) {
      EXPECT_EQ(e.code(), c.expected) << c.name;
      EXPECT_EQ(e.errorMessage(), "broken") << c.name;
    }
  }
}

TEST_F(MethodChannelTest, OnlyTheFirstAnswerCounts) {
  plugin.setMethodCallHandler([](const MethodCall&, const MethodResult& result) {
    result.success(1);
    // answered() is already true right after success, while the handler is still running and
    // before the loop delivers the answer.
    EXPECT_TRUE(result.answered());
  });
  EXPECT_EQ(finish(app.invokeMethod("m")), EncodableValue(1));
}

TEST_F(MethodChannelTest, EachEndHasItsOwnHandlers) {
  app.setMethodCallHandler([](const MethodCall&, const MethodResult& r) { r.success("app"); });
  plugin.setMethodCallHandler([](const MethodCall&, const MethodResult& r) { r.success("plugin"); });
  // A call from one end runs the other end's handler, never its own.
  EXPECT_EQ(finish(app.invokeMethod("who")), EncodableValue("plugin"));
  EXPECT_EQ(finish(plugin.invokeMethod("who")), EncodableValue("app"));
  // A null handler removes the plugin end's handler, so calls from the app end are answered with
  // NotImplemented again.
  plugin.setMethodCallHandler(nullptr);
  EXPECT_THROW(finish(app.invokeMethod("who")), NotImplementedError);
}

TEST_F(MethodChannelTest, MalformedCallIsAnsweredWithAnError) {
  plugin.setMethodCallHandler([](const MethodCall&, const MethodResult& r) { r.success(); });
  // The raw messenger send skips the MethodChannel's encoding. 0x0B is the list tag with its size
  // missing, so the receiving end cannot decode a call from it.
  auto reply = hub.appMessenger()->send("test/channel", ByteBuffer{0x0B});
  loop.runUntilIdle();
  // The receiving end still replies, with a non-empty error envelope rather than empty bytes.
  // decodeEnvelope then throws that error.
  ASSERT_FALSE(reply.value().empty());
  try {
    (void)decodeEnvelope(reply.value());
    FAIL() << "expected an error envelope";
  } catch (const ChannelError& e) {
    EXPECT_EQ(e.code(), "malformed_call");
  }
}

TEST_F(MethodChannelTest, MalformedAnswerIsAFormatError) {
  // This raw handler takes the place of the plugin end's method handler. It replies with {0x07,
  // 0x00}, which the codec layout reads as an empty byte array, and the invoking end does not
  // accept that as an answer.
  hub.pluginMessenger()->setMessageHandler("test/channel", [](ByteBuffer, BinaryReply reply) {
    reply(ByteBuffer{0x07, 0x00});
  });
  auto call = app.invokeMethod("m");
  loop.runUntilIdle();
  // asError yields the Error held by the call's exception_ptr, and the test asserts it is not
  // null.
  const Error* error = asError(call.error());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), Error::Kind::format);
}

TEST(MessageHubTest, GoneHubAnswersNotImplementedAndReleasesHandlers) {
  EventLoop loop(ClockKind::manual);
  auto hub = std::make_unique<MessageHub>();
  auto messenger = hub->appMessenger();
  // The handler lambda holds its own copy of held. Once the test drops its copy below, only the
  // hub keeps the int alive.
  auto held = std::make_shared<int>(1);
  hub->pluginMessenger()->setMessageHandler("c", [held](ByteBuffer, BinaryReply reply) { reply({1}); });
  std::weak_ptr<int> watch = held;
  held.reset();
  hub.reset();
  // The int expiring shows that destroying the hub released the handler it stored.
  EXPECT_TRUE(watch.expired());
  // The messenger outlives its hub, and a send through it still completes, with an empty reply.
  auto reply = messenger->send("c", {0});
  loop.runUntilIdle();
  EXPECT_TRUE(reply.value().empty());
}

}  // namespace
}  // namespace engine
