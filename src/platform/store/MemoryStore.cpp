/*
 * Backs a store with a medium that keeps nothing, only counting writes and failing them on
 * request.
 */
#include "platform/store/MemoryStore.h"

namespace {
class Nowhere : public StoreMedium {
public:
    Contents Read() override { return {}; }
    bool Write(const Values&) override {
        ++writes;
        return !fails;
    }
    int writes = 0;
    bool fails = false;
};
}  // namespace

MemoryStore::MemoryStore() : Store(std::make_unique<Nowhere>()) {}

// The cast holds because the constructor installs a Nowhere as the medium.
int MemoryStore::flushCount() const { return static_cast<Nowhere&>(medium()).writes; }

void MemoryStore::setFlushFails(bool fails) { static_cast<Nowhere&>(medium()).fails = fails; }
