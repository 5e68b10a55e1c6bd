// The engine's own SVG renderer: the app's pictures drawn as librsvg draws
// them, the icon's mask, the XML it reads and what it refuses.
//
// The Linux build compares each picture with librsvg's (linked into this
// test only) and holds it to the references in references/, which
// QUIBS_WRITE_SVG_REFERENCES=1 writes anew from librsvg; the Windows build
// under Wine compares with the references. QUIBS_SVG_OUT=<folder> keeps our
// pictures there for a look.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "build_path.h"
#include "engine/error.h"
#include "engine/image/image_decoder.h"
#include "engine/paint/png_encoder.h"
#include "image/svg/svg_renderer.h"

namespace engine::svg {
namespace {

constexpr std::size_t kBudget = std::size_t(128) << 20;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(quibs::testing::buildPath(QUIBS_SOURCE_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Image ours(const std::vector<std::uint8_t>& bytes, int width, int height) {
  DecodeBudget budget(kBudget);
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0);
  render(bytes, width, height, pixels.data(), budget);
  EXPECT_EQ(budget.held(), 0u);
  return Image::fromPixels(width, height, std::move(pixels));
}

#if !defined(_WIN32)
// librsvg's picture of the document at `width` × `height`, premultiplied
// ARGB32 as ours.
Image librsvgPicture(const std::vector<std::uint8_t>& bytes, int width, int height) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), gsize(bytes.size()), &error);
  if (!handle) {
    ADD_FAILURE() << "librsvg: " << (error ? error->message : "no handle");
    if (error) g_error_free(error);
    return {};
  }
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, double(width), double(height)};
  EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, nullptr));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return Image::fromPixels(width, height, std::move(pixels));
}
#endif

struct Difference {
  double mean = 0;  // per channel, of 255
  int largest = 0;
};

Difference compare(const Image& a, const Image& b) {
  Difference d;
  long long sum = 0;
  const std::size_t count = std::size_t(a.width()) * std::size_t(a.height());
  for (std::size_t i = 0; i < count; ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int diff = std::abs(int((a.pixels()[i] >> shift) & 0xFF) - int((b.pixels()[i] >> shift) & 0xFF));
      sum += diff;
      d.largest = std::max(d.largest, diff);
    }
  }
  d.mean = double(sum) / (4.0 * double(count));
  return d;
}

TEST(SvgRendererTest, DrawsThePicturesAsLibrsvgDoes) {
  struct Picture {
    const char* name;
    const char* path;
  };
  const Picture pictures[] = {
      {"logo_new", "assets/images/logo_new.svg"},
      {"icon", "assets/images/icon.svg"},
      {"telegram", "assets/icons/telegram.svg"},
      {"shapes", "engine/tests/image/svg/inputs/shapes.svg"},
  };
  // References are written on Linux only, from librsvg.
  [[maybe_unused]] const bool write = std::getenv("QUIBS_WRITE_SVG_REFERENCES") != nullptr;
  const char* keep = std::getenv("QUIBS_SVG_OUT");
  for (const Picture& picture : pictures) {
    const std::vector<std::uint8_t> bytes = readFile(picture.path);
    ASSERT_FALSE(bytes.empty()) << picture.path;
    const DocumentSize size = documentSize(bytes);
    for (int width : {48, 200}) {
      const std::string name = std::string(picture.name) + "_" + std::to_string(width);
      SCOPED_TRACE(name);
      const int height = int(std::lround(width * size.height / size.width));
      const Image drawn = ours(bytes, width, height);
      if (keep) writePngFile(drawn, std::string(keep) + "/" + name + ".png");
      const std::string referencePath = "engine/tests/image/svg/references/" + name + ".png";
#if !defined(_WIN32)
      const Image librsvg = librsvgPicture(bytes, width, height);
      if (write) writePngFile(librsvg, quibs::testing::buildPath(QUIBS_SOURCE_DIR) + "/" + referencePath);
      if (keep) writePngFile(librsvg, std::string(keep) + "/" + name + "_librsvg.png");
      const Difference live = compare(drawn, librsvg);
      std::printf("%s against librsvg: mean %.3f, largest %d\n", name.c_str(), live.mean, live.largest);
      EXPECT_LE(live.mean, 0.5);
      EXPECT_LE(live.largest, 32);
#endif
      const std::vector<std::uint8_t> stored = readFile(referencePath);
      ASSERT_FALSE(stored.empty()) << "no reference; QUIBS_WRITE_SVG_REFERENCES=1 on Linux writes it";
      const Image reference = ImageDecoder::decode(stored);
      ASSERT_EQ(reference.width(), width);
      ASSERT_EQ(reference.height(), height);
      // The PNG stores colours unpremultiplied: a faint pixel comes back a
      // level or two away.
      const Difference d = compare(drawn, reference);
      std::printf("%s against the reference: mean %.3f, largest %d\n", name.c_str(), d.mean, d.largest);
      EXPECT_LE(d.mean, 0.5);
      EXPECT_LE(d.largest, 32);
    }
  }
}

