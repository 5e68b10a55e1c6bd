/*
 * Arabic message catalogue, bundled into a MessageLookup tagged "ar". It holds a partial table of
 * fixed texts keyed by MessageKey, case tables for the selection messages, and kFunctions with one
 * formatting rule per function number. kFunctions is read by position, so entry mN serves the key
 * that message_key.cpp numbers N. For example, comments_count carries 6 and is formatted by the
 * plural at m6. Numbered placeholders {0} to {3} mark argument positions, and {case} marks where a
 * selectIn frame places the chosen case text. Only messages() is visible outside; the tables sit
 * in an anonymous namespace.
 */
#include "generated/catalogues/messages_ar.h"

#include <array>

namespace quibs::messages_ar {
namespace {

using intl::Message;
using intl::SelectCase;

// The Arabic constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "أضف وسمًا واضغط Enter"},
    {MessageKey::ai_disclaimer, "تعني هذه العلامة أن المؤلف أشار إلى أن الـ Quib أُنشئ أو عُدّل بشكل كبير باستخدام الذكاء الاصطناعي التوليدي. قد ينطبق ذلك على الصوت أو الموسيقى أو الغلاف أو أي جزء آخر من المادة."},
    {MessageKey::ai_generated_label, "ذكاء اصطناعي"},
    {MessageKey::ai_generated_toggle, "محتوى منشأ بالذكاء الاصطناعي"},
    {MessageKey::ai_generated_toggle_hint, "تظهر علامة «ذكاء اصطناعي» على الـ Quib"},
    {MessageKey::create_quib, "إنشاء Quib"},
    {MessageKey::quib_deleted_successfully, "تم حذف الـ Quib بنجاح"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "سيتم حذف حسابك والـ Quibs وجميع البيانات المرتبطة نهائيًا. لا يمكن التراجع عن ذلك."},
    {MessageKey::delete_comment_confirm, "حذف هذا التعليق؟ لا يمكن التراجع عن ذلك."},
    {MessageKey::enter_otp, "أدخل الرمز المكوّن من 6 أرقام"},
    {MessageKey::error_deleting_quib, "تعذّر حذف الـ Quib. يُرجى المحاولة مرة أخرى."},
    {MessageKey::error_publishing_quib, "تعذّر نشر الـ Quib. يُرجى المحاولة مرة أخرى."},
    {MessageKey::feed, "الرئيسية"},
    {MessageKey::feed_empty_message, "ستظهر الـ Quibs الجديدة بمجرد نشرها. حدّث الصفحة أو عُد لاحقًا."},
    {MessageKey::feed_mode_mixed, "الرئيسية"},
    {MessageKey::feedback_message_hint, "ماذا حدث؟"},
    {MessageKey::feedback_subtitle_shake, "لقد هززت هاتفك — أخبرنا بما حدث، ستصل الرسالة مباشرة إلى الفريق"},
    {MessageKey::listen_on_quibs, "استمع على Quibs"},
    {MessageKey::logout_confirm, "هل تريد بالتأكيد تسجيل الخروج؟"},
    {MessageKey::logout_other_devices_confirm, "تسجيل الخروج من جميع الأجهزة ما عدا هذا؟"},
    {MessageKey::new_quib_sent, "تم إرسال الـ Quib للمراجعة"},
    {MessageKey::notif_commented, "علّق على الـ Quib الخاص بك"},
    {MessageKey::notif_liked_quib, "أعجبه الـ Quib الخاص بك"},
    {MessageKey::notif_published, "الـ Quib الخاص بك منشور الآن"},
    {MessageKey::offline_message, "تحقّق من شبكة Wi-Fi أو بيانات الجوال وحاول مرة أخرى."},
    {MessageKey::preferred_languages_hint, "تظهر الـ Quibs بهذه اللغات في أعلى صفحتك الرئيسية."},
    {MessageKey::revoke_session_confirm, "تسجيل الخروج من هذا الجهاز؟"},
    {MessageKey::search_hint, "اكتشف شيئًا جديدًا لك..."},
    {MessageKey::seo_description, "Quibs هو تدفّق من الحلقات الصوتية القصيرة: سجّل وانشر واكتشف أصواتًا وبودكاست ومحطات. استمع مباشرة من المتصفح."},
    {MessageKey::seo_title, "Quibs — بودكاست صوتي قصير"},
    {MessageKey::signin_hint, "سجّل الدخول للإعجاب والتعليق والحفظ ونشر الـ Quibs"},
    {MessageKey::station_feed_empty, "لا تحتوي هذه المحطة على Quibs بعد.\nأضف وسومًا أو مؤلفين أو Quibs لتعبئتها."},
    {MessageKey::station_name_too_short, "يجب أن يكون الاسم من 3 أحرف على الأقل"},
    {MessageKey::station_need_member, "أضف وسمًا أو مؤلفًا أو Quib واحدًا على الأقل"},
    {MessageKey::station_search_quibs, "بحث في الـ Quibs"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_empty, "لا توجد محطات بعد.\nأنشئ محطة لتجميع الـ Quibs حسب الوسوم أو المؤلفين أو يدويًا."},
    {MessageKey::stations_tab_my, "محطاتي"},
    {MessageKey::tag_empty_title, "لا توجد Quibs هنا بعد"},
    {MessageKey::telegram_enter_code, "أدخل الرمز من Telegram"},
    {MessageKey::terms_hint, "بمتابعتك، فإنك توافق على شروط الاستخدام وسياسة الخصوصية."},
    {MessageKey::title_too_short, "يجب أن يكون العنوان من 3 أحرف على الأقل"},
    {MessageKey::update_downloading, "جارٍ التنزيل…"},
    {MessageKey::update_verifying, "جارٍ التحقق…"},
    {MessageKey::username, "@اسم_المستخدم"},
    {MessageKey::username_invalid, "يجب أن يكون اسم المستخدم من 4 أحرف على الأقل: حروف لاتينية أو أرقام أو شرطة سفلية"},
    {MessageKey::welcome, "مرحبًا بك في Quibs"},
    {MessageKey::welcome_new_user, "مرحبًا بك في Quibs!"},
    {MessageKey::write_a_comment, "اكتب تعليقًا..."},
};

// Status texts for the m8 frame, placed where {case} stands after the noun. The four keys pending,
// processing, rejected and other appear in the same order in the German and Spanish catalogues, so
// a new status needs a row in every language.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "في انتظار المراجعة"},
    {"processing", "قيد المعالجة"},
    {"rejected", "مرفوض"},
    {"other", "في حالة غير معروفة"},
};
// Feedback kinds for m11, which uses select without a frame, so each case text is the whole
// message. The keys are bug, idea and other.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "هناك خلل ما"},
    {"idea", "لديّ فكرة"},
    {"other", "شيء آخر"},
};
// Contact methods for m20. Each Arabic text carries its own "this" ("this phone number", "this
// email", "this method") because the frame ends with {case} directly after the preposition.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "رقم الهاتف هذا"},
    {"email", "هذا البريد الإلكتروني"},
    {"other", "هذه الطريقة"},
};
// Rejection reasons for m22: eight keys, from cover to other, matching the other catalogues key
// for key and in order.
constexpr SelectCase kRejectReason[] = {
    {"cover", "غلاف غير مناسب"},
    {"rules", "مخالفة القواعد"},
    {"spam", "محتوى مزعج"},
    {"quality", "جودة صوت منخفضة"},
    {"copyright", "مخالفة حقوق النشر"},
    {"duration", "مدة غير صالحة"},
    {"processing", "خطأ في المعالجة"},
    {"other", "سبب آخر"},
};
constexpr SelectCase kReportReason[] = {
    {"spam", "محتوى مزعج"},
    {"abuse", "تحرّش أو إساءة"},
    {"child_safety", "الاعتداء الجنسي على الأطفال أو استغلالهم"},
    {"explicit", "محتوى غير لائق"},
    {"copyright", "مخالفة حقوق النشر"},
    {"misinformation", "معلومات كاذبة"},
    {"other", "أخرى"},
};

