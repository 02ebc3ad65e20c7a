/*
 * Keeps one replaceable lookup function in a static local, so it exists even if another file's
 * static initialiser asks first.
 */
#include "engine/core/Words.h"

#include <utility>

namespace Engine::Words {

namespace {

Source& Current() {
    static Source source;
    return source;
}

} // namespace

void SetSource(Source source) {
    Current() = std::move(source);
}

std::string Get(const std::string& key) {
    return Current() ? Current()(key) : key;
}

} // namespace Engine::Words
