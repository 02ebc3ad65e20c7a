/*
 * Reports a broken invariant on stderr and aborts; the flush comes first because abort need not
 * write out buffered text.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void AssertionFailed(const char* condition, const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, what, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace Engine
