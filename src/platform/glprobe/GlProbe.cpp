// casino-gl-probe: prints the GL renderer name of SDL's accelerated renderer and exits. The
// client asks it before choosing a renderer, so that a GL stack it then does not use (a
// software rasteriser) is never loaded into the client itself: once loaded, Mesa and LLVM
// stay mapped for the life of the process.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_RendererInfo info;
    int status = 1;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        const char* name = "";
        if (SDL_strncmp(info.name, "opengl", 6) == 0) {
            using GetString = const unsigned char* (*)(unsigned);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* text = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
            if (text) name = reinterpret_cast<const char*>(text);
        }
        std::printf("%s\n", name);
        status = 0;
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
