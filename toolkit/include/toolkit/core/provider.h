// toolkit::Provider<T> and toolkit::ChangeNotifierProvider<T>: an object
// shared with the subtree, looked up by type.
//
//   Provider<ApiHandler>{.create = [](BuildContext&) { return std::make_shared<ApiHandler>(base); },
//                        .child = ...}
//   ChangeNotifierProvider<AuthState>{.value = AuthState::instance, .child = ...}
//
//   ApiHandler& api = read<ApiHandler>(context);   // no dependency (handlers)
//   AuthState& auth = watch<AuthState>(context);   // rebuilt when it notifies
//
// `create` runs on the first lookup; alternatively `value` hands over an
// existing object. A ChangeNotifierProvider rebuilds the views that watch
// it whenever the object notifies. Looking up a type nobody provides is a
// programmer error (asserts); maybeRead returns null instead.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/change_notifier.h"
#include "toolkit/core/view_state.h"

namespace toolkit {

namespace detail {

// The provided object, made on first use.
template <class T>
struct ProviderHolder {
  std::shared_ptr<T> value;
  std::function<std::shared_ptr<T>(BuildContext&)> create;
  BuildContext* context = nullptr;
  std::function<void(T&)> onCreated;

  T& get() {
    if (!value) {
      assert(create && "a provider needs `create` or `value`");
      value = create(*context);
      assert(value && "a provider's create returned nothing");
      if (onCreated) onCreated(*value);
    }
    return *value;
  }
};

template <class T>
struct ProviderScope : InheritedView {
  std::shared_ptr<ProviderHolder<T>> holder;
  std::uint64_t version = 0;
  ViewRef child;

  bool updateShouldNotify(const ProviderScope& old) const { return holder != old.holder || version != old.version; }
};

template <class V, class T, bool Notifies>
class ProviderState final : public ViewState<V> {
 public:
  void initState() override { makeHolder(); }
  ViewRef build(BuildContext&) override {
    return ProviderScope<T>{.holder = holder_, .version = version_, .child = this->view().child};
  }
  void didUpdateView(const V&) override {
    // A different given object replaces the old one.
    const auto& given = this->view().value;
    if (!given || given == holder_->value) return;
    unlisten();
    makeHolder();
  }
  void dispose() override { unlisten(); }

 private:
  void makeHolder() {
    holder_ = std::make_shared<ProviderHolder<T>>();
    holder_->value = this->view().value;
    holder_->create = this->view().create;
    holder_->context = &this->context();
    if constexpr (Notifies) {
      holder_->onCreated = [this](T& object) { listen(object); };
      if (holder_->value) listen(*holder_->value);
    }
  }
  void listen(engine::ChangeNotifier& object) {
    listener_ = object.addListener([this] {
      if (this->mounted()) this->setState([this] { ++version_; });
    });
  }
  void unlisten() { listener_.reset(); }

  std::shared_ptr<ProviderHolder<T>> holder_;
  std::uint64_t version_ = 0;
  engine::ListenerHandle listener_;
};

}  // namespace detail

template <class T>
struct Provider : StatefulView {
  std::function<std::shared_ptr<T>(BuildContext&)> create;
  std::shared_ptr<T> value;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const {
    return std::make_shared<detail::ProviderState<Provider<T>, T, false>>();
  }
};

template <class T>
struct ChangeNotifierProvider : StatefulView {
  static_assert(std::is_base_of_v<engine::ChangeNotifier, T>, "ChangeNotifierProvider needs a ChangeNotifier");
  std::function<std::shared_ptr<T>(BuildContext&)> create;
  std::shared_ptr<T> value;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const {
    return std::make_shared<detail::ProviderState<ChangeNotifierProvider<T>, T, true>>();
  }
};

// The provided T, rebuilding the caller when it notifies.
template <class T>
T& watch(BuildContext& context) {
  const auto* scope = context.dependOn<detail::ProviderScope<T>>();
  assert(scope && "watch<T>(): no provider of this type above");
  return scope->holder->get();
}

// The provided T, without a dependency (event handlers, initState).
template <class T>
T& read(const BuildContext& context) {
  const auto* scope = context.find<detail::ProviderScope<T>>();
  assert(scope && "read<T>(): no provider of this type above");
  return scope->holder->get();
}

template <class T>
T* maybeRead(const BuildContext& context) {
  const auto* scope = context.find<detail::ProviderScope<T>>();
  return scope ? &scope->holder->get() : nullptr;
}

}  // namespace toolkit
