// Exact texts of every catalogue: plural and select choices, empty
// arguments, and the typographic characters each language relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/catalogues/messages_all.h"

namespace quibs {
namespace {

// One exact expectation: the catalogue code, the key, the arguments passed to it, and the full
// text it must return.
struct TextCase {
  const char* code;
  const char* key;
  intl::MessageArgs args;
  std::string expected;
};

// Lets googletest print a failing parameter as code:key instead of dumping the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.code << ":" << c.key; }

class CatalogueTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(CatalogueTextTest, ExactText) {
  const auto& c = GetParam();
  // An unknown code stops the case before the pointer is used.
  const MessageLookup* catalogue = findExact(c.code);
  ASSERT_NE(catalogue, nullptr);
  // Plural forms follow the catalogue's own language, as when it is loaded.
  EXPECT_EQ(catalogue->lookup(c.key, c.args, c.code), c.expected);
}

// English pins an explicit zero text ("no subscribers", "No comments") beside the one and other
// forms. followers_count and following_count give bare words with no number. A double keeps its
// fraction, so 2.0 prints as "2.0". Unlisted select codes such as "sms", "approved" and "unlisted"
// take the catch-all text, while "Kind.idea" still picks the idea case. An empty argument is
// inserted as nothing. Constant texts use U+2019 apostrophes and U+2026 for the ellipsis.
INSTANTIATE_TEST_SUITE_P(
    English, CatalogueTextTest,
    testing::Values(
        TextCase{"en", "station_subscribers_count", {0}, "no subscribers"},
        TextCase{"en", "station_subscribers_count", {1}, "1 subscriber"},
        TextCase{"en", "station_subscribers_count", {21}, "21 subscribers"},
        TextCase{"en", "comments_count", {0}, "No comments"}, TextCase{"en", "followers_count", {1}, "follower"},
        TextCase{"en", "followers_count", {5}, "followers"}, TextCase{"en", "following_count", {1}, "following"},
        TextCase{"en", "time_year", {0}, "0y"}, TextCase{"en", "time_year", {1}, "1y"},
        TextCase{"en", "play_speed_changed", {2.0}, "Play speed changed to 2.0x"},
        TextCase{"en", "play_speed_changed", {1.25}, "Play speed changed to 1.25x"},
        TextCase{"en", "otp_unavailable_method", {"email"}, "We cannot send the code to this e-mail"},
        TextCase{"en", "otp_unavailable_method", {"sms"}, "We cannot send the code to this method"},
        TextCase{"en", "quib_status", {"approved"}, "Quib in unknown state"},
        TextCase{"en", "notif_rejected", {""}, "Quib rejected: "},
        TextCase{"en", "feedback_kind", {"Kind.idea"}, "I have an idea"},
        TextCase{"en", "report_reason", {"unlisted"}, "Other"},
        TextCase{"en", "reject_reason", {"unlisted"}, "other reason"},
        TextCase{"en", "share_quib_text", {"T", "L"}, "Listen to the quib \"T\" on Quibs: L"},
        TextCase{"en", "station_meta", {"Mix", 1, 2, 3}, "Mix · 1 tags · 2 authors · 3 quibs"},
        TextCase{"en",
                 "block_confirm",
                 {"Ann"},
                 "Block Ann? You won\u2019t see their clips or comments, and they won\u2019t see yours."},
        TextCase{"en", "account", {}, "Account"}, TextCase{"en", "delete", {}, "Delete"},
        TextCase{"en", "got_it", {}, "Got it"}, TextCase{"en", "upload_audio_file", {}, "Upload audio file"},
        TextCase{"en", "stations_all_empty", {}, "No public stations yet.\nBe the first to create one."},
        TextCase{"en", "update_downloading", {}, "Downloading\u2026"}));

// The counted texts place the number inside a single fixed wording, while 0 for comments has its
// own text. quibs_count shows no number at all. The exclamation mark is the full-width U+FF01.
INSTANTIATE_TEST_SUITE_P(
    Japanese, CatalogueTextTest,
    testing::Values(TextCase{"ja", "quib_status", {"pending"}, "Quib は審査待ちです"},
                    TextCase{"ja", "quib_status", {"approved"}, "Quib は不明な状態です"},
                    TextCase{"ja", "otp_unavailable_method", {"email"}, "このメールアドレスにはコードを送信できません"},
                    TextCase{"ja", "comments_count", {0}, "コメントなし"},
                    TextCase{"ja", "comments_count", {1}, "コメント 1 件"},
                    TextCase{"ja", "station_subscribers_count", {3}, "フォロワー 3 人"},
                    TextCase{"ja", "quibs_count", {12}, "Quib"}, TextCase{"ja", "time_min", {5}, "5分"},
                    TextCase{"ja", "time_year", {1}, "1年"},
                    TextCase{"ja", "welcome_new_user", {}, "Quibs へようこそ\uFF01"}));

// Italian separates 1 from 2 for comments, and 0 for quibs_count gives the bare plural word. Time
// units are shortened. Stations are quoted with U+00AB and U+00BB, but quibs with straight double
// quotes. The elided apostrophe is U+2019, and "phone" has a select case of its own.
INSTANTIATE_TEST_SUITE_P(
    Italian, CatalogueTextTest,
    testing::Values(TextCase{"it", "quib_status", {"rejected"}, "Quib rifiutato"},
                    TextCase{"it",
                             "otp_unavailable_method",
                             {"phone"},
                             "Non possiamo inviare il codice a questo numero di telefono"},
                    TextCase{"it", "comments_count", {1}, "1 commento"},
                    TextCase{"it", "comments_count", {2}, "2 commenti"}, TextCase{"it", "quibs_count", {0}, "quibs"},
                    TextCase{"it", "time_day", {3}, "3 g"}, TextCase{"it", "time_week", {2}, "2 sett"},
                    TextCase{"it", "share_quib_text", {"T", "L"}, "Ascolta il quib \"T\" su Quibs: L"},
                    TextCase{"it", "share_station_text", {"S", "L"}, "Ascolta la stazione \u00ABS\u00BB su Quibs: L"},
                    TextCase{"it", "feedback_kind", {"idea"}, "Ho un\u2019idea"}));

// 0 for comments has its own text, while 21 takes the plain counted form. station_quibs_total
// splits 1 from 2. The danda U+0964 ends the first sentence of we_sent_otp. An empty name leaves
// the text starting with its space.
INSTANTIATE_TEST_SUITE_P(Hindi, CatalogueTextTest,
                         testing::Values(
                             // pha, nukta sign, vowel sign ii, dda: never the precomposed U+095E.
                             TextCase{"hi", "feed", {}, "\u092B\u093C\u0940\u0921"},
                             TextCase{"hi", "feed_mode_mixed", {}, "\u092B\u093C\u0940\u0921"},
                             TextCase{"hi", "report_reason", {"misinformation"}, "\u0917\u093C\u0932\u0924 जानकारी"},
                             TextCase{"hi", "comments_count", {0}, "कोई कमेंट नहीं"},
                             TextCase{"hi", "comments_count", {21}, "21 कमेंट"},
                             TextCase{"hi", "station_quibs_total", {1}, "1 Quib"},
                             TextCase{"hi", "station_quibs_total", {2}, "2 Quibs"},
                             TextCase{"hi", "otp_unavailable_method", {"telegram"}, "हम इस तरीके पर कोड नहीं भेज सकते"},
                             TextCase{"hi", "signin_with", {""}, " से साइन इन करें"},
                             TextCase{"hi", "we_sent_otp", {"x"}, "हमने इसे x पर भेजा है\u0964 कोड 10 मिनट तक मान्य है"}));

// The comment counts cover the Arabic forms: 0 has its own text, and 2 uses a word with no digit.
// 3 and 103 share a form because only the last two digits decide it. 11 and 100 each take yet
// another form. station_quibs_total also writes 2 without a digit. Names are quoted with U+00AB
// and U+00BB.
INSTANTIATE_TEST_SUITE_P(Arabic, CatalogueTextTest,
                         testing::Values(TextCase{"ar", "comments_count", {0}, "لا توجد تعليقات"},
                                         TextCase{"ar", "comments_count", {2}, "تعليقان"},
                                         TextCase{"ar", "comments_count", {3}, "3 تعليقات"},
                                         TextCase{"ar", "comments_count", {11}, "11 تعليقًا"},
                                         TextCase{"ar", "comments_count", {100}, "100 تعليق"},
                                         TextCase{"ar", "comments_count", {103}, "103 تعليقات"},
                                         TextCase{"ar", "station_quibs_total", {2}, "Quib اثنان"},
                                         TextCase{"ar", "time_year", {2}, "2 سنة"},
                                         TextCase{"ar", "station_by", {""}, "محطة من "},
                                         // Digits are 0-9, the question mark the Arabic one.
                                         TextCase{"ar", "enter_otp", {}, "أدخل الرمز المكوّن من 6 أرقام"},
                                         TextCase{"ar", "station_delete_confirm", {"S"}, "حذف «S»\u061F"}));

// German quotes open low with U+201E and close with U+201C. An empty name leaves both surrounding
// spaces in "Mit  anmelden". Counts and bare count words differ between 1 and other numbers. The
// dash is U+2013, and the ellipsis U+2026 follows a space.
INSTANTIATE_TEST_SUITE_P(
    German, CatalogueTextTest,
    testing::Values(
        TextCase{"de", "share_station_text", {"S", "L"}, "Hör dir den Sender \u201ES\u201C auf Quibs an: L"},
        TextCase{"de", "station_delete_confirm", {"S"}, "\u201ES\u201C löschen?"},
        TextCase{"de", "signin_with", {""}, "Mit  anmelden"}, TextCase{"de", "comments_count", {1}, "1 Kommentar"},
        TextCase{"de", "comments_count", {21}, "21 Kommentare"}, TextCase{"de", "following_count", {1}, "Abo"},
        TextCase{"de", "following_count", {2}, "Abos"}, TextCase{"de", "time_year", {1}, "1 J."},
        TextCase{"de", "otp_unavailable_method", {"x"}, "An diese Methode können wir keinen Code senden"},
        TextCase{"de", "microphone_access_denied", {}, "Aufnahme nicht möglich \u2013 prüfe den Mikrofonzugriff"},
        TextCase{"de", "search_hint", {}, "Entdecke etwas Neues für dich \u2026"}));

// Spanish opens the exclamation with U+00A1 and the question with U+00BF, and quotes names with
// U+00AB and U+00BB. An empty name leaves just the preceding words and their space. A million
// prints all its digits with no grouping.
INSTANTIATE_TEST_SUITE_P(
    Spanish, CatalogueTextTest,
    testing::Values(TextCase{"es", "replying_to", {""}, "Respuesta a "},
                    TextCase{"es", "comments_count", {1000000}, "1000000 comentarios"},
                    TextCase{"es", "welcome_new_user", {}, "\u00A1Bienvenido a Quibs!"},
                    TextCase{"es", "otp_unavailable_method", {"x"}, "No podemos enviar el código a este método"},
                    TextCase{"es", "time_week", {2}, "2 sem"},
                    TextCase{"es", "station_delete_confirm", {"S"}, "\u00BFEliminar \u00ABS\u00BB?"}));

// The empty-name case shows that both spaces inside the guillemets survive when nothing is
// inserted between them. A million prints ungrouped, and the elided apostrophe is U+2019.
INSTANTIATE_TEST_SUITE_P(
    French, CatalogueTextTest,
    testing::Values(
        // Plain U+0020 spaces before "!", "?", ":" and inside the guillemets.
        TextCase{"fr", "welcome_new_user", {}, "Bienvenue sur Quibs !"},
        TextCase{"fr", "station_delete_confirm", {""}, "Supprimer \u00AB  \u00BB ?"},
        TextCase{"fr", "share_station_text", {"S", "L"}, "Écoute la station \u00AB S \u00BB sur Quibs : L"},
        TextCase{"fr", "share_quib_text", {"T", "L"}, "Écoute le quib \"T\" sur Quibs : L"},
        TextCase{"fr", "following_count", {1}, "abonnement"}, TextCase{"fr", "following_count", {0}, "abonnements"},
        TextCase{"fr", "time_year", {1}, "1 an(s)"}, TextCase{"fr", "time_week", {3}, "3 sem."},
        TextCase{"fr", "comments_count", {1000000}, "1000000 commentaires"},
        TextCase{"fr", "feedback_kind", {"idea"}, "J\u2019ai une idée"}));

// Korean writes the number inside one fixed wording with its counter after it. It keeps the
// combined "(으)로" particle whatever the inserted text, and quotes quib titles with U+300C and
// U+300D. An empty destination leaves the sentence starting at that particle.
INSTANTIATE_TEST_SUITE_P(
    Korean, CatalogueTextTest,
    testing::Values(TextCase{"ko", "comments_count", {1}, "댓글 1개"},
                    TextCase{"ko", "station_subscribers_count", {21}, "구독자 21명"},
                    TextCase{"ko", "otp_unavailable_method", {"x"}, "이 방법(으)로는 코드를 보낼 수 없습니다"},
                    TextCase{"ko", "we_sent_otp", {""}, "(으)로 보냈습니다. 코드는 10분간 유효합니다"},
                    TextCase{"ko", "block_confirm", {"@"}, "@님을 차단할까요? 서로의 클립과 댓글이 표시되지 않습니다."},
                    TextCase{"ko", "share_quib_text", {"T", "L"}, "Quibs에서 Quib \u300CT\u300D을 들어보세요: L"}));

// Polish gives 1 its own form, 2 and 22 share one form (last digit 2 to 4 outside 12 to 14), 12
// takes another, and 0 has its own text. A fractional count is printed with its decimal point as
// given. Station quotes open with U+201E and close with U+201D.
INSTANTIATE_TEST_SUITE_P(
    Polish, CatalogueTextTest,
    testing::Values(TextCase{"pl", "comments_count", {0}, "Brak komentarzy"},
                    TextCase{"pl", "comments_count", {1}, "1 komentarz"},
                    TextCase{"pl", "comments_count", {2}, "2 komentarze"},
                    TextCase{"pl", "comments_count", {12}, "12 komentarzy"},
                    TextCase{"pl", "comments_count", {22}, "22 komentarze"},
                    TextCase{"pl", "comments_count", {1.5}, "1.5 komentarzy"},
                    TextCase{"pl", "station_subscribers_count", {22}, "22 subskrybentów"},
                    TextCase{"pl", "time_year", {1}, "1 lat"},
                    TextCase{"pl", "max_quib_duration_reached", {2}, "Osiągnięto maksymalną długość quibu: 2 min"},
                    TextCase{"pl", "play_speed_changed", {1.25}, "Szybkość odtwarzania zmieniona na 1.25x"},
                    TextCase{"pl", "we_sent_otp", {""}, "Wysłaliśmy go na . Kod jest ważny 10 minut"},
                    TextCase{"pl", "share_station_text", {"S", "L"}, "Posłuchaj stacji \u201ES\u201D w Quibs: L"}));

// 0 has its own text and a million prints ungrouped. quibs_count shows only the word, singular for
// 1 and plural for 21. The reject and report reasons for spam differ only in capitalisation.
INSTANTIATE_TEST_SUITE_P(Portuguese, CatalogueTextTest,
                         testing::Values(TextCase{"pt", "comments_count", {0}, "Sem comentários"},
                                         TextCase{"pt", "comments_count", {1000000}, "1000000 comentários"},
                                         TextCase{"pt", "quibs_count", {1}, "quib"},
                                         TextCase{"pt", "quibs_count", {21}, "quibs"},
                                         TextCase{"pt", "signin_with", {""}, "Entrar com "},
                                         TextCase{"pt", "reject_reason", {"spam"}, "spam"},
                                         TextCase{"pt", "report_reason", {"spam"}, "Spam"}));

// Russian gives 21 the same form as 1 (last digit 1 outside 11). 2 and 22 share a form, as do 0, 5
// and 11. station_quibs_total has its own text for 0. The duration message inflects the minutes
// word by the count: 2, 21 and 5 each take a different form.
INSTANTIATE_TEST_SUITE_P(
    Russian, CatalogueTextTest,
    testing::Values(TextCase{"ru", "station_quibs_total", {0}, "нет твибов"},
                    TextCase{"ru", "station_quibs_total", {11}, "11 твибов"},
                    TextCase{"ru", "station_quibs_total", {21}, "21 твиб"},
                    TextCase{"ru", "station_quibs_total", {22}, "22 твиба"}, TextCase{"ru", "time_year", {0}, "0 лет"},
                    TextCase{"ru", "time_year", {2}, "2 года"}, TextCase{"ru", "time_year", {21}, "21 год"},
                    TextCase{"ru", "max_quib_duration_reached", {2}, "Максимальная длительность твиба - 2 минуты"},
                    TextCase{"ru", "max_quib_duration_reached", {21}, "Максимальная длительность твиба - 21 минута"},
                    TextCase{"ru", "max_quib_duration_reached", {5}, "Максимальная длительность твиба - 5 минут"},
                    TextCase{"ru", "followers_count", {1.5}, "подписчиков"},
                    TextCase{"ru", "followers_count", {1.0}, "подписчик"},
                    TextCase{"ru", "quib_status", {"approved"}, "Твиб в неизвестном статусе"}));

// Turkish capitals and apostrophes use U+0130 and U+2019, which the last test enforces for every
// translated constant. An empty address leaves two spaces in a row, and "phone" has its own select
// case.
INSTANTIATE_TEST_SUITE_P(
    Turkish, CatalogueTextTest,
    testing::Values(TextCase{"tr", "listen_on_quibs", {}, "Quibs\u2019ta dinle"},
                    TextCase{"tr", "cancel", {}, "\u0130ptal"}, TextCase{"tr", "comments_count", {1}, "1 yorum"},
                    TextCase{"tr", "we_sent_otp", {""}, "Kodu  adresine gönderdik. Kod 10 dakika geçerli"},
                    TextCase{"tr", "otp_unavailable_method", {"phone"}, "Kodu bu telefon numarasına gönderemiyoruz"},
                    TextCase{"tr", "play_speed_changed", {1.25}, "Oynatma hızı 1.25x olarak değiştirildi"},
                    TextCase{"tr", "notif_rejected", {""}, "Quib reddedildi: "}));

// The same counting pattern as Russian: 21 takes the form of 1, 22 the form of 2, and 0 the form
// of 5. The duration is joined with an em dash U+2014, and the name word uses U+2019.
INSTANTIATE_TEST_SUITE_P(
    Ukrainian, CatalogueTextTest,
    testing::Values(TextCase{"uk", "station_quibs_total", {21}, "21 твиб"}, TextCase{"uk", "time_year", {0}, "0 років"},
                    TextCase{"uk", "time_year", {22}, "22 роки"},
                    TextCase{
                        "uk", "max_quib_duration_reached", {2}, "Досягнуто максимальної тривалості твиба \u2014 2 хв"},
                    TextCase{"uk", "display_name", {}, "Ім\u2019я користувача"},
                    TextCase{"uk", "followers_count", {1.5}, "підписників"}));

// Chinese uses one fixed wording for counts and its own text for 0. Punctuation is full-width
// (U+FF0C comma, U+FF1F question mark), and names sit between U+300A and U+300B.
INSTANTIATE_TEST_SUITE_P(Chinese, CatalogueTextTest,
                         testing::Values(TextCase{"zh", "comments_count", {0}, "暂无评论"},
                                         TextCase{"zh", "comments_count", {5}, "5 条评论"},
                                         TextCase{"zh", "we_sent_otp", {""}, "已发送至 \uFF0C验证码 10 分钟内有效"},
                                         TextCase{"zh", "otp_unavailable_method", {"x"}, "无法向此方式发送验证码"},
                                         TextCase{"zh", "station_delete_confirm", {"S"}, "删除\u300AS\u300B\uFF1F"},
                                         TextCase{"zh", "time_year", {0}, "0 年"}));

TEST(CatalogueTexts, TurkishTextsHoldNoPlainCapitalIAndNoStraightApostrophe) {
  const MessageLookup* tr = findExact("tr");
  const MessageLookup* en = findExact("en");
  ASSERT_NE(tr, nullptr);
  for (const auto& e : tr->entries()) {
    if (e.function != nullptr || e.text == en->entry(e.key).text) continue;
    EXPECT_EQ(e.text.find('I'), std::string_view::npos) << keyName(e.key);
    EXPECT_EQ(e.text.find('\''), std::string_view::npos) << keyName(e.key);
  }
}

}  // namespace
}  // namespace quibs
