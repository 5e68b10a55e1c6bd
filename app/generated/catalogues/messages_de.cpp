/*
 * German message catalogue with the same structure as the other language files. It holds a partial
 * table of fixed German texts, five selection case tables, and kFunctions with one rule per
 * function number, combined into a MessageLookup tagged "de". Its kTexts has more entries than the
 * Arabic one, covering keys such as activity_likes, autoplay and theme_system. German plural rules
 * distinguish one and other; the zero entries add a separate wording for an empty count, such as
 * "Keine Kommentare", instead of a number.
 */
#include "generated/catalogues/messages_de.h"

#include <array>

namespace quibs::messages_de {
namespace {

using intl::Message;
using intl::SelectCase;

// The German constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::activity_likes, "Likes"},
    {MessageKey::add_tags_hint, "Tag eingeben und Enter drücken"},
    {MessageKey::ai_disclaimer, "Dieses Label bedeutet, dass der Autor den Quib als mit generativer KI erstellt oder wesentlich bearbeitet markiert hat. Das kann die Stimme, die Musik, das Cover oder einen anderen Teil des Materials betreffen."},
    {MessageKey::ai_generated_label, "KI"},
    {MessageKey::ai_generated_toggle, "KI-generierter Inhalt"},
    {MessageKey::ai_generated_toggle_hint, "Zeigt am Quib ein „KI“-Label"},
    {MessageKey::audio_label, "Audio"},
    {MessageKey::autoplay, "Autoplay"},
    {MessageKey::blocked_hint, "Blockierte Konten verschwinden aus Feed, Suche und Kommentaren — bei beiden."},
    {MessageKey::copy_link, "Link"},
    {MessageKey::cover_label, "Cover"},
    {MessageKey::create_quib, "Quib erstellen"},
    {MessageKey::create_details, "Details"},
    {MessageKey::quib_deleted_successfully, "Quib erfolgreich gelöscht"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "Dein Konto, deine Quibs und alle zugehörigen Daten werden endgültig gelöscht. Das kann nicht rückgängig gemacht werden."},
    {MessageKey::enter_otp, "Gib den 6-stelligen Code ein"},
    {MessageKey::error_deleting_quib, "Quib konnte nicht gelöscht werden. Bitte versuche es erneut."},
    {MessageKey::error_publishing_quib, "Quib konnte nicht veröffentlicht werden. Bitte versuche es erneut."},
    {MessageKey::feed, "Feed"},
    {MessageKey::feed_empty_message, "Neue Quibs erscheinen, sobald sie veröffentlicht werden. Aktualisiere den Feed oder schau später wieder vorbei."},
    {MessageKey::feed_mode_mixed, "Feed"},
    {MessageKey::feed_mode_subscriptions, "Abos"},
    {MessageKey::feedback_subtitle, "Erzähl uns, was passiert ist — die Nachricht geht direkt an das Team"},
    {MessageKey::feedback_subtitle_shake, "Du hast dein Telefon geschüttelt — erzähl uns, was passiert ist, die Nachricht geht direkt an das Team"},
    {MessageKey::following_title, "Abos"},
    {MessageKey::listen_on_quibs, "Auf Quibs anhören"},
    {MessageKey::microphone_access_denied, "Aufnahme nicht möglich – prüfe den Mikrofonzugriff"},
    {MessageKey::new_quib_sent, "Quib zur Prüfung eingereicht"},
    {MessageKey::notif_commented, "Hat deinen Quib kommentiert"},
    {MessageKey::notif_edit_approved, "Änderung genehmigt – sie ist jetzt online"},
    {MessageKey::notif_liked_quib, "Hat deinen Quib geliked"},
    {MessageKey::notif_published, "Dein Quib ist jetzt online"},
    {MessageKey::offline_message, "Prüfe dein WLAN oder deine mobilen Daten und versuche es erneut."},
    {MessageKey::optional_hint, "optional"},
    {MessageKey::preferred_languages_hint, "Quibs in diesen Sprachen erscheinen weiter oben in deinem Feed."},
    {MessageKey::report_subtitle, "Sag uns, was nicht stimmt – Moderatoren prüfen deine Meldung"},
    {MessageKey::search_hint, "Entdecke etwas Neues für dich …"},
    {MessageKey::seo_description, "Quibs ist ein Feed kurzer Audio-Episoden: aufnehmen, veröffentlichen und Stimmen, Podcasts und Sender entdecken. Direkt im Browser hören."},
    {MessageKey::seo_title, "Quibs — kurze Audio-Podcasts"},
    {MessageKey::share_as_text, "Text"},
    {MessageKey::signin_hint, "Melde dich an, um Quibs zu liken, zu kommentieren, zu speichern und hochzuladen"},
    {MessageKey::station_feed_empty, "Dieser Sender hat noch keine Quibs.\nFüge Tags, Autoren oder Quibs hinzu, um ihn zu füllen."},
    {MessageKey::station_name_hint, "z. B. Morgenmix"},
    {MessageKey::station_name_too_short, "Der Name muss mindestens 3 Zeichen lang sein"},
    {MessageKey::station_need_member, "Füge mindestens einen Tag, Autor oder Quib hinzu"},
    {MessageKey::station_search_quibs, "Quibs suchen"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_empty, "Noch keine Sender.\nErstelle einen, um Quibs nach Tags, Autoren oder handverlesen zu bündeln."},
    {MessageKey::stations_subscriptions, "Abos"},
    {MessageKey::tag_empty_title, "Hier gibt es noch keine Quibs"},
    {MessageKey::tags_label, "Tags"},
    {MessageKey::tags_optional, "Tags"},
    {MessageKey::telegram_enter_code, "Code aus Telegram eingeben"},
    {MessageKey::theme_system, "System"},
    {MessageKey::title_too_short, "Der Titel muss mindestens 3 Zeichen lang sein"},
    {MessageKey::transcript_hint, "Füge Zeilen mit Zeitmarken hinzu – sie werden synchron zum Audio hervorgehoben."},
    {MessageKey::update_downloading, "Wird geladen …"},
    {MessageKey::update_verifying, "Wird geprüft …"},
    {MessageKey::username, "@nutzername"},
    {MessageKey::username_invalid, "Der Benutzername braucht mindestens 4 Zeichen: lateinische Buchstaben, Ziffern oder Unterstrich"},
    {MessageKey::welcome, "Willkommen bei Quibs"},
    {MessageKey::welcome_new_user, "Willkommen bei Quibs!"},
    {MessageKey::write_a_comment, "Kommentar schreiben …"},
};

// Status texts for m8's frame "Quib {case}". Each is a verb phrase, so the result reads as a
// sentence; the pending case gives "Quib wartet auf Prüfung". The four keys match the other
// catalogues in name and order.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "wartet auf Prüfung"},
    {"processing", "wird verarbeitet"},
    {"rejected", "abgelehnt"},
    {"other", "in unbekanntem Status"},
};
// Feedback kinds for m11. Its select has no frame, so each text is written as a complete,
// capitalised label.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Etwas funktioniert nicht"},
    {"idea", "Ich habe eine Idee"},
    {"other", "Etwas anderes"},
};
// Contact methods for m20. The frame supplies "diese" before {case}, so these texts are bare
// feminine nouns: the phone case yields "An diese Telefonnummer können wir keinen Code senden". A
// replacement text must also take the feminine article to keep the sentence correct.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "Telefonnummer"},
    {"email", "E-Mail-Adresse"},
    {"other", "Methode"},
};
// Rejection reasons for m22, written in lowercase, unlike kReportReason. The eight keys, from
// cover to other, match the other catalogues.
constexpr SelectCase kRejectReason[] = {
    {"cover", "unpassendes Cover"},
    {"rules", "Regelverstoß"},
    {"spam", "Spam"},
    {"quality", "schlechte Audioqualität"},
    {"copyright", "Urheberrechtsverstoß"},
    {"duration", "ungültige Länge"},
    {"processing", "Verarbeitungsfehler"},
    {"other", "anderer Grund"},
};
constexpr SelectCase kReportReason[] = {
    {"spam", "Spam"},
    {"abuse", "Belästigung oder Missbrauch"},
    {"child_safety", "Sexueller Missbrauch oder Ausbeutung von Kindern"},
    {"explicit", "Unangemessene Inhalte"},
    {"copyright", "Urheberrechtsverstoß"},
    {"misinformation", "Falschinformation"},
    {"other", "Sonstiges"},
};

