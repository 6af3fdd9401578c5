/*
 * Holds the std::sort calls behind the header's templates. Neither is stable: items that compare
 * equal may change order.
 */
#include "platform/algorithm/Sort.h"

#include <algorithm>

namespace Sort {
void Indices(size_t* first, size_t* last, Less less, const void* context) {
    std::sort(first, last, [=](size_t a, size_t b) { return less(context, a, b); });
}

void ErasedPointers(std::vector<const void*>& items, bool (*less)(const void* a, const void* b)) {
    std::sort(items.begin(), items.end(), less);
}
}  // namespace Sort
