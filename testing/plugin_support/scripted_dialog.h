// A system dialog played by the test, in place of a dialog plug-in's backend
// (any class with `Request` and `Outcome` types and a virtual
// `show(const Request&, std::function<void(Outcome)> done)`).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace plugin_testing {

// What the scripted dialogs were shown and did; outlives the plug-in.
template <class Backend>
struct DialogLog {
  using Request = typename Backend::Request;
  using Outcome = typename Backend::Outcome;

  std::vector<Request> shown;
  std::function<void(Outcome)> open;  // the dialog still up
  // Set: every dialog answers this at once, from within show().
  std::optional<Outcome> answerAtOnce;
  bool backendGone = false;

  // The user closes the dialog that is up with `outcome`.
  void respond(Outcome outcome) {
    ASSERT_TRUE(open) << "no dialog is up";
    auto done = std::move(open);
    open = nullptr;
    done(std::move(outcome));
  }
};

template <class Backend>
class ScriptedDialog final : public Backend {
 public:
  explicit ScriptedDialog(DialogLog<Backend>& log) : log_(log) {}
  ~ScriptedDialog() override {
    log_.backendGone = true;
    log_.open = nullptr;  // taken down unanswered
  }

  void show(const typename Backend::Request& request, std::function<void(typename Backend::Outcome)> done) override {
    log_.shown.push_back(request);
    if (log_.answerAtOnce) {
      done(*log_.answerAtOnce);
      return;
    }
    log_.open = std::move(done);
  }

 private:
  DialogLog<Backend>& log_;
};

}  // namespace plugin_testing
