/*
 * Keeps values in memory when no folder is named, otherwise in a file store whose LockFolder runs
 * before it is returned.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/file_store/FileStore.h"
#include "platform/store/MemoryStore.h"

std::unique_ptr<Store> HeadlessBackend::OpenStore(const std::string& where) {
    if (where.empty()) return std::make_unique<MemoryStore>();
    auto store = std::make_unique<FileStore>(where);
    store->LockFolder();
    return store;
}
