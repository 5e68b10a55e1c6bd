/*
 * Holds the Chinese catalogue in the same shape as the other language catalogues. It has a table
 * of fixed texts, five select tables and a kMessageFunctionCount-long message array, joined under
 * the tag "zh" by messages(). Chinese has no grammatical number, so the plural entries give an
 * other text plus, in some cases, a zero text. Chinese punctuation is used throughout, such as
 * full-width colons and 《》 title marks around names. The select tables must precede kFunctions,
 * which refers to them.
 */
#include "generated/catalogues/messages_zh.h"

#include <array>

namespace quibs::messages_zh {
namespace {

using intl::Message;
using intl::SelectCase;

// The Chinese constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::activity, "动态"},
    {MessageKey::ai_disclaimer, "这个标记表示作者声明该 Quib 由生成式 AI 创作或经过大幅加工，可能涉及人声、音乐、封面或素材的其他部分。"},
    {MessageKey::ai_generated_label, "AI"},
    {MessageKey::ai_generated_toggle, "AI 生成内容"},
    {MessageKey::ai_generated_toggle_hint, "Quib 上会显示「AI」标记"},
    {MessageKey::blocked_hint, "被屏蔽的账号会从信息流、搜索和评论中消失——双方都是。"},
    {MessageKey::create_quib, "创建 Quib"},
    {MessageKey::crop, "选择封面缩略图"},
    {MessageKey::quib_deleted_successfully, "Quib 已删除"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "你的账号、Quib 以及所有相关数据将被永久删除，且无法恢复。"},
    {MessageKey::delete_comment_confirm, "删除这条评论？该操作无法撤销。"},
    {MessageKey::enter_otp, "请输入 6 位验证码"},
    {MessageKey::error_deleting_quib, "Quib 删除失败，请重试。"},
    {MessageKey::error_publishing_quib, "Quib 发布失败，请重试。"},
    {MessageKey::feed_empty_message, "有新的 Quib 发布后就会出现在这里。刷新动态或稍后再来看看。"},
    {MessageKey::feed_mode_subscriptions, "关注"},
    {MessageKey::feedback_message_hint, "发生了什么？"},
    {MessageKey::feedback_sent, "谢谢！消息已发送"},
    {MessageKey::feedback_subtitle, "告诉我们发生了什么 — 消息将直接发送给团队"},
    {MessageKey::feedback_subtitle_shake, "你摇了摇手机 — 告诉我们发生了什么，消息将直接发送给团队"},
    {MessageKey::following_title, "关注"},
    {MessageKey::listen_on_quibs, "在 Quibs 收听"},
    {MessageKey::logout_confirm, "确定要退出登录吗？"},
    {MessageKey::logout_other_devices_confirm, "在除本设备以外的所有设备上退出登录？"},
    {MessageKey::microphone_access_denied, "无法开始录制 — 请检查麦克风权限"},
    {MessageKey::new_quib_sent, "Quib 已提交审核"},
    {MessageKey::notif_commented, "评论了你的 Quib"},
    {MessageKey::notif_edit_approved, "修改已通过 — 已生效"},
    {MessageKey::notif_liked_quib, "赞了你的 Quib"},
    {MessageKey::notif_published, "你的 Quib 已发布"},
    {MessageKey::notif_report_dismissed, "你的举报已处理：未发现违规"},
    {MessageKey::notif_report_resolved, "你的举报已处理：相关内容已删除"},
    {MessageKey::offline_message, "请检查 Wi-Fi 或移动数据后重试。"},
    {MessageKey::preferred_languages_hint, "这些语言的 Quib 会在你的动态中优先展示。"},
    {MessageKey::report_details_hint, "补充说明（可选）"},
    {MessageKey::report_subtitle, "告诉我们问题所在 — 审核人员会处理你的举报"},
    {MessageKey::revoke_session_confirm, "在此设备上退出登录？"},
    {MessageKey::search_hint, "发现新内容…"},
    {MessageKey::seo_description, "Quibs 是短音频节目的动态流：录制、发布，发现声音、播客和电台。直接在浏览器里收听。"},
    {MessageKey::seo_title, "Quibs — 短音频播客"},
    {MessageKey::signin_hint, "登录后可以点赞、评论、收藏和发布 Quib"},
    {MessageKey::station_feed_empty, "这个电台还没有 Quib。\n添加标签、作者或 Quib 来充实它。"},
    {MessageKey::station_name_hint, "例如：清晨合辑"},
    {MessageKey::station_name_too_short, "名称至少需要 3 个字符"},
    {MessageKey::station_need_member, "请至少添加一个标签、作者或 Quib"},
    {MessageKey::station_search_quibs, "搜索 Quib"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "还没有公开电台。\n来创建第一个吧。"},
    {MessageKey::stations_empty, "还没有电台。\n创建电台，把 Quib 按标签、作者或手动挑选整理起来。"},
    {MessageKey::stations_subscriptions, "订阅"},
    {MessageKey::stations_subscriptions_empty, "还没有订阅。\n订阅电台后会显示在这里。"},
    {MessageKey::tag_empty_title, "这里还没有 Quib"},
    {MessageKey::telegram_enter_code, "输入 Telegram 中的验证码"},
    {MessageKey::title_too_short, "标题至少需要 3 个字符"},
    {MessageKey::update_downloading, "下载中…"},
    {MessageKey::update_verifying, "校验中…"},
    {MessageKey::username, "@用户名"},
    {MessageKey::username_invalid, "用户名至少 4 个字符，仅限拉丁字母、数字或下划线"},
    {MessageKey::welcome, "欢迎来到 Quibs"},
    {MessageKey::welcome_back, "欢迎回来！"},
    {MessageKey::welcome_new_user, "欢迎来到 Quibs！"},
    {MessageKey::write_a_comment, "写评论…"},
};

// Status phrases that follow "Quib " in m8's frame, for example "Quib 待审核". The last key is
// "other", as in each table in this file.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "待审核"},
    {"processing", "处理中"},
    {"rejected", "已拒绝"},
    {"other", "状态未知"},
};
// Used whole by m11 through select, so each value is a complete label.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "出问题了"},
    {"idea", "我有个想法"},
    {"other", "其他"},
};
// Placed directly after 此 in m20's frame "无法向此{case}发送验证码", which has no spaces around {case}. The
// values must therefore be bare nouns with no leading or trailing spaces.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "手机号"},
    {"email", "邮箱"},
    {"other", "方式"},
};
// Reasons used standalone by m22, with eight keys ending in "other". The key "processing"
// reappears in kQuibStatus with different text.
constexpr SelectCase kRejectReason[] = {
    {"cover", "封面不合适"},
    {"rules", "违反规则"},
    {"spam", "垃圾内容"},
    {"quality", "音质过低"},
    {"copyright", "侵犯版权"},
    {"duration", "时长不符合要求"},
    {"processing", "处理出错"},
    {"other", "其他原因"},
};
// Report labels for m24. "spam" gives the same text here as in kRejectReason, but the tables are
// separate, so changing one leaves the other as it is.
constexpr SelectCase kReportReason[] = {
    {"spam", "垃圾内容"},
    {"abuse", "骚扰或辱骂"},
    {"child_safety", "儿童性侵害或剥削"},
    {"explicit", "不当内容"},
    {"copyright", "侵犯版权"},
    {"misinformation", "虚假信息"},
    {"other", "其他"},
};

constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} 发表了评论"),
    /* m1 */ Message::plain("{0} 点了赞"),
    /* m2 */ Message::plain("{0} 分享了"),
    /* m3 */ Message::plain("{0} 订阅了一个电台"),
    /* m4 */ Message::plain("版本 {0}"),
    /* m5 */ Message::plain("屏蔽 {0}？你将看不到对方的片段和评论，对方也看不到你的。"),
    /* m6 */ Message::plural({.zero = "暂无评论", .other = "{0} 条评论"}),
    /* m7 */ Message::plain("似乎含有受版权保护的音乐：{0}。含版权音乐的 Quib 无法通过审核"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.other = "Quib"}),
    /* m10 */ Message::plain("将附上：{0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.other = "粉丝"}),
    /* m13 */ Message::plural({.other = "关注"}),
    /* m14 */ Message::plain("已达到 Quib 的最长时长 {0} 分钟"),
    /* m15 */ Message::plain("修改被拒绝：{0}"),
    /* m16 */ Message::plain("Quib 被拒绝：{0}"),
    /* m17 */ Message::plain("你的评论因举报被删除：{0}"),
    /* m18 */ Message::plain("你的 Quib 因举报被删除：{0}"),
    /* m19 */ Message::plain("你的电台因举报被删除：{0}"),
    /* m20 */ Message::selectIn("无法向此{case}发送验证码", kOtpMethod),
    /* m21 */ Message::plain("播放速度已调为 {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("回复 {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("来 Quibs 听 Quib《{0}》：{1}"),
    /* m26 */ Message::plain("Quibs 上的 {0}：{1}"),
    /* m27 */ Message::plain("看看 {0} 在 Quibs 的主页：{1}"),
    /* m28 */ Message::plain("Quibs 上的 {0}：{1}"),
    /* m29 */ Message::plain("来 Quibs 听《{0}》电台：{1}"),
    /* m30 */ Message::plain("再显示 {0} 条"),
    /* m31 */ Message::plain("使用 {0} 登录"),
    /* m32 */ Message::plain("{0} 的电台"),
    /* m33 */ Message::plural({.zero = "暂无 Quib", .other = "{0} 个 Quib"}),
    /* m34 */ Message::plain("删除《{0}》？"),
    /* m35 */ Message::plain("{0} · {1} 个标签 · {2} 位作者 · {3} 个 Quib"),
    /* m36 */ Message::plural({.zero = "暂无订阅者", .other = "{0} 位订阅者"}),
    /* m37 */ Message::plain("给 {0} 发消息以获取验证码"),
    /* m38 */ Message::plain("{0} 天"),
    /* m39 */ Message::plain("{0} 小时"),
    /* m40 */ Message::plain("{0} 分钟"),
    /* m41 */ Message::plain("{0} 周"),
    /* m42 */ Message::plural({.other = "{0} 年"}),
    /* m43 */ Message::plain("已保存到：{0}"),
    /* m44 */ Message::plain("已发送至 {0}，验证码 10 分钟内有效"),
}};

}  // namespace

// Returns the one Chinese lookup. Each call gives a reference to the same object, which lasts
// until the program exits.
const MessageLookup& messages() {
  // Constructed on the first call only, and the language guarantees a single initialisation even
  // under concurrent first calls. The "zh" tag and the two tables stay fixed afterwards.
  static const MessageLookup lookup(CatalogueData{"zh", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_zh
