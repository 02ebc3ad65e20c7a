/*
 * Serves vector sprites by name, reading the folder's shape files at the first lookup and
 * tessellating a sprite only when its texture is asked for. Lookups go through Find, which has
 * LoadFolder take the result of an earlier ReadAhead of the same folder or call Read itself. Read
 * touches no member of a library and only collects definitions and error texts, so it can run on a
 * worker thread; Adopt then logs the errors and fills the index on the calling thread.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>

namespace Engine {

struct SpriteLibrary::FolderRead {
    struct File {
        std::filesystem::path path;
        ShapeDefinitionFile shapes;
        std::string error;
    };
    std::vector<File> files;
    std::string error;
};

struct SpriteLibrary::PendingRead {
    std::filesystem::path folder;
    std::future<FolderRead> read;
};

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

// One slot serves the whole process. A second ReadAhead replaces what is in it, and letting go of
// a std::async future waits for its worker, as does the end of the program if no library took the
// result.
std::optional<SpriteLibrary::PendingRead>& SpriteLibrary::Pending() {
    static std::optional<PendingRead> pending;
    return pending;
}

void SpriteLibrary::ReadAhead(std::filesystem::path folder) {
#ifndef __EMSCRIPTEN__
    try {
        // The lambda keeps its own copy of the path, because the next line moves `folder` away
        // while the worker may still be reading.
        std::future<FolderRead> read = std::async(std::launch::async, [folder] { return Read(folder); });
        Pending() = PendingRead{std::move(folder), std::move(read)};
    } catch (const std::system_error& error) {
        // No thread to spare: the library reads the files itself when it is first asked.
        Log::Warning(std::string("Sprite files are not read ahead: ") + error.what());
    }
#else
    (void)folder;
#endif
}

std::optional<SpriteLibrary::FolderRead> SpriteLibrary::TakeReadAhead(const std::filesystem::path& folder) {
    std::optional<PendingRead>& pending = Pending();
    if (!pending || pending->folder != folder) {
        return std::nullopt;
    }
    FolderRead read = pending->read.get();
    pending.reset();
    return read;
}

SpriteLibrary::FolderRead SpriteLibrary::Read(const std::filesystem::path& folder) {
    FolderRead read;
    std::error_code error;
    std::vector<std::filesystem::path> paths;
    // The error_code overloads end the loop instead of throwing, and paths found before a failure
    // are still loaded.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json") {
            paths.push_back(it->path());
        }
    }
    if (error) {
        read.error = "Cannot read the sprite folder " + DisplayName(folder) + ": " + error.message();
    }
    // Directory order is unspecified; sorting settles which file wins a plain name that several
    // share.
    std::sort(paths.begin(), paths.end());
    for (std::filesystem::path& path : paths) {
        FolderRead::File& file = read.files.emplace_back();
        try {
            file.shapes = LoadShapeDefinitionFile(path.string());
        } catch (const ShapeError& shapeError) {
            file.error = shapeError.what();
        }
        file.path = std::move(path);
    }
    return read;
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
    // Rounds the scale up to a power of two: 100 pixels per unit gives ceil(6.64) = 7 and a level
    // scale of 128, while 0.3 gives -1 and is held at level 0. From 2049 the level is 12, one past
    // the last slot of `coarse`, so the test below must precede the indexing.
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
    // Set before reading, so a folder that cannot be read is not tried again at every lookup.
    loaded_ = true;
    std::optional<FolderRead> ahead = TakeReadAhead(folder_);
    Adopt(ahead ? std::move(*ahead) : Read(folder_));
}

void SpriteLibrary::Adopt(FolderRead read) {
    if (!read.error.empty()) {
        Log::Error(read.error);
    }
    for (FolderRead::File& file : read.files) {
        if (!file.error.empty()) {
            Log::Error(file.error);
            continue;
        }
        AddFile(file.path, std::move(file.shapes));
    }
}

void SpriteLibrary::AddFile(const std::filesystem::path& path, ShapeDefinitionFile file) {
    for (const std::string& problem : file.errors) {
        Log::Error(problem);
    }
    // For folder/enemies/Bat.json this is "enemies/Bat/", with forward slashes on every platform.
    const std::string prefix =
        std::filesystem::relative(path, folder_).replace_extension().generic_string() + "/";
    for (ShapeDefinition& definition : file.definitions) {
        // A deque leaves its elements in place as it grows at the end, so the pointers in byName_
        // and those returned by Definition stay valid.
        Entry& entry = entries_.emplace_back(Entry{std::move(definition), 0});
        // If a file repeats a name, the last definition wins under the full name, while
        // try_emplace keeps the first under the plain one.
        byName_[prefix + entry.definition.name] = &entry;
        byName_.try_emplace(entry.definition.name, &entry);
    }
}

} // namespace Engine
