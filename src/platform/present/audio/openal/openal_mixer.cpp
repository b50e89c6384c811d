/*
 * Plays voices on a pool of OpenAL sources made once in the constructor; between calls each source
 * is either idle or held by one voice. Start takes a source, attaches a shared clip buffer or a
 * stream to it, and applies gain, pitch and place through Adjust, while Release is the way back to
 * the pool. Update has to run regularly, since it starts late streams, moves fades on, refills
 * stream queues and releases finished voices. Decoded clips stay cached by id until the mixer is
 * destroyed.
 */
#include "platform/present/audio/openal/openal_mixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/late_files.h"
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

namespace airtime {
namespace {

constexpr int kStreamBuffers = 4;
constexpr int kStreamFrames = 4096;  // per buffer: 0.19 s at 22.05 kHz; four queued hold 0.7 s
constexpr float kSpeedOfSound = 343.3f;
constexpr float kLateFadeSeconds = 1.5f;  // as long as a music source's own fade-in

// The header keeps the device and context as void* and so needs no OpenAL include; this casts the
// device back.
ALCdevice* Device(void* d) { return static_cast<ALCdevice*>(d); }

// The game plays no effects (no reverb zones), so voices carry no effect sends: the mixing state
// OpenAL Soft sets up for its voices when the context is made is smaller (about 1 MB). The browser's
// OpenAL refuses a context with attributes it does not know, so it gets none.
#ifdef __EMSCRIPTEN__
constexpr const ALCint* kNoEffectSends = nullptr;
#else
// One key and value pair, then the 0 that ends an OpenAL attribute list.
constexpr ALCint kNoEffectSends[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#endif

// Positions and velocities share this flip, (1, 2, 5) becoming (1, 2, -5), so Doppler shifts keep
// their direction.
void SetVector(ALuint source, ALenum what, const Vector3& v) { alSource3f(source, what, v.x, v.y, -v.z); }

ALenum FormatFor(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

std::unique_ptr<OpenAlMixer> OpenAlMixer::Open(int sources) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Warning("Audio: no sound device, playing silently (OpenAL could not open one)");
    return nullptr;
  }
  // Finish takes over the device and closes it on failure, so nothing is left to clean up here.
  std::unique_ptr<OpenAlMixer> mixer = Finish(device, false, kNoEffectSends, sources);
  if (mixer) {
    // alGetString needs a current context, so this comes after Finish. Both names may be null,
    // which a std::string cannot be built from.
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("Audio: OpenAL ") + (alGetString(AL_VERSION) ? alGetString(AL_VERSION) : "") + " on " +
              (name ? name : "the default device"));
  }
  return mixer;
}

std::unique_ptr<OpenAlMixer> OpenAlMixer::OpenLoopback(int frequency, int sources) {
#ifdef __EMSCRIPTEN__
  (void)frequency;
  (void)sources;
  return nullptr;
#else
  // Asked of the null device because the function that opens a loopback device is needed before
  // any device exists.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device) return nullptr;
  // No hardware sets a format here, so channels, sample type and rate must all be given. Stereo
  // shorts match what RenderSamples writes.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               frequency,
                               ALC_MAX_AUXILIARY_SENDS,
                               0,
                               0};
  return Finish(device, true, attributes, sources);
#endif
}

std::unique_ptr<OpenAlMixer> OpenAlMixer::Finish(void* device, bool loopback, const int* attributes, int sources) {
  ALCcontext* context = alcCreateContext(Device(device), attributes);
  // The mixer owns the device and context only once it is constructed, so a failure here has to
  // free both by hand.
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("Audio: no sound device, playing silently (OpenAL could not make a context)");
    if (context) alcDestroyContext(context);
    alcCloseDevice(Device(device));
    return nullptr;
  }
  return std::unique_ptr<OpenAlMixer>(new OpenAlMixer(device, context, loopback, sources));
}

OpenAlMixer::OpenAlMixer(void* device, void* context, bool loopback, int sources)
    : device_(device), context_(context), loopback_(loopback) {
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(1);
  alSpeedOfSound(kSpeedOfSound);
  // Sources are made one at a time so that hitting the device's limit keeps those already made. At
  // least one is tried even when 0 is asked for.
  for (int i = 0; i < std::max(1, sources); ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // fewer sources than asked: play with what there is
    idle_.push_back(source);
  }
}

