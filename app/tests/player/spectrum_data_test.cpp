/*
 * Checks spectrumFromWaveform, which reads a summary map holding a band count and Base64 data and
 * gives back a spectrum, or a null pointer when the summary is malformed. The first test pins how
 * the decoded bytes are split into whole frames. The second lists the inputs that are refused. The
 * third checks how at() turns a byte into an amplitude and keeps an out-of-range frame index
 * inside the spectrum.
 */
#include "player/spectrum_data.h"

#include <gtest/gtest.h>

#include "engine/value/json.h"
#include "waveform_fixture.h"

namespace quibs {
namespace {

using engine::Value;
using testing::waveform;

// The frame count is the byte count divided by the truncated band count, rounded down: ten bytes
// over three bands give three frames and leave the tenth byte unused, and 2.9 bands act as 2.
TEST(SpectrumDataTest, FramesAreWholeGroupsOfBandsBytes) {
  const struct {
    const char* name;
    Value summary;
    int bands, frames;
  } cases[] = {
      {"three bands, ten bytes: the tenth is left over", waveform(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 3, 3},
      {"a fractional band count is truncated", waveform(2.9, {1, 2, 3, 4, 5}), 2, 2},
      {"exactly one frame", waveform(4, {1, 2, 3, 4}), 4, 1},
      {"one band", waveform(1, {7, 8, 9}), 1, 3},
      {"padding left out of the text", Value::map({{"bands", 1}, {"data", "AQI"}}), 1, 2},
  };
  for (const auto& c : cases) {
    const auto spectrum = spectrumFromWaveform(c.summary);
    ASSERT_NE(spectrum, nullptr) << c.name;
    EXPECT_EQ(spectrum->bands, c.bands) << c.name;
    EXPECT_EQ(spectrum->frames, c.frames) << c.name;
  }
}

// Every case must give null. That covers a summary that is not a map, a band count that is not a
// number or truncates below one, data that is absent, empty, not a string or not standard Base64,
// and too few bytes to fill a single frame.
TEST(SpectrumDataTest, AMalformedSummaryGivesNone) {
  const std::vector<std::uint8_t> bytes{10, 20, 30, 40};
  const struct {
    const char* name;
    Value summary;
  } cases[] = {
      {"missing", Value()},
      {"a list", engine::parseJson(R"([3, "AQID"])")},
      {"a text", Value("AQID")},
      {"bands missing", Value::map({{"data", "AQID"}})},
      {"bands 0", waveform(0, bytes)},
      {"bands -1", waveform(-1, bytes)},
      {"bands 0.9", waveform(0.9, bytes)},
      {"bands as text", waveform("2", bytes)},
      {"bands true", waveform(true, bytes)},
      {"data missing", Value::map({{"bands", 2}})},
      {"data empty", Value::map({{"bands", 2}, {"data", ""}})},
      {"data a number", Value::map({{"bands", 2}, {"data", 12}})},
      {"data a list", engine::parseJson(R"({"bands": 2, "data": [1, 2]})")},
      {"data not Base64", Value::map({{"bands", 2}, {"data", "%%%%"}})},
      {"data the URL-safe alphabet", Value::map({{"bands", 1}, {"data", "-_8="}})},
      {"fewer bytes than one frame", waveform(5, bytes)},
      {"a band count no frame can hold", waveform(1e30, bytes)},
  };
  for (const auto& c : cases) EXPECT_EQ(spectrumFromWaveform(c.summary), nullptr) << c.name;
}

TEST(SpectrumDataTest, AmplitudesAreBytesOverAHundredWithTheFrameClamped) {
  // Two bands, three frames: (0, 100), (50, 250), (25, 75).
  const auto spectrum = spectrumFromWaveform(waveform(2, {0, 100, 50, 250, 25, 75}));
  ASSERT_NE(spectrum, nullptr);
  const struct {
    int frame, band;
    double amplitude;
  } cases[] = {
      {0, 0, 0},       {0, 1, 1},    {1, 0, 0.5}, {1, 1, 2.5},  // above 100: above a full bar
      {2, 0, 0.25},    {2, 1, 0.75}, {-1, 1, 1},  {3, 0, 0.25},
      {1000, 1, 0.75},  // before the first and past the last frame
  };
  // Each amplitude is the byte divided by 100 with no upper cap, so 250 reads 2.5. Frame -1 reads
  // frame 0, and frames 3 and 1000 both read the last frame, 2.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(spectrum->at(c.frame, c.band), c.amplitude) << "frame " << c.frame << ", band " << c.band;
  }
}

}  // namespace
}  // namespace quibs
