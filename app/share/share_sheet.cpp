/*
 * Builds the share card and the modal sheet that shows it. The card is a fixed-size picture of a
 * quib, station or profile with its pictures, title, subtitle, tags and the app's mark. The three
 * public entry points fill a ShareContent from service data and open the sheet through
 * showShareSheet. The sheet's state preloads every picture the card draws. On Share image it waits
 * for those loads and one more frame, captures the card's repaint boundary, encodes it to a PNG on
 * a worker thread and hands the file to the system share dialog. Sharing as text and copying the
 * link skip the capture.
 */
#include "share/share_sheet.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/image/image_source.h"
#include "engine/paint/png_encoder.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/private_files.h"
#include "engine/platform/share_sheet.h"
#include "engine/platform/worker_thread.h"
#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/buttons/primary.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "services/l10n/s.h"
#include "services/settings/app_config.h"
#include "services/utils/username.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/fitted_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/blurred_image.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/precache_image.h"
#include "toolkit/paint/render_repaint_boundary.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/single_child_scroll_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// --- the card -------------------------------------------------------------------

constexpr Color kCardGround{0xFF16161A};
// The ground of a block picture while it loads, and of the fallback glyph's cell.
constexpr Color kFallbackGround{0xFF26262C};
constexpr Color kWhite{0xFFFFFFFF};
constexpr double kCardRadius = 24;
// Blur strength of the background picture; at this much blur, fine detail is lost anyway.
constexpr double kBackgroundSigma = 40;
// Side of the square or round picture block, in card units; the block decode width below is
// derived from it.
constexpr double kBlockSize = 210;
constexpr double kBlockSquareRadius = 20;
constexpr double kFallbackGlyph = 64;
// tagsWrap draws at most this many chips: a profile with six interests shows chips 0 to 3 and
// drops the rest.
constexpr std::size_t kMaxChips = 4;
// A longer tag is cut with an ellipsis at this width rather than widening its pill.
constexpr double kChipMaxWidth = 140;
constexpr double kLogoSize = 16;
constexpr const char* kLogo = "assets/images/logo_new.svg";

// Pictures are decoded for the card's picture, where the block is 756
// pixels across; the blurred background needs few pixels.
constexpr int kBlockDecodeWidth = static_cast<int>(kBlockSize * kShareCardPixelRatio);
// Only the blurred background uses this width, so a small decode is enough.
constexpr int kBackgroundDecodeWidth = 360;

Color white(double opacity) { return kWhite.withOpacity(opacity); }

// The mark is rendered for the card's picture, not only for the screen, so
// that it is as sharp in the shared file as the text beside it.
double logoPixelRatio(BuildContext& context) {
  // The larger of the screen's ratio and the card's ratio. A screen below kShareCardPixelRatio
  // still gets the mark rasterised at the card's ratio, and a denser screen keeps its own.
  return std::max(MediaQuery::of(context).devicePixelRatio, kShareCardPixelRatio);
}

// The card and the preload both build the mark here, so the picture that is warmed matches the one
// the card later asks for.
Image logoPicture() {
  return Image{.source = engine::ImageSource::asset(kLogo),
               .width = kLogoSize,
               .height = kLogoSize,
               .color = kWhite,
               .filterQuality = engine::FilterQuality::high,
               .cacheWidth = static_cast<int>(kLogoSize),
               .cacheHeight = static_cast<int>(kLogoSize)};
}

// Used for the card's first URL and for its preload, so both request the same decode width.
BlurredImage backgroundPicture(const std::string& url) {
  return BlurredImage{.source = engine::ImageSource::network(url),
                      .sigma = kBackgroundSigma,
                      .fit = BoxFit::cover,
                      .cacheWidth = kBackgroundDecodeWidth};
}

// Shown in the block when there are no URLs at all, and in place of any block picture that fails
// to load.
ViewRef fallback(const IconData& glyph) {
  return ColoredBox{.color = kFallbackGround,
                    .child = Center{.child = Icon{.icon = glyph, .size = kFallbackGlyph, .color = white(0.54)}},
                    .key = probeKey("share.fallback")};
}

