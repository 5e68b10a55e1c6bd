// FontCollection on fontconfig + PangoCairo: one private FcConfig holding the
// system fonts and the application fonts, and one font map over it.
#include "engine/text/font_collection.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/error.h"
#include "engine/image/asset_bundle.h"
#include "text/linux/pango_fonts.h"

// LeakSanitizer's switches, present only in sanitized builds (its names).
extern "C" __attribute__((weak)) void __lsan_disable();  // NOLINT(bugprone-reserved-identifier)
extern "C" __attribute__((weak)) void __lsan_enable();   // NOLINT(bugprone-reserved-identifier)

namespace engine {
namespace {

// Fontconfig keeps some of what it reads (parts of its configuration files,
// the character sets of application fonts) for as long as the process
// lives, past the destruction of the configuration; leak checkers are told
// so while it reads.
struct FontconfigReading {
  FontconfigReading() {
    if (__lsan_disable) __lsan_disable();
  }
  ~FontconfigReading() {
    if (__lsan_enable) __lsan_enable();
  }
  FontconfigReading(const FontconfigReading&) = delete;
  FontconfigReading& operator=(const FontconfigReading&) = delete;
};

FcConfig* loadConfig() {
  FontconfigReading reading;
  // Pango would otherwise initialise fontconfig's default configuration on
  // a thread of its own, out of the reach of the pause above.
  FcInit();
  return FcInitLoadConfigAndFonts();
}

bool addAppFont(FcConfig* config, const std::filesystem::path& file) {
  FontconfigReading reading;
  return FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
}

struct Fonts {
  FcConfig* config = nullptr;
  PangoFontMap* map = nullptr;
  PangoContext* contexts[2] = {nullptr, nullptr};
  unsigned generation = 1;
  std::vector<std::filesystem::path> appFiles;

  Fonts() {
    config = loadConfig();
    map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    // Unhinted metrics and outlines: a paragraph measures the same at every
    // pixel ratio, and glyphs are positioned with sub-pixel precision.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    for (int i = 0; i < 2; ++i) {
      contexts[i] = pango_font_map_create_context(map);
      pango_cairo_context_set_font_options(contexts[i], options);
      pango_context_set_round_glyph_positions(contexts[i], FALSE);
      pango_context_set_base_dir(contexts[i], i == 0 ? PANGO_DIRECTION_LTR : PANGO_DIRECTION_RTL);
    }
    cairo_font_options_destroy(options);
    addFolder(AssetBundle::defaultRoot() / "fonts");
  }

  int addFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      auto ext = entry.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      if (ext == ".ttf" || ext == ".otf") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& f : files) {
      if (addAppFont(config, f)) {
        appFiles.push_back(f);
        ++added;
      }
    }
    if (added > 0) changed();
    return added;
  }

  void changed() {
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    for (auto* c : contexts) pango_context_changed(c);
    ++generation;
  }
};

Fonts& fonts() {
  // Lives for the process: fontconfig and Pango keep references to it. It
  // is never torn down, not even at exit: Pango matches fonts on a thread of
  // its own, which may still be finishing a match when the process exits and
  // crashed inside a font map released under it. Everything stays reachable
  // from here, so leak checkers do not count it.
  static Fonts* instance = new Fonts();
  return *instance;
}

}  // namespace

namespace pango {

PangoContext* context(TextDirection direction) { return fonts().contexts[direction == TextDirection::rtl ? 1 : 0]; }
unsigned generation() { return fonts().generation; }

std::string familyWithFallbacks(const std::string& family) {
  // Noto for the scripts Inter lacks; Noto Sans CJK SC carries Hangul too,
  // KR is listed so Korean prefers its own forms where both exist. The
  // colour emoji (Noto Color Emoji, a bundle font) are not listed: Pango
  // finds them through fontconfig for emoji and for sequences asking for
  // the emoji form, while a listed colour font would take the digits, "#"
  // and spaces around an emoji too (they are keycap bases).
  static const char* const kFallbacks =
      ",Noto Sans,Noto Sans Arabic,Noto Naskh Arabic,Noto Sans Devanagari,Noto Sans CJK SC,Noto Sans CJK KR,"
      "Noto Sans Symbols,Noto Sans Symbols 2,DejaVu Sans";
  return family + kFallbacks;
}

}  // namespace pango

void FontCollection::prepareInBackground() {
  // The UI thread's first use waits in fonts() (a function's static is made
  // once, by one thread); joined at exit should the program end first.
  static std::jthread reader([] { (void)fonts(); });
}

int FontCollection::registerFolder(const std::filesystem::path& folder) { return fonts().addFolder(folder); }

void FontCollection::registerFile(const std::filesystem::path& file) {
  auto& f = fonts();
  if (!addAppFont(f.config, file)) {
    throw Error("Not a font file: " + file.string(), Error::Kind::format);
  }
  f.appFiles.push_back(file);
  f.changed();
}

std::vector<std::string> FontCollection::families() {
  PangoFontFamily** list = nullptr;
  int n = 0;
  pango_font_map_list_families(fonts().map, &list, &n);
  std::set<std::string> names;
  for (int i = 0; i < n; ++i) names.insert(pango_font_family_get_name(list[i]));
  g_free(list);
  return {names.begin(), names.end()};
}

bool FontCollection::hasFamily(const std::string& family) {
  auto all = families();
  return std::binary_search(all.begin(), all.end(), family);
}

void FontCollection::reloadSystemFonts() {
  auto& f = fonts();
  FcConfig* fresh = loadConfig();
  for (const auto& file : f.appFiles) addAppFont(fresh, file);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(f.map), fresh);
  FcConfigDestroy(f.config);
  f.config = fresh;
  f.changed();
}

}  // namespace engine
