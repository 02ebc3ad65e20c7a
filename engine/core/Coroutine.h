#pragma once

// The browser toolchain ships only the experimental coroutine header; everything else uses the standard one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Engine::Co
#else
#include <experimental/coroutine>
namespace Engine::Co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Engine::Co
#endif
