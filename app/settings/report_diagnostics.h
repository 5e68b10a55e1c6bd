// ReportDiagnostics: the facts about the running app that go along with a
// feedback message, so the team can tell which build, system and page it
// came from.
//
// A plain set of texts; the feedback sheet gathers them from the running app
// and hands them to FeedbackApi::send.
#pragma once

#include <string>

#include "engine/value/value.h"

namespace quibs {

struct ReportDiagnostics {
  // The program's version and build ("1.2.0 (15)"); empty when unreadable.
  std::string appVersion;
  // The product's platform as the service knows it.
  std::string platform = "windows";
  // The operating system's version text.
  std::string osVersion;
  // The interface-language setting's code.
  std::string locale;
  // The page that was open; empty when unknown.
  std::string route;

  // `app_version`, `platform`, `os_version`, `locale`, `route`, in this
  // order, always all five (empty texts included).
  [[nodiscard]] engine::Value toParams() const;
};

}  // namespace quibs
