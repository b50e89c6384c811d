#include "platform/present/render/quality.h"

#include <algorithm>
#include <atomic>

#include "platform/storage/preferences.h"

namespace airtime {
namespace {

std::atomic<int> commandLine{-1};
std::atomic<int> active{static_cast<int>(QualityPreset::Medium)};

// Measured on Mesa's software renderer (bench/render_bench, bench/README.md): multisampling costs
// more than either edge pass there, so the presets smooth edges in a post pass. Low draws the world
// at 0.6 of the window: its frame is mostly pixels (0.7 cost a quarter more on two cores), and its
// surfaces are lit at their vertices. Medium sends its world in parts of about 4,000 triangles
// (levels 1 and 39 measured faster than in one; parts of 3,000 or 6,000 gained less or lost), the
// first of them half as big. Medium and high gather the next frame while the last is drawn; low does
// not (doing so took a core from its drawing threads: level 39 on two cores, 17.0 against 13.7-15.5 ms).
const QualitySettings kLow{512, 1, 0, EdgeSmoothing::None, 0.6f, 0.35f, 0.35f, 0.012f, true};
const QualitySettings kMedium{1024, 1, 0, EdgeSmoothing::None, 1.0f, 0.7f, 0.7f, 0.006f, false, 4000, true};
const QualitySettings kHigh{2048, 4, 0, EdgeSmoothing::Fxaa, 1.0f, 1.0f, 1.0f, 0.002f, false, 0, true};
std::optional<QualitySettings> override_;  // benchmarks only, set before frames run

}  // namespace

QualitySettings Quality::SettingsFor(QualityPreset preset) {
  switch (preset) {
    case QualityPreset::Low:
      return kLow;
    case QualityPreset::High:
      return kHigh;
    case QualityPreset::Auto:
    case QualityPreset::Medium:
      break;
  }
  return kMedium;
}

const char* Quality::Name(QualityPreset preset) {
  switch (preset) {
    case QualityPreset::Auto:
      return "auto";
    case QualityPreset::Low:
      return "low";
    case QualityPreset::Medium:
      return "medium";
    case QualityPreset::High:
      return "high";
  }
  return "auto";
}

std::optional<QualityPreset> Quality::Parse(std::string_view name) {
  for (QualityPreset p : {QualityPreset::Auto, QualityPreset::Low, QualityPreset::Medium, QualityPreset::High})
    if (name == Name(p)) return p;
  return std::nullopt;
}

void Quality::SetCommandLine(std::optional<QualityPreset> preset) {
  commandLine = preset ? static_cast<int>(*preset) : -1;
}

QualityPreset Quality::Requested() {
  int fromLine = commandLine;
  if (fromLine >= 0) return static_cast<QualityPreset>(fromLine);
  int stored = Preferences::GetInt(kPreferenceKey, 0);
  return stored >= 1 && stored <= 3 ? static_cast<QualityPreset>(stored) : QualityPreset::Auto;
}

QualityPreset Quality::Active() { return static_cast<QualityPreset>(active.load()); }

void Quality::SetActive(QualityPreset preset) {
  active = static_cast<int>(preset == QualityPreset::Auto ? QualityPreset::Medium : preset);
}

void Quality::SetOverride(std::optional<QualitySettings> settings) { override_ = settings; }

const QualitySettings& Quality::Current() {
  if (override_) return *override_;
  switch (Active()) {
    case QualityPreset::Low:
      return kLow;
    case QualityPreset::High:
      return kHigh;
    default:
      return kMedium;
  }
}

QualityPreset Quality::FromFrameTime(double medianMs) {
  // Medium has to leave room for the frame's spikes: p99 runs about twice the median.
  if (medianMs > 12.0) return QualityPreset::Low;
  if (medianMs < 3.0) return QualityPreset::High;
  return QualityPreset::Medium;
}

std::optional<QualityPreset> QualityChooser::Observe(double frameMs) {
  if (done_ || ++seen_ <= kSkipped) return std::nullopt;
  samples_.push_back(frameMs);
  if (static_cast<int>(samples_.size()) < kMeasured) return std::nullopt;
  std::nth_element(samples_.begin(), samples_.begin() + kMeasured / 2, samples_.end());
  done_ = true;
  return Quality::FromFrameTime(samples_[kMeasured / 2]);
}

}  // namespace airtime
