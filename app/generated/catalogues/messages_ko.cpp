/*
 * Supplies the Korean message catalogue as constexpr tables with internal linkage: constant texts
 * keyed by MessageKey, five select-case tables, and a positional array of 45 message templates.
 * The select tables must be declared before the array, because its select and selectIn entries
 * name them. messages() gives all of these, tagged "ko", to one MessageLookup built on the first
 * call. The constant list covers more keys than the Japanese one, among them the feedback, report,
 * update and comment-prompt texts.
 */
#include "generated/catalogues/messages_ko.h"

#include <array>

namespace quibs::messages_ko {
namespace {

using intl::Message;
using intl::SelectCase;

// The Korean constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "태그를 입력하고 Enter를 누르세요"},
    {MessageKey::ai_disclaimer, "이 배지는 작성자가 해당 Quib을 생성 AI로 만들었거나 크게 가공했다고 표시했음을 의미합니다. 목소리, 음악, 커버 등 자료의 일부에 해당할 수 있습니다."},
    {MessageKey::ai_generated_label, "AI"},
    {MessageKey::ai_generated_toggle, "AI 생성 콘텐츠"},
    {MessageKey::ai_generated_toggle_hint, "Quib에 «AI» 배지가 표시됩니다"},
    {MessageKey::create_quib, "Quib 만들기"},
    {MessageKey::quib_deleted_successfully, "Quib을 삭제했습니다"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "계정, Quib, 관련된 모든 데이터가 영구적으로 삭제됩니다. 되돌릴 수 없습니다."},
    {MessageKey::enter_otp, "6자리 코드를 입력하세요"},
    {MessageKey::error_deleting_quib, "Quib을 삭제하지 못했습니다. 다시 시도해 주세요."},
    {MessageKey::error_publishing_quib, "Quib을 게시하지 못했습니다. 다시 시도해 주세요."},
    {MessageKey::feed_empty_message, "새 Quib이 게시되면 표시됩니다. 피드를 새로 고치거나 나중에 다시 확인하세요."},
    {MessageKey::feedback_subtitle, "무슨 일이 있었는지 알려주세요 — 메시지는 팀에 바로 전달됩니다"},
    {MessageKey::feedback_subtitle_shake, "기기를 흔드셨네요 — 무슨 일이 있었는지 알려주세요. 메시지는 팀에 바로 전달됩니다"},
    {MessageKey::listen_on_quibs, "Quibs에서 듣기"},
    {MessageKey::microphone_access_denied, "녹음을 시작할 수 없습니다 — 마이크 권한을 확인하세요"},
    {MessageKey::new_quib_sent, "Quib을 심사에 보냈습니다"},
    {MessageKey::notif_commented, "내 Quib에 댓글을 남겼습니다"},
    {MessageKey::notif_edit_approved, "수정이 승인되었습니다 — 변경 사항이 공개되었습니다"},
    {MessageKey::notif_liked_quib, "내 Quib을 좋아합니다"},
    {MessageKey::notif_published, "내 Quib이 공개되었습니다"},
    {MessageKey::notif_report_dismissed, "신고를 검토했습니다: 위반이 확인되지 않았습니다"},
    {MessageKey::notif_report_resolved, "신고를 검토했습니다: 콘텐츠를 삭제했습니다"},
    {MessageKey::offline_message, "Wi-Fi 또는 모바일 데이터를 확인하고 다시 시도하세요."},
    {MessageKey::preferred_languages_hint, "이 언어의 Quib이 피드 상단에 표시됩니다."},
    {MessageKey::report_details_hint, "설명 (선택)"},
    {MessageKey::report_subtitle, "무엇이 문제인지 알려주세요 — 관리자가 검토합니다"},
    {MessageKey::search_hint, "새로운 것을 찾아보세요..."},
    {MessageKey::seo_description, "Quibs는 짧은 오디오 에피소드의 피드입니다. 녹음하고 게시하고, 목소리와 팟캐스트, 스테이션을 발견하세요. 브라우저에서 바로 들을 수 있습니다."},
    {MessageKey::seo_title, "Quibs — 짧은 오디오 팟캐스트"},
    {MessageKey::signin_hint, "로그인하면 좋아요, 댓글, 저장, Quib 업로드를 할 수 있습니다"},
    {MessageKey::station_feed_empty, "이 스테이션에는 아직 Quib이 없습니다.\n태그, 작성자 또는 Quib을 추가해 채워보세요."},
    {MessageKey::station_name_hint, "예: 모닝 믹스"},
    {MessageKey::station_name_too_short, "이름은 3자 이상이어야 합니다"},
    {MessageKey::station_need_member, "태그, 작성자 또는 Quib을 하나 이상 추가하세요"},
    {MessageKey::station_search_quibs, "Quib 검색"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "아직 공개 스테이션이 없습니다.\n첫 번째 스테이션을 만들어 보세요."},
    {MessageKey::stations_empty, "아직 스테이션이 없습니다.\n태그, 작성자 또는 직접 고른 Quib으로 묶는 스테이션을 만들어 보세요."},
    {MessageKey::stations_subscriptions_empty, "아직 구독이 없습니다.\n스테이션을 구독하면 여기에 표시됩니다."},
    {MessageKey::tag_empty_title, "아직 Quib이 없습니다"},
    {MessageKey::telegram_enter_code, "Telegram 코드 입력"},
    {MessageKey::title_too_short, "제목은 3자 이상이어야 합니다"},
    {MessageKey::update_downloading, "다운로드 중…"},
    {MessageKey::update_verifying, "확인 중…"},
    {MessageKey::username, "@사용자명"},
    {MessageKey::username_invalid, "사용자명은 4자 이상, 영문·숫자·밑줄만 사용할 수 있습니다"},
    {MessageKey::welcome, "Quibs에 오신 것을 환영합니다"},
    {MessageKey::welcome_new_user, "Quibs에 오신 것을 환영합니다!"},
    {MessageKey::write_a_comment, "댓글을 남겨보세요..."},
};

// Status wordings paired with the {case} slot of the m8 template "Quib {case}", so the rejected
// text yields "Quib 거부됨". The keys match the other catalogues word for word, and only the Korean
// text should change.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "심사 대기 중"},
    {"processing", "처리 중"},
    {"rejected", "거부됨"},
    {"other", "알 수 없는 상태"},
};
// Feedback kinds used by m11 with no template around them, so each text is a full spoken phrase.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "문제가 있어요"},
    {"idea", "아이디어가 있어요"},
    {"other", "기타"},
};
// Channel nouns paired with the {case} slot of m20. The template writes the particle as (으)로 after
// the slot, so it reads correctly both after 전화번호, which ends in a vowel, and after 이메일, which
// ends in ㄹ. The texts themselves carry no particle.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "전화번호"},
    {"email", "이메일"},
    {"other", "방법"},
};
constexpr SelectCase kRejectReason[] = {
    {"cover", "부적절한 커버"},
    {"rules", "가이드라인 위반"},
    {"spam", "스팸"},
    {"quality", "낮은 음질"},
    {"copyright", "저작권 침해"},
    {"duration", "잘못된 길이"},
    {"processing", "처리 오류"},
    {"other", "기타 사유"},
};
// Report reasons used by m24. Editing one of these texts does not touch the same-keyed entry in
// kRejectReason.
constexpr SelectCase kReportReason[] = {
    {"spam", "스팸"},
    {"abuse", "괴롭힘 또는 폭력"},
    {"child_safety", "아동 성 착취 또는 학대"},
    {"explicit", "부적절한 콘텐츠"},
    {"copyright", "저작권 침해"},
    {"misinformation", "허위 정보"},
    {"other", "기타"},
};

