#include "platform/algorithm/Sort.h"

#include <algorithm>

namespace Sort {
void Indices(size_t* first, size_t* last, Less less, const void* context) {
    std::sort(first, last, [=](size_t a, size_t b) { return less(context, a, b); });
}
}  // namespace Sort
