/*
 * A gesture arena per pointer, in which recognisers compete to own that pointer's gesture. Members
 * join while the arena is open, and close() ends joining after the down is dispatched. A rejected
 * member leaves at once. An acceptance while the arena is open is remembered as the eager winner
 * and takes effect at close. Otherwise the last member left wins in a microtask, and sweep() on up
 * gives the gesture to the first member added.
 */
#include "toolkit/input/gesture_arena.h"

#include <algorithm>

#include "engine/async/event_loop.h"

namespace toolkit {

// alive_ lets a scheduled microtask see that the manager has been destroyed, through its weak
// copy.
GestureArenaManager::GestureArenaManager() : alive_(std::make_shared<char>(0)) {}

void GestureArenaManager::add(int pointer, GestureArenaMember& member) {
  Arena& arena = arenas_[pointer];
  // Joining twice is harmless; the member stays in its first place.
  if (std::find(arena.members.begin(), arena.members.end(), &member) != arena.members.end()) return;
  arena.members.push_back(&member);
}

void GestureArenaManager::close(int pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  it->second.isOpen = false;
  tryToResolve(pointer, it->second);
}

void GestureArenaManager::sweep(int pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  // The arena is erased before any callback, so a member resolving from inside acceptGesture finds
  // it already decided.
  std::vector<GestureArenaMember*> members = std::move(it->second.members);
  arenas_.erase(it);
  if (members.empty()) return;
  // The earliest member added wins the sweep.
  members.front()->acceptGesture(pointer);
  for (std::size_t i = 1; i < members.size(); ++i) members[i]->rejectGesture(pointer);
}

void GestureArenaManager::resolve(int pointer, GestureArenaMember& member, GestureDisposition disposition) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;  // already decided
  Arena& arena = it->second;
  auto pos = std::find(arena.members.begin(), arena.members.end(), &member);
  // Resolutions from a member that is not in the arena are ignored.
  if (pos == arena.members.end()) return;
  if (disposition == GestureDisposition::rejected) {
    arena.members.erase(pos);
    if (arena.eagerWinner == &member) arena.eagerWinner = nullptr;
    // The member is removed before its callback, so the arena no longer lists it during that
    // callback.
    member.rejectGesture(pointer);
    // The callback may have changed the arenas.
    it = arenas_.find(pointer);
    if (it != arenas_.end() && !it->second.isOpen) tryToResolve(pointer, it->second);
    return;
  }
  if (arena.isOpen) {
    // Only the first acceptance counts; later ones wait, and resolveInFavorOf rejects them at
    // close.
    if (!arena.eagerWinner) arena.eagerWinner = &member;
    return;
  }
  resolveInFavorOf(pointer, member);
}

void GestureArenaManager::removeMember(GestureArenaMember& member) {
  for (auto it = arenas_.begin(); it != arenas_.end();) {
    Arena& arena = it->second;
    std::erase(arena.members, &member);
    if (arena.eagerWinner == &member) arena.eagerWinner = nullptr;
    // An open arena is kept even when empty, because members may still join before close.
    if (arena.members.empty() && !arena.isOpen) {
      it = arenas_.erase(it);
      continue;
    }
    ++it;
  }
}

void GestureArenaManager::tryToResolve(int pointer, Arena& arena) {
  if (arena.members.empty()) {
    arenas_.erase(pointer);
    return;
  }
  if (arena.eagerWinner) {
    resolveInFavorOf(pointer, *arena.eagerWinner);
    return;
  }
  // Two or more undecided members keep waiting until some reject, or until the sweep.
  if (arena.members.size() != 1) return;
  // The last one standing wins, after the current event has been dispatched
  // to everyone.
  std::weak_ptr<char> alive = alive_;
  engine::EventLoop::current().scheduleMicrotask([this, alive, pointer] {
    if (alive.expired()) return;
    auto it = arenas_.find(pointer);
    // The check runs again because the arena may have been decided, or gained or lost members,
    // before the microtask runs.
    if (it == arenas_.end() || it->second.members.size() != 1) return;
    GestureArenaMember* winner = it->second.members.front();
    arenas_.erase(it);
    winner->acceptGesture(pointer);
  });
}

void GestureArenaManager::resolveInFavorOf(int pointer, GestureArenaMember& winner) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  // As in sweep(), the members are taken out first so the rejections see the arena gone. The
  // winner is told last.
  std::vector<GestureArenaMember*> members = std::move(it->second.members);
  arenas_.erase(it);
  for (GestureArenaMember* member : members) {
    if (member != &winner) member->rejectGesture(pointer);
  }
  winner.acceptGesture(pointer);
}

}  // namespace toolkit
