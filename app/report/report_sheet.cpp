/*
 * Builds the report sheet: a list of reason rows, an optional details field and a send button. The
 * reason held in state decides whether send is enabled. Submit locks the button, posts the report
 * through ReportsApi and closes the modal with an alert telling the result. Opening the sheet
 * first requires a signed-in user; otherwise the login modal opens instead.
 */
#include "report/report_sheet.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/alert.h"
#include "kit/buttons/primary.h"
#include "kit/choice_row.h"
#include "kit/fields.h"
#include "kit/form_sheet.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "report/reports_api.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/session/auth_state.h"
#include "services/utils/text.h"
#include "signin/signin.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/text_input/text_editing_controller.h"

namespace quibs {
namespace {

using namespace toolkit;

// The details field's character limit; the counter is hidden, so the limit is not shown.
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

    std::vector<ViewRef> reasons;
    reasons.reserve(std::size(kReportReasons));
    // One row for each code in kReportReasons, in that order; the row's label comes from the
    // catalogue for the code.
    for (const std::string_view code : kReportReasons) reasons.push_back(reasonRow(s, code));

    return FormSheet{
        .title = s.report_title(),
        .subtitle = s.report_subtitle(),
        .children = {Column{.mainAxisSize = MainAxisSize::min,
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
                                   .busy = sending_,
                                   .key = probeKey("report.send")}}};
  }

 private:
  ViewRef reasonRow(const S& s, std::string_view code) {
    // The tapped row's code becomes the chosen reason; the other rows rebuild as not chosen.
    return ChoiceRow{.label = s.report_reason(code),
                     .chosen = reason_ == code,
                     .onTap = [this, code] { choose(std::string(code)); },
                     .key = probeKey("report.reason", code)};
  }

  void choose(std::string code) {
    // Tapping the reason already chosen skips the rebuild.
    if (reason_ == code) return;
    setState([&] { reason_ = std::move(code); });
  }

  engine::Future<void> submit() {
    if (!reason_) co_return;
    // A second submit while the first is running ends here.
    if (sending_) co_return;
    // Never cleared: the sheet closes with the answer, and a tap while it
    // slides away must not send the report again.
    setState([&] { sending_ = true; });
    auto sent = ReportsApi(read<ApiHandler>(context()))
                    .create({.entityType = view().type,
                             .entityId = view().id,
                             .reason = *reason_,
                             .details = trimWhitespace(details_.text())});
    bool reported = false;
    try {
      // A thrown request leaves `reported` false and is told as a failure, the same as a refusal.
      reported = co_await whileMounted(std::move(sent));
    } catch (...) {
      // Told as a refusal is, below.
    }
    const S& s = S::of(context());
    // The sheet closes whatever the outcome; the alert's icon and text are the only sign of
    // success or failure.
    closeModalWithAlert(context(), reported ? AppIcons::check_circle : AppIcons::error_outline,
                        reported ? s.report_sent() : s.error_occurred());
  }

  std::optional<std::string> reason_;
  bool sending_ = false;
  TextEditingController details_;
};

std::shared_ptr<ViewStateBase> ReportSheetBody::createState() const { return std::make_shared<ReportSheetBodyState>(); }

}  // namespace

ViewRef reportSheet(std::string entityType, std::string entityId) {
  return ReportSheetBody{.type = std::move(entityType), .id = std::move(entityId)};
}

// Takes the id before the type, while reportSheet takes the type first.
engine::Future<void> showReportSheet(BuildContext& context, std::string entityId, std::string entityType) {
  // A signed-out user gets the login modal instead, and this future completes without waiting for
  // it.
  if (!toolkit::read<AuthState>(context).isLoggedIn()) {
    engine::unawaited(showLoginModal(context));
    co_return;
  }
  // The strings are moved into the builder, which passes copies to reportSheet each time it is
  // called.
  auto closed = showAppModal(context, [type = std::move(entityType), id = std::move(entityId)](BuildContext&) {
    return reportSheet(type, id);
  });
  co_await closed;
}

}  // namespace quibs
