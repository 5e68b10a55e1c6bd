// What follows from the service's own decisions: notifications to users and
// the moderation of new quibs and of edits. Expects the store's lock.
#pragma once

#include <cstdint>
#include <string>

#include "store/data_store.h"

namespace quibs_service {

struct NotificationDraft {
  std::string recipientId, type, sourceId, quibId, extra;
  bool isRead = false;
};

// Adds a notification unless the recipient caused it or one blocks the other.
void notify(DataStore& store, const NotificationDraft& draft, int64_t now);

// Approves or rejects a quib that waits for review ("pending" or "processing")
// or its pending edit; answers false when there is nothing to decide.
bool decideQuib(DataStore& store, Quib& quib, bool approve, const std::string& reason, int64_t now);

// Approves new quibs and edits (made after the data's anchor time) that
// have waited at least `afterSeconds`.
void approveDue(DataStore& store, int64_t afterSeconds, int64_t now);

}  // namespace quibs_service