// The order matters: releasing voices puts their sources in idle_, and sources go before buffers
// because OpenAL refuses to delete a buffer still attached to one. The context is made non-current
// before it is destroyed, and the device closes last.
OpenAlMixer::~OpenAlMixer() {
  while (!voices_.empty()) Release(voices_.begin());
  for (ALuint source : idle_) alDeleteSources(1, &source);
  for (auto& [id, buffer] : buffers_)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(Device(device_));
}

void OpenAlMixer::RenderSamples(int16_t* out, int frames) {
#ifndef __EMSCRIPTEN__
  if (loopback_) {
    static auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(Device(device_), "alcRenderSamplesSOFT"));
    if (render) {
      render(Device(device_), out, frames);
      return;
    }
  }
#endif
  // Without a loopback device the caller still gets a filled buffer: silence, two samples per
  // frame.
  std::fill(out, out + 2 * frames, int16_t{0});
}

ALuint OpenAlMixer::BufferFor(const AudioClip& clip) {
  auto it = buffers_.find(clip.Id());
  if (it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  Pcm pcm;
  std::string error;
  if (clip.FullPath().empty()) {
    error = "no file";
  } else if (DecodeClip(clip.FullPath(), pcm, error) && !pcm.samples.empty()) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatFor(pcm.channels), pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.frequency);
    // One check covers both calls, as OpenAL keeps the first error until it is read.
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      buffer = 0;
      error = "the device refused its samples";
    }
  }
  if (!buffer && !clip.FullPath().empty()) Log::Error("Audio: cannot decode '" + clip.Path() + "': " + error);
  // Stored even when 0, so a clip that cannot be decoded is tried and logged once, not at each
  // Start.
  return buffers_[clip.Id()] = buffer;
}

// Finished voices are released first, so a playing one is taken only when no source is idle. The
// zero delta leaves fades where they are.
ALuint OpenAlMixer::FreeSource(int priority) {
  Update(0);
  if (!idle_.empty()) {
    ALuint source = idle_.back();
    idle_.pop_back();
    return source;
  }
  auto victim = voices_.end();
  // A larger number is less important, and the strict comparison keeps the lowest id among equals.
  // With voices at 128, 200 and 200, a new 128 takes the older 200, while a new 220 is refused.
  for (auto it = voices_.begin(); it != voices_.end(); ++it)
    if (victim == voices_.end() || it->second.priority > victim->second.priority) victim = it;
  if (victim == voices_.end() || victim->second.priority < priority) return 0;
  Release(victim);
  // idle_ was empty, so its last entry is the source Release has just put back.
  ALuint source = idle_.back();
  idle_.pop_back();
  return source;
}

// Stops, detaches, then deletes, since attached buffers cannot be deleted. Only a stream's own
// buffers go; an effect's buffer stays in buffers_ for later voices. The iterator is invalid
// afterwards, so loops must step past it first.
void OpenAlMixer::Release(std::map<VoiceId, Voice>::iterator it) {
  const ALuint source = it->second.source;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // also unqueues a stream's buffers
  if (it->second.stream)
    alDeleteBuffers(static_cast<ALsizei>(it->second.stream->buffers.size()), it->second.stream->buffers.data());
  idle_.push_back(source);
  voices_.erase(it);
}

