/*
 * Turns the downloaded list text into checked records, draws the game to advertise and reads a
 * picture's size from its raw bytes. Parse bounds size and nesting before the JSON library sees
 * the text, then Reader fills the records game by game and picture by picture; the first failure
 * writes its reason and ends the whole parse. Choose and GetImage hand back pointers into the
 * containers they were given, so the list must outlive the choice and stay unchanged while it is
 * used.
 */
#include "services/promo/CrossPromotionList.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebAddress.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

// The three numbers pass their own initial value as the second argument, so the defaults, such as
// 50 for percentage, are written once, in the struct.
CrossPromotion_Database CrossPromotion_Database::FromSettings(const Engine::Settings& settings) {
    CrossPromotion_Database database;
    database.jsonRawURL = settings.GetString("promo.jsonRawURL");
    database.percentage = settings.GetInt("promo.percentage", database.percentage);
    database.gameID = settings.GetInt("promo.gameID", database.gameID);
    database.portrait = settings.GetInt("promo.portrait", database.portrait);
    return database;
}

namespace Services::PromoList {

namespace {

using nlohmann::json;

// How deeply arrays and objects nest, read before parsing: a list of a hundred thousand brackets
// must not reach a recursive parser or destructor at all.
// C0 controls, DEL, and the C1 controls as UTF-8 (0xC2 0x80..0x9F).
size_t ControlLength(const std::string& text, size_t at) {
    // Gives how many bytes the control character at this position takes, 0 when there is none; at
    // must lie inside the text.
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7f) {
        return 1;
    }
    if (byte == 0xc2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        return next >= 0x80 && next <= 0x9f ? 2 : 0;
    }
    return 0;
}

bool HasControlCharacters(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (ControlLength(text, i) > 0) {
            return true;
        }
    }
    return false;
}

std::string WithoutControlCharacters(const std::string& text) {
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        const size_t control = ControlLength(text, i);
        if (control == 0) {
            kept += text[i];
        }
        // An ordinary byte has control length 0, so the step is raised to 1; without that the loop
        // would stay on it forever.
        i += std::max<size_t>(control, 1);
    }
    return kept;
}

// Counts brackets in one pass without recursion, skipping those inside strings:
// {"games":[{"name":"[["}]} gives 3. A full list needs 5 levels: root, games, game, images,
// picture.
int NestingDepth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string and let
                // the brackets after it count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Each method checks one kind of value and returns false once why_ holds the path and reason, so
// callers chain them with || and stop at the first failure. It keeps a reference to the caller's
// string, which must outlive it.
class Reader {
public:
    explicit Reader(std::string& why) : why_(why) {}

    bool Fail(const std::string& path, const std::string& reason) {
        why_ = path + ": " + reason;
        return false;
    }

