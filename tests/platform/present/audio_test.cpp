#include <fstream>
#include <vector>

#include "platform/present/audio/audio_source.h"
#include "tests/platform/present/present_fixture.h"

namespace airtime::testing {
namespace {

class AudioTest : public PresentTest {
 protected:
  AudioSource* MakeSource(const std::string& name, AudioClipPtr clip, bool loop) {
    GameObject* object = NewObject(name);
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = std::move(clip);
    source->loop = loop;
    return source;
  }
  HeadlessMixer& Mixer() { return *present.mixer; }
};

TEST_F(AudioTest, GlobalPauseHoldsEverySourceAndResumesWhereItStopped) {
  AudioSource* music = MakeSource("Music", AudioClip::Silent("BGMusic", 30), true);
  AudioSource* sfx = MakeSource("Sfx", nullptr, false);
  music->Play();
  sfx->PlayOneShot(AudioClip::Silent("Click", 0.5f));
  engine->RunFor(0.25);
  EXPECT_TRUE(sfx->IsPlaying());

  AudioListener::SetPause(true);
  EXPECT_TRUE(Mixer().Paused());
  engine->RunFor(2);  // paused time does not count: the click is still not over
  EXPECT_TRUE(sfx->IsPlaying());
  EXPECT_TRUE(music->IsPlaying());

  // A sound started during the pause waits too.
  AudioSource* late = MakeSource("Late", AudioClip::Silent("Win", 0.1f), false);
  late->Play();
  engine->RunFor(1);
  EXPECT_TRUE(late->IsPlaying());

  AudioListener::SetPause(false);
  engine->RunFor(0.4);
  EXPECT_FALSE(sfx->IsPlaying());
  EXPECT_FALSE(late->IsPlaying());
  EXPECT_TRUE(music->IsPlaying());

  std::vector<HeadlessMixer::Action> actions;
  for (const auto& e : Mixer().Journal())
    if (e.action == HeadlessMixer::Action::Paused || e.action == HeadlessMixer::Action::Resumed)
      actions.push_back(e.action);
  EXPECT_EQ(actions, (std::vector{HeadlessMixer::Action::Paused, HeadlessMixer::Action::Resumed}));
}

TEST_F(AudioTest, OneShotsLayerOverThePlayingClipAndStopEndsBoth) {
  AudioSource* source = MakeSource("Car", AudioClip::Silent("Engine", 10), true);
  source->priority = 10;
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(AudioClip::Silent("Horn", 1), 0.5f);
  engine->RunFrame();
  EXPECT_EQ(Mixer().PlayingCount(), 2);
  EXPECT_EQ(Mixer().StartCount("Engine"), 1);
  const auto& horn = Mixer().Journal().back();
  EXPECT_EQ(horn.clip, "Horn");
  EXPECT_FLOAT_EQ(horn.settings.volume, 0.25f);
  EXPECT_EQ(horn.settings.priority, 10);

  source->Play();  // restarts the clip, the one-shot goes on
  EXPECT_EQ(Mixer().StartCount("Engine"), 2);
  EXPECT_EQ(Mixer().PlayingCount(), 2);
  source->Stop();
  EXPECT_EQ(Mixer().PlayingCount(), 0);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DeactivatingStopsAndPlayOnAwakeStartsOnEnable) {
  GameObject* countdown = NewObject("CountDown");
  countdown->SetActive(false);
  auto* source = countdown->AddComponent<AudioSource>();
  source->clip = AudioClip::Silent("Tick", 5);
  EXPECT_EQ(Mixer().StartCount("Tick"), 0);
  countdown->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  countdown->SetActive(false);
  EXPECT_EQ(Mixer().PlayingCount(), 0);
}

TEST_F(AudioTest, WavHeaderGivesTheLength) {
  // 0.5 s of 16-bit mono at 8000 Hz, with an extra chunk before the data.
  std::string path = dataDir.File("beep.wav");
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.put(static_cast<char>(v));
    out.put(static_cast<char>(v >> 8));
  };
  uint32_t dataBytes = 8000;
  out.write("RIFF", 4);
  u32(36 + 10 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  out.write("LIST", 4);
  u32(1);
  out.put('x');
  out.put('\0');  // odd size, padded
  out.write("data", 4);
  u32(dataBytes);
  out << std::string(dataBytes, '\0');
  out.close();

  WavInfo info;
  std::string error;
  ASSERT_TRUE(ReadWavInfo(path, info, error)) << error;
  EXPECT_EQ(info.frequency, 8000);
  EXPECT_EQ(info.channels, 1);
  EXPECT_FLOAT_EQ(info.lengthSeconds, 0.5f);

  WriteFile(dataDir.File("bad.wav"), "RIFF....WAVEjunk");
  EXPECT_FALSE(ReadWavInfo(dataDir.File("bad.wav"), info, error));
  EXPECT_EQ(error, "no fmt chunk");
}

}  // namespace
}  // namespace airtime::testing
