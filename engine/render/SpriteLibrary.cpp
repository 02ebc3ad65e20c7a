#include "engine/render/SpriteLibrary.h"

#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SpriteLibrary::SpriteLibrary(Renderer& renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

SpriteLibrary::~SpriteLibrary() {
    for (const Entry& entry : entries_) {
        renderer_.DestroyTexture(entry.texture);
        for (const TextureId coarse : entry.coarse) {
            renderer_.DestroyTexture(coarse);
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
    if (!entry) {
        return 0;
    }
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        return FullTexture(*entry);
    }
    const int level = std::max(0, static_cast<int>(std::ceil(std::log2(pixelsPerUnit))));
    const float levelScale = std::ldexp(1.0f, level);
    if (level >= CoarseLevels || levelScale >= ShapeTessellator::FullDetailScale(entry->definition)) {
        return FullTexture(*entry);
    }
    TextureId& coarse = entry->coarse[static_cast<size_t>(level)];
    if (coarse == 0) {
        coarse = renderer_.CreateVectorTexture(ShapeTessellator::Tessellate(entry->definition, levelScale));
    }
    return coarse;
}

TextureId SpriteLibrary::FullTexture(Entry& entry) {
    if (entry.texture == 0) {
        entry.texture = renderer_.CreateVectorTexture(ShapeTessellator::Tessellate(entry.definition));
    }
    return entry.texture;
}

size_t SpriteLibrary::TextureCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& entry) { return entry.texture != 0; }));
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
        Entry& entry = entries_.emplace_back(Entry{std::move(definition), 0});
        byName_[prefix + entry.definition.name] = &entry;
        byName_.try_emplace(entry.definition.name, &entry);
    }
}

} // namespace Engine
