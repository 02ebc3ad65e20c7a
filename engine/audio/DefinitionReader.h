#pragma once

#include "engine/audio/SynthError.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A JSON value of a sound definition together with the path that reached it, so every complaint names
// the file and the JSON path. Numbers outside their sane range are clamped rather than refused: a
// 3-minute "click" becomes a 10-second one instead of a silent game.
class DefinitionReader {
public:
    DefinitionReader(const nlohmann::json& root, std::string file);

    // Both throw SynthError when the text is not JSON; the second also when the file cannot be read.
    static nlohmann::json ParseText(const std::string& text, const std::string& file);
    static nlohmann::json ReadFile(const std::string& path);

    [[noreturn]] void Fail(const std::string& problem) const;
    const std::string& Path() const { return path_; }
    bool Present() const { return value_ != nullptr; }
    bool IsString() const { return Present() && value_->is_string(); }
    bool IsNumber() const { return Present() && value_->is_number(); }
    bool IsObject() const { return Present() && value_->is_object(); }

    // A missing key gives an absent reader, so the first read of it fails with the key's full path.
    DefinitionReader Key(std::string_view key) const;
    DefinitionReader Index(size_t index) const;

    // The value must be an object whose keys all appear in `allowed`, so a misspelt key is reported
    // instead of silently falling back to a default.
    void ExpectObject(const std::vector<std::string_view>& allowed) const;
    // The value must be an object; its keys are returned in file order.
    std::vector<std::string> ObjectKeys() const;
    size_t ArraySize(size_t minCount, size_t maxCount) const;

    float Number(float min, float max) const;
    float Number(float fallback, float min, float max) const;
    int Integer(int fallback, int min, int max) const;
    bool Boolean(bool fallback) const;
    std::string String() const;

    // One of the given names; `fallback` when absent.
    template <class Enum>
    Enum Choice(std::initializer_list<std::pair<std::string_view, Enum>> names, Enum fallback) const {
        if (!Present()) {
            return fallback;
        }
        const std::string text = String();
        std::string expected;
        for (const auto& [name, value] : names) {
            if (text == name) {
                return value;
            }
            expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        Fail("unknown value \"" + text + "\"; expected one of " + expected);
    }

private:
    DefinitionReader(const nlohmann::json* value, std::string file, std::string path);
    [[noreturn]] void Expected(const std::string& what) const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

} // namespace Engine
