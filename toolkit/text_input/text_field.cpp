/*
 * Builds an editable text field with its decoration and runs its editing: keys, input-method
 * events, mouse and touch, clipboard, caret blinking and accessibility actions. The state makes
 * its own controller and focus node only when the view gives none, and listens to whichever is
 * active. Controller changes rebuild the field and, after the frame, move the input method's caret
 * rect. Focus changes attach or detach the platform text input and a global pointer route that
 * unfocuses on outside presses. User changes pass through userEdit, which reports onChanged only
 * when the text differs; insertText adds sanitizing, line-break removal and the maxLength limit.
 */
#include "toolkit/text_input/text_field.h"

#include <chrono>
#include <cmath>
#include <exception>

#include "engine/async/future.h"
#include "engine/async/timer.h"
#include "engine/platform/clipboard.h"
#include "engine/text/paragraph_builder.h"
#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/input/gesture_binding.h"
#include "toolkit/input/listener.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/text_input/editable_text_view.h"
#include "toolkit/text_input/text_editing.h"
#include "toolkit/text_input/text_input.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

using std::chrono::milliseconds;
// Each tick of the blink timer toggles the caret, so it is on for 500 ms and then off for 500 ms.
constexpr auto kBlinkPeriod = milliseconds(500);
// Like the desktop's own fields: the caret stops blinking (and stays on)
// after a while without typing.
constexpr auto kBlinkTimeout = std::chrono::seconds(10);
// A second mouse press within 500 ms and 4 pixels of the previous one counts as a double click.
constexpr auto kDoubleClickTime = milliseconds(500);
constexpr double kDoubleClickDistance = 4;
// A touch that lifts more than 18 pixels from where it went down is not a tap.
constexpr double kTapSlop = 18;

bool hasModifier(const KeyEvent& e, int modifier) { return (e.modifiers & modifier) != 0; }

// Characters that a key types (not control characters).
bool typesText(const KeyEvent& e) {
  if (e.text.empty()) return false;
  // Shortcuts held with control, alt or meta never type, even when the platform supplies text for
  // them.
  if (hasModifier(e, Modifiers::control) || hasModifier(e, Modifiers::alt) || hasModifier(e, Modifiers::meta)) {
    return false;
  }
  const auto first = static_cast<unsigned char>(e.text[0]);
  // The first byte must be neither an ASCII control character nor DEL. UTF-8 lead bytes are 0x80
  // and above, so they pass.
  return first >= 0x20 && first != 0x7F;
}

