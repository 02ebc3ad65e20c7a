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
    // Adds an event to the list under key. A list keeps its first MaxListEntries events and counts the rest
    // under key + "Dropped", so an endless run's report (and memory) stops growing.
    void Append(const std::string& key, nlohmann::ordered_json event) {
        nlohmann::ordered_json& list = sections_[key];
        if (list.is_null()) {
            list = nlohmann::ordered_json::array();
        }
        if (list.size() < MaxListEntries) {
            list.push_back(std::move(event));
            return;
        }
        nlohmann::ordered_json& dropped = sections_[key + "Dropped"];
        dropped = dropped.is_null() ? 1 : dropped.get<int64_t>() + 1;
    }
    static constexpr size_t MaxListEntries = 2000;

private:
    nlohmann::ordered_json sections_ = nlohmann::ordered_json::object();
};

} // namespace Engine
