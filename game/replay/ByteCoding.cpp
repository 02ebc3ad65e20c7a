/*
 * Turns numbers and text into compact bytes and back, and bytes into link text and back. No type
 * tags are written, so a reader must call the twins of the writer's methods in the same order. A
 * read that fails marks the ByteReader for good and later reads go on harmlessly, which lets
 * callers check once.
 */
#include "game/replay/ByteCoding.h"
#include "engine/platform/Portable.h"

#include <array>
#include <cstring>

namespace Game {

// Seven bits go out at a time, lowest first, with the top bit set while more follow: 300 becomes
// 0xAC 0x02.
void ByteWriter::Varint(uint64_t value) {
    while (value >= 0x80) {
        Byte(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    Byte(static_cast<uint8_t>(value));
}

void ByteWriter::Fixed32(uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        Byte(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::Fixed64(uint64_t value) {
    Fixed32(static_cast<uint32_t>(value));
    Fixed32(static_cast<uint32_t>(value >> 32));
}

void ByteWriter::Float(float value) {
    Fixed32(Engine::Portable::BitCast<uint32_t>(value));
}

void ByteWriter::Double(double value) {
    Fixed64(Engine::Portable::BitCast<uint64_t>(value));
}

void ByteWriter::Text(std::string_view text) {
    Varint(text.size());
    bytes_.append(text);
}

uint8_t ByteReader::Byte() {
    if (at_ >= bytes_.size()) {
        failed_ = true;
        return 0;
    }
    return static_cast<uint8_t>(bytes_[at_++]);
}

uint64_t ByteReader::Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t byte = Byte();
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            // Past the end Byte gives 0, which looks like a last byte, so a varint cut short ends
            // here and its partial value is dropped.
            return failed_ ? 0 : value;
        }
    }
    failed_ = true;
    return 0;
}

uint32_t ByteReader::Fixed32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(Byte()) << (8 * i);
    }
    return value;
}

uint64_t ByteReader::Fixed64() {
    // A statement of its own fixes the order of the two reads; the operands of | may be evaluated
    // either way round.
    const uint64_t low = Fixed32();
    return low | (static_cast<uint64_t>(Fixed32()) << 32);
}

float ByteReader::Float() {
    return Engine::Portable::BitCast<float>(Fixed32());
}

double ByteReader::Double() {
    return Engine::Portable::BitCast<double>(Fixed64());
}

std::string ByteReader::Text(size_t maxLength) {
    const uint64_t length = Varint();
    // Tested before the string is made, so a damaged length cannot ask for a huge allocation.
    if (failed_ || length > maxLength || length > Left()) {
        failed_ = true;
        return {};
    }
    std::string text(bytes_.substr(at_, static_cast<size_t>(length)));
    at_ += static_cast<size_t>(length);
    return text;
}

uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[i] = c;
        }
        return entries;
    }();
    // The usual CRC-32 starts from all ones and inverts the result; the table holds the eight bit
    // steps for each byte value.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int DigitOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '-' ? 62 : c == '_' ? 63 : -1;
}

} // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int count = 0;
    for (const char byte : bytes) {
        // Older bits fall off the top of the word, which does no harm: only the lowest count bits
        // are still wanted.
        bits = (bits << 8) | static_cast<uint8_t>(byte);
        count += 8;
        while (count >= 6) {
            count -= 6;
            text.push_back(Alphabet[(bits >> count) & 0x3F]);
        }
    }
    if (count > 0) {
        // The leftover bits move to the top of a last digit and zeros fill it: 0xFF gives "_" and
        // then "w".
        text.push_back(Alphabet[(bits << (6 - count)) & 0x3F]);
    }
    return text;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int digit = DigitOf(c);
        if (digit < 0) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    // A lone last digit cannot carry a whole byte, and the unused bits of the last one are zero.
    if (count >= 6 || (bits & ((1u << count) - 1)) != 0) {
        // "_x" is refused although its first eight bits equal those of "_w", so a byte string has
        // only one spelling.
        return std::nullopt;
    }
    return bytes;
}

} // namespace Game