#if !defined(_WIN32)
// The app's pictures at the sizes its screens draw them (logical pixels), at
// 100 % and 200 %, through the decoder as a view asks for them: each within
// the antialiasing of librsvg's picture at the same device size (a mean of
// 0.3 of 255 per channel, no channel further off than one of the scan
// converter's 16 sample rows, 16).
TEST(SvgRendererTest, DrawsTheAppsPicturesAtTheirSizesAsLibrsvgDoes) {
  struct Drawn {
    const char* path;
    int side;
  };
  const Drawn drawn[] = {
      {"assets/images/icon.svg", 18},      // the side bar's app icon
      {"assets/images/logo_new.svg", 16},  // the share sheet's pill
      {"assets/images/logo_new.svg", 24},  // the header of a sub-screen
      {"assets/images/logo_new.svg", 50},  // the sign-in screen
      {"assets/icons/telegram.svg", 20},   // the sign-in button's mark
  };
  for (const Drawn& picture : drawn) {
    const std::vector<std::uint8_t> bytes = readFile(picture.path);
    ASSERT_FALSE(bytes.empty()) << picture.path;
    for (double ratio : {1.0, 2.0}) {
      const int device = int(picture.side * ratio);
      SCOPED_TRACE(std::string(picture.path) + " at " + std::to_string(device));
      DecodeOptions options;
      options.targetWidth = options.targetHeight = picture.side;
      options.pixelRatio = ratio;
      const Image ours = ImageDecoder::decode(bytes, options);
      ASSERT_EQ(ours.width(), device);
      ASSERT_EQ(ours.height(), device);
      const Difference d = compare(ours, librsvgPicture(bytes, device, device));
      std::printf("%s at %d px against librsvg: mean %.3f, largest %d\n", picture.path, device, d.mean, d.largest);
      EXPECT_LE(d.mean, 0.3);
      EXPECT_LE(d.largest, 16);
    }
  }
}
#endif

// The icon is the mark cut out of a rounded square through a luminance
// mask: the bubble is cut out, the wave inside it left standing.
TEST(SvgRendererTest, TheIconsMaskCutsTheBubbleAndKeepsTheWave) {
  const Image icon = ours(readFile("assets/images/icon.svg"), 48, 48);
  // The mark's point p lands at (p - (24, 24.7)) × 0.66 + (24, 24).
  auto at = [&](double x, double y) {
    return icon.pixelAt(int((x - 24) * 0.66 + 24), int((y - 24.7) * 0.66 + 24)).alpha();
  };
  EXPECT_EQ(icon.pixelAt(24, 2).alpha(), 255);  // the square, above the mark
  EXPECT_EQ(icon.pixelAt(0, 0).alpha(), 0);     // outside its rounded corner
  EXPECT_EQ(at(15, 10), 0);                     // inside the bubble
  EXPECT_EQ(at(38, 30), 0);
  EXPECT_EQ(at(12, 38), 0);    // its tail
  EXPECT_EQ(at(21, 21), 255);  // the wave's bars stand
  EXPECT_EQ(at(15, 21), 255);
  EXPECT_EQ(at(33, 21), 255);
  EXPECT_EQ(at(24, 2), 255);  // above the bubble
  EXPECT_EQ(icon.pixelAt(24, 2), Color(0xFF0D0D0F));
}

// A 4 × 4 document, drawn at 4 × 4: the colour of its middle.
Color middleOf(const std::string& body, const std::string& rootAttributes = "") {
  const std::string doc =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" )" + rootAttributes + ">" + body + "</svg>";
  return ours(bytesOf(doc), 4, 4).pixelAt(2, 2);
}

