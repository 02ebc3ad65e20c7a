#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

// The run report of a headless run: the runtime fills its own keys, components add sections
// of their own (the level outcome, waves, hits).
class Report {
public:
    nlohmann::ordered_json& Section(const std::string& key) { return sections_[key]; }
    const nlohmann::ordered_json& Sections() const { return sections_; }
    void Clear() { sections_ = nlohmann::ordered_json::object(); }

private:
    nlohmann::ordered_json sections_ = nlohmann::ordered_json::object();
};

} // namespace Engine
