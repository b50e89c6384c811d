#include "platform/present/audio/clip_reader.h"

#include <algorithm>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace airtime {
namespace {

bool IsOgg(const std::filesystem::path& file) { return file.extension() == ".ogg"; }

}  // namespace

bool ReadOggInfo(const std::filesystem::path& file, WavInfo& info, std::string& error) {
  int code = 0;
  stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &code, nullptr);
  if (!v) {
    error = "not a readable Ogg Vorbis file (decoder error " + std::to_string(code) + ")";
    return false;
  }
  const stb_vorbis_info vi = stb_vorbis_get_info(v);
  info.format = 1;
  info.frequency = static_cast<int>(vi.sample_rate);
  info.channels = vi.channels;
  info.bitsPerSample = 16;
  info.lengthSeconds = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  if (info.frequency <= 0 || info.channels <= 0 || info.channels > 2) {
    error = "unsupported Ogg Vorbis layout (mono or stereo only)";
    return false;
  }
  return true;
}

ClipReader::~ClipReader() { Close(); }

void ClipReader::Close() {
  if (ogg_) stb_vorbis_close(ogg_);
  if (wav_) std::fclose(wav_);
  ogg_ = nullptr;
  wav_ = nullptr;
}

bool ClipReader::Open(const std::filesystem::path& file, std::string& error) {
  Close();
  if (IsOgg(file)) {
    WavInfo info;
    if (!ReadOggInfo(file, info, error)) return false;
    int code = 0;
    ogg_ = stb_vorbis_open_filename(file.string().c_str(), &code, nullptr);
    if (!ogg_) {
      error = "not a readable Ogg Vorbis file";
      return false;
    }
    frequency_ = info.frequency;
    channels_ = info.channels;
    return true;
  }
  WavInfo info;
  if (!ReadWavInfo(file, info, error)) return false;
  if (info.format != 1 || (info.bitsPerSample != 8 && info.bitsPerSample != 16) || info.channels < 1 ||
      info.channels > 2) {
    error = "only 8- or 16-bit integer PCM WAV, mono or stereo, is played";
    return false;
  }
  wav_ = std::fopen(file.string().c_str(), "rb");
  if (!wav_) {
    error = "cannot open";
    return false;
  }
  frequency_ = info.frequency;
  channels_ = info.channels;
  bytesPerSample_ = info.bitsPerSample / 8;
  dataOffset_ = info.dataOffset;
  dataBytes_ = info.dataBytes;
  return Rewind();
}

bool ClipReader::Rewind() {
  if (ogg_) return stb_vorbis_seek_start(ogg_) != 0;
  if (!wav_) return false;
  dataLeft_ = dataBytes_;
  return std::fseek(wav_, static_cast<long>(dataOffset_), SEEK_SET) == 0;
}

int ClipReader::Read(int16_t* out, int frames) {
  if (frames <= 0) return 0;
  if (ogg_) return stb_vorbis_get_samples_short_interleaved(ogg_, channels_, out, frames * channels_);
  if (!wav_) return 0;
  const uint64_t frameBytes = static_cast<uint64_t>(bytesPerSample_) * static_cast<uint64_t>(channels_);
  const uint64_t want =
      std::min<uint64_t>(static_cast<uint64_t>(frames) * frameBytes, dataLeft_ - dataLeft_ % frameBytes);
  if (want == 0) return 0;
  std::vector<unsigned char> bytes(want);
  const size_t got = std::fread(bytes.data(), 1, want, wav_);
  dataLeft_ -= got;
  const int samples = static_cast<int>(got / static_cast<uint64_t>(bytesPerSample_));
  for (int i = 0; i < samples; ++i)
    out[i] = bytesPerSample_ == 2 ? static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8))
                                  : static_cast<int16_t>((bytes[i] - 128) << 8);
  return samples / channels_;
}

bool DecodeClip(const std::filesystem::path& file, Pcm& pcm, std::string& error) {
  ClipReader reader;
  if (!reader.Open(file, error)) return false;
  pcm.frequency = reader.Frequency();
  pcm.channels = reader.Channels();
  pcm.samples.clear();
  constexpr int kChunk = 4096;
  std::vector<int16_t> chunk(static_cast<size_t>(kChunk * pcm.channels));
  while (int frames = reader.Read(chunk.data(), kChunk))
    pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + frames * pcm.channels);
  return true;
}

}  // namespace airtime
