/*
 * Defines the Hindi catalogue with the same layout as the French and Italian files. kTexts pairs
 * MessageKey values with Hindi strings, five select tables give Hindi phrases for case keys, and
 * kFunctions lists the parameterised messages by index. messages() wraps the locale code "hi" and
 * both tables into one lazily created MessageLookup. Names such as Quib, Telegram, Wi-Fi and AI
 * stay in Latin script inside the Devanagari text.
 */
#include "generated/catalogues/messages_hi.h"

#include <array>

namespace quibs::messages_hi {
namespace {

using intl::Message;
using intl::SelectCase;

// The Hindi constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "टैग जोड़ें और Enter दबाएँ"},
    {MessageKey::ai_disclaimer, "यह बैज बताता है कि लेखक ने इस Quib को जनरेटिव AI से बनाया या काफ़ी हद तक बदला हुआ बताया है। यह आवाज़, संगीत, कवर या सामग्री के किसी और हिस्से पर लागू हो सकता है।"},
    {MessageKey::ai_generated_label, "AI"},
    {MessageKey::ai_generated_toggle, "AI से बना कंटेंट"},
    {MessageKey::ai_generated_toggle_hint, "Quib पर «AI» बैज दिखता है"},
    {MessageKey::create_quib, "Quib बनाएँ"},
    {MessageKey::quib_deleted_successfully, "Quib हटा दिया गया"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "आपका खाता, आपके Quibs और सारा जुड़ा डेटा हमेशा के लिए हट जाएगा। इसे पलटा नहीं जा सकता।"},
    {MessageKey::enter_otp, "6 अंकों का कोड दर्ज करें"},
    {MessageKey::error_deleting_quib, "Quib नहीं हटाया जा सका। कृपया फिर कोशिश करें।"},
    {MessageKey::error_publishing_quib, "Quib पब्लिश नहीं हो सका। कृपया फिर कोशिश करें।"},
    {MessageKey::feed, "फ़ीड"},
    {MessageKey::feed_empty_message, "नए Quibs पब्लिश होते ही दिखने लगेंगे। फ़ीड रिफ़्रेश करें या बाद में देखें।"},
    {MessageKey::feed_mode_mixed, "फ़ीड"},
    {MessageKey::listen_on_quibs, "Quibs पर सुनें"},
    {MessageKey::new_quib_sent, "Quib समीक्षा के लिए भेजा गया"},
    {MessageKey::notif_commented, "आपके Quib पर कमेंट किया"},
    {MessageKey::notif_liked_quib, "आपके Quib को लाइक किया"},
    {MessageKey::notif_published, "आपका Quib अब लाइव है"},
    {MessageKey::offline_message, "अपना Wi-Fi या मोबाइल डेटा जाँचें और फिर कोशिश करें।"},
    {MessageKey::preferred_languages_hint, "इन भाषाओं के Quibs आपकी फ़ीड में ऊपर दिखते हैं।"},
    {MessageKey::search_hint, "अपने लिए कुछ नया खोजें..."},
    {MessageKey::seo_description, "Quibs छोटे ऑडियो एपिसोड की फ़ीड है: रिकॉर्ड करें, पब्लिश करें और आवाज़ें, पॉडकास्ट और स्टेशन खोजें। सीधे ब्राउज़र में सुनें।"},
    {MessageKey::seo_title, "Quibs — छोटे ऑडियो पॉडकास्ट"},
    {MessageKey::signin_hint, "लाइक, कमेंट, सेव और Quibs अपलोड करने के लिए साइन इन करें"},
    {MessageKey::station_feed_empty, "इस स्टेशन में अभी कोई Quibs नहीं।\nइसे भरने के लिए टैग, लेखक या Quibs जोड़ें।"},
    {MessageKey::station_name_too_short, "नाम कम से कम 3 अक्षरों का होना चाहिए"},
    {MessageKey::station_need_member, "कम से कम एक टैग, लेखक या Quib जोड़ें"},
    {MessageKey::station_search_quibs, "Quibs खोजें"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "अभी कोई सार्वजनिक स्टेशन नहीं।\nपहला स्टेशन आप बनाइए।"},
    {MessageKey::stations_empty, "अभी कोई स्टेशन नहीं।\nटैग, लेखक या चुने हुए Quibs के हिसाब से Quibs जोड़ने के लिए स्टेशन बनाएँ।"},
    {MessageKey::stations_subscriptions_empty, "अभी कोई सदस्यता नहीं।\nस्टेशनों की सदस्यता लें, वे यहाँ दिखेंगे।"},
    {MessageKey::tag_empty_title, "यहाँ अभी कोई Quibs नहीं"},
    {MessageKey::telegram_enter_code, "Telegram से कोड दर्ज करें"},
    {MessageKey::title_too_short, "शीर्षक कम से कम 3 अक्षरों का होना चाहिए"},
    {MessageKey::update_downloading, "डाउनलोड हो रहा है…"},
    {MessageKey::update_verifying, "जाँच हो रही है…"},
    {MessageKey::username_invalid, "यूज़रनेम कम से कम 4 अक्षरों का हो: रोमन अक्षर, अंक या अंडरस्कोर"},
    {MessageKey::welcome, "Quibs में आपका स्वागत है"},
    {MessageKey::welcome_new_user, "Quibs में आपका स्वागत है!"},
    {MessageKey::write_a_comment, "कमेंट लिखें..."},
};

// Quib statuses for m8, whose template is "Quib {case}", so each phrase reads as a predicate after
// the word Quib. Keys are plain strings the compiler cannot check, and they are spelled exactly as
// in the French and Italian tables.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "समीक्षा में"},
    {"processing", "प्रोसेस हो रहा है"},
    {"rejected", "अस्वीकृत"},
    {"other", "अज्ञात स्थिति में"},
};
// Feedback kinds for m11, which passes this table to select() without a template, so each phrase
// stands as a complete label. The list ends with "other".
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "कुछ काम नहीं कर रहा"},
    {"idea", "मेरे पास एक सुझाव है"},
    {"other", "कुछ और"},
};
// Cases for m20. Unlike the French and Italian tables, these are bare nouns, because the template
// "हम इस {case} पर ..." already places the demonstrative इस ("this") before the slot.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "फ़ोन नंबर"},
    {"email", "ईमेल"},
    {"other", "तरीके"},
};
// Rejection reasons for m22, the same eight keys in the same order as the other locale files.
// "processing" here is separate from the kQuibStatus entry of the same name.
constexpr SelectCase kRejectReason[] = {
    {"cover", "अनुचित कवर"},
    {"rules", "नियमों का उल्लंघन"},
    {"spam", "स्पैम"},
    {"quality", "ऑडियो क्वालिटी कम"},
    {"copyright", "कॉपीराइट उल्लंघन"},
    {"duration", "अमान्य अवधि"},
    {"processing", "प्रोसेसिंग त्रुटि"},
    {"other", "अन्य कारण"},
};
// Report reasons for m24, seven keys matching the French and Italian tables row for row.
constexpr SelectCase kReportReason[] = {
    {"spam", "स्पैम"},
    {"abuse", "उत्पीड़न या दुर्व्यवहार"},
    {"child_safety", "बच्चों का यौन शोषण"},
    {"explicit", "अनुचित कंटेंट"},
    {"copyright", "कॉपीराइट उल्लंघन"},
    {"misinformation", "ग़लत जानकारी"},
    {"other", "अन्य"},
};

