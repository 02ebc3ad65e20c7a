#pragma once

#include "engine/core/DataError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// Reads field values out of a data file, keeping the JSON path for error messages. References to
// objects are resolved once the whole file has been read, so they may point forwards.
class FieldReader {
public:
    using ObjectResolver = std::function<SceneObject*(const std::string& reference)>;

    FieldReader(std::string file, ObjectResolver resolver);

    const std::string& File() const { return file_; }
    std::string Path() const;
    void Push(const std::string& key) { path_.push_back(key); }
    void Push(size_t index) { path_.push_back(std::to_string(index)); }
    void Pop() { path_.pop_back(); }

    [[noreturn]] void Fail(const std::string& problem) const;
    // A reference is "@Path/To/Object" within the file, or "template:Name" for a template.
    void DeferObject(const nlohmann::json& value, std::function<void(SceneObject*)> assign);
    // Runs the deferred assignments; each reference that cannot be resolved is logged with its path
    // and leaves its field empty. Returns how many failed.
    size_t ResolveDeferred();
    // Forgets the references read since the mark, when the object that held them is dropped.
    size_t Mark() const { return deferred_.size(); }
    void Rollback(size_t mark) { deferred_.resize(mark); }

private:
    struct Deferred {
        std::string reference;
        std::string path;
        std::function<void(SceneObject*)> assign;
    };

    std::string file_;
    ObjectResolver resolver_;
    std::vector<std::string> path_;
    std::vector<Deferred> deferred_;
};

// Scoped path segment: pops itself however the read ends.
class FieldPath {
public:
    template <class Key> FieldPath(FieldReader& reader, const Key& key) : reader_(reader) {
        reader_.Push(key);
    }
    FieldPath(const FieldPath&) = delete;
    FieldPath& operator=(const FieldPath&) = delete;
    ~FieldPath() { reader_.Pop(); }

private:
    FieldReader& reader_;
};

} // namespace Engine