std::string withoutLineBreaks(std::string text) {
  // Both newlines and carriage returns are removed, so pasted multi-line text joins into one line.
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

// Also acts as the platform text input client while the field has focus.
class TextFieldState final : public ViewState<TextField>, public TextInputClient {
 public:
  ~TextFieldState() override = default;

  // TextInputClient:
  void handleTextInput(const engine::TextInputEvent& event) override;

 protected:
  void initState() override;
  void didUpdateView(const TextField& old) override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  // A controller given by the view takes precedence. Otherwise ownController_ is used, which
  // initState or didUpdateView create before it is needed.
  TextEditingController& controller() const { return view().controller ? *view().controller : *ownController_; }
  FocusNode& focusNode() const { return view().focusNode ? *view().focusNode : *ownFocus_; }
  // This is the render box of the EditableTextView keyed by editableKey_, null before it is built.
  // The cast assumes that box is a RenderEditable.
  RenderEditable* editable() const { return static_cast<RenderEditable*>(editableKey_.currentRenderBox()); }
  // An unset maxLines also counts as multiline; only exactly 1 makes a single-line field.
  bool multiline() const { return view().maxLines != std::size_t(1); }

  void follow(TextEditingController& controller);
  void follow(FocusNode& node);
  void controllerChanged();
  void focusChanged();

  // The user's edit: shown, then reported to onChanged when the text moved.
  void userEdit(TextEditingValue next);
  // Types, pastes or commits `text` over the selection (line breaks of a
  // single-line field dropped, cut to maxLength).
  void insertText(std::string text);
  KeyEventResult handleKey(const KeyEvent& event);
  // The field to assistive technology: its label (else hint) as name, its
  // text as value, the selection, set-text and focus actions.
  SemanticsProperties semantics();
  // The current text laid out as the field lays it out (keys may come
  // faster than frames: the shown paragraph may be behind).
  const engine::Paragraph& editingParagraph();
  void submit();
  void copySelection();
  engine::Future<void> paste();

  void pointerDown(const PointerEvent& event);
  void pointerMove(const PointerEvent& event);
  void pointerUp(const PointerEvent& event);
  std::optional<std::size_t> offsetAt(Offset global) const;
  void pressedOutside(const PointerEvent& event);

  void restartBlink();
  void stopBlink();
  void setCaretOn(bool on);
  Rect caretInWindow() const;
  void updateInputCaret();

  std::unique_ptr<TextEditingController> ownController_;
  std::unique_ptr<FocusNode> ownFocus_;
  // These are the controller and focus node currently listened to, compared in didUpdateView to
  // detect a swap.
  TextEditingController* listenedController_ = nullptr;
  FocusNode* listenedFocus_ = nullptr;
  engine::ListenerHandle controllerListener_;
  engine::ListenerHandle focusListener_;
  GlobalKey<> editableKey_;
  // Holds the focus state last acted on. focusChanged compares against it, so attaching and
  // detaching happen once per change.
  bool hadFocus_ = false;
  bool caretOn_ = false;
  engine::Timer blink_;
  // Time of the last key, input, click or blink restart. The blink timer stops blinking 10 s after
  // it.
  engine::TimePoint lastActivity_;
  // The mouse button that drags a selection, and where it started.
  std::optional<int> dragPointer_;
  std::size_t dragBase_ = 0;
  // A touch that may be a tap.
  std::optional<int> touchPointer_;
  Offset touchDown_;
  // Time and position of the last mouse press, used for double-click detection.
  engine::TimePoint lastClick_;
  Offset lastClickAt_;
  // The look from the last build, which editingParagraph reuses.
  EditableLook look_;
  // A cache for editingParagraph, separate from the paragraph the render box lays out.
  std::shared_ptr<engine::Paragraph> paragraph_;
};

void TextFieldState::initState() {
  // Own objects are created only when the view supplies none.
  if (!view().controller) ownController_ = std::make_unique<TextEditingController>();
  if (!view().focusNode) ownFocus_ = std::make_unique<FocusNode>("TextField");
  follow(controller());
  follow(focusNode());
}

void TextFieldState::didUpdateView(const TextField&) {
  // A view that stops supplying a controller or focus node falls back to an own one, created once
  // and kept.
  if (!view().controller && !ownController_) ownController_ = std::make_unique<TextEditingController>();
  if (!view().focusNode && !ownFocus_) ownFocus_ = std::make_unique<FocusNode>("TextField");
  // Subscribes again only when the active object has changed.
  if (&controller() != listenedController_) follow(controller());
  if (&focusNode() != listenedFocus_) follow(focusNode());
  // Disabling a focused field drops its focus.
  if (!view().enabled && focusNode().hasFocus()) focusNode().unfocus();
}

void TextFieldState::dispose() {
  stopBlink();
  // Only a focused field holds the global route and the text input attachment.
  if (hadFocus_) {
    GestureBinding::instance().router().removeGlobalRoute(this);
    TextInput::instance().detach(*this);
  }
  controllerListener_.reset();
  focusListener_.reset();
  listenedController_ = nullptr;
  listenedFocus_ = nullptr;
}

void TextFieldState::follow(TextEditingController& c) {
  listenedController_ = &c;
  controllerListener_ = c.addListener([this] { controllerChanged(); });
}

void TextFieldState::follow(FocusNode& node) {
  listenedFocus_ = &node;
  focusListener_ = node.addListener([this] { focusChanged(); });
  // A node whose focus already differs from hadFocus_ when it is followed is reconciled at once.
  if (node.hasFocus() != hadFocus_) focusChanged();
}

void TextFieldState::controllerChanged() {
  // Notifications that arrive after unmount are ignored.
  if (!mounted()) return;
  setState();
  // Any value change while focused shows the caret solid and restarts the blink.
  if (hadFocus_) restartBlink();
  // The caret moved: the input method follows once it is laid out.
  std::weak_ptr<ViewStateBase> weak = weak_from_this();
  // The callback holds only a weak reference, so a state disposed before the frame ends is
  // skipped.
  FrameScheduler::instance().addPostFrameCallback([weak](engine::TimePoint) {
    if (auto self = std::static_pointer_cast<TextFieldState>(weak.lock()); self && self->mounted()) {
      self->updateInputCaret();
    }
  });
}

void TextFieldState::focusChanged() {
  if (!mounted()) return;
  const bool focused = focusNode().hasFocus();
  // A repeated notification with no change of focus does nothing.
  if (focused == hadFocus_) return;
  hadFocus_ = focused;
  TextInput& input = TextInput::instance();
  if (focused) {
    // The caret rect is empty if the box has no size yet; the post-frame callback below sends the
    // laid-out one.
    input.attach(*this, caretInWindow());
    // The route is keyed by this state, so the removal in the other branch and in dispose matches
    // it.
    GestureBinding::instance().router().addGlobalRoute(this, [this](const PointerEvent& e) { pressedOutside(e); });
    restartBlink();
    // The input method moves to the caret once the field is laid out.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    FrameScheduler::instance().addPostFrameCallback([weak](engine::TimePoint) {
      if (auto self = std::static_pointer_cast<TextFieldState>(weak.lock()); self && self->mounted()) {
        self->updateInputCaret();
      }
    });
  } else {
    input.detach(*this);
    GestureBinding::instance().router().removeGlobalRoute(this);
    stopBlink();
    // What was being composed stays as typed.
    if (controller().value().composing) {
      TextEditingValue v = controller().value();
      v.composing.reset();
      controller().setValue(v);
    }
  }
  // Rebuilds so the caret, selection and focused outline follow the new focus.
  setState();
}

