#pragma once

#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/TextCache.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// An offscreen picture and the game's renderer drawing into it; its text lines go with it.
struct OffscreenPicture {
    OffscreenPicture(int width, int height) : window(Engine::Window::OpenOffscreen(width, height)) {
        EXPECT_NE(window, nullptr);
        if (window) {
            renderer = std::make_unique<Engine::SdlRenderer>(window->Renderer());
        }
    }
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;
    ~OffscreenPicture() {
        if (renderer) {
            Engine::TextCache::Release(*renderer);
        }
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::SdlRenderer> renderer;
};

} // namespace TestSupport