// One picture of the block, filling its cell; the dark ground while it
// loads, the fallback when it fails.
Image blockPicture(const std::string& url, const IconData& glyph) {
  // The infinite width and height make the picture fill whatever cell its parent gives: the
  // block's SizedBox, or one Expanded cell of the grid. The error builder captures the glyph by
  // value because it runs after this call has returned.
  return Image{.source = engine::ImageSource::network(url),
               .width = kInfinity,
               .height = kInfinity,
               .fit = BoxFit::cover,
               .filterQuality = engine::FilterQuality::medium,
               .cacheWidth = kBlockDecodeWidth,
               .loadingBuilder = [](BuildContext&) -> ViewRef { return ColoredBox{.color = kFallbackGround}; },
               .errorBuilder = [glyph](BuildContext&, std::exception_ptr) { return fallback(glyph); }};
}

// Stateless card drawn at kShareCardWidth × kShareCardHeight whatever the constraints; the sheet
// shrinks it on screen and captures it at full size.
struct ShareCard : StatelessView {
  ShareContent content;
  Key key;

  ViewRef build(BuildContext& context) const {
    // The card is a picture with a fixed layout: the reader's text scale
    // would push its lines out of it.
    MediaQueryData fixedText = MediaQuery::of(context);
    fixedText.textScaleFactor = 1;
    // Layers from bottom to top: the solid ground, the blurred first picture, a darkening
    // gradient, and then the content. Positioned::fill stretches each layer over the whole card.
    std::vector<ViewRef> layers = {Positioned::fill(ColoredBox{.color = kCardGround})};
    // Only the first URL is blurred, even when the block shows a grid of four.
    if (!content.imageUrls.empty()) layers.push_back(Positioned::fill(backgroundPicture(content.imageUrls.front())));
    layers.push_back(Positioned::fill(
        DecoratedBox{.decoration = {.gradient = LinearGradient{
                                        .begin = Alignment::topCenter(),
                                        .end = Alignment::bottomCenter(),
                                        .colors = {Color(0x66000000), Color(0x4D000000), Color(0xB3000000)}}}}));
    layers.push_back(Positioned::fill(Padding{.padding = EdgeInsets{.left = 28, .top = 32, .right = 28, .bottom = 32},
                                              .child = contentView(context)}));
    // The MediaQuery wraps the whole card, so every Text below reads the text scale of 1.
    return MediaQuery{.data = fixedText,
                      .child = SizedBox{.width = kShareCardWidth,
                                        .height = kShareCardHeight,
                                        .child = ClipRRect{.borderRadius = BorderRadius::circular(kCardRadius),
                                                           .child = Stack{.children = std::move(layers)}}}};
  }