// --- editing ------------------------------------------------------------------

void TextFieldState::userEdit(TextEditingValue next) {
  // Measured against the text as it stands now: code may have set it since
  // the user's last edit (a field cleared after sending).
  const std::string before = controller().text();
  // setValue clamps the value and may notify listeners, and a listener could unmount this field,
  // hence the check below.
  controller().setValue(std::move(next));
  if (!mounted()) return;
  const std::string now = controller().text();
  if (now == before) return;
  // Moves that change only the selection leave the text equal and do not call onChanged.
  if (view().onChanged) view().onChanged(now);
}

void TextFieldState::insertText(std::string text) {
  // Sanitizing first means the character counts and offsets below see valid UTF-8.
  text = sanitizeUtf8(text);
  if (!multiline()) text = withoutLineBreaks(std::move(text));
  TextEditingValue value = controller().value();
  // A commit replaces what is being composed rather than the selection.
  if (value.composing) {
    value.selection = {value.composing->start, value.composing->end};
    value.composing.reset();
  }
  if (const std::optional<std::size_t> max = view().maxLength) {
    // Room is counted in characters against the text with the selection already removed. For
    // example, with maxLength 10 and 8 characters of which 2 are selected, 6 are kept and room is
    // 4, so a 6-character paste is cut to its first 4.
    const std::size_t kept = characterCount(value.replaced("").text);
    const std::size_t room = kept >= *max ? 0 : *max - kept;
    if (characterCount(text) > room) text = firstCharacters(text, room);
    if (text.empty() && !value.selection.isCollapsed() && room == 0) {
      // Full: typing over a selection does not delete it for nothing.
      return;
    }
  }
  userEdit(value.replaced(text));
}

void TextFieldState::submit() {
  // The action is read before onSubmitted runs, since that callback may change the field.
  const TextInputAction action = view().textInputAction;
  if (view().onSubmitted) view().onSubmitted(controller().text());
  // If onSubmitted unmounted the field, no focus change follows.
  if (!mounted()) return;
  switch (action) {
    case TextInputAction::done:
    case TextInputAction::go:
    case TextInputAction::search:
    case TextInputAction::send:
      // done, go, search and send drop the focus, next moves it on, and none and newline keep it.
      focusNode().unfocus();
      break;
    case TextInputAction::next:
      FocusManager::instance().focusNext();
      break;
    case TextInputAction::none:
    case TextInputAction::newline:
      break;
  }
}

const engine::Paragraph& TextFieldState::editingParagraph() {
  const std::string& text = controller().text();
  RenderEditable* box = editable();
  // Single-line text is laid out unwrapped. A multiline field wraps at the box width minus the
  // caret, as RenderEditable does, once the box has a size.
  const double width = multiline() && box && box->hasSize() ? std::max(1.0, box->size().width - kCaretWidth) : 1e9;
  // The cached paragraph is reused while the text and wrap width are unchanged.
  if (paragraph_ && paragraph_->text() == text && paragraph_->width() == width) return *paragraph_;
  engine::ParagraphBuilder builder(look_.paragraphStyle());
  builder.addText(text);
  paragraph_ = builder.build();
  paragraph_->layout(width);
  return *paragraph_;
}

