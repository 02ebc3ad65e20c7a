#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

// Components kept in the order of a key (when they were made, when they were created) for a frame stage to
// call. The calls themselves add and remove entries: a walk goes on after the key it called last, so what
// joins behind it is still called in the same walk and what joins before it waits for the next one, exactly
// as if every component were visited in order and asked at its turn whether it takes part.
class OrderedComponents {
public:
    void Insert(uint64_t key, Component& component);
    void Erase(uint64_t key);
    template <class Predicate> void EraseIf(Predicate&& doomed);
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }

    template <class Call> void Walk(Call&& call);

private:
    struct Entry {
        uint64_t key;
        Component* component;
    };
    size_t After(uint64_t key) const;

    std::vector<Entry> entries_;
    // Counts changes, so a walk knows when to find its place again.
    uint64_t changes_ = 0;
};

template <class Predicate> void OrderedComponents::EraseIf(Predicate&& doomed) {
    if (std::erase_if(entries_, [&doomed](const Entry& entry) { return doomed(entry.component); }) > 0) {
        ++changes_;
    }
}

template <class Call> void OrderedComponents::Walk(Call&& call) {
    uint64_t seen = changes_;
    uint64_t last = 0;
    for (size_t at = 0;; ++at) {
        if (seen != changes_) {
            seen = changes_;
            at = After(last);
        }
        if (at >= entries_.size()) {
            return;
        }
        last = entries_[at].key;
        call(*entries_[at].component);
    }
}

} // namespace Engine
