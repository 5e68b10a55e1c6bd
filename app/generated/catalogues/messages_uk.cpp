/*
 * Holds the Ukrainian catalogue: fixed texts keyed by MessageKey, five select tables and a
 * kMessageFunctionCount-long array of parameterised messages. messages() wraps them under the tag
 * "uk" in one lazily built MessageLookup. The plural entries use the same CLDR categories as
 * Russian, but the few forms are Ukrainian nominative plurals. m14 is plain text with the
 * abbreviation "хв", so it needs no plural table. The select tables must stay above kFunctions
 * because its entries refer to them by name.
 */
#include "generated/catalogues/messages_uk.h"

#include <array>

namespace quibs::messages_uk {
namespace {

using intl::Message;
using intl::SelectCase;

// The Ukrainian constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "Додайте тег і натисніть Enter"},
    {MessageKey::ai_disclaimer, "Ця позначка означає, що автор вказав твиб як створений або істотно оброблений за допомогою генеративного ШІ. Це може бути голос, музика, обкладинка чи інша частина матеріалу."},
    {MessageKey::ai_generated_label, "ШІ"},
    {MessageKey::ai_generated_toggle, "Контент створено ШІ"},
    {MessageKey::ai_generated_toggle_hint, "На твибі з’явиться позначка «ШІ»"},
    {MessageKey::create_quib, "Створити твиб"},
    {MessageKey::quib_deleted_successfully, "Твиб успішно видалено"},
    {MessageKey::quibs, "Твиби"},
    {MessageKey::quibs_label, "Твиби"},
    {MessageKey::delete_account_confirm, "Акаунт, ваші твиби і всі пов’язані дані буде видалено назавжди. Цю дію не можна скасувати."},
    {MessageKey::display_name, "Ім’я користувача"},
    {MessageKey::display_name_required, "Введіть ім’я"},
    {MessageKey::email, "E-mail"},
    {MessageKey::email_or_phone, "E-mail або телефон"},
    {MessageKey::enter_email, "Введіть свій e-mail"},
    {MessageKey::enter_otp, "Введіть 6-значний код"},
    {MessageKey::error_deleting_quib, "Не вдалося видалити твиб. Спробуйте ще раз."},
    {MessageKey::error_publishing_quib, "Не вдалося опублікувати твиб. Спробуйте ще раз."},
    {MessageKey::feed_empty_message, "Нові твиби з’являться, щойно їх опублікують. Оновіть стрічку або зазирніть пізніше."},
    {MessageKey::invalid_email_format, "Ви ввели некоректний e-mail"},
    {MessageKey::listen_on_quibs, "Слухай у Quibs"},
    {MessageKey::new_quib_sent, "Твиб надіслано на модерацію"},
    {MessageKey::notif_commented, "Прокоментував(ла) ваш твиб"},
    {MessageKey::notif_liked_quib, "Оцінив(ла) ваш твиб"},
    {MessageKey::notif_published, "Ваш твиб опубліковано"},
    {MessageKey::offline_message, "Перевірте Wi-Fi або мобільний інтернет і спробуйте знову."},
    {MessageKey::preferred_languages_hint, "Твиби цими мовами показуються вище у вашій стрічці."},
    {MessageKey::report_details_hint, "Коментар (необов’язково)"},
    {MessageKey::search_hint, "Знайдіть щось нове для себе..."},
    {MessageKey::seo_description, "Quibs — стрічка коротких аудіоепізодів: записуйте, публікуйте та відкривайте голоси, подкасти й станції. Слухайте просто в браузері."},
    {MessageKey::seo_title, "Quibs — короткі аудіоподкасти"},
    {MessageKey::signin_hint, "Увійдіть, щоб ставити лайки, коментувати, зберігати та завантажувати твиби"},
    {MessageKey::station_feed_empty, "У цій станції поки немає твибів.\nДодайте теги, авторів або твиби, щоб наповнити її."},
    {MessageKey::station_name_too_short, "Назва має містити щонайменше 3 символи"},
    {MessageKey::station_need_member, "Додайте хоча б один тег, автора або твиб"},
    {MessageKey::station_search_quibs, "Пошук твибів"},
    {MessageKey::station_tracks_title, "Твиби"},
    {MessageKey::stations_all_empty, "Поки немає публічних станцій.\nСтворіть станцію першим."},
    {MessageKey::stations_empty, "Поки немає станцій.\nСтворіть станцію, щоб зібрати твиби за тегами, авторами або вручну."},
    {MessageKey::stations_subscriptions_empty, "Поки немає підписок.\nПідпишіться на станції, щоб вони з’явилися тут."},
    {MessageKey::tag_empty_title, "Тут поки немає твибів"},
    {MessageKey::telegram_enter_code, "Введіть код із Telegram"},
    {MessageKey::title_too_short, "Назва має містити щонайменше 3 символи"},
    {MessageKey::update_downloading, "Завантаження…"},
    {MessageKey::update_verifying, "Перевірка файлу…"},
    {MessageKey::username, "Нікнейм"},
    {MessageKey::username_invalid, "Нікнейм — не коротше 4 символів: латиниця, цифри або підкреслення"},
    {MessageKey::welcome, "Вітаємо у Quibs"},
    {MessageKey::welcome_new_user, "Вітаємо у Quibs!"},
    {MessageKey::write_a_comment, "Залиште коментар..."},
};

// Predicates for m8's frame "Твиб {case}". "відхилено" is the impersonal form that Ukrainian uses
// after a noun, not an agreeing adjective. Every table here ends with the key "other".
constexpr SelectCase kQuibStatus[] = {
    {"pending", "очікує модерації"},
    {"processing", "обробляється"},
    {"rejected", "відхилено"},
    {"other", "у невідомому стані"},
};
// Used whole by m11 through select, so each value is a standalone capitalised label.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Щось зламалося"},
    {"idea", "Є ідея"},
    {"other", "Інше"},
};
// Fills m20's frame "…на цей {case}", so each value must agree with the masculine "цей". "номер
// телефону" takes the genitive "телефону", and "e-mail" and "спосіб" are treated as masculine.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "номер телефону"},
    {"email", "e-mail"},
    {"other", "спосіб"},
};
// Lowercase reasons used standalone by m22, with eight keys ending in "other". "processing" is
// also a key in kQuibStatus, but the two tables are independent.
constexpr SelectCase kRejectReason[] = {
    {"cover", "невідповідна обкладинка"},
    {"rules", "порушення правил"},
    {"spam", "спам"},
    {"quality", "низька якість звуку"},
    {"copyright", "порушення авторських прав"},
    {"duration", "недопустима тривалість"},
    {"processing", "помилка обробки"},
    {"other", "інша причина"},
};
constexpr SelectCase kReportReason[] = {
    {"spam", "Спам"},
    {"abuse", "Образи або переслідування"},
    {"child_safety", "Сексуальне насильство над дітьми або їх експлуатація"},
    {"explicit", "Неприйнятний контент"},
    {"copyright", "Порушення авторських прав"},
    {"misinformation", "Неправдива інформація"},
    {"other", "Інше"},
};

constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} прокоментував(ла)"),
    /* m1 */ Message::plain("{0} лайкнув(ла)"),
    /* m2 */ Message::plain("{0} поділився(лася)"),
    /* m3 */ Message::plain("{0} підписався(лася) на станцію"),
    /* m4 */ Message::plain("Версія {0}"),
    /* m5 */ Message::plain("Заблокувати {0}? Ви не побачите їхні твиби та коментарі, а вони — ваші."),
    /* m6 */ Message::plural({
        .zero = "Немає коментарів",
        .one = "{0} коментар",
        .few = "{0} коментарі",
        .many = "{0} коментарів",
        .other = "{0} коментарів",
    }),
    /* m7 */ Message::plain("Схоже, у записі чужа музика: {0}. Твиби з чужою музикою не проходять модерацію"),
    /* m8 */ Message::selectIn("Твиб {case}", kQuibStatus),
    /* m9 */ Message::plural({
        .zero = "твибів",
        .one = "твиб",
        .few = "твиби",
        .many = "твибів",
        .other = "твибів",
    }),
    /* m10 */ Message::plain("Додамо: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({
        .zero = "підписників",
        .one = "підписник",
        .few = "підписники",
        .many = "підписників",
        .other = "підписників",
    }),
    /* m13 */ Message::plural({
        .zero = "підписок",
        .one = "підписка",
        .few = "підписки",
        .many = "підписок",
        .other = "підписок",
    }),
    /* m14 */ Message::plain("Досягнуто максимальної тривалості твиба — {0} хв"),
    /* m15 */ Message::plain("Правку відхилено: {0}"),
    /* m16 */ Message::plain("Твиб відхилено: {0}"),
    /* m17 */ Message::plain("Ваш коментар видалено за скаргою: {0}"),
    /* m18 */ Message::plain("Ваш твиб видалено за скаргою: {0}"),
    /* m19 */ Message::plain("Вашу станцію видалено за скаргою: {0}"),
    /* m20 */ Message::selectIn("Ми не можемо надіслати код на цей {case}", kOtpMethod),
    /* m21 */ Message::plain("Швидкість відтворення змінено на {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Відповідь · {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Послухай твиб \"{0}\" у Quibs: {1}"),
    /* m26 */ Message::plain("{0} у Quibs: {1}"),
    /* m27 */ Message::plain("Подивись профіль {0} у Quibs: {1}"),
    /* m28 */ Message::plain("{0} у Quibs: {1}"),
    /* m29 */ Message::plain("Послухай станцію «{0}» у Quibs: {1}"),
    /* m30 */ Message::plain("Показати ще {0}"),
    /* m31 */ Message::plain("Увійти через {0}"),
    /* m32 */ Message::plain("Станція від {0}"),
    /* m33 */ Message::plural({
        .zero = "немає твибів",
        .one = "{0} твиб",
        .few = "{0} твиби",
        .many = "{0} твибів",
        .other = "{0} твибів",
    }),
    /* m34 */ Message::plain("Видалити «{0}»?"),
    /* m35 */ Message::plain("{0} · тегів: {1} · авторів: {2} · твибів: {3}"),
    /* m36 */ Message::plural({
        .zero = "немає підписників",
        .one = "{0} підписник",
        .few = "{0} підписники",
        .many = "{0} підписників",
        .other = "{0} підписників",
    }),
    /* m37 */ Message::plain("Напишіть {0}, щоб отримати код"),
    /* m38 */ Message::plain("{0} д"),
    /* m39 */ Message::plain("{0} год"),
    /* m40 */ Message::plain("{0} хв"),
    /* m41 */ Message::plain("{0} тиж"),
    /* m42 */ Message::plural({
        .one = "{0} рік",
        .few = "{0} роки",
        .many = "{0} років",
        .other = "{0} років",
    }),
    /* m43 */ Message::plain("Файл збережено: {0}"),
    /* m44 */ Message::plain("Ми надіслали його на {0}. Код діє 10 хвилин"),
}};

}  // namespace

// Returns the single Ukrainian lookup. Every call yields a reference to the same object, which
// lives until program exit.
const MessageLookup& messages() {
  // Initialised on the first call only, and the language ensures this happens exactly once if
  // threads call at the same time. The "uk" tag and the two tables are fixed from then on.
  static const MessageLookup lookup(CatalogueData{"uk", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_uk