KeyEventResult TextFieldState::handleKey(const KeyEvent& e) {
  // Key releases and all keys of a disabled field are left to other handlers.
  if (e.phase == KeyPhase::up || !view().enabled) return KeyEventResult::ignored;
  RenderEditable* box = editable();
  // Without a laid-out editable there is no geometry to move a caret in.
  if (!box || !box->hasSize()) return KeyEventResult::ignored;
  lastActivity_ = engine::EventLoop::current().now();
  const engine::Paragraph& p = editingParagraph();
  const TextEditingValue& v = controller().value();
  const bool control = hasModifier(e, Modifiers::control);
  const bool shift = hasModifier(e, Modifiers::shift);
  const auto selecting = shift ? editing::Selecting::extend : editing::Selecting::move;
  // Control switches arrows, backspace and delete from characters to words, and shift extends the
  // selection instead of moving it.
  const auto unit = control ? editing::Unit::word : editing::Unit::character;
  using editing::Direction;

  switch (e.key) {
    case Keys::arrowLeft:
      userEdit(editing::moveCaret(v, p, unit, Direction::backward, selecting));
      return KeyEventResult::handled;
    case Keys::arrowRight:
      userEdit(editing::moveCaret(v, p, unit, Direction::forward, selecting));
      return KeyEventResult::handled;
    case Keys::arrowUp:
    case Keys::arrowDown: {
      if (!multiline()) return KeyEventResult::ignored;
      const Rect caret = p.caretRect({v.selection.extent});
      const double line = std::max(1.0, caret.height());
      // The probe is half a line above the caret's top or below its bottom, at the caret's x. For
      // a caret spanning y 20..40, up probes y 10 and down probes y 50.
      const double y = e.key == Keys::arrowUp ? caret.top - line / 2 : caret.bottom + line / 2;
      TextEditingValue next = v;
      next.composing.reset();
      std::size_t to = 0;
      // Past the last line the caret goes to the end of the text. Above the first line `to` keeps
      // 0, the start.
      if (y >= p.height()) {
        to = v.text.size();
      } else if (y >= 0) {
        to = std::min(p.positionForOffset({caret.left, y}).offset, v.text.size());
      }
      // Shift keeps the base, so the selection grows from where it started.
      next.selection = shift ? TextSelection{v.selection.base, to} : TextSelection::collapsed(to);
      userEdit(next);
      return KeyEventResult::handled;
    }
    case Keys::home:
    case Keys::end: {
      const auto direction = e.key == Keys::home ? Direction::backward : Direction::forward;
      // Control+Home and Control+End go to the start or end of the whole text; plain Home and End
      // go to those of the current line.
      userEdit(editing::moveCaret(v, p, control ? editing::Unit::all : editing::Unit::line, direction, selecting));
      return KeyEventResult::handled;
    }
    case Keys::backspace:
      userEdit(editing::deleteUnit(v, p, unit, Direction::backward));
      return KeyEventResult::handled;
    case Keys::deleteKey:
      userEdit(editing::deleteUnit(v, p, unit, Direction::forward));
      return KeyEventResult::handled;
    case Keys::enter:
    case Keys::numpadEnter:
      // Ctrl+Enter submits a multi-line field too (a message composer),
      // as desktop editors do; a plain Enter breaks its line.
      if (multiline() && !control) {
        insertText("\n");
      } else {
        submit();
      }
      return KeyEventResult::handled;
    default:
      break;
  }
  // Any shortcut held with shift is not taken here. Because it also holds control, it types
  // nothing and ends ignored.
  if (control && !shift) {
    if (e.key == Keys::letter('a')) {
      TextEditingValue next = v;
      next.selection = {0, v.text.size()};
      userEdit(next);
      return KeyEventResult::handled;
    }
    if (e.key == Keys::letter('c')) {
      copySelection();
      return KeyEventResult::handled;
    }
    if (e.key == Keys::letter('x')) {
      copySelection();
      // Cut deletes only a non-empty selection; with nothing selected, the copy does nothing as
      // well.
      if (!v.selection.isCollapsed()) userEdit(v.replaced(""));
      return KeyEventResult::handled;
    }
    if (e.key == Keys::letter('v')) {
      (void)paste();
      return KeyEventResult::handled;
    }
  }
  if (typesText(e)) {
    insertText(e.text);
    return KeyEventResult::handled;
  }
  return KeyEventResult::ignored;
}

