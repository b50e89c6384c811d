/*
 * Turns .ogg and .wav files into interleaved signed 16-bit frames, piece by piece through an open
 * reader or whole into a Pcm. Open picks the decoder by extension and, on success, leaves one of
 * the two file handles set; Rewind and Read branch on which one it is. WAV reads are bounded by a
 * count of data bytes left, which Open sets through Rewind and Read counts down. DecodeClip loops
 * over the same reader until it returns 0.
 */
#include "platform/present/audio/clip_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace airtime {
namespace {

// The match is exact, so only a lower-case .ogg counts; any other extension takes the WAV path.
bool IsOgg(const std::filesystem::path& file) { return file.extension() == ".ogg"; }

}  // namespace

bool ReadOggInfo(const std::filesystem::path& file, WavInfo& info, std::string& error) {
  // From the pages alone, without setting up a decoder (scene loads read many clips): the first
  // page carries the Vorbis identification header, the last page's granule position is the length
  // in samples. Damage further in shows when the clip is decoded to play.
  std::ifstream in(file, std::ios::binary);
  // A 27-byte page header, one segment table byte and the 30-byte identification packet make 58,
  // so the packet starts at offset 28.
  unsigned char head[58];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, "OggS", 4) != 0 ||
      std::memcmp(head + 28, "\x01vorbis", 7) != 0) {
    error = "not an Ogg Vorbis file";
    return false;
  }
  info.format = 1;
  info.channels = head[39];
  // The rate is stored low byte first: 0x44, 0xAC, 0, 0 gives 68 + 172 * 256 = 44100. A value too
  // big for int turns negative and is refused below.
  info.frequency =
      static_cast<int>(head[40] | (head[41] << 8) | (head[42] << 16) | (static_cast<uint32_t>(head[43]) << 24));
  info.bitsPerSample = 16;
  if (info.frequency <= 0 || info.channels < 1 || info.channels > 2) {
    error = "unsupported Ogg Vorbis layout (mono or stereo only)";
    return false;
  }
  // Back from the end a block at a time (blocks overlap by a page header) to the last page's start;
  // a page is at most 65307 bytes, so the search ends within 64 KiB.
  constexpr std::streamoff kBlock = 4096, kHeader = 14, kMaxPage = 65536;
  unsigned char block[kBlock];
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // Each step back is 4082 bytes, so neighbouring blocks share 14. A signature and granule cut by
  // one block's edge are therefore whole in the next.
  for (std::streamoff end = size; end > 0 && size - end < kMaxPage; end -= kBlock - kHeader) {
    const std::streamoff from = std::max<std::streamoff>(0, end - kBlock);
    const auto length = static_cast<size_t>(end - from);
    in.seekg(from);
    if (!in.read(reinterpret_cast<char*>(block), static_cast<std::streamsize>(length))) break;
    // The last offset is tried first, so the first match is the last page. A full block starts at
    // 4082, where the 14 bytes needed just fit; a shorter one than that is skipped.
    for (size_t i = length >= kHeader ? length - kHeader + 1 : 0; i-- > 0;) {
      if (std::memcmp(block + i, "OggS", 4) != 0) continue;
      uint64_t granule = 0;
      // The granule is also low byte first, so it is built from its top byte down. 441000 samples
      // at 44100 Hz give 10 seconds.
      for (int b = 7; b >= 0; --b) granule = (granule << 8) | block[i + 6 + static_cast<size_t>(b)];
      info.lengthSeconds = static_cast<float>(static_cast<double>(granule) / info.frequency);
      return true;
    }
    if (from == 0) break;
  }
  error = "no final Ogg page";
  return false;
}

ClipReader::~ClipReader() { Close(); }

void ClipReader::Close() {
  if (ogg_) stb_vorbis_close(ogg_);
  if (wav_) std::fclose(wav_);
  // Cleared so that Close can run again, from Open or the destructor, without closing a handle
  // twice.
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
  // Reset together with the seek: a looping WAV would otherwise find no bytes left and read
  // nothing.
  dataLeft_ = dataBytes_;
  return std::fseek(wav_, static_cast<long>(dataOffset_), SEEK_SET) == 0;
}

int ClipReader::Read(int16_t* out, int frames) {
  if (frames <= 0) return 0;
  // The decoder takes the room in samples, not frames, but returns frames per channel, as Read
  // must.
  if (ogg_) return stb_vorbis_get_samples_short_interleaved(ogg_, channels_, out, frames * channels_);
  if (!wav_) return 0;
  const uint64_t frameBytes = static_cast<uint64_t>(bytesPerSample_) * static_cast<uint64_t>(channels_);
  // Only whole frames are asked for. With 4-byte frames and 10 bytes left, 8 are read; the odd 2
  // then round down to 0, which reports the end.
  const uint64_t want =
      std::min<uint64_t>(static_cast<uint64_t>(frames) * frameBytes, dataLeft_ - dataLeft_ % frameBytes);
  if (want == 0) return 0;
  std::vector<unsigned char> bytes(want);
  const size_t got = std::fread(bytes.data(), 1, want, wav_);
  dataLeft_ -= got;
  const int samples = static_cast<int>(got / static_cast<uint64_t>(bytesPerSample_));
  // 16-bit samples are joined low byte first. 8-bit WAV is unsigned around 128, so 0 becomes
  // -32768, 128 becomes 0 and 255 becomes 32512.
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
  // A file that opens but holds no whole frame still returns true with empty samples, so callers
  // check for that themselves.
  while (int frames = reader.Read(chunk.data(), kChunk))
    pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + frames * pcm.channels);
  return true;
}

}  // namespace airtime
