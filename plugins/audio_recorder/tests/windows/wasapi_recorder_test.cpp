// The Windows microphone and encoder, on the system the tests run on. Under
// Wine there is no capture device and no AAC encoder: the refusal must be
// the channel's clean "no_device", and the encoder's absence an error, not
// a crash. On a Windows machine with a microphone the capture case skips.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "m4a_encoder.h"
#include "recorder_backend.h"

namespace audio_recorder {
namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path) {
  const auto text = path.u8string();
  return {text.begin(), text.end()};
}

fs::path tempFile(const wchar_t* name) {
  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  return fs::path(temp) / (std::to_wstring(::GetCurrentProcessId()) + L"-" + name);
}

TEST(WasapiRecorderTest, WithoutAnInputStartIsRefusedAsNoDevice) {
  auto backend = makeSystemRecorderBackend();
  EXPECT_TRUE(backend->hasPermission());
  RecordSettings settings;
  settings.path = utf8(tempFile(L"take.m4a"));
  std::unique_ptr<Recording> recording;
  try {
    recording = backend->start(settings);
  } catch (const RecorderFailure& failure) {
    EXPECT_EQ(failure.code(), "no_device") << failure.what();
    EXPECT_STREQ(failure.what(), "No microphone was found.");
    return;
  }
  recording->stop();
  GTEST_SKIP() << "this system has a microphone";
}

TEST(M4aEncoderWindowsTest, EncodesOrFailsCleanly) {
  const fs::path path = tempFile(L"tone.m4a");
  std::vector<float> second(44100 * 2);
  for (std::size_t i = 0; i < second.size(); i += 2) {
    second[i] = second[i + 1] = 0.5F * static_cast<float>(std::sin(2 * 3.14159265 * 440 * double(i / 2) / 44100));
  }
  try {
    M4aEncoder encoder(utf8(path), 44100, 2, 128000);
    encoder.write(second);
    encoder.finish();
  } catch (const std::runtime_error& e) {
    fs::remove(path);
    GTEST_SKIP() << "no AAC encoder here: " << e.what();
  }
  std::error_code error;
  EXPECT_GT(fs::file_size(path, error), 1000U);
  fs::remove(path, error);
}

}  // namespace
}  // namespace audio_recorder
