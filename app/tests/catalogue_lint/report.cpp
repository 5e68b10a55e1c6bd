/*
 * Turns lint results into the tool's text output and exit status. lintMain reads the arguments,
 * picks languages through findLanguage, or takes all of languages() when none is given, and hands
 * them to report. report runs lint on each language, prints one problemLine per Problem and ends
 * with a tally of problems, languages, rules and catalogue checks. escaped keeps each problem on a
 * single output line by writing control characters out.
 */
#include "catalogue_lint/report.h"

#include <algorithm>
#include <cstdio>

namespace quibs::catalogue_lint {

namespace {

std::string usage() {
  std::string codes;
  for (const Language& language : languages()) codes += " " + language.code;
  return "usage: catalogue_lint [code...]\n"
         "Checks the writing rules of the catalogues of the languages with these codes (all when none is given),\n"
         "prints each broken rule on a line of its own and a closing count; exits 0 when none is broken, else 1.\n"
         "codes:" +
         codes + "\n";
}

// `text` with its control characters written out, and its quotes and
// backslashes too when `quoted`.
std::string escaped(std::string_view text, bool quoted) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else if (quoted && (c == '"' || c == '\\')) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

std::string problemLine(const Problem& p) {
  const Finding& f = p.finding;
  // A finding without a key prints "-". Key enter_otp with detail d gives: zh enter_otp(d) "text"
  // [check] what.
  std::string key = f.key.empty() ? "-" : f.key;
  if (!f.detail.empty()) key += "(" + f.detail + ")";
  return p.language + " " + escaped(key, false) + " \"" + escaped(f.text, true) + "\" [" + escaped(p.check, false) +
         "] " + escaped(f.what, false);
}

std::size_t report(const std::vector<const Language*>& languages, std::ostream& out) {
  std::size_t problems = 0;
  std::size_t rules = 0;
  std::size_t checks = 0;
  for (const Language* language : languages) {
    const std::vector<Problem> found = lint(*language);
    for (const Problem& p : found) out << problemLine(p) << '\n';
    problems += found.size();
    rules += language->rules.size();
    checks += language->checks.size();
  }
  out << plural(problems, "problem", "problems") << " (" << plural(languages.size(), "language", "languages") << ", "
      << plural(rules, "rule", "rules") << ", " << plural(checks, "catalogue check", "catalogue checks") << ")\n";
  return problems;
}

int lintMain(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  std::vector<const Language*> chosen;
  for (const std::string_view arg : args) {
    // Arguments are handled in order, so help wins only when no unknown code comes before it; an
    // unknown code returns 2 at once.
    if (arg == "-h" || arg == "--help") {
      out << usage();
      return 0;
    }
    const Language* language = findLanguage(arg);
    if (language == nullptr) {
      err << "catalogue_lint: no language \"" << arg << "\"\n" << usage();
      return 2;
    }
    // A repeated code is linted only once.
    if (std::find(chosen.begin(), chosen.end(), language) == chosen.end()) chosen.push_back(language);
  }
  if (args.empty()) {
    for (const Language& language : languages()) chosen.push_back(&language);
  }
  return report(chosen, out) == 0 ? 0 : 1;
}

}  // namespace quibs::catalogue_lint
