// JSON parsing speed on a feed-like reply: our parser into engine::Value
// against nlohmann/json as a reference point.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/value/json.h"

namespace {

// A small deterministic generator (the standard distributions differ
// between library versions; the reply must be the same everywhere).
class Dice {
 public:
  // Advances a 64-bit linear congruential state, which wraps modulo 2^64, and returns its top 31
  // bits, so results fit a uint32 with the high bit clear.
  std::uint32_t next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  // Reduces next() modulo n, giving 0..n-1; n must be positive.
  std::uint32_t below(std::uint32_t n) { return next() % n; }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  // A fixed seed, so every run and both benchmarks see the same sequence and therefore the same
  // reply.
  std::uint64_t state_ = 0x5eed;
};

// The words span plain ASCII, Cyrillic, CJK, Arabic, accented Latin, emoji of four UTF-8 bytes,
// and text that needs escaping (a quote, a newline, a tab), so the parser meets each kind of
// string.
const char* const kWords[] = {
    "morning",     "news",
    "podcast",     "city",
    "music",       "story",
    "weather",     "talk",
    "новости",     "утро",
    "город",       "музыка",
    "история",     "разговор",
    "погода",      "音楽",
    "ニュース",    "東京",
    "朝",          "أخبار",
    "موسيقى",      "café",
    "naïve",       "🎙️",
    "🎧",           "quote \"inside\"",
    "line\nbreak", "tab\there",
};

// Appends `text` as a JSON string; with `escapeAll` every non-ASCII
// character becomes a \u escape (as many servers send them).
void appendString(std::string& out, const std::string& text, bool escapeAll) {
  static const char kHex[] = "0123456789abcdef";
  auto escape = [&](unsigned unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
  };
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\t') {
      out += "\\t";
      ++i;
    } else if (c < 0x80 || !escapeAll) {
      out += static_cast<char>(c);
      ++i;
    } else {
      // The lead byte gives the sequence length; the text must be well-formed UTF-8, since the
      // continuation bytes are read without checks.
      const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      // 0x7F >> length keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for
      // 4. For C3 A9: cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
      unsigned cp = c & (0x7F >> length);
      for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      // Code points above the BMP become a surrogate pair: U+1F3A7 gives 0xF3A7, so D800 + 0x3C =
      // D83C and DC00 + 0x3A7 = DFA7.
      if (cp >= 0x10000) {
        escape(0xD800 + ((cp - 0x10000) >> 10));
        escape(0xDC00 + ((cp - 0x10000) & 0x3FF));
      } else {
        escape(cp);
      }
      i += static_cast<std::size_t>(length);
    }
  }
  out += '"';
}

// Joins `words` picks with single spaces; zero words gives an empty string.
std::string phrase(Dice& dice, int words) {
  std::string text;
  for (int i = 0; i < words; ++i) {
    if (i > 0) text += ' ';
    text += dice.pick(kWords);
  }
  return text;
}

std::string base64Noise(Dice& dice, int length) {
  // below(64) indexes only the 64 symbols, never the trailing NUL; no padding is added.
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (int i = 0; i < length; ++i) text += kAlphabet[dice.below(64)];
  return text;
}