void TextFieldState::copySelection() {
  const TextEditingValue& v = controller().value();
  if (v.selection.isCollapsed()) return;
  (void)engine::clipboard()->setText(v.selectedText());
}

engine::Future<void> TextFieldState::paste() {
  // The shared pointer lives in the coroutine frame and keeps the state alive across the await.
  auto self = shared_from_this();
  std::shared_ptr<engine::Clipboard> board = engine::clipboard();
  engine::Future<std::optional<std::string>> pending = board->getText();
  std::optional<std::string> text;
  try {
    text = co_await pending;
  } catch (const std::exception&) {
    // An unreadable clipboard pastes nothing; there is nothing to tell.
    co_return;
  }
  // When the clipboard answers, the field may be unmounted or unfocused, or there may be no text.
  // Each case drops the paste.
  if (!mounted() || !text || !focusNode().hasFocus()) co_return;
  insertText(*text);
}

void TextFieldState::handleTextInput(const engine::TextInputEvent& event) {
  // Input-method events for an unmounted, unfocused or disabled field are dropped.
  if (!mounted() || !focusNode().hasFocus() || !view().enabled) return;
  lastActivity_ = engine::EventLoop::current().now();
  TextEditingValue v = controller().value();
  switch (event.kind) {
    case engine::TextInputKind::preeditStart: {
      // A composition starts by deleting any selection and opening an empty composing range at the
      // caret.
      if (!v.selection.isCollapsed()) v = v.replaced("");
      const std::size_t at = v.selection.extent;
      v.composing = TextRange{at, at};
      userEdit(v);
      return;
    }
    case engine::TextInputKind::preeditUpdate: {
      std::string text = sanitizeUtf8(event.text);
      if (!multiline()) text = withoutLineBreaks(std::move(text));
      // Without a composing range, the update replaces the selection; maxLength is applied only on
      // commit, through insertText.
      const TextRange range = v.composing ? *v.composing : v.selection.range();
      v.text = v.text.substr(0, range.start) + text + v.text.substr(range.end);
      v.composing = TextRange{range.start, range.start + text.size()};
      // The input method's cursor is a byte offset into the composed text, snapped back to a code
      // point start. Composing from 5 with "ab" and cursor 1 gives the composing range 5..7 and
      // the caret at 6.
      v.selection = TextSelection::collapsed(range.start + utf8Boundary(text, event.cursor));
      userEdit(v);
      return;
    }
    case engine::TextInputKind::preeditEnd: {
      // An end without a composing range is ignored.
      if (!v.composing) return;
      const TextRange range = *v.composing;
      // Ending removes the composed text and leaves the caret where it began; only a commit event
      // inserts text.
      v.text = v.text.substr(0, range.start) + v.text.substr(range.end);
      v.composing.reset();
      v.selection = TextSelection::collapsed(range.start);
      userEdit(v);
      return;
    }
    case engine::TextInputKind::commit:
      insertText(event.text);
      return;
  }
}

// --- pointers -----------------------------------------------------------------

std::optional<std::size_t> TextFieldState::offsetAt(Offset global) const {
  RenderEditable* box = editable();
  if (!box || !box->hasSize()) return std::nullopt;
  // Converts to the editable's local coordinates, and RenderEditable then adds its scroll.
  return box->offsetAt(box->globalToLocal(global));
}

void TextFieldState::pointerDown(const PointerEvent& e) {
  // Only presses of the primary button do anything.
  if (!view().enabled || !(e.buttons & kPrimaryButton)) return;
  // A touch only records where it went down; whether it is a tap is decided at pointer up.
  if (!e.isMouse()) {
    touchPointer_ = e.pointer;
    touchDown_ = e.position;
    return;
  }
  // Focus is requested before the offset lookup, so a press focuses the field even when the box
  // has no size.
  focusNode().requestFocus();
  const std::optional<std::size_t> at = offsetAt(e.position);
  if (!at) return;
  lastActivity_ = e.timeStamp;
  // For example, two presses 300 ms and 3 pixels apart make a double click; 600 ms or 5 pixels
  // apart do not.
  const bool doubleClick =
      e.timeStamp - lastClick_ <= kDoubleClickTime &&
      std::hypot(e.position.x - lastClickAt_.x, e.position.y - lastClickAt_.y) <= kDoubleClickDistance;
  // These are recorded on every mouse press, so a third quick press counts as another double
  // click.
  lastClick_ = e.timeStamp;
  lastClickAt_ = e.position;
  if (doubleClick) {
    // A double click selects a word and starts no drag.
    userEdit(editing::selectWord(controller().value(), editingParagraph(), *at));
    return;
  }
  TextEditingValue v = controller().value();
  v.composing.reset();
  v.selection = TextSelection::collapsed(*at);
  userEdit(v);
  // Moves of this pointer extend a selection from here until the pointer goes up.
  dragPointer_ = e.pointer;
  dragBase_ = *at;
}

