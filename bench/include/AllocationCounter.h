#pragma once
// Counts heap allocations so a benchmark can show how many a frame makes. Include it in
// exactly one file of a benchmark program: it replaces the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<long> count{0};
inline long Now() { return count.load(std::memory_order_relaxed); }
}  // namespace benchalloc

// The replaced new allocates with malloc, so its delete frees; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    benchalloc::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
