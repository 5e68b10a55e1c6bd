// Writing rules of the Turkish catalogue, checked over every text it shows:
// which texts may read as in English, the texts given word for word, and the
// letters (İ and ı, â), suffix apostrophes, spaces, punctuation, quotation
// marks, dashes, capitals, address and vocabulary that its texts keep to;
// and, for each rule, a broken text that it rejects.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Language code for the Turkish catalogue. renderedSamples, textsAsGiven and oneWordForEachNotion
// all take it, so they read the same texts.
constexpr std::string_view kCode = "tr";

// Rendered Turkish texts, fetched only when Language::samples or readsAsEnglishOnlyWhereListed
// calls this function. No filler word is passed here, and the breaches of templated keys write xyz
// where an argument stands.
const std::vector<Sample>& samples() { return renderedSamples(kCode); }

// Keys that read exactly as in English, and why: only these three.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"quibs", "the product name, which never changes"},
    {"quibs_label", "the title \"Quibs\", the product word"},
    {"station_tracks_title", "the title \"Quibs\", the product word"},
};

// The constant texts that the catalogue's rules give word for word.
const std::vector<FixedText> kFixed = {
    {"quibs", "Quibs"},
    {"quibs_label", "Quibs"},
    {"station_tracks_title", "Quibs"},
    {"listen_on_quibs", "Quibs’ta dinle"},
    {"welcome", "Quibs’a hoş geldin"},
    {"welcome_new_user", "Quibs’a hoş geldin!"},
    {"seo_title", "Quibs — kısa sesli podcast’ler"},
    {"seo_description",
     "Quibs kısa sesli bölümlerden oluşan bir akış: kaydet, yayınla; sesleri, podcast’leri ve istasyonları keşfet. "
     "Doğrudan tarayıcında dinle."},
    {"create_quib", "Quib oluştur"},
    {"quib_deleted_successfully", "Quib silindi"},
    {"error_deleting_quib", "Quib silinemedi. Lütfen tekrar dene."},
    {"error_publishing_quib", "Quib yayınlanamadı. Lütfen tekrar dene."},
    {"new_quib_sent", "Quib incelemeye gönderildi"},
    {"station_search_quibs", "Quib ara"},
    {"ai_generated_toggle_hint", "Quib üzerinde «YZ» etiketi gösterilir"},
    {"signin_hint", "Beğenmek, yorum yapmak, kaydetmek ve quib yüklemek için giriş yap"},
    {"station_need_member", "En az bir etiket, yazar veya quib ekle"},
    {"station_feed_empty", "Bu istasyonda henüz quib yok.\nDoldurmak için etiket, yazar veya quib ekle."},
    {"tag_empty_title", "Burada henüz quib yok"},
    {"ai_disclaimer",
     "Bu etiket, yazarın quib’ı üretken yapay zekâ ile oluşturulmuş veya büyük ölçüde işlenmiş olarak işaretlediğini "
     "gösterir. Ses, müzik, kapak ya da materyalin başka bir bölümü için geçerli olabilir."},
    {"delete_account_confirm",
     "Hesabın, quib’ların ve ilgili tüm veriler kalıcı olarak silinecek. Bu işlem geri alınamaz."},
    {"feed_empty_message", "Yeni quib’lar yayınlandıkça görünecek. Akışı yenile ya da daha sonra tekrar bak."},
    {"preferred_languages_hint", "Bu dillerdeki quib’lar akışında daha üstte gösterilir."},
    {"stations_empty",
     "Henüz istasyon yok.\nQuib’ları etiketlere, yazarlara göre ya da elle toplamak için bir istasyon oluştur."},
    {"notif_commented", "Quib’ına yorum yaptı"},
    {"notif_liked_quib", "Quib’ını beğendi"},
    {"notif_published", "Quib’ın artık yayında"},
    {"add_tags_hint", "Etiket ekle ve Enter’a bas"},
    {"telegram_enter_code", "Telegram’dan gelen kodu girin"},
    {"terms_hint", "Devam ederek Kullanım Koşulları’nı ve Gizlilik Politikası’nı kabul etmiş olursun."},
    {"station_name_hint", "örn. Sabah mix’i"},
    {"enter_otp", "6 haneli kodu gir"},
    {"station_name_too_short", "Ad en az 3 karakter olmalı"},
    {"title_too_short", "Başlık en az 3 karakter olmalı"},
    {"username_invalid", "Kullanıcı adı en az 4 karakter olmalı: Latin harfleri, rakam veya alt çizgi"},
    {"username", "@kullanıcıadı"},
    {"ai_generated_label", "YZ"},
    {"ai_generated_toggle", "Yapay zekâ ile üretilen içerik"},
    {"update_downloading", "İndiriliyor…"},
    {"update_verifying", "Doğrulanıyor…"},
    {"search_hint", "Kendine yeni bir şeyler bul..."},
    {"write_a_comment", "Yorum yaz..."},
    {"offline_message", "Wi-Fi veya mobil veri bağlantını kontrol edip tekrar dene."},
    {"stations_all_empty", "Henüz herkese açık istasyon yok.\nİlk oluşturan sen ol."},
    {"stations_subscriptions_empty", "Henüz abonelik yok.\nİstasyonlara abone ol, burada görünsünler."},
    {"cancel", "İptal"},
    {"stations", "İstasyonlar"},
    {"offline_title", "İnternet bağlantısı yok"},
    {"record", "Kaydet"},
    {"save", "Kaydet"},
    {"update_install", "Yükle"},
    {"upload", "Yükle"},
    {"time_now", "şimdi"},
};

