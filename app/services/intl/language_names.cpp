/*
 * Maps a language code and a display language to that language's name, written in the display
 * language, from a compiled square table. languageDisplayName finds the column by an exact match
 * of the code in kCodes and the row by the language-only form of the display language, falling
 * back to the English row. Both lookups go through indexOf and its kNone sentinel. The returned
 * view points into string literals, so it stays valid for the life of the program.
 */
#include "services/intl/language_names.h"

#include <array>
#include <cstddef>

#include "services/intl/locale_names.h"

namespace quibs::intl {
namespace {

// Rows and columns in this order.
constexpr std::array<std::string_view, 15> kCodes = {"en", "ar", "de", "es", "fr", "hi", "it", "ja",
                                                     "ko", "pl", "pt", "ru", "tr", "uk", "zh"};

using Row = std::array<std::string_view, kCodes.size()>;

// kNames[display][named]: the name of kCodes[named] written in kCodes[display].
constexpr std::array<Row, kCodes.size()> kNames = {{
    // en
    {"English", "Arabic", "German", "Spanish", "French", "Hindi", "Italian", "Japanese", "Korean", "Polish",
     "Portuguese", "Russian", "Turkish", "Ukrainian", "Chinese"},
    // ar
    {"الإنجليزية", "العربية", "الألمانية", "الإسبانية", "الفرنسية", "الهندية", "الإيطالية", "اليابانية", "الكورية",
     "البولندية", "البرتغالية", "الروسية", "التركية", "الأوكرانية", "الصينية"},
    // de
    {"Englisch", "Arabisch", "Deutsch", "Spanisch", "Französisch", "Hindi", "Italienisch", "Japanisch", "Koreanisch",
     "Polnisch", "Portugiesisch", "Russisch", "Türkisch", "Ukrainisch", "Chinesisch"},
    // es
    {"inglés", "árabe", "alemán", "español", "francés", "hindi", "italiano", "japonés", "coreano", "polaco",
     "portugués", "ruso", "turco", "ucraniano", "chino"},
    // fr
    {"anglais", "arabe", "allemand", "espagnol", "français", "hindi", "italien", "japonais", "coréen", "polonais",
     "portugais", "russe", "turc", "ukrainien", "chinois"},
    // hi
    {"अंग्रेज़ी", "अरबी", "जर्मन", "स्पेनिश", "फ़्रेंच", "हिन्दी", "इतालवी", "जापानी", "कोरियाई", "पोलिश", "पुर्तगाली", "रूसी", "तुर्की",
     "यूक्रेनियाई", "चीनी"},
    // it
    {"inglese", "arabo", "tedesco", "spagnolo", "francese", "hindi", "italiano", "giapponese", "coreano", "polacco",
     "portoghese", "russo", "turco", "ucraino", "cinese"},
    // ja
    {"英語", "アラビア語", "ドイツ語", "スペイン語", "フランス語", "ヒンディー語", "イタリア語", "日本語", "韓国語",
     "ポーランド語", "ポルトガル語", "ロシア語", "トルコ語", "ウクライナ語", "中国語"},
    // ko
    {"영어", "아랍어", "독일어", "스페인어", "프랑스어", "힌디어", "이탈리아어", "일본어", "한국어", "폴란드어",
     "포르투갈어", "러시아어", "터키어", "우크라이나어", "중국어"},
    // pl
    {"angielski", "arabski", "niemiecki", "hiszpański", "francuski", "hindi", "włoski", "japoński", "koreański",
     "polski", "portugalski", "rosyjski", "turecki", "ukraiński", "chiński"},
    // pt
    {"inglês", "árabe", "alemão", "espanhol", "francês", "híndi", "italiano", "japonês", "coreano", "polonês",
     "português", "russo", "turco", "ucraniano", "chinês"},
    // ru
    {"английский", "арабский", "немецкий", "испанский", "французский", "хинди", "итальянский", "японский", "корейский",
     "польский", "португальский", "русский", "турецкий", "украинский", "китайский"},
    // tr
    {"İngilizce", "Arapça", "Almanca", "İspanyolca", "Fransızca", "Hintçe", "İtalyanca", "Japonca", "Korece", "Lehçe",
     "Portekizce", "Rusça", "Türkçe", "Ukraynaca", "Çince"},
    // uk
    {"англійська", "арабська", "німецька", "іспанська", "французька", "гінді", "італійська", "японська", "корейська",
     "польська", "португальська", "російська", "турецька", "українська", "китайська"},
    // zh
    {"英语", "阿拉伯语", "德语", "西班牙语", "法语", "印地语", "意大利语", "日语", "韩语", "波兰语", "葡萄牙语", "俄语",
     "土耳其语", "乌克兰语", "中文"},
}};

// One past the last index, so it can never be a real row or column; indexOf returns it for a code
// that is not in kCodes.
constexpr std::size_t kNone = kCodes.size();

// A linear scan over the fifteen codes; the comparison is exact and case-sensitive, so "DE" or
// "pt_BR" is not found here.
std::size_t indexOf(std::string_view code) {
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    if (kCodes[i] == code) return i;
  }
  return kNone;
}

}  // namespace

std::string_view languageDisplayName(std::string_view code, std::string_view displayLanguage) {
  // The named code is not shortened: languageDisplayName("pt_BR", "en") returns empty, while "pt"
  // gives "Portuguese".
  const std::size_t named = indexOf(code);
  if (named == kNone) return {};
  // The display language is shortened first, so "pt_BR" and "PT-br" both reach row "pt"; "nl" is
  // not in kCodes and takes row 0.
  std::size_t display = indexOf(shortLocale(displayLanguage));
  if (display == kNone) display = 0;  // English
  // Both indices come from kCodes, so each row of kNames and each entry within a row must follow
  // its order. Adding a language means a new code, a new row, and a new entry in every existing
  // row.
  return kNames[display][named];
}

}  // namespace quibs::intl
