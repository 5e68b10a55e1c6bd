// GalleryStage: where a gallery entry is shown. It is the screen test kit
// (testing::ScreenTest: the manual clock, the fake service behind the app's
// HTTP client, signed out until signIn(), the app-wide providers) set up
// for one picture: a window size, device scale, theme and language.
//
// An entry's build function scripts the service and the session through
// the stage, then returns its view; the stage shows it under AppScope, the
// language's messages and the app's theme (lightTheme() or darkTheme()),
// lets it settle, and captures the window on the theme's page colour.
#pragma once

#include <filesystem>
#include <string>

#include "gallery/gallery_entry.h"
#include "support/screen_test.h"
#include "toolkit/layout/geometry.h"

namespace quibs::gallery {

// One picture of an entry.
struct GalleryVariant {
  std::string sizeName;  // "wide", "compact" or "<width>x<height>"
  toolkit::Size window;
  toolkit::Brightness brightness = toolkit::Brightness::light;
  std::string language = "en";
  double scale = 1;

  // "compact-dark-ar@2x", the file's name without ".png".
  [[nodiscard]] std::string label() const;
};

class GalleryStage : public testing::ScreenTest {
 public:
  // What entries use.
  using ApiTestBase::services;
  using ApiTestBase::signIn;
  using ApiTestBase::transport;
  using ScreenTest::tester;

  const GalleryVariant& variant() const { return variant_; }
  bool dark() const { return variant_.brightness == toolkit::Brightness::dark; }

 protected:
  explicit GalleryStage(GalleryVariant variant);

  // Shows `view` as the app would, and lets up to `settle` pass until no
  // frame is pending and no image is loading.
  void present(toolkit::ViewRef view, engine::Duration settle);
  // Lets up to `settle` pass until no frame is pending and no image is
  // loading.
  void settleFor(engine::Duration settle);
  // Writes the last frame to `file`; fails the test when nothing was drawn
  // (every pixel the same).
  void capture(const std::filesystem::path& file);

 private:
  GalleryVariant variant_;
};

}  // namespace quibs::gallery