// One word for one notion, across the texts that name it.
const std::vector<SameText> kOneWordForEachNotion = {
    {{"record", "save"}, "Kaydet"},
    {{"update_install", "upload"}, "Yükle"},
    {{"feed", "feed_mode_mixed"}, "Akış"},
    {{"feed_mode_subscriptions", "stations_subscriptions"}, "Abonelikler"},
    {{"tags_label", "tags_optional"}, "Etiketler"},
    {{"activity_bookmarks"}, "Kaydedilenler"},
    {{"edit"}, "Düzenle"},
    {{"station_subscribe"}, "Abone ol"},
    {{"followers_title"}, "Takipçiler"},
    {{"sign_in"}, "Giriş yap"},
    {{"logout"}, "Çıkış yap"},
    {{"report", "report_title"}, "Şikâyet et"},
    {{"retry", "offline_retry"}, "Tekrar dene"},
    {{"activity_all", "stations_tab_all"}, "Tümü"},
};

// Latin-script words that a Turkish suffix follows after an apostrophe: the
// product word, the content word, outside names, loanwords and the two
// document names.
const std::set<std::string> kSuffixHosts = {
    "Quibs", "Quib", "quib", "Telegram", "Enter", "podcast", "mix", "Koşulları", "Politikası",
};

// The words that stand alone, never with a suffix joined to them directly.
const std::set<std::string> kBareWords = {"Quibs", "Quib", "quib", "Telegram", "Enter", "podcast", "mix"};

// The word that ends right before position `at` of `cps`.
std::string wordBefore(const std::u32string& cps, std::size_t at) {
  // Walks left from `at` while the previous code point is a letter, or is a hyphen with a letter
  // just before it. So Wi-Fi stays one word, but a hyphen at the text start or after a space ends
  // the walk. For Quibs’ta with `at` on the apostrophe (index 5), start falls from 5 to 0 and the
  // word is Quibs. If a space or the text start comes right before `at`, the word is empty.
  std::size_t start = at;
  // start > 1 is tested before cps[start - 2] is read, so the hyphen test never reads before the
  // first code point.
  while (start > 0 && (isLetter(cps[start - 1]) || (cps[start - 1] == '-' && start > 1 && isLetter(cps[start - 2])))) {
    --start;
  }
  // Each code point is encoded back to UTF-8 so the word can be looked up in the std::string sets
  // kSuffixHosts and kBareWords.
  std::string word;
  for (std::size_t i = start; i < at; ++i) word += utf8(cps[i]);
  return word;
}

