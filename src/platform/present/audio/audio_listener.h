#pragma once
// The global audio controls: a pause that holds every sound (the game's mute setting) and a master
// volume. The state outlives mixers: a mixer installed later is told the current pause at once.

namespace airtime {

class AudioMixer;

class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool Pause();
  static void SetVolume(float volume);  // 0..1, applied to sources when they start or change
  static float Volume();

  // The mixer in use: the one the running AudioSystem installed, or a silent one.
  static AudioMixer& Mixer();
  static void BindMixer(AudioMixer* mixer);
};

}  // namespace airtime
