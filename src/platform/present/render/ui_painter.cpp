#include "platform/present/render/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/present/ui/canvas.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_shiny.h"

namespace airtime {
namespace {

constexpr float kPi = 3.14159265358979f;

// How much larger than its resting size a scaled text's glyphs are rasterised: the next step up
// from the scale, so growing text stays sharp and shrinking text is drawn from its resting size.
float RasterStep(float scale) {
  for (float step : {1.0f, 1.25f, 1.5f, 2.0f, 3.0f})
    if (scale <= step) return step;
  return 4.0f;
}

Vector2 UvAt(Vector2 p, Vector2 min, Vector2 max) {
  Vector2 size = glm::max(max - min, Vector2{1e-6f, 1e-6f});
  return (p - min) / size;
}

// A convex (or centre-star-shaped) polygon, fanned from its first point; the texture spans min..max.
void AddFan(const std::vector<Vector2>& points, Vector2 min, Vector2 max, uint32_t color, UiDrawList& out) {
  if (points.size() < 3) return;
  uint32_t first = out.AddVertex(points[0], UvAt(points[0], min, max), color);
  uint32_t prev = out.AddVertex(points[1], UvAt(points[1], min, max), color);
  for (size_t i = 2; i < points.size(); ++i) {
    uint32_t next = out.AddVertex(points[i], UvAt(points[i], min, max), color);
    out.AddTriangle(first, prev, next);
    prev = next;
  }
}

void AddSliced(Vector2 min, Vector2 max, const Sprite& sprite, float scale, uint32_t color, UiDrawList& out) {
  // Border: left, bottom, right, top in sprite pixels; drawn at canvas scale, shrunk if the rect is small.
  Vector4 b = sprite.border * scale;
  Vector2 size = max - min;
  float kx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1, ky = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1;
  float xs[4] = {min.x, min.x + b.x * kx, max.x - b.z * kx, max.x};
  float ys[4] = {min.y, min.y + b.w * ky, max.y - b.y * ky, max.y};  // top border first: y runs down
  float w = static_cast<float>(std::max(1, sprite.Width())), h = static_cast<float>(std::max(1, sprite.Height()));
  float us[4] = {0, sprite.border.x / w, 1 - sprite.border.z / w, 1};
  float vs[4] = {0, sprite.border.w / h, 1 - sprite.border.y / h, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
        out.AddRect({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]},
                    color);
}

// Keeps the points on the inner side of the line dot(p, n) >= d (one step of polygon clipping).
std::vector<Vector2> ClipAgainst(const std::vector<Vector2>& poly, Vector2 n, float d) {
  std::vector<Vector2> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    float da = glm::dot(a, n) - d, db = glm::dot(b, n) - d;
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

TextAlignX AlignX(TextAnchor a) {
  int column = static_cast<int>(a) % 3;
  return column == 0 ? TextAlignX::Left : column == 1 ? TextAlignX::Center : TextAlignX::Right;
}

TextAlignY AlignY(TextAnchor a) {
  int row = static_cast<int>(a) / 3;
  return row == 0 ? TextAlignY::Top : row == 1 ? TextAlignY::Middle : TextAlignY::Bottom;
}

}  // namespace

void AddHorizontalFill(Vector2 min, Vector2 max, float fill, bool fromRight, uint32_t color, UiDrawList& out) {
  fill = Clamp01(fill);
  if (fill <= 0) return;
  float w = (max.x - min.x) * fill;
  Vector2 a = fromRight ? Vector2{max.x - w, min.y} : min;
  Vector2 b = fromRight ? max : Vector2{min.x + w, max.y};
  out.AddRect(a, b, UvAt(a, min, max), UvAt(b, min, max), color);
}

void AddVerticalFill(Vector2 min, Vector2 max, float fill, bool fromTop, uint32_t color, UiDrawList& out) {
  fill = Clamp01(fill);
  if (fill <= 0) return;
  float h = (max.y - min.y) * fill;
  Vector2 a = fromTop ? min : Vector2{min.x, max.y - h};
  Vector2 b = fromTop ? Vector2{max.x, min.y + h} : max;
  out.AddRect(a, b, UvAt(a, min, max), UvAt(b, min, max), color);
}

void AddRadialFill(Vector2 min, Vector2 max, float fill, int origin, bool clockwise, uint32_t color, UiDrawList& out) {
  fill = Clamp01(fill);
  if (fill <= 0) return;
  if (fill >= 1) {
    out.AddRect(min, max, {0, 0}, {1, 1}, color);
    return;
  }
  // Angles in a y-up frame around the centre: 0 points right, 90 up; clockwise sweeps downwards.
  const Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  const float startAngles[4] = {-90, 0, 90, 180};
  const float start = startAngles[((origin % 4) + 4) % 4];
  const float sweep = (clockwise ? -360.0f : 360.0f) * fill;
  auto onEdge = [&](float degrees) {
    Vector2 d{std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)};
    float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                       std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    return Vector2{centre.x + d.x * t, centre.y - d.y * t};
  };
  std::vector<Vector2> points{centre, onEdge(start)};
  // The corners the sweep passes, in order, keep the filled part's outline on the rectangle's edge.
  float cornerAngle = std::atan2(half.y, half.x) * 180 / kPi;
  const float corners[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
  std::vector<float> passed;
  for (float c : corners)
    for (float turn : {-720.0f, -360.0f, 0.0f, 360.0f}) {
      float a = c + turn;
      float along = (a - start) / sweep;
      if (along > 0 && along < 1) passed.push_back(along);
    }
  std::sort(passed.begin(), passed.end());
  for (float along : passed) points.push_back(onEdge(start + sweep * along));
  points.push_back(onEdge(start + sweep));
  AddFan(points, min, max, color, out);
}

namespace {

int CornerSteps(float radius) { return std::clamp(static_cast<int>(radius / 2), 3, 16); }

// The rounded outline of min..max moved outwards by `offset` pixels (inwards when negative), each
// corner in `steps` pieces, so outlines of one shape pair up point for point.
std::vector<Vector2> RoundedOutline(Vector2 min, Vector2 max, float radius, float offset, int steps) {
  const Vector2 centres[4] = {{max.x - radius, min.y + radius},
                              {max.x - radius, max.y - radius},
                              {min.x + radius, max.y - radius},
                              {min.x + radius, min.y + radius}};
  std::vector<Vector2> points;
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= steps; ++i) {
      float a = (-90.0f + 90.0f * corner + 90.0f * i / steps) * kPi / 180;  // y runs down the screen
      points.push_back(centres[corner] + Vector2{std::cos(a), std::sin(a)} * std::max(0.0f, radius + offset));
    }
  return points;
}

// An outline's points as vertices of one colour, the texture spanning min..max.
std::vector<uint32_t> AddOutline(const std::vector<Vector2>& points, uint32_t colour, Vector2 min, Vector2 max,
                                 UiDrawList& out) {
  std::vector<uint32_t> vertices;
  for (const Vector2& p : points) vertices.push_back(out.AddVertex(p, UvAt(p, min, max), colour));
  return vertices;
}

// A band of triangles between two outlines of the same shape (as many points each).
void JoinOutlines(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, UiDrawList& out) {
  for (size_t i = 0; i < a.size(); ++i) {
    size_t j = (i + 1) % a.size();
    out.AddTriangle(a[i], b[i], b[j]);
    out.AddTriangle(a[i], b[j], a[j]);
  }
}

}  // namespace

void AddRoundedRect(Vector2 min, Vector2 max, float radius, Color color, UiDrawList& out) {
  Vector2 size = max - min;
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  if (radius < 0.5f) {
    out.AddRect(min, max, {0, 0}, {1, 1}, PackColor(color));
    return;
  }
  // The outline inset and outset by half a pixel: solid inside, transparent outside, blended between.
  const int steps = CornerSteps(radius);
  std::vector<Vector2> inner = RoundedOutline(min, max, radius, -0.5f, steps),
                       outer = RoundedOutline(min, max, radius, 0.5f, steps);
  Color clear = color;
  clear.a = 0;
  const uint32_t solid = PackColor(color), faded = PackColor(clear);
  Vector2 centre = (min + max) * 0.5f;
  uint32_t middle = out.AddVertex(centre, UvAt(centre, min, max), solid);
  const std::vector<uint32_t> in = AddOutline(inner, solid, min, max, out);
  for (size_t i = 0; i < in.size(); ++i) out.AddTriangle(middle, in[i], in[(i + 1) % in.size()]);
  JoinOutlines(in, AddOutline(outer, faded, min, max, out), out);
}

void AddRoundedRing(Vector2 min, Vector2 max, float radius, float width, Color color, UiDrawList& out) {
  Vector2 size = max - min;
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  width = std::clamp(width, 1.0f, std::min(size.x, size.y) * 0.5f);
  // Four outlines from outside in: faded, solid, solid, faded. The inner two are the shape inset by
  // the width, its radius smaller by as much, so the ring is as wide all round.
  Color clear = color;
  clear.a = 0;
  const uint32_t solid = PackColor(color), faded = PackColor(clear);
  const int steps = CornerSteps(radius);
  const Vector2 inset{width, width};
  const float innerRadius = std::max(0.0f, radius - width);
  auto outer = [&](float offset) { return RoundedOutline(min, max, radius, offset, steps); };
  auto inner = [&](float offset) { return RoundedOutline(min + inset, max - inset, innerRadius, offset, steps); };
  const std::vector<uint32_t> rings[4] = {
      AddOutline(outer(0.5f), faded, min, max, out), AddOutline(outer(-0.5f), solid, min, max, out),
      AddOutline(inner(0.5f), solid, min, max, out), AddOutline(inner(-0.5f), faded, min, max, out)};
  for (int i = 0; i < 3; ++i) JoinOutlines(rings[i], rings[i + 1], out);
}

void AddShineBand(Vector2 min, Vector2 max, float location, float width, float rotationDegrees, float softness,
                  Color color, UiDrawList& out) {
  if (location < 0 || location > 1 || width <= 0 || color.a <= 0) return;
  // The band runs along `along`; it sweeps across the rectangle along `across`, entering and
  // leaving fully so a sweep starts and ends with nothing lit.
  float r = rotationDegrees * kPi / 180;
  Vector2 along{std::cos(r), -std::sin(r)}, across{-along.y, along.x};
  const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  float lo = 1e30f, hi = -1e30f;
  for (Vector2 c : corners) lo = std::min(lo, glm::dot(c, across)), hi = std::max(hi, glm::dot(c, across));
  float bandWidth = width * (hi - lo);
  float middle = lo - bandWidth * 0.5f + location * (hi - lo + bandWidth);
  float core = (1 - Clamp01(softness)) * bandWidth * 0.5f;
  const float edges[4] = {middle - bandWidth * 0.5f, middle - core, middle + core, middle + bandWidth * 0.5f};
  const float alphas[4] = {0, color.a, color.a, 0};
  std::vector<Vector2> rect(std::begin(corners), std::end(corners));
  out.UsePlain();
  for (int strip = 0; strip < 3; ++strip) {
    if (edges[strip + 1] - edges[strip] < 1e-3f) continue;
    std::vector<Vector2> poly = ClipAgainst(ClipAgainst(rect, across, edges[strip]), -across, -edges[strip + 1]);
    if (poly.size() < 3) continue;
    std::vector<uint32_t> ids;
    for (Vector2 p : poly) {
      float t = (glm::dot(p, across) - edges[strip]) / (edges[strip + 1] - edges[strip]);
      Color c = color;
      c.a = alphas[strip] + (alphas[strip + 1] - alphas[strip]) * Clamp01(t);
      ids.push_back(out.AddVertex(p, {0, 0}, PackColor(c)));
    }
    for (size_t i = 2; i < ids.size(); ++i) out.AddTriangle(ids[0], ids[i - 1], ids[i]);
  }
}

const std::shared_ptr<const Texture>& UiPainter::TextureOf(const SpritePtr& sprite) {
  Cached& cached = textures_[sprite->Id()];
  if (!cached.texture || cached.sprite.expired()) {
    cached.sprite = sprite;
    cached.texture = std::make_shared<Texture>(sprite->Width(), sprite->Height(), sprite->Pixels(), TextureWrap::Clamp);
  }
  return cached.texture;
}

void UiPainter::Paint(const std::vector<UIDrawItem>& items, int screenHeight, UiDrawList& out) {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.sprite.expired(); });
  for (const UIDrawItem& item : items) {
    // Layout rectangles have their origin bottom-left; the draw list's is top-left.
    Vector2 min{item.screenRect.x, screenHeight - item.screenRect.YMax()};
    Vector2 max{item.screenRect.XMax(), screenHeight - item.screenRect.y};
    if (const auto* image = dynamic_cast<const Image*>(item.graphic))
      PaintImage(*image, item, min, max, out);
    else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
      PaintText(*text, item, min, max, out);
    if (item.shiny && item.shiny->Location() >= 0) {
      const UIShiny& s = *item.shiny;
      Color c = s.color;
      c.a = Clamp01(s.brightness) * item.color.a;
      AddShineBand(min, max, s.Location(), s.width, s.rotation, s.softness, c, out);
    }
  }
}

