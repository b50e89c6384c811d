// WebGL 2 is OpenGL ES 3.0 with its functions linked directly, so the renderer's GL loader header
// becomes the ES 3.0 header in the web build.
#pragma once
#include <GLES3/gl3.h>
