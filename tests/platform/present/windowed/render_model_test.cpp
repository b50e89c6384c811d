// The GL-free half of the windowed front end, headless: built-in meshes, materials, the gathered
// render frame and the UI fill shapes the renderer draws.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/present/render/camera.h"
#include "platform/present/render/light.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/render/register_render_components.h"
#include "platform/present/render/render_frame.h"
#include "platform/present/render/ui_painter.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_layout.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "tests/platform/present/windowed/test_scene_kit.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

TEST(MeshTest, BuiltinShapesAreClosedAndWoundOutwards) {
  for (MeshKind kind : {MeshKind::Box, MeshKind::Wedge, MeshKind::Cylinder, MeshKind::Sphere}) {
    const Mesh& mesh = *Mesh::Builtin(kind);
    ASSERT_GT(mesh.TriangleCount(), 0);
    Vector3 centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
    float signedVolume = 0;
    for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
      const auto& v = mesh.Vertices();
      Vector3 a = v[mesh.Indices()[i]].position, b = v[mesh.Indices()[i + 1]].position,
              c = v[mesh.Indices()[i + 2]].position;
      Vector3 face = glm::cross(b - a, c - a);
      // Front faces run clockwise seen from outside: the winding normal agrees with the vertex normal.
      EXPECT_GT(glm::dot(face, v[mesh.Indices()[i]].normal + v[mesh.Indices()[i + 1]].normal +
                                   v[mesh.Indices()[i + 2]].normal),
                0)
          << "mesh kind " << static_cast<int>(kind) << " triangle " << i / 3;
      signedVolume += glm::dot(a - centre, face) / 6;
    }
    EXPECT_GT(signedVolume, 0) << "mesh kind " << static_cast<int>(kind);
    EXPECT_LE(glm::length(mesh.BoundsMax() - Vector3{0.5f, 0.5f, 0.5f}), 1e-4f);
  }
}

// A deck's texture runs across it in u and along it in v, tiled along its length. Its sides must
// tile the same way along the length and read only a thin band across, or the road's lines show
// squeezed into the deck's height.
TEST(MeshTest, BoxSidesRunAlongTheLengthLikeTheTop) {
  const Mesh& box = *Mesh::Builtin(MeshKind::Box);
  for (const MeshVertex& v : box.Vertices()) {
    const float alongZ = v.position.z + 0.5f, acrossX = v.position.x + 0.5f;
    if (v.normal.y > 0.5f) {
      EXPECT_NEAR(v.uv.x, acrossX, 1e-5f);
      EXPECT_NEAR(v.uv.y, alongZ, 1e-5f);
    } else if (std::abs(v.normal.x) > 0.5f) {
      EXPECT_NEAR(v.uv.y, alongZ, 1e-5f) << "a side tiles along the deck as its top does";
      EXPECT_LE(v.uv.x, 0.35f) << "a side reads a thin band across the image";
      EXPECT_GE(v.uv.x, 0.2f);
    } else if (std::abs(v.normal.z) > 0.5f) {
      EXPECT_NEAR(v.uv.x, acrossX, 1e-5f) << "an end runs across the deck as its top does";
      EXPECT_LE(v.uv.y, 0.05f) << "an end reads a thin band along the image";
    }
  }
}

TEST(MaterialTest, TextureOffsetByPropertyNameAndUnknownNamesReported) {
  ScopedLogCapture log;
  Material material;
  material.SetTextureOffset("_MainTex", {0, -1.25f});
  EXPECT_EQ(material.MainTextureOffset(), Vector2(0, -1.25f));
  material.SetTextureOffset("_MainTexx", {3, 3});
  material.SetTextureOffset("_MainTexx", {4, 4});
  EXPECT_EQ(material.MainTextureOffset(), Vector2(0, -1.25f));
  EXPECT_EQ(log->Count("Material: no texture property '_MainTexx' (materials have \"_MainTex\")"), 1);
}

class RenderFrameTest : public EngineTest {};

