/*
 * Keeps integer values by key in memory and saves them to one file with a previous copy beside it.
 * The constructor picks the paths and loads; Get, Set, Has and DeleteAll touch only memory, and
 * dirty_ tells Flush whether there is anything to write. Flush writes a temporary file, turns a
 * good main file into the previous copy, renames the temporary over the main file and syncs the
 * folder, in that order. Load falls back to the previous copy when the main file is missing or
 * unusable. File calls go through fs_ and report errors through errno.
 */
#include "platform/backend/file_store/FileStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/backend/file_store/StoreFile.h"
#include "platform/log/Log.h"

namespace {

// Far above any real save; stops a stray huge file from being read whole.
constexpr size_t kMaxFileSize = 16u << 20;

std::string Reason(const std::string& step, int error) {
    return step + " failed: " + std::strerror(error);
}

// The size check keeps the root folder "/" whole, while "/data//" becomes "/data".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

FileStore::FileStore(std::string folder, StoreFileSystem fs)
    : folder_(WithoutTrailingSlashes(std::move(folder))), fs_(std::move(fs)) {
    // An empty folder would otherwise put the files in the root, as "/progress.bin".
    if (folder_.empty()) folder_ = ".";
    path_ = folder_ + "/progress.bin";
    previousPath_ = path_ + ".prev";
    // The temporary names lie in the same folder as their targets, because rename() and link() do
    // not cross file systems.
    tempPath_ = path_ + ".tmp";
    previousTempPath_ = previousPath_ + ".tmp";
    Load();
}

std::string FileStore::DefaultFolder(const char* xdgDataHome, const char* home) {
    // Relative XDG paths are invalid by the XDG rules and must be ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        return WithoutTrailingSlashes(xdgDataHome) + "/sabre";
    // A relative XDG path such as "data" lands here too; an empty result means neither argument
    // was usable.
    if (home != nullptr && home[0] != '\0')
        return WithoutTrailingSlashes(home) + "/.local/share/sabre";
    return "";
}

std::string FileStore::DefaultFolder() {
    const char* home = std::getenv("HOME");
    // Without HOME the user database is asked; if no absolute path comes of it, a folder relative
    // to the working directory is used.
    if (home == nullptr || home[0] == '\0') {
        if (const passwd* user = getpwuid(getuid())) home = user->pw_dir;
    }
    std::string folder = DefaultFolder(std::getenv("XDG_DATA_HOME"), home);
    return folder.empty() ? "sabre-save" : folder;
}

int32_t FileStore::Get(const std::string& key, int32_t defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void FileStore::Set(const std::string& key, int32_t value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    // Storing the value already held leaves dirty_ alone and causes no write; a new key counts as
    // a change whatever its value.
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool FileStore::Has(const std::string& key) const { return values_.count(key) != 0; }

void FileStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

void FileStore::Load() {
    std::string bytes, problem;
    ReadResult main = ReadFile(path_, &bytes, &problem);
    if (main == ReadResult::Ok) {
        // Bytes that were read but do not decode are treated like an unreadable file, and the
        // previous copy gets its turn.
        if (std::optional<StoreFile::Values> values = StoreFile::Decode(bytes, &problem)) {
            values_ = std::move(*values);
            mainGood_ = true;
            // Kept for KeepPrevious, which needs them where hard links are not available.
            mainBytes_ = std::move(bytes);
            return;
        }
        problem = "is damaged (" + problem + ")";
    } else if (main == ReadResult::Failed) {
        problem = "could not be read (" + problem + ")";
    } else {
        problem = "is missing";
    }

    std::string previousBytes, previousProblem;
    ReadResult previous = ReadFile(previousPath_, &previousBytes, &previousProblem);
    std::optional<StoreFile::Values> previousValues;
    if (previous == ReadResult::Ok) {
        previousValues = StoreFile::Decode(previousBytes, &previousProblem);
        if (!previousValues) previousProblem = "is damaged (" + previousProblem + ")";
    } else if (previous == ReadResult::Failed) {
        previousProblem = "could not be read (" + previousProblem + ")";
    }

    std::string message = "Progress file " + path_ + " " + problem;
    if (previousValues) {
        // Not marked dirty: the main file is only rewritten once something changes, and a damaged
        // main file never becomes the previous copy.
        values_ = std::move(*previousValues);
        message += "; loaded the previous copy " + previousPath_;
        if (main == ReadResult::Missing)
            Log::Warning(message);
        else
            Log::Error(message);
        return;
    }
    // One file missing and the other unusable is still an error, since progress may have been
    // lost.
    if (main == ReadResult::Missing && previous == ReadResult::Missing) return;  // first start
    if (previous != ReadResult::Missing) message += ", and the previous copy " + previousProblem;
    Log::Error(message + "; starting from the defaults");
}

FileStore::ReadResult FileStore::ReadFile(const std::string& path, std::string* bytes,
                                          std::string* problem) const {
    int fd = fs_.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        *problem = Reason("open", errno);
        return ReadResult::Failed;
    }
    bytes->clear();
    ReadResult result = ReadResult::Ok;
    char buffer[4096];
    while (true) {
        ssize_t count = fs_.read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            *problem = Reason("read", errno);
            result = ReadResult::Failed;
            break;
        }
        if (count == 0) break;
        bytes->append(buffer, static_cast<size_t>(count));
        // Checked after every block, so a huge file is given up at most 4096 bytes past the limit.
        if (bytes->size() > kMaxFileSize) {
            *problem = "larger than any progress file";
            result = ReadResult::Failed;
            break;
        }
    }
    fs_.close(fd);  // opened for reading only: a failed close loses nothing
    return result;
}

bool FileStore::WriteFile(const std::string& path, const std::string& bytes, std::string* problem) {
    int fd = fs_.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *problem = Reason("creating " + path, errno);
        return false;
    }
    bool ok = true;
    size_t done = 0;
    // write() may take only part of the bytes, so done marks where the next call goes on. Zero
    // counts as a failure, or the loop could spin for ever.
    while (ok && done < bytes.size()) {
        ssize_t count = fs_.write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            *problem = count == 0 ? "writing " + path + " made no progress"
                                  : Reason("writing " + path, errno);
            ok = false;
        } else {
            done += static_cast<size_t>(count);
        }
    }
    if (ok && fs_.fsync(fd) != 0) {
        *problem = Reason("syncing " + path, errno);
        ok = false;
    }
    // close() can report a write error that fsync() did not (network file systems).
    if (fs_.close(fd) != 0 && ok) {
        *problem = Reason("closing " + path, errno);
        ok = false;
    }
    // A partial file is removed; the reason was stored in problem first, as unlink may change
    // errno.
    if (!ok) fs_.unlink(path.c_str());
    return ok;
}

