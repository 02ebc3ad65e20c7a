#include "app/WindowedRun.h"

#include "engine/Runtime.h"
#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Until the renderer arrives the window shows a plain backdrop while the scene runs.
void DrawBackdrop(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 24, 26, 32, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

bool PollQuit() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
            return true;
        }
    }
    return false;
}

} // namespace

int RunWindowed(Engine::Runtime& runtime, const CommandLine& line) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Engine::Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Ragdoll Brawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        Engine::Log::Error(std::string("Cannot open the game window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    runtime.onRender = [renderer] { DrawBackdrop(renderer); };
    Uint64 last = SDL_GetPerformanceCounter();
    const int frames = line.frames.value_or(-1);
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (PollQuit()) {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float elapsed =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        // A stall (a dragged window, a breakpoint) must not arrive as one enormous step.
        runtime.Frame(std::min(elapsed, 0.1f));
    }
    runtime.onRender = nullptr;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
