#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

// A uniform grid over x and z for colliders that have no rigid body. Cells hash into a fixed
// table of buckets, so a long road needs no resizing and a steady frame allocates nothing.
// Items are small whole numbers (the world's collider slots).
class BroadPhase {
public:
    struct Range {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const Range&) const = default;
        bool empty() const { return x1 < x0; }
    };

    explicit BroadPhase(float cellSize = 4.0f);

    Range RangeOf(Vector3 min, Vector3 max) const {
        return {Cell(min.x), Cell(min.z), Cell(max.x), Cell(max.z)};
    }
    void Insert(int item, Range range);
    void Remove(int item, Range range);
    // Calls visit(item) once for every item whose cells meet the range's cells.
    template <typename Visit>
    void Query(Range range, Visit&& visit);
    template <typename Visit>
    void Query(Vector3 min, Vector3 max, Visit&& visit) {
        Query(RangeOf(min, max), visit);
    }

    // Every insertion and removal, and every Touch of an item that changed in place, moves the
    // version on and marks the cells it met; ChangedSince tells whether any cell of the range
    // was marked after `version`.
    uint64_t version() const { return version_; }
    void Touch(Range range);
    bool ChangedSince(Range range, uint64_t version) const;

private:
    static constexpr int kBuckets = 4096;
    // Bigger items live in one list that every query visits.
    static constexpr int kMaxCells = 64;
    bool Oversized(Range r) const {
        return (int64_t(r.x1) - r.x0 + 1) * (int64_t(r.z1) - r.z0 + 1) > kMaxCells;
    }
    static int Bucket(int x, int z) {
        uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
        return static_cast<int>(h & (kBuckets - 1));
    }
    // Inline: every query calls it for every item it meets.
    bool FirstVisit(int item) {
        if (stamps_[item] == stamp_) return false;
        stamps_[item] = stamp_;
        return true;
    }
    void Mark(Range range);
    int Cell(float v) const {
        float c = exact_ ? v * reciprocal_ : v / cellSize_;
        // Far away, infinite or not a number: keep the cast defined.
        if (!(c >= -1e9f)) c = -1e9f;
        if (!(c <= 1e9f)) c = 1e9f;
        // Rounded down without a call to floor: the cast rounds towards zero.
        int i = static_cast<int>(c);
        return static_cast<float>(i) > c ? i - 1 : i;
    }

    float cellSize_;
    float reciprocal_ = 0.0f;
    bool exact_ = false;
    std::vector<std::vector<int>> buckets_;
    std::vector<int> oversized_;
    std::vector<uint32_t> stamps_;  // per item: the query that last saw it
    uint32_t stamp_ = 0;
    std::vector<uint64_t> marks_;  // per bucket: the version of its last change
    uint64_t oversizedMark_ = 0;
    uint64_t version_ = 0;
};

template <typename Visit>
void BroadPhase::Query(Range r, Visit&& visit) {
    if (++stamp_ == 0) {
        for (auto& s : stamps_) s = 0;
        stamp_ = 1;
    }
    for (int item : oversized_)
        if (FirstVisit(item)) visit(item);
    if (Oversized(r)) {
        for (auto& bucket : buckets_)
            for (int item : bucket)
                if (FirstVisit(item)) visit(item);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z)
            for (int item : buckets_[Bucket(x, z)])
                if (FirstVisit(item)) visit(item);
}