void appendQuib(std::string& out, Dice& dice, int n) {
  const bool escapeAll = n % 4 == 0;
  const std::string id = "q" + std::to_string(100000 + n);
  const std::string user = "user" + std::to_string(dice.below(500));
  // Each helper ends with a comma; the object stays valid because the last field, transcript,
  // closes with "]}" and no comma.
  auto key = [&](const char* name) {
    out += '"';
    out += name;
    out += "\":";
  };
  auto text = [&](const char* name, const std::string& value) {
    key(name);
    appendString(out, value, escapeAll);
    out += ',';
  };
  auto number = [&](const char* name, const std::string& value) {
    key(name);
    out += value;
    out += ',';
  };
  out += '{';
  text("id", id);
  text("title", phrase(dice, 2 + static_cast<int>(dice.below(5))));
  text("description", phrase(dice, 10 + static_cast<int>(dice.below(30))));
  text("file_url", "https://cdn.quibs.example/audio/" + id + ".m4a");
  text("short_url", base64Noise(dice, 8));
  text("artwork_url", "/artwork/" + id + ".jpg");
  text("lang", dice.below(2) == 0 ? "ru" : "en");
  // Booleans go through `number` so they are written unquoted.
  number("ai_generated", dice.below(10) == 0 ? "true" : "false");
  number("pending_edit", "false");
  text("created_at", "2026-01-" + std::to_string(10 + dice.below(19)) + " 12:34:56");
  text("username", user);
  key("user");
  // followers_count is written as a quoted string, not a number.
  out += "{\"id\":\"u" + std::to_string(dice.below(500)) + "\",\"username\":\"" + user + "\",\"display_name\":";
  appendString(out, phrase(dice, 2), escapeAll);
  out += ",\"avatar\":true,\"followers_count\":\"" + std::to_string(dice.below(100000)) + "\",\"followed\":false},";
  key("stats");
  out += "{\"plays\":" + std::to_string(dice.below(1000000)) + ",\"likes\":" + std::to_string(dice.below(5000)) +
         ",\"comments\":" + std::to_string(dice.below(300)) + ",\"bookmarks\":" + std::to_string(dice.below(100)) +
         ",\"shares\":" + std::to_string(dice.below(50)) + "},";
  key("actions");
  out += R"({"liked":false,"bookmarked":true,"shared":false},)";
  key("tags");
  out += '[';
  const int tags = 1 + static_cast<int>(dice.below(4));
  for (int t = 0; t < tags; ++t) {
    if (t > 0) out += ',';
    out += "{\"id\":\"t" + std::to_string(dice.below(200)) + "\",\"title\":";
    appendString(out, dice.pick(kWords), escapeAll);
    out += '}';
  }
  out += "],";
  key("waveform");
  // 256 to 511 characters of noise per record, the bulk of each record's size.
  out += "{\"bands\":16,\"data\":\"" + base64Noise(dice, 256 + static_cast<int>(dice.below(256))) + "\"},";
  key("transcript");
  out += '[';
  const int lines = 3 + static_cast<int>(dice.below(8));
  double t = 0;
  for (int l = 0; l < lines; ++l) {
    if (l > 0) out += ',';
    // The whole part is the integer seconds and the fraction is the hundredths plus one: t = 3.75
    // gives 375, so "3.76"; t = 0 gives "0.1".
    out += "{\"t\":" + std::to_string(static_cast<int>(t * 100) / 100) + "." +
           std::to_string(static_cast<int>(t * 100) % 100 + 1) + ",\"text\":";
    appendString(out, phrase(dice, 5 + static_cast<int>(dice.below(10))), escapeAll);
    out += '}';
    t += 1.5 + dice.below(400) / 100.0;
  }
  out += "]}";
}

// About 1 MB: {"success":true,"has_subscriptions":true,"data":[quib, ...]}.
const std::string& feedReply() {
  // Built once, on first use; the loop adds whole records until the text reaches 1,000,000 bytes,
  // so the reply runs slightly past that size.
  static const std::string reply = [] {
    Dice dice;
    std::string out = R"({"success":true,"has_subscriptions":true,"unread":3,"data":[)";
    for (int n = 0; out.size() < 1'000'000; ++n) {
      if (n > 0) out += ',';
      appendQuib(out, dice, n);
    }
    out += "]}";
    return out;
  }();
  return reply;
}

void BM_ParseFeedQuibs(benchmark::State& state) {
  const std::string& text = feedReply();
  for (auto _ : state) {
    // Each iteration parses the full text; DoNotOptimize keeps the result from being discarded.
    engine::Value value = engine::parseJson(text);
    benchmark::DoNotOptimize(value);
  }
  // Reports bytes per iteration, so the output shows throughput in bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  // One more parse, outside the timed loop, counts the records in "data".
  state.counters["records"] = static_cast<double>(engine::parseJson(text)["data"].size());
}

void BM_ParseFeedNlohmann(benchmark::State& state) {
  const std::string& text = feedReply();
  for (auto _ : state) {
    nlohmann::json value = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ParseFeedQuibs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFeedNlohmann)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
