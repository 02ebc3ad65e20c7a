/*
 * Turns scene and template JSON into object trees, collected in one store until the caller takes
 * them. BuildScene walks the top-level entries, and each goes through TryBuildObject, which
 * creates the object, then reads its properties, components and children, coming back to
 * TryBuildObject for each child. A DataError inside one entry undoes that entry alone, while a
 * malformed document throws to the caller. References between objects are resolved last, once the
 * whole tree exists, so an entry may name an object that comes later in the file.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectCloner.h"
#include "engine/data/TemplateStore.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {

// An object entry with a key outside this set is skipped, so a new key must be added here as well
// as read below. "comment" is accepted and then ignored.
const std::set<std::string> ObjectKeys = {"name", "tag",        "active",   "position", "rotation", "scale",
                                          "z",    "components", "children", "template", "comment"};

// Scales beyond this make a sprite or a shape larger than any screen, or collapse it to nothing.
constexpr FieldRange ScaleRange{-1000.0, 1000.0};

// The fallback passed in is also the buffer that ReadField writes to, so a missing key hands it
// back untouched. The path entry is made just for a present key and lasts until the return, so
// that errors name it.
template <class V>
V ReadValue(const nlohmann::json& data, const char* key, V fallback, FieldReader& reader,
            const FieldRange& range = FieldLimits<V>::Default()) {
    if (!data.contains(key)) {
        return fallback;
    }
    FieldPath path(reader, key);
    ReadField(fallback, data[key], reader, range);
    return fallback;
}

} // namespace

std::vector<std::unique_ptr<SceneObject>> SceneLoader::LoadSceneFile(const std::filesystem::path& file) {
    return BuildScene(ReadJsonFile(file), DisplayName(file));
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::LoadTemplateFile(const std::filesystem::path& file) {
    const nlohmann::json document = ReadJsonFile(file);
    const std::string name = DisplayName(file);
    if (!document.is_object() || !document.contains("object") || !document["object"].is_object()) {
        throw DataError(name, "/object", "expected the template's object");
    }
    // The single object is wrapped as a one-entry scene, so templates and scenes share one way of
    // building.
    std::vector<std::unique_ptr<SceneObject>> objects =
        BuildScene(nlohmann::json{{"objects", nlohmann::json::array({document["object"]})}}, name);
    // A broken object is logged and skipped, which leaves an empty list here. Throwing lets
    // callers take the first element without checking.
    if (objects.empty()) {
        throw DataError(name, "/object", "the template's object could not be built");
    }
    return objects;
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::BuildScene(const nlohmann::json& document,
                                                                  const std::string& fileName) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        throw DataError(fileName, "/objects", "expected an array of objects");
    }
    // A loader can be used again: objects left in the store and pointers from an earlier build
    // must not mix with this one.
    store_.TakeAll();
    topLevel_.clear();
    FieldReader reader(fileName, [this](const std::string& reference) { return Resolve(reference); });
    FieldPath objectsPath(reader, "objects");
    const nlohmann::json& objects = document["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        FieldPath path(reader, i);
        // Only objects that were built enter topLevel_, so Resolve can't meet a pointer to an
        // erased one.
        if (SceneObject* object = TryBuildObject(objects[i], nullptr, reader)) {
            topLevel_.push_back(object);
        }
    }
    // This has to come after the loop, when topLevel_ is complete, and before the store gives its
    // objects away.
    reader.ResolveDeferred();
    return store_.TakeAll();
}

// Builds one entry or leaves no trace of it. The marks record how many objects and references
// existed before, and a failure cuts both back to that point. With 5 objects stored and a failure
// after adding 3, objectMark is 5 and indices 5, 6 and 7 are erased. A broken child is caught at
// its own level, so its parent survives, but a broken component takes down its object with all
// children.
SceneObject* SceneLoader::TryBuildObject(const nlohmann::json& data, SceneObject* parent,
                                         FieldReader& reader) {
    const size_t objectMark = store_.Objects().size();
    const size_t referenceMark = reader.Mark();
    try {
        return BuildObject(data, parent, reader);
    } catch (const DataError& error) {
        Log::Error(std::string(error.what()) + " (object skipped)");
        reader.Rollback(referenceMark);
        // The entry may have failed before anything was created, and then objectMark is past the
        // end. Otherwise the object at the mark is the root of the failed tree, which must leave
        // its surviving parent before it is erased.
        if (store_.Objects().size() > objectMark) {
            store_.Objects()[objectMark]->SetParent(nullptr, false);
        }
        size_t index = 0;
        // The predicate ignores the object and counts calls instead, so it depends on being asked
        // once per object in store order.
        store_.EraseIf([&](const SceneObject&) { return index++ >= objectMark; });
        return nullptr;
    }
}

SceneObject* SceneLoader::BuildObject(const nlohmann::json& data, SceneObject* parent, FieldReader& reader) {
    if (!data.is_object()) {
        reader.Fail("expected an object");
    }
    // Keys are checked before anything is created, so a misspelled key costs the whole entry
    // instead of being silently ignored.
    for (const auto& [key, value] : data.items()) {
        if (!ObjectKeys.contains(key)) {
            FieldPath path(reader, key);
            reader.Fail("unknown key of an object");
        }
    }
    SceneObject* object = MakeObject(data, parent, reader);
    ReadProperties(data, *object, reader);
    if (data.contains("components")) {
        FieldPath path(reader, "components");
        if (!data["components"].is_array()) {
            reader.Fail("expected an array of components");
        }
        // A template copy's own components, in order, that an entry of their type may still set.
        std::vector<Component*> inherited;
        // The list is taken before any entry is read, so components added by this entry are not
        // mistaken for the template's own.
        if (data.contains("template")) {
            for (const auto& component : object->Components()) {
                inherited.push_back(component.get());
            }
        }
        for (size_t i = 0; i < data["components"].size(); ++i) {
            FieldPath element(reader, i);
            ReadComponent(data["components"][i], *object, inherited, reader);
        }
    }
    // On a template copy these children join the ones that came with the copy.
    ReadChildren(data, *object, reader);
    return object;
}

// Gives a new default object, or a copy of the named template, already in the store and under its
// parent. The root of a copy enters the store first, which TryBuildObject relies on when it
// detaches a failed tree.
SceneObject* SceneLoader::MakeObject(const nlohmann::json& data, SceneObject* parent, FieldReader& reader) {
    if (!data.contains("template")) {
        return store_.Create("Object", parent);
    }
    FieldPath path(reader, "template");
    if (!data["template"].is_string()) {
        reader.Fail("expected a template name");
    }
    const SceneObject* original = templates_.Get(data["template"].get<std::string>());
    // Get gives null for a missing or broken template and for one that is still being loaded, so a
    // template naming itself ends here as a skipped object.
    if (!original) {
        reader.Fail("no template \"" + data["template"].get<std::string>() + "\"");
    }
    std::vector<std::unique_ptr<SceneObject>> copy = ObjectCloner::Clone(*original);
    SceneObject* root = copy.front().get();
    store_.AddAll(std::move(copy));
    if (parent) {
        root->SetParent(parent, false);
    }
    return root;
}

// Each current value is the fallback for its own key, so a template copy keeps whatever the entry
// doesn't mention.
void SceneLoader::ReadProperties(const nlohmann::json& data, SceneObject& object, FieldReader& reader) {
    object.SetName(ReadValue<std::string>(data, "name", object.Name(), reader));
    object.SetTag(ReadValue<std::string>(data, "tag", object.Tag(), reader));
    object.SetActive(ReadValue<bool>(data, "active", object.ActiveSelf(), reader));
    object.SetLocalPosition(ReadValue<Vector2>(data, "position", object.LocalPosition(), reader));
    object.SetLocalRotation(ReadValue<float>(data, "rotation", object.LocalRotation(), reader));
    object.SetZ(ReadValue<float>(data, "z", object.Z(), reader));
    // A single number scales both axes: 2 becomes (2, 2). Anything else is read as a vector.
    if (data.contains("scale") && data["scale"].is_number()) {
        const float uniform = ReadValue<float>(data, "scale", 1.0f, reader, ScaleRange);
        object.SetLocalScale({uniform, uniform});
    } else {
        object.SetLocalScale(ReadValue<Vector2>(data, "scale", object.LocalScale(), reader, ScaleRange));
    }
}

void SceneLoader::ReadComponent(const nlohmann::json& data, SceneObject& object,
                                std::vector<Component*>& inherited, FieldReader& reader) {
    if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
        reader.Fail("expected a component with a \"type\"");
    }
    const std::string typeName = data["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Global().Find(typeName);
    if (!type || !type->CanCreate()) {
        FieldPath path(reader, "type");
        reader.Fail("unknown component type \"" + typeName + "\"");
    }
    Component* component = nullptr;
    // Types are compared by address. Taking a match off the list makes the next entry of that type
    // find the next component: with two BoxColliders in the template and three such entries, the
    // first two set the existing ones and the third adds a new one.
    const auto own = std::find_if(inherited.begin(), inherited.end(),
                                  [type](const Component* candidate) { return &candidate->Type() == type; });
    if (own != inherited.end()) {
        component = *own;
        inherited.erase(own);
    } else {
        component = object.AddComponent(*type);
    }
    for (const auto& [key, value] : data.items()) {
        if (key == "type" || key == "comment") {
            continue;
        }
        FieldPath path(reader, key);
        // "enabled" is handled before the type's fields, so a registered field of that name would
        // not be reached.
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(enabled, value, reader);
            component->SetEnabled(enabled);
        } else if (const ComponentField* field = type->FindField(key)) {
            field->read(*component, value, reader);
        } else {
            reader.Fail("no field \"" + key + "\" on " + typeName);
        }
    }
}

void SceneLoader::ReadChildren(const nlohmann::json& data, SceneObject& object, FieldReader& reader) {
    if (!data.contains("children")) {
        return;
    }
    FieldPath path(reader, "children");
    if (!data["children"].is_array()) {
        reader.Fail("expected an array of objects");
    }
    for (size_t i = 0; i < data["children"].size(); ++i) {
        FieldPath element(reader, i);
        TryBuildObject(data["children"][i], &object, reader);
    }
}

// "@Top/Child/Leaf" gives head "Top", and "Child/Leaf" goes to FindChild. Without a slash, the
// top-level object itself is the result. If several top-level objects share a name, the first in
// the file wins. Other forms and unknown names give null.
SceneObject* SceneLoader::Resolve(const std::string& reference) const {
    if (reference.starts_with("template:")) {
        return templates_.Get(reference.substr(9));
    }
    if (!reference.starts_with("@")) {
        return nullptr;
    }
    const std::string path = reference.substr(1);
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (SceneObject* object : topLevel_) {
        if (object->Name() == head) {
            return slash == std::string::npos ? object : object->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

} // namespace Engine
