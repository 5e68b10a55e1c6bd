// Quibs/Create (an upload with the audio and an optional cover) and
// Quibs/Update (details and an optional new cover).
#include "routes/quib_form.h"
#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "routes/upload_checks.h"
#include "store/moderation.h"
#include "util/base64.h"

namespace quibs_service {

namespace {

// Durations above this count of milliseconds are rejected in process, so 120500 passes and 120501
// is rejected.
constexpr int kMaxDurationMs = 120500;  // two minutes, with a little slack for encoders

// Measures the stored audio; a file that cannot be decoded or is too long is
// rejected as moderation would.
void process(Quib& quib, ServiceContext& context) {
  // process reads quib.audioFile, so create must store the audio before calling it. An empty
  // analysis means the stored file could not be measured.
  auto analysis = context.media.analyseUpload(quib.audioFile);
  if (!analysis) {
    // The quib returns early with no duration or spectrum set, and create still saves it, with
    // status "rejected".
    quib.status = "rejected";
    quib.reason = "processing";
    return;
  }
  // The measurements are kept before the length check, so a quib rejected for "duration" still
  // carries its duration and spectrum.
  quib.durationMs = analysis->durationMs;
  quib.spectrumBands = analysis->spectrum.bands;
  quib.spectrumBase64 = base64Encode(analysis->spectrum.bytes);
  if (quib.durationMs > kMaxDurationMs) {
    quib.status = "rejected";
    quib.reason = "duration";
  }
}

Reply create(Call& call, ServiceContext& context) {
  // Both uploads are checked before any refusal, so a request with no audio gets "audio_required"
  // even when the cover is also bad.
  auto audio = checkAudio(call, "audio", context.options);
  auto cover = checkImage(call, "artwork", context.options);
  if (audio.file == nullptr) return Reply::refuse("audio_required");
  if (!audio.refusal.empty()) return Reply::refuse(audio.refusal);
  if (!cover.refusal.empty()) return Reply::refuse(cover.refusal);
  // The form is read only after both files pass their checks. Its message becomes the refusal
  // code.
  auto form = readQuibForm(call, context.store);
  if (!form.form) return Reply::refuse(form.message);

  Quib quib;
  quib.id = context.store.nextId("quib", 1001);
  // Draws 8-character keys until no stored quib answers to one.
  quib.shortUrl = freshKey(8, [&](const std::string& key) { return context.store.quibByShortUrl(key) != nullptr; });
  quib.userId = call.userId;
  quib.title = form.form->title;
  quib.description = form.form->description;
  quib.lang = form.form->lang;
  quib.tagIds = form.form->tagIds;
  quib.transcript = form.form->transcript;
  // Only the exact value "1" marks the quib as AI-generated; any other value, or none, leaves it
  // false.
  quib.aiGenerated = call.get("ai_generated") == "1";
  quib.status = "pending";
  quib.createdAt = call.now;
  quib.audioExtension = audio.kind.extension;
  // The audio is written under the new id before analysis, so it stays stored even when process
  // rejects the quib.
  quib.audioFile = context.media.storeUpload("audio", quib.id, audio.kind.extension, audio.file->data);
  if (cover.file != nullptr) {
    quib.cover = "file";
    // The first cover is named "<id>-1"; update names later covers from coverVersion + 1.
    quib.coverFile = context.media.storeUpload("covers", quib.id + "-1", cover.kind.extension, cover.file->data);
  }
  process(quib, context);
  // The title becomes the transcript line only when the request sets auto_transcribe to "1", no
  // transcript came with the form, and processing did not reject the quib.
  if (call.get("auto_transcribe") == "1" && quib.transcript.empty() && quib.status != "rejected") {
    quib.transcript.push_back({0, quib.title});  // the stand-in "transcriber" reads out the title
  }
  // The copy pushed here is the stored record, so the reply reads it back with back() rather than
  // using the local quib.
  context.store.data().quibs.push_back(quib);
  context.store.markChanged();
  // A rejected quib is still saved, and its owner is notified with the reason ("processing" or
  // "duration").
  if (quib.status == "rejected") {
    notify(context.store, {quib.userId, "reject", "", quib.id, quib.reason}, call.now);
  }
  return Reply::ok({{"data", quibRecord(viewOf(call, context), context.store.data().quibs.back())}});
}

// Transcripts count as equal only if they hold the same lines in the same order, with matching
// time and text.
bool sameTranscript(const std::vector<TranscriptLine>& a, const std::vector<TranscriptLine>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].t != b[i].t || a[i].text != b[i].text) return false;
  }
  return true;
}

