#pragma once

#include "engine/core/Color.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Engine {
class Settings;
}

// The settings record of the panel, from assets/settings.json ("promo.*").
struct CrossPromotion_Database {
    std::string jsonRawURL;
    int percentage = 50;
    int gameID = 0;
    int portrait = 0;

    static CrossPromotion_Database FromSettings(const Engine::Settings& settings);
};

struct CrossPromotion_Image {
    std::string url;
    std::string frameColor;
    int portrait = 0;
};

struct CrossPromotion_Game {
    int id = 0;
    std::string name;
    std::string playStoreID;
    std::string appStoreID;
    std::string price;
    std::vector<CrossPromotion_Image> images;
};

struct CrossPromotion_Games {
    std::vector<CrossPromotion_Game> games;
};

namespace Services::PromoList {

// The list and the picture come from the web, so every size is bounded before it is trusted.
constexpr size_t MaxListBytes = 256u * 1024u;
constexpr size_t MaxPictureBytes = 2u * 1024u * 1024u;
constexpr int MaxPictureSide = 2048;
constexpr int MaxNesting = 8;
constexpr size_t MaxGames = 100;
constexpr size_t MaxImages = 16;
constexpr size_t MaxTextLength = 256;
// The draw repeats while it picks this game itself; a list with no other game would never end it.
constexpr int MaxDraws = 32;

// The whole list, checked strictly: a value of the wrong type, too long or a colour not of the form
// "#RRGGBB" refuses the list, with the JSON path and the reason in why. Missing keys read 0 or empty.
std::optional<CrossPromotion_Games> Parse(const std::string& text, std::string& why);

// "#" and six hexadecimal digits RRGGBB; alpha 255. Anything else is empty.
std::optional<Engine::Color> HexColor_Parser(const std::string& hex);

struct Choice {
    const CrossPromotion_Game* game = nullptr;
    bool isNewGame = false;
};

// The weighted draw: the newest game (the last) with percentage in 100, else a random older one,
// repeated until it is not this game. Bounded: after MaxDraws it takes the first other game, and a
// list without another game yields nothing.
std::optional<Choice> Choose(const CrossPromotion_Games& list, const CrossPromotion_Database& settings,
                             std::mt19937& random);

// The first picture of the orientation the app wants, else the first; none for an empty list.
const CrossPromotion_Image* GetImage(const std::vector<CrossPromotion_Image>& images, int portrait);

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Reads the size from a PNG or JPEG header without decoding; empty for anything else.
std::optional<PictureSize> ReadPictureSize(const std::vector<uint8_t>& bytes);

} // namespace Services::PromoList