// Entry positions follow function numbers, as the mN markers show. m12 writes the same word for
// zero, one and other because "Follower" has the same form in both numbers, while m42 gives only
// the other form. The short time units m38 to m41 are plain texts with the count at {0}; 3 days
// would read "3 T.". m25 to m29 take a name at {0} and a second value at {1} after the colon. m35
// takes four values separated by middle dots.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} hat kommentiert"),
    /* m1 */ Message::plain("{0} hat geliked"),
    /* m2 */ Message::plain("{0} hat geteilt"),
    /* m3 */ Message::plain("{0} hat einen Sender abonniert"),
    /* m4 */ Message::plain("Version {0}"),
    /* m5 */ Message::plain("{0} blockieren? Du siehst deren Clips und Kommentare nicht mehr — und sie deine nicht."),
    /* m6 */ Message::plural({.zero = "Keine Kommentare", .one = "{0} Kommentar", .other = "{0} Kommentare"}),
    /* m7 */ Message::plain("Klingt nach urheberrechtlich geschützter Musik: {0}. Quibs mit geschützter Musik werden nicht freigegeben"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.zero = "Quibs", .one = "Quib", .other = "Quibs"}),
    /* m10 */ Message::plain("Wird angehängt: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.zero = "Follower", .one = "Follower", .other = "Follower"}),
    /* m13 */ Message::plural({.zero = "Abos", .one = "Abo", .other = "Abos"}),
    /* m14 */ Message::plain("Maximale Quib-Länge von {0} Minuten erreicht"),
    /* m15 */ Message::plain("Änderung abgelehnt: {0}"),
    /* m16 */ Message::plain("Quib abgelehnt: {0}"),
    /* m17 */ Message::plain("Dein Kommentar wurde nach einer Meldung entfernt: {0}"),
    /* m18 */ Message::plain("Dein Quib wurde nach einer Meldung entfernt: {0}"),
    /* m19 */ Message::plain("Dein Sender wurde nach einer Meldung entfernt: {0}"),
    /* m20 */ Message::selectIn("An diese {case} können wir keinen Code senden", kOtpMethod),
    /* m21 */ Message::plain("Wiedergabetempo auf {0}x geändert"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Antwort an {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Hör dir den Quib \"{0}\" auf Quibs an: {1}"),
    /* m26 */ Message::plain("{0} auf Quibs: {1}"),
    /* m27 */ Message::plain("Schau dir das Profil von {0} auf Quibs an: {1}"),
    /* m28 */ Message::plain("{0} auf Quibs: {1}"),
    /* m29 */ Message::plain("Hör dir den Sender „{0}“ auf Quibs an: {1}"),
    /* m30 */ Message::plain("{0} weitere anzeigen"),
    /* m31 */ Message::plain("Mit {0} anmelden"),
    /* m32 */ Message::plain("Sender von {0}"),
    /* m33 */ Message::plural({.zero = "keine Quibs", .one = "{0} Quib", .other = "{0} Quibs"}),
    /* m34 */ Message::plain("„{0}“ löschen?"),
    /* m35 */ Message::plain("{0} · {1} Tags · {2} Autoren · {3} Quibs"),
    /* m36 */ Message::plural({.zero = "keine Abonnenten", .one = "{0} Abonnent", .other = "{0} Abonnenten"}),
    /* m37 */ Message::plain("Schreibe {0}, um einen Code zu erhalten"),
    /* m38 */ Message::plain("{0} T."),
    /* m39 */ Message::plain("{0} Std."),
    /* m40 */ Message::plain("{0} Min."),
    /* m41 */ Message::plain("{0} Wo."),
    /* m42 */ Message::plural({.other = "{0} J."}),
    /* m43 */ Message::plain("Gespeichert unter: {0}"),
    /* m44 */ Message::plain("Wir haben ihn an {0} gesendet. Der Code ist 10 Minuten gültig"),
}};

}  // namespace

// Same pattern as the other catalogues: a function-local static built from "de", kTexts and
// kFunctions on the first call, with later calls reusing it.
const MessageLookup& messages() {
  // The tag "de" identifies this catalogue. The two constexpr arrays have static storage, so the
  // lookup can refer to them for the whole run.
  static const MessageLookup lookup(CatalogueData{"de", kTexts, kFunctions});
  // Callers receive a reference, so every call shares one lookup object instead of copying it.
  return lookup;
}

}  // namespace quibs::messages_de
