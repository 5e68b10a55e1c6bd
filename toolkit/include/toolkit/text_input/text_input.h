// toolkit::TextInput: the link between the focused text field and the
// platform's input method (IME), one per ViewBinding
// (ViewBinding::service<TextInput>(), or instance()).
//
// A field that takes the focus attaches as the client: the platform shows
// its input method at the caret, and composing and committed text arrive
// at the client as engine::TextInputEvents (while text input is on, keys
// the input method takes come only that way). The field moves the caret
// rectangle along as it changes and detaches when it loses the focus.
#pragma once

#include "engine/embedder/text_input_event.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

class ViewBinding;

class TextInputClient {
 public:
  virtual void handleTextInput(const engine::TextInputEvent& event) = 0;

 protected:
  ~TextInputClient() = default;
};

class TextInput {
 public:
  explicit TextInput(ViewBinding& binding);
  // The binding goes away with it: nothing to undo on it.
  ~TextInput() = default;
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // The running binding's (made on first use).
  static TextInput& instance();

  // `client` takes the input method; `caret` is in window coordinates.
  void attach(TextInputClient& client, const Rect& caret);
  void setCaretRect(const TextInputClient& client, const Rect& caret);
  // Only the current client detaches.
  void detach(const TextInputClient& client);
  TextInputClient* client() const { return client_; }

 private:
  void handle(const engine::TextInputEvent& event);

  ViewBinding& binding_;
  TextInputClient* client_ = nullptr;
};

}  // namespace toolkit
