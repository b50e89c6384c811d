#pragma once
// Quality presets: how much the renderer spends per frame. Chosen by the player ("QualityPreset"
// preference, 0 auto .. 3 high) or `--quality`, the command line winning; on auto the front end
// measures the first frames and settles on one.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace airtime {

enum class QualityPreset : int32_t { Auto = 0, Low = 1, Medium = 2, High = 3 };

struct QualitySettings {
  int shadowMapSize = 1024;     // texels per side; 0 draws no shadows
  int shadowTaps = 4;           // PCF samples per pixel (1, 4 or 9)
  int msaaSamples = 0;          // multisampled frame, 0 for none
  bool fxaa = false;            // post-process edge smoothing instead
  float renderScale = 1.0f;     // the 3D world's resolution against the window's
  float sceneryDensity = 1.0f;  // share of scenery props drawn, 0..1
  float particleScale = 1.0f;   // share of particles emitted, 0..1
  float drawDistance = 1.0f;    // share of the camera's far plane scenery is drawn to
};

class Quality {
 public:
  static constexpr std::string_view kPreferenceKey = "QualityPreset";

  static QualitySettings SettingsFor(QualityPreset preset);
  static const char* Name(QualityPreset preset);
  // "auto", "low", "medium", "high"; nullopt for anything else.
  static std::optional<QualityPreset> Parse(std::string_view name);

  // What the command line asked for, if anything (overrides the preference).
  static void SetCommandLine(std::optional<QualityPreset> preset);
  // The command line's choice, else the preference's (values outside 0..3 read as auto).
  static QualityPreset Requested();

  // The preset in force: set by the front end once it has chosen (auto resolves to a real one).
  static QualityPreset Active();
  static void SetActive(QualityPreset preset);
  static const QualitySettings& Current();

  // Auto: picks from the median time of the first frames drawn at the medium preset.
  static QualityPreset FromFrameTime(double medianMs);
};

// Auto quality: times the frames that draw a world, skips the first ones (loading, first uploads)
// and picks a preset from the median of the next ones, once.
class QualityChooser {
 public:
  static constexpr int kSkipped = 10;
  static constexpr int kMeasured = 30;
  // One frame's length; returns the preset once enough frames were seen, else nullopt.
  std::optional<QualityPreset> Observe(double frameMs);
  bool Done() const { return done_; }

 private:
  int seen_ = 0;
  std::vector<double> samples_;
  bool done_ = false;
};

}  // namespace airtime
