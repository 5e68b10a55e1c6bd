/*
 * Loads localized resources for a locale from a list of delegates and provides them to descendants
 * through a LocalizationsScope, wrapped in a Directionality. LocalizationsState starts a load on
 * init, and again whenever the locale changes or a delegate asks for a reload. Loads whose futures
 * are already complete are applied at once; others are awaited in a coroutine. A generation
 * counter, bumped by each load and by dispose, lets a late coroutine see that its results are
 * stale and drop them. Until the first successful load, the view builds an empty Container.
 */
#include "toolkit/l10n/localizations.h"

#include "engine/async/event_loop.h"
#include "engine/debug.h"
#include "engine/error.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/paint/container.h"

namespace toolkit {

namespace {

using Resources = std::map<std::type_index, std::shared_ptr<const void>>;

// Failures go to the current event loop's uncaught-error handler when there is one; outside a loop
// they are only printed.
void reportLoadFailure(std::exception_ptr error) {
  if (auto* loop = engine::EventLoop::currentOrNull()) {
    loop->reportUncaught(error);
    return;
  }
  engine::debugPrint("localizations: " + engine::describeException(error));
}

class LocalizationsState final : public ViewState<Localizations> {
 public:
  void initState() override { load(); }

  void didUpdateView(const Localizations& old) override {
    // An unchanged locale with delegates that don't ask for a reload keeps the resources already
    // loaded.
    if (!(old.locale == view().locale) || delegatesWantReload(old)) load();
  }

  ViewRef build(BuildContext&) override {
    // Nothing is shown before the first load succeeds; a later failed load leaves the previous
    // resources and locale in place.
    if (!resources_) return Container{};
    return detail::LocalizationsScope{
        .locale = *loadedLocale_,
        .resources = resources_,
        .child = Directionality{.textDirection = view().textDirection.value_or(loadedLocale_->textDirection()),
                                .child = view().child}};
  }

  void dispose() override { ++generation_; }

 private:
  // Delegates are compared by position. The same pointer needs no check; a different delegate
  // forces a reload when its type differs or when shouldReloadAny says so. A changed count always
  // reloads.
  bool delegatesWantReload(const Localizations& old) const {
    const auto& now = view().delegates;
    if (now.size() != old.delegates.size()) return true;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == old.delegates[i]) continue;
      if (now[i]->type() != old.delegates[i]->type() || now[i]->shouldReloadAny(*old.delegates[i])) return true;
    }
    return false;
  }

  void load() {
    const Locale locale = view().locale;
    // Each load takes a new generation, so an earlier load still in flight is ignored when it
    // finishes.
    const auto generation = ++generation_;
    std::vector<std::pair<std::type_index, engine::Future<std::shared_ptr<const void>>>> pending;
    for (const auto& delegate : view().delegates) {
      // Null delegates and delegates that don't support the locale are skipped, so a locale no
      // delegate supports yields an empty resource map.
      if (!delegate || !delegate->isSupported(locale)) continue;
      pending.emplace_back(delegate->type(), delegate->loadAny(locale));
    }
    const bool allDone =
        std::all_of(pending.begin(), pending.end(), [](const auto& p) { return p.second.isCompleted(); });
    // When every future is already complete, the results are applied here without a coroutine or
    // setState.
    if (allDone) {
      apply(locale, pending);
      return;
    }
    engine::unawaited(gather(locale, std::move(pending), generation));
  }

  // Takes the loaded resources; false when one failed (reported).
  bool apply(const Locale& locale,
             const std::vector<std::pair<std::type_index, engine::Future<std::shared_ptr<const void>>>>& done) {
    auto next = std::make_shared<Resources>();
    for (const auto& [type, future] : done) {
      // The first failed future is reported and stops the apply, so resources_ and loadedLocale_
      // keep their old values.
      if (auto error = future.error()) {
        reportLoadFailure(error);
        return false;
      }
      (*next)[type] = future.value();
    }
    resources_ = std::move(next);
    loadedLocale_ = locale;
    return true;
  }

  engine::Future<void> gather(
      Locale locale, std::vector<std::pair<std::type_index, engine::Future<std::shared_ptr<const void>>>> pending,
      std::uint64_t generation) {
    // Holds a strong reference so the state object outlives the awaits below.
    auto self = shared_from_this();
    for (auto& entry : pending) {
      try {
        (void)co_await entry.second;
      } catch (...) {
        // Observed here; apply() reports it.
      }
    }
    // Results are discarded when the state is unmounted or a newer load or dispose has changed the
    // generation.
    if (!mounted() || generation != generation_) co_return;
    setState([&] { apply(locale, pending); });
  }

  std::shared_ptr<const Resources> resources_;
  std::optional<Locale> loadedLocale_;
  std::uint64_t generation_ = 0;
};

}  // namespace

std::shared_ptr<ViewStateBase> Localizations::createState() const { return std::make_shared<LocalizationsState>(); }

// Looks up the nearest LocalizationsScope through dependOn; returns nullopt when there is none
// above context.
std::optional<Locale> Localizations::localeOf(BuildContext& context) {
  const auto* scope = context.dependOn<detail::LocalizationsScope>();
  if (!scope) return std::nullopt;
  return scope->locale;
}

}  // namespace toolkit
