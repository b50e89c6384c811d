#pragma once
// Reads a clip file's samples as signed 16-bit interleaved frames: integer PCM WAV (8 or 16 bit)
// read straight from the file, Ogg Vorbis decoded as it is read (stb_vorbis). Sound backends use
// it whole for effects and a piece at a time for streamed music.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/present/audio/audio_clip.h"

struct stb_vorbis;

namespace airtime {

// Ogg Vorbis header: rate, channels, length.
bool ReadOggInfo(const std::filesystem::path& file, WavInfo& info, std::string& error);

class ClipReader {
 public:
  ClipReader() = default;
  ClipReader(const ClipReader&) = delete;
  ClipReader& operator=(const ClipReader&) = delete;
  ~ClipReader();

  // Opens a .ogg or .wav file; false with `error` set when it is neither or is damaged.
  bool Open(const std::filesystem::path& file, std::string& error);
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  // Up to `frames` frames into `out` (room for frames * Channels() samples); 0 at the end.
  int Read(int16_t* out, int frames);
  // Back to the first frame (a looping stream).
  bool Rewind();

 private:
  void Close();

  stb_vorbis* ogg_ = nullptr;
  std::FILE* wav_ = nullptr;
  uint64_t dataOffset_ = 0;
  uint64_t dataLeft_ = 0;
  uint64_t dataBytes_ = 0;
  int bytesPerSample_ = 2;
  int frequency_ = 0;
  int channels_ = 0;
};

struct Pcm {
  int frequency = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};
// The whole clip at once.
bool DecodeClip(const std::filesystem::path& file, Pcm& pcm, std::string& error);

}  // namespace airtime
