#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;
class Component;

// The values a number field accepts, declared with the field (each coordinate of a vector, each element
// of a list); every number must be finite as well.
struct FieldRange {
    double min;
    double max;
};

// Beyond any world size or tuning value the game uses, yet so far inside a float that sums and products
// of two such values stay finite in the physics.
inline constexpr FieldRange DefaultFieldRange{-1.0e6, 1.0e6};
inline constexpr FieldRange DefaultIntegerRange{-1.0e9, 1.0e9};

std::string DescribeRange(const FieldRange& range);
void CheckInRange(double number, const FieldRange& range, FieldReader& reader);
// A JSON number as a float, refused unless it is finite as a float too.
float ReadFiniteFloat(const nlohmann::json& value, FieldReader& reader);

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
            // Checked before the conversion, which would wrap silently.
            const bool fits = value.is_number_unsigned() ? std::in_range<V>(value.get<uint64_t>())
                                                         : std::in_range<V>(value.get<int64_t>());
            if (!fits) {
                reader.Fail("expected an integer from " + std::to_string(std::numeric_limits<V>::min()) +
                            " to " + std::to_string(std::numeric_limits<V>::max()));
            }
            target = value.get<V>();
        } else {
            const double number = value.get<double>();
            if (!std::isfinite(number) ||
                std::fabs(number) > static_cast<double>(std::numeric_limits<V>::max())) {
                reader.Fail("expected a finite number");
            }
            target = static_cast<V>(number);
        }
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
        if (!value.is_number_integer() || !std::in_range<int>(value.get<int64_t>()) ||
            (value.is_number_unsigned() && !std::in_range<int>(value.get<uint64_t>()))) {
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

// The range check that follows reading a field: numbers, vectors and lists of them; other kinds have no
// range.
template <class V, class Enable = void> struct FieldLimits {
    static constexpr bool Checked = false;
    static FieldRange Default() { return DefaultFieldRange; }
    static void Check(const V&, const FieldRange&, FieldReader&) {}
};

template <class V>
struct FieldLimits<
    V, std::enable_if_t<(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) || std::is_enum_v<V>>> {
    static constexpr bool Checked = true;
    static FieldRange Default() {
        if constexpr (std::is_floating_point_v<V>) {
            return DefaultFieldRange;
        } else {
            using Whole = std::conditional_t<std::is_enum_v<V>, int, V>;
            return {
                std::max(DefaultIntegerRange.min, static_cast<double>(std::numeric_limits<Whole>::min())),
                std::min(DefaultIntegerRange.max, static_cast<double>(std::numeric_limits<Whole>::max()))};
        }
    }
    static void Check(const V& value, const FieldRange& range, FieldReader& reader) {
        if constexpr (std::is_enum_v<V>) {
            CheckInRange(static_cast<double>(static_cast<int>(value)), range, reader);
        } else {
            CheckInRange(static_cast<double>(value), range, reader);
        }
    }
};

template <> struct FieldLimits<Vector2> {
    static constexpr bool Checked = true;
    static FieldRange Default() { return DefaultFieldRange; }
    static void Check(const Vector2& value, const FieldRange& range, FieldReader& reader) {
        CheckInRange(value.x, range, reader);
        CheckInRange(value.y, range, reader);
    }
};

template <class V> struct FieldLimits<std::vector<V>> {
    static constexpr bool Checked = FieldLimits<V>::Checked;
    static FieldRange Default() { return FieldLimits<V>::Default(); }
    static void Check(const std::vector<V>& values, const FieldRange& range, FieldReader& reader) {
        for (size_t i = 0; i < values.size(); ++i) {
            FieldPath element(reader, i);
            FieldLimits<V>::Check(values[i], range, reader);
        }
    }
};

// Reads a field and checks it against its range; a refused value leaves the target as it was.
template <class V>
void ReadField(V& target, const nlohmann::json& value, FieldReader& reader, const FieldRange& range) {
    if constexpr (FieldLimits<V>::Checked) {
        V read = target;
        FieldCodec<V>::Read(read, value, reader);
        FieldLimits<V>::Check(read, range, reader);
        target = std::move(read);
    } else {
        FieldCodec<V>::Read(target, value, reader);
    }
}

} // namespace Engine