// The templates are indexed by position. Each m-number comment is the index, 0 to 44, and each
// index carries the same message in every catalogue here, so order must be kept. More than
// kMessageFunctionCount initializers would not compile. Names inserted at {0} can end in a
// consonant or a vowel, so m0 to m3 write 이(가) and m31 and m44 write (으)로 to cover both endings.
// m26 and m28 are identical. Plural entries set only .zero and .other, or just .other.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0}이(가) 댓글 작성"),
    /* m1 */ Message::plain("{0}이(가) 좋아함"),
    /* m2 */ Message::plain("{0}이(가) 공유"),
    /* m3 */ Message::plain("{0}이(가) 스테이션 구독"),
    /* m4 */ Message::plain("버전 {0}"),
    /* m5 */ Message::plain("{0}님을 차단할까요? 서로의 클립과 댓글이 표시되지 않습니다."),
    /* m6 */ Message::plural({.zero = "댓글 없음", .other = "댓글 {0}개"}),
    /* m7 */ Message::plain("저작권이 있는 음악으로 보입니다: {0}. 저작권 음악이 포함된 Quib은 심사를 통과하지 못합니다"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.other = "Quib"}),
    /* m10 */ Message::plain("첨부합니다: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.other = "팔로워"}),
    /* m13 */ Message::plural({.other = "팔로잉"}),
    /* m14 */ Message::plain("Quib 최대 길이 {0}분에 도달했습니다"),
    /* m15 */ Message::plain("수정이 거부되었습니다: {0}"),
    /* m16 */ Message::plain("Quib이 거부되었습니다: {0}"),
    /* m17 */ Message::plain("신고로 내 댓글이 삭제되었습니다: {0}"),
    /* m18 */ Message::plain("신고로 내 Quib이 삭제되었습니다: {0}"),
    /* m19 */ Message::plain("신고로 내 스테이션이 삭제되었습니다: {0}"),
    /* m20 */ Message::selectIn("이 {case}(으)로는 코드를 보낼 수 없습니다", kOtpMethod),
    /* m21 */ Message::plain("재생 속도를 {0}x로 변경했습니다"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("{0}에게 답글"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Quibs에서 Quib 「{0}」을 들어보세요: {1}"),
    /* m26 */ Message::plain("Quibs의 {0}: {1}"),
    /* m27 */ Message::plain("Quibs에서 {0}의 프로필을 확인해 보세요: {1}"),
    /* m28 */ Message::plain("Quibs의 {0}: {1}"),
    /* m29 */ Message::plain("Quibs에서 「{0}」 스테이션을 들어보세요: {1}"),
    /* m30 */ Message::plain("{0}개 더 보기"),
    /* m31 */ Message::plain("{0}(으)로 로그인"),
    /* m32 */ Message::plain("{0}의 스테이션"),
    /* m33 */ Message::plural({.zero = "Quib 없음", .other = "Quib {0}개"}),
    /* m34 */ Message::plain("「{0}」을 삭제할까요?"),
    /* m35 */ Message::plain("{0} · 태그 {1} · 작성자 {2} · Quib {3}"),
    /* m36 */ Message::plural({.zero = "구독자 없음", .other = "구독자 {0}명"}),
    /* m37 */ Message::plain("코드를 받으려면 {0} 에 메시지를 보내세요"),
    /* m38 */ Message::plain("{0}일"),
    /* m39 */ Message::plain("{0}시간"),
    /* m40 */ Message::plain("{0}분"),
    /* m41 */ Message::plain("{0}주"),
    /* m42 */ Message::plural({.other = "{0}년"}),
    /* m43 */ Message::plain("저장 위치: {0}"),
    /* m44 */ Message::plain("{0}(으)로 보냈습니다. 코드는 10분간 유효합니다"),
}};

}  // namespace

// Returns the same Korean lookup object on every call.
const MessageLookup& messages() {
  // The static local is constructed exactly once, on first call, and the language serializes
  // concurrent first calls. The tables passed to CatalogueData are namespace-scope constexpr
  // objects that outlive it.
  static const MessageLookup lookup(CatalogueData{"ko", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_ko
