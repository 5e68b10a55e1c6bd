// FontCollection on DirectWrite: a font set of our own built from the
// bundle's font files (and the system's font set after them), one font
// collection over it, and a fallback chain of our own. AddFontResourceEx
// would not reach DirectWrite, and Wine falls back to nothing by itself:
// paragraphs set each character's family from itemizeFamilies().
#include "engine/text/font_collection.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>

#include "engine/error.h"
#include "engine/image/asset_bundle.h"
#include "engine/platform/wide_text.h"
#include "text/windows/dwrite_fonts.h"
#include "text/windows/text_segments.h"

namespace engine {
namespace dwrite {
namespace {

constexpr const wchar_t* kDefaultFamily = L"Inter";

// The fallback chain: each family with the characters it is first choice
// for. Hangul before CJK, whose SC face has Hangul too (the KR face has
// Korean's own forms); the colour emoji last, for emoji only.
struct ChainLink {
  const wchar_t* family;
  std::initializer_list<DWRITE_UNICODE_RANGE> ranges;
};
const ChainLink kChain[] = {
    {L"Noto Sans Arabic", {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}}},
    {L"Noto Sans Devanagari", {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}, {0x1CD0, 0x1CFF}}},
    {L"Noto Sans CJK KR", {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}}},
    {L"Noto Sans CJK SC",
     {{0x2E80, 0x2FDF}, {0x3000, 0x9FFF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF}}},
    {L"Noto Color Emoji", {{0x2300, 0x23FF}, {0x2600, 0x27BF}, {0x2B00, 0x2BFF}, {0x1F000, 0x1FAFF}}},
};

