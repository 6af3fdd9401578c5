#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// One sort for lists sorted now and then, behind a function pointer: every std::sort of another
// type or comparison adds some 2 KB to the web build's code, a use of this a few dozen bytes. It
// is std::sort itself, run on indices, so the order is the one std::sort gives for the same
// comparison. Not for hot paths: each comparison is an indirect call.
namespace Sort {
using Less = bool (*)(const void* context, size_t a, size_t b);

// Sorts the numbers in [first, last) (indices, usually) by less(context, a, b).
void Indices(size_t* first, size_t* last, Less less, const void* context);

template <typename Compare>
void Indices(std::vector<size_t>& values, const Compare& less) {
    Indices(
        values.data(), values.data() + values.size(),
        [](const void* c, size_t a, size_t b) { return (*static_cast<const Compare*>(c))(a, b); },
        &less);
}

// Sorts the pointers by less(a, b) (a function or a lambda without captures): one std::sort for
// pointers of every type, through a list kept between calls, so no allocation once warm.
void ErasedPointers(std::vector<const void*>& items, bool (*less)(const void* a, const void* b));

template <typename T, typename Compare>
void Pointers(std::vector<T*>& items, Compare) {
    static std::vector<const void*> scratch;
    scratch.assign(items.begin(), items.end());
    ErasedPointers(scratch, [](const void* a, const void* b) {
        return Compare{}(static_cast<T*>(const_cast<void*>(a)),
                         static_cast<T*>(const_cast<void*>(b)));
    });
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = static_cast<T*>(const_cast<void*>(scratch[i]));
}

// Sorts the items by less(item, item): their indices first, then the items moved into place.
template <typename T, typename Compare>
void Items(std::vector<T>& items, const Compare& less) {
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    Indices(order, [&](size_t a, size_t b) { return less(items[a], items[b]); });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : order) sorted.push_back(std::move(items[i]));
    items.swap(sorted);
}
}  // namespace Sort
