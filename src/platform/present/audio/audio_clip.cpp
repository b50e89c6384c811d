/*
 * Turns an asset path into an AudioClip by finding its file and reading only the header.
 * LoadAudioClip searches for a file on disk first and then for one still downloading; a file on
 * disk goes to the Ogg or WAV reader, whose WavInfo supplies the clip's length and format. A
 * pending file skips the readers and yields a clip with zeros for all three. Failures travel back
 * as text in `error`, which the one-argument overload logs.
 */
#include "platform/present/audio/audio_clip.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/present/audio/clip_reader.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/late_files.h"
#include "platform/storage/path.h"
#include "platform/storage/resources.h"

namespace airtime {
namespace {

// The counter is atomic so that clips made on different threads still get distinct ids. Numbering
// starts at 1.
uint64_t NextClipId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// The top byte is widened to unsigned before the shift, since a value of 128 or more shifted by 24
// would not fit a signed int.
uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The order is the search order: with both files present, the .ogg is found before the .wav.
const std::vector<std::string>& ClipExtensions() {
  static const std::vector<std::string> extensions{".ogg", ".wav"};
  return extensions;
}

// The clip's path in the sounds folder beside the Resources root.
std::string SoundsFolderBase(std::string_view path) {
  // A root written with a trailing slash has no filename, and its parent is the same folder
  // without the slash. "assets/Resources/" is therefore first cut to "assets/Resources", so that
  // the next parent_path gives "assets" and not the Resources folder again.
  std::filesystem::path resources = std::filesystem::path(Resources::Root()).lexically_normal();
  if (!resources.has_filename()) resources = resources.parent_path();
  return PathJoin((resources.parent_path() / "sounds").string(), path);
}

// Resources first, then the sounds folder next to it.
std::string FindClipFile(std::string_view path) {
  std::string file = Resources::FindFile(path, ClipExtensions());
  // A name that fails the check is never joined to the sounds folder; the result is then whatever
  // the Resources search gave.
  if (!file.empty() || !IsSafeRelativeName(path)) return file;
  std::string base = SoundsFolderBase(path);
  // The name is tried as written before extensions are added, so "click.wav" matches directly.
  if (FileExists(base)) return base;
  for (const std::string& extension : ClipExtensions())
    if (FileExists(base + extension)) return base + extension;
  return std::string();
}

// The file of a clip that is still downloading (the web page's music), looked for in the same places.
std::string FindLateClipFile(std::string_view path) {
  // Checked before any path is built, because here the Resources path is joined by hand too.
  if (!IsSafeRelativeName(path)) return std::string();
  for (const std::string& base : {PathJoin(Resources::Root(), path), SoundsFolderBase(path)}) {
    if (LateFiles::Pending(base)) return base;
    for (const std::string& extension : ClipExtensions())
      if (LateFiles::Pending(base + extension)) return base + extension;
  }
  return std::string();
}

}  // namespace

AudioClip::AudioClip(std::string path, std::filesystem::path fullPath, float lengthSeconds, int frequency, int channels)
    : id_(NextClipId()),
      path_(std::move(path)),
      fullPath_(std::move(fullPath)),
      length_(lengthSeconds),
      frequency_(frequency),
      channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
  // The empty full path marks a clip without a file; 44100 Hz mono is only a nominal format.
  return std::make_shared<AudioClip>(std::move(name), std::filesystem::path{}, lengthSeconds, 44100, 1);
}

// Walks the chunks in file order and stops at the first data chunk, leaving the samples unread. On
// failure `info` may already hold the fmt values, so callers should use it only after true.
bool ReadWavInfo(const std::filesystem::path& file, WavInfo& info, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open";
    return false;
  }
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  uint32_t byteRate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      // Only the first 16 bytes of fmt are needed; a longer chunk is accepted and its rest skipped
      // below.
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
        error = "fmt chunk too short";
        return false;
      }
      info.format = Le16(fmt);
      info.channels = Le16(fmt + 2);
      info.frequency = static_cast<int>(Le32(fmt + 4));
      byteRate = Le32(fmt + 8);
      info.bitsPerSample = Le16(fmt + 14);
      haveFormat = true;
      // RIFF chunks are padded to an even length, so the pad byte is skipped as well. A size of 18
      // skips 2 more bytes; 17 skips 1 plus the pad byte.
      in.seekg(static_cast<std::streamoff>(size) - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The length is worked out from the byte rate, so fmt has to come first and the rate must
      // not be zero.
      if (!haveFormat || byteRate == 0 || info.channels == 0) {
        error = "data chunk before a usable fmt chunk";
        return false;
      }
      // For 16-bit stereo at 44100 Hz the byte rate is 176400, so 352800 data bytes last 2
      // seconds.
      info.lengthSeconds = static_cast<float>(static_cast<double>(size) / byteRate);
      info.dataOffset = static_cast<uint64_t>(in.tellg());
      info.dataBytes = size;
      return true;
    } else {
      in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
  }
  error = haveFormat ? "no data chunk" : "no fmt chunk";
  return false;
}

AudioClipPtr LoadAudioClip(std::string_view path, std::string& error) {
  std::string file = FindClipFile(path);
  if (file.empty()) {
    // Its length and format are read when the file is there; until then it plays as silence.
    std::string late = FindLateClipFile(path);
    if (!late.empty()) return std::make_shared<AudioClip>(std::string(path), late, 0.0f, 0, 0);
    error = "audio clip \"" + std::string(path) + "\" not found in " + Resources::Root() + " or the sounds folder";
    return nullptr;
  }
  WavInfo info;
  std::string fault;
  // Only an exact ".ogg" ending selects the Ogg reader; every other file is read as WAV.
  const bool ogg = file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
  if (!(ogg ? ReadOggInfo(file, info, fault) : ReadWavInfo(file, info, fault))) {
    error = "audio clip \"" + std::string(path) + "\": " + file + ": " + fault;
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::string(path), file, info.lengthSeconds, info.frequency, info.channels);
}

AudioClipPtr LoadAudioClip(std::string_view path) {
  std::string error;
  AudioClipPtr clip = LoadAudioClip(path, error);
  if (!clip) Log::Error(error);
  return clip;
}

}  // namespace airtime
