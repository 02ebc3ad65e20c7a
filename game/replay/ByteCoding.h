#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// Little-endian bytes, unsigned LEB128 varints and zigzag signed ones: the replay's wire.
class ByteWriter {
public:
    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Varint(uint64_t value);
    void Signed(int64_t value) {
        Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
    }
    void Fixed32(uint32_t value);
    void Fixed64(uint64_t value);
    void Float(float value);
    void Double(double value);
    void Text(std::string_view text);
    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads what a ByteWriter wrote; any read past the end or of a malformed varint sets Failed and gives zeros,
// so a damaged file is found by one check at the end instead of one at every field.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    uint8_t Byte();
    uint64_t Varint();
    int64_t Signed() {
        const uint64_t value = Varint();
        return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
    }
    uint32_t Fixed32();
    uint64_t Fixed64();
    float Float();
    double Double();
    // At most maxLength bytes; longer fails.
    std::string Text(size_t maxLength);
    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t Left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

uint32_t Crc32(std::string_view bytes);

// RFC 4648's URL-safe alphabet without padding: the text can stand in an address as it is.
std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);

} // namespace Game
