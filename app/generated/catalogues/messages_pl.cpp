/*
 * Supplies the Polish message catalogue as constexpr tables with internal linkage: constant texts
 * keyed by MessageKey, five select-case tables, and a positional array of 45 message templates.
 * The select tables come first because the array's select and selectIn entries refer to them.
 * messages() wraps everything, tagged "pl", in a single MessageLookup created on the first call.
 * Polish plural entries spell out five count categories, so they are the largest entries here. The
 * constant list has the most keys of the four catalogues shown.
 */
#include "generated/catalogues/messages_pl.h"

#include <array>

namespace quibs::messages_pl {
namespace {

using intl::Message;
using intl::SelectCase;

// The Polish constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "Dodaj tag i naciśnij Enter"},
    {MessageKey::ai_disclaimer, "To oznaczenie znaczy, że autor uznał quib za utworzony lub znacząco przetworzony z użyciem generatywnej AI. Może dotyczyć głosu, muzyki, okładki lub innej części materiału."},
    {MessageKey::ai_generated_label, "AI"},
    {MessageKey::ai_generated_toggle, "Treść wygenerowana przez AI"},
    {MessageKey::ai_generated_toggle_hint, "Na quibie pojawi się oznaczenie „AI”"},
    {MessageKey::audio_label, "Audio"},
    {MessageKey::blocked_hint, "Zablokowane konta znikają z kanału, wyszukiwania i komentarzy — u obu stron."},
    {MessageKey::copy_link, "Link"},
    {MessageKey::create_quib, "Utwórz quib"},
    {MessageKey::quib_deleted_successfully, "Quib usunięty"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "Twoje konto, quibs i wszystkie powiązane dane zostaną trwale usunięte. Tego nie można cofnąć."},
    {MessageKey::enter_otp, "Wpisz 6-cyfrowy kod"},
    {MessageKey::error_deleting_quib, "Nie udało się usunąć quibu. Spróbuj ponownie."},
    {MessageKey::error_publishing_quib, "Nie udało się opublikować quibu. Spróbuj ponownie."},
    {MessageKey::feed, "Tablica"},
    {MessageKey::feed_empty_message, "Nowe quibs pojawią się zaraz po opublikowaniu. Odśwież tablicę lub wróć później."},
    {MessageKey::feed_mode_mixed, "Tablica"},
    {MessageKey::feedback_subtitle, "Opowiedz, co się stało — wiadomość trafi prosto do zespołu"},
    {MessageKey::feedback_subtitle_shake, "Potrząsnąłeś telefonem — opowiedz, co się stało, wiadomość trafi prosto do zespołu"},
    {MessageKey::listen_on_quibs, "Słuchaj w Quibs"},
    {MessageKey::microphone_access_denied, "Nie udało się rozpocząć nagrywania — sprawdź dostęp do mikrofonu"},
    {MessageKey::new_quib_sent, "Quib wysłany do moderacji"},
    {MessageKey::notif_comment_liked, "Polubił(a) Twój komentarz"},
    {MessageKey::notif_commented, "Skomentował(a) Twój quib"},
    {MessageKey::notif_edit_approved, "Zmiana zatwierdzona — jest już widoczna"},
    {MessageKey::notif_followed, "Zaczął(-ęła) Cię obserwować"},
    {MessageKey::notif_liked_quib, "Polubił(a) Twój quib"},
    {MessageKey::notif_published, "Twój quib jest już dostępny"},
    {MessageKey::notif_replied, "Odpowiedział(a) na Twój komentarz"},
    {MessageKey::notif_report_dismissed, "Twoje zgłoszenie zostało rozpatrzone: nie znaleziono naruszenia"},
    {MessageKey::notif_report_resolved, "Twoje zgłoszenie zostało rozpatrzone: treść usunięto"},
    {MessageKey::offline_message, "Sprawdź Wi-Fi lub dane mobilne i spróbuj ponownie."},
    {MessageKey::preferred_languages_hint, "Quibs w tych językach pojawiają się wyżej w Twojej tablicy."},
    {MessageKey::preview_label, "Podsłuch"},
    {MessageKey::report_details_hint, "Komentarz (opcjonalnie)"},
    {MessageKey::report_subtitle, "Napisz, co jest nie tak — moderatorzy rozpatrzą zgłoszenie"},
    {MessageKey::search_hint, "Znajdź coś nowego dla siebie..."},
    {MessageKey::seo_description, "Quibs to tablica krótkich odcinków audio: nagrywaj, publikuj i odkrywaj głosy, podcasty i stacje. Słuchaj wprost w przeglądarce."},
    {MessageKey::seo_title, "Quibs — krótkie podcasty audio"},
    {MessageKey::signin_hint, "Zaloguj się, aby polubiać, komentować, zapisywać i publikować quibs"},
    {MessageKey::station_feed_empty, "Ta stacja nie ma jeszcze quibs.\nDodaj tagi, autorów lub quibs, aby ją wypełnić."},
    {MessageKey::station_name_hint, "np. Poranny mix"},
    {MessageKey::station_name_too_short, "Nazwa musi mieć co najmniej 3 znaki"},
    {MessageKey::station_need_member, "Dodaj przynajmniej jeden tag, autora lub quib"},
    {MessageKey::station_private_hint, "Tylko Ty widzisz tę stację"},
    {MessageKey::station_search_quibs, "Szukaj quibs"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "Nie ma jeszcze publicznych stacji.\nUtwórz pierwszą."},
    {MessageKey::stations_empty, "Nie ma jeszcze stacji.\nUtwórz stację, aby zebrać quibs według tagów, autorów lub ręcznie."},
    {MessageKey::stations_subscriptions_empty, "Nie ma jeszcze subskrypcji.\nZasubskrybuj stacje, aby zobaczyć je tutaj."},
    {MessageKey::tag_empty_title, "Nie ma tu jeszcze quibs"},
    {MessageKey::telegram_enter_code, "Wpisz kod z Telegrama"},
    {MessageKey::title_too_short, "Tytuł musi mieć co najmniej 3 znaki"},
    {MessageKey::transcript_hint, "Dodaj linie z kodami czasu — będą podświetlane w rytm nagrania."},
    {MessageKey::update_downloading, "Pobieranie…"},
    {MessageKey::update_verifying, "Sprawdzanie…"},
    {MessageKey::username, "@nazwa"},
    {MessageKey::username_invalid, "Nazwa musi mieć co najmniej 4 znaki: litery łacińskie, cyfry lub podkreślenie"},
    {MessageKey::welcome, "Witaj w Quibs"},
    {MessageKey::welcome_new_user, "Witaj w Quibs!"},
    {MessageKey::write_a_comment, "Napisz komentarz..."},
};

// Status wordings for the {case} slot of "Quib {case}" in m8. They are lowercase fragments in the
// masculine form that agrees with "Quib", so the rejected text gives "Quib odrzucony". The "other"
// text "w nieznanym stanie" is a prepositional phrase so that it also follows "Quib". The keys
// must stay the same English words used in every catalogue.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "oczekuje na moderację"},
    {"processing", "przetwarzany"},
    {"rejected", "odrzucony"},
    {"other", "w nieznanym stanie"},
};
// Feedback kinds used by m11 without a template, so each text is a capitalized first-person
// phrase.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Coś nie działa"},
    {"idea", "Mam pomysł"},
    {"other", "Coś innego"},
};
// Channel phrases for the {case} slot of m20 ("Nie możemy wysłać kodu na {case}"). Each already
// carries its demonstrative in the case that "na" takes here, "ten" or "tę" depending on gender,
// because the template adds nothing after "na". A new key needs its own complete phrase in the
// same form.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "ten numer telefonu"},
    {"email", "ten e-mail"},
    {"other", "tę metodę"},
};
constexpr SelectCase kRejectReason[] = {
    {"cover", "nieodpowiednia okładka"},
    {"rules", "naruszenie zasad"},
    {"spam", "spam"},
    {"quality", "niska jakość dźwięku"},
    {"copyright", "naruszenie praw autorskich"},
    {"duration", "nieprawidłowa długość"},
    {"processing", "błąd przetwarzania"},
    {"other", "inny powód"},
};
// Report reasons used by m24. They are capitalized and stand alone as list-style labels.
constexpr SelectCase kReportReason[] = {
    {"spam", "Spam"},
    {"abuse", "Nękanie lub przemoc"},
    {"child_safety", "Wykorzystywanie seksualne dzieci"},
    {"explicit", "Nieodpowiednia treść"},
    {"copyright", "Naruszenie praw autorskich"},
    {"misinformation", "Nieprawdziwe informacje"},
    {"other", "Inne"},
};

