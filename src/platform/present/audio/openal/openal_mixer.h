#pragma once
// The AudioMixer on OpenAL (OpenAL Soft on the desktop, Emscripten's OpenAL on Web Audio in the
// browser). Each voice is an OpenAL source from a fixed pool: effects play from a buffer decoded
// once per clip, streamed voices (music) from a few small buffers refilled as they are played.
// World coordinates are left-handed (+z forward) and OpenAL's right-handed, so z is mirrored on the
// way in. When every source is busy, a new voice takes the source of the least important playing
// voice if it is at least as important; otherwise it is refused. Music whose file is still on its way
// (LateFiles) waits silently in its voice and fades in from its start when the file arrives; an effect
// still on its way is not played.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/present/audio/audio_mixer.h"
#include "platform/present/audio/clip_reader.h"

namespace airtime {

class OpenAlMixer final : public AudioMixer {
 public:
  ~OpenAlMixer() override;
  // Opens the default sound device; null (logged) when there is none, and the caller falls back
  // to the headless mixer. ALSOFT_DRIVERS=null gives a silent device.
  static std::unique_ptr<OpenAlMixer> Open(int sources = 32);
  // A device that plays into memory: RenderSamples() mixes the next frames on request (offline
  // captures). Null where the OpenAL in use has no loopback devices (the browser).
  static std::unique_ptr<OpenAlMixer> OpenLoopback(int frequency, int sources = 32);
  // Stereo 16-bit frames from a loopback device.
  void RenderSamples(int16_t* out, int frames);

  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Adjust(VoiceId id, const VoiceSettings& settings) override;
  void SetListener(const ListenerPose& listener) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override;
  void Update(float unscaledDelta) override;

  int PlayingCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Stream {
    ClipReader reader;
    std::vector<uint32_t> buffers;
    bool loop = false;
    bool ended = false;  // the reader has nothing more to queue
  };
  struct Voice {
    uint32_t source = 0;
    int priority = 128;
    std::unique_ptr<Stream> stream;
    // A stream whose file is still downloading: it holds its source silently and starts when the file is there.
    AudioClipPtr lateClip;
    bool lateLoop = false;
    float gain = 1;    // as last adjusted
    float fadeIn = 1;  // 0..1: a late stream fades in, as music does when it starts on time
  };

  OpenAlMixer(void* device, void* context, bool loopback, int sources);
  static std::unique_ptr<OpenAlMixer> Finish(void* device, bool loopback, const int* attributes, int sources);
  uint32_t BufferFor(const AudioClip& clip);
  uint32_t FreeSource(int priority);
  void Release(std::map<VoiceId, Voice>::iterator it);
  bool StartStream(Voice& voice, const AudioClip& clip, bool loop);
  bool StartLateStream(Voice& voice);
  void Refill(Voice& voice);
  bool Ended(const Voice& voice) const;

  void* device_;
  void* context_;
  bool loopback_;
  bool paused_ = false;
  VoiceId nextId_ = 1;
  std::vector<uint32_t> idle_;  // sources not playing a voice
  std::map<VoiceId, Voice> voices_;
  std::map<uint64_t, uint32_t> buffers_;  // by clip id; a clip that failed to decode maps to 0
  std::vector<int16_t> scratch_;
};

}  // namespace airtime
