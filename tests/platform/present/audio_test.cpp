/*
 * Plays sounds through audio sources in a running engine and checks them against a headless mixer,
 * which keeps a journal of what it was told to do. A test makes its sources, starts them, steps
 * engine time and then reads back volumes, positions and journal entries. Volume, pitch and fades
 * are read after at least one frame, since that is when changes reach a voice that is already
 * playing. Clips are silent ones with a name and a length, and the name is how a test finds its
 * voice again. The WAV header test stands apart and only reads files it writes itself.
 */
#include <fstream>
#include <vector>

#include "platform/present/audio/audio_source.h"
#include "platform/present/audio/audio_system.h"
#include "platform/present/render/camera.h"
#include "platform/storage/preferences.h"
#include "tests/platform/present/present_fixture.h"

namespace airtime::testing {
namespace {

class AudioTest : public PresentTest {
 protected:
  AudioSource* MakeSource(const std::string& name, AudioClipPtr clip, bool loop) {
    GameObject* object = NewObject(name);
    auto* source = object->AddComponent<AudioSource>();
    // Sounds start when the test calls Play, not when the object wakes.
    source->playOnAwake = false;
    source->clip = std::move(clip);
    source->loop = loop;
    return source;
  }
  HeadlessMixer& Mixer() { return *present.mixer; }
  // Looks a voice up by clip name, so it suits tests where each playing clip has a name of its
  // own.
  VoiceId VoiceOf(const char* clip) { return Mixer().PlayingVoiceOf(clip); }
};

// The 0.5 s click plays for 0.25 s, is held for 3 s of pause, and then has 0.25 s left to run.
TEST_F(AudioTest, GlobalPauseHoldsEverySourceAndResumesWhereItStopped) {
  AudioSource* music = MakeSource("Music", AudioClip::Silent("BGMusic", 30), true);
  AudioSource* sfx = MakeSource("Sfx", nullptr, false);
  music->Play();
  // This source has no clip of its own, so IsPlaying here answers for the one-shot alone.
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
  // Longer than both the 0.25 s left of the click and the 0.1 s of the late sound, so both end
  // while the looping music goes on.
  engine->RunFor(0.4);
  EXPECT_FALSE(sfx->IsPlaying());
  EXPECT_FALSE(late->IsPlaying());
  EXPECT_TRUE(music->IsPlaying());

  std::vector<HeadlessMixer::Action> actions;
  // The pause is one act of the whole mixer: three sources, one of them started during the pause,
  // still leave a single Paused and a single Resumed.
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
  // The one-shot's scale multiplies the source's volume, 0.5 * 0.5 = 0.25, and it takes over the
  // source's priority of 10.
  source->PlayOneShot(AudioClip::Silent("Horn", 1), 0.5f);
  engine->RunFrame();
  EXPECT_EQ(Mixer().PlayingCount(), 2);
  EXPECT_EQ(Mixer().StartCount("Engine"), 1);
  // The horn was the last thing started, so it is the newest entry. It is read before the next
  // Play adds to the journal.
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
  // Added directly, because MakeSource would turn playOnAwake off. The object is inactive, so the
  // clip can be set before anything tries to play it.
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
  // Writes the lowest byte first, as WAV files need, whatever the byte order of the machine.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.put(static_cast<char>(v));
    out.put(static_cast<char>(v >> 8));
  };
  // 8000 samples a second of 2 bytes each make 16000 bytes a second, so 8000 bytes last 0.5 s.
  uint32_t dataBytes = 8000;
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes of the file. 36 covers "WAVE" (4), the fmt chunk (8 +
  // 16) and the data header (8); 10 covers the LIST chunk with its header (8), one byte and its
  // padding.
  u32(36 + 10 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  u32(16);
  // The fmt fields in order: PCM, one channel, 8000 Hz, 16000 bytes a second, 2 bytes a frame, 16
  // bits a sample.
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  out.write("LIST", 4);
  // The stated size is 1 and does not count the padding byte. A reader that skipped just the
  // stated size would land one byte early and miss the data chunk.
  u32(1);
  out.put('x');
  out.put('\0');  // odd size, padded
  out.write("data", 4);
  u32(dataBytes);
  out << std::string(dataBytes, '\0');
  // Closing writes out what is still buffered; without it the reader could see a short file.
  out.close();

  WavInfo info;
  std::string error;
  ASSERT_TRUE(ReadWavInfo(path, info, error)) << error;
  EXPECT_EQ(info.frequency, 8000);
  EXPECT_EQ(info.channels, 1);
  EXPECT_FLOAT_EQ(info.lengthSeconds, 0.5f);

  // The RIFF and WAVE marks are right, but the four bytes after them are too few for a chunk
  // header, so no fmt chunk is found.
  WriteFile(dataDir.File("bad.wav"), "RIFF....WAVEjunk");
  EXPECT_FALSE(ReadWavInfo(dataDir.File("bad.wav"), info, error));
  EXPECT_EQ(error, "no fmt chunk");
}

TEST_F(AudioTest, SpatialVolumeFallsWithDistanceFromTheCamera) {
  GameObject* eye = NewObject("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  // Inside minDistance (5) the volume is full. Beyond it the volume is minDistance / distance, so
  // 5 / 20 = 0.25. The distance stops counting at maxDistance (400), which is why 800 m gives 5 /
  // 400.
  struct {
    float distance;
    float heard;
  } cases[] = {{2, 1}, {5, 1}, {10, 0.5f}, {20, 0.25f}, {40, 0.125f}, {800, 5.0f / 400}};
  std::vector<AudioSource*> sources;
  for (const auto& c : cases) {
    AudioSource* source = MakeSource("At" + std::to_string(c.distance), AudioClip::Silent("hum", 10), true);
    source->spatial = true;
    source->minDistance = 5;
    source->maxDistance = 400;
    source->GetGameObject().GetTransform().SetPosition({0, 0, c.distance});
    source->Play();
    sources.push_back(source);
  }
  AudioSource* flat = MakeSource("Flat", AudioClip::Silent("ui", 10), true);
  flat->GetGameObject().GetTransform().SetPosition({0, 0, 100});
  flat->Play();
  engine->RunFrame();
  // All these sources play the same clip, so a lookup by name could not tell them apart. They were
  // started first and in order, so journal entry i belongs to source i.
  for (size_t i = 0; i < sources.size(); ++i)
    EXPECT_NEAR(Mixer().HeardVolume(Mixer().Journal()[i].voice), cases[i].heard, 1e-4f)
        << cases[i].distance << " m away";
  EXPECT_FLOAT_EQ(Mixer().HeardVolume(VoiceOf("ui")), 1) << "a flat source is heard undimmed anywhere";
  // The listener goes where the camera goes.
  eye->GetTransform().SetPosition({0, 0, 30});
  engine->RunFrame();
  EXPECT_NEAR(Mixer().HeardVolume(Mixer().Journal()[4].voice), 0.5f, 1e-4f) << "40 m source, now 10 m away";
  EXPECT_EQ(Mixer().Listener().position, (Vector3{0, 0, 30}));
}

TEST_F(AudioTest, MusicAndEffectsVolumesFollowTheirPreferences) {
  AudioSource* music = MakeSource("Music", AudioClip::Silent("theme", 100), true);
  music->music = true;
  music->volume = 0.8f;
  AudioSource* engineSound = MakeSource("Engine", AudioClip::Silent("engine", 1), true);
  engineSound->volume = 0.5f;
  music->Play();
  engineSound->Play();
  // Settings are percentages that scale the source's own volume: music at 50 gives 0.8 * 0.5 =
  // 0.4. The pair -1, -1 leaves both unset and shows the defaults, 80 for music and 100 for
  // effects. The last row shows the limits: 150 counts as 100 and -5 as 0.
  struct {
    int musicSetting, effectsSetting;
    float musicVolume, effectsVolume;
  } cases[] = {{-1, -1, 0.8f * 0.8f, 0.5f}, {50, 20, 0.4f, 0.1f}, {0, 100, 0, 0.5f}, {150, -5, 0.8f, 0}};
  for (const auto& c : cases) {
    // Clears the previous row, so a row that sets nothing really sees the defaults. The voices
    // keep playing throughout, so each change must reach them without a restart.
    Preferences::DeleteAll();
    if (c.musicSetting >= 0 || c.effectsSetting >= 0) {
      Preferences::SetInt(AudioSystem::kMusicVolumeKey, c.musicSetting);
      Preferences::SetInt(AudioSystem::kEffectsVolumeKey, c.effectsSetting);
    }
    engine->RunFor(2);  // past the music's fade-in
    EXPECT_NEAR(Mixer().Volume(VoiceOf("theme")), c.musicVolume, 1e-4f) << "music at " << c.musicSetting;
    EXPECT_NEAR(Mixer().Volume(VoiceOf("engine")), c.effectsVolume, 1e-4f) << "effects at " << c.effectsSetting;
  }
  // Leaves no volume settings behind for later tests.
  Preferences::DeleteAll();
}

TEST_F(AudioTest, MusicCrossFadesIntoTheNextAndASharedThemePlaysOn) {
  AudioSource* menu = MakeSource("MenuMusic", AudioClip::Silent("menu_theme", 100), true);
  menu->music = true;
  menu->Play();
  EXPECT_FLOAT_EQ(Mixer().Volume(VoiceOf("menu_theme")), 0) << "music fades in";
  engine->RunFor(2);
  // The id is kept so the same voice can be followed after its source has gone.
  const VoiceId menuVoice = VoiceOf("menu_theme");
  EXPECT_NEAR(Mixer().Volume(menuVoice), 0.8f, 1e-4f) << "the default music volume is 80";

  // The scene changes: the menu's music object goes, the level's comes.
  menu->GetGameObject().SetActive(false);
  AudioSource* level = MakeSource("LevelMusic", AudioClip::Silent("level_theme", 100), true);
  level->music = true;
  level->Play();
  engine->RunFor(0.75);
  EXPECT_TRUE(Mixer().IsPlaying(menuVoice)) << "halfway through the cross-fade both play";
  EXPECT_NEAR(Mixer().Volume(menuVoice), 0.4f, 0.03f);
  EXPECT_NEAR(Mixer().Volume(VoiceOf("level_theme")), 0.4f, 0.03f);
  // 1.75 s in all since the change, past the end of the fade that was half done at 0.75 s.
  engine->RunFor(1);
  EXPECT_FALSE(Mixer().IsPlaying(menuVoice));
  EXPECT_NEAR(Mixer().Volume(VoiceOf("level_theme")), 0.8f, 1e-4f);

  // Menu to menu with the same theme: the fading voice is taken back, not restarted.
  const VoiceId levelVoice = VoiceOf("level_theme");
  level->GetGameObject().SetActive(false);
  // Short of the full fade, so the level's voice is quieter but still there to be taken back.
  engine->RunFor(0.5);
  AudioSource* next = MakeSource("NextMusic", AudioClip::Silent("level_theme", 100), true);
  next->music = true;
  next->Play();
  engine->RunFor(2);
  // The same id and a start count of 1 show that the theme was never begun again.
  EXPECT_EQ(VoiceOf("level_theme"), levelVoice);
  EXPECT_EQ(Mixer().StartCount("level_theme"), 1);
  EXPECT_NEAR(Mixer().Volume(levelVoice), 0.8f, 1e-4f);
  EXPECT_EQ(AudioListener::FadingCount(), 0);
}

TEST_F(AudioTest, PitchReachesThePlayingVoiceAndSpeedsItUp) {
  AudioSource* source = MakeSource("Horn", AudioClip::Silent("horn", 1), false);
  source->Play();
  // Set after Play, so it has to reach a voice that is already running. 0.25 s at double speed
  // puts the voice at 0.5 s, and 0.55 s would put it at 1.1 s, past the end of the clip.
  source->pitch = 2;
  engine->RunFor(0.25);
  EXPECT_FLOAT_EQ(Mixer().Pitch(VoiceOf("horn")), 2);
  EXPECT_NEAR(Mixer().Position(VoiceOf("horn")), 0.5f, 0.02f);
  engine->RunFor(0.3);
  EXPECT_FALSE(source->IsPlaying()) << "a one-second clip at double speed is over in half a second";
}

}  // namespace
}  // namespace airtime::testing
