/*
 * Gathers and formats the facts sent along with feedback. collect runs readProgramFacts on a
 * process-wide worker thread to read the app and OS versions, where each read that throws leaves
 * its text empty. It then adds the locale and route the caller passed in. versionText, summary and
 * toParams turn the fields into a version label, a display line and request parameters.
 */
#include "settings/report_diagnostics.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/platform/os_info.h"
#include "engine/platform/worker_thread.h"

namespace quibs {
namespace {

// The system's version may take a read of the disk.
engine::WorkerThread& reader() {
  // process-wide: a worker thread of the engine, holding no state of the app.
  static engine::WorkerThread thread;
  return thread;
}

// The two texts read off the UI thread and handed back to collect.
struct ProgramFacts {
  std::string appVersion;
  std::string osVersion;
};

ProgramFacts readProgramFacts() {
  ProgramFacts facts;
  try {
    // Each read has its own try block, so if one fails the other is still kept.
    facts.appVersion = ReportDiagnostics::versionText(engine::appVersion());
  } catch (const std::exception&) {
    // Unreadable: empty text.
  }
  try {
    facts.osVersion = engine::osInfo().version;
  } catch (const std::exception&) {
    // Unreadable: empty text.
  }
  return facts;
}

}  // namespace

engine::Future<ReportDiagnostics> ReportDiagnostics::collect(std::string locale, std::string route) {
  // readProgramFacts catches std::exception itself, so the job still answers when a read fails.
  auto reading = reader().run(readProgramFacts);
  const ProgramFacts facts = co_await reading;
  co_return ReportDiagnostics{.appVersion = facts.appVersion,
                              .osVersion = facts.osVersion,
                              .locale = std::move(locale),
                              .route = std::move(route)};
}

std::string ReportDiagnostics::versionText(const engine::AppVersion& version) {
  if (version.version.empty()) return {};
  if (version.buildNumber.empty()) return version.version;
  // For example, version "1.2.0" with build "15" gives "1.2.0 (15)".
  return version.version + " (" + version.buildNumber + ")";
}

std::string ReportDiagnostics::summary() const {
  std::vector<std::string> parts;
  if (!appVersion.empty()) parts.push_back("Quibs " + appVersion);
  // The platform is always pushed; appVersion, osVersion and route are pushed only when non-empty.
  parts.push_back(platform);
  if (!osVersion.empty()) parts.push_back(osVersion);
  if (!route.empty()) parts.push_back(route);
  std::string line;
  for (const std::string& part : parts) {
    // The separator goes before each part added after a non-empty line. For example, "Quibs 1.0",
    // "windows" and "/feed" give "Quibs 1.0 · windows · /feed".
    if (!line.empty()) line += " · ";
    line += part;
  }
  return line;
}

engine::Value ReportDiagnostics::toParams() const {
  // Every field is sent whether or not it is empty, so each request carries the same five keys.
  return engine::Value::map({{"app_version", appVersion},
                             {"platform", platform},
                             {"os_version", osVersion},
                             {"locale", locale},
                             {"route", route}});
}

}  // namespace quibs
