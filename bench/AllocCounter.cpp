/*
 * Replaces the global operator new and delete with malloc and free, and adds one to a shared count
 * for each request that arrives between Start and Stop. The array form calls the single-object
 * form, so an array counts once.
 */
#include "AllocCounter.h"

#include <cstdlib>
#include <new>

// GCC takes the malloc/free pairing below for a mismatch once operator new is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
bool counting = false;
size_t allocations = 0;
}  // namespace

namespace AllocCounter {
void Start() {
    allocations = 0;
    counting = true;
}
size_t Stop() {
    counting = false;
    return allocations;
}
size_t count() { return allocations; }
}  // namespace AllocCounter

void* operator new(size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would be taken for a failure here, so a zero-size request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