// The letters that start at position `at` of `cps`.
std::u32string lettersFrom(const std::u32string& cps, std::size_t at) {
  // Collects the run of letters from `at` up to the first non-letter or the end. It is empty when
  // `at` is past the end or not on a letter, and then backVowelSuffixes has nothing to test after
  // that apostrophe.
  std::u32string out;
  for (std::size_t i = at; i < cps.size() && isLetter(cps[i]); ++i) out += cps[i];
  return out;
}

// Each typographic apostrophe U+2019 must follow a word listed in kSuffixHosts, and a small
// letter, the start of the suffix, must come right after it. The first apostrophe that fails
// decides the message; a text with no apostrophe passes.
Rule suffixApostrophes() {
  return {"the apostrophe joins a suffix to a Latin-script name or loanword", [](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (std::size_t i = 0; i < cps.size(); ++i) {
              if (cps[i] != 0x2019) continue;
              const std::string host = wordBefore(cps, i);
              // The host must match a listed word exactly. şey’ in the breach for feed_empty_title
              // fails here. So does an apostrophe after a space, as in Quibs ’ta, because the host
              // is then empty and the message quotes an empty word.
              if (!kSuffixHosts.contains(host)) return "an apostrophe after \"" + host + "\", which takes no suffix";
              // The bound is tested first, so the code point past the end is never read. Quibs’
              // hoş fails because a space follows the apostrophe, and an apostrophe that ends the
              // text fails the same way.
              if (i + 1 >= cps.size() || !isLower(cps[i + 1]))
                return "no suffix after the apostrophe of \"" + host + "\"";
            }
            // An empty message means the text keeps the rule; any other string names the fault.
            return "";
          }};
}

// Catches a suffix glued straight onto a bare word. A word that is not itself in kBareWords but
// begins with one of them fails, so Quibsta (from Quibs) and Telegramdan (from Telegram) are
// rejected. The test is a case-sensitive prefix test on the words from wordsOf, so any longer word
// beginning with Enter or mix counts the same way.
Rule noJoinedSuffix() {
  return {"a suffix never joins a Latin-script word without the apostrophe", [](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              // The bare word alone passes here; without this step Quibs would fail as a word
              // starting with Quib.
              if (kBareWords.contains(word.text)) continue;
              for (const auto& bare : kBareWords) {
                if (word.text.starts_with(bare)) return "\"" + word.text + "\" lacks the apostrophe";
              }
            }
            return "";
          }};
}

// The fixed texts give the product and the content word suffixes with back
// vowels (Quibs’ta, Quibs’a, quib’lar, quib’ı, Quib’ın); a front vowel
// breaks that harmony.
Rule backVowelSuffixes() {
  // Looks at each U+2019 whose host is exactly Quibs, Quib or quib and reads every letter of the
  // suffix after it. An e, i, ö (U+00F6) or ü (U+00FC) anywhere in that run fails. Quibs’te and
  // quib’ler fail on e, while Quibs’ta, quib’ı and Quib’ın pass, since a, ı, n and the other
  // letters are not tested.
  return {"suffixes of Quibs and quib take back vowels", [](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (std::size_t i = 0; i < cps.size(); ++i) {
              if (cps[i] != 0x2019) continue;
              const std::string host = wordBefore(cps, i);
              // Other hosts, such as Telegram or podcast, are skipped, so their suffixes may hold
              // front vowels.
              if (host != "Quibs" && host != "Quib" && host != "quib") continue;
              for (const char32_t cp : lettersFrom(cps, i + 1)) {
                // Only the small front vowels are compared, and lettersFrom ends the suffix at the
                // first non-letter.
                if (cp == 'e' || cp == 'i' || cp == 0xF6 || cp == 0xFC) {
                  return "the suffix of \"" + host + "\" holds the front vowel " + utf8(cp);
                }
              }
            }
            return "";
          }};
}

