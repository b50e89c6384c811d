// The floor under the windowed figures: a process that only opens an SDL window with the same
// OpenGL 3.3 core context the game asks for, then clears and swaps --frames N times (default 1).
// With AIRTIME_FRAME_TIMES=FILE it writes its frames in the game's format, so the harness reads
// window-and-context creation (process start to the first swap) and the empty frame alike.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  long frames = 1;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atol(argv[i + 1]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  using Clock = std::chrono::steady_clock;
  struct Frame {
    long long endNs;
    double ms;
  };
  std::vector<Frame> times;
  for (long f = 0; f < frames; ++f) {
    Clock::time_point begin = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    Clock::time_point end = Clock::now();
    times.push_back({end.time_since_epoch().count(), std::chrono::duration<double, std::milli>(end - begin).count()});
  }
  if (const char* path = std::getenv("AIRTIME_FRAME_TIMES"))
    if (std::FILE* out = std::fopen(path, "w")) {
      for (const Frame& f : times) std::fprintf(out, "%lld %.4f Floor\n", f.endNs, f.ms);
      std::fclose(out);
    }
  std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
