/*
 * Defines the Italian catalogue in the same form as the French and Hindi files. kTexts maps
 * MessageKey values to fixed Italian strings, five select tables give Italian phrases for shared
 * case keys, and kFunctions holds the parameterised messages at fixed indices. messages() packs
 * the locale code "it" with kTexts and kFunctions into a CatalogueData and builds one
 * MessageLookup from it on first use. Only messages() is visible outside the file, because every
 * table sits in an unnamed namespace.
 */
#include "generated/catalogues/messages_it.h"

#include <array>

namespace quibs::messages_it {
namespace {

using intl::Message;
using intl::SelectCase;

// The Italian constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::account, "Account"},
    {MessageKey::ai_disclaimer, "Questo badge indica che l’autore ha segnalato il quib come creato o rielaborato in modo significativo con IA generativa. Può riguardare la voce, la musica, la copertina o un’altra parte del materiale."},
    {MessageKey::ai_generated_toggle_hint, "Mostra il badge «IA» sul quib"},
    {MessageKey::audio_label, "Audio"},
    {MessageKey::copy_link, "Link"},
    {MessageKey::create_quib, "Crea quib"},
    {MessageKey::quib_deleted_successfully, "Quib eliminato"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "Il tuo account, i tuoi quibs e tutti i dati collegati verranno eliminati definitivamente. L’operazione non è reversibile."},
    {MessageKey::enter_otp, "Inserisci il codice a 6 cifre"},
    {MessageKey::error_deleting_quib, "Eliminazione del quib non riuscita. Riprova."},
    {MessageKey::error_publishing_quib, "Pubblicazione del quib non riuscita. Riprova."},
    {MessageKey::feed, "Feed"},
    {MessageKey::feed_empty_message, "I nuovi quibs appariranno appena vengono pubblicati. Aggiorna il feed o torna più tardi."},
    {MessageKey::feed_mode_mixed, "Feed"},
    {MessageKey::listen_on_quibs, "Ascolta su Quibs"},
    {MessageKey::new_quib_sent, "Quib inviato alla moderazione"},
    {MessageKey::notif_commented, "Ha commentato il tuo quib"},
    {MessageKey::notif_liked_quib, "Ha messo like al tuo quib"},
    {MessageKey::notif_published, "Il tuo quib è online"},
    {MessageKey::preferred_languages_hint, "I quibs in queste lingue compaiono più in alto nel tuo feed."},
    {MessageKey::search_hint, "Trova qualcosa di nuovo per te..."},
    {MessageKey::seo_description, "Quibs è un feed di brevi episodi audio: registra, pubblica e scopri voci, podcast e stazioni. Ascolta direttamente nel browser."},
    {MessageKey::seo_title, "Quibs — podcast audio brevi"},
    {MessageKey::signin_hint, "Accedi per mettere like, commentare, salvare e pubblicare quibs"},
    {MessageKey::station_feed_empty, "Questa stazione non ha ancora quibs.\nAggiungi tag, autori o quibs per riempirla."},
    {MessageKey::station_name_too_short, "Il nome deve contenere almeno 3 caratteri"},
    {MessageKey::station_need_member, "Aggiungi almeno un tag, un autore o un quib"},
    {MessageKey::station_search_quibs, "Cerca quibs"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "Ancora nessuna stazione pubblica.\nSii il primo a crearne una."},
    {MessageKey::stations_empty, "Ancora nessuna stazione.\nCreane una per raccogliere quibs per tag, autori o a mano."},
    {MessageKey::stations_subscriptions_empty, "Ancora nessuna iscrizione.\nIscriviti alle stazioni per vederle qui."},
    {MessageKey::tag_empty_title, "Qui non ci sono ancora quibs"},
    {MessageKey::title_too_short, "Il titolo deve contenere almeno 3 caratteri"},
    {MessageKey::update_downloading, "Download in corso…"},
    {MessageKey::update_verifying, "Verifica…"},
    {MessageKey::username_invalid, "Il nome utente deve avere almeno 4 caratteri: lettere latine, cifre o trattino basso"},
    {MessageKey::welcome, "Benvenuto su Quibs"},
    {MessageKey::welcome_new_user, "Benvenuto su Quibs!"},
    {MessageKey::write_a_comment, "Scrivi un commento..."},
};

// Quib statuses for m8, "Quib {case}". The phrases agree with the masculine noun quib (e.g.
// "rifiutato"). The keys are unchecked strings spelled exactly as in the other locale tables, with
// "other" last.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "in attesa"},
    {"processing", "in elaborazione"},
    {"rejected", "rifiutato"},
    {"other", "in stato sconosciuto"},
};
// Feedback kinds for m11, passed to select() without a template, so each phrase is the whole label
// for its kind.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Qualcosa non funziona"},
    {"idea", "Ho un’idea"},
    {"other", "Altro"},
};
// Cases for m20, whose template ends in "a {case}". Each phrase carries its own demonstrative
// ("questo numero", "questa e-mail"), matching the French approach rather than the Hindi one.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "questo numero di telefono"},
    {"email", "questa e-mail"},
    {"other", "questo metodo"},
};
// Rejection reasons for m22: eight keys, lower-case phrases, same key order as the French and
// Hindi tables. The "processing" key is distinct from the one in kQuibStatus, because each message
// is built with its own array.
constexpr SelectCase kRejectReason[] = {
    {"cover", "copertina inappropriata"},
    {"rules", "violazione delle regole"},
    {"spam", "spam"},
    {"quality", "bassa qualità audio"},
    {"copyright", "violazione del copyright"},
    {"duration", "durata non valida"},
    {"processing", "errore di elaborazione"},
    {"other", "altro motivo"},
};
// Report reasons for m24, seven capitalised labels whose keys match the other catalogues row for
// row.
constexpr SelectCase kReportReason[] = {
    {"spam", "Spam"},
    {"abuse", "Molestie o abusi"},
    {"child_safety", "Abuso o sfruttamento sessuale di minori"},
    {"explicit", "Contenuto inappropriato"},
    {"copyright", "Violazione del copyright"},
    {"misinformation", "Informazioni false"},
    {"other", "Altro"},
};

