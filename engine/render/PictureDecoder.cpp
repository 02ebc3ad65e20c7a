/*
 * Turns encoded picture bytes into tightly packed RGBA, with the cheap checks first: byte count,
 * then the size in a PNG header, then decoding, the decoded size and conversion. A refusal at any
 * step is logged through Reject and gives an empty result, and the surfaces free themselves on
 * every way out.
 */
#include "engine/render/PictureDecoder.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace Engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool Reject(const std::string& source, const std::string& reason) {
    Log::Warning("The picture from " + source + " was not used: " + reason);
    return false;
}

// PNG keeps its size in the first chunk, so a picture that claims to be huge is refused unread.
bool PngHeaderFits(const std::vector<uint8_t>& bytes, const std::string& source) {
    static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, chunk length, chunk type, width and height fill 24 bytes, so the reads at 16
    // and 20 stay in range. Other data passes through for the decoder to judge.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0) {
        return true;
    }
    const auto readSide = [&bytes](size_t at) {
        // PNG numbers are big-endian: bytes 0, 0, 2, 128 give 640. Each byte is widened first so
        // that a high one does not overflow int when shifted.
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
               (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
    };
    const uint32_t width = readSide(16);
    const uint32_t height = readSide(20);
    if (width == 0 || height == 0 || width > PictureDecoder::MaxSide || height > PictureDecoder::MaxSide) {
        return Reject(source, "it claims to be " + std::to_string(width) + "x" + std::to_string(height));
    }
    return true;
}

} // namespace

std::optional<Image> PictureDecoder::Decode(const std::vector<uint8_t>& bytes, const std::string& source) {
    if (bytes.empty() || bytes.size() > MaxBytes) {
        Reject(source, bytes.empty() ? "it is empty" : "it is larger than 16 MiB");
        return std::nullopt;
    }
    if (!PngHeaderFits(bytes, source)) {
        return std::nullopt;
    }
    // The size limit above makes the cast to int lossless. The stream reads `bytes` in place, and
    // the 1 passed to IMG_Load_RW closes it even when loading fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const SurfacePointer decoded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!decoded) {
        Reject(source, std::string("it is not a PNG or JPEG picture (") + IMG_GetError() + ")");
        return std::nullopt;
    }
    // Formats other than PNG had no header check, so their size is first tested here.
    if (decoded->w > MaxSide || decoded->h > MaxSide) {
        Reject(source, "it is larger than " + std::to_string(MaxSide) + " pixels a side");
        return std::nullopt;
    }
    const SurfacePointer rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Reject(source, SDL_GetError());
        return std::nullopt;
    }
    Image image{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    for (int row = 0; row < rgba->h; ++row) {
        // SDL may pad rows, so pitch can exceed width * 4; copying row by row leaves the padding
        // out.
        std::memcpy(image.pixels.data() + static_cast<size_t>(row) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    return image;
}

} // namespace Engine
