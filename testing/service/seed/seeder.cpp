/*
 * Builds the whole seeded data set from one pseudo-random generator and an anchor time. Every
 * random choice is drawn in a fixed order, so the same seed and anchor reproduce identical data.
 * Seeder::run fills a Data value step by step, and later steps read what earlier ones stored: user
 * ids, tag ids and the positions of the shared and demo quibs. Ids come from per-kind counters
 * kept in the Data itself, and every timestamp is an offset back from the anchor.
 */
#include "seed/seeder.h"

#include <algorithm>
#include <string>

#include "seed/seed_words.h"
#include "util/digest.h"
#include "util/rng.h"

namespace quibs_service {

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

class Seeder {
 public:
  // The seed and anchor are also stored in the result, and the session refresh hashes mix in the
  // seed.
  Seeder(uint64_t seed, int64_t anchor) : rng_(seed), anchor_(anchor) {
    data_.seed = seed;
    data_.anchor = anchor;
  }

  // Order matters. Tags come before users because interests are tag ids, and users come before
  // quibs because authors are looked up by user position. The demo quibs come after the 72 shared
  // ones, so they sit at positions 72 to 77. Reordering also shifts every later random draw.
  Data run() {
    addTags();
    addUsers();
    addQuibs();
    addDemoQuibs();
    addRelations();
    addComments();
    addStations();
    addDemoNotifications();
    addDemoSessions();
    return std::move(data_);
  }

 private:
  // try_emplace sets the counter to first only the first time a kind is used. After that, each
  // call returns the current value and advances it, so the first three tags get 1, 2 and 3.
  std::string nextId(const std::string& kind, int64_t first) {
    auto [it, inserted] = data_.counters.try_emplace(kind, first);
    return std::to_string(it->second++);
  }
  int64_t ago(int64_t low, int64_t high) { return anchor_ - rng_.range(low, high); }
  const std::string& randomUserId() { return data_.users[rng_.below(data_.users.size())].id; }
  const std::string& demoId() const { return data_.users.front().id; }

