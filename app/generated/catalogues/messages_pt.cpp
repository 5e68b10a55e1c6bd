/*
 * Supplies the Portuguese message catalogue as constexpr tables with internal linkage: constant
 * texts keyed by MessageKey, five select-case tables, and a positional array of 45 message
 * templates. The select tables precede the array because its select and selectIn entries name
 * them. messages() builds one MessageLookup from these tables with the tag "pt" the first time it
 * is called and then keeps returning it. Plural entries here use three count fields, between the
 * two of Japanese and Korean and the five of Polish. The constant list includes the terms and
 * privacy texts.
 */
#include "generated/catalogues/messages_pt.h"

#include <array>

namespace quibs::messages_pt {
namespace {

using intl::Message;
using intl::SelectCase;

// The Portuguese constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "Adicione uma tag e pressione Enter"},
    {MessageKey::ai_disclaimer, "Este selo significa que o autor marcou o quib como criado ou bastante modificado com IA generativa. Isso pode se aplicar à voz, à música, à capa ou a outra parte do material."},
    {MessageKey::ai_generated_label, "IA"},
    {MessageKey::ai_generated_toggle, "Conteúdo gerado por IA"},
    {MessageKey::ai_generated_toggle_hint, "Exibe o selo «IA» no quib"},
    {MessageKey::copy_link, "Link"},
    {MessageKey::create_quib, "Criar quib"},
    {MessageKey::quib_deleted_successfully, "Quib excluído com sucesso"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "Sua conta, seus quibs e todos os dados relacionados serão excluídos permanentemente. Isso não pode ser desfeito."},
    {MessageKey::enter_otp, "Digite o código de 6 dígitos"},
    {MessageKey::error_deleting_quib, "Não foi possível excluir o quib. Tente novamente."},
    {MessageKey::error_publishing_quib, "Não foi possível publicar o quib. Tente novamente."},
    {MessageKey::feed, "Feed"},
    {MessageKey::feed_empty_message, "Novos quibs vão aparecer assim que forem publicados. Atualize o feed ou volte mais tarde."},
    {MessageKey::feed_mode_mixed, "Feed"},
    {MessageKey::listen_on_quibs, "Ouvir no Quibs"},
    {MessageKey::new_quib_sent, "Quib enviado para moderação"},
    {MessageKey::notif_commented, "Comentou no seu quib"},
    {MessageKey::notif_liked_quib, "Curtiu seu quib"},
    {MessageKey::notif_published, "Seu quib já está no ar"},
    {MessageKey::offline_message, "Verifique o Wi-Fi ou os dados móveis e tente novamente."},
    {MessageKey::preferred_languages_hint, "Quibs nesses idiomas aparecem mais acima no seu feed."},
    {MessageKey::privacy_link, "Política de Privacidade"},
    {MessageKey::search_hint, "Encontre algo novo para você..."},
    {MessageKey::seo_description, "O Quibs é um feed de episódios de áudio curtos: grave, publique e descubra vozes, podcasts e estações. Ouça direto no navegador."},
    {MessageKey::seo_title, "Quibs — podcasts de áudio curtos"},
    {MessageKey::signin_hint, "Entre para curtir, comentar, salvar e publicar quibs"},
    {MessageKey::station_feed_empty, "Esta estação ainda não tem quibs.\nAdicione tags, autores ou quibs para preenchê-la."},
    {MessageKey::station_name_too_short, "O nome deve ter pelo menos 3 caracteres"},
    {MessageKey::station_need_member, "Adicione pelo menos uma tag, autor ou quib"},
    {MessageKey::station_search_quibs, "Buscar quibs"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "Ainda não há estações públicas.\nSeja o primeiro a criar uma."},
    {MessageKey::stations_empty, "Ainda não há estações.\nCrie uma para agrupar quibs por tags, autores ou escolhidos a dedo."},
    {MessageKey::stations_subscriptions_empty, "Ainda não há inscrições.\nInscreva-se em estações para vê-las aqui."},
    {MessageKey::tag_empty_title, "Ainda não há quibs aqui"},
    {MessageKey::tags_label, "Tags"},
    {MessageKey::tags_optional, "Tags"},
    {MessageKey::telegram_enter_code, "Digite o código do Telegram"},
    {MessageKey::terms_hint, "Ao continuar, você concorda com nossos Termos de Serviço e a Política de Privacidade."},
    {MessageKey::terms_link, "Termos de Serviço"},
    {MessageKey::title_too_short, "O título deve ter pelo menos 3 caracteres"},
    {MessageKey::update_downloading, "Baixando…"},
    {MessageKey::update_verifying, "Verificando…"},
    {MessageKey::username, "@usuário"},
    {MessageKey::username_invalid, "O nome de usuário precisa de pelo menos 4 caracteres: letras latinas, números ou sublinhado"},
    {MessageKey::welcome, "Bem-vindo ao Quibs"},
    {MessageKey::welcome_new_user, "Bem-vindo ao Quibs!"},
    {MessageKey::write_a_comment, "Escreva um comentário..."},
};

// Status wordings for the {case} slot of "Quib {case}" in m8, written as lowercase masculine
// fragments that agree with "Quib", so the rejected text reads "Quib rejeitado". The keys are the
// same in every catalogue, and only the Portuguese text is localized.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "aguardando moderação"},
    {"processing", "em processamento"},
    {"rejected", "rejeitado"},
    {"other", "em estado desconhecido"},
};
// Feedback kinds used by m11 with no template around them, so each is a full capitalized phrase.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Algo não funciona"},
    {"idea", "Tenho uma ideia"},
    {"other", "Outra coisa"},
};
// Channel phrases for the {case} slot of m20 ("Não podemos enviar o código para {case}"). Each
// text carries its own "este" so that the template needs no article. Any added key needs a phrase
// that reads directly after "para".
constexpr SelectCase kOtpMethod[] = {
    {"phone", "este número de telefone"},
    {"email", "este e-mail"},
    {"other", "este método"},
};
// Moderation rejection reasons used by m22, lowercase and separate from the capitalized,
// same-keyed texts in kReportReason. Changing one table does not change the other.
constexpr SelectCase kRejectReason[] = {
    {"cover", "capa inadequada"},
    {"rules", "violação das regras"},
    {"spam", "spam"},
    {"quality", "baixa qualidade de áudio"},
    {"copyright", "violação de direitos autorais"},
    {"duration", "duração inválida"},
    {"processing", "erro de processamento"},
    {"other", "outro motivo"},
};
// Report reasons used by m24, capitalized as standalone labels. The key set matches the other
// catalogues exactly.
constexpr SelectCase kReportReason[] = {
    {"spam", "Spam"},
    {"abuse", "Assédio ou abuso"},
    {"child_safety", "Abuso ou exploração sexual infantil"},
    {"explicit", "Conteúdo inadequado"},
    {"copyright", "Violação de direitos autorais"},
    {"misinformation", "Informação falsa"},
    {"other", "Outro"},
};

