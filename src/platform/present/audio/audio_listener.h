#pragma once
// The global audio controls: a pause that holds every sound (the game's mute setting), a master
// volume and one volume per group (music, effects: the player's settings). The state outlives
// mixers: a mixer installed later is told the current pause at once.

#include <string>

#include "platform/present/audio/audio_mixer.h"

namespace airtime {

enum class AudioGroup { Effects, Music };

class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool Pause();
  static void SetVolume(float volume);  // 0..1, applied to sources when they start or change
  static float Volume();
  static void SetGroupVolume(AudioGroup group, float volume);  // 0..1
  static float GroupVolume(AudioGroup group);
  // Master volume times the group's: what a source's own volume is scaled by.
  static float Level(AudioGroup group) { return Volume() * GroupVolume(group); }

  // The mixer in use: the one the running AudioSystem installed, or a silent one.
  static AudioMixer& Mixer();
  static void BindMixer(AudioMixer* mixer);

  // Lets a voice die away over `seconds` of real time, then stops it: music whose source ends
  // (a scene change) fades out under the next scene's music instead of cutting off.
  static void FadeOut(VoiceId voice, const std::string& clipPath, const VoiceSettings& settings, float seconds);
  // A fading voice of the same clip, taken back (its fade stops): the menus' shared theme plays on
  // from one menu into the next. 0 when none; `level` gets how far it had faded (1 none, 0 silent).
  static VoiceId TakeBackFade(const std::string& clipPath, float& level);
  // Moves the fades on; the audio system calls it once per frame. Fades hold while paused.
  static void UpdateFades(float unscaledDelta);
  static int FadingCount();
};

}  // namespace airtime