bool isFontFileName(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

struct Fonts {
  Com<IDWriteFactory5> factory;
  Com<IDWriteFontCollection1> collection;
  Com<IDWriteFontFallback> fallback;
  std::vector<Com<IDWriteFontFile>> appFiles;
  std::map<std::tuple<std::wstring, int, int>, Com<IDWriteFont>> matched;
  unsigned generation = 1;

  Fonts() {
    check(DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, __uuidof(IDWriteFactory5),
                              reinterpret_cast<IUnknown**>(factory.GetAddressOf())),
          "DirectWrite");
    addFolder(AssetBundle::defaultRoot() / "fonts");
    if (!collection) rebuild();
  }

  // The file as a font file, or null when it holds no font DirectWrite reads.
  Com<IDWriteFontFile> open(const std::filesystem::path& file) {
    Com<IDWriteFontFile> font;
    if (FAILED(factory->CreateFontFileReference(file.c_str(), nullptr, &font))) return nullptr;
    BOOL supported = FALSE;
    DWRITE_FONT_FILE_TYPE fileType{};
    DWRITE_FONT_FACE_TYPE faceType{};
    UINT32 faces = 0;
    if (FAILED(font->Analyze(&supported, &fileType, &faceType, &faces)) || !supported) return nullptr;
    return font;
  }

  int addFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (isFontFileName(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& f : files) {
      if (auto font = open(f)) {
        appFiles.push_back(font);
        ++added;
      }
    }
    if (added > 0) rebuild();
    return added;
  }

  // The set anew: the application's files first (their families win over
  // the system's of the same name), then the system's fonts.
  void rebuild() {
    Com<IDWriteFontSetBuilder1> builder;
    check(factory->CreateFontSetBuilder(&builder), "DirectWrite font set");
    for (const auto& file : appFiles) builder->AddFontFile(file.Get());
    Com<IDWriteFontSet> system;
    if (SUCCEEDED(factory->GetSystemFontSet(&system))) builder->AddFontSet(system.Get());
    Com<IDWriteFontSet> set;
    check(builder->CreateFontSet(&set), "DirectWrite font set");
    Com<IDWriteFontCollection1> made;
    check(factory->CreateFontCollectionFromFontSet(set.Get(), &made), "DirectWrite font collection");
    collection = made;
    matched.clear();
    fallback = makeFallback();
    ++generation;
  }

  Com<IDWriteFontFallback> makeFallback() {
    Com<IDWriteFontFallbackBuilder> builder;
    if (FAILED(factory->CreateFontFallbackBuilder(&builder))) return nullptr;
    for (const ChainLink& link : kChain) {
      const WCHAR* family = link.family;
      builder->AddMapping(link.ranges.begin(), UINT32(link.ranges.size()), &family, 1, collection.Get(), nullptr,
                          nullptr, 1.0f);
    }
    Com<IDWriteFontFallback> made;
    if (FAILED(builder->CreateFontFallback(&made))) return nullptr;
    return made;
  }

  // The face `family` shows text of this weight and style in; null when the
  // collection has no such family.
  IDWriteFont* font(const std::wstring& family, FontWeight weight, FontStyle style) {
    auto key = std::make_tuple(family, int(weight), int(style));
    auto found = matched.find(key);
    if (found != matched.end()) return found->second.Get();
    Com<IDWriteFont> font;
    UINT32 index = 0;
    BOOL exists = FALSE;
    Com<IDWriteFontFamily1> fontFamily;
    if (SUCCEEDED(collection->FindFamilyName(family.c_str(), &index, &exists)) && exists &&
        SUCCEEDED(collection->GetFontFamily(index, &fontFamily))) {
      fontFamily->GetFirstMatchingFont(DWRITE_FONT_WEIGHT(int(weight)), DWRITE_FONT_STRETCH_NORMAL,
                                       style == FontStyle::italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL,
                                       &font);
    }
    return matched.emplace(key, font).first->second.Get();
  }

  bool has(const std::wstring& family, FontWeight weight, FontStyle style, char32_t c) {
    IDWriteFont* f = font(family, weight, style);
    BOOL exists = FALSE;
    return f && SUCCEEDED(f->HasCharacter(UINT32(c), &exists)) && exists;
  }

  // The family of the chain that shows `c`: the first whose ranges hold it
  // and that has it, else the first that has it at all.
  std::wstring fallbackFor(char32_t c, FontWeight weight, FontStyle style) {
    for (const ChainLink& link : kChain) {
      for (const DWRITE_UNICODE_RANGE& r : link.ranges) {
        if (c >= r.first && c <= r.last && has(link.family, weight, style, c)) return link.family;
      }
    }
    for (const ChainLink& link : kChain) {
      if (has(link.family, weight, style, c)) return link.family;
    }
    return {};
  }
};

Fonts& fonts() {
  // Lives for the process: layouts made from it may outlive any owner.
  static Fonts* instance = new Fonts();
  return *instance;
}

char32_t decodeWide(std::wstring_view text, std::size_t at, std::size_t* length) {
  const char32_t hi = text[at];
  if (hi >= 0xD800 && hi <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
    *length = 2;
    return 0x10000 + ((hi - 0xD800) << 10) + (char32_t(text[at + 1]) - 0xDC00);
  }
  *length = 1;
  return hi;
}

}  // namespace

void check(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw Error(std::string(what) + ": " + windows::errorText(DWORD(hr)));
}

std::wstring localizedName(IDWriteLocalizedStrings* names) {
  UINT32 index = 0;
  BOOL exists = FALSE;
  if (FAILED(names->FindLocaleName(L"en-us", &index, &exists)) || !exists) index = 0;
  UINT32 length = 0;
  if (FAILED(names->GetStringLength(index, &length))) return {};
  std::wstring name(length + 1, L'\0');
  if (FAILED(names->GetString(index, name.data(), length + 1))) return {};
  name.resize(length);
  return name;
}

IDWriteFactory5* factory() { return fonts().factory.Get(); }
IDWriteFontCollection1* collection() { return fonts().collection.Get(); }
IDWriteFontFallback* fallback() { return fonts().fallback.Get(); }
unsigned generation() { return fonts().generation; }

