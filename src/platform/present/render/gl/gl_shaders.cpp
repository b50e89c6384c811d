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
uniform vec2 uFog;  // start, 1 / (end - start)
#ifdef MOVING_SHADOWS
uniform mat4 uWorldToOutline[2];
out vec3 vBox0;
#if MOVING_SHADOWS > 1
out vec3 vBox1;
#endif
flat out vec2 vOwnBox;
#endif
#ifdef VERTEX_LIGHT
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientTop;
uniform vec3 uAmbientBottom;
out vec3 vSunLight;
out vec3 vSkyLight;
#endif
out vec3 vWorld;
out float vFog;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vMaterial;
flat out float vReceive;
out vec3 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vWorld = world.xyz;
  // Fog by the view depth (clip w): linear in the surface, so interpolating it is exact even across
  // the sea's and the terrain's huge triangles, and a pixel does no distance of its own.
  vFog = (gl_Position.w - uFog.x) * uFog.y;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
  vMaterial = iMaterial;
  // Looked up a little off the surface, along its normal: no self-shadowing stripes on slopes.
  vec3 n = normalize(vNormal);
  vec4 s = uShadowViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vShadow = s.xyz * 0.5 + 0.5;
  vReceive = iFlags.x;
#ifdef VERTEX_LIGHT
  vSunLight = uSunColor * max(dot(n, -uSunDirection), 0.0);
  vSkyLight = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
#endif
#ifdef MOVING_SHADOWS
  // Outline coordinates are affine in the world position, so interpolating them is exact.
  vBox0 = (uWorldToOutline[0] * world).xyz;
#if MOVING_SHADOWS > 1
  vBox1 = (uWorldToOutline[1] * world).xyz;
#endif
  vOwnBox = iFlags.yz;
#endif
}
)";

// Linear lighting: the sun (shadowed, with a highlight), the hemisphere of sky and ground, the
// surface's own light; then exposure, a filmic curve, gamma, and fog towards the horizon's colour.
// Gamma is 2 rather than sRGB's curve: a square root per pixel instead of three powers, which the
// software renderer feels, for a difference no one sees.
// Compiled in variants (the renderer prepends the defines): LIT, NORMAL_MAP, HIGHLIGHT (smooth
// surfaces), SHADOW_TAPS 0, 1, 4 or 9, MOVING_SHADOWS 1 or 2 (boxes round things that move) and
// VERTEX_LIGHT (the sun's and the sky's light handed over from the vertices, the low preset's). Branches cost the
// software renderer about as much as the work they skip, so the shader has none: each variant does only its own work.
const char* const kWorldFragment = R"(
in vec3 vWorld;
in float vFog;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vMaterial;
flat in float vReceive;
in vec3 vShadow;
#ifdef VERTEX_LIGHT
in vec3 vSunLight;
in vec3 vSkyLight;
#endif
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientTop;
uniform vec3 uAmbientBottom;
uniform vec3 uFogColor;
uniform vec3 uCameraPosition;
uniform float uExposure;
layout(location = 0) out vec4 fragColor;

vec3 FilmicCurve(vec3 c) {
  c *= uExposure;
  return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

#if SHADOW_TAPS > 0
float SunShadow() {
  // Outside the shadow box (or not taking shadows): lit. Each tap is itself a 2x2 filtered
  // comparison, so 4 taps half a texel apart give a soft 3x3 texel edge.
  vec3 p = vec3(vShadow.xy, min(vShadow.z, 1.0));
  vec2 outside = step(vec2(1.0), p.xy) + step(p.xy, vec2(0.0));
  float use = vReceive * (1.0 - min(outside.x + outside.y, 1.0));
  float t = uShadowTexel;
#if SHADOW_TAPS == 1
  float lit = texture(uShadowMap, p);
#elif SHADOW_TAPS == 4
  float lit = 0.25 * (texture(uShadowMap, p + vec3(-0.5 * t, -0.5 * t, 0.0)) +
                      texture(uShadowMap, p + vec3(0.5 * t, -0.5 * t, 0.0)) +
                      texture(uShadowMap, p + vec3(-0.5 * t, 0.5 * t, 0.0)) +
                      texture(uShadowMap, p + vec3(0.5 * t, 0.5 * t, 0.0)));
#else
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, p + vec3(float(x) * t, float(y) * t, 0.0));
  lit /= 9.0;
#endif
  return mix(1.0, lit, use);
}
#else
float SunShadow() { return 1.0; }
#endif

