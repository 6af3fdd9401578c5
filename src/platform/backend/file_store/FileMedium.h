#pragma once
#include <set>
#include <string>

#include "platform/backend/file_store/StoreFileSystem.h"
#include "platform/store/StoreMedium.h"

// The native progress medium: one file, progress.bin, in a folder of its own, replaced atomically
// on each write. The copy it replaces is kept beside it as progress.bin.prev, so that a damaged
// file (a crash mid-write, a bad disk) falls back to the last good save instead of losing
// everything. Nothing here throws; problems go to the log.
//
// A write makes again whatever it needs that has gone (the folder, the file), replaces a symbolic
// link where the file belongs, and reports each other problem once until a save goes through. A
// store written by a newer version of the game is never written over: the game plays on without
// saving.
class FileMedium : public StoreMedium {
public:
    FileMedium(std::string folder, StoreFileSystem fs);
    ~FileMedium() override;
    FileMedium(const FileMedium&) = delete;
    FileMedium& operator=(const FileMedium&) = delete;

    // $XDG_DATA_HOME/sabre when that is an absolute path, else ~/.local/share/sabre.
    static std::string DefaultFolder();
    // The same rule for given variables (either may be null); "" when neither gives a folder.
    static std::string DefaultFolder(const char* xdgDataHome, const char* home);

    Contents Read() override;
    bool Write(const Values& values) override;
    // See FileStore::LockFolder.
    bool LockFolder();

    const std::string& folder() const { return folder_; }
    const std::string& path() const { return path_; }
    const std::string& previousPath() const { return previousPath_; }
    const std::string& notSaving() const { return notSaving_; }

private:
    enum class ReadResult { Ok, Missing, Failed };
    ReadResult ReadFile(const std::string& path, std::string* bytes, std::string* problem) const;
    bool WriteFile(const std::string& path, const std::string& bytes, std::string* problem);
    bool MakeFolder(bool* made, std::string* problem);
    bool KeepPrevious(bool linkMain, std::string* problem);
    bool Fail(const std::string& problem);

    std::string folder_, path_, previousPath_, tempPath_, previousTempPath_, lockPath_;
    StoreFileSystem fs_;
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
