#pragma once

#include "engine/input/PointerEvent.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Input;
}

namespace Game {

// Plays a recorded session back through the same doors a person uses, so a run can be repeated exactly:
//   { "events": [ { "t": 0.5, "axis": "P1Horizontal", "value": 1 },
//                 { "t": 2.0, "axis": "P1Horizontal", "value": null },
//                 { "t": 1.0, "touch": "down", "finger": 1, "x": 0.11, "y": 0.8 },
//                 { "t": 1.2, "touch": "move", "finger": 1, "x": 0.15, "y": 0.8 },
//                 { "t": 1.5, "touch": "up", "finger": 1, "x": 0.15, "y": 0.8 },
//                 { "t": 3.0, "key": "escape" },
//                 { "t": 4.0, "key": "d", "phase": "down" }, { "t": 5.0, "key": "d", "phase": "up" } ] }
// "t" is seconds of real time from the start of the run (slow motion does not slow a player's thumb). An axis
// value is written as a scripted value, as bots do, and null hands the axis back to the keys; a touch is
// handed to input as the finger event a screen would send, at x and y from 0 to 1 across the screen; a key
// without a phase is tapped (pressed and let go within the frame), "back" being a phone's back key.
class InputReplay {
public:
    struct Touch {
        int64_t finger = 0;
        Engine::PointerPhase phase = Engine::PointerPhase::Down;
        Engine::Vector2 at;
    };
    struct Key {
        std::string name;
        // Empty for a tap.
        std::optional<bool> down;
    };
    struct Event {
        double time = 0.0;
        std::string axis;
        std::optional<float> value;
        std::optional<Touch> touch;
        std::optional<Key> key;
    };

    // What cannot be read is logged with the file's name: a bad file gives an empty replay, a bad event is
    // left out.
    static InputReplay Load(const std::filesystem::path& file);
    static InputReplay Parse(const nlohmann::json& document, const std::string& fileName);

    // Hands over everything due by `seconds`, in time order (events of one time in file order). Call once
    // per frame with the time the frame starts at, after input.BeginFrame() and before the canvases take
    // the frame's input.
    void Feed(Engine::Input& input, double seconds);
    bool Finished() const { return next_ >= events_.size(); }
    size_t EventCount() const { return events_.size(); }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

} // namespace Game