 private:
  // The spacers split the free height 3 to 4, above the block and below the text. With 700 units
  // free, 300 go above and 400 below, so the group sits above the middle and the logo line is
  // pinned to the bottom.
  ViewRef contentView(BuildContext& context) const {
    std::vector<ViewRef> column = {
        Spacer{.flex = 3},
        imageBlock(),
        SizedBox{.height = 28},
        Text{.text = content.title,
             .style = {.color = kWhite, .fontSize = 24, .fontWeight = FontWeight::w700, .height = 1.2},
             .textAlign = TextAlign::center,
             .maxLines = 2,
             .overflow = TextOverflow::ellipsis,
             .directionFromContent = true,
             .key = probeKey("share.title")},
    };
    // An absent subtitle and an empty one both drop the line and the gap before it.
    if (content.subtitle && !content.subtitle->empty()) {
      column.push_back(SizedBox{.height = 8});
      column.push_back(Text{.text = *content.subtitle,
                            .style = {.color = white(0.7), .fontSize = 15, .fontWeight = FontWeight::w500},
                            .textAlign = TextAlign::center,
                            .maxLines = 1,
                            .overflow = TextOverflow::ellipsis,
                            .directionFromContent = true,
                            .key = probeKey("share.subtitle")});
    }
    // The gap is added only with chips, so a card without tags keeps its text close to the spacer.
    if (!content.chips.empty()) {
      column.push_back(SizedBox{.height = 16});
      column.push_back(tagsWrap());
    }
    column.push_back(Spacer{.flex = 4});
    column.push_back(logoLine(context));
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)};
  }

  // Chooses by the number of URLs. With none, the fallback is shown; with one to three, only the
  // first picture; with four or more, a 2×2 grid of the first four. A station with three artworks
  // therefore shows one picture, and one with seven shows four.
  ViewRef imageBlock() const {
    const std::vector<std::string>& urls = content.imageUrls;
    ViewRef pictures;
    if (urls.empty()) {
      pictures = fallback(content.fallbackIcon);
    } else if (urls.size() < 4) {
      pictures = blockPicture(urls.front(), content.fallbackIcon);
    } else {
      const auto cell = [&](std::size_t i) { return Expanded{.child = blockPicture(urls[i], content.fallbackIcon)}; };
      pictures = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .children = {
              Expanded{.child = Row{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = {cell(0), cell(1)}}},
              Expanded{.child =
                           Row{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = {cell(2), cell(3)}}}}};
    }
    // The shadow belongs to the DecoratedBox, which sits outside the clip, so clipping the
    // pictures does not cut it off.
    const std::vector<BoxShadow> shadow = {BoxShadow{.color = Color(0x80000000), .offset = {0, 12}, .blurRadius = 30}};
    // Round for profiles, otherwise a rounded square; the decoration below uses the same shape so
    // the shadow follows the picture's outline.
    ViewRef clipped =
        content.roundImage
            ? ViewRef(ClipOval{.child = pictures})
            : ViewRef(ClipRRect{.borderRadius = BorderRadius::circular(kBlockSquareRadius), .child = pictures});
    return Center{
        .child = SizedBox{
            .width = kBlockSize,
            .height = kBlockSize,
            .child = DecoratedBox{.decoration = {.borderRadius = content.roundImage
                                                                     ? BorderRadius()
                                                                     : BorderRadius::circular(kBlockSquareRadius),
                                                 .boxShadow = shadow,
                                                 .shape = content.roundImage ? BoxShape::circle : BoxShape::rectangle},
                                  .child = clipped},
            .key = probeKey("share.block")}};
  }

  // Each chip is a pill holding "#" and the tag on one line. The index in its probe key keeps the
  // keys of the pills distinct.
  ViewRef tagsWrap() const {
    std::vector<ViewRef> pills;
    // Stops at whichever comes first: the end of the chips or kMaxChips.
    for (std::size_t i = 0; i < content.chips.size() && i < kMaxChips; ++i) {
      pills.push_back(
          DecoratedBox{.decoration = {.color = white(0.14),
                                      .border = Border::all(white(0.18), 1),
                                      .borderRadius = BorderRadius::circular(20)},
                       .child = Padding{.padding = EdgeInsets::symmetric(11, 5),
                                        .child = ConstrainedBox{.constraints = {.maxWidth = kChipMaxWidth},
                                                                .child = Text{.text = "#" + content.chips[i],
                                                                              .style = {.color = kWhite,
                                                                                        .fontSize = 12,
                                                                                        .fontWeight = FontWeight::w600},
                                                                              .maxLines = 1,
                                                                              .overflow = TextOverflow::ellipsis,
                                                                              .directionFromContent = true}}},
                       .key = probeKey("share.chip", std::to_string(i))});
    }
    // Pills that are too wide for one line wrap onto centred runs 7 units apart.
    return Wrap{.alignment = WrapAlignment::center,
                .spacing = 7,
                .runAlignment = WrapAlignment::center,
                .runSpacing = 7,
                .crossAxisAlignment = WrapCrossAlignment::center,
                .children = std::move(pills)};
  }

  // The raised ratio is set only around the mark, so only the mark is rasterised sharper; the
  // label keeps the card's MediaQuery.
  static ViewRef logoLine(BuildContext& context) {
    MediaQueryData sharp = MediaQuery::of(context);
    sharp.devicePixelRatio = logoPixelRatio(context);
    ViewRef logo = MediaQuery{.data = sharp, .child = logoPicture()};
    return Center{
        .child = DecoratedBox{
            .decoration = {.color = white(0.16),
                           .border = Border::all(white(0.25), 1),
                           .borderRadius = BorderRadius::circular(28)},
            .child = Padding{.padding = EdgeInsets::symmetric(18, 12),
                             .child = Row{.mainAxisSize = MainAxisSize::min,
                                          .spacing = 10,
                                          .children = {SizedBox{.width = kLogoSize, .height = kLogoSize, .child = logo},
                                                       Flexible{.child = Text{.text = S::of(context).listen_on_quibs(),
                                                                              .style = {.color = kWhite,
                                                                                        .fontSize = 14,
                                                                                        .fontWeight = FontWeight::w600},
                                                                              .maxLines = 1,
                                                                              .overflow = TextOverflow::ellipsis}}}}},
            .key = probeKey("share.logo")}};
  }
};

