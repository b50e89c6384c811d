#include "platform/present/render/gl/gl_shaders.h"

namespace airtime::gl::shaders {

// Meshes are drawn instanced: each instance brings its model and normal matrices, colour, texture
// offset/scale, emission and smoothness, and whether it takes shadows; a course of equal boxes is
// one draw call. Colours arrive linear.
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
layout(location = 12) in vec4 iMaterial;
layout(location = 13) in vec4 iFlags;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vMaterial;
out vec4 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
  vMaterial = iMaterial;
  // Looked up a little off the surface, along its normal: no self-shadowing stripes on slopes.
  vec3 n = normalize(vNormal);
  vec4 s = uShadowViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vShadow = vec4(s.xyz * 0.5 + 0.5, iFlags.x);
}
)";

// Linear lighting: the sun (shadowed, with a highlight), the hemisphere of sky and ground, the
// surface's own light; then exposure, a filmic curve, sRGB, and fog towards the horizon's colour.
const char* const kWorldFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vMaterial;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform sampler2DShadow uShadowMap;
uniform float uNormalMapped;
uniform float uLit;
uniform int uShadowTaps;
uniform float uShadowTexel;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientTop;
uniform vec3 uAmbientBottom;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCameraPosition;
uniform float uExposure;
layout(location = 0) out vec4 fragColor;

vec3 FilmicCurve(vec3 c) {
  c *= uExposure;
  return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

float SunShadow() {
  if (uShadowTaps == 0 || vShadow.w < 0.5) return 1.0;
  vec3 p = vShadow.xyz;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Each tap is itself a 2x2 filtered comparison: 4 taps cover a soft 3x3 texel edge.
  if (uShadowTaps == 1) return texture(uShadowMap, p);
  float t = uShadowTexel;
  if (uShadowTaps == 4) {
    return 0.25 * (texture(uShadowMap, p + vec3(-0.5 * t, -0.5 * t, 0.0)) +
                   texture(uShadowMap, p + vec3(0.5 * t, -0.5 * t, 0.0)) +
                   texture(uShadowMap, p + vec3(-0.5 * t, 0.5 * t, 0.0)) +
                   texture(uShadowMap, p + vec3(0.5 * t, 0.5 * t, 0.0)));
  }
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, p + vec3(float(x) * t, float(y) * t, 0.0));
  return sum / 9.0;
}

// A tangent frame from screen derivatives, so meshes need no tangents. The world is left-handed,
// which turns cross products around: the frame's crosses are taken the other way.
vec3 MappedNormal(vec3 n) {
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  vec3 dp2perp = cross(n, dp2), dp1perp = cross(dp1, n);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
  vec3 m = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
  return normalize(mat3(t * scale, b * scale, n) * m);
}

