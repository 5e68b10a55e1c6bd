/*
 * Spanish message catalogue with the same structure. It holds fixed Spanish texts for part of the
 * constant keys, five case tables for selection messages, and the per-function-number array
 * kFunctions, all handed to one MessageLookup tagged "es". kTexts includes entries that the Arabic
 * and German files lack, such as time_now, tags_all and welcome_back. Plurals use zero, one and
 * other forms; the zero forms are phrases like "sin quibs" or "sin comentarios" instead of a
 * number.
 */
#include "generated/catalogues/messages_es.h"

#include <array>

namespace quibs::messages_es {
namespace {

using intl::Message;
using intl::SelectCase;

// The Spanish constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "Añade una etiqueta y pulsa Enter"},
    {MessageKey::ai_disclaimer, "Esta etiqueta significa que el autor marcó el quib como creado o modificado en gran parte con IA generativa. Puede afectar a la voz, la música, la portada u otra parte del material."},
    {MessageKey::ai_generated_label, "IA"},
    {MessageKey::ai_generated_toggle, "Contenido generado con IA"},
    {MessageKey::ai_generated_toggle_hint, "Muestra la etiqueta «IA» en el quib"},
    {MessageKey::audio_file, "archivo de audio"},
    {MessageKey::audio_label, "Audio"},
    {MessageKey::create_quib, "Crear quib"},
    {MessageKey::quib_deleted_successfully, "Quib eliminado correctamente"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "Tu cuenta, tus quibs y todos los datos relacionados se eliminarán de forma permanente. Esta acción no se puede deshacer."},
    {MessageKey::delete_comment_confirm, "¿Eliminar este comentario? No se puede deshacer."},
    {MessageKey::enter_otp, "Introduce el código de 6 dígitos"},
    {MessageKey::error_deleting_quib, "No se pudo eliminar el quib. Inténtalo de nuevo."},
    {MessageKey::error_publishing_quib, "No se pudo publicar el quib. Inténtalo de nuevo."},
    {MessageKey::feed, "Feed"},
    {MessageKey::feed_empty_message, "Los nuevos quibs aparecerán en cuanto se publiquen. Actualiza el feed o vuelve más tarde."},
    {MessageKey::feed_mode_mixed, "Feed"},
    {MessageKey::feedback_message_hint, "¿Qué ha pasado?"},
    {MessageKey::feedback_sent, "¡Gracias! Mensaje enviado"},
    {MessageKey::listen_on_quibs, "Escuchar en Quibs"},
    {MessageKey::logout_confirm, "¿Seguro que quieres cerrar sesión?"},
    {MessageKey::logout_other_devices_confirm, "¿Cerrar sesión en todos los dispositivos excepto este?"},
    {MessageKey::new_quib_sent, "Quib enviado a moderación"},
    {MessageKey::notif_commented, "Comentó tu quib"},
    {MessageKey::notif_liked_quib, "Le gustó tu quib"},
    {MessageKey::notif_published, "Tu quib ya está publicado"},
    {MessageKey::offline_message, "Revisa tu Wi-Fi o los datos móviles e inténtalo de nuevo."},
    {MessageKey::optional_hint, "opcional"},
    {MessageKey::or_divider, "o"},
    {MessageKey::preferred_languages_hint, "Los quibs en estos idiomas aparecen más arriba en tu feed."},
    {MessageKey::revoke_session_confirm, "¿Cerrar sesión en este dispositivo?"},
    {MessageKey::search_hint, "Encuentra algo nuevo para ti..."},
    {MessageKey::seo_description, "Quibs es un feed de episodios de audio cortos: graba, publica y descubre voces, pódcasts y estaciones. Escucha directamente en tu navegador."},
    {MessageKey::seo_title, "Quibs — pódcasts de audio cortos"},
    {MessageKey::signin_hint, "Inicia sesión para dar me gusta, comentar, guardar y publicar quibs"},
    {MessageKey::station_feed_empty, "Esta estación aún no tiene quibs.\nAñade etiquetas, autores o quibs para llenarla."},
    {MessageKey::station_name_hint, "p. ej. Mix matutino"},
    {MessageKey::station_name_too_short, "El nombre debe tener al menos 3 caracteres"},
    {MessageKey::station_need_member, "Añade al menos una etiqueta, autor o quib"},
    {MessageKey::station_search_quibs, "Buscar quibs"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "Aún no hay estaciones públicas.\nSé el primero en crear una."},
    {MessageKey::stations_empty, "Aún no hay estaciones.\nCrea una para agrupar quibs por etiquetas, autores o a mano."},
    {MessageKey::stations_subscriptions_empty, "Aún no hay suscripciones.\nSuscríbete a estaciones para verlas aquí."},
    {MessageKey::tag_empty_title, "Aquí todavía no hay quibs"},
    {MessageKey::tags_all, "todos"},
    {MessageKey::telegram_enter_code, "Introduce el código de Telegram"},
    {MessageKey::terms_hint, "Al continuar, aceptas nuestros Términos de servicio y la Política de privacidad."},
    {MessageKey::time_now, "ahora"},
    {MessageKey::title_too_short, "El título debe tener al menos 3 caracteres"},
    {MessageKey::update_downloading, "Descargando…"},
    {MessageKey::update_verifying, "Verificando…"},
    {MessageKey::username, "@usuario"},
    {MessageKey::username_invalid, "El usuario debe tener al menos 4 caracteres: letras latinas, números o guion bajo"},
    {MessageKey::using_microphone, "con el micrófono"},
    {MessageKey::welcome, "Bienvenido a Quibs"},
    {MessageKey::welcome_back, "¡Bienvenido de nuevo!"},
    {MessageKey::welcome_new_user, "¡Bienvenido a Quibs!"},
    {MessageKey::write_a_comment, "Escribe un comentario..."},
};

// Status texts for m8. Inside the frame "Quib {case}", the pending case gives "Quib pendiente".
// The participles are masculine (rechazado) to agree with quib as the frame uses it.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "pendiente"},
    {"processing", "en proceso"},
    {"rejected", "rechazado"},
    {"other", "en estado desconocido"},
};
// Menu-style texts for m11, whose plain select uses the case text as the whole message. The keys
// bug, idea and other match the other catalogues.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Algo no funciona"},
    {"idea", "Tengo una idea"},
    {"other", "Otra cosa"},
};
// Contact methods for m20. The frame ends in "a {case}", so each text carries its own
// demonstrative; the email case gives "No podemos enviar el código a este correo electrónico".
constexpr SelectCase kOtpMethod[] = {
    {"phone", "este número de teléfono"},
    {"email", "este correo electrónico"},
    {"other", "este método"},
};
// Rejection reasons for m22, in lowercase. The eight keys, from cover to other, appear in the same
// order as in the other catalogues.
constexpr SelectCase kRejectReason[] = {
    {"cover", "portada inapropiada"},
    {"rules", "incumplimiento de las normas"},
    {"spam", "spam"},
    {"quality", "calidad de audio baja"},
    {"copyright", "infracción de derechos de autor"},
    {"duration", "duración no válida"},
    {"processing", "error de procesamiento"},
    {"other", "otro motivo"},
};
// Report reasons for m24, capitalised like labels. These are the same seven keys as in the other
// catalogues, kept apart from the rejection reasons even where the wording overlaps.
constexpr SelectCase kReportReason[] = {
    {"spam", "Spam"},
    {"abuse", "Acoso o abuso"},
    {"child_safety", "Abuso o explotación sexual infantil"},
    {"explicit", "Contenido inapropiado"},
    {"copyright", "Infracción de derechos de autor"},
    {"misinformation", "Información falsa"},
    {"other", "Otro"},
};