TEST_F(RenderFrameTest, GathersActiveRenderersOfTheTaggedCamera) {
  AddScene("Frame", [](Scene& scene) {
    scene.CreateObject("Spare camera")->AddComponent<Camera>();
    AddCamera(scene, {0, 0, -10}, {0, 0, 0}, 50);
    AddShape(scene, "Near", MeshKind::Box, Colors::Red, {0, 0, 0});
    AddShape(scene, "Hidden", MeshKind::Box, Colors::Red, {0, 0, 5})->SetActive(false);
    AddShape(scene, "GlassFar", MeshKind::Box, {1, 1, 1, 0.5f}, {0, 0, 20});
    AddShape(scene, "GlassNear", MeshKind::Sphere, {1, 1, 1, 0.5f}, {0, 0, 2});
  });
  LoadNow("Frame");
  ASSERT_EQ(Camera::Main(), engine->Find("Main Camera")->GetComponent<Camera>());
  RenderFrame frame;
  CollectRenderFrame(*engine, 16.0f / 9.0f, frame);
  ASSERT_TRUE(frame.hasCamera);
  EXPECT_EQ(frame.opaque.size(), 1u);
  ASSERT_EQ(frame.transparent.size(), 2u);
  EXPECT_GT(frame.transparent[0].depth, frame.transparent[1].depth) << "transparent surfaces far to near";
  EXPECT_FLOAT_EQ(frame.look.sunColor.r, 0) << "no light in the scene";
  // The box at the origin sits in the middle of the screen.
  Vector3 p = Camera::Main()->WorldToScreenPoint({0, 0, 0}, 1600, 900);
  EXPECT_NEAR(p.x, 800, 0.5f);
  EXPECT_NEAR(p.y, 450, 0.5f);
  EXPECT_NEAR(p.z, 10, 1e-4f);
}

constexpr const char* kCourse = R"({
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera",
     "components": [{"type": "Camera", "fields": {"fieldOfView": 45, "clearFlags": "SolidColor", "backgroundColor": "#102030"}}]},
    {"name": "Sun", "components": [{"type": "Light", "fields": {"intensity": 0.8, "ambient": [0.2, 0.2, 0.3]}}]},
    {"name": "Ramp", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Wedge",
      "material": {"color": [0, 0, 1], "shading": "Unlit", "mainTextureOffset": [0, -0.5], "mainTextureScale": [4, 2]}}}]}
  ]
})";

