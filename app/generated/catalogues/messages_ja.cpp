/*
 * Supplies the Japanese message catalogue as constexpr tables with internal linkage: constant
 * texts keyed by MessageKey, five select-case tables, and a positional array of 45 message
 * templates. The select tables are named by the select and selectIn entries of that array, so they
 * must be declared before it. messages() hands all of it, tagged "ja", to one MessageLookup that
 * is built on first use. The constant list here has fewer keys than the Korean, Polish or
 * Portuguese lists.
 */
#include "generated/catalogues/messages_ja.h"

#include <array>

namespace quibs::messages_ja {
namespace {

using intl::Message;
using intl::SelectCase;

// The Japanese constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "タグを入力して Enter を押す"},
    {MessageKey::ai_disclaimer, "このバッジは、作者がこの Quib を生成 AI で作成した、または大きく加工したものとして申告したことを示します。声・音楽・カバー画像など、素材の一部に当てはまる場合があります。"},
    {MessageKey::ai_generated_label, "AI"},
    {MessageKey::ai_generated_toggle, "AI 生成コンテンツ"},
    {MessageKey::ai_generated_toggle_hint, "Quib に「AI」バッジが表示されます"},
    {MessageKey::create_quib, "Quib を作成"},
    {MessageKey::quib_deleted_successfully, "Quib を削除しました"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "アカウント、Quib、関連するすべてのデータが完全に削除されます。この操作は取り消せません。"},
    {MessageKey::enter_otp, "6桁のコードを入力"},
    {MessageKey::error_deleting_quib, "Quib を削除できませんでした。もう一度お試しください。"},
    {MessageKey::error_publishing_quib, "Quib を公開できませんでした。もう一度お試しください。"},
    {MessageKey::feed_empty_message, "新しい Quib が公開されると表示されます。フィードを更新するか、あとで見に来てください。"},
    {MessageKey::listen_on_quibs, "Quibs で聴く"},
    {MessageKey::new_quib_sent, "Quib を審査に送信しました"},
    {MessageKey::notif_commented, "あなたの Quib にコメントしました"},
    {MessageKey::notif_liked_quib, "あなたの Quib にいいねしました"},
    {MessageKey::notif_published, "あなたの Quib が公開されました"},
    {MessageKey::offline_message, "Wi-Fi またはモバイルデータを確認して、もう一度お試しください。"},
    {MessageKey::preferred_languages_hint, "これらの言語の Quib がフィードの上位に表示されます。"},
    {MessageKey::seo_description, "Quibs は短い音声エピソードのフィード。録音して公開し、声・ポッドキャスト・ステーションを見つけよう。ブラウザーでそのまま聴けます。"},
    {MessageKey::seo_title, "Quibs — 短い音声ポッドキャスト"},
    {MessageKey::signin_hint, "ログインすると、いいね・コメント・保存・Quib の投稿ができます"},
    {MessageKey::station_feed_empty, "このステーションにはまだ Quib がありません。\nタグ・作者・Quib を追加して埋めましょう。"},
    {MessageKey::station_name_too_short, "名前は3文字以上で入力してください"},
    {MessageKey::station_need_member, "タグ・作者・Quib を少なくとも1つ追加してください"},
    {MessageKey::station_search_quibs, "Quib を検索"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "まだ公開ステーションがありません。\n最初のステーションを作ってみましょう。"},
    {MessageKey::stations_empty, "まだステーションがありません。\nタグ・作者・お気に入りの Quib でまとめるステーションを作りましょう。"},
    {MessageKey::stations_subscriptions_empty, "まだフォローしていません。\nステーションをフォローするとここに表示されます。"},
    {MessageKey::tag_empty_title, "ここにはまだ Quib がありません"},
    {MessageKey::telegram_enter_code, "Telegram のコードを入力"},
    {MessageKey::title_too_short, "タイトルは3文字以上で入力してください"},
    {MessageKey::username_invalid, "ユーザー名は4文字以上で、半角英数字とアンダースコアのみ使えます"},
    {MessageKey::welcome, "Quibs へようこそ"},
    {MessageKey::welcome_new_user, "Quibs へようこそ！"},
};

// Status wordings paired with the {case} slot of the m8 template. Each is written to sit between
// "Quib は" and "です", so the rejected text gives "Quib は却下です". The keys are the same English words
// in every catalogue here, and only the right-hand text is translated.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "審査待ち"},
    {"processing", "処理中"},
    {"rejected", "却下"},
    {"other", "不明な状態"},
};
// Feedback kinds used by m11, which has no surrounding template, so each text is a complete
// phrase.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "不具合がある"},
    {"idea", "アイデアがある"},
    {"other", "その他"},
};
// Channel nouns paired with the {case} slot of m20. The "other" text is the generic word for a
// method, so the sentence still reads for it.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "電話番号"},
    {"email", "メールアドレス"},
    {"other", "方法"},
};
constexpr SelectCase kRejectReason[] = {
    {"cover", "不適切なカバー"},
    {"rules", "ガイドライン違反"},
    {"spam", "スパム"},
    {"quality", "音質が低い"},
    {"copyright", "著作権侵害"},
    {"duration", "長さが不正"},
    {"processing", "処理エラー"},
    {"other", "その他の理由"},
};
constexpr SelectCase kReportReason[] = {
    {"spam", "スパム"},
    {"abuse", "嫌がらせ・暴言"},
    {"child_safety", "児童の性的虐待・搾取"},
    {"explicit", "不適切なコンテンツ"},
    {"copyright", "著作権侵害"},
    {"misinformation", "誤情報"},
    {"other", "その他"},
};

