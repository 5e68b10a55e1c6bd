// ReportDiagnostics: the facts about the running app that go along with a
// feedback message, so the team can tell which build, system and page it
// came from.
//
//   auto collecting = ReportDiagnostics::collect(language, "/settings");
//   ReportDiagnostics d = co_await collecting;
//   d.summary();   // "Quibs 1.0.1 (174) · windows · Debian GNU/Linux 12 … · /settings"
//
// A plain set of texts; the feedback sheet gathers them when it opens and
// hands them to FeedbackApi::send.
#pragma once

#include <string>

#include "engine/async/future.h"
#include "engine/platform/app_version.h"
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

  // The running program's version and the system's, read off the UI thread,
  // with the language setting's code and the open page's path as given.
  // Never fails: what cannot be read is empty text.
  [[nodiscard]] static engine::Future<ReportDiagnostics> collect(std::string locale, std::string route);

  // "1.2.0 (15)"; the version alone without a build number; empty without
  // a version.
  [[nodiscard]] static std::string versionText(const engine::AppVersion& version);

  // One line for display: "Quibs " + appVersion, the platform, osVersion
  // and route, the empty ones left out, joined with " · ".
  [[nodiscard]] std::string summary() const;

  // `app_version`, `platform`, `os_version`, `locale`, `route`, in this
  // order, always all five (empty texts included).
  [[nodiscard]] engine::Value toParams() const;
};

}  // namespace quibs
