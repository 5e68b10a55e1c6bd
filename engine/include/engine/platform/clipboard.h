// engine::Clipboard: the system clipboard's text.
//
// The embedder installs the real one when it opens the window (GTK on
// Linux); until then, and in headless runs and tests, an in-memory stand-in
// serves. UI thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/export.h"

namespace engine {

class ENGINE_API Clipboard {
 public:
  virtual ~Clipboard();
  // The text on the clipboard, or nothing when it holds no text.
  [[nodiscard]] virtual Future<std::optional<std::string>> getText() = 0;
  [[nodiscard]] virtual Future<void> setText(std::string text) = 0;
};

// Keeps the text in memory.
class ENGINE_API MemoryClipboard final : public Clipboard {
 public:
  Future<std::optional<std::string>> getText() override;
  Future<void> setText(std::string text) override;

 private:
  std::optional<std::string> text_;
};

// The process-wide clipboard: the one installed, else an in-memory one.
[[nodiscard]] ENGINE_API std::shared_ptr<Clipboard> clipboard();
// Installs `clipboard`; null goes back to a fresh in-memory one.
ENGINE_API void setClipboard(std::shared_ptr<Clipboard> clipboard);

}  // namespace engine
