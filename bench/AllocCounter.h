#pragma once
#include <cstddef>

// Counts heap allocations made while a CountAllocations scope is open. The replacement
// operator new lives in AllocCounter.cpp: a program can replace it only once, so every bench
// shares this one.
namespace AllocCounter {
void Start();
// Allocations since Start.
size_t Stop();
size_t count();
}  // namespace AllocCounter