// Applies only to texts with arguments; a constant text passes at once. Each occurrence of kWord
// in the UTF-8 text must be followed by the end of the text, a space, one of . , : ; ? ! " or a
// line break, or the closing guillemet. The apostrophe U+2019 is not among them, so a suffix
// joined with or without one fails, as the breaches for share_station_text and station_by expect.
Rule argumentsStandFree() {
  return {"no suffix joins an argument", [](const Sample& s) -> std::string {
            if (s.constant()) return "";
            const std::string_view t = s.text;
            // The search resumes after each match, so every occurrence is checked; the first one
            // that fails ends the scan.
            for (auto at = t.find(kWord); at != std::string_view::npos; at = t.find(kWord, at + kWord.size())) {
              const std::size_t next = at + kWord.size();
              if (next == t.size()) continue;
              if (std::string_view(" .,:;?!\"\n").find(t[next]) != std::string_view::npos) continue;
              // » takes two bytes in UTF-8 and cannot sit in the one-byte list above, so it is
              // tested with starts_with.
              if (t.substr(next).starts_with("\u00BB")) continue;
              // The message quotes up to three bytes of what follows the argument.
              return "the argument is followed by \"" + std::string(t.substr(next, 3)) + "\"";
            }
            return "";
          }};
}

// The circumflex letters â î û and their capitals.
bool withCircumflex(const std::string& word) {
  // True when the word holds â, î or û (U+00E2, U+00EE, U+00FB) or a capital Â, Î or Û (U+00C2,
  // U+00CE, U+00DB).
  for (const char32_t cp : codePoints(word)) {
    if (cp == 0xE2 || cp == 0xEE || cp == 0xFB || cp == 0xC2 || cp == 0xCE || cp == 0xDB) return true;
  }
  return false;
}

// Two tests per word, and the first word that fails decides. A circumflex is allowed only in words
// beginning şikâyet or zekâ, small or capital, so inflected forms such as Şikâyetler or zekâya
// pass, while kâydet and gönderildî fail. The plain spellings fail the other way: Şikayet et and
// Yapay zeka are rejected for lacking their â.
Rule circumflexWords() {
  return {"â stands in şikâyet and zekâ, no circumflex elsewhere", [](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              const std::string& w = word.text;
              const bool circumflexWord = w.starts_with("şikâyet") || w.starts_with("Şikâyet") ||
                                          w.starts_with("zekâ") || w.starts_with("Zekâ");
              if (withCircumflex(w) && !circumflexWord) return "\"" + w + "\" holds a circumflex";
              // zeka and Zeka must match the whole word, and zekay only as a prefix. So the
              // inflected zekaya fails, while other words that merely begin with zeka are left
              // alone.
              if (w.starts_with("şikayet") || w.starts_with("Şikayet") || w == "zeka" || w == "Zeka" ||
                  w.starts_with("zekay") || w.starts_with("Zekay")) {
                return "\"" + w + "\" lacks its â";
              }
            }
            return "";
          }};
}

// The content word is "Quib" where a sentence opens (at the start of a text:
// where English opens with a capital) and "quib" elsewhere.
Rule contentWordCase() {
  // Decides for each Quib or quib whether it opens a sentence. At the very start of the text the
  // English decides: if its first code point is a capital, the word must be Quib (Create Quib for
  // create_quib), and otherwise quib. Further in, opensSentence decides. So Burada henüz Quib yok
  // fails for a capital inside a sentence, and quib reddedildi fails because Quib rejected opens
  // with a capital.
  return {"quib inside a sentence, Quib where one opens", [](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            const auto english = codePoints(s.english);
            // Emptiness is tested before the first code point is read; an empty English counts as
            // no capital, so a text opening with the content word must then write quib.
            const bool englishCapital = !english.empty() && isUpper(english[0]);
            for (const auto& word : wordsOf(s.text)) {
              if (word.text != "Quib" && word.text != "quib") continue;
              const bool opens = word.at == 0 ? englishCapital : opensSentence(cps, word.at);
              if (opens && word.text == "quib") return "\"quib\" opens a sentence";
              if (!opens && word.text == "Quib") return "\"Quib\" inside a sentence";
            }
            return "";
          }};
}

// The texts that address the user with the formal plural; every other text
// uses the informal singular.
const std::set<std::string> kFormalKeys = {
    "blocked_empty",       "feedback_subtitle", "feedback_subtitle_shake",
    "telegram_enter_code", "block_confirm",     "telegram_get_code",
};

