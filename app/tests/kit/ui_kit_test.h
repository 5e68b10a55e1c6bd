// Test kit for the UI kit's views: a ViewTester on the manual clock showing a
// view under the app's real themes (lightTheme(), darkTheme()), the app-wide
// glass theme as start-up installs it, a locale (its text direction) and an
// overlay (tooltips), on the page colour or on a busy backdrop that lets
// the glass show in pictures.
//
//   class ChipTest : public testing::UiKitTest {};
//   TEST_F(ChipTest, ...) {
//     show(Center{.child = AppChip{.label = "Jazz", .selected = true}});
//     tester.capturePng(picturePath("chip_selected_light"));
//   }
//
// The views find the test's own glass look (`glass`: GlassPerf) above them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/glass.h"
#include "kit/glass_perf.h"
#include "kit/theme/dark.h"
#include "kit/theme/light.h"
#include "toolkit/core/provider.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/navigation/overlay_entry.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/finder.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace quibs::testing {

inline const toolkit::ThemeData& appTheme(toolkit::Brightness brightness) {
  return brightness == toolkit::Brightness::dark ? darkTheme() : lightTheme();
}

enum class Backdrop {
  // The theme's page colour.
  page,
  // Coloured stripes under the page colour at half strength: the glass
  // blurs and tints them, so pictures show the surfaces.
  busy,
};

// What the kit's views are shown on: the page colour, or stripes under it.
inline toolkit::ViewRef backdropView(const toolkit::ThemeData& theme, Backdrop backdrop) {
  using namespace toolkit;
  const Color page = theme.colorScheme.primary;
  if (backdrop == Backdrop::page) return ColoredBox{.color = page, .child = SizedBox::expand()};
  std::vector<ViewRef> stripes;
  const Color colours[] = {Color(0xFFE53935), Color(0xFFFDD835), Color(0xFF43A047), Color(0xFF1E88E5),
                           Color(0xFF8E24AA)};
  for (int i = 0; i < 20; ++i) {
    stripes.push_back(
        Expanded{.child = ColoredBox{
                     .color = colours[i % 5].withOpacity(0.45),
                     .child = Center{.child = Text{.text = "Quibs",
                                                   .style = {.color = theme.colorScheme.secondary, .fontSize = 14}}}}});
  }
  return ColoredBox{.color = page, .child = Column{.children = std::move(stripes)}};
}

// Glass surfaces drawn as glass: the lite look draws LiquidGlass's surface
// flat (`flatGlass()`), the other glass views without a glass surface.
inline toolkit::Finder drawnGlass() {
  return toolkit::find::byPredicate("glass drawn as glass", [](const toolkit::Node& node) {
    const auto* surface = node.view()->as<toolkit::GlassSurface>();
    return surface && !surface->flat;
  });
}
inline toolkit::Finder flatGlass() {
  return toolkit::find::byPredicate("glass drawn flat", [](const toolkit::Node& node) {
    const auto* surface = node.view()->as<toolkit::GlassSurface>();
    return surface && surface->flat;
  });
}

class UiKitTest : public ::testing::Test {
 protected:
  // Shows `view` (at the top start unless it places itself) under the app's
  // theme of `brightness`, the glass theme, the locale of `language` and an
  // overlay, on `backdrop`, under `glass`. Showing again rebuilds in place: states below
  // are kept where the tree matches, as when a parent rebuilds.
  void show(toolkit::ViewRef view, Backdrop backdrop = Backdrop::page) {
    using namespace toolkit;
    *content_ = std::move(view);
    *backdrop_ = backdrop;
    tester.pumpView(Provider<GlassPerf>{
        .value = glass,
        .child = Localizations{.locale = {.languageCode = language},
                               .child = Theme{.data = appTheme(brightness),
                                              .child = GlassTheme{.data = quibsGlassTheme(),
                                                                  .child = Overlay{.initialEntries = {entry_}}}}}});
    entry_->markNeedsBuild();
    tester.pump();
  }

  // Where pictures go: $QUIBS_PICTURES when set, else the temp folder.
  static std::filesystem::path picturePath(const std::string& name) {
    const char* dir = std::getenv("QUIBS_PICTURES");
    std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return folder / (name + ".png");
  }

  // Turns the lite look on as the probe would (tests of the views, not of
  // the probe).
  void setLite(bool lite) {
    glass->lite.set(lite);
    tester.pump();
  }

  toolkit::Brightness brightness = toolkit::Brightness::light;
  std::string language = "en";
  // The glass look the shown views follow.
  std::shared_ptr<GlassPerf> glass = std::make_shared<GlassPerf>();
  toolkit::ViewTester tester{{.windowSize = {430, 900}}};

 private:
  std::shared_ptr<toolkit::ViewRef> content_ = std::make_shared<toolkit::ViewRef>();
  std::shared_ptr<Backdrop> backdrop_ = std::make_shared<Backdrop>(Backdrop::page);
  std::shared_ptr<toolkit::OverlayEntry> entry_ = toolkit::OverlayEntry::make(
      [content = content_, backdrop = backdrop_](toolkit::BuildContext& context) -> toolkit::ViewRef {
        return toolkit::Stack{.children = {backdropView(toolkit::Theme::of(context), *backdrop), *content}};
      });
};

}  // namespace quibs::testing
