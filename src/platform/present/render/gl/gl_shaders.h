#pragma once
// Shader bodies (everything after the version line) in the GLSL 3.30 / ESSL 3.00 common subset.

namespace airtime::gl::shaders {

extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyClouds;  // put before either sky shader
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kSkidVertex;
extern const char* const kSkidFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace airtime::gl::shaders
