// The service's own media: synthesized audio, spectra, WAV, sniffing, Base64
// and the installer digest.
#include <gtest/gtest.h>

#include <cmath>

#include "media/installer.h"
#include "media/sniff.h"
#include "media/spectrum.h"
#include "media/synth.h"
#include "media/wav.h"
#include "util/base64.h"
#include "util/digest.h"

namespace quibs_service {
namespace {

// Unit tests for the media and utility code, called directly without a running service. tone
// builds a sine wave at half amplitude for a given frequency, length and rate, and it feeds the
// spectrum and WAV tests. Other tests check that synthesis is repeatable per seed and bounded in
// length and peak, and that the spectrum has twenty bands at ten frames a second. They also check
// that WAV encoding round-trips while decoding refuses other bytes, that sniffing tells images
// from audio, Base64 padding, and that the installer's digest matches its bytes.
Pcm tone(double hz, double seconds, int rate = 22050) {
  Pcm pcm;
  pcm.sampleRate = rate;
  // The sample count is truncated: 0.25 s at 8000 Hz gives 2000 samples.
  pcm.samples.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < pcm.samples.size(); ++i) {
    // The constant is two pi, so each sample is 0.5 sin(2 pi hz i / rate), which peaks at 0.5.
    pcm.samples[i] = 0.5f * static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) / rate));
  }
  return pcm;
}

TEST(SpectrumTest, FramesSpanTheAudioAndSilenceIsEmpty) {
  const Spectrum silence = computeSpectrum(Pcm{22050, std::vector<float>(22050 * 2, 0.0f)});
  EXPECT_EQ(silence.bands, 20);
  EXPECT_EQ(silence.frames(), 20u);  // ten a second
  for (uint8_t b : silence.bytes) EXPECT_EQ(b, 0);
  EXPECT_EQ(computeSpectrum(Pcm{22050, {}}).frames(), 1u);  // at least one frame
}

TEST(SpectrumTest, AToneFillsItsOwnBandMost) {
  const Spectrum low = computeSpectrum(tone(200, 1));
  const Spectrum high = computeSpectrum(tone(4000, 1));
  auto loudest = [](const Spectrum& s) {
    // Reads the middle frame, where the tone is fully present.
    const size_t frame = s.frames() / 2;
    int best = 0;
    for (int b = 1; b < s.bands; ++b) {
      // Bytes are laid out frame by frame, bands bytes each, so band b of a frame sits at
      // frame*bands+b.
      if (s.bytes[frame * s.bands + b] > s.bytes[frame * s.bands + best]) best = b;
    }
    return best;
  };
  EXPECT_LT(loudest(low), loudest(high));
  // The loudest byte of the low tone must reach exactly 100.
  EXPECT_EQ(*std::max_element(low.bytes.begin(), low.bytes.end()), 100);
}

TEST(SynthTest, TheSameSeedGivesTheSameSamples) {
  for (auto style : {SynthStyle::melody, SynthStyle::chords, SynthStyle::beat, SynthStyle::voice}) {
    const Pcm a = synthesize({42, 3000, style});
    EXPECT_EQ(a.samples, synthesize({42, 3000, style}).samples);
    EXPECT_NE(a.samples, synthesize({43, 3000, style}).samples);
    // 3000 ms gives exactly three seconds of samples at kSynthSampleRate.
    EXPECT_EQ(a.samples.size(), 3u * kSynthSampleRate);
    float peak = 0;
    for (float s : a.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
  }
  EXPECT_EQ(synthesize({1, 500000, SynthStyle::melody}).seconds(), 120.0);  // never longer than two minutes
}

TEST(WavTest, RoundTripsAndRefusesOtherBytes) {
  const Pcm original = tone(440, 0.25, 8000);
  const auto decoded = decodeWav(encodeWav(original));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->sampleRate, 8000);
  ASSERT_EQ(decoded->samples.size(), original.samples.size());
  // The tolerance allows for the precision lost in encoding.
  for (size_t i = 0; i < original.samples.size(); ++i) EXPECT_NEAR(decoded->samples[i], original.samples[i], 1e-4);
  EXPECT_FALSE(decodeWav(""));
  EXPECT_FALSE(decodeWav("RIFF\x10\x00\x00\x00WAVEjunk"));
  std::string truncated = encodeWav(original).substr(0, 60);
  EXPECT_TRUE(decodeWav(truncated));  // a cut file gives what it holds
}

TEST(SniffTest, RecognisesFilesByTheirFirstBytes) {
  struct Case {
    std::string bytes;
    const char* image;
    const char* audio;
  };
  const Case cases[] = {
      {"\xFF\xD8\xFF\xE0", "jpg", ""},
      {"\x89PNG\r\n\x1A\n", "png", ""},
      {"RIFF0000WEBPVP8 ", "webp", ""},
      {"RIFF0000WAVEfmt ", "", "wav"},
      {std::string("\x00\x00\x00\x20", 4) + "ftypM4A ", "", "m4a"},
      {"ID3\x04", "", "mp3"},
      {"OggS", "", "ogg"},
      {"\x1A\x45\xDF\xA3", "", "webm"},
      {"hello", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    auto image = sniffImage(c.bytes);
    auto audio = sniffAudio(c.bytes);
    // A missing result compares as the empty extension, so each case states what both sniffers
    // should find.
    EXPECT_EQ(image ? image->extension : "", c.image) << c.bytes;
    EXPECT_EQ(audio ? audio->extension : "", c.audio) << c.bytes;
  }
}

TEST(Base64Test, EncodesWithPadding) {
  EXPECT_EQ(base64Encode({}), "");
  EXPECT_EQ(base64Encode({'f'}), "Zg==");
  EXPECT_EQ(base64Encode({'f', 'o'}), "Zm8=");
  EXPECT_EQ(base64Encode({'f', 'o', 'o'}), "Zm9v");
  EXPECT_EQ(base64Encode({0xFF, 0xEF}), "/+8=");
}

TEST(InstallerTest, TheDigestIsTheFilesRealSha256) {
  const Installer installer = makeInstaller("1.2.0");
  EXPECT_EQ(installer.fileName, "quibs-setup-1.2.0.exe");
  EXPECT_EQ(installer.sha256, sha256Hex(installer.bytes));
  // A fixed input with a known digest checks sha256Hex itself, apart from the installer.
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Slashes are dropped from the version in the file name, so ../../x becomes ....x.
  EXPECT_EQ(makeInstaller("../../x").fileName, "quibs-setup-....x.exe");
  EXPECT_NE(makeInstaller("1.2.1").sha256, installer.sha256);
}

}  // namespace
}  // namespace quibs_service
