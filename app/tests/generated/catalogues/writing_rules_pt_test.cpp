// Writing rules of the Portuguese (Brazilian) catalogue, checked over every
// text it shows: which texts may read as in English, the texts given word for
// word, and the spaces, punctuation, quotation marks, dashes, capitals,
// address, grammatical gender and vocabulary that its texts keep to; and, for
// each rule, a broken text that it rejects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/catalogues/writing_rules.h"

namespace quibs::writing_rules {
namespace {

// The catalogue code that the catalogue-reading tests pass to their helpers. The breach tests at
// the end never read it, because they supply their own broken texts.
constexpr std::string_view kCode = "pt";

// Keys that read exactly as in English, and why.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"quibs", "the product name, which never changes"},
    {"quibs_label", "the content word's plural \"Quibs\", a title"},
    {"station_tracks_title", "the content word's plural \"Quibs\", a title"},
    {"copy_link", "loanword \"Link\", kept as in English"},
    {"feed", "loanword \"Feed\": the feed is \"o feed\""},
    {"feed_mode_mixed", "loanword \"Feed\": the mixed mode is the feed itself"},
    {"tags_label", "loanword \"Tags\": a tag is \"uma tag\""},
    {"tags_optional", "loanword \"Tags\": a tag is \"uma tag\""},
    {"quibs_count", "its forms are the content word itself, \"quib\" and \"quibs\", as the catalogue gives them"},
};

// Eight of these nine keys also appear at the top of kFixed with the same English-looking word, so
// a change to one of those texts must be made in both lists. quibs_count appears only here,
// because its forms are not pinned word for word.
TEST(PortugueseWritingRules, OnlyTheListedKeysReadAsEnglish) {
  // The check runs over the rendered samples of the catalogue, so texts with arguments are
  // compared after rendering. Whatever the comparison returns with kSameAsEnglish is handed to
  // expectNoProblems.
  expectNoProblems(sameAsEnglishMismatches(renderedSamples(kCode), kSameAsEnglish));
}

// The constant texts that the catalogue's rules give word for word.
const std::vector<FixedText> kFixed = {
    {"copy_link", "Link"},
    {"feed", "Feed"},
    {"feed_mode_mixed", "Feed"},
    {"quibs", "Quibs"},
    {"quibs_label", "Quibs"},
    {"station_tracks_title", "Quibs"},
    {"tags_label", "Tags"},
    {"tags_optional", "Tags"},
    {"ai_disclaimer",
     "Este selo significa que o autor marcou o quib como criado ou bastante modificado com IA generativa. Isso pode "
     "se "
     "aplicar à voz, à música, à capa ou a outra parte do material."},
    {"ai_generated_toggle_hint", "Exibe o selo «IA» no quib"},
    {"create_quib", "Criar quib"},
    {"quib_deleted_successfully", "Quib excluído com sucesso"},
    {"delete_account_confirm",
     "Sua conta, seus quibs e todos os dados relacionados serão excluídos permanentemente. Isso não pode ser "
     "desfeito."},
    {"error_deleting_quib", "Não foi possível excluir o quib. Tente novamente."},
    {"error_publishing_quib", "Não foi possível publicar o quib. Tente novamente."},
    {"feed_empty_message", "Novos quibs vão aparecer assim que forem publicados. Atualize o feed ou volte mais tarde."},
    {"listen_on_quibs", "Ouvir no Quibs"},
    {"new_quib_sent", "Quib enviado para moderação"},
    {"notif_commented", "Comentou no seu quib"},
    {"notif_liked_quib", "Curtiu seu quib"},
    {"notif_published", "Seu quib já está no ar"},
    {"preferred_languages_hint", "Quibs nesses idiomas aparecem mais acima no seu feed."},
    {"seo_description",
     "O Quibs é um feed de episódios de áudio curtos: grave, publique e descubra vozes, podcasts e estações. Ouça "
     "direto no navegador."},
    {"seo_title", "Quibs — podcasts de áudio curtos"},
    {"signin_hint", "Entre para curtir, comentar, salvar e publicar quibs"},
    {"station_feed_empty", "Esta estação ainda não tem quibs.\nAdicione tags, autores ou quibs para preenchê-la."},
    {"station_need_member", "Adicione pelo menos uma tag, autor ou quib"},
    {"station_search_quibs", "Buscar quibs"},
    {"stations_empty", "Ainda não há estações.\nCrie uma para agrupar quibs por tags, autores ou escolhidos a dedo."},
    {"tag_empty_title", "Ainda não há quibs aqui"},
    {"welcome", "Bem-vindo ao Quibs"},
    {"welcome_new_user", "Bem-vindo ao Quibs!"},
    {"ai_generated_label", "IA"},
    {"ai_generated_toggle", "Conteúdo gerado por IA"},
    {"enter_otp", "Digite o código de 6 dígitos"},
    {"station_name_too_short", "O nome deve ter pelo menos 3 caracteres"},
    {"title_too_short", "O título deve ter pelo menos 3 caracteres"},
    {"username_invalid", "O nome de usuário precisa de pelo menos 4 caracteres: letras latinas, números ou sublinhado"},
    {"username", "@usuário"},
    {"update_downloading", "Baixando…"},
    {"update_verifying", "Verificando…"},
    {"search_hint", "Encontre algo novo para você..."},
    {"write_a_comment", "Escreva um comentário..."},
    {"stations_all_empty", "Ainda não há estações públicas.\nSeja o primeiro a criar uma."},
    {"stations_subscriptions_empty", "Ainda não há inscrições.\nInscreva-se em estações para vê-las aqui."},
    {"add_tags_hint", "Adicione uma tag e pressione Enter"},
    {"telegram_enter_code", "Digite o código do Telegram"},
    {"offline_message", "Verifique o Wi-Fi ou os dados móveis e tente novamente."},
    {"terms_hint", "Ao continuar, você concorda com nossos Termos de Serviço e a Política de Privacidade."},
    {"terms_link", "Termos de Serviço"},
    {"privacy_link", "Política de Privacidade"},
};

// Unlike the test above, this passes the bare code, not rendered samples. Several entries also
// feed the later rules: the two update texts end with U+2026 for the ellipsis rule, and
// search_hint and write_a_comment end with three full stops for the input-hint rule. The em dash
// in seo_title matches its place in kEmDashTexts, and the guillemets in ai_generated_toggle_hint
// have no inner spaces.
TEST(PortugueseWritingRules, GivenTextsStandAsGiven) { expectNoProblems(fixedTextMismatches(kCode, kFixed)); }

// One word for one notion, across the texts that name it.
TEST(PortugueseWritingRules, OneWordForEachNotion) {
  // Each group pairs one or more keys with the single text they must all show. A one-key group
  // still pins that key's text, and the Feed and Tags groups repeat values already fixed in
  // kFixed.
  const std::vector<SameText> groups = {
      {{"feed", "feed_mode_mixed"}, "Feed"},
      {{"tags_label", "tags_optional"}, "Tags"},
      {{"feed_mode_subscriptions", "stations_subscriptions"}, "Inscrições"},
      {{"station_subscribe"}, "Inscrever-se"},
      {{"activity_bookmarks"}, "Salvos"},
      {{"activity_likes"}, "Curtidas"},
      {{"sign_in"}, "Entrar"},
      {{"logout"}, "Sair"},
      {{"search"}, "Buscar"},
      {{"delete"}, "Excluir"},
      {{"upload", "feedback_send"}, "Enviar"},
      {{"report", "report_title"}, "Denunciar"},
      {{"feedback_title"}, "Relatar um problema"},
      {{"retry", "offline_retry"}, "Tentar novamente"},
  };
  expectNoProblems(sameTextMismatches(kCode, groups));
}

// These are the keys whose texts are expected to hold an em dash. The set has eight members, and
// that count appears in the rule name "the em dash in its eight texts". Both that name and the
// breaches further down use this count, so adding or removing a key means updating the name, and
// the breach entries that repeat it word for word.
const std::set<std::string> kEmDashTexts = {
    "blocked_hint",
    "feedback_subtitle",
    "feedback_subtitle_shake",
    "microphone_access_denied",
    "notif_edit_approved",
    "report_subtitle",
    "seo_title",
    "transcript_hint",
};

// Rule: no two neighbouring words of the text, in lower case, are one of
// `pairs` ("a feed": the pair "a", "feed").
Rule noWordPairs(std::string name, std::vector<std::pair<std::string, std::string>> pairs, std::string instead) {
  // The lambda copies pairs and instead, so the check it returns does not depend on the lifetime
  // of this function's arguments once the Rule has been built.
  return {std::move(name), [pairs, instead](const Sample& s) -> std::string {
            // Only the .text of each word is read, so the check ignores anything between words,
            // such as punctuation or spaces.
            const auto words = wordsOf(s.text);
            // Writing the bound as i + 1 < size stays correct for an empty or one-word text. With
            // no words, 1 < 0 is false and the loop never runs, whereas size() - 1 on an unsigned
            // zero would wrap to a huge bound.
            for (std::size_t i = 0; i + 1 < words.size(); ++i) {
              // Only the text's words are lowered, not the pairs, so every pair must be written in
              // lower case to ever match. Lowering means a capital at the start of a sentence is
              // still caught: "Sua quib" becomes "sua", "quib", which matches {"sua", "quib"}.
              const auto first = lowerText(words[i].text);
              const auto second = lowerText(words[i + 1].text);
              for (const auto& [a, b] : pairs) {
                // The check returns on the first matching pair, so a text with several faults
                // reports only the earliest. For example, "Atualize a feed" yields: holds "a
                // feed"; feed and quib are masculine, tag feminine, the product takes o.
                if (first == a && second == b) return "holds \"" + a + " " + b + "\"; " + instead;
              }
            }
            return "";
          }};
}

std::vector<Rule> rules() {
  return {
      plainSpaces("every space is the ordinary space, one at a time"),
      lineBreaksAsEnglish("line breaks where English has them"),
      numbersAsEnglish("the numbers of English"),
      spacing("no space before punctuation", {.noSpaceBefore = {"?", "!", ":", ".", ",", "\u2026", "\u00BB"}}),
      noApostropheMarks("no apostrophe of any kind", {typographicApostrophe(), leftSingleQuotationMark()}),
      quotesAsEnglish("guillemets without spaces inside, straight quotes around the quib title", U'\u00AB', U'\u00BB',
                      {"share_quib_text"}),
      noQuotationMarks("no other quotation marks", U"\u201C\u201D\u201E\u201A\u2039\u203A"),
      ellipsisOnlyInUpdateTexts("the ellipsis character ends the two update texts", Place::atEnd),
      threeFullStopsOnlyInInputHints("three full stops end the search and comment hints", Place::atEnd),
      noOtherRunOfFullStops("no other run of full stops"),
      onlyIn("the em dash in its eight texts", "\u2014", kEmDashTexts, 1),
      spacedMark("a space on each side of the em dash", "\u2014", Spaces::between),
      noCodePoints("no en dash or minus sign", {{0x2013, "en dash"}, {0x2212, "minus sign"}}),
      avoids("no hyphen standing for a dash", {" - "}),
      markAsEnglish("the middle dot where English has it", "\u00B7"),
      spacedMark("a space on each side of the middle dot", "\u00B7", Spaces::between),
      noCodePoints("no opening question or exclamation mark", {{0x00BF, "\u00BF"}, {0x00A1, "\u00A1"}}),
      opensLikeEnglish("opens with a capital where English does"),
      sentencesOpenWithCapital("a capital opens each sentence"),
      capitalsOnlyForNames(
          "inside a sentence only names carry a capital",
          {"Quibs", "IA", "Wi-Fi", "Telegram", "Enter", "Termos", "Servi\u00E7o", "Pol\u00EDtica", "Privacidade"}),
      timeUnits("time units after a space",
                {{"time_day", "d"}, {"time_hour", "h"}, {"time_min", "min"}, {"time_week", "sem"}, {"time_year", "a"}}),
      noWords("the user is você, never tu or vós", {{"tu", "você"},
                                                    {"Tu", "Você"},
                                                    {"te", "você"},
                                                    {"ti", "você"},
                                                    {"contigo", "com você"},
                                                    {"teu", "seu"},
                                                    {"tua", "sua"},
                                                    {"teus", "seus"},
                                                    {"tuas", "suas"},
                                                    {"Teu", "Seu"},
                                                    {"Tua", "Sua"},
                                                    {"vós", "você"},
                                                    {"vos", "você"},
                                                    {"vosso", "seu"},
                                                    {"vossa", "sua"},
                                                    {"Tenta", "Tente"},
                                                    {"tenta", "tente"},
                                                    {"Digita", "Digite"},
                                                    {"Toca", "Toque"},
                                                    {"Adiciona", "Adicione"},
                                                    {"Escreve", "Escreva"},
                                                    {"Verifica", "Verifique"},
                                                    {"verifica", "verifique"},
                                                    {"Informa", "Informe"},
                                                    {"Introduza", "Digite"},
                                                    {"introduza", "digite"},
                                                    {"Insere", "Digite"}}),
      noWordPairs("o feed, o quib, a tag and o Quibs",
                  {{"a", "feed"},       {"uma", "feed"},    {"na", "feed"},   {"da", "feed"},     {"pela", "feed"},
                   {"sua", "feed"},     {"esta", "feed"},   {"essa", "feed"}, {"\u00E0", "feed"}, {"a", "quib"},
                   {"uma", "quib"},     {"na", "quib"},     {"da", "quib"},   {"sua", "quib"},    {"esta", "quib"},
                   {"essa", "quib"},    {"nova", "quib"},   {"as", "quibs"},  {"suas", "quibs"},  {"das", "quibs"},
                   {"nas", "quibs"},    {"novas", "quibs"}, {"a", "quibs"},   {"na", "quibs"},    {"da", "quibs"},
                   {"\u00E0", "quibs"}, {"pela", "quibs"},  {"o", "tag"},     {"um", "tag"},      {"no", "tag"},
                   {"do", "tag"},       {"seu", "tag"},     {"este", "tag"},  {"esse", "tag"},    {"novo", "tag"},
                   {"os", "tags"},      {"seus", "tags"},   {"dos", "tags"},  {"nos", "tags"},    {"novos", "tags"}},
                  "feed and quib are masculine, tag feminine, the product takes o"),
      noWordStems("the catalogue's words for its notions", {{"Elimin", "excluir"},
                                                            {"elimin", "excluir"},
                                                            {"Apag", "excluir"},
                                                            {"apag", "excluir"},
                                                            {"Pesquis", "buscar, busca"},
                                                            {"pesquis", "buscar, busca"},
                                                            {"Subscr", "inscrever-se, inscrição"},
                                                            {"subscr", "inscrever-se, inscrição"},
                                                            {"Assin", "inscrever-se, inscrição, inscrito"},
                                                            {"assin", "inscrever-se, inscrição, inscrito"},
                                                            {"Canal", "estação"},
                                                            {"canal", "estação"},
                                                            {"Canais", "estações"},
                                                            {"canais", "estações"},
                                                            {"Etiquet", "tag"},
                                                            {"etiquet", "tag"},
                                                            {"Hashtag", "tag"},
                                                            {"hashtag", "tag"},
                                                            {"Favorit", "salvos"},
                                                            {"favorit", "salvos"},
                                                            {"Marcador", "salvos"},
                                                            {"marcador", "salvos"},
                                                            {"Report", "denúncia, Denunciar"},
                                                            {"report", "denúncia, Denunciar"},
                                                            {"Relatório", "denúncia"},
                                                            {"relatório", "denúncia"},
                                                            {"Revis", "moderação"},
                                                            {"revis", "moderação"},
                                                            {"Follower", "seguidor"},
                                                            {"follower", "seguidor"},
                                                            {"Badge", "selo"},
                                                            {"badge", "selo"},
                                                            {"Emblema", "selo"},
                                                            {"emblema", "selo"},
                                                            {"Cover", "capa"},
                                                            {"cover", "capa"},
                                                            {"Upload", "enviar"},
                                                            {"upload", "enviar"},
                                                            {"Utilizador", "usuário"},
                                                            {"utilizador", "usuário"},
                                                            {"Ficheiro", "arquivo"},
                                                            {"ficheiro", "arquivo"},
                                                            {"Ecrã", "tela"},
                                                            {"ecrã", "tela"},
                                                            {"Telemóvel", "celular"},
                                                            {"telemóvel", "celular"}}),
      noWords("curtida for a like, Entrar and Sair for the session, IA for AI, e-mail with its hyphen",
              {{"gosto", "curtida"},
               {"Gosto", "curtida"},
               {"gostos", "curtidas"},
               {"Gostos", "curtidas"},
               {"like", "curtida"},
               {"Like", "curtida"},
               {"likes", "curtidas"},
               {"Likes", "curtidas"},
               {"login", "Entrar"},
               {"Login", "Entrar"},
               {"logout", "Sair"},
               {"Logout", "Sair"},
               {"AI", "IA"},
               {"email", "e-mail"},
               {"Email", "E-mail"},
               {"mail", "e-mail"},
               {"Mail", "e-mail"},
               {"OTP", "código"}}),
      avoids("no session phrase for signing in or out",
             {"Iniciar sessão", "iniciar sessão", "Terminar sessão", "terminar sessão", "Encerrar sessão",
              "encerrar sessão", "Faça login", "faça login", "Fazer login", "fazer login"}),
  };
}

// A value-parameterised fixture whose parameter is one Rule, so each rule becomes its own test
// instance and fails on its own.
class PortugueseWritingRuleTest : public testing::TestWithParam<Rule> {};

TEST_P(PortugueseWritingRuleTest, EveryTextFollows) { expectAllFollow(renderedSamples(kCode), GetParam()); }

// rules() is evaluated once, at registration, to produce the parameter list. RuleTestName()
// supplies each instance's name.
INSTANTIATE_TEST_SUITE_P(Portuguese, PortugueseWritingRuleTest, testing::ValuesIn(rules()), RuleTestName());

// For each rule, texts that break it (each written as the catalogue would
// have it but for one fault), so that a rule that lets everything pass shows.
const std::vector<Breach>& breaches() {
  static const std::vector<Breach> all = {
      {"every space is the ordinary space, one at a time", "welcome", "Bem-vindo ao\u00A0Quibs", "Welcome to Quibs"},
      {"every space is the ordinary space, one at a time", "no_results", "Nada  encontrado", "Nothing found"},
      {"every space is the ordinary space, one at a time", "stations_all_empty",
       "Ainda não há estações públicas. \nSeja o primeiro a criar uma.",
       "No public stations yet.\nBe the first to create one."},
      {"line breaks where English has them", "stations_all_empty",
       "Ainda não há estações públicas. Seja o primeiro a criar uma.",
       "No public stations yet.\nBe the first to create one."},
      {"the numbers of English", "enter_otp", "Digite o código de 4 dígitos", "Enter the 6-digit code"},
      {"no space before punctuation", "feedback_message_hint", "O que aconteceu ?", "What happened?"},
      {"no space before punctuation", "feedback_diagnostics", "Vamos anexar : xyz", "Attached: xyz", "xyz"},
      {"no apostrophe of any kind", "load_failed_title", "Não foi possível carregá\u2019lo", "Couldn\u2019t load"},
      {"no apostrophe of any kind", "go_back", "Volta d'onde veio", "Go back"},
      {"guillemets without spaces inside, straight quotes around the quib title", "station_delete_confirm",
       "Excluir \"xyz\"?", "Delete \"xyz\"?", "xyz"},
      {"guillemets without spaces inside, straight quotes around the quib title", "station_delete_confirm",
       "Excluir « xyz »?", "Delete \"xyz\"?", "xyz"},
      {"guillemets without spaces inside, straight quotes around the quib title", "share_quib_text",
       "Ouça o quib «xyz» no Quibs: xyz", "Listen to the quib \"xyz\" on Quibs: xyz", "xyz"},
      {"guillemets without spaces inside, straight quotes around the quib title", "crop", "Escolha uma «miniatura»",
       "Choose a thumbnail"},
      {"no other quotation marks", "ai_generated_toggle_hint", "Exibe o selo \u201CIA\u201D no quib",
       "Shows an \u201CAI\u201D badge on the quib"},
      {"the ellipsis character ends the two update texts", "search_hint", "Encontre algo novo para você\u2026",
       "Find something new for yourself..."},
      {"the ellipsis character ends the two update texts", "update_downloading", "Baixando...", "Downloading\u2026"},
      {"three full stops end the search and comment hints", "write_a_comment", "Escreva um comentário..",
       "Write a comment.."},
      {"three full stops end the search and comment hints", "write_a_comment", "Escreva um comentário\u2026",
       "Write a comment.."},
      {"no other run of full stops", "follows_empty", "Ninguém ainda..", "Nobody yet"},
      {"the em dash in its eight texts", "blocked_hint",
       "Contas bloqueadas somem do feed, da busca e dos comentários, para os dois lados.",
       "Blocked accounts disappear from the feed, search and comments — for both of you."},
      {"the em dash in its eight texts", "already_registered", "Esta conta já existe — tente entrar.",
       "This account already exists. Try signing in."},
      {"a space on each side of the em dash", "seo_title", "Quibs\u2014podcasts de áudio curtos",
       "Quibs — Short Audio Podcasts"},
      {"no en dash or minus sign", "seo_title", "Quibs \u2013 podcasts de áudio curtos",
       "Quibs — Short Audio Podcasts"},
      {"no hyphen standing for a dash", "seo_title", "Quibs - podcasts de áudio curtos",
       "Quibs — Short Audio Podcasts"},
      {"the middle dot where English has it", "station_meta", "xyz, 1 tags, 2 autores, 3 quibs",
       "xyz · 1 tags · 2 authors · 3 quibs", "xyz, 1, 2, 3"},
      {"a space on each side of the middle dot", "station_meta", "xyz·1 tags · 2 autores · 3 quibs",
       "xyz · 1 tags · 2 authors · 3 quibs", "xyz, 1, 2, 3"},
      {"no opening question or exclamation mark", "logout_confirm", "¿Tem certeza de que deseja sair?",
       "Are you sure you want to log out?"},
      {"opens with a capital where English does", "time_now", "Agora", "now"},
      {"opens with a capital where English does", "cancel", "cancelar", "Cancel"},
      {"a capital opens each sentence", "error_occurred", "Ocorreu um erro. tente novamente mais tarde.",
       "An error occurred. Please try again later."},
      {"inside a sentence only names carry a capital", "delete_account", "Excluir Conta", "Delete Account"},
      {"inside a sentence only names carry a capital", "notif_published", "Seu Quib já está no ar",
       "Your quib is now live"},
      {"time units after a space", "time_min", "3min", "3m", "3"},
      {"time units after a space", "time_week", "3 s", "3w", "3"},
      {"the user is você, never tu or vós", "too_many_attempts", "Muitas tentativas. Tenta novamente mais tarde.",
       "Too many attempts. Please try again later."},
      {"the user is você, never tu or vós", "station_private_hint", "Só tu podes ver esta estação",
       "Only you can see this station"},
      {"o feed, o quib, a tag and o Quibs", "feed_empty_message",
       "Novos quibs vão aparecer. Atualize a feed ou volte mais tarde.",
       "New quibs will appear. Refresh the feed or check back later."},
      {"o feed, o quib, a tag and o Quibs", "notif_published", "Sua quib já está no ar", "Your quib is now live"},
      {"o feed, o quib, a tag and o Quibs", "tag_empty_message", "Este tag ainda não tem conteúdo.",
       "This tag has no content for now."},
      {"o feed, o quib, a tag and o Quibs", "welcome", "Bem-vinda à Quibs", "Welcome to Quibs"},
      {"the catalogue's words for its notions", "delete_account", "Eliminar conta", "Delete Account"},
      {"the catalogue's words for its notions", "station_new", "Novo canal", "New Station"},
      {"the catalogue's words for its notions", "feed_mode_subscriptions", "Assinaturas", "Subscriptions"},
      {"the catalogue's words for its notions", "upload_audio_file", "Carregar ficheiro de áudio", "Upload audio file"},
      {"curtida for a like, Entrar and Sair for the session, IA for AI, e-mail with its hyphen", "activity_likes",
       "Gostos", "Likes"},
      {"curtida for a like, Entrar and Sair for the session, IA for AI, e-mail with its hyphen", "enter_email",
       "Digite seu email", "Enter your Email"},
      {"curtida for a like, Entrar and Sair for the session, IA for AI, e-mail with its hyphen", "ai_generated_label",
       "AI", "AI"},
      {"no session phrase for signing in or out", "sign_in", "Iniciar sessão", "Sign in"},
      {"no session phrase for signing in or out", "signin_hint",
       "Faça login para curtir, comentar, salvar e publicar quibs", "Sign in to like, comment, save, and upload quibs"},
  };
  // Returns a reference to the static, so callers never copy or rebuild the breach list.
  return all;
}

// A fixture parameterised on one Breach, so each broken text becomes its own test case.
class PortugueseRuleRejectsTest : public testing::TestWithParam<Breach> {};

// The whole rule list is passed, not one rule, because a Breach names its rule by the string in
// its first field.
TEST_P(PortugueseRuleRejectsTest, RejectsTheBrokenText) { expectRejected(rules(), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Portuguese, PortugueseRuleRejectsTest, testing::ValuesIn(breaches()));

// Compares the current rules() against breaches(), so a rule added to the list without any broken
// text here is reported through expectNoProblems.
TEST(PortugueseWritingRules, EveryRuleHasABrokenText) { expectNoProblems(rulesWithoutBreach(rules(), breaches())); }

}  // namespace
}  // namespace quibs::writing_rules