#ifdef MOVING_SHADOWS
in vec3 vBox0;
#if MOVING_SHADOWS > 1
in vec3 vBox1;
#endif
flat in vec2 vOwnBox;
uniform float uBoxSoftness;  // the soft rim, as a share of the outline's half-size

// Things that move (the car) are not in the shadow map, which is kept while nothing in it moves.
// Their shadow is the outline of their box seen from the sun (a rectangle along its length, in
// coordinates of its half-size), on points down the sun's way from the box's middle. A surface of
// the box's own group does not shade itself; points the map already shades stay as they are.
float BoxLight(vec3 q, float own) {
  float edge = max(abs(q.x), abs(q.y));
  float shade = (1.0 - smoothstep(1.0 - uBoxSoftness, 1.0, edge)) * step(0.0, q.z);
  return 1.0 - shade * (1.0 - own);
}

float MovingLight() {
  float lit = BoxLight(vBox0, vOwnBox.x);
#if MOVING_SHADOWS > 1
  lit *= BoxLight(vBox1, vOwnBox.y);
#endif
  return mix(1.0, lit, vReceive);
}
#else
float MovingLight() { return 1.0; }
#endif

#ifdef NORMAL_MAP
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
#endif

void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 albedo = vec4(texel.rgb * texel.rgb, texel.a) * vColor;
#if defined(LIT) && defined(VERTEX_LIGHT)
  vec3 color = FilmicCurve(albedo.rgb * (vSunLight * (SunShadow() * MovingLight()) + vSkyLight) + vMaterial.rgb);
#elif defined(LIT)
  vec3 n = normalize(vNormal);
#ifdef NORMAL_MAP
  n = MappedNormal(n);
#endif
  float shadow = SunShadow() * MovingLight();
  vec3 sun = uSunColor * (max(dot(n, -uSunDirection), 0.0) * shadow);
  vec3 ambient = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
  vec3 color = albedo.rgb * (sun + ambient) + vMaterial.rgb;
#ifdef HIGHLIGHT
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 halfway = normalize(toEye - uSunDirection);
  float smoothness = clamp(vMaterial.a, 0.0, 1.0);
  // Schlick's stand-in for pow(x, e): a divide instead of a log and an exp per pixel.
  float e = exp2(2.0 + smoothness * 9.0);
  float x = max(dot(n, halfway), 0.0);
  color += uSunColor * (x / (e - e * x + x) * smoothness * smoothness * shadow);
#endif
  color = FilmicCurve(color);
#else
  vec3 color = albedo.rgb + vMaterial.rgb;
#endif
  color = sqrt(max(color, vec3(0.0)));  // display gamma 2: colours are squared on the way in
  float f = clamp(vFog, 0.0, 1.0);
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

// The sky is a dome round the camera, fine near the horizon: its colours (gradient, haze, the glow
// round the sun) and the clouds' texture coordinates are worked out per vertex, so a pixel, and the
// sky is most of the screen, only blends what it is handed and reads the clouds at interpolated
// coordinates (the software renderer's fast path). Colours are the authored ones, as fog blends
// the world into them. Compiled twice: with PLACE (an Environment's sky: haze, clouds, the sun)
// and without (the camera's plain gradient). With CLOUDS_AT_VERTICES (the low preset) the clouds
// are read at the dome's vertices too, as soft shapes, and a pixel reads no texture at all.
// Clouds over a sky colour: n is the noise (two layers), fade thins them towards the horizon.
// Put before either sky shader, which reads the clouds at its pixels or at its vertices.
const char* const kSkyClouds = R"(
vec3 Clouded(vec3 c, float n, float fade, float cloudCover, vec3 sunColor) {
  float edge = 1.0 - cloudCover;
  float cover = smoothstep(edge - 0.05, edge + 0.3, n) * fade * step(0.001, cloudCover);
  vec3 lit = mix(vec3(1.0), sunColor, 0.25);
  return mix(c, lit * (1.0 - 0.25 * clamp((n - edge) * 2.0, 0.0, 1.0)), cover * 0.92);
}
)";

