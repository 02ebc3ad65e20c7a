/*
 * Draws a template object as a small picture made of UI images inside an item. Compose clears the
 * old picture, gathers a list of parts, measures them and places them scaled to the item; a
 * fighter is reduced to head and shoulders, while other objects show their whole tree of sprites.
 * ClearParts and PlaceParts work on their own too, and LevelPicture draws its sketches with them.
 * Natural sprite sizes come from the sprite files, read once and shared by both uses.
 */
#include "gui/menu/Portrait.h"

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetPaths.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/fighter/StickMan.h"
#include "game/fighter/StickPart.h"
#include "game/progress/GameData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace GUI::Portrait {

namespace {

// This name is how ClearParts knows the images PlaceParts made, so no other child of an item may
// carry it.
constexpr const char* PartName = "PortraitPart";
// Of the item's rectangle, so the picture never touches the carousel's arrows.
constexpr float Fill = 0.8f;
constexpr float HaloSize = 1.7f;
const Engine::Color Halo{0.86f, 0.88f, 0.91f, 1.0f};

// Each sprite is stored under two keys: Circle in a file shapes.json becomes "shapes/Circle" and
// plain "Circle". When several files define one plain name, emplace keeps the first one met, and
// the order of a directory walk is not specified, so the longer key is the dependable one.
std::map<std::string, Engine::Vector2> ReadSpriteSizes() {
    std::map<std::string, Engine::Vector2> sizes;
    const std::filesystem::path folder = Engine::AssetPaths::Root() / "sprites";
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty walk instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        // The false makes a malformed file come back as a discarded value rather than throw; the
        // object test below then skips it.
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (!file.is_object()) {
            continue;
        }
        const std::string prefix = entry.path().stem().string() + "/";
        for (const auto& [name, definition] : file.items()) {
            const auto& size =
                definition.is_object() ? definition.value("size", nlohmann::json()) : nlohmann::json();
            if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number()) {
                const Engine::Vector2 value{size[0].get<float>(), size[1].get<float>()};
                sizes[prefix + name] = value;
                sizes.emplace(name, value);
            }
        }
    }
    return sizes;
}

// Collects the sprites under `object`, placed relative to `origin` (its own position), rotations left out: a
// picture stands upright.
void Collect(const Engine::SceneObject& object, Engine::Vector2 origin, Engine::Vector2 scale,
             const Engine::Color* tint, std::vector<Part>& parts) {
    // Scales multiply down the tree, and a child's offset grows with its parent: under a parent of
    // scale 2, a child at (1, 0) lands 2 units to the right.
    const Engine::Vector2 ownScale{scale.x * object.LocalScale().x, scale.y * object.LocalScale().y};
    if (const auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
        renderer && !renderer->sprite.empty()) {
        Engine::Vector2 size = renderer->size;
        if (size.x <= 0.0f || size.y <= 0.0f) {
            size = SpriteSize(renderer->sprite);
        }
        // The tint reaches only objects with a StickPart; other sprites on the fighter keep their
        // own colour.
        const bool tinted = tint && object.GetComponent<Game::StickPart>();
        parts.push_back({renderer->sprite,
                         origin,
                         {size.x * ownScale.x, size.y * ownScale.y},
                         tinted ? *tint : renderer->color});
    }
    // Children follow their parent in the list and so are drawn over it.
    for (const Engine::SceneObject* child : object.Children()) {
        const Engine::Vector2 local = child->LocalPosition();
        Collect(*child, {origin.x + local.x * ownScale.x, origin.y + local.y * ownScale.y}, ownScale, tint,
                parts);
    }
}

std::vector<Part> FighterParts(const Engine::SceneObject& fighter, const Game::StickMan& man) {
    const bool dark = Game::GameData::Instance()->backgroundStyle == 0;
    const Engine::Color tint = dark ? man.colorOnDark : man.colorOnWhite;
    // Null leaves the head in its sprites' own colours. Both flags are needed to tint it.
    const Engine::Color* headTint = man.colorizeHead && man.colorizeBody ? &tint : nullptr;
    std::vector<Part> parts;
    const Engine::SceneObject* head = nullptr;
    const Engine::SceneObject* chest = nullptr;
    for (const Engine::SceneObject* child : fighter.Children()) {
        // The head may have any name containing "Head", while the chest must match exactly. The
        // first match wins for each.
        if (!head && child->Name().find("Head") != std::string::npos) {
            head = child;
        } else if (!chest && child->Name() == "Chest") {
            chest = child;
        }
    }
    // Without a head the list stays empty, and Compose then places nothing.
    if (!head) {
        return parts;
    }
    // The shoulders under the head in the body's colour, as the limb lines draw it.
    Engine::Color body{1.0f, 1.0f, 1.0f, 1.0f};
    // White if there is no line to take the colour from; colorizeBody overrides either.
    if (chest) {
        if (const auto* line = chest->GetComponent<Engine::LineRenderer>()) {
            body = line->startColor;
        }
    }
    if (man.colorizeBody) {
        body = tint;
    }
    if (!dark) {
        // The cards stay dark in every style, and the light styles dress the fighters dark: a light disc
        // keeps the face readable.
        parts.push_back({"Circle", {0.0f, -0.12f}, {HaloSize, HaloSize}, Halo});
    }
    // The head sits at the origin, and the shoulders span -0.45 to -0.79 below it. The order is
    // disc, shoulders, head, from back to front.
    parts.push_back({"RoundedBox", {0.0f, -0.62f}, {0.9f, 0.34f}, body});
    Collect(*head, {0.0f, 0.0f}, {1.0f, 1.0f}, headTint, parts);
    return parts;
}

} // namespace

