// engine::TextInputEvent: what an input method (IME) does to the text being
// typed, as the embedder delivers it while text input is on
// (PlatformView::showTextInput).
//
// Composing shows provisional "preedit" text at the caret, which the input
// method replaces at each step; a commit then inserts final text. A key that
// the input method takes comes only as text input, never as a KeyEvent, so
// a text field never inserts the same character twice.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class TextInputKind {
  preeditStart,   // composing starts (preedit empty)
  preeditUpdate,  // `text` is the whole preedit now; `cursor` inside it
  preeditEnd,     // composing ends; the preedit is gone
  commit,         // insert `text` at the caret (replacing no preedit)
};

struct TextInputEvent {
  TextInputKind kind = TextInputKind::commit;
  // UTF-8.
  std::string text;
  // preeditUpdate only: the caret's UTF-8 byte offset into `text`.
  std::size_t cursor = 0;
};

}  // namespace engine
