#pragma once

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

// The browser toolchain's C++ library lacks std::bit_cast and deletes std::from_chars for floating point;
// these stand in for them with the same contract, and are the standard functions wherever those exist.
namespace Engine::Portable {

template <class To, class From> constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

namespace Detail {
// The C library accepts more than from_chars does (leading blanks, '+', hexadecimal); those are
// treated here as from_chars treats them, so that both builds read the same texts the same way.
inline bool FromCharsRefuses(const char* first, const char* last) {
    return first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+';
}

// from_chars reads "0x1p3" as the number 0 followed by other text.
inline const char* HexadecimalPrefix(const char* first, const char* last) {
    const char* digits = *first == '-' ? first + 1 : first;
    return last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') ? digits
                                                                                            : nullptr;
}

template <class T> std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    if (FromCharsRefuses(first, last)) {
        return {first, std::errc::invalid_argument};
    }
    if (const char* zero = HexadecimalPrefix(first, last)) {
        value = zero == first ? T(0) : -T(0);
        return {zero + 1, std::errc()};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(text.c_str(), &end);
    } else if constexpr (std::is_same_v<T, double>) {
        parsed = std::strtod(text.c_str(), &end);
    } else {
        parsed = std::strtold(text.c_str(), &end);
    }
    const char* stop = first + (end - text.c_str());
    if (stop == first) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
}
} // namespace Detail

template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        return Detail::FloatFromChars(first, last, value);
    } else
#endif
    {
        return std::from_chars(first, last, value);
    }
}

} // namespace Engine::Portable
