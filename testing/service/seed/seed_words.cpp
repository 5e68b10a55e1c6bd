/*
 * Holds the fixed word lists the seeder draws from. Each list is built once, as a function-local
 * static on its first call, and is returned by reference, so every caller shares one copy for the
 * life of the program. The seeder indexes several lists by position, so their order matters.
 * Entries of people() line up one-to-one with the seeded users, and stations() names its owners by
 * index into people(). The language codes in otherLanguages() must match those in people() for
 * their quibs to find native authors.
 */
#include "seed/seed_words.h"

namespace quibs_service::seed_words {

// Holds thirty entries, and position i becomes the i-th created user, with id 101 + i and a phone
// ending in 1000 + i, so entry 0 yields the demo contacts printed at start. Moving or inserting an
// entry renumbers every later user and shifts the station owners.
const std::vector<Person>& people() {
  static const std::vector<Person> list = {
      {"demo", "Demo Listener", "The account to try everything with.", "quibs.example.com/demo", "en"},
      {"alice_w", "Alice Walker", "Field recordings and short stories.", "https://alice.example.com", "en"},
      {"bruno", "Bruno", "Guitar loops, mostly after midnight.", "", "en"},
      {"chen_li", "陈丽", "城市的声音。", "", "zh"},
      {"dasha", "Даша", "Короткие истории и стихи.", "dasha.example.com", "ru"},
      {"eitan", "Eitan Levi", "Science in two minutes.", "https://eitan.example.com", "en"},
      {"fatima", "فاطمة", "قصص قصيرة", "", "ar"},
      {"giorgio", "Giorgio Bianchi", "Ricette veloci e chiacchiere.", "", "it"},
      {"hana", "ハナ", "朝の音日記。", "", "ja"},
      {"ivan_p", "Ivan P.", "News without the noise.", "", "en"},
      {"jules", "Jules Martin", "Poésie et café.", "https://jules.example.com", "fr"},
      {"kemal", "Kemal Yılmaz", "Şehir sesleri ve sohbetler.", "", "tr"},
      {"lena_k", "Lena Krüger", "Kurze Geschichten aus Berlin.", "", "de"},
      {"marco", "Marco", "Jazz, always jazz.", "", "en"},
      {"nadia", "Nadia Kowalska", "Podcasty o książkach.", "", "pl"},
      {"oskar", "Oskar", "Ambient experiments.", "oskar.example.com", "en"},
      {"priya", "प्रिया शर्मा", "छोटी कहानियाँ और कविताएँ।", "", "hi"},
      {"quentin", "Quentin", "Tech talk for humans.", "", "en"},
      {"rosa", "Rosa Díaz", "Viajes y sonidos.", "https://rosa.example.com", "es"},
      {"sami", "Sami", "Comedy bits.", "", "en"},
      {"taro", "Taro", "", "", "ja"},
      {"ulla", "Ulla", "Nature walks.", "", "en"},
      {"viktor", "Віктор", "Історії з Києва.", "", "uk"},
      {"wen", "Wen", "", "", "zh"},
      {"xavi", "Xavi Rocha", "Música e histórias.", "", "pt"},
      {"yuna", "유나", "짧은 이야기.", "", "ko"},
      {"zoe", "Zoë", "Morning pages, read aloud.", "", "en"},
      {"amir", "Amir", "", "", "ar"},
      {"bea", "Bea Santos", "Histórias curtas.", "", "pt"},
      {"carl", "Carl", "Sports, quickly.", "", "en"},
  };
  return list;
}

// Twenty-four titles, seeded as tags with ids 1 through 24. randomTags keeps drawing until it has
// that many distinct ids, so this list must hold at least as many titles as the largest count any
// caller asks for.
const std::vector<std::string_view>& tagTitles() {
  static const std::vector<std::string_view> list = {
      "music",   "podcast",   "poetry",  "news",   "comedy", "science", "travel",   "cooking",
      "history", "tech",      "sports",  "nature", "asmr",   "stories", "language", "jazz",
      "ambient", "interview", "morning", "city",   "books",  "art",     "health",   "games",
  };
  return list;
}

// Each English quib title is one adjective and one noun picked independently, which gives 12 × 12
// possible titles, so repeats can occur.
const std::vector<std::string_view>& adjectives() {
  static const std::vector<std::string_view> list = {"Quiet", "Morning", "Late-night", "Rainy", "Sunny", "Tiny",
                                                     "Lost",  "Golden",  "Electric",   "Slow",  "Wild",  "Hidden"};
  return list;
}

const std::vector<std::string_view>& nouns() {
  static const std::vector<std::string_view> list = {"Thoughts",    "Walk", "Story", "Notes",  "Groove", "Memo",
                                                     "Reflections", "Jam",  "Poem",  "Report", "Loop",   "Diary"};
  return list;
}

// One of these is picked at random for each quib's description; the empty entry leaves some quibs
// without a description.
const std::vector<std::string_view>& descriptions() {
  static const std::vector<std::string_view> list = {
      "Recorded on the way to work.",
      "A short one today.",
      "Headphones recommended.",
      "First take, no edits.",
      "Made with a cheap keyboard and a lot of coffee.",
      "Tell me what you think in the comments!",
      "",
      "Part of a small series.",
  };
  return list;
}

// Each English quib takes three picks from these six lines as its transcript, and a line can
// repeat.
const std::vector<std::string_view>& englishLines() {
  static const std::vector<std::string_view> list = {
      "Hi everyone, welcome back.",     "Today I want to share something small.",
      "It started as a quiet morning.", "Listen to this part closely.",
      "That's all for now, thanks!",    "Let me know what you hear.",
  };
  return list;
}

// Fourteen languages with three titles each give 42 quibs, one per title, and each reads all three
// lines of its language. Together with the 30 English quibs that makes the 72 shared quibs the
// seeder indexes with the literal 72.
const std::vector<LanguageTexts>& otherLanguages() {
  static const std::vector<LanguageTexts> list = {
      {"ru",
       {"Утренние мысли", "Городской шум", "Короткая история"},
       {"Всем привет.", "Сегодня коротко.", "До встречи!"}},
      {"es",
       {"Paseo de la tarde", "Notas de viaje", "Historia corta"},
       {"Hola a todos.", "Hoy algo breve.", "¡Hasta pronto!"}},
      {"pt", {"Café da manhã", "Sons da cidade", "Pequena história"}, {"Olá a todos.", "Hoje é rápido.", "Até logo!"}},
      {"fr",
       {"Pensées du matin", "Carnet de voyage", "Petit poème"},
       {"Bonjour à tous.", "Aujourd'hui, c'est court.", "À bientôt !"}},
      {"de",
       {"Morgengedanken", "Stadtgeräusche", "Kurze Geschichte"},
       {"Hallo zusammen.", "Heute nur kurz.", "Bis bald!"}},
      {"it",
       {"Pensieri del mattino", "Ricetta veloce", "Piccola storia"},
       {"Ciao a tutti.", "Oggi qualcosa di breve.", "A presto!"}},
      {"pl",
       {"Poranne myśli", "Dźwięki miasta", "Krótka historia"},
       {"Cześć wszystkim.", "Dziś krótko.", "Do zobaczenia!"}},
      {"tr", {"Sabah düşünceleri", "Şehir sesleri", "Kısa hikâye"}, {"Herkese merhaba.", "Bugün kısa.", "Görüşürüz!"}},
      {"uk",
       {"Ранкові думки", "Звуки міста", "Коротка історія"},
       {"Привіт усім.", "Сьогодні коротко.", "До зустрічі!"}},
      {"ar", {"أفكار الصباح", "أصوات المدينة", "قصة قصيرة"}, {"مرحبا بالجميع.", "اليوم شيء قصير.", "إلى اللقاء!"}},
      {"hi", {"सुबह के विचार", "शहर की आवाज़ें", "छोटी कहानी"}, {"सभी को नमस्ते।", "आज कुछ छोटा।", "फिर मिलेंगे!"}},
      {"zh", {"清晨的想法", "城市之声", "小故事"}, {"大家好。", "今天简短一点。", "再见！"}},
      {"ja", {"朝の考え", "街の音", "短いお話"}, {"みなさん、こんにちは。", "今日は短めです。", "またね！"}},
      {"ko", {"아침 생각", "도시의 소리", "짧은 이야기"}, {"안녕하세요 여러분.", "오늘은 짧게.", "다음에 만나요!"}},
  };
  return list;
}

// A text is picked independently for every seeded comment and reply, so the same text can appear
// many times on one quib.
const std::vector<std::string_view>& comments() {
  static const std::vector<std::string_view> list = {
      "Love this!",
      "This made my morning.",
      "What did you record this with?",
      "More of these please.",
      "The ending 🔥",
      "I listened three times in a row.",
      "Reminds me of summer.",
      "Great sound!",
      "Where was this?",
      "So calm. Thank you.",
      "Haha, exactly.",
      "Can you do a longer version?",
      "Очень круто!",
      "¡Me encanta!",
      "すごくいい。",
  };
  return list;
}

// Owner values index into people(), where 0 is the demo account, which owns the entries at
// positions 6 and 7. The seeder relies on this when it drops the demo's subscription to station 6.
// Private entries get no random subscribers.
const std::vector<StationSeed>& stations() {
  static const std::vector<StationSeed> list = {
      {"Morning Mix", 26, true, ""},      {"Late Night Jazz", 13, true, "en"},  {"Science Bites", 5, true, "en"},
      {"Poetry Corner", 10, true, ""},    {"City Sounds", 3, true, ""},         {"Tech Talk", 17, true, "en"},
      {"Demo's Favourites", 0, true, ""}, {"Demo Private Picks", 0, false, ""}, {"Around the World", 18, true, ""},
      {"Chill Ambient", 15, false, ""},
  };
  return list;
}

// Only the first three entries are read, one per seeded demo session, so the third session has an
// empty city.
const std::vector<std::string_view>& cities() {
  static const std::vector<std::string_view> list = {"Berlin", "Lisbon", "Osaka", "Toronto", "Warsaw", ""};
  return list;
}

}  // namespace quibs_service::seed_words
