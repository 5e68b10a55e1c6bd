// LegalFooter: the small block at the bottom of the settings screen and of
// the sign-in screen that links to the service's terms of service and
// privacy policy and, under the settings, names the running version.
//
//   LegalFooter{.showVersion = true}    // settings
//   LegalFooter{}                       // sign-in screen
//
// Centred, top to bottom:
// - with showVersion, once the version has been read: app_version
//   ("Version 1.0.1": the version alone, no build number) in small muted
//   text, then 6 of space. The version is read (engine::appVersion) when the
//   footer is first shown, and only with showVersion; one that cannot be
//   read leaves the line out.
// - the links terms_link and privacy_link in small semibold ink text. A tap,
//   or Enter / Space while one has the keyboard focus, opens its page
//   (AppConfig::termsUrl / privacyUrl) in the system's browser (launchUrl);
//   whether that worked is not looked at. They share one centred line with
//   a muted "   ·   " between them when the window's width less 96 holds
//   the three texts as laid out there (text scale, direction, language);
//   otherwise they stack, each centred, 6 apart, without the separator.
#pragma once

#include <memory>

#include "toolkit/core/view.h"

namespace quibs {

struct LegalFooter : toolkit::StatefulView {
  bool showVersion = false;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
