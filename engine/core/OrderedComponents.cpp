/*
 * Keeps the entries sorted by key, so that a place can be found by binary search and a walk can
 * resume after a change.
 */
#include "engine/core/OrderedComponents.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace Engine {

size_t OrderedComponents::After(uint64_t key) const {
    // Finds the first entry with a greater key: among 3, 5 and 9, key 5 gives index 2, and it
    // still leads to 9 once 5 is erased.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), key,
                                     [](uint64_t wanted, const Entry& entry) { return wanted < entry.key; });
    return static_cast<size_t>(at - entries_.begin());
}

void OrderedComponents::Insert(uint64_t key, Component& component) {
    const size_t at = After(key);
    RB_ASSERT(at == 0 || entries_[at - 1].key != key, "a component joined a stage list twice");
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), {key, &component});
    ++changes_;
}

void OrderedComponents::Erase(uint64_t key) {
    // An entry with this key, if there is one, sits just before the place After returns.
    const size_t at = After(key);
    RB_ASSERT(at > 0 && entries_[at - 1].key == key, "a component left a stage list it was not on");
    if (at > 0 && entries_[at - 1].key == key) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at - 1));
        ++changes_;
    }
}

} // namespace Engine
