/*
 * Wraps an image's pixels in an SDL surface without copying them and writes that as a PNG, logging
 * failures.
 */
#include "engine/render/Screenshot.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

bool Screenshot::SavePng(const Image& image, const std::filesystem::path& file) {
    if (image.Empty()) {
        Log::Error("No picture to write to " + file.string());
        return false;
    }
    // The surface only borrows the pixels; SDL_image does not write through it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    // A null surface skips the write and counts as a failure.
    const bool saved = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) {
        Log::Error("Cannot write the screenshot " + file.string() + ": " + SDL_GetError());
    }
    // Accepts null, and leaves the pixels alone because they belong to `image`.
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace Engine
