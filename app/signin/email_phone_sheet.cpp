/*
 * Signs the user in through a sheet of three pages in a pager that the user cannot swipe: the
 * contact page (e-mail or phone), the code page and the registration page. handleLogin checks the
 * contact, asks the service for a code and turns to the code page. submitOtp checks the code, has
 * it verified and, after a short pause, either turns to registration for a new user or signs in.
 * finishRegistration creates the account. Each completed sign-in goes through authenticateUser,
 * which stores the session, closes the routes and greets the user. One state object holds
 * everything the pages share: the page shown, the measured page heights, the texts typed, the
 * tokens and the busy guard. In the Telegram mode the contact page is empty and the code is sent
 * with "telegram" in place of the recipient and the token.
 */
#include "signin/email_phone_sheet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future_utils.h"
#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/busy_guard.h"
#include "kit/buttons/primary.h"
#include "kit/fields.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "services/settings/language_controller.h"
#include "services/utils/file_bytes.h"
#include "services/utils/text.h"
#include "services/utils/url_launcher.h"
#include "services/utils/username.h"
#include "signin/sign_in_method.h"
#include "signin/signin_api.h"
#include "toolkit/animation/animated_container.h"
#include "toolkit/animation/curves.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/l10n/toolkit_localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/size_reporter.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/route.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/paint/text_span.h"
#include "toolkit/scroll/page_controller.h"
#include "toolkit/scroll/page_view.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/single_child_scroll_view.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// Page indices, in the order of the pager's children; they also index pageScrolls_ and
// pageHeights_.
constexpr int kContactPage = 0;
constexpr int kCodePage = 1;
constexpr int kRegistrationPage = 2;
// The requests that must not run twice at once: asking for a code, and the
// account's request (the code's check, or the registration).
const std::string kSendCode = "code";
// Keys for requests_: a second tap while the same key is held sends nothing.
const std::string kAccount = "account";

// Length of a page turn; pages change only through turnTo or jumpToPage, never by swiping.
constexpr auto kPageTurn = std::chrono::milliseconds(350);
// Used both for the wide sheet's height animation and for the scroll that reveals an error line.
constexpr auto kHeightChange = std::chrono::milliseconds(250);
// Wait after the turn to the code page has finished, before the code field takes the focus.
constexpr auto kFocusDelay = std::chrono::milliseconds(400);
// The verification's answer is acted on after this pause.
constexpr auto kVerifyPause = std::chrono::seconds(1);

// Share of the window's height the sheet may take, less the keyboard: a window 800 high with a 300
// keyboard leaves 0.85 × 800 − 300 = 380.
constexpr double kLimitFactor = 0.85;
// The narrow sheet's height comes from the window, not from the page: 0.45 × 800 = 360, which is
// under the limit of 680, so the pager gets 360 − 20 = 340.
constexpr double kNarrowFactor = 0.45;
// A wide sheet whose current page has not been measured yet gets min(0.6 × height, 460): 360 for a
// window 600 high, and 460 for one 1000 high.
constexpr double kUnmeasuredFactor = 0.6;
constexpr double kUnmeasuredMax = 460;
// The wide form shows this gap instead of the grab handle.
constexpr double kWideGap = 12;
// The grab handle of the narrow sheet: 4 high, 10 above and 6 below.
constexpr double kHandleHeight = 20;
// All four corners are rounded in the wide form, and only the top two in the narrow one.
constexpr double kCorner = 24;
// Also the code field's maxLength and the length at which the code is sent without a tap.
constexpr std::size_t kCodeLength = 6;
constexpr double kCodeFieldWidth = 240;
constexpr double kAvatarRadius = 40;
constexpr double kErrorText = 14;

// Placeholders for the contact field, chosen by isEmail_.
const char* const kEmailHint = "name@example.com";
const char* const kPhoneHint = "+1 (555) 123-4567";

// Decides the greeting and whether authenticateUser goes on to the user's profile.
enum class Account { existing, created };

// Characters as the user counts them (code points; the fields here hold
// digits and names, where that is the same as what the field shows).
std::size_t characterCount(std::string_view text) {
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx): "é1" is three bytes and
  // counts as 2.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The code points of UTF-8 text (a malformed byte stands for itself).
