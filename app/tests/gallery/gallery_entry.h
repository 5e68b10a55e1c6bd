// The gallery's entries: named views, each with the state it shows, that
// the gallery program (gallery_main.cpp, run by scripts/gallery) renders
// headless into PNG files for every window size, theme and language.
//
// Each area registers its entries in one file under entries/, at start-up:
//
//   const GalleryRegistration kSheets{{
//       {.name = "blocked_sheet.loaded",
//        .build = [](GalleryStage& stage) -> toolkit::ViewRef {
//          stage.signIn();
//          stage.transport->answer("User/Blocked", testing::replyFixture("blocked/three_users"));
//          return modalFrame(blockedSheet());
//        }},
//  }};
//
// `build` runs on a fresh stage for every picture (a new fake service,
// signed out, the variant's theme and language already set) and returns the
// view to show; the stage puts the app's providers around it. Names are
// "<area or view>.<state>", unique, and become folder names.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/event_loop.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace quibs::gallery {

class GalleryStage;

enum class GalleryScales {
  one,       // device scale 1 only
  oneAndTwo  // also at device scale 2 (marks, pictures, fine lines)
};

struct GalleryEntry {
  std::string name;
  std::function<toolkit::ViewRef(GalleryStage&)> build;
  GalleryScales scales = GalleryScales::one;
  // The most time let pass before the picture is taken; it is taken as
  // soon as no frame is pending and no image is loading. Spinners and
  // other animations show as they stand then.
  engine::Duration settle = std::chrono::milliseconds(600);
  // Window sizes pictured beside the wide and compact ones (named
  // "1000x720"), for the screens whose layout turns in between.
  std::vector<toolkit::Size> moreSizes;
  // What a user does once the view has settled (taps, typing, through
  // stage.tester), before the picture: a form filled in, a request sent.
  // The view settles again afterwards. None: the view as built.
  std::function<void(GalleryStage&)> act;
};

// The sizes where the main screens' layouts turn, and the largest window:
// the player's wide layout beside the shell's compact one (800 × 720), the
// side bar with a narrow page (1000 × 720), a large screen (2560 × 1440).
inline const std::vector<toolkit::Size> kTurningSizes = {{800, 720}, {1000, 720}, {2560, 1440}};

// Every registered entry, in the order registered (files in link order).
class GalleryRegistry {
 public:
  GalleryRegistry() = delete;
  static const std::vector<GalleryEntry>& all();
  // Throws std::logic_error for a name already taken or an empty one.
  static void add(GalleryEntry entry);
};

// Registers entries when constructed: one namespace-scope constant per
// entries file.
struct GalleryRegistration {
  explicit GalleryRegistration(std::vector<GalleryEntry> entries);
};

}  // namespace quibs::gallery
