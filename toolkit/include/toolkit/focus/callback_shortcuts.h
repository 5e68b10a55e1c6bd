// toolkit::CallbackShortcuts: key combinations that run callbacks while the
// focus is inside the child. Each SingleActivator names a key and the exact
// modifiers held; it fires on the key going down, and also on the key's
// repeats while held when `repeats` says so.
//
//   CallbackShortcuts{.bindings = {
//       {SingleActivator{.key = Keys::space}, [this] { togglePlay(); }},
//       {SingleActivator{.key = Keys::arrowRight, .repeats = KeyRepeats::fire}, [this] { seekBy(5); }},
//       {SingleActivator{.key = Keys::letter('f'), .modifiers = Modifiers::control}, [this] { search(); }}},
//     .child = page}
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/focus/keys.h"

namespace toolkit {

enum class KeyRepeats { ignore, fire };

struct SingleActivator {
  std::uint32_t key = 0;
  // Exactly these modifiers must be held (Modifiers::control | …).
  int modifiers = Modifiers::none;
  KeyRepeats repeats = KeyRepeats::ignore;

  bool accepts(const KeyEvent& event) const;
};

struct CallbackShortcuts : StatelessView {
  std::vector<std::pair<SingleActivator, std::function<void()>>> bindings;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
