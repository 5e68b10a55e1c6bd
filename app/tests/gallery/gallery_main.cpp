// The gallery program: renders every registered entry (entries/*.cpp) for
// each window size, theme, language and device scale into
//   <out>/<entry>/<size>-<theme>-<language>[@2x].png
// and prints the folder. Each picture is one test, so a view that throws,
// reports an error or draws nothing fails the run (the smoke test relies
// on that).
//
//   quibs_gallery --out=DIR [--entries=GLOB,...] [--sizes=wide,compact,WIDTHxHEIGHT]
//                 [--themes=light,dark] [--languages=en,ar,ja] [--scales=1,2]
//                 [--list] [GoogleTest flags]
//
// Without --sizes an entry is also pictured at its own more sizes
// (GalleryEntry::moreSizes). scripts/gallery builds and runs it for the
// whole set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/font_collection.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_stage.h"

namespace quibs::gallery {
namespace {

struct Options {
  std::filesystem::path out = "build/gallery";
  std::vector<std::string> entries{"*"};
  std::vector<std::string> sizes{"wide", "compact"};
  bool sizesGiven = false;
  std::vector<std::string> themes{"light", "dark"};
  std::vector<std::string> languages{"en", "ar", "ja"};
  std::vector<std::string> scales{"1", "2"};
  bool list = false;
};

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in{std::string(text)};
  while (std::getline(in, item, ',')) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// Shell-style matching of `*` (any run) and `?` (one character).
bool globMatch(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= text.size(); ++skip) {
      if (globMatch(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  if (text.empty()) return false;
  return (pattern.front() == '?' || pattern.front() == text.front()) && globMatch(pattern.substr(1), text.substr(1));
}

bool anyMatch(const std::vector<std::string>& patterns, std::string_view text) {
  for (const std::string& p : patterns) {
    if (globMatch(p, text)) return true;
  }
  return false;
}

[[noreturn]] void usage(const std::string& problem) {
  std::cerr << "gallery: " << problem << "\n"
            << "usage: quibs_gallery --out=DIR [--entries=GLOB,...] [--sizes=wide,compact,WIDTHxHEIGHT]\n"
            << "                     [--themes=light,dark]\n"
            << "                     [--languages=en,ar,ja] [--scales=1,2] [--list] [GoogleTest flags]\n";
  std::exit(2);
}

// "wide", "compact" or "<width>x<height>" in logical pixels; none for
// anything else.
std::optional<toolkit::Size> windowNamed(const std::string& name) {
  if (name == "wide") return testing::kWideWindow;
  if (name == "compact") return testing::kCompactWindow;
  std::istringstream in(name);
  int width = 0;
  int height = 0;
  char by = 0;
  if (in >> width >> by >> height && by == 'x' && in.eof() && width > 0 && height > 0) {
    return toolkit::Size{double(width), double(height)};
  }
  return std::nullopt;
}

std::string nameOf(toolkit::Size window) {
  return std::to_string(int(window.width)) + "x" + std::to_string(int(window.height));
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string_view flag) -> std::optional<std::string_view> {
      if (arg.substr(0, flag.size()) != flag || arg.size() <= flag.size() || arg[flag.size()] != '=') return {};
      return arg.substr(flag.size() + 1);
    };
    if (auto v = value("--out")) {
      o.out = std::string(*v);
    } else if (auto v = value("--entries")) {
      o.entries = splitList(*v);
    } else if (auto v = value("--sizes")) {
      o.sizes = splitList(*v);
      o.sizesGiven = true;
    } else if (auto v = value("--themes")) {
      o.themes = splitList(*v);
    } else if (auto v = value("--languages")) {
      o.languages = splitList(*v);
    } else if (auto v = value("--scales")) {
      o.scales = splitList(*v);
    } else if (arg == "--list") {
      o.list = true;
    } else {
      usage("unknown argument " + std::string(arg));
    }
  }
  for (const auto& s : o.sizes) {
    if (!windowNamed(s)) usage("no window size " + s);
  }
  for (const auto& t : o.themes) {
    if (t != "light" && t != "dark") usage("no theme " + t);
  }
  for (const auto& s : o.scales) {
    if (s != "1" && s != "2") usage("no device scale " + s);
  }
  return o;
}

// One picture: the entry built on a fresh stage for the variant.
class GalleryShot : public GalleryStage {
 public:
  GalleryShot(const GalleryEntry& entry, GalleryVariant variant, std::filesystem::path file)
      : GalleryStage(std::move(variant)), entry_(entry), file_(std::move(file)) {}