// Slot order follows the function numbers marked by the mN comments. m13 repeats "siguiendo" for
// all three forms because the word does not change with the count. m42 gives only the other form,
// "{0} a". In m30, a count of 5 reads "Mostrar 5 más". In m44 the figure 10 is fixed text in each
// language, not an argument.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} comentó"),
    /* m1 */ Message::plain("A {0} le gustó"),
    /* m2 */ Message::plain("{0} compartió"),
    /* m3 */ Message::plain("{0} se suscribió a una estación"),
    /* m4 */ Message::plain("Versión {0}"),
    /* m5 */ Message::plain("¿Bloquear a {0}? No verás sus clips ni comentarios, y ellos no verán los tuyos."),
    /* m6 */ Message::plural({
        .zero = "Sin comentarios",
        .one = "{0} comentario",
        .other = "{0} comentarios",
    }),
    /* m7 */ Message::plain("Parece música con derechos de autor: {0}. Los quibs con música protegida no pasan la moderación"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.zero = "quibs", .one = "quib", .other = "quibs"}),
    /* m10 */ Message::plain("Se adjuntará: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.zero = "seguidores", .one = "seguidor", .other = "seguidores"}),
    /* m13 */ Message::plural({.zero = "siguiendo", .one = "siguiendo", .other = "siguiendo"}),
    /* m14 */ Message::plain("Se alcanzó la duración máxima del quib de {0} minutos"),
    /* m15 */ Message::plain("Cambio rechazado: {0}"),
    /* m16 */ Message::plain("Quib rechazado: {0}"),
    /* m17 */ Message::plain("Tu comentario se eliminó tras una denuncia: {0}"),
    /* m18 */ Message::plain("Tu quib se eliminó tras una denuncia: {0}"),
    /* m19 */ Message::plain("Tu estación se eliminó tras una denuncia: {0}"),
    /* m20 */ Message::selectIn("No podemos enviar el código a {case}", kOtpMethod),
    /* m21 */ Message::plain("Velocidad de reproducción cambiada a {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Respuesta a {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Escucha el quib \"{0}\" en Quibs: {1}"),
    /* m26 */ Message::plain("{0} en Quibs: {1}"),
    /* m27 */ Message::plain("Mira el perfil de {0} en Quibs: {1}"),
    /* m28 */ Message::plain("{0} en Quibs: {1}"),
    /* m29 */ Message::plain("Escucha la estación «{0}» en Quibs: {1}"),
    /* m30 */ Message::plain("Mostrar {0} más"),
    /* m31 */ Message::plain("Iniciar sesión con {0}"),
    /* m32 */ Message::plain("Estación de {0}"),
    /* m33 */ Message::plural({.zero = "sin quibs", .one = "{0} quib", .other = "{0} quibs"}),
    /* m34 */ Message::plain("¿Eliminar «{0}»?"),
    /* m35 */ Message::plain("{0} · {1} etiquetas · {2} autores · {3} quibs"),
    /* m36 */ Message::plural({
        .zero = "sin suscriptores",
        .one = "{0} suscriptor",
        .other = "{0} suscriptores",
    }),
    /* m37 */ Message::plain("Escribe a {0} para recibir un código"),
    /* m38 */ Message::plain("{0} d"),
    /* m39 */ Message::plain("{0} h"),
    /* m40 */ Message::plain("{0} min"),
    /* m41 */ Message::plain("{0} sem"),
    /* m42 */ Message::plural({.other = "{0} a"}),
    /* m43 */ Message::plain("Guardado en: {0}"),
    /* m44 */ Message::plain("Lo enviamos a {0}. El código es válido durante 10 minutos"),
}};

}  // namespace

// Builds the Spanish lookup once, on first use, and hands back the same instance on each call.
const MessageLookup& messages() {
  // CatalogueData groups the tag "es", kTexts and kFunctions. The constexpr arrays have static
  // storage, so they outlive the static lookup built from them.
  static const MessageLookup lookup(CatalogueData{"es", kTexts, kFunctions});
  // The returned reference remains valid until program exit, when function-local statics are
  // destroyed.
  return lookup;
}

}  // namespace quibs::messages_es
