#pragma once

#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/TextCache.h"
#include "tests/support/RuntimeFixture.h"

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

// A runtime and an offscreen picture of the given size for it to draw into; the picture goes first, before
// the runtime it drew for.
template <int Width, int Height> class OffscreenFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        picture = std::make_unique<OffscreenPicture>(Width, Height);
        ASSERT_NE(picture->renderer, nullptr);
        renderer = picture->renderer.get();
    }
    void TearDown() override {
        picture.reset();
        RuntimeFixture::TearDown();
    }

    std::unique_ptr<OffscreenPicture> picture;
    Engine::SdlRenderer* renderer = nullptr;
};

} // namespace TestSupport
