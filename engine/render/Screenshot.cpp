#include "engine/render/Screenshot.h"

#include "engine/platform/FileWrite.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>
#include <string>

namespace Engine {
namespace {

// The PNG is made in memory and written in one checked step: SDL_image writing a file straight through does
// not notice when the disk refuses the bytes.
std::string& Bytes(SDL_RWops* stream) {
    return *static_cast<std::string*>(stream->hidden.unknown.data1);
}

size_t Append(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    Bytes(stream).append(static_cast<const char*>(data), size * count);
    return count;
}

// Only where the writing stands can be asked: the picture is written front to back.
Sint64 Position(SDL_RWops* stream, Sint64 offset, int whence) {
    const auto size = static_cast<Sint64>(Bytes(stream).size());
    const bool here = whence == RW_SEEK_SET ? offset == size : offset == 0;
    return here ? size : SDL_SetError("a PNG in memory is written front to back");
}

Sint64 Size(SDL_RWops* stream) {
    return static_cast<Sint64>(Bytes(stream).size());
}

int Close(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

std::optional<std::string> EncodePng(const Image& image, std::string& png) {
    // The surface only borrows the pixels; SDL_image does not write through it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = surface ? SDL_AllocRW() : nullptr;
    if (!stream) {
        SDL_FreeSurface(surface);
        return std::string(SDL_GetError());
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->write = Append;
    stream->seek = Position;
    stream->size = Size;
    stream->close = Close;
    const bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded || png.empty()) {
        return std::string(SDL_GetError());
    }
    return std::nullopt;
}

} // namespace

bool Screenshot::SavePng(const Image& image, const std::filesystem::path& file) {
    if (image.Empty()) {
        Log::Error("No picture to write to " + file.string());
        return false;
    }
    std::string png;
    std::optional<std::string> problem = EncodePng(image, png);
    if (!problem) {
        problem = WriteWholeFile(file, png);
    }
    if (problem) {
        Log::Error("Cannot write the screenshot " + file.string() + ": " + *problem);
        return false;
    }
    return true;
}

} // namespace Engine