// --- the sheet ------------------------------------------------------------------

constexpr double kSidePadding = 20;
// Height of each secondary button; the primary button's height follows. Both enter the fixed
// height sum in layout.
constexpr double kSecondaryHeight = 48;
constexpr double kPrimaryHeight = 56;
// The space between the parts, top to bottom (the handle's block included).
constexpr double kHandleTop = 8;
constexpr double kHandleHeight = 4;  // sheetHandle()'s
constexpr double kHandleBottom = 10;
constexpr double kAroundCard = 12;
constexpr double kBetweenButtons = 10;
constexpr double kBottom = 16;
// Used for both measuring and drawing the title, so the height subtracted in layout matches the
// drawn line.
constexpr TextStyle kTitleStyle{.fontSize = 18, .fontWeight = FontWeight::w700};

// One of the two lower buttons: a glyph and its label on one line.
struct SecondaryAction : StatelessView {
  IconData glyph;
  std::string label;
  // Passed straight to the button's onPressed.
  std::function<void()> action;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    return SizedBox{
        .height = kSecondaryHeight,
        .child = TextButton{.onPressed = action,
                            .foregroundColor = scheme.secondary,
                            .backgroundColor = AppStyle::chipFill(scheme),
                            .borderRadius = AppStyle::borderM,
                            .padding = EdgeInsets::symmetric(12, 0),
                            .minHeight = kSecondaryHeight,
                            .child = Row{.mainAxisSize = MainAxisSize::min,
                                         .spacing = 8,
                                         .children = {Icon{.icon = glyph, .size = 20},
                                                      Flexible{.child = Text{.text = label,
                                                                             .style = {.fontSize = 15},
                                                                             .maxLines = 1,
                                                                             .overflow = TextOverflow::ellipsis}}}}}};
  }
};

// Completes after the next frame has been built, laid out and painted.
engine::Future<void> endOfNextFrame(FrameScheduler& scheduler) {
  // Registers a one-off post-frame callback; completing the captured completer resolves the
  // returned future.
  engine::Completer<void> done;
  scheduler.addPostFrameCallback([done](engine::TimePoint) mutable { done.complete(); });
  return done.future();
}

// Completes when `loading` does, failed or not: a picture that does not
// load is drawn as its fallback, which is still worth sharing.
engine::Future<void> settled(engine::Future<void> loading) {
  // Swallows any failure, so the future only tells that loading ended.
  try {
    co_await loading;
  } catch (...) {  // the card shows the fallback in its place
  }
}

// State of the sheet: the card's key for capture, the busy flag of Share image, the pending
// preloads, and a worker thread made when it is first needed.
class ShareSheetState final : public ViewState<ShareSheet> {
 public:
  // Preloading needs the context, so it runs here rather than at construction. Each run replaces
  // the list of loads.
  void didChangeDependencies() override { preload(); }

