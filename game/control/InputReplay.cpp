/*
 * Turns a JSON list of timed events into a replay and hands them to the input system as their
 * times come. ReadEvent and its helpers refuse a bad entry by throwing std::invalid_argument,
 * which Parse catches per entry, while Load catches the DataError of a file that cannot be read.
 * Parse sorts the events by time, and Feed depends on that order: it walks them with next_, a
 * cursor that moves only forward. A replay therefore plays through once, and a smaller time passed
 * to Feed later repeats nothing.
 */
#include "game/control/InputReplay.h"

#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace Game {

namespace {

// Frame times are sums of frame lengths; an event meant for a frame's start must not slip to the next one.
constexpr double TimeTolerance = 1e-6;

constexpr std::array<std::pair<const char*, Engine::PointerPhase>, 3> TouchPhases{{
    {"down", Engine::PointerPhase::Down},
    {"move", Engine::PointerPhase::Move},
    {"up", Engine::PointerPhase::Up},
}};

// Read as a double and narrowed only once in range: a float cannot hold every number a file may give.
double Number(const nlohmann::json& event, const char* key) {
    // The key is looked up first because operator[] on a const json object must not be given a
    // missing key.
    if (!event.contains(key) || !event[key].is_number()) {
        throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
    }
    return event[key].get<double>();
}

// Numbers out of range are clamped, not refused: an x of 1.3 becomes 1.0, and an axis value of -2
// with low at -1.0 becomes -1.0.
float Fraction(const nlohmann::json& event, const char* key, double low) {
    return static_cast<float>(std::clamp(Number(event, key), low, 1.0));
}

InputReplay::Touch ReadTouch(const nlohmann::json& event) {
    const std::string phase = event["touch"].is_string() ? event["touch"].get<std::string>() : "";
    auto found = std::find_if(TouchPhases.begin(), TouchPhases.end(),
                              [&phase](const auto& entry) { return phase == entry.first; });
    if (found == TouchPhases.end()) {
        throw std::invalid_argument("\"touch\" must be \"down\", \"move\" or \"up\"");
    }
    if (!event.contains("finger") || !event["finger"].is_number_integer()) {
        throw std::invalid_argument("\"finger\" must be an integer");
    }
    return {event["finger"].get<int64_t>(),
            found->second,
            {Fraction(event, "x", 0.0), Fraction(event, "y", 0.0)}};
}

InputReplay::Key ReadKey(const nlohmann::json& event) {
    const std::string name = event["key"].is_string() ? event["key"].get<std::string>() : "";
    if (!Engine::Input::IsKeyName(name)) {
        throw std::invalid_argument("\"key\" must name a key, such as \"escape\" or \"back\"");
    }
    InputReplay::Key key{name, std::nullopt};
    if (event.contains("phase")) {
        const nlohmann::json& phase = event["phase"];
        // A phase that is not a string equals neither word, so it is refused here without a type
        // check of its own.
        if (phase != "down" && phase != "up") {
            throw std::invalid_argument("a key's \"phase\" must be \"down\" or \"up\"");
        }
        key.down = phase == "down";
    }
    return key;
}

InputReplay::Event ReadEvent(const nlohmann::json& event) {
    if (!event.is_object()) {
        throw std::invalid_argument("expected an object");
    }
    InputReplay::Event read;
    read.time = Number(event, "t");
    if (read.time < 0.0) {
        throw std::invalid_argument("\"t\" must not be negative");
    }
    // Touch is tested before key and key before axis, so an entry naming several keeps only the
    // first in that order.
    if (event.contains("touch")) {
        read.touch = ReadTouch(event);
        return read;
    }
    if (event.contains("key")) {
        read.key = ReadKey(event);
        return read;
    }
    if (!event.contains("axis") || !event["axis"].is_string()) {
        throw std::invalid_argument("expected \"axis\", \"touch\" or \"key\"");
    }
    read.axis = event["axis"].get<std::string>();
    // Only an explicit null leaves value empty, which Feed takes as handing the axis back; a
    // missing value goes on to Fraction and throws.
    if (!event.contains("value") || !event["value"].is_null()) {
        read.value = Fraction(event, "value", -1.0);
    }
    return read;
}

} // namespace

InputReplay InputReplay::Load(const std::filesystem::path& file) {
    try {
        return Parse(Engine::ReadJsonFile(file, Engine::FileLimits::Replay), Engine::DisplayName(file));
    } catch (const Engine::DataError& error) {
        Engine::Log::Error(std::string("Input replay not played: ") + error.what());
        return {};
    }
}

InputReplay InputReplay::Parse(const nlohmann::json& document, const std::string& fileName) {
    InputReplay replay;
    if (!document.is_object() || !document.contains("events") || !document["events"].is_array()) {
        Engine::Log::Error("Input replay not played: " + fileName + ": expected { \"events\": [ ... ] }");
        return replay;
    }
    const nlohmann::json& events = document["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        // Caught inside the loop, so one bad entry does not cost the rest; i is still the entry's
        // place in the file, as sorting comes later.
        try {
            replay.events_.push_back(ReadEvent(events[i]));
        } catch (const std::invalid_argument& error) {
            Engine::Log::Warning("Input replay " + fileName + ": /events/" + std::to_string(i) + ": " +
                                 error.what() + "; event left out");
        }
    }
    // Stable, so a down and a move both at 1.0 keep the order they were written in.
    std::stable_sort(replay.events_.begin(), replay.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return replay;
}

void InputReplay::Feed(Engine::Input& input, double seconds) {
    // A frame at 0.4999995 still takes an event at 0.5, and after a long frame everything that
    // fell due is handed over in one call.
    for (; next_ < events_.size() && events_[next_].time <= seconds + TimeTolerance; ++next_) {
        const Event& event = events_[next_];
        if (event.touch) {
            input.Touch(event.touch->finger, event.touch->phase, event.touch->at);
        } else if (event.key) {
            input.Key(event.key->name, event.key->down.value_or(true));
            // With no phase given, the press above is followed at once by its release.
            if (!event.key->down) {
                input.Key(event.key->name, false);
            }
        } else if (event.value) {
            Engine::InputAxes::SetScripted(event.axis, *event.value);
        } else {
            Engine::InputAxes::ClearScripted(event.axis);
        }
    }
}

} // namespace Game
