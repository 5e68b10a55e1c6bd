// The damage's rectangles once simplified: what a frame draws of what
// changed. The damage's code is compiled into this program (it is private
// to the engine).
#include "paint/damage.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr PixelRect kWide{0, 0, 2560, 1440};

struct DamageCase {
  std::string name;
  PixelRect frame;
  std::vector<PixelRect> changed;
  // The pixels drawn, when the case decides them.
  std::optional<long long> area;
  bool drawnWhole = false;
  std::size_t mostRects = 6;

  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageTest, SimplifiedDamageCoversWhatChangedApartAndNoMore) {
  const DamageCase& c = GetParam();
  Damage damage;
  for (const PixelRect& r : c.changed) damage.add(r);
  damage.clipTo(c.frame);
  damage.simplify(c.frame);

  const std::vector<PixelRect>& rects = damage.rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].overlaps(rects[j])) << i << ", " << j;
  }
  for (const PixelRect& r : c.changed) {
    long long covered = 0;
    for (const PixelRect& d : rects) covered += d.intersect(r).area();
    EXPECT_EQ(covered, r.intersect(c.frame).area()) << r.left << "," << r.top;
    EXPECT_TRUE(damage.covers(r.intersect(c.frame))) << r.left << "," << r.top;
  }
  if (c.area) {
    EXPECT_EQ(damage.area(), *c.area);
  }
  EXPECT_EQ(Damage::drawsWhole(damage.area(), c.frame), c.drawnWhole);
  EXPECT_LE(rects.size(), c.mostRects);
}

std::vector<PixelRect> scattered(int count) {
  std::vector<PixelRect> out;
  for (int i = 0; i < count; ++i) out.push_back({i * 300, (i % 2) * 700, i * 300 + 40, (i % 2) * 700 + 40});
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTest,
    ::testing::Values(
        // A card turning beside a glass side bar whose blur reads its edge:
        // the bar's band and the card are half the window; their union
        // would be 61 % of it, drawn whole.
        DamageCase{"CardBesideTheSideBarsBand",
                   kWide,
                   {{0, 0, 578, 1440}, {527, 189, 1554, 1251}},
                   578LL * 1440 + 976LL * 1062,
                   false},
        // The same in a small frame, the band's pieces below and above the
        // card; and with the two overlapping more, so that only once they
        // are cut apart are they under the line.
        DamageCase{"CardBesideAGlassBarInASmallFrame",
                   {0, 0, 640, 360},
                   {{0, 0, 150, 360}, {120, 40, 421, 300}},
                   150LL * 360 + 271LL * 260,
                   false},
        DamageCase{"CardOverlappingAGlassBar",
                   {0, 0, 640, 360},
                   {{0, 0, 150, 360}, {100, 40, 421, 320}},
                   150LL * 360 + 271LL * 280,
                   false},
        // A list scrolled beside the side bar: its strip and the bar's band.
        DamageCase{"ScrolledStripAcrossTheSideBarsBand",
                   kWide,
                   {{0, 0, 651, 1440}, {0, 1392, 2560, 1440}},
                   651LL * 1440 + 1909LL * 48,
                   false},
        // Neighbours barely apart are drawn as one.
        DamageCase{"NeighboursJoin", kWide, {{100, 100, 200, 200}, {205, 100, 300, 200}}, 200LL * 100, false, 1},
        // Damage that is most of the window already: drawn whole.
        DamageCase{"MostOfTheWindow", kWide, {{0, 0, 2000, 1440}, {1900, 0, 2560, 1000}}, std::nullopt, true},
        // A glass pane's band over a half of the window, a card across it:
        // the two are over the line, however they are cut.
        DamageCase{"OverTheLineEitherWay", kWide, {{0, 0, 1400, 1440}, {1300, 200, 2400, 1300}}, std::nullopt, true},
        // Many small changes are a handful of rectangles.
        DamageCase{"ManySmallChanges", kWide, scattered(9), std::nullopt, false}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Whether the rectangles together cover a region: one that lies across two
// of them is covered though neither holds it; a pixel outside them is not.
TEST(DamageTest, CoversWhatTheRectanglesCoverTogether) {
  Damage damage;
  damage.add({0, 0, 100, 100});
  damage.add({100, 20, 200, 80});
  damage.add({0, 100, 60, 140});
  struct Case {
    PixelRect region;
    bool covered;
  };
  for (const Case& c : {Case{{10, 10, 90, 90}, true}, Case{{50, 30, 150, 70}, true}, Case{{20, 60, 50, 130}, true},
                        Case{{50, 10, 150, 70}, false}, Case{{50, 90, 70, 120}, false}, Case{{199, 79, 201, 80}, false},
                        Case{{}, true}}) {
    EXPECT_EQ(damage.covers(c.region), c.covered)
        << c.region.left << "," << c.region.top << " " << c.region.right << "," << c.region.bottom;
  }
}

}  // namespace
}  // namespace engine
