/*
 * Gives the arguments after the program's name as UTF-8 strings, one each and in order; a null
 * argv gives an empty list.
 */
#include "entrypoint_arguments.h"

#include <glib.h>

namespace quibs_host {
namespace {

std::string toUtf8(const char* argument) {
  if (!argument) return {};
  if (g_utf8_validate(argument, -1, nullptr)) return argument;
  // Only bytes that are not valid UTF-8 reach the locale conversion.
  gchar* converted = g_locale_to_utf8(argument, -1, nullptr, nullptr, nullptr);
  if (!converted) return {};
  std::string result(converted);
  g_free(converted);
  return result;
}

}  // namespace

std::vector<std::string> collectEntrypointArguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  if (!argv) return arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(toUtf8(argv[i]));
  return arguments;
}

}  // namespace quibs_host
