/*
 * Builds the feedback form shown in a modal sheet and sends its message. showFeedbackSheet records
 * the current page's path and the language setting, starts ReportDiagnostics::collect, and shows
 * feedbackSheet with that future. The sheet's state awaits the future once and, when it arrives,
 * adds a line saying what is attached. The state keeps the chosen kind, whether the message has
 * text, the diagnostics and a sending flag. submit trims the message, sends it through a
 * FeedbackApi made from the tree's ApiHandler, and closes the sheet with an alert telling the
 * outcome.
 */
#include "settings/feedback_sheet.h"

#include <array>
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
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/settings/language_controller.h"
#include "services/utils/text.h"
#include "settings/feedback_api.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// The upper bound handed to the message field. Its counter is hidden, so the limit is not shown
// while typing.
constexpr int kMessageMaxLength = 1000;

// A kind of feedback: the code that is sent to the service and used to look up the row's label,
// and the row's icon.
struct FeedbackKind {
  const char* code;
  IconData icon;
};
// In the order the form lists them.
const std::array<FeedbackKind, 3>& feedbackKinds() {
  // A function-local static, built once on first use. The code pointers taken from it stay valid
  // for the whole run.
  static const std::array<FeedbackKind, 3> kinds{
      {{"bug", AppIcons::bug_report}, {"idea", AppIcons::lightbulb_outline}, {"other", AppIcons::chat_bubble_outline}}};
  return kinds;
}

// The view carries only the diagnostics future; its state awaits it once, from initState.
struct FeedbackSheetBody : StatefulView {
  engine::Future<ReportDiagnostics> diagnostics;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class FeedbackSheetBodyState final : public ViewState<FeedbackSheetBody> {
 public:
  // takeDiagnostics runs without being awaited, so the form shows at once. The listener keeps
  // hasText_ in step with what is typed.
  void initState() override {
    engine::unawaited(takeDiagnostics());
    listenTo(message_, [this] { onMessageChanged(); });
  }

  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    std::vector<ViewRef> kinds;
    // One row per kind, in the order of feedbackKinds.
    for (const FeedbackKind& kind : feedbackKinds()) kinds.push_back(kindRow(s, kind));

    std::vector<ViewRef> form{Column{.mainAxisSize = MainAxisSize::min,
                                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .spacing = 6,
                                     .children = std::move(kinds)},
                              SizedBox{.height = 16},
                              AppField{.controller = &message_,
                                       .hint = s.feedback_message_hint(),
                                       .maxLines = 4,
                                       .minLines = 2,
                                       .keyboardType = KeyboardType::multiline,
                                       .maxLength = kMessageMaxLength,
                                       .counter = CounterVisibility::hidden,
                                       .directionFromContent = true,
                                       .key = probeKey("feedback.message")}};
    // The attached line appears only after the diagnostics have arrived. attachedLine dereferences
    // diagnostics_, so it must not be built before then.
    if (diagnostics_) {
      form.push_back(SizedBox{.height = 12});
      form.push_back(attachedLine(context, s));
    }
    form.push_back(SizedBox{.height = 16});
    form.push_back(PrimaryButton{
        .label = s.feedback_send(),
        .onPressed = hasText_ ? std::function<void()>([this] { unawaited(submit()); }) : std::function<void()>(),
        .busy = sending_,
        .key = probeKey("feedback.send")});
    return FormSheet{.title = s.feedback_title(), .subtitle = s.feedback_subtitle(), .children = std::move(form)};
  }

 private:
  engine::Future<void> takeDiagnostics() {
    std::optional<ReportDiagnostics> gathered;
    try {
      // If the collection throws, gathered stays empty and the form simply goes on without
      // diagnostics.
      gathered = co_await whileMounted(view().diagnostics);
    } catch (...) {
      // Sent without them, as before they arrive.
    }
    // The assignment happens inside setState, so the form rebuilds with the attached line.
    if (gathered) setState([&] { diagnostics_ = std::move(gathered); });
  }

  void onMessageChanged() {
    const bool hasText = !trimWhitespace(message_.text()).empty();
    // The view rebuilds only when the message switches between blank and non-blank, not on every
    // keystroke.
    if (hasText == hasText_) return;
    setState([&] { hasText_ = hasText; });
  }