TEST_F(RenderFrameTest, SceneFilesConfigureRenderComponents) {
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  auto source = std::make_shared<JsonSceneSource>(registry, dataDir.Path().string());
  engine->Scenes().SetSource(source);
  WriteFile(source->PathOf("Course"), kCourse);
  engine->Scenes().SetBuildList({"Course"});
  LoadNow("Course");
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
  EXPECT_EQ(camera->clearFlags, CameraClear::SolidColor);
  EXPECT_FLOAT_EQ(Light::Sun()->intensity, 0.8f);
  MeshRenderer* ramp = engine->Find("Ramp")->GetComponent<MeshRenderer>();
  EXPECT_EQ(ramp->mesh, MeshKind::Wedge);
  EXPECT_EQ(&ramp->GetMesh(), Mesh::Builtin(MeshKind::Wedge).get());
  EXPECT_EQ(ramp->material.GetColor(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(ramp->material.GetShading(), Shading::Unlit);
  EXPECT_EQ(ramp->material.GetTextureOffset("_MainTex"), Vector2(0, -0.5f));
  EXPECT_EQ(ramp->material.GetTextureScale("_MainTex"), Vector2(4, 2));

  std::string error;
  std::string bad = kCourse;
  bad.replace(bad.find("\"Wedge\""), 7, "\"Ramp\"");
  EXPECT_EQ(PrepareSceneText(registry, bad, "Bad.json", error), nullptr);
  EXPECT_NE(error.find("mesh"), std::string::npos) << error;
  EXPECT_NE(error.find("Ramp"), std::string::npos) << error;
}

float Area(const UiDrawList& list) {
  float area = 0;
  const auto& v = list.Vertices();
  for (size_t i = 0; i < list.Indices().size(); i += 3) {
    Vector2 a = v[list.Indices()[i]].position, b = v[list.Indices()[i + 1]].position,
            c = v[list.Indices()[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

TEST(UiFillTest, RoundedCornersCutTheCornersAndFadeTheEdge) {
  UiDrawList list;
  list.UsePlain();
  AddRoundedRect({0, 0}, {200, 100}, 20, Colors::White, list);
  // The corners lose (4 - pi) r^2; the fade reaches half a pixel past the outline all round.
  const float perimeter = 2 * (200 + 100) - 8 * 20 + 2 * 3.14159f * 20;
  EXPECT_NEAR(Area(list), 200 * 100 - (4 - 3.14159f) * 400 + perimeter * 0.5f, 20);
  for (const UiVertex& v : list.Vertices()) {
    bool opaque = (v.color >> 24) > 0;
    Vector2 toCorner = glm::min(v.position, Vector2{200, 100} - v.position);
    // Near a corner, the solid vertices keep their distance from the corner's centre.
    if (opaque && toCorner.x < 20 && toCorner.y < 20) {
      EXPECT_LE(glm::length(Vector2{20, 20} - toCorner), 20.0f) << v.position.x << "," << v.position.y;
    }
  }
  UiDrawList square;
  square.UsePlain();
  AddRoundedRect({0, 0}, {50, 50}, 0, Colors::White, square);
  EXPECT_FLOAT_EQ(Area(square), 2500);

  // The focus frame's ring: the rounded shape less the same shape inset by its width (radius 14),
  // half a pixel of fade on each edge, and nothing drawn in the hole.
  UiDrawList ring;
  ring.UsePlain();
  AddRoundedRing({0, 0}, {200, 100}, 20, 6, Colors::White, ring);
  const float pi = 3.14159f, outer = 200 * 100 - (4 - pi) * 400, inner = 188 * 88 - (4 - pi) * 196;
  const float innerPerimeter = 2 * (188 + 88) - 8 * 14 + 2 * pi * 14;
  EXPECT_NEAR(Area(ring), outer - inner + (perimeter + innerPerimeter) * 0.5f, 30);
  for (const UiVertex& v : ring.Vertices()) {
    // How far inside the rounded outline: from the corner's arc there, else from the nearer side.
    Vector2 toEdge = glm::min(v.position, Vector2{200, 100} - v.position);
    float depth =
        toEdge.x < 20 && toEdge.y < 20 ? 20 - glm::length(Vector2{20, 20} - toEdge) : std::min(toEdge.x, toEdge.y);
    EXPECT_LE(depth, 6.5f + 1e-3f) << v.position.x << "," << v.position.y;
  }
}

// A shadowed text is drawn twice: first the shadow, the same glyphs a few pixels down and right in
// the shadow's colour, faded with the text; then the text itself where it was without one.
TEST(UiTextTest, AShadowIsTheTextAgainUnderItOffsetAndFadingWithIt) {
  Text text;
  text.text = "0.8 s air";
  text.fontSize = 40;
  UIDrawItem item;
  item.graphic = &text;
  item.screenRect = Rect{100, 100, 400, 80};
  item.color = {1, 0.8f, 0.2f, 0.5f};  // half faded out
  UiPainter painter;
  UiDrawList plain, shadowed;
  painter.Paint({item}, 720, plain);
  ASSERT_FALSE(plain.Vertices().empty()) << "no font to draw with";
  text.shadowColor = {0, 0, 0, 0.6f};
  painter.Paint({item}, 720, shadowed);
  const auto &a = plain.Vertices(), &b = shadowed.Vertices();
  ASSERT_EQ(b.size(), 2 * a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(b[i].position.x, a[i].position.x + 3, 1e-3f);
    EXPECT_NEAR(b[i].position.y, a[i].position.y + 3, 1e-3f);
    EXPECT_NEAR(static_cast<float>(b[i].color >> 24), 0.3f * 255, 1.0f);
    EXPECT_EQ(b[a.size() + i].position, a[i].position);
    EXPECT_EQ(b[a.size() + i].color, a[i].color);
  }
}

TEST(UiFillTest, FilledShapesCoverTheirShareOfTheRectangle) {
  struct Case {
    const char* name;
    float fill;
    int origin;
    bool clockwise;
  };
  const Case cases[] = {{"empty", 0, 0, true},          {"tenth", 0.1f, 0, true}, {"quarter", 0.25f, 2, true},
                        {"third ccw", 0.33f, 1, false}, {"most", 0.9f, 3, true},  {"full", 1, 1, true},
                        {"over full", 1.5f, 0, true}};
  const Vector2 min{10, 20}, max{110, 70};  // 100 x 50: corners are not at the 45-degree lines
  for (const Case& c : cases) {
    float expected = Clamp01(c.fill) * 100 * 50;
    UiDrawList radial, horizontal, vertical;
    AddRadialFill(min, max, c.fill, c.origin, c.clockwise, 0xffffffff, radial);
    AddHorizontalFill(min, max, c.fill, c.origin == 1, 0xffffffff, horizontal);
    AddVerticalFill(min, max, c.fill, c.origin == 1, 0xffffffff, vertical);
    EXPECT_NEAR(Area(horizontal), expected, 0.5f) << c.name;
    EXPECT_NEAR(Area(vertical), expected, 0.5f) << c.name;
    // Radial fills sweep angles, not area; a quarter turn from an edge midpoint is exactly a quarter.
    if (c.fill == 0.25f || c.fill <= 0 || c.fill >= 1)
      EXPECT_NEAR(Area(radial), expected, 0.5f) << c.name;
    else
      EXPECT_GT(Area(radial), 0) << c.name;
  }
}

TEST(UiFillTest, QuarterFromTheTopClockwiseIsTheTopRightQuadrant) {
  UiDrawList list;
  AddRadialFill({0, 0}, {100, 100}, 0.25f, 2, true, 0xffffffff, list);
  for (const UiVertex& v : list.Vertices()) {
    EXPECT_GE(v.position.x, 50 - 1e-3f);
    EXPECT_LE(v.position.y, 50 + 1e-3f) << "screen y runs down: the top half has small y";
  }
}

TEST(UiDrawListTest, PlainShapesShareTheGlyphBatch) {
  auto glyphs = std::make_shared<Texture>(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255), TextureWrap::Clamp);
  glyphs->SetWhiteTexel({0.0625f, 0.0625f});
  auto picture = std::make_shared<Texture>(2, 2, std::vector<uint8_t>(16, 128), TextureWrap::Clamp);
  UiDrawList list;
  list.UsePlain();
  list.AddRect({0, 0}, {10, 10}, {0, 0}, {1, 1}, 0xffffffff);  // before any text: folded in later
  list.UseTexture(glyphs);
  list.AddRect({0, 0}, {5, 5}, {0.5f, 0.5f}, {0.75f, 0.75f}, 0xffffffff);
  list.UsePlain();
  list.AddRect({20, 0}, {30, 10}, {0, 0}, {1, 1}, 0xffffffff);
  list.UseTexture(picture);
  list.AddRect({40, 0}, {50, 10}, {0, 0}, {1, 1}, 0xffffffff);
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[0].texture, glyphs);
  EXPECT_EQ(list.Batches()[0].indexCount, 18u);
  EXPECT_EQ(list.Batches()[1].texture, picture);
  for (int v : {0, 1, 2, 3, 8, 9, 10, 11}) EXPECT_EQ(list.Vertices()[v].uv, Vector2(0.0625f, 0.0625f)) << v;
  EXPECT_EQ(list.Vertices()[4].uv, Vector2(0.5f, 0.5f)) << "glyph coordinates stay";
  EXPECT_EQ(list.Vertices()[14].uv, Vector2(1, 1)) << "the picture keeps its own";
}

}  // namespace
}  // namespace airtime::testing
