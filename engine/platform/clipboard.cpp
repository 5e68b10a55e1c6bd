/*
 * Hands out one process-wide Clipboard, defaulting to an in-memory one that keeps the last text
 * set; setClipboard installs another.
 */
#include "engine/platform/clipboard.h"

namespace engine {

Clipboard::~Clipboard() = default;

Future<std::optional<std::string>> MemoryClipboard::getText() {
  return Future<std::optional<std::string>>::ready(text_);
}

Future<void> MemoryClipboard::setText(std::string text) {
  text_ = std::move(text);
  return readyFuture();
}

namespace {
// Function-local static, so it is created on first use.
std::shared_ptr<Clipboard>& installed() {
  static std::shared_ptr<Clipboard> clipboard;
  return clipboard;
}
}  // namespace

std::shared_ptr<Clipboard> clipboard() {
  auto& current = installed();
  if (!current) current = std::make_shared<MemoryClipboard>();
  return current;
}

// Installing null makes the next clipboard() call create a fresh MemoryClipboard.
void setClipboard(std::shared_ptr<Clipboard> clipboard) { installed() = std::move(clipboard); }

}  // namespace engine
