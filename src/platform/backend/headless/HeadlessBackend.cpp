#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/file_store/FileStore.h"
#include "platform/store/MemoryStore.h"

HeadlessBackend::HeadlessBackend(float frameTime, std::string language)
    : frameTime_(frameTime), language_(std::move(language)) {}

std::unique_ptr<Store> HeadlessBackend::OpenStore(const std::string& folder) {
    if (folder.empty()) return std::make_unique<MemoryStore>();
    auto store = std::make_unique<FileStore>(folder);
    store->LockFolder();
    return store;
}