// The templates are indexed by position, m0 to m44, and each index holds the same message in every
// catalogue, so order is fixed. Designated initializers must follow the field declaration order,
// so plural entries keep .zero, .one, .few, .many, .other in that order, and fields may be left
// out, as in m42. In m6 .many and .other are the same. In m9 only .one differs. Forms such as
// "skomentował(a)" cover both genders. m25 escapes its quotes as \", while m29 uses „ and ”, which
// need no escape.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} skomentował(a)"),
    /* m1 */ Message::plain("{0} polubił(a)"),
    /* m2 */ Message::plain("{0} udostępnił(a)"),
    /* m3 */ Message::plain("{0} zasubskrybował(a) stację"),
    /* m4 */ Message::plain("Wersja {0}"),
    /* m5 */ Message::plain("Zablokować {0}? Nie zobaczysz ich klipów ani komentarzy, a oni twoich."),
    /* m6 */ Message::plural({
        .zero = "Brak komentarzy",
        .one = "{0} komentarz",
        .few = "{0} komentarze",
        .many = "{0} komentarzy",
        .other = "{0} komentarzy",
    }),
    /* m7 */ Message::plain("To brzmi jak muzyka objęta prawami autorskimi: {0}. Quibs z taką muzyką nie przechodzą moderacji"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({
        .zero = "quibs",
        .one = "quib",
        .few = "quibs",
        .many = "quibs",
        .other = "quibs",
    }),
    /* m10 */ Message::plain("Załączymy: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({
        .zero = "obserwujących",
        .one = "obserwujący",
        .few = "obserwujących",
        .many = "obserwujących",
        .other = "obserwujących",
    }),
    /* m13 */ Message::plural({
        .zero = "obserwowanych",
        .one = "obserwowany",
        .few = "obserwowanych",
        .many = "obserwowanych",
        .other = "obserwowanych",
    }),
    /* m14 */ Message::plain("Osiągnięto maksymalną długość quibu: {0} min"),
    /* m15 */ Message::plain("Zmiana odrzucona: {0}"),
    /* m16 */ Message::plain("Quib odrzucony: {0}"),
    /* m17 */ Message::plain("Twój komentarz został usunięty po zgłoszeniu: {0}"),
    /* m18 */ Message::plain("Twój quib został usunięty po zgłoszeniu: {0}"),
    /* m19 */ Message::plain("Twoja stacja została usunięta po zgłoszeniu: {0}"),
    /* m20 */ Message::selectIn("Nie możemy wysłać kodu na {case}", kOtpMethod),
    /* m21 */ Message::plain("Szybkość odtwarzania zmieniona na {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Odpowiedź do {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Posłuchaj quibu \"{0}\" w Quibs: {1}"),
    /* m26 */ Message::plain("{0} w Quibs: {1}"),
    /* m27 */ Message::plain("Zobacz profil {0} w Quibs: {1}"),
    /* m28 */ Message::plain("{0} w Quibs: {1}"),
    /* m29 */ Message::plain("Posłuchaj stacji „{0}” w Quibs: {1}"),
    /* m30 */ Message::plain("Pokaż {0} więcej"),
    /* m31 */ Message::plain("Zaloguj się przez {0}"),
    /* m32 */ Message::plain("Stacja od {0}"),
    /* m33 */ Message::plural({
        .zero = "brak quibs",
        .one = "{0} quib",
        .few = "{0} quibs",
        .many = "{0} quibs",
        .other = "{0} quibs",
    }),
    /* m34 */ Message::plain("Usunąć „{0}”?"),
    /* m35 */ Message::plain("{0} · tagi: {1} · autorzy: {2} · quibs: {3}"),
    /* m36 */ Message::plural({
        .zero = "brak subskrybentów",
        .one = "{0} subskrybent",
        .few = "{0} subskrybentów",
        .many = "{0} subskrybentów",
        .other = "{0} subskrybentów",
    }),
    /* m37 */ Message::plain("Napisz do {0}, aby otrzymać kod"),
    /* m38 */ Message::plain("{0} dni"),
    /* m39 */ Message::plain("{0} godz."),
    /* m40 */ Message::plain("{0} min"),
    /* m41 */ Message::plain("{0} tyg."),
    /* m42 */ Message::plural({.other = "{0} lat"}),
    /* m43 */ Message::plain("Zapisano w: {0}"),
    /* m44 */ Message::plain("Wysłaliśmy go na {0}. Kod jest ważny 10 minut"),
}};

}  // namespace

// Every call returns a reference to the one Polish lookup object.
const MessageLookup& messages() {
  // The static local is initialized once, on first call, with thread-safe initialization
  // guaranteed by the language. The "pl" tag and both tables are passed to CatalogueData, and the
  // tables have static storage duration.
  static const MessageLookup lookup(CatalogueData{"pl", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_pl
