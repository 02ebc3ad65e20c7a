/*
 * Answers what a named axis reads now, from three sources in a fixed order: published, scripted,
 * then devices. Publish and SetScripted fill two maps in one state shared by the whole process,
 * and Get looks through them on each call. An entry wins by being there, whatever its value, so a
 * source has to be withdrawn or cleared before the next one is heard.
 */
#include "engine/input/InputAxes.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>

namespace Engine {

namespace {

// The source is only compared by address, never followed.
struct Publication {
    float value;
    const void* source;
};

struct AxisState {
    std::map<std::string, Publication, std::less<>> published;
    std::map<std::string, float, std::less<>> scripted;
};

AxisState& State() {
    static AxisState state;
    return state;
}

struct DeviceBinding {
    const char* name;
    SDL_Scancode positive;
    SDL_Scancode negative;
    size_t pad;
    bool vertical;
};

constexpr std::array<DeviceBinding, 4> Bindings{{
    {"P1Horizontal", SDL_SCANCODE_D, SDL_SCANCODE_A, 0, false},
    {"P1Vertical", SDL_SCANCODE_W, SDL_SCANCODE_S, 0, true},
    {"P2Horizontal", SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, 1, false},
    {"P2Vertical", SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, 1, true},
}};

} // namespace

// A joystick held at its centre publishes 0, and that 0 still hides a scripted value or a held W.
float InputAxes::Get(const std::string& name) {
    const AxisState& state = State();
    if (auto found = state.published.find(name); found != state.published.end()) {
        return found->second.value;
    }
    if (auto found = state.scripted.find(name); found != state.scripted.end()) {
        return found->second;
    }
    return DeviceAxis(name);
}

// The last to publish a name owns it; a later Withdraw by an earlier source leaves that entry
// alone.
void InputAxes::Publish(const std::string& name, float value, const void* source) {
    State().published[name] = {std::clamp(value, -1.0f, 1.0f), source};
}

void InputAxes::Withdraw(const void* source) {
    std::erase_if(State().published, [source](const auto& entry) { return entry.second.source == source; });
}

bool InputAxes::IsPublished(const std::string& name) {
    return State().published.contains(name);
}

void InputAxes::SetScripted(const std::string& name, float value) {
    State().scripted[name] = std::clamp(value, -1.0f, 1.0f);
}

void InputAxes::ClearScripted(const std::string& name) {
    State().scripted.erase(name);
}

bool InputAxes::IsScripted(const std::string& name) {
    return State().scripted.contains(name);
}

void InputAxes::ClearAllScripted() {
    State().scripted.clear();
}

// Keys and stick add up before the clamp: W with the stick half up gives 1.5, so 1, and W with S
// cancel out to leave the stick alone.
float InputAxes::DeviceAxis(const std::string& name) {
    auto binding = std::find_if(Bindings.begin(), Bindings.end(),
                                [&name](const DeviceBinding& b) { return name == b.name; });
    if (binding == Bindings.end()) {
        return 0.0f;
    }
    const Input& input = Input::Global();
    const float keys =
        (input.KeyHeld(binding->positive) ? 1.0f : 0.0f) - (input.KeyHeld(binding->negative) ? 1.0f : 0.0f);
    const Vector2 stick = input.PadStick(binding->pad);
    return std::clamp(keys + (binding->vertical ? stick.y : stick.x), -1.0f, 1.0f);
}

void InputAxes::Reset() {
    State().published.clear();
    State().scripted.clear();
}

} // namespace Engine