// The templates are indexed by position, m0 to m44, and the same index means the same message in
// every catalogue here, so no entry may move. Plural entries set .zero, .one and .other in
// declaration order, and m42 sets only .other. m13 has all three forms equal to "seguindo". m35
// puts each numbered slot before its noun ("{1} tags") while keeping the slot numbers, so the word
// order differs from Polish. m25 escapes its quotes as \", m29 and m34 use « and », and m26 and
// m28 are identical.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} comentou"),
    /* m1 */ Message::plain("{0} curtiu"),
    /* m2 */ Message::plain("{0} compartilhou"),
    /* m3 */ Message::plain("{0} se inscreveu em uma estação"),
    /* m4 */ Message::plain("Versão {0}"),
    /* m5 */ Message::plain("Bloquear {0}? Você não verá os áudios nem os comentários dessa pessoa, e ela não verá os seus."),
    /* m6 */ Message::plural({
        .zero = "Sem comentários",
        .one = "{0} comentário",
        .other = "{0} comentários",
    }),
    /* m7 */ Message::plain("Parece música protegida por direitos autorais: {0}. Quibs com música protegida não passam pela moderação"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.zero = "quibs", .one = "quib", .other = "quibs"}),
    /* m10 */ Message::plain("Vamos anexar: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.zero = "seguidores", .one = "seguidor", .other = "seguidores"}),
    /* m13 */ Message::plural({.zero = "seguindo", .one = "seguindo", .other = "seguindo"}),
    /* m14 */ Message::plain("Duração máxima do quib de {0} minutos atingida"),
    /* m15 */ Message::plain("Edição rejeitada: {0}"),
    /* m16 */ Message::plain("Quib rejeitado: {0}"),
    /* m17 */ Message::plain("Seu comentário foi removido após uma denúncia: {0}"),
    /* m18 */ Message::plain("Seu quib foi removido após uma denúncia: {0}"),
    /* m19 */ Message::plain("Sua estação foi removida após uma denúncia: {0}"),
    /* m20 */ Message::selectIn("Não podemos enviar o código para {case}", kOtpMethod),
    /* m21 */ Message::plain("Velocidade de reprodução alterada para {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Resposta para {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Ouça o quib \"{0}\" no Quibs: {1}"),
    /* m26 */ Message::plain("{0} no Quibs: {1}"),
    /* m27 */ Message::plain("Veja o perfil de {0} no Quibs: {1}"),
    /* m28 */ Message::plain("{0} no Quibs: {1}"),
    /* m29 */ Message::plain("Ouça a estação «{0}» no Quibs: {1}"),
    /* m30 */ Message::plain("Mostrar mais {0}"),
    /* m31 */ Message::plain("Entrar com {0}"),
    /* m32 */ Message::plain("Estação de {0}"),
    /* m33 */ Message::plural({.zero = "sem quibs", .one = "{0} quib", .other = "{0} quibs"}),
    /* m34 */ Message::plain("Excluir «{0}»?"),
    /* m35 */ Message::plain("{0} · {1} tags · {2} autores · {3} quibs"),
    /* m36 */ Message::plural({.zero = "sem inscritos", .one = "{0} inscrito", .other = "{0} inscritos"}),
    /* m37 */ Message::plain("Escreva para {0} para receber um código"),
    /* m38 */ Message::plain("{0} d"),
    /* m39 */ Message::plain("{0} h"),
    /* m40 */ Message::plain("{0} min"),
    /* m41 */ Message::plain("{0} sem"),
    /* m42 */ Message::plural({.other = "{0} a"}),
    /* m43 */ Message::plain("Salvo em: {0}"),
    /* m44 */ Message::plain("Enviamos para {0}. O código é válido por 10 minutos"),
}};

}  // namespace

// Every call returns a reference to the same Portuguese lookup.
const MessageLookup& messages() {
  // The function-local static is constructed exactly once, at the first call, and concurrent first
  // callers wait for it. The "pt" tag and both tables are passed to CatalogueData, and the tables
  // exist for the whole program.
  static const MessageLookup lookup(CatalogueData{"pt", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_pt
