#include "platform/present/render/gl/gl_shaders.h"

namespace airtime::gl::shaders {

// Meshes are drawn instanced: each instance brings its model and normal matrices, colour and
// texture offset/scale, so a course of equal boxes is one draw call.
const char* const kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvTransform;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
}
)";

const char* const kWorldFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 albedo = texture(uTexture, vUv) * vColor;
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
  fragColor = vec4(albedo.rgb * light, albedo.a);
}
)";

// One triangle covering the screen. Each corner carries its view ray (interpolating the unnormalised
// ray is exact), so a pixel costs a normalise and a blend: the sky is most of the screen.
const char* const kSkyVertex = R"(
uniform mat4 uInverseRotationProjection;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  vec4 far = uInverseRotationProjection * vec4(ndc, 1.0, 1.0);
  vRay = far.xyz / far.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
layout(location = 0) out vec4 fragColor;
void main() {
  float y = normalize(vRay).y;
  // A curve that lifts quickly from the horizon, like a clear sky; cheaper than pow().
  float up = sqrt(max(y, 0.0));
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, up) : mix(uHorizon, uGround, min(-y * 6.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace airtime::gl::shaders