// Italian messages indexed m0–m44. Position is identity, so reordering shifts every later message,
// and extra initialisers beyond kMessageFunctionCount fail to compile. Placeholders are
// positional, e.g. m35 takes {0}–{3}. m12 repeats "follower" in all three plural forms since the
// loanword does not change. m13 switches between "seguito" and "seguiti". m42 gives only the other
// form, "{0} a".
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} ha commentato"),
    /* m1 */ Message::plain("{0} ha messo like"),
    /* m2 */ Message::plain("{0} ha condiviso"),
    /* m3 */ Message::plain("{0} si è iscritto a una stazione"),
    /* m4 */ Message::plain("Versione {0}"),
    /* m5 */ Message::plain("Bloccare {0}? Non vedrai i suoi clip né i commenti, e lui non vedrà i tuoi."),
    /* m6 */ Message::plural({.zero = "Nessun commento", .one = "{0} commento", .other = "{0} commenti"}),
    /* m7 */ Message::plain("Sembra musica protetta da copyright: {0}. I quibs con musica protetta non passano la moderazione"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.zero = "quibs", .one = "quib", .other = "quibs"}),
    /* m10 */ Message::plain("Allegheremo: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.zero = "follower", .one = "follower", .other = "follower"}),
    /* m13 */ Message::plural({.zero = "seguiti", .one = "seguito", .other = "seguiti"}),
    /* m14 */ Message::plain("Raggiunta la durata massima del quib di {0} minuti"),
    /* m15 */ Message::plain("Modifica rifiutata: {0}"),
    /* m16 */ Message::plain("Quib rifiutato: {0}"),
    /* m17 */ Message::plain("Il tuo commento è stato rimosso in seguito a una segnalazione: {0}"),
    /* m18 */ Message::plain("Il tuo quib è stato rimosso in seguito a una segnalazione: {0}"),
    /* m19 */ Message::plain("La tua stazione è stata rimossa in seguito a una segnalazione: {0}"),
    /* m20 */ Message::selectIn("Non possiamo inviare il codice a {case}", kOtpMethod),
    /* m21 */ Message::plain("Velocità di riproduzione impostata su {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Risposta a {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Ascolta il quib \"{0}\" su Quibs: {1}"),
    /* m26 */ Message::plain("{0} su Quibs: {1}"),
    /* m27 */ Message::plain("Guarda il profilo di {0} su Quibs: {1}"),
    /* m28 */ Message::plain("{0} su Quibs: {1}"),
    /* m29 */ Message::plain("Ascolta la stazione «{0}» su Quibs: {1}"),
    /* m30 */ Message::plain("Mostra altri {0}"),
    /* m31 */ Message::plain("Accedi con {0}"),
    /* m32 */ Message::plain("Stazione di {0}"),
    /* m33 */ Message::plural({.zero = "nessun quib", .one = "{0} quib", .other = "{0} quibs"}),
    /* m34 */ Message::plain("Eliminare «{0}»?"),
    /* m35 */ Message::plain("{0} · {1} tag · {2} autori · {3} quibs"),
    /* m36 */ Message::plural({.zero = "nessun iscritto", .one = "{0} iscritto", .other = "{0} iscritti"}),
    /* m37 */ Message::plain("Scrivi a {0} per ricevere un codice"),
    /* m38 */ Message::plain("{0} g"),
    /* m39 */ Message::plain("{0} h"),
    /* m40 */ Message::plain("{0} min"),
    /* m41 */ Message::plain("{0} sett"),
    /* m42 */ Message::plural({.other = "{0} a"}),
    /* m43 */ Message::plain("Salvato in: {0}"),
    /* m44 */ Message::plain("Lo abbiamo inviato a {0}. Il codice è valido per 10 minuti"),
}};

}  // namespace

// Returns the Italian lookup, building it on the first call; every later call gets the same
// object.
const MessageLookup& messages() {
  // Function-local static initialisation runs once and is thread-safe, so concurrent first callers
  // share one MessageLookup that lives until program exit.
  static const MessageLookup lookup(CatalogueData{"it", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_it
