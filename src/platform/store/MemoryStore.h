#pragma once
#include "platform/store/Store.h"

// A store that lives only in memory: for tests and for the simulator when no save folder is given.
class MemoryStore : public Store {
public:
    MemoryStore();

    const Values& values() const { return Snapshot(); }
    // How many flushes had something to write, failed ones included.
    int flushCount() const;
    // Lets a test see how the game copes when saving fails.
    void setFlushFails(bool fails);
};
