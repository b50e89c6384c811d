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

enum class EdgeSmoothing : int32_t {
  None,
  Blend,  // high-contrast pixels blended with their neighbours across the edge: cheap
  Fxaa,   // fast approximate anti-aliasing: smoother long edges, about three times the cost
};

struct QualitySettings {
  int shadowMapSize = 1024;                       // texels per side; 0 draws no shadows
  int shadowTaps = 1;                             // PCF samples per pixel (1, 4 or 9), each a 2x2 filtered compare
  int msaaSamples = 0;                            // multisampled frame, 0 for none
  EdgeSmoothing smoothing = EdgeSmoothing::None;  // a post pass instead (with no multisampling)
  float renderScale = 1.0f;                       // the 3D world's resolution against the window's
  float sceneryDensity = 1.0f;                    // share of scenery props drawn, 0..1
  float particleScale = 1.0f;                     // share of particles emitted, 0..1
  // Things smaller than this seen from the camera (radius over distance) are not drawn: far rocks
  // and bushes cost the software renderer their triangles and show as a pixel or two.
  float smallestAngle = 0.004f;
  // Sunlight, sky light and the sky's clouds worked out at the vertices (no highlights, no normal
  // maps, soft clouds): a pixel then only reads its texture and the shadow, and the sky's none.
  bool vertexLight = false;
  // The world is flushed every this many triangles, the first time after half as many (0: once, at
  // the end), so the software renderer's drawing threads start on the first part while the rest is
  // set up. It pays where the game's thread has a core beside the drawing threads' (medium on many
  // cores).
  int flushTriangles = 0;
  // The next frame's world and UI are gathered while the drawing threads finish the last one, before
  // the swap. It pays where the game's thread has a core beside theirs; on two cores it takes one.
  bool gatherWhileDrawing = false;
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
  // Benchmarks compare single settings: while set, Current() returns these instead.
  static void SetOverride(std::optional<QualitySettings> settings);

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
