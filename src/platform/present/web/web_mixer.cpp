/*
 * Plays sound by keeping two sides in step: voices_ decides which voices live, and the page's
 * script holds a gain node and a source for them under the same ids. Start, Stop and Update change
 * the bookkeeping first, then ReleaseEnded reads its journal and silences on the page what has
 * ended there. Volume and pause go to both sides directly.
 */
#include "platform/present/web/web_mixer.h"

#include <emscripten/emscripten.h>

namespace airtime {
namespace {

// The page side. Sound starts suspended until the player touches the page (autoplay rules).
EM_JS(void, airtime_audio_init, (), {
  if (Module.airtimeAudio) return;
  var Ctx = globalThis.AudioContext || globalThis.webkitAudioContext;
  var audio = {ctx : null, buffers : new Map(), voices : new Map(), paused : false};
  Module.airtimeAudio = audio;
  if (!Ctx) return;
  try {
    audio.ctx = new Ctx();
  } catch (e) {
    return;
  }
  var unlock = function() {
    // A tap during a game pause must not bring the sound back, so paused is checked. The listeners
    // stay registered, so a context suspended later also resumes at the next gesture.
    if (!audio.paused && audio.ctx.state != 'running') audio.ctx.resume();
  };
  [ 'pointerdown', 'touchend', 'keydown' ].forEach(function(name) { globalThis.addEventListener(name, unlock, true); });
});

EM_JS(void, airtime_audio_start, (double id, const char* file, float volume, int loop), {
  var audio = Module.airtimeAudio;
  if (!audio || !audio.ctx) return;
  var path = UTF8ToString(file);
  var buffer = audio.buffers.get(path);
  if (!buffer) {
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return;
    }
    // Caches the promise, not the decoded sound, so starts during decoding share one decode. The
    // slice copies the bytes because decodeAudioData detaches the buffer it is given.
    buffer = audio.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
    audio.buffers.set(path, buffer);
  }
  var voice = {gain : audio.ctx.createGain(), source : null, stopped : false};
  voice.gain.gain.value = volume;
  voice.gain.connect(audio.ctx.destination);
  audio.voices.set(id, voice);
  buffer.then(
      function(decoded) {
        // A voice stopped while its clip was still decoding had no source to stop; this flag keeps
        // it from starting late.
        if (voice.stopped) return;
        voice.source = audio.ctx.createBufferSource();
        voice.source.buffer = decoded;
        voice.source.loop = !!loop;
        voice.source.connect(voice.gain);
        voice.source.start();
      },
      function(){});
});

EM_JS(void, airtime_audio_stop, (double id), {
  var audio = Module.airtimeAudio;
  var voice = audio && audio.voices.get(id);
  if (!voice) return;
  voice.stopped = true;
  if (voice.source) {
    try {
      voice.source.stop();
    } catch (e) {
    }
  }
  voice.gain.disconnect();
  audio.voices.delete(id);
});

EM_JS(void, airtime_audio_volume, (double id, float volume), {
  var audio = Module.airtimeAudio;
  var voice = audio && audio.voices.get(id);
  if (voice) voice.gain.gain.value = volume;
});

// Suspending the context freezes the voices where they are, and one started meanwhile sounds from
// its beginning on resume.
EM_JS(void, airtime_audio_pause, (int paused), {
  var audio = Module.airtimeAudio;
  if (!audio || !audio.ctx) return;
  audio.paused = !!paused;
  if (paused)
    audio.ctx.suspend();
  else
    audio.ctx.resume();
});

}  // namespace

WebMixer::WebMixer(int maxVoices) : voices_(maxVoices) { airtime_audio_init(); }

WebMixer::~WebMixer() {
  for (VoiceId voice : sounding_) airtime_audio_stop(static_cast<double>(voice));
}

VoiceId WebMixer::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  VoiceId voice = voices_.Start(clip, settings);
  // Runs before the new voice sounds, so one that gave way to it is silenced first.
  ReleaseEnded();
  if (voice != 0 && clip && !clip->FullPath().empty()) {
    airtime_audio_start(static_cast<double>(voice), clip->FullPath().c_str(), settings.volume, settings.loop ? 1 : 0);
    sounding_.insert(voice);
  }
  return voice;
}

void WebMixer::Stop(VoiceId voice) {
  voices_.Stop(voice);
  ReleaseEnded();
}

void WebMixer::SetVolume(VoiceId voice, float volume) {
  voices_.SetVolume(voice, volume);
  airtime_audio_volume(static_cast<double>(voice), volume);
}

void WebMixer::SetPaused(bool paused) {
  voices_.SetPaused(paused);
  airtime_audio_pause(paused ? 1 : 0);
}

void WebMixer::Update(float unscaledDelta) {
  voices_.Update(unscaledDelta);
  ReleaseEnded();
}

void WebMixer::ReleaseEnded() {
  // Erase tells whether the voice was still listed as sounding, so one journaled twice, or one
  // without a file, causes no extra stop on the page.
  for (const HeadlessMixer::Entry& entry : voices_.Journal())
    if (entry.action == HeadlessMixer::Action::Stopped || entry.action == HeadlessMixer::Action::Finished)
      if (sounding_.erase(entry.voice)) airtime_audio_stop(static_cast<double>(entry.voice));
  // The journal is only read here; clearing it keeps it from growing for the whole session.
  voices_.ClearJournal();
}

}  // namespace airtime