// The templates are indexed by position. Each m-number comment is the entry's index, 0 through 44,
// and each index holds the same message in every catalogue here, so entries must not be reordered
// or dropped. std::array rejects extra initializers, so this compiles only while
// kMessageFunctionCount is at least 45. Numbered slots such as {0} mark inserted values, and m35
// has four. m26 and m28 have identical text. Plural entries here set only .zero and .other, or
// just .other.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} がコメントしました"),
    /* m1 */ Message::plain("{0} がいいねしました"),
    /* m2 */ Message::plain("{0} が共有しました"),
    /* m3 */ Message::plain("{0} がステーションをフォローしました"),
    /* m4 */ Message::plain("バージョン {0}"),
    /* m5 */ Message::plain("{0} さんをブロックしますか？お互いのクリップとコメントが表示されなくなります。"),
    /* m6 */ Message::plural({.zero = "コメントなし", .other = "コメント {0} 件"}),
    /* m7 */ Message::plain("著作権のある音楽のようです: {0}。著作権のある音楽を含む Quib は審査を通りません"),
    /* m8 */ Message::selectIn("Quib は{case}です", kQuibStatus),
    /* m9 */ Message::plural({.other = "Quib"}),
    /* m10 */ Message::plain("添付します: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.other = "フォロワー"}),
    /* m13 */ Message::plural({.other = "フォロー中"}),
    /* m14 */ Message::plain("Quib の最大長 {0} 分に達しました"),
    /* m15 */ Message::plain("編集が却下されました: {0}"),
    /* m16 */ Message::plain("Quib が却下されました: {0}"),
    /* m17 */ Message::plain("報告により、あなたのコメントが削除されました: {0}"),
    /* m18 */ Message::plain("報告により、あなたの Quib が削除されました: {0}"),
    /* m19 */ Message::plain("報告により、あなたのステーションが削除されました: {0}"),
    /* m20 */ Message::selectIn("この{case}にはコードを送信できません", kOtpMethod),
    /* m21 */ Message::plain("再生速度を {0}x に変更しました"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("{0} への返信"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Quibs で Quib「{0}」を聴いてみて: {1}"),
    /* m26 */ Message::plain("Quibs の {0}: {1}"),
    /* m27 */ Message::plain("Quibs の {0} のプロフィールを見てみて: {1}"),
    /* m28 */ Message::plain("Quibs の {0}: {1}"),
    /* m29 */ Message::plain("Quibs でステーション「{0}」を聴いてみて: {1}"),
    /* m30 */ Message::plain("さらに {0} 件を表示"),
    /* m31 */ Message::plain("{0} でログイン"),
    /* m32 */ Message::plain("{0} のステーション"),
    /* m33 */ Message::plural({.zero = "Quib なし", .other = "Quib {0} 件"}),
    /* m34 */ Message::plain("「{0}」を削除しますか？"),
    /* m35 */ Message::plain("{0} · タグ {1} · 作者 {2} · Quib {3}"),
    /* m36 */ Message::plural({.zero = "フォロワーなし", .other = "フォロワー {0} 人"}),
    /* m37 */ Message::plain("コードを受け取るには {0} にメッセージを送信"),
    /* m38 */ Message::plain("{0}日"),
    /* m39 */ Message::plain("{0}時間"),
    /* m40 */ Message::plain("{0}分"),
    /* m41 */ Message::plain("{0}週"),
    /* m42 */ Message::plural({.other = "{0}年"}),
    /* m43 */ Message::plain("保存先: {0}"),
    /* m44 */ Message::plain("{0} に送信しました。コードの有効期限は10分です"),
}};

}  // namespace

// Every call returns a reference to the same Japanese lookup object.
const MessageLookup& messages() {
  // A function-local static is constructed once, on the first call, and C++ makes concurrent first
  // calls wait for that single construction. The tables it is built from have static storage
  // duration, so they exist for the whole run.
  static const MessageLookup lookup(CatalogueData{"ja", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_ja