// Edits of an approved quib's title, description or cover wait for review;
// other changes, and edits of quibs not yet approved, apply at once.
Reply update(Call& call, ServiceContext& context) {
  // A quib owned by someone else answers not_found, exactly like a missing one.
  Quib* quib = context.store.quib(call.get("quib_id"));
  if (quib == nullptr || quib->userId != call.userId) return notFound();
  auto cover = checkImage(call, "artwork", context.options);
  // The cover is checked before the form, and it is optional here. With no artwork the quib keeps
  // its cover.
  if (!cover.refusal.empty()) return Reply::refuse(cover.refusal);
  auto read = readQuibForm(call, context.store);
  if (!read.form) return Reply::refuse(read.message);
  const QuibForm& form = *read.form;
  // An empty transcript is not sent, so a missing one keeps the old lines.
  const auto transcript = call.has("transcript") ? form.transcript : quib->transcript;
  // Only title, description and a new cover count as reviewed edits. They alone can hold an
  // approved quib's edit for review.
  const bool reviewed = form.title != quib->title || form.description != quib->description || cover.file;
  // Language, tags and transcript changes apply directly. A request equal to the stored quib on
  // every field is refused as "no_changes".
  const bool changed = reviewed || form.lang != quib->lang || form.tagIds != quib->tagIds ||
                       !sameTranscript(transcript, quib->transcript);
  if (!changed) return Reply::refuse("no_changes");

  std::string coverFile;
  if (cover.file != nullptr) {
    // The cover is stored before the pending decision, so a held edit also has its file on disk.
    // coverVersion is raised only when the cover is applied.
    coverFile = context.media.storeUpload("covers", quib->id + "-" + std::to_string(quib->coverVersion + 1),
                                          cover.kind.extension, cover.file->data);
  }
  bool pending = false;
  // For an approved quib with a reviewed change, the whole edit is held, including lang, tags and
  // transcript, and it replaces any earlier pending edit. The live quib stays unchanged.
  if (quib->status == "approved" && reviewed) {
    quib->hasPendingEdit = true;
    quib->pendingEdit = {form.title, form.description, form.lang, form.tagIds, transcript, coverFile, call.now};
    pending = true;
  } else {
    // This branch covers any unapproved quib, and approved quibs whose change touches only lang,
    // tags or transcript. Example: retagging an approved quib applies at once with pending false.
    quib->title = form.title;
    quib->description = form.description;
    quib->lang = form.lang;
    quib->tagIds = form.tagIds;
    quib->transcript = transcript;
    if (!coverFile.empty()) {
      quib->cover = "file";
      quib->coverFile = coverFile;
      ++quib->coverVersion;
    }
    // Editing a rejected quib sends it back to "pending". The reason is cleared and createdAt
    // moves to now.
    if (quib->status == "rejected") {
      quib->status = "pending";
      quib->reason.clear();
      quib->createdAt = call.now;
    }
    // pending is true whenever the quib is not yet approved, even though the edit itself was
    // applied.
    pending = quib->status != "approved";
  }
  context.store.markChanged();
  return Reply::ok({{"pending", pending}, {"data", quibRecord(viewOf(call, context), *quib)}});
}

}  // namespace

// Create takes only multipart bodies, because it needs the audio file. Update also accepts JSON
// for edits without a new cover.
void addQuibWriteRoutes(ActionTable& table) {
  table.add("Quibs", "Create", kMultipart, Access::signedIn, create);
  table.add("Quibs", "Update", kJson | kMultipart, Access::signedIn, update);
}

}  // namespace quibs_service