void UiPainter::PaintImage(const Image& image, const UIDrawItem& item, Vector2 min, Vector2 max, UiDrawList& out) {
  const uint32_t color = PackColor(item.color);
  if (item.color.a <= 0) return;
  if (image.sprite)
    out.UseTexture(TextureOf(image.sprite));
  else
    out.UsePlain();
  if (image.sprite && image.preserveAspect && image.sprite->Height() > 0) {
    float aspect = static_cast<float>(image.sprite->Width()) / image.sprite->Height();
    Vector2 size = max - min, centre = (min + max) * 0.5f;
    Vector2 fit = size.x / size.y > aspect ? Vector2{size.y * aspect, size.y} : Vector2{size.x, size.x / aspect};
    min = centre - fit * 0.5f, max = centre + fit * 0.5f;
  }
  const float radius = image.cornerRadius * item.scale;
  if (image.outlineWidth > 0 && !image.sprite) {
    AddRoundedRing(min, max, radius, image.outlineWidth * item.scale, item.color, out);
    return;
  }
  if (radius > 0 && (image.type == ImageType::Simple || (image.type == ImageType::Sliced && !image.sprite))) {
    AddRoundedRect(min, max, radius, item.color, out);
    return;
  }
  switch (image.type) {
    case ImageType::Simple:
      out.AddRect(min, max, {0, 0}, {1, 1}, color);
      break;
    case ImageType::Sliced:
      if (image.sprite)
        AddSliced(min, max, *image.sprite, item.scale, color, out);
      else
        out.AddRect(min, max, {0, 0}, {1, 1}, color);
      break;
    case ImageType::Filled:
      switch (image.fillMethod) {
        case FillMethod::Horizontal:
          AddHorizontalFill(min, max, image.FillAmount(), image.fillOrigin == 1, color, out);
          break;
        case FillMethod::Vertical:
          AddVerticalFill(min, max, image.FillAmount(), image.fillOrigin == 1, color, out);
          break;
        case FillMethod::Radial360:
          AddRadialFill(min, max, image.FillAmount(), image.fillOrigin, image.fillClockwise, color, out);
          break;
      }
      break;
  }
}