const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uRotationProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uTime;
#ifdef CLOUDS_AT_VERTICES
uniform float uCloudCover;
uniform sampler2D uClouds;
#endif
out vec3 vColor;
out vec3 vDirection;
out vec4 vClouds;  // two layers' texture coordinates
out float vCloudFade;
void main() {
  vec3 d = aDirection;
  float y = d.y;
  float up = sqrt(max(y, 0.0));
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, up) : mix(uHorizon, uGround, min(-y * 6.0, 1.0));
#ifdef PLACE
  float band = 1.0 / (1.0 + abs(y) * 14.0);
  c = mix(c, uFogColor, band * band);
  float toSun = max(dot(d, -uSunDirection), 0.0);
  float p2 = toSun * toSun, p4 = p2 * p2, p8 = p4 * p4, p16 = p8 * p8, p32 = p16 * p16, p64 = p32 * p32;
  c += uSunColor * (p64 * 0.25 + p32 * 0.08);
  vec2 p = d.xz / (max(y, 0.0) + 0.12) * 0.18 + vec2(uTime * 0.003, uTime * 0.0012);
  vClouds = vec4(p, p * 2.9 + 0.37);
  vCloudFade = smoothstep(0.0, 0.18, y);
#ifdef CLOUDS_AT_VERTICES
  // A blurred level of the noise: the dome's triangles are a few degrees across.
  float n = textureLod(uClouds, vClouds.xy, 3.0).r * 0.65 + textureLod(uClouds, vClouds.zw, 3.0).r * 0.35;
  c = Clouded(c, n, vCloudFade, uCloudCover, uSunColor);
#endif
#else
  vClouds = vec4(0.0);
  vCloudFade = 0.0;
#endif
  vColor = c;
  vDirection = d;
  gl_Position = (uRotationProjection * vec4(d, 1.0)).xyww;  // on the far plane
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
in vec3 vDirection;
in vec4 vClouds;
in float vCloudFade;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uCloudCover;
uniform sampler2D uClouds;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c = vColor;
#ifdef PLACE
#ifndef CLOUDS_AT_VERTICES
  c = Clouded(c, texture(uClouds, vClouds.xy).r * 0.65 + texture(uClouds, vClouds.zw).r * 0.35, vCloudFade, uCloudCover, uSunColor);
#endif
  float toSun = dot(normalize(vDirection), -uSunDirection);
  c = mix(c, vec3(1.0, 0.98, 0.92), smoothstep(0.9992, 0.9996, toSun));
#endif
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

// A plain copy, or with SMOOTH_EDGES a cheap edge blend, or with FXAA the classic edge blur. No
// branches: they cost the software renderer about what they skip.
const char* const kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 centre = texture(uImage, vUv).rgb;
#ifdef SMOOTH_EDGES
  // Four neighbours read at fixed offsets (the software renderer's fast path; reads at computed
  // places cost it several times more): where the contrast is high the pixel is blended towards
  // the neighbours across the edge, stair steps soften and flat areas keep their colour.
  vec3 n = texture(uImage, vUv + vec2(0.0, uTexel.y)).rgb;
  vec3 s = texture(uImage, vUv - vec2(0.0, uTexel.y)).rgb;
  vec3 e = texture(uImage, vUv + vec2(uTexel.x, 0.0)).rgb;
  vec3 w = texture(uImage, vUv - vec2(uTexel.x, 0.0)).rgb;
  float lm = Luma(centre), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
  float vertical = abs(ln + ls - 2.0 * lm), horizontal = abs(le + lw - 2.0 * lm);
  float contrast = max(max(ln, ls), max(max(le, lw), lm)) - min(min(ln, ls), min(min(le, lw), lm));
  float amount = smoothstep(0.05, 0.25, contrast) * 0.5;
  vec3 across = mix(0.5 * (e + w), 0.5 * (n + s), step(horizontal, vertical));
  centre = mix(centre, across, amount);