// The files are read on the first call and not again. An unknown sprite counts as 1 by 1.
Engine::Vector2 SpriteSize(const std::string& name) {
    static const std::map<std::string, Engine::Vector2> sizes = ReadSpriteSizes();
    const auto found = sizes.find(name);
    return found == sizes.end() ? Engine::Vector2{1.0f, 1.0f} : found->second;
}

void ClearParts(Engine::SceneObject& item) {
    Engine::Scene* scene = item.GetScene();
    if (!scene) {
        return;
    }
    // Walks a copy of the child list, as removing children may change the list being walked.
    for (Engine::SceneObject* child : std::vector<Engine::SceneObject*>(item.Children())) {
        if (child->Name() == PartName) {
            child->SetActive(false);
            scene->Remove(child);
        }
    }
}

// Turns picture units into the item's UI units, with `middle` landing on the item's centre. With
// unit 10 and middle (2, 0), a part at (5, 1) goes to (30, 10). The list's order is the drawing
// order, later parts in front.
void PlaceParts(Engine::SceneObject& item, const std::vector<Part>& parts, float unit,
                Engine::Vector2 middle) {
    Engine::Scene* scene = item.GetScene();
    if (!scene) {
        return;
    }
    for (const Part& part : parts) {
        Engine::SceneObject* image = scene->CreateObject(PartName, &item);
        auto* rect = image->AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {(part.centre.x - middle.x) * unit, (part.centre.y - middle.y) * unit};
        rect->sizeDelta = {part.size.x * unit, part.size.y * unit};
        auto* picture = image->AddComponent<Engine::UIImage>();
        picture->sprite = part.sprite;
        picture->color = part.color;
        // Presses must reach the button behind the picture.
        picture->raycastTarget = false;
    }
}

// A null original just clears the item.
void Compose(Engine::SceneObject& item, const Engine::SceneObject* original) {
    ClearParts(item);
    if (!item.GetScene() || !original) {
        return;
    }
    std::vector<Part> parts;
    if (const auto* man = original->GetComponent<Game::StickMan>()) {
        parts = FighterParts(*original, *man);
    } else {
        Collect(*original, {0.0f, 0.0f}, {1.0f, 1.0f}, nullptr, parts);
    }
    if (parts.empty()) {
        return;
    }
    Engine::Vector2 low{1e9f, 1e9f};
    Engine::Vector2 high{-1e9f, -1e9f};
    for (const Part& part : parts) {
        low = {std::min(low.x, part.centre.x - part.size.x / 2),
               std::min(low.y, part.centre.y - part.size.y / 2)};
        high = {std::max(high.x, part.centre.x + part.size.x / 2),
                std::max(high.y, part.centre.y + part.size.y / 2)};
    }
    const auto* rect = item.GetComponent<Engine::RectTransform>();
    // An item without a rectangle is treated as 200 by 200.
    const Engine::Vector2 box = rect ? rect->sizeDelta : Engine::Vector2{200.0f, 200.0f};
    // The floor keeps a part of no width or height from causing a division by zero.
    const float width = std::max(high.x - low.x, 0.01f);
    const float height = std::max(high.y - low.y, 0.01f);
    // Parts 2 wide and 1 high in a 200 by 200 box give 0.8 * min(100, 200) = 80, so the picture is
    // 160 by 80.
    const float unit = Fill * std::min(box.x / width, box.y / height);
    const Engine::Vector2 middle{(low.x + high.x) / 2, (low.y + high.y) / 2};
    PlaceParts(item, parts, unit, middle);
}

// Sets the alpha outright instead of multiplying it, so a part that was half see-through takes the
// new value as well.
void SetOpacity(Engine::SceneObject& item, float alpha) {
    for (Engine::UIImage* image : item.GetComponentsInChildren<Engine::UIImage>(true)) {
        // The item's own image is see-through when the parts make the picture.
        if (&image->Object() != &item || !image->sprite.empty()) {
            image->color.a = alpha;
        }
    }
}

} // namespace GUI::Portrait
