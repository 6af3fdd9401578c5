#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/backend/file_store/StoreFileSystem.h"
#include "platform/store/Store.h"

// The native progress store: one file, progress.bin, in a folder of its own, loaded at
// construction and replaced atomically on Flush. The copy it replaces is kept beside it as
// progress.bin.prev, so that a damaged file (a crash mid-write, a bad disk) falls back to the
// last good save instead of losing everything. Nothing here throws; problems go to the log.
//
// A flush makes again whatever it needs that has gone (the folder, the file), replaces a symbolic
// link where the file belongs, and reports each other problem once until a save goes through. A
// store written by a newer version of the game is never written over: the game plays on without
// saving.
class FileStore : public Store {
public:
    explicit FileStore(std::string folder, StoreFileSystem fs = StoreFileSystem::Posix());
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // $XDG_DATA_HOME/sabre when that is an absolute path, else ~/.local/share/sabre.
    static std::string DefaultFolder();
    // The same rule for given variables (either may be null); "" when neither gives a folder.
    static std::string DefaultFolder(const char* xdgDataHome, const char* home);

    // Holds the folder for this process until the store goes, so that two copies of the game
    // cannot undo each other's progress. False when another process holds it: this store then
    // plays on without saving, and one line says so.
    bool LockFolder();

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
    // Why flushes write nothing this session; "" while they save.
    const std::string& notSaving() const { return notSaving_; }

private:
    enum class ReadResult { Ok, Missing, Failed };
    void Load();
    ReadResult ReadFile(const std::string& path, std::string* bytes, std::string* problem) const;
    bool WriteFile(const std::string& path, const std::string& bytes, std::string* problem);
    bool MakeFolder(bool* made, std::string* problem);
    bool KeepPrevious(bool linkMain, std::string* problem);
    bool Fail(const std::string& problem);

    std::string folder_, path_, previousPath_, tempPath_, previousTempPath_, lockPath_;
    StoreFileSystem fs_;
    std::map<std::string, int32_t> values_;
    bool dirty_ = false;
    // The main file is a good save whose bytes are `mainBytes_`; only then may it become the
    // previous copy.
    bool mainGood_ = false;
    std::string mainBytes_;
    std::string notSaving_;
    int lockFd_ = -1;
    bool previousBlocked_ = false;  // told once that the previous copy's place is taken
    // Problems logged since the last save that went through: each is told once.
    std::set<std::string> reported_;
};
