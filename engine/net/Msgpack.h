#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Net {

// The few msgpack shapes the match server and the game exchange: nil, booleans, integers, floats, strings,
// arrays and maps with string keys. Anything else, too deep or too long, fails to decode as a whole.
class MsgValue {
public:
    enum class Kind { Nil, Bool, Int, Float, String, Array, Map };

    MsgValue() = default;
    static MsgValue Boolean(bool value);
    static MsgValue Integer(int64_t value);
    static MsgValue Number(double value);
    static MsgValue Text(std::string value);
    static MsgValue List(std::vector<MsgValue> items);
    static MsgValue Object(std::map<std::string, MsgValue> fields);
    // An array of integers, the shape of every game message.
    static MsgValue Integers(std::initializer_list<int64_t> values);

    Kind kind() const { return kind_; }
    bool IsInt() const { return kind_ == Kind::Int; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsMap() const { return kind_ == Kind::Map; }
    int64_t AsInt() const { return int_; }
    double AsNumber() const { return kind_ == Kind::Float ? float_ : static_cast<double>(int_); }
    bool AsBool() const { return bool_; }
    const std::string& AsString() const { return string_; }
    const std::vector<MsgValue>& Items() const { return items_; }
    // Nil for a missing key or a value that is not a map.
    const MsgValue& operator[](const std::string& key) const;
    // An array of exactly count integers, each within [lo, hi].
    bool IsIntArray(size_t count, int64_t lo, int64_t hi) const;

    void Encode(std::vector<uint8_t>& out) const;
    std::vector<uint8_t> Encode() const;
    // The whole buffer must be one value.
    static std::optional<MsgValue> Decode(const uint8_t* data, size_t size, std::string* why = nullptr);

private:
    Kind kind_ = Kind::Nil;
    bool bool_ = false;
    int64_t int_ = 0;
    double float_ = 0.0;
    std::string string_;
    std::vector<MsgValue> items_;
    std::map<std::string, MsgValue> fields_;
};

} // namespace Engine::Net
