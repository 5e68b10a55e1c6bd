// The channel handler of a plug-in that puts up a system dialog, in front
// of its DialogBackend.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "channel_plugin.h"
#include "dialog_backend.h"

namespace plugin_common {

// The plug-in's own part of the protocol: its one method, how a call's
// arguments become a request and how the outcome becomes the answer.
template <class Backend>
struct DialogProtocol {
  const char* method;
  // The error message of a call refused while a dialog is up.
  const char* busyMessage;
  // The request a call asks for; nothing (and `why` set) when its arguments
  // are not what the protocol says.
  std::function<std::optional<typename Backend::Request>(const engine::MethodCall& call, std::string& why)> read;
  std::function<void(const engine::MethodResult& result, const typename Backend::Outcome& outcome)> answer;
};

// Answers the protocol's method by showing the dialog; other methods are not
// implemented, bad arguments are refused with "bad_arguments". One dialog at
// a time: a call while one is up is refused with "busy", since a second
// dialog over the first would leave the user two modal dialogs to sort out.
// Destroying the handler destroys the backend, which takes an open dialog
// down; its call is then answered "not implemented".
template <class Backend>
class DialogHandler {
 public:
  DialogHandler(DialogProtocol<Backend> protocol, std::unique_ptr<Backend> backend)
      : protocol_(std::move(protocol)), backend_(std::move(backend)) {}

  void handle(const engine::MethodCall& call, const engine::MethodResult& result) {
    if (call.method != protocol_.method) {
      result.notImplemented();
      return;
    }
    std::string why;
    const auto request = protocol_.read(call, why);
    if (!request) {
      result.error("bad_arguments", why);
      return;
    }
    if (open_) {
      result.error("busy", protocol_.busyMessage);
      return;
    }
    open_ = true;
    // The backend belongs to this handler and never calls back once it is
    // gone, so `this` is alive whenever `done` runs.
    backend_->show(*request, [this, result](typename Backend::Outcome outcome) {
      open_ = false;
      protocol_.answer(result, outcome);
    });
  }

 private:
  DialogProtocol<Backend> protocol_;
  std::unique_ptr<Backend> backend_;
  bool open_ = false;  // a dialog is up
};

// Hands `registrar` a plug-in answering `channel` with `backend`'s dialog.
template <class Backend>
void addDialogPlugin(engine::PluginRegistrar& registrar, std::string channel, DialogProtocol<Backend> protocol,
                     std::unique_ptr<Backend> backend) {
  addChannelPlugin(registrar, std::move(channel),
                   std::make_shared<DialogHandler<Backend>>(std::move(protocol), std::move(backend)));
}

}  // namespace plugin_common
