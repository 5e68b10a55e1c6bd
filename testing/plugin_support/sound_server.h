// A PulseAudio server of a test's own, standing in for the sound server a
// user's microphone and speakers are reached through: started in a private
// folder, its one input a 440 Hz tone (module-sine-source) and no output,
// reached through PULSE_SERVER (set it with ScopedEnv{"PULSE_SERVER",
// server.address()}). Unloading the tone plays an unplugged microphone.
//
//   plugin_testing::SoundServer server;
//   if (server.address().empty()) GTEST_SKIP() << "no PulseAudio";
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "patience.h"

extern char** environ;

namespace plugin_testing {

// A PulseAudio server of the test's own, in a private folder, reached by
// PULSE_SERVER while it lives. Its one input is a 440 Hz tone.
class SoundServer {
 public:
  SoundServer() : folder_(std::filesystem::temp_directory_path() / ("quibs-sound-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::string socket = (folder_ / "native").string();
    const std::string home = folder_.string();
    std::vector<std::string> args = {"pulseaudio",
                                     "-n",
                                     "--daemonize=no",
                                     "--exit-idle-time=-1",
                                     "--use-pid-file=no",
                                     "--disable-shm=yes",
                                     "--log-target=stderr",
                                     "-L",
                                     "module-sine-source source_name=test_tone frequency=440",
                                     "-L",
                                     "module-native-protocol-unix auth-anonymous=1 socket=" + socket};
    std::vector<std::string> env = {"HOME=" + home, "XDG_RUNTIME_DIR=" + home, "XDG_CONFIG_HOME=" + home,
                                    std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (folder_ / "server.log").string();
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "pulseaudio", &files, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);

    const auto deadline = std::chrono::steady_clock::now() + quibs::testing::kPatience;
    while (pid_ != 0 && !std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;  // it gave up
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (std::filesystem::exists(socket)) address_ = "unix:" + socket;
  }

  ~SoundServer() {
    if (pid_ != 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Empty when the server did not start.
  const std::string& address() const { return address_; }

  // Takes the tone away, as a microphone unplugged.
  bool unplugTheTone() const { return pactl("unload-module module-sine-source"); }

  // Gives the server an output, as a speaker plugged in (it plays into
  // nothing, in real time).
  bool plugInASpeaker() const { return pactl("load-module module-null-sink sink_name=test_speaker"); }

 private:
  bool pactl(const std::string& arguments) const {
    const std::string command = "PULSE_SERVER=" + address_ + " pactl " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }

  std::filesystem::path folder_;
  pid_t pid_ = 0;
  std::string address_;
};

}  // namespace plugin_testing
