#pragma once
#include <map>
#include <string>

#include "platform/backend/file_store/StoreFileSystem.h"
#include "platform/store/Store.h"

// The native progress store: one file, progress.bin, in a folder of its own, loaded at
// construction and replaced atomically on Flush. The copy it replaces is kept beside it as
// progress.bin.prev, so that a damaged file (a crash mid-write, a bad disk) falls back to the
// last good save instead of losing everything. Nothing here throws; problems go to the log.
class FileStore : public Store {
public:
    explicit FileStore(std::string folder, StoreFileSystem fs = StoreFileSystem::Posix());

    // $XDG_DATA_HOME/sabre when that is an absolute path, else ~/.local/share/sabre.
    static std::string DefaultFolder();
    // The same rule for given variables (either may be null); "" when neither gives a folder.
    static std::string DefaultFolder(const char* xdgDataHome, const char* home);

    int32_t Get(const std::string& key, int32_t defaultValue) const override;
    void Set(const std::string& key, int32_t value) override;
    bool Has(const std::string& key) const override;
    void DeleteAll() override;
    bool Flush() override;
    bool dirty() const override { return dirty_; }
    std::map<std::string, int32_t> Snapshot() const override { return values_; }

    const std::string& folder() const { return folder_; }
    const std::string& path() const { return path_; }
    const std::string& previousPath() const { return previousPath_; }

private:
    enum class ReadResult { Ok, Missing, Failed };
    void Load();
    ReadResult ReadFile(const std::string& path, std::string* bytes, std::string* problem) const;
    bool WriteFile(const std::string& path, const std::string& bytes, std::string* problem);
    bool MakeFolder(std::string* problem);
    bool KeepPrevious(std::string* problem);
    bool Fail(const std::string& problem);

    std::string folder_, path_, previousPath_, tempPath_, previousTempPath_;
    StoreFileSystem fs_;
    std::map<std::string, int32_t> values_;
    bool dirty_ = false;
    // The main file is a good save whose bytes are `mainBytes_`; only then may it become the
    // previous copy.
    bool mainGood_ = false;
    std::string mainBytes_;
    std::string lastProblem_;
};
