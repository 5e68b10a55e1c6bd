// engine::FontCollection: the fonts paragraphs can use.
//
// Application fonts (the bundle's data/assets/fonts: Inter, the icon font
// "Material Icons" and the colour emoji "Noto Color Emoji") are registered on
// top of the system's fonts; families missing from them fall back, per
// character, to the Noto fonts for Arabic, Devanagari, CJK and Hangul, and
// emoji to the colour emoji. The bundle's fonts are registered on first use
// of text; call registerFolder() before that for another folder.
// UI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/export.h"

namespace engine {

class ENGINE_API FontCollection {
 public:
  // The icon font's family name.
  static constexpr const char* iconFamily = "Material Icons";

  // Starts reading the fonts (the system's configuration and fonts, the
  // bundle's fonts) on a thread of its own, so that a program can do its
  // other start-up work meanwhile; the first use of text waits for it to
  // end. Call it once, before anything else uses text. Does nothing where
  // the fonts are made on the UI thread (Windows).
  static void prepareInBackground();
  // Registers every .ttf/.otf file of `folder`. Returns how many were added.
  static int registerFolder(const std::filesystem::path& folder);
  // Throws engine::Error when the file is not a font.
  static void registerFile(const std::filesystem::path& file);
  // Families available (application and system), sorted.
  static std::vector<std::string> families();
  static bool hasFamily(const std::string& family);
  // Drops cached fonts and reads the system's fonts again (fonts installed
  // while running). Paragraphs must be laid out again afterwards.
  static void reloadSystemFonts();
};

}  // namespace engine
