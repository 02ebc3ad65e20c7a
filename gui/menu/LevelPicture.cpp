/*
 * Turns a level's scene file into a flat sketch and draws that sketch as UI images on a button. Of
 * looks in a cache shared by the whole program; when it holds no sketch in the current style, Read
 * parses the file, AddObject sorts the top-level objects into walls and other shapes, and Frame
 * chooses the area to show. Draw comes last: it scales a finished sketch to its frame and leaves
 * the making of the images to Portrait. ReadAhead fills the same cache early, one level per call.
 */
#include "gui/menu/LevelPicture.h"

#include "engine/Runtime.h"
#include "engine/core/DataError.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TemplateStore.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Tags.h"
#include "game/fighter/StickMan.h"
#include "game/progress/GameData.h"
#include "gui/menu/Portrait.h"

#include <algorithm>
#include <map>

namespace GUI::LevelPicture {

namespace {

// A fighter drawn as a head on a body stroke, in world units: readable at a few pixels.
constexpr float BodyWidth = 0.8f;
constexpr float LeastHead = 1.2f;
// How much of the walls around the fighting room the picture keeps, in world units.
constexpr float WallMargin = 0.8f;

using Json = nlohmann::json;

// Built on first use and kept until the program ends. A std::map does not move its entries when
// others are added, so a reference handed out by Of survives the reading of further levels.
std::map<std::string, Sketch>& Cache() {
    static std::map<std::string, Sketch> sketches;
    return sketches;
}

// Read afresh on each call, so a change of the style setting shows up at the next cache lookup.
int CurrentStyle() {
    return Game::GameData::Instance()->backgroundStyle;
}

// Accepts a pair or a single number for both axes: [2, 3] gives (2, 3) and 2 gives (2, 2).
// Everything else, including the null that stands for a missing key, gives the fallback.
Engine::Vector2 ReadPair(const Json& value, Engine::Vector2 fallback) {
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        return {value[0].get<float>(), value[1].get<float>()};
    }
    if (value.is_number()) {
        return {value.get<float>(), value.get<float>()};
    }
    return fallback;
}

// Null means the key is missing, and then the colour the caller already holds stays.
void ReadColor(const Json& value, Engine::Color& color) {
    if (value.is_null()) {
        return;
    }
    try {
        Engine::FieldReader reader("level picture", nullptr);
        Engine::FieldCodec<Engine::Color>::Read(color, value, reader);
    } catch (const Engine::DataError&) {
        // The scene's own load reports a bad colour; the picture keeps the template's.
    }
}

// Returns the first component of that type, or null. The pointer leads into the parsed document
// and must not outlive it.
const Json* Component(const Json& object, const std::string& type) {
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array()) {
        return nullptr;
    }
    for (const Json& component : *components) {
        if (component.is_object() && component.value("type", "") == type) {
            return &component;
        }
    }
    return nullptr;
}

void AddFighter(const Engine::SceneObject& original, const Game::StickMan& man, Engine::Vector2 at, int style,
                Sketch& sketch) {
    // Style 0 is the dark one; the other styles share the colour meant for white.
    const Engine::Color color = style == 0 ? man.colorOnDark : man.colorOnWhite;
    Engine::Vector2 head{0.0f, 1.0f};
    float lowest = -1.0f;
    float headSize = LeastHead;
    // Only direct children count. The body reaches at least 1 unit below the fighter's origin,
    // because lowest starts at -1, and the head is never smaller than LeastHead, however small its
    // sprite.
    for (const Engine::SceneObject* part : original.Children()) {
        const Engine::Vector2 local = part->LocalPosition();
        lowest = std::min(lowest, local.y);
        if (part->Name().find(Game::StickMan::HeadMark) != std::string::npos) {
            head = local;
            if (const auto* renderer = part->GetComponent<Engine::SpriteRenderer>()) {
                const Engine::Vector2 size =
                    renderer->size.x > 0.0f ? renderer->size : Portrait::SpriteSize(renderer->sprite);
                headSize = std::max(headSize, std::max(size.x, size.y));
            }
        }
    }
    // The body runs from the lower edge of the head down to the lowest part. With the head at
    // height 1, a head size of 1.2 and lowest at -1, the body's top is 0.4, its height 1.4 and its
    // centre -0.3. It is at least as tall as it is wide, even when the parts lie close together.
    const float bodyTop = head.y - headSize / 2;
    sketch.shapes.push_back({"RoundedBox",
                             {at.x + head.x, at.y + (bodyTop + lowest) / 2},
                             {BodyWidth, std::max(bodyTop - lowest, BodyWidth)},
                             color});
    // Added after the body, so the head is placed in front of it.
    sketch.shapes.push_back({"Circle", {at.x + head.x, at.y + head.y}, {headSize, headSize}, color});
}