    bool Int(const json& object, const char* key, const std::string& path, int& out) {
        out = 0;
        if (!object.contains(key)) {
            return true;
        }
        // The contains check above has to come first: indexing a const object with a missing key
        // is undefined in this library.
        const json& value = object[key];
        // The range is compared in 64 bits before narrowing, so 3000000000 is refused instead of
        // wrapping. 1.0 is refused as well, being stored as a floating-point number.
        if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int>::min() ||
            value.get<int64_t>() > std::numeric_limits<int>::max()) {
            return Fail(path + "/" + key, "expected a whole number");
        }
        out = value.get<int>();
        return true;
    }

    bool Text(const json& object, const char* key, const std::string& path, std::string& out,
              size_t maxLength = MaxTextLength) {
        out.clear();
        if (!object.contains(key)) {
            return true;
        }
        const json& value = object[key];
        if (!value.is_string()) {
            return Fail(path + "/" + key, "expected a text");
        }
        out = value.get<std::string>();
        // Measured in bytes, not characters, and before control characters are removed, so those
        // count towards the limit too.
        if (out.size() > maxLength) {
            return Fail(path + "/" + key, "longer than " + std::to_string(maxLength) + " bytes");
        }
        if (HasControlCharacters(out)) {
            // An address with them is no address; a text shown to the player loses them (they draw as boxes).
            if (std::string_view(key) == "url") {
                return Fail(path + "/" + key, "holds control characters");
            }
            out = WithoutControlCharacters(out);
        }
        return true;
    }

    bool StoreId(const json& object, const char* key, const std::string& path, std::string& out) {
        if (!Text(object, key, path, out, 150)) {
            return false;
        }
        // An empty id passes, as all_of holds for an empty range; a game may therefore lack the id
        // of one store. The cast matters because isalnum is undefined for negative char values.
        const bool plain = std::all_of(out.begin(), out.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
        });
        return plain || Fail(path + "/" + key, "expected letters, digits, dots and underscores");
    }

    bool Image(const json& data, const std::string& path, CrossPromotion_Image& image) {
        if (!data.is_object()) {
            return Fail(path, "expected a picture object");
        }
        if (!Text(data, "url", path, image.url, 2048) || !Text(data, "frameColor", path, image.frameColor) ||
            !Int(data, "portrait", path, image.portrait)) {
            return false;
        }
        std::string refused;
        if (!Engine::WebAddress::Parse(image.url, &refused)) {
            return Fail(path + "/url", refused);
        }
        // The colour is parsed here just to check it; the record keeps the text. A missing
        // frameColor reads as empty and fails here, so the key is in effect required.
        if (!HexColor_Parser(image.frameColor)) {
            return Fail(path + "/frameColor", "expected \"#\" and six hexadecimal digits");
        }
        return true;
    }

    bool Game(const json& data, const std::string& path, CrossPromotion_Game& game) {
        if (!data.is_object()) {
            return Fail(path, "expected a game object");
        }
        if (!Int(data, "id", path, game.id) || !Text(data, "name", path, game.name) ||
            !StoreId(data, "playStoreID", path, game.playStoreID) ||
            !StoreId(data, "appStoreID", path, game.appStoreID) ||
            !Text(data, "price", path, game.price, 32)) {
            return false;
        }
        // A missing key becomes an empty array and is refused below, so each accepted game has at
        // least one picture.
        const json images = data.contains("images") ? data["images"] : json::array();
        if (!images.is_array() || images.empty() || images.size() > MaxImages) {
            return Fail(path + "/images", "expected 1 to " + std::to_string(MaxImages) + " pictures");
        }
        game.images.resize(images.size());
        for (size_t i = 0; i < images.size(); ++i) {
            if (!Image(images[i], path + "/images/" + std::to_string(i), game.images[i])) {
                return false;
            }
        }
        return true;
    }

private:
    std::string& why_;
};

} // namespace

std::optional<CrossPromotion_Games> Parse(const std::string& text, std::string& why) {
    Reader reader(why);
    // Checked first, so that the bracket scan and the parser work on a bounded text.
    if (text.size() > MaxListBytes) {
        reader.Fail("/", "the list is larger than " + std::to_string(MaxListBytes) + " bytes");
        return std::nullopt;
    }
    if (NestingDepth(text) > MaxNesting) {
        reader.Fail("/", "nested deeper than " + std::to_string(MaxNesting) + " levels");
        return std::nullopt;
    }
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        reader.Fail("/", "not valid JSON");
        return std::nullopt;
    }
    if (!document.is_object()) {
        reader.Fail("/", "expected an object");
        return std::nullopt;
    }
    if (!document.contains("games")) {
        Engine::Log::Warning("Cannot serialize json to object");
        reader.Fail("/games", "missing");
        return std::nullopt;
    }
    const json& games = document["games"];
    // An empty array is accepted here; Choose later finds no other game in it and yields nothing.
    if (!games.is_array() || games.size() > MaxGames) {
        reader.Fail("/games", "expected an array of at most " + std::to_string(MaxGames) + " games");
        return std::nullopt;
    }
    CrossPromotion_Games list;
    list.games.resize(games.size());
    for (size_t i = 0; i < games.size(); ++i) {
        if (!reader.Game(games[i], "/games/" + std::to_string(i), list.games[i])) {
            return std::nullopt;
        }
    }
    return list;
}

std::optional<Engine::Color> HexColor_Parser(const std::string& hex) {
    // The digits are checked up front because stoi throws when it finds no number and would also
    // accept a sign or a space.
    if (hex.size() != 7 || hex[0] != '#' || !std::all_of(hex.begin() + 1, hex.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        })) {
        return std::nullopt;
    }
    // Turns two hex digits into 0 to 1: "#FF8000" gives red 1.0, green 128/255, about 0.502, and
    // blue 0.
    const auto byte = [&hex](size_t at) {
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return Engine::Color{byte(1), byte(3), byte(5), 1.0f};
}

