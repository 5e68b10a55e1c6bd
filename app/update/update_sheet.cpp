/*
 * Builds the update sheet's content and drives the download through a held UpdateDownloader. The
 * state rebuilds whenever the downloader's stage or progress changes, and the action rows are
 * chosen from the offer and that stage. Presses that hand off to the system close the sheet and
 * report a refusal in an alert. showUpdateSheet shows the content in an app modal and waits for it
 * to close.
 */
#include "update/update_sheet.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/value.h"
#include "kit/alert.h"
#include "kit/buttons/primary.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "services/l10n/s.h"
#include "services/rest/app_http.h"
#include "services/utils/url_launcher.h"
#include "toolkit/controls/linear_progress_indicator.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/sliver_padding.h"
#include "toolkit/scroll/sliver_to_box_adapter.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr double kNotesMaxHeight = 180;
constexpr double kProgressHeight = 6;

// A path as text (UTF-8 on every system).
std::string pathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

class UpdateSheetBodyState final : public ViewState<UpdateSheetBody> {
 public:
  void initState() override {
    // A downloader passed in by the view is adopted at once, so its current stage shows on the
    // first build.
    if (view().downloader) adopt(view().downloader);
  }

  void dispose() override {
    // Closing the sheet in any way disposes the downloader, which stops a running download and
    // silences it.
    if (downloader_) downloader_->dispose();
  }

  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const AppUpdate& update = view().update;
    std::string versionLine = s.app_version(engine::Value(update.version));
    // The size is appended only when known, so the version line ends in, for example, " · 1.5 KB".
    if (const std::string size = update.sizeLabel(); !size.empty()) versionLine += " · " + size;

    std::vector<ViewRef> rows{
        Icon{.icon = AppIcons::system_update, .size = 56, .color = scheme.secondary},
        SizedBox{.height = 12},
        Text{.text = s.update_available(),
             .style = {.color = scheme.secondary, .fontSize = 20, .fontWeight = FontWeight::w700},
             .textAlign = TextAlign::center},
        SizedBox{.height = 6},
        Text{.text = std::move(versionLine),
             .style = {.color = scheme.onSurfaceVariant, .fontSize = 14},
             .textAlign = TextAlign::center,
             .key = probeKey("update.version")},
    };
    // The notes block and its spacing appear only when the offer has notes.
    if (!update.notes.empty()) {
      rows.push_back(SizedBox{.height = 16});
      rows.push_back(notes(scheme, update.notes));
    }
    rows.push_back(SizedBox{.height = 20});
    for (ViewRef& row : action(s, scheme)) rows.push_back(std::move(row));
    rows.push_back(SizedBox{.height = 8});
    // Later only closes the sheet; a running download stops through dispose() when the sheet goes.
    rows.push_back(TextButton{.onPressed = [this] { close(); },
                              .foregroundColor = scheme.onSurfaceVariant,
                              .child = Text{.text = s.update_later(), .style = {.fontSize = 15}},
                              .key = probeKey("update.later")});

