// toolkit::GestureArenaManager: decides which recogniser gets a pointer.
//
// Every recogniser that wants a pointer joins its arena when it goes down.
// The arena closes after the down event was dispatched. Members leave by
// rejecting; one may claim victory by accepting (while the arena is open the
// claim waits until it closes). When one member is left it wins (in a
// microtask). When the pointer goes up with the arena still undecided, it is
// swept: the first member to have joined wins. Members join deepest first
// (hit-test order), so a child's tap beats its parent's.
#pragma once

#include <map>
#include <memory>
#include <vector>

namespace toolkit {

enum class GestureDisposition { accepted, rejected };

class GestureArenaMember {
 public:
  virtual void acceptGesture(int pointer) = 0;
  virtual void rejectGesture(int pointer) = 0;

 protected:
  ~GestureArenaMember() = default;
};

class GestureArenaManager {
 public:
  GestureArenaManager();
  GestureArenaManager(const GestureArenaManager&) = delete;
  GestureArenaManager& operator=(const GestureArenaManager&) = delete;

  void add(int pointer, GestureArenaMember& member);
  // No new members after this; resolves when it can.
  void close(int pointer);
  // The pointer went up: the first member wins unless someone already did.
  void sweep(int pointer);
  void resolve(int pointer, GestureArenaMember& member, GestureDisposition disposition);
  // A member is going away: it leaves every arena without being called.
  void removeMember(GestureArenaMember& member);
  bool hasArena(int pointer) const { return arenas_.count(pointer) != 0; }

 private:
  struct Arena {
    std::vector<GestureArenaMember*> members;
    bool isOpen = true;
    GestureArenaMember* eagerWinner = nullptr;
  };
  void tryToResolve(int pointer, Arena& arena);
  void resolveInFavorOf(int pointer, GestureArenaMember& winner);

  std::map<int, Arena> arenas_;
  std::shared_ptr<char> alive_;
};

}  // namespace toolkit
