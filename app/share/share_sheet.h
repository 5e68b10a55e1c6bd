// The share sheet: shares a quib, a station or a profile as a picture of its
// share card handed to the system share dialog with a text, as the text
// alone, or as a link copied to the clipboard.
//
//   const std::optional<bool> shared = co_await whileMounted(showShareQuibSheet(context(), quib));
//   if (shared == true) report the share;
//
// Each opener fills a ShareContent for its kind of item and opens ShareSheet
// with showAppModal. It completes when the sheet has closed: true after an
// image or text share that the dialog reported as done, false after the
// link was copied, none when the sheet was dismissed.
//
// Links (the run's AppConfig::webUrl(), ending with "/"): a quib, the web address,
// "listen/" and its short_url, else its file_url when that is a non-empty
// text, else the web address itself; a station, the web address, "station/"
// and the id handed in; a profile, the web address and the user name handed
// in (a leading "@" kept).
//
// The sheet, top to bottom: a grab handle, the title "Share", the card at
// 300 × 533.33 logical pixels (9:16) scaled down as a whole when the sheet
// has less room (never up; when not even kMinCardHeight is left, the sheet
// scrolls), the "Share image" button and a row of "Text" and "Link".
//
// Share image: one at a time (the button shows busy meanwhile). Waits for
// the pictures the sheet preloaded, captures the card at a pixel ratio of
// 3.6, encodes it as PNG on a worker thread and writes it to the system's
// temporary folder as "quibs_share_<epoch ms>.png" (1080 × 1920 pixels:
// each side is rounded up after dropping floating-point noise, so the 9:16
// card does not gain a 1921st row), then hands the text, the subject and
// the file ("image/png") to the dialog. Done closes the sheet with true;
// anything else (dismissed, unavailable, a failed capture or write) leaves
// it open for another try, without a message. The file stays behind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

// What a share sheet shows and shares; built once per opening.
struct ShareContent {
  // The card's big line.
  std::string title;
  // The card's second line; none or empty: no line.
  std::optional<std::string> subtitle;
  // Absolute picture addresses: none, one to three (the first is shown) or
  // four and more (the first four in a 2 × 2 grid).
  std::vector<std::string> imageUrls;
  // Drawn where there is no picture or a picture failed to load.
  toolkit::IconData fallbackIcon;
  // The picture block is a circle (profiles) instead of a rounded square.
  bool roundImage = false;
  // Copied by "Link" and written into the share text.
  std::string link;
  // Handed to the share dialog.
  std::string shareText;
  std::string subject;
  // Tags on the card; the first four are shown.
  std::vector<std::string> chips;
};

// The sheet's content (showAppModal's builder gives it); closes its route
// with true or false as the openers describe.
struct ShareSheet : toolkit::StatefulView {
  ShareContent content;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// The card alone, as the sheet shows and captures it (for the gallery).
[[nodiscard]] toolkit::ViewRef shareCard(ShareContent content);

// The logical size of the share card and the pixel ratio of its picture.
inline constexpr double kShareCardWidth = 300;
inline constexpr double kShareCardHeight = kShareCardWidth * 16 / 9;
inline constexpr double kShareCardPixelRatio = 3.6;
// Below this the sheet scrolls instead of shrinking the card further.
inline constexpr double kMinCardHeight = 160;

// `quib` is a QuibRecord.
[[nodiscard]] engine::Future<std::optional<bool>> showShareQuibSheet(toolkit::BuildContext& context,
                                                                     const engine::Value& quib);
// `artworkUrls`: absolute picture addresses (the station page hands up to
// four); `ownerAtName`: the owner's user name with its "@", or none.
[[nodiscard]] engine::Future<std::optional<bool>> showShareStationSheet(toolkit::BuildContext& context,
                                                                        std::vector<std::string> artworkUrls,
                                                                        std::string name, std::string id,
                                                                        std::optional<std::string> ownerAtName);
// `profile` is a ProfileRecord; `username` the user name the profile page
// was opened with.
[[nodiscard]] engine::Future<std::optional<bool>> showShareProfileSheet(toolkit::BuildContext& context,
                                                                        const engine::Value& profile,
                                                                        std::string username);

}  // namespace quibs