  ViewRef kindRow(const S& s, const FeedbackKind& kind) {
    return ChoiceRow{.icon = kind.icon,
                     .label = s.feedback_kind(kind.code),
                     .chosen = kind_ == kind.code,
                     .onTap = [this, code = kind.code] { choose(code); },
                     .key = probeKey("feedback.kind", kind.code)};
  }

  void choose(const char* code) {
    // kind_ is a std::string, so this compares the text, not the pointers.
    if (kind_ == code) return;
    setState([&] { kind_ = code; });
  }

  // The muted colour of the theme is used for both the icon and the text. The summary comes from
  // ReportDiagnostics::summary.
  ViewRef attachedLine(BuildContext& context, const S& s) const {
    const Color muted = Theme::of(context).colorScheme.onSurfaceVariant;
    return Row{.crossAxisAlignment = CrossAxisAlignment::start,
               .spacing = 6,
               .children = {Icon{.icon = AppIcons::info_outline, .size = 16, .color = muted},
                            Expanded{.child = Text{.text = s.feedback_diagnostics(diagnostics_->summary()),
                                                   .style = {.color = muted, .fontSize = 12, .height = 1.35},
                                                   .key = probeKey("feedback.diagnostics")}}}};
  }

  engine::Future<void> submit() {
    // The trimmed text is what gets sent. A message of only white space sends nothing, even if a
    // tap arrives.
    std::string message = trimWhitespace(message_.text());
    if (message.empty()) co_return;
    // A second tap while a send is under way is ignored.
    if (sending_) co_return;
    // Never cleared: the sheet closes with the answer, and a tap while it
    // slides away must not send the message again.
    setState([&] { sending_ = true; });
    // diagnostics_ is taken as it is at this moment. A message sent before the diagnostics arrived
    // goes without them.
    auto sent = FeedbackApi(read<ApiHandler>(context())).send(kind_, std::move(message), diagnostics_);
    bool delivered = false;
    try {
      // A send that throws leaves delivered false, so it is reported with the same error alert as
      // a refusal.
      delivered = co_await whileMounted(std::move(sent));
    } catch (...) {
      // Told as a refusal is, below.
    }
    const S& s = S::of(context());
    // The sheet closes and the alert tells the outcome: the check icon and "sent" text on success,
    // otherwise the generic error.
    closeModalWithAlert(context(), delivered ? AppIcons::check_circle : AppIcons::error_outline,
                        delivered ? s.feedback_sent() : s.error_occurred());
  }

  // Starts at "bug", the first kind listed, for every new sheet.
  std::string kind_ = "bug";
  bool hasText_ = false;
  std::optional<ReportDiagnostics> diagnostics_;
  // Set once in submit and never reset within this state.
  bool sending_ = false;
  // Owned by the state, given to the field by address, and listened to from initState.
  TextEditingController message_;
};

// Each sheet gets a fresh state, so nothing carries over from an earlier opening.
std::shared_ptr<ViewStateBase> FeedbackSheetBody::createState() const {
  return std::make_shared<FeedbackSheetBodyState>();
}

}  // namespace

// The returned view holds the future; the form shows the diagnostics once that future completes.
ViewRef feedbackSheet(engine::Future<ReportDiagnostics> diagnostics) {
  return FeedbackSheetBody{.diagnostics = std::move(diagnostics)};
}

// Reads the route and the language before the sheet opens, so they describe the page under the
// sheet.
engine::Future<void> showFeedbackSheet(BuildContext& context) {
  // The page under the sheet, as it is when the sheet opens.
  std::string route;
  // Left empty when no location can be read; the summary and the sent route are then empty too.
  if (const std::optional<Uri> at = currentLocation(context)) route = at->path;
  // Collection starts before the sheet is shown. The sheet receives the pending future, not its
  // result.
  auto diagnostics = ReportDiagnostics::collect(read<LanguageController>(context).language.value(), std::move(route));
  // The builder captures the diagnostics future and passes it to the form it builds.
  auto closed = showAppModal(context, [diagnostics](BuildContext&) { return feedbackSheet(diagnostics); });
  // Completes only when the sheet has closed.
  co_await closed;
}

}  // namespace quibs
