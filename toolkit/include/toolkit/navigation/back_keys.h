// toolkit::BackKeys: the keys a desktop user presses to go back, for the
// page that holds it: Alt+Left, the Back key (a mouse's back button comes as
// that key) and Escape. They reach `onBack` only when nothing else used them
// (a focused field, a sheet's Escape) and only while the page is on top (no
// dialog or sheet over it). `onBack` says whether it went back; when it did
// not, the key goes on to the next holder, in the order they were shown (a
// shell's before the page inside it).
//
//   BackKeys{.onBack = [&context] { return goBackIfYouCan(context); }, .child = page}
#pragma once

#include <functional>
#include <memory>

#include "toolkit/core/view.h"
#include "toolkit/focus/keys.h"

namespace toolkit {

struct BackKeys : StatefulView {
  std::function<bool()> onBack;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;

  // Whether `event` asks to go back: the press (not a repeat) of Escape
  // alone, of Left with Alt alone, or of the Back key.
  static bool asksToGoBack(const KeyEvent& event);
};

}  // namespace toolkit