// Tests for the second person plural in three steps. The fixed list comes first, then the
// lookalikes are cleared, then any word ending in niz, nız, nuz or nüz counts as formal, so
// Hesabınız is caught by its ending. henüz ends in nüz and yalnız in nız, which is why they are
// cleared before the ending test. The tests are case-sensitive, so each lookalike is listed in
// both cases.
bool formalWord(const std::string& w) {
  static const std::set<std::string> words = {
      "siz",     "Siz",     "size",    "sizi",  "sizin", "sizinkileri", "girin", "yazın",    "anlatın",
      "deneyin", "ekleyin", "dokunun", "seçin", "bakın", "edin",        "yapın", "kaydedin", "gönderin",
  };
  // Words that end like a second person plural but are none.
  static const std::set<std::string> lookalikes = {"henüz", "Henüz", "yalnız", "Yalnız", "deniz", "Deniz"};
  if (words.contains(w)) return true;
  if (lookalikes.contains(w)) return false;
  // Each ending is compared as UTF-8 bytes, so nız and nüz match their dotless ı and ü exactly.
  for (const char* ending : {"niz", "nız", "nuz", "nüz"}) {
    if (w.ends_with(ending)) return true;
  }
  return false;
}

// Tests for the informal singular by exact word only: the pronouns and bare imperatives such as
// gir and dene. Unlike formalWord, it has no ending test.
bool informalWord(const std::string& w) {
  static const std::set<std::string> words = {
      "sen", "Sen", "seni", "sana", "senin", "dene", "gir", "yaz", "anlat", "ekle", "dokun", "bak", "yap", "seç",
  };
  return words.contains(w);
}

// A text outside kFormalKeys must hold no formal word. A text in kFormalKeys must hold at least
// one formal word and no informal one. Words are read in order and the first fault decides. Tekrar
// deneyin for retry fails on deneyin, and Telegram’dan gelen kodu gir for telegram_enter_code
// fails on gir.
Rule address() {
  return {"the informal singular, the formal plural in its six texts", [](const Sample& s) -> std::string {
            const auto words = wordsOf(s.text);
            // Membership in the set of six keys decides which of the two standards the text is
            // held to.
            const bool formal = kFormalKeys.contains(s.key);
            bool anyFormal = false;
            for (const auto& word : words) {
              if (formalWord(word.text)) {
                if (!formal) return "the formal \"" + word.text + "\"";
                anyFormal = true;
              }
              if (formal && informalWord(word.text)) return "the informal \"" + word.text + "\" in a formal text";
            }
            // Reached only when no word failed. A formal text with no marked word fails here, as
            // Kimseyi engellemedin does for blocked_empty.
            if (formal && !anyFormal) return "no formal address";
            return "";
          }};
}

