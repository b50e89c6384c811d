// The OpenAL voices behind AudioSource, mixed into memory by a loopback device, so what the device
// would play is measured: start, pause and resume, which voice gives way when every source is busy,
// distance, pitch and the Doppler shift as heard, a streamed loop that never runs dry, music whose
// file is still downloading.

#include "platform/present/audio/openal/openal_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/storage/late_files.h"
#include "platform/storage/resources.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

constexpr int kRate = 22050;

// A mono 16-bit PCM WAV of `seconds` of a sine at `hz`.
AudioClipPtr WriteClip(const TempDir& dir, const std::string& name, float seconds, float hz = 440) {
  const int samples = static_cast<int>(kRate * seconds);
  std::string file = dir.File(name + ".wav");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4), u32(36 + samples * 2), out.write("WAVE", 4);
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
  out.write("data", 4), u32(samples * 2);
  for (int i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * hz * i / kRate))));
  out.close();
  return std::make_shared<AudioClip>(name, file, seconds, kRate, 1);
}

struct Heard {
  double rms = 0;
  int crossings = 0;  // upward zero crossings of the left channel
};

class OpenAlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mixer = OpenAlMixer::OpenLoopback(kRate, 2);
    ASSERT_NE(mixer, nullptr) << "OpenAL Soft's loopback device did not open";
  }
  Heard Render(float seconds) {
    std::vector<int16_t> out(static_cast<size_t>(2 * kRate * seconds));
    mixer->RenderSamples(out.data(), static_cast<int>(out.size() / 2));
    mixer->Update(seconds);
    Heard h;
    for (size_t i = 0; i < out.size(); i += 2) {
      h.rms += static_cast<double>(out[i]) * out[i];
      if (i >= 2 && out[i - 2] < 0 && out[i] >= 0) ++h.crossings;
    }
    h.rms = std::sqrt(h.rms / static_cast<double>(out.size() / 2));
    return h;
  }
  TempDir dir;
  ScopedLogCapture log;
  std::unique_ptr<OpenAlMixer> mixer;
};

TEST_F(OpenAlMixerTest, VoicesPlayHoldThroughThePauseAndStop) {
  AudioClipPtr tone = WriteClip(dir, "tone", 0.5f);
  VoiceSettings once;
  VoiceId voice = mixer->Start(tone, once);
  ASSERT_NE(voice, 0u);
  EXPECT_GT(Render(0.1f).rms, 100);
  mixer->SetPaused(true);
  Render(0.05f);  // the device fades out instead of clicking
  EXPECT_LT(Render(1).rms, 1) << "the pause silences";
  EXPECT_TRUE(mixer->IsPlaying(voice)) << "a paused voice keeps its place";
  mixer->SetPaused(false);
  EXPECT_GT(Render(0.2f).rms, 100) << "and resumes where it was";
  Render(0.3f);
  EXPECT_FALSE(mixer->IsPlaying(voice)) << "0.5 s played: over";
  EXPECT_EQ(mixer->PlayingCount(), 0);

  VoiceSettings looped;
  looped.loop = true;
  voice = mixer->Start(tone, looped);
  Render(1.2f);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  mixer->Stop(voice);
  Render(0.05f);
  EXPECT_LT(Render(0.1f).rms, 1);
}

TEST_F(OpenAlMixerTest, AFullMixerGivesWayOnlyToVoicesAtLeastAsImportant) {
  AudioClipPtr clip = WriteClip(dir, "engine", 1);
  auto at = [](int priority) {
    VoiceSettings s;
    s.loop = true;
    s.priority = priority;
    return s;
  };
  VoiceId music = mixer->Start(clip, at(0));
  VoiceId horn = mixer->Start(clip, at(200));
  ASSERT_NE(horn, 0u);
  EXPECT_EQ(mixer->Start(clip, at(220)), 0u) << "less important than everything playing";
  EXPECT_NE(mixer->Start(clip, at(200)), 0u);
  EXPECT_FALSE(mixer->IsPlaying(horn)) << "the least important voice made room";
  EXPECT_TRUE(mixer->IsPlaying(music));
}

