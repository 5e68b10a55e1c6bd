// SVG path data read into Paths: the grammar's compact forms, every
// command absolute and relative, and where an error ends the path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "image/svg/path_data.h"

namespace engine::svg {
namespace {

// "M0,0 L1,2 C.. Q.. Z": each verb with its points, numbers rounded to 3
// decimals.
std::string describe(const Path& path) {
  std::string out;
  std::size_t p = 0;
  auto point = [&](const char* sep) {
    char buf[64];
    const Offset o = path.points()[p++];
    std::snprintf(buf, sizeof buf, "%s%g,%g", sep, std::round(o.x * 1000) / 1000 + 0.0,
                  std::round(o.y * 1000) / 1000 + 0.0);
    out += buf;
  };
  for (Path::Verb verb : path.verbs()) {
    if (!out.empty()) out += ' ';
    switch (verb) {
      case Path::Verb::move:
        out += 'M', point("");
        break;
      case Path::Verb::line:
        out += 'L', point("");
        break;
      case Path::Verb::quad:
        out += 'Q', point(""), point(" ");
        break;
      case Path::Verb::cubic:
        out += 'C', point(""), point(" "), point(" ");
        break;
      case Path::Verb::close:
        out += 'Z';
        break;
    }
  }
  return out;
}

TEST(SvgPathDataTest, ReadsEveryCommandAndTheCompactForms) {
  struct Case {
    const char* d;
    const char* expected;
  };
  const Case cases[] = {
      {"M1 2L3 4", "M1,2 L3,4"},
      {"m1 2l3 4", "M1,2 L4,6"},
      // Numbers run together: a second point starts a number, so does a sign.
      {"M1.5.5L-1e2-2", "M1.5,0.5 L-100,-2"},
      {"M0,0L1E1,.5e1", "M0,0 L10,5"},
      {"M 1 , 2 L 3 , 4", "M1,2 L3,4"},
      // Repeated coordinates repeat the command; after a moveto, as linetos.
      {"M0 0 1 1 2 0", "M0,0 L1,1 L2,0"},
      {"m1 1 1 1 1 1", "M1,1 L2,2 L3,3"},
      {"M0 0L1 1 2 2", "M0,0 L1,1 L2,2"},
      {"M1 1H5V3h-2v-1", "M1,1 L5,1 L5,3 L3,3 L3,2"},
      {"M0 0C1 1 2 1 3 0c1-1 2-1 3 0", "M0,0 C1,1 2,1 3,0 C4,-1 5,-1 6,0"},
      // S and T reflect the previous control point; without one, the
      // current point serves.
      {"M0 0C0 1 1 1 1 0S2-1 2 0", "M0,0 C0,1 1,1 1,0 C1,-1 2,-1 2,0"},
      {"M0 0S1 1 2 0", "M0,0 C0,0 1,1 2,0"},
      {"M0 0Q1 1 2 0T4 0", "M0,0 Q1,1 2,0 Q3,-1 4,0"},
      {"M0 0q1 1 2 0t2 0", "M0,0 Q1,1 2,0 Q3,-1 4,0"},
      // After Z the current point is the subpath's start.
      {"M1 1h2v2zl1 1", "M1,1 L3,1 L3,3 Z L2,2"},
      {"M1 1h2v2zm1 1h1", "M1,1 L3,1 L3,3 Z M2,2 L3,2"},
      // A semicircle of radius 1 in two quarter cubics; flags written
      // together.
      {"M0 0a1 1 0 011 1", "M0,0 C0.552,0 1,0.448 1,1"},
      {"M0 0A1 1 0 1 1 2 0", "M0,0 C0,-0.552 0.448,-1 1,-1 C1.552,-1 2,-0.552 2,0"},
      {"M0 0a1 1 0 1 0 2 0", "M0,0 C0,0.552 0.448,1 1,1 C1.552,1 2,0.552 2,0"},
      // Radii too small are scaled up; a zero radius is a line; no
      // movement, nothing.
      {"M0 0A0.5 0.5 0 0 1 2 0", "M0,0 C0,-0.552 0.448,-1 1,-1 C1.552,-1 2,-0.552 2,0"},
      {"M0 0A0 1 0 0 1 2 0", "M0,0 L2,0"},
      {"M0 0A1 1 0 0 1 0 0", "M0,0"},
      // Radii whose squares overflow: the arc of a huge circle, as good as
      // straight.
      {"M0 0A1e300 1e300 0 0 1 2 0", "M0,0 C0.667,0 1.333,0 2,0"},
      // Errors end the path; what came before stays.
      {"M1 1L2 2L3", "M1,1 L2,2"},
      {"M1 1L2 2X3 3", "M1,1 L2,2"},
      {"L1 1", ""},
      {"M0 0A1 1 0 2 1 2 0", "M0,0"},
      {"M1 1z2 2", "M1,1 Z"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(describe(parsePathData(c.d)), c.expected);
  }
}

TEST(SvgPathDataTest, ReadsNumberLists) {
  EXPECT_EQ(readNumberList("0 0 48 48"), (std::vector<double>{0, 0, 48, 48}));
  EXPECT_EQ(readNumberList(" 1,2 ,3\n-4.5e1"), (std::vector<double>{1, 2, 3, -45}));
  EXPECT_EQ(readNumberList("1 2 x 3"), (std::vector<double>{1, 2}));
  EXPECT_EQ(readNumberList("1e999 2"), (std::vector<double>{}));
}

}  // namespace
}  // namespace engine::svg
