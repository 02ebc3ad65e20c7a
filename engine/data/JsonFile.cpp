/*
 * Turns JSON text into a document through the library's event parser, using a stack of open
 * containers that decides where the next value goes and also spells the path for error messages. A
 * file is read whole, its text is fed to the builder, and the finished root is moved out.
 * Malformed input leaves as a DataError, so a caller never receives half a document.
 */
#include "engine/data/JsonFile.h"

#include "engine/core/DataError.h"
#include "engine/data/AssetPaths.h"

#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Builds the document like nlohmann's own DOM parser, but knows the JSON path of every value, so a bad
// number or too deep a nesting is reported where it stands, and refuses to nest without bound.
class BoundedBuilder {
public:
    explicit BoundedBuilder(const std::string& fileName) : file_(fileName) {}

    // Moves the root out, so call it once, after parsing has ended.
    Json Take() { return std::move(root_); }

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
    bool string(Json::string_t& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    // Only remembered here: the value that follows is stored under it, and Path names it if that
    // value fails.
    bool key(Json::string_t& key) {
        levels_.back().key = key;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // 406 is the library's id for a number too large for a double; other errors are reported
        // with their byte position.
        if (error.id == 406) {
            throw DataError(file_, Path(), "number out of range (" + token + ")");
        }
        throw DataError(file_, Path(),
                        "not valid JSON at byte " + std::to_string(position) + " (" + error.what() + ")");
    }

private:
    // One container still being filled. The pointer stays valid because a parent gets no further
    // element until its child is closed, so no array reallocates under an open level.
    struct Level {
        Json* container;
        std::string key;
        size_t index = 0;
    };

    std::string Path() const {
        std::string path;
        for (const Level& level : levels_) {
            if (level.container->is_array()) {
                path += "/" + std::to_string(level.index);
            } else if (!level.key.empty()) {
                path += "/" + level.key;
            }
        }
        return path;
    }

    Json* Place(Json&& value) {
        if (levels_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& level = levels_.back();
        if (level.container->is_array()) {
            level.container->push_back(std::move(value));
            return &level.container->back();
        }
        // A repeated key finds the earlier slot and overwrites it, so the last value wins.
        Json& slot = (*level.container)[level.key];
        slot = std::move(value);
        return &slot;
    }

    bool Add(Json&& value) {
        Place(std::move(value));
        // Counted once the value is in. In [1,[2,x]] the 1 moves the outer index to 1 and the 2
        // moves the inner one to 1, so x is reported at /1/1.
        if (!levels_.empty() && levels_.back().container->is_array()) {
            ++levels_.back().index;
        }
        return true;
    }

    bool Open(Json&& container) {
        // With 64 levels open the next one is refused before it is placed, so Path gives the
        // position it would have had.
        if (levels_.size() >= MaxJsonDepth) {
            throw DataError(file_, Path(), "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        }
        levels_.push_back({Place(std::move(container)), {}, 0});
        return true;
    }

    bool Close() {
        levels_.pop_back();
        // The parent moves on only now, so errors inside the container carried its own index.
        if (!levels_.empty() && levels_.back().container->is_array()) {
            ++levels_.back().index;
        }
        return true;
    }

    std::string file_;
    Json root_;
    std::vector<Level> levels_;
};

} // namespace

// Worked out from the names alone: resolving links asks the file system about every folder on the way,
// which in the browser's file system costs more than reading the file.
std::string DisplayName(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error).lexically_normal();
    // Measured from the asset folder's parent, which keeps the folder's name in front: with the
    // root /game/assets, /game/assets/scenes/A.json shows as assets/scenes/A.json.
    const std::filesystem::path root =
        std::filesystem::absolute(AssetPaths::Root().parent_path(), error).lexically_normal();
    const std::string text = absolute.lexically_relative(root).generic_string();
    return error || text.empty() || text.starts_with("..") ? file.generic_string() : text;
}

nlohmann::json ParseJson(const std::string& text, const std::string& fileName) {
    BoundedBuilder builder(fileName);
    // The result needs no check: parse_error throws and the other callbacks return true.
    Json::sax_parse(text, &builder);
    return builder.Take();
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, FileLimit limit) {
    std::string text;
    try {
        text = ReadRegularFile(file, limit);
    } catch (const FileReadError& error) {
        throw DataError(DisplayName(file), "", error.what());
    }
    return ParseJson(text, DisplayName(file));
}

} // namespace Engine
