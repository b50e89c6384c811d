#pragma once
// A linked shader program. The sources are written once in the subset shared by GLSL 3.30 core and
// GLSL ES 3.00 (WebGL 2); only the version line differs.

#include <epoxy/gl.h>

#include <string>

namespace airtime::gl {

enum class Dialect {
  Desktop33,  // "#version 330 core"
  Es30,       // "#version 300 es" with default precisions, for GLES 3 and WebGL 2
};

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; on failure logs `name` with the driver's message and returns false.
  bool Build(const char* name, Dialect dialect, const char* vertexBody, const char* fragmentBody);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  GLuint Id() const { return id_; }

  // Mesa makes its GLSL compiler's state (the built-in functions, about 6.5 MB) at the first
  // compile and keeps it. Hands it back if a program was built since the last call: called once
  // the up-front programs are built and after each frame, so programs built in one frame (a new
  // preset's) make it once between them.
  static void ReleaseCompiler();

 private:
  GLuint id_ = 0;
};

}  // namespace airtime::gl