// Rules checked over each sample. breaches() quotes each rule by its name string, so renaming a
// rule means renaming every breach that quotes it. The library helpers take code points as single
// values or ranges (the combining marks U+0300 to U+036F), and keys as places or exceptions
// (share_quib_text may use straight quotes). Judged::constantTexts limits opensLikeEnglish to
// constant texts. U+2019 is in the noSpaceBefore list, and the breach Quibs ’ta dinle relies on
// that.
std::vector<Rule> rules() {
  return {
      plainSpaces("every space is the ordinary space, one at a time"),
      lineBreaksAsEnglish("line breaks where English has them"),
      numbersAsEnglish("the numbers of English"),
      spacing("no space before punctuation",
              {.noSpaceBefore = {"?", "!", ":", ".", ",", "\u2026", "\u00BB", "\u2019"}}),
      noCodePoints("no plain capital I: the capital of i is İ", {{'I', "plain capital I"}}),
      noCodePoints("precomposed letters, no combining marks", {{0x0300, 0x036F, "combining mark"}}),
      circumflexWords(),
      noApostropheMarks("the apostrophe is U+2019", {leftSingleQuotationMark()}),
      suffixApostrophes(),
      noJoinedSuffix(),
      backVowelSuffixes(),
      argumentsStandFree(),
      quotesAsEnglish("guillemets without spaces inside, straight quotes around the quib title", U'\u00AB', U'\u00BB',
                      {"share_quib_text"}),
      noQuotationMarks("no other quotation marks", U"\u201C\u201D\u201E\u201A\u2039\u203A"),
      ellipsisOnlyInUpdateTexts("the ellipsis character ends the two update texts", Place::atEnd),
      threeFullStopsOnlyInInputHints("three full stops end the search and comment hints", Place::atEnd),
      noOtherRunOfFullStops("no other run of full stops"),
      markAsEnglish("the em dash where English has it", "\u2014"),
      spacedMark("a space on each side of the em dash", "\u2014", Spaces::between),
      noCodePoints("no en dash or minus sign", {{0x2013, "en dash"}, {0x2212, "minus sign"}}),
      avoids("no hyphen standing for a dash", {" - "}),
      markAsEnglish("the middle dot where English has it", "\u00B7"),
      spacedMark("a space on each side of the middle dot", "\u00B7", Spaces::between),
      opensLikeEnglish("a constant text opens with a capital where English does", {}, Judged::constantTexts),
      sentencesOpenWithCapital("a capital opens each sentence"),
      capitalsOnlyForNames(
          "inside a sentence only names carry a capital",
          {"Quibs", "YZ", "Wi-Fi", "Telegram", "Enter", "Latin", "Kullanım", "Koşulları", "Gizlilik", "Politikası"}),
      contentWordCase(),
      timeUnits("time units after a space, without a full stop",
                {{"time_day", "g"}, {"time_hour", "sa"}, {"time_min", "dk"}, {"time_week", "hf"}, {"time_year", "y"}}),
      address(),
      noWordStems("the catalogue's words for its notions", {{"kanal", "istasyon"},
                                                            {"Kanal", "istasyon"},
                                                            {"tag", "etiket"},
                                                            {"Tag", "etiket"},
                                                            {"hashtag", "etiket"},
                                                            {"Hashtag", "etiket"},
                                                            {"feed", "akış"},
                                                            {"Feed", "akış"},
                                                            {"beslem", "akış"},
                                                            {"Beslem", "akış"},
                                                            {"favori", "Kaydedilenler"},
                                                            {"Favori", "Kaydedilenler"},
                                                            {"rapor", "şikâyet"},
                                                            {"Rapor", "şikâyet"},
                                                            {"aygıt", "cihaz"},
                                                            {"Aygıt", "cihaz"},
                                                            {"sanatçı", "yazar"},
                                                            {"Sanatçı", "yazar"},
                                                            {"düzenleme", "değişiklik"},
                                                            {"Düzenleme", "Değişiklik"},
                                                            {"üyelik", "abonelik"},
                                                            {"Üyelik", "abonelik"}}),
      noWords("YZ for AI, e-posta for e-mail", {{"AI", "YZ"},
                                                {"email", "e-posta"},
                                                {"Email", "E-posta"},
                                                {"e-mail", "e-posta"},
                                                {"E-mail", "E-posta"},
                                                {"mail", "e-posta"},
                                                {"eposta", "e-posta"},
                                                {"OTP", "kod"}}),
      avoids("Giriş yap and Çıkış yap, no session phrase or bookmark",
             {"Oturum aç", "oturum aç", "Oturumu kapat", "oturumu kapat", "Oturum kapat", "oturum kapat", "Yer im",
              "yer im"}),
  };
}

