/*
 * Sends a share request as a "share" call on the share method channel and maps the answer to a
 * ShareStatus.
 */
#include "engine/platform/share_sheet.h"

#include <exception>

#include "engine/channels/app_messenger.h"
#include "engine/channels/channel_errors.h"
#include "engine/channels/method_channel.h"
#include "engine/debug.h"

namespace engine {

namespace {

// Only "done", "dismissed" and "unavailable" are recognised; any other answer is logged and counts
// as unavailable.
ShareStatus statusOf(const EncodableValue& answer) {
  if (const auto* text = answer.getIf<std::string>()) {
    if (*text == "done") return ShareStatus::done;
    if (*text == "dismissed") return ShareStatus::dismissed;
    if (*text == "unavailable") return ShareStatus::unavailable;
  }
  debugPrint("ShareSheet: the share dialog answered with something other than done, dismissed or unavailable");
  return ShareStatus::unavailable;
}

// A coroutine: a NotImplementedError means no share dialog, so it returns unavailable without a
// log, and any other exception is logged first.
Future<ShareStatus> shareStatus(Future<EncodableValue> call) {
  try {
    const EncodableValue answer = co_await call;
    co_return statusOf(answer);
  } catch (const NotImplementedError&) {
    // No share dialog on this system.
  } catch (const std::exception& e) {
    debugPrint(std::string("ShareSheet: nothing shared: ") + e.what());
  }
  co_return ShareStatus::unavailable;
}

}  // namespace

ShareSheet::ShareSheet(std::shared_ptr<BinaryMessenger> messenger) : messenger_(std::move(messenger)) {}

ShareSheet ShareSheet::system() { return ShareSheet(appMessenger()); }

Future<ShareStatus> ShareSheet::share(ShareRequest request) const {
  // Without a messenger, unavailable is returned at once and nothing is sent.
  if (!messenger_) return Future<ShareStatus>::ready(ShareStatus::unavailable);
  EncodableList files;
  files.reserve(request.files.size());
  for (SharedFile& file : request.files) {
    // Each file becomes a map of path and mimeType, moved out of the request it owns.
    files.emplace_back(EncodableMap{{"path", std::move(file.path)}, {"mimeType", std::move(file.mimeType)}});
  }
  // The arguments are a map of text, subject and the files list.
  EncodableMap arguments{
      {"text", std::move(request.text)}, {"subject", std::move(request.subject)}, {"files", std::move(files)}};
  const MethodChannel channel(messenger_, kShareChannel);
  return shareStatus(channel.invokeMethod("share", std::move(arguments)));
}

}  // namespace engine
