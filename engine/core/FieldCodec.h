#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class SceneObject;
class Component;

// How one field type is read from scene data and carried over into a copy of a template.
// Plain values copy as they are; handles into the copied tree are pointed at the copy.
template <class V, class Enable = void> struct FieldCodec;

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(V& target, const nlohmann::json& value, FieldReader& reader) {
        if (!value.is_number()) {
            reader.Fail("expected a number");
        }
        if constexpr (std::is_integral_v<V>) {
            if (!value.is_number_integer()) {
                reader.Fail("expected an integer");
            }
        }
        target = value.get<V>();
    }
    static V Copy(const V& value, const CloneMap&) { return value; }
};

template <> struct FieldCodec<bool> {
    static void Read(bool& target, const nlohmann::json& value, FieldReader& reader) {
        if (!value.is_boolean()) {
            reader.Fail("expected true or false");
        }
        target = value.get<bool>();
    }
    static bool Copy(bool value, const CloneMap&) { return value; }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& target, const nlohmann::json& value, FieldReader& reader) {
        if (!value.is_number_integer()) {
            reader.Fail("expected an integer");
        }
        target = static_cast<E>(value.get<int>());
    }
    static E Copy(E value, const CloneMap&) { return value; }
};

template <> struct FieldCodec<std::string> {
    static void Read(std::string& target, const nlohmann::json& value, FieldReader& reader) {
        if (!value.is_string()) {
            reader.Fail("expected a text");
        }
        target = value.get<std::string>();
    }
    static std::string Copy(const std::string& value, const CloneMap&) { return value; }
};

template <> struct FieldCodec<Vector2> {
    static void Read(Vector2& target, const nlohmann::json& value, FieldReader& reader);
    static Vector2 Copy(Vector2 value, const CloneMap&) { return value; }
};

template <> struct FieldCodec<Color> {
    static void Read(Color& target, const nlohmann::json& value, FieldReader& reader);
    static Color Copy(const Color& value, const CloneMap&) { return value; }
};

template <class T> struct FieldCodec<Handle<T>> {
    static void Read(Handle<T>& target, const nlohmann::json& value, FieldReader& reader);
    static Handle<T> Copy(const Handle<T>& value, const CloneMap& map) {
        return Handle<T>(map.Map(value.Get()));
    }
};

template <class V> struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& target, const nlohmann::json& value, FieldReader& reader) {
        if (!value.is_array()) {
            reader.Fail("expected an array");
        }
        target.clear();
        target.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            FieldPath element(reader, i);
            FieldCodec<V>::Read(target[i], value[i], reader);
        }
    }
    static std::vector<V> Copy(const std::vector<V>& values, const CloneMap& map) {
        std::vector<V> copies;
        copies.reserve(values.size());
        for (const V& value : values) {
            copies.push_back(FieldCodec<V>::Copy(value, map));
        }
        return copies;
    }
};

} // namespace Engine
