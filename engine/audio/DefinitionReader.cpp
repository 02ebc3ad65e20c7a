/*
 * Walks a parsed JSON tree through small readers, each holding a pointer to one value, the file
 * name and the JSON path that led there. Key and Index step down and lengthen the path; the typed
 * reads then check the value and throw SynthError with file and path when its type is wrong.
 * Readers borrow the tree without copying it, so the root must outlive them.
 */
#include "engine/audio/DefinitionReader.h"

#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/FileRead.h"

#include <algorithm>

namespace Engine {

namespace {

// Escapes a key as JSON Pointer does, so a slash inside a key cannot pass for a step in the path:
// "a/b~c" becomes "a~1b~0c".
std::string PointerToken(std::string_view key) {
    std::string token;
    for (const char c : key) {
        token += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return token;
}

} // namespace

DefinitionReader::DefinitionReader(const nlohmann::json& root, std::string file)
    : DefinitionReader(&root, std::move(file), "") {}

DefinitionReader::DefinitionReader(const nlohmann::json* value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {}

nlohmann::json DefinitionReader::ParseText(const std::string& text, const std::string& file) {
    try {
        return ParseJson(text, file);
    } catch (const DataError& error) {
        throw SynthError(std::string(error.what()));
    }
}

nlohmann::json DefinitionReader::ReadFile(const std::string& path) {
    std::string text;
    try {
        text = ReadRegularFile(path, FileLimits::Data);
    } catch (const FileReadError& error) {
        throw SynthError(path, "", error.what());
    }
    return ParseText(text, path);
}

void DefinitionReader::Fail(const std::string& problem) const {
    throw SynthError(file_, path_, problem);
}

// A JSON null counts as present, so it gets the plain "expected" wording; only an absent value is
// called missing.
void DefinitionReader::Expected(const std::string& what) const {
    Fail(Present() ? "expected " + what : "missing; expected " + what);
}

// A value that is absent or not an object also gives an absent child, so calls can be chained and
// the path still grows.
DefinitionReader DefinitionReader::Key(std::string_view key) const {
    const nlohmann::json* child = nullptr;
    if (IsObject()) {
        const auto found = value_->find(key);
        child = found != value_->end() ? &*found : nullptr;
    }
    return {child, file_, path_ + "/" + PointerToken(key)};
}

// Call ArraySize first: it proves there is an array here and gives the bound for the index.
DefinitionReader DefinitionReader::Index(size_t index) const {
    return {&value_->at(index), file_, path_ + "/" + std::to_string(index)};
}

void DefinitionReader::ExpectObject(const std::vector<std::string_view>& allowed) const {
    if (!IsObject()) {
        Expected("an object");
    }
    for (const auto& item : value_->items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            // Failing through the child puts the unknown key itself at the end of the reported
            // path.
            Key(item.key()).Fail("unknown key \"" + item.key() + "\"");
        }
    }
}

std::vector<std::string> DefinitionReader::ObjectKeys() const {
    if (!IsObject()) {
        Expected("an object");
    }
    std::vector<std::string> keys;
    for (const auto& item : value_->items()) {
        keys.push_back(item.key());
    }
    return keys;
}

size_t DefinitionReader::ArraySize(size_t minCount, size_t maxCount) const {
    if (!Present() || !value_->is_array()) {
        Expected("an array");
    }
    if (value_->size() < minCount || value_->size() > maxCount) {
        Fail("expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries, found " +
             std::to_string(value_->size()));
    }
    return value_->size();
}

float DefinitionReader::Number(float min, float max) const {
    if (!IsNumber()) {
        Expected("a number");
    }
    const double number = value_->get<double>();
    // Clamped as a double, before narrowing: with a range of 0 to 10, 180 gives 10.
    return static_cast<float>(std::clamp(number, static_cast<double>(min), static_cast<double>(max)));
}

float DefinitionReader::Number(float fallback, float min, float max) const {
    // The fallback is returned as it is, without clamping.
    return Present() ? Number(min, max) : fallback;
}

int DefinitionReader::Integer(int fallback, int min, int max) const {
    if (!Present()) {
        return fallback;
    }
    // 3.0 is refused too, since the parser stores it as a floating-point number.
    if (!value_->is_number_integer()) {
        Expected("a whole number");
    }
    // Clamping before the cast keeps a value too large for int from overflowing.
    return static_cast<int>(
        std::clamp(value_->get<double>(), static_cast<double>(min), static_cast<double>(max)));
}

bool DefinitionReader::Boolean(bool fallback) const {
    if (!Present()) {
        return fallback;
    }
    if (!value_->is_boolean()) {
        Expected("true or false");
    }
    return value_->get<bool>();
}

std::string DefinitionReader::String() const {
    if (!IsString()) {
        Expected("a string");
    }
    return value_->get<std::string>();
}

} // namespace Engine