TEST(SvgRendererTest, ReadsTheXmlAroundTheDrawing) {
  struct Case {
    const char* name;
    std::string body;
    std::uint32_t colour;  // un-premultiplied; 0: transparent
    const char* root = "";
  };
  const Case cases[] = {
      {"plain", R"(<rect width="4" height="4" fill="#f00"/>)", 0xFFFF0000},
      {"comments and white space", "<!-- a <rect> -->\n<rect\n width='4' height=\"4\"\tfill='#00f' />", 0xFF0000FF},
      {"character references", R"(<rect width="4" height="4" fill="&#x23;0f0"/>)", 0xFF00FF00},
      {"decimal reference", R"(<rect width="4" height="4" fill="&#35;0f0"/>)", 0xFF00FF00},
      {"entities in a comment's neighbourhood",
       R"(<title>a &amp; b &lt;c&gt; &quot;&apos;</title><rect width="4" height="4"/>)", 0xFF000000},
      {"CDATA", R"(<desc><![CDATA[ <rect fill="#f00"/> ]]></desc><rect width="4" height="4" fill="#fff"/>)",
       0xFFFFFFFF},
      {"unknown elements and what is inside", R"(<foo><rect width="4" height="4" fill="#f00"/></foo>)", 0},
      {"defs draw nothing", R"(<defs><rect width="4" height="4"/></defs>)", 0},
      {"display none", R"(<rect width="4" height="4" display="none"/>)", 0},
      {"fill inherited, unknown paint ignored", R"(<g fill="#f00"><rect width="4" height="4" fill="bogus"/></g>)",
       0xFFFF0000},
      {"fill-opacity and opacity", R"(<rect width="4" height="4" fill="#f00" fill-opacity="0.5" opacity="50%"/>)",
       0x40FF0000},
      {"group opacity",
       R"(<g opacity=".5"><rect width="4" height="4" fill="#00f"/><rect width="4" height="4" fill="#f00"/></g>)",
       0x80FF0000},
      {"a mask found by an id with a character reference",
       R"svg(<mask id="m&#xE9;"><rect width="4" height="4" fill="#000"/></mask><rect width="4" height="4" mask="url(#mé)"/>)svg",
       0},
      {"an unknown mask draws without", R"svg(<rect width="4" height="4" mask="url(#none)"/>)svg", 0xFF000000},
      {"a mask that uses itself draws nothing",
       R"svg(<mask id="m"><rect width="4" height="4" fill="#fff" mask="url(#m)"/></mask><rect width="4" height="4" mask="url(#m)"/>)svg",
       0},
      {"the viewBox scales", R"(<rect width="2" height="2" x="1" y="1" fill="#0f0"/>)", 0xFF00FF00,
       R"(viewBox="1 1 2 2")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Color got = middleOf(c.body, c.root);
    if (c.colour == 0) {
      EXPECT_EQ(got.alpha(), 0);
    } else {
      EXPECT_NEAR(got.alpha(), int(c.colour >> 24), 1);
      EXPECT_NEAR(got.red(), int((c.colour >> 16) & 0xFF), 1);
      EXPECT_NEAR(got.green(), int((c.colour >> 8) & 0xFF), 1);
      EXPECT_NEAR(got.blue(), int(c.colour & 0xFF), 1);
    }
  }
}

TEST(SvgRendererTest, TheSizeComesFromWidthAndHeightOrTheViewBox) {
  struct Case {
    const char* attributes;
    double width, height;
  };
  const Case cases[] = {
      {R"(width="48" height="24" viewBox="0 0 10 10")", 48, 24},
      {R"(width="48px" height="0.5in")", 48, 48},
      {R"(viewBox="0 0 30 20")", 30, 20},
      {R"(width="100%" height="100%" viewBox="0,0,30,20")", 30, 20},
      {R"(width="48")", 0, 0},
      {"", 0, 0},
      {R"(width="0" height="0")", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    const DocumentSize size = documentSize(bytesOf(std::string("<svg ") + c.attributes + "/>"));
    EXPECT_DOUBLE_EQ(size.width, c.width);
    EXPECT_DOUBLE_EQ(size.height, c.height);
  }
}

TEST(SvgRendererTest, RefusesWhatIsNotAWellFormedDocument) {
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<g>";
  for (int i = 0; i < 200; ++i) deep += "</g>";
  const std::string bomb = R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;">]>)"
                           R"(<svg width="4" height="4"><text>&b;</text></svg>)";
  struct Case {
    const char* name;
    std::string doc;
  };
  const Case cases[] = {
      {"not XML", "hello"},
      {"empty", ""},
      {"not an svg", "<html/>"},
      {"an unclosed tag", R"(<svg width="4" height="4"><g>)"},
      {"an unclosed start tag", R"(<svg width="4" height="4)"},
      {"mismatched tags", R"(<svg><g></svg></g>)"},
      {"two roots", R"(<svg/><svg/>)"},
      {"an unquoted attribute", R"(<svg width=4/>)"},
      {"an attribute twice", R"(<svg width="4" width="5"/>)"},
      {"an unknown entity", R"(<svg><title>&nbsp;</title></svg>)"},
      {"a bad character reference", R"(<svg fill="&#xD800;"/>)"},
      {"an unclosed comment", R"(<svg><!-- </svg>)"},
      {"a DOCTYPE with entities", bomb},
      {"nesting deeper than the limit", "<svg>" + deep + "</svg>"},
      {"a negative size", R"(<svg width="-4" height="4"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)documentSize(bytesOf(c.doc));
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::format);
      EXPECT_EQ(std::string(e.what()).rfind("Invalid SVG (", 0), 0u) << e.what();
    }
  }
  // Within the limit and with a DOCTYPE that declares nothing: read.
  std::string shallow = "<!DOCTYPE svg><svg>";
  for (int i = 0; i < 100; ++i) shallow += "<g>";
  for (int i = 0; i < 100; ++i) shallow += "</g>";
  EXPECT_NO_THROW((void)documentSize(bytesOf(shallow + "</svg>")));
}

// Through the decoder, as a view loads a picture: sizes a document cannot
// be drawn at are format errors, on both systems' renderers (the decoding
// tests hold the giant ones to their message).
TEST(SvgRendererTest, ZeroAndGiantSizesAreFormatErrors) {
  for (const char* doc : {R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>)",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 0"/>)",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)"}) {
    SCOPED_TRACE(doc);
    try {
      (void)ImageDecoder::decode(bytesOf(doc));
      ADD_FAILURE() << "decoded";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::format);
    }
  }
}

// Layers come out of the decode's budget: a document that stacks more of
// them than it allows is refused, not drawn with memory past it.
TEST(SvgRendererTest, LayersAreTakenFromTheBudget) {
  std::string doc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)";
  for (int i = 0; i < 8; ++i) doc += R"(<g opacity="0.9">)";
  doc += R"(<rect width="4" height="4"/>)";
  for (int i = 0; i < 8; ++i) doc += "</g>";
  doc += "</svg>";
  const std::vector<std::uint8_t> bytes = bytesOf(doc);
  std::vector<std::uint32_t> pixels(256 * 256);
  DecodeBudget roomy(std::size_t(8) << 20);
  render(bytes, 256, 256, pixels.data(), roomy);
  EXPECT_EQ(roomy.peak(), 8u * 256 * 256 * 4);
  EXPECT_EQ(roomy.held(), 0u);
  DecodeBudget tight(std::size_t(4) * 256 * 256 * 4);
  EXPECT_THROW(render(bytes, 256, 256, pixels.data(), tight), Error);
  EXPECT_EQ(tight.held(), 0u);
}

// Masks whose content uses masks, ten deep and ten times each, would draw
// ten billion shapes: past the limit, the picture is refused instead.
TEST(SvgRendererTest, MasksThatMultiplyTheWorkAreRefused) {
  std::string doc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)";
  for (int level = 0; level < 10; ++level) {
    doc += "<mask id=\"m" + std::to_string(level) + "\">";
    for (int i = 0; i < 10; ++i) {
      doc += R"(<rect width="4" height="4" fill="#fff")";
      if (level < 9) doc += " mask=\"url(#m" + std::to_string(level + 1) + ")\"";
      doc += "/>";
    }
    doc += "</mask>";
  }
  doc += R"svg(<rect width="4" height="4" mask="url(#m0)"/></svg>)svg";
  std::vector<std::uint32_t> pixels(16);
  DecodeBudget budget(kBudget);
  try {
    render(bytesOf(doc), 4, 4, pixels.data(), budget);
    ADD_FAILURE() << "drawn";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::format);
    EXPECT_STREQ(e.what(), "Invalid SVG (more than 250000 elements to draw)");
  }
  EXPECT_EQ(budget.held(), 0u);
}

}  // namespace
}  // namespace engine::svg
