/*
 * Turns a JSON object into a particle definition and looks up a particle's colour over its life. A
 * table maps each key to a small function that checks the value and stores it in one member, so
 * reading is a loop of lookups. Problems go to the FieldReader, with FieldPath objects marking the
 * place in the data for as long as they are in scope. The code after a failed check relies on Fail
 * not returning.
 */
#include "engine/render/ParticleDefinition.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <map>

namespace Engine {

namespace {

using Json = nlohmann::json;
using KeyReader = std::function<void(ParticleDefinition&, const Json&, FieldReader&)>;

// Far beyond any real effect; they keep hostile data from producing infinities or endless effects.
constexpr float MaxSeconds = 3600.0f;
constexpr float MaxMagnitude = 10000.0f;

std::string Between(float low, float high) {
    const auto text = [](float value) {
        std::string number = std::to_string(value);
        // std::to_string writes six decimals: "0.001000" becomes "0.001", and "3600.000000" stops
        // at the point, which is then removed, leaving "3600".
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.') {
            number.pop_back();
        }
        return number;
    };
    return text(low) + " to " + text(high);
}

float ReadNumber(const Json& value, FieldReader& reader, float low, float high) {
    float number = 0.0f;
    FieldCodec<float>::Read(number, value, reader);
    // Both limits are allowed. NaN compares false with either limit, so it needs the separate
    // finite test.
    if (!std::isfinite(number) || number < low || number > high) {
        reader.Fail("expected a number from " + Between(low, high));
    }
    return number;
}

template <class V> KeyReader Plain(V ParticleDefinition::*member) {
    return [member](ParticleDefinition& definition, const Json& value, FieldReader& reader) {
        FieldCodec<V>::Read(definition.*member, value, reader);
    };
}

KeyReader Number(float ParticleDefinition::*member, float low, float high) {
    // Captures by copy, because the reader outlives this call in the table.
    return [=](ParticleDefinition& definition, const Json& value, FieldReader& reader) {
        definition.*member = ReadNumber(value, reader, low, high);
    };
}

KeyReader Count(int ParticleDefinition::*member) {
    return [member](ParticleDefinition& definition, const Json& value, FieldReader& reader) {
        // Read as long long so that 5000000000 is seen whole and refused before the narrowing to
        // int. A value written as 3.0 is refused too, since the library holds it as a float.
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000000) {
            reader.Fail("expected a whole number from 0 to 1000000");
        }
        definition.*member = value.get<int>();
    };
}

KeyReader Range(ParticleRange ParticleDefinition::*member, float low, float high) {
    return [=](ParticleDefinition& definition, const Json& value, FieldReader& reader) {
        ParticleRange& range = definition.*member;
        if (value.is_number()) {
            // A single number is a range without spread: both ends get the same value.
            range.min = range.max = ReadNumber(value, reader, low, high);
            return;
        }
        if (!value.is_array() || value.size() != 2) {
            reader.Fail("expected a number or [min, max] from " + Between(low, high));
        }
        for (size_t i = 0; i < 2; ++i) {
            FieldPath bound(reader, i);
            (i == 0 ? range.min : range.max) = ReadNumber(value[i], reader, low, high);
        }
        if (range.min > range.max) {
            reader.Fail("expected [min, max] with min not above max");
        }
    };
}

ParticleColorKey ReadColorKey(const Json& value, FieldReader& reader, float earliest) {
    // Both names present and a size of two together rule out any further key.
    if (!value.is_object() || !value.contains("time") || !value.contains("color") || value.size() != 2) {
        reader.Fail("expected {\"time\": 0 to 1, \"color\": ...}");
    }
    ParticleColorKey key;
    {
        FieldPath path(reader, "time");
        key.time = ReadNumber(value["time"], reader, earliest, 1.0f);
    }
    FieldPath path(reader, "color");
    FieldCodec<Color>::Read(key.color, value["color"], reader);
    return key;
}