void TextFieldState::pointerMove(const PointerEvent& e) {
  if (dragPointer_ != e.pointer) return;
  const std::optional<std::size_t> at = offsetAt(e.position);
  if (!at) return;
  TextEditingValue v = controller().value();
  // The base stays at the press, so dragging either way selects from there.
  v.selection = {dragBase_, *at};
  userEdit(v);
}

void TextFieldState::pointerUp(const PointerEvent& e) {
  // Cancel is also routed here, so it ends a drag too.
  if (dragPointer_ == e.pointer) dragPointer_.reset();
  if (touchPointer_ != e.pointer) return;
  touchPointer_.reset();
  // A touch that moved is a scroll, not a tap.
  if (e.phase != PointerPhase::up || std::hypot(e.position.x - touchDown_.x, e.position.y - touchDown_.y) > kTapSlop) {
    return;
  }
  // A cancelled touch arrives with another phase and never gets here; only an up within 18 pixels
  // does.
  focusNode().requestFocus();
  const std::optional<std::size_t> at = offsetAt(e.position);
  if (!at) return;
  TextEditingValue v = controller().value();
  v.composing.reset();
  v.selection = TextSelection::collapsed(*at);
  userEdit(v);
}

void TextFieldState::pressedOutside(const PointerEvent& e) {
  // Only presses, and only while the field has focus, can unfocus it.
  if (e.phase != PointerPhase::down || !mounted() || !focusNode().hasFocus()) return;
  RenderBox* field = context().findRenderBox();
  if (!field || !field->hasSize()) return;
  // These are the field's bounds in root coordinates. A press anywhere inside them, including on
  // the padding or affixes, keeps the focus.
  const Rect bounds = field->transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, field->size()));
  if (bounds.contains(e.position)) return;
  focusNode().unfocus();
}

// --- caret ----------------------------------------------------------------------

void TextFieldState::setCaretOn(bool on) {
  caretOn_ = on;
  // The box shows the caret only while the field has focus, whatever the blink phase.
  if (RenderEditable* box = editable()) box->setShowCaret(on && hadFocus_);
}

void TextFieldState::restartBlink() {
  // The old timer is cancelled first, so two timers never toggle the same caret.
  blink_.cancel();
  lastActivity_ = engine::EventLoop::current().now();
  setCaretOn(true);
  std::weak_ptr<ViewStateBase> weak = weak_from_this();
  // The timer holds only a weak reference and cancels itself once the state is gone or unmounted.
  blink_ = engine::Timer::periodic(kBlinkPeriod, [weak](engine::Timer& timer) {
    auto self = std::static_pointer_cast<TextFieldState>(weak.lock());
    if (!self || !self->mounted()) {
      timer.cancel();
      return;
    }
    // After 10 s without activity the caret stays on, and blinking resumes only at the next
    // restart.
    if (engine::EventLoop::current().now() - self->lastActivity_ >= kBlinkTimeout) {
      self->setCaretOn(true);
      timer.cancel();
      return;
    }
    self->setCaretOn(!self->caretOn_);
  });
}

void TextFieldState::stopBlink() {
  blink_.cancel();
  // Stopping both cancels the timer and hides the caret.
  setCaretOn(false);
}

Rect TextFieldState::caretInWindow() const {
  RenderEditable* box = editable();
  if (!box || !box->hasSize()) return {};
  // caretRect has already removed the scroll; this maps the rect from box to root coordinates.
  return box->transformTo(nullptr).mapRect(box->caretRect(controller().selection().extent));
}

void TextFieldState::updateInputCaret() {
  // Only a focused field, which is attached, tells the input method where its caret is.
  if (hadFocus_) TextInput::instance().setCaretRect(*this, caretInWindow());
}

// --- build ----------------------------------------------------------------------