  // Keeps drawing until count distinct tag ids are collected, so count must not exceed the number
  // of tags.
  std::vector<std::string> randomTags(int low, int high) {
    std::vector<std::string> ids;
    const int count = static_cast<int>(rng_.range(low, high));
    while (static_cast<int>(ids.size()) < count) {
      const std::string& id = data_.tags[rng_.below(data_.tags.size())].id;
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
  }

  void addTags() {
    for (auto title : seed_words::tagTitles()) data_.tags.push_back({nextId("tag", 1), std::string(title)});
  }

  void addUsers() {
    const auto& people = seed_words::people();
    for (size_t i = 0; i < people.size(); ++i) {
      const auto& person = people[i];
      User user;
      user.id = nextId("user", 101);
      user.username = person.username;
      user.displayName = person.displayName;
      user.description = person.description;
      user.website = person.website;
      user.email = std::string(person.username) + "@example.com";
      // For i = 0 this gives +15550101000, the demo phone printed at start.
      user.phone = "+1555010" + std::to_string(1000 + i);
      // Every fifth user (i = 4, 9, …) has no avatar.
      user.avatar = i % 5 == 4 ? "none" : "generated";
      user.pictureSeed = rng_.next();
      user.languages = {std::string(person.lang)};
      // A user whose language is not English also lists English about half the time.
      if (person.lang != "en" && rng_.chance(0.5)) user.languages.push_back("en");
      user.interests = randomTags(1, 4);
      user.visibility = {true, rng_.chance(0.7), rng_.chance(0.7), rng_.chance(0.6), false};
      user.createdAt = ago(60 * kDay, 400 * kDay);
      data_.users.push_back(std::move(user));
    }
    // The demo account's random visibility is replaced so that each of the first four fields is
    // shown.
    data_.users.front().visibility = {true, true, true, true, false};
  }

  // Authors of a language: its speakers, or anyone but the demo account.
  std::vector<std::string> speakersOf(std::string_view lang) {
    std::vector<std::string> ids;
    const auto& people = seed_words::people();
    for (size_t i = 1; i < people.size(); ++i) {
      // people() and data_.users share positions, so index i finds the matching user id; starting
      // at 1 leaves out the demo account.
      if (people[i].lang == lang) ids.push_back(data_.users[i].id);
    }
    // With no native speaker, one random non-demo user from positions 1 to size - 1 is used
    // instead.
    if (ids.empty()) ids.push_back(data_.users[1 + rng_.below(data_.users.size() - 1)].id);
    return ids;
  }

  Quib makeQuib(const std::string& userId, const std::string& title, const std::string& lang,
                const std::vector<std::string_view>& lines) {
    Quib quib;
    quib.id = nextId("quib", 1001);
    quib.shortUrl = shortKey(rng_, 8);
    quib.userId = userId;
    quib.title = title;
    quib.description = rng_.pick(seed_words::descriptions());
    quib.lang = lang;
    quib.tagIds = randomTags(1, 3);
    quib.synthSeed = rng_.next();
    quib.synthStyle = static_cast<int>(rng_.below(4));
    quib.durationMs = static_cast<int>(rng_.range(6, 30)) * 1000;
    const int seconds = quib.durationMs / 1000;
    // Line starts are thirds of the whole seconds, using integer division: a 20-second quib's
    // three lines start at 0, 6 and 13 seconds.
    for (size_t i = 0; i < lines.size(); ++i) {
      quib.transcript.push_back({static_cast<double>(seconds * static_cast<int>(i) / 3), std::string(lines[i])});
    }
    const double coverRoll = rng_.unit();
    quib.cover = coverRoll < 0.8 ? "generated" : "none";
    quib.coverSeed = rng_.next();
    quib.aiGenerated = rng_.chance(0.1);
    quib.plays = rng_.range(0, 5000);
    quib.createdAt = ago(kHour, 60 * kDay);
    return quib;
  }

  void addQuibs() {
    const auto& adjectives = seed_words::adjectives();
    const auto& nouns = seed_words::nouns();
    const auto english = speakersOf("en");
    for (int i = 0; i < 30; ++i) {
      std::string title = std::string(rng_.pick(adjectives)) + " " + std::string(rng_.pick(nouns));
      std::vector<std::string_view> lines;
      for (int l = 0; l < 3; ++l) lines.push_back(rng_.pick(seed_words::englishLines()));
      // Shared quibs 0 to 29 are English, each by a randomly chosen English speaker; positions 30
      // to 71 follow, three per other language.
      data_.quibs.push_back(makeQuib(english[rng_.below(english.size())], title, "en", lines));
    }
    for (const auto& language : seed_words::otherLanguages()) {
      const auto authors = speakersOf(language.lang);
      for (auto title : language.titles) {
        std::vector<std::string_view> lines(language.lines.begin(), language.lines.end());
        data_.quibs.push_back(
            makeQuib(authors[rng_.below(authors.size())], std::string(title), std::string(language.lang), lines));
      }
    }
    data_.quibs[9].cover = "blank";          // a cover path of blanks: the default picture shows
    data_.quibs[4].durationMs = 118 * 1000;  // one that nearly reaches the two-minute limit
  }

  // The demo account's own quibs, one in each state its lists can show.
  void addDemoQuibs() {
    struct State {
      const char* title;
      const char* status;
      const char* reason;
      bool pendingEdit;
    };
    const State states[] = {
        {"My First Quib", "approved", "", false},      {"Rainy Walk Notes", "approved", "", true},
        {"Waiting for Review", "pending", "", false},  {"Still Processing", "processing", "", false},
        {"Cover Trouble", "rejected", "cover", false}, {"Too Noisy", "rejected", "quality", false},
    };
    for (const auto& state : states) {
      Quib quib = makeQuib(demoId(), state.title, "en", {"Hello from the demo account.", "Testing, testing."});
      quib.status = state.status;
      quib.reason = state.reason;
      if (state.pendingEdit) {
        quib.hasPendingEdit = true;
        // The pending edit copies the current fields, changes the title to an edited one and is
        // stamped one hour before the anchor.
        quib.pendingEdit = {quib.title + " (edited)", quib.description, quib.lang, quib.tagIds, quib.transcript, "",
                            anchor_ - kHour};
      }
      data_.quibs.push_back(std::move(quib));
    }
  }

  void addRelation(Relation& relation, const std::string& from, const std::string& to, int64_t at) {
    // Pairs with equal ends are skipped. In practice only follows and blocks can produce them,
    // since user ids start at 101 while tag, station, quib and comment ids start at other numbers.
    if (from != to) relation.emplace(std::make_pair(from, to), at);
  }

  void addRelations() {
    const auto& users = data_.users;
    for (size_t i = 0; i < users.size(); ++i) {
      // Each user makes a random number of follow attempts, and self-picks are dropped, so some
      // users end up with fewer follows.
      const int count = static_cast<int>(rng_.range(3, 8));
      for (int f = 0; f < count; ++f) addRelation(data_.follows, users[i].id, randomUserId(), ago(kDay, 90 * kDay));
    }
    for (const auto& quib : data_.quibs) {
      if (quib.status != "approved") continue;
      const int likes = static_cast<int>(rng_.range(0, 12));
      for (int l = 0; l < likes; ++l) addRelation(data_.likes, randomUserId(), quib.id, ago(kHour, 30 * kDay));
      if (rng_.chance(0.3)) addRelation(data_.shares, randomUserId(), quib.id, ago(kHour, 30 * kDay));
      if (rng_.chance(0.3)) addRelation(data_.bookmarks, randomUserId(), quib.id, ago(kHour, 30 * kDay));
    }
    // These picks use positions below 72, the shared quibs, so they never land on the demo's own
    // quibs: ten likes, eight bookmarks and three shares are attempted.
    for (int i = 0; i < 10; ++i) {
      const auto& quib = data_.quibs[rng_.below(72)];
      addRelation(data_.likes, demoId(), quib.id, ago(kHour, 20 * kDay));
      if (i < 8) addRelation(data_.bookmarks, demoId(), data_.quibs[rng_.below(72)].id, ago(kHour, 20 * kDay));
      if (i < 3) addRelation(data_.shares, demoId(), data_.quibs[rng_.below(72)].id, ago(kHour, 20 * kDay));
    }
    // The demo account blocks two users; blocking ends follows both ways.
    for (size_t i : {users.size() - 2, users.size() - 1}) {
      addRelation(data_.blocks, demoId(), users[i].id, ago(kDay, 10 * kDay));
      // These erases must run after the follows above are added; otherwise the random follows
      // could bring the removed pairs back.
      data_.follows.erase({demoId(), users[i].id});
      data_.follows.erase({users[i].id, demoId()});
    }
  }

  // Replies recurse with depth + 1. A top-level comment draws its reply count from range(0, 2), a
  // reply draws from range(0, 1), and a comment at depth 2 gets none, so a thread has at most
  // three levels.
  void addComment(const Quib& quib, const std::string& replyTo, int depth, int64_t after) {
    Comment comment;
    comment.id = nextId("comment", 20001);
    comment.quibId = quib.id;
    comment.userId = rng_.chance(0.15) ? demoId() : randomUserId();
    comment.text = rng_.pick(seed_words::comments());
    comment.replyTo = replyTo;
    // Each comment follows its parent (or the quib) by one minute to two days, capped a minute
    // before the anchor, so its like at +60 seconds lands no later than the anchor.
    comment.createdAt = std::min(anchor_ - 60, after + rng_.range(60, 2 * kDay));
    data_.comments.push_back(comment);
    if (rng_.chance(0.3)) addRelation(data_.commentLikes, randomUserId(), comment.id, comment.createdAt + 60);
    if (depth >= 2) return;
    const int answers = static_cast<int>(rng_.range(0, depth == 0 ? 2 : 1));
    for (int a = 0; a < answers; ++a) addComment(quib, comment.id, depth + 1, comment.createdAt);
  }

  void addComments() {
    // Every third shared quib (0, 3, …, 69) gets comment threads, 24 quibs in all; the demo quibs
    // get none here.
    for (size_t i = 0; i < 72; i += 3) {
      const Quib& quib = data_.quibs[i];
      const int count = static_cast<int>(rng_.range(1, 4));
      for (int c = 0; c < count; ++c) addComment(quib, "", 0, quib.createdAt);
    }
  }

  void addStations() {
    for (const auto& entry : seed_words::stations()) {
      Station station;
      station.id = nextId("station", 301);
      station.shortUrl = shortKey(rng_, 6);
      station.ownerId = data_.users[entry.owner].id;
      station.name = entry.name;
      station.visibility = entry.isPublic ? "public" : "private";
      station.lang = entry.lang;
      station.tagIds = randomTags(1, 2);
      for (int a = static_cast<int>(rng_.range(0, 2)); a > 0; --a) station.authorIds.push_back(randomUserId());
      for (int q = static_cast<int>(rng_.range(0, 3)); q > 0; --q)
        station.quibIds.push_back(data_.quibs[rng_.below(72)].id);
      station.createdAt = ago(10 * kDay, 120 * kDay);
      data_.stations.push_back(station);
      const int subscribers = static_cast<int>(rng_.range(0, 9));
      // A private station skips this loop but still consumes the subscriber draw, which keeps
      // later random values unchanged.
      for (int s = 0; s < subscribers && entry.isPublic; ++s) {
        addRelation(data_.subscriptions, randomUserId(), station.id, ago(kDay, 9 * kDay));
      }
    }
    // The demo subscribes to stations 0 to 2. The next line then removes any random subscription
    // the demo was given to station 6, which it owns.
    for (size_t i : {0u, 1u, 2u}) addRelation(data_.subscriptions, demoId(), data_.stations[i].id, ago(kDay, 5 * kDay));
    data_.subscriptions.erase({demoId(), data_.stations[6].id});  // not one's own
  }

  // One notification of every kind, newest unread.
  void addDemoNotifications() {
    struct Kind {
      const char* type;
      const char* extra;
      bool fromUser;
      int quib;  // index among the demo's quibs, -1: none
    };
    const Kind kinds[] = {
        {"report_dismissed", "", false, -1},
        {"report_resolved", "", false, -1},
        {"report_station_deleted", "spam", false, -1},
        {"report_comment_deleted", "abuse", false, -1},
        {"report_quib_deleted", "copyright", false, 5},
        {"edit_rejected", "rules", false, 1},
        {"edit_approved", "", false, 0},
        {"reject", "quality", false, 5},
        {"publish", "", false, 0},
        {"follow", "", true, -1},
        {"comment_like", "", true, 0},
        {"reply", "", true, 1},
        {"comment", "", true, 0},
        {"quib_like", "", true, 1},
        {"like", "", true, 0},
    };
    // The demo quibs are the last six added, so this is the position of the first one. Here
    // kind.quib values 0, 1 and 5 mean My First Quib, Rainy Walk Notes and Too Noisy.
    const size_t demoQuibs = data_.quibs.size() - 6;
    int64_t at = anchor_ - 10 * kDay;
    const size_t count = std::size(kinds);
    for (size_t i = 0; i < count; ++i) {
      const Kind& kind = kinds[i];
      Notification n;
      n.id = nextId("notification", 5001);
      n.userId = demoId();
      n.type = kind.type;
      n.extra = kind.extra;
      // With 15 kinds, the senders cycle through users 1 to 15 and never include the demo account.
      n.sourceId = kind.fromUser ? data_.users[1 + i % 20].id : "";
      n.quibId = kind.quib >= 0 ? data_.quibs[demoQuibs + kind.quib].id : "";
      // Of the 15 notifications, the first 12 are read. The last three are unread, and they are
      // also the newest, since the times only grow.
      n.isRead = i + 3 < count;
      at += rng_.range(kHour, 16 * kHour);
      // Each step adds one to sixteen hours to a start ten days back, and the cap keeps every time
      // a minute before the anchor.
      n.createdAt = std::min(at, anchor_ - 60);
      data_.notifications.push_back(n);
    }
  }

  // Devices the demo account signed in on earlier; nobody holds their tokens.
  void addDemoSessions() {
    const char* browser =
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/120.0 Safari/537.36";
    const char* agents[] = {"Quibs (iOS) 2.4.1", "Quibs (Android) 2.4.0", browser};
    const char* countries[] = {"Germany", "Portugal", ""};
    for (int i = 0; i < 3; ++i) {
      Session session;
      session.id = "s" + nextId("session", 1);
      session.userId = demoId();
      session.userAgent = agents[i];
      session.ip = "203.0.113." + std::to_string(10 + i);
      session.city = std::string(seed_words::cities()[i]);
      session.country = countries[i];
      session.createdAt = ago(20 * kDay, 40 * kDay);
      session.lastActive = ago(kHour, 5 * kDay);
      // The hash depends only on the session id and the seed, so reseeding with the same seed
      // recreates identical hashes.
      session.refreshHash = sha256Hex("seeded-session/" + session.id + "/" + std::to_string(data_.seed));
      // The refresh expiry is thirty days past the anchor, so seeded sessions are still valid when
      // the service starts.
      session.refreshExpiresAt = anchor_ + 30 * kDay;
      data_.sessions.push_back(session);
    }
  }

  Rng rng_;
  int64_t anchor_;
  Data data_;
};

}  // namespace

Data seedData(uint64_t seed, int64_t anchor) { return Seeder(seed, anchor).run(); }

}  // namespace quibs_service
