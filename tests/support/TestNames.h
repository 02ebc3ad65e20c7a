#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

// Names for the cases of a parameterised suite. Left to itself gtest numbers the cases and ctest shows
// their raw bytes, so a name changes from build to build and `ctest -R` cannot pick a case; these give
// words instead.
namespace TestSupport {

// Words made into a gtest name (letters, digits and underscores only): anything else ends a word and the
// next word starts with a capital, and a minus sign before a number is spelled out.
// "short point" -> "ShortPoint", "--frames -1" -> "FramesMinus1", "0.35" -> "035".
inline std::string TestName(std::string_view words) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string name;
    bool wordStart = true;
    for (size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        if (isLetter(c) || isDigit(c) || c == '_') {
            name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            wordStart = false;
            continue;
        }
        const bool afterWord = i > 0 && (isLetter(words[i - 1]) || isDigit(words[i - 1]));
        if (c == '-' && !afterWord && i + 1 < words.size() && isDigit(words[i + 1])) {
            name += "Minus";
        }
        wordStart = true;
    }
    return name;
}

// A number as a name part: "1", "035" for 0.35, "Minus5", "NaN".
inline std::string NumberName(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "MinusInfinity";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return TestName(text);
}

// Names each case of a table by its own `name` field.
struct ByName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestName(info.param.name);
    }
};

// Names each case by its value, for suites over a list of words ("Level1", "paused").
struct ByValue {
    template <typename Value> std::string operator()(const ::testing::TestParamInfo<Value>& info) const {
        return TestName(std::string_view(info.param));
    }
};

} // namespace TestSupport
