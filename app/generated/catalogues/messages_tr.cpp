/*
 * Holds the Turkish catalogue in the same shape as the other language catalogues. It has a table
 * of fixed texts, five select tables and a kMessageFunctionCount-long message array, all exposed
 * together through messages() under the tag "tr". Turkish keeps a noun singular after a number, so
 * the plural entries give only an other text, sometimes with a zero text. For the same reason, m14
 * is a plain message rather than a plural one. The select tables are named inside kFunctions, so
 * they must stay above it.
 */
#include "generated/catalogues/messages_tr.h"

#include <array>

namespace quibs::messages_tr {
namespace {

using intl::Message;
using intl::SelectCase;

// The Turkish constant texts written so far, in catalogue order; every
// other constant key shows its English text.
constexpr ConstantText kTexts[] = {
    {MessageKey::add_tags_hint, "Etiket ekle ve Enter’a bas"},
    {MessageKey::ai_disclaimer, "Bu etiket, yazarın quib’ı üretken yapay zekâ ile oluşturulmuş veya büyük ölçüde işlenmiş olarak işaretlediğini gösterir. Ses, müzik, kapak ya da materyalin başka bir bölümü için geçerli olabilir."},
    {MessageKey::ai_generated_label, "YZ"},
    {MessageKey::ai_generated_toggle, "Yapay zekâ ile üretilen içerik"},
    {MessageKey::ai_generated_toggle_hint, "Quib üzerinde «YZ» etiketi gösterilir"},
    {MessageKey::cancel, "İptal"},
    {MessageKey::create_quib, "Quib oluştur"},
    {MessageKey::quib_deleted_successfully, "Quib silindi"},
    {MessageKey::quibs, "Quibs"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account_confirm, "Hesabın, quib’ların ve ilgili tüm veriler kalıcı olarak silinecek. Bu işlem geri alınamaz."},
    {MessageKey::enter_otp, "6 haneli kodu gir"},
    {MessageKey::error_deleting_quib, "Quib silinemedi. Lütfen tekrar dene."},
    {MessageKey::error_publishing_quib, "Quib yayınlanamadı. Lütfen tekrar dene."},
    {MessageKey::feed_empty_message, "Yeni quib’lar yayınlandıkça görünecek. Akışı yenile ya da daha sonra tekrar bak."},
    {MessageKey::listen_on_quibs, "Quibs’ta dinle"},
    {MessageKey::new_quib_sent, "Quib incelemeye gönderildi"},
    {MessageKey::notif_commented, "Quib’ına yorum yaptı"},
    {MessageKey::notif_liked_quib, "Quib’ını beğendi"},
    {MessageKey::notif_published, "Quib’ın artık yayında"},
    {MessageKey::offline_message, "Wi-Fi veya mobil veri bağlantını kontrol edip tekrar dene."},
    {MessageKey::offline_title, "İnternet bağlantısı yok"},
    {MessageKey::preferred_languages_hint, "Bu dillerdeki quib’lar akışında daha üstte gösterilir."},
    {MessageKey::record, "Kaydet"},
    {MessageKey::save, "Kaydet"},
    {MessageKey::search_hint, "Kendine yeni bir şeyler bul..."},
    {MessageKey::seo_description, "Quibs kısa sesli bölümlerden oluşan bir akış: kaydet, yayınla; sesleri, podcast’leri ve istasyonları keşfet. Doğrudan tarayıcında dinle."},
    {MessageKey::seo_title, "Quibs — kısa sesli podcast’ler"},
    {MessageKey::signin_hint, "Beğenmek, yorum yapmak, kaydetmek ve quib yüklemek için giriş yap"},
    {MessageKey::station_feed_empty, "Bu istasyonda henüz quib yok.\nDoldurmak için etiket, yazar veya quib ekle."},
    {MessageKey::station_name_hint, "örn. Sabah mix’i"},
    {MessageKey::station_name_too_short, "Ad en az 3 karakter olmalı"},
    {MessageKey::station_need_member, "En az bir etiket, yazar veya quib ekle"},
    {MessageKey::station_search_quibs, "Quib ara"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations, "İstasyonlar"},
    {MessageKey::stations_all_empty, "Henüz herkese açık istasyon yok.\nİlk oluşturan sen ol."},
    {MessageKey::stations_empty, "Henüz istasyon yok.\nQuib’ları etiketlere, yazarlara göre ya da elle toplamak için bir istasyon oluştur."},
    {MessageKey::stations_subscriptions_empty, "Henüz abonelik yok.\nİstasyonlara abone ol, burada görünsünler."},
    {MessageKey::tag_empty_title, "Burada henüz quib yok"},
    {MessageKey::telegram_enter_code, "Telegram’dan gelen kodu girin"},
    {MessageKey::terms_hint, "Devam ederek Kullanım Koşulları’nı ve Gizlilik Politikası’nı kabul etmiş olursun."},
    {MessageKey::time_now, "şimdi"},
    {MessageKey::title_too_short, "Başlık en az 3 karakter olmalı"},
    {MessageKey::update_downloading, "İndiriliyor…"},
    {MessageKey::update_install, "Yükle"},
    {MessageKey::update_verifying, "Doğrulanıyor…"},
    {MessageKey::upload, "Yükle"},
    {MessageKey::username, "@kullanıcıadı"},
    {MessageKey::username_invalid, "Kullanıcı adı en az 4 karakter olmalı: Latin harfleri, rakam veya alt çizgi"},
    {MessageKey::welcome, "Quibs’a hoş geldin"},
    {MessageKey::welcome_new_user, "Quibs’a hoş geldin!"},
    {MessageKey::write_a_comment, "Yorum yaz..."},
};

// Status words for m8's frame "Quib {case}". Each value is a predicate that follows the noun, such
// as the locative "incelemede" for pending. As in every table here, the last key is "other".
constexpr SelectCase kQuibStatus[] = {
    {"pending", "incelemede"},
    {"processing", "işleniyor"},
    {"rejected", "reddedildi"},
    {"other", "bilinmeyen durumda"},
};
// Used whole by m11 through select, so each value is a complete label that stands on its own.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Bir şey bozuk"},
    {"idea", "Bir fikrim var"},
    {"other", "Başka bir şey"},
};
// Fills m20's frame "Kodu bu {case} gönderemiyoruz", where the verb needs a dative object. Each
// value therefore carries its own dative suffix: "numarasına", "adresine" and "yönteme". A new
// value must include the suffix, or the sentence will not be grammatical.
constexpr SelectCase kOtpMethod[] = {
    {"phone", "telefon numarasına"},
    {"email", "e-posta adresine"},
    {"other", "yönteme"},
};
// Lowercase reasons used standalone by m22. There are eight keys, ending with "other". The key
// "processing" also appears in kQuibStatus, where it has different text.
constexpr SelectCase kRejectReason[] = {
    {"cover", "uygunsuz kapak"},
    {"rules", "kural ihlali"},
    {"spam", "spam"},
    {"quality", "düşük ses kalitesi"},
    {"copyright", "telif hakkı ihlali"},
    {"duration", "geçersiz süre"},
    {"processing", "işleme hatası"},
    {"other", "başka bir neden"},
};
constexpr SelectCase kReportReason[] = {
    {"spam", "Spam"},
    {"abuse", "Taciz veya istismar"},
    {"child_safety", "Çocukların cinsel istismarı veya sömürüsü"},
    {"explicit", "Uygunsuz içerik"},
    {"copyright", "Telif hakkı ihlali"},
    {"misinformation", "Yanlış bilgi"},
    {"other", "Diğer"},
};

constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} yorum yaptı"),
    /* m1 */ Message::plain("{0} beğendi"),
    /* m2 */ Message::plain("{0} paylaştı"),
    /* m3 */ Message::plain("{0} bir istasyona abone oldu"),
    /* m4 */ Message::plain("Sürüm {0}"),
    /* m5 */ Message::plain("{0} engellensin mi? Onun kliplerini ve yorumlarını görmezsiniz, o da sizinkileri."),
    /* m6 */ Message::plural({.zero = "Yorum yok", .other = "{0} yorum"}),
    /* m7 */ Message::plain("Telif hakkı olan müzik gibi görünüyor: {0}. Telifli müzik içeren quib’lar incelemeyi geçemez"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.other = "quib"}),
    /* m10 */ Message::plain("Eklenecek: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */ Message::plural({.other = "takipçi"}),
    /* m13 */ Message::plural({.other = "takip"}),
    /* m14 */ Message::plain("En fazla {0} dakikalık quib süresine ulaşıldı"),
    /* m15 */ Message::plain("Değişiklik reddedildi: {0}"),
    /* m16 */ Message::plain("Quib reddedildi: {0}"),
    /* m17 */ Message::plain("Yorumun bir şikâyet sonrası kaldırıldı: {0}"),
    /* m18 */ Message::plain("Quib’ın bir şikâyet sonrası kaldırıldı: {0}"),
    /* m19 */ Message::plain("İstasyonun bir şikâyet sonrası kaldırıldı: {0}"),
    /* m20 */ Message::selectIn("Kodu bu {case} gönderemiyoruz", kOtpMethod),
    /* m21 */ Message::plain("Oynatma hızı {0}x olarak değiştirildi"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("{0} adlı kişiye yanıt"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Quibs’ta \"{0}\" adlı quib’ı dinle: {1}"),
    /* m26 */ Message::plain("Quibs’ta {0}: {1}"),
    /* m27 */ Message::plain("Quibs’ta {0} profiline bak: {1}"),
    /* m28 */ Message::plain("Quibs’ta {0}: {1}"),
    /* m29 */ Message::plain("Quibs’ta «{0}» istasyonunu dinle: {1}"),
    /* m30 */ Message::plain("{0} tane daha göster"),
    /* m31 */ Message::plain("{0} ile giriş yap"),
    /* m32 */ Message::plain("{0} istasyonu"),
    /* m33 */ Message::plural({.zero = "quib yok", .other = "{0} quib"}),
    /* m34 */ Message::plain("«{0}» silinsin mi?"),
    /* m35 */ Message::plain("{0} · {1} etiket · {2} yazar · {3} quib"),
    /* m36 */ Message::plural({.zero = "abone yok", .other = "{0} abone"}),
    /* m37 */ Message::plain("Kod almak için {0} hesabına yazın"),
    /* m38 */ Message::plain("{0} g"),
    /* m39 */ Message::plain("{0} sa"),
    /* m40 */ Message::plain("{0} dk"),
    /* m41 */ Message::plain("{0} hf"),
    /* m42 */ Message::plural({.other = "{0} y"}),
    /* m43 */ Message::plain("Şuraya kaydedildi: {0}"),
    /* m44 */ Message::plain("Kodu {0} adresine gönderdik. Kod 10 dakika geçerli"),
}};

}  // namespace

// Returns the one Turkish lookup. Each call gives a reference to the same object, which lasts
// until the program exits.
const MessageLookup& messages() {
  // Constructed only on the first call, and the language runs a function-local static's
  // initialiser once even under concurrent first calls. The tag "tr" and the two constant tables
  // fix what the lookup holds for its whole life.
  static const MessageLookup lookup(CatalogueData{"tr", kTexts, kFunctions});
  return lookup;
}

}  // namespace quibs::messages_tr
