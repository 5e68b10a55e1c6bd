// The update sheet over the settings page's place in the app: a direct
// offer before its download, while it downloads (a known and an unknown
// length), while it is verified, ready to install, after a failure, and an
// offer that opens outside the app.
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/modals.h"
#include "services/rest/app_http.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"
#include "update/update.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// The sample direct offer: a download URL, a checksum and a size of 50'646'016 bytes. The notes
// are three lines split by "\n".
AppUpdate directOffer() {
  return AppUpdate{.version = "1.2.0",
                   .channel = "direct",
                   .url = "https://downloads.test/QuibsSetup-1.2.0.exe",
                   .sha256 = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                   .size = 50'646'016,
                   .notes =
                       "Faster start-up and smoother scrolling in long feeds.\n"
                       "Stations remember where you left off.\n"
                       "Fixes for playback after waking from sleep."};
}

// The direct offer with its channel and URL replaced, its checksum emptied and its size zeroed, so
// the store sheet has neither.
AppUpdate storeOffer() {
  AppUpdate offer = directOffer();
  offer.channel = "store";
  offer.url = "https://store.test/quibs";
  offer.sha256.clear();
  offer.size = 0;
  return offer;
}

// A plain page in the app's colours: what the sheet opens over.
ViewRef page() {
  return Builder{.builder = [](BuildContext& context) -> ViewRef {
    const ThemeData& theme = Theme::of(context);
    return ColoredBox{
        .color = theme.scaffoldBackgroundColor,
        .child = Padding{
            .padding = EdgeInsets::all(24),
            .child =
                Text{.text = "Settings",
                     .style = {.color = theme.colorScheme.secondary, .fontSize = 26, .fontWeight = FontWeight::w700}}}};
  }};
}

// The sheet for `offer` over the page, its downloader (when `stage` is
// given) standing at that stage.
ViewRef sheet(GalleryStage& gallery, AppUpdate offer, std::optional<UpdateStage> stage = std::nullopt,
              double progress = 0) {
  // Stays null when no stage is given, as in the "download" and "store" entries, so the sheet
  // shows the bare offer.
  std::shared_ptr<UpdateDownloader> downloader;
  if (stage) {
    // Built on the stage's HTTP transport and installer opener. Its stage and progress are then
    // set directly to pose it, without a real download.
    downloader = std::make_shared<UpdateDownloader>(offer, gallery.services->http->transport(),
                                                    gallery.services->openers->startInstaller);
    downloader->stage.set(*stage);
    // Progress as passed in: 0.42 while downloading, -1 for the unknown length, 1 for verifying
    // and ready, and the default 0 after a failure.
    downloader->progress.set(progress);
    // Only the ready stage gets a saved path, the fixed file the sheet would install from.
    if (*stage == UpdateStage::ready) {
      downloader->savedPath = std::filesystem::path(u8"C:\\Users\\Mira\\Downloads\\QuibsSetup-1.2.0.exe");
    }
  }
  // The page shows first and then opens the sheet as a modal. Offer and downloader are captured by
  // value; the shared pointer keeps the downloader alive as long as the sheet holds it. unawaited
  // drops the modal's result.
  return appNavigator(OpenAfterFirstFrame{.page = page(), .open = [offer, downloader](BuildContext& context) {
                                            engine::unawaited(showAppModal(context, [offer, downloader](BuildContext&) {
                                              return UpdateSheetBody{.update = offer, .downloader = downloader};
                                            }));
                                          }});
}

// Seven entries: five downloader stages, plus the offer before download and the store offer,
// neither with a downloader.
const GalleryRegistration kUpdate{{
    {.name = "update_sheet.download",
     .build = [](GalleryStage& stage) { return sheet(stage, directOffer()); },
     .settle = kLongSettle},
    {.name = "update_sheet.downloading",
     .build = [](GalleryStage& stage) { return sheet(stage, directOffer(), UpdateStage::downloading, 0.42); },
     .settle = kLongSettle},
    {.name = "update_sheet.downloading_unknown_length",
     .build = [](GalleryStage& stage) { return sheet(stage, directOffer(), UpdateStage::downloading, -1); },
     .settle = kLongSettle},
    {.name = "update_sheet.verifying",
     .build = [](GalleryStage& stage) { return sheet(stage, directOffer(), UpdateStage::verifying, 1); },
     .settle = kLongSettle},
    {.name = "update_sheet.ready",
     .build = [](GalleryStage& stage) { return sheet(stage, directOffer(), UpdateStage::ready, 1); },
     .settle = kLongSettle},
    {.name = "update_sheet.failed",
     .build = [](GalleryStage& stage) { return sheet(stage, directOffer(), UpdateStage::failed); },
     .settle = kLongSettle},
    {.name = "update_sheet.store",
     .build = [](GalleryStage& stage) { return sheet(stage, storeOffer()); },
     .settle = kLongSettle},
}};

}  // namespace
}  // namespace quibs::gallery
