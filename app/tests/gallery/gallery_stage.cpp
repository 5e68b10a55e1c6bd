/*
 * Shows one picture of a gallery entry. The constructor applies a variant's window size, pixel
 * ratio and brightness to the tester. present then wraps the view in the theme, the language's
 * messages and AppScope, and settleFor lets frames and image decoding finish. capture checks that
 * something was drawn before writing the PNG, so it belongs after present.
 */
#include "gallery/gallery_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <utility>

#include "engine/image/image_cache.h"
#include "kit/theme/dark.h"
#include "kit/theme/light.h"
#include "root/app_scope.h"
#include "services/l10n/app_localization_delegate.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/l10n/locale.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {

std::string GalleryVariant::label() const {
  std::ostringstream out;
  // For example, sizeName "compact", dark, language "ar" and scale 2 give "compact-dark-ar@2x"; at
  // scale 1 the "@…x" suffix is left out.
  out << sizeName << '-' << (brightness == toolkit::Brightness::dark ? "dark" : "light") << '-' << language;
  if (scale != 1) out << '@' << scale << 'x';
  return out.str();
}

GalleryStage::GalleryStage(GalleryVariant variant) : variant_(std::move(variant)) {
  // present reads language and the theme reads dark(), so both come from the variant before any
  // entry builds its view.
  language = variant_.language;
  brightness = variant_.brightness;
  tester.setWindowSize(variant_.window);
  tester.setPixelRatio(variant_.scale);
  tester.setBrightness(variant_.brightness);
}

void GalleryStage::present(toolkit::ViewRef view, engine::Duration settle) {
  // Built step by step: GCC 12 sees a temporary Locale of one nested
  // initialiser as possibly uninitialised in optimised builds.
  toolkit::Locale locale;
  locale.languageCode = language;
  toolkit::ViewRef themed = toolkit::Theme{.data = dark() ? darkTheme() : lightTheme(), .child = std::move(view)};
  toolkit::ViewRef localized = toolkit::Localizations{.locale = std::move(locale),
                                                      .delegates = {std::make_shared<AppLocalizationDelegate>()},
                                                      .child = std::move(themed)};
  tester.pumpView(AppScope{.services = services, .child = std::move(localized)});
  // The messages load asynchronously: one more frame shows them.
  tester.pump();
  settleFor(settle);
}

void GalleryStage::settleFor(engine::Duration settle) {
  engine::ImageCache& images = tester.binding().imageCache();
  const auto loaded = [&images] { return images.pendingCount() == 0; };
  constexpr engine::Duration kStep = std::chrono::milliseconds(50);
  // With a settle of 1500 ms this runs at most 30 steps of 50 ms, and stops early once no image is
  // pending and no frame is scheduled. A zero settle runs no step.
  for (engine::Duration waited{}; waited < settle; waited += kStep) {
    // Pictures decode on worker threads, in real time.
    tester.runUntil(loaded, std::chrono::seconds(10));
    tester.pump(kStep);
    if (loaded() && !tester.binding().scheduler().hasScheduledFrame()) break;
  }
}

void GalleryStage::capture(const std::filesystem::path& file) {
  const toolkit::ThemeData& theme = dark() ? darkTheme() : lightTheme();
  const engine::Image image = tester.captureImage(theme.scaffoldBackgroundColor);
  ASSERT_FALSE(image.isEmpty());
  const std::uint32_t* pixels = image.pixels();
  const std::size_t count = std::size_t(image.width()) * std::size_t(image.height());
  bool drawn = false;
  // A frame whose pixels all equal the first one counts as not drawn.
  for (std::size_t i = 1; i < count && !drawn; ++i) drawn = pixels[i] != pixels[0];
  EXPECT_TRUE(drawn) << "nothing was drawn";
  // Makes a missing output folder so capturePng can write there.
  std::filesystem::create_directories(file.parent_path());
  tester.capturePng(file, theme.scaffoldBackgroundColor);
}

}  // namespace quibs::gallery
