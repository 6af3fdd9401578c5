/*
 * Keeps the grid's lists and change marks in step as items enter, leave or change in place. Insert
 * and Remove mark the cells, then edit either the buckets or the oversized list. Remove needs the
 * range the item was inserted with, or entries stay behind.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

BroadPhase::BroadPhase(float cellSize)
    : cellSize_(cellSize), buckets_(kBuckets), marks_(kBuckets, 0) {
    // Multiplying by the reciprocal of a power of two rounds exactly as dividing does.
    int exponent = 0;
    // frexp yields 0.5 just for powers of two: 4 is 0.5 * 2^3, with the exact reciprocal 0.25. The
    // finite test excludes sizes so tiny that the reciprocal overflows.
    exact_ = cellSize > 0.0f && std::frexp(cellSize, &exponent) == 0.5f &&
             std::isfinite(1.0f / cellSize);
    reciprocal_ = exact_ ? 1.0f / cellSize : 0.0f;
}

void BroadPhase::Mark(Range range) {
    ++version_;
    if (Oversized(range)) {
        oversizedMark_ = version_;
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) marks_[Bucket(x, z)] = version_;
}

void BroadPhase::Touch(Range range) {
    if (!range.empty()) Mark(range);
}

bool BroadPhase::ChangedSince(Range range, uint64_t version) const {
    // As Query reads the grid: oversized items meet every range, an oversized range every cell.
    if (oversizedMark_ > version) return true;
    if (Oversized(range)) return version_ > version;
    // Cells sharing a bucket share its mark, so a change elsewhere may answer true, but a change
    // within the range is not missed.
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z)
            if (marks_[Bucket(x, z)] > version) return true;
    return false;
}

void BroadPhase::Insert(int item, Range range) {
    // FirstVisit indexes stamps_ unchecked, so it must grow before the item is listed. Query never
    // runs with stamp 0, so a new item counts as unseen.
    if (item >= static_cast<int>(stamps_.size())) stamps_.resize(item + 1, 0);
    if (range.empty()) return;
    Mark(range);
    if (Oversized(range)) {
        oversized_.push_back(item);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) {
            auto& bucket = buckets_[Bucket(x, z)];
            // Cells that share a bucket must not list the item twice.
            if (std::find(bucket.begin(), bucket.end(), item) == bucket.end())
                bucket.push_back(item);
        }
}

void BroadPhase::Remove(int item, Range range) {
    // The last entry fills the gap, so list order is not kept. A missing item is normal: an
    // earlier cell may have shared the bucket.
    auto drop = [item](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (range.empty()) return;
    Mark(range);
    if (Oversized(range)) {
        drop(oversized_);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) drop(buckets_[Bucket(x, z)]);
}
