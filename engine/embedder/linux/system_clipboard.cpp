#include "embedder/linux/system_clipboard.h"

#include <gtk/gtk.h>

namespace engine {
namespace {

struct TextRequest {
  Completer<std::optional<std::string>> completer;
  std::weak_ptr<SystemClipboard> owner;
};

void onText(GtkClipboard*, const gchar* text, gpointer data) {
  std::unique_ptr<TextRequest> request(static_cast<TextRequest*>(data));
  // An answer that comes after the engine went has nobody to go to; its
  // future is dropped unfinished.
  if (request->owner.expired() || !EventLoop::currentOrNull()) return;
  if (text) {
    request->completer.complete(std::optional<std::string>(text));
  } else {
    request->completer.complete(std::nullopt);
  }
}

}  // namespace

Future<std::optional<std::string>> SystemClipboard::getText() {
  auto* request = new TextRequest{{}, weak_from_this()};
  auto future = request->completer.future();
  gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), onText, request);
  return future;
}

Future<void> SystemClipboard::setText(std::string text) {
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(), static_cast<gint>(text.size()));
  return readyFuture();
}

}  // namespace engine
