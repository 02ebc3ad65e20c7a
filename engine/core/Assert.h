#pragma once

// Checks of the engine's own invariants (scene indexes, handles, the order of a frame). They are on in the
// test build, where a broken invariant should stop the run at the line that broke it, and compiled out in
// Release, where the engine must not pay for them. They never check data: bad data is an error with a log
// line.
#if defined(RB_ASSERTIONS) && RB_ASSERTIONS
#define RB_ASSERT(condition, what)                                                                           \
    ((condition) ? static_cast<void>(0) : ::Engine::AssertionFailed(#condition, what, __FILE__, __LINE__))
#else
#define RB_ASSERT(condition, what) static_cast<void>(0)
#endif

namespace Engine {

[[noreturn]] void AssertionFailed(const char* condition, const char* what, const char* file, int line);

} // namespace Engine