std::wstring familyOrDefault(const std::string& family) {
  std::wstring wide = windows::widen(family);
  UINT32 index = 0;
  BOOL exists = FALSE;
  if (SUCCEEDED(collection()->FindFamilyName(wide.c_str(), &index, &exists)) && exists) return wide;
  return kDefaultFamily;
}

std::vector<FamilyRange> itemizeFamilies(std::wstring_view text, const std::wstring& family, FontWeight weight,
                                         FontStyle style) {
  Fonts& f = fonts();
  std::vector<FamilyRange> out;
  auto put = [&](std::uint32_t start, std::uint32_t end, const std::wstring& chosen) {
    if (!out.empty() && out.back().family == chosen && out.back().end == start) {
      out.back().end = end;
    } else {
      out.push_back({start, end, chosen});
    }
  };
  std::wstring previous;  // the family of the character before
  bool afterJoiner = false;
  std::size_t length = 0;
  for (std::size_t at = 0; at < text.size(); at += length) {
    const char32_t c = decodeWide(text, at, &length);
    std::wstring chosen;
    if (!previous.empty() && (afterJoiner || segments::extendsPrevious(c))) {
      chosen = previous;
    } else if (segments::isLetter(c) || segments::isDigit(c)) {
      chosen = f.has(family, weight, style, c) ? family : f.fallbackFor(c, weight, style);
    } else if (!previous.empty() && f.has(previous, weight, style, c)) {
      chosen = previous;
    } else if (f.has(family, weight, style, c)) {
      chosen = family;
    } else {
      chosen = f.fallbackFor(c, weight, style);
    }
    if (chosen.empty()) chosen = family;  // shown as a missing glyph
    afterJoiner = c == 0x200D;
    put(std::uint32_t(at), std::uint32_t(at + length), chosen);
    previous = chosen;
  }
  return out;
}

std::optional<VerticalMetrics> verticalMetrics(const std::wstring& family, FontWeight weight, FontStyle style) {
  IDWriteFont* font = fonts().font(family, weight, style);
  if (!font) return std::nullopt;
  DWRITE_FONT_METRICS m{};
  font->GetMetrics(&m);
  if (m.designUnitsPerEm == 0) return std::nullopt;
  return VerticalMetrics{double(m.ascent) / m.designUnitsPerEm, double(m.descent) / m.designUnitsPerEm};
}

}  // namespace dwrite

// Programs that bind a reference to the icon family's name import it from
// the DLL: the DLL must emit (and so export) the inline member, which it
// does only where it is used.
[[gnu::used]] static const char* const* const kIconFamilyInDll = &FontCollection::iconFamily;

int FontCollection::registerFolder(const std::filesystem::path& folder) { return dwrite::fonts().addFolder(folder); }

void FontCollection::registerFile(const std::filesystem::path& file) {
  auto& f = dwrite::fonts();
  auto font = f.open(file);
  if (!font) throw Error("Not a font file: " + file.string(), Error::Kind::format);
  f.appFiles.push_back(font);
  f.rebuild();
}

std::vector<std::string> FontCollection::families() {
  IDWriteFontCollection1* collection = dwrite::collection();
  std::set<std::string> names;
  for (UINT32 i = 0; i < collection->GetFontFamilyCount(); ++i) {
    dwrite::Com<IDWriteFontFamily1> family;
    dwrite::Com<IDWriteLocalizedStrings> localized;
    if (SUCCEEDED(collection->GetFontFamily(i, &family)) && SUCCEEDED(family->GetFamilyNames(&localized))) {
      names.insert(windows::narrow(dwrite::localizedName(localized.Get())));
    }
  }
  return {names.begin(), names.end()};
}

bool FontCollection::hasFamily(const std::string& family) {
  auto all = families();
  return std::binary_search(all.begin(), all.end(), family);
}

void FontCollection::prepareInBackground() {
  // DirectWrite's objects are made on the UI thread, at their first use.
}

void FontCollection::reloadSystemFonts() { dwrite::fonts().rebuild(); }

}  // namespace engine
