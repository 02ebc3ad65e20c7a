/*
 * Encodes MsgValue trees to MessagePack bytes and decodes them back. Encode walks a value
 * recursively and appends to one buffer, choosing the short forms for integers and lengths;
 * floating-point numbers always take eight bytes. Decode runs a Reader over the buffer: each tag
 * byte selects a branch, and arrays and maps call back into Value one level deeper. The Reader's
 * position moves only forward, and its first error ends the whole decode, so a caller gets a
 * complete value or none.
 */
#include "engine/net/Msgpack.h"

#include <cstring>

namespace Engine::Net {

namespace {

// Bounds for what arrives from the network: a message of the game is a short flat array.
constexpr int MaxDepth = 8;
// Applies to each array or map by itself, not to the message as a whole.
constexpr size_t MaxItems = 4096;

void Put(std::vector<uint8_t>& out, uint8_t byte) {
    out.push_back(byte);
}

// Writes the lowest bytes of value, most significant first, as MessagePack requires: 300 in 2
// bytes becomes 01 2c. Higher bits are dropped, so the caller picks a width that fits.
void PutBig(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Writes the header of a string, array or map. Up to fixMax the length shares the tag byte, so 3
// array items give 0x90 | 3 = 0x93; 300 items give dc 01 2c. fix must have its low bits clear for
// the OR to work.
void PutLength(std::vector<uint8_t>& out, size_t length, uint8_t fix, size_t fixMax, uint8_t b16,
               uint8_t b32) {
    if (length <= fixMax) {
        Put(out, static_cast<uint8_t>(fix | length));
    } else if (length <= 0xffff) {
        Put(out, b16);
        PutBig(out, length, 2);
    } else {
        Put(out, b32);
        PutBig(out, length, 4);
    }
}

// Picks the shortest form that holds the value. From 0 to 127 and from -32 to -1 the byte is the
// value itself: -5 becomes 0xfb. Other non-negative numbers use the unsigned tags, so 200 is cc c8
// in two bytes where a signed form would need three.
void PutInt(std::vector<uint8_t>& out, int64_t value) {
    if (value >= 0 && value <= 0x7f) {
        Put(out, static_cast<uint8_t>(value));
    } else if (value < 0 && value >= -32) {
        Put(out, static_cast<uint8_t>(value));
    } else if (value >= 0) {
        if (value <= 0xff) {
            Put(out, 0xcc);
            PutBig(out, static_cast<uint64_t>(value), 1);
        } else if (value <= 0xffff) {
            Put(out, 0xcd);
            PutBig(out, static_cast<uint64_t>(value), 2);
        } else if (value <= 0xffffffffll) {
            Put(out, 0xce);
            PutBig(out, static_cast<uint64_t>(value), 4);
        } else {
            Put(out, 0xcf);
            PutBig(out, static_cast<uint64_t>(value), 8);
        }
    } else if (value >= -128) {
        Put(out, 0xd0);
        // The cast keeps the two's complement bits and PutBig takes the low ones: -100 becomes d0
        // 9c.
        PutBig(out, static_cast<uint64_t>(value), 1);
    } else if (value >= -32768) {
        Put(out, 0xd1);
        PutBig(out, static_cast<uint64_t>(value), 2);
    } else if (value >= -2147483648ll) {
        Put(out, 0xd2);
        PutBig(out, static_cast<uint64_t>(value), 4);
    } else {
        Put(out, 0xd3);
        PutBig(out, static_cast<uint64_t>(value), 8);
    }
}

// Walks a borrowed buffer, which must stay alive while it reads. at_ never passes size_, so size_
// - at_ is the number of bytes left and can't wrap; each read checks it before moving on.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return at_ == size_; }
    std::string error;

    std::optional<MsgValue> Value(int depth) {
        // The outermost value has depth 0, so eight arrays may enclose a number at depth 8; one
        // level more is refused. This bounds the recursion, whatever the input says.
        if (depth > MaxDepth) {
            return Fail("nested too deep");
        }
        uint8_t tag = 0;
        if (!Byte(tag)) {
            return Fail("cut short");
        }
        // These tests peel off the tags that carry their value or length within the byte. What
        // remains for Tagged is 0xc0 to 0xdf.
        if (tag <= 0x7f) {
            return MsgValue::Integer(tag);
        }
        if (tag >= 0xe0) {
            // Reading the byte as signed undoes PutInt's short form: 0xfb is -5.
            return MsgValue::Integer(static_cast<int8_t>(tag));
        }
        // The top three bits mark a short string and the low five are its length, so 0xa3 is
        // followed by 3 bytes.
        if ((tag & 0xe0) == 0xa0) {
            return String(tag & 0x1f);
        }
        if ((tag & 0xf0) == 0x90) {
            return Array(tag & 0x0f, depth);
        }
        if ((tag & 0xf0) == 0x80) {
            return Map(tag & 0x0f, depth);
        }
        return Tagged(tag, depth);
    }

private:
    std::optional<MsgValue> Tagged(uint8_t tag, int depth) {
        uint64_t n = 0;
        switch (tag) {
        case 0xc0:
            return MsgValue();
        case 0xc2:
            return MsgValue::Boolean(false);
        case 0xc3:
            return MsgValue::Boolean(true);
        case 0xcc:
            return Unsigned(1);
        case 0xcd:
            return Unsigned(2);
        case 0xce:
            return Unsigned(4);
        case 0xcf:
            return Unsigned(8);
        case 0xd0:
            return Signed(1);
        case 0xd1:
            return Signed(2);
        case 0xd2:
            return Signed(4);
        case 0xd3:
            return Signed(8);
        case 0xca:
            return Float32();
        case 0xcb:
            return Float64();
        case 0xd9:
            // Big fills n before String reads it, because the condition of ?: is finished first.
            // The array and map cases below rely on the same order.
            return Big(1, n) ? String(n) : Fail("cut short");
        case 0xda:
            return Big(2, n) ? String(n) : Fail("cut short");
        case 0xdb:
            return Big(4, n) ? String(n) : Fail("cut short");
        case 0xdc:
            return Big(2, n) ? Array(n, depth) : Fail("cut short");
        case 0xdd:
            return Big(4, n) ? Array(n, depth) : Fail("cut short");
        case 0xde:
            return Big(2, n) ? Map(n, depth) : Fail("cut short");
        case 0xdf:
            return Big(4, n) ? Map(n, depth) : Fail("cut short");
        default:
            // Binary and extension values end here, as does 0xc1, which MessagePack leaves unused.
            return Fail("an unsupported type");
        }
    }

    // Keeps the first reason, so the deepest failure is the one reported while the empty results
    // pass back up.
    std::optional<MsgValue> Fail(const char* why) {
        if (error.empty()) {
            error = why;
        }
        return std::nullopt;
    }

    bool Byte(uint8_t& out) {
        if (at_ >= size_) {
            return false;
        }
        out = data_[at_++];
        return true;
    }

    // Reads a big-endian number of 1 to 8 bytes: 01 2c gives 1 * 256 + 44 = 300. When too few
    // bytes remain, it consumes nothing.
    bool Big(int bytes, uint64_t& out) {
        if (size_ - at_ < static_cast<size_t>(bytes)) {
            return false;
        }
        out = 0;
        for (int i = 0; i < bytes; ++i) {
            out = (out << 8) | data_[at_++];
        }
        return true;
    }

    std::optional<MsgValue> Unsigned(int bytes) {
        uint64_t n = 0;
        if (!Big(bytes, n)) {
            return Fail("cut short");
        }
        // The eight-byte form reaches 2^64 - 1, but MsgValue stores an int64_t; larger numbers are
        // refused rather than turned negative.
        if (n > static_cast<uint64_t>(INT64_MAX)) {
            return Fail("an integer out of range");
        }
        return MsgValue::Integer(static_cast<int64_t>(n));
    }

    std::optional<MsgValue> Signed(int bytes) {
        uint64_t n = 0;
        if (!Big(bytes, n)) {
            return Fail("cut short");
        }
        // Moves the number's sign bit up to bit 63, and the shift back copies it down: for one
        // byte 0x9c the shift is 56 and the result -100.
        const int shift = 64 - 8 * bytes;
        return MsgValue::Integer(static_cast<int64_t>(n << shift) >> shift);
    }

    std::optional<MsgValue> Float32() {
        uint64_t n = 0;
        if (!Big(4, n)) {
            return Fail("cut short");
        }
        const auto bits = static_cast<uint32_t>(n);
        float value = 0.0f;
        // Big has already put the bytes into a host integer, so copying its bits gives the right
        // float whatever the machine's byte order.
        std::memcpy(&value, &bits, sizeof value);
        return MsgValue::Number(value);
    }

    std::optional<MsgValue> Float64() {
        uint64_t n = 0;
        if (!Big(8, n)) {
            return Fail("cut short");
        }
        double value = 0.0;
        std::memcpy(&value, &n, sizeof value);
        return MsgValue::Number(value);
    }

    std::optional<MsgValue> String(uint64_t length) {
        // Compares with what is left instead of adding length to at_, a sum that a huge length
        // could overflow.
        if (size_ - at_ < length) {
            return Fail("a string past the end");
        }
        std::string text(reinterpret_cast<const char*>(data_ + at_), static_cast<size_t>(length));
        at_ += static_cast<size_t>(length);
        return MsgValue::Text(std::move(text));
    }

    std::optional<MsgValue> Array(uint64_t count, int depth) {
        // Each item takes at least a byte, so a count past the rest of the buffer is a lie.
        if (count > MaxItems || count > size_ - at_) {
            return Fail("an array too long");
        }
        std::vector<MsgValue> items;
        // The count is at most MaxItems here, so a header alone can't cause a huge allocation.
        items.reserve(static_cast<size_t>(count));
        for (uint64_t i = 0; i < count; ++i) {
            std::optional<MsgValue> item = Value(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
        }
        return MsgValue::List(std::move(items));
    }

    std::optional<MsgValue> Map(uint64_t count, int depth) {
        // A pair takes at least two bytes, one for the key and one for the value. The MaxItems
        // test comes first, which also keeps count * 2 from overflowing.
        if (count > MaxItems || count * 2 > size_ - at_) {
            return Fail("a map too long");
        }
        std::map<std::string, MsgValue> fields;
        for (uint64_t i = 0; i < count; ++i) {
            std::optional<MsgValue> key = Value(depth + 1);
            if (!key) {
                return std::nullopt;
            }
            if (!key->IsString()) {
                return Fail("a map key that is not a string");
            }
            std::optional<MsgValue> value = Value(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            // Assignment lets the last of two equal keys win.
            fields[key->AsString()] = std::move(*value);
        }
        return MsgValue::Object(std::move(fields));
    }

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace

MsgValue MsgValue::Boolean(bool value) {
    MsgValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = value;
    return v;
}

MsgValue MsgValue::Integer(int64_t value) {
    MsgValue v;
    v.kind_ = Kind::Int;
    v.int_ = value;
    return v;
}

MsgValue MsgValue::Number(double value) {
    MsgValue v;
    v.kind_ = Kind::Float;
    v.float_ = value;
    return v;
}

MsgValue MsgValue::Text(std::string value) {
    MsgValue v;
    v.kind_ = Kind::String;
    v.string_ = std::move(value);
    return v;
}

MsgValue MsgValue::List(std::vector<MsgValue> items) {
    MsgValue v;
    v.kind_ = Kind::Array;
    v.items_ = std::move(items);
    return v;
}

MsgValue MsgValue::Object(std::map<std::string, MsgValue> fields) {
    MsgValue v;
    v.kind_ = Kind::Map;
    v.fields_ = std::move(fields);
    return v;
}

MsgValue MsgValue::Integers(std::initializer_list<int64_t> values) {
    std::vector<MsgValue> items;
    items.reserve(values.size());
    for (int64_t value : values) {
        items.push_back(Integer(value));
    }
    return List(std::move(items));
}

// Gives a shared nil for a missing key or a value that isn't a map, so lookups can be chained
// without checks. A found reference points into this value and lasts only as long as that entry.
const MsgValue& MsgValue::operator[](const std::string& key) const {
    static const MsgValue nil;
    if (kind_ != Kind::Map) {
        return nil;
    }
    auto found = fields_.find(key);
    return found == fields_.end() ? nil : found->second;
}

// Checks the shape of a message before its items are used: exactly count integers, each from lo to
// hi with both ends allowed. With count 2, lo 0 and hi 10, [3, 10] passes and [3, 11] fails.
bool MsgValue::IsIntArray(size_t count, int64_t lo, int64_t hi) const {
    if (kind_ != Kind::Array || items_.size() != count) {
        return false;
    }
    for (const MsgValue& item : items_) {
        if (!item.IsInt() || item.AsInt() < lo || item.AsInt() > hi) {
            return false;
        }
    }
    return true;
}

// Appends to out without clearing it, which lets nested values write straight into the same
// buffer.
void MsgValue::Encode(std::vector<uint8_t>& out) const {
    switch (kind_) {
    case Kind::Nil:
        Put(out, 0xc0);
        break;
    case Kind::Bool:
        Put(out, bool_ ? 0xc3 : 0xc2);
        break;
    case Kind::Int:
        PutInt(out, int_);
        break;
    case Kind::Float: {
        uint64_t bits = 0;
        std::memcpy(&bits, &float_, sizeof bits);
        Put(out, 0xcb);
        PutBig(out, bits, 8);
        break;
    }
    case Kind::String:
        if (string_.size() <= 31) {
            Put(out, static_cast<uint8_t>(0xa0 | string_.size()));
        } else if (string_.size() <= 0xff) {
            Put(out, 0xd9);
            PutBig(out, string_.size(), 1);
        } else {
            PutLength(out, string_.size(), 0xa0, 31, 0xda, 0xdb);
        }
        out.insert(out.end(), string_.begin(), string_.end());
        break;
    case Kind::Array:
        PutLength(out, items_.size(), 0x90, 15, 0xdc, 0xdd);
        for (const MsgValue& item : items_) {
            item.Encode(out);
        }
        break;
    case Kind::Map:
        PutLength(out, fields_.size(), 0x80, 15, 0xde, 0xdf);
        // std::map iterates in key order, so equal maps encode to the same bytes however they were
        // filled.
        for (const auto& [key, value] : fields_) {
            Text(key).Encode(out);
            value.Encode(out);
        }
        break;
    }
}

std::vector<uint8_t> MsgValue::Encode() const {
    std::vector<uint8_t> out;
    Encode(out);
    return out;
}

std::optional<MsgValue> MsgValue::Decode(const uint8_t* data, size_t size, std::string* why) {
    Reader reader(data, size);
    std::optional<MsgValue> value = reader.Value(0);
    // The buffer must hold exactly one value. Leftover bytes make the decode fail even though the
    // value itself was good.
    if (value && !reader.AtEnd()) {
        reader.error = "bytes after the value";
        value.reset();
    }
    // why is written only on failure and may be null when the caller doesn't need the reason.
    if (!value && why) {
        *why = reader.error;
    }
    return value;
}

} // namespace Engine::Net