std::optional<Choice> Choose(const CrossPromotion_Games& list, const CrossPromotion_Database& settings,
                             std::mt19937& random) {
    const std::vector<CrossPromotion_Game>& games = list.games;
    const auto isOther = [&settings](const CrossPromotion_Game& game) { return game.id != settings.gameID; };
    // Also true for an empty list, so past this point games.back() exists and the find_if at the
    // end is sure to succeed.
    if (std::none_of(games.begin(), games.end(), isOther)) {
        Engine::Log::Warning("The cross-promotion list holds no other game; no panel");
        return std::nullopt;
    }
    for (int draw = 0; draw < MaxDraws; ++draw) {
        // r runs from 0 to 99, so with percentage 50 the values 0 to 49 take the newest game; 0
        // turns that branch off and 100 makes it certain.
        const int r = static_cast<int>(random() % 100u);
        Engine::Log::Info(std::to_string(settings.percentage) + "% = " + std::to_string(r) + "%");
        Choice choice;
        if (r < settings.percentage) {
            Engine::Log::Info("Random % equals set % get newest game");
            choice = {&games.back(), true};
        } else {
            Engine::Log::Info("Random % is not equal set % get random older game");
            // Leaves out the last entry: five games give an index from 0 to 3. A single game would
            // make the divisor zero, hence the fixed 0.
            const size_t older = games.size() > 1 ? random() % (games.size() - 1) : 0;
            choice = {&games[older], false};
        }
        if (isOther(*choice.game)) {
            return choice;
        }
    }
    // Reached, for example, when percentage is 100 and the last game is this one, as every draw
    // then picks it. Comparing addresses marks the result as new just when it is the last entry.
    const auto other = std::find_if(games.begin(), games.end(), isOther);
    Engine::Log::Info("The draw kept picking this game; taking the first other one");
    return Choice{&*other, &*other == &games.back()};
}

const CrossPromotion_Image* GetImage(const std::vector<CrossPromotion_Image>& images, int portrait) {
    for (const CrossPromotion_Image& image : images) {
        if (image.portrait == portrait) {
            return &image;
        }
    }
    return images.empty() ? nullptr : &images.front();
}

namespace {

// Joins count bytes, highest first: 01 2C gives 300. The caller checks the bounds, and count may
// be at most 4 to fit the result.
uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

std::optional<PictureSize> PngSize(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk length and type, and the two 4-byte sizes at
    // 16 and 20.
    if (bytes.size() < 24 || !std::equal(std::begin(Signature), std::end(Signature), bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        return std::nullopt;
    }
    const uint32_t width = BigEndian(bytes, 16, 4);
    const uint32_t height = BigEndian(bytes, 20, 4);
    // Such a size becomes the largest int rather than risking a negative one in the cast, so a
    // comparison with a maximum side still finds it too big.
    if (width > 1u << 30 || height > 1u << 30) {
        return PictureSize{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    }
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(uint8_t marker) {
    // The three left out lie in the same range but are not frame headers: Huffman tables, a
    // reserved code and arithmetic coding conditions.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the frame header, which holds the size.
std::optional<PictureSize> JpegSize(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return std::nullopt;
    }
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return std::nullopt;
        }
        const uint8_t marker = bytes[at + 1];
        // Extra FF bytes may pad the space before a marker; moving one byte on lets the last FF
        // pair with the real code.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone, without a length field, so reading one would take unrelated
        // bytes for it.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // Image data or the end of the file came before any frame header, so there is no size to
        // report.
        if (marker == 0xDA || marker == 0xD9) {
            return std::nullopt;
        }
        const size_t length = BigEndian(bytes, at + 2, 2);
        if (IsStartOfFrame(marker)) {
            // Marker, length, precision, height and width take 9 bytes, 7 of them counted by
            // length. Height comes before width, hence offset 7 for the width.
            if (at + 9 > bytes.size() || length < 7) {
                return std::nullopt;
            }
            return PictureSize{static_cast<int>(BigEndian(bytes, at + 7, 2)),
                               static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        if (length < 2) {
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20. Refusing lengths below 2 keeps the walk moving past the length field.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

// The two formats start with different bytes, so at most one reader accepts. A size shows that the
// header was readable, not that the picture will decode.
std::optional<PictureSize> ReadPictureSize(const std::vector<uint8_t>& bytes) {
    if (std::optional<PictureSize> png = PngSize(bytes)) {
        return png;
    }
    return JpegSize(bytes);
}

} // namespace Services::PromoList
