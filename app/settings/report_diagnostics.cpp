#include "settings/report_diagnostics.h"

namespace quibs {

engine::Value ReportDiagnostics::toParams() const {
  return engine::Value::map({{"app_version", appVersion},
                             {"platform", platform},
                             {"os_version", osVersion},
                             {"locale", locale},
                             {"route", route}});
}

}  // namespace quibs