// For each rule, texts that break it (each written as the catalogue would
// have it but for one fault), so that a rule that lets everything pass shows.
const std::vector<Breach>& breaches() {
  // Built once, on the first call, in a function-local static, so the returned reference stays
  // valid. Each entry gives a rule name, a key, a broken text and its English. For templated keys
  // it also gives the values that stand in the arguments, such as xyz, 1, 2, 3 for station_meta.
  // station_name_hint breaks the guillemet rule with quotes the English lacks.
  static const std::vector<Breach> all = {
      {"every space is the ordinary space, one at a time", "welcome", "Quibs’a hoş\u00A0geldin", "Welcome to Quibs"},
      {"every space is the ordinary space, one at a time", "no_results", "Hiçbir şey bulunamadı ", "Nothing found"},
      {"line breaks where English has them", "stations_all_empty",
       "Henüz herkese açık istasyon yok. İlk oluşturan sen ol.",
       "No public stations yet.\nBe the first to create one."},
      {"the numbers of English", "title_too_short", "Başlık en az 5 karakter olmalı",
       "Title must be at least 3 characters"},
      {"no space before punctuation", "feedback_message_hint", "Ne oldu ?", "What happened?"},
      {"no space before punctuation", "listen_on_quibs", "Quibs \u2019ta dinle", "Listen on Quibs"},
      {"no plain capital I: the capital of i is İ", "cancel", "Iptal", "Cancel"},
      {"no plain capital I: the capital of i is İ", "offline_title", "Internet bağlantısı yok",
       "No internet connection"},
      {"precomposed letters, no combining marks", "stations", "I\u0307stasyonlar", "Stations"},
      {"precomposed letters, no combining marks", "station_search_tags", "Etiket ars\u0327", "Search tags"},
      {"â stands in şikâyet and zekâ, no circumflex elsewhere", "report", "Şikayet et", "Report"},
      {"â stands in şikâyet and zekâ, no circumflex elsewhere", "ai_generated_toggle", "Yapay zeka ile üretilen içerik",
       "AI-generated content"},
      {"â stands in şikâyet and zekâ, no circumflex elsewhere", "report_sent", "Şikâyet gönderildî",
       "Report submitted"},
      {"â stands in şikâyet and zekâ, no circumflex elsewhere", "record_again", "Yeniden kâydet", "Record again"},
      {"the apostrophe is U+2019", "listen_on_quibs", "Quibs'ta dinle", "Listen on Quibs"},
      {"the apostrophe is U+2019", "welcome", "Quibs\u02BCa hoş geldin", "Welcome to Quibs"},
      {"the apostrophe joins a suffix to a Latin-script name or loanword", "feed_empty_title",
       "Burada henüz bir şey’ yok", "Nothing here yet"},
      {"the apostrophe joins a suffix to a Latin-script name or loanword", "welcome", "Quibs’ hoş geldin",
       "Welcome to Quibs"},
      {"a suffix never joins a Latin-script word without the apostrophe", "listen_on_quibs", "Quibsta dinle",
       "Listen on Quibs"},
      {"a suffix never joins a Latin-script word without the apostrophe", "telegram_enter_code",
       "Telegramdan gelen kodu girin", "Enter the code from Telegram"},
      {"suffixes of Quibs and quib take back vowels", "listen_on_quibs", "Quibs’te dinle", "Listen on Quibs"},
      {"suffixes of Quibs and quib take back vowels", "preferred_languages_hint",
       "Bu dillerdeki quib’ler akışında daha üstte gösterilir.",
       "Quibs in these languages are shown higher in your feed."},
      {"no suffix joins an argument", "share_station_text", "Quibs’ta xyz’yi dinle: xyz",
       "Listen to the station \"xyz\" on Quibs: xyz", "xyz"},
      {"no suffix joins an argument", "station_by", "xyzın istasyonu", "Station by xyz", "xyz"},
      {"guillemets without spaces inside, straight quotes around the quib title", "station_delete_confirm",
       "\"xyz\" silinsin mi?", "Delete \"xyz\"?", "xyz"},
      {"guillemets without spaces inside, straight quotes around the quib title", "share_station_text",
       "Quibs’ta « xyz » istasyonunu dinle: xyz", "Listen to the station \"xyz\" on Quibs: xyz", "xyz"},
      {"guillemets without spaces inside, straight quotes around the quib title", "station_name_hint",
       "örn. «Sabah mix’i»", "e.g. Morning mix"},
      {"no other quotation marks", "ai_generated_toggle_hint", "Quib üzerinde \u201CYZ\u201D etiketi gösterilir",
       "Shows an \u201CAI\u201D badge on the quib"},
      {"the ellipsis character ends the two update texts", "update_verifying", "Doğrulanıyor...", "Verifying\u2026"},
      {"the ellipsis character ends the two update texts", "update_downloading", "\u2026indiriliyor",
       "Downloading\u2026"},
      {"three full stops end the search and comment hints", "write_a_comment", "Yorum yaz..", "Write a comment.."},
      {"no other run of full stops", "follows_empty", "Henüz kimse yok...", "Nobody yet"},
      {"the em dash where English has it", "microphone_access_denied",
       "Kayıt başlatılamadı: mikrofon erişimini kontrol et", "Couldn't start recording — check microphone access"},
      {"a space on each side of the em dash", "seo_title", "Quibs—kısa sesli podcast’ler",
       "Quibs — Short Audio Podcasts"},
      {"no en dash or minus sign", "seo_title", "Quibs \u2013 kısa sesli podcast’ler", "Quibs — Short Audio Podcasts"},
      {"no hyphen standing for a dash", "seo_title", "Quibs - kısa sesli podcast’ler", "Quibs — Short Audio Podcasts"},
      {"the middle dot where English has it", "station_meta", "xyz · 1 etiket, 2 yazar, 3 quib",
       "xyz · 1 tags · 2 authors · 3 quibs", "xyz, 1, 2, 3"},
      {"a space on each side of the middle dot", "station_meta", "xyz ·1 etiket · 2 yazar · 3 quib",
       "xyz · 1 tags · 2 authors · 3 quibs", "xyz, 1, 2, 3"},
      {"a constant text opens with a capital where English does", "time_now", "Şimdi", "now"},
      {"a constant text opens with a capital where English does", "settings", "ayarlar", "Settings"},
      {"a capital opens each sentence", "error_occurred", "Bir hata oluştu. lütfen daha sonra tekrar dene.",
       "An error occurred. Please try again later."},
      {"inside a sentence only names carry a capital", "delete_account", "Hesabı Sil", "Delete Account"},
      {"quib inside a sentence, Quib where one opens", "tag_empty_title", "Burada henüz Quib yok", "No quibs here yet"},
      {"quib inside a sentence, Quib where one opens", "notif_rejected", "quib reddedildi: xyz", "Quib rejected: xyz",
       "xyz"},
      {"time units after a space, without a full stop", "time_hour", "3 sa.", "3h", "3"},
      {"time units after a space, without a full stop", "time_day", "3g", "3d", "3"},
      {"the informal singular, the formal plural in its six texts", "retry", "Tekrar deneyin", "Retry"},
      {"the informal singular, the formal plural in its six texts", "delete_account_confirm",
       "Hesabınız, quib’larınız ve ilgili tüm veriler kalıcı olarak silinecek.",
       "Your account, quibs and all related data will be permanently deleted."},
      {"the informal singular, the formal plural in its six texts", "telegram_enter_code",
       "Telegram’dan gelen kodu gir", "Enter the code from Telegram"},
      {"the informal singular, the formal plural in its six texts", "blocked_empty", "Kimseyi engellemedin",
       "You haven\u2019t blocked anyone"},
      {"the catalogue's words for its notions", "station_new", "Yeni kanal", "New Station"},
      {"the catalogue's words for its notions", "feed", "Feed", "Feed"},
      {"the catalogue's words for its notions", "current_device", "Bu aygıt", "This device"},
      {"YZ for AI, e-posta for e-mail", "ai_generated_label", "AI", "AI"},
      {"YZ for AI, e-posta for e-mail", "email", "E-mail", "Email"},
      {"Giriş yap and Çıkış yap, no session phrase or bookmark", "sign_in", "Oturum aç", "Sign in"},
  };
  return all;
}

}  // namespace

// Builds the Turkish Language. rules() is rebuilt on each call, while breaches() hands out its one
// static list.
Language turkish() {
  // readsAsEnglishOnlyWhereListed lets only the three kSameAsEnglish keys read as in English.
  // textsAsGiven holds each kFixed key to exactly its listed text. oneWordForEachNotion holds each
  // group to its word: record and save both to Kaydet, update_install and upload both to Yükle.
  return {.code = std::string(kCode),
          .name = "Turkish",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish), textsAsGiven(kCode, kFixed),
                     oneWordForEachNotion(kCode, kOneWordForEachNotion)},
          .breaches = breaches()};
}

}  // namespace quibs::catalogue_lint