  void TestBody() override {
    present(entry_.build(*this), entry_.settle);
    if (entry_.act) {
      entry_.act(*this);
      settleFor(entry_.settle);
    }
    capture(file_);
    for (const std::string& error : uncaught) ADD_FAILURE() << "uncaught: " << error;
  }

 private:
  const GalleryEntry& entry_;
  std::filesystem::path file_;
};

// The variants of `entry` that the options ask for.
std::vector<GalleryVariant> variantsOf(const GalleryEntry& entry, const Options& o) {
  std::vector<GalleryVariant> out;
  std::vector<std::string> sizes = o.sizes;
  if (!o.sizesGiven) {
    for (const toolkit::Size window : entry.moreSizes) sizes.push_back(nameOf(window));
  }
  for (const std::string& size : sizes) {
    const toolkit::Size window = *windowNamed(size);
    for (const std::string& theme : o.themes) {
      const auto brightness = theme == "dark" ? toolkit::Brightness::dark : toolkit::Brightness::light;
      for (const std::string& language : o.languages) {
        for (const std::string& scale : o.scales) {
          if (scale == "2" && entry.scales != GalleryScales::oneAndTwo) continue;
          out.push_back({.sizeName = size,
                         .window = window,
                         .brightness = brightness,
                         .language = language,
                         .scale = scale == "2" ? 2.0 : 1.0});
        }
      }
    }
  }
  return out;
}

// The text of the pictures needs Inter, and Noto for Arabic and Japanese;
// without them the pictures would show fallback glyphs, not the app.
TEST(Gallery, FontsAreThere) {
  EXPECT_TRUE(engine::FontCollection::hasFamily("Inter")) << "the bundle's fonts (data/assets/fonts)";
  EXPECT_TRUE(engine::FontCollection::hasFamily("Noto Sans Arabic") ||
              engine::FontCollection::hasFamily("Noto Naskh Arabic"))
      << "fonts-noto-core";
  EXPECT_TRUE(engine::FontCollection::hasFamily("Noto Sans CJK JP")) << "fonts-noto-cjk";
}

}  // namespace
}  // namespace quibs::gallery

int main(int argc, char** argv) {
  using namespace quibs::gallery;
  ::testing::InitGoogleTest(&argc, argv);
  const Options options = parse(argc, argv);
  const std::filesystem::path out = std::filesystem::absolute(options.out);

  int pictures = 0;
  for (const GalleryEntry& entry : GalleryRegistry::all()) {
    if (!anyMatch(options.entries, entry.name)) continue;
    if (options.list) {
      std::cout << entry.name << "\n";
      continue;
    }
    for (GalleryVariant& variant : variantsOf(entry, options)) {
      const std::string label = variant.label();
      const std::filesystem::path file = out / entry.name / (label + ".png");
      ::testing::RegisterTest(
          entry.name.c_str(), label.c_str(), nullptr, nullptr, __FILE__, __LINE__,
          [&entry, variant, file]() -> GalleryShot* { return new GalleryShot(entry, variant, file); });
      ++pictures;
    }
  }
  if (options.list) return 0;
  if (pictures == 0) usage("no entry matches");

  const int status = RUN_ALL_TESTS();
  std::cout << "gallery: " << pictures << " pictures in " << out.string() << (status == 0 ? "" : " (with failures)")
            << "\n";
  return status;
}