// The slots must follow function numbers, as the mN markers show; swapping two entries would show
// one message's text under another's key. m6, m33 and m36 fill all six CLDR plural categories,
// zero, one, two, few, many and other, since Arabic uses them all. m9, m12, m13 and m42 give only
// the other form. m35 takes four placeholders, and m25 to m29 take two each.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("علّق {0}"),
    /* m1 */ Message::plain("أعجب {0} بهذا"),
    /* m2 */ Message::plain("شارك {0}"),
    /* m3 */ Message::plain("اشترك {0} في محطة"),
    /* m4 */ Message::plain("الإصدار {0}"),
    /* m5 */ Message::plain("هل تريد حظر {0}؟ لن ترى مقاطعه وتعليقاته، ولن يرى مقاطعك."),
    /* m6 */ Message::plural({
        .zero = "لا توجد تعليقات",
        .one = "تعليق واحد",
        .two = "تعليقان",
        .few = "{0} تعليقات",
        .many = "{0} تعليقًا",
        .other = "{0} تعليق",
    }),
    /* m7 */ Message::plain("يبدو أنها موسيقى محمية بحقوق النشر: {0}. الـ Quibs التي تحتوي على موسيقى محمية لا تجتاز المراجعة"),
    /* m8 */ Message::selectIn("الـ Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.other = "Quibs"}),
    /* m10 */ Message::plain("سنرفق: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.other = "متابع"}),
    /* m13 */ Message::plural({.other = "يتابع"}),
    /* m14 */ Message::plain("تم الوصول إلى المدة القصوى للـ Quib وهي {0} دقيقة"),
    /* m15 */ Message::plain("تم رفض التعديل: {0}"),
    /* m16 */ Message::plain("تم رفض الـ Quib: {0}"),
    /* m17 */ Message::plain("تم حذف تعليقك بعد شكوى: {0}"),
    /* m18 */ Message::plain("تم حذف الـ Quib الخاص بك بعد شكوى: {0}"),
    /* m19 */ Message::plain("تم حذف محطتك بعد شكوى: {0}"),
    /* m20 */ Message::selectIn("لا يمكننا إرسال الرمز إلى {case}", kOtpMethod),
    /* m21 */ Message::plain("تم تغيير سرعة التشغيل إلى {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("رد على {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("استمع إلى الـ Quib \"{0}\" على Quibs: {1}"),
    /* m26 */ Message::plain("{0} على Quibs: {1}"),
    /* m27 */ Message::plain("اطّلع على ملف {0} على Quibs: {1}"),
    /* m28 */ Message::plain("{0} على Quibs: {1}"),
    /* m29 */ Message::plain("استمع إلى محطة «{0}» على Quibs: {1}"),
    /* m30 */ Message::plain("إظهار {0} إضافية"),
    /* m31 */ Message::plain("تسجيل الدخول بواسطة {0}"),
    /* m32 */ Message::plain("محطة من {0}"),
    /* m33 */ Message::plural({
        .zero = "لا Quibs",
        .one = "Quib واحد",
        .two = "Quib اثنان",
        .few = "{0} Quibs",
        .many = "{0} Quibs",
        .other = "{0} Quibs",
    }),
    /* m34 */ Message::plain("حذف «{0}»؟"),
    /* m35 */ Message::plain("{0} · {1} وسوم · {2} مؤلفين · {3} Quibs"),
    /* m36 */ Message::plural({
        .zero = "لا مشتركين",
        .one = "مشترك واحد",
        .two = "مشتركان",
        .few = "{0} مشتركين",
        .many = "{0} مشتركًا",
        .other = "{0} مشترك",
    }),
    /* m37 */ Message::plain("راسل {0} للحصول على رمز"),
    /* m38 */ Message::plain("{0} ي"),
    /* m39 */ Message::plain("{0} س"),
    /* m40 */ Message::plain("{0} د"),
    /* m41 */ Message::plain("{0} أ"),
    /* m42 */ Message::plural({.other = "{0} سنة"}),
    /* m43 */ Message::plain("تم الحفظ في: {0}"),
    /* m44 */ Message::plain("أرسلناه إلى {0}. الرمز صالح لمدة 10 دقائق"),
}};

}  // namespace

// Builds the Arabic lookup on the first call from the tag "ar", kTexts and kFunctions, and returns
// the same object on every later call. Both arrays have static storage duration, so they outlive
// the lookup whether or not it copies them.
const MessageLookup& messages() {
  static const MessageLookup lookup(CatalogueData{"ar", kTexts, kFunctions});
  // The returned reference stays valid until static objects are destroyed at program exit.
  return lookup;
}

}  // namespace quibs::messages_ar