// One top-level object of the scene: its own sprite, or its template's, or a fighter.
void AddObject(const Json& object, int style, Sketch& sketch, std::vector<Shape>& walls) {
    // The background and the camera have no place in the picture. The is_object test must come
    // first, since Component searches the value by key.
    if (!object.is_object() || Component(object, "BackgroundManager") || Component(object, "Camera")) {
        return;
    }
    const Engine::Vector2 at = ReadPair(object.value("position", Json()), {0.0f, 0.0f});
    const Engine::Vector2 scale = ReadPair(object.value("scale", Json()), {1.0f, 1.0f});
    const Engine::SceneObject* original = nullptr;
    // Templates placed without a position are the level's managers and screens.
    if (object.contains("template") && object["template"].is_string() && object.contains("position")) {
        original = Engine::Runtime::Current().Templates().Get(object["template"].get<std::string>());
    }
    if (original) {
        if (const auto* man = original->GetComponent<Game::StickMan>()) {
            AddFighter(*original, *man, at, style, sketch);
            return;
        }
    }
    // The look is built in layers: plain white defaults, then the template's renderer, then
    // whatever the scene's object sets itself. The object's own tag likewise wins over the
    // template's.
    Shape shape{"", at, {0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    std::string tag = object.value("tag", "");
    if (const auto* renderer = original ? original->GetComponent<Engine::SpriteRenderer>() : nullptr) {
        shape.sprite = renderer->sprite;
        shape.size = renderer->size;
        shape.color = renderer->color;
        tag = tag.empty() ? original->Tag() : tag;
    }
    // A field missing here keeps the value from the layer before, so an object that overrides just
    // its colour still has its template's sprite and size.
    if (const Json* own = Component(object, "SpriteRenderer")) {
        shape.sprite = own->value("sprite", shape.sprite);
        shape.size = ReadPair(own->value("size", Json()), shape.size);
        ReadColor(own->value("color", Json()), shape.color);
    }
    if (shape.sprite.empty()) {
        return;
    }
    // A size that is not positive on both axes stands for the sprite's natural size. It has to be
    // filled in before the scale is applied, or the scale would multiply nothing.
    if (shape.size.x <= 0.0f || shape.size.y <= 0.0f) {
        shape.size = Portrait::SpriteSize(shape.sprite);
    }
    shape.size = {shape.size.x * scale.x, shape.size.y * scale.y};
    (tag == Game::Tags::Wall ? walls : sketch.shapes).push_back(shape);
}

// Starts inside out, so the first shape added sets both corners. A box that never got a shape has
// a negative size.
struct Box {
    Engine::Vector2 low{1e9f, 1e9f};
    Engine::Vector2 high{-1e9f, -1e9f};

    void Add(const Shape& shape) {
        low = {std::min(low.x, shape.centre.x - shape.size.x / 2),
               std::min(low.y, shape.centre.y - shape.size.y / 2)};
        high = {std::max(high.x, shape.centre.x + shape.size.x / 2),
                std::max(high.y, shape.centre.y + shape.size.y / 2)};
    }
    Engine::Vector2 Size() const { return {high.x - low.x, high.y - low.y}; }
};

// The room the level is fought in: inside its long walls (those that span most of the level across or up),
// with a little of each wall left as a frame. Platforms inside the room stay in the picture.
Box Room(const std::vector<Shape>& walls, const Box& outer) {
    const Engine::Vector2 middle{(outer.low.x + outer.high.x) / 2, (outer.low.y + outer.high.y) / 2};
    Box room = outer;
    for (const Shape& wall : walls) {
        // Low and high are the wall's own edges. Which side of the level's middle they lie on
        // decides which edge of the room the wall can move.
        const Engine::Vector2 low = wall.centre - wall.size * 0.5f;
        const Engine::Vector2 high = wall.centre + wall.size * 0.5f;
        // For a level from x = -10 to 10, a tall wall from -10 to -8 ends left of the middle and
        // moves the room's left edge to -8.8, its inner face less the margin. A wall that crosses
        // the middle moves neither edge. The max and min keep the innermost wall when several
        // stand on one side.
        if (wall.size.y > outer.Size().y / 2) {
            room.low.x = high.x < middle.x ? std::max(room.low.x, high.x - WallMargin) : room.low.x;
            room.high.x = low.x > middle.x ? std::min(room.high.x, low.x + WallMargin) : room.high.x;
        }
        if (wall.size.x > outer.Size().x / 2) {
            room.low.y = high.y < middle.y ? std::max(room.low.y, high.y - WallMargin) : room.low.y;
            room.high.y = low.y > middle.y ? std::min(room.high.y, low.y + WallMargin) : room.high.y;
        }
    }
    // If the walls leave no room between them, the whole extent is shown instead.
    return room.Size().x > 0.0f && room.Size().y > 0.0f ? room : outer;
}

// The area is measured on the walls, so a hazard that sticks out beyond them does not shrink the
// picture. Without walls, the remaining shapes set it.
void Frame(Sketch& sketch, const std::vector<Shape>& walls) {
    Box outer;
    for (const Shape& shape : walls.empty() ? sketch.shapes : walls) {
        outer.Add(shape);
    }
    const Box room = walls.empty() ? outer : Room(walls, outer);
    sketch.low = room.low;
    sketch.high = room.high;
    // The walls first, so hazards and fighters stand in front of them.
    sketch.shapes.insert(sketch.shapes.begin(), walls.begin(), walls.end());
}

// Walls are gathered apart from the other shapes because Frame needs the complete set before it
// can measure the room, and puts them at the front of the list afterwards.
Sketch Read(const std::string& scene, int style) {
    Sketch sketch;
    sketch.style = style;
    try {
        const Json document = Engine::ReadJsonFile(Engine::AssetPaths::Scene(scene));
        std::vector<Shape> walls;
        for (const Json& object : document.value("objects", Json::array())) {
            AddObject(object, style, sketch, walls);
        }
        Frame(sketch, walls);
    } catch (const Engine::DataError& error) {
        // Shapes gathered before the error are dropped with the rest, so a level read halfway is
        // not shown as if it were whole.
        Engine::Log::Warning("LevelPicture: no picture of \"" + scene + "\": " + error.what());
        sketch = {};
    }
    return sketch;
}

} // namespace

// A sketch made in another style counts as missing, since the fighters' colours depend on the
// style. Of then overwrites the old entry.
bool IsCached(const std::string& scene) {
    const auto found = Cache().find(scene);
    return found != Cache().end() && found->second.style == CurrentStyle();
}

// The reference leads into the cache, so its contents change if the same scene is read again in
// another style.
const Sketch& Of(const std::string& scene) {
    if (!IsCached(scene)) {
        Cache()[scene] = Read(scene, CurrentStyle());
    }
    return Cache()[scene];
}

bool ReadAhead() {
    const Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
    const std::vector<std::string>& build = scenes.BuildList();
    // Skips the scenes at the front of the build list that are not levels. A negative setting is
    // raised to 0 first, as it would turn into a huge index when cast to size_t.
    const auto first = static_cast<size_t>(std::max(0, Game::GameData::Instance()->nonLevelScenes));
    for (size_t i = first; i < build.size(); ++i) {
        if (!IsCached(build[i])) {
            // Called for its effect on the cache. Returning right after it holds the work of one
            // call to one file.
            Of(build[i]);
            return true;
        }
    }
    return false;
}

// The old picture is cleared before any check, so a frame given an empty sketch ends up blank and
// a repeated call does not stack images.
void Draw(Engine::SceneObject& frame, const Sketch& sketch) {
    Portrait::ClearParts(frame);
    const auto* rect = frame.GetComponent<Engine::RectTransform>();
    const float width = sketch.high.x - sketch.low.x;
    const float height = sketch.high.y - sketch.low.y;
    if (!rect || sketch.shapes.empty() || width <= 0.0f || height <= 0.0f) {
        return;
    }
    std::vector<Shape> inside;
    for (const Shape& shape : sketch.shapes) {
        // Drops shapes wholly beyond the framed area, which would cost an image each and show
        // nothing. Those that touch or cross the edge stay, and the frame clips them.
        const bool outside = shape.centre.x + shape.size.x / 2 < sketch.low.x ||
                             shape.centre.x - shape.size.x / 2 > sketch.high.x ||
                             shape.centre.y + shape.size.y / 2 < sketch.low.y ||
                             shape.centre.y - shape.size.y / 2 > sketch.high.y;
        if (!outside) {
            inside.push_back(shape);
        }
    }
    // The smaller ratio fits both axes without distortion. A 20 by 10 sketch in a 200 by 150
    // rectangle gets min(10, 15) = 10 and fills 200 by 100 about the centre.
    const float unit = std::min(rect->sizeDelta.x / width, rect->sizeDelta.y / height);
    Portrait::PlaceParts(frame, inside, unit,
                         {(sketch.low.x + sketch.high.x) / 2, (sketch.low.y + sketch.high.y) / 2});
}

// Values out of range take the nearest entry, so style 5 gets the third colour.
Engine::Color Backdrop(int style) {
    static const Engine::Color backdrops[] = {
        {0.08f, 0.09f, 0.11f, 1.0f}, {0.95f, 0.95f, 0.93f, 1.0f}, {0.49f, 0.78f, 0.89f, 1.0f}};
    return backdrops[std::clamp(style, 0, 2)];
}

} // namespace GUI::LevelPicture