  ViewRef build(BuildContext&) override {
    // The LayoutBuilder hands the sheet's constraints to layout, which decides from them whether
    // the card fits or the sheet scrolls.
    return LayoutBuilder{.builder = [this](BuildContext& inner, const BoxConstraints& constraints) {
      return layout(inner, constraints);
    }};
  }

 private:
  // Preloading: every picture of the card, as the card asks for it, so that
  // it is drawn (and captured) with its pictures.
  void preload() {
    const std::vector<std::string>& urls = view().content.imageUrls;
    // Earlier futures leave the list; a capture already waiting works on its own copy.
    preloads_.clear();
    for (std::size_t i = 0; i < urls.size(); ++i) {
      // One load per URL, built with the same blockPicture the card draws, so the decode width
      // matches.
      preloads_.push_back(precacheImage(context(), blockPicture(urls[i], view().content.fallbackIcon)));
    }
    // The background is preloaded only for the first URL, as the card blurs only that one.
    if (!urls.empty()) preloads_.push_back(precacheImage(backgroundPicture(urls.front())));
    // Preloaded at the ratio logoLine sets, so the warmed picture is the one drawn.
    preloads_.push_back(precacheImage(logoPicture(), logoPixelRatio(context())));
    // A failure is the card's to show (the fallback); observed here so that
    // it is not reported as dropped.
    for (auto& loading : preloads_) loading.onComplete([](const engine::Future<void>&) {});
  }

  // Sums every height that is not the card, using the measured title. When a bounded sheet leaves
  // less than kMinCardHeight, the card gets a fixed box and the whole column scrolls. With a title
  // measured at 24, fixed is 8+4+10+24+24+56+10+48+16 = 200, so a 500-high sheet leaves 300 for
  // the card.
  ViewRef layout(BuildContext& context, const BoxConstraints& constraints) {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const double titleHeight =
        measureText(context, s.share_sheet_title(), kTitleStyle, constraints.maxWidth - 2 * kSidePadding, 1)
            .size.height;
    const double fixed = kHandleTop + kHandleHeight + kHandleBottom + titleHeight + 2 * kAroundCard + kPrimaryHeight +
                         kBetweenButtons + kSecondaryHeight + kBottom;
    // An unbounded height never scrolls, since then nothing limits the column.
    const bool scrolls = constraints.hasBoundedHeight() && constraints.maxHeight - fixed < kMinCardHeight;

    // FittedBox scales the card down to its space and never up. The RepaintBoundary sits inside it
    // and keeps the card's full size, so the capture does not depend on how small the sheet shows
    // the card.
    ViewRef card = Padding{
        .padding = EdgeInsets::symmetric(kSidePadding, kAroundCard),
        .child = FittedBox{
            .fit = BoxFit::scaleDown,
            .child = RepaintBoundary{.child = ShareCard{.content = view().content, .key = probeKey("share.card")},
                                     .key = cardKey_}}};
    std::vector<ViewRef> children = {
        Center{.child = Padding{.padding = EdgeInsets{.top = kHandleTop, .bottom = kHandleBottom},
                                .child = sheetHandle(scheme.secondary.withOpacity(0.2))}},
        Padding{.padding = EdgeInsets::symmetric(kSidePadding, 0),
                .child = Text{.text = s.share_sheet_title(),
                              .style = kTitleStyle,
                              .textAlign = TextAlign::center,
                              .maxLines = 1,
                              .overflow = TextOverflow::ellipsis}},
        scrolls ? ViewRef(SizedBox{.height = kMinCardHeight + 2 * kAroundCard, .child = card})
                : ViewRef(Flexible{.child = card}),
        Padding{.padding = EdgeInsets::symmetric(kSidePadding, 0),
                .child = PrimaryButton{.label = s.share_image(),
                                       .onPressed = [this] { engine::unawaited(shareImage()); },
                                       .busy = busy_,
                                       .key = probeKey("share.image")}},
        Padding{
            .padding =
                EdgeInsets{.left = kSidePadding, .top = kBetweenButtons, .right = kSidePadding, .bottom = kBottom},
            .child = Row{.spacing = 10,
                         .children = {Expanded{.child =
                                                   SecondaryAction{.glyph = AppIcons::notes,
                                                                   .label = s.share_as_text(),
                                                                   .action = [this] { engine::unawaited(shareText()); },
                                                                   .key = probeKey("share.text")}},
                                      Expanded{.child = SecondaryAction{.glyph = AppIcons::link,
                                                                        .label = s.copy_link(),
                                                                        .action =
                                                                            [this] { engine::unawaited(copyLink()); },
                                                                        .key = probeKey("share.link")}}}}},
    };
    // The column is sized to its content, so the sheet is only as tall as its parts.
    ViewRef column = Column{.mainAxisSize = MainAxisSize::min,
                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                            .children = std::move(children)};
    if (!scrolls) return column;
    return SingleChildScrollView{.child = column, .key = probeKey("share.scroll")};
  }

