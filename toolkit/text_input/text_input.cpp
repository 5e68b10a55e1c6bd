/*
 * Routes platform text-input events to the one attached client. It also asks the binding's
 * platform to show text input when a client attaches or moves its caret, and to hide it when that
 * client detaches.
 */
#include "toolkit/text_input/text_input.h"

#include "toolkit/core/view_binding.h"

namespace toolkit {

TextInput::TextInput(ViewBinding& binding) : binding_(binding) {
  binding.setTextInputHandler([this](const engine::TextInputEvent& event) { handle(event); });
}

TextInput& TextInput::instance() { return ViewBinding::instance().service<TextInput>(); }

void TextInput::attach(TextInputClient& client, const Rect& caret) {
  client_ = &client;
  binding_.platform().showTextInput(caret);
}

void TextInput::setCaretRect(const TextInputClient& client, const Rect& caret) {
  // A client that is no longer attached cannot move the caret or hide input that belongs to the
  // current client.
  if (client_ != &client) return;
  binding_.platform().showTextInput(caret);
}

void TextInput::detach(const TextInputClient& client) {
  if (client_ != &client) return;
  client_ = nullptr;
  binding_.platform().hideTextInput();
}

void TextInput::handle(const engine::TextInputEvent& event) {
  // Events that arrive while no client is attached are dropped.
  if (client_) client_->handleTextInput(event);
}

}  // namespace toolkit
