// engine::UiaSemantics: the Win32 view's semantics as UI Automation sees
// them. The view's window answers WM_GETOBJECT (UiaRootObjectId) with the
// provider of the view, a fragment root whose fragments are the nodes of the
// SemanticsTree kept from the toolkit's updates; the system's requests to act
// go to the delegate; what an update changed is raised as UIA events.
//
// Nothing is built until a client asks: the first WM_GETOBJECT for UI
// Automation enables semantics (onSemanticsEnabledChanged(true)) and they
// stay enabled for the window's life.
//
// Threads: the tree lives on the window's thread. UI Automation may call a
// provider on any thread (its own, or the client's when it is in this
// process); a call from another thread is sent to the window
// (SendMessageTimeout) and runs there, between the thread's other messages.
// Actions reach the delegate as tasks of the UI thread's loop, never inside
// the provider's call.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "audio/windows/com_ptr.h"
#include "embedder/windows/uia_api.h"
#include "engine/embedder/platform_view.h"
#include "engine/embedder/semantics_tree.h"

namespace engine {

class UiaSemantics;

// What the providers of one view hold: the window and, while the view lives,
// its semantics. Shared by the view and its providers; a provider that
// outlives the view answers UIA_E_ELEMENTNOTAVAILABLE.
class UiaHost {
 public:
  UiaHost(HWND window, UiaSemantics* semantics);

  // Runs `work` on the window's thread with the view's semantics; from
  // another thread, it is sent to the window. UIA_E_ELEMENTNOTAVAILABLE once
  // the view is gone.
  HRESULT call(const std::function<HRESULT(UiaSemantics&)>& work);
  // The view is going (window's thread).
  void detach() { semantics_ = nullptr; }
  UiaSemantics* semantics() const { return semantics_; }
  HWND window() const { return window_; }

  // The message that carries a call to the window, and its handling there.
  static UINT callMessage();
  LRESULT runSentCall(LPARAM lparam);

 private:
  HWND window_;
  DWORD thread_;
  UiaSemantics* semantics_;
};

class UiaSemantics {
 public:
  // `delegate` gives the view's delegate of the moment (null when none).
  UiaSemantics(HWND window, std::function<PlatformViewDelegate*()> delegate);
  // Providers still held answer uia::kElementNotAvailable from now on; UI
  // Automation is told to let go of them. Call while the window exists.
  ~UiaSemantics();
  UiaSemantics(const UiaSemantics&) = delete;
  UiaSemantics& operator=(const UiaSemantics&) = delete;

  // WM_GETOBJECT and calls sent from other threads; nullopt for the rest.
  std::optional<LRESULT> handleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  bool enabled() const { return enabled_; }
  // Takes the toolkit's update in and raises what it changed.
  void update(const SemanticsUpdate& update);

  // For the providers, on the window's thread:
  const SemanticsTree& tree() const { return tree_; }
  // The provider of node `id` (the view's own for the root), borrowed: the
  // same object while the node lives.
  IRawElementProviderSimple* provider(std::int32_t id);
  // A rectangle of the window (logical pixels) on the screen (device pixels).
  UiaRect screenRect(const Rect& rect) const;
  // The whole view on the screen.
  UiaRect screenBounds() const;
  // The node under a point of the screen.
  std::optional<std::int32_t> hitTest(double screenX, double screenY) const;
  // Asks the delegate, in a task of the loop, for `action` on node `id`.
  void act(std::int32_t id, SemanticsAction action, std::string argument = {});
  HWND window() const { return window_; }

 private:
  void enable();
  void raiseEvents(const SemanticsTree::Changes& changes, const SemanticsUpdate& update);
  void raiseNodeEvents(const SemanticsTree::NodeChange& change);
  void raiseProperty(IRawElementProviderSimple* provider, PROPERTYID property, VARIANT value);
  double pixelRatio() const;

  HWND window_;
  std::function<PlatformViewDelegate*()> delegate_;
  std::shared_ptr<UiaHost> host_;
  bool enabled_ = false;
  SemanticsTree tree_;
  std::unordered_map<std::int32_t, windows::ComPtr<IRawElementProviderSimple>> providers_;
};

}  // namespace engine