  // Shown: mounted, and its route (when it has one) not leaving.
  bool shown() const {
    if (!mounted()) return false;
    // Without an enclosing route, being mounted is enough to count as shown.
    const ModalRoute* route = ModalRoute::enclosing(context());
    return !route || route->isActive();
  }

  // Closes the sheet's route with `result` while it is the current one.
  void close(bool result) {
    // Pops only while this route is on top, so a route pushed above the sheet is never closed by
    // mistake.
    ModalRoute* route = ModalRoute::enclosing(context());
    if (!route || !route->isCurrent() || !route->navigator()) return;
    route->navigator()->pop(result);
  }

  // Sets busy_ for the whole capture and share. It is cleared afterwards unless the sheet closed
  // or is no longer shown, since a closed sheet has nothing to redraw.
  engine::Future<void> shareImage() {
    if (busy_) co_return;
    setState([&] { busy_ = true; });
    bool closed = false;
    try {
      closed = co_await whileMounted(captureAndShare());
    } catch (...) {  // a failed capture, write or dialog ends the share quietly; the sheet stays for another try
    }
    if (!closed && shown()) setState([&] { busy_ = false; });
  }

  // True when the dialog reported the share as done and the sheet closed.
  engine::Future<bool> captureAndShare() {
    // A copy: the sheet may preload anew while this waits.
    const std::vector<engine::Future<void>> preloads = preloads_;
    // Waits for the loads one after another; a failed load counts as settled, because the card
    // then draws its fallback.
    for (const auto& loading : preloads) co_await whileMounted(settled(loading));
    // The pictures that just arrived are drawn in the next frame.
    co_await whileMounted(endOfNextFrame(ViewBinding::of(context()).scheduler()));
    // The sheet may have closed during the waits, and then there is nothing left to capture.
    if (!shown()) co_return false;
    const std::optional<engine::SharedFile> file = co_await whileMounted(captureCard());
    if (!file || !shown()) co_return false;
    const ShareContent& content = view().content;
    engine::Future<engine::ShareStatus> sharing =
        engine::ShareSheet::system().share({.text = content.shareText, .subject = content.subject, .files = {*file}});
    const engine::ShareStatus status = co_await whileMounted(std::move(sharing));
    // A cancelled dialog, or any status other than done, leaves the sheet open and yields false,
    // so shareImage clears busy_.
    if (status != engine::ShareStatus::done || !shown()) co_return false;
    close(true);
    co_return true;
  }

