// The program as scripts start it, and keeping data across restarts.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "build_path.h"
#include "service/options.h"
#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

// Starts the program with `args` and reads its first output line.
class Child {
 public:
  // Tests the service as a separate process, and its data folder across restarts. Child forks and
  // execs the built binary with its stdout on a pipe. line reads one line of that output, stop
  // sends SIGTERM and waits, wait waits for the program to end by itself, and the destructor
  // terminates and reaps a child still running. The other tests parse options directly and run the
  // service in process twice against one temporary data folder. They check that a like and a
  // session survive a restart and that a state file that cannot be read is moved aside.
  explicit Child(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const std::string binary = quibs::testing::buildPath(QUIBS_SERVICE_BINARY);
    pid_ = fork();
    if (pid_ == 0) {
      // In the child, stdout becomes the pipe's write end, and both original descriptors are
      // closed so the parent sees end of file once the child exits.
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      // execv needs a null-terminated argv whose first entry is the program path; the strings stay
      // valid because exec replaces the process before they could be freed.
      execv(argv[0], argv.data());
      // Reached only if execv fails; _exit skips the destructors and exit handlers copied from the
      // parent.
      _exit(127);
    }
    // The parent closes its write end so that fgets returns end of file when the child's output
    // ends.
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~Child() {
    if (pid_ > 0) {
      // Runs only if neither stop nor wait has reaped the child, since both set pid_ to -1.
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (out_ != nullptr) fclose(out_);
  }
  std::string line() {
    char buffer[512] = {};
    // Returns an empty string at end of file or on error; a line longer than the buffer comes back
    // in pieces.
    if (fgets(buffer, sizeof buffer, out_) == nullptr) return "";
    std::string text = buffer;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  // Stops it with SIGTERM and answers its exit status.
  int stop() {
    kill(pid_, SIGTERM);
    return wait();
  }
  // Waits for it to end by itself and answers its exit status (-1: a signal).
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // Clearing pid_ keeps the destructor from signalling a process that has already been reaped.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

TEST(ProgramTest, PrintsItsAddressFirstAndServesTheFeed) {
  Child child({"--test", "--port", "0"});
  const std::string first = child.line();
  // rfind at position 0 is a prefix check.
  ASSERT_EQ(first.rfind("listening on http://127.0.0.1:", 0), 0u) << first;
  ASSERT_EQ(first.back(), '/');
  // stoi stops at the first non-digit, so the trailing slash ends the port number.
  const int port = std::stoi(first.substr(std::string("listening on http://127.0.0.1:").size()));
  httplib::Client c = loopbackClient(port);
  auto feed = c.Get("/Quibs/Feed?limit=3");
  ASSERT_TRUE(feed);
  EXPECT_EQ(Json::parse(feed->body)["data"].size(), 3u);
  // Status 0 after SIGTERM means the program exited normally rather than being killed by the
  // signal.
  EXPECT_EQ(child.stop(), 0);
}

TEST(ProgramTest, RefusesUnknownOptions) {
  Child child({"--port", "banana"});
  // A port that is not a number ends the program with status 2.
  EXPECT_EQ(child.wait(), 2);
}

TEST(OptionsTest, ReadsTheCommandLine) {
  auto parsed = parseOptions({"--test", "--port", "8123", "--seed", "9", "--update", "direct", "--access-ttl", "30"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->testMode);
  EXPECT_EQ(parsed.options->port, 8123);
  EXPECT_EQ(parsed.options->seed, 9u);
  EXPECT_EQ(parsed.options->updateMode, "direct");
  EXPECT_EQ(parsed.options->accessTtl, 30);
  // Moderation was not given, so this is its default.
  EXPECT_EQ(parsed.options->moderation, "manual");
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--port", "70000"}, {"--update", "sometimes"}, {"--seed"}, {"--what"}}) {
    EXPECT_FALSE(parseOptions(bad).options);
    EXPECT_EQ(parseOptions(bad).exitCode, 2);
  }
  // --help gives no error, with exit code 0.
  EXPECT_EQ(parseOptions({"--help"}).exitCode, 0);
}

TEST(PersistenceTest, WritesSurviveARestartWithTheSameDataFolder) {
  // The process id in the folder name keeps separate test runs apart.
  const auto dir = std::filesystem::temp_directory_path() / ("quibs-service-test-" + std::to_string(getpid()));
  // Removing the folder first discards leftovers from an earlier run with the same id.
  std::filesystem::remove_all(dir);
  Options options = testOptions();
  options.dataDir = dir.string();
  std::string token, quibId;
  {
    RunningService service(options);
    httplib::Client c = loopbackClient(service.port());
    auto started =
        Json::parse(c.Post("/User/SignIn", R"({"type":"email","value":"demo@example.com"})", "application/json")->body);
    auto verified = Json::parse(
        c.Post("/User/VerifyCode",
               Json{{"session_token", started["session_token"]}, {"code", "123456"}, {"recipient", "demo@example.com"}}
                   .dump(),
               "application/json")
            ->body);
    token = verified["token"];
    httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    quibId = Json::parse(c.Get("/Quibs/Feed?limit=1")->body)["data"][0]["id"];
    // The like is a write that must still show after the restart.
    auto liked = Json::parse(c.Post("/Quibs/Like", auth, Json{{"quib_id", quibId}}.dump(), "application/json")->body);
    ASSERT_EQ(liked["success"], true);
  }
  // The first service was destroyed at the closing brace, and its state file is now on disk.
  ASSERT_TRUE(std::filesystem::exists(dir / "state.json"));
  {
    RunningService service(options);
    httplib::Client c = loopbackClient(service.port());
    httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    auto feed = c.Get("/Quibs/Feed?limit=1", auth);
    ASSERT_EQ(feed->status, 200);  // the session is still known
    EXPECT_EQ(Json::parse(feed->body)["data"][0]["actions"]["liked"], true);
  }
  std::ifstream saved(dir / "state.json");
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find(token), std::string::npos);  // only token hashes are kept
  std::filesystem::remove_all(dir);
}

TEST(PersistenceTest, AnUnreadableStateIsKeptAsideAndTheSeedIsUsed) {
  const auto dir = std::filesystem::temp_directory_path() / ("quibs-service-bad-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // A state file that does not parse as JSON.
  std::ofstream(dir / "state.json") << "{ not json";
  Options options = testOptions();
  options.dataDir = dir.string();
  {
    RunningService service(options);
    httplib::Client c = loopbackClient(service.port());
    // The service still serves the seeded feed despite the bad file.
    EXPECT_EQ(Json::parse(c.Get("/Quibs/Feed?limit=2")->body)["data"].size(), 2u);
  }
  // The bad file is kept under an .unreadable suffix with its content unchanged.
  std::ifstream aside(dir / "state.json.unreadable");
  const std::string text((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{ not json");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quibs_service::testing
