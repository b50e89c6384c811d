// The SDL_mixer voices behind AudioSource, on SDL's dummy audio driver (no sound card needed):
// start, pause and resume, stop, and which voice gives way when every channel is busy.

#include "platform/present/sdl/sdl_mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
AudioClipPtr WriteClip(const TempDir& dir, const std::string& name, float seconds) {
  // The count is truncated to whole samples: 2 seconds give 44100 samples, which is 88200 bytes of
  // data.
  const int rate = 22050, samples = static_cast<int>(rate * seconds);
  std::string file = dir.File(name + ".wav");
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, so a 2 second clip writes 88236.
  out.write("RIFF", 4), u32(36 + samples * 2), out.write("WAVE", 4);
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(samples * 2);
  // The sign flips after 50 samples, so one full wave takes 100 samples, about 220 Hz at this
  // rate.
  for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
  // Closing flushes the samples to disk before the mixer opens the file by its path.
  out.close();
  return std::make_shared<AudioClip>(name, file, seconds, rate, 1);
}

class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This must come before Open. The final 0 keeps a driver that the environment has already
    // chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Two voices are enough for the tests below to fill the mixer with two starts.
    mixer = SdlMixer::Open(2);
    ASSERT_NE(mixer, nullptr) << "SDL's dummy audio driver did not open";
  }
  // Members are destroyed in reverse order, so the mixer goes before the directory that holds its
  // clip files.
  TempDir dir;
  ScopedLogCapture log;
  std::unique_ptr<SdlMixer> mixer;
};

TEST_F(SdlMixerTest, VoicesPlayHoldThroughThePauseAndStop) {
  AudioClipPtr music = WriteClip(dir, "music", 2);
  VoiceId voice = mixer->Start(music, {0.5f, true, 128});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  mixer->SetPaused(true);
  mixer->Update(0.1f);
  EXPECT_TRUE(mixer->IsPlaying(voice)) << "a paused voice keeps its place";
  VoiceId startedPaused = mixer->Start(music, {1, false, 128});
  EXPECT_TRUE(mixer->IsPlaying(startedPaused));
  mixer->SetPaused(false);
  mixer->Stop(voice);
  mixer->Update(0.1f);
  EXPECT_FALSE(mixer->IsPlaying(voice));
  EXPECT_TRUE(mixer->IsPlaying(startedPaused));
}

TEST_F(SdlMixerTest, AFullMixerGivesWayOnlyToVoicesAtLeastAsImportant) {
  AudioClipPtr clip = WriteClip(dir, "engine", 2);
  VoiceId music = mixer->Start(clip, {1, true, 0});
  VoiceId horn = mixer->Start(clip, {1, true, 200});
  ASSERT_NE(horn, 0u);
  // The third value ranks importance, lower being more important: 220 loses to both 0 and 200.
  EXPECT_EQ(mixer->Start(clip, {1, false, 220}), 0u) << "less important than everything playing";
  // A tie is enough to take a voice: 200 replaces the horn's 200, while the music at 0 stays.
  VoiceId click = mixer->Start(clip, {1, false, 200});
  EXPECT_NE(click, 0u);
  EXPECT_FALSE(mixer->IsPlaying(horn)) << "the least important voice made room";
  EXPECT_TRUE(mixer->IsPlaying(music));
}

TEST_F(SdlMixerTest, ClipsThatCannotBeDecodedAreRefusedAndNamed) {
  std::string file = dir.File("broken.wav");
  std::ofstream(file) << "not a wave file";
  auto broken = std::make_shared<AudioClip>("sounds/broken", file, 1.0f, 22050, 1);
  EXPECT_EQ(mixer->Start(broken, {}), 0u);
  EXPECT_EQ(mixer->Start(AudioClip::Silent("quiet", 1), {}), 0u);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Audio: cannot decode 'sounds/broken'")) << "error names the clip";
}

}  // namespace
}  // namespace airtime::testing
