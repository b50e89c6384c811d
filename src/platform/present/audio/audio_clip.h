#pragma once
// A sound asset: a WAV or Ogg Vorbis file among the assets, known by path and length. The model
// reads only the header (format and length); backends decode the samples (clip_reader.h).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace airtime {

class AudioClip {
 public:
  // `fullPath` is the file on disk; `path` the asset path it was asked for ("sounds/click").
  AudioClip(std::string path, std::filesystem::path fullPath, float lengthSeconds, int frequency, int channels);
  // A clip with no file (tests, silence), `lengthSeconds` long.
  static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);

  uint64_t Id() const { return id_; }
  const std::string& Path() const { return path_; }
  const std::filesystem::path& FullPath() const { return fullPath_; }  // empty for Silent clips
  float Length() const { return length_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

 private:
  uint64_t id_;
  std::string path_;
  std::filesystem::path fullPath_;
  float length_;
  int frequency_;
  int channels_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Reads the header of a PCM WAV file: sample rate, channels and length. False (with `error` filled)
// for anything that is not a RIFF/WAVE file with a fmt and a data chunk.
struct WavInfo {
  int format = 0;  // 1: integer PCM
  int frequency = 0;
  int channels = 0;
  int bitsPerSample = 0;
  float lengthSeconds = 0;
  uint64_t dataOffset = 0;  // where the samples start in the file
  uint64_t dataBytes = 0;
};
bool ReadWavInfo(const std::filesystem::path& file, WavInfo& info, std::string& error);

// Loads a clip by resource path ("SFX/click", extension optional: .ogg, then .wav): first below the Resources root
// (assets/Resources), then below the sounds folder beside it (assets/sounds). nullptr with `error`
// set when missing, refused or not a readable WAV or Ogg Vorbis file. A file still downloading (LateFiles) gives
// a clip of unknown length and format, which mixers start when the file is there. Safe on any thread; nothing is
// cached.
AudioClipPtr LoadAudioClip(std::string_view path, std::string& error);
// The same for game code: the error is logged.
AudioClipPtr LoadAudioClip(std::string_view path);

}  // namespace airtime