TEST_F(OpenAlMixerTest, DistancePitchAndMotionAreHeard) {
  AudioClipPtr tone = WriteClip(dir, "tone", 2, 300);
  ListenerPose listener;
  mixer->SetListener(listener);
  struct {
    float distance;
    float pitch;
    float approach;  // m/s towards the listener
  } cases[] = {{2, 1, 0}, {5, 1, 0}, {10, 1, 0}, {40, 1, 0}, {5, 2, 0}, {5, 1, 50}};
  std::vector<Heard> heard;
  for (const auto& c : cases) {
    VoiceSettings s;
    s.spatial = true;
    s.minDistance = 5;
    s.position = Vector3{0, 0, c.distance};  // straight ahead
    s.pitch = c.pitch;
    s.velocity = Vector3{0, 0, -c.approach};
    VoiceId voice = mixer->Start(tone, s);
    Render(0.05f);  // let the device's gain ramp settle
    heard.push_back(Render(0.5f));
    mixer->Stop(voice);
  }
  EXPECT_NEAR(heard[0].rms, heard[1].rms, heard[1].rms * 0.05) << "full volume inside minDistance";
  EXPECT_NEAR(heard[2].rms / heard[1].rms, 0.5, 0.05) << "half at twice minDistance";
  EXPECT_NEAR(heard[3].rms / heard[1].rms, 5.0 / 40, 0.03);
  EXPECT_NEAR(heard[4].crossings, 2.0 * heard[1].crossings, 4) << "pitch 2 plays an octave up";
  // Doppler: coming closer at 50 m/s raises the note by 343.3 / (343.3 - 50).
  EXPECT_NEAR(heard[5].crossings, heard[1].crossings * 343.3 / 293.3, 4) << "the note rises as the source comes closer";
}

TEST_F(OpenAlMixerTest, AStreamedLoopNeverRunsDry) {
  AudioClipPtr tone = WriteClip(dir, "music", 0.7f);
  VoiceSettings s;
  s.stream = true;
  s.loop = true;
  VoiceId voice = mixer->Start(tone, s);
  ASSERT_NE(voice, 0u);
  for (int frame = 0; frame < 150; ++frame) {  // 2.5 s in frames: more than three passes
    const Heard h = Render(1.0f / 60);
    ASSERT_GT(h.rms, 100) << "silent at frame " << frame;
  }
  EXPECT_TRUE(mixer->IsPlaying(voice));
  VoiceSettings once;
  once.stream = true;
  voice = mixer->Start(tone, once);
  for (int frame = 0; frame < 60; ++frame) Render(1.0f / 60);
  EXPECT_FALSE(mixer->IsPlaying(voice)) << "a stream without loop ends with its file";
}

TEST_F(OpenAlMixerTest, ClipsThatCannotBeDecodedAreRefusedAndNamed) {
  std::string file = dir.File("broken.wav");
  std::ofstream(file) << "not a wave file";
  auto broken = std::make_shared<AudioClip>("sounds/broken", file, 1.0f, 22050, 1);
  EXPECT_EQ(mixer->Start(broken, {}), 0u);
  EXPECT_EQ(mixer->Start(AudioClip::Silent("quiet", 1), {}), 0u);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Audio: cannot decode 'sounds/broken'")) << "error names the clip";
}

// The web page writes its music in after the first frame: the scene's clip loads while the file is
// still on its way, its voice waits in silence (through the pause too) and plays once the file is there.
TEST_F(OpenAlMixerTest, MusicStillDownloadingPlaysWhenItsFileArrives) {
  Resources::SetRoot(dir.File("Resources"));
  const std::string file = dir.File("sounds/late_theme.wav");
  LateFiles::Expect(file);
  std::string error;
  AudioClipPtr theme = LoadAudioClip("late_theme", error);
  ASSERT_NE(theme, nullptr) << error;
  EXPECT_EQ(theme->FullPath(), file);
  EXPECT_EQ(LoadAudioClip("never_coming", error), nullptr) << "a file nobody expects is still missing";

  VoiceSettings music;
  music.stream = true;
  music.loop = true;
  VoiceId voice = mixer->Start(theme, music);
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(mixer->Start(theme, {}), 0u) << "an effect still on its way is not played";
  mixer->SetPaused(true);
  mixer->SetPaused(false);
  for (int frame = 0; frame < 20; ++frame) ASSERT_LT(Render(1.0f / 60).rms, 1) << "silent at frame " << frame;
  EXPECT_TRUE(mixer->IsPlaying(voice)) << "the waiting voice is kept";

  WriteClip(dir, "sounds/late_theme", 0.7f);
  Render(1.0f / 60);  // the next update finds the file
  double start = 0;
  for (int frame = 0; frame < 6; ++frame) start = std::max(start, Render(1.0f / 60).rms);
  for (int frame = 0; frame < 90; ++frame) Render(1.0f / 60);
  EXPECT_LT(start, 0.25 * Render(1.0f / 60).rms) << "it fades in, as music starting on time does";
  for (int frame = 0; frame < 90; ++frame) ASSERT_GT(Render(1.0f / 60).rms, 100) << "silent at frame " << frame;
  EXPECT_TRUE(mixer->IsPlaying(voice));
  EXPECT_FALSE(LateFiles::Pending(file));
  for (const LogEntry& entry : log->Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
  LateFiles::Clear();
  Resources::SetRoot("");
}

}  // namespace
}  // namespace airtime::testing