void ReadColors(ParticleDefinition& definition, const Json& value, FieldReader& reader) {
    if (!value.is_array() || value.empty() || value.size() > 16) {
        reader.Fail("expected 1 to 16 colour keys");
    }
    // Given keys replace the default list instead of extending it, and the time check below then
    // looks at these keys alone.
    definition.colors.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        FieldPath path(reader, i);
        // Keys in time order let the colour lookup walk them once.
        const float earliest = definition.colors.empty() ? 0.0f : definition.colors.back().time;
        definition.colors.push_back(ReadColorKey(value[i], reader, earliest));
    }
}

const std::map<std::string, KeyReader>& KeyReaders() {
    using D = ParticleDefinition;
    // Built once, on the first call. A key missing from this table is rejected, so a new member
    // needs an entry here with its limits.
    static const std::map<std::string, KeyReader> readers = {
        {"sprite", Plain(&D::sprite)},
        {"duration", Number(&D::duration, 0.001f, MaxSeconds)},
        {"loop", Plain(&D::loop)},
        {"playOnAwake", Plain(&D::playOnAwake)},
        {"burst", Count(&D::burst)},
        {"rate", Number(&D::rate, 0.0f, MaxMagnitude)},
        {"maxParticles", Count(&D::maxParticles)},
        {"lifetime", Range(&D::lifetime, 0.001f, MaxSeconds)},
        {"speed", Range(&D::speed, -MaxMagnitude, MaxMagnitude)},
        {"direction", Plain(&D::direction)},
        {"spread", Number(&D::spread, 0.0f, 360.0f)},
        {"radius", Number(&D::radius, 0.0f, MaxMagnitude)},
        {"gravity", Plain(&D::gravity)},
        {"drag", Number(&D::drag, 0.0f, MaxMagnitude)},
        {"startSize", Range(&D::startSize, 0.0f, MaxMagnitude)},
        {"endSize", Range(&D::endSize, 0.0f, MaxMagnitude)},
        {"colors", ReadColors},
        {"alignToVelocity", Plain(&D::alignToVelocity)},
        {"worldSpace", Plain(&D::worldSpace)},
    };
    return readers;
}

} // namespace

// Holds the first colour before the first key and the last colour after the last one; without keys
// it gives a default Color. The walk expects keys in time order.
Color ParticleDefinition::ColorAt(float lifeFraction) const {
    if (colors.empty()) {
        return {};
    }
    if (lifeFraction <= colors.front().time) {
        return colors.front().color;
    }
    for (size_t i = 1; i < colors.size(); ++i) {
        const ParticleColorKey& from = colors[i - 1];
        const ParticleColorKey& to = colors[i];
        if (lifeFraction <= to.time) {
            const float span = to.time - from.time;
            // With keys at 0.2 and 0.6, a fraction of 0.3 is 0.1 into a span of 0.4, a weight of
            // 0.25. The other branch avoids dividing by a zero span.
            return Color::Lerp(from.color, to.color, span > 0.0f ? (lifeFraction - from.time) / span : 1.0f);
        }
    }
    return colors.back().color;
}

ParticleDefinition ReadParticleDefinition(const Json& value, FieldReader& reader) {
    if (!value.is_object()) {
        reader.Fail("expected a particle definition (an object)");
    }
    // Keys left out of the data keep the defaults set here.
    ParticleDefinition definition;
    for (const auto& [key, entry] : value.items()) {
        FieldPath path(reader, key);
        // Accepted with any value, as a place for notes in the data.
        if (key == "comment") {
            continue;
        }
        const auto found = KeyReaders().find(key);
        // Failing here reports a misspelt key instead of silently leaving its default in place.
        if (found == KeyReaders().end()) {
            reader.Fail("unknown key of a particle definition");
        }
        found->second(definition, entry, reader);
    }
    return definition;
}

} // namespace Engine
