/*
 * Turns a pair of shader bodies into a linked GL program, putting the dialect's version header
 * before each, and logs the driver's message when a stage or the link fails. Each build also sets
 * a file-wide flag, which ReleaseCompiler reads and clears, so calling it every frame costs
 * nothing while no program is being built.
 */
#include "platform/present/render/gl/gl_program.h"

#include "platform/core/log.h"

namespace airtime::gl {
namespace {

bool builtSinceRelease = false;

// WebGL has no such call (Emscripten's is empty); a desktop context has it from GL 4.1 or with
// ARB_ES2_compatibility, and epoxy would abort on a call the driver does not have.
bool CanReleaseCompiler() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  // GLES has the call in its core, so the version and extension are looked at only on desktop GL.
  return !epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
#endif
}

std::string Header(Dialect dialect) {
  if (dialect == Dialect::Es30)
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\nprecision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

GLuint Compile(const char* name, GLenum stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error(std::string("Renderer: shader '") + name + (stage == GL_VERTEX_SHADER ? "' (vertex)" : "' (fragment)") +
               " does not compile: " + message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

void Program::ReleaseCompiler() {
  if (!builtSinceRelease) return;
  builtSinceRelease = false;
  if (CanReleaseCompiler()) glReleaseShaderCompiler();
}

bool Program::Build(const char* name, Dialect dialect, const char* vertexBody, const char* fragmentBody) {
  // Set before compiling, so a build that fails still counts: the compiler has run by then.
  builtSinceRelease = true;
  GLuint vs = Compile(name, GL_VERTEX_SHADER, Header(dialect) + vertexBody);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, Header(dialect) + fragmentBody);
  // Both stages are compiled before this check, so one attempt logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion and goes with the program, so id_ is the one
  // name left to own.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetProgramInfoLog(id_, sizeof message, nullptr, message);
    Log::Error(std::string("Renderer: shader '") + name + "' does not link: " + message);
    glDeleteProgram(id_);
    // Back to zero, so the destructor does not delete the name again.
    id_ = 0;
    return false;
  }
  return true;
}

}  // namespace airtime::gl