  // The card as a PNG file of its own in the user's private folder; none
  // when there is no card to capture or nothing was encoded.
  engine::Future<std::optional<engine::SharedFile>> captureCard() {
    // A null result means the key is not attached to a laid-out repaint boundary, for instance
    // before the first layout.
    auto* boundary = dynamic_cast<RenderRepaintBoundary*>(cardKey_.currentRenderBox());
    if (!boundary || !boundary->hasSize()) co_return std::nullopt;
    // Captured at kShareCardPixelRatio, so the file's size does not depend on the screen's own
    // ratio.
    engine::Image picture = boundary->toImage(kShareCardPixelRatio);
    const auto now = engine::EventLoop::current().wallNow().time_since_epoch();
    // The time of the capture, then random letters that no one else can
    // guess to place a file of that name first.
    const std::string prefix =
        "quibs_share_" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "_";
    // Created on the first capture and kept for later captures.
    if (!writer_) writer_ = std::make_unique<engine::WorkerThread>();
    // Encoding a 1080 × 1920 picture takes long enough to stall a frame.
    engine::Future<std::optional<std::string>> writing =
        writer_->run([picture = std::move(picture), prefix]() mutable -> std::optional<std::string> {
          // Encoding runs on the worker thread. The picture is released as soon as it is encoded,
          // so it is not held while the file is written.
          std::vector<std::uint8_t> bytes = engine::encodePng(picture);
          picture = {};
          // Empty bytes yield no file: captureCard returns none and captureAndShare returns false.
          if (bytes.empty()) return std::nullopt;
          return engine::writeNewPrivateFile(engine::privateTemporaryFolder(), prefix, ".png", bytes).string();
        });
    std::optional<std::string> path = co_await whileMounted(std::move(writing));
    if (!path) co_return std::nullopt;
    co_return engine::SharedFile{.path = std::move(*path), .mimeType = "image/png"};
  }

  // No capture and no busy flag; the sheet closes with true only when the dialog reports the share
  // as done.
  engine::Future<void> shareText() {
    const ShareContent& content = view().content;
    engine::Future<engine::ShareStatus> sharing =
        engine::ShareSheet::system().share({.text = content.shareText, .subject = content.subject});
    const engine::ShareStatus status = co_await whileMounted(std::move(sharing));
    if (status == engine::ShareStatus::done && shown()) close(true);
  }

  // A successful copy shows an alert and closes the sheet with false, so the caller can tell a
  // copied link from a completed share.
  engine::Future<void> copyLink() {
    engine::Future<void> copying = engine::clipboard()->setText(view().content.link);
    try {
      co_await whileMounted(std::move(copying));
    } catch (...) {
      // Nothing was copied: say so rather than claim it was.
      if (shown()) engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).error_occurred()));
      co_return;
    }
    if (!shown()) co_return;
    // The alert is requested from the sheet's context before the sheet pops itself.
    engine::unawaited(showAlert(context(), AppIcons::link, S::of(context()).link_copied()));
    close(false);
  }

  // Ties captureCard to the RepaintBoundary built in layout.
  GlobalKey<> cardKey_;
  bool busy_ = false;
  // The futures of the current preload, in the order preload started them.
  std::vector<engine::Future<void>> preloads_;
  // Made for the first capture. A write in progress holds the state (its
  // wait does), so the thread is idle by the time it is joined.
  std::unique_ptr<engine::WorkerThread> writer_;
};

// --- filling the content ----------------------------------------------------------

std::string quibUrl(const AppConfig& config, const Value& quib) {
  // Tried in order: the short link under the web address, then the file address, then the bare web
  // address. A short_url of "abc" gives webUrl() + "listen/abc".
  const std::string shortUrl = engine::textOrEmpty(quib["short_url"]);
  if (!shortUrl.empty()) return config.webUrl() + "listen/" + shortUrl;
  // An empty address would copy nothing: only a real one stands in.
  if (std::string file = engine::textOrEmpty(quib["file_url"]); !file.empty()) return file;
  return config.webUrl();
}

// Prefers the nested user's display name, then that user's @username, then the quib's own username
// field.
std::string authorName(const Value& quib) {
  const Value& user = quib["user"];
  if (user.isMap()) {
    if (std::string name = engine::textOrEmpty(user["display_name"]); !name.empty()) return name;
    if (std::string at = atUsername(user["username"]); !at.empty()) return at;
  }
  return atUsername(quib["username"]);
}

// A blank path falls back to the default artwork. Otherwise the path is appended to the API base
// with no separator added between them.
std::string artworkUrl(const AppConfig& config, const Value& quib) {
  const std::string path = engine::textOrEmpty(quib["artwork_url"]);
  if (engine::isBlank(path)) return config.defaultArtworkUrl();
  return config.apiBaseUrl() + path;
}