// On false the voice's source has not been touched and still belongs to the caller, which must
// return it to the pool.
bool OpenAlMixer::StartStream(Voice& voice, const AudioClip& clip, bool loop) {
  auto stream = std::make_unique<Stream>();
  std::string error;
  if (clip.FullPath().empty() || !stream->reader.Open(clip.FullPath(), error)) {
    if (!clip.FullPath().empty()) Log::Error("Audio: cannot stream '" + clip.Path() + "': " + error);
    return false;
  }
  stream->loop = loop;
  stream->buffers.resize(kStreamBuffers);
  alGenBuffers(kStreamBuffers, stream->buffers.data());
  voice.stream = std::move(stream);
  // Looping is done by rewinding the reader. Looping on the source would replay the queued buffers
  // and never mark them processed, so Refill would get none back.
  alSourcei(voice.source, AL_LOOPING, AL_FALSE);
  for (ALuint buffer : voice.stream->buffers) {
    const int frames = [&] {
      Stream& s = *voice.stream;
      scratch_.resize(static_cast<size_t>(kStreamFrames) * static_cast<size_t>(s.reader.Channels()));
      int got = s.reader.Read(scratch_.data(), kStreamFrames);
      // Rewinds once only: a file with no frames then gives 0 again and ends the stream instead of
      // spinning.
      if (got == 0 && s.loop && s.reader.Rewind()) got = s.reader.Read(scratch_.data(), kStreamFrames);
      if (got == 0) s.ended = true;
      return got;
    }();
    // A short clip fills fewer buffers. 10000 frames without looping queue 4096, 4096 and 1808,
    // and the fourth read marks the stream ended. Unused buffers stay in the list for Release to
    // delete.
    if (frames == 0) break;
    alBufferData(buffer, FormatFor(voice.stream->reader.Channels()), scratch_.data(),
                 frames * voice.stream->reader.Channels() * static_cast<ALsizei>(sizeof(int16_t)),
                 voice.stream->reader.Frequency());
    alSourceQueueBuffers(voice.source, 1, &buffer);
  }
  return true;
}

void OpenAlMixer::Refill(Voice& voice) {
  Stream& s = *voice.stream;
  ALint processed = 0;
  alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
  const int channels = s.reader.Channels();
  // All streams share scratch_, so it is sized for this one's channels. That works because
  // alBufferData copies the samples before the next read overwrites them.
  scratch_.resize(static_cast<size_t>(kStreamFrames) * static_cast<size_t>(channels));
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(voice.source, 1, &buffer);
    // After the end, played buffers are taken off but not refilled, so the queue drains.
    if (s.ended) continue;
    int frames = s.reader.Read(scratch_.data(), kStreamFrames);
    // A loop goes on from the first frame with no gap: the next buffer starts where the file does.
    if (frames == 0 && s.loop && s.reader.Rewind()) frames = s.reader.Read(scratch_.data(), kStreamFrames);
    if (frames == 0) {
      s.ended = true;
      continue;
    }
    alBufferData(buffer, FormatFor(channels), scratch_.data(),
                 frames * channels * static_cast<ALsizei>(sizeof(int16_t)), s.reader.Frequency());
    alSourceQueueBuffers(voice.source, 1, &buffer);
  }
  // A stream that ran dry (a long hitch) starts again from what is queued.
  ALint state = 0, queued = 0;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
  // Checked after refilling, so new data counts. The pause test keeps a stopped stream from
  // starting during a pause.
  if (!paused_ && state == AL_STOPPED && queued > 0) alSourcePlay(voice.source);
}

bool OpenAlMixer::StartLateStream(Voice& voice) {
  // Cleared before starting, so from here the voice counts as an ordinary stream; the local
  // pointer keeps the clip alive for the call.
  const AudioClipPtr clip = std::exchange(voice.lateClip, nullptr);
  if (!StartStream(voice, *clip, voice.lateLoop)) return false;
  // Begins silent, and Update raises the gain. If the mixer is paused, the source stays in its
  // initial state and SetPaused plays it on resume.
  voice.fadeIn = 0;
  alSourcef(voice.source, AL_GAIN, 0);
  if (!paused_) alSourcePlay(voice.source);
  return true;
}

