#pragma once
// C++20 coroutines under one name. GCC's library has <coroutine>; the C++ library of the web build's
// compiler (emscripten 3.1.6) still keeps the same types in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tl::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace tl::coro
#else
#include <experimental/coroutine>
namespace tl::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace tl::coro
#endif