// An interest may be a map with a title or a plain value; items whose text is empty are skipped.
std::vector<std::string> interestsOf(const Value& profile) {
  std::vector<std::string> chips;
  const Value& interests = profile["interests"];
  // The list check is repeated on every step, so a value that is not a list ends the loop at once
  // and yields no chips.
  for (std::size_t i = 0; i < interests.size() && interests.isList(); ++i) {
    const Value& item = interests[i];
    std::string text = engine::textOrEmpty(item.isMap() ? item["title"] : item);
    if (!text.empty()) chips.push_back(std::move(text));
  }
  return chips;
}

// The content moves into the builder, and each build copies it into a new ShareSheet. The sheet
// pops true after a finished share and false after a copied link.
engine::Future<std::optional<bool>> showShareSheet(BuildContext& context, ShareContent content) {
  return showAppModal<bool>(
      context, [content = std::move(content)](BuildContext&) -> ViewRef { return ShareSheet{.content = content}; });
}

}  // namespace

std::shared_ptr<ViewStateBase> ShareSheet::createState() const { return std::make_shared<ShareSheetState>(); }

// The same card without the sheet, for callers that draw it elsewhere.
ViewRef shareCard(ShareContent content) { return ShareCard{.content = std::move(content)}; }

engine::Future<std::optional<bool>> showShareQuibSheet(BuildContext& context, const Value& quib) {
  const S& s = S::of(context);
  const AppConfig& config = read<AppConfig>(context);
  ShareContent content;
  content.title = engine::textOrEmpty(quib["title"]);
  content.subtitle = authorName(quib);
  // A single URL: the block shows this picture alone, and the background blurs the same one.
  content.imageUrls = {artworkUrl(config, quib)};
  content.fallbackIcon = AppIcons::graphic_eq;
  content.link = quibUrl(config, quib);
  content.shareText = s.share_quib_text(content.title, content.link);
  content.subject = content.title;
  return showShareSheet(context, std::move(content));
}

engine::Future<std::optional<bool>> showShareStationSheet(BuildContext& context, std::vector<std::string> artworkUrls,
                                                          std::string name, std::string id,
                                                          std::optional<std::string> ownerAtName) {
  const S& s = S::of(context);
  ShareContent content;
  // The link, share text and subject are built before the name is moved into the title.
  content.link = read<AppConfig>(context).webUrl() + "station/" + id;
  content.shareText = s.share_station_text(name, content.link);
  content.subject = s.share_station_subject(name, content.link);
  content.title = std::move(name);
  content.subtitle = std::move(ownerAtName);
  content.imageUrls = std::move(artworkUrls);
  content.fallbackIcon = AppIcons::radio;
  return showShareSheet(context, std::move(content));
}

// The title is the display name, or the username when that is empty. The avatar is used only when
// the profile says it has one and carries an id; otherwise the block shows the person glyph in a
// circle.
engine::Future<std::optional<bool>> showShareProfileSheet(BuildContext& context, const Value& profile,
                                                          std::string username) {
  const S& s = S::of(context);
  const AppConfig& config = read<AppConfig>(context);
  ShareContent content;
  const std::string displayName = engine::textOrEmpty(profile["display_name"]);
  content.title = displayName.empty() ? username : displayName;
  content.subtitle = atUsername(username);
  if (engine::isTrue(profile["avatar"]) && !profile["id"].isNull()) {
    content.imageUrls = {config.avatarUrlFor(profile["id"])};
  }
  content.fallbackIcon = AppIcons::person;
  content.roundImage = true;
  content.link = config.webUrl() + username;
  content.shareText = s.share_profile_text(username, content.link);
  content.subject = s.share_profile_subject(username, content.link);
  // The profile's interests become the card's hashtag chips, at most four of which are drawn.
  content.chips = interestsOf(profile);
  return showShareSheet(context, std::move(content));
}

}  // namespace quibs
