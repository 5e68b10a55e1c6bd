#include "report/report_sheet.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/l10n/s.h"
#include "kit/alert.h"
#include "kit/busy_guard.h"
#include "kit/buttons/primary.h"
#include "kit/fields.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "report/reports_api.h"
#include "services/rest/api_handler.h"
#include "services/session/auth_state.h"
#include "services/utils/text.h"
#include "signin/signin.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/sliver_padding.h"
#include "toolkit/scroll/sliver_to_box_adapter.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr int kDetailsMaxLength = 500;
constexpr int kDetailsMaxLines = 3;

struct ReportSheetBody : StatefulView {
  std::string type;
  std::string id;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class ReportSheetBodyState final : public ViewState<ReportSheetBody> {
 public:
  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;

    std::vector<ViewRef> reasons;
    reasons.reserve(std::size(kReportReasons));
    for (const std::string_view code : kReportReasons) reasons.push_back(reasonRow(context, s, code));

    ViewRef form =
        Column{.mainAxisSize = MainAxisSize::min,
               .crossAxisAlignment = CrossAxisAlignment::stretch,
               .children = {
                   Text{.text = s.report_title(),
                        .style = {.color = scheme.secondary, .fontSize = 20, .fontWeight = FontWeight::w700},
                        .textAlign = TextAlign::center},
                   SizedBox{.height = 6},
                   Text{.text = s.report_subtitle(),
                        .style = {.color = scheme.onSurfaceVariant, .fontSize = 14, .height = 1.35},
                        .textAlign = TextAlign::center},
                   SizedBox{.height = 20},
                   Column{.mainAxisSize = MainAxisSize::min,
                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                          .spacing = 6,
                          .children = std::move(reasons)},
                   SizedBox{.height = 16},
                   AppField{.controller = &details_,
                            .hint = s.report_details_hint(),
                            .maxLines = kDetailsMaxLines,
                            .minLines = 1,
                            .keyboardType = KeyboardType::multiline,
                            .maxLength = kDetailsMaxLength,
                            .counter = CounterVisibility::hidden,
                            .directionFromContent = true,
                            .key = probeKey("report.details")},
                   SizedBox{.height = 16},
                   PrimaryButton{.label = s.report_send(),
                                 .onPressed = reason_ ? std::function<void()>([this] { unawaited(submit()); })
                                                      : std::function<void()>(),
                                 .busy = busy_.isBusy(),
                                 .key = probeKey("report.send")},
               }};
    // Above an on-screen keyboard, and scrolling in a window too low for it.
    return Padding{
        .padding = EdgeInsets{.bottom = MediaQuery::of(context).viewInsets.bottom},
        .child = CustomScrollView{
            .sizing = ViewportSizing::shrinkWrap,
            .slivers = {SliverPadding{.padding = EdgeInsets{.left = 20, .top = 20, .right = 20, .bottom = 20},
                                      .child = SliverToBoxAdapter{.child = std::move(form)}}}}};
  }

 private:
  ViewRef reasonRow(BuildContext& context, const S& s, std::string_view code) {
    const Color ink = Theme::of(context).colorScheme.secondary;
    const bool chosen = reason_ == code;
    return TextButton{
        .onPressed = [this, code] { choose(std::string(code)); },
        .foregroundColor = ink,
        .backgroundColor = ink.withOpacity(ink.opacity() * (chosen ? 0.14 : 0.05)),
        .borderRadius = AppStyle::borderM,
        .padding = EdgeInsets::symmetric(16, 10),
        .child =
            Row{.spacing = 12,
                .children =
                    {
                        Expanded{.child = Text{.text = s.report_reason(code),
                                               .style = {.color = ink,
                                                         .fontSize = 15,
                                                         .fontWeight = chosen ? FontWeight::w600 : FontWeight::w400}}},
                        Icon{.icon = chosen ? AppIcons::radio_button_checked : AppIcons::radio_button_unchecked,
                             .size = 22,
                             .color = chosen ? ink : ink.withOpacity(ink.opacity() * 0.45)},
                    }},
        .key = probeKey("report.reason", code)};
  }

  void choose(std::string code) {
    if (reason_ == code) return;
    setState([&] { reason_ = std::move(code); });
  }

  engine::Future<void> submit() {
    if (!reason_) co_return;
    auto hold = busy_.tryHold();
    if (!hold) co_return;
    setState();
    auto sent = ReportsApi(read<ApiHandler>(context()))
                    .create({.entityType = view().type,
                             .entityId = view().id,
                             .reason = *reason_,
                             .details = trimWhitespace(details_.text())});
    bool reported = false;
    try {
      reported = co_await whileMounted(std::move(sent));
    } catch (...) {
      // Told as a refusal is, below.
    }
    BuildContext& here = context();
    // A sheet the user closed while the report was on its way says nothing.
    ModalRoute* route = ModalRoute::enclosing(here);
    if (route && route->isLeaving()) co_return;
    if (route && route->isCurrent()) route->navigator()->pop();
    const S& s = S::of(here);
    unawaited(showAlert(here, reported ? AppIcons::check_circle : AppIcons::error_outline,
                        reported ? s.report_sent() : s.error_occurred()));
  }

  std::optional<std::string> reason_;
  BusyGuard busy_;
  TextEditingController details_;
};

std::shared_ptr<ViewStateBase> ReportSheetBody::createState() const { return std::make_shared<ReportSheetBodyState>(); }

}  // namespace

ViewRef reportSheet(std::string entityType, std::string entityId) {
  return ReportSheetBody{.type = std::move(entityType), .id = std::move(entityId)};
}

engine::Future<void> showReportSheet(BuildContext& context, std::string entityId, std::string entityType) {
  if (!toolkit::read<AuthState>(context).isLoggedIn()) {
    engine::unawaited(showLoginModal(context));
    co_return;
  }
  auto closed = showAppModal(context, [type = std::move(entityType), id = std::move(entityId)](BuildContext&) {
    return reportSheet(type, id);
  });
  co_await closed;
}

}  // namespace quibs
