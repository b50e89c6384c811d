#pragma once
// What one frame of the 3D world looks like, gathered from the scene's cameras, lights and mesh
// renderers into plain data. A GPU renderer (desktop GL, later WebGL) draws a RenderFrame and never
// touches components itself.

#include <glm/mat3x3.hpp>
#include <vector>

#include "platform/present/render/camera.h"
#include "platform/present/render/material.h"
#include "platform/present/render/mesh.h"

namespace airtime {

class Engine;

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4 model{1};
  glm::mat3 normalMatrix{1};
  float depth = 0;  // distance along the view axis, for sorting transparent surfaces
};

struct RenderFrame {
  bool hasCamera = false;
  Matrix4 view{1};
  Matrix4 projection{1};
  Vector3 cameraPosition{0, 0, 0};
  CameraClear clear = CameraClear::SolidColor;
  Color background = Colors::Black;
  Color skyTop, skyHorizon, ground;
  Vector3 lightDirection{0, -1, 0};  // the way the light travels
  Color lightColor = Colors::Black;  // colour times intensity; black when the scene has no light
  Color ambient = Color::FromBytes(110, 110, 120);
  std::vector<DrawItem> opaque;       // sorted by mesh and texture, so equal draws batch
  std::vector<DrawItem> transparent;  // sorted far to near
};

// Gathers the main camera's view of the engine's scenes for a viewport of the given aspect ratio.
// Without a camera the frame only clears to black.
void CollectRenderFrame(Engine& engine, float aspect, RenderFrame& out);

}  // namespace airtime
