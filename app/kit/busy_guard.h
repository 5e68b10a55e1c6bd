// BusyGuard: keeps an action from running twice at once, so two quick taps
// send one request. An action holds its key (the record's id, or the empty
// key for the screen's one action) while its request is out; a second start
// under a held key gets nothing and does nothing.
//
//   engine::Future<void> unblock(std::string id) {
//     auto hold = busy_.tryHold(id);
//     if (!hold) co_return;             // the first tap's request is still out
//     setState();                        // the button shows busy (disabled)
//     const auto reply = co_await whileMounted(api_().block(id));
//     setState([&] { ... });
//   }                                    // the hold ends with the coroutine
//
// Take the hold before the first co_await (coroutines start eagerly, so it
// is taken during the tap itself). A hold ends when it is destroyed: when the
// coroutine that keeps it returns, fails, or is dropped because its view
// went. Holds share the guard's keys, so one may outlive the guard (the
// view's state) safely. Not thread-safe; the UI thread's.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace quibs {

class BusyGuard {
 public:
  // One running action's claim on its key; move-only.
  class Hold {
   public:
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

   private:
    friend class BusyGuard;
    Hold(std::shared_ptr<std::set<std::string>> keys, std::string key);
    void release();
    std::shared_ptr<std::set<std::string>> keys_;
    std::string key_;
  };

  // The hold on `key`; none when an action holds it already.
  [[nodiscard]] std::optional<Hold> tryHold(std::string key = {});
  // Whether an action holds `key`: its button shows busy or disabled.
  [[nodiscard]] bool isBusy(const std::string& key = {}) const;

 private:
  std::shared_ptr<std::set<std::string>> keys_ = std::make_shared<std::set<std::string>>();
};

}  // namespace quibs
