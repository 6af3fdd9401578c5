#pragma once
#include <memory>
#include <string>

#include "platform/backend/file_store/FileMedium.h"
#include "platform/store/Store.h"

// The native progress store: the values of a FileMedium, read at construction and written on
// Flush. See FileMedium for what survives a crash, a damaged file and a vanished folder.
class FileStore : public Store {
public:
    explicit FileStore(std::string folder, StoreFileSystem fs = StoreFileSystem::Posix())
        : Store(std::make_unique<FileMedium>(std::move(folder), std::move(fs))) {}

    static std::string DefaultFolder() { return FileMedium::DefaultFolder(); }
    static std::string DefaultFolder(const char* xdgDataHome, const char* home) {
        return FileMedium::DefaultFolder(xdgDataHome, home);
    }

    // Holds the folder for this process until the store goes, so that two copies of the game
    // cannot undo each other's progress. False when another process holds it: this store then
    // plays on without saving, and one line says so.
    bool LockFolder() { return file().LockFolder(); }

    const std::string& folder() const { return file().folder(); }
    const std::string& path() const { return file().path(); }
    const std::string& previousPath() const { return file().previousPath(); }
    // Why flushes write nothing this session; "" while they save.
    const std::string& notSaving() const { return file().notSaving(); }

private:
    FileMedium& file() const { return static_cast<FileMedium&>(medium()); }
};