std::u32string codePoints(std::string_view text) {
  // Decodes lead by lead; no code point is checked for range or overlong form.
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx gives 4; ASCII,
    // a stray continuation byte and any other lead give 1.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    // A single byte, or a sequence cut off by the end of the text, is pushed as its own byte value
    // and decoding goes on at the next byte.
    if (length == 1 || i + length > text.size()) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Keeps the lead's payload bits: 0xFF >> 3 = 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    char32_t c = lead & (0xFF >> (length + 1));
    // Each following byte adds its low six bits: "é" (C3 A9) gives (0x03 << 6) | 0x29 = 0xE9.
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

// White space as the patterns' "\s" knows it.
bool isPatternSpace(char32_t c) {
  // Tab through carriage return, space, no-break space, the Unicode space separators, the line and
  // paragraph separators and the byte order mark.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Checks the byte length, so only ASCII digits can pass: "12345" and "12345a" fail, and so would
// full-width digits.
bool isSixDigits(const std::string& code) {
  return code.size() == kCodeLength &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The page's laid-out size, told to onChange after each frame in which it
// changed (never the same height twice in a row).
struct MeasureSize : StatelessView {
  std::function<void(Size)> onChange;
  ViewRef child;
  Key key;

  // SizeReporter does the measuring; this view only hands it the callback and the page.
  ViewRef build(BuildContext&) const { return SizeReporter{.onSize = onChange, .child = child}; }
};

// A round icon button of the sheet's top row (back, close).
// `name` is what it is called when read out (it shows no text).
ViewRef iconAction(BuildContext& context, IconData icon, std::string name, std::function<void()> onPressed, Key probe) {
  // A radius of 20 on a button at least 40 high makes the touch area round around the 22-point
  // icon.
  return TextButton{.onPressed = std::move(onPressed),
                    .foregroundColor = Theme::of(context).colorScheme.secondary,
                    .borderRadius = BorderRadius::circular(20),
                    .padding = EdgeInsets::all(8),
                    .minHeight = 40,
                    .child = Icon{.icon = icon, .size = 22, .semanticLabel = std::move(name)},
                    .key = std::move(probe)};
}

// The fields sit on the sheet's solid page colour, on which the kit's plain
// (lite) field would not show: a faint fill of their shape marks them in
// both looks.
ViewRef fieldBed(BuildContext& context, ViewRef field) {
  // The same chip fill and medium corner as the method switch, so fields and switch read as one
  // set.
  return DecoratedBox{
      .decoration = {.color = AppStyle::chipFill(Theme::of(context).colorScheme), .borderRadius = AppStyle::borderM},
      .child = std::move(field)};
}

// Addresses, numbers, codes and handles read left to right in every
// language (an "@name" would otherwise show as "name@" in right-to-left
// text).
ViewRef leftToRight(BuildContext& context, ViewRef field) {
  // The direction wraps the bed as well, so the field's whole box is laid out left to right.
  return Directionality{.textDirection = TextDirection::ltr, .child = fieldBed(context, std::move(field))};
}

ViewRef heading(const std::string& text) {
  return Text{.text = text, .style = {.fontSize = 22, .fontWeight = FontWeight::w700}, .textAlign = TextAlign::center};
}

ViewRef errorLine(BuildContext& context, const std::string& text, Key probe) {
  // The line goes last in its page's column, which is what lets revealErrorLine reach it by
  // scrolling to the end.
  return Padding{.padding = EdgeInsets{.top = 12},
                 .child = Text{.text = text,
                               .style = {.color = Theme::of(context).colorScheme.error, .fontSize = kErrorText},
                               .textAlign = TextAlign::center,
                               .key = std::move(probe)}};
}

// What AuthState::login is given from a verification's or a registration's
// reply; none when a value is missing or of another type than the reply's
// form allows (then nothing is stored).
struct SessionReply {
  // Kept as Values, so that a null refresh token, lifetime or user name reaches AuthState::login
  // as null.
  Value token;
  Value refreshToken;
  // From "refresh_token_expires_in"; accessLifetime comes from "token_expires_in".
  Value refreshLifetime;
  Value accessLifetime;
  LoginIdentity identity;
};

std::optional<SessionReply> sessionOf(const Value& reply) {
  // Null counts as absent, so an optional field may be null or of the one type allowed for it.
  const auto textOrAbsent = [](const Value& v) { return v.isNull() || v.isString(); };
  const auto numberOrAbsent = [](const Value& v) { return v.isNull() || v.isNumber(); };
  // Identifiers are used in their text form, also when sent as numbers.
  const auto identifier = [](const Value& v) -> std::optional<Value> {
    if (v.isNull() || v.isString()) return v;
    if (v.isInt()) return Value(engine::textOf(v));
    return std::nullopt;
  };
  // Only the token is required, and it must be a string; an empty string still passes this check.
  const Value& token = reply["token"];
  if (!token.isString() || !textOrAbsent(reply["refresh_token"]) || !textOrAbsent(reply["username"]) ||
      !numberOrAbsent(reply["token_expires_in"]) || !numberOrAbsent(reply["refresh_token_expires_in"])) {
    return std::nullopt;
  }
  const auto userId = identifier(reply["user_id"]);
  const auto sessionId = identifier(reply["session_id"]);
  // Either identifier of a type not allowed drops the whole reply, so no half-filled identity is
  // stored.
  if (!userId || !sessionId) return std::nullopt;
  return SessionReply{.token = token,
                      .refreshToken = reply["refresh_token"],
                      .refreshLifetime = reply["refresh_token_expires_in"],
                      .accessLifetime = reply["token_expires_in"],
                      .identity = {.userId = *userId, .userName = reply["username"], .sessionId = *sessionId}};
}

// Declared early because authenticateUser takes the state by shared pointer before the class is
// defined.
class EmailPhoneSheetState;

// Completes a sign-in: stores the session; then, if the sheet is still
// shown, closes every route above the first one on its navigator, greets
// the user and, for an existing account, goes to the user's profile ("/"
// and the reply's username). The move comes last, so it cannot take the
// sheet or the welcome along wherever the address leads. A reply without a
// usable token stores nothing and moves nowhere.
engine::Future<void> authenticateUser(std::shared_ptr<EmailPhoneSheetState> sheet, Account account, Value reply);

// startOnOtp opens on the code page; telegramMode empties the contact page, removes the ways back
// to it and sends Telegram's placeholders with the code.
struct EmailPhoneSheet : StatefulView {
  bool startOnOtp = false;
  bool telegramMode = false;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class EmailPhoneSheetState final : public ViewState<EmailPhoneSheet> {
 public:
  void initState() override {
    // The flags are copied once; later changes to the view's fields are not read.
    startOnOtp_ = view().startOnOtp;
    telegramMode_ = view().telegramMode;
    // Set before the first build, so the first layout already sizes the sheet for the page that
    // will be shown.
    page_ = startOnOtp_ ? kCodePage : kContactPage;
    // Keeps page_ in step with the controller while a page turn animates.
    listenTo(pageController_, [this] { onPageScroll(); });
    if (startOnOtp_) {
      // The controller has no client until the pager is laid out, so the jump waits for the first
      // frame. The weak pointer and the mounted check drop the jump if the state is gone by then.
      std::weak_ptr<ViewStateBase> weak = weak_from_this();
      ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak](engine::TimePoint) {
        if (weak.expired() || !mounted() || !pageController_.hasClients()) return;
        pageController_.jumpToPage(kCodePage);
      });
    }
  }

  ViewRef build(BuildContext& context) override {
    const MediaQueryData& media = MediaQuery::of(context);
    const Size window = media.size;
    // A landscape window gets the dialog form (rounded on every side, height from the page); a
    // portrait one gets the bottom sheet.
    const bool wide = window.width > window.height;
    const double keyboard = media.viewInsets.bottom;
    // Never negative, even when the keyboard is taller than 85 % of the window.
    const double limit = std::max(0.0, kLimitFactor * window.height - keyboard);
    const ColorScheme& scheme = Theme::of(context).colorScheme;

    // Each page sits in its own scroll view, so a page taller than the frame scrolls instead of
    // overflowing.
    ViewRef pager = PageView{.controller = &pageController_,
                             .physics = ScrollPhysics::neverScrollable(),
                             .children = {measuredPage(kContactPage, buildContactPage(context)),
                                          measuredPage(kCodePage, buildOtpPage(context)),
                                          measuredPage(kRegistrationPage, buildNewUserPage(context))},
                             .key = probeKey("signin_sheet.pager")};
    // Both forms share one tree down to the pager, so a window that turns
    // from tall to wide (or back) keeps the page shown and what is typed.
    double pagerHeight = 0;
    ViewRef top;
    if (wide) {
      // Uses the measured height of the page shown, so the dialog fits its content: a page
      // measured at 420 with a limit of 380 gets 380 and scrolls.
      const auto measured = pageHeights_.find(page_);
      const double wanted = measured != pageHeights_.end()
                                ? measured->second
                                : std::min(kUnmeasuredFactor * window.height, kUnmeasuredMax);
      pagerHeight = std::clamp(wanted, 0.0, limit);
      top = SizedBox{.height = kWideGap, .key = probeKey("signin_sheet.gap")};
    } else {
      // The narrow height ignores what the page measures; what does not fit scrolls inside the
      // page.
      pagerHeight = std::max(0.0, std::clamp(kNarrowFactor * window.height, 0.0, limit) - kHandleHeight);
      top = grabHandle(scheme.secondary);
    }
    const Radius corner = Radius::circular(kCorner);
    // Only the sheet is lifted above the keyboard; the wide form has already taken the keyboard
    // off its limit.
    return Padding{.padding = EdgeInsets{.bottom = wide ? 0.0 : keyboard},
                   .child = ClipRRect{
                       .borderRadius =
                           wide ? BorderRadius::all(corner) : BorderRadius{.topLeft = corner, .topRight = corner},
                       .child = ColoredBox{.color = scheme.primary,
                                           // Flexible: never more than the dialog or sheet has room for.
                                           .child = Column{.mainAxisSize = MainAxisSize::min,
                                                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                           .children = {std::move(top), Flexible{.child = AnimatedContainer{.height =
                                                                                                                                pagerHeight,
                                                                                                                            .duration = wide ? engine::Duration(kHeightChange) : engine::Duration::zero(),
                                                                                                                            .curve =
                                                                                                                                Curves::
                                                                                                                                    easeInOut,
                                                                                                                            .child =
                                                                                                                                std::move(
                                                                                                                                    pager),
                                                                                                                            .key = probeKey(
                                                                                                                                "signin_sheet.frame")}}}}},
                       .key = probeKey("signin_sheet.sheet")}};
  }

 private:
  // 10 above, a 4-high handle and 6 below add up to kHandleHeight, which the narrow height
  // subtracts.
  static ViewRef grabHandle(Color ink) {
    return Center{
        .child = Padding{.padding = EdgeInsets{.top = 10, .bottom = 6}, .child = sheetHandle(ink.withOpacity(0.2))},
        .key = probeKey("signin_sheet.handle")};
  }

  // --- the pager ----------------------------------------------------------------

  ViewRef measuredPage(int page, ViewRef content) {
    // The measure sits inside the scroll view, so it reports the page's full content height, not
    // the height of the frame.
    return SingleChildScrollView{
        .controller = &pageScrolls_[page],
        .child = MeasureSize{.onChange = [this, page](Size size) { reportPageHeight(page, size.height); },
                             .child = std::move(content)},
        .key = probeKey("signin_sheet.page", std::to_string(page))};
  }

  // Told after the frame that laid the page out.
  void reportPageHeight(int page, double height) {
    // The callback comes after a frame, when the state may already be gone.
    if (!mounted()) return;
    const auto stored = pageHeights_.find(page);
    // Skipping an unchanged height keeps the rebuild from turning into an endless round of layout,
    // report and setState.
    if (stored != pageHeights_.end() && stored->second == height) return;
    // Changing a height rebuilds the sheet; in the wide form the frame then animates to the new
    // height.
    setState([&] { pageHeights_[page] = height; });
  }

  // An error line under a page that is cut short (the narrow sheet) would
  // go unseen: once it is laid out, the page scrolls to its end.
  void revealErrorLine() {
    // The page is taken now, so the scroll goes to the page that got the error even if page_ has
    // changed by the next frame.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    const int page = page_;
    ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak, page](engine::TimePoint) {
      if (weak.expired() || !mounted() || !pageScrolls_[page].hasClients()) return;
      ScrollController& scroll = pageScrolls_[page];
      // Read after layout, so the end includes the error line that was just added.
      const double end = scroll.position().maxScrollExtent();
      if (scroll.offset() < end) scroll.animateTo(end, kHeightChange, Curves::easeInOut);
    });
  }

  // A refused contact is corrected where it was typed: the field takes the
  // focus back once the tap or the key that ran the check has taken it.
  void refocusContact() {
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak](engine::TimePoint) {
      // Only while the contact page is still the one shown; after a turn the focus is left alone.
      if (weak.expired() || !mounted() || page_ != 0) return;
      contactFocus_.requestFocus();
    });
  }

  void onPageScroll() {
    // page() is none while the pager has no client; page_ then stands in.
    const double position = pageController_.page().value_or(static_cast<double>(page_));
    // Rounding moves page_ halfway through a turn (0.6 gives page 1), so the wide frame starts its
    // height change toward the page that is coming.
    const int nearest = static_cast<int>(std::lround(position));
    if (nearest == page_ || !mounted()) return;
    setState([&] { page_ = nearest; });
  }

  [[nodiscard]] engine::Future<void> turnTo(int page) {
    // Without a laid-out pager the turn completes at once, and callers go on with their steps
    // without waiting.
    if (!pageController_.hasClients()) return engine::readyFuture();
    return pageController_.animateToPage(page, kPageTurn, Curves::easeInOut).done();
  }

  // Pops the top route of the navigator that holds the sheet.
  void close() { Navigator::of(context()).pop(); }

  // With a back action the two buttons are pushed to opposite ends; with close alone it sits at
  // the end.
  ViewRef topRow(BuildContext& context, std::function<void()> onBack) {
    std::vector<ViewRef> children;
    if (onBack)
      children.push_back(iconAction(context, AppIcons::arrow_back, S::of(context).go_back(), std::move(onBack),
                                    probeKey("signin_sheet.back")));
    children.push_back(iconAction(
        context, AppIcons::close, std::string(ToolkitLocalizations::of(context).closeButtonTooltip),
        [this] { close(); }, probeKey("signin_sheet.close")));
    return Row{.mainAxisAlignment = children.size() > 1 ? MainAxisAlignment::spaceBetween : MainAxisAlignment::end,
               .children = std::move(children)};
  }

  static ViewRef pagePadding(ViewRef column) {
    return Padding{.padding = EdgeInsets{.left = 20, .top = 4, .right = 20, .bottom = 24}, .child = std::move(column)};
  }

  // --- the contact page -----------------------------------------------------------

  ViewRef buildContactPage(BuildContext& context) {
    // In the Telegram mode the contact page is never reached, so it takes up no room.
    if (telegramMode_) return SizedBox{.width = 0, .height = 0};
    const S& s = S::of(context);
    // While a code is requested the field is disabled and the button shows busy, so the contact
    // cannot change mid-request.
    std::vector<ViewRef> children = {
        topRow(context, {}),
        heading(isEmail_ ? s.enter_email() : s.enter_phone()),
        SizedBox{.height = 16},
        methodSwitch(context, s),
        SizedBox{.height = 12},
        leftToRight(context, AppField{.controller = &contactController_,
                                      .hint = std::string(isEmail_ ? kEmailHint : kPhoneHint),
                                      .keyboardType = isEmail_ ? KeyboardType::email : KeyboardType::phone,
                                      .focusNode = &contactFocus_,
                                      .autofocus = true,
                                      .enabled = !requests_.isBusy(kSendCode),
                                      .onSubmitted = [this](const std::string&) { unawaited(handleLogin()); },
                                      .key = probeKey("signin_sheet.contact")}),
        SizedBox{.height = 16},
        PrimaryButton{.label = s.continue_btn(),
                      .onPressed = [this] { unawaited(handleLogin()); },
                      .busy = requests_.isBusy(kSendCode),
                      .key = probeKey("signin_sheet.continue")},
    };
    // Added last, so that scrolling the page to its end shows it.
    if (contactError_) children.push_back(errorLine(context, *contactError_, probeKey("signin_sheet.contact_error")));
    return pagePadding(Column{.mainAxisSize = MainAxisSize::min,
                              .crossAxisAlignment = CrossAxisAlignment::stretch,
                              .children = std::move(children)});
  }

  // E-mail or phone: two parts, the chosen one filled with the ink.
  ViewRef methodSwitch(BuildContext& context, const S& s) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const auto part = [&](bool email, const std::string& label) -> ViewRef {
      const bool chosen = isEmail_ == email;
      // Switching keeps the typed text and any error line; the next check uses the new choice.
      return Expanded{.child = TextButton{.onPressed = [this, email] { setState([&] { isEmail_ = email; }); },
                                          .foregroundColor = chosen ? scheme.primary : scheme.secondary,
                                          .backgroundColor = chosen ? scheme.secondary : Color::transparent(),
                                          .borderRadius = AppStyle::borderS,
                                          .padding = EdgeInsets::symmetric(8, 6),
                                          .minHeight = 36,
                                          .child = Text{.text = label,
                                                        .style = {.fontSize = 15, .fontWeight = FontWeight::w600},
                                                        .textAlign = TextAlign::center,
                                                        .maxLines = 1,
                                                        .overflow = TextOverflow::ellipsis},
                                          .key = probeKey("signin_sheet.method", email ? "email" : "phone")}};
    };
    return DecoratedBox{
        .decoration = {.color = AppStyle::chipFill(scheme), .borderRadius = AppStyle::borderM},
        .child = Padding{.padding = EdgeInsets::all(4),
                         .child = Row{.spacing = 4, .children = {part(true, s.email()), part(false, s.phone())}}}};
  }

  // "^[^@]+@[^@]+\.[^@]+$": one "@" with text before it, and after it a
  // "." with text on both sides.
  static bool isValidEmail(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) return false;
    const std::string_view domain = std::string_view(text).substr(at + 1);
    for (std::size_t dot = domain.find('.', 1); dot != std::string_view::npos; dot = domain.find('.', dot + 1)) {
      if (dot + 1 < domain.size()) return true;
    }
    return false;
  }

  // "^\+?[\d\s\-()]{10,}$": an optional "+", then at least ten digits,
  // white space, dashes or parentheses.
  static bool isValidPhone(const std::string& text) {
    // Only one leading "+" is dropped, and code points are counted: "+1 (555) 123-4567" leaves 16
    // allowed characters and passes.
    const std::u32string chars = codePoints(text.starts_with('+') ? std::string_view(text).substr(1) : text);
    return chars.size() >= 10 && std::all_of(chars.begin(), chars.end(), [](char32_t c) {
             return (c >= U'0' && c <= U'9') || c == U'-' || c == U'(' || c == U')' || isPatternSpace(c);
           });
  }

  // Validates the contact and asks the service to send a code there.
  engine::Future<void> handleLogin() {
    // In the Telegram mode no contact is sent.
    if (telegramMode_) co_return;
    // The trimmed text is both checked and sent, so surrounding spaces never reach the service.
    const std::string contact = trimWhitespace(contactController_.text());
    // These checks speak English in every language.
    std::optional<std::string> problem;
    if (contact.empty()) {
      problem = std::string("Please enter ") + (isEmail_ ? "email" : "phone number");
    } else if (isEmail_ && !isValidEmail(contact)) {
      problem = "Invalid email format";
    } else if (!isEmail_ && !isValidPhone(contact)) {
      problem = "Invalid phone format";
    }
    // A refused contact shows the line, brings it into view and puts the cursor back in the field,
    // without any request.
    if (problem) {
      setState([&] { contactError_ = std::move(problem); });
      revealErrorLine();
      refocusContact();
      co_return;
    }
    // An empty hold means a code request is already running; this call ends without a message.
    auto hold = requests_.tryHold(kSendCode);
    if (!hold) co_return;
    // The old error is cleared only once a request actually starts.
    setState([&] { contactError_.reset(); });

    bool failed = false;
    Value reply;
    try {
      // The language chosen in the app goes along with the request.
      auto sent = signinApi().signIn(isEmail_ ? SignInMethod::email : SignInMethod::phone, contact,
                                     read<LanguageController>(context()).language.value());
      reply = co_await whileMounted(std::move(sent));
    } catch (const std::exception&) {
      failed = true;
    }
    const S& s = S::of(context());
    if (failed) {
      unawaited(showAlert(context(), AppIcons::error_outline, s.error_occurred()));
    } else if (const std::string token = engine::textOrEmpty(reply["token"]); !token.empty()) {
      const std::string recipient = engine::textOrEmpty(reply["recipient"]);
      setState([&] {
        sessionToken_ = token;
        recipient_ = recipient.empty() ? contact : recipient;
      });
      // A new code starts from an empty field, so the digits of an earlier attempt are not sent
      // again.
      codeController_.clear();
      co_await whileMounted(turnTo(kCodePage));
      co_await whileMounted(engine::delay(kFocusDelay));
      codeFocus_.requestFocus();
    } else if (engine::textOrEmpty(reply["success"]) == "false") {
      unawaited(showAlert(context(), AppIcons::error_outline, refusalText(s, engine::textOrEmpty(reply["message"]))));
    }
    // Released before the rebuild, so the button and the field show as no longer busy.
    hold.reset();
    setState();
  }

  // A refused sign-in, worded by the choice of e-mail or phone in force now.
  std::string refusalText(const S& s, const std::string& message) const {
    // Worded by the e-mail or phone choice in force when the reply comes, which may differ from
    // the choice at the time of sending.
    if (message == "failed_to_send_otp") return s.otp_unavailable_method(isEmail_ ? "email" : "phone");
    if (message == "too_many_attempts") return s.too_many_attempts();
    if (message == "invalid_value") return isEmail_ ? s.invalid_email_format() : s.invalid_phone_format();
    return s.error_occurred();
  }

  // --- the code page ----------------------------------------------------------------

  ViewRef buildOtpPage(BuildContext& context) {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    std::function<void()> back;
    // No back button in the Telegram mode, as there is no contact page to go back to.
    if (!telegramMode_) back = [this] { unawaited(turnTo(kContactPage)); };
    std::vector<ViewRef> children = {
        topRow(context, std::move(back)),
        heading(telegramMode_ ? s.telegram_enter_code() : s.enter_otp()),
        SizedBox{.height = 8},
        telegramMode_ ? telegramHint(context, s)
                      : ViewRef(Text{.text = s.we_sent_otp(isolateDirection(recipient_.value_or(""))),
                                     .style = {.color = scheme.onSurfaceVariant, .fontSize = 14},
                                     .textAlign = TextAlign::center,
                                     .key = probeKey("signin_sheet.sent_to")}),
        SizedBox{.height = 20},
        Center{.child = ConstrainedBox{.constraints = {.maxWidth = kCodeFieldWidth},
                                       .child = leftToRight(
                                           context,
                                           AppField{.controller = &codeController_,
                                                    .keyboardType = KeyboardType::number,
                                                    .focusNode = &codeFocus_,
                                                    .maxLength = static_cast<int>(kCodeLength),
                                                    .counter = CounterVisibility::hidden,
                                                    .textAlign = TextAlign::center,
                                                    .fontSize = 24,
                                                    .fontWeight = FontWeight::w600,
                                                    .onChanged =
                                                        [this](const std::string& text) {
                                                          // Counts characters, not bytes, so the sixth
                                                          // character sends the code without a tap; six
                                                          // characters that are not all digits get the
                                                          // too-short alert.
                                                          if (characterCount(text) == kCodeLength)
                                                            unawaited(submitOtp());
                                                        },
                                                    .onSubmitted =
                                                        [this](const std::string&) { unawaited(submitOtp()); },
                                                    .key = probeKey("signin_sheet.code")})}},
        SizedBox{.height = 16},
        PrimaryButton{.label = s.verify_btn(),
                      .onPressed = [this] { unawaited(submitOtp()); },
                      .busy = requests_.isBusy(kAccount),
                      .key = probeKey("signin_sheet.verify")},
    };
    // Resend runs handleLogin again with the contact still in the field; a new token replaces the
    // old one.
    if (!telegramMode_) {
      children.push_back(Padding{.padding = EdgeInsets{.top = 8},
                                 .child = Center{.child = TextButton{.onPressed = [this] { unawaited(handleLogin()); },
                                                                     .foregroundColor = scheme.secondary,
                                                                     .child = Text{.text = s.resend_otp()},
                                                                     .key = probeKey("signin_sheet.resend")}}});
    }
    // error_ is shared with the registration page, so an error set on one page shows on the other
    // as well.
    if (error_) children.push_back(errorLine(context, *error_, probeKey("signin_sheet.error")));
    return pagePadding(Column{.mainAxisSize = MainAxisSize::min,
                              .crossAxisAlignment = CrossAxisAlignment::stretch,
                              .children = std::move(children)});
  }

  // "Message @bot to get a code": the handle semibold in the full ink, the
  // rest at 70 %; a tap opens the bot with the system.
  ViewRef telegramHint(BuildContext& context, const S& s) {
    const Color ink = Theme::of(context).colorScheme.secondary;
    // The handle is isolated in the same way before it goes into the translated text, so that find
    // below can locate it.
    const std::string handle = isolateDirection(AppConfig::signInBotHandle());
    const std::string text = s.telegram_get_code(handle);
    TextSpan span{.text = text};
    // Styling applies only where the translation contains the handle (its first occurrence);
    // otherwise the text shows as one plain span.
    if (const auto at = text.find(handle); at != std::string::npos) {
      const TextStyle rest{.color = ink.withOpacity(0.7)};
      span = TextSpan{.children = {TextSpan{.text = text.substr(0, at), .style = rest},
                                   TextSpan{.text = handle, .style = {.color = ink, .fontWeight = FontWeight::w600}},
                                   TextSpan{.text = text.substr(at + handle.size()), .style = rest}}};
    }
    return Center{.child = TextButton{.onPressed =
                                          [this] {
                                            // The bot's link is opened with the system's URL
                                            // opener read from the context.
                                            unawaited(launchUrl(AppConfig::signInBotLink(),
                                                                read<SystemOpeners>(this->context()).openUrl));
                                          },
                                      .foregroundColor = ink,
                                      .padding = EdgeInsets::symmetric(8, 4),
                                      .child = Text{.style = {.fontSize = 14, .fontWeight = FontWeight::w400},
                                                    .textAlign = TextAlign::center,
                                                    .span = std::move(span)},
                                      .key = probeKey("signin_sheet.bot_hint")}};
  }

  // Checks the code's form, then verifies it.
  engine::Future<void> submitOtp() {
    const std::string code = trimWhitespace(codeController_.text());
    // A code of the wrong form is refused with an alert, not an error line, and nothing is sent.
    if (!isSixDigits(code)) {
      unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).otp_too_short()));
      co_return;
    }
    // Shared with registration, so verifying and registering never run at the same time.
    auto hold = requests_.tryHold(kAccount);
    if (!hold) co_return;
    setState([&] { error_.reset(); });
    // In the Telegram mode both values are the fixed text "telegram"; otherwise the contact
    // field's current text and the stored token (empty if none).
    const std::string recipient = telegramMode_ ? "telegram" : trimWhitespace(contactController_.text());
    const std::string sessionToken = telegramMode_ ? "telegram" : sessionToken_.value_or("");
    bool failed = false;
    try {
      auto sent = signinApi().verifyCode(code, recipient, sessionToken);
      const Value reply = co_await whileMounted(std::move(sent));
      // The reply is acted on only after this pause.
      co_await whileMounted(engine::delay(kVerifyPause));
      // Inside the try, so a failure while acting on the reply also ends in the generic error
      // line.
      co_await whileMounted(actOnVerification(reply));
    } catch (const std::exception&) {
      failed = true;
    }
    // Always rebuilds, so the verify button leaves its busy look even when nothing failed.
    setState([&] {
      // The app's own words: the failure's text means nothing to the user.
      if (failed) error_ = S::of(context()).error_occurred();
    });
    if (failed) revealErrorLine();
  }

  engine::Future<void> actOnVerification(Value reply) {
    const bool success = engine::isTrue(reply["success"]);
    // A new user goes to registration, keeping the registration token that finishRegistration
    // sends with the account.
    if (success && engine::isTrue(reply["new_user"])) {
      registrationToken_ = engine::optionalText(reply["registration_token"]);
      co_await whileMounted(turnTo(kRegistrationPage));
      // Telegram's reply fills the Telegram id and prefills the name fields after the turn;
      // without a user name the field is reset to "@".
      if (telegramMode_) {
        setState([&] {
          telegramId_ = engine::optionalText(reply["telegram_id"]);
          const std::string at = atUsername(reply["username"]);
          usernameController_.setText(at.empty() ? "@" : at);
          displayNameController_.setText(engine::textOrEmpty(reply["display_name"]));
        });
      }
      co_return;
    }
    // A verified existing account must come with a non-null token; sessionOf later checks that it
    // is a string.
    if (success && reply.has("token") && !reply["token"].isNull()) {
      signIn(Account::existing, reply);
      co_return;
    }
    // A successful reply that is neither a new user nor carries a token shows nothing.
    if (!success) {
      const S& s = S::of(context());
      // Only "invalid_otp" gets its own wording; every other refusal is generic.
      const bool invalid = engine::textOrEmpty(reply["message"]) == "invalid_otp";
      unawaited(showAlert(context(), AppIcons::error_outline, invalid ? s.otp_invalid() : s.error_occurred()));
    }
  }

  // --- the registration page ----------------------------------------------------------

  ViewRef buildNewUserPage(BuildContext& context) {
    const S& s = S::of(context);
    // Back returns to the code page, which keeps the code that was typed.
    std::vector<ViewRef> children = {
        topRow(context, [this] { unawaited(turnTo(kCodePage)); }),
        heading(s.complete_your_profile()),
        SizedBox{.height = 16},
        Center{.child = avatar(context)},
        SizedBox{.height = 16},
        fieldBed(context, AppField{.controller = &displayNameController_,
                                   .hint = s.display_name(),
                                   .key = probeKey("signin_sheet.display_name")}),
        SizedBox{.height = 12},
        leftToRight(context, AppField{.controller = &usernameController_,
                                      .hint = s.username(),
                                      .onChanged = [this](const std::string& text) { onUsernameChanged(text); },
                                      .onSubmitted = [this](const std::string&) { unawaited(finishRegistration()); },
                                      .key = probeKey("signin_sheet.username")}),
        SizedBox{.height = 16},
        PrimaryButton{.label = s.finish_registration(),
                      .onPressed = [this] { unawaited(finishRegistration()); },
                      .key = probeKey("signin_sheet.finish")},
    };
    if (error_) children.push_back(errorLine(context, *error_, probeKey("signin_sheet.error")));
    return pagePadding(Column{.mainAxisSize = MainAxisSize::min,
                              .crossAxisAlignment = CrossAxisAlignment::stretch,
                              .children = std::move(children)});
  }

  ViewRef avatar(BuildContext& context) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // An 80-point square, clipped to a circle below.
    constexpr double kSide = 2 * kAvatarRadius;
    const auto camera = [scheme](BuildContext&) -> ViewRef {
      return DecoratedBox{
          .decoration = {.color = AppStyle::chipFill(scheme)},
          .child = Center{.child = Icon{.icon = AppIcons::camera_alt, .size = 30, .color = scheme.onSurfaceVariant}}};
    };
    // The picked bytes are decoded only at the size shown, for example 80 × 3 = 240 pixels on a 3×
    // screen; a picture that cannot be decoded shows the camera placeholder.
    ViewRef face =
        avatarBytes_
            ? ViewRef(Image{.source = engine::ImageSource::memory(avatarBytes_),
                            .width = kSide,
                            .height = kSide,
                            .fit = BoxFit::cover,
                            .cacheWidth = static_cast<int>(kSide * MediaQuery::of(context).devicePixelRatio),
                            .errorBuilder = [camera](BuildContext& c, std::exception_ptr) { return camera(c); },
                            .key = probeKey("signin_sheet.avatar_picture")})
            : ViewRef(Builder{.builder = camera});
    // A border radius equal to the avatar's radius gives the tap a round shape.
    return TextButton{.onPressed = [this] { unawaited(pickAvatar()); },
                      .foregroundColor = scheme.secondary,
                      .borderRadius = BorderRadius::circular(kAvatarRadius),
                      .padding = EdgeInsets{},
                      .minHeight = kSide,
                      .child = SizedBox{.width = kSide, .height = kSide, .child = ClipOval{.child = std::move(face)}},
                      .key = probeKey("signin_sheet.avatar")};
  }

  // The system's image picker; the picture's bytes as they are.
  engine::Future<void> pickAvatar() {
    // A second tap while the picker is open does nothing.
    if (picking_) co_return;
    picking_ = true;
    FileBytes bytes = co_await whileMounted(pickImageBytes());
    picking_ = false;
    // Picking nothing keeps the earlier picture.
    if (bytes) setState([&] { avatarBytes_ = std::move(bytes); });
  }

  // Keeps exactly one "@" in front of what was typed in.
  void onUsernameChanged(const std::string& text) {
    // Text that already starts with "@" is left alone, including any "@" further in.
    if (text.starts_with('@')) return;
    // Otherwise every "@" is removed and one is put in front: "bob@x" becomes "@bobx". The result
    // starts with "@", so running the check on it again changes nothing.
    std::string name = "@";
    for (char c : text) {
      if (c != '@') name.push_back(c);
    }
    usernameController_.setText(std::move(name));
  }

  // Checks the registration page and creates the account.
  engine::Future<void> finishRegistration() {
    const std::string displayName = trimWhitespace(displayNameController_.text());
    const std::string username = trimWhitespace(usernameController_.text());
    // Fixed English, like the contact page's checks.
    std::optional<std::string> problem;
    // The "@" counts toward the three characters, so "@ab" passes and "ab" fails.
    if (characterCount(username) < 3 || !username.starts_with('@')) {
      problem = "Nickname must be at least 3 characters and start with @";
    } else if (displayName.empty()) {
      problem = "Please enter a display name";
    }
    // A refused form shows the line and scrolls to it; nothing is sent.
    if (problem) {
      setState([&] { error_ = std::move(problem); });
      revealErrorLine();
      co_return;
    }
    auto hold = requests_.tryHold(kAccount);
    if (!hold) co_return;
    setState([&] { error_.reset(); });
    // The method follows the mode, then the e-mail or phone choice; the value is the Telegram id,
    // or the contact as typed on the first page.
    Registration registration{
        .method = telegramMode_ ? SignInMethod::telegram
                  : isEmail_    ? SignInMethod::email
                                : SignInMethod::phone,
        .value = telegramMode_ ? telegramId_.value_or("") : trimWhitespace(contactController_.text()),
        .nickname = username,
        .displayName = displayName,
        .registrationToken = registrationToken_.value_or(""),
        .avatarBytes = avatarBytes_
                           ? std::optional<std::string>(std::string(avatarBytes_->begin(), avatarBytes_->end()))
                           : std::nullopt};
    bool failed = false;
    Value reply;
    try {
      auto sent = signinApi().finishRegistration(std::move(registration));
      reply = co_await whileMounted(std::move(sent));
    } catch (const std::exception&) {
      failed = true;
    }
    const S& s = S::of(context());
    // Only an explicit success counts; a failed request and a refusal are told apart below.
    const bool created = !failed && engine::isTrue(reply["success"]);
    // Sign-in starts before the rebuild and runs on its own; the registration page does not wait
    // for it.
    if (created) signIn(Account::created, reply);
    setState([&] {
      if (failed) {
        error_ = s.error_occurred();
      } else if (!created) {
        // Known refusals get their own wording; any other message gets the generic one.
        const std::string message = engine::textOrEmpty(reply["message"]);
        error_ = message == "already_registered"     ? s.already_registered()
                 : message == "invalid_username"     ? s.username_invalid()
                 : message == "invalid_display_name" ? s.display_name_required()
                                                     : s.error_occurred();
      }
    });
    if (!created) revealErrorLine();
  }

  // A fresh API object is made for each request, over the handler read from the context.
  SigninApi signinApi() const { return SigninApi(read<ApiHandler>(context())); }

  // Signs in with a verified or registered account (see authenticateUser).
  void signIn(Account account, Value reply) {
    // The shared pointer keeps the state alive for the whole of authenticateUser, even after the
    // sheet closes.
    unawaited(authenticateUser(std::static_pointer_cast<EmailPhoneSheetState>(shared_from_this()), account,
                               std::move(reply)));
  }

  bool startOnOtp_ = false;
  bool telegramMode_ = false;

  // Contact page.
  bool isEmail_ = true;
  // Kept apart from error_, so a contact error stays on the contact page.
  std::optional<std::string> contactError_;
  TextEditingController contactController_;
  FocusNode contactFocus_{"signin_sheet.contact"};
  // From the code request's reply; sent back with the code.
  std::optional<std::string> sessionToken_;
  // Shown in the "we sent a code to" line.
  std::optional<std::string> recipient_;

  // The pager.
  PageController pageController_;
  // The page shown, following the controller's nearest page during a turn.
  int page_ = kContactPage;
  // Filled by reportPageHeight; a page that is missing here gets the unmeasured size in the wide
  // form.
  std::map<int, double> pageHeights_;
  // One per page, so an error scroll moves only the page that showed the error.
  ScrollController pageScrolls_[3];

  // Code and registration pages.
  TextEditingController codeController_;
  FocusNode codeFocus_{"signin_sheet.code"};
  std::optional<std::string> error_;
  // From a verification that found a new user; sent with the registration.
  std::optional<std::string> registrationToken_;
  // Set only in the Telegram mode; sent as the registration's value.
  std::optional<std::string> telegramId_;
  FileBytes avatarBytes_;
  bool picking_ = false;
  // One request of each kind at a time: two quick taps send one.
  BusyGuard requests_;
  // Starts with "@", so the rule that keeps one "@" in front holds from the start.
  TextEditingController usernameController_{"@"};
  TextEditingController displayNameController_;
};

