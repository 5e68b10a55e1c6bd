// A stand-in for the system's share dialog: the share plug-in's end of the
// share channel (engine::kShareChannel), over a message hub that it makes
// the app's messenger for its life. It records every share and answers as
// the test scripts it.
//
//   testing::FakeShareDialog dialog;            // answers "done"
//   dialog.answers = {"dismissed"};             // the next one dismissed, then "done"
//   dialog.hold = true;                         // or: shares wait for answerHeld()
//   ... tap "Text" ...
//   EXPECT_EQ(dialog.shared().at(0).text, "...");
//
// Make it after the test's EventLoop (deliveries are tasks of that loop).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/channels/app_messenger.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/method_channel.h"
#include "engine/platform/share_sheet.h"

namespace quibs::testing {

class FakeShareDialog {
 public:
  // One share as the dialog received it.
  struct Shared {
    std::string text;
    std::string subject;
    std::vector<engine::SharedFile> files;
  };

  FakeShareDialog() {
    engine::setAppMessenger(hub_.appMessenger());
    channel_.setMethodCallHandler([this](const engine::MethodCall& call, const engine::MethodResult& result) {
      if (call.method != "share") {
        result.notImplemented();
        return;
      }
      shared_.push_back(decode(call));
      if (hold) {
        held_.push_back(result);
        return;
      }
      result.success(next());
    });
  }
  ~FakeShareDialog() {
    channel_.setMethodCallHandler(nullptr);
    engine::setAppMessenger(nullptr);
  }
  FakeShareDialog(const FakeShareDialog&) = delete;
  FakeShareDialog& operator=(const FakeShareDialog&) = delete;

  const std::vector<Shared>& shared() const { return shared_; }
  std::size_t heldCount() const { return held_.size(); }

  // Answers the oldest share that waits (hold) with `status`.
  void answerHeld(const std::string& status) {
    engine::MethodResult result = held_.front();
    held_.pop_front();
    result.success(status);
  }

  // Answers for the next shares, in order ("done", "dismissed",
  // "unavailable", or anything else); when none are left, `otherwise`.
  std::deque<std::string> answers;
  std::string otherwise = "done";
  // Shares wait for answerHeld() instead.
  bool hold = false;

 private:
  static std::string text(const engine::MethodCall& call, std::string_view name) {
    const engine::EncodableValue* value = call.argument(name);
    return value ? value->stringOrNone().value_or("") : "";
  }

  static Shared decode(const engine::MethodCall& call) {
    Shared shared{.text = text(call, "text"), .subject = text(call, "subject"), .files = {}};
    const engine::EncodableValue* files = call.argument("files");
    const auto* list = files ? files->getIf<engine::EncodableList>() : nullptr;
    for (const engine::EncodableValue& item : list ? *list : engine::EncodableList{}) {
      const auto* map = item.getIf<engine::EncodableMap>();
      if (!map) continue;
      const auto field = [map](const char* key) -> std::string {
        const engine::EncodableValue* value = map->find(key);
        return value ? value->stringOrNone().value_or("") : "";
      };
      shared.files.push_back({.path = field("path"), .mimeType = field("mimeType")});
    }
    return shared;
  }

  std::string next() {
    if (answers.empty()) return otherwise;
    std::string status = answers.front();
    answers.pop_front();
    return status;
  }

  engine::MessageHub hub_;
  engine::MethodChannel channel_{hub_.pluginMessenger(), engine::kShareChannel};
  std::vector<Shared> shared_;
  std::deque<engine::MethodResult> held_;
};

}  // namespace quibs::testing