ViewRef TextFieldState::build(BuildContext& context) {
  const TextField& v = view();
  const ThemeData& theme = Theme::of(context);
  const InputDecorationThemeData& themed = theme.inputDecoration;
  const InputDecoration& d = v.decoration;
  const double textScale = MediaQuery::textScaleFactorOf(context);
  // The field's own style is merged over the inherited default text style.
  const TextStyle merged = DefaultTextStyle::of(context).style.merge(v.style);
  const TextEditingValue& value = controller().value();
  const TextDirection direction = Directionality::of(context);

  EditableLook look;
  // resolve is given the window's text scale factor.
  look.style = merged.resolve(textScale);
  // Disabled text keeps its color with the alpha scaled to 38/100.
  if (!v.enabled) look.style.color = look.style.color.withAlpha(look.style.color.alpha() * 38 / 100);
  look.textAlign = v.textAlign;
  look.textDirection = direction;
  look.directionFromContent = v.directionFromContent;
  look.maxLines = v.maxLines;
  // A minLines below 1 counts as 1, so the field is at least one line high.
  look.minLines = std::max<std::size_t>(1, v.minLines);
  // The theme's selection colors are used when set; otherwise primary, with the selection at alpha
  // 0x66.
  look.caretColor = theme.textSelection.cursorColor.value_or(theme.colorScheme.primary);
  look.selectionColor = theme.textSelection.selectionColor.value_or(theme.colorScheme.primary.withAlpha(0x66));
  // Kept for editingParagraph, which must lay the text out as the box does.
  look_ = look;

  // The key makes the editable's render box reachable for offsets, the caret and its size.
  ViewRef text = EditableTextView{.value = value,
                                  .look = look,
                                  .showCaret = hadFocus_ && caretOn_,
                                  .showSelection = hadFocus_,
                                  .key = editableKey_};
  const Color hintColor = themed.hintColor.value_or(theme.hintColor);
  const Color labelColor = themed.labelColor.value_or(hintColor);
  const bool hasLabel = !d.label.empty();
  // A label floats above the text while the field has focus or has text.
  const bool floating = hasLabel && (hadFocus_ || !value.text.empty());
  // What shows in the text's place while there is no text: the resting
  // label, or else the hint.
  std::string placeholder;
  TextStyle placeholderStyle;
  // An empty, unfocused field with a label shows that label resting in the text's place. Otherwise
  // an empty field shows its hint, if it has one.
  if (value.text.empty() && hasLabel && !floating) {
    placeholder = d.label;
    placeholderStyle = merged.merge(TextStyle{.color = labelColor});
  } else if (value.text.empty() && !d.hint.empty()) {
    placeholder = d.hint;
    placeholderStyle = merged.merge(TextStyle{.color = hintColor}).merge(d.hintStyle.value_or(TextStyle{}));
  }
  if (!placeholder.empty()) {
    // The placeholder fills the stack behind the editable, which stays on top and keeps its own
    // size.
    text = Stack{.children = {Positioned::fill(Text{.text = placeholder,
                                                    .style = placeholderStyle,
                                                    .textAlign = v.textAlign,
                                                    .maxLines = v.maxLines.value_or(0),
                                                    .overflow = engine::TextOverflow::ellipsis}),
                              text}};
  }
  if (hasLabel) {
    // The floating label's line is always there (a blank line of its size
    // while the label rests), so the field keeps its height when it moves.
    const double labelSize = merged.fontSize.value_or(14) * 0.75;
    const Color floatingColor = themed.floatingLabelColor.value_or(labelColor);
    text = Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = {Text{.text = floating ? d.label : " ",
                                    .style = merged.merge(TextStyle{.color = floatingColor, .fontSize = labelSize}),
                                    .maxLines = 1,
                                    .overflow = engine::TextOverflow::ellipsis},
                               text}};
  }
  ViewRef affixes = Row{.children = {d.prefix, Expanded{.child = text}, d.suffix}};
  // Affix icons take the theme's icon color only when one is set and at least one affix exists.
  if (themed.iconColor && (d.prefix || d.suffix)) {
    affixes = IconTheme{.data = IconTheme::of(context).merge({.color = *themed.iconColor}), .child = affixes};
  }
  ViewRef field =
      Padding{.padding = d.contentPadding.value_or(themed.contentPadding.value_or(EdgeInsets::symmetric(12, 12))),
              .child = affixes};
  const std::optional<Color> fill = d.fillColor ? d.fillColor : themed.fillColor;
  const BorderRadius radius = d.borderRadius.value_or(themed.borderRadius.value_or(BorderRadius{}));
  const std::optional<BorderSide> enabledBorder = d.enabledBorder ? d.enabledBorder : themed.enabledBorder;
  // Unfocused, the outline is the decoration's enabled border, or else the theme's.
  std::optional<BorderSide> outline = enabledBorder;
  if (hadFocus_) {
    if (d.focusedBorder) {
      outline = d.focusedBorder;
    } else if (themed.focusedBorder && !d.enabledBorder) {
      // A field that sets its own outline keeps it when focused unless it
      // also says how it looks focused.
      outline = themed.focusedBorder;
    }
  }
  std::optional<Border> border;
  // A side marked as none draws no border.
  if (outline && !outline->isNone()) border = Border::all(outline->color, outline->width);
  // Always decorated, so the field's subtree keeps its shape (and the
  // editable its state) when the focus changes the outline.
  field = DecoratedBox{.decoration = BoxDecoration{.color = fill && fill->alpha() > 0 ? fill : std::nullopt,
                                                   .border = border,
                                                   .borderRadius = radius},
                       .child = field};
  // Opaque, so presses on the padding and decoration reach these handlers too. Cancel shares the
  // up handler.
  field = Listener{.onPointerDown = [this](const PointerEvent& e) { pointerDown(e); },
                   .onPointerMove = [this](const PointerEvent& e) { pointerMove(e); },
                   .onPointerUp = [this](const PointerEvent& e) { pointerUp(e); },
                   .onPointerCancel = [this](const PointerEvent& e) { pointerUp(e); },
                   .behavior = HitTestBehavior::opaque,
                   .child = field};
  // The counter shows only with a maxLength and a shown counter, and counts characters rather than
  // bytes, e.g. "3/10".
  if (v.maxLength && d.counter == CounterVisibility::shown) {
    const std::string counter = std::to_string(characterCount(value.text)) + "/" + std::to_string(*v.maxLength);
    field = Column{
        .mainAxisSize = MainAxisSize::min,
        .crossAxisAlignment = CrossAxisAlignment::stretch,
        .children = {field, Align{.alignment = AlignmentDirectional::centerEnd(),
                                  .child = Padding{
                                      .padding = EdgeInsetsDirectional{.top = 4, .end = 12},
                                      .child = Text{.text = counter,
                                                    .style = theme.textTheme.bodySmall.merge({.color = hintColor})}}}}};
  }
  // Descendants merge into this one semantics node. canRequestFocus follows enabled, so a disabled
  // field cannot take focus.
  return Semantics{.properties = semantics(),
                   .mergeDescendants = true,
                   .child = Focus{.focusNode = &focusNode(),
                                  .autofocus = v.autofocus,
                                  .onKeyEvent = [this](FocusNode&, const KeyEvent& e) { return handleKey(e); },
                                  .canRequestFocus = v.enabled,
                                  .child = field}};
}

