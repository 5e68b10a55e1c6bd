// The signed-in user's own account: profile edits, deletion, devices
// (sessions) and the notification setting.
#include "media/sniff.h"
#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "store/queries.h"
#include "util/text.h"

namespace quibs_service {

namespace {

// Validated profile values, filled completely before the user is touched, so a refused edit leaves
// the stored user unchanged.
struct ProfileEdit {
  std::string username, displayName, description, website;
  std::vector<std::string> interests, languages;
  ActivityVisibility visibility;
};

// Reads the edit; answers the refusal code, or "" when it is valid.
std::string readEdit(const Call& call, DataStore& store, const User& user, ProfileEdit& edit) {
  // Each field defaults to the user's current value, so an edit may carry only the fields it
  // changes.
  edit.username = trim(call.get("username", user.username));
  // A single leading @ is dropped, so "@name" and "name" make the same request.
  if (startsWith(edit.username, "@")) edit.username.erase(0, 1);
  if (!validUsername(edit.username)) return "invalid_username";
  // A name held by another user is refused with the same code as a malformed one; keeping one's
  // own name passes.
  if (const User* other = store.userByName(edit.username); other != nullptr && other->id != user.id) {
    return "invalid_username";
  }
  edit.displayName = trim(call.get("display_name", user.displayName));
  // The display name and description are measured with utf8Length, the website in bytes.
  if (edit.displayName.empty() || utf8Length(edit.displayName) > 60) return "invalid_display_name";
  edit.description = trim(call.get("description", user.description));
  edit.website = trim(call.get("website", user.website));
  if (utf8Length(edit.description) > 500 || edit.website.size() > 200) return "invalid_value";

  edit.interests = user.interests;
  // Sending interests replaces the whole list. Ids that name no tag are silently dropped, and so
  // is anything beyond 20 kept ids, while a non-string entry refuses the whole edit.
  if (call.has("interests")) {
    auto interests = jsonParam(call, "interests");
    if (!interests || !interests->is_array()) return "invalid_value";
    edit.interests.clear();
    for (const auto& id : *interests) {
      if (!id.is_string()) return "invalid_value";
      if (store.tag(id.get<std::string>()) != nullptr && edit.interests.size() < 20) edit.interests.push_back(id);
    }
  }
  edit.languages = user.languages;
  if (call.has("languages")) {
    auto languages = jsonParam(call, "languages");
    // Unlike interests, more than 10 languages are refused outright; each code must be a string of
    // 1 to 12 bytes.
    if (!languages || !languages->is_array() || languages->size() > 10) return "invalid_value";
    edit.languages.clear();
    for (const auto& code : *languages) {
      if (!code.is_string() || code.get<std::string>().empty() || code.get<std::string>().size() > 12) {
        return "invalid_value";
      }
      edit.languages.push_back(code);
    }
  }
  edit.visibility = user.visibility;
  if (call.has("activity_visibility")) {
    auto visibility = jsonParam(call, "activity_visibility");
    if (!visibility || !visibility->is_object()) return "invalid_value";
    // Only the five listed keys are read. A missing or non-boolean key keeps the previous setting,
    // and other keys are ignored.
    auto flag = [&](const char* key, bool& target) {
      if (visibility->contains(key) && (*visibility)[key].is_boolean()) target = (*visibility)[key].get<bool>();
    };
    flag("likes", edit.visibility.likes);
    flag("comments", edit.visibility.comments);
    flag("shares", edit.visibility.shares);
    flag("stations", edit.visibility.stations);
    flag("bookmarks", edit.visibility.bookmarks);
  }
  // An empty string signals a valid edit.
  return "";
}

Reply patch(Call& call, ServiceContext& context) {
  User* user = context.store.user(call.userId);
  if (user == nullptr) return Reply::refuse("unauthorized");
  ProfileEdit edit;
  // All validation, the avatar check below included, runs before any field of the user is
  // assigned.
  if (auto refusal = readEdit(call, context.store, *user, edit); !refusal.empty()) return Reply::refuse(refusal);
  std::string avatarFile;
  if (const UploadedFile* avatar = call.file("avatar")) {
    auto kind = sniffImage(avatar->data);
    // The type comes from the bytes, not from the upload's name, and the size limit is checked as
    // well.
    if (!kind || avatar->data.size() > context.options.maxImageBytes) return Reply::refuse("invalid_image");
    // Naming the file by user id and call time gives each avatar upload its own file.
    avatarFile =
        context.media.storeUpload("avatars", user->id + "-" + std::to_string(call.now), kind->extension, avatar->data);
  }
  user->username = edit.username;
  user->displayName = edit.displayName;
  user->description = edit.description;
  user->website = edit.website;
  user->interests = edit.interests;
  user->languages = edit.languages;
  user->visibility = edit.visibility;
  if (!avatarFile.empty()) {
    user->avatar = "file";
    user->avatarFile = avatarFile;
  }
  // The store is marked changed only after every field is in place.
  context.store.markChanged();
  return Reply::ok({{"data", profileRecord(viewOf(call, context), *user)}});
}

// The account and everything it made go; its sessions end.
Reply deleteAccount(Call& call, ServiceContext& context) {
  auto& data = context.store.data();
  User* user = context.store.user(call.userId);
  if (user == nullptr) return Reply::refuse("unauthorized");
  // Soft delete: the record stays, flagged, with its contact fields cleared and a username derived
  // from its id, so the old name no longer points at it.
  user->deleted = true;
  user->email.clear();
  user->phone.clear();
  user->telegramId.clear();
  user->username = "deleted_" + user->id;
  // Content is flagged rather than erased; || keeps items that were already deleted deleted.
  for (auto& quib : data.quibs) quib.deleted = quib.deleted || quib.userId == user->id;
  for (auto& comment : data.comments) comment.deleted = comment.deleted || comment.userId == user->id;
  for (auto& station : data.stations) station.deleted = station.deleted || station.ownerId == user->id;
  // Relation keys are pairs of user ids, and entries with the user on either side are erased; e.g.
  // both whom the user followed and who followed them.
  for (Relation* relation : {&data.follows, &data.blocks, &data.likes, &data.bookmarks, &data.shares,
                             &data.subscriptions, &data.commentLikes}) {
    std::erase_if(*relation,
                  [&](const auto& entry) { return entry.first.first == user->id || entry.first.second == user->id; });
  }
  TokenService::revokeMatching(context.store, user->id, "");
  context.store.markChanged();
  return Reply::ok();
}

Reply sessions(Call& call, ServiceContext& context) {
  Json list = Json::array();
  std::vector<const Session*> live;
  for (const auto& session : context.store.data().sessions) {
    // Live means belonging to this user, not revoked and not past refresh expiry; a session
    // expiring exactly now still counts.
    if (session.userId == call.userId && !session.revoked && session.refreshExpiresAt >= call.now) {
      live.push_back(&session);
    }
  }
  // Most recently active first; stable_sort keeps store order among ties.
  std::stable_sort(live.begin(), live.end(),
                   [](const Session* a, const Session* b) { return a->lastActive > b->lastActive; });
  for (const Session* session : live) list.push_back(sessionRecord(*session, call.sessionId));
  return Reply::data(list);
}

Reply revokeSession(Call& call, ServiceContext& context) {
  Session* session = context.store.session(call.get("session_id"));
  // Another user's session, an already revoked one and an unknown id all answer notFound, so a
  // caller cannot tell them apart.
  if (session == nullptr || session->userId != call.userId || session->revoked) return notFound();
  TokenService::revoke(context.store, *session);
  return Reply::ok();
}

Reply revokeOthers(Call& call, ServiceContext& context) {
  for (auto& session : context.store.data().sessions) {
    // Every session of the caller except the one making this call.
    if (session.userId == call.userId && session.id != call.sessionId && !session.revoked) {
      TokenService::revoke(context.store, session);
    }
  }
  return Reply::ok();
}

Reply pushSettings(Call& call, ServiceContext& context) {
  User* user = context.store.user(call.userId);
  if (user == nullptr) return Reply::refuse("unauthorized");
  // A query reads the setting; any other form writes it.
  if (call.form == Form::query) return Reply::ok({{"enabled", user->pushEnabled}});
  const std::string enabled = call.get("enabled");
  // Only the exact strings "1" and "0" are accepted; e.g. "true" is refused.
  if (enabled != "1" && enabled != "0") return Reply::refuse("invalid_value");
  user->pushEnabled = enabled == "1";
  context.store.markChanged();
  return Reply::ok({{"enabled", user->pushEnabled}});
}

}  // namespace

// Every account action requires a signed-in caller. Patch accepts JSON or multipart, and
// PushSettings reads by query and writes by JSON.
void addAccountRoutes(ActionTable& table) {
  table.add("User", "Patch", kJson | kMultipart, Access::signedIn, patch);
  table.add("User", "DeleteAccount", kJson, Access::signedIn, deleteAccount);
  table.add("User", "Sessions", kQuery, Access::signedIn, sessions);
  table.add("User", "RevokeSession", kJson, Access::signedIn, revokeSession);
  table.add("User", "RevokeOtherSessions", kJson, Access::signedIn, revokeOthers);
  table.add("User", "PushSettings", kQuery | kJson, Access::signedIn, pushSettings);
}

}  // namespace quibs_service
