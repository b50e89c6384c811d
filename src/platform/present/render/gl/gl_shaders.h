#pragma once
// Shader bodies (everything after the version line) in the GLSL 3.30 / ESSL 3.00 common subset.

namespace airtime::gl::shaders {

extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace airtime::gl::shaders
