#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

// A piece of the report that keeps its figures as plain data while the run goes on and writes its sections
// only when the report is read, so a steady frame builds no JSON.
class ReportPart {
public:
    virtual ~ReportPart() = default;
    // Writes (or overwrites) every section the part owns.
    virtual void Write(nlohmann::ordered_json& sections) const = 0;
    virtual bool Owns(std::string_view key) const = 0;
};

// The run report of a headless run: the runtime fills its own keys, components add sections
// of their own (the level outcome, waves, hits). Rare events write their sections at once; what changes
// every frame or every hit lives in parts and in name lists, assembled when the sections are read.
class Report {
public:
    // A section to write, or to read: one a part owns is assembled first.
    nlohmann::ordered_json& Section(const std::string& key) {
        for (const auto& [type, part] : parts_) {
            if (part->Owns(key)) {
                part->Write(sections_);
            }
        }
        if (const NameList* list = FindList(key)) {
            WriteList(*list);
        }
        return sections_[key];
    }
    // Every section, assembled.
    const nlohmann::ordered_json& Sections() {
        for (const auto& [type, part] : parts_) {
            part->Write(sections_);
        }
        for (const NameList& list : lists_) {
            WriteList(list);
        }
        return sections_;
    }
    void Clear() {
        sections_ = nlohmann::ordered_json::object();
        parts_.clear();
        lists_.clear();
    }

    // The one part of a kind, made on first use.
    template <class T> T& Part() {
        for (const auto& [type, part] : parts_) {
            if (type == typeid(T)) {
                return static_cast<T&>(*part);
            }
        }
        parts_.emplace_back(typeid(T), std::make_unique<T>());
        return static_cast<T&>(*parts_.back().second);
    }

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
    // The same for a list of names written often (a sound each hit): kept as plain text until read, the room
    // for the whole list taken at the first, so later ones allocate nothing for names of a short text's
    // length.
    void AppendName(const std::string& key, std::string_view name) {
        NameList* list = FindList(key);
        if (!list) {
            sections_[key] = nlohmann::ordered_json::array();
            list = &lists_.emplace_back();
            list->key = key;
            list->names.reserve(MaxListEntries);
        }
        if (list->names.size() < MaxListEntries) {
            list->names.emplace_back(name);
            return;
        }
        if (list->dropped++ == 0) {
            sections_[key + "Dropped"] = 0;
        }
    }
    static constexpr size_t MaxListEntries = 2000;

private:
    struct NameList {
        std::string key;
        std::vector<std::string> names;
        int64_t dropped = 0;
    };

    NameList* FindList(std::string_view key) {
        const auto found = std::find_if(lists_.begin(), lists_.end(),
                                        [key](const NameList& list) { return list.key == key; });
        return found == lists_.end() ? nullptr : &*found;
    }
    void WriteList(const NameList& list) {
        nlohmann::ordered_json& section = sections_[list.key];
        section = nlohmann::ordered_json::array();
        for (const std::string& name : list.names) {
            section.push_back(name);
        }
        if (list.dropped > 0) {
            sections_[list.key + "Dropped"] = list.dropped;
        }
    }

    nlohmann::ordered_json sections_ = nlohmann::ordered_json::object();
    std::vector<std::pair<std::type_index, std::unique_ptr<ReportPart>>> parts_;
    std::vector<NameList> lists_;
};

} // namespace Engine