void main() {
  vec4 albedo = texture(uTexture, vUv) * vColor;
  vec3 color;
  if (uLit < 0.5) {
    color = albedo.rgb + vMaterial.rgb;
  } else {
    vec3 n = normalize(vNormal);
    if (uNormalMapped > 0.5) n = MappedNormal(n);
    float facing = dot(n, -uSunDirection);
    float shadow = facing > 0.0 ? SunShadow() : 0.0;
    vec3 sun = uSunColor * (max(facing, 0.0) * shadow);
    vec3 ambient = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toEye - uSunDirection);
    float smoothness = clamp(vMaterial.a, 0.0, 1.0);
    float highlight = pow(max(dot(n, halfway), 0.0), exp2(2.0 + smoothness * 9.0)) * smoothness * smoothness;
    color = albedo.rgb * (sun + ambient) + uSunColor * (highlight * shadow) + vMaterial.rgb;
    color = FilmicCurve(color);
  }
  color = pow(max(color, vec3(0.0)), vec3(1.0 / 2.2));
  float f = clamp((length(vWorld - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, f * (2.0 - f)), albedo.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uShadowViewProjection;
void main() {
  gl_Position = uShadowViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// One triangle covering the screen. Each corner carries its view ray (interpolating the unnormalised
// ray is exact), so a pixel costs a normalise, a blend and two cloud lookups: the sky is most of the
// screen. Colours are the authored sRGB ones, as fog blends the world into them.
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
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunDisc;
uniform float uCloudCover;
uniform float uTime;
uniform sampler2D uClouds;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  float y = d.y;
  // A curve that lifts quickly from the horizon, like a clear sky; cheaper than pow().
  float up = sqrt(max(y, 0.0));
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, up) : mix(uHorizon, uGround, min(-y * 6.0, 1.0));
  if (uSunDisc > 0.5) {
    // The haze band: the far course fogs into exactly this colour.
    c = mix(c, uFogColor, exp(-abs(y) * 14.0));
    if (uCloudCover > 0.0 && y > 0.0) {
      vec2 p = d.xz / (y + 0.12) * 0.18 + vec2(uTime * 0.003, uTime * 0.0012);
      float n = texture(uClouds, p).r * 0.65 + texture(uClouds, p * 2.9 + 0.37).r * 0.35;
      float edge = 1.0 - uCloudCover;
      float cover = smoothstep(edge - 0.05, edge + 0.3, n) * smoothstep(0.0, 0.18, y);
      vec3 lit = mix(vec3(1.0), uSunColor, 0.25);
      vec3 cloud = mix(lit, lit * vec3(0.72, 0.75, 0.82), smoothstep(edge, 1.0, n));
      c = mix(c, cloud, cover * 0.92);
    }
    float toSun = max(dot(d, -uSunDirection), 0.0);
    c += uSunColor * (pow(toSun, 48.0) * 0.25 + pow(toSun, 600.0) * 0.5);
    c = mix(c, vec3(1.0, 0.98, 0.92), smoothstep(0.9992, 0.9996, toSun));
  }
  fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

// Draws the world's colour image onto the window: scaled to its size and, when asked, with the
// edges smoothed by their local contrast (a fast approximate anti-aliasing).
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uTexel;
uniform float uSmoothEdges;
layout(location = 0) out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 centre = texture(uImage, vUv).rgb;
  if (uSmoothEdges < 0.5) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  float nw = Luma(texture(uImage, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
  float ne = Luma(texture(uImage, vUv + vec2(1.0, -1.0) * uTexel).rgb);
  float sw = Luma(texture(uImage, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
  float se = Luma(texture(uImage, vUv + vec2(1.0, 1.0) * uTexel).rgb);
  float m = Luma(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.04, hi * 0.12)) {
    fragColor = vec4(centre, 1.0);  // flat area: most of the screen stops here
    return;
  }
  // Blur along the edge: across the gradient of the four corner lumas.
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 a = 0.5 * (texture(uImage, vUv - dir * (1.0 / 6.0)).rgb + texture(uImage, vUv + dir * (1.0 / 6.0)).rgb);
  vec3 b = 0.5 * a + 0.25 * (texture(uImage, vUv - dir * 0.5).rgb + texture(uImage, vUv + dir * 0.5).rgb);
  float lb = Luma(b);
  fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

// Camera-facing quads, one instance per particle: centre and size, colour, spin. A soft round
// sprite made in the shader, so no texture is read.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iSpinShape;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
  float c = cos(iSpinShape.x), s = sin(iSpinShape.x);
  vec2 k = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c);
  vec3 world = iCentreSize.xyz + (uCameraRight * k.x + uCameraUp * k.y) * iCentreSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
  vCorner = aCorner;
  vColor = iColor;
  vShape = iSpinShape.y;
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vShape;
layout(location = 0) out vec4 fragColor;
void main() {
  // Shape 0: a soft puff (dust, smoke, flame); 1: a hard-edged flake (confetti, sparks).
  float r = length(vCorner);
  float a = vShape < 0.5 ? (1.0 - smoothstep(0.2, 1.0, r)) : 1.0 - step(0.95, max(abs(vCorner.x), abs(vCorner.y)));
  if (a <= 0.01) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Skid marks: world positions with a strength, one colour for all.
const char* const kSkidVertex = R"(
layout(location = 0) in vec4 aPositionStrength;
uniform mat4 uViewProjection;
out float vStrength;
void main() {
  gl_Position = uViewProjection * vec4(aPositionStrength.xyz, 1.0);
  vStrength = aPositionStrength.w;
}
)";

const char* const kSkidFragment = R"(
in float vStrength;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(uColor.rgb, uColor.a * vStrength);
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
