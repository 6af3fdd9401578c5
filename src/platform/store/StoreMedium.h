#pragma once
#include <cstdint>
#include <map>
#include <string>

// Where a store's values last between runs (a file, local storage, nowhere): read whole when the
// store opens, written whole by a flush that has something new to save. Each medium handles its
// own faults (a damaged copy, a full disk, another copy of the game) and says so in the log; the
// store only learns whether a write went through.
class StoreMedium {
public:
    using Values = std::map<std::string, int32_t>;
    struct Contents {
        Values values;
        // What was read should be written back even unchanged: it came from a fallback copy, or
        // parts of it could not be taken.
        bool rewrite = false;
    };

    virtual ~StoreMedium() = default;
    // What was saved; nothing when nothing was.
    virtual Contents Read() = 0;
    // Replaces what is saved with `values`. False when that could not be made durable; the last
    // durable copy stays as it was.
    virtual bool Write(const Values& values) = 0;
};