VoiceId OpenAlMixer::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!clip || clip->FullPath().empty()) return 0;
  const bool late = LateFiles::Pending(clip->FullPath().string());
  if (late && !settings.stream) return 0;
  ALuint buffer = 0;
  if (!settings.stream) {
    // Decoded before a source is taken, so a clip that fails cannot cost a playing voice its
    // place.
    buffer = BufferFor(*clip);
    if (!buffer) return 0;
  }
  const ALuint source = FreeSource(settings.priority);
  if (!source) return 0;
  Voice voice;
  voice.source = source;
  voice.priority = settings.priority;
  if (late) {
    voice.lateClip = clip;
    voice.lateLoop = settings.loop;
  } else if (settings.stream) {
    if (!StartStream(voice, *clip, settings.loop)) {
      // The voice is not in voices_ yet, so Release cannot be used and the source goes back
      // directly.
      idle_.push_back(source);
      return 0;
    }
  } else {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  }
  // A pooled source keeps the last voice's properties, so each branch sets whatever the other may
  // have changed. The spatial position and velocity follow in Adjust.
  if (settings.spatial) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1);
  } else {
    // A relative position of zero sits on the listener, and a rolloff of 0 turns distance
    // attenuation off.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSource3f(source, AL_VELOCITY, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  }
  const VoiceId id = nextId_++;
  voices_.emplace(id, std::move(voice));
  // Adjust finds the voice by id, so it must be in the map by now. Running it before play gives
  // the first samples the right gain and pitch.
  Adjust(id, settings);
  if (!paused_ && !late) alSourcePlay(source);
  return id;
}

void OpenAlMixer::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) Release(it);
}

void OpenAlMixer::Adjust(VoiceId id, const VoiceSettings& settings) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  const ALuint source = it->second.source;
  it->second.gain = std::clamp(settings.volume, 0.0f, 1.0f);
  // Volume and fade are kept apart so that either can change alone. A volume of 0.8 halfway
  // through the fade plays at 0.4.
  alSourcef(source, AL_GAIN, it->second.gain * it->second.fadeIn);
  alSourcef(source, AL_PITCH, std::clamp(settings.pitch, 0.25f, 4.0f));
  if (settings.spatial) {
    SetVector(source, AL_POSITION, settings.position);
    SetVector(source, AL_VELOCITY, settings.velocity);
  }
}

void OpenAlMixer::SetListener(const ListenerPose& listener) {
  alListener3f(AL_POSITION, listener.position.x, listener.position.y, -listener.position.z);
  alListener3f(AL_VELOCITY, listener.velocity.x, listener.velocity.y, -listener.velocity.z);
  // OpenAL wants six floats, forward and then up, with z mirrored as for the sources.
  const ALfloat orientation[] = {listener.forward.x, listener.forward.y, -listener.forward.z,
                                 listener.up.x,      listener.up.y,      -listener.up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

// Paused and not yet played voices do not count as ended. A stopped stream may only have run dry,
// so it ends when its reader is finished and every queued buffer has been played.
bool OpenAlMixer::Ended(const Voice& voice) const {
  if (voice.lateClip) return false;
  ALint state = 0;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  if (state != AL_STOPPED) return false;
  if (!voice.stream) return true;
  ALint queued = 0, processed = 0;
  alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
  return voice.stream->ended && queued == processed;
}

// A voice that has run out reads as not playing at once, even though it holds its source until
// Update releases it.
bool OpenAlMixer::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !Ended(it->second);
}

void OpenAlMixer::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& [id, voice] : voices_) {
    if (voice.lateClip) continue;  // nothing queued yet: it starts when its file arrives
    ALint state = 0;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(voice.source);
    // Voices started during the pause were never played: they start now.
    if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(voice.source);
  }
}

void OpenAlMixer::Update(float unscaledDelta) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    // StartLateStream runs only once the file is no longer pending, and this body only if it
    // fails.
    if (voice.lateClip && !LateFiles::Pending(voice.lateClip->FullPath().string()) && !StartLateStream(voice)) {
      auto failed = it++;
      Release(failed);
      continue;
    }
    if (voice.fadeIn < 1 && !paused_) {
      // A delta of 0.15 s adds 0.1, so the full gain is reached after 1.5 s of unpaused time.
      voice.fadeIn = std::min(1.0f, voice.fadeIn + unscaledDelta / kLateFadeSeconds);
      alSourcef(voice.source, AL_GAIN, voice.gain * voice.fadeIn);
    }
    // Refilled before the end check, so a stream that ran dry can queue more and restart instead
    // of being judged on an old state.
    if (voice.stream && !paused_) Refill(voice);
    if (!paused_ && Ended(voice)) {
      // Erasing from a map invalidates only that iterator, so stepping on first keeps the loop
      // valid.
      auto done = it++;
      Release(done);
    } else {
      ++it;
    }
  }
}

}  // namespace airtime
