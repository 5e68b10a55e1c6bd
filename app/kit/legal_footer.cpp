/*
 * Builds the footer's optional version line and its two legal links in a centred column that takes
 * only the height it needs. The state reads the app version once, from initState and only when
 * showVersion is set, then rebuilds through setState once a non-empty version has been read.
 * LegalLinks measures its three texts as laid out in the current context and picks either a single
 * row or a two-line column. Each link is a text button wrapped in link semantics, and a tap opens
 * the address from AppConfig through the system's URL opener.
 */
#include "kit/legal_footer.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/app_version.h"
#include "kit/probe_key.h"
#include "services/l10n/s.h"
#include "services/settings/app_config.h"
#include "services/utils/url_launcher.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr double kSmallText = 12;
constexpr double kGap = 6;
// Room kept free beside the links' line (the screens' side padding).
constexpr double kSideRoom = 96;
// A middle dot with three spaces on each side; it appears only in the single-line layout and is
// hidden from semantics, so screen readers hear just the two links.
const char* const kSeparator = "   \u00B7   ";

// The two links, on one line when they fit the window, else stacked.
struct LegalLinks : StatelessView {
  std::string termsText;
  std::string privacyText;
  TextStyle linkStyle;
  TextStyle mutedStyle;
  std::function<void()> onTerms;
  std::function<void()> onPrivacy;
  Key key;

  ViewRef build(BuildContext& context) const {
    // The needed width is the sum of the three single-line widths. For example, widths of 110, 30
    // and 120 give 260, which fits a 360-wide window (room 264), while a total of 270 would stack.
    const double needed = width(context, termsText, linkStyle) + width(context, kSeparator, mutedStyle) +
                          width(context, privacyText, linkStyle);
    const double room = MediaQuery::sizeOf(context).width - kSideRoom;
    ViewRef terms = link(termsText, onTerms, probeKey("legal.terms"));
    ViewRef privacy = link(privacyText, onPrivacy, probeKey("legal.privacy"));
    // Stacking drops the separator; a line exactly as wide as the room still stays on one line.
    if (room < needed) {
      return Column{
          .mainAxisSize = MainAxisSize::min, .spacing = kGap, .children = {std::move(terms), std::move(privacy)}};
    }
    return Row{.mainAxisSize = MainAxisSize::min,
               .children = {std::move(terms),
                            ExcludeSemantics{.child = Text{.text = kSeparator,
                                                           .style = mutedStyle,
                                                           .maxLines = 1,
                                                           .key = probeKey("legal.separator")}},
                            std::move(privacy)}};
  }

  // The laid-out width of `text` in `style` here.
  static double width(BuildContext& context, const std::string& text, const TextStyle& style) {
    // Unbounded width and one line, so the result is the text's natural unwrapped width.
    return measureText(context, text, style, kInfinity, 1).size.width;
  }

  ViewRef link(const std::string& text, const std::function<void()>& onTap, Key probe) const {
    // The button adds no room of its own, so the line is as wide as measured.
    // Read as a link of that name.
    return Semantics{.properties = {.role = SemanticsRole::link, .label = text, .actions = {.onPress = onTap}},
                     .excludeDescendants = true,
                     .child = TextButton{.onPressed = onTap,
                                         .foregroundColor = linkStyle.color,
                                         .borderRadius = BorderRadius::circular(4),
                                         .padding = EdgeInsets{},
                                         .minHeight = 0,
                                         .child = Text{.text = text, .style = linkStyle, .maxLines = 1},
                                         .key = std::move(probe)}};
  }
};

class LegalFooterState final : public ViewState<LegalFooter> {
 public:
  void initState() override {
    // Without showVersion no version is read, and version_ stays empty for the life of this state.
    if (view().showVersion) unawaited(loadVersion());
  }

  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const TextStyle muted{.color = scheme.onSurfaceVariant, .fontSize = kSmallText};
    std::vector<ViewRef> lines;
    // The gap under the version is added only together with the version line, so without it the
    // links sit at the top.
    if (view().showVersion && version_) {
      lines.push_back(Text{.text = s.app_version(engine::Value(*version_)),
                           .style = muted,
                           .textAlign = TextAlign::center,
                           .key = probeKey("legal.version")});
      lines.push_back(SizedBox{.height = kGap});
    }
    lines.push_back(
        LegalLinks{.termsText = s.terms_link(),
                   .privacyText = s.privacy_link(),
                   .linkStyle = {.color = scheme.secondary, .fontSize = kSmallText, .fontWeight = FontWeight::w600},
                   .mutedStyle = muted,
                   .onTerms = [this] { open(AppConfig::termsUrl()); },
                   .onPrivacy = [this] { open(AppConfig::privacyUrl()); }});
    return Column{.mainAxisSize = MainAxisSize::min, .children = std::move(lines)};
  }

 private:
  engine::Future<void> loadVersion() {
    std::optional<std::string> version;
    try {
      version = engine::appVersion().version;
    } catch (const std::exception&) {
      co_return;
    }
    // Shown from the next frame on: the first build has no version yet.
    auto read = engine::Future<std::optional<std::string>>::ready(std::move(version));
    version = co_await whileMounted(std::move(read));
    // An empty version string is treated like a missing one.
    if (!version || version->empty()) co_return;
    setState([&] { version_ = std::move(version); });
  }

  // The answer is not looked at: a page that does not open shows nothing.
  // launchUrl passes on only an address that parses, and never fails.
  void open(std::string url) { unawaited(launchUrl(std::move(url), read<SystemOpeners>(context()).openUrl)); }

  // Empty until loadVersion has read a non-empty version.
  std::optional<std::string> version_;
};

}  // namespace

// A fresh state per mounted footer, so each footer shown with showVersion reads the version
// itself.
std::shared_ptr<ViewStateBase> LegalFooter::createState() const { return std::make_shared<LegalFooterState>(); }

}  // namespace quibs
