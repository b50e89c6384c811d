/*
 * Plays audio clips as voices on a fixed number of SDL_mixer channels. Start decodes a clip once,
 * finds it a channel and returns a voice id, through which the other calls reach that channel.
 * Voices that end on their own stay listed until Update sweeps them out, and calls with an id no
 * longer listed do nothing.
 */
#include "platform/present/sdl/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace airtime {

// Returns null when there is no usable device, after undoing the audio subsystem start if only the
// mixer failed to open.
std::unique_ptr<SdlMixer> SdlMixer::Open(int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device, playing silently: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: no sound device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(channels);
  return std::unique_ptr<SdlMixer>(new SdlMixer(channels));
}

// Playback halts before the chunks are freed, because channels read from them while playing.
SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.Id());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (!clip.FullPath().empty()) {
    chunk = Mix_LoadWAV(clip.FullPath().string().c_str());
    if (!chunk) Log::Error("Audio: cannot decode '" + clip.Path() + "': " + Mix_GetError());
  }
  // A failed load is stored as null too, so a broken clip is tried and logged once, not at every
  // Start.
  return chunks_[clip.Id()] = chunk;
}

// Finished voices are swept first, so their channels count as free and no old id still points at a
// channel being reused. A lower number means more important: with 10 and 128 playing on two
// channels, a new 128 replaces the old 128, while a new 200 gets -1.
int SdlMixer::FreeChannel(int priority) {
  Update(0);
  std::vector<bool> busy(channels_, false);
  for (auto& [id, v] : voices_) busy[v.channel] = true;
  for (int c = 0; c < channels_; ++c)
    if (!busy[c]) return c;
  // Full: give way to the new voice only if the least important playing one matters no more than it.
  auto victim = voices_.end();
  for (auto it = voices_.begin(); it != voices_.end(); ++it)
    if (victim == voices_.end() || it->second.priority > victim->second.priority) victim = it;
  if (victim == voices_.end() || victim->second.priority < priority) return -1;
  int channel = victim->second.channel;
  Mix_HaltChannel(channel);
  voices_.erase(victim);
  return channel;
}

VoiceId SdlMixer::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (!chunk) return 0;
  int channel = FreeChannel(settings.priority);
  if (channel < 0) return 0;
  if (Mix_PlayChannel(channel, chunk, settings.loop ? -1 : 0) < 0) {
    Log::Error("Audio: cannot play '" + clip->Path() + "': " + Mix_GetError());
    return 0;
  }
  // Adding 0.5 rounds to the nearest of the mixer's 0..128 steps: 0.3 gives 38.
  Mix_Volume(channel, static_cast<int>(Clamp01(settings.volume) * MIX_MAX_VOLUME + 0.5f));
  // Mix_Pause(-1) affects only channels already playing, so a voice started during a pause has to
  // be held here.
  if (paused_) Mix_Pause(channel);
  VoiceId id = nextId_++;
  voices_[id] = {channel, settings.priority};
  return id;
}

void SdlMixer::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Mix_HaltChannel(it->second.channel);
  voices_.erase(it);
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) Mix_Volume(it->second.channel, static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME + 0.5f));
}

// A paused voice still counts as playing.
bool SdlMixer::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Mix_Playing(it->second.channel);
}

void SdlMixer::SetPaused(bool paused) {
  paused_ = paused;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SdlMixer::Update(float) {
  // Mix_Playing stays true for paused channels, so held voices are kept.
  std::erase_if(voices_, [](const auto& entry) { return !Mix_Playing(entry.second.channel); });
}

}  // namespace airtime
