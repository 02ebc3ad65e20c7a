// Renders every sprite of a shape definition file to PNG files, so the art can be looked at without the game.
//
//   render_shapes [--checker] <definitions.json> <output-dir> [pixels-per-unit]
//
// --checker flattens each sprite onto a dark checkerboard; white art on a transparent background is
// invisible in many viewers.

#include "engine/render/Screenshot.h"
#include "engine/render/ShapeDefinition.h"
#include "engine/render/ShapeRasterizer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Options {
    bool checker = false;
    std::string input;
    std::filesystem::path outputDir;
    float pixelsPerUnit = 128.0f;
};

// The flag may stand anywhere; every other word counts as positional, a misspelt flag included.
// With `--check a.json out`, "out" lands in the scale's place, reads as 0 and brings up the usage
// text.
bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--checker") {
            options.checker = true;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() < 2 || positional.size() > 3) {
        return false;
    }
    options.input = positional[0];
    options.outputDir = positional[1];
    if (positional.size() == 3) {
        options.pixelsPerUnit = std::strtof(positional[2].c_str(), nullptr);
    }
    // strtof gives 0 when the text does not start with a number, so this test rejects bad text
    // along with zero and negative scales. A NaN fails it too.
    return options.pixelsPerUnit > 0.0f;
}

// Sprite names come from data; they must not climb out of the output folder.
std::string FileNameFor(const std::string& spriteName) {
    std::string name;
    for (const char c : spriteName) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        // Dots and slashes are replaced as well, so "../a" becomes "___a" and stays a single path
        // component.
        name += plain ? c : '_';
    }
    // An empty name would otherwise give a file called just ".png".
    return (name.empty() ? "_" : name) + ".png";
}

// Blends in place, treating the pixels as rows of four bytes with straight alpha, and leaves every
// pixel opaque. White at alpha 128 over the darker tile gives 255 * 0.502 + 40 * 0.498, which is
// stored as 148.
void FlattenOnChecker(Engine::Image& image) {
    constexpr int Tile = 8;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t* pixel =
                &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
            // Tiles alternate by the parity of their column plus row: pixel (8, 0) is in an odd
            // tile and gets 72, (8, 8) in an even one and gets 40.
            const float backdrop = ((x / Tile + y / Tile) % 2 == 0) ? 40.0f : 72.0f;
            const float alpha = pixel[3] / 255.0f;
            for (int channel = 0; channel < 3; ++channel) {
                // The cast truncates, so adding 0.5 makes it round to the nearest level.
                pixel[channel] =
                    static_cast<uint8_t>(pixel[channel] * alpha + backdrop * (1.0f - alpha) + 0.5f);
            }
            pixel[3] = 255;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: render_shapes [--checker] <definitions.json> <output-dir> [pixels-per-unit]\n");
        return 2;
    }
    Engine::ShapeDefinitionFile file;
    // A thrown ShapeError ends the run, since there is nothing to draw. Problems listed in
    // `file.errors` are only printed: the definitions that did load are still rendered, but the
    // exit code becomes 1.
    try {
        file = Engine::LoadShapeDefinitionFile(options.input);
    } catch (const Engine::ShapeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    for (const std::string& error : file.errors) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    std::error_code ignored;
    // The error_code overload keeps a failure here from throwing; the exit code depends on whether
    // the images can be saved.
    std::filesystem::create_directories(options.outputDir, ignored);

    Engine::ShapeRasterizer rasterizer;
    bool allSaved = true;
    double renderSeconds = 0.0;
    for (const Engine::ShapeDefinition& definition : file.definitions) {
        // Only Render is timed; flattening and PNG writing stay out of the total.
        const auto start = std::chrono::steady_clock::now();
        Engine::Image image = rasterizer.Render(definition, options.pixelsPerUnit);
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (options.checker) {
            FlattenOnChecker(image);
        }
        const std::filesystem::path path = options.outputDir / FileNameFor(definition.name);
        // SavePng has to come first. With the operands swapped, one failed save would
        // short-circuit the rest and no later sprite would be written.
        allSaved = Engine::Screenshot::SavePng(image, path) && allSaved;
        std::printf("%s: %dx%d -> %s\n", definition.name.c_str(), image.width, image.height, path.c_str());
    }
    std::printf("rendered %zu sprites in %.1f ms\n", file.definitions.size(), renderSeconds * 1000.0);
    return allSaved && file.errors.empty() ? 0 : 1;
}
