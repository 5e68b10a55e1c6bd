/*
 * Holds the Russian catalogue in three parts: a table of fixed texts keyed by MessageKey, five
 * select tables that map lowercase keys to phrases, and an array of kMessageFunctionCount
 * parameterised messages. messages() bundles the texts and the array under the tag "ru" into one
 * MessageLookup, built on the first call and returned by reference after that. The select tables
 * are reached only through the select and selectIn entries in kFunctions that name them. They must
 * therefore be defined above kFunctions, or those names would not be declared where they are used.
 */
#include "generated/catalogues/messages_ru.h"

#include <array>

namespace quibs::messages_ru {
namespace {

using intl::Message;
using intl::SelectCase;

// The Russian constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "Добавьте тег и нажмите Enter"},
    {MessageKey::ai_disclaimer, "Эта метка означает, что автор отметил твиб как созданный или существенно обработанный с помощью генеративного ИИ. Это может быть голос, музыка, обложка или другая часть материала. Метка помогает понять происхождение контента."},
    {MessageKey::ai_generated_label, "ИИ"},
    {MessageKey::ai_generated_toggle, "Контент сгенерирован ИИ"},
    {MessageKey::ai_generated_toggle_hint, "На твибе появится пометка «ИИ»"},
    {MessageKey::create_quib, "Создать твиб"},
    {MessageKey::create_details, "О твибе"},
    {MessageKey::quib_deleted_successfully, "Твиб успешно удалён"},
    {MessageKey::quibs, "Твибы"},
    {MessageKey::quibs_label, "Твибы"},
    {MessageKey::delete_account_confirm, "Аккаунт, твибы и все связанные данные будут удалены навсегда. Это действие необратимо."},
    {MessageKey::email, "E-mail"},
    {MessageKey::email_or_phone, "E-mail или телефоном"},
    {MessageKey::enter_email, "Введите ваш E-mail"},
    {MessageKey::enter_otp, "Введите 6-значный код"},
    {MessageKey::error_deleting_quib, "Не удалось удалить твиб. Пожалуйста, попробуйте снова."},
    {MessageKey::error_publishing_quib, "Не удалось опубликовать твиб. Пожалуйста, попробуйте снова."},
    {MessageKey::feed_empty_message, "Новые твибы появятся, как только их опубликуют. Обновите ленту или загляните позже."},
    {MessageKey::invalid_email_format, "Вы ввели некорректный E-mail"},
    {MessageKey::listen_on_quibs, "Слушай в Quibs"},
    {MessageKey::new_quib_sent, "Твиб успешно отправлен на модерацию"},
    {MessageKey::notif_commented, "Прокомментировал(а) ваш твиб"},
    {MessageKey::notif_liked_quib, "Оценил(а) ваш твиб"},
    {MessageKey::notif_published, "Твиб опубликован и доступен всем"},
    {MessageKey::offline_message, "Проверьте Wi-Fi или мобильный интернет и попробуйте снова."},
    {MessageKey::otp_too_short, "Код должен состоять из 6-ти цифр"},
    {MessageKey::preferred_languages_hint, "Твибы на этих языках показываются выше в ленте."},
    {MessageKey::search_hint, "Найдите что-то новое для себя..."},
    {MessageKey::seo_description, "Quibs — лента коротких аудиоэпизодов: записывайте, публикуйте и открывайте голоса, подкасты и станции. Слушайте прямо в браузере."},
    {MessageKey::seo_title, "Quibs — короткие аудиоподкасты"},
    {MessageKey::signin_hint, "Войдите, чтобы ставить лайки, комментировать, сохранять и загружать твибы"},
    {MessageKey::station_feed_empty, "В этой станции пока нет твибов.\nДобавьте теги, авторов или твибы, чтобы наполнить её."},
    {MessageKey::station_name_too_short, "Название не короче 3 символов"},
    {MessageKey::station_need_member, "Добавьте хотя бы один тег, автора или твиб"},
    {MessageKey::station_search_quibs, "Поиск твибов"},
    {MessageKey::station_tracks_title, "Твибы"},
    {MessageKey::stations_all_empty, "Пока нет публичных станций.\nСоздайте станцию первым."},
    {MessageKey::stations_empty, "Пока нет станций.\nСоздайте станцию, чтобы собрать твибы по тегам, авторам или вручную."},
    {MessageKey::stations_subscriptions_empty, "Пока нет подписок.\nПодпишитесь на станции, чтобы они появились здесь."},
    {MessageKey::tag_empty_title, "Здесь пока нет твибов"},
    {MessageKey::telegram_enter_code, "Введите код из Telegram"},
    {MessageKey::title_too_short, "Название должно быть не короче 3 символов"},
    {MessageKey::update_downloading, "Загрузка…"},
    {MessageKey::update_verifying, "Проверка файла…"},
    {MessageKey::username, "Никнейм"},
    {MessageKey::username_invalid, "Никнейм — не короче 4 символов: латиница, цифры или подчёркивание"},
    {MessageKey::welcome, "Добро пожаловать в Quibs"},
    {MessageKey::welcome_new_user, "Добро пожаловать в Quibs!"},
    {MessageKey::write_a_comment, "Оставьте комментарий..."},
};

// Status words for m8, whose frame is "Твиб {case}", so each value must read as a predicate after
// that noun. For example, "rejected" gives the short masculine form "отклонён", which agrees with
// "Твиб". Like every select table in this file, it ends with the key "other".
constexpr SelectCase kQuibStatus[] = {
    {"pending", "ожидает модерации"},
    {"processing", "обрабатывается"},
    {"rejected", "отклонён"},
    {"other", "в неизвестном статусе"},
};
// Used whole by m11 through select with no surrounding frame, so each value is a complete
// capitalised label rather than a fragment.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Что-то сломалось"},
    {"idea", "Есть идея"},
    {"other", "Другое"},
};
// Fills m20's frame "…на этот {case}", so each value must agree with the masculine accusative
// "этот". "номер телефона" agrees because "номер" is masculine, and "E-mail" and "способ" are
// treated as masculine too. A feminine noun here would also need the frame changed.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "номер телефона"},
    {"email", "E-mail"},
    {"other", "способ"},
};
// Used standalone by m22, with lowercase phrases unlike kReportReason's capitalised labels. The
// key "processing" also appears in kQuibStatus; each table is separate, so the same key gives
// different text in each.
constexpr SelectCase kRejectReason[] = {
    {"cover", "неподходящая обложка"},
    {"rules", "нарушение правил оформления"},
    {"spam", "спам"},
    {"quality", "низкое качество звука"},
    {"copyright", "нарушение авторских прав"},
    {"duration", "недопустимая длительность"},
    {"processing", "ошибка обработки"},
    {"other", "другая причина"},
};
constexpr SelectCase kReportReason[] = {
    {"spam", "Спам"},
    {"abuse", "Оскорбления или травля"},
    {"child_safety", "Сексуальное насилие над детьми или их эксплуатация"},
    {"explicit", "Неприемлемый контент"},
    {"copyright", "Нарушение авторских прав"},
    {"misinformation", "Ложная информация"},
    {"other", "Другое"},
};

constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} прокомментировал(а)"),
    /* m1 */ Message::plain("{0} лайкнул(а)"),
    /* m2 */ Message::plain("{0} поделился(-ась)"),
    /* m3 */ Message::plain("{0} подписался(-ась) на станцию"),
    /* m4 */ Message::plain("Версия {0}"),
    /* m5 */ Message::plain("Заблокировать {0}? Вы не увидите их твибы и комментарии, а они — ваши."),
    /* m6 */ Message::plural({
        .zero = "Нет комментариев",
        .one = "{0} комментарий",
        .few = "{0} комментария",
        .many = "{0} комментариев",
        .other = "{0} комментариев",
    }),
    /* m7 */ Message::plain("Похоже, в записи чужая музыка: {0}. Твибы с чужой музыкой не проходят модерацию"),
    /* m8 */ Message::selectIn("Твиб {case}", kQuibStatus),
    /* m9 */ Message::plural({
        .zero = "твибов",
        .one = "твиб",
        .few = "твиба",
        .many = "твибов",
        .other = "твибов",
    }),
    /* m10 */ Message::plain("Приложим: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({
        .zero = "подписчиков",
        .one = "подписчик",
        .few = "подписчика",
        .many = "подписчиков",
        .other = "подписчиков",
    }),
    /* m13 */ Message::plural({
        .zero = "подписок",
        .one = "подписка",
        .few = "подписки",
        .many = "подписок",
        .other = "подписок",
    }),
    /* m14 */ Message::pluralIn("Максимальная длительность твиба - {0} {form}", {
        .one = "минута",
        .few = "минуты",
        .many = "минут",
        .other = "минут",
    }),
    /* m15 */ Message::plain("Правка отклонена: {0}"),
    /* m16 */ Message::plain("Твиб отклонён: {0}"),
    /* m17 */ Message::plain("Ваш комментарий удалён по жалобе: {0}"),
    /* m18 */ Message::plain("Ваш твиб удалён по жалобе: {0}"),
    /* m19 */ Message::plain("Ваша станция удалена по жалобе: {0}"),
    /* m20 */ Message::selectIn("Мы не можем отправить код на этот {case}", kOtpMethod),
    /* m21 */ Message::plain("Скорость воспроизведения изменена на {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Ответ · {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Послушай твиб \"{0}\" в Quibs: {1}"),
    /* m26 */ Message::plain("{0} в Quibs: {1}"),
    /* m27 */ Message::plain("Посмотри профиль {0} в Quibs: {1}"),
    /* m28 */ Message::plain("{0} в Quibs: {1}"),
    /* m29 */ Message::plain("Послушай станцию «{0}» в Quibs: {1}"),
    /* m30 */ Message::plain("Показать ещё {0}"),
    /* m31 */ Message::plain("Войти с {0}"),
    /* m32 */ Message::plain("Станция от {0}"),
    /* m33 */ Message::plural({
        .zero = "нет твибов",
        .one = "{0} твиб",
        .few = "{0} твиба",
        .many = "{0} твибов",
        .other = "{0} твибов",
    }),
    /* m34 */ Message::plain("Удалить «{0}»?"),
    /* m35 */ Message::plain("{0} · тегов: {1} · авторов: {2} · твибов: {3}"),
    /* m36 */ Message::plural({
        .zero = "нет подписчиков",
        .one = "{0} подписчик",
        .few = "{0} подписчика",
        .many = "{0} подписчиков",
        .other = "{0} подписчиков",
    }),
    /* m37 */ Message::plain("Напишите {0}, чтобы получить код"),
    /* m38 */ Message::plain("{0} д"),
    /* m39 */ Message::plain("{0} ч"),
    /* m40 */ Message::plain("{0} мин"),
    /* m41 */ Message::plain("{0} нед"),
    /* m42 */ Message::plural({.one = "{0} год", .few = "{0} года", .other = "{0} лет"}),
    /* m43 */ Message::plain("Файл сохранён: {0}"),
    /* m44 */ Message::plain("Мы отправили его на {0}. Код действителен в течение 10 минут"),
}};

}  // namespace

// Returns the single Russian lookup. Every call yields a reference to the same object, which lives
// until the program exits, so callers may keep the reference.
const MessageLookup& messages() {
  // The lookup is built on the first call only. The language guarantees a function-local static is
  // initialised exactly once, even if threads race on that first call. kTexts and kFunctions are
  // namespace-scope constants in this file.
  static const MessageLookup lookup(CatalogueData{"ru", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_ru