    return CustomScrollView{
        .sizing = ViewportSizing::shrinkWrap,
        .slivers = {
            SliverPadding{.padding = EdgeInsets::all(20),
                          .child = SliverToBoxAdapter{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                      .children = std::move(rows)}}}}};
  }

 private:
  static ViewRef notes(const ColorScheme& scheme, const std::string& text) {
    // The tint is the secondary colour at 6% of its own opacity, behind notes capped at
    // kNotesMaxHeight.
    return ConstrainedBox{
        .constraints = BoxConstraints{.maxHeight = kNotesMaxHeight},
        .child = DecoratedBox{
            .decoration = {.color = scheme.secondary.withOpacity(scheme.secondary.opacity() * 0.06),
                           .borderRadius = AppStyle::borderM},
            // As high as the notes, up to the box's limit; longer ones scroll.
            .child = CustomScrollView{
                .sizing = ViewportSizing::shrinkWrap,
                .slivers = {SliverPadding{.padding = EdgeInsets::all(12),
                                          .child = SliverToBoxAdapter{.child = Text{.text = text,
                                                                                    .style = {.color = scheme.secondary,
                                                                                              .fontSize = 14,
                                                                                              .height = 1.4},
                                                                                    .directionFromContent = true}}}},
                .key = probeKey("update.notes")}}};
  }

  // The buttons and lines for the offer and, once made, the downloader's
  // stage.
  std::vector<ViewRef> action(const S& s, const ColorScheme& scheme) {
    const AppUpdate& update = view().update;
    auto primary = [](std::string label, std::function<void()> onPressed) -> ViewRef {
      return PrimaryButton{
          .label = std::move(label), .onPressed = std::move(onPressed), .key = probeKey("update.action")};
    };
    // An offer that cannot be fetched in the app opens its address outside it: a direct offer
    // without a digest keeps the Download label, and any other offer shows the store label.
    if (!update.canDownloadInApp()) {
      return {primary(update.isDirect() ? s.update_download() : s.update_open_store(),
                      [this] { engine::unawaited(openExternally()); })};
    }
    // Before the first Download there is no downloader, and the idle button is shown.
    const UpdateStage stage = downloader_ ? downloader_->stage.value() : UpdateStage::idle;
    switch (stage) {
      case UpdateStage::idle:
        return {primary(s.update_download(), [this] { download(); })};
      case UpdateStage::downloading: {
        const double fraction = downloader_->progress.value();
        // The button gets no handler while downloading; a negative progress becomes an
        // indeterminate bar.
        return {primary(s.update_downloading(), {}),
                progressBar(fraction >= 0 ? std::optional(fraction) : std::nullopt)};
      }
      case UpdateStage::verifying:
        // Hashing reports no fraction, so the bar runs indeterminate.
        return {primary(s.update_verifying(), {}), progressBar(std::nullopt)};
      case UpdateStage::ready: {
        std::vector<ViewRef> rows{primary(s.update_install(), [this] { engine::unawaited(install()); })};
        // The saved location is shown only when the downloader recorded a path.
        if (downloader_->savedPath) {
          rows.push_back(SizedBox{.height = 10});
          rows.push_back(Text{.text = s.update_saved_to(pathText(*downloader_->savedPath)),
                              .style = {.color = scheme.onSurfaceVariant, .fontSize = 12},
                              .textAlign = TextAlign::center,
                              .key = probeKey("update.saved_to")});
        }
        return rows;
      }
      case UpdateStage::failed:
        // A failed run leaves no file, and Download starts again on the same downloader.
        return {primary(s.update_download(), [this] { download(); }), SizedBox{.height = 10},
                Text{.text = s.update_failed(),
                     .style = {.color = scheme.error, .fontSize = 13},
                     .textAlign = TextAlign::center,
                     .key = probeKey("update.failed")}};
    }
    // Reached only for a value outside the listed stages.
    return {};
  }

  static ViewRef progressBar(std::optional<double> value) {
    return Padding{.padding = EdgeInsets{.top = 12},
                   .child = LinearProgressIndicator{.value = value,
                                                    .minHeight = kProgressHeight,
                                                    .borderRadius = BorderRadius::circular(kProgressHeight / 2),
                                                    .key = probeKey("update.progress")}};
  }

  void adopt(std::shared_ptr<UpdateDownloader> downloader) {
    downloader_ = std::move(downloader);
    // Both listeners rebuild the sheet, so each stage change and each progress tick redraws the
    // action rows.
    listenTo(downloader_->stage, [this] { setState(); });
    listenTo(downloader_->progress, [this] { setState(); });
  }

  void download() {
    // The downloader is made lazily on the app's HTTP transport and the system's installer
    // starter, then kept for later retries.
    if (!downloader_) {
      adopt(std::make_shared<UpdateDownloader>(view().update, read<AppHttp>(context()).transport(),
                                               read<SystemOpeners>(context()).startInstaller));
    }
    setState();
    // start() returns at once while a download or check is running, so repeated presses do
    // nothing.
    engine::unawaited(downloader_->start());
  }

  engine::Future<void> install() {
    // asking_ is never cleared: the sheet closes with the answer, so each sheet makes at most one
    // request.
    if (asking_) co_return;
    asking_ = true;
    // Without a downloader the outcome counts as not opened, and the alert is shown.
    const bool opened = downloader_ ? co_await whileMounted(downloader_->install()) : false;
    closeWithOutcome(opened);
  }

  engine::Future<void> openExternally() {
    const std::string& url = view().update.url;
    // An address that isLaunchableUrl refuses is ignored without closing the sheet or alerting.
    if (asking_ || !isLaunchableUrl(url)) co_return;
    asking_ = true;
    const bool opened = co_await whileMounted(launchUrl(url, read<SystemOpeners>(context()).openUrl));
    closeWithOutcome(opened);
  }

  // Closes the sheet; an installer or page the system did not take is told
  // in an alert.
  void closeWithOutcome(bool opened) {
    // The context is taken before the route is popped, and the alert is shown from it afterwards.
    BuildContext& here = context();
    close();
    if (!opened) engine::unawaited(showAlert(here, AppIcons::error_outline, S::of(here).update_failed()));
  }

  void close() {
    ModalRoute* route = ModalRoute::enclosing(context());
    // Only a current route is popped, so a press while another route covers the sheet does not
    // close that other route.
    if (route && route->isCurrent()) route->navigator()->pop();
  }

  std::shared_ptr<UpdateDownloader> downloader_;
  // The system is being asked to start the installer or open the address;
  // the sheet closes with its answer, so further presses wait for nothing.
  bool asking_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> UpdateSheetBody::createState() const { return std::make_shared<UpdateSheetBodyState>(); }

engine::Future<void> showUpdateSheet(BuildContext& context, AppUpdate update) {
  // The update is captured by value and copied into each view the builder makes.
  auto closed = showAppModal(
      context, [update = std::move(update)](BuildContext&) -> ViewRef { return UpdateSheetBody{.update = update}; });
  // Completes once the modal's route has closed.
  co_await closed;
}

}  // namespace quibs