#endif
#ifdef FXAA
  // Fast approximate anti-aliasing: a blur along the edge's direction, read at computed places
  // (dearer on the software renderer, better on long shallow edges).
  float nw = Luma(texture(uImage, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
  float ne = Luma(texture(uImage, vUv + vec2(1.0, -1.0) * uTexel).rgb);
  float sw = Luma(texture(uImage, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
  float se = Luma(texture(uImage, vUv + vec2(1.0, 1.0) * uTexel).rgb);
  float m = Luma(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 a = 0.5 * (texture(uImage, vUv - dir * (1.0 / 6.0)).rgb + texture(uImage, vUv + dir * (1.0 / 6.0)).rgb);
  vec3 b = 0.5 * a + 0.25 * (texture(uImage, vUv - dir * 0.5).rgb + texture(uImage, vUv + dir * 0.5).rgb);
  float lb = Luma(b);
  centre = mix(b, a, step(0.5, step(lb, lo - 1e-4) + step(hi + 1e-4, lb)));
#endif
  fragColor = vec4(centre, 1.0);
}
)";

// Camera-facing quads, one instance per particle: centre and size, colour, spin. A soft round
// sprite made in the shader, so no texture is read.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec3 iSpinShapeGround;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
out float vAboveGround;
void main() {
  float c = cos(iSpinShapeGround.x), s = sin(iSpinShapeGround.x);
  vec2 k = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c);
  vec3 world = iCentreSize.xyz + (uCameraRight * k.x + uCameraUp * k.y) * iCentreSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
  vCorner = aCorner;
  vColor = iColor;
  vShape = iSpinShapeGround.y;
  vAboveGround = world.y - iSpinShapeGround.z;
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vShape;
in float vAboveGround;
layout(location = 0) out vec4 fragColor;
void main() {
  // Shape 0: a soft puff (smoke, flame); 1: a hard-edged flake (confetti, sparks); 2: a puff of
  // dust off the ground, gone at its lower edge.
  float r = length(vCorner);
  float a = vShape < 0.5 || vShape > 1.5 ? (1.0 - smoothstep(0.2, 1.0, r))
                                         : 1.0 - step(0.95, max(abs(vCorner.x), abs(vCorner.y)));
  if (vShape > 1.5) a *= smoothstep(0.0, 0.5, vAboveGround);
  if (a <= 0.01) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Skid marks: world positions with a strength and the place across the strip (0 one edge, 1 the
// other), one colour for all. Soft edges and faint tread lines, so a short mark reads as rubber on
// the road rather than a dark tile.
const char* const kSkidVertex = R"(
layout(location = 0) in vec4 aPositionStrength;
layout(location = 1) in float aAcross;
uniform mat4 uViewProjection;
out float vStrength;
out float vAcross;
void main() {
  gl_Position = uViewProjection * vec4(aPositionStrength.xyz, 1.0);
  vStrength = aPositionStrength.w;
  vAcross = aAcross;
}
)";

const char* const kSkidFragment = R"(
in float vStrength;
in float vAcross;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float edge = smoothstep(0.0, 0.3, vAcross) * smoothstep(1.0, 0.7, vAcross);
  float tread = 0.8 + 0.2 * step(0.5, fract(vAcross * 5.0));
  fragColor = vec4(uColor.rgb, uColor.a * vStrength * edge * tread);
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
