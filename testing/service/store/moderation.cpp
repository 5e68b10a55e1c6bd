/*
 * Applies moderation outcomes to quibs and tells their authors. decideQuib settles a pending edit
 * or a waiting new quib, marks the store changed and passes a draft to notify; approveDue is the
 * automatic path that calls decideQuib with approval for items that have waited long enough.
 */
#include "store/moderation.h"

#include "store/queries.h"

namespace quibs_service {

void notify(DataStore& store, const NotificationDraft& draft, int64_t now) {
  // Nothing is added for an empty recipient, a self-caused event, a missing or deleted recipient,
  // or a block in either direction.
  if (draft.recipientId.empty() || draft.recipientId == draft.sourceId) return;
  if (store.user(draft.recipientId) == nullptr) return;
  if (blockedBetween(store, draft.recipientId, draft.sourceId)) return;
  Notification n;
  n.id = store.nextId("notification", 5001);
  n.userId = draft.recipientId;
  n.type = draft.type;
  n.sourceId = draft.sourceId;
  n.quibId = draft.quibId;
  n.extra = draft.extra;
  n.isRead = draft.isRead;
  n.createdAt = now;
  store.data().notifications.push_back(std::move(n));
  store.markChanged();
}

namespace {

void applyEdit(Quib& quib) {
  QuibEdit& edit = quib.pendingEdit;
  quib.title = edit.title;
  quib.description = edit.description;
  quib.lang = edit.lang;
  quib.tagIds = edit.tagIds;
  quib.transcript = edit.transcript;
  if (!edit.coverFile.empty()) {
    quib.cover = "file";
    quib.coverFile = edit.coverFile;
    // A new version changes the path artworkPath builds, so the new cover gets a new URL.
    ++quib.coverVersion;
  }
}

}  // namespace

bool decideQuib(DataStore& store, Quib& quib, bool approve, const std::string& reason, int64_t now) {
  NotificationDraft draft{quib.userId, "", "", quib.id, ""};
  // An edit is decided before the quib's own status; the draft has no source, so the block check
  // in notify never stops it.
  if (quib.hasPendingEdit) {
    if (approve) applyEdit(quib);
    quib.hasPendingEdit = false;
    quib.pendingEdit = {};
    draft.type = approve ? "edit_approved" : "edit_rejected";
  } else if (quib.status == "pending" || quib.status == "processing") {
    quib.status = approve ? "approved" : "rejected";
    quib.reason = approve ? "" : reason;
    if (approve) quib.createdAt = now;  // a published quib is new in the feeds
    draft.type = approve ? "publish" : "reject";
  } else {
    return false;
  }
  if (!approve) draft.extra = reason;
  store.markChanged();
  notify(store, draft, now);
  return true;
}

void approveDue(DataStore& store, int64_t afterSeconds, int64_t now) {
  for (auto& quib : store.data().quibs) {
    // Seeded states (made before the anchor) stay as they are.
    const int64_t since = quib.hasPendingEdit ? quib.pendingEdit.createdAt : quib.createdAt;
    if (quib.deleted || since < store.data().anchor) continue;
    // With afterSeconds 30 and now 1000, items made at 970 or earlier are approved; "processing"
    // quibs never qualify here.
    const bool waiting = quib.hasPendingEdit ? quib.pendingEdit.createdAt <= now - afterSeconds
                                             : quib.status == "pending" && quib.createdAt <= now - afterSeconds;
    if (waiting) decideQuib(store, quib, /*approve=*/true, "", now);
  }
}

}  // namespace quibs_service
