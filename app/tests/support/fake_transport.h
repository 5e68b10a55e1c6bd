// An HTTP transport for tests that answers from a script and records what
// was sent; the app's HTTP client sends through it (the test kit makes the
// services on it: ApiTestBase).
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/error.h"
#include "engine/net/http_transport.h"

namespace quibs::testing {

struct SentRequest {
  engine::HttpMethod method = engine::HttpMethod::get;
  std::string url;
  engine::HttpHeaders headers;
  std::string body;
  std::optional<std::chrono::milliseconds> idleTimeout;
};

// What the fake answers to one request.
struct FakeReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};
// Headers arrive, the body never does; a request with an idle limit then
// fails as the HTTP client fails it, with a plain Error, once the limit has
// passed on the loop's clock.
struct StallAfterHead {};
// No answer at all, ever: the fake has no time limit of its own (the real
// client's whole-request limit lives in the real transport).
struct NoAnswer {};
// `reply`, once `after` has passed on the loop's clock (a request still on
// its way while the test does something else).
struct LateReply {
  engine::Duration after;
  FakeReply reply;
};
using FakeAnswer = std::variant<FakeReply, engine::Error, StallAfterHead, NoAnswer, LateReply>;

class FakeTransport final : public engine::HttpTransport {
 public:
  // Answers requests whose address ends with the key; the first matching
  // answer is used up, the last one stays.
  void answer(std::string pathSuffix, FakeAnswer reply) { script_[std::move(pathSuffix)].push_back(std::move(reply)); }
  // Replaces whatever was scripted for that path.
  void answerOnly(const std::string& pathSuffix, FakeAnswer reply) {
    script_[pathSuffix].clear();
    answer(pathSuffix, std::move(reply));
  }

  engine::TransferId start(engine::OutgoingRequest request, std::shared_ptr<engine::HttpResponseSink> sink) override {
    SentRequest sent{request.method, request.url, request.headers, {}, request.idleTimeout};
    if (request.body) {
      char buffer[4096];
      while (auto n = request.body->read(buffer, sizeof buffer)) sent.body.append(buffer, n);
    }
    sent_.push_back(sent);
    const auto id = ++nextId_;
    FakeAnswer reply = next(sent.url);
    if (auto* r = std::get_if<FakeReply>(&reply)) {
      deliver(*sink, *r);
    } else if (auto* e = std::get_if<engine::Error>(&reply)) {
      sink->onEnd(*e);
    } else if (auto* late = std::get_if<LateReply>(&reply)) {
      stalled_.emplace(id, sink);
      engine::EventLoop::current().addTimer(late->after, [this, id, r = late->reply] {
        auto it = stalled_.find(id);
        if (it == stalled_.end()) return;
        auto waiting = it->second;
        stalled_.erase(it);
        deliver(*waiting, r);
      });
    } else {
      stalled_.emplace(id, sink);
      if (std::holds_alternative<StallAfterHead>(reply)) {
        sink->onHead(200, {});
        if (request.idleTimeout) {
          engine::EventLoop::current().addTimer(*request.idleTimeout,
                                                [this, id] { end(id, engine::Error("The reply stalled")); });
        }
      }
    }
    return id;
  }

  void cancel(engine::TransferId id) override { end(id, engine::Error("Request cancelled")); }

  const std::vector<SentRequest>& sent() const { return sent_; }
  std::size_t countSentTo(const std::string& suffix) const {
    std::size_t n = 0;
    for (const auto& s : sent_) n += s.url.substr(0, s.url.find('?')).ends_with(suffix);
    return n;
  }

 private:
  static void deliver(engine::HttpResponseSink& sink, const FakeReply& reply) {
    engine::HttpHeaders headers;
    headers.add("Content-Type", reply.contentType);
    sink.onHead(reply.status, headers);
    sink.onBody(reply.body);
    sink.onEnd(std::nullopt);
  }

  void end(engine::TransferId id, engine::Error error) {
    auto it = stalled_.find(id);
    if (it == stalled_.end()) return;
    auto sink = it->second;
    stalled_.erase(it);
    sink->onEnd(std::move(error));
  }

  FakeAnswer next(const std::string& url) {
    for (auto& [suffix, replies] : script_) {
      const std::string path = url.substr(0, url.find('?'));
      if (!path.ends_with(suffix) || replies.empty()) continue;
      FakeAnswer reply = replies.front();
      if (replies.size() > 1) replies.pop_front();
      return reply;
    }
    return FakeReply{404, R"({"success":false,"message":"no script"})"};
  }

  std::map<std::string, std::deque<FakeAnswer>> script_;
  std::vector<SentRequest> sent_;
  std::map<engine::TransferId, std::shared_ptr<engine::HttpResponseSink>> stalled_;
  engine::TransferId nextId_ = 0;
};

}  // namespace quibs::testing
