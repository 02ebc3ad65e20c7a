#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

class Scene;

// The buttons a touch could press now, for tests and for anyone who drives the game from outside: each with
// its object's name and path, its label, its handlers as "Component.Operation", and its rectangle as
// fractions of the screen [left, top, right, bottom]. A button covered by something that catches presses is
// left out: a touch at its centre would not reach it.
nlohmann::ordered_json UiReport(Scene& scene);

} // namespace Engine