bool FileStore::MakeFolder(std::string* problem) {
    // Creates missing parents too, as ~/.local/share may not exist on a fresh account.
    std::function<bool(const std::string&)> make = [&](const std::string& folder) {
        if (fs_.mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) return true;
        size_t slash = folder.find_last_of('/');
        // For "/a/b/c" with only "/a" present, mkdir fails with ENOENT, the inner call creates
        // "/a/b", and then "/a/b/c" is tried again. A folder directly under the root, or one
        // without a slash, has no parent to make, which ends the recursion.
        if (errno == ENOENT && slash != std::string::npos && slash > 0) {
            if (!make(folder.substr(0, slash))) return false;
            if (fs_.mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) return true;
        }
        *problem = Reason("creating the folder " + folder, errno);
        return false;
    };
    return make(folder_);
}

bool FileStore::KeepPrevious(std::string* problem) {
    // A leftover from an interrupted save would make link() fail.
    if (fs_.unlink(previousTempPath_.c_str()) != 0 && errno != ENOENT) {
        *problem = Reason("removing " + previousTempPath_, errno);
        return false;
    }
    // The main file stays in place throughout, so a crash at any point leaves it loadable.
    if (fs_.link(path_.c_str(), previousTempPath_.c_str()) != 0) {
        int error = errno;
        // These codes mean that links are unsupported or the file already has too many; anything
        // else is a real failure.
        if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS && error != EMLINK) {
            *problem = Reason("linking " + previousTempPath_, error);
            return false;
        }
        // No hard links here: write a copy of the bytes the main file is known to hold.
        if (!WriteFile(previousTempPath_, mainBytes_, problem)) return false;
    }
    if (fs_.rename(previousTempPath_.c_str(), previousPath_.c_str()) != 0) {
        *problem = Reason("renaming " + previousTempPath_ + " to " + previousPath_, errno);
        fs_.unlink(previousTempPath_.c_str());
        return false;
    }
    return true;
}

bool FileStore::Flush() {
    if (!dirty_) return true;
    std::string bytes = StoreFile::Encode(values_);
    std::string problem;
    if (!MakeFolder(&problem) || !WriteFile(tempPath_, bytes, &problem)) return Fail(problem);
    // A failed backup stops the save: going on would replace the main file without an up-to-date
    // previous copy.
    if (mainGood_ && !KeepPrevious(&problem)) {
        fs_.unlink(tempPath_.c_str());
        return Fail(problem);
    }
    if (fs_.rename(tempPath_.c_str(), path_.c_str()) != 0) {
        problem = Reason("renaming " + tempPath_ + " to " + path_, errno);
        fs_.unlink(tempPath_.c_str());
        return Fail(problem);
    }
    // Set before the folder sync, because path_ already holds the new bytes even if that sync
    // fails.
    mainGood_ = true;
    mainBytes_ = std::move(bytes);
    // Until the folder is synced the rename may not survive a power cut: not done yet.
    if (fs_.syncFolder(folder_.c_str()) != 0)
        return Fail(Reason("syncing the folder " + folder_, errno));
    // Cleared last, so a failure at any step above makes the next Flush try the whole save again.
    dirty_ = false;
    if (!lastProblem_.empty()) Log::Info("Progress saved to " + path_ + " again");
    lastProblem_.clear();
    return true;
}

bool FileStore::Fail(const std::string& problem) {
    // A full disk fails every frame's save the same way: report it once, not every frame.
    if (problem != lastProblem_) Log::Error("Could not save progress to " + path_ + ": " + problem);
    // Flush clears this after a success, so the same problem is reported again if it returns
    // later.
    lastProblem_ = problem;
    return false;
}