SemanticsProperties TextFieldState::semantics() {
  const TextField& v = view();
  const TextEditingValue& value = controller().value();
  // focused is left unset for a disabled field, and the selection's base and extent are passed as
  // ints.
  SemanticsProperties p{.role = SemanticsRole::textField,
                        .label = v.decoration.label.empty() ? v.decoration.hint : v.decoration.label,
                        .value = value.text,
                        .enabled = v.enabled,
                        .focused = v.enabled ? std::optional(hadFocus_) : std::nullopt,
                        .multiline = multiline(),
                        .selection = std::pair(int(value.selection.base), int(value.selection.extent))};
  // A disabled field offers no actions.
  if (!v.enabled) return p;
  p.actions.onFocus = [this] { focusNode().requestFocus(); };
  // As if the user replaced the whole text: line breaks of a one-line
  // field dropped, cut to maxLength, onChanged told.
  p.actions.onSetText = [this](std::string_view text) {
    if (!mounted()) return;
    TextEditingValue all = controller().value();
    // Selecting all makes insertText replace the whole text. That selection changes no text, so
    // userEdit still compares against the old text.
    all.selection = {0, all.text.size()};
    all.composing.reset();
    controller().setValue(std::move(all));
    insertText(std::string(text));
  };
  return p;
}

}  // namespace

// Each TextField gets a fresh state. Shared ownership lets timers and callbacks hold weak
// references to it.
std::shared_ptr<ViewStateBase> TextField::createState() const { return std::make_shared<TextFieldState>(); }

}  // namespace toolkit
