/*
 * Checks the helpers that turn quib records into audio sources. playableQuibs filters records by
 * their file address, quibArtUri builds cover addresses against the configured base, and
 * quibAudioSource combines both with the record's fields into a URI and a media tag. The fixture's
 * manual event loop provides the wall clock that a tag falls back to when a record has no id.
 */
#include "services/audio/quib_audio_source.h"

#include <gtest/gtest.h>

#include "engine/async/event_loop.h"
#include "engine/error.h"
#include "services/settings/app_config.h"

namespace quibs {
namespace {

using engine::Brightness;
using engine::Value;

class QuibAudioSourceTest : public ::testing::Test {
 protected:
  const AppConfig config{"https://api.example.test/"};
  // Only constructed, never called. Per the expectations below, it is the clock whose reading
  // becomes the tag id of a record without one.
  engine::EventLoop loop{engine::ClockKind::manual};  // its wall clock: 2026-01-01T00:00:00Z
};

TEST_F(QuibAudioSourceTest, PlayableQuibsHaveAUsableFileAddress) {
  // A record counts only when its file_url converts to a parseable address. A blank string is kept
  // because it is not trimmed, and a number is taken as its text. A missing, empty, null or badly
  // escaped value drops the record.
  const std::vector<Value> records = {
      Value::map({{"id", 1}, {"file_url", "https://cdn/1.m4a"}}),
      Value::map({{"id", 2}}),
      Value::map({{"id", 3}, {"file_url", ""}}),
      Value::map({{"id", 4}, {"file_url", nullptr}}),
      Value::map({{"id", 5}, {"file_url", " "}}),  // not trimmed
      Value::map({{"id", 6}, {"file_url", 7}}),
      Value::map({{"id", 7}, {"file_url", "https://cdn/%zz.m4a"}}),  // no address
  };
  std::vector<std::string> kept;
  for (const auto& record : playableQuibs(records)) kept.push_back(record["id"].toText());
  EXPECT_EQ(kept, (std::vector<std::string>{"1", "5", "6"}));
  // The same maps, not copies.
  EXPECT_EQ(playableQuibs(records)[0], records[0]);
}

TEST_F(QuibAudioSourceTest, CoverAddressesAndTheirDefaults) {
  struct Case {
    const char* name;
    Value path;
    std::string light;
    std::string dark;
  };
  const std::string base = "https://api.example.test/";
  const std::string fallback = base + "static/images/default_artwork.jpg";
  const std::string fallbackDark = base + "static/images/default_artwork_inversed.jpg";
  // Absent, empty, all-whitespace (tab and no-break space included) and unparseable paths fall
  // back to the default artwork, which differs between light and dark. Any other path is joined to
  // the base with its spaces percent-encoded, and a number is used as its text.
  const std::vector<Case> cases = {
      {"absent", Value(), fallback, fallbackDark},
      {"empty", "", fallback, fallbackDark},
      {"blank", " \t\u00a0", fallback, fallbackDark},
      {"relative path", "covers/1.jpg", base + "covers/1.jpg", base + "covers/1.jpg"},
      {"leading blank kept", " covers/1.jpg", base + "%20covers/1.jpg", base + "%20covers/1.jpg"},
      {"number", 5, base + "5", base + "5"},
      {"unusable", "covers/%zz.jpg", fallback, fallbackDark},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quibArtUri(config, Brightness::light, c.path), c.light) << c.name;
    EXPECT_EQ(quibArtUri(config, Brightness::dark, c.path), c.dark) << c.name;
  }
}

TEST_F(QuibAudioSourceTest, TheMediaTagTakesTheRecordsFieldsOrTheFixedTexts) {
  struct Case {
    const char* name;
    Value record;
    engine::MediaItem expected;
  };
  const std::string cover = "https://api.example.test/static/images/default_artwork.jpg";
  // MediaItem fields run id, title, artist, cover, then a flag. A present title is used even when
  // empty, while an absent or null one takes the fixed text. The artist is display_name whenever
  // that is present, even if empty; otherwise it is username; otherwise it is the fixed text,
  // which also covers a user that is not a map.
  const std::vector<Case> cases = {
      {"full record",
       Value::map({{"id", 7},
                   {"title", "Morning"},
                   {"artwork_url", "c/7.jpg"},
                   {"user", Value::map({{"display_name", "Ann"}, {"username", "ann"}})}}),
       {"7", "Morning", "Ann", "https://api.example.test/c/7.jpg", true}},
      {"user name when no display name",
       Value::map({{"id", "q8"}, {"title", ""}, {"user", Value::map({{"username", "bob"}})}}),
       {"q8", "", "bob", cover, true}},
      {"empty display name stays empty",
       Value::map({{"id", 9}, {"user", Value::map({{"display_name", ""}, {"username", "cy"}})}}),
       {"9", "Без названия", "", cover, true}},
      {"no user, no id",
       Value::map({{"title", nullptr}}),
       {"1767225600000", "Без названия", "Неизвестный исполнитель", cover, true}},
      {"user that is no map",
       Value::map({{"id", 1}, {"user", "ann"}}),
       {"1", "Без названия", "Неизвестный исполнитель", cover, true}},
  };
  for (const auto& c : cases) {
    auto record = c.record;
    record.set("file_url", "https://cdn.example/a.m4a");
    const auto source = quibAudioSource(config, Brightness::light, record);
    EXPECT_EQ(source.uri, "https://cdn.example/a.m4a") << c.name;
    ASSERT_TRUE(source.tag.has_value()) << c.name;
    EXPECT_EQ(*source.tag, c.expected) << c.name;
  }
}

TEST_F(QuibAudioSourceTest, AnUnusableFileAddressFails) {
  const auto record = Value::map({{"id", 1}, {"file_url", "https://cdn.example/%G1.m4a"}});
  // playableQuibs drops a record like this one, but building a source from it throws.
  EXPECT_THROW((void)quibAudioSource(config, Brightness::dark, record), engine::Error);
}

}  // namespace
}  // namespace quibs