// Hindi messages at the same indices as the other catalogues, so m23 still means the reply label
// even though its argument comes first ("{0} को जवाब"), where French puts it last. m25–m29
// likewise move {0} but keep {1} at the end. m9, m12, m13 and m42 fill in only .other, and m6 and
// m36 give identical texts for .one and .other.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} ने कमेंट किया"),
    /* m1 */ Message::plain("{0} ने लाइक किया"),
    /* m2 */ Message::plain("{0} ने शेयर किया"),
    /* m3 */ Message::plain("{0} ने एक स्टेशन की सदस्यता ली"),
    /* m4 */ Message::plain("वर्शन {0}"),
    /* m5 */ Message::plain("{0} को ब्लॉक करें? आपको उनके क्लिप और टिप्पणियाँ नहीं दिखेंगी, और उन्हें आपकी।"),
    /* m6 */ Message::plural({.zero = "कोई कमेंट नहीं", .one = "{0} कमेंट", .other = "{0} कमेंट"}),
    /* m7 */ Message::plain("यह कॉपीराइट वाला संगीत लगता है: {0}. कॉपीराइट संगीत वाले Quibs समीक्षा पास नहीं करते"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.other = "Quibs"}),
    /* m10 */ Message::plain("साथ भेजेंगे: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.other = "फ़ॉलोअर"}),
    /* m13 */ Message::plural({.other = "फ़ॉलोइंग"}),
    /* m14 */ Message::plain("Quib की अधिकतम अवधि {0} मिनट पूरी हो गई"),
    /* m15 */ Message::plain("बदलाव अस्वीकृत: {0}"),
    /* m16 */ Message::plain("Quib अस्वीकृत: {0}"),
    /* m17 */ Message::plain("शिकायत के बाद आपका कमेंट हटा दिया गया: {0}"),
    /* m18 */ Message::plain("शिकायत के बाद आपका Quib हटा दिया गया: {0}"),
    /* m19 */ Message::plain("शिकायत के बाद आपका स्टेशन हटा दिया गया: {0}"),
    /* m20 */ Message::selectIn("हम इस {case} पर कोड नहीं भेज सकते", kOtpMethod),
    /* m21 */ Message::plain("प्लेबैक स्पीड {0}x कर दी गई"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("{0} को जवाब"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Quibs पर Quib \"{0}\" सुनें: {1}"),
    /* m26 */ Message::plain("Quibs पर {0}: {1}"),
    /* m27 */ Message::plain("Quibs पर {0} की प्रोफ़ाइल देखें: {1}"),
    /* m28 */ Message::plain("Quibs पर {0}: {1}"),
    /* m29 */ Message::plain("Quibs पर «{0}» स्टेशन सुनें: {1}"),
    /* m30 */ Message::plain("{0} और दिखाएँ"),
    /* m31 */ Message::plain("{0} से साइन इन करें"),
    /* m32 */ Message::plain("{0} का स्टेशन"),
    /* m33 */ Message::plural({.zero = "कोई Quibs नहीं", .one = "{0} Quib", .other = "{0} Quibs"}),
    /* m34 */ Message::plain("«{0}» हटाएँ?"),
    /* m35 */ Message::plain("{0} · {1} टैग · {2} लेखक · {3} Quibs"),
    /* m36 */ Message::plural({.zero = "कोई सदस्य नहीं", .one = "{0} सदस्य", .other = "{0} सदस्य"}),
    /* m37 */ Message::plain("कोड पाने के लिए {0} को संदेश भेजें"),
    /* m38 */ Message::plain("{0} दि"),
    /* m39 */ Message::plain("{0} घं"),
    /* m40 */ Message::plain("{0} मि"),
    /* m41 */ Message::plain("{0} सप्ताह"),
    /* m42 */ Message::plural({.other = "{0} वर्ष"}),
    /* m43 */ Message::plain("यहाँ सहेजा गया: {0}"),
    /* m44 */ Message::plain("हमने इसे {0} पर भेजा है। कोड 10 मिनट तक मान्य है"),
}};

}  // namespace

// Returns the Hindi lookup, built on the first call and shared by every later one.
const MessageLookup& messages() {
  // A function-local static gets one thread-safe initialisation, so racing first calls still yield
  // a single MessageLookup. It is destroyed only at program exit.
  static const MessageLookup lookup(CatalogueData{"hi", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_hi