void UiPainter::PaintText(const Text& text, const UIDrawItem& item, Vector2 min, Vector2 max, UiDrawList& out) {
  if (text.text.empty() || item.color.a <= 0) return;
  if (!fontLooked_) {
    font_ = Font::Default();
    fontLooked_ = true;
  }
  if (!font_) return;
  TextStyle style;
  style.fontSize = text.fontSize * item.scale;
  // Scales below the canvas (a pop-in tween) would otherwise rasterise a new size every frame.
  const float canvasScale = item.canvas ? item.canvas->ScaleFactor() : item.scale;
  const float ownScale = canvasScale > 0 ? item.scale / canvasScale : 1;
  if (std::abs(ownScale - 1) > 0.01f) style.rasterSize = text.fontSize * canvasScale * RasterStep(ownScale);
  style.color = item.color;
  style.alignX = AlignX(text.alignment);
  style.alignY = AlignY(text.alignment);
  if (text.shadowColor.a > 0) {
    // Fades with the text: a callout fading out takes its shadow with it.
    TextStyle shadow = style;
    shadow.color = text.shadowColor;
    shadow.color.a *= item.color.a;
    const Vector2 offset = Vector2{1, 1} * std::max(1.0f, 3 * item.scale);  // y runs down the screen
    font_->Layout(text.text, min + offset, max + offset, shadow, out);
  }
  font_->Layout(text.text, min, max, style, out);
}

}  // namespace airtime
