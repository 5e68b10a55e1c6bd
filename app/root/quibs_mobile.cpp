/*
 * Root state of the app. On mount it takes the run's controllers from the scope, starts them,
 * registers for lifecycle changes and listens for sound-output failures from the shared player.
 * Lifecycle changes start and stop the notification badge and shake reporting, and each resume
 * triggers an update check. build nests two ObservableBuilders, theme mode outside and language
 * inside, so a change to either rebuilds a ThemedApp over the same router. The supported locales
 * are also what shownLanguage resolves against.
 */
#include "root/quibs_mobile.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/stream.h"
#include "kit/alert.h"
#include "kit/navigation.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/dark.h"
#include "kit/theme/light.h"
#include "notifications/notification_badge.h"
#include "root/router.h"
#include "services/audio/audio_service.h"
#include "services/l10n/app_localization_delegate.h"
#include "services/l10n/s.h"
#include "services/settings/language_controller.h"
#include "services/settings/theme_controller.h"
#include "settings/shake_report_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/app_lifecycle.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/themed_app.h"
#include "update/update_controller.h"

namespace quibs {
namespace {

using namespace toolkit;

// Maps the app's theme setting onto the toolkit's. The system setting falls out of the switch to
// the system mode.
toolkit::ThemeMode toolkitModeOf(quibs::ThemeMode mode) {
  switch (mode) {
    case quibs::ThemeMode::light:
      return toolkit::ThemeMode::light;
    case quibs::ThemeMode::dark:
      return toolkit::ThemeMode::dark;
    case quibs::ThemeMode::system:
      break;
  }
  return toolkit::ThemeMode::system;
}

// AppLocalizationDelegate's, in their order; made once.
const std::vector<Locale>& supportedLocales() {
  static const std::vector<Locale> locales = [] {
    std::vector<Locale> all;
    for (const intl::Locale& locale : AppLocalizationDelegate::supportedLocales()) {
      // Only the language code is taken from each intl locale.
      all.push_back(Locale{.languageCode = locale.languageCode()});
    }
    return all;
  }();
  return locales;
}

class QuibsMobileState final : public ViewState<QuibsMobile>, public AppLifecycleObserver {
 public:
  void initState() override {
    theme_ = &read<ThemeController>(context());
    language_ = &read<LanguageController>(context());
    badge_ = &read<NotificationBadge>(context());
    updates_ = &read<UpdateController>(context());
    shakeReports_ = &read<ShakeReportController>(context());
    lifecycle_.emplace(*this);
    // Not awaited: the first build uses whatever language the controller holds. When init later
    // changes the observable, the inner builder rebuilds with it.
    engine::unawaited(language_->init());
    badge_->init();
    shakeReports_->start();
    updates_->init();
    // The listener holds only a weak pointer to the state. An event arriving after the state is
    // gone, or one reporting no failure, does nothing.
    soundOutput_ =
        read<AudioService>(context()).player().outputFailedStream().listen([weak = weak_from_this()](bool failed) {
          auto self = std::static_pointer_cast<QuibsMobileState>(weak.lock());
          if (failed && self && self->mounted()) self->sayNoSound();
        });
  }

  void didChangeAppLifecycleState(AppLifecycleState state) override {
    // Resumed starts the badge and marks shake reporting active, and fires an update check without
    // awaiting it. Paused stops the first two. The other states change nothing, so inactive or
    // hidden leave the badge running.
    switch (state) {
      case AppLifecycleState::resumed:
        badge_->start();
        shakeReports_->appActive();
        engine::unawaited(updates_->check());
        break;
      case AppLifecycleState::paused:
        badge_->stop();
        shakeReports_->appInactive();
        break;
      case AppLifecycleState::inactive:
      case AppLifecycleState::hidden:
      case AppLifecycleState::detached:
        break;
    }
  }

  ViewRef build(BuildContext&) override {
    // Held by the builders below; the providers above keep the controllers.
    engine::Observable<std::string>* language = &language_->language;
    // A router passed to the view wins. Otherwise the app's own is made once and reused, so a
    // rebuild on a theme or language change keeps the same Router object.
    std::shared_ptr<Router> routes = view().router ? view().router : appRouter();
    return ObservableBuilder<quibs::ThemeMode>{
        .observable = &theme_->mode,
        .builder = [language, routes](BuildContext&, const quibs::ThemeMode& mode, const ViewRef&) -> ViewRef {
          // The inner builder captures the mode and routes by value, so each language change
          // rebuilds with the mode current at the outer build.
          return ObservableBuilder<std::string>{
              .observable = language,
              .builder = [mode, routes](BuildContext&, const std::string& code, const ViewRef&) -> ViewRef {
                return routedApp(mode, code, routes);
              }};
        }};
  }

 private:
  static ViewRef routedApp(quibs::ThemeMode mode, const std::string& languageCode, std::shared_ptr<Router> routes) {
    // One delegate for the run: the localization scope reloads the messages
    // only when the locale changes.
    static const auto delegate = std::make_shared<const AppLocalizationDelegate>();
    return ThemedApp{.title = QuibsMobile::kTitle,
                     .onGenerateTitle = [](BuildContext& context) { return S::of(context).seo_title(); },
                     .theme = lightTheme(),
                     .darkTheme = darkTheme(),
                     .themeMode = toolkitModeOf(mode),
                     .themeAnimationDuration = std::chrono::milliseconds(QuibsMobile::kThemeAnimationMilliseconds),
                     .themeAnimationCurve = Curves::linear,
                     .locale = Locale{.languageCode = languageCode},
                     .supportedLocales = supportedLocales(),
                     .localizationsDelegates = {delegate},
                     .router = std::move(routes)};
  }

  // The app's routes, made on first use and kept for the run.
  const std::shared_ptr<Router>& appRouter() {
    if (!appRouter_) appRouter_ = makeAppRouter();
    return appRouter_;
  }

  // Without a sound device nothing can be heard, and every quib would fail
  // alike: said once for the run, above whatever is on screen.
  void sayNoSound() {
    // The flag is set only once a navigator and messages exist. A failure reported before the app
    // is built is dropped without spending the single alert.
    if (toldNoSound_) return;
    NavigatorState* navigator = rootNavigatorKey().currentState();
    const std::optional<S>& s = S::current();
    if (!navigator || !s) return;
    toldNoSound_ = true;
    engine::unawaited(showAlert(navigator->overlay(), AppIcons::volume_off, s->audio_unavailable()));
  }

  // The run's, from AppScope.
  ThemeController* theme_ = nullptr;
  LanguageController* language_ = nullptr;
  NotificationBadge* badge_ = nullptr;
  UpdateController* updates_ = nullptr;
  ShakeReportController* shakeReports_ = nullptr;
  // Registered in initState, first; the root view never goes, so it stays
  // for the run (a test's tree unregisters it as it goes).
  std::optional<AppLifecycleListener> lifecycle_;
  engine::StreamSubscription soundOutput_;
  bool toldNoSound_ = false;
  std::shared_ptr<Router> appRouter_;
};

}  // namespace

std::shared_ptr<ViewStateBase> QuibsMobile::createState() const { return std::make_shared<QuibsMobileState>(); }

std::string QuibsMobile::shownLanguage(const std::string& code) {
  // resolveLocale matches the code against the supported locales as ThemedApp would. The result is
  // the language actually shown, which can differ from the stored code.
  return ThemedApp::resolveLocale(Locale{.languageCode = code}, supportedLocales()).languageCode;
}

}  // namespace quibs
