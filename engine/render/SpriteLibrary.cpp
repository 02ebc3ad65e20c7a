#include "engine/render/SpriteLibrary.h"

#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float ScaleDistance(float a, float b) {
    return std::max(a / b, b / a);
}

} // namespace

SpriteLibrary::SpriteLibrary(Renderer& renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

SpriteLibrary::~SpriteLibrary() {
    for (const Entry& entry : entries_) {
        for (const Rasterized& rasterized : entry.textures) {
            renderer_.DestroyTexture(rasterized.texture);
        }
    }
}

std::filesystem::path SpriteLibrary::DefaultFolder() {
    return AssetPaths::Root() / "sprites";
}

const ShapeDefinition* SpriteLibrary::Definition(const std::string& name) {
    const Entry* entry = Find(name);
    return entry ? &entry->definition : nullptr;
}

TextureId SpriteLibrary::Texture(const std::string& name, float pixelsPerUnit) {
    Entry* entry = Find(name);
    if (!entry || !std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) {
        return 0;
    }
    const Rasterized* nearest = nullptr;
    for (const Rasterized& rasterized : entry->textures) {
        if (!nearest || ScaleDistance(rasterized.pixelsPerUnit, pixelsPerUnit) <
                            ScaleDistance(nearest->pixelsPerUnit, pixelsPerUnit)) {
            nearest = &rasterized;
        }
    }
    if (nearest && ScaleDistance(nearest->pixelsPerUnit, pixelsPerUnit) <= ScaleTolerance) {
        return nearest->texture;
    }
    const TextureId texture = renderer_.CreateTexture(rasterizer_.Render(entry->definition, pixelsPerUnit));
    // A texture that could not be made is remembered too, so a failing sprite is not retried every frame.
    entry->textures.push_back({pixelsPerUnit, texture});
    return texture;
}

size_t SpriteLibrary::TextureCount() const {
    size_t count = 0;
    for (const Entry& entry : entries_) {
        count += entry.textures.size();
    }
    return count;
}

SpriteLibrary::Entry* SpriteLibrary::Find(const std::string& name) {
    LoadFolder();
    if (const auto found = byName_.find(name); found != byName_.end()) {
        return found->second;
    }
    if (reported_.insert(name).second) {
        Log::Error("No sprite \"" + name + "\" in " + DisplayName(folder_) + "; it is not drawn");
    }
    return nullptr;
}

void SpriteLibrary::LoadFolder() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        Log::Error("Cannot read the sprite folder " + DisplayName(folder_) + ": " + error.message());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        AddFile(file);
    }
}

void SpriteLibrary::AddFile(const std::filesystem::path& path) {
    ShapeDefinitionFile file;
    try {
        file = LoadShapeDefinitionFile(path.string());
    } catch (const ShapeError& error) {
        Log::Error(error.what());
        return;
    }
    for (const std::string& problem : file.errors) {
        Log::Error(problem);
    }
    const std::string prefix =
        std::filesystem::relative(path, folder_).replace_extension().generic_string() + "/";
    for (ShapeDefinition& definition : file.definitions) {
        Entry& entry = entries_.emplace_back(Entry{std::move(definition), {}});
        byName_[prefix + entry.definition.name] = &entry;
        byName_.try_emplace(entry.definition.name, &entry);
    }
}

} // namespace Engine