engine::Future<void> authenticateUser(std::shared_ptr<EmailPhoneSheetState> sheet, Account account, Value reply) {
  // A reply that is not a usable session stores nothing and leaves the sheet as it is.
  const std::optional<SessionReply> session = sessionOf(reply);
  if (!session) co_return;
  auto stored = read<AuthState>(sheet->context())
                    .login(session->token, session->refreshToken, session->refreshLifetime, session->accessLifetime,
                           session->identity);
  try {
    // Storing waits on the sheet staying mounted, and everything after it goes through the sheet's
    // context.
    co_await sheet->whileMounted(std::move(stored));
  } catch (const std::exception&) {
    // The session could not be stored (no keyring, or the user refused its
    // prompt): the user stays signed out and may try again.
    unawaited(showAlert(sheet->context(), AppIcons::error_outline, S::of(sheet->context()).error_occurred()));
    co_return;
  }
  BuildContext& context = sheet->context();
  // Looked up before the routes are closed; without a router an existing account is greeted but
  // not moved.
  Router* router = Router::maybeOf(context);
  // Closes the sheet and every other route above the first, so the greeting shows over the first
  // route.
  Navigator::of(context).popUntil([](const Route& route) { return route.isFirst(); });
  const S& s = S::of(context);
  // A new account is greeted and stays where it is.
  if (account == Account::created) {
    unawaited(showAlert(context, AppIcons::celebration, s.welcome_new_user()));
    co_return;
  }
  unawaited(showAlert(context, AppIcons::check_circle, s.welcome_back()));
  // The profile address is "/" followed by the reply's user name, so "bob" leads to "/bob".
  if (router) router->go("/" + engine::textOrEmpty(reply["username"]));
}

// The state object is created as a shared object; the weak_from_this and shared_from_this calls in
// the state rely on this.
std::shared_ptr<ViewStateBase> EmailPhoneSheet::createState() const { return std::make_shared<EmailPhoneSheetState>(); }

}  // namespace

// The only public way in: it copies both flags into the sheet view.
ViewRef emailPhoneSheet(EmailPhoneSheetFlags flags) {
  return EmailPhoneSheet{.startOnOtp = flags.startOnOtp, .telegramMode = flags.telegramMode};
}

}  // namespace quibs
