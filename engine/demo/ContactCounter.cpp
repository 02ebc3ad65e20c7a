/*
 * Adds one to a counter in the run report for each contact that begins or ends.
 */
#include "engine/demo/ContactCounter.h"

#include "engine/Runtime.h"

namespace Engine {

void ContactCounter::OnContactBegin(const Contact&) {
    Count("begins");
}

void ContactCounter::OnContactEnd(const Contact&) {
    Count("ends");
}

void ContactCounter::Count(const char* key) {
    nlohmann::ordered_json& section = Runtime::Current().GetReport().Section("contacts");
    // The first count creates both keys at zero, so the read below finds a number.
    if (!section.is_object()) {
        section = {{"begins", 0}, {"ends", 0}};
    }
    section[key] = section[key].get<int>() + 1;
}

} // namespace Engine
