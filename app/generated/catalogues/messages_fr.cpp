/*
 * Builds the French catalogue entirely from compile-time tables and hands it out through a single
 * accessor. kTexts pairs MessageKey values with fixed French strings. Five select tables map case
 * keys such as "pending" or "bug" to French phrases. kFunctions holds the parameterised messages
 * at fixed indices, and some of those messages point at the select tables. messages() bundles the
 * locale code with kTexts and kFunctions into a CatalogueData and wraps it in a MessageLookup that
 * is built on first use. Everything except messages() sits in an unnamed namespace, so other files
 * reach these texts only through that lookup object.
 */
#include "generated/catalogues/messages_fr.h"

#include <array>

namespace quibs::messages_fr {
namespace {

using intl::Message;
using intl::SelectCase;

// The French constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "Ajoutez un tag et appuyez sur Entrée"},
    {MessageKey::ai_disclaimer, "Ce badge signifie que l’auteur a indiqué que le quib a été créé ou largement retouché avec de l’IA générative. Cela peut concerner la voix, la musique, la pochette ou une autre partie du contenu."},
    {MessageKey::ai_generated_label, "IA"},
    {MessageKey::ai_generated_toggle, "Contenu généré par IA"},
    {MessageKey::ai_generated_toggle_hint, "Affiche un badge « IA » sur le quib"},
    {MessageKey::application, "Application"},
    {MessageKey::audio_file, "fichier audio"},
    {MessageKey::audio_label, "Audio"},
    {MessageKey::create_quib, "Créer un quib"},
    {MessageKey::quib_deleted_successfully, "Quib supprimé"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "Votre compte, vos quibs et toutes les données associées seront définitivement supprimés. Cette action est irréversible."},
    {MessageKey::delete_comment_confirm, "Supprimer ce commentaire ? Cette action est irréversible."},
    {MessageKey::description_hint, "Description"},
    {MessageKey::enter_otp, "Saisissez le code à 6 chiffres"},
    {MessageKey::error_deleting_quib, "Échec de la suppression du quib. Veuillez réessayer."},
    {MessageKey::error_publishing_quib, "Échec de la publication du quib. Veuillez réessayer."},
    {MessageKey::feed_empty_message, "De nouveaux quibs apparaîtront dès leur publication. Actualisez le fil ou revenez plus tard."},
    {MessageKey::feedback_message_hint, "Que s’est-il passé ?"},
    {MessageKey::feedback_sent, "Merci ! Message envoyé"},
    {MessageKey::feedback_subtitle, "Dites-nous ce qui s’est passé — le message part directement à l’équipe"},
    {MessageKey::feedback_subtitle_shake, "Vous avez secoué votre téléphone — dites-nous ce qui s’est passé, le message part directement à l’équipe"},
    {MessageKey::listen_on_quibs, "Écouter sur Quibs"},
    {MessageKey::logout_confirm, "Voulez-vous vraiment vous déconnecter ?"},
    {MessageKey::logout_other_devices_confirm, "Se déconnecter sur tous les appareils sauf celui-ci ?"},
    {MessageKey::microphone_access_denied, "Impossible de démarrer l’enregistrement — vérifiez l’accès au micro"},
    {MessageKey::new_quib_sent, "Quib envoyé à la modération"},
    {MessageKey::notif_commented, "A commenté votre quib"},
    {MessageKey::notif_edit_approved, "Modification approuvée — les changements sont en ligne"},
    {MessageKey::notif_liked_quib, "A aimé votre quib"},
    {MessageKey::notif_published, "Votre quib est en ligne"},
    {MessageKey::notif_report_dismissed, "Votre signalement a été examiné : aucune infraction constatée"},
    {MessageKey::notif_report_resolved, "Votre signalement a été examiné : le contenu a été retiré"},
    {MessageKey::notifications, "Notifications"},
    {MessageKey::offline_message, "Vérifiez votre Wi-Fi ou vos données mobiles, puis réessayez."},
    {MessageKey::optional_hint, "facultatif"},
    {MessageKey::or_divider, "ou"},
    {MessageKey::preferred_languages_hint, "Les quibs dans ces langues apparaissent plus haut dans votre fil."},
    {MessageKey::record, "Enregistrer"},
    {MessageKey::report_subtitle, "Dites-nous ce qui ne va pas — les modérateurs examineront votre signalement"},
    {MessageKey::revoke_session_confirm, "Se déconnecter sur cet appareil ?"},
    {MessageKey::save, "Enregistrer"},
    {MessageKey::search_hint, "Trouvez quelque chose de nouveau…"},
    {MessageKey::seo_description, "Quibs est un fil d’épisodes audio courts : enregistrez, publiez et découvrez des voix, des podcasts et des stations. Écoutez directement dans votre navigateur."},
    {MessageKey::seo_title, "Quibs — podcasts audio courts"},
    {MessageKey::signin_hint, "Connectez-vous pour aimer, commenter, enregistrer et publier des quibs"},
    {MessageKey::station_feed_empty, "Cette station n’a pas encore de quibs.\nAjoutez des tags, des auteurs ou des quibs pour la remplir."},
    {MessageKey::station_name_hint, "ex. Mix du matin"},
    {MessageKey::station_name_too_short, "Le nom doit contenir au moins 3 caractères"},
    {MessageKey::station_need_member, "Ajoutez au moins un tag, un auteur ou un quib"},
    {MessageKey::station_search_quibs, "Rechercher des quibs"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations, "Stations"},
    {MessageKey::stations_all_empty, "Aucune station publique pour le moment.\nSoyez le premier à en créer une."},
    {MessageKey::stations_empty, "Aucune station pour le moment.\nCréez-en une pour regrouper des quibs par tags, auteurs ou à la main."},
    {MessageKey::stations_subscriptions_empty, "Aucun abonnement pour le moment.\nAbonnez-vous à des stations pour les voir ici."},
    {MessageKey::tag_empty_title, "Aucun quib ici pour le moment"},
    {MessageKey::tags_all, "tous"},
    {MessageKey::tags_label, "Tags"},
    {MessageKey::tags_optional, "Tags"},
    {MessageKey::telegram_enter_code, "Saisissez le code de Telegram"},
    {MessageKey::terms_hint, "En continuant, vous acceptez nos Conditions d’utilisation et notre Politique de confidentialité."},
    {MessageKey::time_now, "à l’instant"},
    {MessageKey::title_too_short, "Le titre doit contenir au moins 3 caractères"},
    {MessageKey::transcript_hint, "Ajoutez des lignes horodatées — elles se surlignent au fil de la lecture."},
    {MessageKey::update_downloading, "Téléchargement…"},
    {MessageKey::update_verifying, "Vérification…"},
    {MessageKey::username, "@identifiant"},
    {MessageKey::username_invalid, "L’identifiant doit faire au moins 4 caractères : lettres latines, chiffres ou tiret bas"},
    {MessageKey::using_microphone, "avec le micro"},
    {MessageKey::welcome, "Bienvenue sur Quibs"},
    {MessageKey::welcome_back, "Content de vous revoir !"},
    {MessageKey::welcome_new_user, "Bienvenue sur Quibs !"},
    {MessageKey::write_a_comment, "Écrire un commentaire…"},
};

// Case table for the quib-status message m8, whose template is "Quib {case}". Each entry pairs a
// case key with the French phrase for it. The keys and their order match the Hindi and Italian
// tables, and the list ends with the "other" key. Keys are plain strings rather than enum values,
// so the compiler cannot check them against the values callers pass. A misspelled key here goes
// unnoticed at build time.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "en attente"},
    {"processing", "en traitement"},
    {"rejected", "refusé"},
    {"other", "dans un état inconnu"},
};
// Cases for m11, which hands this table to select() without a template string, unlike m8 and m20,
// which use selectIn with a template around {case}. The phrases are full sentence-case labels, one
// per feedback kind, with "other" last.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Quelque chose ne marche pas"},
    {"idea", "J’ai une idée"},
    {"other", "Autre chose"},
};
// Cases for m20, whose template ends in "à {case}". Each phrase carries its own demonstrative ("ce
// numéro", "cette adresse", "cette méthode") so the sentence reads correctly after "à". The Hindi
// table holds bare nouns instead, because its template supplies that word itself.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "ce numéro de téléphone"},
    {"email", "cette adresse e-mail"},
    {"other", "cette méthode"},
};
// Rejection reasons for m22, eight keys in all. "processing" also appears in kQuibStatus with a
// different phrase. The two are distinct arrays, and each message is built with exactly one of
// them, so the shared key never clashes. These phrases are lower-case, unlike kReportReason.
constexpr SelectCase kRejectReason[] = {
    {"cover", "pochette inappropriée"},
    {"rules", "non-respect des règles"},
    {"spam", "spam"},
    {"quality", "qualité audio insuffisante"},
    {"copyright", "atteinte au droit d’auteur"},
    {"duration", "durée invalide"},
    {"processing", "erreur de traitement"},
    {"other", "autre raison"},
};
// Report reasons for m24, seven keys, written with an initial capital. Keys such as child_safety
// and misinformation are spelled the same, in the same order, in all three locale files, so a key
// added here needs a matching row in each of them.
constexpr SelectCase kReportReason[] = {
    {"spam", "Spam"},
    {"abuse", "Harcèlement ou abus"},
    {"child_safety", "Abus sexuels ou exploitation d’enfants"},
    {"explicit", "Contenu inapproprié"},
    {"copyright", "Atteinte au droit d’auteur"},
    {"misinformation", "Fausses informations"},
    {"other", "Autre"},
};

constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} a commenté"),
    /* m1 */ Message::plain("{0} a aimé"),
    /* m2 */ Message::plain("{0} a partagé"),
    /* m3 */ Message::plain("{0} s’est abonné à une station"),
    /* m4 */ Message::plain("Version {0}"),
    /* m5 */ Message::plain("Bloquer {0} ? Vous ne verrez plus ses extraits ni ses commentaires, et inversement."),
    /* m6 */ Message::plural({
        .zero = "Aucun commentaire",
        .one = "{0} commentaire",
        .other = "{0} commentaires",
    }),
    /* m7 */ Message::plain("On dirait de la musique protégée : {0}. Les quibs contenant de la musique protégée ne passent pas la modération"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.zero = "quibs", .one = "quib", .other = "quibs"}),
    /* m10 */ Message::plain("Sera joint : {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.zero = "abonnés", .one = "abonné", .other = "abonnés"}),
    /* m13 */ Message::plural({.zero = "abonnements", .one = "abonnement", .other = "abonnements"}),
    /* m14 */ Message::plain("Durée maximale du quib de {0} minutes atteinte"),
    /* m15 */ Message::plain("Modification refusée : {0}"),
    /* m16 */ Message::plain("Quib refusé : {0}"),
    /* m17 */ Message::plain("Votre commentaire a été retiré après un signalement : {0}"),
    /* m18 */ Message::plain("Votre quib a été retiré après un signalement : {0}"),
    /* m19 */ Message::plain("Votre station a été retirée après un signalement : {0}"),
    /* m20 */ Message::selectIn("Nous ne pouvons pas envoyer le code à {case}", kOtpMethod),
    /* m21 */ Message::plain("Vitesse de lecture réglée sur {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Réponse à {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Écoute le quib \"{0}\" sur Quibs : {1}"),
    /* m26 */ Message::plain("{0} sur Quibs : {1}"),
    /* m27 */ Message::plain("Découvre le profil de {0} sur Quibs : {1}"),
    /* m28 */ Message::plain("{0} sur Quibs : {1}"),
    /* m29 */ Message::plain("Écoute la station « {0} » sur Quibs : {1}"),
    /* m30 */ Message::plain("Afficher {0} de plus"),
    /* m31 */ Message::plain("Se connecter avec {0}"),
    /* m32 */ Message::plain("Station de {0}"),
    /* m33 */ Message::plural({.zero = "aucun quib", .one = "{0} quib", .other = "{0} quibs"}),
    /* m34 */ Message::plain("Supprimer « {0} » ?"),
    /* m35 */ Message::plain("{0} · {1} tags · {2} auteurs · {3} quibs"),
    /* m36 */ Message::plural({.zero = "aucun abonné", .one = "{0} abonné", .other = "{0} abonnés"}),
    /* m37 */ Message::plain("Écrivez à {0} pour recevoir un code"),
    /* m38 */ Message::plain("{0} j"),
    /* m39 */ Message::plain("{0} h"),
    /* m40 */ Message::plain("{0} min"),
    /* m41 */ Message::plain("{0} sem."),
    /* m42 */ Message::plural({.other = "{0} an(s)"}),
    /* m43 */ Message::plain("Enregistré dans : {0}"),
    /* m44 */ Message::plain("Nous l’avons envoyé à {0}. Le code est valable 10 minutes"),
}};

}  // namespace

// Returns the French lookup, creating it on the first call; every later call returns the same
// object.
const MessageLookup& messages() {
  // A function-local static is initialised exactly once, and since C++11 that initialisation is
  // thread-safe, so concurrent first calls still construct a single MessageLookup. It lives until
  // program exit, so the returned reference never dangles. "fr" is the locale code carried with
  // both tables.
  static const MessageLookup lookup(CatalogueData{"fr", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_fr
