#pragma once
// Whether this build may start threads of its own. The browser build runs on the page's one
// thread: work that goes to a thread elsewhere (loads, decoding, lookups) is done on the main
// thread there, between frames, with the same results handed over at the same moments.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
