#pragma once

#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace Game {

// Reads an enumeration of the hit rules from scene data by its name ("hand") or its number (2). Every
// table of the hit rules is indexed by these values, so a value outside the enumeration is refused with
// the file and path rather than read past the end of a table later.
template <class E, const auto& Names> struct ElementCodec {
    static void Read(E& target, const nlohmann::json& value, Engine::FieldReader& reader) {
        for (size_t i = 0; i < std::size(Names); ++i) {
            const bool named = value.is_string() && value.get<std::string>() == Names[i];
            const bool numbered =
                value.is_number_integer() && value.get<int64_t>() == static_cast<int64_t>(i);
            if (named || numbered) {
                target = static_cast<E>(i);
                return;
            }
        }
        reader.Fail("expected one of " + Choices() + " or its number from 0 to " +
                    std::to_string(std::size(Names) - 1));
    }
    static E Copy(E value, const Engine::CloneMap&) { return value; }

private:
    static std::string Choices() {
        std::string choices;
        for (const char* name : Names) {
            choices += (choices.empty() ? "" : ", ") + std::string(name);
        }
        return choices;
    }
};

} // namespace Game
